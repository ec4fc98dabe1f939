#pragma once

// Resource IDs shared by the resource script and the code.
#define IDI_PROGRAM 1
#define IDI_WINDOW 2
#define IDB_INFO 101
#define IDB_DETAILS 102
#define IDB_PRINT 103
#define IDB_COPY 104
#define IDB_CLOSE 105
#define IDB_CANCEL 106
#define IDB_LOGO 107

#!/usr/bin/env python3
"""Names the uninstaller as such in its version information.

NSIS gives the uninstaller the installer's version information, so Windows
(Task Manager, the administrator prompt) would call it the installer. makensis
runs this on the uninstaller once written (!uninstfinalize), before it is
signed: the description is replaced in place by a shorter one, the rest of its
room filled with nulls, so no length or offset in the file changes. The file
ends in the CRC-32 that NSIS checks at start (of everything after the first
512 bytes of headers); it is found as expected first, and then renewed.

    uninstaller_name.py UNINSTALLER.exe
"""

import struct
import sys
import zlib

CRC_START = 512
INSTALLER = "Installationsprogramm für Quotientling"
UNINSTALLER = "Deinstallation von Quotientling"


def main(argv):
    if len(argv) != 2:
        print("usage: uninstaller_name.py UNINSTALLER.exe", file=sys.stderr)
        return 2
    old = INSTALLER.encode("utf-16-le")
    new = UNINSTALLER.encode("utf-16-le").ljust(len(old), b"\0")
    with open(argv[1], "rb") as f:
        data = f.read()
    if data.count(old) != 1:
        print("uninstaller_name.py: %s holds the installer's description %d times, not once"
              % (argv[1], data.count(old)), file=sys.stderr)
        return 1
    (stored,) = struct.unpack_from("<I", data, len(data) - 4)
    if zlib.crc32(data[CRC_START:-4]) != stored:
        print("uninstaller_name.py: %s does not end in the CRC expected" % argv[1], file=sys.stderr)
        return 1
    data = bytearray(data.replace(old, new))
    struct.pack_into("<I", data, len(data) - 4, zlib.crc32(data[CRC_START:-4]))
    with open(argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#pragma once

#include <cups/cups.h>

namespace ui {

// The parts of libcups a print job uses, loaded when the first job goes out
// rather than at start: libcups brings in TLS and Kerberos, some twenty
// libraries the program would otherwise load on every start for nothing. By
// the time a job goes out, Qt's CUPS print plugin has normally loaded it
// already.
struct CupsLibrary {
    decltype(&::cupsServer) cupsServer;
    decltype(&::ippPort) ippPort;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsUser) cupsUser;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpClose) httpClose;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::cupsAddOption) cupsAddOption;
    decltype(&::cupsFreeOptions) cupsFreeOptions;
    decltype(&::cupsEncodeOptions2) cupsEncodeOptions2;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippAddStrings) ippAddStrings;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetCount) ippGetCount;
    decltype(&::ippGetString) ippGetString;
    decltype(&::ippDelete) ippDelete;
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::cupsFinishDocument) cupsFinishDocument;
    decltype(&::cupsCancelJob2) cupsCancelJob2;
    decltype(&::ippAddInteger) ippAddInteger;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest;
    decltype(&::cupsFreeDests) cupsFreeDests;
    // libcups' own connection of the calling thread, which its convenience
    // functions and Qt's print support use. Private to libcups, so it may be
    // missing (null); without it that connection keeps libcups' own waits.
    http_t* (*cupsConnect)();
};

// The library, loaded once (safe from any thread), or null when it cannot
// be loaded.
const CupsLibrary* LoadCupsLibrary();

}  // namespace ui

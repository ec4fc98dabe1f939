/*
 * Opens libcups at run time and fills a table of function pointers by symbol name. The first
 * LoadCupsLibrary call runs Load and keeps its result, so a failed load is not tried again.
 * Callers get a pointer into that one static table, or null.
 */
#include "cups_library.h"

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace ui {

namespace {

std::optional<CupsLibrary> Load()
{
    // Never closed: the functions stay in use for the rest of the run.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    bool complete = true;
    // The cast takes its type from the field, not from the name: a wrong name that exists in
    // libcups would still bind, and be called with the wrong signature.
    const auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        // One missing symbol fails the whole load, so callers need not check the pointers bound
        // this way.
        complete = complete && function;
    };
    CupsLibrary cups{};
    bind(cups.cupsServer, "cupsServer");
    bind(cups.ippPort, "ippPort");
    bind(cups.cupsEncryption, "cupsEncryption");
    bind(cups.cupsUser, "cupsUser");
    bind(cups.cupsLastError, "cupsLastError");
    bind(cups.httpConnect2, "httpConnect2");
    bind(cups.httpClose, "httpClose");
    bind(cups.httpSetTimeout, "httpSetTimeout");
    bind(cups.httpAssembleURIf, "httpAssembleURIf");
    bind(cups.cupsAddOption, "cupsAddOption");
    bind(cups.cupsFreeOptions, "cupsFreeOptions");
    bind(cups.cupsEncodeOptions2, "cupsEncodeOptions2");
    bind(cups.ippNewRequest, "ippNewRequest");
    bind(cups.ippAddString, "ippAddString");
    bind(cups.ippAddStrings, "ippAddStrings");
    bind(cups.ippFindAttribute, "ippFindAttribute");
    bind(cups.ippGetInteger, "ippGetInteger");
    bind(cups.ippGetCount, "ippGetCount");
    bind(cups.ippGetString, "ippGetString");
    bind(cups.ippDelete, "ippDelete");
    bind(cups.cupsDoRequest, "cupsDoRequest");
    bind(cups.cupsStartDocument, "cupsStartDocument");
    bind(cups.cupsWriteRequestData, "cupsWriteRequestData");
    bind(cups.cupsFinishDocument, "cupsFinishDocument");
    bind(cups.cupsCancelJob2, "cupsCancelJob2");
    bind(cups.ippAddInteger, "ippAddInteger");
    bind(cups.cupsGetNamedDest, "cupsGetNamedDest");
    bind(cups.cupsFreeDests, "cupsFreeDests");
    if (!complete)
        return std::nullopt;
    // Looked up without bind, as its absence must not fail the load; check it for null before
    // calling.
    cups.cupsConnect = reinterpret_cast<http_t* (*)()>(dlsym(library, "_cupsConnect"));
    return cups;
}

}  // namespace

const CupsLibrary* LoadCupsLibrary()
{
    static const std::optional<CupsLibrary> cups = Load();
    return cups ? &*cups : nullptr;
}

}  // namespace ui

#include "system_library.h"

#include <string>

namespace win32 {

namespace {

// The full path in the system folder, so that a DLL of the same name lying
// beside the program or in the working folder is never the one loaded.
std::wstring SystemPath(const wchar_t* fileName)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length);
    }
    return path + L'\\' + fileName;
}

}  // namespace

FARPROC SystemLibrary::Address(const char* name)
{
    if (!module_) {
        const std::wstring path = SystemPath(fileName_);
        if (path.empty())
            return nullptr;
        module_.reset(LoadLibraryW(path.c_str()));
        if (!module_)
            return nullptr;
    }
    return GetProcAddress(module_.get(), name);
}

}  // namespace win32

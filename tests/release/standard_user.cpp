// standard_user.exe PROGRAM [ARG...]: runs the rest of its command line as a
// user without administrator rights meets it: with this process's token, its
// Administrators group kept for denying only, as Windows gives a standard
// user or an administrator's process that was not elevated. Ends with the
// program's exit code; 255 when it could not be started.
// Built for the release tests by tests/release/CMakeLists.txt.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_)
            CloseHandle(handle_);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return handle_; }
    HANDLE *out() { return &handle_; }

private:
    HANDLE handle_ = nullptr;
};

class Sid {
public:
    ~Sid()
    {
        if (sid_)
            FreeSid(sid_);
    }
    PSID get() const { return sid_; }
    PSID *out() { return &sid_; }

private:
    PSID sid_ = nullptr;
};

int Failed(const char *what)
{
    std::fprintf(stderr, "standard_user: %s failed (%lu)\n", what, GetLastError());
    return 255;
}

// The command line after this program's own name, as the system passed it,
// so that an argument like the NSIS installer's /D= reaches it unchanged.
wchar_t *CommandAfterOwnName()
{
    wchar_t *line = GetCommandLineW();
    const bool quoted = *line == L'"';
    line += quoted;
    while (*line && *line != (quoted ? L'"' : L' '))
        ++line;
    line += (*line == L'"');
    while (*line == L' ')
        ++line;
    return line;
}

} // namespace

int wmain()
{
    wchar_t *command = CommandAfterOwnName();
    if (!*command) {
        std::fputs("usage: standard_user PROGRAM [ARG...]\n", stderr);
        return 255;
    }
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    Sid administrators;
    if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                  0, 0, 0, administrators.out()))
        return Failed("AllocateAndInitializeSid");
    Handle own;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, own.out()))
        return Failed("OpenProcessToken");
    SID_AND_ATTRIBUTES denyOnly = {administrators.get(), 0};
    Handle restricted;
    if (!CreateRestrictedToken(own.get(), 0, 1, &denyOnly, 0, nullptr, 0, nullptr, restricted.out()))
        return Failed("CreateRestrictedToken");

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessAsUserW(restricted.get(), nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &started))
        return Failed("CreateProcessAsUserW");
    Handle process(started.hProcess);
    Handle thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

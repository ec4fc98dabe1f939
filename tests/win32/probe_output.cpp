// The probe's output: tab-separated records, UTF-8, texts escaped so that a
// record is always one line.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "probe.h"

namespace probe {
namespace {

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring Escaped(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\t': out += L"\\t"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        default: out += c;
        }
    }
    return out;
}

void Write(FILE* stream, std::wstring_view line)
{
    // Bytes, not the C runtime's text mode: no CR before LF, no code page.
    static const bool binary = [] {
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        return true;
    }();
    (void)binary;
    const std::string bytes = Utf8(line) + '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

}  // namespace

void Print(std::initializer_list<std::wstring_view> fields)
{
    std::wstring line;
    for (const std::wstring_view field : fields) {
        if (!line.empty())
            line += L'\t';
        line += Escaped(field);
    }
    Write(stdout, line);
}

void Fail(std::wstring_view message)
{
    Write(stderr, std::wstring(L"probe: ") + std::wstring(message));
    std::exit(1);
}

std::wstring Number(long long value)
{
    return std::to_wstring(value);
}

std::wstring Handle(HWND window)
{
    return std::to_wstring(reinterpret_cast<uintptr_t>(window));
}

int ToInt(const std::wstring& text)
{
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        Fail(L"not a number: " + text);
    return value;
}

}  // namespace probe

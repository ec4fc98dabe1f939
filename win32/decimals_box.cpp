#include "decimals_box.h"

#include <windowsx.h>

#include "label_caption.h"
#include "utf16_text.h"

namespace win32 {

namespace {

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// The edit control counts UTF-16 units, the core counts characters: a
// character outside the Basic Multilingual Plane is two units, a surrogate
// pair.
bool StartsPair(const std::wstring& text, std::size_t position)
{
    return IS_HIGH_SURROGATE(text[position]) && position + 1 < text.size() && IS_LOW_SURROGATE(text[position + 1]);
}

int Utf16Position(const std::wstring& text, std::size_t characters)
{
    std::size_t position = 0;
    for (; characters > 0 && position < text.size(); --characters)
        position += StartsPair(text, position) ? 2 : 1;
    return static_cast<int>(position);
}

// A position inside a pair counts as the character's start.
std::size_t CharacterPosition(const std::wstring& text, DWORD units)
{
    std::size_t characters = 0;
    for (std::size_t position = 0; position < units && position < text.size(); ++characters) {
        const std::size_t next = position + (StartsPair(text, position) ? 2 : 1);
        if (next > units)
            break;
        position = next;
    }
    return characters;
}

}  // namespace

std::optional<core::KeyPress> DecimalsKeyPress(UINT message, WPARAM key, std::string& typed)
{
    core::KeyPress press;
    press.shift = KeyDown(VK_SHIFT);
    press.control = KeyDown(VK_CONTROL);
    press.alt = KeyDown(VK_MENU);
    if (message == WM_KEYDOWN) {
        if (key != VK_DELETE)
            return std::nullopt;
        press.name = core::KeyName::Delete;
        return press;
    }
    if (message != WM_CHAR)
        return std::nullopt;
    // Ctrl+H and Ctrl+M arrive as these characters too, and count as the keys.
    if (key == VK_BACK) {
        press.name = core::KeyName::Backspace;
    } else if (key == VK_RETURN) {
        press.name = core::KeyName::Enter;
    } else {
        const wchar_t wide = static_cast<wchar_t>(key);
        typed = Narrow(std::wstring_view(&wide, 1));
        press.text = typed;
    }
    return press;
}

core::DecimalsField ReadDecimalsField(HWND box, HWND field, std::string& text)
{
    const std::wstring wide = CaptionOf(field);
    text = Narrow(wide);
    DWORD start = 0, end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    core::DecimalsField read;
    read.text = text;
    read.selectionStart = CharacterPosition(wide, start);
    read.caret = CharacterPosition(wide, end);
    read.selectionLength = read.caret - read.selectionStart;
    read.currentItem = ComboBox_GetCurSel(box);
    return read;
}

void SetDecimalsText(HWND field, const std::string& text, std::size_t caret)
{
    const std::wstring wide = Widen(text);
    SetWindowTextW(field, wide.c_str());
    const int position = Utf16Position(wide, caret);
    Edit_SetSel(field, position, position);
}

}  // namespace win32

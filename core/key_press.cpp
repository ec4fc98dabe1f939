#include "key_press.h"

#include <cstddef>

#include "utf8.h"

namespace core {

bool TypesPrintableCharacter(std::string_view text)
{
    const std::string_view first = Utf8CharacterAt(text, 0);
    if (first.empty())
        return false;
    const auto lead = static_cast<unsigned char>(first[0]);
    if (first.size() == 1)
        return lead >= 0x20 && lead != 0x7F;
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
    const auto second = static_cast<unsigned char>(first[1]);
    return !(lead == 0xC2 && second < 0xA0);
}

KeyName NamedKey(const KeyPress& press)
{
    if (press.name != KeyName::None)
        return press.name;
    if (press.key == "Backspace")
        return KeyName::Backspace;
    if (press.key == "Delete")
        return KeyName::Delete;
    if (press.key == "Enter")
        return KeyName::Enter;
    return KeyName::None;
}

bool IsKey(const KeyPress& press, std::string_view key)
{
    if (press.key.size() != key.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < key.size(); ++i)
        if (lower(press.key[i]) != lower(key[i]))
            return false;
    return true;
}

}  // namespace core

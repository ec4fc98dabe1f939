#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// The character that starts at byte `pos` of `text`: its whole UTF-8 sequence
// when that sequence is well-formed, otherwise the single byte. Error messages
// quote characters this way so a pasted "€" is never cut into broken bytes.
std::string_view Utf8CharacterAt(std::string_view text, std::size_t pos);

}  // namespace core

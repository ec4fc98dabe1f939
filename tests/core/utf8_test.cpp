#include "core/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8CharacterAt, WholeCharactersOrSingleBadBytes)
{
    struct Case {
        std::string text;
        std::size_t pos;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 1, "b"},
        {"1é2", 1, "é"},
        {"€", 0, "€"},
        {"x😀", 1, "😀"},
        {"\xc3", 0, "\xc3"},                 // cut-off sequence
        {"\xc3" "a", 0, "\xc3"},             // missing continuation
        {"\x80", 0, "\x80"},                 // stray continuation byte
        {"\xc0\xaf", 0, "\xc0"},             // overlong form
        {"\xed\xa0\x80", 0, "\xed"},         // UTF-16 surrogate
        {"\xf4\x90\x80\x80", 0, "\xf4"},     // above U+10FFFF
        {"\xe2\x82", 0, "\xe2"},
        {"ab", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::Utf8CharacterAt(c.text, c.pos), c.expected) << c.text;
}

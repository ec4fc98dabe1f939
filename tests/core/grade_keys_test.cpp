#include "core/grade_keys.h"

#include <gtest/gtest.h>

using core::AcceptGradeKey;

TEST(AcceptGradeKey, PassesGradesBackspaceAndTab)
{
    for (const char32_t key : {U'1', U'2', U'3', U'4', U'5', U'6', char32_t{8}, char32_t{9}})
        EXPECT_EQ(AcceptGradeKey(key), key) << static_cast<unsigned>(key);
}

TEST(AcceptGradeKey, SwallowsEverythingElse)
{
    // 0 and 7..9, letters, blank, comma, Enter, Escape, the control characters
    // of Ctrl+A, C, V, X, Z, and characters beyond ASCII.
    for (const char32_t key : {U'0', U'7', U'8', U'9', U'a', U'h', U' ', U',', U'.', char32_t{13},
                               char32_t{27}, char32_t{1}, char32_t{3}, char32_t{22}, char32_t{24},
                               char32_t{26}, char32_t{127}, U'ä', U'€', U'١', U'😀'})
        EXPECT_EQ(AcceptGradeKey(key), char32_t{0}) << static_cast<unsigned>(key);
}

TEST(CountGrades, CountsEachGradeOfTheText)
{
    struct Case {
        std::string text;
        core::GradeTallies tallies;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0}},
        {"335", {0, 0, 2, 0, 1, 0}},
        {"122", {1, 2, 0, 0, 0, 0}},
        {"654321", {1, 1, 1, 1, 1, 1}},
        {"0789", {0, 0, 0, 0, 0, 0}},          // digits that are no grade
        {"1a1€6 6", {2, 0, 0, 0, 0, 2}},      // whatever else was pasted
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::CountGrades(c.text), c.tallies) << c.text;
}

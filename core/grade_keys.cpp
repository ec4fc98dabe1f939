#include "grade_keys.h"

namespace core {

char32_t AcceptGradeKey(char32_t key)
{
    constexpr char32_t kBackspace = 8, kTab = 9;
    if (key == kBackspace || key == kTab || (key >= U'1' && key <= U'6'))
        return key;
    return 0;
}

GradeTallies CountGrades(std::string_view gradeText)
{
    // A full byte histogram keeps the loop free of branches.
    std::array<std::uint64_t, 256> histogram{};
    for (const char c : gradeText)
        ++histogram[static_cast<unsigned char>(c)];

    GradeTallies tallies{};
    for (int grade = 1; grade <= 6; ++grade)
        tallies[grade - 1] = histogram['0' + grade];
    return tallies;
}

}  // namespace core

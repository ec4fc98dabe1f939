#include "grade_keys.h"

#include <cstddef>

namespace core {

namespace {

// Each grade is counted in byte-wide lanes: a lane adds at most 1 per row, so
// 255 rows fit in a byte before the lanes are added to the tallies. Compare
// and add on whole rows of bytes have no branches and fixed trip counts,
// which compilers turn into vector code without intrinsics.
constexpr std::size_t kLanes = 16;
constexpr std::size_t kRows = 255;

void CountRows(const unsigned char* bytes, std::size_t rows, GradeTallies& tallies)
{
    using Lanes = unsigned char[kLanes];
    Lanes ones = {}, twos = {}, threes = {}, fours = {}, fives = {}, sixes = {};
    // A match is the all-ones byte, -1, as vector compares give it, so
    // subtracting it counts one.
    const auto count = [](unsigned char& lane, bool match) {
        lane = static_cast<unsigned char>(lane - static_cast<unsigned char>(-int{match}));
    };
    for (std::size_t row = 0; row < rows; ++row, bytes += kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const unsigned char c = bytes[lane];
            count(ones[lane], c == '1');
            count(twos[lane], c == '2');
            count(threes[lane], c == '3');
            count(fours[lane], c == '4');
            count(fives[lane], c == '5');
            count(sixes[lane], c == '6');
        }

    const unsigned char* const perGrade[] = {ones, twos, threes, fours, fives, sixes};
    for (std::size_t grade = 0; grade < tallies.size(); ++grade)
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            tallies[grade] += perGrade[grade][lane];
}

}  // namespace

char32_t AcceptGradeKey(char32_t key)
{
    constexpr char32_t kBackspace = 8, kTab = 9;
    if (key == kBackspace || key == kTab || (key >= U'1' && key <= U'6'))
        return key;
    return 0;
}

GradeTallies CountGrades(std::string_view gradeText)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(gradeText.data());
    const std::size_t size = gradeText.size();
    GradeTallies tallies{};
    std::size_t offset = 0;

    for (; size - offset >= kLanes * kRows; offset += kLanes * kRows)
        CountRows(bytes + offset, kRows, tallies);
    const std::size_t rows = (size - offset) / kLanes;
    CountRows(bytes + offset, rows, tallies);
    offset += rows * kLanes;

    for (; offset < size; ++offset) {
        const unsigned grade = bytes[offset] - unsigned{'1'};
        if (grade < 6)
            ++tallies[grade];
    }
    return tallies;
}

}  // namespace core

#include "grade_sum.h"

#include <cstddef>
#include <limits>
#include <string>

#include "core_error.h"
#include "messages.h"
#include "utf8.h"

namespace core {

namespace {

constexpr std::int64_t kMaxSum = std::numeric_limits<std::int32_t>::max();

// The fast path adds the digits in byte-wide lanes, which vector units add
// sixteen or thirty-two at a time with no widening. A lane gains at most 9 per
// row, so 28 rows fit in a byte before the lanes are added up. The loops have
// no branches and fixed trip counts, so compilers vectorise them without
// intrinsics.
constexpr std::size_t kLanes = 32;
constexpr std::size_t kRows = 255 / 9;
constexpr std::size_t kChunk = kLanes * kRows;

// The digit sum of `rows` rows of kLanes bytes, or false when any of them is
// not a digit (the sum is then meaningless).
bool SumRows(const unsigned char* bytes, std::size_t rows, std::uint32_t& sum)
{
    unsigned char laneSum[kLanes] = {};
    unsigned char laneMax[kLanes] = {};
    for (std::size_t row = 0; row < rows; ++row, bytes += kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const auto digit = static_cast<unsigned char>(bytes[lane] - '0');
            laneSum[lane] = static_cast<unsigned char>(laneSum[lane] + digit);
            laneMax[lane] = laneMax[lane] < digit ? digit : laneMax[lane];
        }

    std::uint32_t total = 0;
    unsigned char largest = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        total += laneSum[lane];
        largest = largest < laneMax[lane] ? laneMax[lane] : largest;
    }
    sum = total;
    return largest <= 9;
}

[[noreturn]] void ThrowOverflow() { throw CoreError(std::string(kIntegerOverflow)); }

}  // namespace

std::int32_t SumGrades(std::string_view gradeText, std::int32_t start)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(gradeText.data());
    const std::size_t size = gradeText.size();
    std::int64_t sum = start;
    std::size_t offset = 0;

    // Whole chunks, then the whole rows left, then the last bytes one by one.
    // A chunk holding a bad character stops the fast path; the slow path below
    // then walks it in text order. A chunk that passes holds digits only, so
    // an overflow in it comes before any bad character of the text.
    const auto addRows = [&](std::size_t rows) {
        std::uint32_t rowsSum = 0;
        if (!SumRows(bytes + offset, rows, rowsSum))
            return false;
        sum += rowsSum;
        if (sum > kMaxSum)
            ThrowOverflow();
        offset += rows * kLanes;
        return true;
    };
    bool clean = true;
    while (clean && size - offset >= kChunk)
        clean = addRows(kRows);
    if (clean && size - offset >= kLanes)
        clean = addRows((size - offset) / kLanes);

    for (; offset < size; ++offset) {
        const auto digit = static_cast<unsigned char>(bytes[offset] - '0');
        if (digit > 9)
            throw CoreError(NotAnIntegerMessage(Utf8CharacterAt(gradeText, offset)));
        sum += digit;
        if (sum > kMaxSum)
            ThrowOverflow();
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace core

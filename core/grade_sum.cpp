#include "grade_sum.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "core_error.h"
#include "messages.h"
#include "utf8.h"

namespace core {

namespace {

constexpr std::int64_t kMaxSum = std::numeric_limits<std::int32_t>::max();

// Block size for the fast path: small enough that a block's digit sum
// (at most 9 per byte) fits a 32-bit accumulator, large enough to amortise
// the per-block checks. The loop body is branch-free so compilers vectorise it.
constexpr std::size_t kBlock = 1u << 14;

[[noreturn]] void ThrowOverflow() { throw CoreError(std::string(kIntegerOverflow)); }

}  // namespace

std::int32_t SumGrades(std::string_view gradeText, std::int32_t start)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(gradeText.data());
    const std::size_t size = gradeText.size();
    std::int64_t sum = start;

    for (std::size_t offset = 0; offset < size; offset += kBlock) {
        const std::size_t length = std::min(kBlock, size - offset);
        const unsigned char* block = bytes + offset;

        std::uint32_t blockSum = 0;
        unsigned char invalid = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const auto digit = static_cast<unsigned char>(block[i] - '0');
            invalid |= static_cast<unsigned char>(digit > 9);
            blockSum += digit;
        }

        if (invalid) {
            // Digits only ever add, so the sum before the first bad character
            // tells whether the overflow came first.
            std::size_t i = 0;
            for (; static_cast<unsigned char>(block[i] - '0') <= 9; ++i)
                sum += block[i] - '0';
            if (sum > kMaxSum)
                ThrowOverflow();
            throw CoreError(NotAnIntegerMessage(Utf8CharacterAt(gradeText, offset + i)));
        }

        sum += blockSum;
        if (sum > kMaxSum)
            ThrowOverflow();
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace core

// Arbitrary bytes as grade text and decimals text into the calculation core.
// Every outcome is checked against facts worked out here, independently of the
// core: the first byte that is not a digit, the UTF-8 character that starts
// there, and the exact fraction sum/count compared on integers.
//
// Input layout: byte 0 holds switches (bit 0 rounding, bit 1 separator "."
// instead of ",", bit 2 start the grade sum near the 32-bit limit), byte 1 the
// length of the decimals text (mod 4), then the decimals text, then, when
// bit 2 is set, four bytes of the sum's start, and the rest is the grade text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "core/average.h"
#include "core/core_error.h"
#include "core/grade_keys.h"
#include "core/grade_sum.h"

namespace {

constexpr std::string_view kNotAnInteger = "' ist kein gültiger Integerwert";
constexpr std::string_view kOverflow = "Integerüberlauf";
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void Fail(const char* what, std::string_view detail)
{
    // Bytes outside printable ASCII are shown escaped: the texts are arbitrary.
    std::fprintf(stderr, "CHECK FAILED: %s [", what);
    for (const char c : detail) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fputs("]\n", stderr);
    std::abort();
}

#define CHECK(condition, detail) \
    do {                         \
        if (!(condition))        \
            Fail(#condition, detail); \
    } while (0)

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The bytes a message quotes for the character at `pos`: a whole UTF-8
// sequence when it decodes to a scalar value in its shortest form, otherwise
// the lone byte. Decodes the value instead of checking byte ranges.
std::string_view QuotedCharacter(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    std::uint32_t value = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, smallest = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, smallest = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, smallest = 0x10000;
    else
        return text.substr(pos, 1);

    if (text.size() - pos < length)
        return text.substr(pos, 1);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return text.substr(pos, 1);
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || value > 0x10FFFF || surrogate)
        return text.substr(pos, 1);
    return text.substr(pos, length);
}

std::string NotAnInteger(std::string_view quoted)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // the chained operator+ form.
    std::string message = "'";
    message += quoted;
    message += kNotAnInteger;
    return message;
}

std::uint64_t Power10(int n)
{
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// What the grade text must give when summed from `start`: the sum, or the
// message of the first failure along the text.
struct SumOutcome {
    std::int64_t sum = 0;
    std::string error;
};

SumOutcome ExpectedSum(std::string_view grades, std::int64_t start)
{
    SumOutcome outcome{start, {}};
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const auto c = static_cast<unsigned char>(grades[i]);
        if (!IsDigit(c)) {
            outcome.error = NotAnInteger(QuotedCharacter(grades, i));
            return outcome;
        }
        outcome.sum += c - '0';
        if (outcome.sum > kInt32Max) {
            outcome.error = std::string(kOverflow);
            return outcome;
        }
    }
    return outcome;
}

// Checks a result text against the exact fraction sum/count: its form, its
// range between the smallest and the largest digit, and its rounding.
void CheckResultText(const std::string& result, std::string_view grades, std::uint64_t sum,
                     int decimals, bool round, std::string_view separator)
{
    const std::size_t separatorAt = result.find(separator);
    const std::string_view whole =
        std::string_view(result).substr(0, decimals > 0 ? separatorAt : result.size());
    CHECK(decimals == 0 ? separatorAt == std::string::npos : separatorAt != std::string::npos, result);
    CHECK(!whole.empty() && whole.size() <= 2, result);
    CHECK(whole.size() == 1 || whole[0] != '0', result);  // no leading zeros
    std::string_view fraction;
    if (decimals > 0) {
        fraction = std::string_view(result).substr(separatorAt + separator.size());
        CHECK(fraction.size() == static_cast<std::size_t>(decimals), result);
    }

    // The value in units of 10^-n, read digit by digit.
    std::uint64_t scaled = 0;
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            CHECK(IsDigit(static_cast<unsigned char>(c)), result);
            scaled = scaled * 10 + static_cast<unsigned char>(c - '0');
        }
    }

    const std::uint64_t unit = Power10(decimals);
    if (grades.empty()) {
        CHECK(scaled == 0, result);
        return;
    }
    unsigned char lowest = '9', highest = '0';
    for (const char c : grades) {
        lowest = std::min(lowest, static_cast<unsigned char>(c));
        highest = std::max(highest, static_cast<unsigned char>(c));
    }
    CHECK(scaled >= static_cast<std::uint64_t>(lowest - '0') * unit, result);
    CHECK(scaled <= static_cast<std::uint64_t>(highest - '0') * unit, result);

    // Exact comparison with sum/count on integers. The fuzzer's inputs are
    // far too short for these products to leave 64 bits.
    const std::uint64_t count = grades.size();
    const std::uint64_t exact = sum * unit;  // the value times count, in units
    if (round) {
        // scaled - 1/2 <= sum/count * unit < scaled + 1/2, ties away from zero.
        CHECK(2 * exact + count >= 2 * scaled * count, result);
        CHECK(2 * exact < (2 * scaled + 1) * count, result);
    } else {
        CHECK(scaled * count <= exact, result);
        CHECK(exact < (scaled + 1) * count, result);
    }
}

void CheckFormatAverage(std::string_view grades, std::string_view decimalsText, bool round,
                        std::string_view separator)
{
    std::string result;
    std::string error;
    try {
        result = core::FormatAverage(grades, decimalsText, round, separator);
    } catch (const core::CoreError& e) {
        error = e.message();
    }

    const SumOutcome expected = ExpectedSum(grades, 0);
    if (!expected.error.empty()) {
        CHECK(error == expected.error, error + " / expected " + expected.error);
        return;
    }
    const bool decimalsValid = decimalsText.size() == 1 && IsDigit(static_cast<unsigned char>(decimalsText[0]));
    if (!decimalsValid) {
        CHECK(error == NotAnInteger(decimalsText), error);
        return;
    }
    CHECK(error.empty(), error);
    CheckResultText(result, grades, static_cast<std::uint64_t>(expected.sum), decimalsText[0] - '0',
                    round, separator);
}

// The grade sum from a start near the limit, where the overflow and a bad
// character compete for being reported first.
void CheckSumFromStart(std::string_view grades, std::int32_t start)
{
    std::string error;
    std::int32_t sum = 0;
    try {
        sum = core::SumGrades(grades, start);
    } catch (const core::CoreError& e) {
        error = e.message();
    }
    const SumOutcome expected = ExpectedSum(grades, start);
    CHECK(error == expected.error, error + " / expected " + expected.error);
    if (expected.error.empty())
        CHECK(sum == expected.sum, grades);
}

void CheckCountGrades(std::string_view grades)
{
    const core::GradeTallies tallies = core::CountGrades(grades);
    for (int grade = 1; grade <= 6; ++grade) {
        std::uint64_t count = 0;
        for (const char c : grades)
            count += c == static_cast<char>('0' + grade) ? 1 : 0;
        CHECK(tallies[static_cast<std::size_t>(grade - 1)] == count, grades);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.size() < 2)
        return 0;
    const auto switches = static_cast<unsigned char>(input[0]);
    const bool round = (switches & 1) != 0;
    const std::string_view separator = (switches & 2) ? "." : ",";
    const bool nearLimit = (switches & 4) != 0;
    const std::size_t decimalsLength = std::min<std::size_t>(static_cast<unsigned char>(input[1]) % 4,
                                                             input.size() - 2);
    const std::string_view decimalsText = input.substr(2, decimalsLength);
    input.remove_prefix(2 + decimalsLength);

    if (nearLimit) {
        if (input.size() < 4)
            return 0;
        // Within a few thousand of the limit, so short texts can overflow.
        std::uint32_t below = 0;
        for (int i = 0; i < 4; ++i)
            below = (below << 8) | static_cast<unsigned char>(input[static_cast<std::size_t>(i)]);
        const auto start = static_cast<std::int32_t>(kInt32Max - (below % 4096));
        input.remove_prefix(4);
        CheckSumFromStart(input, start);
    }

    CheckFormatAverage(input, decimalsText, round, separator);
    CheckCountGrades(input);
    return 0;
}

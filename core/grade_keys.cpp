#include "grade_keys.h"

#include <cstddef>

#include "utf8.h"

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

// The code point of one character as Utf8CharacterAt cuts it; a byte that
// starts no well-formed sequence stands for itself.
char32_t CodePoint(std::string_view character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() <= 1)
        return character.empty() ? 0 : byte(0);
    char32_t code = byte(0) & (0xFFu >> (character.size() + 1));
    for (std::size_t i = 1; i < character.size(); ++i)
        code = (code << 6) | (byte(i) & 0x3Fu);
    return code;
}

// The character a key press produces, or 0 when it produces none.
char32_t ProducedCharacter(const KeyPress& key)
{
    constexpr char32_t kBackspace = 8, kEnter = 13, kDelete = 127;
    if (key.meta && !key.metaTypes)
        return 0;
    const bool controlOnly = key.control && !key.alt;
    switch (NamedKey(key)) {
    case KeyName::Backspace: return controlOnly ? kDelete : kBackspace;
    case KeyName::Enter: return kEnter;
    case KeyName::Delete: return 0;
    case KeyName::None: break;
    }
    if (!TypesPrintableCharacter(key.text) || key.text.empty())
        return 0;
    const char32_t typed = CodePoint(Utf8CharacterAt(key.text, 0));
    if (controlOnly) {
        const char32_t upper = typed >= U'a' && typed <= U'z' ? typed - (U'a' - U'A') : typed;
        if (upper >= U'A' && upper <= U'Z')
            return upper - U'A' + 1;
    }
    return typed;
}

}  // namespace

char32_t AcceptGradeKey(char32_t key)
{
    constexpr char32_t kBackspace = 8, kTab = 9;
    if (key == kBackspace || key == kTab || (key >= U'1' && key <= U'6'))
        return key;
    return 0;
}

bool GradeKeyRefused(const KeyPress& key)
{
    const char32_t produced = ProducedCharacter(key);
    return produced != 0 && AcceptGradeKey(produced) == 0;
}

std::string AcceptedGradeText(std::string_view committed)
{
    std::string accepted;
    for (std::size_t offset = 0; offset < committed.size();) {
        const std::string_view character = Utf8CharacterAt(committed, offset);
        offset += character.size();
        if (TypesPrintableCharacter(character) && AcceptGradeKey(CodePoint(character)) != 0)
            accepted += character;
    }
    return accepted;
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

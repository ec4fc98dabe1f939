#include "decimals_typing.h"

#include "utf8.h"

namespace core {

namespace {

// Byte offset of character `position` in `text`; the end for positions past it.
std::size_t ByteOffset(std::string_view text, std::size_t position)
{
    std::size_t offset = 0;
    for (; position > 0 && offset < text.size(); --position)
        offset += Utf8CharacterAt(text, offset).size();
    return offset;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count)
        offset += Utf8CharacterAt(text, offset).size();
    return count;
}

// The text without characters [first, first + count).
std::string Without(std::string_view text, std::size_t first, std::size_t count)
{
    const std::size_t begin = ByteOffset(text, first);
    const std::size_t end = ByteOffset(text, first + count);
    std::string rest(text.substr(0, begin));
    rest += text.substr(end);
    return rest;
}

DecimalsOutcome Outcome(DecimalsOutcomeKind kind)
{
    DecimalsOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

DecimalsOutcome Chosen(int item)
{
    DecimalsOutcome outcome = Outcome(DecimalsOutcomeKind::ItemChosen);
    outcome.item = item;
    return outcome;
}

DecimalsOutcome Changed(std::string text, std::size_t caret)
{
    DecimalsOutcome outcome = Outcome(DecimalsOutcomeKind::TextChanged);
    outcome.text = std::move(text);
    outcome.caret = caret;
    return outcome;
}

DecimalsOutcome Erase(const DecimalsField& field, bool backwards)
{
    if (field.selectionLength > 0)
        return Changed(Without(field.text, field.selectionStart, field.selectionLength),
                       field.selectionStart);
    if (backwards) {
        // Backspace counts as a change even when there is nothing before the
        // caret: the decimals are read again either way.
        if (field.caret == 0)
            return Changed(std::string(field.text), 0);
        return Changed(Without(field.text, field.caret - 1, 1), field.caret - 1);
    }
    if (field.caret >= CharacterCount(field.text))
        return Outcome(DecimalsOutcomeKind::Swallowed);
    return Changed(Without(field.text, field.caret, 1), field.caret);
}

DecimalsOutcome Type(const DecimalsField& field, std::string_view character)
{
    if (field.selectionLength == 0 && !field.text.empty())
        return Outcome(DecimalsOutcomeKind::Swallowed);
    const int item = FindDecimalsItem(character);
    if (item >= 0 && item != field.currentItem)
        return Chosen(item);
    if (item >= 0 && field.text == character)
        return Outcome(DecimalsOutcomeKind::Swallowed);
    return Changed(std::string(character), 1);
}

}  // namespace

int FindDecimalsItem(std::string_view text)
{
    for (std::size_t item = 0; item < kDecimalsItems.size(); ++item)
        if (kDecimalsItems[item] == text)
            return static_cast<int>(item);
    return -1;
}

DecimalsKey DecimalsKeyFor(const KeyPress& key)
{
    DecimalsKey typed;
    switch (NamedKey(key)) {
    case KeyName::Backspace: typed.kind = DecimalsKeyKind::Backspace; return typed;
    case KeyName::Enter: typed.kind = DecimalsKeyKind::Enter; return typed;
    case KeyName::Delete:
        if (!key.shift && !key.control)
            typed.kind = DecimalsKeyKind::Delete;
        return typed;
    case KeyName::None: break;
    }
    if (key.control || key.alt || key.meta || !TypesPrintableCharacter(key.text))
        return typed;
    typed.kind = DecimalsKeyKind::Character;
    typed.character = Utf8CharacterAt(key.text, 0);
    return typed;
}

DecimalsOutcome ApplyDecimalsKey(const DecimalsField& field, const DecimalsKey& key)
{
    switch (key.kind) {
    case DecimalsKeyKind::Backspace: return Erase(field, true);
    case DecimalsKeyKind::Delete: return Erase(field, false);
    case DecimalsKeyKind::Enter: return Outcome(DecimalsOutcomeKind::Swallowed);
    case DecimalsKeyKind::Character:
        if (!key.character.empty())
            return Type(field, Utf8CharacterAt(key.character, 0));
        break;
    case DecimalsKeyKind::Other: break;
    }
    return Outcome(DecimalsOutcomeKind::NotMine);
}

}  // namespace core

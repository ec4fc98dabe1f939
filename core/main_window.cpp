#include "main_window.h"

#include <utility>

#include "clear_command.h"
#include "decimal_separator.h"
#include "details_report.h"
#include "messages.h"
#include "recalculation.h"
#include "window_metrics.h"

namespace core {

namespace {

std::size_t IndexOf(Display display) { return static_cast<std::size_t>(display); }

void Add(WindowAnswer& answer, Effect effect) { answer.steps.push_back({effect, Display::Label1}); }

// The hint and the focus, the displays, the report and the announcement.
constexpr std::size_t kRecalculationSteps = 2 + kDisplayCount + 2;

}  // namespace

MainWindow::MainWindow(std::string_view regionalSeparator)
    : decimalSeparator_(DecimalSeparatorFrom(regionalSeparator)),
      reportLines_{std::string(kReportStartLine)},
      roundingHint_(core::RoundingHint(false)),
      detailsButtonFlat_(kDetailsButtonStartsFlat)
{
    for (std::size_t i = 0; i < texts_.size(); ++i)
        texts_[i] = std::string(StartText(static_cast<Display>(i)));
}

void MainWindow::RegionalSettingsChanged(std::string_view regionalSeparator)
{
    decimalSeparator_ = DecimalSeparatorFrom(regionalSeparator);
}

const std::string& MainWindow::Text(Display display) const { return texts_[IndexOf(display)]; }

int MainWindow::ClientHeight() const { return ClientHeightFor(detailsButtonFlat_); }

void MainWindow::Show(Display display, std::string text, WindowAnswer& answer)
{
    texts_[IndexOf(display)] = std::move(text);
    answer.steps.push_back({Effect::ShowDisplay, display});
}

void MainWindow::Recalculate(const WindowInputs& inputs, WindowAnswer& answer)
{
    lastDecimalsText_ = inputs.decimalsText;
    // Room for every step a recalculation adds, as it runs on each keystroke.
    answer.steps.reserve(answer.steps.size() + kRecalculationSteps);
    Recalculation outcome = core::Recalculate(inputs.gradeText, inputs.decimalsText, inputs.round, decimalSeparator_);

    // The hint and the focus come first and stay when the computation fails.
    roundingHint_ = outcome.roundingHint;
    Add(answer, Effect::SetRoundingHint);
    Add(answer, Effect::FocusGradeInput);
    if (!outcome.displays) {
        answer.error = std::move(outcome.error);
        Add(answer, Effect::ShowError);
        return;
    }

    DisplayTexts& shown = *outcome.displays;
    for (std::size_t grade = 0; grade < kTallyDisplays.size(); ++grade)
        Show(kTallyDisplays[grade], std::move(shown.tallies[grade]), answer);
    // Readers hear the result only when Label1 shows something new: typing
    // a grade that keeps the average says nothing.
    const bool resultChanged = Text(Display::Label1) != shown.result;
    Show(Display::Label1, shown.result, answer);
    Show(Display::ergebnisLB, Text(Display::Label1), answer);
    Show(Display::gesamtLB, std::move(shown.total), answer);
    reportLines_ = std::move(shown.reportLines);
    Add(answer, Effect::ShowReport);
    if (resultChanged) {
        answer.announcement = ResultAnnouncement(shown.result);
        Add(answer, Effect::Announce);
    }
}

WindowAnswer MainWindow::InputChanged(const WindowInputs& inputs)
{
    WindowAnswer answer;
    Recalculate(inputs, answer);
    return answer;
}

WindowAnswer MainWindow::DecimalsItemChosen(int item, const WindowInputs& inputs)
{
    WindowAnswer answer;
    if (item < 0 || static_cast<std::size_t>(item) >= kDecimalsItems.size())
        return answer;
    const std::string_view itemText = kDecimalsItems[static_cast<std::size_t>(item)];
    if (itemText == lastDecimalsText_ && inputs.decimalsText == itemText)
        return answer;

    // Some boxes announce the choice before they show its text.
    if (inputs.decimalsText != itemText) {
        answer.decimalsText = itemText;
        answer.decimalsCaret = 1;
        Add(answer, Effect::SetDecimalsText);
    }
    WindowInputs chosen = inputs;
    chosen.decimalsText = itemText;
    Recalculate(chosen, answer);
    return answer;
}

WindowAnswer MainWindow::DecimalsKeyPressed(const KeyPress& key, const DecimalsField& field,
                                            const WindowInputs& inputs)
{
    WindowAnswer answer;
    DecimalsOutcome outcome = ApplyDecimalsKey(field, DecimalsKeyFor(key));
    WindowInputs changed = inputs;
    switch (outcome.kind) {
    case DecimalsOutcomeKind::NotMine:
        answer.keyUsed = false;
        return answer;
    case DecimalsOutcomeKind::Swallowed:
        return answer;
    case DecimalsOutcomeKind::ItemChosen:
        answer.decimalsItem = outcome.item;
        Add(answer, Effect::ChooseDecimalsItem);
        changed.decimalsText = kDecimalsItems[static_cast<std::size_t>(outcome.item)];
        break;
    case DecimalsOutcomeKind::TextChanged:
        answer.decimalsText = std::move(outcome.text);
        answer.decimalsCaret = outcome.caret;
        Add(answer, Effect::SetDecimalsText);
        changed.decimalsText = answer.decimalsText;
        break;
    }
    Recalculate(changed, answer);
    return answer;
}

WindowAnswer MainWindow::ClearPressed(const WindowInputs& inputs)
{
    WindowAnswer answer;
    // Emptying an empty text is no change, so nothing is recalculated and
    // the focus stays where it is.
    if (ClearRecalculates(inputs.gradeText)) {
        Add(answer, Effect::EmptyGradeInput);
        WindowInputs emptied = inputs;
        emptied.gradeText = {};
        Recalculate(emptied, answer);
    }
    for (const Display tally : kTallyDisplays)
        Show(tally, std::string(kClearedLabelText), answer);
    Show(Display::gesamtLB, std::string(kClearedLabelText), answer);
    Show(Display::ergebnisLB, std::string(kClearedLabelText), answer);
    return answer;
}

WindowAnswer MainWindow::DetailsPressed()
{
    detailsButtonFlat_ = ToggleDetails(detailsButtonFlat_).detailsButtonFlat;
    WindowAnswer answer;
    Add(answer, Effect::ShowDetails);
    answer.announcement = detailsButtonFlat_ ? kDetailsShown : kDetailsHidden;
    Add(answer, Effect::Announce);
    return answer;
}

WindowAnswer MainWindow::InfoPressed(std::string_view note) const
{
    WindowAnswer answer;
    Add(answer, Effect::ShowInfoWindow);
    Add(answer, Effect::FocusGradeInputSelectAll);
    answer.announcement = InfoShownAnnouncement(note);
    Add(answer, Effect::Announce);
    return answer;
}

WindowAnswer MainWindow::CopyPressed() const
{
    WindowAnswer answer;
    Add(answer, Effect::CopyReport);
    return answer;
}

WindowAnswer MainWindow::CopyFinished(std::string_view failure) const
{
    if (!failure.empty())
        return Failed(failure);
    WindowAnswer answer;
    answer.announcement = kReportCopied;
    Add(answer, Effect::Announce);
    return answer;
}

WindowAnswer MainWindow::Failed(std::string_view message) const
{
    WindowAnswer answer;
    if (message.empty())
        return answer;
    answer.error = message;
    Add(answer, Effect::ShowError);
    return answer;
}

}  // namespace core

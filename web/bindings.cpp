// The core as the page's script sees it: the main window's model and the few
// texts and rules the page needs besides. Answers come back as plain objects
// holding everything their steps need, so the script only carries them out.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/decimals_typing.h"
#include "core/details_report.h"
#include "core/displays.h"
#include "core/grade_keys.h"
#include "core/info_window.h"
#include "core/info_links.h"
#include "core/key_press.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/page_layout.h"
#include "core/report_clipboard.h"
#include "core/tool_keys.h"
#include "maker_settings.h"

using emscripten::val;

namespace {

// Gives the script the word by which it tells the steps of an answer apart; Answer writes it as
// `effect`. The strings are the contract with the script: a renamed enumerator may keep its old
// string, but a changed string needs the same change there.
const char* EffectName(core::Effect effect)
{
    // Without a default label, so that the compiler can warn when an enumerator has no name here.
    switch (effect) {
    case core::Effect::EmptyGradeInput: return "EmptyGradeInput";
    case core::Effect::ChooseDecimalsItem: return "ChooseDecimalsItem";
    case core::Effect::SetDecimalsText: return "SetDecimalsText";
    case core::Effect::SetRoundingHint: return "SetRoundingHint";
    case core::Effect::FocusGradeInputSelectAll: return "FocusGradeInputSelectAll";
    case core::Effect::ShowDisplay: return "ShowDisplay";
    case core::Effect::ShowReport: return "ShowReport";
    case core::Effect::Announce: return "Announce";
    case core::Effect::ShowError: return "ShowError";
    case core::Effect::ShowDetails: return "ShowDetails";
    case core::Effect::ShowInfoWindow: return "ShowInfoWindow";
    case core::Effect::CopyReport: return "CopyReport";
    }
    // Reached only by a value that is none of the names above; the script then gets an empty
    // effect.
    return "";
}

// Through the bound std::string, so the text arrives as UTF-8 (val(const char*)
// would read it as Latin-1).
val Str(std::string_view text) { return val(std::string(text)); }

// The row of dots before the first result means there is none yet, which
// is what a reader is told instead of the dots.
std::string DisplayName(core::Display display, std::string_view text)
{
    // Works inside out: the display's text first becomes the value a reader is told, and that
    // value then goes into the name. This is the spoken name; core::DisplayName, sent beside it,
    // is what identifies the display.
    return core::AccessibleName(display, core::AccessibleValue(display, text));
}

// Joined afresh from the model's lines on each call, so it shows the report as it stands after the
// event just handled.
std::string ReportText(const core::MainWindow& window) { return core::JoinLines(window.ReportLines(), "\n"); }

// A key as the script describes it ({name, text, key, shift, control, alt,
// meta}), with the strings its views point into.
struct Key {
    // These own the characters. They must live as long as any KeyPress made from them by PressOf.
    std::string text, key;
    // Holds the name and the modifiers only; its text and key stay unset here and are filled in by
    // PressOf.
    core::KeyPress press;
};

// Reads the script's key object into strings of its own. The views in `press` are deliberately not
// set: a short string keeps its characters inside itself, so views taken here could dangle once
// the Key is moved or copied to the caller.
Key KeyFrom(const val& from)
{
    Key out;
    const std::string name = from["name"].as<std::string>();
    // Just these three keys have a name in the model; with any other, press.name keeps its default
    // and the key is known by its text and key strings.
    if (name == "Backspace")
        out.press.name = core::KeyName::Backspace;
    else if (name == "Delete")
        out.press.name = core::KeyName::Delete;
    else if (name == "Enter")
        out.press.name = core::KeyName::Enter;
    // Must be a string, as converting anything else to std::string fails in the binding. `key` is
    // tested first instead, and stays empty when the script has none.
    out.text = from["text"].as<std::string>();
    if (from["key"].isString())
        out.key = from["key"].as<std::string>();
    out.press.shift = from["shift"].as<bool>();
    out.press.control = from["control"].as<bool>();
    out.press.alt = from["alt"].as<bool>();
    out.press.meta = from["meta"].as<bool>();
    return out;
}

// After the copy: views into the copy's own strings.
core::KeyPress PressOf(const Key& key)
{
    // The result points into `key`, so the caller keeps the Key in a named variable until the
    // model has answered; passing a temporary would be wrong if the press were kept beyond that
    // expression.
    core::KeyPress press = key.press;
    press.text = key.text;
    press.key = key.key;
    return press;
}

// The same contract as EffectName, for the answers about keyboard and focus.
const char* StepName(core::KeyboardStep step)
{
    switch (step) {
    case core::KeyboardStep::Nothing: return "Nothing";
    case core::KeyboardStep::ControlsOwn: return "ControlsOwn";
    case core::KeyboardStep::PressButton: return "PressButton";
    case core::KeyboardStep::MoveFocus: return "MoveFocus";
    case core::KeyboardStep::SelectAll: return "SelectAll";
    case core::KeyboardStep::KeepFocus: return "KeepFocus";
    case core::KeyboardStep::InsertGradeText: return "InsertGradeText";
    }
    return "";
}

// Turns a keyboard answer into one flat object. All four properties are set whatever the step is,
// so the script can read them without testing whether they exist; which of them matter depends on
// `step`.
val KeyboardStep(const core::KeyboardAnswer& answer)
{
    val out = val::object();
    out.set("step", StepName(answer.step));
    out.set("control", Str(core::ControlName(answer.control)));
    out.set("selectAll", answer.selectAll);
    out.set("text", Str(answer.text));
    return out;
}

// How the grade input got the focus, from the script's word for it. A word not listed, a misspelt
// one included, counts as Program, so a new way of entering needs a line here as well as in the
// script.
core::Entry EntryNamed(const std::string& name)
{
    if (name == "LeftClick")
        return core::Entry::LeftClick;
    if (name == "OtherPointerButton")
        return core::Entry::OtherPointerButton;
    if (name == "Tab")
        return core::Entry::Tab;
    return core::Entry::Program;
}

// What was clicked, from the script's word for it; whatever is not listed counts as Background.
core::Place PlaceNamed(const std::string& name)
{
    if (name == "Display")
        return core::Place::Display;
    if (name == "Caption")
        return core::Place::Caption;
    if (name == "Frame")
        return core::Place::Frame;
    if (name == "ToolButton")
        return core::Place::ToolButton;
    return core::Place::Background;
}

// Names the next step of a print for the script; Print sends it as `step`.
const char* PrintStepName(core::PrintStep step)
{
    switch (step) {
    case core::PrintStep::Nothing: return "Nothing";
    case core::PrintStep::LookUpPrinter: return "LookUpPrinter";
    case core::PrintStep::ShowPrintDialog: return "ShowPrintDialog";
    case core::PrintStep::HandOverJob: return "HandOverJob";
    case core::PrintStep::ShowError: return "ShowError";
    }
    return "";
}

// The main window's model, answering in objects for the script.
class WebWindow {
public:
    // The separator is handed to the model at once, so the first answer already follows the user's
    // regional settings.
    explicit WebWindow(const std::string& separator) : model_(separator) {}

    // Returns no steps: the script has nothing to carry out for this call itself.
    void regionalSettingsChanged(const std::string& separator) { model_.RegionalSettingsChanged(separator); }

    // The script passes the current contents of the window's fields with each event that depends
    // on them. The braces fill the model's input by position: grades, decimals, rounding. Two of
    // them are strings, so swapping them would still compile.
    val inputChanged(const std::string& grades, const std::string& decimals, bool round)
    {
        // The model handles the event before Answer runs, so the texts Answer reads from the model
        // are already the new ones. The other events work the same way.
        return Answer(model_.InputChanged({grades, decimals, round}));
    }

    val decimalsItemChosen(int item, const std::string& grades, const std::string& decimals, bool round)
    {
        return Answer(model_.DecimalsItemChosen(item, {grades, decimals, round}));
    }

    // `field`: {selectionStart, selectionLength, caret, currentItem}, in characters.
    val decimalsKeyPressed(const val& key, const val& field, const std::string& grades,
                           const std::string& decimals, bool round)
    {
        const Key from = KeyFrom(key);
        // `from` has to stay in scope until the model call below returns, because `press` only
        // points into it.
        const core::KeyPress press = PressOf(from);
        core::DecimalsField box;
        // The decimals text goes to the model twice, here with its selection and caret, and below
        // as part of the whole input; both must be the same text.
        box.text = decimals;
        box.selectionStart = field["selectionStart"].as<unsigned>();
        box.selectionLength = field["selectionLength"].as<unsigned>();
        box.caret = field["caret"].as<unsigned>();
        // Read as a signed number, unlike the positions above, so a negative item passes through
        // unchanged.
        box.currentItem = field["currentItem"].as<int>();
        return Answer(model_.DecimalsKeyPressed(press, box, {grades, decimals, round}));
    }

    val clearPressed(const std::string& grades, const std::string& decimals, bool round)
    {
        return Answer(model_.ClearPressed({grades, decimals, round}));
    }

    val detailsPressed() { return Answer(model_.DetailsPressed()); }
    val infoPressed(const std::string& note) const { return Answer(model_.InfoPressed(note)); }
    val keyPressed(const val& key, const std::string& focused, bool decimalsListOpen)
    {
        const Key from = KeyFrom(key);
        // `focused` is a control's name as core::ControlName writes it, without the prefix that
        // the info window's elements carry.
        return KeyboardStep(model_.KeyPressed(PressOf(from), core::ControlNamed(focused), decimalsListOpen));
    }

    val gradeInputEntered(const std::string& how) const
    {
        return KeyboardStep(model_.GradeInputEntered(EntryNamed(how)));
    }

    val placeClicked(const std::string& place, const std::string& focused) const
    {
        return KeyboardStep(model_.PlaceClicked(PlaceNamed(place), core::ControlNamed(focused)));
    }

    // Text typed into the grade input in one piece (a key's, an on-screen
    // keyboard's, an input method's): `text` is what goes in, each grade of
    // it counted in its tally.
    val gradeTextCommitted(const std::string& committed)
    {
        return KeyboardStep(model_.GradeTextCommitted(committed));
    }

    // The print, as the model follows it: each answer {step, error}, the
    // error in the box's words.
    val printPressed() { return Print(model_.PrintPressed()); }
    // Found is the one look-up result this class reports to the model; the script calls this to
    // move on from a LookUpPrinter step.
    val printerFound() { return Print(model_.PrinterLookedUp(core::PrinterLookUp::Found)); }
    val printDialogClosed(bool accepted)
    {
        return Print(model_.PrintDialogClosed(accepted ? core::PrintDialogOutcome::Accepted
                                                        : core::PrintDialogOutcome::Cancelled));
    }
    // The failure text goes to the model as it is; what follows from it, an error box for
    // instance, comes back as the step.
    val jobHandedOver(const std::string& failure) { return Print(model_.JobHandedOver(failure)); }
    val copyPressed() const { return Answer(model_.CopyPressed()); }
    val copyFinished(const std::string& failure) const { return Answer(model_.CopyFinished(failure)); }

    bool detailsButtonFlat() const { return model_.DetailsButtonFlat(); }
    int clientHeight() const { return model_.ClientHeight(); }

private:
    // Packs a print answer for the script. The error text is filled for ShowError alone and is
    // empty otherwise, while the report goes along with each answer, so the script need not ask
    // for it again when a step calls for it.
    val Print(const core::PrintAnswer& answer) const
    {
        val out = val::object();
        out.set("step", PrintStepName(answer.step));
        out.set("text", Str(answer.step == core::PrintStep::ShowError ? core::ErrorBoxText(answer.error) : ""));
        out.set("report", Str(ReportText(model_)));
        return out;
    }

    // Translates the model's answer into {steps, keyUsed}, keeping the order of the steps. Each
    // step carries its effect and just the data that effect needs, taken partly from the answer
    // and partly from the model as it stands now. The answer holds a single announcement, error
    // and decimals item, so two steps of the same effect would carry the same one; ShowDisplay
    // differs, as the step itself names its display.
    val Answer(const core::WindowAnswer& answer) const
    {
        val steps = val::array();
        for (const core::Step& step : answer.steps) {
            val out = val::object();
            out.set("effect", EffectName(step.effect));
            switch (step.effect) {
            case core::Effect::ShowDisplay: {
                // Read from the model, since the step says only which display has changed.
                const std::string& text = model_.Text(step.display);
                out.set("display", Str(core::DisplayName(step.display)));
                out.set("text", Str(text));
                out.set("accessibleName", Str(DisplayName(step.display, text)));
                break;
            }
            case core::Effect::SetRoundingHint: out.set("hint", Str(model_.RoundingHint())); break;
            case core::Effect::ShowReport: out.set("text", Str(ReportText(model_))); break;
            case core::Effect::Announce: out.set("text", Str(answer.announcement)); break;
            case core::Effect::ShowError: out.set("text", Str(core::ErrorBoxText(answer.error))); break;
            case core::Effect::ShowDetails:
                out.set("flat", model_.DetailsButtonFlat());
                out.set("clientHeight", model_.ClientHeight());
                break;
            case core::Effect::ChooseDecimalsItem:
                out.set("item", answer.decimalsItem);
                // The item is used as an index without a check, so a step with this effect must
                // come with an item that lies within kDecimalsItems; a negative one would turn
                // into a huge index.
                out.set("text", Str(core::kDecimalsItems[static_cast<std::size_t>(answer.decimalsItem)]));
                break;
            case core::Effect::SetDecimalsText:
                out.set("text", Str(answer.decimalsText));
                // The caret belongs to the new text, so the script has to set the text before it
                // places the caret.
                out.set("caret", static_cast<unsigned>(answer.decimalsCaret));
                break;
            // Plain text only: the browser parses HTML written to its
            // clipboard in the page, whose security policy refuses the
            // style that carries the report's font.
            case core::Effect::CopyReport:
                out.set("text", Str(core::ReportForClipboard(model_.ReportLines(), core::LineEnds::Lf).text));
                break;
            // EmptyGradeInput, FocusGradeInputSelectAll and ShowInfoWindow need no data beyond
            // their name. A new effect that does need some lands here silently until it gets a
            // case of its own.
            default: break;
            }
            steps.call<void>("push", out);
        }
        val out = val::object();
        out.set("steps", steps);
        out.set("keyUsed", answer.keyUsed);
        return out;
    }

    // Keeps its state from one call to the next, and the steps of a print build on each other
    // through it, so the script has to use one and the same object throughout.
    core::MainWindow model_;
};

// The info window's elements carry its name before the layout's
// (web/tools/ui_to_html.py): both windows have a Label1 and a Panel1.
constexpr std::string_view kInfoWindowPrefix = "AboutBox-";

// The element id of a control: one named Label1 becomes "AboutBox-Label1". A control without a
// name gives an empty id rather than the bare prefix, so the script can tell that no element is
// meant.
std::string InfoElementId(core::InfoControl control)
{
    const std::string_view name = core::InfoControlName(control);
    return name.empty() ? std::string() : std::string(kInfoWindowPrefix) + std::string(name);
}

// The way back from InfoElementId: "AboutBox-Panel1" is looked up as Panel1, while a plain
// "Panel1" belongs to the main window and gives None.
core::InfoControl InfoControlOfElement(std::string_view id)
{
    // For an id shorter than the prefix, substr just returns what there is, so even an empty id
    // compares unequal and gives None.
    if (id.substr(0, kInfoWindowPrefix.size()) != kInfoWindowPrefix)
        return core::InfoControl::None;
    // Cutting from the prefix's length would throw on a shorter id; the test above has ruled that
    // out.
    return core::InfoControlNamed(id.substr(kInfoWindowPrefix.size()));
}

// The script's words for the info window's steps, kept apart from those of EffectName because the
// two windows answer with different sets of effects.
const char* InfoEffectName(core::InfoEffect effect)
{
    switch (effect) {
    case core::InfoEffect::MoveWindow: return "MoveWindow";
    case core::InfoEffect::ShowWindow: return "ShowWindow";
    case core::InfoEffect::HideWindow: return "HideWindow";
    case core::InfoEffect::FocusControl: return "FocusControl";
    case core::InfoEffect::PressOKButton: return "PressOKButton";
    case core::InfoEffect::ReturnKeyboard: return "ReturnKeyboard";
    }
    return "";
}

// The info window's model; its controls named by the elements' ids, the
// main window's by the layout's names.
class WebInfoWindow {
public:
    // The page's viewport is the screen the window is centred in.
    val shown(int screenWidth, int screenHeight, int width, int height)
    {
        // The screen starts at 0, 0, so the resulting origin counts from the viewport's top-left
        // corner; `width` and `height` are the window's own size.
        return Answer(model_.Shown({0, 0, screenWidth, screenHeight}, width, height));
    }
    // Takes a control of the main window by its plain layout name, whereas keyPressed below takes
    // the id of an element in the info window.
    val activated(const std::string& mainFocused) { return Answer(model_.Activated(core::ControlNamed(mainFocused))); }
    val deactivated() { return Answer(model_.Deactivated()); }
    val closed(int x, int y) { return Answer(model_.Closed({x, y})); }
    val keyPressed(const val& key, const std::string& focused) const
    {
        const Key from = KeyFrom(key);
        // A focused element outside the info window reaches the model as None.
        return Answer(model_.KeyPressed(PressOf(from), InfoControlOfElement(focused)));
    }

private:
    // Static, unlike WebWindow's: the info answer holds all the data itself, so the model need not
    // be read again.
    static val Answer(const core::InfoAnswer& answer)
    {
        val steps = val::array();
        for (const core::InfoStep& step : answer.steps) {
            val out = val::object();
            out.set("effect", InfoEffectName(step.effect));
            out.set("control", InfoElementId(step.control));
            steps.call<void>("push", out);
        }
        val out = val::object();
        out.set("steps", steps);
        // The origin, the main window's control and keyUsed stand beside the steps and are sent
        // even when no step uses them; the script takes the origin for a MoveWindow step only.
        out.set("x", answer.origin.x);
        out.set("y", answer.origin.y);
        out.set("mainControl", Str(core::ControlName(answer.mainControl)));
        out.set("keyUsed", answer.keyUsed);
        return out;
    }

    core::InfoWindow model_;
};

// What the page shows before the first event and names its displays by.
val displays()
{
    val all = val::array();
    for (std::size_t i = 0; i < core::kDisplayCount; ++i) {
        // Relies on the displays being numbered from 0 to kDisplayCount - 1 without gaps, and the
        // array comes out in that order.
        const auto display = static_cast<core::Display>(i);
        val out = val::object();
        out.set("name", Str(core::DisplayName(display)));
        out.set("text", Str(core::StartText(display)));
        // Formed by the same function as in a ShowDisplay step, so a display is named alike before
        // and after the first event.
        out.set("accessibleName", Str(DisplayName(display, core::StartText(display))));
        all.call<void>("push", out);
    }
    return all;
}

// The tool buttons' keys, named by the buttons they press (the elements' ids).
val toolKeys()
{
    val keys = val::array();
    for (const core::ToolKey& tool : core::kToolKeys) {
        val out = val::object();
        // A tool key knows its button only; the button is first mapped to its control, whose name
        // is the element's id.
        out.set("button", Str(core::ControlName(core::ToolButtonControl(tool.button))));
        out.set("key", Str(tool.key));
        out.set("control", tool.control);
        out.set("shift", tool.shift);
        out.set("spoken", Str(tool.spoken));
        out.set("portable", Str(tool.portable));
        keys.call<void>("push", out);
    }
    return keys;
}

// Texts and start values that depend on no window, so the script can fetch them before it makes
// one.
val settings()
{
    const core::InfoLinks links =
        core::InfoLinksFor({maker::kCredit, maker::kWebAddress, maker::kMailAddress});
    val out = val::object();
    out.set("credit", Str(maker::kCredit));
    out.set("webAddress", Str(maker::kWebAddress));
    out.set("mailAddress", Str(maker::kMailAddress));
    out.set("webLink", Str(links.web));
    out.set("mailLink", Str(links.mail));
    out.set("startDecimalsItem", core::kStartDecimalsItem);
    // Asked of the core directly for rounding switched off, as there is no model here; later hints
    // come with the SetRoundingHint steps.
    out.set("roundingHint", Str(core::RoundingHint(false)));
    out.set("reportStart", Str(core::kReportStartLine));
    out.set("printJobName", Str(core::kPrintJobName));
    out.set("clipboardRefused", Str(core::kClipboardRefused));
    return out;
}

}  // namespace

// Registers everything below with the module when it starts. The script knows only the quoted
// names, so a C++ method can be renamed freely while its string stays.
EMSCRIPTEN_BINDINGS(quotientling)
{
    // The script creates this with the separator as its argument. Such an object lives on the C++
    // heap until the script calls delete() on it; Answer and Print stay unbound, being helpers.
    emscripten::class_<WebWindow>("MainWindow")
        .constructor<const std::string&>()
        .function("regionalSettingsChanged", &WebWindow::regionalSettingsChanged)
        .function("inputChanged", &WebWindow::inputChanged)
        .function("decimalsItemChosen", &WebWindow::decimalsItemChosen)
        .function("decimalsKeyPressed", &WebWindow::decimalsKeyPressed)
        .function("clearPressed", &WebWindow::clearPressed)
        .function("detailsPressed", &WebWindow::detailsPressed)
        .function("infoPressed", &WebWindow::infoPressed)
        .function("keyPressed", &WebWindow::keyPressed)
        .function("gradeInputEntered", &WebWindow::gradeInputEntered)
        .function("placeClicked", &WebWindow::placeClicked)
        .function("gradeTextCommitted", &WebWindow::gradeTextCommitted)
        .function("printPressed", &WebWindow::printPressed)
        .function("printerFound", &WebWindow::printerFound)
        .function("printDialogClosed", &WebWindow::printDialogClosed)
        .function("jobHandedOver", &WebWindow::jobHandedOver)
        .function("copyPressed", &WebWindow::copyPressed)
        .function("copyFinished", &WebWindow::copyFinished)
        .function("detailsButtonFlat", &WebWindow::detailsButtonFlat)
        .function("clientHeight", &WebWindow::clientHeight);
    emscripten::class_<WebInfoWindow>("InfoWindow")
        .constructor<>()
        .function("shown", &WebInfoWindow::shown)
        .function("activated", &WebInfoWindow::activated)
        .function("deactivated", &WebInfoWindow::deactivated)
        .function("closed", &WebInfoWindow::closed)
        .function("keyPressed", &WebInfoWindow::keyPressed);
    emscripten::function("displays", &displays);
    emscripten::function("toolKeys", &toolKeys);
    emscripten::function("settings", &settings);
}

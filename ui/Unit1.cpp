#include "Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QLocale>
#include <QPrinter>
#include <QScreen>
#include <QPointer>
#include <QScopedValueRollback>
#include <algorithm>
#include <string>

#include "core/details_report.h"
#include "core/tool_keys.h"
#include "accessibility.h"
#include "decimals_box.h"
#include "default_printer_lookup.h"
#include "error_box.h"
#include "frame_centring.h"
#include "infobox_unit.h"
#include "key_event.h"
#include "label_caption.h"
#include "pictures.h"
#include "print_job.h"
#include "utf16_text.h"
#include "report_clipboard.h"

namespace {

// The decimal separator of the user's regional settings.
std::string RegionalSeparator() { return ToUtf8(QLocale::system().decimalPoint()); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), model_(RegionalSeparator())
{
    ui::InstallAccessibleInterfaces();
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ui::ProgramIcon());
    // Input methods are asked to leave the field alone, yet Qt's line edit
    // accepts their text all the same: Edit1InputMethod takes it.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Text arrives by typing, the context menu or the clipboard keys only.
    Edit1->setAcceptDrops(false);
    dezimal->lineEdit()->setAcceptDrops(false);
    dezimal->setCompleter(nullptr);
    dezimal->lineEdit()->setMaxLength(1);
    for (std::size_t i = 0; i < displays_.size(); ++i)
        displays_[i] = findChild<QLabel*>(FromUtf8(core::DisplayName(static_cast<core::Display>(i))));
    SetUpPictures();
    for (QLabel* label : findChildren<QLabel*>())
        ui::SizeToCaption(label);
    SetUpAccessibility();
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(rundenCB, &QCheckBox::clicked, this, &TForm1::Edit1Change);
    connect(dezimal, &QComboBox::currentIndexChanged, this, &TForm1::Edit1Change);
    connect(dezimal, &QComboBox::activated, this, &TForm1::dezimalActivated);
    connect(dezimal->lineEdit(), &QLineEdit::textEdited, this, &TForm1::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(detailsBtn, &QToolButton::clicked, this, &TForm1::detailsBtnClick);
    connect(druckBtn, &QToolButton::clicked, this, &TForm1::druckBtnClick);
    connect(kopierenBtn, &QToolButton::clicked, this, &TForm1::kopierenBtnClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

    // Every key of the window passes the model's keyboard rules before the
    // control with the keyboard sees it; the window itself gets the keys
    // while none of its controls has it.
    installEventFilter(this);
    for (const core::Control control : core::kMainWindowTabOrder)
        WidgetOf(control)->installEventFilter(this);
    dezimal->lineEdit()->installEventFilter(this);
    dezimal->view()->installEventFilter(this);
}

core::Control TForm1::ControlOf(const QObject* object) const
{
    // The decimals box's text field and list are the box's own.
    for (; object && object != this; object = object->parent())
        if (const core::Control control = core::ControlNamed(object->objectName().toStdString());
            control != core::Control::None)
            return control;
    return core::Control::None;
}

QWidget* TForm1::WidgetOf(core::Control control) const
{
    if (control == core::Control::None)
        return nullptr;
    return findChild<QWidget*>(FromUtf8(core::ControlName(control)));
}

void TForm1::Press(core::Control button)
{
    // As a click does, also for the buttons of the hidden details.
    switch (button) {
    case core::Control::BitBtn1: close(); break;
    case core::Control::BitBtn2: BitBtn2Click(); break;
    case core::Control::SpeedButton1: SpeedButton1Click(); break;
    case core::Control::detailsBtn: detailsBtnClick(); break;
    case core::Control::druckBtn: druckBtnClick(); break;
    case core::Control::kopierenBtn: kopierenBtnClick(); break;
    case core::Control::None:
    case core::Control::Edit1:
    case core::Control::rundenCB:
    case core::Control::dezimal: break;
    }
}

core::Control TForm1::FocusedControl() const { return ControlOf(focusWidget()); }

void TForm1::SetUpAccessibility()
{
    ui::SetAccessibleWindowRole(this, QAccessible::Window);
    ui::NameGroupBoxesByCaption(this);
    // The decimals box takes the keyboard in its text field, which readers
    // present in its place.
    ui::KeepComboBoxName(dezimal);
    dezimal->lineEdit()->setAccessibleName(dezimal->accessibleName());
    dezimal->lineEdit()->setAccessibleDescription(dezimal->accessibleDescription());
    // The window's captions ("1:", "Gesamtzahl:") point readers at their
    // displays, whose buddies the layout makes them; Label1 has none but its
    // group box.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (std::size_t i = 0; i < displays_.size(); ++i) {
        QLabel* const display = displays_[i];
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [display](const QLabel* label) { return label->buddy() == display; });
        ui::SetAccessibleCaption(display, static_cast<core::Display>(i), caption != labels.end() ? *caption : nullptr);
    }
    ui::ReadTextWhole(Edit1);
    ui::ReadTextWhole(dezimal->lineEdit());
    for (const core::ToolKey& tool : core::kToolKeys) {
        auto* const button = qobject_cast<QAbstractButton*>(WidgetOf(core::ToolButtonControl(tool.button)));
        if (tool.button == core::ToolButton::detailsBtn)
            ui::MakeAccessibleCommand(button, FromUtf8(tool.spoken), [this] { return detailsBtn->autoRaise(); });
        else
            ui::MakeAccessibleCommand(button, FromUtf8(tool.spoken));
    }
    announcer_ = new ui::Announcer(this);
}

void TForm1::SetUpPictures()
{
    const auto setGlyph = [](QAbstractButton* button, const char* name, int cellWidth) {
        const QPixmap glyph = ui::GlyphPixmap(QStringLiteral(":/pictures/") + QLatin1String(name), cellWidth);
        button->setIcon(QIcon(glyph));
        button->setIconSize(glyph.size());
    };
    setGlyph(SpeedButton1, "info.xpm", 16);
    setGlyph(detailsBtn, "details.xpm", 16);
    setGlyph(druckBtn, "print.xpm", 16);
    setGlyph(kopierenBtn, "copy.xpm", 16);
    setGlyph(BitBtn1, "close.xpm", 18);
    setGlyph(BitBtn2, "cancel.xpm", 18);
}

void TForm1::FormCreate()
{
    // The window starts as the window model does; none of this is an event.
    const QScopedValueRollback setting(settingControls_, true);
    dezimal->setCurrentIndex(core::kStartDecimalsItem);
    rundenCB->setToolTip(FromUtf8(model_.RoundingHint()));
    for (std::size_t display = 0; display < core::kDisplayCount; ++display)
        ui::SetCaption(LabelOf(static_cast<core::Display>(display)), model_.Text(static_cast<core::Display>(display)));
    ShowDetails();
}

void TForm1::ShowDetails()
{
    detailsBtn->setAutoRaise(model_.DetailsButtonFlat());
    SetClientHeight(model_.ClientHeight());
    ShowDetailsGroup(model_.DetailsButtonFlat());
}

void TForm1::ShowDetailsGroup(bool shown)
{
    // Below the compact window's edge the group cannot be seen; hidden, it
    // is not offered to screen readers either. Its buttons' keys still work.
    ui::ShowInWindow(GroupBox3, shown);
}

void TForm1::ShowCentred()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, width(), height());
    ui::ShowCentredInFrame(*this, desktop);
    activateWindow();
    Edit1->setFocus(Qt::OtherFocusReason);
    Apply(model_.GradeInputEntered(core::Entry::Program));
}

void TForm1::SetAboutBox(TAboutBox* aboutBox)
{
    aboutBox_ = aboutBox;
    if (!aboutBox_)
        return;
    // The info window may outlive this one.
    const QPointer<TForm1> self(this);
    aboutBox_->SetMainKeyboard({[self] { return self ? self->FocusedControl() : core::Control::None; },
                                [self](core::Control control) {
                                    if (self)
                                        self->ReturnKeyboard(control);
                                }});
}

void TForm1::ReturnKeyboard(core::Control control)
{
    // Back as it was: not a way into the grade input, which would select it.
    activateWindow();
    if (QWidget* widget = WidgetOf(control))
        widget->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::SetClientHeight(int height)
{
    // The frame belongs to the window manager; the client size is ours, and
    // resizing keeps the top-left corner where it is.
    setFixedSize(width(), height);
}


void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        model_.RegionalSettingsChanged(RegionalSeparator());
    QWidget::changeEvent(event);
}

core::WindowInputs TForm1::Inputs(HeldInputs& held) const
{
    held.gradeText = Edit1->text().toUtf8();
    held.decimalsText = dezimal->currentText().toUtf8();
    const auto view = [](const QByteArray& bytes) {
        return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    return {view(held.gradeText), view(held.decimalsText), rundenCB->isChecked()};
}

QLabel* TForm1::LabelOf(core::Display display) const { return displays_[static_cast<std::size_t>(display)]; }

void TForm1::Apply(const core::WindowAnswer& answer)
{
    for (const core::Step& step : answer.steps) {
        switch (step.effect) {
        case core::Effect::EmptyGradeInput: {
            const QScopedValueRollback setting(settingControls_, true);
            Edit1->setText(QString());
            break;
        }
        case core::Effect::ChooseDecimalsItem: {
            const QScopedValueRollback setting(settingControls_, true);
            ui::ChooseDecimalsItem(*dezimal, answer.decimalsItem);
            break;
        }
        case core::Effect::SetDecimalsText: {
            const QScopedValueRollback setting(settingControls_, true);
            ui::SetDecimalsText(*dezimal, answer.decimalsText, answer.decimalsCaret);
            break;
        }
        case core::Effect::SetRoundingHint: rundenCB->setToolTip(FromUtf8(model_.RoundingHint())); break;
        case core::Effect::FocusGradeInputSelectAll: FocusGradeInput(); break;
        case core::Effect::ShowDisplay:
            ui::SetCaption(LabelOf(step.display), model_.Text(step.display));
            break;
        case core::Effect::ShowReport: StoreReport(FromUtf8(core::JoinLines(model_.ReportLines(), "\n"))); break;
        case core::Effect::Announce: announcer_->Announce(FromUtf8(answer.announcement)); break;
        case core::Effect::ShowError: ui::ShowErrorBox(this, answer.error); break;
        case core::Effect::ShowDetails:
            ShowDetails();
            ui::TellSwitched(detailsBtn);
            break;
        case core::Effect::ShowInfoWindow:
            if (aboutBox_)
                aboutBox_->ShowInfo();
            break;
        case core::Effect::CopyReport:
            // Qt's clipboard takes any data and reports no refusal.
            QGuiApplication::clipboard()->setMimeData(ui::ReportMimeData(ReportLines()));
            Apply(model_.CopyFinished({}));
            break;
        }
    }
}

void TForm1::FocusGradeInput()
{
    if (focusWidget() == Edit1)
        return;
    // Entered from another control, all of it selected: the next digit
    // replaces the grades.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

bool TForm1::Apply(const core::KeyboardAnswer& answer)
{
    switch (answer.step) {
    case core::KeyboardStep::Nothing: return true;
    case core::KeyboardStep::ControlsOwn: return false;
    case core::KeyboardStep::PressButton: Press(answer.control); return true;
    case core::KeyboardStep::MoveFocus:
        dezimal->hidePopup();
        if (QWidget* widget = WidgetOf(answer.control)) {
            widget->setFocus(Qt::TabFocusReason);
            if (answer.selectAll && answer.control == core::Control::dezimal)
                dezimal->lineEdit()->selectAll();
            else if (answer.selectAll && answer.control == core::Control::Edit1)
                Edit1->selectAll();
        }
        return true;
    case core::KeyboardStep::SelectAll:
        if (answer.control == core::Control::Edit1)
            Edit1->selectAll();
        return true;
    case core::KeyboardStep::KeepFocus:
        // Nothing in this window takes the keyboard on a click but its controls.
        return true;
    case core::KeyboardStep::InsertGradeText: Edit1->insert(FromUtf8(answer.text)); return true;
    }
    return true;
}

void TForm1::Edit1Change()
{
    if (settingControls_)
        return;
    HeldInputs held;
    Apply(model_.InputChanged(Inputs(held)));
}

void TForm1::StoreReport(QString report)
{
    // textRT is never shown, yet laying out its text took most of a
    // keystroke's time; it receives the report when somebody reads it.
    pendingReport_ = std::move(report);
    reportPending_ = true;
}

void TForm1::FlushReport() const
{
    if (!reportPending_)
        return;
    textRT->setPlainText(pendingReport_);
    reportPending_ = false;
}

bool TForm1::FormKeyPress(const QKeyEvent& event, core::Control focused, bool decimalsListOpen)
{
    std::string typed;
    const core::KeyPress key = ui::KeyPressOf(event, typed);
    return Apply(model_.KeyPressed(key, focused, decimalsListOpen));
}

bool TForm1::Edit1KeyPress(const QKeyEvent& event)
{
    // What the key types, before the input applies it: a grade counts in
    // its tally.
    bool used = false;
    for (const char32_t character : event.text().toUcs4()) {
        const core::WindowAnswer answer = model_.GradeKeyTyped(character);
        Apply(answer);
        used = used || answer.keyUsed;
    }
    return used;
}

void TForm1::Edit1InputMethod(const QInputMethodEvent& event)
{
    // Dead keys and compose sequences under X, and on-screen keyboards, hand
    // over finished text instead of key presses. What the method shows while
    // composing is left out, since none of it could stay in the grade text.
    Apply(model_.GradeTextCommitted(ToUtf8(event.commitString())));
}

void TForm1::Edit1Enter(const QFocusEvent& event)
{
    switch (event.reason()) {
    case Qt::MouseFocusReason:
        Apply(model_.GradeInputEntered((QGuiApplication::mouseButtons() & Qt::LeftButton)
                                            ? core::Entry::LeftClick
                                            : core::Entry::OtherPointerButton));
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason: Apply(model_.GradeInputEntered(core::Entry::Tab)); break;
    case Qt::OtherFocusReason:
    case Qt::ShortcutFocusReason: Apply(model_.GradeInputEntered(core::Entry::Program)); break;
    default:
        // The window active again, a menu or popup closed: the keyboard
        // comes back with caret and selection as they were.
        break;
    }
}

void TForm1::Edit1ContextPopup(const QContextMenuEvent& event)
{
    // The field ignores Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A (the key
    // rule swallows them), so its menu does not advertise them.
    const std::unique_ptr<QMenu> menu(Edit1->createStandardContextMenu());
    for (QAction* action : menu->actions())
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
    menu->exec(event.globalPos());
}

void TForm1::dezimalActivated(int index)
{
    // Another item was announced as a change already; the current one chosen
    // again after its text was edited brings its text back unannounced.
    HeldInputs held;
    Apply(model_.DecimalsItemChosen(core::FindDecimalsItem(ToUtf8(dezimal->itemText(index))), Inputs(held)));
}

bool TForm1::dezimalKeyPress(const QKeyEvent& event)
{
    if (!dezimal->lineEdit())
        return false;
    std::string typed, shown;
    const core::KeyPress key = ui::KeyPressOf(event, typed);
    const core::DecimalsField field = ui::DecimalsFieldOf(*dezimal, shown);
    HeldInputs held;
    const core::WindowAnswer answer = model_.DecimalsKeyPressed(key, field, Inputs(held));
    if (!answer.keyUsed)
        return false;
    Apply(answer);
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel turns the decimals only while the box has the keyboard.
    if (event->type() == QEvent::Wheel && watched == dezimal && !dezimal->hasFocus())
        return true;
    if (watched == Edit1 && event->type() == QEvent::FocusIn)
        Edit1Enter(static_cast<const QFocusEvent&>(*event));
    if (watched == Edit1 && event->type() == QEvent::InputMethod) {
        Edit1InputMethod(static_cast<const QInputMethodEvent&>(*event));
        return true;
    }
    if (watched == Edit1 && event->type() == QEvent::ContextMenu) {
        Edit1ContextPopup(static_cast<const QContextMenuEvent&>(*event));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
        // Once per key: where it first arrives. The box hands its keys on to
        // its text field, and a key no control used goes on to the window.
        const QWidget* focused = QApplication::focusWidget();
        const bool arrives = watched == dezimal->view() || watched == focused || (watched == this && !focused);
        // Keys go to the list only while it is open, though it may have
        // closed on the key already by now.
        if (arrives && FormKeyPress(keyEvent, ControlOf(watched), watched == dezimal->view()))
            return true;
        // A key reaches the grade input once, before it goes on to the window.
        if (watched == Edit1 && Edit1KeyPress(keyEvent))
            return true;
        if (watched == dezimal || watched == dezimal->lineEdit())
            return dezimalKeyPress(keyEvent);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::BitBtn2Click()
{
    HeldInputs held;
    Apply(model_.ClearPressed(Inputs(held)));
}

void TForm1::detailsBtnClick() { Apply(model_.DetailsPressed()); }

QStringList TForm1::ReportLines() const
{
    FlushReport();
    return textRT->toPlainText().split(QLatin1Char('\n'));
}

void TForm1::kopierenBtnClick() { Apply(model_.CopyPressed()); }

void TForm1::SpeedButton1Click()
{
    // The announcement quotes the note as it reads now.
    Apply(model_.InfoPressed(aboutBox_ ? ToUtf8(aboutBox_->NoteText()) : std::string()));
}

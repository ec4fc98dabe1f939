#include "infobox_unit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <string>

#include "core/info_links.h"
#include "core/messages.h"
#include "accessibility.h"
#include "error_box.h"
#include "frame_centring.h"
#include "key_event.h"
#include "window_hints.h"
#include "label_caption.h"
#include "link_opener.h"
#include "maker_settings.h"
#include "pictures.h"
#include "utf16_text.h"

namespace ui {

QUrl WebLinkUrl(const QString& address)
{
    const std::string web = ToUtf8(address);
    return QUrl(FromUtf8(core::InfoLinksFor({{}, web, {}}).web));
}

QUrl MailLinkUrl(const QString& address)
{
    // Encoded already: taken as it is, so no "%" in it is read twice.
    const std::string mail = ToUtf8(address);
    return QUrl::fromEncoded(QByteArray::fromStdString(core::InfoLinksFor({{}, {}, mail}).mail), QUrl::StrictMode);
}

}  // namespace ui

namespace {

// The note's lines were written for the narrow face the layout was made for;
// a wider one breaks them raggedly. Its font is narrowed just enough for the
// longest line to fit beside the scroll bar, so each line shows whole.
void FitNoteLines(QPlainTextEdit& note)
{
    const int scrollBar = note.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &note);
    const qreal room = note.width() - 2 * note.frameWidth() - scrollBar - 2 * note.document()->documentMargin();
    const QStringList lines = note.toPlainText().split(QLatin1Char('\n'));
    const auto widest = [&](const QFont& font) {
        const QFontMetricsF metrics(font);
        qreal width = 0;
        for (const QString& line : lines)  // a line's closing blank may hang over the edge
            width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
        return width;
    };
    // Narrower than this reads badly; the note then wraps instead.
    constexpr int kNarrowest = 80;
    QFont font = note.font();
    for (int stretch = 100; stretch >= kNarrowest && widest(font) > room; --stretch)
        font.setStretch(stretch - 1);
    if (widest(font) <= room)
        note.setFont(font);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QWidget(parent), linkOpener_(new ui::LinkOpener(this))
{
    ui::InstallAccessibleInterfaces();
    setupUi(this);
    // On top of the main window, without a taskbar button of its own, and
    // with the close box as the only button of its title bar.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    ui::AskForCloseBoxOnly(*this);
    // The main window keeps the keyboard while this one is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);

    ProgramIcon->setPixmap(ui::LogoPixmap());
    FitNoteLines(*Memo1);
    ShowMakerTexts();

    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    Memo1->installEventFilter(this);
    OKButton->installEventFilter(this);
    // A plain widget would report a filler; readers present dialogs by role.
    ui::SetAccessibleWindowRole(this, QAccessible::Dialog);
    ui::MakeAccessibleLink(Label1, [this] { Label1Click(); });
    ui::MakeAccessibleLink(Label2, [this] { Label2Click(); });
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(linkOpener_, &ui::LinkOpener::failed, this, &TAboutBox::LinkNotOpened);

    // Where the keyboard goes once the user brings the window forward.
    Memo1->setFocus(Qt::OtherFocusReason);
}

void TAboutBox::ShowMakerTexts()
{
    Copyright->setText(QString::fromUtf8(maker::kCredit));
    // The links size themselves to their text and keep their left edge.
    Label1->setText(QString::fromUtf8(maker::kWebAddress));
    Label2->setText(QString::fromUtf8(maker::kMailAddress));
    ui::SizeToCaption(Label1);
    ui::SizeToCaption(Label2);
}

void TAboutBox::ShowInfo()
{
    // Centred on the screen the user is working on.
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active && active->screen() ? active->screen() : QGuiApplication::primaryScreen();
    screenArea_ = screen ? screen->geometry() : QRect(pos(), size());
    const auto area = [this] {
        return core::Area{screenArea_.x(), screenArea_.y(), screenArea_.width(), screenArea_.height()};
    };
    // A window manager frames the window only once it is mapped.
    if (!model_.Visible())
        ui::WhenFramed(*this, [this, area](const QSize& outer) {
            Apply(model_.Framed(area(), outer.width(), outer.height()));
        });
    const QSize outer = frameGeometry().size();
    Apply(model_.Shown(area(), outer.width(), outer.height()));
}

QString TAboutBox::NoteText() const { return Memo1->toPlainText(); }

void TAboutBox::SetMainKeyboard(MainKeyboard keyboard) { mainKeyboard_ = std::move(keyboard); }

core::InfoControl TAboutBox::ControlOf(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget != this && widget->window() == this
               ? core::InfoControlNamed(widget->objectName().toStdString())
               : core::InfoControl::None;
}

QWidget* TAboutBox::WidgetOf(core::InfoControl control) const
{
    const std::string_view name = core::InfoControlName(control);
    return name.empty() ? nullptr : findChild<QWidget*>(FromUtf8(name));
}

void TAboutBox::Apply(const core::InfoAnswer& answer)
{
    for (const core::InfoStep& step : answer.steps) {
        switch (step.effect) {
        case core::InfoEffect::MoveWindow: move(answer.origin.x, answer.origin.y); break;
        case core::InfoEffect::ShowWindow: show(); break;
        case core::InfoEffect::HideWindow: hide(); break;
        case core::InfoEffect::FocusControl:
            if (QWidget* widget = WidgetOf(step.control))
                widget->setFocus(Qt::TabFocusReason);
            break;
        case core::InfoEffect::PressOKButton: OKButton->click(); break;
        case core::InfoEffect::ReturnKeyboard:
            if (mainKeyboard_.giveBack)
                mainKeyboard_.giveBack(answer.mainControl);
            break;
        }
    }
}

bool TAboutBox::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Apply(model_.Activated(mainKeyboard_.focused ? mainKeyboard_.focused() : core::Control::None));
    else if (event->type() == QEvent::WindowDeactivate)
        Apply(model_.Deactivated());
    return QWidget::event(event);
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    // Hidden by the program, by OK or by the close box alike: the next show
    // puts it back where the user left it.
    if (!event->spontaneous())
        Apply(model_.Closed({pos().x(), pos().y()}));
    QWidget::hideEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    // Closing only hides: the window lives until the program ends.
    event->ignore();
    Apply(model_.Closed({pos().x(), pos().y()}));
}

bool TAboutBox::FormKeyPress(const QKeyEvent& event, core::InfoControl focused)
{
    std::string typed;
    const core::InfoAnswer answer = model_.KeyPressed(ui::KeyPressOf(event, typed), focused);
    if (!answer.keyUsed)
        return false;
    Apply(answer);
    return true;
}

void TAboutBox::OKButtonClick() { close(); }

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == Memo1 || watched == OKButton))
        return FormKeyPress(static_cast<const QKeyEvent&>(*event), ControlOf(watched));
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label1 || watched == Label2)) {
        // A click is a left-button release over the label itself.
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const auto* label = static_cast<const QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == Label1)
                Label1Click();
            else
                Label2Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAboutBox::Label1Click() { linkOpener_->Open(ui::WebLinkUrl(QString::fromUtf8(maker::kWebAddress))); }

void TAboutBox::Label2Click() { linkOpener_->Open(ui::MailLinkUrl(QString::fromUtf8(maker::kMailAddress))); }

void TAboutBox::LinkNotOpened(const QUrl& url)
{
    ui::ShowErrorBox(this, core::LinkNotOpenedMessage(ToUtf8(url.toString())));
    // Once the box has gone no window of the program need be active: the
    // keyboard goes back to the window the link is in.
    activateWindow();
}

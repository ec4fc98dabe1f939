#include "infobox_unit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QUrlQuery>
#include <utility>

#include "core/messages.h"
#include "core/window_place.h"
#include "error_box.h"
#include "label_caption.h"
#include "maker_settings.h"
#include "pictures.h"
#include "qt_text.h"

namespace ui {

QUrl WebLinkUrl(const QString& address)
{
    if (address.contains(QLatin1String("://")))
        return QUrl(address);
    return QUrl(QStringLiteral("http://") + address);
}

QUrl MailLinkUrl(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Ruhewacht"));
    url.setQuery(query);
    return url;
}

}  // namespace ui

TAboutBox::TAboutBox(QWidget* parent)
    : QWidget(parent), openLink_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setupUi(this);
    // On top of the main window, without a taskbar button of its own, and
    // with the close box as the only button of its title bar.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // The main window keeps the keyboard while this one is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);

    ProgramIcon->setPixmap(ui::LogoPixmap());
    ShowMakerTexts();

    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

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

void TAboutBox::SetLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }

void TAboutBox::ShowInfo()
{
    if (isVisible())
        return;
    if (placed_) {
        move(lastPosition_);
    } else {
        // Centred on the screen the user is working on.
        const QWidget* active = QApplication::activeWindow();
        const QScreen* screen = active && active->screen() ? active->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            const core::Point origin =
                core::CentredOrigin({area.x(), area.y(), area.width(), area.height()}, width(), height());
            move(origin.x, origin.y);
        }
        placed_ = true;
    }
    show();
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    // Some window managers place a window afresh each time it is mapped;
    // the next show puts it back where the user left it.
    if (!event->spontaneous())
        lastPosition_ = pos();
    QWidget::hideEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    // Closing only hides: the window lives until the program ends.
    event->ignore();
    hide();
}

void TAboutBox::OKButtonClick() { close(); }

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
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

void TAboutBox::Label1Click() { OpenLink(ui::WebLinkUrl(QString::fromUtf8(maker::kWebAddress))); }

void TAboutBox::Label2Click() { OpenLink(ui::MailLinkUrl(QString::fromUtf8(maker::kMailAddress))); }

void TAboutBox::OpenLink(const QUrl& url)
{
    if (!openLink_ || !openLink_(url))
        ui::ShowErrorBox(this, core::LinkNotOpenedMessage(ToUtf8(url.toString())));
}

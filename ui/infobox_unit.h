#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "core/controls.h"
#include "core/info_window.h"
#include "ui_infobox_unit.h"

class QCloseEvent;
class QHideEvent;
class QKeyEvent;
namespace ui {
class LinkOpener;
}

// The info window: the maker's logo, a thank-you note, the credit line and
// the links to the maker's web page and for feedback mail. Created hidden at
// start-up and only ever hidden again, never destroyed, until the program ends.
class TAboutBox : public QWidget, public Ui::AboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Shows the window on top without taking the keyboard; the first time
    // centred on the screen, later where it was left. Does nothing when it is
    // already visible.
    void ShowInfo();
    // The note as it reads now, for what a screen reader is told when the
    // window appears.
    QString NoteText() const;

    // The main window's keyboard: which of its controls has it, and how it
    // takes it back when this window closes.
    struct MainKeyboard {
        std::function<core::Control()> focused;
        std::function<void(core::Control)> giveBack;
    };
    void SetMainKeyboard(MainKeyboard keyboard);

    // Handlers.
    void Label1Click();
    void Label2Click();
    void OKButtonClick();
    void LinkNotOpened(const QUrl& url);
    bool FormKeyPress(const QKeyEvent& event, core::InfoControl focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowMakerTexts();
    // Carries out the info window model's answer, step by step.
    void Apply(const core::InfoAnswer& answer);
    core::InfoControl ControlOf(const QObject* object) const;
    QWidget* WidgetOf(core::InfoControl control) const;

    core::InfoWindow model_;
    ui::LinkOpener* linkOpener_;  // a child of the window
    MainKeyboard mainKeyboard_;
    // The screen the window was shown on, for centring it by its frame.
    QRect screenArea_;
};

namespace ui {

// The info window's links for a web and a mail address, as
// core::InfoLinksFor builds them: the maker's web page, as given when it
// names its scheme, otherwise as an http address; the feedback mail, the
// address with the subject "Ruhewacht".
QUrl WebLinkUrl(const QString& address);
QUrl MailLinkUrl(const QString& address);

}  // namespace ui

#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <functional>

#include "core/displays.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// What Qt's own accessible interfaces cannot say about our windows: the role
// of a plain widget used as a window, labels that act as links, displays read
// with their caption, buttons with their shortcuts and state, text fields
// read whole, and results announced without moving the focus.
// Installed once, before the first interface is asked for; later calls do
// nothing.
void InstallAccessibleInterfaces();

// The role a window reports: a plain widget reports a filler otherwise.
void SetAccessibleWindowRole(QWidget* window, QAccessible::Role role);

// A label that opens something when clicked: readers present it as a link
// with the label's text as its name, and its press action runs `activate`.
void MakeAccessibleLink(QLabel* label, std::function<void()> activate);

// A display whose value means nothing alone: readers get it by the core's
// name for `display`, "<caption>: <value>", e.g. "Note 1: 2", and as
// labelled by `captionLabel` when there is one.
void SetAccessibleCaption(QLabel* label, core::Display display, QLabel* captionLabel = nullptr);

// The window's group boxes named by their captions without the spaces the
// layout puts either side for the gap in the frame line; readers would say
// them (" Eingabe  panel."). What the boxes show stays as it is.
void NameGroupBoxesByCaption(QWidget* window);

// A combo box read by its accessible name, with its current text as value.
void KeepComboBoxName(QComboBox* box);

// Shows or hides a control of a window (see SetAccessibleWindowRole); hidden,
// it is not among the window's children for readers either. Readers keep
// what they once learnt of an object, and Qt tells them only that a shown
// one shows again, not that it is visible: those inside that were looked at
// while hidden would stay invisible to them, so shown, they are new objects.
void ShowInWindow(QWidget* control, bool shown);

// A one-line field whose text readers get whole (see AccessibleLineEdit).
void ReadTextWhole(QLineEdit* field);

// A button outside the Tab order, pressed through its action or the window's
// shortcut, which readers are given as the button's shortcut in the words
// of `spokenKeys` ("Strg+P"). A button that switches something on and off
// says so through `on`: pressed and expanded while it returns true; after
// each switch call TellSwitched.
void MakeAccessibleCommand(QAbstractButton* button, const QString& spokenKeys, std::function<bool()> on = {});
void TellSwitched(QAbstractButton* button);

// Tells screen readers a short message while the focus stays where it is.
// Qt has no announcement of its own here; readers present a notification
// that appears, so the announcer is one that appears with each message.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void Announce(const QString& message);
    QString Message() const { return message_; }
    QWidget* Window() const;

signals:
    // Each message as it goes out, for those listening inside the program.
    void announced(const QString& message);

private:
    QString message_;
};

}  // namespace ui

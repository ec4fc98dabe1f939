#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <utility>

#include "accessible_line_edit.h"
#include "utf16_text.h"

namespace ui {

namespace {

constexpr const char* kWindowRole = "quotientlingAccessibleRole";
constexpr const char* kCaption = "quotientlingAccessibleCaption";
constexpr const char* kNamedComboBox = "quotientlingAccessibleNamedComboBox";
constexpr const char* kWholeText = "quotientlingAccessibleWholeText";

// Carries a link label's action; a child of the label, so it goes with it.
class LinkActivation : public QObject {
public:
    LinkActivation(QLabel* label, std::function<void()> activate)
        : QObject(label), activate_(std::move(activate))
    {
    }
    void Activate() const { activate_(); }

private:
    std::function<void()> activate_;
};

LinkActivation* LinkActivationOf(const QLabel* label)
{
    for (QObject* child : label->children()) {
        if (auto* activation = dynamic_cast<LinkActivation*>(child))
            return activation;
    }
    return nullptr;
}

// A window whose hidden controls are not among its children, so that readers
// do not meet them while hidden (see ShowInWindow).
class AccessibleWindow : public QAccessibleWidget {
public:
    AccessibleWindow(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> Shown() const
    {
        QList<QWidget*> shown;
        for (QObject* child : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow() && !control->isHidden())
                shown.append(control);
        }
        return shown;
    }
};

// What readers are told of a command button beyond the system's own: its
// shortcut and switch. A child of the button.
class ButtonFacts : public QObject {
public:
    ButtonFacts(QAbstractButton* button, const QString& spokenKeys, std::function<bool()> on)
        : QObject(button), keys_(spokenKeys), on_(std::move(on))
    {
    }
    const QString& Keys() const { return keys_; }
    bool Switches() const { return static_cast<bool>(on_); }
    bool On() const { return on_ && on_(); }

private:
    QString keys_;
    std::function<bool()> on_;
};

ButtonFacts* FactsOf(const QObject* button)
{
    for (QObject* child : button->children()) {
        if (auto* facts = dynamic_cast<ButtonFacts*>(child))
            return facts;
    }
    return nullptr;
}

class AccessibleCommandButton : public QAccessibleWidget {
public:
    explicit AccessibleCommandButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Accelerator)
            return Facts()->Keys();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        if (Facts()->Switches()) {
            const bool on = Facts()->On();
            state.checkable = true;
            state.checked = on;
            state.pressed = state.pressed || on;
            state.expandable = true;
            state.expanded = on;
            state.collapsed = !on;
        }
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        // Clicked from the event loop: the reader's call returns before the
        // click's work (a print dialog) begins.
        if (actionName == pressAction())
            Button()->animateClick();
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {Facts()->Keys()};
        return {};
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    const ButtonFacts* Facts() const { return FactsOf(widget()); }
};

class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Label()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction())
            return;
        if (const LinkActivation* activation = LinkActivationOf(Label()))
            activation->Activate();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

class CaptionedDisplay : public QAccessibleWidget {
public:
    explicit CaptionedDisplay(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return FromUtf8(core::AccessibleName(Display(), ToUtf8(Value())));
        if (kind == QAccessible::Value)
            return Value();
        return QAccessibleWidget::text(kind);
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
    core::Display Display() const { return static_cast<core::Display>(widget()->property(kCaption).toInt()); }
    QString Value() const { return FromUtf8(core::AccessibleValue(Display(), ToUtf8(Label()->text()))); }
};

// Qt names a combo box on Linux by its current text and leaves the name to a
// label pointing at it; a box whose only label is the group box drawn
// around it would go unnamed. This one keeps its own name.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.editable = Box()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction())
            Box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// The caption beside such a display: the display already says it, so review
// reading the line would say it twice ("1: Note 1: 2"). Readers skip it; it
// stays what the display is labelled by.
class CaptionOfDisplay : public QAccessibleWidget {
public:
    explicit CaptionOfDisplay(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

class AccessibleAnnouncer : public QAccessibleObject {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(Source()->Window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Source()->Message() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    Announcer* Source() const { return static_cast<Announcer*>(object()); }
};

QAccessibleInterface* Interface(const QString& className, QObject* object)
{
    // Asked once for each class from the most derived up: only the first
    // answer is ours to give, the rest is Qt's.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new AccessibleAnnouncer(announcer);
    if (auto* label = qobject_cast<QLabel*>(object)) {
        if (LinkActivationOf(label))
            return new AccessibleLink(label);
        if (label->property(kCaption).isValid())
            return new CaptionedDisplay(label);
        if (label->buddy() && label->buddy()->property(kCaption).isValid())
            return new CaptionOfDisplay(label);
        return nullptr;
    }
    if (auto* box = qobject_cast<QComboBox*>(object); box && box->property(kNamedComboBox).isValid())
        return new NamedComboBox(box);
    if (auto* field = qobject_cast<QLineEdit*>(object); field && field->property(kWholeText).isValid())
        return new AccessibleLineEdit(field);
    if (auto* button = qobject_cast<QAbstractButton*>(object); button && FactsOf(button))
        return new AccessibleCommandButton(button);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kWindowRole).isValid())
        return new AccessibleWindow(widget, static_cast<QAccessible::Role>(widget->property(kWindowRole).toInt()));
    return nullptr;
}

// Qt keeps the first interface made for an object. One made before the
// object was marked (a label's text set while a reader listens) would hide
// the mark: it is dropped, and the next question gets the marked one.
void Renew(QObject* object)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Interface);
        return true;
    }();
    (void)installed;
}

void SetAccessibleWindowRole(QWidget* window, QAccessible::Role role)
{
    window->setProperty(kWindowRole, static_cast<int>(role));
    Renew(window);
}

void MakeAccessibleLink(QLabel* label, std::function<void()> activate)
{
    new LinkActivation(label, std::move(activate));
    Renew(label);
}

void SetAccessibleCaption(QLabel* label, core::Display display, QLabel* captionLabel)
{
    label->setProperty(kCaption, static_cast<int>(display));
    // Without a mnemonic in its text the caption gets no shortcut from this;
    // it only tells readers which label belongs to the value.
    Renew(label);
    if (captionLabel) {
        captionLabel->setBuddy(label);
        Renew(captionLabel);
    }
}

void NameGroupBoxesByCaption(QWidget* window)
{
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        const QString caption = box->title().trimmed();
        if (box->accessibleName().isEmpty() && caption != box->title())
            box->setAccessibleName(caption);
    }
}

void KeepComboBoxName(QComboBox* box)
{
    box->setProperty(kNamedComboBox, true);
    Renew(box);
}

void ReadTextWhole(QLineEdit* field)
{
    field->setProperty(kWholeText, true);
    Renew(field);
}

void MakeAccessibleCommand(QAbstractButton* button, const QString& spokenKeys, std::function<bool()> on)
{
    new ButtonFacts(button, spokenKeys, std::move(on));
    Renew(button);
}

void ShowInWindow(QWidget* control, bool shown)
{
    if (control->isVisibleTo(control->parentWidget()) == shown)
        return;
    control->setVisible(shown);
    if (shown) {
        // A display inside that changed while hidden was looked at then, and
        // readers would keep it "not visible": shown, each is a new object.
        Renew(control);
        for (QWidget* inside : control->findChildren<QWidget*>())
            Renew(inside);
    }
    QAccessibleEvent reordered(control->parentWidget(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

void TellSwitched(QAbstractButton* button)
{
    QAccessible::State changed;
    changed.checked = true;
    changed.pressed = true;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

Announcer::Announcer(QWidget* window) : QObject(window) {}

QWidget* Announcer::Window() const { return static_cast<QWidget*>(parent()); }

void Announcer::Announce(const QString& message)
{
    message_ = message;
    // Readers present a notification when it starts showing.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(message);
}

}  // namespace ui

#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <utility>

namespace ui {

namespace {

constexpr const char* kWindowRole = "quotientlingAccessibleRole";
constexpr const char* kCaption = "quotientlingAccessibleCaption";
constexpr const char* kNamedComboBox = "quotientlingAccessibleNamedComboBox";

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
            return widget()->property(kCaption).toString() + QStringLiteral(": ") + Label()->text();
        if (kind == QAccessible::Value)
            return Label()->text();
        return QAccessibleWidget::text(kind);
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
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
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow() && widget->property(kWindowRole).isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(widget->property(kWindowRole).toInt()));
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

void SetAccessibleCaption(QLabel* display, const QString& caption, QLabel* captionLabel)
{
    display->setProperty(kCaption, caption);
    // Without a mnemonic in its text the caption gets no shortcut from this;
    // it only tells readers which label belongs to the value.
    Renew(display);
    if (captionLabel) {
        captionLabel->setBuddy(display);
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

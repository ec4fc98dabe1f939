// What a screen reader finds in Qt's accessibility tree of both windows:
// roles, names and descriptions, captions of the displays, the actions of
// buttons and links, and the result announced after each recalculation.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "error_box_catcher.h"
#include "maker_settings.h"
#include "ui/Unit1.h"
#include "ui/accessibility.h"
#include "ui/application_setup.h"
#include "ui/infobox_unit.h"

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

}  // namespace

class AccessibleTreeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutBox> about;
    std::unique_ptr<ErrorBoxCatcher> boxes;
    std::unique_ptr<QSignalSpy> announced;

    // What a reader was told since the last look, in order.
    QStringList Announced()
    {
        QStringList messages;
        for (const QList<QVariant>& call : *announced)
            messages << call.at(0).toString();
        announced->clear();
        return messages;
    }

    void type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

private slots:
    void init()
    {
        boxes = std::make_unique<ErrorBoxCatcher>();
        form = std::make_unique<TForm1>();
        about = std::make_unique<TAboutBox>(form.get());
        form->SetAboutBox(about.get());
        form->ShowCentred();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        announced = std::make_unique<QSignalSpy>(form->findChild<ui::Announcer*>(), &ui::Announcer::announced);
    }

    void cleanup()
    {
        announced.reset();
        about.reset();
        form.reset();
        boxes.reset();
    }

    void rolesNamesAndDescriptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const auto row = [](const char* control, QAccessible::Role role, const char* name, const char* description) {
            QTest::newRow(control) << QString::fromLatin1(control) << int(role) << QString::fromUtf8(name)
                                   << QString::fromUtf8(description);
        };
        row("Form1", QAccessible::Window, "Quotientling", "");
        row("Edit1", QAccessible::EditableText, "Eingabe", "Eingabe der Zahlen von 1 bis 6");
        row("dezimal", QAccessible::ComboBox, "Dezimalstellen", "Anzahl der Stellen nach dem Komma");
        row("dezimal.text", QAccessible::EditableText, "Dezimalstellen", "Anzahl der Stellen nach dem Komma");
        row("rundenCB", QAccessible::CheckBox, "runden", "Ergebnis wird nicht gerundet");
        row("BitBtn1", QAccessible::Button, "Beenden", "Beenden");
        row("BitBtn2", QAccessible::Button, "Eingaben löschen", "Eingaben löschen");
        row("detailsBtn", QAccessible::Button, "Details anzeigen", "Details anzeigen");
        row("druckBtn", QAccessible::Button, "Details drucken", "Details drucken");
        row("kopierenBtn", QAccessible::Button, "Alles in die Zwischenablage kopieren",
            "Alles in die Zwischenablage kopieren");
        row("SpeedButton1", QAccessible::Button, "Info", "");
        // The group boxes' captions have a space either side in the layout;
        // readers say the name without them.
        row("GroupBox1", QAccessible::Grouping, "Eingabe", "");
        row("Quotientling", QAccessible::Grouping, "Quotientling", "");
        row("GroupBox2", QAccessible::Grouping, "Dezimalstellen", "");
        row("GroupBox3", QAccessible::Grouping, "Details", "");
        row("Label1", QAccessible::StaticText, "Quotientling: ....................................", "");
        row("einsLB", QAccessible::StaticText, "Note 1: 0", "");
        row("sechsLB", QAccessible::StaticText, "Note 6: 0", "");
        row("gesamtLB", QAccessible::StaticText, "Gesamtzahl: 0", "");
        row("ergebnisLB", QAccessible::StaticText, "Quotientling: 0", "");
        row("AboutBox", QAccessible::Dialog, "Info", "");
        row("Memo1", QAccessible::EditableText, "Hinweis", "");
        row("AboutBox.Label1", QAccessible::Link, maker::kWebAddress, "");
        row("AboutBox.Label2", QAccessible::Link, maker::kMailAddress, "");
        row("OKButton", QAccessible::Button, "OK", "");
    }

    void rolesNamesAndDescriptions()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QObject* object = nullptr;
        if (control == QLatin1String("Form1"))
            object = form.get();
        else if (control == QLatin1String("AboutBox"))
            object = about.get();
        else if (control == QLatin1String("dezimal.text"))
            object = form->dezimal->lineEdit();
        else if (control.startsWith(QLatin1String("AboutBox.")))
            object = about->findChild<QObject*>(control.section(QLatin1Char('.'), 1));
        else
            object = form->findChild<QObject*>(control);
        if (!object)
            object = about->findChild<QObject*>(control);
        QVERIFY(object);
        QAccessibleInterface* iface = Of(object);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Role(role));
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // Each display read with its caption, and tied to the caption's label.
    void displaysCarryTheirCaptions()
    {
        type(QStringLiteral("122"));
        const std::pair<QLabel*, const char*> displays[] = {
            {form->einsLB, "Note 1: 1"}, {form->zweiLB, "Note 2: 2"}, {form->dreiLB, "Note 3: 0"},
            {form->gesamtLB, "Gesamtzahl: 3"}, {form->ergebnisLB, "Quotientling: 1,66"},
            {form->Label1, "Quotientling: 1,66"}};
        for (const auto& [display, spoken] : displays)
            QCOMPARE(Of(display)->text(QAccessible::Name), QString::fromUtf8(spoken));

        const std::pair<QLabel*, QLabel*> captioned[] = {{form->einsLB, form->Label2}, {form->sechsLB, form->Label7},
                                                         {form->gesamtLB, form->Label8},
                                                         {form->ergebnisLB, form->Label9}};
        for (const auto& [display, caption] : captioned) {
            const auto labels = Of(display)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->object(), caption);
            // Said with the display already: review skips it.
            QVERIFY(Of(caption)->state().invisible);
        }
    }

    // After each recalculation that changes the result it is announced once;
    // the focus stays in the grade input.
    void resultIsAnnounced()
    {
        type(QStringLiteral("12"));
        QCOMPARE(Announced(), (QStringList{"Quotientling 1,00", "Quotientling 1,50"}));
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        // Readers present a notification that appears, by its name.
        QAccessibleInterface* announcer = Of(form->findChild<ui::Announcer*>());
        QCOMPARE(announcer->role(), QAccessible::Notification);
        QCOMPARE(announcer->text(QAccessible::Name), QStringLiteral("Quotientling 1,50"));
        QCOMPARE(announcer->parent()->object(), form.get());

        QTest::mouseClick(form->rundenCB, Qt::LeftButton);  // 1,50 either way
        QCOMPARE(Announced(), QStringList());
        type(QStringLiteral("2"));
        QCOMPARE(Announced(), QStringList{"Quotientling 1,67"});

        form->dezimal->setCurrentIndex(2);
        QCOMPARE(Announced(), QStringList{"Quotientling 1,667"});
        QCOMPARE(QApplication::focusWidget(), form->Edit1);

        // A conversion error leaves the result as it was: nothing to say.
        form->Edit1->setText(QStringLiteral("12h"));
        QCOMPARE(boxes->texts().size(), 1);
        QCOMPARE(Announced(), QStringList());
    }

    // The tool buttons never take the focus, yet a reader can press them.
    void toolButtonsPressedThroughTheirAction()
    {
        QAccessibleActionInterface* details = Of(form->detailsBtn)->actionInterface();
        QVERIFY(details);
        QVERIFY(details->actionNames().contains(QAccessibleActionInterface::pressAction()));
        const int compact = form->height();
        details->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(form->height() > compact);
        QCOMPARE(form->detailsBtn->focusPolicy(), Qt::NoFocus);

        Of(form->SpeedButton1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(about->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
    }

    // Pressing a link through its action opens it as a click does.
    void linksOpenThroughTheirAction()
    {
        QTemporaryDir dir;
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir.filePath(QStringLiteral("asked")).toUtf8() + "'\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8() + ':' + path);

        for (QLabel* link : {about->Label1, about->Label2}) {
            QAccessibleActionInterface* actions = Of(link)->actionInterface();
            QVERIFY(actions);
            QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        const auto asked = [&] {
            QFile file(dir.filePath(QStringLiteral("asked")));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                  : QStringList();
        };
        QTRY_COMPARE(asked().size(), 2);
        // The openers ended and gone before the window: one still running
        // when the window goes is left to run on its own, never killed.
        QTRY_VERIFY(about->findChildren<QProcess*>().isEmpty());
        qputenv("PATH", path);
        QStringList links = asked();
        links.sort();
        QCOMPARE(links, (QStringList{QStringLiteral("http://") + QString::fromUtf8(maker::kWebAddress),
                                     QStringLiteral("mailto:") + QString::fromUtf8(maker::kMailAddress) +
                                         QStringLiteral("?subject=Ruhewacht")}));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);
    AccessibleTreeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessible_tree_test.moc"

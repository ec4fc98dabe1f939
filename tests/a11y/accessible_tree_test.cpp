// What a screen reader finds in Qt's accessibility tree of both windows:
// roles, names and descriptions, captions of the displays, the actions and
// shortcuts of buttons and links, the text fields' text, what is showing,
// and what is announced while the focus stays in the grade input.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// A stand-in for the desktop's opener, first on the PATH while it lives: it
// records each link it is given and ends with `exitCode`.
class StandInOpener {
public:
    explicit StandInOpener(int exitCode) : path_(qgetenv("PATH"))
    {
        QFile opener(dir_.filePath(QStringLiteral("xdg-open")));
        opener.open(QIODevice::WriteOnly);
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir_.filePath(QStringLiteral("asked")).toUtf8() +
                     "'\nexit " + QByteArray::number(exitCode) + "\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8() + ':' + path_);
    }
    ~StandInOpener() { qputenv("PATH", path_); }

    QStringList Asked() const
    {
        QFile file(dir_.filePath(QStringLiteral("asked")));
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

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
        // The row of dots before the first result means there is none yet.
        row("Label1", QAccessible::StaticText, "Quotientling: noch kein Ergebnis", "");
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
        // The switch left the grades selected: the 2 goes after them.
        QTest::keyClick(form->Edit1, Qt::Key_End);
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
        // The offscreen platform activates every window it shows; that the
        // info window leaves the keyboard alone under a window manager is
        // what the Orca test hears.
        QCOMPARE(form->focusWidget(), form->Edit1);
    }

    // Pressing a link through its action opens it as a click does.
    void linksOpenThroughTheirAction()
    {
        const StandInOpener opener(0);
        for (QLabel* link : {about->Label1, about->Label2}) {
            QAccessibleActionInterface* actions = Of(link)->actionInterface();
            QVERIFY(actions);
            QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        QTRY_COMPARE(opener.Asked().size(), 2);
        // The openers ended and gone before the window: one still running
        // when the window goes is left to run on its own, never killed.
        QTRY_VERIFY(about->findChildren<QProcess*>().isEmpty());
        QStringList links = opener.Asked();
        links.sort();
        QCOMPARE(links, (QStringList{QStringLiteral("http://") + QString::fromUtf8(maker::kWebAddress),
                                     QStringLiteral("mailto:") + QString::fromUtf8(maker::kMailAddress) +
                                         QStringLiteral("?subject=Ruhewacht")}));
    }

    // A link that could not be opened is reported, and the keyboard then
    // goes back to the info window, where the user was, not elsewhere.
    void linkErrorReturnsToTheInfoWindow()
    {
        const StandInOpener opener(3);
        about->ShowInfo();
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about.get()));
        Of(about->Label1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(boxes->texts().size(), 1);
        QTRY_VERIFY(about->findChildren<QProcess*>().isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), about.get());
        QCOMPARE(QApplication::focusWidget(), about->Memo1);
    }

    // Orca reads a field by its attribute runs and drops what no run covers:
    // each character lies in a run of its own field's text, the whole field
    // is one run, and each character has a place on the screen.
    void textFieldsReadWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (const char* text : {"hier die Zahlen eingeben", "122", "1221x2", "7", ""})
            QTest::newRow(qPrintable(QStringLiteral("Edit1 ") + text)) << "Edit1" << QString::fromUtf8(text);
        // The decimals box takes one character.
        for (const char* text : {"2", "x", ""})
            QTest::newRow(qPrintable(QStringLiteral("dezimal ") + text)) << "dezimal" << QString::fromUtf8(text);
    }

    void textFieldsReadWhole()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QLineEdit* edit = field == QLatin1String("Edit1") ? form->Edit1 : form->dezimal->lineEdit();
        QSignalBlocker quiet(edit);  // no recalculation, no error box: only the text matters
        edit->setText(text);
        QAccessibleTextInterface* reader = Of(edit)->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->characterCount(), text.size());
        QCOMPARE(reader->text(0, reader->characterCount()), text);
        int previousLeft = -1;
        for (int offset = 0; offset < text.size(); ++offset) {
            int start = -1, end = -1;
            reader->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
            const QRect place = reader->characterRect(offset);
            QVERIFY2(place.width() > 0 && place.height() > 0, qPrintable(QString::number(offset)));
            QVERIFY(place.left() > previousLeft);
            previousLeft = place.left();
        }
        QCOMPARE(Of(edit)->text(QAccessible::Value), text);
    }

    // The tool buttons stay out of the Tab order; each has a shortcut that
    // works wherever the focus is in the main window, types nothing into
    // the grade text, and is what readers give as the button's shortcut.
    void toolButtonShortcuts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("Info F1") << "SpeedButton1" << int(Qt::Key_F1) << 0 << "F1";
        QTest::newRow("Details Strg+D") << "detailsBtn" << int(Qt::Key_D) << int(Qt::ControlModifier) << "Strg+D";
        QTest::newRow("Drucken Strg+P") << "druckBtn" << int(Qt::Key_P) << int(Qt::ControlModifier) << "Strg+P";
        QTest::newRow("Kopieren Strg+Umschalt+C")
            << "kopierenBtn" << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Strg+Umschalt+C";
    }

    void toolButtonShortcuts()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, spoken);
        auto* control = form->findChild<QAbstractButton*>(button);
        QVERIFY(control);
        QAccessibleInterface* iface = Of(control);
        QCOMPARE(iface->text(QAccessible::Accelerator), spoken);
        QVERIFY(iface->actionInterface());
        QCOMPARE(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{spoken});
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);

        // No printer to be found: printing ends in its error box.
        const QByteArray cupsServer = qgetenv("CUPS_SERVER");
        QTemporaryDir noScheduler;
        qputenv("CUPS_SERVER", noScheduler.filePath(QStringLiteral("cups.sock")).toUtf8());
        const StandInOpener opener(0);
        type(QStringLiteral("122"));
        Announced();
        const QString grades = form->Edit1->text();
        int presses = 0;
        for (QWidget* focus : {static_cast<QWidget*>(form->Edit1), static_cast<QWidget*>(form->rundenCB),
                               static_cast<QWidget*>(form->dezimal->lineEdit())}) {
            // Back in the main window, as the window manager brings the user
            // after an error box or the info window.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            focus->setFocus(Qt::TabFocusReason);
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            ++presses;
            const QString where = QStringLiteral(" from ") + focus->objectName();
            if (button == QLatin1String("SpeedButton1")) {
                QTRY_VERIFY2(about->isVisible(), qPrintable(where));
                about->hide();
            } else if (button == QLatin1String("detailsBtn")) {
                QTRY_COMPARE(form->detailsBtn->autoRaise(), presses % 2 == 1);
            } else if (button == QLatin1String("druckBtn")) {
                QTRY_COMPARE(boxes->texts().size(), presses);
            } else {
                QTRY_COMPARE(QGuiApplication::clipboard()->text(), form->ReportLines().join(QLatin1Char('\n')));
                QGuiApplication::clipboard()->clear();
            }
            QCOMPARE(form->Edit1->text(), grades);
            QCOMPARE(form->gesamtLB->text(), QStringLiteral("3"));
            QCOMPARE(form->dezimal->currentText(), QStringLiteral("2"));
        }
        if (cupsServer.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", cupsServer);
    }

    // What the tool buttons do is told while the focus stays in the grade
    // input; the details button says whether the details show.
    void toolButtonsAnnounceWhatTheyDid()
    {
        type(QStringLiteral("12"));
        Announced();
        QAccessibleInterface* details = Of(form->detailsBtn);
        QVERIFY(details->state().expandable);
        QVERIFY(!details->state().expanded);
        QVERIFY(details->state().checkable);
        QVERIFY(!details->state().checked);

        QTest::keyClick(form->Edit1, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Announced(), QStringList{"Details angezeigt"});
        QVERIFY(details->state().expanded);
        QVERIFY(details->state().checked);
        QTest::keyClick(form->Edit1, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(Announced(), QStringList{"Details ausgeblendet"});
        QVERIFY(!details->state().expanded);
        QVERIFY(!details->state().checked);

        QTest::keyClick(form->Edit1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Announced(), QStringList{"In die Zwischenablage kopiert"});

        // The info window opens without the keyboard and says what it is.
        QTest::keyClick(form->Edit1, Qt::Key_F1);
        QTRY_VERIFY(about->isVisible());
        QCOMPARE(Announced(), QStringList{"Info: Vielen Dank, dass Sie dieses Programm testen und nutzen."});
        QCOMPARE(form->focusWidget(), form->Edit1);
        QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
    }

    // What is not on the screen is not showing to a reader either: the
    // details group and all in it while the window is compact.
    void onlyWhatShowsIsShowing()
    {
        QWidget* const details[] = {form->GroupBox3, form->kopierenBtn, form->druckBtn, form->einsLB, form->gesamtLB,
                                    form->ergebnisLB};
        QWidget* const alwaysShown[] = {form->Edit1, form->Label1, form->detailsBtn, form->SpeedButton1, form->dezimal};
        for (const bool expanded : {false, true, false}) {
            for (QWidget* control : details)
                QVERIFY2(Of(control)->state().invisible != expanded, qPrintable(control->objectName()));
            for (QWidget* control : alwaysShown)
                QVERIFY2(!Of(control)->state().invisible, qPrintable(control->objectName()));
            // Not even there while hidden: a reader that met it hidden would
            // go on taking it for hidden once it shows.
            QCOMPARE(Of(form.get())->indexOfChild(Of(form->GroupBox3)) >= 0, expanded);
            QCOMPARE(Of(form->GroupBox3)->parent()->object(), form.get());
            Of(form->detailsBtn)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(form->detailsBtn->autoRaise(), !expanded);
        }
    }

    // The result display says there is no result yet while it shows its
    // dots, and the result itself once there is one.
    void resultDisplayBeforeTheFirstResult()
    {
        QCOMPARE(Of(form->Label1)->text(QAccessible::Name), QStringLiteral("Quotientling: noch kein Ergebnis"));
        QCOMPARE(Of(form->Label1)->text(QAccessible::Value), QStringLiteral("noch kein Ergebnis"));
        QCOMPARE(form->Label1->text(), QString(36, QLatin1Char('.')));  // what a sighted user sees
        type(QStringLiteral("2"));
        QCOMPARE(Of(form->Label1)->text(QAccessible::Name), QStringLiteral("Quotientling: 2,00"));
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

/*
 * Drives a TForm1 window with simulated keys, mouse clicks, clipboard contents and sent events,
 * then checks the texts, tallies, focus and error boxes that follow. A test usually enters grades
 * with type() or typeGrades(), acts on a control, and compares the labels directly or through
 * Read(). The window and the box catcher are shared by the helpers and tests as members, built
 * anew by init() and dropped by cleanup(), so no test inherits another's text or recorded boxes.
 * Expected results are written with a comma and pass through Num(), which lets the same numbers
 * hold under another decimal separator. main() has to create and set up the application before the
 * first test builds a window.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include "core/window_metrics.h"
#include "error_box_catcher.h"
#include "ui/Unit1.h"
#include "ui/application_setup.h"
#include "ui/infobox_unit.h"

namespace {

// The window opens with this text fully selected, so the first accepted key replaces it. Put the
// caret at its end instead and the text stays in the input, where its letters cannot be read as
// grades; conversionErrorBox() relies on that.
const QString kStartText = QStringLiteral("hier die Zahlen eingeben");

// What the window shows of a calculation.
struct Displays {
    QString result, resultInDetails, total;
    QStringList tallies, report;
    // The defaulted comparison covers all five members, so a single QCOMPARE of two snapshots
    // shows that a failed calculation left labels, tallies and report alone.
    friend bool operator==(const Displays&, const Displays&) = default;
};

// The values are listed in the order in which Displays declares its members, which aggregate
// initialization depends on. In tallies, index 0 is the count for grade 1 and index 5 the count
// for grade 6.
Displays Read(const TForm1& form)
{
    return {form.Label1->text(),
            form.ergebnisLB->text(),
            form.gesamtLB->text(),
            {form.einsLB->text(), form.zweiLB->text(), form.dreiLB->text(), form.vierLB->text(),
             form.fuenfLB->text(), form.sechsLB->text()},
            form.ReportLines()};
}

// The environment variable lets the same program run under different locales: whoever starts it
// states the separator to expect. The comma applies only when the variable is not set at all.
QString Separator() { return qEnvironmentVariable("EXPECTED_SEPARATOR", QStringLiteral(",")); }

// "1,67" written with the separator the test runs under.
QString Num(QString text) { return text.replace(QLatin1Char(','), Separator()); }

// Null while no window of the application is active, which is why target() has a second choice and
// init() waits for activation.
QWidget* Focused() { return QApplication::focusWidget(); }

}  // namespace

// QTest calls the private slots by itself: a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. init() and cleanup() surround those runs too, so
// rows are as independent of one another as separate tests.
class Form1Test : public QObject {
    Q_OBJECT

private:
    // Owned here and replaced before a run; tests may keep raw pointers to its controls only until
    // cleanup().
    std::unique_ptr<TForm1> form;
    // Records the message boxes of the current run. Its count grows over the whole test, so checks
    // made after a second error expect 2, not 1.
    std::unique_ptr<ErrorBoxCatcher> boxes;

    // Keys go where the keyboard focus is, as they do for a user.
    // After an error box closed, the window may still be waiting to be
    // activated again; its own focus widget is where the keys will land.
    QWidget* target() const { return Focused() ? Focused() : form->focusWidget(); }
    // The target is looked up once per call, so a whole string goes to the widget that had the
    // focus at its start, even if a key in the middle moves the focus. Call type() again to follow
    // the focus.
    void type(const QString& keys) { QTest::keyClicks(target(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up anew on every call, so a row of press() calls follows the focus as it moves;
        // tabOrder() depends on this.
        QTest::keyClick(target(), key, modifiers);
    }
    void typeGrades(const QString& grades)
    {
        // Selecting everything makes the first digit replace what was there, so the input holds
        // exactly `grades` afterwards, whether it had the start text, older grades or nothing. The
        // focus ends in the input with the caret behind the last digit; a test that needs another
        // control focused must set that after this call.
        form->Edit1->setFocus(Qt::MouseFocusReason);
        form->Edit1->selectAll();
        type(grades);
    }

    // Through the window, as the platform delivers it: only then does a
    // right press bring the context menu.
    void clickIntoTheInput(Qt::MouseButton button)
    {
        // Two pixels from the left edge at half height, so the click lands at the start of the
        // text. The window receives the event, hence the mapping from the input's coordinates to
        // the form's.
        const QPoint inInput(2, form->Edit1->height() / 2);
        QTest::mouseClick(form->windowHandle(), button, {}, form->Edit1->mapTo(form.get(), inInput));
    }
    void rightClickIntoTheInput() { clickIntoTheInput(Qt::RightButton); }

    // Runs `action`; a context menu it opens is handed to `inMenu` and then
    // closed. Returns the texts of the menu's entries, separators left out.
    template <typename InMenu, typename Action>
    QStringList withContextMenu(InMenu inMenu, Action action)
    {
        QStringList entries;
        // The menu may block inside `action` in an event loop of its own. A timer still fires
        // there, so it has to be running before the action starts; code after the action would
        // come too late to close the menu.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before the menu is touched, so that events handled inside `inMenu` cannot
            // start this a second time. The stopped timer also tells the wait below that the menu
            // has been dealt with.
            watch.stop();
            for (const QAction* entry : menu->actions()) {
                if (!entry->isSeparator())
                    entries << entry->text();
            }
            // Called while the menu is still open, so the callback can trigger entries or look at
            // the input as it is behind the menu. Closing comes afterwards and lets a blocking
            // `action` return.
            inMenu(*menu);
            menu->close();
        });
        watch.start();
        action();
        // A menu may also pop up without blocking.
        (void)QTest::qWaitFor([&] { return !watch.isActive(); }, 500);
        // Empty when no menu came up: the timer then keeps running until the wait gives up after
        // half a second. A left click takes this path.
        return entries;
    }

private slots:
    void init()
    {
        // The catcher comes first so that a box raised while the window is built or shown is
        // already recorded and closed; an unattended modal box would stop the run.
        boxes = std::make_unique<ErrorBoxCatcher>();
        form = std::make_unique<TForm1>();
        form->ShowCentred();
        // Without an active window there is no focus widget, and checks on Focused() would fail
        // for reasons that have nothing to do with the form.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        // Reverse order of init(): the window goes while the catcher is still listening, so a box
        // shown during its destruction would be closed too.
        form.reset();
        boxes.reset();
    }

    void startState()
    {
        QCOMPARE(form->Edit1->text(), kStartText);
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), kStartText);
        // The result label starts as a row of 36 dots and becomes a number with the first
        // calculation, while the label in the details group starts as "0".
        QCOMPARE(form->Label1->text(), QString(36, QLatin1Char('.')));
        const Displays shown = Read(*form);
        QCOMPARE(shown.tallies, QStringList(6, QStringLiteral("0")));
        QCOMPARE(shown.total, QStringLiteral("0"));
        QCOMPARE(shown.resultInDetails, QStringLiteral("0"));
        // Before the first calculation the report is just its heading. typing() expects 11 lines
        // once a result exists.
        QCOMPARE(shown.report, QStringList{QStringLiteral("Details der Quotientlingsberechnung:")});
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("2"));
        QCOMPARE(form->dezimal->count(), 9);
        QCOMPARE(form->dezimal->maxVisibleItems(), 9);
        QVERIFY(!form->rundenCB->isChecked());
        QCOMPARE(form->rundenCB->toolTip(), QStringLiteral("Ergebnis wird nicht gerundet"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Quotientling"));
        QVERIFY(!form->textRT->isVisible());
        QVERIFY(!form->detailsBtn->autoRaise());
    }

    void windowFrameAndHeights()
    {
        QCOMPARE(form->width(), 359);
        // The expected height is taken from the same core function for both states, false for
        // compact and true for opened details, so a changed layout needs no new number here.
        QCOMPARE(form->height(), core::ClientHeightFor(false));
        QCOMPARE(form->height(), form->GroupBox3->y());  // compact ends at the details group
        QCOMPARE(form->minimumSize(), form->maximumSize());  // not resizable
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!form->windowIcon().isNull());
        // QLineEdit stops at 32767 characters by default, which would cut long grade texts. The
        // bound, 1073741823 for a 32-bit int, asks for a practically unlimited input without
        // fixing the exact value; longGradeTexts() tries it with 40000 grades.
        QVERIFY(form->Edit1->maxLength() >= std::numeric_limits<int>::max() / 2);
    }

    void detailsToggle()
    {
        // Remembered to show that the window grows and shrinks downwards: its top left corner has
        // to be the same after both clicks.
        const QPoint corner = form->pos();
        QTest::mouseClick(form->detailsBtn, Qt::LeftButton);
        QVERIFY(form->detailsBtn->autoRaise());
        QCOMPARE(form->height(), core::ClientHeightFor(true));
        QVERIFY(form->height() >= form->GroupBox3->geometry().bottom());  // the whole group shows
        QCOMPARE(form->pos(), corner);
        QTest::mouseClick(form->detailsBtn, Qt::LeftButton);
        QVERIFY(!form->detailsBtn->autoRaise());
        QCOMPARE(form->height(), core::ClientHeightFor(false));
        QCOMPARE(form->pos(), corner);
        QCOMPARE(Focused(), form->Edit1);  // tool buttons never take the focus
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("grades");
        QTest::addColumn<QStringList>("tallies");
        QTest::addColumn<QString>("result");

        // Splits at the spaces into six counts for the grades 1 to 6: "0 0 2 0 1 0" means two 3s
        // and one 5.
        const auto t = [](const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
        // (3 + 3 + 5) / 3 = 3.666..., shown as 3,66: with the rounding switch off, further digits
        // are cut, not rounded.
        QTest::newRow("3 3 5") << "335" << "335" << t("0 0 2 0 1 0") << "3,66";
        QTest::newRow("1 2 2") << "122" << "122" << t("1 2 0 0 0 0") << "1,66";
        // An input emptied by editing counts as a calculation without grades, so the result is
        // "0,00" and not the row of dots from the start.
        QTest::newRow("4 Backspace") << "4\b" << "" << t("0 0 0 0 0 0") << "0,00";
        // Only 1 and 2 get through. The digits 0, 7 and 9 lie outside the grades 1 to 6 and are
        // swallowed like the letter, the blank, the punctuation and Enter, without an error box; 3
        // / 2 gives 1,50.
        QTest::newRow("others swallowed") << "1a0 7,.9\r2" << "12" << t("1 1 0 0 0 0") << "1,50";
        QTest::newRow("six then fives") << "66\b\b55" << "55" << t("0 0 0 0 2 0") << "5,00";
        QTest::newRow("every grade") << "654321" << "654321" << t("1 1 1 1 1 1") << "3,50";
    }

    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, grades);
        QFETCH(QStringList, tallies);
        QFETCH(QString, result);

        type(keys);  // the first key replaces the selected start text
        const Displays shown = Read(*form);
        QCOMPARE(form->Edit1->text(), grades);
        QCOMPARE(shown.tallies, tallies);
        QCOMPARE(shown.result, Num(result));
        QCOMPARE(shown.resultInDetails, Num(result));
        QCOMPARE(shown.total, QString::number(grades.size()));
        QCOMPARE(shown.report.size(), 11);
        QCOMPARE(shown.report.at(2), QStringLiteral("Note1 : ") + tallies.at(0));
        QCOMPARE(shown.report.at(9), QStringLiteral("Gesamtzahl   : ") + shown.total);
        QCOMPARE(shown.report.at(10), QStringLiteral("Quotientling : ") + shown.result);
        QVERIFY(boxes->seen().empty());
        // The labels grew with their captions: nothing is clipped.
        for (const QLabel* label : {form->Label1, form->ergebnisLB, form->gesamtLB, form->einsLB, form->zweiLB,
                                    form->dreiLB, form->vierLB, form->fuenfLB, form->sechsLB})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }

    // Text an input method commits (a dead key or compose sequence, an
    // on-screen keyboard) passes the key rule character by character, like
    // typed keys: digits count, everything else is dropped. What it only
    // shows while composing never enters the grade text.
    void inputMethodText_data()
    {
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("grades");
        QTest::addColumn<QStringList>("tallies");

        const auto t = [](const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
        QTest::newRow("^ Space") << "" << "^" << "12" << t("1 1 0 0 0 0");
        // Superscript digits carry a digit value in Unicode, so a rule that asked for that value
        // would take ² as a 2. Only the plain characters 1 to 6 may count.
        QTest::newRow("^ 2") << "" << "²" << "12" << t("1 1 0 0 0 0");
        QTest::newRow("^ 1") << "" << "¹" << "12" << t("1 1 0 0 0 0");
        QTest::newRow("´ e") << "" << "é" << "12" << t("1 1 0 0 0 0");
        QTest::newRow("´ Space") << "" << "´" << "12" << t("1 1 0 0 0 0");
        QTest::newRow("a grade") << "" << "2" << "122" << t("1 2 0 0 0 0");
        QTest::newRow("two grades") << "" << "12" << "1212" << t("2 2 0 0 0 0");
        // Of the committed characters only 5 and 6 are grades, so "12" becomes "1256". The \b at
        // the end is dropped as a character; unlike a pressed Backspace it does not delete the 6
        // before it.
        QTest::newRow("grades among others") << "" << "x5 0,7\t6\b" << "1256" << t("1 1 0 0 1 1");
        QTest::newRow("composing") << "^" << "" << "12" << t("1 1 0 0 0 0");
        // The 3 is a valid grade, but so far only composed. It must appear neither in the text nor
        // in the tallies until it is committed.
        QTest::newRow("composing a grade") << "3" << "" << "12" << t("1 1 0 0 0 0");
    }

    void inputMethodText()
    {
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(QString, grades);
        QFETCH(QStringList, tallies);

        type(QStringLiteral("12"));
        // Carries both parts of an input method event: the text still being composed and the text
        // now committed. Sending it straight to the input goes past the key events, so the key
        // rule has to hold on this second way in as well.
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QApplication::sendEvent(form->Edit1, &event);

        QCOMPARE(form->Edit1->text(), grades);
        QCOMPARE(form->Edit1->displayText(), grades);
        QCOMPARE(Read(*form).tallies, tallies);
        QCOMPARE(Read(*form).total, QString::number(grades.size()));
        QVERIFY2(boxes->seen().empty(), qPrintable(boxes->texts().join(QLatin1Char('|'))));
        // The caret must stand behind what was accepted. Were it moved by the dropped characters
        // too, the next digit would go to the wrong place.
        QCOMPARE(form->Edit1->cursorPosition(), grades.size());
    }

    // Tallies follow the grade text, whatever changed it.
    void talliesFollowTheText()
    {
        type(QStringLiteral("4"));
        press(Qt::Key_Backspace);
        QCOMPARE(Read(*form).tallies, QStringList(6, QStringLiteral("0")));

        type(QStringLiteral("123"));
        form->Edit1->selectAll();
        type(QStringLiteral("5"));  // typed over the selection
        QCOMPARE(Read(*form).tallies, (QStringList{"0", "0", "0", "0", "1", "0"}));

        // The caret stands behind the 5, so the paste gives "566" and the tallies one 5 and two
        // 6s. Home and Delete then take away the 5, which shows that a deletion in front of the
        // caret is counted as well.
        QGuiApplication::clipboard()->setText(QStringLiteral("66"));
        press(Qt::Key_Insert, Qt::ShiftModifier);  // paste
        QCOMPARE(form->Edit1->text(), QStringLiteral("566"));
        QCOMPARE(Read(*form).tallies, (QStringList{"0", "0", "0", "0", "1", "2"}));

        press(Qt::Key_Home);
        press(Qt::Key_Delete);
        QCOMPARE(form->Edit1->text(), QStringLiteral("66"));
        QCOMPARE(Read(*form).tallies, (QStringList{"0", "0", "0", "0", "0", "2"}));
        QCOMPARE(Read(*form).total, QStringLiteral("2"));
    }

    void editingShortcuts()
    {
        type(QStringLiteral("1234"));
        // "55" makes an unwanted shortcut visible: a paste would change the grades, a copy or cut
        // would change the clipboard. The missing selection checked below does the same for
        // Ctrl+A.
        QGuiApplication::clipboard()->setText(QStringLiteral("55"));
        // Ctrl+A, C, V, X and Z produce characters outside the key rule: nothing happens.
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y, Qt::Key_Backspace})
            press(key, Qt::ControlModifier);
        press(Qt::Key_A, Qt::MetaModifier);  // the line edit would type the letter
        QCOMPARE(form->Edit1->text(), QStringLiteral("1234"));
        QCOMPARE(form->Edit1->selectedText(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("55"));

        // The keys that produce no character keep working.
        form->Edit1->setSelection(0, 2);
        press(Qt::Key_Insert, Qt::ControlModifier);  // copy
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
        // The cut takes "12" and leaves the caret at position 0 before "34", so pasting there
        // restores "1234". A paste at the end would give "3412".
        press(Qt::Key_Delete, Qt::ShiftModifier);  // cut
        QCOMPARE(form->Edit1->text(), QStringLiteral("34"));
        press(Qt::Key_Insert, Qt::ShiftModifier);  // paste where the cut was
        QCOMPARE(form->Edit1->text(), QStringLiteral("1234"));
        QCOMPARE(Read(*form).total, QStringLiteral("4"));
        QVERIFY(boxes->seen().empty());
    }

    void decimalsAndRounding()
    {
        typeGrades(QStringLiteral("122"));
        // (1 + 2 + 2) / 3 = 1.666..., cut to 1,66 and rounded to 1,67. With three decimals the
        // same mean gives 1,666 or 1,667, so the four checks tell both settings apart.
        QCOMPARE(form->Label1->text(), Num("1,66"));

        QTest::mouseClick(form->rundenCB, Qt::LeftButton);
        QVERIFY(form->rundenCB->isChecked());
        QCOMPARE(form->Label1->text(), Num("1,67"));
        QCOMPARE(form->rundenCB->toolTip(), QStringLiteral("Ergebnis wird gerundet"));

        // The click on the rounding switch sent the focus back to the grade input, so the box has
        // to be focused again or the Down key would go to the grades.
        form->dezimal->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);  // item "3"
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("3"));
        QCOMPARE(form->Label1->text(), Num("1,667"));
        QCOMPARE(Read(*form).report.at(10), QStringLiteral("Quotientling : ") + Num("1,667"));

        QTest::mouseClick(form->rundenCB, Qt::LeftButton);
        QCOMPARE(form->Label1->text(), Num("1,666"));
        QCOMPARE(form->rundenCB->toolTip(), QStringLiteral("Ergebnis wird nicht gerundet"));
    }

    void separatorFollowsLocale()
    {
        // 1 and 2 average 1.50; the 3 typed after the locale event makes it 2.00. Only the event
        // is simulated, the process keeps its locale, so the expected separator is the same before
        // and after.
        type(QStringLiteral("12"));
        QCOMPARE(form->Label1->text(), QStringLiteral("1") + Separator() + QStringLiteral("50"));
        // A locale change is read again; what is shown stays as it was, and
        // the next result is written as the locale writes it.
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->Label1->text(), QStringLiteral("1") + Separator() + QStringLiteral("50"));
        type(QStringLiteral("3"));
        QCOMPARE(form->Label1->text(), QStringLiteral("2") + Separator() + QStringLiteral("00"));
    }

    // After the rounding switch, the decimals box or a clear moved the focus
    // back, the caret stands at the end and the next digit adds a grade.
    void focusComesBackWithoutSelection()
    {
        typeGrades(QStringLiteral("123"));
        QTest::mouseClick(form->rundenCB, Qt::LeftButton);
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QString());
        QCOMPARE(form->Edit1->cursorPosition(), 3);
        type(QStringLiteral("4"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("1234"));

        // Up moves from item "2" to "1"; the recalculation hands the focus back to the input with
        // the caret behind the four digits, not with everything selected, or the next digit would
        // wipe out the grades.
        form->dezimal->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Up);
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QString());
        QCOMPARE(form->Edit1->cursorPosition(), 4);

        // Tab and Shift+Tab into the input still select all of it.
        form->BitBtn2->setFocus(Qt::TabFocusReason);
        // The clear button is the last stop before the input, so one Tab wraps round to it. This
        // entry selects the text, unlike the return of the focus checked above.
        press(Qt::Key_Tab);
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("1234"));
        press(Qt::Key_Tab);
        press(Qt::Key_Backtab);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("1234"));

        // A click places the caret without selecting.
        form->rundenCB->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(form->Edit1, Qt::LeftButton, {}, QPoint(2, form->Edit1->height() / 2));
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QString());
    }

    // The info button brings the keyboard back as entering the input from
    // another control does: all of it selected, so the next digit replaces
    // the grades. Already in the input, caret and selection stay.
    void infoButtonSelectsTheInput()
    {
        TAboutBox info(form.get());
        form->SetAboutBox(&info);
        // Declared after `info` and therefore run before `info` is destroyed, so the form does not
        // keep a pointer to a window that is gone. It also runs when a failed check leaves the
        // test early.
        const auto detach = qScopeGuard([&] { form->SetAboutBox(nullptr); });
        typeGrades(QStringLiteral("12"));
        press(Qt::Key_Tab);
        QCOMPARE(Focused(), form->rundenCB);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        QVERIFY(info.isVisible());
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QStringLiteral("12"));
        type(QStringLiteral("3"));
        QCOMPARE(form->Edit1->text(), QStringLiteral("3"));

        // The second click comes with the focus already in the input. The caret at 0, a place
        // neither selecting all nor moving to the end would leave it, shows that the button
        // changed nothing.
        form->Edit1->setCursorPosition(0);
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        QCOMPARE(form->Edit1->selectedText(), QString());
        QCOMPARE(form->Edit1->cursorPosition(), 0);
    }

    void tabOrder()
    {
        // Starts with the control after the grade input, which has the focus when the test begins,
        // and ends with the input itself, so the loop also checks that the order closes into a
        // ring.
        const QList<QWidget*> order = {form->rundenCB, form->BitBtn1, form->dezimal, form->BitBtn2, form->Edit1};
        for (QWidget* next : order) {
            press(Qt::Key_Tab);
            // An editable combo box may pass the focus to the line edit inside it, so the expected
            // control may be the focused widget's proxy target or its parent.
            QVERIFY(Focused() == next || Focused()->focusProxy() == next || Focused()->parentWidget() == next);
        }
        // The focus now rests on the last entry, the grade input, so the way back starts at the
        // one before it: BitBtn2, dezimal, BitBtn1, rundenCB.
        for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
            press(Qt::Key_Backtab);
            QVERIFY(Focused() == *it || Focused()->parentWidget() == *it);
        }
        for (QWidget* never : std::initializer_list<QWidget*>{form->SpeedButton1, form->detailsBtn, form->druckBtn,
                                                              form->kopierenBtn, form->textRT})
            QCOMPARE(never->focusPolicy(), Qt::NoFocus);
    }

    void decimalsBoxTyping_data()
    {
        QTest::addColumn<QString>("keys");           // typed with the whole text selected
        QTest::addColumn<QString>("text");           // the box's text afterwards
        // The zero-based index of the current item. The box starts on index 1, which is "2"; index
        // 4 is "5".
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("result");         // Label1, or "error" for an error box
        QTest::newRow("digit chooses its item") << "5" << "5" << 4 << "1,66666";
        QTest::newRow("the digit shown does nothing") << "2" << "2" << 1 << "1,66";
        // No item reads "0", so the index stays at 1 while the text counts: with no decimals,
        // 1.666... is cut to "1" and the separator goes too.
        QTest::newRow("zero is typed as text") << "0" << "0" << 1 << "1";
        QTest::newRow("a letter is typed and fails") << "a" << "a" << 1 << "error";
        // The 4 selects its item and fills the box; the x is not added, and no error follows. Four
        // decimals give 1,6666.
        QTest::newRow("no second character") << "4x" << "4" << 3 << "1,6666";
        QTest::newRow("backspace empties and fails") << "\b" << "" << 1 << "error";
    }

    void decimalsBoxTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, item);
        QFETCH(QString, result);

        typeGrades(QStringLiteral("122"));
        form->dezimal->setFocus(Qt::TabFocusReason);
        form->dezimal->lineEdit()->selectAll();
        // Sent to the box itself, so the second character of "4x" arrives there wherever the first
        // one leaves the focus.
        QTest::keyClicks(form->dezimal, keys);
        QCOMPARE(form->dezimal->currentText(), text);
        QCOMPARE(form->dezimal->currentIndex(), item);
        if (result == QLatin1String("error")) {
            QCOMPARE(boxes->seen().size(), std::size_t{1});
            // The message quotes the whole text of the box, so it names 'a' for the letter and ''
            // for the emptied box.
            QCOMPARE(boxes->seen()[0].text, QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger Integerwert."));
            QCOMPARE(form->Label1->text(), Num("1,66"));  // unchanged
        } else {
            QVERIFY(boxes->seen().empty());
            QCOMPARE(form->Label1->text(), Num(result));
        }
    }

    void decimalsBoxBackToADigit()
    {
        typeGrades(QStringLiteral("12"));
        form->dezimal->setFocus(Qt::TabFocusReason);
        form->dezimal->lineEdit()->selectAll();
        QTest::keyClick(form->dezimal, Qt::Key_Backspace);
        QCOMPARE(boxes->seen().size(), std::size_t{1});
        // Drops any selection and puts the caret at the end, so the 1 is added to "12" and does
        // not replace it.
        form->Edit1->end(false);
        QTest::keyClicks(form->Edit1, QStringLiteral("1"));  // fails too while the decimals text is empty
        QCOMPARE(boxes->seen().size(), std::size_t{2});
        QCOMPARE(form->Label1->text(), Num("1,50"));
        form->dezimal->setFocus(Qt::TabFocusReason);
        // The item index has not moved while the text was empty, so typing 2 brings no change of
        // item. The recalculation must come from the edited text, and it now includes the grade
        // whose calculation failed before: (1 + 2 + 1) / 3 = 1,33.
        QTest::keyClick(form->dezimal, '2');  // the item shown before, typed into the empty text
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("2"));
        QCOMPARE(form->Label1->text(), Num("1,33"));
        QCOMPARE(boxes->seen().size(), std::size_t{2});

        form->dezimal->setFocus(Qt::TabFocusReason);
        // With the caret in front of the single digit, a plain Delete empties the box and brings
        // the third error.
        form->dezimal->lineEdit()->setCursorPosition(0);
        QTest::keyClick(form->dezimal, Qt::Key_Delete);
        QCOMPARE(form->dezimal->currentText(), QString());
        QCOMPARE(boxes->seen().size(), std::size_t{3});
    }

    // Delete with Shift or Ctrl is the box's own: Shift+Delete is the cut,
    // Ctrl+Delete deletes to the word's end (here the selection). Either
    // change recalculates as an edit does.
    void decimalsBoxLeavesShiftAndCtrlDeleteToTheBox_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::addColumn<QString>("clipboard");  // what the clipboard holds afterwards
        QTest::newRow("Shift+Delete cuts") << int(Qt::ShiftModifier) << "2";
        QTest::newRow("Ctrl+Delete deletes") << int(Qt::ControlModifier) << "kept";
    }

    void decimalsBoxLeavesShiftAndCtrlDeleteToTheBox()
    {
        QFETCH(int, modifier);
        QFETCH(QString, clipboard);
        // Set before the key, as a marker: a cut replaces "kept" with "2", a mere deletion leaves
        // it.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        typeGrades(QStringLiteral("122"));
        form->dezimal->setFocus(Qt::TabFocusReason);
        form->dezimal->lineEdit()->selectAll();
        QTest::keyClick(form->dezimal, Qt::Key_Delete, Qt::KeyboardModifiers(modifier));
        QCOMPARE(form->dezimal->currentText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        QCOMPARE(boxes->seen().size(), std::size_t{1});
        QCOMPARE(boxes->seen()[0].text, QStringLiteral("'' ist kein gültiger Integerwert."));
    }

    void conversionErrorBox()
    {
        // Clicking at the end of the start text and typing 2.
        form->Edit1->end(false);
        // Taken before the failing key so that all the displays can be compared at once
        // afterwards.
        const Displays before = Read(*form);
        type(QStringLiteral("2"));
        QCOMPARE(form->Edit1->text(), kStartText + QStringLiteral("2"));
        QCOMPARE(boxes->seen().size(), std::size_t{1});
        const ErrorBoxCatcher::Seen box = boxes->seen()[0];
        QCOMPARE(box.title, QCoreApplication::applicationName());
        // The start text begins with h, where the conversion gives up: one box for the first
        // unreadable character, not one for each letter.
        QCOMPARE(box.text, QStringLiteral("'h' ist kein gültiger Integerwert."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.modal);
        QCOMPARE(Read(*form), before);  // the displays keep their values
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // A pasted Unicode character is named whole.
        form->Edit1->setText(QStringLiteral("12€"));
        // setText() goes past the key rule, so the euro sign reaches the conversion. 1 and 2 are
        // readable, € is the first character that is not. The box is looked up with back() because
        // the catcher still holds the earlier one.
        QCOMPARE(boxes->seen().back().text, QStringLiteral("'€' ist kein gültiger Integerwert."));
    }

    void clearing()
    {
        typeGrades(QStringLiteral("122"));
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QCOMPARE(form->Edit1->text(), QString());
        // After clearing, the large result is written with its decimals, "0,00", while the label
        // in the details group shows a plain "0" again. An input emptied with Backspace shows
        // "0,00" in both, see typing_data().
        QCOMPARE(form->Label1->text(), Num("0,00"));
        QCOMPARE(form->ergebnisLB->text(), QStringLiteral("0"));
        QCOMPARE(form->gesamtLB->text(), QStringLiteral("0"));
        QCOMPARE(Read(*form).tallies, QStringList(6, QStringLiteral("0")));
        QCOMPARE(Read(*form).report.at(10), QStringLiteral("Quotientling : ") + Num("0,00"));
        QCOMPARE(Focused(), form->Edit1);

        // With nothing to clear the focus stays on the button.
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
        QCOMPARE(Focused(), form->BitBtn2);

        // Enter presses the push button that has the focus, and only that.
        typeGrades(QStringLiteral("5"));
        form->BitBtn2->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QCOMPARE(form->Edit1->text(), QString());
        typeGrades(QStringLiteral("5"));
        // The focus is in the grade input here, so Enter must not reach the clear button as a
        // default button would let it; the 5 stays.
        press(Qt::Key_Return);
        QCOMPARE(form->Edit1->text(), QStringLiteral("5"));
        QVERIFY(boxes->seen().empty());
    }

    void escapeClears_data()
    {
        QTest::addColumn<QString>("from");
        // The rows hold object names, which the test resolves with findChild(). Renaming a control
        // on the form breaks the lookup.
        QTest::newRow("grade input") << "Edit1";
        QTest::newRow("rounding switch") << "rundenCB";
        QTest::newRow("decimals box") << "dezimal";
        QTest::newRow("close button") << "BitBtn1";
    }

    void escapeClears()
    {
        QFETCH(QString, from);
        typeGrades(QStringLiteral("34"));
        form->findChild<QWidget*>(from)->setFocus(Qt::TabFocusReason);
        // Tried while there are still grades to lose; after the plain Escape an unchanged empty
        // text would prove nothing.
        for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            press(Qt::Key_Escape, modifier);  // no clear command with a modifier
        QCOMPARE(form->Edit1->text(), QStringLiteral("34"));
        press(Qt::Key_Escape);
        QCOMPARE(form->Edit1->text(), QString());
        QCOMPARE(form->Label1->text(), Num("0,00"));
        QVERIFY(form->isVisible());
    }

    // The info window belongs to the main window, yet Escape there is no
    // clear command: wherever its focus is, the grades and the window stay.
    void escapeInTheInfoWindowKeepsTheGrades_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("note") << "Memo1";
        QTest::newRow("OK button") << "OKButton";
    }

    void escapeInTheInfoWindowKeepsTheGrades()
    {
        QFETCH(QString, focus);
        TAboutBox info(form.get());
        form->SetAboutBox(&info);
        typeGrades(QStringLiteral("123456"));
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        QVERIFY(info.isVisible());
        // Qt counts a tool window's owner as active with it, so the wait is
        // for the info window itself.
        info.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &info);
        info.findChild<QWidget*>(focus)->setFocus(Qt::MouseFocusReason);
        // Makes sure the Escape below starts from the intended control in the info window. With
        // the focus still in the main window it would rightly clear the grades.
        QCOMPARE(Focused(), info.findChild<QWidget*>(focus));

        press(Qt::Key_Escape);
        // All of the displays must survive, not only the text: six grades, one of them a 6, and 21
        // / 6 = 3,50.
        QCOMPARE(form->Edit1->text(), QStringLiteral("123456"));
        QCOMPARE(form->gesamtLB->text(), QStringLiteral("6"));
        QCOMPARE(form->sechsLB->text(), QStringLiteral("1"));
        QCOMPARE(form->Label1->text(), Num("3,50"));
        QVERIFY(info.isVisible());

        // Back in the main window, with the info window still showing, it
        // clears again.
        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        press(Qt::Key_Escape);
        QCOMPARE(form->Edit1->text(), QString());
        QVERIFY(info.isVisible());
        form->SetAboutBox(nullptr);
    }

    void decimalsFromTheList()
    {
        typeGrades(QStringLiteral("12"));
        form->dezimal->showPopup();
        QAbstractItemView* list = form->dezimal->view();
        QTRY_VERIFY(list->isVisible());
        // Row 3 counts from zero and is "4". The rectangle is in viewport coordinates and is asked
        // for only once the list is visible and laid out, hence the click on the viewport and not
        // on the view.
        const QRect item = list->visualRect(list->model()->index(3, 0));  // "4"
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("4"));
        QCOMPARE(form->Label1->text(), Num("1,5000"));
        QCOMPARE(Focused(), form->Edit1);
        QCOMPARE(form->Edit1->selectedText(), QString());
    }

    // After the text was edited, choosing the current item from the list
    // brings its text back, and that is a change like any other.
    void decimalsCurrentItemChosenAgain()
    {
        typeGrades(QStringLiteral("14131"));
        form->dezimal->setFocus(Qt::TabFocusReason);
        form->dezimal->lineEdit()->selectAll();
        QTest::keyClick(form->dezimal, 'a');
        QCOMPARE(boxes->seen().size(), std::size_t{1});
        form->Edit1->end(false);
        QTest::keyClicks(form->Edit1, QStringLiteral("6"));  // fails while the decimals text is a
        QCOMPARE(boxes->seen().size(), std::size_t{2});
        // The input already holds "141316", but both failed calculations left the displays alone,
        // so the total still counts the first five grades.
        QCOMPARE(form->gesamtLB->text(), QStringLiteral("5"));

        form->dezimal->showPopup();
        QAbstractItemView* list = form->dezimal->view();
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());  // "2", still current
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("2"));
        // Choosing "2" repairs the decimals text and counts the waiting 6 as well: six grades, 16
        // / 6 = 2.666..., shown as 2,66.
        QCOMPARE(form->gesamtLB->text(), QStringLiteral("6"));
        QCOMPARE(form->Label1->text(), Num("2,66"));
        QCOMPARE(form->sechsLB->text(), QStringLiteral("1"));
        QCOMPARE(boxes->seen().size(), std::size_t{2});
    }

    // Choosing another item recalculates once, not once per signal.
    void decimalsOtherItemRecalculatesOnce()
    {
        typeGrades(QStringLiteral("12"));
        // Set by program, which must not recalculate by itself. If choosing an item recalculated
        // once before its text had replaced the x, that run would raise a box, and the empty list
        // of boxes at the end rules this out.
        form->dezimal->lineEdit()->setText(QStringLiteral("x"));  // an error on every recalculation
        form->dezimal->showPopup();
        QAbstractItemView* list = form->dezimal->view();
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(2, 0)).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(form->Label1->text(), Num("1,500"));
        QVERIFY(boxes->seen().empty());
    }

    void escapeClosesTheOpenListFirst()
    {
        typeGrades(QStringLiteral("34"));
        form->dezimal->setFocus(Qt::TabFocusReason);
        form->dezimal->showPopup();
        QAbstractItemView* list = form->dezimal->view();
        QTRY_VERIFY(list->isVisible());
        // Sent to the open list, as it has the keyboard then. The same key in the main window
        // clears the grades, so the unchanged "34" shows that it went no further than the list.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(form->Edit1->text(), QStringLiteral("34"));
    }

    void closeButtonClosesTheWindow()
    {
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void hintsAndNames()
    {
        // Kept as UTF-8 because of the umlaut in "löschen" and read back with fromUtf8();
        // fromLatin1() would turn it into two characters.
        const std::pair<QWidget*, const char*> hints[] = {
            {form->Edit1, "Eingabe der Zahlen von 1 bis 6"},
            {form->detailsBtn, "Details anzeigen"},
            {form->BitBtn1, "Beenden"},
            {form->BitBtn2, "Eingaben löschen"},
            {form->dezimal, "Anzahl der Stellen nach dem Komma"},
            {form->druckBtn, "Details drucken"},
            {form->kopierenBtn, "Alles in die Zwischenablage kopieren"},
        };
        for (const auto& [widget, hint] : hints) {
            QCOMPARE(widget->toolTip(), QString::fromUtf8(hint));
            // In milliseconds: a hint disappears after 2.5 seconds, and the style check at the end
            // asks for half a second before it appears.
            QCOMPARE(widget->toolTipDuration(), 2500);
        }
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
                 form->SpeedButton1, form->detailsBtn, form->druckBtn, form->kopierenBtn, form->BitBtn1, form->BitBtn2}) {
            QVERIFY(!button->accessibleName().isEmpty());
            QVERIFY(!button->icon().isNull());
        }
        QCOMPARE(form->SpeedButton1->accessibleName(), QStringLiteral("Info"));
        QCOMPARE(form->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    }

    // Text reaches the inputs by typing and the clipboard only; the wheel
    // turns the decimals only while the box has the keyboard.
    void noDropsAndNoStrayWheel()
    {
        QVERIFY(!form->Edit1->acceptDrops());
        QVERIFY(!form->dezimal->lineEdit()->acceptDrops());

        typeGrades(QStringLiteral("122"));
        const QPoint inside = form->dezimal->rect().center();
        // One notch downwards, -120 in eighths of a degree, sent to the box while the grade input
        // has the focus. Had the box taken it, the item would have moved from "2" to "3" and the
        // result to 1,666.
        QWheelEvent down(inside, form->dezimal->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->dezimal, &down);
        QCOMPARE(form->dezimal->currentText(), QStringLiteral("2"));
        QCOMPARE(form->Label1->text(), Num("1,66"));
    }

    // A right click into the input from another control selects all of it,
    // as Tab does; a left click places the caret.
    void clickIntoTheInputFromAnotherControl_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("selected");
        QTest::newRow("left") << Qt::LeftButton << QString();
        QTest::newRow("right") << Qt::RightButton << QStringLiteral("123");
    }

    void clickIntoTheInputFromAnotherControl()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, selected);
        typeGrades(QStringLiteral("123"));
        // The focus must start outside the input, since the right click's selecting is tied to
        // entering it from another control.
        form->rundenCB->setFocus(Qt::TabFocusReason);
        // The selection is read twice, while the menu is open and after it closed, because the
        // focus moves to the menu and back and either step could lose it.
        QString selectedWhileMenuShows;
        const QStringList entries = withContextMenu([&](QMenu&) { selectedWhileMenuShows = form->Edit1->selectedText(); },
                                                    [&] { clickIntoTheInput(button); });
        QTRY_COMPARE(Focused(), form->Edit1);  // back from the menu
        QCOMPARE(form->Edit1->selectedText(), selected);
        if (button == Qt::RightButton) {
            QVERIFY(!entries.isEmpty());
            QCOMPARE(selectedWhileMenuShows, selected);
        }
        QCOMPARE(form->Edit1->text(), QStringLiteral("123"));
    }

    // The menu speaks German and names no shortcut: the input ignores them.
    void inputContextMenuEntries()
    {
        typeGrades(QStringLiteral("12"));
        const QStringList entries = withContextMenu([](QMenu&) {}, [&] { rightClickIntoTheInput(); });
        // Compared with the mnemonic marks and in full, so a shortcut appended to an entry would
        // fail the check. Separators were already left out by withContextMenu().
        const QStringList expected = {"&Rückgängig",   "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                      "Einf&ügen",     "Löschen",           "Alles auswählen"};
        QCOMPARE(entries, expected);
    }

    void inputContextMenuEntriesWork_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("startSelected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        // The input holds "122", the clipboard "5".
        QTest::newRow("paste") << "Einf&ügen" << true << "5" << "5" << "" << "5,00";
        // The cut moves all three grades to the clipboard in place of the 5 and leaves an empty
        // input, whose result is "0,00".
        QTest::newRow("cut") << "&Ausschneiden" << true << "" << "122" << "" << "0,00";
        QTest::newRow("copy") << "&Kopieren" << true << "122" << "122" << "122" << "1,66";
        QTest::newRow("delete") << "Löschen" << true << "" << "5" << "" << "0,00";
        // The only row that starts without a selection; otherwise the entry would have nothing to
        // change.
        QTest::newRow("select all") << "Alles auswählen" << false << "122" << "5" << "122" << "1,66";
    }

    void inputContextMenuEntriesWork()
    {
        QFETCH(QString, entry);
        QFETCH(bool, startSelected);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        typeGrades(QStringLiteral("122"));
        if (startSelected)
            form->Edit1->selectAll();
        // Filled before the menu opens, so that pasting has something to offer, and different from
        // the grades, so that copy and cut can be told from entries that leave the clipboard
        // alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        bool found = false;
        withContextMenu(
            [&](QMenu& menu) {
                for (QAction* action : menu.actions()) {
                    if (action->text() == entry) {
                        found = true;
                        // Triggered while the menu is still open; withContextMenu() closes it
                        // afterwards. `found` separates an entry that is missing from one that
                        // does nothing, and the failure then names the entry.
                        action->trigger();
                    }
                }
            },
            [&] { rightClickIntoTheInput(); });
        QVERIFY2(found, qPrintable(entry));
        QCOMPARE(form->Edit1->text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(form->Edit1->selectedText(), selected);
        QCOMPARE(form->Label1->text(), Num(result));
    }

    void longGradeTexts()
    {
        // Longer than the 32767 characters a QLineEdit takes by default, and set in one step so
        // that the text is not recalculated after every digit. The mean of nothing but sixes stays
        // exactly 6,00 at this length.
        const QString grades(40000, QLatin1Char('6'));
        form->Edit1->setText(grades);
        QCOMPARE(form->Edit1->text().size(), 40000);  // no length limit
        QCOMPARE(form->gesamtLB->text(), QStringLiteral("40000"));
        QCOMPARE(form->sechsLB->text(), QStringLiteral("40000"));
        QCOMPARE(form->Label1->text(), Num("6,00"));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Has to come after the QApplication exists and before the tests build their windows, so that
    // the form is tested with the application's own setup. The catcher, too, needs the application
    // object for its event filter.
    ui::SetUpApplication(app, argv[0]);
    Form1Test test;
    // The number of failed checks becomes the exit code, so zero means that the run passed.
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"

// Thousands of random user actions on the real main window, with the window's
// promises checked after each one. The seed is printed; set
// QUOTIENTLING_LONGUSE_SEED to replay a run and QUOTIENTLING_LONGUSE_ACTIONS
// to change its length.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Unit1.h"
#include "application_setup.h"
#include "error_box_catcher.h"
#include "core/average.h"
#include "core/core_error.h"
#include "core/details_report.h"
#include "core/messages.h"

// Fails the test with the step's context; the message is built only then.
#define CHECK(condition, message)                                   \
    do {                                                            \
        if (!(condition))                                           \
            QFAIL(qPrintable(context() + (message)));               \
    } while (0)

namespace {

// What the displays show: the six tallies, the grade total, both result
// labels and the hidden report.
struct Displays {
    // Index i belongs to grade i + 1, here as in Read() and Recalculated().
    std::array<QString, 6> tallies;
    QString total;
    QString label1;
    QString result;
    QStringList report;

    // Compares all five fields, so a field added later joins every check of the test without
    // further work.
    bool operator==(const Displays&) const = default;

    // Used for failure messages. The texts go into one arg() call, which fills the markers in a
    // single pass, so a percent sign inside a label is never taken for a marker.
    QString Describe() const
    {
        QStringList parts;
        for (const QString& tally : tallies)
            parts << tally;
        return QStringLiteral("tallies %1, total %2, Label1 %3, ergebnisLB %4, report [%5]")
            .arg(parts.join(QLatin1Char('/')), total, label1, result,
                 report.join(QStringLiteral(" | ")));
    }
};

// Takes a snapshot of texts, so a later action on the form cannot change a Displays already read.
Displays Read(const TForm1& form)
{
    Displays shown;
    // The order must stay grade 1 to grade 6, because the tallies are compared by position with
    // those counted in Recalculated().
    const QLabel* const tallyLabels[] = {form.einsLB, form.zweiLB, form.dreiLB,
                                         form.vierLB, form.fuenfLB, form.sechsLB};
    for (std::size_t i = 0; i < shown.tallies.size(); ++i)
        shown.tallies[i] = tallyLabels[i]->text();
    shown.total = form.gesamtLB->text();
    shown.label1 = form.Label1->text();
    shown.result = form.ergebnisLB->text();
    shown.report = form.ReportLines();
    return shown;
}

// Runs the report builder of core on the given texts. Comparing its lines with the form's shows
// that report and labels belong together, not that the builder itself is right.
QStringList ReportOf(const std::array<QString, 6>& tallies, const QString& total, const QString& result)
{
    std::array<std::string, 6> tallyTexts;
    for (std::size_t i = 0; i < tallies.size(); ++i)
        tallyTexts[i] = tallies[i].toStdString();
    QStringList lines;
    for (const std::string& line :
         core::BuildDetailsReport(tallyTexts, total.toStdString(), result.toStdString()))
        lines << QString::fromStdString(line);
    return lines;
}

// The inputs a recalculation reads.
struct Inputs {
    QString grades;
    // The text in the box, which need not be an entry of its list: the test also types characters
    // into it.
    QString decimals;
    bool round = false;
    bool operator==(const Inputs&) const = default;
};

Inputs ReadInputs(const TForm1& form)
{
    // The values fill the struct by position, so their order must follow the fields of Inputs.
    return {form.Edit1->text(), form.dezimal->currentText(), form.rundenCB->isChecked()};
}

// The outcome of a recalculation on these inputs, worked out here: either the
// displays it leaves, or the error box text it raises.
struct Outcome {
    // Tells which of the other two fields counts: displays if true, errorText if false. The unused
    // one stays empty.
    bool ok = false;
    Displays displays;
    QString errorText;
};

// Never touches the form: the result comes straight from core::FormatAverage, while tallies and
// total are counted here from the grade text. For "1126" the tallies are 2/1/0/0/0/1 and the total
// is 4.
Outcome Recalculated(const Inputs& in, const QString& separator)
{
    Outcome outcome;
    std::string result;
    try {
        result = core::FormatAverage(in.grades.toStdString(), in.decimals.toStdString(), in.round,
                                     separator.toStdString());
    } catch (const core::CoreError& error) {
        // The error's message passes through core::ErrorBoxText, so that the whole text of a box
        // can be compared.
        outcome.errorText = QString::fromStdString(core::ErrorBoxText(error.message()));
        return outcome;
    }
    // The tallies follow the digits of the grade text.
    outcome.ok = true;
    Displays& d = outcome.displays;
    for (int grade = 1; grade <= 6; ++grade)
        d.tallies[static_cast<std::size_t>(grade - 1)] =
            QString::number(in.grades.count(QChar(u'0' + grade)));
    // Counts every character of the text, not the sum of the tallies.
    d.total = QString::number(in.grades.size());
    // After a successful recalculation both labels carry the same text; only a clear makes them
    // differ.
    d.label1 = d.result = QString::fromStdString(result);
    d.report = ReportOf(d.tallies, d.total, d.result);
    return outcome;
}

}  // namespace

// Holds the random source and the makers of random text; the whole run is a single test function.
class LongUseTest : public QObject {
    Q_OBJECT

private slots:
    // Must remain a private slot, since QTest finds its test functions that way.
    void randomActions();

private:
    QString RandomPaste();
    QString RandomCharacter();
    QString RandomDigits(int maxLength);

    // Every random choice of a run draws from this one generator, so the seed fixes the whole
    // sequence. An additional draw anywhere, or a changed weight, gives an old seed a different
    // run.
    std::mt19937_64 random_;
    // Returns 0 to bound - 1. The bound must be at least 1, since the distribution needs a range
    // that is not empty.
    int Pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
};

// Gives 1 to maxLength digits, each from 1 to 6, and never an empty text.
QString LongUseTest::RandomDigits(int maxLength)
{
    QString digits;
    const int length = 1 + Pick(maxLength);
    for (int i = 0; i < length; ++i)
        digits += QChar(u'1' + Pick(6));
    return digits;
}

QString LongUseTest::RandomCharacter()
{
    // Strings rather than single QChars, because the emoji takes two UTF-16 units.
    static const QStringList odd = {
        QStringLiteral("a"),  QStringLiteral("h"),  QStringLiteral(" "),  QStringLiteral(","),
        QStringLiteral("."),  QStringLiteral("0"),  QStringLiteral("7"),  QStringLiteral("9"),
        QStringLiteral("ü"),  QStringLiteral("€"),  QStringLiteral("😀"), QStringLiteral("\t"),
        QStringLiteral("-"),  QStringLiteral("'"),  QStringLiteral("\u00a0")};
    return odd[Pick(static_cast<int>(odd.size()))];
}

// Six kinds of text, equally likely, from valid grades to text with no digit in it.
QString LongUseTest::RandomPaste()
{
    switch (Pick(6)) {
    case 0: return RandomDigits(8000);  // very long grade strings
    case 1: return RandomDigits(20);
    case 2: return RandomDigits(10) + RandomCharacter() + RandomDigits(10);
    case 3: return RandomCharacter();
    case 4: return QStringLiteral("hier die Zahlen eingeben");
    default: {
        QString mixed;
        // Joins 1 to 12 pieces. About one in three is an odd character, the others are runs of 1
        // to 3 digits, so the text has at most 36 characters.
        for (int i = 0, n = 1 + Pick(12); i < n; ++i)
            mixed += Pick(3) == 0 ? RandomCharacter() : RandomDigits(3);
        return mixed;
    }
    }
}

void LongUseTest::randomActions()
{
    bool seedGiven = false;
    // The flag decides, not the value: a seed of 0 is accepted, while an unset or unreadable
    // variable leads to a random seed.
    const quint64 seed = qEnvironmentVariable("QUOTIENTLING_LONGUSE_SEED").toULongLong(&seedGiven);
    const quint64 usedSeed = seedGiven ? seed : std::random_device{}();
    random_.seed(usedSeed);
    bool countGiven = false;
    int actions = qEnvironmentVariableIntValue("QUOTIENTLING_LONGUSE_ACTIONS", &countGiven);
    if (!countGiven)
        actions = 20000;
    std::printf("long use: seed %llu (replay with QUOTIENTLING_LONGUSE_SEED=%llu), %d actions\n",
                static_cast<unsigned long long>(usedSeed), static_cast<unsigned long long>(usedSeed),
                actions);
    // Flushed at once, so the seed is already out if the run later crashes.
    std::fflush(stdout);

    // Declared before the form and so destroyed after it. Its record is emptied before each
    // action, which makes seen() and texts() speak of the current step alone.
    ErrorBoxCatcher closer;

    TForm1 form;
    form.ShowCentred();
    // Keyboard focus depends on the active window, so no key is sent before this.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The oracle writes results as the locale the program runs under does.
    const QString separator = QLocale::system().decimalPoint();

    // What the displays must show: the start state, then whatever the
    // actions make of it.
    Displays expected = Read(form);
    // The report starts as a single line. The length is passed along, so the conversion does not
    // rely on a terminating null.
    QCOMPARE(expected.report, QStringList{QString::fromUtf8(core::kReportStartLine.data(), static_cast<qsizetype>(core::kReportStartLine.size()))});

    struct Action {
        const char* name;
        // Relative to the sum of all weights, which is 107. Typing a grade, with 30, makes up
        // about 28 percent of the steps; copy, with 2, comes up about 374 times in 20000 actions.
        int weight;
        // The lambdas capture by reference the form and other locals of this function, so the
        // table must not outlive it.
        std::function<void()> run;
        // Set for the button and the Escape key, whose effect is checked by rules of its own in
        // the loop.
        bool clears = false;
    };
    QLineEdit* const decimalsEdit = form.dezimal->lineEdit();
    const std::vector<Action> actionTable = {
        {"type a grade", 30, [&] { QTest::keyClick(form.Edit1, char('1' + Pick(6))); }},
        {"type grades", 8, [&] { QTest::keyClicks(form.Edit1, RandomDigits(6)); }},
        {"type another key", 6,
         [&] {
             static const char keys[] = "0789ah ,.-";
             // sizeof counts the terminating null, hence the - 1: ten keys give picks from 0 to 9.
             QTest::keyClick(form.Edit1, keys[Pick(static_cast<int>(sizeof keys) - 1)]);
         }},
        {"Backspace", 10, [&] { QTest::keyClick(form.Edit1, Qt::Key_Backspace); }},
        {"Delete", 3, [&] { QTest::keyClick(form.Edit1, Qt::Key_Delete); }},
        {"move the caret", 5,
         [&] {
             static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
             // One time in three Shift is held, which extends the selection, so that the next key
             // typed or deleted acts on a range.
             QTest::keyClick(form.Edit1, keys[Pick(4)], Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
         }},
        {"select all grades", 5, [&] { form.Edit1->selectAll(); }},
        {"paste with Shift+Insert", 6,
         [&] {
             QGuiApplication::clipboard()->setText(RandomPaste());
             QTest::keyClick(form.Edit1, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"insert text", 3, [&] { form.Edit1->insert(RandomPaste()); }},
        {"rounding switch", 5,
         [&] { QTest::mouseClick(form.rundenCB, Qt::LeftButton, {}, QPoint(6, form.rundenCB->height() / 2)); }},
        {"choose decimals from the list", 5,
         [&] {
             form.dezimal->showPopup();
             QAbstractItemView* list = form.dezimal->view();
             // May hit the entry that is already chosen. The inputs then stay equal and the step
             // is checked as one that changed nothing.
             list->setCurrentIndex(list->model()->index(Pick(form.dezimal->count()), 0));
             QTest::keyClick(list, Qt::Key_Return);
         }},
        {"decimals arrow key", 3,
         [&] { QTest::keyClick(form.dezimal, Pick(2) ? Qt::Key_Up : Qt::Key_Down); }},
        {"type into decimals", 5,
         [&] {
             // Half of the time the character replaces the whole text; otherwise it goes in at the
             // caret or over an existing selection.
             if (Pick(2))
                 decimalsEdit->selectAll();
             static const char keys[] = "0123456789ax ";
             QTest::keyClick(form.dezimal, keys[Pick(static_cast<int>(sizeof keys) - 1)]);
         }},
        {"Backspace in decimals", 2, [&] { QTest::keyClick(form.dezimal, Qt::Key_Backspace); }},
        {"clear", 4, [&] { QTest::mouseClick(form.BitBtn2, Qt::LeftButton); }, true},
        {"Escape", 3, [&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.Edit1, Qt::Key_Escape); }, true},
        {"details", 2, [&] { QTest::mouseClick(form.detailsBtn, Qt::LeftButton); }},
        {"copy", 2, [&] { QTest::mouseClick(form.kopierenBtn, Qt::LeftButton); }},
    };
    // Built in table order, so the index drawn by chooseAction is also the index into actionTable.
    std::vector<int> weights;
    for (const Action& action : actionTable)
        weights.push_back(action.weight);
    std::discrete_distribution<std::size_t> chooseAction(weights.begin(), weights.end());

    // Once a clear has reset the labels, ergebnisLB shows "0" while Label1
    // and the report keep the average of the empty text until the next
    // recalculation that succeeds.
    bool clearedSinceRecalculation = false;
    int errorBoxes = 0;
    // Counts steps whose changed inputs were valid. While it is 0 the labels may still show the
    // start state, so the strict comparison at the end of the loop waits for it.
    int successfulRecalculations = 0;
    QElapsedTimer clock;
    clock.start();

    for (int step = 0; step < actions; ++step) {
        // A user acts on the window once it is active again, after an error
        // box or the decimals list closed. Without a window manager nobody
        // gives the activation back, so the test does what one would.
        if (!form.isActiveWindow()) {
            form.activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(&form), qPrintable(QStringLiteral("step %1: window not active").arg(step)));
        }
        const Action& action = actionTable[chooseAction(random_)];
        // Must be read before the action runs, since the comparison with the inputs afterwards
        // decides which rules apply.
        const Inputs before = ReadInputs(form);
        closer.clear();

        action.run();

        // Built only when a check fails: the action, the seed and the inputs.
        const auto context = [&] {
            return QStringLiteral("step %1 (%2), seed %3: grades \"%4\" decimals \"%5\" round %6"
                                  " (before: decimals \"%7\" round %8): ")
                .arg(step)
                .arg(QLatin1String(action.name))
                .arg(usedSeed)
                .arg(form.Edit1->text().left(60), form.dezimal->currentText())
                .arg(form.rundenCB->isChecked())
                .arg(before.decimals)
                .arg(before.round);
        };

        CHECK(QApplication::activeModalWidget() == nullptr, (QStringLiteral("an error box stayed open")));
        // Also finds a visible message box that is not the active modal widget, which the check
        // above would miss.
        for (QWidget* top : QApplication::topLevelWidgets())
            CHECK(!(qobject_cast<QMessageBox*>(top) && top->isVisible()),
                     (QStringLiteral("an error box stayed visible")));
        errorBoxes += static_cast<int>(closer.seen().size());

        const Inputs after = ReadInputs(form);
        // Worked out even if the inputs did not change, because a recalculation may have run all
        // the same.
        const Outcome fresh = Recalculated(after, separator);
        const Displays shown = Read(form);

        if (action.clears) {
            CHECK(after.grades.isEmpty(), (QStringLiteral("clearing left grades")));
            // Only a grade text that was not yet empty recalculates.
            if (!before.grades.isEmpty()) {
                // Emptying the text recalculates first, and the labels are reset after that. Only
                // Label1 and the report therefore keep something of this result; tallies, total
                // and ergebnisLB are overwritten below.
                if (fresh.ok) {
                    expected.label1 = fresh.displays.label1;
                    expected.report = fresh.displays.report;
                } else {
                    // The emptiness test must come first, because last() may not be called on an
                    // empty list.
                    CHECK(!closer.seen().empty() && closer.texts().last() == fresh.errorText,
                             (QStringLiteral("expected error box %1, saw [%2]")
                                      .arg(fresh.errorText, closer.texts().join(QStringLiteral(" | ")))));
                }
            } else {
                CHECK(closer.seen().empty(), (QStringLiteral("clearing an empty text showed an error")));
            }
            // The reset is expected whether or not the recalculation before it succeeded.
            expected.tallies.fill(QStringLiteral("0"));
            expected.total = expected.result = QStringLiteral("0");
            clearedSinceRecalculation = true;
        } else if (after != before) {
            // A changed input recalculates: fresh displays, or an error box
            // and the displays as they were.
            if (fresh.ok) {
                CHECK(closer.seen().empty(),
                         (QStringLiteral("unexpected error box [%1]").arg(closer.texts().join(QStringLiteral(" | ")))));
                expected = fresh.displays;
                clearedSinceRecalculation = false;
                ++successfulRecalculations;
            } else {
                // Nothing is assigned to expected here, so the comparison below demands that the
                // displays stayed as they were.
                CHECK(!closer.seen().empty(), (QStringLiteral("no error box for %1").arg(fresh.errorText)));
                // The last box counts, since one action can change the text several times: "type
                // grades" sends up to six keys, and each may raise a box.
                CHECK(closer.texts().last() == fresh.errorText,
                         (QStringLiteral("error box said %1, expected %2").arg(closer.texts().last(), fresh.errorText)));
            }
        } else {
            // Nothing changed, but the decimals box announces Backspace and a
            // character typed over itself: such a recalculation may run.
            if (!closer.seen().empty())
                CHECK(!fresh.ok && closer.texts().last() == fresh.errorText,
                         (QStringLiteral("unexpected error box [%1]").arg(closer.texts().join(QStringLiteral(" | ")))));
            // After a clear, such a recalculation shows up as displays that match the inputs
            // again. If they do not match, the cleared state is still expected. Without a pending
            // clear there is nothing to adjust, as the same inputs give the same displays.
            if (fresh.ok && clearedSinceRecalculation && shown == fresh.displays) {
                expected = fresh.displays;
                clearedSinceRecalculation = false;
            }
        }

        CHECK(shown == expected,
                 (QStringLiteral("shown: %1\nexpected: %2").arg(shown.Describe(), expected.Describe())));
        // With valid inputs and no clear pending, the displays are exactly
        // those of the inputs, and the report is built from the labels.
        if (fresh.ok && !clearedSinceRecalculation && successfulRecalculations > 0) {
            CHECK(shown == fresh.displays,
                     (QStringLiteral("displays lag the inputs: %1").arg(shown.Describe())));
            CHECK(shown.report == ReportOf(shown.tallies, shown.total, shown.result),
                     (QStringLiteral("report differs from the labels")));
        }
        // Converted to std::string because == on two char pointers would compare addresses. The
        // name must match the table entry, otherwise this check is silently skipped.
        if (std::string(action.name) == "copy") {
            QString copied = QGuiApplication::clipboard()->text();
            // The clipboard may return Windows line ends; without this each line but the last
            // would keep a carriage return and differ from the report.
            copied.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            CHECK(copied.split(QLatin1Char('\n')) == shown.report,
                     (QStringLiteral("clipboard holds %1").arg(copied)));
        }
    }

    std::printf("long use: %d actions in %lld ms, %d successful recalculations, %d error boxes closed\n",
                actions, static_cast<long long>(clock.elapsed()), successfulRecalculations, errorBoxes);
    // Taken off the application while closer still exists.
    qApp->removeEventFilter(&closer);
}

// Written out instead of using a QTest macro, so that SetUpApplication() runs after the
// application object exists and before the test creates its window.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);
    LongUseTest test;
    // Returns the number of failed test functions, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "longuse_test.moc"

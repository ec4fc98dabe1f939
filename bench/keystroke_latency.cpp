// Latency of one typed grade in the main window, beside a bare QLineEdit with
// the same text and no handler: the difference is what the recalculation
// adds to what Qt's input field costs anyway.
//
//   keystroke_latency [SAMPLES_SCALE [GRADES...]]
//
// SAMPLES_SCALE multiplies the number of samples per length (default 1);
// GRADES picks the text lengths (default 10, 10^3, 10^5, 10^6), which helps
// a profiler look at one length only.
//
// One sample is one digit key press and release sent to the input, through
// the whole event path (event filter, key rule, text change, recalculation),
// followed by the repaint of what changed, so the labels and the report are
// on screen when the clock stops. Between samples, outside the timing, a
// Backspace restores the text. Medians over many samples.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "ui/Unit1.h"
#include "ui/application_setup.h"

#include "median.h"

namespace {

QString GradeText(int length)
{
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<int> grade(1, 6);
    QString text(length, QLatin1Char('0'));
    for (QChar& c : text)
        c = QLatin1Char(static_cast<char>('0' + grade(random)));
    return text;
}

// Lets Qt do everything the last event left to do: layouts, repaints.
void Settle() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

struct Timing {
    double keyMs;      // the key event alone
    double totalMs;    // the key event and the repaint that follows it
};

Timing TypeOneDigit(QLineEdit* input)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(input, Qt::Key_3);
    const qint64 key = timer.nsecsElapsed();
    Settle();
    const qint64 total = timer.nsecsElapsed();
    return {key / 1e6, total / 1e6};
}

void Restore(QLineEdit* input)
{
    QTest::keyClick(input, Qt::Key_Backspace);
    Settle();
}

// Gives the window of `input` the keyboard, as the user's click would.
void Focus(QLineEdit* input)
{
    input->window()->activateWindow();
    input->setFocus(Qt::OtherFocusReason);
    Settle();
}


}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;

    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);

    TForm1 form;
    form.ShowCentred();

    // The floor: the same kind of field with the same limit and font, in a
    // window of its own, with nothing connected to it.
    QWidget bareWindow;
    auto* bare = new QLineEdit(&bareWindow);
    bare->setMaxLength(form.Edit1->maxLength());
    bare->setFont(form.Edit1->font());
    bare->setGeometry(form.Edit1->geometry());
    bareWindow.resize(form.size());
    bareWindow.show();
    Settle();

    std::printf("%10s %8s | %14s %14s | %14s %14s | %9s\n", "grades", "samples",
                "bare key ms", "bare+paint ms", "ours key ms", "ours+paint ms", "added");

    struct Size {
        int grades;
        int samples;
    };
    std::vector<Size> sizes = {{10, 400}, {1'000, 400}, {100'000, 40}, {1'000'000, 7}};
    if (argc > 2) {
        sizes.clear();
        for (int i = 2; i < argc; ++i) {
            const int grades = std::atoi(argv[i]);
            sizes.push_back({grades, grades >= 1'000'000 ? 7 : grades >= 100'000 ? 40 : 400});
        }
    }
    for (const Size size : sizes) {
        const int samples = std::max(3, static_cast<int>(size.samples * scale));
        const QString text = GradeText(size.grades);
        form.Edit1->setText(text);
        form.Edit1->end(false);
        bare->setText(text);
        bare->end(false);
        Settle();

        std::vector<double> bareKey, bareTotal, oursKey, oursTotal;
        // Alternating the two fields spreads any drift of the machine over
        // both alike.
        for (int i = 0; i < samples; ++i) {
            Focus(bare);
            const Timing b = TypeOneDigit(bare);
            Restore(bare);
            bareKey.push_back(b.keyMs);
            bareTotal.push_back(b.totalMs);

            Focus(form.Edit1);
            const Timing o = TypeOneDigit(form.Edit1);
            Restore(form.Edit1);
            oursKey.push_back(o.keyMs);
            oursTotal.push_back(o.totalMs);
        }
        if (form.Edit1->text() != text || form.gesamtLB->text() != QString::number(size.grades)) {
            std::fprintf(stderr, "keystroke_latency: the main window did not come back to its text\n");
            return 1;
        }

        const double floor = Median(bareTotal);
        const double ours = Median(oursTotal);
        std::printf("%10d %8d | %14.4f %14.4f | %14.4f %14.4f | %+8.1f%%\n", size.grades, samples,
                    Median(bareKey), floor, Median(oursKey), ours, 100.0 * (ours - floor) / floor);
        std::fflush(stdout);
    }
    return 0;
}

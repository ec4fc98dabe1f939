// Printing the details report through a real print dialog and a real CUPS
// scheduler with a virtual PDF printer, then reading the paper back from the
// PDF that comes out. Started by private-cups.sh, which supplies the
// scheduler (CUPS_SERVER) and the output directory (QUOTIENTLING_PDF_OUT).

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QCheckBox>
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QHash>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QScopeGuard>
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <cups/cups.h>
#include <signal.h>

#include "error_box_catcher.h"
#include "core/core_error.h"
#include "core/messages.h"
#include "core/print_policy.h"
#include "core/window_place.h"
#include "ui/Unit1.h"
#include "ui/application_setup.h"
#include "ui/print_dialog.h"
#include "ui/print_job.h"

// A choice made in the print dialog, as it lands in the printer.
Q_DECLARE_METATYPE(std::function<void(QPrinter&)>)
Q_DECLARE_METATYPE(std::function<void(QPrintDialog&)>)

namespace {

constexpr double kPointsPerInch = 72.0;

QString FromCore(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The report printed as the print button has it printed: the request taken
// from the printer on this thread, then the job on a thread of its own,
// waited for until the scheduler is done with it (or the file is written).
// A failure comes back as the CoreError with the message the job reports.
void PrintAsTheWindowDoes(const QPrinter& printer, const QStringList& lines)
{
    std::optional<std::string> handedOver, followed;
    ui::PrintJob job(
        ui::MakePrintRequest(printer, lines), [&](ui::PrintJob&, const std::string& error) { handedOver = error; },
        [&](ui::PrintJob&, const std::string& error) { followed = error; });
    if (!QTest::qWaitFor([&] { return handedOver.has_value(); }, 60000))
        throw core::CoreError("the job was never handed over");
    if (!handedOver->empty())
        throw core::CoreError(*handedOver);
    if (!QTest::qWaitFor([&] { return followed.has_value(); }, int(core::kJobOutcomeLimit.count())))
        throw core::CoreError("the job was never followed to its end");
    if (!followed->empty())
        throw core::CoreError(*followed);
}

QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning() << program << args << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfOut() { return qEnvironmentVariable("QUOTIENTLING_PDF_OUT"); }

QStringList PdfFiles()
{
    return QDir(PdfOut()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The PDF the virtual printer makes of the next job: the first new file that
// is complete, i.e. pdfinfo can read it.
QString WaitForNewPdf(const QStringList& before)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        for (const QString& name : PdfFiles()) {
            if (before.contains(name))
                continue;
            const QString path = QDir(PdfOut()).filePath(name);
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {path});
            if (info.waitForFinished(10000) && info.exitCode() == 0)
                return path;
        }
        QTest::qWait(200);
    }
    return {};
}

// The title of a printed document. The virtual printer passes it through
// PostScript, whose document comments quote strings in parentheses, and keeps
// them: "(Quotientling-Details)", just like its author "(root)".
QString JobTitle(const QString& path);

QString PdfInfo(const QString& path, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(Run(QStringLiteral("pdfinfo"), {path})).captured(1).trimmed();
}

QString JobTitle(const QString& path)
{
    QString title = PdfInfo(path, QStringLiteral("Title"));
    if (title.startsWith(QLatin1Char('(')) && title.endsWith(QLatin1Char(')')))
        title = title.mid(1, title.size() - 2);
    return title;
}

// The first word of a page as pdftotext -bbox sees it: its left and top edge
// in points from the top-left corner of the paper.
QPointF FirstWordCorner(const QString& path, int page = 1)
{
    const QString xhtml = Run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    const auto match = word.match(xhtml);
    if (!match.hasMatch())
        return {-1, -1};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// The details report after typing "122" in a new window (cut to two
// decimals), line by line as it stands on paper.
const QStringList kReportAfter122 = {
    QStringLiteral("Details der Quotientlingsberechnung"),
    QString(),
    QStringLiteral("Note1 : 1"),
    QStringLiteral("Note2 : 2"),
    QStringLiteral("Note3 : 0"),
    QStringLiteral("Note4 : 0"),
    QStringLiteral("Note5 : 0"),
    QStringLiteral("Note6 : 0"),
    QString(),
    QStringLiteral("Gesamtzahl   : 3"),
    QStringLiteral("Quotientling : 1,66"),
};

// One line of a page as pdftotext -bbox gives it: its words, and its top and
// bottom edge in points from the top of the paper.
struct PageLine {
    QStringList words;
    double top = 0;
    double bottom = 0;
};

QList<PageLine> PageLines(const QString& path)
{
    const QString xhtml = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PageLine> lines;
    for (auto it = word.globalMatch(xhtml); it.hasNext();) {
        const auto match = it.next();
        const double top = match.captured(1).toDouble();
        const double bottom = match.captured(2).toDouble();
        // The words of a line stand within a fraction of a point of each
        // other; lines are a whole line height apart.
        if (lines.isEmpty() || std::abs(top - lines.last().top) > 2.0)
            lines.append({{}, top, bottom});
        lines.last().words << match.captured(3);
        lines.last().bottom = std::max(lines.last().bottom, bottom);
    }
    return lines;
}

// Where the glyphs of `page` do not spell `expected` (its lines with text),
// empty when they do. The virtual printer re-draws the text as glyphs
// without characters; each glyph keeps an identity of its own throughout
// the document, so the page spells the lines when every character of them
// is always the same glyph and every glyph always the same character.
// pdftotext names no character for the glyph the document uses first, so
// the page's first word comes one glyph short at its front.
QString SpellingMismatch(const QList<PageLine>& page, const QStringList& expected)
{
    if (page.size() != expected.size())
        return QStringLiteral("%1 lines on the page, %2 expected").arg(page.size()).arg(expected.size());
    QHash<uint, uint> glyphOf, characterOf;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QStringList words = expected.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (page.at(i).words.size() != words.size())
            return QStringLiteral("line %1: %2 words, expected \"%3\"").arg(i + 1).arg(page.at(i).words.size()).arg(expected.at(i));
        for (qsizetype j = 0; j < words.size(); ++j) {
            const QList<uint> glyphs = page.at(i).words.at(j).toUcs4();
            QList<uint> characters = words.at(j).toUcs4();
            if (i == 0 && j == 0 && glyphs.size() == characters.size() - 1)
                characters.removeFirst();
            if (glyphs.size() != characters.size())
                return QStringLiteral("line %1: \"%2\" has %3 glyphs").arg(i + 1).arg(words.at(j)).arg(glyphs.size());
            for (qsizetype k = 0; k < glyphs.size(); ++k) {
                if (glyphOf.value(characters.at(k), glyphs.at(k)) != glyphs.at(k) ||
                    characterOf.value(glyphs.at(k), characters.at(k)) != characters.at(k))
                    return QStringLiteral("line %1: \"%2\" is spelt with other glyphs than the same letters elsewhere")
                        .arg(i + 1)
                        .arg(words.at(j));
                glyphOf.insert(characters.at(k), glyphs.at(k));
                characterOf.insert(glyphs.at(k), characters.at(k));
            }
        }
    }
    return {};
}

// A line of text as OCR can be held to it: without blanks, since OCR sees
// the gaps of a proportional font, not the blanks typed.
QString WithoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The top-left corner of the ink on a rendered page, in points.
// The box around the ink on a rendered page, in points.
QRectF InkBox(const QImage& page, int dpi)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    const double scale = kPointsPerInch / dpi;
    return {QPointF(left * scale, top * scale), QPointF(right * scale, bottom * scale)};
}

QPointF InkCorner(const QImage& page, int dpi) { return InkBox(page, dpi).topLeft(); }

// The text of one page of a PDF whose text is real text.
QStringList PageText(const QString& path, int page)
{
    const QString text = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty() && simplified != QStringLiteral("\f"))
            lines << simplified;
    }
    return lines;
}

QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    return lines;
}

// Sends the job of an accepted print dialog into a PDF file instead of the
// chosen printer; the dialog's own settings are taken over on accepting, so
// this has to come after them.
void SendToFile(QPrintDialog& dialog, const QString& path)
{
    QObject::connect(&dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), &dialog, [path](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    });
}

// The margins count from the printable area, whose corner the printer
// itself reports (its minimum margins), never from page margins of Qt's or
// of the properties dialog. The printer's glyphs come with boxes that
// pdftotext cannot measure, so the ink is measured instead: the left edge of
// the "D" lies a side bearing (about 0.9 pt) right of the margin, and the tops
// of the capitals about 2 pt below the top margin. A page margin of even a few
// points more falls outside.
bool ReportStandsAtItsMargins(const QImage& page)
{
    QPrinter reference(QPrinter::HighResolution);
    QPageLayout layout = reference.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF unprintable = layout.minimumMargins();
    const QPointF ink = InkCorner(page, 150);
    qInfo() << "printer" << reference.printerName() << "paper" << layout.fullRect()
            << "unprintable" << unprintable << "ink from" << ink;
    const double left = ink.x() - (unprintable.left() + 1.0 * kPointsPerInch);
    const double top = ink.y() - (unprintable.top() + 1.5 * kPointsPerInch);
    const bool ok = left > -0.5 && left < 2.0 && top > 0.0 && top < 3.5;
    if (!ok)
        qWarning() << "report off its margins by" << left << "pt left," << top << "pt top";
    return ok;
}

QString ErrorText(std::string_view message) { return FromCore(message) + QLatin1Char('.'); }

// Answers the modal `Dialog`s other than `outer` (a dialog opened from
// another one) that come while it lives, and counts them: lets `look`
// inspect the first one while it is open, then presses OK or Cancel, and
// does the same with any further one, so that a press that shows a dialog
// twice goes on to its end and fails on the count instead of hanging. Of
// several alive at once only the newest answers.
template <class Dialog>
class DialogAnswer : public QObject {
public:
    DialogAnswer(QWidget* outer, bool accept, std::function<void(Dialog&)> look = {}) : older_(newest_)
    {
        newest_ = this;
        connect(&timer_, &QTimer::timeout, this, [this, outer, accept, look] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (newest_ != this || !dialog || dialog == outer || !dialog->isVisible() || dialog == answering_)
                return;
            answering_ = dialog;
            if (++shown == 1 && look)
                look(*dialog);
            seen = true;
            accept ? dialog->accept() : dialog->reject();
            answering_ = nullptr;
        });
        timer_.start(20);
    }
    ~DialogAnswer() override { newest_ = older_; }
    bool seen = false;
    int shown = 0;

private:
    static inline DialogAnswer* newest_ = nullptr;
    DialogAnswer* older_;
    QTimer timer_;
    QPointer<QWidget> answering_;  // while `look` looks at it
};

// Answers the print dialogs.
class PrintDialogAnswer : public DialogAnswer<QPrintDialog> {
public:
    explicit PrintDialogAnswer(bool accept, std::function<void(QPrintDialog&)> look = {})
        : DialogAnswer(nullptr, accept, std::move(look))
    {
    }
};

using NestedDialogAnswer = DialogAnswer<QDialog>;

// The texts a user reads in a window: its title, captions of buttons, labels
// and groups, and tab names; those of windows opened from it are left out.
QStringList Captions(QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() != &window || child->isHidden())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(child))
            texts << label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            texts << group->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(child))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
    texts.removeAll(QString());
    return texts;
}

QAbstractButton* PropertiesButton(QPrintDialog& dialog)
{
    return dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
}

// The scheduler private-cups.sh started for this run.
pid_t Scheduler() { return static_cast<pid_t>(qEnvironmentVariableIntValue("QUOTIENTLING_CUPSD_PID")); }

bool SchedulerAnswers()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                2000, nullptr);
    if (!http)
        return false;
    ipp_t* answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    ippDelete(answer);
    httpClose(http);
    return answer != nullptr;
}

// Holds the scheduler still (SIGSTOP) as if it answered very slowly. Should
// the window block on it, a watchdog lets it go on after a while, so the test
// fails instead of hanging.
class SchedulerPause {
public:
    explicit SchedulerPause(pid_t scheduler) : scheduler_(scheduler) {}
    ~SchedulerPause() { Resume(); }

    void Stop()
    {
        if (watchdog_.joinable())
            return;
        ::kill(scheduler_, SIGSTOP);
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_for(lock, std::chrono::seconds(20), [this] { return resumed_; }))
                wokeByWatchdog_ = true;
            ::kill(scheduler_, SIGCONT);
        });
    }
    void Resume()
    {
        if (!watchdog_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            resumed_ = true;
        }
        wake_.notify_one();
        watchdog_.join();
    }
    bool stopped() const { return watchdog_.joinable(); }
    bool wokeByWatchdog()
    {
        std::lock_guard lock(mutex_);
        return wokeByWatchdog_;
    }

private:
    pid_t scheduler_;
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool resumed_ = false;
    bool wokeByWatchdog_ = false;
};

// The virtual PDF printer of the test's scheduler.
constexpr const char* kPrinterUri = "ipp://localhost/printers/QuotientlingPDF";

// One IPP request to the test's scheduler; the answer is the caller's to
// ippDelete, null when the scheduler cannot be reached.
ipp_t* AskScheduler(ipp_t* request, const char* resource = "/")
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                5000, nullptr);
    if (!http) {
        ippDelete(request);
        return nullptr;
    }
    ipp_t* answer = cupsDoRequest(http, request, resource);
    httpClose(http);
    return answer;
}

// Every printer of the test's scheduler.
constexpr const char* kAllPrintersUri = "ipp://localhost/";

// The id of the newest job the scheduler knows on `printerUri`, 0 when there
// is none.
int NewestJobId(const char* printerUri = kPrinterUri)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    ipp_t* answer = AskScheduler(request);
    int newest = 0;
    for (ipp_attribute_t* id = ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER); id;
         id = ippFindNextAttribute(answer, "job-id", IPP_TAG_INTEGER))
        newest = std::max(newest, ippGetInteger(id, 0));
    ippDelete(answer);
    return newest;
}

// Every attribute of job `id`, as text. Asked for one job by its id: a
// finished job's listing in Get-Jobs now and then carries its state alone,
// while Get-Job-Attributes has the scheduler read the job's stored
// attributes back first. Sent to /jobs/, so that the scheduler's access log
// tells the test's questions from the window's (JobQuestionsOfTheWindow).
QMap<QString, QString> JobAttributes(int id)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, kPrinterUri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    ipp_t* answer = AskScheduler(request, "/jobs/");
    QMap<QString, QString> job;
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer); attribute; attribute = ippNextAttribute(answer)) {
        if (!ippGetName(attribute) || ippGetGroupTag(attribute) != IPP_TAG_JOB)
            continue;
        char value[1024];
        ippAttributeString(attribute, value, sizeof value);
        job.insert(QString::fromUtf8(ippGetName(attribute)), QString::fromUtf8(value));
    }
    ippDelete(answer);
    return job;
}

// True once the newest job came after job `before`, has finished and is
// listed with its attributes, which are then in `job`. A job found is kept,
// so asking again gives the same answer. Waited for up to 30 s: on a loaded
// machine the scheduler finishes a job well after its paper is out.
bool FinishedJobAfter(int before, QMap<QString, QString>& job)
{
    const auto finished = [before](const QMap<QString, QString>& candidate) {
        return candidate.value(QStringLiteral("job-id")).toInt() > before &&
               candidate.value(QStringLiteral("job-state")) == QLatin1String("completed") &&
               candidate.contains(QStringLiteral("document-format"));
    };
    if (finished(job))
        return true;
    const int newest = NewestJobId();
    job = newest > before ? JobAttributes(newest) : QMap<QString, QString>();
    return finished(job);
}

// A job's attributes on one line, for a failed check's message.
QString Describe(const QMap<QString, QString>& job)
{
    QStringList pairs;
    for (auto it = job.cbegin(); it != job.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    return pairs.isEmpty() ? QStringLiteral("no job listed") : pairs.join(QLatin1Char(' '));
}

// The files below `dir` this process holds open, as their descriptors in
// /proc: the report's temporary file may have no name in the directory.
QStringList OpenFilesIn(const QString& dir)
{
    QStringList files;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = descriptors.filePath(name);
        if (QFileInfo(path).symLinkTarget().startsWith(dir + QLatin1Char('/')))
            files << path;
    }
    return files;
}

bool RunOk(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Chooses the queue "Broken" in the print dialog.
void ChooseBrokenQueue(QPrintDialog& dialog)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers);
    const int broken = printers->findText(QStringLiteral("Broken"));
    QVERIFY(broken >= 0);
    printers->setCurrentIndex(broken);
}

// What the window hears of its print jobs. The job's thread tells the window
// through calls posted to the job: the first once the scheduler has the job
// or will not get it, the second once following it is over. Each is counted
// once the window has handled it (when the event loop that delivered it
// gives control back).
class PrintJobWatch : public QObject {
public:
    PrintJobWatch() { qApp->installEventFilter(this); }
    ~PrintJobWatch() override { qApp->removeEventFilter(this); }
    // Jobs whose hand-over the window has heard of.
    int handedOver() const { return handedOver_; }
    // Jobs whose following the window has heard the end of.
    int followed() const { return followed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && dynamic_cast<ui::PrintJob*>(watched)) {
            if (!calls_.contains(watched))
                connect(watched, &QObject::destroyed, this, [this](QObject* gone) { calls_.remove(gone); });
            ++(calls_[watched] == 0 ? handedOver_ : followed_);
            ++calls_[watched];
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<QObject*, int> calls_;
    int handedOver_ = 0;
    int followed_ = 0;
};

// True once the scheduler has no job left to work on and none of its
// printers is busy: whatever paper its jobs make is out by then.
bool SchedulerSettled()
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, kAllPrintersUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    ipp_t* jobs = AskScheduler(request);
    const bool noJob = jobs && ippGetStatusCode(jobs) <= IPP_STATUS_OK_EVENTS_COMPLETE &&
                       !ippFindAttribute(jobs, "job-id", IPP_TAG_INTEGER);
    ippDelete(jobs);
    if (!noJob)
        return false;
    request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    ipp_t* printers = AskScheduler(request);
    bool idle = printers != nullptr;
    for (ipp_attribute_t* state = ippFindAttribute(printers, "printer-state", IPP_TAG_ENUM); state;
         state = ippFindNextAttribute(printers, "printer-state", IPP_TAG_ENUM))
        idle = idle && ippGetInteger(state, 0) != IPP_PSTATE_PROCESSING;
    ippDelete(printers);
    return idle;
}

// How often the window has asked the scheduler about a job's state, from the
// scheduler's own record of the requests it answered. The test's own
// questions go to another address (see JobAttributes) and are not counted.
int JobQuestionsOfTheWindow()
{
    QFile log(qEnvironmentVariable("QUOTIENTLING_CUPS_ACCESS_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        return -1;
    int questions = 0;
    for (const QByteArray& line : log.readAll().split('\n'))
        questions += line.contains("\"POST / HTTP/1.1\" 200 ") && line.contains(" Get-Job-Attributes ");
    return questions;
}

// The threads of this process.
int ThreadCount() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PrintJobWatch> jobs;
    // Closes the boxes of a test that expects none, so that one coming all
    // the same fails its checks instead of stopping the run.
    std::unique_ptr<ErrorBoxCatcher> anyBox;
    std::unique_ptr<TForm1> form;
    QTemporaryDir scratch;

    // The first page of a PDF rendered at `dpi` into a PNG file, whose
    // name without ".png" it returns.
    QString RenderPage(const QString& pdf, int dpi = 150)
    {
        const QString image = scratch.filePath(QStringLiteral("page%1").arg(dpi));
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, image});
        return image;
    }

    void typeGrades(const QString& grades)
    {
        form->Edit1->setFocus(Qt::MouseFocusReason);
        form->Edit1->selectAll();
        QTest::keyClicks(form->Edit1, grades);
    }

    // Prints the window's report with its print button, accepting the print
    // dialog after `onDialog` made its choices there and, when given, the
    // properties dialog after `onProperties`; `pdf` is what the virtual
    // printer made of the job. No error box may come up. After a failed check
    // the test has failed and `pdf` may be empty.
    void printFromWindow(QString& pdf, const std::function<void(QDialog&)>& onProperties = {},
                         const std::function<void(QPrintDialog&)>& onDialog = {})
    {
        const QStringList before = PdfFiles();
        ErrorBoxCatcher boxes;
        PrintDialogAnswer answer(true, [&](QPrintDialog& dialog) {
            if (onDialog)
                onDialog(dialog);
            if (!onProperties || QTest::currentTestFailed())
                return;
            NestedDialogAnswer sheet(&dialog, true, onProperties);
            PropertiesButton(dialog)->click();
            QVERIFY(sheet.seen);
        });
        const int followed = jobs->followed();
        form->druckBtn->click();
        QTRY_VERIFY(answer.seen);

        pdf = WaitForNewPdf(before);
        QVERIFY2(!pdf.isEmpty(), "the virtual printer wrote no PDF");
        // The window's last word on the job: it was printed.
        QTRY_COMPARE_WITH_TIMEOUT(jobs->followed(), followed + 1, 30000);
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
        QCOMPARE(answer.shown, 1);
    }

    // Prints with the print button; `pause` stops the scheduler the moment
    // the print dialog is accepted, before the job reaches it.
    void printWhileTheSchedulerStops(SchedulerPause& pause)
    {
        PrintDialogAnswer answer(true, [&](QPrintDialog& dialog) {
            connect(&dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), &dialog, [&] { pause.Stop(); });
        });
        form->druckBtn->click();
        QTRY_VERIFY(answer.seen);
        QVERIFY(pause.stopped());
        QCOMPARE(answer.shown, 1);
    }

    // Presses print once while printing is open: the print dialog comes, and
    // only it, no box. `answer` answers it and counts it; a dialog the press
    // showed a second time at once is counted there too.
    void pressForTheDialog(ErrorBoxCatcher& boxes, PrintDialogAnswer& answer)
    {
        const std::size_t shown = boxes.seen().size();
        form->druckBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(answer.seen || boxes.seen().size() > shown, 10000);
        QVERIFY2(boxes.seen().size() == shown, qPrintable(boxes.texts().join(QLatin1Char('|'))));
        QCOMPARE(answer.shown, 1);
    }

    // Presses print once and accepts the dialog after `look` made its
    // choices; the window must then hear that the scheduler has the job.
    void printOnce(ErrorBoxCatcher& boxes, std::function<void(QPrintDialog&)> look = {})
    {
        const int handedOver = jobs->handedOver();
        const std::size_t shown = boxes.seen().size();
        PrintDialogAnswer answer(true, std::move(look));
        pressForTheDialog(boxes, answer);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(jobs->handedOver(), handedOver + 1, 30000);
        QCOMPARE(answer.shown, 1);
        QVERIFY2(boxes.seen().size() == shown, qPrintable(boxes.texts().join(QLatin1Char('|'))));
    }

    // The window has no print job on its way: a press brings the print
    // dialog at once, which is cancelled. This is also the answer that comes
    // after everything the window was still doing for an earlier press.
    void expectPrintingOpen(ErrorBoxCatcher& boxes)
    {
        PrintDialogAnswer answer(false);
        pressForTheDialog(boxes, answer);
    }

    // Adds the queue "Broken", like the virtual printer's but with a filter
    // that exits with an error, set up with the lpadmin `options`.
    bool addBrokenQueue(const QStringList& options = {})
    {
        QFile ppd(scratch.filePath(QStringLiteral("broken.ppd")));
        QFile original(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
        if (!original.open(QIODevice::ReadOnly) || !ppd.open(QIODevice::WriteOnly))
            return false;
        ppd.write(original.readAll());
        ppd.write("*cupsFilter2: \"application/pdf application/vnd.cups-postscript 0 /bin/false\"\n");
        ppd.close();
        return RunOk(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-p"), QStringLiteral("Broken"),
                                                           QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                                                           QStringLiteral("-P"), ppd.fileName(), QStringLiteral("-E")} +
                                                    options);
    }

    // Types `grades` while the window waits for the scheduler and checks that
    // they are worked out at once.
    void typeAndSeeItWorkedOut(const QString& grades)
    {
        const int total = form->gesamtLB->text().toInt();
        QTest::keyClicks(form->Edit1, grades);
        QCOMPARE(form->gesamtLB->text(), QString::number(total + grades.size()));
    }

private slots:
    void init()
    {
        jobs = std::make_unique<PrintJobWatch>();
        anyBox = std::make_unique<ErrorBoxCatcher>();
        form = std::make_unique<TForm1>();
        form->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        form.reset();
        anyBox.reset();
        jobs.reset();
    }

    void dialogsSpeakGerman_data();
    void dialogsSpeakGerman();
    void dialogOffersPrinterPropertiesAndCopiesOnly();
    void dialogStandsCentredOneThirdDown();
    void cancelledDialogPrintsNothing();
    void shortReportPrintsOnOnePageWithItsMargins();
    void marginsOfThePropertiesDialogDoNotMoveTheReport();
    void dialogChoicesGoWithTheJob();
    void landscapeComesOutAcrossThePaper();
    void letterPaperComesOutAsLetter();
    void printerSettingsReachTheScheduler_data();
    void printerSettingsReachTheScheduler();
    void longReportGoesOnAsManyPagesAsItNeeds();
    void everyLineIsPrintedOnceAcrossPageBreaks_data();
    void everyLineIsPrintedOnceAcrossPageBreaks();
    void smallPages_data();
    void smallPages();
    void printerTakenAwayIsInvalid();
    void unwritableJobIsReported();
    void rejectingQueueIsReported();
    void windowKeepsWorkingWhileTheSchedulerIsSlow();
    void pausedQueueKeepsItsJobsAndPrintingOpen();
    void followingAWaitingJobEndsWithoutCancellingIt_data();
    void followingAWaitingJobEndsWithoutCancellingIt();
    void closingWhileTheSchedulerIsSilentEndsTheJob();
    void schedulerGoneAfterTheDialog();
    void silentSchedulerAtThePress();
    void schedulerFallingSilentInTheDialog();
    void jobTheSchedulerDoesNotPrintIsReported_data();
    void jobTheSchedulerDoesNotPrintIsReported();
    void jobsFollowedTogetherAreEachReported();
    void noDefaultPrinter();
};

void PrintTest::dialogsSpeakGerman_data()
{
    // What Qt's German translations call things; none of the English
    // captions may be left.
    QTest::addColumn<bool>("properties");
    QTest::addColumn<QStringList>("german");
    QTest::addColumn<QStringList>("english");
    QTest::newRow("print dialog")
        << false
        << QStringList{"Drucken", "Drucker", "&Name:", "&Eigenschaften", "Typ:", "&Drucken", "Abbrechen",
                       "&Einstellungen >>"}
        << QStringList{"Print", "Printer", "&Print", "&Properties", "Properties", "Cancel", "&Options >>",
                       "Options >>", "Copies"};
    QTest::newRow("properties dialog")
        << true
        << QStringList{"Druckereigenschaften", "Seite", "Erweitert", "Papier", "Seitengröße:", "Ausrichtung",
                       "Hochformat", "Querformat", "Ränder", "OK", "Abbrechen"}
        << QStringList{"Printer Properties", "Page", "Advanced", "Paper", "Page size:", "Orientation", "Portrait",
                       "Landscape", "Margins", "Cancel"};
}

void PrintTest::dialogsSpeakGerman()
{
    QFETCH(bool, properties);
    QFETCH(QStringList, german);
    QFETCH(QStringList, english);

    QStringList captions;
    PrintDialogAnswer answer(false, [&](QPrintDialog& dialog) {
        if (!properties) {
            captions = Captions(dialog);
            return;
        }
        NestedDialogAnswer look(&dialog, false, [&](QDialog& sheet) { captions = Captions(sheet); });
        QVERIFY(PropertiesButton(dialog));
        PropertiesButton(dialog)->click();
        QVERIFY(look.seen);
    });
    form->druckBtn->click();
    QTRY_VERIFY(answer.seen);
    for (const QString& text : german)
        QVERIFY2(captions.contains(text), qPrintable(text + QStringLiteral(" not in ") + captions.join(u'|')));
    for (const QString& text : english)
        QVERIFY2(!captions.contains(text), qPrintable(text + QStringLiteral(" in ") + captions.join(u'|')));
}

void PrintTest::dialogOffersPrinterPropertiesAndCopiesOnly()
{
    PrintDialogAnswer answer(false, [](QPrintDialog& dialog) {
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));

        // What the user sees: the printer list holds the printer but no
        // "print to file" entry; copies and properties can be used; of the
        // range choices only "all" is open.
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        QVERIFY(printers->isEnabled());
        QVERIFY(printers->findText(QStringLiteral("QuotientlingPDF")) >= 0);
        for (int i = 0; i < printers->count(); ++i)
            QVERIFY2(!printers->itemText(i).contains(QStringLiteral("File"), Qt::CaseInsensitive),
                     qPrintable(printers->itemText(i)));
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        QVERIFY(copies);
        QVERIFY(copies->isEnabled());
        auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
        QVERIFY(properties);
        QVERIFY(properties->isEnabled());
        QVERIFY(!copies->isHidden());
        // A choice of the range group (on the options page) is offered when
        // neither it nor its group is hidden and it is enabled.
        auto* ranges = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
        QVERIFY(ranges);
        for (const char* range : {"printRange", "pagesRadioButton", "printSelection", "printCurrentPage"}) {
            auto* button = dialog.findChild<QRadioButton*>(QLatin1String(range));
            QVERIFY2(button, range);
            QVERIFY2(ranges->isHidden() || button->isHidden() || !button->isEnabled(), range);
        }
        auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"));
        QVERIFY(all && all->isChecked());
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    });
    QPrinter printer(QPrinter::HighResolution);
    QVERIFY(!ui::ExecPrintDialog(printer, form.get()));
    QVERIFY(answer.seen);
}

void PrintTest::dialogStandsCentredOneThirdDown()
{
    QRect where;
    QRect screenArea;
    PrintDialogAnswer answer(false, [&](QPrintDialog& dialog) {
        where = dialog.frameGeometry();
        screenArea = dialog.screen()->availableGeometry();
    });
    QPrinter printer(QPrinter::HighResolution);
    ui::ExecPrintDialog(printer, form.get());
    QVERIFY(answer.seen);
    const core::Point expected = core::DialogOrigin(
        {screenArea.x(), screenArea.y(), screenArea.width(), screenArea.height()}, where.width(), where.height());
    QCOMPARE(where.topLeft(), QPoint(expected.x, expected.y));
    QVERIFY(where.top() > screenArea.top());  // a real "one third down", not the corner
}

void PrintTest::cancelledDialogPrintsNothing()
{
    const QStringList before = PdfFiles();
    const int jobBefore = NewestJobId(kAllPrintersUri);
    ErrorBoxCatcher boxes;
    {
        PrintDialogAnswer answer(false);
        pressForTheDialog(boxes, answer);
    }
    if (QTest::currentTestFailed())
        return;
    // Had the press sent a job all the same, the next one would be turned
    // away until the scheduler had it.
    expectPrintingOpen(boxes);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(jobs->handedOver(), 0);
    QCOMPARE(NewestJobId(kAllPrintersUri), jobBefore);
    QTRY_VERIFY(SchedulerSettled());
    QCOMPARE(PdfFiles(), before);
    QVERIFY(boxes.texts().isEmpty());
}

void PrintTest::shortReportPrintsOnOnePageWithItsMargins()
{
    QVERIFY(!form->rundenCB->isChecked());  // cut, as a new window starts
    typeGrades(QStringLiteral("122"));
    QStringList expected;
    QList<int> places;  // each line's place, counted in line heights from the first
    for (int i = 0; i < kReportAfter122.size(); ++i)
        if (!kReportAfter122.at(i).isEmpty()) {
            expected << kReportAfter122.at(i);
            places << i;
        }

    QString pdf;
    printFromWindow(pdf);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(JobTitle(pdf), QStringLiteral("Quotientling-Details"));
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));

    // Read off the paper.
    const QString image = RenderPage(pdf);
    const QImage page(image + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    if (const QString keep = qEnvironmentVariable("QUOTIENTLING_KEEP_PAGE"); !keep.isEmpty())
        page.save(keep);

    QVERIFY(ReportStandsAtItsMargins(page));

    // Line by line: the glyphs spell the report's lines, each line stands at
    // its place with the blank lines between, and OCR reads each line's text.
    const QList<PageLine> lines = PageLines(pdf);
    const QString mismatch = SpellingMismatch(lines, expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    const double lineHeight = (lines.last().top - lines.first().top) / places.last();
    QVERIFY2(lineHeight > 12.0 && lineHeight < 13.5, qPrintable(QString::number(lineHeight)));  // 11 pt Arial
    for (int i = 0; i < lines.size(); ++i) {
        const double offset = lines.at(i).top - lines.first().top - places.at(i) * lineHeight;
        QVERIFY2(std::abs(offset) < 1.0, qPrintable(QStringLiteral("%1: %2 pt off its place").arg(expected.at(i)).arg(offset)));
    }
    // Read at print resolution (at screen resolution OCR takes a 1 for an l),
    // as one block of lines: line by line, OCR takes the digit after "Note"
    // for a letter.
    const QString read = Run(QStringLiteral("tesseract"), {RenderPage(pdf, 300) + QStringLiteral(".png"), QStringLiteral("-"),
                                                           QStringLiteral("-l"), QStringLiteral("deu"), QStringLiteral("--psm"),
                                                           QStringLiteral("6")});
    QStringList readLines;
    for (const QString& line : read.split(QLatin1Char('\n')))
        if (!WithoutBlanks(line).isEmpty())
            readLines << WithoutBlanks(line);
    QStringList expectedRead;
    for (const QString& line : expected)
        expectedRead << WithoutBlanks(line);
    QCOMPARE(readLines, expectedRead);

    // The same job handed to a PDF file holds the report's lines as text.
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(scratch.filePath(QStringLiteral("report.pdf")));
    PrintAsTheWindowDoes(file, form->ReportLines());
    QStringList simplified;
    for (const QString& line : expected)
        simplified << line.simplified();
    QCOMPARE(PageText(file.outputFileName(), 1), simplified);
    QCOMPARE(PdfInfo(file.outputFileName(), QStringLiteral("Title")), QStringLiteral("Quotientling-Details"));
}

void PrintTest::marginsOfThePropertiesDialogDoNotMoveTheReport()
{
    // Margins typed into the properties dialog are page margins of Qt's;
    // the report keeps its own, measured from the printable area.
    bool marginsSet = false;
    QString pdf;
    printFromWindow(pdf, [&](QDialog& properties) {
        for (const char* name : {"topMargin", "leftMargin", "rightMargin", "bottomMargin"}) {
            auto* margin = properties.findChild<QDoubleSpinBox*>(QLatin1String(name));
            QVERIFY2(margin, name);
            margin->setValue(30);
        }
        marginsSet = true;
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(marginsSet);
    const QImage page(RenderPage(pdf) + QStringLiteral(".png"));
    QVERIFY(ReportStandsAtItsMargins(page));
}

void PrintTest::dialogChoicesGoWithTheJob()
{
    // Copies, collation and the job options of the properties dialog reach
    // the scheduler with the job.
    const int jobBefore = NewestJobId();
    QString pdf;
    printFromWindow(
        pdf,
        [](QDialog& properties) {
            auto* priority = properties.findChild<QSpinBox*>(QStringLiteral("jobPrioritySpinBox"));
            QVERIFY(priority);
            priority->setValue(77);
        },
        [](QPrintDialog& dialog) {
            auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
            auto* collate = dialog.findChild<QCheckBox*>(QStringLiteral("collate"));
            QVERIFY(copies && collate);
            copies->setValue(2);
            collate->setChecked(false);
        });
    if (QTest::currentTestFailed())
        return;

    // The scheduler keeps a job's name to its owner; its title is on the
    // paper.
    QMap<QString, QString> job;
    QTRY_VERIFY2_WITH_TIMEOUT(FinishedJobAfter(jobBefore, job), qPrintable(Describe(job)), 30000);
    QCOMPARE(JobTitle(pdf), QStringLiteral("Quotientling-Details"));
    QCOMPARE(job.value(QStringLiteral("document-format")), QStringLiteral("application/pdf"));
    QCOMPARE(job.value(QStringLiteral("copies")), QStringLiteral("2"));
    QCOMPARE(job.value(QStringLiteral("multiple-document-handling")),
             QStringLiteral("separate-documents-uncollated-copies"));
    QCOMPARE(job.value(QStringLiteral("job-priority")), QStringLiteral("77"));
    QCOMPARE(job.value(QStringLiteral("sides")), QStringLiteral("one-sided"));
    QVERIFY2(job.value(QStringLiteral("media")).contains(QStringLiteral("a4"), Qt::CaseInsensitive),
             qPrintable(job.value(QStringLiteral("media"))));
}

void PrintTest::landscapeComesOutAcrossThePaper()
{
    QString pdf;
    printFromWindow(pdf, [](QDialog& properties) {
        auto* landscape = properties.findChild<QRadioButton*>(QStringLiteral("landscape"));
        QVERIFY(landscape);
        landscape->click();
    });
    if (QTest::currentTestFailed())
        return;
    // The sheet stays A4 upright; the page lies across it, turned a quarter
    // to the left, so its top margin runs along the sheet's left edge and its
    // left margin along the sheet's bottom edge (the margins as measured in
    // ReportStandsAtItsMargins).
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    const QRectF ink = InkBox(QImage(RenderPage(pdf) + QStringLiteral(".png")), 150);
    QVERIFY2(ink.height() > 5 * ink.width(), "the line does not run up the sheet");
    const double top = ink.left() - 1.5 * kPointsPerInch;
    const double left = (842 - ink.bottom()) - 1.0 * kPointsPerInch;
    QVERIFY2(left > -0.5 && left < 2.0, qPrintable(QString::number(left)));
    QVERIFY2(top > 0.0 && top < 3.5, qPrintable(QString::number(top)));
}

void PrintTest::letterPaperComesOutAsLetter()
{
    QString pdf;
    printFromWindow(pdf, [](QDialog& properties) {
        auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        const int letter = sizes->findText(QStringLiteral("US Letter"));
        QVERIFY(letter >= 0);
        sizes->setCurrentIndex(letter);
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("612 x 792 pts (letter)"));
    QVERIFY(ReportStandsAtItsMargins(QImage(RenderPage(pdf) + QStringLiteral(".png"))));
}

void PrintTest::printerSettingsReachTheScheduler_data()
{
    // Choices of the dialog's options page and the job attribute the
    // scheduler must get for each. (The virtual printer has no duplex unit,
    // so Qt keeps it one-sided whatever is asked.)
    QTest::addColumn<std::function<void(QPrinter&)>>("choose");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    using Choice = std::function<void(QPrinter&)>;
    QTest::newRow("collated copies") << Choice([](QPrinter& p) {
        p.setCopyCount(3);
        p.setCollateCopies(true);
    }) << "multiple-document-handling" << "separate-documents-collated-copies";
    QTest::newRow("last page first") << Choice([](QPrinter& p) { p.setPageOrder(QPrinter::LastPageFirst); })
                                     << "outputorder" << "reverse";
    QTest::newRow("greyscale") << Choice([](QPrinter& p) { p.setColorMode(QPrinter::GrayScale); })
                               << "print-color-mode" << "monochrome";
}

void PrintTest::printerSettingsReachTheScheduler()
{
    QFETCH(std::function<void(QPrinter&)>, choose);
    QFETCH(QString, attribute);
    QFETCH(QString, value);

    QPrinter printer(QPrinter::HighResolution);
    choose(printer);
    const int before = NewestJobId();
    PrintAsTheWindowDoes(printer, {QStringLiteral("Details der Quotientlingsberechnung:")});
    // Waited for to the end, so that its paper cannot turn up in the next
    // test.
    QMap<QString, QString> job;
    QTRY_VERIFY2_WITH_TIMEOUT(FinishedJobAfter(before, job), qPrintable(Describe(job)), 30000);
    QCOMPARE(job.value(attribute), value);
}

void PrintTest::longReportGoesOnAsManyPagesAsItNeeds()
{
    QPrinter printer(QPrinter::HighResolution);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    const int lineHeight = QFontMetrics(font, &printer).lineSpacing();
    QPageLayout printable = printer.pageLayout();
    printable.setMargins(printable.minimumMargins());
    const int textHeight = printable.paintRectPixels(printer.resolution()).height() -
                           printer.logicalDpiY() * 3 / 2 - printer.logicalDpiY();
    // Page margins of Qt's own must not take lines away from a page.
    printer.setPageMargins(QMarginsF(40, 40, 40, 40), QPageLayout::Millimeter);
    const int perPage = textHeight / lineHeight;
    QVERIFY(perPage > 11);

    const QStringList before = PdfFiles();
    PrintAsTheWindowDoes(printer, NumberedLines(2 * perPage + 1));
    const QString pdf = WaitForNewPdf(before);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(JobTitle(pdf), QStringLiteral("Quotientling-Details"));
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    // Every page starts at the top margin, the last one too.
    const QPointF first = FirstWordCorner(pdf, 1);
    QCOMPARE(FirstWordCorner(pdf, 3), first);
}

void PrintTest::everyLineIsPrintedOnceAcrossPageBreaks_data()
{
    // Pages of one size, without margins of the paper's own, so that a page
    // holds a known number of lines.
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("one line") << 1 << 1;
    QTest::newRow("exactly one page") << -1 << 1;
    QTest::newRow("one line more") << -2 << 2;
    QTest::newRow("three pages") << -3 << 3;
}

void PrintTest::everyLineIsPrintedOnceAcrossPageBreaks()
{
    QFETCH(int, lineCount);
    QFETCH(int, pages);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("lines.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    const int perPage = (printer.height() - printer.logicalDpiY() * 5 / 2) / QFontMetrics(font, &printer).lineSpacing();
    if (lineCount == -1)
        lineCount = perPage;
    else if (lineCount == -2)
        lineCount = perPage + 1;
    else if (lineCount == -3)
        lineCount = 2 * perPage + 5;

    const QStringList lines = NumberedLines(lineCount);
    PrintAsTheWindowDoes(printer, lines);
    QCOMPARE(PdfInfo(printer.outputFileName(), QStringLiteral("Pages")), QString::number(pages));
    QStringList printed;
    for (int page = 1; page <= pages; ++page)
        printed << PageText(printer.outputFileName(), page);
    QCOMPARE(printed, lines);
}

void PrintTest::smallPages_data()
{
    QTest::addColumn<QSizeF>("paper");  // in points, no margins of its own
    QTest::addColumn<int>("linesOnPage");
    // 2.5 inches of margins and a sliver: no line fits.
    QTest::newRow("margins leave a sliver") << QSizeF(300, 2.5 * 72 + 6) << 0;
    // Margins larger than the page: the whole page is used, as a rich-edit
    // control does with an empty rectangle.
    QTest::newRow("margins swallow the page") << QSizeF(200, 100) << 7;
    QTest::newRow("a sliver of a page") << QSizeF(200, 8) << 0;
}

void PrintTest::smallPages()
{
    QFETCH(QSizeF, paper);
    QFETCH(int, linesOnPage);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = scratch.filePath(QStringLiteral("small.pdf"));
    QFile::remove(path);
    printer.setOutputFileName(path);
    QVERIFY(printer.setPageSize(QPageSize(paper, QPageSize::Point, QString(), QPageSize::ExactMatch)));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));

    const QStringList lines = NumberedLines(12);
    QElapsedTimer clock;
    clock.start();
    try {
        PrintAsTheWindowDoes(printer, lines);
        QVERIFY2(linesOnPage > 0, "printed on a page with no room for a line");
    } catch (const core::CoreError& error) {
        QCOMPARE(FromCore(error.message()), FromCore(core::kPageTooSmall));
        QCOMPARE(linesOnPage, 0);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY2(!QFileInfo(path).exists() || QFileInfo(path).size() == 0, "an aborted job left a document");
        return;
    }
    QCOMPARE(PageText(path, 1), lines.mid(0, linesOnPage));
}

void PrintTest::printerTakenAwayIsInvalid()
{
    const auto lpadmin = [](const QStringList& args) {
        QProcess process;
        process.start(QStringLiteral("lpadmin"), args);
        return process.waitForFinished(20000) && process.exitCode() == 0;
    };
    QVERIFY(lpadmin({QStringLiteral("-p"), QStringLiteral("Gone"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                     QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-E")}));
    QPrinter printer(QPrinterInfo::printerInfo(QStringLiteral("Gone")), QPrinter::HighResolution);
    QCOMPARE(printer.printerName(), QStringLiteral("Gone"));
    QVERIFY(lpadmin({QStringLiteral("-x"), QStringLiteral("Gone")}));

    const QStringList before = PdfFiles();
    try {
        PrintAsTheWindowDoes(printer, {QStringLiteral("Details der Quotientlingsberechnung:")});
        QFAIL("printed on a printer that is gone");
    } catch (const core::CoreError& error) {
        QCOMPARE(FromCore(error.message()), FromCore(core::kInvalidPrinter));
    }
    QCOMPARE(PdfFiles(), before);
}

void PrintTest::unwritableJobIsReported()
{
    // The job cannot even start: its document has nowhere to go.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.filePath(QStringLiteral("missing-folder/report.pdf")));
    try {
        PrintAsTheWindowDoes(printer, {QStringLiteral("Details der Quotientlingsberechnung:")});
        QFAIL("a job that could not start passed as printed");
    } catch (const core::CoreError& error) {
        QCOMPARE(FromCore(error.message()), FromCore(core::kReportNotPrinted));
    }

    // The user sees it in the error box of the print button.
    const int heardBefore = jobs->handedOver();
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(true, [&](QPrintDialog& dialog) {
        SendToFile(dialog, scratch.filePath(QStringLiteral("missing-folder/report.pdf")));
    });
    form->druckBtn->click();
    QTRY_VERIFY(answer.seen);
    QTRY_COMPARE(jobs->handedOver(), heardBefore + 1);
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kReportNotPrinted)});
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen().at(0).title, QCoreApplication::applicationName());
    QCOMPARE(answer.shown, 1);
}

void PrintTest::rejectingQueueIsReported()
{
    QVERIFY(RunOk(QStringLiteral("cupsreject"), {QStringLiteral("QuotientlingPDF")}));
    const auto acceptAgain = qScopeGuard([] { RunOk(QStringLiteral("cupsaccept"), {QStringLiteral("QuotientlingPDF")}); });

    const QStringList before = PdfFiles();
    const int jobBefore = NewestJobId(kAllPrintersUri);
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(true);
    form->druckBtn->click();
    QTRY_VERIFY(answer.seen);
    // The window's word on the hand-over, and the box it brings.
    QTRY_COMPARE_WITH_TIMEOUT(jobs->handedOver(), 1, 30000);
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kReportNotPrinted)});
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.seen().at(0).title, QCoreApplication::applicationName());
    QCOMPARE(answer.shown, 1);
    // Refused, the job never got a number, so nothing can come out of it.
    QCOMPARE(NewestJobId(kAllPrintersUri), jobBefore);
    QTRY_VERIFY(SchedulerSettled());
    QCOMPARE(PdfFiles(), before);
}

void PrintTest::windowKeepsWorkingWhileTheSchedulerIsSlow()
{
    // The scheduler stops answering as soon as the dialog closes; until it
    // goes on, the job is on its way and the window has to keep working.
    QVERIFY(Scheduler() > 0);
    QTemporaryDir temp;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });

    typeGrades(QStringLiteral("12"));
    const QStringList before = PdfFiles();
    ErrorBoxCatcher boxes;
    SchedulerPause pause(Scheduler());
    printWhileTheSchedulerStops(pause);
    if (QTest::currentTestFailed())
        return;

    // Typing goes on being worked out...
    QTest::keyClicks(form->Edit1, QStringLiteral("55"));
    QCOMPARE(form->gesamtLB->text(), QStringLiteral("4"));
    QCOMPARE(form->fuenfLB->text(), QStringLiteral("2"));
    // ...and a second job is refused while the first one is on its way.
    form->druckBtn->click();
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kPrintingInProgress)});
    QVERIFY2(!pause.wokeByWatchdog(), "the window stood still until the scheduler went on");

    // Meanwhile the rendered report waits in a temporary file only its owner
    // can read.
    QTRY_COMPARE(OpenFilesIn(temp.path()).size(), 1);
    const QFileInfo document(OpenFilesIn(temp.path()).at(0));
    QCOMPARE(document.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());

    pause.Resume();
    const QString pdf = WaitForNewPdf(before);
    QVERIFY2(!pdf.isEmpty(), "the job was lost");
    QCOMPARE(JobTitle(pdf), QStringLiteral("Quotientling-Details"));
    // Once the window has heard it was handed over, the temporary file is
    // gone and printing is open again.
    QTRY_COMPARE_WITH_TIMEOUT(jobs->handedOver(), 1, 30000);
    QVERIFY(OpenFilesIn(temp.path()).isEmpty());
    QVERIFY(QDir(temp.path()).isEmpty());
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kPrintingInProgress)});
    expectPrintingOpen(boxes);
}

// How long a box may take beyond its deadline on a loaded machine.
constexpr std::chrono::milliseconds kBoxMargin{3000};

void PrintTest::pausedQueueKeepsItsJobsAndPrintingOpen()
{
    // A paused queue (a printer out of paper, or switched off overnight)
    // takes jobs and keeps them. Printing is open again as soon as the
    // scheduler has a job; the jobs wait, through the window's end, and come
    // out once the queue goes on.
    QVERIFY(RunOk(QStringLiteral("cupsdisable"), {QStringLiteral("QuotientlingPDF")}));
    // Should a check fail, nothing of it is left to print into the next test.
    auto tidy = qScopeGuard([] {
        RunOk(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("QuotientlingPDF")});
        RunOk(QStringLiteral("cupsenable"), {QStringLiteral("QuotientlingPDF")});
    });

    typeGrades(QStringLiteral("12"));
    const QStringList before = PdfFiles();
    const int jobBefore = NewestJobId();
    const int threads = ThreadCount();
    ErrorBoxCatcher boxes;
    const auto waiting = [](int job) { return JobAttributes(job).value(QStringLiteral("job-state")) == QLatin1String("pending"); };
    QList<int> queued;
    for (int press = 1; press <= 2; ++press) {
        // Each press brings the dialog at once: the job before is with the
        // scheduler.
        printOnce(boxes);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(NewestJobId() > (queued.isEmpty() ? jobBefore : queued.last()));
        queued << NewestJobId();
        QVERIFY(waiting(queued.last()));
    }
    // Printing stays open while both wait, and nothing is said of them: the
    // window goes on asking after them (four more questions between the two
    // of them), which it would not for a job it had judged.
    const int asked = JobQuestionsOfTheWindow();
    QVERIFY(asked >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(JobQuestionsOfTheWindow() >= asked + 4, 30000);
    expectPrintingOpen(boxes);
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(jobs->followed(), 0);

    // Closing waits for none of them, and leaves them waiting once the
    // threads that followed them have ended.
    QElapsedTimer clock;
    clock.start();
    form.reset();
    QVERIFY2(clock.elapsed() < core::kQuitGrace.count(), qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(ThreadCount() <= threads, 10000);
    for (const int job : queued)
        QVERIFY2(waiting(job), qPrintable(Describe(JobAttributes(job))));

    QVERIFY(RunOk(QStringLiteral("cupsenable"), {QStringLiteral("QuotientlingPDF")}));
    for (const int job : queued)
        QTRY_COMPARE_WITH_TIMEOUT(JobAttributes(job).value(QStringLiteral("job-state")), QStringLiteral("completed"), 60000);
    tidy.dismiss();
    QStringList printed;
    QTRY_COMPARE_WITH_TIMEOUT(int((printed = PdfFiles()).size() - before.size()), 2, 30000);
    for (const QString& name : printed)
        if (!before.contains(name))
            QCOMPARE(JobTitle(QDir(PdfOut()).filePath(name)), QStringLiteral("Quotientling-Details"));
}

void PrintTest::followingAWaitingJobEndsWithoutCancellingIt_data()
{
    // How a job may wait for longer than it is followed, and what lets it go
    // on again.
    QTest::addColumn<QStringList>("pause");
    QTest::addColumn<QString>("holdUntil");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("goOn");
    QTest::newRow("paused queue") << QStringList{"cupsdisable", "QuotientlingPDF"} << QString() << "pending"
                                  << QStringList{"cupsenable", "QuotientlingPDF"};
    QTest::newRow("held job") << QStringList() << "indefinite" << "pending-held"
                              << QStringList{"lp", "-i", "JOB", "-H", "resume"};
}

void PrintTest::followingAWaitingJobEndsWithoutCancellingIt()
{
    QFETCH(QStringList, pause);
    QFETCH(QString, holdUntil);
    QFETCH(QString, state);
    QFETCH(QStringList, goOn);
    if (!pause.isEmpty())
        QVERIFY(RunOk(pause.at(0), pause.mid(1)));
    // Should a check fail, the queue still goes on and the job is not left
    // to print into the next test.
    int job = 0;
    const auto tidy = qScopeGuard([&] {
        if (job > 0 && JobAttributes(job).value(QStringLiteral("job-state")) != QLatin1String("completed"))
            RunOk(QStringLiteral("cancel"), {QString::number(job)});
        RunOk(QStringLiteral("cupsenable"), {QStringLiteral("QuotientlingPDF")});
    });

    QBuffer document;
    QVERIFY(document.open(QIODevice::ReadWrite));
    {
        QPdfWriter writer(&document);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Details der Quotientlingsberechnung:"));
    }
    QVERIFY(document.seek(0));
    std::vector<ui::CupsOption> options;
    if (!holdUntil.isEmpty())
        options.push_back({"job-hold-until", holdUntil.toStdString()});
    const std::atomic<bool> keepOn = false;
    job = ui::SubmitPdfToCups("QuotientlingPDF", "Quotientling-Details", options, document, keepOn);
    QVERIFY(job > 0);
    QCOMPARE(JobAttributes(job).value(QStringLiteral("job-state")), state);

    // Following ends at its deadline without a word, and the job waits on.
    constexpr std::chrono::milliseconds limit{2000};
    QElapsedTimer clock;
    clock.start();
    try {
        ui::FollowCupsJob("QuotientlingPDF", job, keepOn, limit);
    } catch (const core::CoreError& error) {
        QFAIL(qPrintable(FromCore(error.message())));
    }
    QVERIFY2(clock.elapsed() >= limit.count() && clock.elapsed() < (limit + kBoxMargin).count(),
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(JobAttributes(job).value(QStringLiteral("job-state")), state);

    goOn.replaceInStrings(QStringLiteral("JOB"), QString::number(job));
    QVERIFY(RunOk(goOn.at(0), goOn.mid(1)));
    QTRY_COMPARE_WITH_TIMEOUT(JobAttributes(job).value(QStringLiteral("job-state")), QStringLiteral("completed"), 60000);
}

void PrintTest::closingWhileTheSchedulerIsSilentEndsTheJob()
{
    // A window closed while the scheduler does not answer gives the job up
    // instead of waiting for it for ever.
    QVERIFY(Scheduler() > 0);
    QTemporaryDir temp;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });
    SchedulerPause pause(Scheduler());
    printWhileTheSchedulerStops(pause);
    if (QTest::currentTestFailed())
        return;
    // The job is on its way: its document is held open for the scheduler.
    QTRY_COMPARE(OpenFilesIn(temp.path()).size(), 1);
    QElapsedTimer clock;
    clock.start();
    form.reset();
    QVERIFY2(clock.elapsed() < (core::kQuitGrace + kBoxMargin).count(), qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(!pause.wokeByWatchdog(), "closing waited for the scheduler");
    QCOMPARE(jobs->handedOver(), 0);
    // Whatever the scheduler still makes of it must not print into the next
    // test.
    pause.Resume();
    QVERIFY(RunOk(QStringLiteral("cancel"), {QStringLiteral("-a")}));
}

// Run on its own (private-cups.sh ... schedulerGoneAfterTheDialog): it ends
// the scheduler.
void PrintTest::schedulerGoneAfterTheDialog()
{
    if (qEnvironmentVariableIsEmpty("QUOTIENTLING_MAY_END_SCHEDULER"))
        QSKIP("ends the scheduler; run on its own");
    QVERIFY(Scheduler() > 0);
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(true, [&](QPrintDialog& dialog) {
        connect(&dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), &dialog, [] {
            ::kill(Scheduler(), SIGTERM);
            QElapsedTimer clock;
            clock.start();
            while (SchedulerAnswers() && clock.elapsed() < 20000)
                QThread::msleep(100);
        });
    });
    form->druckBtn->click();
    QTRY_VERIFY(answer.seen);
    QVERIFY(!SchedulerAnswers());
    QTRY_COMPARE_WITH_TIMEOUT(jobs->handedOver(), 1, 60000);
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kReportNotPrinted)});
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    QCOMPARE(answer.shown, 1);
}

void PrintTest::silentSchedulerAtThePress()
{
    // The scheduler has stopped answering before the press: the window asks
    // it without waiting for it, keeps working, and says so within the
    // look-up's deadline instead of blaming a missing default printer.
    QVERIFY(Scheduler() > 0);
    typeGrades(QStringLiteral("12"));
    ErrorBoxCatcher boxes;
    auto answer = std::make_unique<PrintDialogAnswer>(false);
    SchedulerPause pause(Scheduler());
    pause.Stop();
    QElapsedTimer clock;
    clock.start();
    form->druckBtn->click();
    QVERIFY2(clock.elapsed() < core::kDefaultPrinterLookUpLimit.count(), "the press waited for the scheduler");
    typeAndSeeItWorkedOut(QStringLiteral("55"));
    QCOMPARE(form->fuenfLB->text(), QStringLiteral("2"));
    // A second press while the scheduler is being asked is turned away like
    // one while a job runs.
    form->druckBtn->click();
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kPrintingInProgress)});

    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 2, (core::kDefaultPrinterLookUpLimit + kBoxMargin).count());
    QVERIFY2(clock.elapsed() < (core::kDefaultPrinterLookUpLimit + kBoxMargin).count(),
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.texts().at(1), ErrorText(core::kPrintServiceNotAnswering));
    QCOMPARE(boxes.seen().at(1).icon, QMessageBox::Critical);
    QVERIFY2(!answer->seen, "the print dialog came up without the scheduler");
    typeAndSeeItWorkedOut(QStringLiteral("3"));
    QVERIFY2(!pause.wokeByWatchdog(), "the window stood still until the scheduler went on");

    // Once it answers again, printing goes on as before.
    answer.reset();
    pause.Resume();
    expectPrintingOpen(boxes);
    QCOMPARE(boxes.texts(), QStringList({ErrorText(core::kPrintingInProgress), ErrorText(core::kPrintServiceNotAnswering)}));
}

void PrintTest::schedulerFallingSilentInTheDialog()
{
    // The scheduler stops while the dialog is open; pressing "Drucken" makes
    // Qt ask it on the window's thread, which may hold the window only for
    // a bounded time, and nothing is printed.
    QVERIFY(Scheduler() > 0);
    typeGrades(QStringLiteral("12"));
    const QStringList before = PdfFiles();
    const int jobBefore = NewestJobId(kAllPrintersUri);
    ErrorBoxCatcher boxes;
    SchedulerPause pause(Scheduler());
    QElapsedTimer clock;
    PrintDialogAnswer answer(true, [&](QPrintDialog&) {
        pause.Stop();
        clock.start();
    });
    form->druckBtn->click();
    QTRY_VERIFY(answer.seen);
    // Qt 6.4 asks three times when "Drucken" is pressed; each question
    // after the first that was given up costs libcups' fixed wait.
    const auto deadline =
        core::kContinueWait + core::kWindowSchedulerSilenceLimit + 2 * (core::kContinueWait + core::kSchedulerPoll) + kBoxMargin;
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.texts().isEmpty(), deadline.count());
    QVERIFY2(clock.elapsed() < deadline.count(), qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kPrintServiceNotAnswering)});
    // The scheduler is still silent, and the window works.
    typeAndSeeItWorkedOut(QStringLiteral("55"));
    QVERIFY2(!pause.wokeByWatchdog(), "the window stood still until the scheduler went on");
    pause.Resume();
    // No job went out: printing is open at once, and once the scheduler has
    // caught up it has no job and no new paper.
    expectPrintingOpen(boxes);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kPrintServiceNotAnswering)});
    QCOMPARE(jobs->handedOver(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(SchedulerSettled(), 30000);
    QCOMPARE(NewestJobId(kAllPrintersUri), jobBefore);
    QCOMPARE(PdfFiles(), before);
}

void PrintTest::jobTheSchedulerDoesNotPrintIsReported_data()
{
    // Jobs the scheduler takes and then throws away: the dialog's choice
    // that leaves no page of a one-page report, and a printer whose filter
    // fails.
    QTest::addColumn<std::function<void(QPrintDialog&)>>("choose");
    using Choice = std::function<void(QPrintDialog&)>;
    QTest::newRow("even pages of one page") << Choice([](QPrintDialog& dialog) {
        auto* pageSet = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
        QVERIFY(pageSet);
        const int even = pageSet->findText(QStringLiteral("Gerade Seiten"));
        QVERIFY2(even >= 0, qPrintable(pageSet->itemText(1)));
        pageSet->setCurrentIndex(even);
    });
    QTest::newRow("filter fails") << Choice(ChooseBrokenQueue);
}

void PrintTest::jobTheSchedulerDoesNotPrintIsReported()
{
    QFETCH(std::function<void(QPrintDialog&)>, choose);

    QVERIFY(addBrokenQueue());
    const auto removeQueue = qScopeGuard([] { RunOk(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Broken")}); });

    typeGrades(QStringLiteral("12"));
    const QStringList before = PdfFiles();
    const int jobBefore = NewestJobId(kAllPrintersUri);
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(true, choose);
    form->druckBtn->click();
    QTRY_VERIFY(answer.seen);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{ErrorText(core::kReportNotPrinted)}, 60000);
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    // The scheduler took the job and then failed it.
    const int jobId = NewestJobId(kAllPrintersUri);
    QVERIFY(jobId > jobBefore);
    const QMap<QString, QString> job = JobAttributes(jobId);
    QVERIFY2(QStringList({"aborted", "canceled"}).contains(job.value(QStringLiteral("job-state"))), qPrintable(Describe(job)));
    // The virtual printer may put out a blank page for a job whose filters
    // failed, but never the report; what it puts out is out once the
    // scheduler is done.
    QTRY_VERIFY_WITH_TIMEOUT(SchedulerSettled(), 30000);
    QCOMPARE(jobs->followed(), 1);
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kReportNotPrinted)});
    for (const QString& name : PdfFiles())
        if (!before.contains(name))
            QVERIFY2(JobTitle(QDir(PdfOut()).filePath(name)) != QLatin1String("Quotientling-Details"), qPrintable(name));
    // Nothing of it is left waiting in the queue, and printing is open again.
    QCOMPARE(RunOk(QStringLiteral("lpstat"), {QStringLiteral("-o")}) ? Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}) : QStringLiteral("lpstat failed"),
             QString());
    expectPrintingOpen(boxes);
}

void PrintTest::jobsFollowedTogetherAreEachReported()
{
    // Two jobs wait in a paused queue that aborts a job whose filter fails;
    // once it goes on, each of them is reported as not printed.
    QVERIFY(addBrokenQueue({QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")}));
    const auto removeQueue = qScopeGuard([] { RunOk(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Broken")}); });
    QVERIFY(RunOk(QStringLiteral("cupsdisable"), {QStringLiteral("Broken")}));

    typeGrades(QStringLiteral("12"));
    int newest = NewestJobId(kAllPrintersUri);
    ErrorBoxCatcher boxes;
    for (int press = 1; press <= 2; ++press) {
        printOnce(boxes, ChooseBrokenQueue);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(NewestJobId(kAllPrintersUri) > newest);
        newest = NewestJobId(kAllPrintersUri);
    }
    QVERIFY(RunOk(QStringLiteral("cupsenable"), {QStringLiteral("Broken")}));
    // Once the window has heard the end of both, nothing more can come.
    QTRY_COMPARE_WITH_TIMEOUT(jobs->followed(), 2, 60000);
    QCOMPARE(boxes.texts(), QStringList(2, ErrorText(core::kReportNotPrinted)));
}

// Run against a scheduler without any printer (private-cups.sh --no-printer).
void PrintTest::noDefaultPrinter()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("needs a scheduler without printers");
    ErrorBoxCatcher boxes;
    PrintDialogAnswer answer(false);
    form->druckBtn->click();
    QTRY_VERIFY(!boxes.texts().isEmpty());
    QCOMPARE(boxes.texts(), QStringList{ErrorText(core::kNoDefaultPrinter)});
    QCOMPARE(boxes.seen().at(0).icon, QMessageBox::Critical);
    // The next press is answered only after everything of this one.
    form->druckBtn->click();
    QTRY_COMPARE(boxes.texts().size(), 2);
    QCOMPARE(boxes.texts(), QStringList(2, ErrorText(core::kNoDefaultPrinter)));
    QVERIFY2(!answer.seen, "the print dialog came up without a printer");
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app, argv[0]);
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "print_test.moc"

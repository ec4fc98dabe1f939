#include "print_job.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <QDir>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryFile>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/page_layout.h"
#include "core/print_policy.h"
#include "utf16_text.h"
#include "report_printer.h"

namespace ui {

namespace {

[[noreturn]] void Fail(std::string_view message) { throw core::CoreError(std::string(message)); }

// Qt's CUPS print dialog keeps the job options of its properties dialog (page
// set, pages per sheet, banners, hold, priority and the printer's own
// settings) as name/value pairs under this engine property (PPK_CupsOptions
// of Qt's private CUPS support).
constexpr auto kQtCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The page as the dialog chose it, with the printer's unprintable edges as
// its only margins: the report margins are measured from there, and the
// margins of Qt's page layout (10 pt by default, or whatever was typed into
// the properties dialog) must not move the report.
QPageLayout PrintableLayout(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    return layout;
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

std::vector<CupsOption> JobOptions(const QPrinter& printer, const QPageLayout& layout)
{
    std::vector<CupsOption> options;
    const auto set = [&](std::string name, std::string value) {
        options.push_back({std::move(name), std::move(value)});
    };
    set("media", Utf8(layout.pageSize().key()));
    const int copies = std::max(printer.copyCount(), 1);
    set("copies", std::to_string(copies));
    if (copies > 1)
        set("multiple-document-handling", printer.collateCopies() ? "separate-documents-collated-copies"
                                                                  : "separate-documents-uncollated-copies");
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: set("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        set("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: set("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: set("sides", "two-sided-short-edge"); break;
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        set("outputorder", "reverse");
    if (printer.colorMode() == QPrinter::GrayScale)
        set("print-color-mode", "monochrome");

    const QStringList chosen = printer.printEngine()->property(kQtCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
        // An empty value is Qt's way of leaving an option unset.
        if (chosen[i + 1].isEmpty())
            continue;
        // The report is always printed whole.
        if (chosen[i] == QLatin1String("page-ranges"))
            continue;
        set(Utf8(chosen[i]), Utf8(chosen[i + 1]));
    }
    return options;
}

void SetUp(QPdfWriter& writer, const PrintRequest& request)
{
    writer.setTitle(FromUtf8(core::kPrintJobName));
    writer.setResolution(request.resolution);
    writer.setPageLayout(request.layout);
}

}  // namespace

PrintRequest MakePrintRequest(const QPrinter& printer, const QStringList& lines)
{
    // Whether the scheduler still knows the printer is asked by the job: a
    // slow scheduler must not hold up the window.
    if (!printer.isValid())
        Fail(core::kInvalidPrinter);
    PrintRequest request;
    request.lines = lines;
    request.layout = PrintableLayout(printer);
    request.resolution = printer.resolution();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        request.outputFile = printer.outputFileName();
        return request;
    }
    request.destination = Utf8(printer.printerName());
    request.options = JobOptions(printer, request.layout);
    return request;
}

int HandOverPrintJob(const PrintRequest& request, const std::atomic<bool>& abandon)
{
    if (!request.outputFile.isEmpty()) {
        QPdfWriter writer(request.outputFile);
        SetUp(writer, request);
        RenderReport(writer, request.lines);
        return 0;
    }

    // Readable by this user only, and removed when the job is handed over.
    QTemporaryFile document(QDir::temp().filePath(QStringLiteral("quotientling-XXXXXX.pdf")));
    if (!document.open())
        Fail(core::kReportNotPrinted);
    {
        QPdfWriter writer(&document);
        SetUp(writer, request);
        RenderReport(writer, request.lines);
    }
    if (!document.isOpen() && !document.open())
        Fail(core::kReportNotPrinted);
    if (!document.seek(0))
        Fail(core::kReportNotPrinted);
    return SubmitPdfToCups(request.destination, std::string(core::kPrintJobName), request.options, document, abandon);
}

namespace {

// The user's message of a failed step, empty when it went well.
template <class Step>
std::string FailureOf(Step step)
{
    try {
        step();
    } catch (const core::CoreError& failure) {
        return failure.message();
    } catch (...) {
        return std::string(core::kReportNotPrinted);
    }
    return {};
}

}  // namespace

// What the worker shares with its PrintJob, which may go first.
struct PrintJob::Shared {
    std::atomic<bool> abandon = false;
    std::mutex mutex;
    std::condition_variable changed;
    bool handedOver = false;     // guarded by mutex
    bool done = false;           // guarded by mutex
    PrintJob* owner = nullptr;   // guarded by mutex; null once it is gone

    // Posted to the owner's thread; Qt drops it should the owner be deleted
    // before it is delivered.
    void Tell(Report PrintJob::*report, const std::string& error)
    {
        if (owner)
            QMetaObject::invokeMethod(
                owner, [owner = owner, report, error] { (owner->*report)(*owner, error); }, Qt::QueuedConnection);
    }
};

PrintJob::PrintJob(PrintRequest request, Report handedOver, Report followed)
    : shared_(std::make_shared<Shared>()), handedOver_(std::move(handedOver)), followed_(std::move(followed))
{
    shared_->owner = this;
    worker_ = std::thread([shared = shared_](PrintRequest request) {
        const std::string destination = request.destination;
        int job = 0;
        std::string error = FailureOf([&] { job = HandOverPrintJob(request, shared->abandon); });
        // Following needs the printer's name alone, and may take long.
        request = PrintRequest();
        {
            const std::lock_guard lock(shared->mutex);
            shared->handedOver = true;
            shared->done = !error.empty();
            shared->Tell(&PrintJob::handedOver_, error);
            shared->changed.notify_all();
        }
        if (!error.empty())
            return;
        // A job the scheduler took may still fail in its filters or on the
        // printer, and it says so only in the job's state.
        if (job != 0)
            error = FailureOf([&] { FollowCupsJob(destination, job, shared->abandon); });
        const std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->Tell(&PrintJob::followed_, error);
        shared->changed.notify_all();
    }, std::move(request));
}

PrintJob::~PrintJob()
{
    std::unique_lock lock(shared_->mutex);
    shared_->owner = nullptr;
    shared_->abandon = true;
    // Following is never waited for: it ends within a poll by itself.
    shared_->changed.wait_for(lock, core::kQuitGrace, [this] { return shared_->handedOver; });
    const bool done = shared_->done;
    lock.unlock();
    if (done)
        worker_.join();
    else
        worker_.detach();
}

}  // namespace ui

#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cups_job.h"

class QPrinter;

namespace ui {

// Everything one print job needs, copied from the printer the dialog set up,
// so that the job never touches that QPrinter (it belongs to the GUI thread).
struct PrintRequest {
    QStringList lines;
    // Page size and orientation the dialog chose; its margins are the
    // printer's unprintable edges, whatever margins the dialog holds.
    QPageLayout layout;
    int resolution = 1200;
    // A PDF file to write instead of a printer, when the printer was set to
    // one (never offered to the user: the dialog hides printing to a file).
    QString outputFile;
    // The CUPS destination and the job options the dialog chose.
    std::string destination;
    std::vector<CupsOption> options;
};

// Copies the job from `printer`, without asking the scheduler anything.
// Throws core::CoreError(kInvalidPrinter) when Qt found the printer unusable.
// GUI thread only.
PrintRequest MakePrintRequest(const QPrinter& printer, const QStringList& lines);

// Renders the report into a private temporary PDF, hands it to the
// scheduler as one job named "Quotientling-Details" (or writes the output
// file) and follows the job until it is printed (FollowCupsJob). Throws
// core::CoreError with the user's message on every failure. Blocks; any
// thread. Setting `abandon` gives up on a scheduler that keeps silent and
// leaves a job that was handed over to the scheduler.
void RunPrintJob(const PrintRequest& request, const std::atomic<bool>& abandon);

// Both in one, blocking the calling thread.
void PrintReport(const QPrinter& printer, const QStringList& lines);

// Runs one print job on a thread of its own, so the windows keep answering
// while the scheduler takes its time. `finished` is called on the thread that
// started the job, with the error message, or an empty one when the job was
// printed.
class PrintJob : public QObject {
public:
    using Finished = std::function<void(const std::string& error)>;

    PrintJob(PrintRequest request, Finished finished);
    // Lets a running hand-over end, so that quitting loses no job half sent,
    // but gives up on a scheduler that keeps silent and leaves its thread
    // behind after a few seconds, so that quitting never hangs on it either.
    // `finished` is not called any more.
    ~PrintJob() override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    Finished finished_;
};

}  // namespace ui

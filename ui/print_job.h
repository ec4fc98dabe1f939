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

// Renders the report into a private temporary PDF and hands it to the
// scheduler as one job named "Quotientling-Details" (or writes the output
// file). Returns the scheduler's number of the job, 0 for a file. Throws
// core::CoreError with the user's message on every failure. Blocks; any
// thread. Setting `abandon` gives up on a scheduler that keeps silent.
int HandOverPrintJob(const PrintRequest& request, const std::atomic<bool>& abandon);

// Runs one print job on a thread of its own, so the windows keep answering
// while the scheduler takes its time: first the hand-over, then following
// the job in the background until the scheduler is done with it, so that one
// it throws away is reported. The callbacks are called on the thread that
// started the job:
// - `handedOver` once the scheduler has the job (or the file is written),
//   with an empty message, or with the user's message when it will not get
//   it, and then nothing more;
// - `followed` after a hand-over that went well, once following the job is
//   over (at once for a file): with the user's message when the scheduler
//   did not print it, with an empty one when it did, or when following
//   ended without an outcome (core::kJobOutcomeLimit), the job left where
//   it is.
class PrintJob : public QObject {
public:
    using Report = std::function<void(PrintJob& job, const std::string& error)>;

    PrintJob(PrintRequest request, Report handedOver, Report followed);
    // Lets a running hand-over end, so that quitting loses no job half sent,
    // but gives up on a scheduler that keeps silent and leaves its thread
    // behind after a few seconds, so that quitting never hangs on it either.
    // Following ends at once, leaving the job where it is. The callbacks are
    // not called any more.
    ~PrintJob() override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    Report handedOver_;
    Report followed_;
};

}  // namespace ui

#include "print_job.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/print_policy.h"
#include "report_printer.h"

namespace win32 {

void RunPrintJob(const PrintRequest& request)
{
    // Made here, not by the dialog: for a printer behind a network spooler
    // even the device context waits for the spooler's answers.
    const PrinterDc printer = MakePrinterDc(request.printer);
    if (!printer)
        throw core::CoreError(std::string(core::kInvalidPrinter));
    PrintReport(printer.get(), request.lines);
}

struct PrintJob::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;     // guarded by mutex
    std::string error;     // guarded by mutex
    HWND window = nullptr; // guarded by mutex; null once nobody waits for the job
    UINT message = 0;
};

PrintJob::PrintJob(Job job, HWND window, UINT message) : shared_(std::make_shared<Shared>())
{
    shared_->window = window;
    shared_->message = message;
    worker_ = std::thread([shared = shared_, job = std::move(job)] {
        std::string error;
        try {
            job();
        } catch (const core::CoreError& failure) {
            error = failure.message();
        } catch (...) {
            error = std::string(core::kReportNotPrinted);
        }
        const std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->error = std::move(error);
        if (shared->window)
            ::PostMessageW(shared->window, shared->message, 0, 0);
        shared->ended.notify_all();
    });
}

PrintJob::~PrintJob()
{
    std::unique_lock lock(shared_->mutex);
    shared_->window = nullptr;
    const bool ended = shared_->ended.wait_for(lock, core::kQuitGrace, [this] { return shared_->done; });
    lock.unlock();
    if (ended)
        worker_.join();
    else
        worker_.detach();
}

std::string PrintJob::Error() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

}  // namespace win32

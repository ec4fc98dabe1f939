#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "print_dialog.h"

namespace win32 {

// Everything one print job needs, copied on the window's thread, so that the
// job never touches the dialog's settings blocks or the report control.
struct PrintRequest {
    JobPrinter printer;
    std::vector<std::string> lines;
};

// Makes the printer's device context and prints the report on it as one job.
// Throws core::CoreError with the user's message on every failure. Blocks for
// as long as the spooler takes; any thread.
void RunPrintJob(const PrintRequest& request);

// Runs one print job on a thread of its own, so that the windows keep
// answering while the spooler takes its time. Once the job has ended,
// `message` is posted to `window`, whose thread then reads Error().
class PrintJob {
public:
    // Throws core::CoreError with the user's message when the job fails.
    using Job = std::function<void()>;

    PrintJob(Job job, HWND window, UINT message);
    // Lets a running job end, so that quitting loses no job half sent, but
    // gives up on a spooler that keeps silent and leaves its thread behind
    // after a few seconds, so that quitting never hangs on it either. Nothing
    // is posted any more.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The message for a failed job, empty for one handed over whole; read
    // once the job has ended.
    std::string Error() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace win32

#pragma once

#include <atomic>
#include <string>
#include <vector>

class QIODevice;

namespace ui {

struct CupsOption {
    std::string name;
    std::string value;
};

// Hands a PDF document to the CUPS scheduler (the one cupsServer() names:
// CUPS_SERVER, the user's client.conf or the local one) as one job titled
// `title` on `destination` ("printer" or "printer/instance") with `options`.
// Blocks until the scheduler has taken the whole document or refused it, or
// has been silent for a minute, or `abandon` is set while it is silent.
// Throws core::CoreError with kInvalidPrinter when the scheduler does not
// know the printer, and with kReportNotPrinted on every other failure, after
// cancelling a job that was already created. Safe on any thread: libcups
// keeps its state per thread.
void SubmitPdfToCups(const std::string& destination, const std::string& title,
                     const std::vector<CupsOption>& options, QIODevice& document,
                     const std::atomic<bool>& abandon);

}  // namespace ui

#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "core/print_policy.h"

class QIODevice;

namespace ui {

struct CupsOption {
    std::string name;
    std::string value;
};

// Hands a PDF document to the CUPS scheduler (the one cupsServer() names:
// CUPS_SERVER, the user's client.conf or the local one) as one job titled
// `title` on `destination` ("printer" or "printer/instance") with `options`,
// and returns the job's number. Blocks until the scheduler has taken the
// whole document or refused it, or has been silent for
// core::kHandOverSilenceLimit, or `abandon` is set while it is silent.
// Throws core::CoreError with kInvalidPrinter when the scheduler does not
// know the printer, and with kReportNotPrinted on every other failure, after
// cancelling a job that was already created. Safe on any thread: libcups
// keeps its state per thread.
int SubmitPdfToCups(const std::string& destination, const std::string& title,
                    const std::vector<CupsOption>& options, QIODevice& document,
                    const std::atomic<bool>& abandon);

// Follows job `job` on `destination` until the scheduler is done with it,
// looking every core::kJobStatePoll. Returns once it is completed (or gone
// from the scheduler's history, its outcome unknown). Throws
// core::CoreError(kReportNotPrinted) when it was aborted or cancelled, or
// stopped for its errors: it is cancelled then, so that it cannot come out
// after the user was told it did not. Returns, leaving the job where it is
// and saying nothing, when it is still waiting after `limit` (pending, held
// or processing), and at once when `abandon` is set.
void FollowCupsJob(const std::string& destination, int job, const std::atomic<bool>& abandon,
                   std::chrono::milliseconds limit = core::kJobOutcomeLimit);

}  // namespace ui

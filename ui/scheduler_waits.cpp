#include "scheduler_waits.h"

#include "core/print_policy.h"
#include "cups_library.h"

namespace ui {

namespace {

struct Watch {
    core::SchedulerSilence silence;
    std::chrono::milliseconds limit{0};
};

// Per thread, as libcups keeps its connection; it outlives every connection
// of the thread, which libcups closes when the thread ends.
thread_local Watch watch;

int KeepWaiting(http_t*, void*) { return core::KeepWaitingForScheduler(watch.silence, watch.limit) ? 1 : 0; }

}  // namespace

bool BoundSchedulerWaits(std::chrono::milliseconds limit)
{
    watch = Watch{{}, limit};
    const CupsLibrary* cups = LoadCupsLibrary();
    if (!cups || !cups->cupsConnect)
        return false;
    // Set again on every call: libcups replaces the connection, with its own
    // waits, once the scheduler has closed it.
    http_t* http = cups->cupsConnect();
    if (!http)
        return false;
    cups->httpSetTimeout(http, std::chrono::duration<double>(core::kSchedulerPoll).count(), &KeepWaiting, nullptr);
    return true;
}

bool SchedulerWentSilent() { return watch.silence.gaveUp; }

}  // namespace ui

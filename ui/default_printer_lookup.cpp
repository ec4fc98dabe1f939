#include "default_printer_lookup.h"

#include <mutex>
#include <thread>

#include "core/print_policy.h"
#include "cups_library.h"
#include "scheduler_waits.h"

namespace ui {

namespace {

// The default as libcups works it out (LPDEST or PRINTER, the lpoptions
// files, then the scheduler's default), as Qt's print dialog will.
DefaultPrinter AskScheduler()
{
    const CupsLibrary* cups = LoadCupsLibrary();
    if (!cups)
        return DefaultPrinter::None;
    BoundSchedulerWaits(core::kDefaultPrinterLookUpLimit);
    cups_dest_t* dest = cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest) {
        cups->cupsFreeDests(1, dest);
        return DefaultPrinter::Set;
    }
    return SchedulerWentSilent() ? DefaultPrinter::NotAnswering : DefaultPrinter::None;
}

}  // namespace

// What the asking thread shares with its look-up, which may go first.
struct DefaultPrinterLookUp::Shared {
    std::mutex mutex;
    DefaultPrinterLookUp* owner = nullptr;  // guarded by mutex; null once it is gone
};

DefaultPrinterLookUp::DefaultPrinterLookUp(Answered answered)
    : shared_(std::make_shared<Shared>()), answered_(std::move(answered))
{
    shared_->owner = this;
    // Should libcups wait longer than it is told (its waits cannot all be
    // bounded from outside), the window stops waiting anyway.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Answer(DefaultPrinter::NotAnswering); });
    deadline_.start(core::kDefaultPrinterLookUpLimit + core::kSchedulerPoll);
    // Left to end on its own: it is never waited for.
    std::thread([shared = shared_] {
        const DefaultPrinter answer = AskScheduler();
        const std::lock_guard lock(shared->mutex);
        // Posted to the owner's thread; Qt drops it should the owner be
        // deleted before it is delivered.
        if (DefaultPrinterLookUp* owner = shared->owner)
            QMetaObject::invokeMethod(owner, [owner, answer] { owner->Answer(answer); }, Qt::QueuedConnection);
    }).detach();
}

DefaultPrinterLookUp::~DefaultPrinterLookUp()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->owner = nullptr;
}

void DefaultPrinterLookUp::Answer(DefaultPrinter answer)
{
    if (done_)
        return;
    done_ = true;
    deadline_.stop();
    answered_(answer);
}

}  // namespace ui

#pragma once

#include <chrono>

namespace ui {

// Bounds every wait of libcups on the calling thread's own connection to the
// scheduler, the one its convenience functions and Qt's print support use:
// once the scheduler has kept silent for `limit` in all, each further
// question of the same series is given up after one poll
// (core::KeepWaitingForScheduler). Starts a new watch, so that
// SchedulerWentSilent() tells whether a question was given up from here on.
// Opens that connection if there is none yet. Returns false when it cannot be
// bounded (libcups or its connection missing); its waits are then libcups'
// own, a minute each.
bool BoundSchedulerWaits(std::chrono::milliseconds limit);

// Whether a question to the scheduler on this thread was given up for silence
// since BoundSchedulerWaits.
bool SchedulerWentSilent();

}  // namespace ui

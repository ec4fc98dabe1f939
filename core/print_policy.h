#pragma once

#include <chrono>

// How long printing waits for the print scheduler, and how it judges what the
// scheduler made of a job. Every wait of the program on the scheduler is
// bounded by one of these.
namespace core {

using std::chrono::milliseconds;

// The look-up of the default printer that comes before the print dialog:
// a scheduler silent for longer does not answer at all, as far as the user
// is concerned.
inline constexpr milliseconds kDefaultPrinterLookUpLimit{4000};

// Silence the window accepts, all told, while the toolkit's print dialog
// asks the scheduler on the window's own thread; after that every further
// question of the same step is given up after one poll.
inline constexpr milliseconds kWindowSchedulerSilenceLimit{2000};
// How often a silent scheduler is looked at.
inline constexpr milliseconds kSchedulerPoll{100};
// libcups' own wait for a silent scheduler's "100 Continue" before each
// question, which nothing outside libcups can shorten: every question to a
// stopped scheduler costs at least this.
inline constexpr milliseconds kContinueWait{1000};

// Handing a job over runs on a thread of its own and may wait longer.
inline constexpr milliseconds kHandOverSilenceLimit{60000};
inline constexpr milliseconds kConnectLimit{30000};
// Following a job the scheduler took, for the report of one it throws away:
// generous, a real printer may have a queue to work through first. A job
// still waiting after that stays in its queue; only the following ends.
inline constexpr milliseconds kJobOutcomeLimit{10 * 60 * 1000};
inline constexpr milliseconds kJobStatePoll{500};
// What quitting waits for a job still being handed over (never for one
// being followed).
inline constexpr milliseconds kQuitGrace{5000};

// The silence of the scheduler over a series of questions one thread asks
// it, as a timeout callback of libcups sees it: called once per
// kSchedulerPoll of silence.
struct SchedulerSilence {
    milliseconds heard{0};  // silence so far, all questions together
    bool gaveUp = false;    // a question was given up for silence
};

// Whether to go on waiting after one more poll of silence, with `limit` the
// silence allowed in all. Once one question has been given up every further
// one is given up at its first poll: a series of questions to a stopped
// scheduler costs `limit`, not `limit` each.
inline bool KeepWaitingForScheduler(SchedulerSilence& silence, milliseconds limit)
{
    if (!silence.gaveUp) {
        silence.heard += kSchedulerPoll;
        silence.gaveUp = silence.heard >= limit;
    }
    return !silence.gaveUp;
}

// Where a job stands, from its IPP job-state and whether its
// job-state-reasons hold "job-completed-with-errors", which the scheduler
// sets on a job whose filters failed (it stops such a job rather than
// ending it, unless the printer's error policy aborts it).
enum class JobProgress { Waiting, Printed, NotPrinted };

inline JobProgress JudgeJob(int ippJobState, bool completedWithErrors)
{
    switch (ippJobState) {
    case 9:                                   // completed
        return completedWithErrors ? JobProgress::NotPrinted : JobProgress::Printed;
    case 7:                                   // canceled
    case 8: return JobProgress::NotPrinted;   // aborted
    // Stopped for its errors, the job would wait for somebody to send it
    // again; stopped with its printer, it goes on when the printer does.
    case 6: return completedWithErrors ? JobProgress::NotPrinted : JobProgress::Waiting;
    // Pending, held and processing may still print, whatever reasons an
    // earlier try left on the job (a job sent again keeps them until it
    // runs), and so may a state this program does not know: such a job is
    // the user's and is never cancelled.
    default: return JobProgress::Waiting;
    }
}

}  // namespace core

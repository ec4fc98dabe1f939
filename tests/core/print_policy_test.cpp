#include "core/print_policy.h"

#include <gtest/gtest.h>

using std::chrono::milliseconds;

TEST(PrintPolicy, SilenceIsCountedOverTheWholeSeriesOfQuestions)
{
    // Polls of one question after another to a stopped scheduler: the
    // first question is given up once the limit is reached, every later
    // one at its first poll.
    core::SchedulerSilence silence;
    const milliseconds limit{500};
    for (int poll = 1; poll < 5; ++poll)
        EXPECT_TRUE(core::KeepWaitingForScheduler(silence, limit)) << poll;
    EXPECT_FALSE(silence.gaveUp);
    EXPECT_FALSE(core::KeepWaitingForScheduler(silence, limit));
    EXPECT_TRUE(silence.gaveUp);
    for (int question = 0; question < 3; ++question)
        EXPECT_FALSE(core::KeepWaitingForScheduler(silence, limit)) << question;
}

TEST(PrintPolicy, ShortSilencesAddUp)
{
    // Questions that each keep silent a while, answered in the end, use up
    // the same allowance: the window's thread is held for it only once.
    core::SchedulerSilence silence;
    const milliseconds limit{1000};
    int polls = 0;
    while (core::KeepWaitingForScheduler(silence, limit))
        ++polls;
    EXPECT_EQ(polls, limit / core::kSchedulerPoll - 1);
}

TEST(PrintPolicy, JobOutcomes)
{
    const struct {
        int state;
        bool withErrors;
        core::JobProgress progress;
    } cases[] = {
        {3, false, core::JobProgress::Waiting},     // pending
        {4, false, core::JobProgress::Waiting},     // held
        {5, false, core::JobProgress::Waiting},     // processing
        // Sent again after a failed try, a job keeps that try's reasons
        // until it runs: it still may print, and is not cancelled.
        {3, true, core::JobProgress::Waiting},
        {4, true, core::JobProgress::Waiting},
        {5, true, core::JobProgress::Waiting},
        {6, false, core::JobProgress::Waiting},     // stopped with the printer, may go on
        {6, true, core::JobProgress::NotPrinted},   // stopped because its filters failed
        {7, false, core::JobProgress::NotPrinted},  // canceled
        {8, false, core::JobProgress::NotPrinted},  // aborted
        {9, false, core::JobProgress::Printed},     // completed
        {9, true, core::JobProgress::NotPrinted},   // completed with errors
        {0, false, core::JobProgress::Waiting},     // not told: ask again
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::JudgeJob(c.state, c.withErrors), c.progress) << c.state << ' ' << c.withErrors;
}

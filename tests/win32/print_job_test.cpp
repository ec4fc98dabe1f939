// The print job's own thread: the window's thread hears of the job's end by a
// posted message and then reads how it went; a job that waits for the spooler
// holds only its own thread; quitting waits a little for a job on its way,
// never for ever.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_error.h"
#include "core/messages.h"
#include "win32/print_job.h"

namespace {

constexpr UINT kEnded = WM_APP + 7;

// A message-only window of this thread for the job to post to.
class Receiver {
public:
    Receiver() : window_(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    ~Receiver() { DestroyWindow(window_); }
    HWND get() const { return window_; }

    // The job-end messages posted so far.
    int Ends()
    {
        int count = 0;
        MSG message;
        while (PeekMessageW(&message, window_, kEnded, kEnded, PM_REMOVE))
            ++count;
        return count;
    }

    // The job-end messages posted once the job's thread has done all it
    // does (its token is gone: the thread drops it last), or -1 when it has
    // not within `ms`.
    int EndsOnceDone(const std::weak_ptr<int>& token, DWORD ms)
    {
        const ULONGLONG end = GetTickCount64() + ms;
        while (!token.expired()) {
            if (GetTickCount64() >= end)
                return -1;
            Sleep(10);
        }
        return Ends();
    }

private:
    HWND window_;
};

// A job that holds a token for as long as its thread holds the job, so a
// test sees when the thread is through.
struct Watched {
    win32::PrintJob::Job job;
    std::weak_ptr<int> token;
};

Watched Watch(win32::PrintJob::Job job)
{
    auto token = std::make_shared<int>();
    return {[token, job = std::move(job)] { job(); }, token};
}

// A manual-reset event, standing for the spooler's answer.
class Answer {
public:
    Answer() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Answer() { CloseHandle(event_); }
    void Give() { SetEvent(event_); }
    void Await() const { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

// A printer that gives no device context is the user's invalid printer,
// found by the job itself.
TEST(RunPrintJob, PrinterWithoutDeviceContextIsInvalid)
{
    for (const wchar_t* device : {L"", L"Quotientling kein Drucker"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(device)));
        const win32::PrintRequest request{{L"WINSPOOL", device, {}}, {"Details der Quotientlingsberechnung:"}};
        try {
            win32::RunPrintJob(request);
            ADD_FAILURE() << "printed";
        } catch (const core::CoreError& error) {
            EXPECT_EQ(error.message(), core::kInvalidPrinter);
        }
    }
}

TEST(PrintJob, EndOfTheJobIsPostedWithItsMessage)
{
    struct Case {
        const char* what;
        win32::PrintJob::Job job;
        std::string_view error;
    };
    const std::vector<Case> cases{
        {"handed over", [] {}, ""},
        {"printer unusable", [] { throw core::CoreError(std::string(core::kInvalidPrinter)); },
         core::kInvalidPrinter},
        {"spooler step failed", [] { throw core::CoreError(std::string(core::kReportNotPrinted)); },
         core::kReportNotPrinted},
        {"anything else", [] { throw std::runtime_error("x"); }, core::kReportNotPrinted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receiver window;
        Watched watched = Watch(c.job);
        win32::PrintJob job(std::move(watched.job), window.get(), kEnded);
        ASSERT_EQ(window.EndsOnceDone(watched.token, 5000), 1);
        EXPECT_EQ(job.Error(), c.error);
    }
}

TEST(PrintJob, JobWaitingForTheSpoolerHoldsOnlyItsOwnThread)
{
    Receiver window;
    Answer started, spooler;
    Watched watched = Watch([&] {
        started.Give();
        spooler.Await();
    });
    win32::PrintJob job(std::move(watched.job), window.get(), kEnded);
    // This thread goes on with its messages meanwhile; the job has begun and
    // told nothing yet.
    started.Await();
    EXPECT_EQ(window.Ends(), 0);
    spooler.Give();
    EXPECT_EQ(window.EndsOnceDone(watched.token, 5000), 1);
    EXPECT_EQ(job.Error(), "");
}

TEST(PrintJob, QuittingLetsAJobOnItsWayEnd)
{
    Receiver window;
    bool handedOver = false;
    // A job that takes its time with the spooler.
    Watched watched = Watch([&] {
        Sleep(700);
        handedOver = true;
    });
    {
        win32::PrintJob job(std::move(watched.job), window.get(), kEnded);
    }
    EXPECT_TRUE(handedOver);
    // Its thread is through, and nobody waits for the news any more.
    EXPECT_EQ(window.EndsOnceDone(watched.token, 0), 0);
}

TEST(PrintJob, QuittingGivesUpOnASilentSpoolerAfterAFewSeconds)
{
    Receiver window;
    auto spooler = std::make_shared<Answer>();
    Watched watched = Watch([spooler] { spooler->Await(); });
    const auto start = std::chrono::steady_clock::now();
    {
        win32::PrintJob job(std::move(watched.job), window.get(), kEnded);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(4));
    EXPECT_LT(waited, std::chrono::seconds(10));
    // The job left behind ends later and tells nobody.
    EXPECT_FALSE(watched.token.expired());
    spooler->Give();
    EXPECT_EQ(window.EndsOnceDone(watched.token, 5000), 0);
}

}  // namespace

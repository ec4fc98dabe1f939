// The print job's own thread: the window's thread hears of the job's end by a
// posted message and then reads how it went; a job that waits for the spooler
// holds only its own thread; quitting waits a little for a job on its way,
// never for ever.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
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

    // How many job-end messages arrive within `ms`.
    int EndsWithin(DWORD ms)
    {
        int count = 0;
        const ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, window_, kEnded, kEnded, PM_REMOVE))
                ++count;
            const ULONGLONG now = GetTickCount64();
            if (now >= end)
                return count;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_POSTMESSAGE);
        }
    }

private:
    HWND window_;
};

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
        win32::PrintJob job(c.job, window.get(), kEnded);
        ASSERT_EQ(window.EndsWithin(5000), 1);
        EXPECT_EQ(job.Error(), c.error);
    }
}

TEST(PrintJob, JobWaitingForTheSpoolerHoldsOnlyItsOwnThread)
{
    Receiver window;
    Answer spooler;
    win32::PrintJob job([&] { spooler.Await(); }, window.get(), kEnded);
    // This thread goes on with its messages meanwhile; the job has not ended.
    EXPECT_EQ(window.EndsWithin(500), 0);
    spooler.Give();
    EXPECT_EQ(window.EndsWithin(5000), 1);
    EXPECT_EQ(job.Error(), "");
}

TEST(PrintJob, QuittingLetsAJobOnItsWayEnd)
{
    Receiver window;
    bool handedOver = false;
    {
        win32::PrintJob job(
            [&] {
                Sleep(700);
                handedOver = true;
            },
            window.get(), kEnded);
    }
    EXPECT_TRUE(handedOver);
    // Nobody waits for the news any more.
    EXPECT_EQ(window.EndsWithin(300), 0);
}

TEST(PrintJob, QuittingGivesUpOnASilentSpoolerAfterAFewSeconds)
{
    Receiver window;
    auto spooler = std::make_shared<Answer>();
    const auto start = std::chrono::steady_clock::now();
    {
        win32::PrintJob job([spooler] { spooler->Await(); }, window.get(), kEnded);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(4));
    EXPECT_LT(waited, std::chrono::seconds(10));
    // The job left behind ends later and tells nobody.
    spooler->Give();
    EXPECT_EQ(window.EndsWithin(500), 0);
}

}  // namespace

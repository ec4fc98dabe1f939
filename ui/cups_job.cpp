#include "cups_job.h"

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

#include <QIODevice>

#include "core/core_error.h"
#include "core/messages.h"
#include "core/print_policy.h"
#include "cups_library.h"

namespace ui {

namespace {

[[noreturn]] void Refused() { throw core::CoreError(std::string(core::kReportNotPrinted)); }

// A connection to the scheduler, closed when it goes.
class Connection {
public:
    Connection(const CupsLibrary& cups, http_t* http) : cups_(cups), http_(http) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection()
    {
        if (http_)
            cups_.httpClose(http_);
    }
    http_t* get() const { return http_; }

private:
    const CupsLibrary& cups_;
    http_t* http_;
};

// The option array libcups builds and frees.
class Options {
public:
    explicit Options(const CupsLibrary& cups) : cups_(cups) {}
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
    ~Options() { cups_.cupsFreeOptions(count_, options_); }

    void Set(const char* name, const char* value) { count_ = cups_.cupsAddOption(name, value, count_, &options_); }
    int count() const { return count_; }
    cups_option_t* data() const { return options_; }

private:
    const CupsLibrary& cups_;
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// Decides, each second the scheduler keeps silent, whether to wait on.
class Patience {
public:
    Patience(const std::atomic<bool>& abandon, std::chrono::milliseconds limit) : abandon_(abandon), limit_(limit) {}

    static int KeepWaiting(http_t*, void* self)
    {
        auto& patience = *static_cast<Patience*>(self);
        return !patience.abandon_ && std::chrono::steady_clock::now() - patience.since_ < patience.limit_;
    }
    // Silence is counted from the last request on.
    void Restart() { since_ = std::chrono::steady_clock::now(); }

private:
    const std::atomic<bool>& abandon_;
    const std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

http_t* Connect(const CupsLibrary& cups)
{
    return cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
                             static_cast<int>(core::kConnectLimit.count()), nullptr);
}

std::string PrinterUri(const CupsLibrary& cups, const std::string& printer)
{
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", printer.c_str());
    return uri;
}

// Successful IPP answers, including those that report options the printer
// ignored or replaced.
bool Accepted(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

// Creates the job by hand rather than through cupsCreateJob, which first
// looks the printer up on connections of its own that wait a minute for a
// silent scheduler, whatever this one is told. Returns the job's number, or 0.
int CreateJob(const CupsLibrary& cups, http_t* http, const std::string& printer, const std::string& title,
              const Options& options)
{
    ipp_t* request = cups.ippNewRequest(IPP_OP_CREATE_JOB);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                      PrinterUri(cups, printer).c_str());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    cups.cupsEncodeOptions2(request, options.count(), options.data(), IPP_TAG_OPERATION);
    cups.cupsEncodeOptions2(request, options.count(), options.data(), IPP_TAG_JOB);
    const std::string resource = "/printers/" + printer;
    ipp_t* response = cups.cupsDoRequest(http, request, resource.c_str());
    ipp_attribute_t* id = cups.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int job = id && Accepted(cups.cupsLastError()) ? cups.ippGetInteger(id, 0) : 0;
    cups.ippDelete(response);
    return job;
}

struct JobStatus {
    int state = 0;  // the IPP job-state, 0 when the scheduler did not say
    bool completedWithErrors = false;
    bool unknown = false;  // the scheduler no longer knows the job
};

JobStatus AskJobStatus(const CupsLibrary& cups, http_t* http, const std::string& printer, int job)
{
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                      PrinterUri(cups, printer).c_str());
    cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    static const char* const kWanted[] = {"job-state", "job-state-reasons"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    ipp_t* response = cups.cupsDoRequest(http, request, "/");
    JobStatus status;
    status.unknown = cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    if (ipp_attribute_t* state = cups.ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        status.state = cups.ippGetInteger(state, 0);
    if (ipp_attribute_t* reasons = cups.ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < cups.ippGetCount(reasons); ++i) {
            const char* reason = cups.ippGetString(reasons, i, nullptr);
            status.completedWithErrors = status.completedWithErrors ||
                                         (reason && std::string_view(reason) == "job-completed-with-errors");
        }
    }
    cups.ippDelete(response);
    return status;
}

}  // namespace

int SubmitPdfToCups(const std::string& destination, const std::string& title,
                     const std::vector<CupsOption>& options, QIODevice& document,
                     const std::atomic<bool>& abandon)
{
    const CupsLibrary* const library = LoadCupsLibrary();
    if (!library)
        Refused();
    const CupsLibrary& cups = *library;

    // An instance ("printer/instance") differs from its printer only in the
    // default options the dialog started from.
    const std::string printer = destination.substr(0, destination.find('/'));

    const Connection http(cups, Connect(cups));
    if (!http.get())
        Refused();
    Patience patience(abandon, core::kHandOverSilenceLimit);
    cups.httpSetTimeout(http.get(), 1.0, &Patience::KeepWaiting, &patience);

    Options jobOptions(cups);
    for (const CupsOption& option : options)
        jobOptions.Set(option.name.c_str(), option.value.c_str());

    patience.Restart();
    const int job = CreateJob(cups, http.get(), printer, title, jobOptions);
    if (job == 0) {
        // Qt judges a printer once, when it is chosen; one taken away from
        // the scheduler since then is only noticed here.
        if (cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            throw core::CoreError(std::string(core::kInvalidPrinter));
        Refused();
    }
    const auto cancel = [&] { cups.cupsCancelJob2(http.get(), printer.c_str(), job, 0); };

    patience.Restart();
    if (cups.cupsStartDocument(http.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        cancel();
        Refused();
    }
    char buffer[32768];
    qint64 read = 0;
    while ((read = document.read(buffer, sizeof buffer)) > 0) {
        if (cups.cupsWriteRequestData(http.get(), buffer, static_cast<size_t>(read)) != HTTP_STATUS_CONTINUE)
            break;
    }
    // The document is finished in any case: the scheduler answers the
    // request only then.
    patience.Restart();
    const ipp_status_t status = cups.cupsFinishDocument(http.get(), printer.c_str());
    if (read != 0 || !Accepted(status)) {
        cancel();
        Refused();
    }
    return job;
}

void FollowCupsJob(const std::string& destination, int job, const std::atomic<bool>& abandon,
                   std::chrono::milliseconds limit)
{
    const CupsLibrary* const library = LoadCupsLibrary();
    if (!library)
        Refused();
    const CupsLibrary& cups = *library;
    const std::string printer = destination.substr(0, destination.find('/'));

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    // A silent scheduler is waited for until the deadline; one that has gone
    // away is looked for again at the next poll, as it keeps its jobs.
    Patience patience(abandon, limit);
    std::unique_ptr<Connection> http;
    for (;;) {
        if (abandon)
            return;
        if (!http || !http->get()) {
            http = std::make_unique<Connection>(cups, Connect(cups));
            if (http->get())
                cups.httpSetTimeout(http->get(), 1.0, &Patience::KeepWaiting, &patience);
        }
        const JobStatus status = http->get() ? AskJobStatus(cups, http->get(), printer, job) : JobStatus{};
        if (status.unknown)
            return;
        switch (core::JudgeJob(status.state, status.completedWithErrors)) {
        case core::JobProgress::Printed: return;
        case core::JobProgress::NotPrinted:
            // Nobody would be told any more: the job stays as it is.
            if (abandon)
                return;
            // A job stopped for its errors would wait in the queue for
            // someone to send it again; the user is told it did not print.
            if (status.state < IPP_JSTATE_CANCELED)
                cups.cupsCancelJob2(http->get(), printer.c_str(), job, 0);
            Refused();
        case core::JobProgress::Waiting: break;
        }
        // A job still waiting is the user's, in a queue paused or a printer
        // out of paper until somebody sees to it: it stays there, and only
        // the following ends.
        if (abandon || Clock::now() >= deadline)
            return;
        for (auto slept = Clock::now(); !abandon && Clock::now() - slept < core::kJobStatePoll;)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace ui

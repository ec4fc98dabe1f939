// Start-up time and memory of X11 programs, measured from outside so that the
// programs need no hooks of their own.
//
//   startup_probe RUNS PROGRAM...
//
// For each run and each program in turn: take the time, fork and exec the
// program, and wait on the X server (DISPLAY) until a top-level window whose
// _NET_WM_PID is that process is mapped and holds the input focus. That is
// the moment the user sees the window and can type into it. Then wait a
// moment for the first paint, read VmHWM (peak resident size) from
// /proc/PID/status and end the program. The first run of each program warms
// the caches and is not counted; the medians of the others are printed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "median.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::milliseconds(300);

struct Sample {
    double milliseconds;
    long peakKib;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(1);
}

long WindowPid(Display* display, Window window)
{
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// Whether the focus window is `window` or lies inside it.
bool HoldsFocus(Display* display, Window window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    while (focus != None && focus != PointerRoot && focus != root) {
        if (focus == window)
            return true;
        Window parentRoot = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &parentRoot, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

// Waits for the next X event; fails when the program ends or the deadline
// passes first.
void NextEvent(Display* display, XEvent& event, pid_t pid, Clock::time_point deadline)
{
    while (!XPending(display)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Fail("the program ended before its window was shown (status " + std::to_string(status) + ")");
        const auto left = std::min<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(50));
        if (deadline - Clock::now() <= Clock::duration::zero())
            Fail("no focused window before the time-out");
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(micros / 1'000'000),
                        static_cast<suseconds_t>(micros % 1'000'000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        if (select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout) < 0 &&
            errno != EINTR)
            Fail(std::string("select: ") + std::strerror(errno));
    }
    XNextEvent(display, &event);
}

long PeakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    Fail("no VmHWM for process " + std::to_string(pid));
}

Sample RunOnce(Display* display, const char* program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);  // drop what earlier runs left behind

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        std::_Exit(127);
    }

    const auto deadline = start + kTimeout;
    Window window = None;
    XEvent event;
    while (window == None) {
        NextEvent(display, event, pid, deadline);
        if (event.type == MapNotify && event.xmap.event == root &&
            WindowPid(display, event.xmap.window) == pid) {
            window = event.xmap.window;
            // Selecting first and asking second leaves no gap in which a
            // focus change could slip by unseen.
            XSelectInput(display, window, FocusChangeMask);
        }
    }
    while (!HoldsFocus(display, window)) {
        do
            NextEvent(display, event, pid, deadline);
        while (event.type != FocusIn);
    }
    const auto shown = Clock::now();

    std::this_thread::sleep_for(kSettle);
    const long peak = PeakResidentKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, root, NoEventMask);

    return {std::chrono::duration<double, std::milli>(shown - start).count(), peak};
}


}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        Fail("usage: startup_probe RUNS PROGRAM...");
    const int runs = std::atoi(argv[1]);
    if (runs < 1)
        Fail("RUNS must be at least 1");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("cannot open the X display");

    const int programs = argc - 2;
    std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(programs));
    // Alternating the programs run by run spreads any drift of the machine
    // over all of them alike; run 0 only warms the caches.
    for (int run = 0; run <= runs; ++run)
        for (int p = 0; p < programs; ++p) {
            const Sample sample = RunOnce(display, argv[2 + p]);
            if (run > 0)
                samples[static_cast<std::size_t>(p)].push_back(sample);
        }

    std::printf("%-40s %12s %12s %12s %14s\n", "program (start to window shown+focused)",
                "median ms", "min ms", "max ms", "VmHWM KiB");
    for (int p = 0; p < programs; ++p) {
        std::vector<double> times;
        std::vector<long> peaks;
        for (const Sample& sample : samples[static_cast<std::size_t>(p)]) {
            times.push_back(sample.milliseconds);
            peaks.push_back(sample.peakKib);
        }
        std::string name = argv[2 + p];
        name = name.substr(name.find_last_of('/') + 1);
        std::printf("%-40s %12.1f %12.1f %12.1f %14ld\n", name.c_str(), Median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), Median(peaks));
    }
    XCloseDisplay(display);
    return 0;
}

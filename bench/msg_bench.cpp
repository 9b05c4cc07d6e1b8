// The cost of a message sent from one thread to a window of another, headless (offscreen).
//
//   SendFromThread/EventLoop  a worker sends WM_USER messages to a dialog whose thread runs its
//                             event loop, as the print thread sends to the printer dialog and the
//                             table while the dialog's modal loop runs; per round trip.
//   SendFromThread/Waiting    the same, served by PmWaitServingSent (DosWaitThread's wait).
//   CondVarPingPong           the floor: two threads handing a value back and forth with a
//                             mutex and a condition variable, nothing else; per round trip.
//
// After the runs the ratio is printed (wall clock; the CPU time of the serving thread alone
// would hide the sender's half):
//   SendFromThread/EventLoop / CondVarPingPong
#include "platform/pm_window.h"
#include "platform/pmqt.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int kRoundTrips = 20000;
constexpr ULONG WMU_ECHO = WM_USER + 7;

MRESULT EchoDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WMU_ECHO) {
        return MRFROMLONG(LONGFROMMP(mp1) + 1);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

const DLGTEMPLATE tmpl = {100, "Send bench", FCF_TITLEBAR, 0, 0, 0, 100, 50, nullptr, nullptr, 0};

// Sends kRoundTrips messages from a thread of its own, each answered with its argument plus one.
void Sender(HWND hwnd, std::atomic<bool>* pfDone, long* plSum) {
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    long lSum = 0;
    for (int i = 0; i < kRoundTrips; ++i) {
        lSum += LONGFROMMR(WinSendMsg(hwnd, WMU_ECHO, MPFROMLONG(i), MPVOID));
    }
    *plSum = lSum;
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pfDone->store(true);
    PmWakeWaitingThreads();
}

void SendFromThread(benchmark::State& state) {
    const bool fEventLoop = state.range(0) == 0;
    const HWND hwnd = PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, EchoDlgProc, &tmpl, nullptr);
    long lSum = 0;
    const auto tStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::atomic<bool> fDone{false};
        std::thread th(Sender, hwnd, &fDone, &lSum);
        if (fEventLoop) {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (fDone.load()) {
                    loop.quit();
                }
            });
            poll.start(1);
            loop.exec();
        } else {
            PmWaitServingSent([&] { return fDone.load(); });
        }
        th.join();
    }
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - tStart;
    WinDestroyWindow(hwnd);
    if (lSum != static_cast<long>(kRoundTrips) * (kRoundTrips + 1) / 2) {
        state.SkipWithError("a reply was lost");
    }
    state.counters["us_per_send"] =
        d.count() / (static_cast<double>(state.iterations()) * kRoundTrips);
}
BENCHMARK(SendFromThread)
    ->ArgName("waiting")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void CondVarPingPong(benchmark::State& state) {
    const auto tStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::mutex mtx;
        std::condition_variable cv;
        int iTurn = 0; /* even: the asking thread's turn, odd: the answering thread's */
        std::thread th([&] {
            for (int i = 0; i < kRoundTrips; ++i) {
                std::unique_lock<std::mutex> lk(mtx);
                cv.wait(lk, [&] { return iTurn % 2 == 1; });
                ++iTurn;
                cv.notify_all();
            }
        });
        for (int i = 0; i < kRoundTrips; ++i) {
            std::unique_lock<std::mutex> lk(mtx);
            ++iTurn;
            cv.notify_all();
            cv.wait(lk, [&] { return iTurn % 2 == 0; });
        }
        th.join();
        benchmark::DoNotOptimize(iTurn);
    }
    const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - tStart;
    state.counters["us_per_send"] =
        d.count() / (static_cast<double>(state.iterations()) * kRoundTrips);
}
BENCHMARK(CondVarPingPong)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const HAB hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0); /* the event loop serves what is sent to this thread */
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("SendFromThread/EventLoop / CondVarPingPong",
                        "SendFromThread/waiting:0/real_time", "CondVarPingPong/real_time", 1.5,
                        false);
    reporter.PrintRatio("SendFromThread/Waiting / CondVarPingPong",
                        "SendFromThread/waiting:1/real_time", "CondVarPingPong/real_time", 1.5,
                        false);
    benchmark::Shutdown();
    return 0;
}

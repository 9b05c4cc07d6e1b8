// The Compute command end to end, headless: ComputeLoan on the real main dialog, from the
// command to the table ready with its first rows painted, against BuildSchedule alone for the
// same loan. The loan (principal 65535 at 0 %, payment 1, months computed) has 65535 rows,
// the most the table holds.
//
//   ComputeCommand/65535    ComputeLoan + a synchronous paint of the table, repeated in one
//                           process: a warm heap, as for the third and later presses
//   BuildScheduleOnly/65535 BuildSchedule for the same loan
//   ScrollToEnd/65535       the End key and a paint of the last rows, 65535 rows inserted
//   FirstCompute/65535      the first press in a freshly started program, as a new user meets
//                           it: each iteration starts this program again as a child, which
//                           opens the main dialog, shows it, and times six Computes of the
//                           same loan one after the other, counting the page faults of each
//                           (getrusage) and the growth of its resident memory in pages
//                           (/proc/self/statm). The benchmark's time is the first Compute's;
//                           its counters are the medians over the children of the first,
//                           second and later (third to sixth) presses' times, faults and new
//                           pages, of the first press's time over a later one's in the same
//                           child, and the pages the 65535 records themselves take. With huge
//                           pages a fault maps 2 MB, so the new pages, not the faults, say
//                           how much fresh memory a press touched.
//
// main prints ComputeCommand ÷ BuildScheduleOnly and the first press's figures as "ratio"
// lines: the first press's time over a later one's (goal <= 2.5) and its new pages over the
// records' own pages (goal <= 1.3).
#include "app/load_settings.h"
#include "app/settings.h"
#include "base/TamrixRC.h"
#include "ui/compute_loan.h"
#include "calc/solve_loan.h"
#include "ui/main_dlg_proc.h"
#include "platform/pmqt.h"
#include "ratio_reporter.h"
#include "resident_memory.h"
#include "calc/build_schedule.h"
#include "app/sched_record.h"
#include "res/resources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The real main dialog with the 65535-row loan typed in and "# of Months" checked.
struct MainDialog {
    APPDATA ad{};
    HWND hwnd = nullptr;

    MainDialog() {
        ad.hab = WinInitialize(0);
        LoadSettings(&ad);
        hwnd = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
        WinShowWindow(hwnd, TRUE);
        WinSetDlgItemText(hwnd, IDC_EF_PRINCIPAL, "65535");
        WinSetDlgItemText(hwnd, IDC_EF_APR, "0");
        WinSetDlgItemText(hwnd, IDC_EF_PAYMENT, "1");
        WinSendDlgItemMsg(hwnd, IDC_RB_MONTHS, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
        PmProcessPostedMessages();
        WinSendDlgItemMsg(hwnd, IDC_RB_MONTHS, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    }
    ~MainDialog() { WinDestroyWindow(hwnd); }

    QWidget* Table() const { return PmWidgetFromHwnd(WinWindowFromID(hwnd, IDC_CONTAINER)); }
};

// Made on first use, destroyed by main while the application still runs.
MainDialog* g_pDialog = nullptr;

MainDialog& Dialog() {
    if (g_pDialog == nullptr) {
        g_pDialog = new MainDialog;
    }
    return *g_pDialog;
}

void ComputeCommand(benchmark::State& state) {
    MainDialog& dlg = Dialog();
    for (auto _ : state) {
        ComputeLoan(&dlg.ad);
        dlg.Table()->repaint();
    }
    if (dlg.ad.dMonths != 65535.0) {
        state.SkipWithError("the loan did not come out at 65535 months");
    }
}

void BuildScheduleOnly(benchmark::State& state) {
    const LOANRESULT res = SolveLoan(65535.0, 0.0, 0.0, 1.0, LOAN_TARGET_MONTHS);
    const char aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (auto _ : state) {
        std::vector<SCHEDULEROW> rows;
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 2026, aszMonth,
                      rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void ScrollToEnd(benchmark::State& state) {
    MainDialog& dlg = Dialog();
    ComputeLoan(&dlg.ad);
    HWND hwndCnr = WinWindowFromID(dlg.hwnd, IDC_CONTAINER);
    for (auto _ : state) {
        WinSendMsg(hwndCnr, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 0, 0), MPFROM2SHORT(0, VK_END));
        dlg.Table()->repaint();
        state.PauseTiming();
        WinSendMsg(hwndCnr, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 0, 0), MPFROM2SHORT(0, VK_HOME));
        dlg.Table()->repaint();
        state.ResumeTiming();
    }
}

// ---- The first press in a fresh process -------------------------------------------------

constexpr const char* kszChildFlag = "--first-compute-child";
constexpr int kcPresses = 6;

long PageFaults() {
    struct rusage ru;
    ::getrusage(RUSAGE_SELF, &ru);
    return ru.ru_minflt + ru.ru_majflt;
}

// The child: the main dialog shown and idle, then kcPresses Computes of the 65535-row loan,
// each up to the table painted. Prints one line per press: nanoseconds, page faults and the
// growth of resident memory in pages.
int RunFirstComputeChild() {
    MainDialog dlg;
    dlg.Table()->repaint();
    PmProcessPostedMessages();
    for (int i = 0; i < kcPresses; ++i) {
        const long cFaultsBefore = PageFaults();
        const long cResidentBefore = ResidentPages();
        const auto tStart = std::chrono::steady_clock::now();
        ComputeLoan(&dlg.ad);
        dlg.Table()->repaint();
        const auto tEnd = std::chrono::steady_clock::now();
        const long cFaults = PageFaults() - cFaultsBefore;
        const long cNewPages = ResidentPages() - cResidentBefore;
        std::printf(
            "%lld %ld %ld\n",
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(tEnd - tStart).count()),
            cFaults, cNewPages);
    }
    std::fflush(stdout);
    return dlg.ad.dMonths == 65535.0 ? 0 : 1;
}

struct PRESS {
    double dSeconds;
    double dFaults;
    double dNewPages;
};

// Starts this program as a child that measures its first presses; false when it failed.
bool RunChild(std::vector<PRESS>& presses) {
    char szExe[4096];
    const ssize_t cch = ::readlink("/proc/self/exe", szExe, sizeof szExe - 1);
    if (cch <= 0) {
        return false;
    }
    szExe[cch] = '\0';
    int afd[2];
    if (::pipe(afd) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, afd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, afd[0]);
    char szFlag[64];
    std::strcpy(szFlag, kszChildFlag);
    char* argv[] = {szExe, szFlag, nullptr};
    pid_t pid = 0;
    const bool fSpawned = posix_spawn(&pid, szExe, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(afd[1]);
    std::string strOut;
    char achBuf[4096];
    for (ssize_t cb; (cb = ::read(afd[0], achBuf, sizeof achBuf)) > 0;) {
        strOut.append(achBuf, static_cast<std::size_t>(cb));
    }
    ::close(afd[0]);
    int iStatus = -1;
    if (!fSpawned || ::waitpid(pid, &iStatus, 0) != pid || iStatus != 0) {
        return false;
    }
    presses.clear();
    const char* psz = strOut.c_str();
    long long llNs = 0;
    long cFaults = 0;
    long cNewPages = 0;
    int cchUsed = 0;
    while (std::sscanf(psz, "%lld %ld %ld\n%n", &llNs, &cFaults, &cNewPages, &cchUsed) == 3) {
        presses.push_back({static_cast<double>(llNs) * 1e-9, static_cast<double>(cFaults),
                           static_cast<double>(cNewPages)});
        psz += cchUsed;
    }
    return presses.size() == kcPresses;
}

double Median(std::vector<double> a) {
    std::sort(a.begin(), a.end());
    const std::size_t n = a.size();
    return n == 0 ? 0.0 : n % 2 ? a[n / 2] : (a[n / 2 - 1] + a[n / 2]) / 2;
}

// Every child's first-press figures, over all repetitions, for main's ratio lines.
struct FIRSTPRESSES {
    std::vector<double> aFirstMs, aLaterMs, aRatio, aFirstPages, aFirstFaults;
    double dRecordPages = 0;
} g_first;

void FirstCompute(benchmark::State& state) {
    // Per child: the first, second and later presses' times, page faults and new pages.
    std::vector<double> aMs[3], aFaults[3], aPages[3], aRatio;
    std::vector<PRESS> presses;
    for (auto _ : state) {
        if (!RunChild(presses)) {
            state.SkipWithError("the child did not compute the 65535-row loan");
            return;
        }
        std::vector<double> aLaterMs, aLaterFaults, aLaterPages;
        for (std::size_t i = 2; i < presses.size(); ++i) {
            aLaterMs.push_back(presses[i].dSeconds * 1e3);
            aLaterFaults.push_back(presses[i].dFaults);
            aLaterPages.push_back(presses[i].dNewPages);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            aMs[i].push_back(presses[i].dSeconds * 1e3);
            aFaults[i].push_back(presses[i].dFaults);
            aPages[i].push_back(presses[i].dNewPages);
        }
        aMs[2].push_back(Median(aLaterMs));
        aFaults[2].push_back(Median(aLaterFaults));
        aPages[2].push_back(Median(aLaterPages));
        aRatio.push_back(aMs[0].back() / aMs[2].back());
        state.SetIterationTime(presses[0].dSeconds);
    }
    // What the records need: 65535 of them, in pages.
    const double dRecordPages =
        65535.0 * static_cast<double>(sizeof(SCHEDULERECORD)) / static_cast<double>(getpagesize());
    const char* const apszPress[3] = {"first", "second", "later"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string strPress = apszPress[i];
        state.counters[strPress + "_ms"] = Median(aMs[i]);
        state.counters[strPress + "_faults"] = Median(aFaults[i]);
        state.counters[strPress + "_new_pages"] = Median(aPages[i]);
    }
    state.counters["first/later"] = Median(aRatio);
    state.counters["record_pages"] = dRecordPages;
    g_first.aFirstMs.insert(g_first.aFirstMs.end(), aMs[0].begin(), aMs[0].end());
    g_first.aLaterMs.insert(g_first.aLaterMs.end(), aMs[2].begin(), aMs[2].end());
    g_first.aRatio.insert(g_first.aRatio.end(), aRatio.begin(), aRatio.end());
    g_first.aFirstPages.insert(g_first.aFirstPages.end(), aPages[0].begin(), aPages[0].end());
    g_first.aFirstFaults.insert(g_first.aFirstFaults.end(), aFaults[0].begin(), aFaults[0].end());
    g_first.dRecordPages = dRecordPages;
}

BENCHMARK(ComputeCommand)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildScheduleOnly)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollToEnd)->Arg(65535)->Unit(benchmark::kMillisecond);
// Each iteration is a program start (about half a second): a fixed count keeps the run short.
BENCHMARK(FirstCompute)->Arg(65535)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool fChild = argc == 2 && std::strcmp(argv[1], kszChildFlag) == 0;
    QTemporaryDir config;
    if (!fChild) {
        // The children inherit it: every start then finds the same empty profile.
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    TamrixRegisterResources();
    if (fChild) {
        return RunFirstComputeChild();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ComputeCommand / BuildScheduleOnly at 65535 rows", "ComputeCommand/65535",
                        "BuildScheduleOnly/65535", 3.0);
    if (!g_first.aRatio.empty()) {
        std::printf("ratio %-52s %6.2f  (%.1f ms / %.1f ms, medians of %zu starts, goal <= "
                    "2.5)\n",
                    "first Compute / later Compute, fresh process", Median(g_first.aRatio),
                    Median(g_first.aFirstMs), Median(g_first.aLaterMs), g_first.aRatio.size());
        std::printf("ratio %-52s %6.2f  (%.0f / %.0f pages, goal <= 1.3; %.0f page faults)\n",
                    "first Compute's new resident pages / records' pages",
                    Median(g_first.aFirstPages) / g_first.dRecordPages, Median(g_first.aFirstPages),
                    g_first.dRecordPages, Median(g_first.aFirstFaults));
    }
    std::fflush(stdout);
    delete g_pDialog;
    benchmark::Shutdown();
    return 0;
}

// Opening a loan file against the Compute command, headless, on the real main dialog with the
// additions registered as the program registers them. The file holds the 65535-row loan
// (principal 65535 at 0 %, payment 1, months computed: the most the table holds) and three
// What If plans (an extra every month with a yearly one, 100 lump sums, a new rate keeping the
// end date). Opening it reads the file, hands the plans to the additions' keeper (which, the
// What If window being closed, writes them to the profile), puts the fields, terms and costs
// into the dialog and computes as the Compute button does; the goal is that this costs little
// more than the Compute itself.
//
//   OpenLoanFile/65535    LoanDocument::Open + a synchronous paint of the table, repeated in
//                         one process (a warm heap)
//   ComputeCommand/65535  PressCompute + a synchronous paint of the table, on the same loan
//   FirstOpen/65535       the first Open in a freshly started program: each iteration starts
//                         this program again as a child, which opens the main dialog, shows
//                         it, and times three Opens of the file one after the other
//   FirstCompute/65535    the same for three presses of Compute on the loan typed in
//
// Both warm runs report "deferred_ms": the events left once the table is painted (the open
// document's comparison of the window's loan with the file's, the strip's line), handled
// outside the timed part. The cold runs report the medians over the children of the first and
// later actions' times. Each child has an empty profile of its own.
//
// main prints OpenLoanFile ÷ ComputeCommand (warm) and FirstOpen ÷ FirstCompute (cold) as
// "ratio" lines, goal <= 1.25 for both.
#include "app/load_settings.h"
#include "app/settings.h"
#include "base/TamrixRC.h"
#include "extras/register.h"
#include "files/loan_file.h"
#include "platform/pmqt.h"
#include "ratio_reporter.h"
#include "res/resources.h"
#include "ui/compute_loan.h"
#include "ui/loan_document.h"
#include "ui/main_dlg_proc.h"
#include "ui/schedule_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kdRows = 65535.0;

// ---- The loan file ----------------------------------------------------------------------

LOANFILECHANGE Change(PlanChangeKind kind, double dAmount, uint32_t ulFirst) {
    LOANFILECHANGE c;
    c.change = {};
    c.change.kind = kind;
    c.change.dAmount = dAmount;
    c.change.ulFirst = ulFirst;
    return c;
}

// The 65535-row loan and three plans that fit it: each clears the loan within the table's
// 65535 rows, and every change falls on a payment of the loan.
LOANFILE BenchLoan() {
    LOANFILE loan;
    loan.strName = "Longest table";
    loan.sTarget = LOAN_TARGET_MONTHS;
    loan.astrQuantity[LOAN_TARGET_PRINCIPAL] = "65535";
    loan.astrQuantity[LOAN_TARGET_APR] = "0";
    loan.astrQuantity[LOAN_TARGET_MONTHS] = "";
    loan.astrQuantity[LOAN_TARGET_PAYMENT] = "1";

    LOANFILEPLAN extra;
    extra.strName = "Extra 5 a month";
    extra.aChanges.push_back(Change(PlanChangeKind::monthlyExtra, 5, 1));
    LOANFILECHANGE yearly = Change(PlanChangeKind::yearlyExtra, 50, 0);
    yearly.change.ucMonth = 12;
    extra.aChanges.push_back(yearly);

    // As many changes as a plan holds: 50 every 600 payments, 5000 in all.
    LOANFILEPLAN lumps;
    lumps.strName = "Lump sums";
    for (uint32_t i = 1; i <= LOANFILE_MAX_CHANGES; ++i) {
        lumps.aChanges.push_back(Change(PlanChangeKind::lumpSum, 50, i * 600));
    }

    LOANFILEPLAN rate;
    rate.strName = "Rate 0.5 % from payment 12000";
    rate.keep = PlanKeep::endDate;
    rate.cents = PlanCents::lender;
    LOANFILECHANGE newRate = Change(PlanChangeKind::newRate, 0.5, 12000);
    newRate.strApr = "0.5";
    rate.aChanges.push_back(newRate);

    loan.aPlans = {extra, lumps, rate};
    return loan;
}

// The file every Open reads, written once by main.
std::string g_strLoanFile;

// ---- The main window --------------------------------------------------------------------

// The real main dialog as the program makes it: the additions registered over its view, then
// the dialog loaded and shown, and the events handled until the strip has made the document.
struct MainWindow {
    APPDATA ad{};
    std::unique_ptr<MainScheduleView> pView;
    HWND hwnd = nullptr;
    LoanDocument* pDocument = nullptr;

    MainWindow() {
        ad.hab = WinInitialize(0);
        LoadSettings(&ad);
        pView = std::make_unique<MainScheduleView>(&ad);
        RegisterScheduleExtras(*pView, &ad);
        hwnd = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
        WinShowWindow(hwnd, TRUE);
        for (int i = 0; i < 1000 && LoanDocument::Current() == nullptr; ++i) {
            PmProcessPostedMessages();
            QCoreApplication::processEvents();
        }
        pDocument = LoanDocument::Current();
    }
    ~MainWindow() {
        WinDestroyWindow(hwnd);
        pView.reset();
    }

    QWidget* Table() const { return PmWidgetFromHwnd(WinWindowFromID(hwnd, IDC_CONTAINER)); }

    // The loan typed in as a user would, "# of Months" marked, for a Compute without the file.
    void TypeLoan() {
        WinSetDlgItemText(hwnd, IDC_EF_PRINCIPAL, "65535");
        WinSetDlgItemText(hwnd, IDC_EF_APR, "0");
        WinSetDlgItemText(hwnd, IDC_EF_PAYMENT, "1");
        WinSendDlgItemMsg(hwnd, IDC_RB_MONTHS, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
        PmProcessPostedMessages();
    }

    // Whether the last Open or Compute gave the 65535-row table.
    bool HasLongestTable() const {
        const ULONG cRecords =
            LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_CONTAINER, CM_QUERYRECORDCOUNT, MPVOID, MPVOID));
        return ad.dMonths == kdRows && cRecords == 65535;
    }

    // Handles the events an Open or a Compute left behind; returns the milliseconds taken.
    static double Settle() {
        const auto tStart = std::chrono::steady_clock::now();
        PmProcessPostedMessages();
        QCoreApplication::processEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart)
            .count();
    }
};

// Made on first use, destroyed by main while the application still runs.
MainWindow* g_pWindow = nullptr;

MainWindow& Window() {
    if (g_pWindow == nullptr) {
        g_pWindow = new MainWindow;
    }
    return *g_pWindow;
}

// Whether Open may be called: a refused file or loan would stop the run in a message box.
bool FileOpensCleanly(std::string* pstrWhy) {
    LOANFILE loan;
    if (!ReadLoanFile(g_strLoanFile.c_str(), &loan, pstrWhy)) {
        return false;
    }
    if (Window().pDocument == nullptr) {
        *pstrWhy = "the main window made no loan document";
        return false;
    }
    return true;
}

void OpenLoanFile(benchmark::State& state) {
    std::string strWhy;
    if (!FileOpensCleanly(&strWhy)) {
        state.SkipWithError(strWhy.c_str());
        return;
    }
    MainWindow& win = Window();
    const QString strPath = QFile::decodeName(g_strLoanFile.c_str());
    double dDeferredMs = 0;
    bool fOpened = true;
    for (auto _ : state) {
        fOpened = win.pDocument->Open(strPath) && fOpened;
        win.Table()->repaint();
        state.PauseTiming();
        dDeferredMs += MainWindow::Settle();
        state.ResumeTiming();
    }
    if (!fOpened || !win.HasLongestTable() || win.pDocument->IsChanged()) {
        state.SkipWithError("the open did not give the 65535-row table unchanged");
        return;
    }
    state.counters["deferred_ms"] = dDeferredMs / static_cast<double>(state.iterations());
}

void ComputeCommand(benchmark::State& state) {
    std::string strWhy;
    if (!FileOpensCleanly(&strWhy)) {
        state.SkipWithError(strWhy.c_str());
        return;
    }
    MainWindow& win = Window();
    // The same loan, in the window as the file puts it.
    win.pDocument->Open(QFile::decodeName(g_strLoanFile.c_str()));
    MainWindow::Settle();
    double dDeferredMs = 0;
    for (auto _ : state) {
        PressCompute(&win.ad);
        win.Table()->repaint();
        state.PauseTiming();
        dDeferredMs += MainWindow::Settle();
        state.ResumeTiming();
    }
    if (!win.HasLongestTable()) {
        state.SkipWithError("the Compute did not give the 65535-row table");
        return;
    }
    state.counters["deferred_ms"] = dDeferredMs / static_cast<double>(state.iterations());
}

// ---- The first Open and the first Compute in a fresh process ----------------------------

constexpr const char* kszOpenChild = "--first-open-child";
constexpr const char* kszComputeChild = "--first-compute-child";
constexpr int kcActions = 3;

// The child: the main window shown and idle, then kcActions Opens of the file named by
// pszPath (fOpen) or presses of Compute on the loan typed in, each up to the table painted.
// Prints one line per action, its nanoseconds; exits 0 when each gave the 65535-row table.
int RunFirstActionChild(bool fOpen, const char* pszPath) {
    g_strLoanFile = pszPath;
    std::string strWhy;
    if (!FileOpensCleanly(&strWhy)) {
        std::fprintf(stderr, "%s\n", strWhy.c_str());
        return 1;
    }
    MainWindow& win = Window();
    if (!fOpen) {
        win.TypeLoan();
    }
    win.Table()->repaint();
    MainWindow::Settle();
    const QString strPath = QFile::decodeName(pszPath);
    bool fAllDone = true;
    for (int i = 0; i < kcActions; ++i) {
        const auto tStart = std::chrono::steady_clock::now();
        const bool fDone = fOpen ? win.pDocument->Open(strPath) : PressCompute(&win.ad) != 0;
        win.Table()->repaint();
        const auto tEnd = std::chrono::steady_clock::now();
        fAllDone = fAllDone && fDone && win.HasLongestTable();
        std::printf(
            "%lld\n",
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(tEnd - tStart).count()));
        MainWindow::Settle();
    }
    std::fflush(stdout);
    delete g_pWindow;
    g_pWindow = nullptr;
    return fAllDone ? 0 : 1;
}

// This program's environment with XDG_CONFIG_HOME set to strConfig.
std::vector<std::string> ChildEnvironment(const std::string& strConfig) {
    std::vector<std::string> aEnv;
    for (char** ppsz = environ; *ppsz != nullptr; ++ppsz) {
        if (std::strncmp(*ppsz, "XDG_CONFIG_HOME=", 16) != 0) {
            aEnv.emplace_back(*ppsz);
        }
    }
    aEnv.push_back("XDG_CONFIG_HOME=" + strConfig);
    return aEnv;
}

// Starts this program as a child with an empty profile of its own that times its first
// actions (pszFlag says which); false when it failed. adMs gets the times, in milliseconds.
bool RunChild(const char* pszFlag, std::vector<double>& adMs) {
    char szExe[4096];
    const ssize_t cch = ::readlink("/proc/self/exe", szExe, sizeof szExe - 1);
    if (cch <= 0) {
        return false;
    }
    szExe[cch] = '\0';
    QTemporaryDir config;
    if (!config.isValid()) {
        return false;
    }
    std::vector<std::string> aEnv = ChildEnvironment(config.path().toStdString());
    std::vector<char*> apszEnv;
    for (std::string& str : aEnv) {
        apszEnv.push_back(str.data());
    }
    apszEnv.push_back(nullptr);
    std::string strFlag = pszFlag;
    std::string strPath = g_strLoanFile;
    char* argv[] = {szExe, strFlag.data(), strPath.data(), nullptr};

    int afd[2];
    if (::pipe(afd) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, afd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, afd[0]);
    pid_t pid = 0;
    const bool fSpawned = posix_spawn(&pid, szExe, &actions, nullptr, argv, apszEnv.data()) == 0;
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
    adMs.clear();
    const char* psz = strOut.c_str();
    long long llNs = 0;
    int cchUsed = 0;
    while (std::sscanf(psz, "%lld\n%n", &llNs, &cchUsed) == 1) {
        adMs.push_back(static_cast<double>(llNs) * 1e-6);
        psz += cchUsed;
    }
    return adMs.size() == kcActions;
}

double Median(std::vector<double> a) {
    std::sort(a.begin(), a.end());
    const std::size_t n = a.size();
    return n == 0 ? 0.0 : n % 2 ? a[n / 2] : (a[n / 2 - 1] + a[n / 2]) / 2;
}

// Every child's first action's time, over all repetitions, for main's ratio line.
std::vector<double> g_adFirstOpenMs, g_adFirstComputeMs;

void FirstAction(benchmark::State& state, const char* pszFlag, std::vector<double>& adFirstMs) {
    std::vector<double> adFirst, adLater, adRatio, adMs;
    for (auto _ : state) {
        if (!RunChild(pszFlag, adMs)) {
            state.SkipWithError("the child did not give the 65535-row table");
            return;
        }
        const double dLater = Median(std::vector<double>(adMs.begin() + 1, adMs.end()));
        adFirst.push_back(adMs[0]);
        adLater.push_back(dLater);
        adRatio.push_back(adMs[0] / dLater);
        state.SetIterationTime(adMs[0] * 1e-3);
    }
    state.counters["first_ms"] = Median(adFirst);
    state.counters["later_ms"] = Median(adLater);
    state.counters["first/later"] = Median(adRatio);
    adFirstMs.insert(adFirstMs.end(), adFirst.begin(), adFirst.end());
}

void FirstOpen(benchmark::State& state) {
    FirstAction(state, kszOpenChild, g_adFirstOpenMs);
}

void FirstCompute(benchmark::State& state) {
    FirstAction(state, kszComputeChild, g_adFirstComputeMs);
}

// RatioReporter, which also keeps the two warm runs' times per iteration (with
// --benchmark_repetitions the median of the repetitions), for a goal it would print to one
// decimal only.
class WarmReporter : public RatioReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool fMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || fMedian) && run.iterations > 0 &&
                !run.error_occurred) {
                const double dIterations = static_cast<double>(run.iterations);
                TIMES& times = m_times[run.run_name.str()];
                if (fMedian || !times.fMedian) {
                    times = {run.real_accumulated_time / dIterations,
                             run.cpu_accumulated_time / dIterations, fMedian};
                }
            }
        }
        RatioReporter::ReportRuns(runs);
    }

    // Open's times over Compute's, wall clock and CPU, when both ran.
    void PrintWarmRatio(double dGoal) const {
        const auto itOpen = m_times.find("OpenLoanFile/65535");
        const auto itCompute = m_times.find("ComputeCommand/65535");
        if (itOpen == m_times.end() || itCompute == m_times.end()) {
            return;
        }
        const TIMES& open = itOpen->second;
        const TIMES& compute = itCompute->second;
        std::printf("ratio %-52s wall %6.2f  cpu %6.2f  (%.1f ms / %.1f ms wall, goal <= %.2f)\n",
                    "OpenLoanFile / ComputeCommand at 65535 rows", open.dReal / compute.dReal,
                    open.dCpu / compute.dCpu, open.dReal * 1e3, compute.dReal * 1e3, dGoal);
    }

  private:
    struct TIMES {
        double dReal; // seconds per iteration
        double dCpu;
        bool fMedian;
    };
    std::map<std::string, TIMES> m_times;
};

BENCHMARK(OpenLoanFile)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeCommand)->Arg(65535)->Unit(benchmark::kMillisecond);
// Each iteration is a program start: a fixed count keeps the run short.
BENCHMARK(FirstOpen)->Arg(65535)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCompute)->Arg(65535)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool fOpenChild = argc == 3 && std::strcmp(argv[1], kszOpenChild) == 0;
    const bool fComputeChild = argc == 3 && std::strcmp(argv[1], kszComputeChild) == 0;
    QTemporaryDir config;
    if (!fOpenChild && !fComputeChild) {
        // A scratch profile: Open writes the plans and Recent Loans there.
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    TamrixRegisterResources();
    if (fOpenChild || fComputeChild) {
        return RunFirstActionChild(fOpenChild, argv[2]);
    }
    QTemporaryDir files;
    g_strLoanFile =
        QFile::encodeName(files.filePath(QStringLiteral("longest.tamrix"))).toStdString();
    if (!files.isValid() ||
        WriteLoanFile(g_strLoanFile.c_str(), BenchLoan()) != LoanFileWrite::written) {
        std::fprintf(stderr, "loan_file_bench: cannot write %s\n", g_strLoanFile.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    WarmReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintWarmRatio(1.25);
    if (!g_adFirstOpenMs.empty() && !g_adFirstComputeMs.empty()) {
        const double dOpen = Median(g_adFirstOpenMs);
        const double dCompute = Median(g_adFirstComputeMs);
        std::printf("ratio %-52s %6.2f  (%.1f ms / %.1f ms, medians of %zu and %zu starts, "
                    "goal <= 1.25)\n",
                    "first Open / first Compute, fresh process", dOpen / dCompute, dOpen, dCompute,
                    g_adFirstOpenMs.size(), g_adFirstComputeMs.size());
    }
    std::fflush(stdout);
    delete g_pWindow;
    benchmark::Shutdown();
    return 0;
}

// The Compute command end to end, headless: ComputeLoan on the real main dialog, from the
// command to the table ready with its first rows painted, against BuildSchedule alone for the
// same loan. The loan (principal 65535 at 0 %, payment 1, months computed) has 65535 rows,
// the most the table holds.
//
//   ComputeCommand/65535   ComputeLoan + a synchronous paint of the table
//   BuildScheduleOnly/65535 BuildSchedule for the same loan
//   ScrollToEnd/65535      the End key and a paint of the last rows, 65535 rows inserted
//
// main prints ComputeCommand ÷ BuildScheduleOnly as "ratio".
#include "TamrixRC.h"
#include "compute.h"
#include "loan.h"
#include "maindlg.h"
#include "pmqt.h"
#include "ratio_reporter.h"
#include "schedule.h"
#include "templates.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

BENCHMARK(ComputeCommand)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildScheduleOnly)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollToEnd)->Arg(65535)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    TamrixRegisterResources();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ComputeCommand / BuildScheduleOnly at 65535 rows", "ComputeCommand/65535",
                        "BuildScheduleOnly/65535", 3.0);
    std::fflush(stdout);
    delete g_pDialog;
    benchmark::Shutdown();
    return 0;
}

// The print-state protocol from the thread's side, run many times: the thread is started as
// the printer dialog starts it and stopped at random moments, mostly while it is waiting for
// the user-interface thread to serve one of its messages.
#include "print_harness.h"
#include "print_support.h"

#include "base/TamrixRC.h"
#include "platform/pm_window.h"
#include "platform/pmdos.h"
#include "platform/pmspl.h"
#include "output/print_thread.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <random>

using namespace printtest;

namespace {

int g_cNotices = 0;

// Stands in for the printer dialog: the real template, a procedure that only counts the
// thread's completion notices and stays open, so that a notice posted late is still seen.
MRESULT StandInDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        if (SHORT1FROMMP(mp1) == DID_CANCEL && LONGFROMMP(mp2) == 0) {
            ++g_cNotices;
        }
        return MRFROMLONG(0);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST(PrintStop, StopAtRandomMomentsNeverDeadlocksNorReportsAStoppedJob) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kPdfQueue));
    MainDialogFixture main;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 120, "");
        ASSERT_EQ(RowCount(hwnd), 120);
        APPDATA* pad = &main.ad;

        ULONG cReturned = 0, cTotal = 0, cbNeeded = 0;
        BYTE ab[4];
        SplEnumQueue(nullptr, 3, ab, sizeof ab, &cReturned, &cTotal, &cbNeeded, nullptr);
        pad->pQueues = static_cast<PRQINFO3*>(std::malloc(cbNeeded));
        SplEnumQueue(nullptr, 3, pad->pQueues, cbNeeded, &cReturned, &cTotal, &cbNeeded, nullptr);
        pad->iQueue = cReturned;
        for (ULONG i = 0; i < cReturned; ++i) {
            if (std::strcmp(pad->pQueues[i].pszName, kPdfQueue) == 0) {
                pad->iQueue = i;
            }
        }
        ASSERT_LT(pad->iQueue, cReturned);

        const HWND hwndDlg =
            WinLoadDlg(HWND_DESKTOP, hwnd, StandInDlgProc, NULLHANDLE, IDD_PRINT, nullptr);
        ASSERT_NE(hwndDlg, nullptr);
        pad->hwndPrintDlg = hwndDlg;

        std::mt19937 rng(20240611u);
        std::uniform_int_distribution<int> delayMs(0, 30);
        int cAborted = 0;
        const int cRuns = 40;
        for (int run = 0; run < cRuns; ++run) {
            const int delay = run % 5 == 0 ? 0 : delayMs(rng);
            SCOPED_TRACE("run " + std::to_string(run) + ", stop after " + std::to_string(delay) +
                         " ms");
            const size_t cJobsBefore = Jobs(kPdfQueue).size();
            g_cNotices = 0;
            pad->usPrintState.store(PRINT_RUNNING);
            ASSERT_EQ(DosCreateThread(&pad->tidPrint, PrintThread, pad, 0, 8192),
                      static_cast<APIRET>(NO_ERROR));
            if (delay > 0) {
                // An event loop as the dialog's modal loop runs: the thread's messages are
                // served as they come.
                QEventLoop loop;
                QTimer::singleShot(delay, &loop, &QEventLoop::quit);
                loop.exec();
            }
            // As the dialog does on Cancel: the thread may be blocked in a send right now.
            pad->usPrintState.store(PRINT_STOP);
            ASSERT_EQ(DosWaitThread(&pad->tidPrint, DCWW_WAIT), static_cast<APIRET>(NO_ERROR));
            PmProcessPostedMessages();
            ASSERT_TRUE(WaitQueueIdle(kPdfQueue));
            const size_t cNewJobs = Jobs(kPdfQueue).size() - cJobsBefore;
            EXPECT_LE(g_cNotices, 1);
            EXPECT_LE(cNewJobs, 1u);
            // A notice only for a job that ended before the stop request, and so was printed.
            if (g_cNotices == 1) {
                EXPECT_EQ(cNewJobs, 1u);
            }
            if (delay == 0) {
                // Stopped before its first row: aborted without pages, nothing reported.
                EXPECT_EQ(cNewJobs, 0u);
                EXPECT_EQ(g_cNotices, 0);
            }
            cAborted += cNewJobs == 0;
        }
        EXPECT_GE(cAborted, cRuns / 5);
        WinDestroyWindow(hwndDlg);
        std::free(pad->pQueues);
        pad->pQueues = nullptr;
    });
}

} // namespace

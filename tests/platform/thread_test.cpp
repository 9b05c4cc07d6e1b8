// Threads: DosCreateThread / DosWaitThread, and the waiting thread serving what a worker sends
// to its windows, the way the printer dialog waits for the print thread.
#include "print_support.h"

#include "platform/pm_window.h"
#include "platform/pmdos.h"
#include "platform/pmgpi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <thread>

using namespace printtest;

namespace {

// Runs worker threads through DosCreateThread and joins them with DosWaitThread. Each worker gets
// a pointer to a job or result on the test's stack and writes its outcome there, and the test
// reads it only once the wait has returned. Two of the workers also reach into a dialog that
// belongs to the test's thread, one by sending messages and one by asking for its font. They
// create a message queue of their own first, and the test's thread serves them while it waits.
#define WMU_PING (WM_USER + 7)

std::atomic<int> g_cPings{0};

MRESULT PingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WMU_PING) {
        // Checks that the procedure runs on the thread that created the dialog, although another
        // thread sent the message. The window word holds a pointer to that thread's id.
        EXPECT_EQ(std::this_thread::get_id(),
                  *static_cast<std::thread::id*>(WinQueryWindowPtr(hwnd, QWL_USER)));
        ++g_cPings;
        // The reply is one more than the number sent, so the last of 500 pings, number 499,
        // answers 500.
        return MRFROMLONG(LONGFROMMP(mp1) + 1);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A small dialog of the user-interface thread with a font of its own.
struct PingDialog {
    PingDialog() {
        InitWindowing();
        static const DLGITEM items[] = {
            {WC_STATIC, 10, "Page", SS_TEXT | WS_VISIBLE, 4, 4, 40, 10, nullptr, nullptr},
        };
        static const DLGTEMPLATE tmpl = {
            900, "Ping", FCF_TITLEBAR, 0, 10, 10, 120, 60, "12.Tms Rmn", items, 1,
        };
        hwnd = PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, PingDlgProc, &tmpl, nullptr);
        // The member initialisers have run before this body, so tidUi already holds the
        // constructing thread's id. The window keeps a pointer into this object, so the object
        // must stay where it is while the dialog lives.
        WinSetWindowPtr(hwnd, QWL_USER, &tidUi);
    }
    ~PingDialog() { WinDestroyWindow(hwnd); }
    std::thread::id tidUi = std::this_thread::get_id();
    HWND hwnd = nullptr;
};

struct PingJob {
    HWND hwnd;
    int cPings;
    ULONG ulLastReply = 0;
};

void PingThread(PVOID pv) {
    auto* pJob = static_cast<PingJob*>(pv);
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    for (int i = 0; i < pJob->cPings; ++i) {
        // The send returns only with the reply, so the pings go one at a time and the field ends
        // up holding the reply to the last.
        pJob->ulLastReply = LONGFROMMR(WinSendMsg(pJob->hwnd, WMU_PING, MPFROMLONG(i), MPVOID));
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

TEST(Threads, WaitServesWhatTheThreadSendsUntilItEnds) {
    PingDialog dlg;
    ASSERT_NE(dlg.hwnd, nullptr);
    g_cPings = 0;
    PingJob job{dlg.hwnd, 500};
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, PingThread, &job, 0, 8192), static_cast<APIRET>(NO_ERROR));
    ASSERT_NE(tid, 0u);
    // Without serving, the first send would wait for this thread forever.
    TID tidWait = tid;
    EXPECT_EQ(DosWaitThread(&tidWait, DCWW_WAIT), static_cast<APIRET>(NO_ERROR));
    EXPECT_EQ(tidWait, tid);
    EXPECT_EQ(g_cPings.load(), 500);
    EXPECT_EQ(job.ulLastReply, 500u);
    // Once waited for, the id is spent.
    EXPECT_EQ(DosWaitThread(&tidWait, DCWW_WAIT), static_cast<APIRET>(ERROR_INVALID_THREADID));
    EXPECT_EQ(DosWaitThread(&tidWait, DCWW_NOWAIT), static_cast<APIRET>(ERROR_INVALID_THREADID));
}

std::atomic<bool> g_fRelease{false};

void HoldThread(PVOID pv) {
    // Holds the thread alive until the test lets go, so that the check for a running thread does
    // not depend on timing.
    while (!g_fRelease.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    *static_cast<int*>(pv) = 42;
}

TEST(Threads, NoWaitTellsARunningThreadFromAnEndedOne) {
    g_fRelease = false;
    int iResult = 0;
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, HoldThread, &iResult, 0, 8192), static_cast<APIRET>(NO_ERROR));
    TID t = tid;
    EXPECT_EQ(DosWaitThread(&t, DCWW_NOWAIT), static_cast<APIRET>(ERROR_THREAD_NOT_TERMINATED));
    // The release must come before the blocking wait, or that wait would never return.
    g_fRelease = true;
    EXPECT_EQ(DosWaitThread(&t, DCWW_WAIT), static_cast<APIRET>(NO_ERROR));
    EXPECT_EQ(iResult, 42);

    TID tidNone = 0x7fffffff;
    EXPECT_EQ(DosWaitThread(&tidNone, DCWW_WAIT), static_cast<APIRET>(ERROR_INVALID_THREADID));
    EXPECT_EQ(DosCreateThread(&t, nullptr, nullptr, 0, 8192),
              static_cast<APIRET>(ERROR_INVALID_PARAMETER));
    // A refused call must start nothing: g_fRelease is already true, so HoldThread would at once
    // write its 42 through the null pointer.
    EXPECT_EQ(DosCreateThread(&t, HoldThread, nullptr, 1 /* suspended */, 8192),
              static_cast<APIRET>(ERROR_INVALID_PARAMETER));
}

void StackThread(PVOID pv) {
    pthread_attr_t attr;
    size_t cb = 0;
    // If the attributes cannot be read, cb stays 0 and the size checks in the test fail.
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &cb);
        pthread_attr_destroy(&attr);
    }
    *static_cast<size_t*>(pv) = cb;
    // More than the 8 KB asked for, as drawing needs.
    volatile char big[256 * 1024];
    // Touching both ends makes the thread really use the 256 KB, and volatile keeps the writes
    // from being dropped.
    big[0] = 1;
    big[sizeof big - 1] = big[0];
}

TEST(Threads, StackSizeIsAMinimum) {
    // One request lies far below the 1 MB floor checked at the end, the other, 64 MB, far above it
    // and must be met in full.
    for (ULONG cbAsk : {8192u, 64u << 20}) {
        size_t cbGot = 0;
        TID tid = 0;
        ASSERT_EQ(DosCreateThread(&tid, StackThread, &cbGot, 0, cbAsk),
                  static_cast<APIRET>(NO_ERROR));
        ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), static_cast<APIRET>(NO_ERROR));
        EXPECT_GE(cbGot, cbAsk);
        EXPECT_GE(cbGot, 1u << 20);
    }
}

struct FontJob {
    HWND hwnd;
    FONTMETRICS fm;
    BOOL fOk = FALSE;
};

void FontThread(PVOID pv) {
    auto* pJob = static_cast<FontJob*>(pv);
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    const HPS hps = WinBeginPaint(pJob->hwnd, NULLHANDLE, nullptr);
    // The metrics are queried only when a presentation space was obtained, otherwise fOk becomes
    // FALSE.
    pJob->fOk = hps != NULLHANDLE && GpiQueryFontMetrics(hps, sizeof pJob->fm, &pJob->fm);
    WinEndPaint(hps);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

// The print thread takes the main window's font this way: it is read on the window's thread
// while that thread waits for the worker.
TEST(Threads, WindowFontMetricsFromAnotherThread) {
    PingDialog dlg;
    ASSERT_NE(dlg.hwnd, nullptr);
    FontJob job{dlg.hwnd, {}};
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, FontThread, &job, 0, 8192), static_cast<APIRET>(NO_ERROR));
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), static_cast<APIRET>(NO_ERROR));
    ASSERT_TRUE(job.fOk);
    EXPECT_STREQ(job.fm.szFacename, "DejaVu Serif");
    // The size is in tenths of a point, so the dialog's 12 point font reads as 120.
    EXPECT_EQ(job.fm.sNominalPointSize, 120);
    EXPECT_GT(job.fm.lMaxBaselineExt, job.fm.lEmHeight);
    EXPECT_GT(job.fm.lAveCharWidth, 0);
    EXPECT_EQ(WinBeginPaint(nullptr, NULLHANDLE, nullptr), NULLHANDLE);
}

} // namespace

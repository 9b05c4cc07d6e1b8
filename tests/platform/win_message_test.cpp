// Messages: subclass chains, posted order, WM_QUIT and the modal loop, sends across threads.
#include "win_test_util.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <string>
#include <thread>

namespace {

// These tests check how messages reach a window: the order of a subclass chain, when WM_QUIT ends
// a modal loop, and which thread answers a send. A send returns with its result, while a post
// waits until Pump() or a modal loop runs. A thread that sends to another thread's window is held
// until the owner serves it, so the owner runs Qt's events or PmWaitServingSent before joining the
// sender. The window procedures report through globals, which the tests reset before counting on
// them.
std::vector<std::string> g_chain;
// Null until the chain test stores WinSubclassWindow's results here; SubclassA and SubclassB call
// through them for every message, so neither may be in use before that.
PFNWP g_pfnwpBeforeA = nullptr;
PFNWP g_pfnwpBeforeB = nullptr;

// The end of the chain. Multiplying mp1 by ten gives a result that neither subclass could produce
// by itself.
MRESULT ChainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Only this message is logged, so a dialog's other traffic cannot disturb the exact
    // comparisons of g_chain.
    if (msg == WM_USER + 1) {
        g_chain.push_back("dialog");
        return MRFROMLONG(LONGFROMMP(mp1) * 10);
    }
    return KeepOpenDlgProc(hwnd, msg, mp1, mp2);
}
MRESULT SubclassA(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER + 1) {
        g_chain.push_back("A");
    }
    // The name is logged before the call down the chain, so g_chain holds the order of entry, and
    // the result comes back unchanged.
    return g_pfnwpBeforeA(hwnd, msg, mp1, mp2);
}
MRESULT SubclassB(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER + 1) {
        g_chain.push_back("B");
    }
    return g_pfnwpBeforeB(hwnd, msg, mp1, mp2);
}

TEST(WinMessages, SubclassChainRunsNewestFirstAndReturnsTheResultOfTheEnd) {
    TestDialog dlg(TestTemplate({}), ChainDlgProc);
    ASSERT_NE(dlg.hwnd, nullptr);
    // The order of these two calls is what is tested: B comes second, so the procedure it replaces
    // is SubclassA, not the dialog's.
    g_pfnwpBeforeA = WinSubclassWindow(dlg.hwnd, SubclassA);
    g_pfnwpBeforeB = WinSubclassWindow(dlg.hwnd, SubclassB);
    EXPECT_EQ(g_pfnwpBeforeA, ChainDlgProc);
    EXPECT_EQ(g_pfnwpBeforeB, SubclassA);

    g_chain.clear();
    // 4 goes in and ChainDlgProc's 4 * 10 = 40 must come back through both subclasses.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(dlg.hwnd, WM_USER + 1, MPFROMLONG(4), MPVOID)), 40u);
    EXPECT_EQ(g_chain, (std::vector<std::string>{"B", "A", "dialog"}));

    // A posted message takes the same way, once the loop runs.
    g_chain.clear();
    ASSERT_TRUE(WinPostMsg(dlg.hwnd, WM_USER + 1, MPFROMLONG(1), MPVOID));
    EXPECT_TRUE(g_chain.empty());
    Pump();
    EXPECT_EQ(g_chain, (std::vector<std::string>{"B", "A", "dialog"}));
}

TEST(WinMessages, ControlClassProcedureIsTheEndOfTheControlsChain) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, WS_TABSTOP, 5, 5, 40, 12)}));
    HWND hwndCtl = dlg.Item(10);
    ASSERT_NE(hwndCtl, nullptr);
    // The class procedure answers with mp1 + 1, here 6 + 1 = 7.
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg.hwnd, 10, WM_USER + 100, MPFROMLONG(6), MPVOID)),
              7u);
    MsgRecorder rec;
    rec.Watch(hwndCtl);
    // With the recorder watching, the answer must still be 1 + 1 = 2: recording may not swallow
    // the message or change its result.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndCtl, WM_USER + 100, MPFROMLONG(1), MPVOID)), 2u);
    EXPECT_TRUE(rec.Matches({{hwndCtl, WM_USER + 100, 1}}));
    // An unknown id or a dead window gives 0.
    EXPECT_EQ(WinSendDlgItemMsg(dlg.hwnd, 999, WM_USER + 100, MPFROMLONG(1), MPVOID), nullptr);
}

TEST(WinMessages, PostedMessagesArriveInOrderOnlyWhenTheLoopRuns) {
    TestDialog dlg(TestTemplate({}));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    for (ULONG i = 0; i < 5; ++i) {
        // mp1 carries the sequence number, so a swapped or lost message shows up in the
        // comparison.
        ASSERT_TRUE(WinPostMsg(dlg.hwnd, WM_USER + 2, MPFROMLONG(i), MPVOID));
    }
    WinSendMsg(dlg.hwnd, WM_USER + 3, MPVOID, MPVOID); // a send overtakes what is queued
    EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_USER + 3}}));
    Pump();
    EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_USER + 3},
                             {dlg.hwnd, WM_USER + 2, 0},
                             {dlg.hwnd, WM_USER + 2, 1},
                             {dlg.hwnd, WM_USER + 2, 2},
                             {dlg.hwnd, WM_USER + 2, 3},
                             {dlg.hwnd, WM_USER + 2, 4}}));
}

// The print thread's completion notice: posted from another thread, delivered in order by the
// owner's loop on the owner's thread.
TEST(WinMessages, PostsFromAnotherThreadArriveInOrderOnTheOwningThread) {
    TestDialog dlg(TestTemplate({}));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    std::thread poster([&] {
        for (ULONG i = 0; i < 50; ++i) {
            WinPostMsg(dlg.hwnd, WM_USER + 4, MPFROMLONG(i), MPVOID);
        }
    });
    // Joining before the loop runs cannot hang, because a post does not wait for the owner; all 50
    // are made by now.
    poster.join();
    EXPECT_TRUE(rec.Only(WM_USER + 4).empty()); // nothing runs on the poster's thread
    Pump();
    const std::vector<RECORDEDMSG> v = rec.Only(WM_USER + 4);
    // Must stop the test on a mismatch, since the loop below indexes v up to 49.
    ASSERT_EQ(v.size(), 50u);
    for (ULONG i = 0; i < 50; ++i) {
        EXPECT_EQ(LONGFROMMP(v[i].mp1), i);
    }
}

TEST(WinMessages, DeadWindowsTakeNoMessages) {
    HWND hwnd = nullptr;
    {
        TestDialog dlg(TestTemplate({}));
        // Copied out so that the handle can still be tried once the dialog's scope has ended.
        hwnd = dlg.hwnd;
        EXPECT_TRUE(WinIsWindow(TestHab(), hwnd));
    }
    EXPECT_FALSE(WinIsWindow(TestHab(), hwnd));
    EXPECT_FALSE(WinPostMsg(hwnd, WM_USER, MPVOID, MPVOID));
    EXPECT_FALSE(WinPostMsg(nullptr, WM_USER, MPVOID, MPVOID));
    EXPECT_EQ(WinSendMsg(hwnd, WM_USER, MPVOID, MPVOID), nullptr);
    EXPECT_EQ(WinSubclassWindow(hwnd, SubclassA), nullptr);
}

// ---- WM_QUIT and the modal loop -----------------------------------------------------------

ULONG g_cQuitCommands = 0;

// Posts while PmLoadDlgTemplate is still running, so the WM_QUIT has to stay queued until
// WinProcessDlg starts.
MRESULT QuitAtInitDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(FALSE);
    }
    return KeepOpenDlgProc(hwnd, msg, mp1, mp2);
}

MRESULT QuitOnCommandDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        ++g_cQuitCommands;
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
    }
    return KeepOpenDlgProc(hwnd, msg, mp1, mp2);
}

TEST(WinModalLoop, QuitPostedDuringInitDlgEndsTheLoopAsSoonAsItRuns) {
    TestHab();
    TestTemplate t({});
    HWND hwnd = PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, QuitAtInitDlgProc, &t.tmpl, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(WinProcessDlg(hwnd), static_cast<ULONG>(DID_CANCEL));
    EXPECT_TRUE(WinIsWindow(TestHab(), hwnd)); // WM_QUIT ends the loop, not the window
    // No TestDialog owns this window, so the test destroys it itself.
    WinDestroyWindow(hwnd);
}

TEST(WinModalLoop, QuitEndsOnlyTheInnermostDialog) {
    TestHab();
    TestTemplate tOuter({});
    TestTemplate tInner({});
    HWND hwndOuter =
        PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, QuitOnCommandDlgProc, &tOuter.tmpl, nullptr);
    ASSERT_NE(hwndOuter, nullptr);
    g_cQuitCommands = 0;
    ULONG ulInner = 0;
    bool fOuterRanAfterInner = false;
    // Once the outer loop runs: open the inner dialog, end it with WM_QUIT, then the outer.
    QTimer::singleShot(0, [&] {
        HWND hwndInner =
            PmLoadDlgTemplate(HWND_DESKTOP, hwndOuter, QuitOnCommandDlgProc, &tInner.tmpl, nullptr);
        // Armed before WinProcessDlg, which does not return until the inner loop ends; the timer
        // then fires inside that loop.
        QTimer::singleShot(0,
                           [hwndInner] { WinPostMsg(hwndInner, WM_COMMAND, MPFROMSHORT(5), 0); });
        // A nested loop, run from within a timer callback of the outer one. Its WM_QUIT must not
        // reach the outer loop, or the command posted below would never be counted.
        ulInner = WinProcessDlg(hwndInner);
        WinDestroyWindow(hwndInner);
        fOuterRanAfterInner = true;
        WinPostMsg(hwndOuter, WM_COMMAND, MPFROMSHORT(6), MPVOID);
    });
    EXPECT_EQ(WinProcessDlg(hwndOuter), static_cast<ULONG>(DID_CANCEL));
    EXPECT_EQ(ulInner, static_cast<ULONG>(DID_CANCEL));
    EXPECT_TRUE(fOuterRanAfterInner);
    // One command for the inner dialog and one for the outer.
    EXPECT_EQ(g_cQuitCommands, 2u);
    WinDestroyWindow(hwndOuter);
}

// ---- Sends across threads -----------------------------------------------------------------

std::atomic<std::thread::id> g_tidServed;

MRESULT DoublingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER + 7) {
        // Noted so that the test can compare the serving thread with its own.
        g_tidServed = std::this_thread::get_id();
        return MRFROMLONG(LONGFROMMP(mp1) * 2);
    }
    return KeepOpenDlgProc(hwnd, msg, mp1, mp2);
}

TEST(WinCrossThread, SendIsServedByTheOwnersEventLoopAndReturnsItsResult) {
    TestDialog dlg(TestTemplate({}), DoublingDlgProc);
    std::atomic<bool> fDone{false};
    ULONG ulResult = 0;
    // A default id matches no running thread, so a value left by an earlier test cannot satisfy
    // the check below.
    g_tidServed = std::thread::id();
    std::thread sender([&] {
        ulResult = LONGFROMMR(WinSendMsg(dlg.hwnd, WM_USER + 7, MPFROMLONG(21), MPVOID));
        fDone = true;
    });
    // The sender is held in WinSendMsg until this wait processes events; joining first would block
    // both threads. The time limit applies to this wait only.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fDone.load(); }, 5000));
    sender.join();
    EXPECT_EQ(ulResult, 42u);
    EXPECT_EQ(g_tidServed.load(), std::this_thread::get_id());
}

TEST(WinCrossThread, WaitServingSentServesEverySendUntilTheConditionHolds) {
    TestDialog dlg(TestTemplate({}), DoublingDlgProc);
    std::atomic<bool> fEnded{false};
    std::vector<ULONG> results;
    std::thread worker([&] {
        for (ULONG i = 0; i < 200; ++i) {
            // Only the worker touches the vector until the join, so it needs no lock.
            results.push_back(LONGFROMMR(WinSendMsg(dlg.hwnd, WM_USER + 7, MPFROMLONG(i), 0)));
        }
        // Set before the wake, so that the woken owner finds its condition true; the other way
        // round it could look too early and go on waiting.
        fEnded = true;
        PmWakeWaitingThreads();
    });
    // No event loop runs here: only the wait itself serves the sends.
    PmWaitServingSent([&] { return fEnded.load(); });
    worker.join();
    ASSERT_EQ(results.size(), 200u);
    for (ULONG i = 0; i < 200; ++i) {
        EXPECT_EQ(results[i], 2 * i);
    }
}

TEST(WinCrossThread, RunOnOwnerTouchesWidgetsOnTheOwningThreadOnly) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 5, 5, 40, 12)}));
    std::atomic<bool> fEnded{false};
    // Starts as TRUE, so the FALSE expected below must come from the worker's query.
    BOOL fWasEnabled = TRUE;
    std::thread worker([&] {
        WinEnableWindow(dlg.Item(10), FALSE);
        fWasEnabled = WinIsWindowEnabled(dlg.Item(10));
        WinSetDlgItemShort(dlg.hwnd, 10, 17, FALSE);
        fEnded = true;
        PmWakeWaitingThreads();
    });
    PmWaitServingSent([&] { return fEnded.load(); });
    worker.join();
    EXPECT_FALSE(fWasEnabled);
    EXPECT_FALSE(PmWidgetFromHwnd(dlg.Item(10))->isEnabled());
    char sz[8];
    WinQueryDlgItemText(dlg.hwnd, 10, sizeof sz, sz);
    EXPECT_STREQ(sz, "17");
}

TEST(WinCrossThread, SendToAWindowDestroyedBeforeItIsServedReturnsZero) {
    auto pDlg = std::make_unique<TestDialog>(TestTemplate({}), DoublingDlgProc);
    HWND hwnd = pDlg->hwnd;
    std::atomic<bool> fSending{false};
    std::atomic<bool> fEnded{false};
    // Starts as nonzero, and a served send would give 5 * 2 = 10, so a null result shows that the
    // send was refused or dropped.
    MRESULT mr = MRFROMLONG(1);
    std::thread sender([&] {
        fSending = true;
        mr = WinSendMsg(hwnd, WM_USER + 7, MPFROMLONG(5), MPVOID);
        fEnded = true;
        PmWakeWaitingThreads();
    });
    // Yielding processes no events, so the send cannot be served before the dialog is destroyed.
    while (!fSending) {
        std::this_thread::yield();
    }
    pDlg.reset(); // destroyed with the send queued or not yet made: either way it gets 0
    PmWaitServingSent([&] { return fEnded.load(); });
    sender.join();
    EXPECT_EQ(mr, nullptr);
}

// A call handed over from another thread may itself send to the owner's windows.
TEST(WinCrossThread, HandedOverCallMaySendOnTheOwningThread) {
    TestDialog dlg(TestTemplate({}), DoublingDlgProc);
    std::atomic<bool> fEnded{false};
    ULONG ulInner = 0;
    ULONG ulOuter = 0;
    std::thread worker([&] {
        ulOuter = LONGFROMMR(PmRunOnOwner(dlg.hwnd, [&] {
            // This already runs on the owner's thread, so the send has to be answered directly;
            // waiting for the owner to serve it would be waiting for itself. It gives 3 * 2 = 6,
            // and the outer call returns 6 + 1 = 7.
            ulInner = LONGFROMMR(WinSendMsg(dlg.hwnd, WM_USER + 7, MPFROMLONG(3), MPVOID));
            return MRFROMLONG(ulInner + 1);
        }));
        fEnded = true;
        PmWakeWaitingThreads();
    });
    PmWaitServingSent([&] { return fEnded.load(); });
    worker.join();
    EXPECT_EQ(ulInner, 6u);
    EXPECT_EQ(ulOuter, 7u);
}

} // namespace

/*
 * Watches a printer dialog from inside the test process and drives it with key events. A driver's
 * timer polls the active modal widget, hooks the print dialog once by subclassing it and its
 * page-number field, then queues the test's steps. From then on the two recording procedures write
 * to the log that g_pLog points to and forward to the procedures they replaced. The same timer
 * answers message boxes and notices when the dialog has gone, which detaches the log.
 */
#include "print_harness.h"

#include "print_support.h"

#include "base/TamrixRC.h"
#include "ui/main_dlg_proc.h"
#include "platform/pm_window.h"
#include "platform/pmdos.h"
#include "platform/pmqt.h"
#include "platform/pmspl.h"
#include "app/sched_record.h"
#include "res/resources.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace printtest {

namespace {

// The printer dialog being watched; one at a time.
PrintDialogLog* g_pLog = nullptr;
// Set when the dialog is hooked; both recording procedures forward through these, even after the
// log is detached, since the subclassing is not undone.
PFNWP g_pfnwpOldDlg = nullptr;
PFNWP g_pfnwpOldPage = nullptr;

// Text beyond 63 characters is cut off, as the buffer also holds the terminator.
QString ItemText(HWND hwnd, ULONG id) {
    CHAR sz[64] = "";
    WinQueryDlgItemText(hwnd, id, sizeof sz, sz);
    return QString::fromLatin1(sz);
}

MRESULT RecordDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_COMMAND || !g_pLog) {
        return g_pfnwpOldDlg(hwnd, msg, mp1, mp2);
    }
    CommandSeen seen;
    seen.id = SHORT1FROMMP(mp1);
    seen.mp2 = LONGFROMMP(mp2);
    // The slider and page text are read before forwarding, because handling the command may change
    // or close the dialog.
    const MRESULT mrArm =
        WinSendDlgItemMsg(hwnd, IDC_SL_PROGRESS, SLM_QUERYSLIDERINFO,
                          MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE), MPVOID);
    seen.usArm = SHORT1FROMMR(mrArm);
    seen.usShaft = SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDC_SL_PROGRESS, SLM_QUERYSLIDERINFO,
                                                  MPFROM2SHORT(SMA_SHAFTDIMENSIONS, 0), MPVOID));
    seen.strPage = ItemText(hwnd, IDC_ST_PAGENO);
    auto* pad = static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER));
    // Kept locally because a nested event loop in the old procedure could let the timer clear
    // g_pLog before the command is stored.
    PrintDialogLog* pLog = g_pLog;
    const MRESULT mr = g_pfnwpOldDlg(hwnd, msg, mp1, mp2);
    if (seen.id != DID_OK && pad) {
        pLog->tid = pad->tidPrint;
        if (pad->tidPrint != 0) {
            // DosWaitThread takes a pointer to the id and may write to it, so it gets a copy.
            TID tid = pad->tidPrint;
            seen.ulThreadAfter = DosWaitThread(&tid, DCWW_NOWAIT);
        }
    }
    // Stored after handling, so a command nested inside this one appears earlier in the list.
    pLog->commands.push_back(seen);
    return mr;
}

MRESULT RecordPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_SETWINDOWPARAMS && g_pLog) {
        const auto* pwp = static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1));
        // The message can carry other parameters than text; pszText counts only with WPM_TEXT set.
        if (pwp && (pwp->fsStatus & WPM_TEXT) && pwp->pszText) {
            g_pLog->pages.push_back(QString::fromLatin1(pwp->pszText));
        }
    }
    return g_pfnwpOldPage(hwnd, msg, mp1, mp2);
}

} // namespace

PrinterDialogDriver::PrinterDialogDriver(std::function<void(HWND)> user)
    : log_(std::make_shared<PrintDialogLog>()) {
    timer_ = new QTimer();
    timer_->setInterval(5);
    auto log = log_;
    // Shared so that the handle outlives one tick; once set it is not cleared, so a driver hooks
    // one dialog at most.
    auto hwndSeen = std::make_shared<HWND>(nullptr);
    QObject::connect(timer_, &QTimer::timeout, [log, hwndSeen, user]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The box may still be up at the next 5 ms tick; the property keeps it from being
            // recorded and answered twice.
            if (box->isVisible() && !box->property("tamrixSeen").toBool()) {
                box->setProperty("tamrixSeen", true);
                log->messageBoxes.push_back(box->text());
                QTest::keyClick(box, Qt::Key_Return);
            }
            return;
        }
        if (*hwndSeen) {
            // A hidden dialog counts as closed too; validity is tested first so that a destroyed
            // handle is not asked for its visibility.
            if (!PmValidWindow(*hwndSeen) || !WinIsWindowVisible(*hwndSeen)) {
                log->fClosed = true;
                if (g_pLog == log.get()) {
                    g_pLog = nullptr;
                }
            }
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        HWND hwnd = w ? PmHwndFromWidget(w) : nullptr;
        if (!hwnd || !w->isVisible() || WinQueryWindowUShort(hwnd, QWS_ID) != IDD_PRINT) {
            return;
        }
        *hwndSeen = hwnd;
        log->fShown = true;
        g_pLog = log.get();
        g_pfnwpOldDlg = WinSubclassWindow(hwnd, RecordDlgProc);
        g_pfnwpOldPage = WinSubclassWindow(WinWindowFromID(hwnd, IDC_ST_PAGENO), RecordPageProc);
        // This wait runs events, so the timer can tick again inside it; hwndSeen is already set,
        // which keeps that tick from subclassing twice.
        if (!QTest::qWaitForWindowActive(w)) {
            ADD_FAILURE() << "the printer dialog did not become active";
        }
        // Run the user's steps outside this slot: a message box they bring up opens a nested
        // loop, and this timer must keep running in it to see and answer the box.
        QTimer::singleShot(0, [user, hwnd]() { user(hwnd); });
    });
    timer_->start();
}

PrinterDialogDriver::~PrinterDialogDriver() {
    delete timer_;
    // Another driver may have attached its own log since, and that one must stay.
    if (g_pLog == log_.get()) {
        g_pLog = nullptr;
    }
}

void SelectQueue(HWND hwndPrintDlg, const char* pszQueue) {
    // The list shows descriptions; the spooler's order says which item is which queue.
    ULONG cReturned = 0, cTotal = 0, cbNeeded = 0;
    // Too small on purpose: the first call only learns cbNeeded for the real buffer.
    BYTE ab[4];
    SplEnumQueue(nullptr, 3, ab, sizeof ab, &cReturned, &cTotal, &cbNeeded, nullptr);
    std::vector<BYTE> buf(cbNeeded);
    SplEnumQueue(nullptr, 3, buf.data(), cbNeeded, &cReturned, &cTotal, &cbNeeded, nullptr);
    const auto* aInfo = reinterpret_cast<const PRQINFO3*>(buf.data());
    int iWanted = -1;
    for (ULONG i = 0; i < cReturned; ++i) {
        if (std::strcmp(aInfo[i].pszName, pszQueue) == 0) {
            iWanted = static_cast<int>(i);
        }
    }
    // Ends only this helper; the caller's steps go on.
    ASSERT_GE(iWanted, 0) << pszQueue << " is not listed";
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndPrintDlg, IDC_CB_QUEUE));
    Settle();
    for (int i = 0; i < 50; ++i) {
        // The cast turns "no selection" into -1, which leads to Down. With 0 selected and 2
        // wanted, two Downs follow and the third pass returns.
        const SHORT sSel = static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(
            hwndPrintDlg, IDC_CB_QUEUE, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
        if (sSel == iWanted) {
            return;
        }
        Key(sSel < iWanted ? Qt::Key_Down : Qt::Key_Up);
    }
    ADD_FAILURE() << "could not select " << pszQueue;
}

} // namespace printtest

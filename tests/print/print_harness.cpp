/*
 * Plays the user for the main dialog and the printer dialog and records what the printer dialog
 * does. MainDialog::Run queues the test's steps and then enters the dialog's modal loop, so the
 * steps run inside that loop and end it with WM_QUIT. PrinterDialogDriver polls with a timer for
 * the printer dialog, subclasses it and its page text, and starts its own steps. The subclass
 * procedures reach the driver's log through one global pointer, so one printer dialog can be
 * watched at a time. Create the driver before the step that opens the printer dialog.
 */
#include "print_harness.h"

#include "print_support.h"

#include "TamrixRC.h"
#include "maindlg.h"
#include "pm_window.h"
#include "pmdos.h"
#include "pmqt.h"
#include "pmspl.h"
#include "schedrecord.h"
#include "templates.h"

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

MainDialog::MainDialog() {
    // Must come before LoadSettings, so that settings are looked for in the test's own directory
    // and not in the user's.
    setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
    TamrixRegisterResources();
    ad.hab = WinInitialize(0);
    LoadSettings(&ad);
}

MainDialog::~MainDialog() {
    WinTerminate(ad.hab);
}

// WinDlgBox blocks until the dialog ends, so everything that has to happen meanwhile is put on
// timers first. The steps get the main window's handle and may close the dialog themselves.
void MainDialog::Run(const std::function<void(HWND)>& steps) {
    APPDATA* pad = &ad;
    // A message box nobody expected would wait for a user forever: it fails the test and is
    // closed once it has stood for two seconds.
    QTimer guard;
    guard.setInterval(100);
    // The box seen at the last tick and the number of ticks it has stood since. It is shared so
    // that the values last from one tick to the next.
    auto since = std::make_shared<std::pair<QWidget*, int>>(nullptr, 0);
    QObject::connect(&guard, &QTimer::timeout, [since]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box, or a different one, starts the count again, so a quick series of boxes that are
        // answered never adds up to a failure.
        if (!box || box != since->first) {
            *since = {box, 0};
            return;
        }
        // Twenty further ticks of 100 ms make the two seconds. Comparing with == reports each box
        // once, even if it stays open longer.
        if (++since->second == 20) {
            ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    guard.start();
    QTimer::singleShot(0, [pad, steps]() {
        // Read only when the timer fires, because the window does not exist yet when the steps are
        // queued.
        HWND hwnd = pad->hwndMain;
        if (QWidget* w = PmWidgetFromHwnd(hwnd)) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) {
                ADD_FAILURE() << "the main dialog did not become active";
            }
        }
        Settle();
        steps(hwnd);
        // The steps may have closed the dialog already; otherwise WM_QUIT ends the loop in
        // WinDlgBox.
        if (WinIsWindow(pad->hab, hwnd)) {
            WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        }
    });
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
}

QWidget* Widget(HWND hwndDlg, ULONG id) {
    return PmWidgetFromHwnd(WinWindowFromID(hwndDlg, id));
}

// Falls back to the active window when no widget has the focus, as a key needs some widget to go
// to.
void Key(int qtKey, int modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        target = QApplication::activeWindow();
    }
    ASSERT_NE(target, nullptr) << "no widget to type into";
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    Settle();
}

void TypeInto(HWND hwndDlg, ULONG id, const QString& text) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, id));
    Settle();
    // The keys go to the widget that really has the focus, which need not be the one belonging to
    // the id.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    // Selects and deletes the old text first, so that the new text replaces it and is not added to
    // it.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
    Settle();
}

void Click(HWND hwndDlg, ULONG id) {
    QTest::mouseClick(Widget(hwndDlg, id), Qt::LeftButton);
    Settle();
}

void Settle(int ms) {
    QTest::qWait(ms);
}

// The condition is tested before the first wait and once more after the deadline, so it must bear
// repeated calls. With 0 ms it does not wait at all.
bool WaitFor(const std::function<bool()>& fn, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!fn() && std::chrono::steady_clock::now() < deadline) {
        QTest::qWait(10);
    }
    return fn();
}

// The radio button chooses the value to be computed, and the argument for that field is ignored.
// With IDC_RB_PAYMENT, for example, principal, rate and months are typed and payment is not used.
void Compute(HWND hwndMain, ULONG idRadio, const QString& principal, const QString& apr, int months,
             const QString& payment) {
    Click(hwndMain, idRadio);
    if (idRadio != IDC_RB_PRINCIPAL) {
        TypeInto(hwndMain, IDC_EF_PRINCIPAL, principal);
    }
    if (idRadio != IDC_RB_APR) {
        TypeInto(hwndMain, IDC_EF_APR, apr);
    }
    if (idRadio != IDC_RB_MONTHS) {
        TypeInto(hwndMain, IDC_SB_MONTHS, QString::number(months));
    }
    if (idRadio != IDC_RB_PAYMENT) {
        TypeInto(hwndMain, IDC_EF_PAYMENT, payment);
    }
    Key(Qt::Key_Return);
    Settle(50);
}

// Asks for the first record and then for the one after each record found, until null comes back;
// an empty container gives 0.
int RowCount(HWND hwndMain) {
    int c = 0;
    auto prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
        hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec) {
        ++c;
        prec = static_cast<PSCHEDULERECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                          MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return c;
}

namespace {

// The printer dialog being watched; one at a time.
PrintDialogLog* g_pLog = nullptr;
// The procedures replaced by the two subclasses below, which pass every message on to them.
PFNWP g_pfnwpOldDlg = nullptr;
PFNWP g_pfnwpOldPage = nullptr;

QString ItemText(HWND hwnd, ULONG id) {
    CHAR sz[64] = "";
    WinQueryDlgItemText(hwnd, id, sizeof sz, sz);
    return QString::fromLatin1(sz);
}

// Notes slider, shaft and page text before the dialog handles the command, because handling it may
// change them or end the dialog. Other messages go straight through.
MRESULT RecordDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_COMMAND || !g_pLog) {
        return g_pfnwpOldDlg(hwnd, msg, mp1, mp2);
    }
    CommandSeen seen;
    seen.id = SHORT1FROMMP(mp1);
    seen.mp2 = LONGFROMMP(mp2);
    const MRESULT mrArm =
        WinSendDlgItemMsg(hwnd, IDC_SL_PROGRESS, SLM_QUERYSLIDERINFO,
                          MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE), MPVOID);
    seen.usArm = SHORT1FROMMR(mrArm);
    seen.usShaft = SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDC_SL_PROGRESS, SLM_QUERYSLIDERINFO,
                                                  MPFROM2SHORT(SMA_SHAFTDIMENSIONS, 0), MPVOID));
    seen.strPage = ItemText(hwnd, IDC_ST_PAGENO);
    auto* pad = static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER));
    // Kept in a local because handling the command may run an event loop, in which the driver's
    // timer can clear g_pLog.
    PrintDialogLog* pLog = g_pLog;
    const MRESULT mr = g_pfnwpOldDlg(hwnd, msg, mp1, mp2);
    if (seen.id != DID_OK && pad) {
        pLog->tid = pad->tidPrint;
        if (pad->tidPrint != 0) {
            // DosWaitThread writes to the id it is given, so it gets a copy. DCWW_NOWAIT only asks
            // whether the thread has ended and does not block.
            TID tid = pad->tidPrint;
            seen.ulThreadAfter = DosWaitThread(&tid, DCWW_NOWAIT);
        }
    }
    pLog->commands.push_back(seen);
    return mr;
}

MRESULT RecordPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_SETWINDOWPARAMS && g_pLog) {
        const auto* pwp = static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1));
        // The text pointer counts only when the WPM_TEXT flag is set; other changes of window
        // parameters are not page texts.
        if (pwp && (pwp->fsStatus & WPM_TEXT) && pwp->pszText) {
            g_pLog->pages.push_back(QString::fromLatin1(pwp->pszText));
        }
    }
    return g_pfnwpOldPage(hwnd, msg, mp1, mp2);
}

} // namespace

// The timer function holds the log and the window handle as shared pointers and does not use the
// driver object. Each tick does one thing: answer a message box, watch the known dialog, or look
// for a new one.
PrinterDialogDriver::PrinterDialogDriver(std::function<void(HWND)> user)
    : log_(std::make_shared<PrintDialogLog>()) {
    timer_ = new QTimer();
    timer_->setInterval(5);
    auto log = log_;
    auto hwndSeen = std::make_shared<HWND>(nullptr);
    QObject::connect(timer_, &QTimer::timeout, [log, hwndSeen, user]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The property marks a box as answered, so later ticks that still find it open neither
            // log it nor press Return again.
            if (box->isVisible() && !box->property("tamrixSeen").toBool()) {
                box->setProperty("tamrixSeen", true);
                log->messageBoxes.push_back(box->text());
                QTest::keyClick(box, Qt::Key_Return);
            }
            return;
        }
        // Once found, the dialog is only watched until it is destroyed or hidden; this driver does
        // not look for a second one.
        if (*hwndSeen) {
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
        // Other modal dialogs are passed over; the window id must be that of the printer dialog.
        if (!hwnd || !w->isVisible() || WinQueryWindowUShort(hwnd, QWS_ID) != IDD_PRINT) {
            return;
        }
        *hwndSeen = hwnd;
        log->fShown = true;
        g_pLog = log.get();
        g_pfnwpOldDlg = WinSubclassWindow(hwnd, RecordDlgProc);
        g_pfnwpOldPage = WinSubclassWindow(WinWindowFromID(hwnd, IDC_ST_PAGENO), RecordPageProc);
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
    // The timer goes first, so that no tick can set g_pLog again after it is cleared.
    delete timer_;
    if (g_pLog == log_.get()) {
        g_pLog = nullptr;
    }
}

void SelectQueue(HWND hwndPrintDlg, const char* pszQueue) {
    // The list shows descriptions; the spooler's order says which item is which queue.
    ULONG cReturned = 0, cTotal = 0, cbNeeded = 0;
    // Four bytes are too few for the list; the first call serves only to learn the size in
    // cbNeeded for the second.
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
    ASSERT_GE(iWanted, 0) << pszQueue << " is not listed";
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndPrintDlg, IDC_CB_QUEUE));
    Settle();
    for (int i = 0; i < 50; ++i) {
        // The cast to SHORT turns "nothing selected" into -1, which is below any wanted index, so
        // Down is pressed. From item 0 to item 2 takes two presses, and the third pass returns.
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

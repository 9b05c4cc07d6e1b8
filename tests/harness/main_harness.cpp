/*
 * Drives the main dialog from inside its own modal loop. Run queues the test's steps on a timer
 * and then blocks in WinDlgBox, so the steps execute while the dialog is live, and a second timer
 * closes message boxes left unanswered. The helpers find widgets through window handles, send them
 * Qt events and let the event loop run before they return, so a test can read results straight
 * after a call. Results come back through window messages, as control texts or as records of the
 * container.
 */
#include "app/load_settings.h"
#include "app/settings.h"
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "ui/main_dlg_proc.h"
#include "platform/pmqt.h"
#include "app/sched_record.h"
#include "res/resources.h"

#include <QApplication>
#include <QMessageBox>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <utility>

namespace tamrix_test {

MainDialogFixture::MainDialogFixture() {
    // Has to come before LoadSettings, which would otherwise look in the user's real profile
    // folder.
    setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
    TamrixRegisterResources();
    ad.hab = WinInitialize(0);
    LoadSettings(&ad);
}

MainDialogFixture::~MainDialogFixture() {
    // Runs before the members are destroyed, so the temporary profile folder still exists while
    // the windowing system shuts down.
    WinTerminate(ad.hab);
}

ULONG MainDialogFixture::Run(const std::function<void(HWND)>& steps) {
    APPDATA* pad = &ad;
    QTimer guard;
    guard.setInterval(100);
    // The box seen at the last tick and the number of ticks it has stayed. It is shared with the
    // lambda, which needs it from one tick to the next.
    auto since = std::make_shared<std::pair<QWidget*, int>>(nullptr, 0);
    QObject::connect(&guard, &QTimer::timeout, [since]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box, or another one than last time, starts the count again, so boxes answered in
        // quick succession never add up.
        if (box == nullptr || box != since->first) {
            *since = {box, 0};
            return;
        }
        // 20 ticks of 100 ms are the two seconds. Testing for equality reports a box once, even if
        // it stays open after the key press.
        if (++since->second == 20) {
            ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    guard.start();
    // Queued now, run when the dialog's loop handles events. The window handle is read inside the
    // lambda because the dialog does not exist yet at this point.
    QTimer::singleShot(0, [pad, steps]() {
        HWND hwnd = pad->hwndMain;
        QWidget* w = PmWidgetFromHwnd(hwnd);
        if (w != nullptr) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) {
                ADD_FAILURE() << "the main dialog did not become active";
            }
        }
        Settle();
        steps(hwnd);
        // The steps may have closed the dialog themselves. WM_QUIT is posted, not sent, so this
        // lambda returns before the loop ends.
        if (WinIsWindow(pad->hab, hwnd)) {
            WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        }
    });
    return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
}

QWidget* Widget(HWND hwndDlg, ULONG id) {
    return PmWidgetFromHwnd(WinWindowFromID(hwndDlg, id));
}

void Key(HWND hwndDlg, int qtKey, int modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = PmWidgetFromHwnd(hwndDlg);
    }
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    Settle();
}

void Key(int qtKey, int modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    // ASSERT leaves this function alone; the test that called it goes on.
    ASSERT_NE(target, nullptr) << "no widget to type into";
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    Settle();
}

void TypeInto(HWND hwndDlg, ULONG id, const QString& text) {
    // The keys below go to whichever widget has the focus once this has settled, so the focus must
    // be moved first.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, id));
    Settle();
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    // QTest types ASCII only; a character beyond it (a French group separator, U+202F) comes
    // as a key event carrying its text, as an input method delivers it.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(target, ch.toLatin1());
        } else {
            // The key code is 0; the character travels in the event's text. sendEvent delivers at
            // once, so both events can live on the stack.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }
    Settle();
}

void Click(HWND hwndDlg, ULONG id) {
    QTest::mouseClick(Widget(hwndDlg, id), Qt::LeftButton);
    Settle();
}

void Settle(int ms) {
    QTest::qWait(ms);
}

bool WaitFor(const std::function<bool()>& fn, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!fn() && std::chrono::steady_clock::now() < deadline) {
        QTest::qWait(10);
    }
    // Asks once more, so a condition met during the last wait still counts. fn is called
    // repeatedly and should have no side effects.
    return fn();
}

void Compute(HWND hwndMain, ULONG idRadio, const QString& principal, const QString& apr, int months,
             const QString& payment) {
    // The argument for the chosen quantity is ignored: with IDC_RB_PAYMENT the principal, APR and
    // months are typed and payment is not used.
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

int RowCount(HWND hwndMain) {
    int c = 0;
    // Starts at the first record and asks for the one after it until null comes back; an empty
    // table gives 0.
    auto prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
        hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec != nullptr) {
        ++c;
        prec = static_cast<PSCHEDULERECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                          MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return c;
}

QString Text(HWND hwndDlg, ULONG id) {
    CHAR sz[256] = "";
    WinQueryDlgItemText(hwndDlg, id, sizeof(sz), sz);
    return QString::fromUtf8(sz); // the window's texts are UTF-8
}

std::vector<Row> Rows(HWND hwndDlg) {
    std::vector<Row> rows;
    auto prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
        hwndDlg, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec != nullptr) {
        // Row holds QStrings, so the texts are copied and stay valid after the table is filled
        // anew.
        rows.push_back({prec->pszDate, prec->pszPrincipal, prec->pszInterest, prec->pszRemaining,
                        prec->pszTotalInterest});
        prec = static_cast<PSCHEDULERECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                          MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return rows;
}

MessageBoxCatcher::MessageBoxCatcher() : seen_(std::make_shared<std::optional<BoxSeen>>()) {
    // The lambda holds its own reference to the result and does not capture this.
    auto seen = seen_;
    timer_ = new QTimer();
    timer_->setInterval(10);
    QTimer* timer = timer_;
    QObject::connect(timer_, &QTimer::timeout, [seen, timer]() {
        auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen->has_value()) {
            return;
        }
        *seen = BoxSeen{box->text(), box->windowTitle()};
        // Stopped before the key press, since closing this box may bring up another, which is not
        // this catcher's to answer.
        timer->stop();
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer_->start();
}

MessageBoxCatcher::~MessageBoxCatcher() {
    // Deleting the timer also drops its connection. If no box came up, seen() stays empty.
    delete timer_;
}

} // namespace tamrix_test

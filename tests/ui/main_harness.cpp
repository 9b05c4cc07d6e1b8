/*
 * Drives the real main dialog from test code. The fixture prepares the settings, and Run blocks in
 * the dialog's modal loop while a timer started beforehand executes the test's steps inside it.
 * The helpers send input through Qt and read results back through window messages, settling after
 * each input so that its effects are processed before the next step.
 */
#include "main_harness.h"

#include "TamrixRC.h"
#include "maindlg.h"
#include "pmqt.h"
#include "schedrecord.h"
#include "templates.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tamrix_test {

MainDialogFixture::MainDialogFixture() {
    // Must precede LoadSettings, so that the profile is looked up under the fixture's own
    // directory; the 1 replaces a value already set.
    setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
    TamrixRegisterResources();
    ad.hab = WinInitialize(0);
    LoadSettings(&ad);
}

MainDialogFixture::~MainDialogFixture() {
    WinTerminate(ad.hab);
}

ULONG MainDialogFixture::Run(const std::function<void(HWND)>& steps) {
    APPDATA* pad = &ad;
    // Queued before WinDlgBox blocks, so it fires once an event loop runs. The handle is read in
    // the callback because the dialog does not exist yet here.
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
        // The steps may have closed the dialog themselves, for example with F3; otherwise this
        // ends the loop so that Run can return.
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

void TypeInto(HWND hwndDlg, ULONG id, const QString& text) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, id));
    Settle();
    QWidget* target = QApplication::focusWidget();
    // Select all and delete first, so the text replaces the old content; an empty text just clears
    // the field.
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

QString Text(HWND hwndDlg, ULONG id) {
    CHAR sz[256] = "";
    WinQueryDlgItemText(hwndDlg, id, sizeof(sz), sz);
    return QString::fromLatin1(sz);
}

std::vector<Row> Rows(HWND hwndDlg) {
    std::vector<Row> rows;
    auto prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
        hwndDlg, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    // Each record is the starting point for finding the next; an empty table gives an empty
    // vector.
    while (prec != nullptr) {
        rows.push_back({prec->pszDate, prec->pszPrincipal, prec->pszInterest, prec->pszRemaining,
                        prec->pszTotalInterest});
        prec = static_cast<PSCHEDULERECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                          MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return rows;
}

MessageBoxCatcher::MessageBoxCatcher() : seen_(std::make_shared<std::optional<BoxSeen>>()) {
    auto seen = seen_;
    timer_ = new QTimer();
    timer_->setInterval(10);
    QTimer* timer = timer_;
    QObject::connect(timer_, &QTimer::timeout, [seen, timer]() {
        auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Keeps polling until a message box is up. Only the first is recorded and answered, as the
        // timer then stops.
        if (box == nullptr || seen->has_value()) {
            return;
        }
        *seen = BoxSeen{box->text(), box->windowTitle()};
        timer->stop();
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer_->start();
}

MessageBoxCatcher::~MessageBoxCatcher() {
    delete timer_;
}

} // namespace tamrix_test

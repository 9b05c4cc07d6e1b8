// Helpers of the window-core tests: the anchor block and queue, dialogs from templates in
// memory, a test control class, and waiting for the event loop.
#ifndef TAMRIX_WIN_TEST_UTIL_H
#define TAMRIX_WIN_TEST_UTIL_H

#include "msg_recorder.h"
#include "platform/pm_window.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The anchor block and the main thread's queue, made once for the test program.
inline HAB TestHab() {
    static HAB hab = [] {
        HAB h = WinInitialize(0);
        WinCreateMsgQueue(h, 0);
        return h;
    }();
    return hab;
}

// Class "TestCtl": a plain focusable widget whose text lives in the record. Registered once.
inline QWidget* TestCtlCreate(HWND, QWidget* pwParent, const DLGITEM* pItem) {
    auto* pw = new QWidget(pwParent);
    pw->setFocusPolicy((pItem->flStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return pw;
}
inline MRESULT TestCtlProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER + 100) { // answers with mp1 + 1: proves the class procedure ran
        return MRFROMLONG(LONGFROMMP(mp1) + 1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
inline PCSZ TestCtlClass() {
    static const PMCONTROLCLASS cls = {"TestCtl", TestCtlCreate, TestCtlProc, nullptr, nullptr};
    [[maybe_unused]] static const PMCONTROLCLASS* pPrev = PmRegisterControlClass(&cls);
    return cls.pszClass;
}

inline DLGITEM Item(PCSZ pszClass, USHORT id, ULONG flStyle, SHORT x, SHORT y, SHORT cx, SHORT cy,
                    PCSZ pszText = "", PCSZ pszFont = nullptr) {
    DLGITEM it = {};
    it.pszClass = pszClass;
    it.id = id;
    it.pszText = pszText;
    it.flStyle = flStyle | WS_VISIBLE;
    it.x = x;
    it.y = y;
    it.cx = cx;
    it.cy = cy;
    it.pszFont = pszFont;
    return it;
}

// A dialog template in memory with its items.
struct TestTemplate {
    DLGTEMPLATE tmpl = {};
    std::vector<DLGITEM> items;

    explicit TestTemplate(std::vector<DLGITEM> a, ULONG flStyle = FS_DLGBORDER,
                          ULONG flCreate = FCF_TITLEBAR | FCF_SYSMENU, PCSZ pszFont = nullptr)
        : items(std::move(a)) {
        tmpl.id = 700;
        tmpl.pszTitle = "Test dialog";
        tmpl.flCreateFlags = flCreate;
        tmpl.flStyle = flStyle;
        tmpl.x = 20;
        tmpl.y = 20;
        tmpl.cx = 160;
        tmpl.cy = 100;
        tmpl.pszFont = pszFont;
        tmpl.aItems = items.data();
        tmpl.cItems = static_cast<ULONG>(items.size());
    }
};

// Lets the event loop deliver posted messages and window-system events.
inline void Pump(int ms = 0) {
    PmProcessPostedMessages();
    if (ms > 0) {
        QTest::qWait(ms);
        PmProcessPostedMessages();
    }
}

// Shows the dialog's widget and waits until it is the active window, so keys reach it.
inline bool ActivateDialog(HWND hwnd) {
    QWidget* pw = PmWidgetFromHwnd(hwnd);
    if (!pw) {
        return false;
    }
    pw->show();
    pw->activateWindow();
    return QTest::qWaitForWindowActive(pw);
}

// A dialog procedure that returns 0 for commands and closes (so nothing dismisses the dialog
// under test) and passes the rest to WinDefDlgProc.
inline MRESULT KeepOpenDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND || msg == WM_CLOSE) {
        return MRFROMLONG(0);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A dialog loaded from a template, destroyed with the object.
class TestDialog {
  public:
    explicit TestDialog(TestTemplate t, PFNWP pfn = KeepOpenDlgProc, HWND hwndOwner = HWND_DESKTOP,
                        PVOID pCreate = nullptr)
        : m_t(std::move(t)) {
        TestHab();
        m_t.tmpl.aItems = m_t.items.data();
        hwnd = PmLoadDlgTemplate(HWND_DESKTOP, hwndOwner, pfn, &m_t.tmpl, pCreate);
    }
    ~TestDialog() {
        if (PmValidWindow(hwnd)) {
            WinDestroyWindow(hwnd);
        }
        PmProcessPostedMessages();
    }
    TestDialog(const TestDialog&) = delete;
    TestDialog& operator=(const TestDialog&) = delete;

    HWND Item(ULONG id) const { return WinWindowFromID(hwnd, id); }
    QWidget* Widget() const { return PmWidgetFromHwnd(hwnd); }

    HWND hwnd = nullptr;

  private:
    TestTemplate m_t;
};

#endif

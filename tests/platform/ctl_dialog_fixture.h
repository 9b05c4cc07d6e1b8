// A dialog built from an in-memory template for the control tests, and a recorder of the
// messages its procedure receives.
#ifndef TAMRIX_CTL_DIALOG_FIXTURE_H
#define TAMRIX_CTL_DIALOG_FIXTURE_H

#include "platform/pm_window.h"
#include "platform/pmqt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

struct CTLMSG {
    ULONG msg;
    ULONG ul1;
    ULONG ul2;
    bool operator==(const CTLMSG& o) const { return msg == o.msg && ul1 == o.ul1 && ul2 == o.ul2; }
};

inline std::ostream& operator<<(std::ostream& os, const CTLMSG& m) {
    return os << "{msg 0x" << std::hex << m.msg << ", 0x" << m.ul1 << ", 0x" << m.ul2 << std::dec
              << "}";
}

// The WM_COMMAND and WM_CONTROL messages the test dialog's procedure received, in order.
inline std::vector<CTLMSG>& CtlRecorded() {
    static std::vector<CTLMSG> a;
    return a;
}

inline MRESULT CtlRecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND:
    case WM_CONTROL:
        CtlRecorded().push_back({msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
        return MRFROMLONG(0); // commands must not dismiss the dialog under test
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// One dialog of the given items, shown and active, destroyed with the object.
class CtlDialog {
  public:
    explicit CtlDialog(std::vector<DLGITEM> aItems, SHORT cx = 240, SHORT cy = 160)
        : m_aItems(std::move(aItems)) {
        CtlRecorded().clear();
        m_tmpl.id = 900;
        m_tmpl.pszTitle = "Controls";
        m_tmpl.flCreateFlags = FCF_TITLEBAR | FCF_SYSMENU;
        m_tmpl.flStyle = FS_DLGBORDER | WS_CLIPSIBLINGS;
        m_tmpl.x = 10;
        m_tmpl.y = 10;
        m_tmpl.cx = cx;
        m_tmpl.cy = cy;
        m_tmpl.aItems = m_aItems.data();
        m_tmpl.cItems = static_cast<ULONG>(m_aItems.size());
        hwnd = PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, CtlRecordingDlgProc, &m_tmpl, nullptr);
    }
    ~CtlDialog() {
        if (hwnd)
            WinDestroyWindow(hwnd);
        PmProcessPostedMessages();
    }
    CtlDialog(const CtlDialog&) = delete;
    CtlDialog& operator=(const CtlDialog&) = delete;

    // Shows the dialog and waits until it is the active window, so keys reach it.
    bool Activate() {
        QWidget* pw = PmWidgetFromHwnd(hwnd);
        if (!pw)
            return false;
        pw->show();
        pw->activateWindow();
        return QTest::qWaitForWindowActive(pw);
    }

    HWND Item(ULONG id) const { return WinWindowFromID(hwnd, id); }
    QWidget* Widget(ULONG id) const { return PmWidgetFromHwnd(Item(id)); }
    // The widget of control id as T: the control's own widget or the first T inside it.
    template <class T> T* WidgetAs(ULONG id) const {
        QWidget* pw = Widget(id);
        if (!pw)
            return nullptr;
        if (T* p = qobject_cast<T*>(pw))
            return p;
        return pw->findChild<T*>();
    }
    MRESULT Send(ULONG id, ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID) const {
        return WinSendDlgItemMsg(hwnd, id, msg, mp1, mp2);
    }

    HWND hwnd = nullptr;

  private:
    std::vector<DLGITEM> m_aItems;
    DLGTEMPLATE m_tmpl{};
};

inline DLGITEM CtlItem(PCSZ pszClass, USHORT id, PCSZ pszText, ULONG flStyle, SHORT x, SHORT y,
                       SHORT cx, SHORT cy, const void* pCtlData = nullptr) {
    return DLGITEM{pszClass, id, pszText, flStyle | WS_VISIBLE, x, y, cx, cy, nullptr, pCtlData};
}

// What a widget showed each time it was painted: fnState() read at every paint event.
template <class T> class CtlPaintLog : public QObject {
  public:
    CtlPaintLog(QWidget* pw, std::function<T()> fnState) : m_fnState(std::move(fnState)) {
        pw->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted.push_back(m_fnState());
        return false;
    }
    std::vector<T> painted;

  private:
    std::function<T()> m_fnState;
};

// One frame of the widget's screen in milliseconds (at least 4, the shortest frame of any screen).
inline qint64 CtlFrameMs(const QWidget* pw) {
    const qreal dHz = pw->screen() ? pw->screen()->refreshRate() : 60.0;
    return dHz > 0 && dHz < 250 ? static_cast<qint64>(1000.0 / dHz) : 4;
}

// Runs fn on a thread of its own, as the print thread runs, while this thread runs its event
// loop (as a modal dialog's loop runs) and serves what fn sends; returns the milliseconds until
// fn had returned.
inline qint64 CtlRunOnOtherThread(const std::function<void()>& fn) {
    QEventLoop loop;
    QElapsedTimer t;
    t.start();
    std::thread th([&] {
        const HAB hab = WinInitialize(0);
        const HMQ hmq = WinCreateMsgQueue(hab, 0);
        fn();
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    const qint64 ms = t.elapsed();
    th.join();
    return ms;
}

// The command records the dialog receives once posted messages are delivered.
inline std::vector<CTLMSG> CtlTakeRecorded() {
    PmProcessPostedMessages();
    std::vector<CTLMSG> a = CtlRecorded();
    CtlRecorded().clear();
    return a;
}

#endif

/* win_dialog.cpp: dialogs from templates, their modal loop and the dialog manager's keys.
 *
 * A dialog is one top-level widget that is both frame and client: the window manager draws
 * the title bar and borders outside it, so the window's geometry is its client area. Its
 * procedure chain ends in the frame procedure (DLG_FrameProc); WinDefDlgProc handles the
 * dialog messages and passes the rest there.
 *
 * Messages the dialog manager produces (Enter, Esc, the title bar's Close) are posted, as the
 * old system queued them: the dialog procedure runs after the widget's key or close handler
 * has returned.
 */
#include "platform/win_internal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

bool DLG_Resizable(HWND hwnd) {
    return (hwnd->flStyle & FS_SIZEBORDER) || (hwnd->pDlg->flCreate & FCF_SIZEBORDER);
}

} // namespace

/* The dialog's window. Its class name tells the accessibility layer (win_access.cpp) that it
 * is a dialog. */
class PmDialogWidget : public QWidget {
    Q_OBJECT
  public:
    PmDialogWidget(HWND hwnd, QWidget* pwOwner, Qt::WindowFlags fl)
        : QWidget(pwOwner, fl), m_hwnd(hwnd) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        HWND hwnd = PmValidWindow(m_hwnd);
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        if (!hwnd || mods != Qt::NoModifier) {
            QWidget::keyPressEvent(e);
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            /* the focused push button, else the default push button */
            HWND hwndTarget = PmHwndFromWidget(QApplication::focusWidget());
            if (!PmIsPushButton(hwndTarget) || WinQueryWindow(hwndTarget, QW_PARENT) != hwnd) {
                hwndTarget = PmQueryDefaultButton(hwnd);
            }
            if (hwndTarget && WinIsWindowEnabled(hwndTarget)) {
                PmPostCommand(hwndTarget, CMDSRC_PUSHBUTTON, FALSE);
            }
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }

    /* The title bar's Close: Cancel where the dialog has a Cancel button, else WM_CLOSE. The
     * window itself only goes when its procedure decides so. */
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        HWND hwnd = PmValidWindow(m_hwnd);
        if (!hwnd) {
            return;
        }
        HWND hwndCancel = WinWindowFromID(hwnd, DID_CANCEL);
        if (hwndCancel && PmIsPushButton(hwndCancel)) {
            WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        } else {
            WinPostMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
        }
    }

    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (PmValidWindow(m_hwnd)) {
            PmDlgGeometryChanged(m_hwnd);
        }
    }

    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (PmValidWindow(m_hwnd)) {
            PmDlgGeometryChanged(m_hwnd);
        }
    }

    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange && PmValidWindow(m_hwnd)) {
            PmDlgGeometryChanged(m_hwnd);
        }
        if (e->type() == QEvent::FontChange && PmValidWindow(m_hwnd)) {
            /* The controls take the new font after the dialog; their text sizes are read
             * once they all have it. */
            QPointer<QWidget> pwSelf = this;
            HWND hwnd = m_hwnd;
            QMetaObject::invokeMethod(
                this,
                [pwSelf, hwnd] {
                    if (pwSelf && PmValidWindow(hwnd)) {
                        PmDlgUpdateMinSize(hwnd);
                    }
                },
                Qt::QueuedConnection);
        }
    }

  private:
    HWND m_hwnd;
};

namespace {

/* The frame's own procedure, the end of every dialog's chain. */
MRESULT DLG_FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_SETWINDOWPARAMS: {
        MRESULT mr = WinDefWindowProc(hwnd, msg, mp1, mp2);
        if (hwnd->widget) {
            hwnd->widget->setWindowTitle(PmTranslate(QString::fromStdString(hwnd->strText)));
        }
        return mr;
    }
    case WM_SETICON:
        if (hwnd->widget) {
            hwnd->widget->setWindowIcon(
                PmIconFromPointer(static_cast<HPOINTER>(reinterpret_cast<uintptr_t>(mp1))));
        }
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

/* Creates one control of the template; nullptr when its class is unknown or fails. */
HWND DLG_CreateControl(HWND hwndDlg, const DLGITEM* pItem, QSize sizeUnit) {
    const PMCONTROLCLASS* pClass = PmQueryControlClass(pItem->pszClass);
    if (!pClass || !pClass->pfnCreate) {
        qWarning("dialog %u: no window class \"%s\"", hwndDlg->id,
                 pItem->pszClass ? pItem->pszClass : "(null)");
        return nullptr;
    }
    HWND hwnd = PmNewWindowRecord(pClass->pszClass, pItem->id, pItem->flStyle, hwndDlg, hwndDlg);
    hwnd->pClass = pClass;
    hwnd->pfnwpClass = pClass->pfnwpClass ? pClass->pfnwpClass : WinDefWindowProc;
    hwnd->pfnwp = hwnd->pfnwpClass;
    hwnd->strText = pItem->pszText ? pItem->pszText : "";
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        hwndDlg->aChildren.push_back(hwnd);
    }
    QWidget* pw = pClass->pfnCreate(hwnd, hwndDlg->widget, pItem);
    if (!pw) {
        qWarning("dialog %u: control %u of class \"%s\" could not be made", hwndDlg->id, pItem->id,
                 pClass->pszClass);
        return nullptr; /* the caller destroys the dialog and with it this record */
    }
    PmAttachWidget(hwnd, pw);
    if (pItem->pszFont && *pItem->pszFont) {
        const std::string str = pItem->pszFont;
        auto& v = hwnd->mapPresParams[PP_FONTNAMESIZE];
        v.assign(str.begin(), str.end());
        v.push_back(0);
        pw->setFont(PmFontFromNameSize(pItem->pszFont, QFont()));
    }
    pw->setGeometry(
        PmQtRectFromPm(hwnd, pItem->x * sizeUnit.width() / 4, pItem->y * sizeUnit.height() / 8,
                       pItem->cx * sizeUnit.width() / 4, pItem->cy * sizeUnit.height() / 8));
    pw->setEnabled(!(pItem->flStyle & WS_DISABLED));
    pw->setVisible((pItem->flStyle & WS_VISIBLE) != 0);
    return hwnd;
}

/* The dialog manager's focus: the first enabled, visible tab stop in template order. */
HWND DLG_FirstTabStop(HWND hwndDlg) {
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        children = hwndDlg->aChildren;
    }
    for (HWND hwnd : children) {
        QWidget* pw = hwnd->widget;
        if ((hwnd->flStyle & WS_TABSTOP) && pw && pw->isEnabled() &&
            pw->isVisibleTo(hwndDlg->widget) && pw->focusPolicy() != Qt::NoFocus) {
            return hwnd;
        }
    }
    return nullptr;
}

} // namespace

void PmDlgAnchorChildren(HWND hwndDlg) {
    PMDIALOG* pDlg = hwndDlg->pDlg;
    QWidget* pw = hwndDlg->widget;
    if (!pDlg || !pw) {
        return;
    }
    const int cy = pw->height();
    if (pDlg->cyAnchored >= 0 && cy != pDlg->cyAnchored) {
        const int dy = cy - pDlg->cyAnchored;
        for (HWND hwnd : hwndDlg->aChildren) {
            if (QWidget* pwChild = hwnd->widget) {
                pwChild->move(pwChild->x(), pwChild->y() + dy);
            }
        }
    }
    pDlg->cyAnchored = cy;
}

void PmDlgGeometryChanged(HWND hwndDlg) {
    PMDIALOG* pDlg = hwndDlg->pDlg;
    QWidget* pw = hwndDlg->widget;
    if (!pDlg || !pw) {
        return;
    }
    PmDlgAnchorChildren(hwndDlg);
    if (!pDlg->fInitDone || pDlg->fInSetPos) {
        return;
    }
    const QRect rc = pw->geometry();
    const Qt::WindowStates state =
        pw->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    SWP swpOld = {}, swpNew = {};
    PmPmRectFromQt(hwndDlg, pDlg->rcAnnounced, &swpOld);
    PmPmRectFromQt(hwndDlg, rc, &swpNew);
    ULONG fl = 0;
    if (state != pDlg->stateAnnounced) {
        fl |= SWP_SIZE | SWP_MOVE;
        fl |= (state & Qt::WindowMinimized)   ? SWP_MINIMIZE
              : (state & Qt::WindowMaximized) ? SWP_MAXIMIZE
                                              : SWP_RESTORE;
    }
    if (swpOld.x != swpNew.x || swpOld.y != swpNew.y) {
        fl |= SWP_MOVE;
    }
    if (swpOld.cx != swpNew.cx || swpOld.cy != swpNew.cy) {
        fl |= SWP_SIZE;
    }
    if (fl == 0) {
        return;
    }
    if (!(fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE))) {
        /* a plain move or size keeps the state the window is in */
        if (state & Qt::WindowMaximized) {
            fl |= SWP_MAXIMIZE;
        } else if (state & Qt::WindowMinimized) {
            fl |= SWP_MINIMIZE;
        }
    }
    pDlg->rcAnnounced = rc;
    pDlg->stateAnnounced = state;
    PmSendAdjustFramePos(hwndDlg, fl, rc);
}

void PmDlgShow(HWND hwndDlg) {
    QWidget* pw = hwndDlg->widget;
    if (!pw) {
        return;
    }
    hwndDlg->flStyle |= WS_VISIBLE;
    if (!pw->isVisible()) {
        pw->show();
        PmDlgKeepFrameOnScreen(hwndDlg);
    }
    pw->raise();
    pw->activateWindow();
}

HWND PmLoadDlgTemplate(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc,
                       const DLGTEMPLATE* pTemplate, PVOID pCreateParams) {
    (void)hwndParent; /* dialogs are children of the desktop */
    if (!pTemplate || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return nullptr;
    }
    HWND hwndOwnerWin = PmValidWindow(hwndOwner);
    if (hwndOwnerWin && !PmIsOwnerThread(hwndOwnerWin)) {
        hwndOwnerWin = nullptr; /* a window of another thread cannot own a modal dialog */
    }
    HWND hwnd = PmNewWindowRecord(PM_CLASS_DIALOG, pTemplate->id, pTemplate->flStyle,
                                  hwndOwnerWin ? hwndOwnerWin : hwndOwner, HWND_DESKTOP);
    hwnd->pDlg = new PMDIALOG;
    hwnd->pDlg->flCreate = pTemplate->flCreateFlags;
    hwnd->pfnwpClass = DLG_FrameProc;
    hwnd->pfnwp = pfnDlgProc ? pfnDlgProc : WinDefDlgProc;
    hwnd->strText = pTemplate->pszTitle ? pTemplate->pszTitle : "";

    QWidget* pwOwner = hwndOwnerWin ? hwndOwnerWin->widget.data() : nullptr;
    auto* pw = new PmDialogWidget(hwnd, pwOwner ? pwOwner->window() : nullptr,
                                  pwOwner ? Qt::Dialog : Qt::Window);
    if (pwOwner) {
        pw->setWindowModality(Qt::WindowModal);
    }
    PmAttachWidget(hwnd, pw);
    pw->setWindowTitle(PmTranslate(hwnd->strText.c_str()));
    if (pTemplate->pszFont && *pTemplate->pszFont) {
        const std::string str = pTemplate->pszFont;
        auto& v = hwnd->mapPresParams[PP_FONTNAMESIZE];
        v.assign(str.begin(), str.end());
        v.push_back(0);
        pw->setFont(PmFontFromNameSize(pTemplate->pszFont, QFont()));
    }
    const QSize sizeUnit = PmDialogUnitBase(pw->font());
    const QRect rc = PmQtRectFromPm(
        hwnd, pTemplate->x * sizeUnit.width() / 4, pTemplate->y * sizeUnit.height() / 8,
        pTemplate->cx * sizeUnit.width() / 4, pTemplate->cy * sizeUnit.height() / 8);
    pw->setGeometry(rc);
    if (!DLG_Resizable(hwnd)) {
        pw->setFixedSize(rc.size());
    }
    hwnd->pDlg->rcAnnounced = rc;
    hwnd->pDlg->cyAnchored = rc.height();

    if (pTemplate->flCreateFlags & FCF_SYSMENU) {
        HWND hwndMenu = PmNewWindowRecord(PM_CLASS_SYSMENU, FID_SYSMENU, WS_VISIBLE, hwnd, hwnd);
        hwnd->pDlg->hwndSysMenu = hwndMenu;
    }
    for (ULONG i = 0; i < pTemplate->cItems; ++i) {
        if (!DLG_CreateControl(hwnd, &pTemplate->aItems[i], sizeUnit)) {
            WinDestroyWindow(hwnd);
            return nullptr;
        }
    }
    PmDlgNameControls(hwnd);

    PmHoldRecord(hwnd);
    HWND hwndFocus = DLG_FirstTabStop(hwnd);
    MRESULT mr = PmCallWindowProc(hwnd, WM_INITDLG, MPFROMHWND(hwndFocus), pCreateParams);
    if (!PmValidWindow(hwnd)) {
        PmUnholdRecord(hwnd);
        return nullptr;
    }
    hwnd->pDlg->fInitDone = true;
    hwnd->pDlg->fFocusSetByProc = LONGFROMMR(mr) != 0;
    if (!hwnd->pDlg->fFocusSetByProc && hwndFocus && PmValidWindow(hwndFocus) &&
        hwndFocus->widget) {
        hwndFocus->widget->setFocus(Qt::OtherFocusReason);
    }
    if ((pTemplate->flStyle & WS_VISIBLE) && !hwnd->pDlg->fDismissed) {
        PmDlgShow(hwnd);
    }
    PmUnholdRecord(hwnd);
    return hwnd;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    if (hmod != NULLHANDLE) {
        return nullptr; /* only the program's own module holds resources */
    }
    const auto* pTemplate = static_cast<const DLGTEMPLATE*>(PmFindResource(RT_DIALOG, idDlg));
    return PmLoadDlgTemplate(hwndParent, hwndOwner, pfnDlgProc, pTemplate, pCreateParams);
}

/* Runs the dialog modally: shows it if WM_INITDLG left it hidden, keeps its owner from taking
 * input, and loops until WinDismissDlg (the result given there) or WM_QUIT (DID_CANCEL, the
 * dialog then stays as it is for the caller to destroy). */
ULONG WinProcessDlg(HWND hwndDlg) {
    if (!PmIsDialog(hwndDlg) || !PmIsOwnerThread(hwndDlg)) {
        return DID_ERROR;
    }
    std::shared_ptr<PMTHREAD> pThread = PmThisThread();
    PMDIALOG* pDlg = hwndDlg->pDlg;
    if (pThread->cPendingQuit > 0) {
        --pThread->cPendingQuit; /* a WM_QUIT arrived before the loop ran */
        return pDlg->fDismissed ? pDlg->ulResult : DID_CANCEL;
    }
    if (pDlg->fDismissed) {
        return pDlg->ulResult;
    }
    PmHoldRecord(hwndDlg);
    HWND hwndOwner = PmValidWindow(hwndDlg->hwndOwner);
    if (hwndOwner && hwndOwner->pDlg) {
        PmHoldRecord(hwndOwner);
        ++hwndOwner->pDlg->cModalChildren;
    }
    QPointer<QWidget> pwPrevActive = QApplication::activeWindow();
    PmDlgShow(hwndDlg);

    PMMODALLOOP loop;
    pDlg->pLoop = &loop;
    pThread->aLoops.push_back(&loop);
    loop.loop.exec(QEventLoop::AllEvents);
    pThread->aLoops.erase(std::find(pThread->aLoops.begin(), pThread->aLoops.end(), &loop));

    ULONG ulResult = DID_CANCEL;
    if (!hwndDlg->fDestroyed) {
        pDlg->pLoop = nullptr;
        if (pDlg->fDismissed) {
            ulResult = pDlg->ulResult;
        }
    }
    if (hwndOwner && hwndOwner->pDlg) {
        --hwndOwner->pDlg->cModalChildren;
        PmUnholdRecord(hwndOwner);
    }
    /* The window that was active before takes the input again, as the owner did when the
     * old dialog manager re-enabled it. */
    QWidget* pwDlg = hwndDlg->fDestroyed ? nullptr : hwndDlg->widget.data();
    QWidget* pwBack = PmWidgetFromHwnd(hwndOwner);
    pwBack = pwBack ? pwBack->window() : pwPrevActive.data();
    if (pwBack && pwBack != pwDlg && pwBack->isVisible() && (!pwDlg || !pwDlg->isVisible())) {
        pwBack->activateWindow();
    }
    PmUnholdRecord(hwndDlg);
    return ulResult;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    HWND hwnd = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!hwnd) {
        return DID_ERROR;
    }
    ULONG ulResult = WinProcessDlg(hwnd);
    WinDestroyWindow(hwnd);
    return ulResult;
}

/* Hides the dialog and ends its modal loop with usResult; the window stays until destroyed. */
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    if (!PmIsDialog(hwndDlg)) {
        return FALSE;
    }
    return LONGFROMMR(PmRunOnOwner(hwndDlg, [hwndDlg, usResult] {
        PMDIALOG* pDlg = hwndDlg->pDlg;
        pDlg->ulResult = usResult;
        pDlg->fDismissed = true;
        hwndDlg->flStyle &= ~WS_VISIBLE;
        if (hwndDlg->widget) {
            hwndDlg->widget->hide();
        }
        if (pDlg->pLoop) {
            pDlg->pLoop->loop.exit(0);
        }
        return MRFROMLONG(TRUE);
    }));
}

/* The dialog defaults: a command ends the dialog with its id, WM_CLOSE ends it with
 * DID_CANCEL; everything else goes to the frame. */
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!PmIsDialog(hwnd)) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_COMMAND:
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        WinDismissDlg(hwnd, DID_CANCEL);
        return nullptr;
    default:
        return PmCallClassProc(hwnd, msg, mp1, mp2);
    }
}

#include "win_dialog.moc"

/* win_pos.cpp: window positions in the old coordinate system.
 *
 * Origin at the bottom left, y upward: a dialog's position is on the primary screen
 * (HWND_DESKTOP), a control's in its dialog's client area. A dialog's geometry is its client
 * area both ways, so a position read back and set again never moves the window by the
 * frame's size. Every change of a dialog's position or size, whoever makes it, reaches the
 * dialog's procedure chain as WM_ADJUSTFRAMEPOS.
 */
#include "win_internal.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

bool POS_IsTopLevel(HWND hwnd) {
    return !hwnd->hwndParent || hwnd->hwndParent == HWND_DESKTOP;
}

int POS_ParentHeight(HWND hwnd) {
    HWND hwndParent = hwnd->hwndParent;
    if (hwndParent && hwndParent != HWND_DESKTOP && hwndParent->widget) {
        return hwndParent->widget->height();
    }
    return 0;
}

/* Where a maximized dialog's client area goes: the screen's work area. */
QRect POS_MaximizedRect() {
    QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->availableGeometry() : PmDesktopRect();
}

void POS_ApplyGeometry(HWND hwnd, const QRect& rc) {
    QWidget* pw = hwnd->widget;
    if (hwnd->pDlg &&
        !((hwnd->flStyle & FS_SIZEBORDER) || (hwnd->pDlg->flCreate & FCF_SIZEBORDER))) {
        pw->setFixedSize(rc.size());
    }
    pw->setGeometry(rc);
    if (hwnd->pDlg) {
        PmDlgAnchorChildren(hwnd);
    }
}

BOOL POS_SetPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    QWidget* pw = hwnd->widget;
    if (!pw) {
        return TRUE; /* the pseudo frame controls go where their dialog goes */
    }
    SWP swpCur = {};
    PmQueryPos(hwnd, &swpCur);
    if (!(fl & SWP_MOVE)) {
        x = swpCur.x;
        y = swpCur.y;
    }
    if (!(fl & SWP_SIZE)) {
        cx = swpCur.cx;
        cy = swpCur.cy;
    }
    QRect rcTarget = PmQtRectFromPm(hwnd, x, y, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0));
    PMDIALOG* pDlg = hwnd->pDlg;
    const ULONG flChange = fl & (SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE | SWP_MINIMIZE | SWP_RESTORE);

    if (pDlg && flChange) {
        Qt::WindowStates state = pw->windowState();
        if (fl & SWP_MAXIMIZE) {
            state = (state & ~Qt::WindowMinimized) | Qt::WindowMaximized;
        } else if (fl & SWP_MINIMIZE) {
            state |= Qt::WindowMinimized;
        } else if (fl & SWP_RESTORE) {
            state &= ~(Qt::WindowMaximized | Qt::WindowMinimized);
        }
        const bool fMaximize = (fl & SWP_MAXIMIZE) != 0;
        QRect rcAnnounce = fMaximize ? POS_MaximizedRect() : rcTarget;
        /* Announced before the change, so the procedure chain may still adjust it. */
        ULONG flAnnounce = flChange;
        if (fMaximize || (fl & SWP_RESTORE)) {
            flAnnounce |= SWP_SIZE | SWP_MOVE;
        }
        pDlg->rcAnnounced = rcAnnounce;
        pDlg->stateAnnounced =
            state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
        PmSendAdjustFramePos(hwnd, flAnnounce, rcAnnounce);
        if (!PmValidWindow(hwnd)) {
            return FALSE;
        }
        if (!fMaximize) {
            const SWP& swpAdj = pDlg->swpAdjust;
            rcTarget = PmQtRectFromPm(hwnd, swpAdj.x, swpAdj.y, std::max<LONG>(swpAdj.cx, 0),
                                      std::max<LONG>(swpAdj.cy, 0));
            pDlg->rcAnnounced = rcTarget;
        }
        pDlg->fInSetPos = true;
        if ((fl & SWP_RESTORE) && !(fl & SWP_MAXIMIZE)) {
            pw->setWindowState(state);
        }
        if (fl & (SWP_SIZE | SWP_MOVE)) {
            POS_ApplyGeometry(hwnd, rcTarget);
        }
        if (fl & (SWP_MAXIMIZE | SWP_MINIMIZE)) {
            pw->setWindowState(state);
        }
        pDlg->fInSetPos = false;
        PmDlgAnchorChildren(hwnd);
        if (pw->isVisible()) {
            /* the window manager may have given another geometry than the one announced */
            PmDlgGeometryChanged(hwnd);
        }
    } else if (fl & (SWP_SIZE | SWP_MOVE)) {
        POS_ApplyGeometry(hwnd, rcTarget);
    }

    if (fl & SWP_ZORDER) {
        if (hwndInsertBehind == HWND_BOTTOM) {
            pw->lower();
        } else {
            pw->raise();
        }
    }
    if (fl & SWP_HIDE) {
        hwnd->flStyle &= ~WS_VISIBLE;
        pw->hide();
    } else if (fl & SWP_SHOW) {
        hwnd->flStyle |= WS_VISIBLE;
        if (pDlg) {
            PmDlgShow(hwnd);
        } else {
            pw->show();
        }
    }
    if ((fl & SWP_ACTIVATE) && pw->isVisible()) {
        pw->window()->activateWindow();
    }
    return TRUE;
}

} // namespace

QRect PmDesktopRect() {
    QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->geometry() : QRect(0, 0, 1024, 768);
}

QRect PmQtRectFromPm(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy) {
    if (POS_IsTopLevel(hwnd)) {
        const QRect rcDesk = PmDesktopRect();
        return QRect(rcDesk.x() + x, rcDesk.y() + rcDesk.height() - y - cy, cx, cy);
    }
    return QRect(x, POS_ParentHeight(hwnd) - y - cy, cx, cy);
}

void PmPmRectFromQt(HWND hwnd, const QRect& rc, SWP* pswp) {
    if (POS_IsTopLevel(hwnd)) {
        const QRect rcDesk = PmDesktopRect();
        pswp->x = rc.x() - rcDesk.x();
        pswp->y = rcDesk.y() + rcDesk.height() - (rc.y() + rc.height());
    } else {
        pswp->x = rc.x();
        pswp->y = POS_ParentHeight(hwnd) - (rc.y() + rc.height());
    }
    pswp->cx = rc.width();
    pswp->cy = rc.height();
}

QSize PmDialogUnitBase(const QFont& font) {
    QFontMetrics fm(font);
    return QSize(std::max(1, fm.averageCharWidth()), std::max(1, fm.height()));
}

void PmQueryPos(HWND hwnd, SWP* pswp) {
    *pswp = SWP{};
    pswp->hwnd = hwnd;
    pswp->fl = SWP_SIZE | SWP_MOVE;
    if (hwnd->strClass == PM_CLASS_SYSMENU) {
        /* The dialog's window is all client: no border, no title bar inside it. */
        pswp->x = 0;
        pswp->y = POS_ParentHeight(hwnd);
        return;
    }
    QWidget* pw = hwnd->widget;
    if (!pw) {
        return;
    }
    PmPmRectFromQt(hwnd, pw->geometry(), pswp);
    if (hwnd->pDlg) {
        if (pw->windowState() & Qt::WindowMinimized) {
            pswp->fl |= SWP_MINIMIZE;
        } else if (pw->windowState() & Qt::WindowMaximized) {
            pswp->fl |= SWP_MAXIMIZE;
        }
    }
}

void PmSendAdjustFramePos(HWND hwndDlg, ULONG fl, const QRect& rcQt) {
    SWP& swp = hwndDlg->pDlg->swpAdjust;
    swp = SWP{};
    swp.fl = fl;
    PmPmRectFromQt(hwndDlg, rcQt, &swp);
    swp.hwndInsertBehind = HWND_TOP;
    swp.hwnd = hwndDlg;
    PmCallWindowProc(hwndDlg, WM_ADJUSTFRAMEPOS, MPFROMP(&swp), MPVOID);
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    if (!pswp) {
        return FALSE;
    }
    if (hwnd == HWND_DESKTOP) {
        const QRect rcDesk = PmDesktopRect();
        *pswp = SWP{};
        pswp->fl = SWP_SIZE | SWP_MOVE;
        pswp->cx = rcDesk.width();
        pswp->cy = rcDesk.height();
        pswp->hwnd = HWND_DESKTOP;
        return TRUE;
    }
    SWP swp = {};
    if (!LONGFROMMR(PmRunOnOwner(hwnd, [hwnd, &swp] {
            PmQueryPos(hwnd, &swp);
            return MRFROMLONG(TRUE);
        }))) {
        return FALSE;
    }
    *pswp = swp;
    return TRUE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    return LONGFROMMR(PmRunOnOwner(
        hwnd, [=] { return MRFROMLONG(POS_SetPos(hwnd, hwndInsertBehind, x, y, cx, cy, fl)); }));
}

/* All windows of the batch are placed before any of their dialogs repaints. */
BOOL WinSetMultWindowPos(HAB, PSWP pswp, ULONG cswp) {
    if (!pswp) {
        return FALSE;
    }
    std::vector<QPointer<QWidget>> frozen;
    for (ULONG i = 0; i < cswp; ++i) {
        HWND hwnd = PmValidWindow(pswp[i].hwnd);
        if (!hwnd || !PmIsOwnerThread(hwnd)) {
            continue;
        }
        QWidget* pw = hwnd->widget;
        QWidget* pwWin = pw ? pw->window() : nullptr;
        if (pwWin && pwWin->updatesEnabled() &&
            std::find(frozen.begin(), frozen.end(), pwWin) == frozen.end()) {
            pwWin->setUpdatesEnabled(false);
            frozen.push_back(pwWin);
        }
    }
    BOOL fOk = TRUE;
    for (ULONG i = 0; i < cswp; ++i) {
        const SWP& swp = pswp[i];
        if (!WinSetWindowPos(swp.hwnd, swp.hwndInsertBehind, swp.x, swp.y, swp.cx, swp.cy,
                             swp.fl)) {
            fOk = FALSE;
        }
    }
    for (auto& pw : frozen) {
        if (pw) {
            pw->setUpdatesEnabled(true);
        }
    }
    return fOk;
}

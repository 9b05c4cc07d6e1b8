/* win_pos.cpp: window positions in the old coordinate system.
 *
 * Origin at the bottom left, y upward: a dialog's position is on the primary screen
 * (HWND_DESKTOP), a control's in its dialog's client area. A dialog's geometry is its client
 * area both ways, so a position read back and set again never moves the window by the
 * frame's size. Every change of a dialog's position or size, whoever makes it, reaches the
 * dialog's procedure chain as WM_ADJUSTFRAMEPOS.
 */
#include "platform/win_internal.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <memory>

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

/* The room a top-level window's client area has on the screen: the work area less the frame
 * the window manager has drawn around pw (nothing yet, before it has framed the window). */
QRect POS_ClientRoom(const QWidget* pw) {
    const QRect rcFrame = pw->frameGeometry();
    const QRect rcClient = pw->geometry();
    return POS_MaximizedRect().adjusted(
        rcClient.left() - rcFrame.left(), rcClient.top() - rcFrame.top(),
        rcClient.right() - rcFrame.right(), rcClient.bottom() - rcFrame.bottom());
}

bool POS_Resizable(HWND hwnd) {
    return hwnd->pDlg &&
           ((hwnd->flStyle & FS_SIZEBORDER) || (hwnd->pDlg->flCreate & FCF_SIZEBORDER));
}

QRect POS_Resized(const QRect& rc, const QSize& size);

/* rc (Qt global pixels) grown to the dialog's minimum size where it is smaller, keeping its
 * bottom-left corner, the window's position in the old coordinates; moved back into the
 * screen's work area only where the grown window would stick out of it. */
QRect POS_FitMinSize(HWND hwnd, const QRect& rc) {
    const QSize sizeMin = hwnd->pDlg ? hwnd->pDlg->sizeMin : QSize();
    if (sizeMin.isEmpty() || (rc.width() >= sizeMin.width() && rc.height() >= sizeMin.height())) {
        return rc;
    }
    return POS_Resized(rc, rc.size().expandedTo(sizeMin));
}

/* rc given the size size, keeping its bottom-left corner, and moved back into the screen's
 * work area where it would stick out of it. */
QRect POS_Resized(const QRect& rc, const QSize& size) {
    QRect r(rc.left(), rc.top() + rc.height() - size.height(), size.width(), size.height());
    const QRect rcWork = POS_MaximizedRect();
    if (r.right() > rcWork.right()) {
        r.moveRight(rcWork.right());
    }
    if (r.left() < rcWork.left()) {
        r.moveLeft(rcWork.left());
    }
    if (r.bottom() > rcWork.bottom()) {
        r.moveBottom(rcWork.bottom());
    }
    if (r.top() < rcWork.top()) {
        r.moveTop(rcWork.top());
    }
    return r;
}

/* Most pixels a top-level window may have each way. Qt paints a window into one image of its
 * size, 4 bytes a pixel, and an image above 2 GiB cannot be made: a larger window gets no
 * image, its widgets paint with an inactive painter, and a line edit's cursor drawing then
 * crashes (offscreen and other image-backed platforms). 16384 x 16384 keeps the image at
 * 1 GiB, and X11 cannot make a window above 32767 pixels anyway. */
const int POS_MAX_TOPLEVEL_EXTENT = 16384;

void POS_ApplyGeometry(HWND hwnd, QRect rc) {
    QWidget* pw = hwnd->widget;
    if (POS_IsTopLevel(hwnd)) {
        rc.setSize(rc.size().boundedTo(QSize(POS_MAX_TOPLEVEL_EXTENT, POS_MAX_TOPLEVEL_EXTENT)));
    }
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
    if (pDlg && (fl & SWP_SIZE)) {
        /* Announced as it will be: a size below the minimum is enlarged, not cut. */
        rcTarget = POS_FitMinSize(hwnd, rcTarget);
    }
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

void PmDlgKeepFrameOnScreen(HWND hwndDlg) {
    QPointer<QWidget> pw = hwndDlg->widget.data();
    /* The offscreen platform draws no frame; the margins it reports are made up. */
    if (!pw || !pw->isWindow() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    /* The frame is known only once the window manager has framed the window, some time
     * after it is shown (longer on a busy machine): look for it every 20 ms, for at most
     * five seconds. */
    auto* pTimer = new QTimer(pw);
    pTimer->setInterval(20);
    auto cTries = std::make_shared<int>(0);
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [hwnd = hwndDlg, pw, pTimer, cTries] {
        if (!pw || ++*cTries > 250 || !pw->isVisible()) {
            pTimer->deleteLater();
            return;
        }
        const QRect rcFrame = pw->frameGeometry();
        const QRect rcClient = pw->geometry();
        if (rcFrame == rcClient) {
            return; /* not framed yet */
        }
        pTimer->deleteLater();
        if (pw->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)) {
            return;
        }
        const QRect rcRoom = POS_ClientRoom(pw);
        if (rcRoom.width() <= 0 || rcRoom.height() <= 0) {
            return;
        }
        /* A minimum size held to the work area alone (a very large font) would keep the
         * frame past the edges, of a maximized window too: it is held to the room inside
         * the frame as well. */
        if (PMDIALOG* pDlg = hwnd->pDlg) {
            pDlg->sizeMin = pDlg->sizeMin.boundedTo(rcRoom.size());
        }
        pw->setMinimumSize(pw->minimumSize().boundedTo(rcRoom.size()));
        if ((pw->windowState() & Qt::WindowMaximized) || POS_MaximizedRect().contains(rcFrame)) {
            return;
        }
        QRect rc(rcClient.topLeft(), rcClient.size().boundedTo(rcRoom.size()));
        rc.moveLeft(std::clamp(rc.left(), rcRoom.left(), rcRoom.right() + 1 - rc.width()));
        rc.moveTop(std::clamp(rc.top(), rcRoom.top(), rcRoom.bottom() + 1 - rc.height()));
        pw->setGeometry(rc);
    });
    pTimer->start();
}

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

BOOL WinQueryDesktopWorkArea(HWND hwndDesktop, PRECTL prclWorkArea) {
    if (hwndDesktop != HWND_DESKTOP || !prclWorkArea) {
        return FALSE;
    }
    const QRect rcDesk = PmDesktopRect();
    QScreen* pScreen = QGuiApplication::primaryScreen();
    const QRect rcWork = pScreen ? pScreen->availableGeometry() & rcDesk : rcDesk;
    const QRect rc = rcWork.isEmpty() ? rcDesk : rcWork;
    /* Bottom-left origin at the desktop's bottom-left corner. */
    prclWorkArea->xLeft = rc.x() - rcDesk.x();
    prclWorkArea->yBottom = rcDesk.y() + rcDesk.height() - (rc.y() + rc.height());
    prclWorkArea->xRight = prclWorkArea->xLeft + rc.width();
    prclWorkArea->yTop = prclWorkArea->yBottom + rc.height();
    return TRUE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    return LONGFROMMR(PmRunOnOwner(
        hwnd, [=] { return MRFROMLONG(POS_SetPos(hwnd, hwndInsertBehind, x, y, cx, cy, fl)); }));
}

void PmDlgNoteLayout(HWND hwndDlg) {
    PMDIALOG* pDlg = hwndDlg->pDlg;
    QWidget* pw = hwndDlg->widget;
    if (!pDlg || !pw || !POS_Resizable(hwndDlg)) {
        return;
    }
    pDlg->sizeLaidOut = pw->size();
    pDlg->aLaidOut.clear();
    for (HWND hwnd : hwndDlg->aChildren) {
        if (QWidget* pwChild = hwnd->widget) {
            pDlg->aLaidOut.emplace_back(hwnd, pwChild->size());
        }
    }
    PmDlgUpdateMinSize(hwndDlg);
}

/* A layout that places every control anew whenever the dialog's size changes scales each
 * control with the client area: the last such layout gave a control cx of the client's W
 * pixels, so at a client width of ceil(need * W / cx) it gets at least the need. The
 * minimum is the largest of these over the controls, in both directions, and never more
 * than the screen's work area (less the window's frame, once the window manager has drawn
 * one). A control sized 0 by that layout says nothing about its share; the next layout, at
 * the enlarged size, brings it in. */
void PmDlgUpdateMinSize(HWND hwndDlg) {
    PMDIALOG* pDlg = hwndDlg->pDlg;
    QWidget* pw = hwndDlg->widget;
    if (!pDlg || !pw || !POS_Resizable(hwndDlg) || pDlg->sizeLaidOut.isEmpty()) {
        return;
    }
    /* Sizes are read as the style will draw: a dialog not yet shown is polished first, so
     * that its minimum does not change once it is on the screen (a window manager may move
     * a window whose size hints change). */
    pw->ensurePolished();
    const int64_t W = pDlg->sizeLaidOut.width();
    const int64_t H = pDlg->sizeLaidOut.height();
    int64_t cxMin = 0;
    int64_t cyMin = 0;
    for (const auto& [hwnd, size] : pDlg->aLaidOut) {
        if (!PmValidWindow(hwnd) || !hwnd->pClass || !hwnd->pClass->pfnTextSize || !hwnd->widget ||
            !hwnd->widget->isVisibleTo(pw)) {
            continue;
        }
        const QSize sizeNeed = hwnd->pClass->pfnTextSize(hwnd);
        if (sizeNeed.width() > 0 && size.width() > 0) {
            cxMin = std::max(cxMin, (sizeNeed.width() * W + size.width() - 1) / size.width());
        }
        if (sizeNeed.height() > 0 && size.height() > 0) {
            cyMin = std::max(cyMin, (sizeNeed.height() * H + size.height() - 1) / size.height());
        }
    }
    const QRect rcWork = POS_ClientRoom(pw);
    const QSize sizeMin(static_cast<int>(std::clamp<int64_t>(cxMin, 0, rcWork.width())),
                        static_cast<int>(std::clamp<int64_t>(cyMin, 0, rcWork.height())));
    pDlg->sizeMin = sizeMin;
    /* Qt would enlarge a window below a new minimum itself, keeping its top-left corner:
     * the widget's minimum is raised only once the window has been placed here. */
    const QSize sizeLowered = sizeMin.boundedTo(pw->minimumSize());
    if (sizeLowered != pw->minimumSize()) {
        pw->setMinimumSize(sizeLowered);
    }
    const bool fNormal =
        !(pw->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (!fNormal) {
        pw->setMinimumSize(sizeMin);
        return;
    }
    /* A window that still stands as it was enlarged to an earlier minimum is enlarged anew
     * from the place and size it had before: the first minimum, from a layout at a tiny
     * size, may be coarse, and a smaller font gives the room back. */
    const QRect rcNow = pw->geometry();
    const QRect rcBase = rcNow == pDlg->rcEnlarged ? pDlg->rcBeforeEnlarged : rcNow;
    const QSize sizeWant = rcBase.size().expandedTo(sizeMin);
    const QRect rcWant = sizeWant == rcBase.size() ? rcBase : POS_Resized(rcBase, sizeWant);
    if (rcWant != rcNow) {
        SWP swp = {};
        PmPmRectFromQt(hwndDlg, rcWant, &swp);
        POS_SetPos(hwndDlg, HWND_TOP, swp.x, swp.y, swp.cx, swp.cy, SWP_SIZE | SWP_MOVE);
        pDlg->rcBeforeEnlarged = rcBase;
        pDlg->rcEnlarged = pw->geometry();
    }
    pw->setMinimumSize(sizeMin);
}

/* All windows of the batch are placed before any of their dialogs repaints. A batch that
 * places every control of a sizable dialog is that dialog's layout: its minimum size
 * follows from it. */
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
    std::vector<HWND> aPlaced;
    for (ULONG i = 0; i < cswp; ++i) {
        if (HWND hwnd = PmValidWindow(pswp[i].hwnd)) {
            aPlaced.push_back(hwnd);
        }
    }
    std::vector<HWND> aDialogs;
    for (HWND hwnd : aPlaced) {
        HWND hwndDlg = PmValidWindow(hwnd->hwndParent);
        if (hwndDlg && hwndDlg->pDlg && PmIsOwnerThread(hwndDlg) &&
            std::find(aDialogs.begin(), aDialogs.end(), hwndDlg) == aDialogs.end()) {
            aDialogs.push_back(hwndDlg);
        }
    }
    for (HWND hwndDlg : aDialogs) {
        const auto& aChildren = hwndDlg->aChildren;
        const bool fAll = std::all_of(aChildren.begin(), aChildren.end(), [&](HWND hwnd) {
            return std::find(aPlaced.begin(), aPlaced.end(), hwnd) != aPlaced.end();
        });
        if (fAll && !aChildren.empty()) {
            PmDlgNoteLayout(hwndDlg);
        }
    }
    return fOk;
}

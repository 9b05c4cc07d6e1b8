/*
 * Recomputes the layout from the dialog's present size and system menu, then compares each control
 * twice, stopping at the first mismatch.
 */
#include "laid_out.h"

#include "ui/layout.h"
#include "platform/pmqt.h"

#include <QRect>
#include <QWidget>

SWP Pos(HWND hwnd) {
    SWP swp = {};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

bool LaidOut(HWND hwndMain) {
    const SWP dlg = Pos(hwndMain);
    const SWP menu = Pos(WinWindowFromID(hwndMain, FID_SYSMENU));
    LAYOUTRECT a[LAYOUT_CONTROLS];
    // With an empty client area the array stays unfilled, so there is nothing to compare.
    if (!ComputeLayoutRects(dlg.cx, dlg.cy, menu.x, menu.y, menu.cy, a)) {
        return false;
    }
    // Window y counts up from the bottom, Qt's down from the top: height 600, y 510, cy 26 give Qt
    // y 64.
    const int cyClient = PmWidgetFromHwnd(hwndMain)->height();
    for (int i = 0; i < LAYOUT_CONTROLS; ++i) {
        HWND hwndCtl = WinWindowFromID(hwndMain, ausLayoutIds[i]);
        const SWP swp = Pos(hwndCtl);
        if (swp.x != a[i].x || swp.y != a[i].y || swp.cx != a[i].cx || swp.cy != a[i].cy ||
            PmWidgetFromHwnd(hwndCtl)->geometry() !=
                QRect(a[i].x, cyClient - a[i].y - a[i].cy, a[i].cx, a[i].cy)) {
            return false;
        }
    }
    return true;
}

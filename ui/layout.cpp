/*
 * Places the main dialog's fifteen controls anew when its frame changes size. FrameSubclassProc
 * catches WM_ADJUSTFRAMEPOS, keeps the new position in the static record swpAdjusted and posts
 * WMU_RELAYOUT with its address. LayoutControls takes such a record, has ComputeLayoutRects turn
 * the frame's size into rectangles and applies them in one call. Adjustments that arrive before
 * the layout are merged into the record. pfnwpOldFrame must be set before FrameSubclassProc gets
 * its first message.
 */
#include "ui/layout.h"

#include "base/TamrixRC.h"
#include "app/app_data.h"
#include "ui/main_dlg_msgs.h"

PFNWP pfnwpOldFrame = nullptr;

// The positions match the rectangles of ComputeLayoutRects: 0 is the table, 1 to 4 the radio
// buttons, 5 to 8 their fields, 9 to 11 the left button column and 12 to 14 the right one, each
// from the bottom up.
const USHORT ausLayoutIds[LAYOUT_CONTROLS] = {
    IDC_CONTAINER,    IDC_RB_PRINCIPAL, IDC_RB_APR,    IDC_RB_MONTHS,  IDC_RB_PAYMENT,
    IDC_EF_PRINCIPAL, IDC_EF_APR,       IDC_SB_MONTHS, IDC_EF_PAYMENT, DID_OK,
    IDC_PB_SAVE,      IDC_PB_COMPUTE,   IDC_PB_ABOUT,  IDC_PB_DATE,    IDC_PB_PRINT,
};

namespace {

/* The layout's fractions as double constants. Several are the double results of the sums
 * they were derived from, not the short decimals they resemble; keeping the sums keeps the
 * exact values. */
constexpr double TABLE_SHARE = 0.86;
constexpr double RADIO_HEIGHT = 0.07;
constexpr double RADIO_BOTTOM = 1 - RADIO_HEIGHT; /* 0.9299999999999999 */
constexpr double ENTRY_BOTTOM = 0.888;
constexpr double ROW_SHARE = 0.14 / 3; /* h = 0.04666666666666667 */
constexpr double COLUMN_WIDTH = 0.18;
constexpr double COLUMN_START[4] = {0.01, 0.2 + 0.01, 0.4 + 0.01, 3 * 0.2 + 0.01};
constexpr double BUTTON_LEFT = 0.8;
constexpr double BUTTON_RIGHT = 0.9;
constexpr double BUTTON_WIDTH = 0.1;

static_assert(RADIO_BOTTOM == 0.9299999999999999 && RADIO_BOTTOM != 0.93);
static_assert(ROW_SHARE == 0.04666666666666667);
static_assert(COLUMN_START[1] == 0.21000000000000002 && COLUMN_START[2] == 0.41000000000000003 &&
              COLUMN_START[3] == 0.6100000000000001);

// The extra precision can decide a pixel. With H = 100 and by = 0, the radio row's product lies
// just below 93 and truncates to 92; rounded to double it would be 93.
typedef long double EXT;

/* Truncation toward zero of an extended value; layout values are small, far inside LONG. */
LONG Trunc(EXT v) {
    return static_cast<LONG>(v);
}

/* The kept copy of the last WM_ADJUSTFRAMEPOS SWP and whether its layout is still to come. */
SWP swpAdjusted = {};
bool fAdjustPending = false;

// Merges because the posted messages share one record. If a sizing to 600 by 400 is followed by a
// mere move, the size and its SWP_SIZE flag must survive, or LayoutControls would skip the layout.
void KeepAdjustment(const SWP* pswp) {
    if (!fAdjustPending) {
        swpAdjusted = *pswp;
        fAdjustPending = true;
        return;
    }
    if (pswp->fl & SWP_SIZE) {
        swpAdjusted.cx = pswp->cx;
        swpAdjusted.cy = pswp->cy;
    }
    if (pswp->fl & SWP_MOVE) {
        swpAdjusted.x = pswp->x;
        swpAdjusted.y = pswp->y;
    }
    swpAdjusted.fl |= pswp->fl;
    swpAdjusted.hwnd = pswp->hwnd;
    swpAdjusted.hwndInsertBehind = pswp->hwndInsertBehind;
}

} // namespace

BOOL ComputeLayoutRects(LONG cxFrame, LONG cyFrame, LONG xSysMenu, LONG ySysMenu, LONG cySysMenu,
                        LAYOUTRECT aRect[LAYOUT_CONTROLS]) {
    const LONG bx = xSysMenu;
    // Coordinates grow upwards, so the gap above the system menu gives the border's height. With
    // cyFrame 400, ySysMenu 370 and cySysMenu 26, by is 4 and H is 400 - 8 - 26 = 366.
    const LONG by = cyFrame - ySysMenu - cySysMenu;
    const LONG W = cxFrame - 2 * bx;
    const LONG H = cyFrame - 2 * by - cySysMenu;
    if (W <= 0 || H <= 0) {
        return FALSE;
    }
    const EXT w = W;
    const EXT hgt = H;
    const EXT h = ROW_SHARE;

    aRect[0] = {bx, by, W, Trunc(hgt * TABLE_SHARE)};

    const LONG yRadio = Trunc(hgt * RADIO_BOTTOM + by);
    const LONG cxColumn = Trunc(w * COLUMN_WIDTH);
    const LONG cyRadio = Trunc(hgt * RADIO_HEIGHT);
    const LONG yEntry = Trunc(by + hgt * ENTRY_BOTTOM);
    const LONG cyEntry = Trunc(hgt * h);
    for (int i = 0; i < 4; ++i) {
        aRect[1 + i] = {Trunc(w * COLUMN_START[i] + bx), yRadio, cxColumn, cyRadio};
        aRect[5 + i] = {Trunc(COLUMN_START[i] * w + bx), yEntry, cxColumn, cyEntry};
    }

    const LONG xLeftColumn = Trunc(bx + w * BUTTON_LEFT);
    const LONG xRightColumn = Trunc(bx + w * BUTTON_RIGHT);
    const LONG cxButton = Trunc(w * BUTTON_WIDTH);
    const LONG cyButton = Trunc(h * hgt);
    for (int row = 0; row < 3; ++row) {
        // Row 0 sits directly on the table's top edge. With H = 366 and by = 4, rows 0 and 1 start
        // at 318 and 335.
        const LONG y = Trunc((row * h + TABLE_SHARE) * hgt + by);
        aRect[9 + row] = {xLeftColumn, y, cxButton, cyButton};
        aRect[12 + row] = {xRightColumn, y, cxButton, cyButton};
    }
    return TRUE;
}

MRESULT FrameSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_ADJUSTFRAMEPOS && mp1 != nullptr) {
        KeepAdjustment(static_cast<const SWP*>(PVOIDFROMMP(mp1)));
        // Posts the static copy's address, as the caller's SWP may be gone when the message is
        // handled.
        WinPostMsg(hwnd, WMU_RELAYOUT, MPFROMP(&swpAdjusted), mp2);
    }
    return pfnwpOldFrame(hwnd, msg, mp1, mp2);
}

int LayoutControls(HWND hwnd, PSWP pswp) {
    const APPDATA* pad = static_cast<const APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER));
    if (pad == nullptr || pswp == nullptr) {
        return 0;
    }
    const SWP swpFrame = *pswp;
    if (pswp == &swpAdjusted) {
        fAdjustPending = false; /* later adjustments start a fresh record */
    }
    // A mere move, or a record for another window, needs no layout.
    if ((swpFrame.fl & SWP_SIZE) == 0 || swpFrame.hwnd != pad->hwndMain) {
        return 0;
    }

    SWP swpMenu = {};
    WinQueryWindowPos(WinWindowFromID(pad->hwndMain, FID_SYSMENU), &swpMenu);

    LAYOUTRECT aRect[LAYOUT_CONTROLS];
    if (!ComputeLayoutRects(swpFrame.cx, swpFrame.cy, swpMenu.x, swpMenu.y, swpMenu.cy, aRect)) {
        return 0;
    }

    SWP aswp[LAYOUT_CONTROLS] = {};
    for (int i = 0; i < LAYOUT_CONTROLS; ++i) {
        aswp[i].fl = SWP_SIZE | SWP_MOVE | SWP_SHOW;
        aswp[i].x = aRect[i].x;
        aswp[i].y = aRect[i].y;
        aswp[i].cx = aRect[i].cx;
        aswp[i].cy = aRect[i].cy;
        aswp[i].hwndInsertBehind = HWND_TOP;
        aswp[i].hwnd = WinWindowFromID(pad->hwndMain, ausLayoutIds[i]);
    }
    WinSetMultWindowPos(pad->hab, aswp, LAYOUT_CONTROLS);
    return 1;
}

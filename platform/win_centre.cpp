/* win_centre.cpp: a secondary dialog placed over its owner, through the position calls of
 * win_pos.cpp. */
#include "platform/pmwin.h"

// Adds half the size difference to the owner's origin: a 200-wide dialog over a 600-wide owner at
// x 100 gets x 300. A dialog larger than its owner gets a negative offset and overhangs it.
POINTL CentredPosition(const SWP* pswpOwner, LONG cx, LONG cy) {
    POINTL ptl;
    ptl.x = pswpOwner->x + (pswpOwner->cx - cx) / 2;
    ptl.y = pswpOwner->y + (pswpOwner->cy - cy) / 2;
    return ptl;
}

void CentreDialogOverOwner(HWND hwnd) {
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    // A dialog without an owner is centred on the desktop instead.
    if (hwndOwner == nullptr) {
        hwndOwner = HWND_DESKTOP;
    }
    SWP swpOwner = {};
    SWP swpDialog = {};
    WinQueryWindowPos(hwndOwner, &swpOwner);
    WinQueryWindowPos(hwnd, &swpDialog);
    const POINTL ptl = CentredPosition(&swpOwner, swpDialog.cx, swpDialog.cy);
    // The size goes back as it was read, so only position and visibility change.
    WinSetWindowPos(hwnd, HWND_TOP, ptl.x, ptl.y, swpDialog.cx, swpDialog.cy, SWP_MOVE | SWP_SHOW);
}

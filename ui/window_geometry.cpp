/*
 * Turns the geometry kept in APPDATA into a window position and back, both measured against the
 * desktop's current size.
 */
#include "ui/window_geometry.h"

#include "app/geometry.h"

void RestoreWindowGeometry(HWND hwnd, const APPDATA* pad) {
    SWP swpDesktop = {};
    WinQueryWindowPos(HWND_DESKTOP, &swpDesktop);
    SWP swp = RestoredGeometry(pad, swpDesktop.cx, swpDesktop.cy);
    // The whole desktop stands in if the work area query leaves rclWork untouched.
    RECTL rclWork = {0, 0, swpDesktop.cx, swpDesktop.cy};
    WinQueryDesktopWorkArea(HWND_DESKTOP, &rclWork);
    FitToWorkArea(&swp, &rclWork);
    WinSetWindowPos(hwnd, HWND_TOP, swp.x, swp.y, swp.cx, swp.cy, swp.fl);
}

void CaptureWindowGeometry(HWND hwnd, APPDATA* pad) {
    SWP swp = {};
    SWP swpDesktop = {};
    WinQueryWindowPos(hwnd, &swp);
    WinQueryWindowPos(HWND_DESKTOP, &swpDesktop);
    CaptureGeometry(pad, &swp, swpDesktop.cx, swpDesktop.cy);
}

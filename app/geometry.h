/* geometry.h: the main window's position and size as fractions of the desktop.
 *
 * The profile keeps the window's edges as 16.16 fixed-point shares of the desktop (65536 is
 * the whole width or height), so that a window saved on one screen reopens in the same
 * proportions on another. Capture runs at the main dialog's WM_CLOSE, restore at its
 * WM_INITDLG, through the window steps of ui/window_geometry.h; this is the arithmetic alone,
 * which asks no window, so that it can be checked on its own.
 */
#ifndef TAMRIX_GEOMETRY_H
#define TAMRIX_GEOMETRY_H

#include "app/app_data.h"

/* Stores the window's position and size (pswp->x, y, cx, cy) into the four fractions of pad
 * as (edge * 65536) / desktop size, truncated toward zero, unless pswp->fl has SWP_MINIMIZE or
 * SWP_MAXIMIZE: then the fractions keep their values, so a window closed maximized or
 * minimized hands on the last normal geometry. flFlags becomes pswp->fl in every case.
 *
 * A window that stands exactly where the present fractions open it (RestoredGeometry gives
 * its position and size) keeps those fractions. Truncating both ways loses up to a pixel per
 * run, so without this a window that nobody moves would creep by a pixel at every start (on
 * a 1080-pixel-high desktop for up to 134 runs); with it, only a window the user moved or
 * sized is captured anew.
 *
 * The products are formed in 64 bits: for every window whose edges lie within +-32767 pixels
 * the results equal 32-bit arithmetic; beyond that they stay correct instead of wrapping,
 * and a fraction that does not fit in a LONG is clamped. A desktop size of zero or less
 * leaves the fractions unchanged. Cannot fail. */
void CaptureGeometry(APPDATA* pad, const SWP* pswp, LONG cxDesktop, LONG cyDesktop);

/* Computes where the main window opens from the four fractions and flFlags of pad:
 * x = (xLeft * cxDesktop) / 65536 and y = (yBottom * cyDesktop) / 65536 truncated toward
 * zero; cx = cxDesktop * (xRight - xLeft) * (1 / 65536) and likewise cy, formed in double
 * precision and truncated toward zero. fl is SWP_SIZE | SWP_MOVE, with SWP_MAXIMIZE added
 * when flFlags has it; no other bit of flFlags is used. Values come out as computed: out of
 * order fractions give a zero or negative size, and nothing holds the window on the desktop.
 * Results beyond the LONG range (only from hand-made fractions) are clamped to it. */
SWP RestoredGeometry(const APPDATA* pad, LONG cxDesktop, LONG cyDesktop);

/* The smallest restored window, in pixels: room for the dialog's controls to be told apart.
 * A work area smaller than this gets a window of the whole work area instead. */
#define GEOMETRY_MIN_CX 240
#define GEOMETRY_MIN_CY 180

/* Holds a restored window rectangle (pswp->x, y, cx, cy, desktop coordinates) to the work
 * area prclWork (the desktop less its panels; xRight and yTop exclusive), so that the whole
 * window can be seen and used whatever the profile held:
 *   1. the width becomes at least GEOMETRY_MIN_CX and at most the work area's width, the
 *      height likewise (a zero or negative size becomes the minimum);
 *   2. then the window is moved, as little as needed, to lie wholly inside the work area.
 * A rectangle that already lies inside the work area and is at least the minimum size is
 * left exactly as it is, so a window that was closed on the screen reopens where it was.
 * Only x, y, cx and cy change. An empty work area leaves pswp unchanged. Cannot fail. */
void FitToWorkArea(SWP* pswp, const RECTL* prclWork);

#endif

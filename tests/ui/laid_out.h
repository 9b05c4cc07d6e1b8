// Where the main dialog's windows stand, for the tests that size and move it.
#ifndef TAMRIX_TEST_LAID_OUT_H
#define TAMRIX_TEST_LAID_OUT_H

#include "platform/pmwin.h"

// The window's position and size (WinQueryWindowPos).
SWP Pos(HWND hwnd);

// Whether every control of the main dialog stands where the layout's rectangles for the
// dialog's present size put it, both through the window's position and on the Qt widget
// that shows it.
bool LaidOut(HWND hwndMain);

#endif

/* window_geometry.h: the main window placed from the profile's fractions, and captured back.
 *
 * The window steps around the arithmetic of app/geometry.h: they ask the desktop for its size
 * and work area and move or read the window.
 */
#ifndef TAMRIX_WINDOW_GEOMETRY_H
#define TAMRIX_WINDOW_GEOMETRY_H

#include "app/app_data.h"

/* WM_INITDLG step: queries the desktop's size and places hwnd as RestoredGeometry says,
 * held to the desktop's work area by FitToWorkArea, on top (HWND_TOP), neither shown nor
 * activated by this call. */
void RestoreWindowGeometry(HWND hwnd, const APPDATA* pad);

/* WM_CLOSE step: queries hwnd's position and the desktop's size and applies
 * CaptureGeometry to pad. */
void CaptureWindowGeometry(HWND hwnd, APPDATA* pad);

#endif

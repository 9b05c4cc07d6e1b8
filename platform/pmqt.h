/* pmqt.h: the Qt side of a window handle, for the platform's own code and its tests.
 *
 * The program never includes this header; tests use it to find the real widget behind a
 * window (to click it, type into it, read what it shows) and the window behind a widget.
 */
#ifndef TAMRIX_PMQT_H
#define TAMRIX_PMQT_H

#include "pmdef.h"

class QWidget;

/* The widget that shows hwnd: the dialog's top-level widget for a dialog, the control's widget
 * for a control. nullptr for a null, destroyed or pseudo window (FID_SYSMENU) and for
 * HWND_DESKTOP. */
QWidget* PmWidgetFromHwnd(HWND hwnd);

/* The window that pw belongs to: the nearest widget at or above pw that stands for a window
 * (so the line edit inside a spin button gives the spin button). NULLHANDLE when none does. */
HWND PmHwndFromWidget(const QWidget* pw);

/* Delivers the messages posted so far and runs deferred deletions, without waiting: tests call
 * it after an action whose messages are posted (button clicks, keys, accelerators). */
void PmProcessPostedMessages();

#endif

/* centre.h: placing a secondary dialog over its owner. */
#ifndef TAMRIX_CENTRE_H
#define TAMRIX_CENTRE_H

#include "platform/pmwin.h"

/* The position that centres a window of cx x cy over the owner's rectangle:
 * owner x + (owner cx - cx) / 2 and likewise y, with division truncating toward zero. A window
 * larger than its owner comes out left of or below the owner's corner; nothing holds it on
 * the screen. */
POINTL CentredPosition(const SWP* pswpOwner, LONG cx, LONG cy);

/* Moves the dialog hwnd, at its own size, to the centre of its owner (QW_OWNER), on top, and
 * shows it (SWP_MOVE | SWP_SHOW). Used at WM_INITDLG by the start date, About and printer
 * dialogs. Without an owner it is centred over the desktop. */
void CentreDialogOverOwner(HWND hwnd);

#endif

/* main_dlg_msgs.h: the main dialog's private messages, posted to itself by ui's own code. */
#ifndef TAMRIX_MAIN_DLG_MSGS_H
#define TAMRIX_MAIN_DLG_MSGS_H

#include "platform/pmwin.h"

/* Lay the controls out again for the frame's new position (mp1 the SWP kept by
 * FrameSubclassProc). */
#define WMU_RELAYOUT (WM_USER + 1)
/* Give the focus to the principal's entry field; posted at WM_INITDLG, so it is served once
 * the dialog runs. */
#define WMU_FOCUSFIRST (WM_USER + 2)

#endif

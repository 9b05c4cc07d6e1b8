/* about_dlg_proc.h: the About box, which the main dialog's About command opens. */
#ifndef TAMRIX_ABOUT_DLG_PROC_H
#define TAMRIX_ABOUT_DLG_PROC_H

#include "platform/pmwin.h"

/* The About box (template IDD_ABOUT), opened without creation parameters. Any command closes
 * it; it reads and writes nothing of the program's data. */
MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif

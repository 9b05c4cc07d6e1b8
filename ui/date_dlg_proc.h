/* date_dlg_proc.h: the start date dialog, which the main dialog's Date command opens. */
#ifndef TAMRIX_DATE_DLG_PROC_H
#define TAMRIX_DATE_DLG_PROC_H

#include "platform/pmwin.h"

/* The start date dialog (template IDD_DATE): mp2 of WM_INITDLG is the APPDATA record. OK
 * stores the chosen month and year in ucStartMonth and lStartYear; every other way out
 * stores nothing. */
MRESULT DateDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif

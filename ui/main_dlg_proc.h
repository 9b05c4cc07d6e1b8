/* main_dlg_proc.h: the main dialog, the program's only main window. */
#ifndef TAMRIX_MAINDLG_H
#define TAMRIX_MAINDLG_H

#include "app/app_data.h"

/* The main dialog's procedure: WM_INITDLG (mp2 the APPDATA record), WM_COMMAND, WM_CLOSE,
 * WMU_RELAYOUT and WMU_FOCUSFIRST; everything else goes to WinDefDlgProc. */
MRESULT MainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif

/* print_dlg_proc.h: the printer dialog, which runs the print thread.
 *
 * The main dialog's Print command runs the printer dialog modally:
 *     WinDlgBox(HWND_DESKTOP, hwndMain, PrintDlgProc, NULLHANDLE, IDD_PRINT, pad);
 * It lists the queues, starts PrintThread on OK, shows its progress, stops it on request and
 * waits for its end before it closes. It always ends with DID_CANCEL.
 *
 * The print state (APPDATA.usPrintState): PRINT_IDLE when the dialog opens, PRINT_RUNNING just
 * before the thread starts, PRINT_STOP on any command but OK once a thread was started (the
 * user's Cancel, Esc, Close, and the thread's own completion notice alike). Only the dialog
 * writes it; the thread reads it before its first row, after every row and before it ends.
 */
#ifndef TAMRIX_PRINT_DLG_PROC_H
#define TAMRIX_PRINT_DLG_PROC_H

#include "app/app_data.h"

/* Sent by the print thread to the printer dialog when the job failed: mp1 is the id of the
 * message text in the string table (IDS_MSG_NOQUEUE, IDS_MSG_NOJOB). The dialog shows it in a
 * message box; the thread's completion notice still follows. */
#define WMU_PRINTFAILED (WM_USER + 10)

/* The printer dialog's procedure: WM_INITDLG (mp2 the APPDATA record), WM_COMMAND and
 * WMU_PRINTFAILED; everything else goes to WinDefDlgProc. */
MRESULT PrintDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif

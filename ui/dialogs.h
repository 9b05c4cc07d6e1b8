/* dialogs.h: the small dialogs that the main dialog opens. */
#ifndef TAMRIX_DIALOGS_H
#define TAMRIX_DIALOGS_H

#include "pmwin.h"

/* The start date dialog (template IDD_DATE): mp2 of WM_INITDLG is the APPDATA record. OK
 * stores the chosen month and year in ucStartMonth and lStartYear; every other way out
 * stores nothing. */
MRESULT DateDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

/* The About box (template IDD_ABOUT), opened without creation parameters. Any command closes
 * it; it reads and writes nothing of the program's data. */
MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif

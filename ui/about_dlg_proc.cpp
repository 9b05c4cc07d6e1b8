// The About box: shown centred over the main dialog, gone at the first command.
#include "ui/about_dlg_proc.h"

#include "platform/pmwin.h"

MRESULT AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        CentreDialogOverOwner(hwnd);
        return MRFROMLONG(0);
    case WM_COMMAND:
        /* OK, Enter and Esc alike. */
        WinDismissDlg(hwnd, 0);
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

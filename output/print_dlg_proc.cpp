// The printer dialog: choose a queue, start the print thread, follow it, stop it.
#include "output/print_dlg_proc.h"
#include "output/print_thread.h"

#include "base/TamrixRC.h"
#include "platform/pmwin.h"
#include "platform/pmdos.h"
#include "platform/pmspl.h"

#include <cstdlib>

namespace {

APPDATA* AppData(HWND hwnd) {
    return static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

/* A message box over the dialog with a text and the caption from the string table. */
void ShowError(HWND hwnd, const APPDATA* pad, ULONG idsText) {
    CHAR szText[128];
    CHAR szCaption[16];
    WinLoadString(pad->hab, NULLHANDLE, idsText, sizeof szText, szText);
    WinLoadString(pad->hab, NULLHANDLE, IDS_ERRTITLE_PRINT, sizeof szCaption, szCaption);
    WinMessageBox(HWND_DESKTOP, hwnd, szText, szCaption, 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

MRESULT PRINT_Init(HWND hwnd, APPDATA* pad) {
    WinSetWindowPtr(hwnd, QWL_USER, pad);
    pad->hwndPrintDlg = hwnd;
    pad->tidPrint = 0;
    pad->usPrintState.store(PRINT_IDLE);
    pad->pQueues = nullptr;

    ULONG cReturned = 0;
    ULONG cTotal = 0;
    ULONG cbNeeded = 0;
    BYTE abProbe[4];
    const SPLERR rc =
        SplEnumQueue(nullptr, 3, abProbe, sizeof abProbe, &cReturned, &cTotal, &cbNeeded, nullptr);
    if (cTotal == 0) {
        // No queue at all: Print has no visible effect. A spooler that cannot be asked is
        // another matter, and the user is told.
        if (rc != NO_ERROR && rc != ERROR_MORE_DATA && rc != NERR_BufTooSmall) {
            ShowError(pad->hwndMain, pad, IDS_MSG_NOSPOOLER);
        }
        WinDismissDlg(hwnd, DID_CANCEL);
        return MRFROMLONG(0);
    }
    pad->pQueues = static_cast<PRQINFO3*>(std::malloc(cbNeeded));
    if (pad->pQueues) {
        SplEnumQueue(nullptr, 3, pad->pQueues, cbNeeded, &cReturned, &cTotal, &cbNeeded, nullptr);
    } else {
        cReturned = 0;
    }
    pad->iQueue = cReturned;

    CentreDialogOverOwner(hwnd);
    for (ULONG i = 0; i < pad->iQueue; ++i) {
        WinSendDlgItemMsg(hwnd, IDC_CB_QUEUE, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP(pad->pQueues[i].pszComment));
    }
    WinSendDlgItemMsg(hwnd, IDC_CB_QUEUE, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    return MRFROMLONG(0);
}

void PRINT_Start(HWND hwnd, APPDATA* pad) {
    if (pad->tidPrint != 0) {
        return; /* one job per showing, however OK is reached */
    }
    WinEnableWindow(WinWindowFromID(hwnd, DID_OK), FALSE);
    const SHORT sItem = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, IDC_CB_QUEUE, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
    // Nothing selected (an empty list, when the queues changed between the two enumerations)
    // leaves nothing to print on; OK stays disabled and Cancel closes the dialog.
    if (sItem < 0 || !pad->pQueues) {
        return;
    }
    pad->iQueue = static_cast<ULONG>(sItem);
    pad->usPrintState.store(PRINT_RUNNING);
    if (DosCreateThread(&pad->tidPrint, PrintThread, pad, 0, 8192) != NO_ERROR) {
        pad->tidPrint = 0;
        pad->usPrintState.store(PRINT_IDLE);
        ShowError(hwnd, pad, IDS_MSG_NOJOB);
    }
}

void PRINT_Close(HWND hwnd, APPDATA* pad) {
    if (pad->tidPrint != 0) {
        pad->usPrintState.store(PRINT_STOP);
        // Serves what the thread sends meanwhile: it may be waiting for this thread.
        DosWaitThread(&pad->tidPrint, DCWW_WAIT);
    }
    // A second command (the thread's notice close behind the user's Cancel) finds the array
    // already gone.
    std::free(pad->pQueues);
    pad->pQueues = nullptr;
    WinDismissDlg(hwnd, DID_CANCEL);
}

} // namespace

MRESULT PrintDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return PRINT_Init(hwnd, static_cast<APPDATA*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            PRINT_Start(hwnd, AppData(hwnd));
        } else {
            PRINT_Close(hwnd, AppData(hwnd));
        }
        return MRFROMLONG(0);
    case WMU_PRINTFAILED:
        ShowError(hwnd, AppData(hwnd), LONGFROMMP(mp1));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

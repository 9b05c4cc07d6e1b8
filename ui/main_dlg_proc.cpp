/*
 * Runs the main dialog: it prepares the window once, turns commands into calls on the loan record,
 * and leaves the rest to WinDefDlgProc. WM_INITDLG brings the APPDATA record, which InitDialog
 * stores in the window's QWL_USER word; the later handlers that need the record read it back from
 * there. Work that has to wait until the dialog runs is posted, not sent.
 */
#include "ui/main_dlg_proc.h"

#include "base/TamrixRC.h"
#include "ui/compute_loan.h"
#include "ui/about_dlg_proc.h"
#include "ui/date_dlg_proc.h"
#include "ui/window_geometry.h"
#include "ui/layout.h"
#include "ui/main_dlg_msgs.h"
#include "calc/solve_loan.h"
#include "output/print_dlg_proc.h"
#include "output/save_schedule.h"
#include "ui/sched_table.h"

namespace {

APPDATA* AppData(HWND hwnd) {
    return static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

MRESULT InitDialog(HWND hwnd, APPDATA* pad) {
    HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDI_MAIN);
    HACCEL haccel = WinLoadAccelTable(pad->hab, NULLHANDLE, IDA_MAIN);

    // Stored before the container is subclassed: CnrSubclassProc finds the record through this
    // word of the container's owner, and skips the font handling when it is null.
    WinSetWindowPtr(hwnd, QWL_USER, pad);
    pad->hwndMain = hwnd;

    pfnwpOldFrame = WinSubclassWindow(hwnd, FrameSubclassProc);
    // Has to precede SetUpScheduleTable, so that a remembered font set on the table also passes
    // through CnrSubclassProc, which hands it on to the dialog.
    pfnwpOldCnr = WinSubclassWindow(WinWindowFromID(hwnd, IDC_CONTAINER), CnrSubclassProc);

    WinSetAccelTable(pad->hab, haccel, hwnd);

    // The months field takes every count the schedule holds, so a computed count is always
    // one it shows and steps from.
    WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_SETLIMITS, MPFROMLONG(LOAN_MAX_MONTHS),
                      MPFROMLONG(0));
    // Comes after the limits, because a spin button accepts a value only within its range.
    WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_SETCURRENTVALUE, MPFROMLONG(360), MPVOID);

    // Posted: the payment becomes the quantity to compute once the dialog runs.
    WinPostMsg(WinWindowFromID(hwnd, IDC_RB_PAYMENT), BM_SETCHECK, MPFROMSHORT(1), MPVOID);

    PID pid = 0;
    WinQueryWindowProcess(hwnd, &pid, nullptr);
    SWCNTRL swctl = {};
    swctl.hwnd = hwnd;
    swctl.hwndIcon = reinterpret_cast<HWND>(hptr);
    swctl.hprog = NULLHANDLE;
    swctl.idProcess = pid;
    swctl.idSession = 0;
    swctl.uchVisibility = SWL_VISIBLE;
    swctl.fbJump = SWL_JUMPABLE;
    swctl.szSwtitle[0] = '\0';
    swctl.bProgType = 0;
    WinAddSwitchEntry(&swctl);

    WinSendMsg(hwnd, WM_SETICON, MPFROMP(reinterpret_cast<void*>(hptr)), MPVOID);

    SetUpScheduleTable(hwnd, pad);

    RestoreWindowGeometry(hwnd, pad);

    // Queried after RestoreWindowGeometry, so the controls are laid out for the restored size.
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    LayoutControls(hwnd, &swp);

    WinPostMsg(hwnd, WMU_FOCUSFIRST, MPVOID, MPVOID);
    // FALSE says the focus was not set here; the dialog's default focus applies until
    // WMU_FOCUSFIRST is served.
    return MRFROMLONG(FALSE);
}

MRESULT Command(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    APPDATA* pad = AppData(hwnd);
    switch (SHORT1FROMMP(mp1)) {
    case DID_OK:
        WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
        return MRFROMLONG(0);
    case IDC_RB_PRINCIPAL:
    case IDC_RB_APR:
    case IDC_RB_MONTHS:
    case IDC_RB_PAYMENT:
        // The command id is also the control id, so IDC_RB_APR checks the APR button.
        WinSendDlgItemMsg(hwnd, SHORT1FROMMP(mp1), BM_SETCHECK, MPFROMSHORT(1), MPVOID);
        return MRFROMLONG(0);
    case IDC_PB_SAVE:
        // A command can arrive without a click on the button, so a disabled button must be tested
        // for here.
        if (WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_SAVE))) {
            SaveSchedule(pad);
        }
        return MRFROMLONG(0);
    case IDC_PB_COMPUTE:
        PressCompute(pad);
        return MRFROMLONG(0);
    case IDC_PB_PRINT:
        if (WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_PRINT))) {
            WinDlgBox(HWND_DESKTOP, hwnd, PrintDlgProc, NULLHANDLE, IDD_PRINT, pad);
        }
        return MRFROMLONG(0);
    case IDC_PB_DATE:
        WinDlgBox(HWND_DESKTOP, hwnd, DateDlgProc, NULLHANDLE, IDD_DATE, pad);
        return MRFROMLONG(0);
    case IDC_PB_ABOUT:
        WinDlgBox(HWND_DESKTOP, hwnd, AboutDlgProc, NULLHANDLE, IDD_ABOUT, nullptr);
        return MRFROMLONG(0);
    default:
        // Esc arrives here as DID_CANCEL and ends the dialog without WM_CLOSE.
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

MRESULT MainDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return InitDialog(hwnd, static_cast<APPDATA*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        return Command(hwnd, msg, mp1, mp2);
    case WM_CLOSE:
        // The geometry is captured while the window still exists; the posted WM_QUIT then ends the
        // dialog's loop.
        CaptureWindowGeometry(hwnd, AppData(hwnd));
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
    case WMU_RELAYOUT:
        // mp1 carries a pointer, not a copy, so the SWP must still be valid when the message is
        // served.
        LayoutControls(hwnd, static_cast<PSWP>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(0);
    case WMU_FOCUSFIRST:
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

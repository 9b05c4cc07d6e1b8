// The start date dialog: the month and year (and, for payments dated by day, the day) from
// which the next Compute dates its rows.
#include "ui/date_dlg_proc.h"

#include "base/TamrixRC.h"
#include "app/app_data.h"
#include "calc/loan_dates.h"
#include "platform/pmwin.h"

namespace {

void DATE_Init(HWND hwnd, APPDATA* pad) {
    WinSetWindowPtr(hwnd, QWL_USER, pad);
    CentreDialogOverOwner(hwnd);
    for (int i = 0; i < 12; ++i) {
        WinSendDlgItemMsg(hwnd, IDC_CB_MONTH, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP(pad->szMonth[i]));
    }
    /* A month outside 1 to 12 names no item, and then no month is selected. */
    WinSendDlgItemMsg(hwnd, IDC_CB_MONTH, LM_SELECTITEM,
                      MPFROMSHORT(static_cast<USHORT>(pad->ucStartMonth - 1)), MPFROMSHORT(TRUE));
    WinSendDlgItemMsg(hwnd, IDC_SB_YEAR, SPBM_SETLIMITS, MPFROMLONG(9999), MPFROMLONG(0));
    WinSendDlgItemMsg(hwnd, IDC_SB_YEAR, SPBM_SETCURRENTVALUE, MPFROMLONG(pad->lStartYear), MPVOID);
    /* Rows of other frequencies than monthly are dated by day: then the day is asked too. */
    WinSendDlgItemMsg(hwnd, IDC_SB_DAY, SPBM_SETLIMITS, MPFROMLONG(31), MPFROMLONG(1));
    const LONG lDay = pad->ucStartDay >= 1 && pad->ucStartDay <= 31 ? pad->ucStartDay : 1;
    WinSendDlgItemMsg(hwnd, IDC_SB_DAY, SPBM_SETCURRENTVALUE, MPFROMLONG(lDay), MPVOID);
    WinShowWindow(WinWindowFromID(hwnd, IDC_SB_DAY), LoanDatesShowDay(pad->terms));
}

/* OK: the selected item's index plus one (no selection, LIT_NONE, gives 0) and the spin
 * button's value. */
void DATE_Store(HWND hwnd, APPDATA* pad) {
    const USHORT usItem = SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, IDC_CB_MONTH, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    pad->ucStartMonth = static_cast<UCHAR>(usItem + 1);
    WinSendDlgItemMsg(hwnd, IDC_SB_YEAR, SPBM_QUERYVALUE, MPFROMP(&pad->lStartYear),
                      MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
    if (LoanDatesShowDay(pad->terms)) {
        ULONG ulDay = 0;
        if (LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_SB_DAY, SPBM_QUERYVALUE, MPFROMP(&ulDay),
                                         MPFROM2SHORT(0, SPBQ_UPDATEIFVALID))) &&
            ulDay >= 1 && ulDay <= 31) {
            pad->ucStartDay = static_cast<UCHAR>(ulDay);
        }
    }
}

} // namespace

MRESULT DateDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        DATE_Init(hwnd, static_cast<APPDATA*>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            DATE_Store(hwnd, static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER)));
        }
        /* Every way out, OK included, ends through the default handling of WM_CLOSE. */
        WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

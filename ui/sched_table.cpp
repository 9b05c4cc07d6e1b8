#include "ui/sched_table.h"

#include "base/TamrixRC.h"
#include "app/sched_record.h"
#include "output/shown_text.h"
#include "platform/pmcnrtext.h"

#include <cstddef>
#include <cstring>

PFNWP pfnwpOldCnr = nullptr;

namespace {

struct COLUMN {
    ULONG flData;
    ULONG offStruct;
};

constexpr ULONG kAmountData = CFA_STRING | CFA_RIGHT | CFA_HORZSEPARATOR | CFA_FIREADONLY;

// Display order: the date, then the four amounts, right-aligned under their titles.
const COLUMN aColumns[5] = {
    {CFA_STRING | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_FIREADONLY,
     offsetof(SCHEDULERECORD, pszDate)},
    {kAmountData, offsetof(SCHEDULERECORD, pszPrincipal)},
    {kAmountData, offsetof(SCHEDULERECORD, pszInterest)},
    {kAmountData, offsetof(SCHEDULERECORD, pszRemaining)},
    {kAmountData, offsetof(SCHEDULERECORD, pszTotalInterest)},
};

/* The desktop's separators, read when the table is set up: the cells are shown through them. */
NUMBERFORMAT nfTable = NUMBERFORMAT_C;

/* The table's display transform: the date in the user's language, the amounts with the
 * desktop's separators and grouping. The records keep their C-form English texts. */
BOOL ShowScheduleCell(PVOID pUser, const FIELDINFO* pField, PCSZ pszText, PSZ pchBuffer,
                      ULONG cbBuffer) {
    const NUMBERFORMAT& nf = *static_cast<const NUMBERFORMAT*>(pUser);
    const std::string str = pField->offStruct == offsetof(SCHEDULERECORD, pszDate)
                                ? ShownDate(pszText)
                                : ShownNumber(pszText, nf, true);
    if (str.size() >= cbBuffer) {
        return FALSE;
    }
    std::memcpy(pchBuffer, str.c_str(), str.size() + 1);
    return TRUE;
}

} // namespace

void SetUpScheduleTable(HWND hwndDlg, APPDATA* pad) {
    PFIELDINFO pfiFirst = static_cast<PFIELDINFO>(PVOIDFROMMR(
        WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(5), MPVOID)));
    if (pfiFirst == nullptr) {
        WinSendMsg(hwndDlg, WM_CLOSE, MPVOID, MPVOID);
        return;
    }

    int i = 0;
    for (PFIELDINFO pfi = pfiFirst; pfi != nullptr && i < 5; pfi = pfi->pNextFieldInfo, ++i) {
        pfi->cb = sizeof(FIELDINFO);
        pfi->flData = aColumns[i].flData;
        pfi->flTitle = CFA_FITITLEREADONLY;
        pfi->pTitleData = pad->szColTitle[i];
        pfi->offStruct = aColumns[i].offStruct;
        pfi->pUserData = nullptr;
        pfi->cxWidth = 0;
    }

    FIELDINFOINSERT fii = {};
    fii.cb = sizeof(FIELDINFOINSERT);
    fii.pFieldInfoOrder = static_cast<PFIELDINFO>(CMA_ORDER_FIRST);
    fii.fInvalidateFieldInfo = TRUE;
    fii.cFieldInfoInsert = 5;
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_INSERTDETAILFIELDINFO, MPFROMP(pfiFirst),
                      MPFROMP(&fii));

    CNRINFO ci = {};
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_QUERYCNRINFO, MPFROMP(&ci),
                      MPFROMLONG(sizeof(CNRINFO)));
    ci.cb = sizeof(CNRINFO);
    ci.pFieldInfoLast = pfiFirst;
    ci.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
    ci.xVertSplitbar = 0;
    // Only the view attributes (and the unused object column) are applied: pFieldInfoLast is
    // filled in but not flagged, so the table is not split into two panes.
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_SETCNRINFO, MPFROMP(&ci),
                      MPFROMLONG(CMA_PFIELDINFOOBJECT | CMA_FLWINDOWATTR));

    nfTable = ShownNumberFormat();
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_SETDISPLAYTEXT,
                      MPFROMP(reinterpret_cast<PVOID>(&ShowScheduleCell)), MPFROMP(&nfTable));

    if (pad->szFont[0] != '\0') {
        WinSetPresParam(WinWindowFromID(hwndDlg, IDC_CONTAINER), PP_FONTNAMESIZE,
                        static_cast<ULONG>(std::strlen(pad->szFont) + 1), pad->szFont);
    }
}

void ReplaceScheduleRows(HWND hwndDlg, SCHEDULEWALK* pwalk) {
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
    // The new rows are shown with the desktop's separators as they are now.
    nfTable = ShownNumberFormat();

    const USHORT cRows = static_cast<USHORT>(pwalk->cRowsLeft);
    PSCHEDULERECORD precFirst = static_cast<PSCHEDULERECORD>(
        PVOIDFROMMR(WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_ALLOCRECORD,
                                      MPFROMLONG(SCHEDULERECORD_EXTRA), MPFROMSHORT(cRows))));
    if (precFirst == nullptr) {
        return;
    }

    // The rows are made a few at a time into a small block that stays in the cache, and
    // copied from there into the records.
    SCHEDULEROW aRows[64];
    USHORT cInBlock = 0;
    USHORT iInBlock = 0;
    USHORT i = 0;
    for (PSCHEDULERECORD prec = precFirst; prec != nullptr && i < cRows;
         prec = reinterpret_cast<PSCHEDULERECORD>(prec->core.preccNextRecord), ++i) {
        if (iInBlock == cInBlock) {
            cInBlock = static_cast<USHORT>(NextScheduleRows(pwalk, aRows, 64));
            iInBlock = 0;
            if (cInBlock == 0) {
                break;
            }
        }
        const SCHEDULEROW& row = aRows[iInBlock++];
        prec->core.cb = sizeof(SCHEDULERECORD);
        std::memcpy(prec->szDate, row.szDate, sizeof(prec->szDate));
        std::memcpy(prec->szPrincipal, row.szPrincipal, sizeof(prec->szPrincipal));
        std::memcpy(prec->szInterest, row.szInterest, sizeof(prec->szInterest));
        std::memcpy(prec->szRemaining, row.szRemaining, sizeof(prec->szRemaining));
        std::memcpy(prec->szTotalInterest, row.szTotalInterest, sizeof(prec->szTotalInterest));
        prec->pszDate = prec->szDate;
        prec->pszPrincipal = prec->szPrincipal;
        prec->pszInterest = prec->szInterest;
        prec->pszRemaining = prec->szRemaining;
        prec->pszTotalInterest = prec->szTotalInterest;
    }

    RECORDINSERT ri = {};
    ri.cb = sizeof(RECORDINSERT);
    ri.pRecordOrder = static_cast<PMINIRECORDCORE>(CMA_ORDER_FIRST);
    ri.pRecordParent = nullptr;
    ri.fInvalidateRecord = TRUE;
    ri.zOrder = CMO_TOP;
    ri.cRecordsInsert = cRows;
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, CM_INSERTRECORD, MPFROMP(precFirst), MPFROMP(&ri));

    // Home makes the first payment the current row and scrolls it into view.
    WinSendDlgItemMsg(hwndDlg, IDC_CONTAINER, WM_CHAR,
                      MPFROMSH2CH(KC_VIRTUALKEY | KC_LONEKEY, 0, 0), MPFROM2SHORT(0, VK_HOME));
}

MRESULT CnrSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PRESPARAMCHANGED && LONGFROMMP(mp1) == PP_FONTNAMESIZE) {
        HWND hwndDlg = WinQueryWindow(hwnd, QW_OWNER);
        APPDATA* pad = static_cast<APPDATA*>(WinQueryWindowPtr(hwndDlg, QWL_USER));
        // Read through a larger buffer: a font text that does not fit szFont is given to the
        // dialog but not remembered, rather than remembered cut short as another face.
        CHAR szFont[256] = "";
        ULONG cb =
            WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof(szFont) - 1, szFont, 0);
        szFont[cb < sizeof(szFont) ? cb : sizeof(szFont) - 1] = '\0';
        if (pad != nullptr && cb > 0) {
            std::size_t len = std::strlen(szFont);
            if (len < sizeof(pad->szFont)) {
                std::memcpy(pad->szFont, szFont, len + 1);
            }
            WinSetPresParam(hwndDlg, PP_FONTNAMESIZE, static_cast<ULONG>(len + 1), szFont);
        }
    }
    return pfnwpOldCnr(hwnd, msg, mp1, mp2);
}

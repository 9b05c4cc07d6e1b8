/*
 * Fills APPDATA at program start in layers: resource strings, then fixed defaults, then the
 * profile's values over those defaults, and last the start month and year from the clock. The
 * order matters, since a key missing from the profile leaves the default standing and the date
 * step is handed the month names loaded earlier. The caller must have set hab, which both the
 * string loading and the profile use.
 */
#include "appdata.h"

#include "TamrixRC.h"
#include "settings.h"
#include "startdate.h"

#include <ctime>

namespace {

// Each call passes the size of its own destination field, so a field can be resized in APPDATA
// without a change here.
void LoadStrings(APPDATA* pad) {
    HAB hab = pad->hab;
    WinLoadString(hab, NULLHANDLE, IDS_TITLE, sizeof(pad->szTitle), pad->szTitle);
    WinLoadString(hab, NULLHANDLE, IDS_SAVETITLE, sizeof(pad->szSaveTitle), pad->szSaveTitle);
    // The loop counts must match both the array lengths in APPDATA and the runs of consecutive ids
    // in TamrixRC.h.
    for (ULONG i = 0; i < 5; ++i) {
        WinLoadString(hab, NULLHANDLE, IDS_COLTITLE_FIRST + i, sizeof(pad->szColTitle[i]),
                      pad->szColTitle[i]);
    }
    WinLoadString(hab, NULLHANDLE, IDS_MSG_ITER, sizeof(pad->szMsgIter), pad->szMsgIter);
    WinLoadString(hab, NULLHANDLE, IDS_ERRTITLE1, sizeof(pad->szErrTitle1), pad->szErrTitle1);
    WinLoadString(hab, NULLHANDLE, IDS_MSG_PAYLOW, sizeof(pad->szMsgPayLow), pad->szMsgPayLow);
    WinLoadString(hab, NULLHANDLE, IDS_ERRTITLE2, sizeof(pad->szErrTitle2), pad->szErrTitle2);
    WinLoadString(hab, NULLHANDLE, IDS_MSG_NOFILE, sizeof(pad->szMsgNoFile), pad->szMsgNoFile);
    WinLoadString(hab, NULLHANDLE, IDS_ERRTITLE3, sizeof(pad->szErrTitle3), pad->szErrTitle3);
    // The ids run from January: i = 2 loads id 1017 into szMonth[2], March.
    for (ULONG i = 0; i < 12; ++i) {
        WinLoadString(hab, NULLHANDLE, IDS_MONTH_FIRST + i, sizeof(pad->szMonth[i]),
                      pad->szMonth[i]);
    }
    WinLoadString(hab, NULLHANDLE, IDS_FILEHEADER, sizeof(pad->szFileHeader), pad->szFileHeader);
    WinLoadString(hab, NULLHANDLE, IDS_TABLEHEADER, sizeof(pad->szTableHeader), pad->szTableHeader);
    for (ULONG i = 0; i < 4; ++i) {
        WinLoadString(hab, NULLHANDLE, IDS_SUMLABEL_FIRST + i, sizeof(pad->szSumLabel[i]),
                      pad->szSumLabel[i]);
    }
    WinLoadString(hab, NULLHANDLE, IDS_PAGE, sizeof(pad->szPage), pad->szPage);
    WinLoadString(hab, NULLHANDLE, IDS_MSG_NORESULT, sizeof(pad->szMsgNoResult),
                  pad->szMsgNoResult);
    WinLoadString(hab, NULLHANDLE, IDS_MSG_MONTHSRANGE, sizeof(pad->szMsgMonthsRange),
                  pad->szMsgMonthsRange);
}

} // namespace

BOOL LoadSettings(APPDATA* pad) {
    std::time_t tNow = std::time(nullptr);

    pad->cb = sizeof(APPDATA);
    LoadStrings(pad);

    // Stays empty when the profile has no font, and SaveSettings then writes none.
    pad->szFont[0] = '\0';
    // Set before the profile is read, because a missing or wrongly sized entry leaves its field
    // untouched. On a desktop 1920 wide the low default opens the window at 6554 * 1920 / 65536 =
    // 192.
    pad->xLeft = APPDATA_DEFAULT_LOW;
    pad->yBottom = APPDATA_DEFAULT_LOW;
    pad->xRight = APPDATA_DEFAULT_HIGH;
    pad->yTop = APPDATA_DEFAULT_HIGH;
    // No flags until a run has closed the window: the window opens normal, not maximized.
    pad->flFlags = 0;
    // Save and Print can run after a Compute that failed, before any has succeeded; they then
    // report an empty loan.
    pad->dPrincipal = 0.0;
    pad->dApr = 0.0;
    pad->dMonths = 0.0;
    pad->dPayment = 0.0;
    pad->hwndMain = nullptr;
    pad->hwndPrintDlg = nullptr;
    pad->tidPrint = 0;
    pad->usPrintState.store(PRINT_IDLE);
    pad->iQueue = 0;
    pad->pQueues = nullptr;

    LoadProfileSettings(pad);

    // Month and year come from one clock reading, so they agree even if the month turns during
    // loading.
    STARTDATE sd = StartDateFromTime(tNow, pad->szMonth);
    pad->ucStartMonth = sd.ucStartMonth;
    pad->lStartYear = sd.lStartYear;
    return TRUE;
}

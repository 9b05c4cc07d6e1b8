#include "app/load_settings.h"

#include "base/TamrixRC.h"
#include "app/settings.h"
#include "calc/start_date.h"

#include <ctime>

namespace {

/* Where one string, or a run of strings with consecutive ids, goes in APPDATA. */
struct STRINGSLOT {
    ULONG id; /* the first id */
    PSZ psz;  /* the first field */
    ULONG cb; /* the size of each field */
    ULONG c;  /* how many ids and fields, one after the other */
};

#define STRING_SLOT(id, field)                                                                     \
    { id, field, sizeof(field), 1 }
#define STRING_SLOTS(id, array)                                                                    \
    { id, array[0], sizeof(array[0]), sizeof(array) / sizeof(array[0]) }

void LoadStrings(APPDATA* pad) {
    const STRINGSLOT aslot[] = {
        STRING_SLOT(IDS_TITLE, pad->szTitle),
        STRING_SLOT(IDS_SAVETITLE, pad->szSaveTitle),
        STRING_SLOTS(IDS_COLTITLE_FIRST, pad->szColTitle),
        STRING_SLOT(IDS_MSG_ITER, pad->szMsgIter),
        STRING_SLOT(IDS_ERRTITLE1, pad->szErrTitle1),
        STRING_SLOT(IDS_MSG_PAYLOW, pad->szMsgPayLow),
        STRING_SLOT(IDS_ERRTITLE2, pad->szErrTitle2),
        STRING_SLOT(IDS_MSG_NOFILE, pad->szMsgNoFile),
        STRING_SLOT(IDS_ERRTITLE3, pad->szErrTitle3),
        STRING_SLOTS(IDS_MONTH_FIRST, pad->szMonth),
        STRING_SLOT(IDS_FILEHEADER, pad->szFileHeader),
        STRING_SLOT(IDS_TABLEHEADER, pad->szTableHeader),
        STRING_SLOTS(IDS_SUMLABEL_FIRST, pad->szSumLabel),
        STRING_SLOT(IDS_PAGE, pad->szPage),
        STRING_SLOT(IDS_MSG_NORESULT, pad->szMsgNoResult),
        STRING_SLOT(IDS_MSG_MONTHSRANGE, pad->szMsgMonthsRange),
        STRING_SLOTS(IDS_MSG_NOTNUMBER_FIRST, pad->szMsgNotNumber),
        STRING_SLOTS(IDS_MSG_NOTLOCALE_FIRST, pad->szMsgNotLocaleNumber),
        STRING_SLOTS(IDS_MSG_NOTLOAN_FIRST, pad->szMsgNotLoan),
        STRING_SLOT(IDS_MSG_NEVERREPAID, pad->szMsgNeverRepaid),
        STRING_SLOT(IDS_MSG_NOTREPAID, pad->szMsgNotRepaid),
    };
    for (const STRINGSLOT& slot : aslot) {
        for (ULONG i = 0; i < slot.c; ++i) {
            WinLoadString(pad->hab, NULLHANDLE, slot.id + i, static_cast<LONG>(slot.cb),
                          slot.psz + i * slot.cb);
        }
    }
}

} // namespace

BOOL LoadSettings(APPDATA* pad) {
    std::time_t tNow = std::time(nullptr);

    pad->cb = sizeof(APPDATA);
    LoadStrings(pad);
    // The desktop's separators are asked once: a run reads and shows every number alike.
    if (!WinQueryNumberFormat(&pad->nf)) {
        pad->nf = NUMBERFORMAT_C;
    }

    pad->szFont[0] = '\0';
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

    STARTDATE sd = StartDateFromTime(tNow, pad->szMonth);
    pad->ucStartMonth = sd.ucStartMonth;
    pad->lStartYear = sd.lStartYear;
    pad->ucStartDay = sd.ucStartDay;
    return TRUE;
}

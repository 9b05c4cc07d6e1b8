// The print thread: renders the schedule table on the chosen queue, page by page, while the
// printer dialog stays open and shows its progress.
#include "output/print_thread.h"

#include "base/TamrixRC.h"
#include "platform/pmdev.h"
#include "platform/pmspl.h"
#include "output/print_page.h"
#include "app/sched_record.h"

#include <cstdlib>
#include <cstring>

namespace {

/* The state is read afresh at every test: the dialog may change it at any moment. */
bool StopRequested(const APPDATA* pad) {
    return pad->usPrintState.load() == PRINT_STOP;
}

/* The form's clip box: the first form marked current. A printer that marks none is printed on
 * its default page (the device's own page size), edge to edge. */
RECTL ChooseClipBox(HDC hdc, const HCINFO* aForms, LONG cForms) {
    for (LONG i = 0; i < cForms; ++i) {
        if (aForms[i].flAttributes & HCAPS_CURRENT) {
            return {aForms[i].xLeftClip, aForms[i].yBottomClip, aForms[i].xRightClip,
                    aForms[i].yTopClip};
        }
    }
    LONG alCaps[2] = {0, 0}; /* CAPS_HEIGHT, CAPS_WIDTH, in pels of 1/1440 inch */
    DevQueryCaps(hdc, CAPS_HEIGHT, 2, alCaps);
    return {0, 0, static_cast<LONG>(alCaps[1] * 25.4 / 1440.0),
            static_cast<LONG>(alCaps[0] * 25.4 / 1440.0)};
}

/* The page walk's hooks: the stop request, the page number and the progress ribbon. */
struct PRINTJOB {
    const APPDATA* pad;
    USHORT usShaft;
};

BOOL GoOn(PVOID pUser) {
    return StopRequested(static_cast<const PRINTJOB*>(pUser)->pad) ? FALSE : TRUE;
}

void ShowPage(ULONG ulPage, PVOID pUser) {
    const APPDATA* pad = static_cast<const PRINTJOB*>(pUser)->pad;
    WinSetDlgItemShort(pad->hwndPrintDlg, IDC_ST_PAGENO, static_cast<USHORT>(ulPage), FALSE);
}

BOOL ShowProgress(ULONG cRows, ULONG, PVOID pUser) {
    const PRINTJOB* pjob = static_cast<const PRINTJOB*>(pUser);
    WinSendDlgItemMsg(pjob->pad->hwndPrintDlg, IDC_SL_PROGRESS, SLM_SETSLIDERINFO,
                      MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE),
                      MPFROMSHORT(ProgressArm(cRows, pjob->usShaft, pjob->pad->dMonths)));
    return TRUE;
}

/* The table's rows, page by page, until the last row or a stop request. */
void PrintRows(HDC hdc, HPS hps, const APPDATA* pad, const PRINTLAYOUT* play, USHORT usShaft,
               LINEBUF* plb) {
    PRINTJOB job = {pad, usShaft};
    const PRINTWALKHOOKS hooks = {GoOn, ShowPage, ShowProgress, &job};
    TABLEROWCURSOR cur = {pad->hwndMain, nullptr};
    PrintScheduleRows(hdc, hps, pad, play, plb, NextTableRow, &cur, &hooks);
}

} // namespace

void PrintThread(PVOID pArg) {
    const APPDATA* pad = static_cast<const APPDATA*>(pArg);
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    ULONG idsFailure = 0;

    // The main window's font: the printed text has its face and nominal size.
    FONTMETRICS fm = {};
    const HPS hpsWindow = WinBeginPaint(pad->hwndMain, NULLHANDLE, nullptr);
    GpiQueryFontMetrics(hpsWindow, sizeof fm, &fm);
    WinEndPaint(hpsWindow);

    const PRQINFO3* pQueue = &pad->pQueues[pad->iQueue];
    CHAR szDriverName[33] = "";
    if (pQueue->pszDriverName) {
        const size_t cch = std::strcspn(pQueue->pszDriverName, ".");
        std::strncpy(szDriverName, pQueue->pszDriverName,
                     cch < sizeof szDriverName - 1 ? cch : sizeof szDriverName - 1);
    }
    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = pQueue->pszName;
    dop.pszDriverName = szDriverName;
    dop.pdriv = pQueue->pDriverData;
    dop.pszDataType = const_cast<PSZ>("PM_Q_STD");
    dop.pszComment = const_cast<PSZ>(pad->szTitle);
    dop.pszQueueProcName = pQueue->pszPrProc;
    dop.pszQueueProcParams = pQueue->pszParms;
    const HDC hdc =
        DevOpenDC(pad->hab, OD_QUEUED, "*", 9, reinterpret_cast<PDEVOPENDATA>(&dop), NULLHANDLE);

    if (hdc == NULLHANDLE) {
        // Nothing can be printed; the user learns why, and the dialog still closes.
        idsFailure = IDS_MSG_NOQUEUE;
    } else {
        const LONG cForms = DevQueryHardcopyCaps(hdc, 0, 0, nullptr);
        HCINFO* aForms =
            cForms > 0
                ? static_cast<HCINFO*>(std::malloc(sizeof(HCINFO) * static_cast<size_t>(cForms)))
                : nullptr;
        const LONG cGot = aForms ? DevQueryHardcopyCaps(hdc, 0, cForms, aForms) : 0;
        const RECTL rclClip = ChooseClipBox(hdc, aForms, cGot > 0 ? cGot : 0);

        const USHORT usShaft =
            SHORT1FROMMR(WinSendDlgItemMsg(pad->hwndPrintDlg, IDC_SL_PROGRESS, SLM_QUERYSLIDERINFO,
                                           MPFROM2SHORT(SMA_SHAFTDIMENSIONS, 0), MPVOID));
        SIZEL sizl = {0, 0};
        const HPS hps = GpiCreatePS(pad->hab, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
        DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(pad->szTitle)),
                  reinterpret_cast<PBYTE>(const_cast<CHAR*>(pad->szTitle)), nullptr, nullptr);
        PRINTLAYOUT layout;
        PrintBeginPages(hps, &rclClip, &fm, pad, &layout);
        LINEBUF lb = {};
        PrintRows(hdc, hps, pad, &layout, usShaft, &lb);
        LineFree(&lb);

        // Tested afresh: a stop request after the last row still aborts the job.
        if (StopRequested(pad)) {
            DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
        } else if (DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, nullptr, nullptr) != DEV_OK) {
            idsFailure = IDS_MSG_NOJOB;
        }

        PrintEndPages(hps);
        GpiAssociate(hps, NULLHANDLE);
        GpiDestroyPS(hps);
        DevCloseDC(hdc);
        std::free(aForms);
    }

    if (!StopRequested(pad)) {
        if (idsFailure != 0) {
            WinSendMsg(pad->hwndPrintDlg, WMU_PRINTFAILED, MPFROMLONG(idsFailure), MPVOID);
        }
        WinPostMsg(pad->hwndPrintDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPVOID);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

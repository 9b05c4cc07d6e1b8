// The printed pages of the schedule, written to a PDF file instead of a queue.
#include "output/pdf_schedule.h"

#include "base/TamrixRC.h"
#include "platform/pmdev.h"
#include "output/print_page.h"
#include "app/sched_record.h"

#include <cstring>

namespace {

PSCHEDULERECORD QueryRow(const APPDATA* pad, PSCHEDULERECORD precPrev) {
    return static_cast<PSCHEDULERECORD>(PVOIDFROMMR(
        WinSendDlgItemMsg(pad->hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(precPrev),
                          MPFROM2SHORT(precPrev ? CMA_NEXT : CMA_FIRST, CMA_ITEMORDER))));
}

/* The clip box of the context's current form. */
RECTL CurrentClipBox(HDC hdc) {
    HCINFO hci = {};
    RECTL rcl = {0, 0, 0, 0};
    if (DevQueryHardcopyCaps(hdc, 0, 1, &hci) == 1) {
        rcl = {hci.xLeftClip, hci.yBottomClip, hci.xRightClip, hci.yTopClip};
    }
    return rcl;
}

/* The printer font that Print builds: the main window's face at its nominal size. */
void SelectWindowFont(HPS hps, const FONTMETRICS* pfmWindow) {
    FATTRS fat = {};
    fat.usRecordLength = sizeof fat;
    fat.fsSelection = pfmWindow->fsSelection;
    fat.lMatch = pfmWindow->lMatch;
    std::memcpy(fat.szFacename, pfmWindow->szFacename, sizeof fat.szFacename);
    fat.idRegistry = pfmWindow->idRegistry;
    fat.usCodePage = pfmWindow->usCodePage;
    fat.lMaxBaselineExt = pfmWindow->lMaxBaselineExt;
    fat.lAveCharWidth = pfmWindow->lAveCharWidth;
    fat.fsType = pfmWindow->fsType;
    fat.fsFontUse = FATTR_FONTUSE_NOMIX | FATTR_FONTUSE_TRANSFORMABLE;
    GpiCreateLogFont(hps, nullptr, 1, &fat);
    GpiSetCharSet(hps, 1);
    // Tenths of a point, two twips each: the nominal size of the window's font.
    SIZEF sizfx = {MAKEFIXED(2 * pfmWindow->sNominalPointSize, 0),
                   MAKEFIXED(2 * pfmWindow->sNominalPointSize, 0)};
    GpiSetCharBox(hps, &sizfx);
}

/* The rows, page by page; FALSE when the progress procedure asked to stop. */
BOOL DrawRows(HDC hdc, HPS hps, const APPDATA* pad, const PRINTLAYOUT* play, LINEBUF* plb,
              PFNPDFPROGRESS pfnProgress, PVOID pUser) {
    PAGECURSOR cur = {0, 0};
    ULONG cRows = 0;
    if (pfnProgress && !pfnProgress(0, 0, pUser)) {
        return FALSE;
    }
    for (PSCHEDULERECORD prec = QueryRow(pad, nullptr); prec; prec = QueryRow(pad, prec)) {
        if (PlaceRow(&play->geom, &play->hdr, &cur)) {
            if (cur.ulPage > 1) {
                DevEscape(hdc, DEVESC_NEWFRAME, 0, nullptr, nullptr, nullptr);
            }
            PrintPageHeader(hps, play, pad, cur.ulPage, plb);
        }
        PrintRowAt(hps, play, prec, cur.y);
        AdvanceRow(&play->geom, &cur);
        ++cRows;
        if (pfnProgress && !pfnProgress(cRows, cur.ulPage, pUser)) {
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace

ULONG WriteSchedulePdf(const APPDATA* pad, PCSZ pszFile, PFNPDFPROGRESS pfnProgress, PVOID pUser) {
    FONTMETRICS fm = {};
    const HPS hpsWindow = WinBeginPaint(pad->hwndMain, NULLHANDLE, nullptr);
    GpiQueryFontMetrics(hpsWindow, sizeof fm, &fm);
    WinEndPaint(hpsWindow);

    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = const_cast<PSZ>(pszFile);
    dop.pszDataType = const_cast<PSZ>("PM_Q_STD");
    dop.pszComment = const_cast<PSZ>(pad->szTitle);
    const HDC hdc =
        DevOpenDC(pad->hab, OD_DIRECT, "*", 5, reinterpret_cast<PDEVOPENDATA>(&dop), NULLHANDLE);
    if (hdc == NULLHANDLE) {
        return PDF_NOOPEN;
    }
    const RECTL rclClip = CurrentClipBox(hdc);
    SIZEL sizl = {0, 0};
    const HPS hps = GpiCreatePS(pad->hab, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
    ULONG ulResult = PDF_NOOPEN; /* the job's file is made at STARTDOC */
    if (hps != NULLHANDLE &&
        DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(pad->szTitle)),
                  reinterpret_cast<PBYTE>(const_cast<CHAR*>(pad->szTitle)), nullptr,
                  nullptr) == DEV_OK) {
        ulResult = PDF_FAILED;
        GpiSetColor(hps, CLR_BLACK);
        SelectWindowFont(hps, &fm);
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        PRINTLAYOUT layout;
        PrintSetUpLayout(hps, &rclClip, &fm, pad, &layout);
        LINEBUF lb = {};
        const BOOL fAll = DrawRows(hdc, hps, pad, &layout, &lb, pfnProgress, pUser);
        LineFree(&lb);
        if (!fAll) {
            DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
            ulResult = PDF_STOPPED;
        } else if (DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, nullptr, nullptr) == DEV_OK) {
            ulResult = PDF_WRITTEN;
        }
        GpiSetCharSet(hps, LCID_DEFAULT);
        GpiDeleteSetId(hps, 1);
    }
    if (hps != NULLHANDLE) {
        GpiAssociate(hps, NULLHANDLE);
        GpiDestroyPS(hps);
    }
    DevCloseDC(hdc);
    return ulResult;
}

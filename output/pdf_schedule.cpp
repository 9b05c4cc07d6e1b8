// The printed pages of the schedule, written to a PDF file instead of a queue.
#include "output/pdf_schedule.h"

#include "base/TamrixRC.h"
#include "platform/pmdev.h"
#include "output/print_page.h"
#include "app/sched_record.h"

#include <cstring>

namespace {

/* The clip box of the context's current form. */
RECTL CurrentClipBox(HDC hdc) {
    HCINFO hci = {};
    // The box stays all zero unless the query returns exactly one form, so the caller gets defined
    // limits even when it fails.
    RECTL rcl = {0, 0, 0, 0};
    if (DevQueryHardcopyCaps(hdc, 0, 1, &hci) == 1) {
        rcl = {hci.xLeftClip, hci.yBottomClip, hci.xRightClip, hci.yTopClip};
    }
    return rcl;
}

/* The export's progress procedure, as a hook of the page walk. */
struct PDFJOB {
    PFNPDFPROGRESS pfnProgress;
    PVOID pUser;
};

// Adapts the walk's row hook to the caller's procedure; with no procedure it returns TRUE, so the
// walk goes on.
BOOL ReportRow(ULONG cRows, ULONG ulPage, PVOID pUser) {
    const PDFJOB* pjob = static_cast<const PDFJOB*>(pUser);
    return pjob->pfnProgress ? pjob->pfnProgress(cRows, ulPage, pjob->pUser) : TRUE;
}

/* The rows, page by page; FALSE when the progress procedure asked to stop. */
BOOL DrawRows(HDC hdc, HPS hps, const APPDATA* pad, const PRINTLAYOUT* play, LINEBUF* plb,
              PFNNEXTPRINTROW pfnNext, PVOID pSource, PFNPDFPROGRESS pfnProgress, PVOID pUser) {
    // The call with 0 rows and page 0 comes before any drawing; a FALSE here makes the caller
    // abort the document it has already started.
    if (pfnProgress && !pfnProgress(0, 0, pUser)) {
        return FALSE;
    }
    // The hooks hold a pointer to this local, which is enough because they are used only during
    // the call below.
    PDFJOB job = {pfnProgress, pUser};
    const PRINTWALKHOOKS hooks = {nullptr, nullptr, ReportRow, &job};
    return PrintScheduleRows(hdc, hps, pad, play, plb, pfnNext, pSource, &hooks);
}

} // namespace

ULONG WriteSchedulePdf(const APPDATA* pad, PCSZ pszFile, PFNPDFPROGRESS pfnProgress, PVOID pUser) {
    TABLEROWCURSOR cur = {pad->hwndMain, nullptr};
    return WriteRowsPdf(pad, pszFile, NextTableRow, &cur, pfnProgress, pUser);
}

ULONG WriteRowsPdf(const APPDATA* pad, PCSZ pszFile, PFNNEXTPRINTROW pfnNext, PVOID pSource,
                   PFNPDFPROGRESS pfnProgress, PVOID pUser) {
    return WriteColumnsPdf(pad, pszFile, nullptr, 0, pfnNext, pSource, pfnProgress, pUser);
}

// Both other writers end up here. The result moves from PDF_NOOPEN to PDF_FAILED once the document
// has started, then to PDF_STOPPED or PDF_WRITTEN.
ULONG WriteColumnsPdf(const APPDATA* pad, PCSZ pszFile, const PCSZ* apszMoreTitle, int cMore,
                      PFNNEXTPRINTROW pfnNext, PVOID pSource, PFNPDFPROGRESS pfnProgress,
                      PVOID pUser) {
    FONTMETRICS fm = {};
    // The window's presentation space is needed only to copy its font metrics into fm, so it is
    // released before the device is opened.
    const HPS hpsWindow = WinBeginPaint(pad->hwndMain, NULLHANDLE, nullptr);
    GpiQueryFontMetrics(hpsWindow, sizeof fm, &fm);
    WinEndPaint(hpsWindow);

    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = const_cast<PSZ>(pszFile);
    dop.pszDataType = const_cast<PSZ>("PM_Q_STD");
    dop.pszComment = const_cast<PSZ>(pad->szTitle);
    // The count 5 covers the structure's fields up to pszComment; those not set above stay null.
    const HDC hdc =
        DevOpenDC(pad->hab, OD_DIRECT, "*", 5, reinterpret_cast<PDEVOPENDATA>(&dop), NULLHANDLE);
    if (hdc == NULLHANDLE) {
        return PDF_NOOPEN;
    }
    const RECTL rclClip = CurrentClipBox(hdc);
    SIZEL sizl = {0, 0};
    // PU_TWIPS matches the unit of the page geometry, and GPIA_ASSOC ties the space to hdc at
    // creation.
    const HPS hps = GpiCreatePS(pad->hab, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
    ULONG ulResult = PDF_NOOPEN; /* the job's file is made at STARTDOC */
    if (hps != NULLHANDLE &&
        DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(pad->szTitle)),
                  reinterpret_cast<PBYTE>(const_cast<CHAR*>(pad->szTitle)), nullptr,
                  nullptr) == DEV_OK) {
        // Holds unless a later step replaces it, so a failing ENDDOC is reported as PDF_FAILED.
        ulResult = PDF_FAILED;
        PRINTLAYOUT layout;
        PrintBeginPages(hps, &rclClip, &fm, pad, &layout);
        PrintAddColumns(hps, &layout, apszMoreTitle, cMore);
        LINEBUF lb = {};
        const BOOL fAll =
            DrawRows(hdc, hps, pad, &layout, &lb, pfnNext, pSource, pfnProgress, pUser);
        // Freed before the result is examined, so stopped and completed runs both release it.
        LineFree(&lb);
        if (!fAll) {
            DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
            ulResult = PDF_STOPPED;
        } else if (DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, nullptr, nullptr) == DEV_OK) {
            ulResult = PDF_WRITTEN;
        }
        PrintEndPages(hps);
    }
    if (hps != NULLHANDLE) {
        // The space is detached and destroyed before its device context is closed.
        GpiAssociate(hps, NULLHANDLE);
        GpiDestroyPS(hps);
    }
    DevCloseDC(hdc);
    return ulResult;
}

/*
 * Saves the computed schedule as a text file under a name the user picks. SaveSchedule runs the
 * file dialog, builds the complete contents in memory from the record's figures and the
 * container's rows, and only then passes the bytes to WriteFileReplacing. Its outcome goes to
 * ReportSaveOutcome, which shows a message for a failure and turns the result into the 1 or 0 that
 * SaveSchedule returns.
 */
#include "output/save_schedule.h"

#include "base/TamrixRC.h"
#include "base/file_replace.h"
#include "base/saved_file.h"
#include "platform/pmstddlg.h"
#include "app/sched_record.h"
#include "calc/schedule_file.h"

#include <cstring>
#include <string>

namespace {

/* The text of the box for a failed write, from the string table. */
void ShowWriteError(APPDATA* pad) {
    CHAR szMsg[128];
    WinLoadString(pad->hab, NULLHANDLE, IDS_MSG_WRITEERR, sizeof(szMsg), szMsg);
    WinMessageBox(HWND_DESKTOP, pad->hwndMain, szMsg, pad->szErrTitle3, 0, MB_OK | MB_ICONHAND);
}

/* The whole file in memory: title, summary (with the line of the computed loan's terms),
 * column header (widened for rows by day), then every row of the table in item order. */
std::string BuildFile(const APPDATA* pad) {
    std::string out;
    const char* const apszLabel[4] = {pad->szSumLabel[0], pad->szSumLabel[1], pad->szSumLabel[2],
                                      pad->szSumLabel[3]};
    const LOANTERMS& terms = ComputedLoanTerms(pad);
    AppendFileTitle(out, pad->szFileHeader);
    AppendFileSummary(out, apszLabel, pad->dPrincipal, pad->dApr, pad->dMonths, pad->dPayment,
                      terms);
    AppendFileTableHeader(out, pad->szTableHeader, terms);

    auto* prec = static_cast<SCHEDULERECORD*>(
        PVOIDFROMMR(WinSendDlgItemMsg(pad->hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID,
                                      MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    // Each query continues from the record before it until NULL comes back; an empty table leaves
    // just the title, summary and column header.
    while (prec != nullptr) {
        AppendFileRow(out, prec->szDate, prec->szPrincipal, prec->szInterest, prec->szRemaining,
                      prec->szTotalInterest);
        prec = static_cast<SCHEDULERECORD*>(
            PVOIDFROMMR(WinSendDlgItemMsg(pad->hwndMain, IDC_CONTAINER, CM_QUERYRECORD,
                                          MPFROMP(prec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return out;
}

} // namespace

SAVEOUTCOME WriteFileReplacing(const char* pszPath, const char* pData, std::size_t cb) {
    // A named object, so that it lasts through the creation, the write and the commit.
    const IgnoreFileSizeSignal guard;
    SavedFile file;
    if (!file.Create(pszPath, REPLACE_BY_FD)) {
        return SAVE_NOOPEN;
    }
    if (!WriteAll(file.Fd(), pData, cb)) {
        file.Discard(); /* keeps the write's errno */
        return SAVE_NOWRITE;
    }
    // The write counts as done only once the commit succeeds; a failed commit is reported like a
    // failed write.
    return file.Commit() ? SAVE_WRITTEN : SAVE_NOWRITE;
}

int SaveSchedule(APPDATA* pad) {
    FILEDLG fild;
    std::memset(&fild, 0, sizeof(fild));
    fild.cbSize = sizeof(FILEDLG);
    fild.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    fild.pszTitle = pad->szSaveTitle;
    std::strcpy(fild.szFullFile, "*");
    WinFileDlg(HWND_DESKTOP, pad->hwndMain, &fild);
    // Anything but OK ends quietly with 0, the same value as a failed save, so the caller cannot
    // tell them apart.
    if (fild.lReturn != DID_OK) {
        return 0;
    }

    const std::string file = BuildFile(pad);
    return ReportSaveOutcome(pad, WriteFileReplacing(fild.szFullFile, file.data(), file.size()));
}

int ReportSaveOutcome(APPDATA* pad, SAVEOUTCOME outcome) {
    switch (outcome) {
    case SAVE_WRITTEN:
        return 1;
    case SAVE_NOOPEN:
        WinMessageBox(HWND_DESKTOP, pad->hwndMain, pad->szMsgNoFile, pad->szErrTitle3, 0,
                      MB_OK | MB_ICONHAND);
        return 0;
    case SAVE_NOWRITE:
    // An unknown outcome is treated as a failure, so it is not taken for a saved file.
    default:
        ShowWriteError(pad);
        return 0;
    }
}

#include "output/save_schedule.h"

#include "base/TamrixRC.h"
#include "base/file_replace.h"
#include "platform/pmstddlg.h"
#include "app/sched_record.h"
#include "calc/schedule_file.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SAVEOUTCOME OutcomeOf(FILEWRITE result) {
    switch (result) {
    case FILEWRITE_DONE:
        return SAVE_WRITTEN;
    case FILEWRITE_NOOPEN:
        return SAVE_NOOPEN;
    case FILEWRITE_FAILED:
    default:
        return SAVE_NOWRITE;
    }
}

SAVEOUTCOME WriteInPlace(const char* pszPath, const char* pData, std::size_t cb) {
    return OutcomeOf(WriteFileInPlace(pszPath, O_CREAT | O_TRUNC,
                                      [&](int fd) { return WriteAll(fd, pData, cb); }));
}

/* A new file gets the usual mode; an existing one keeps its mode and, where we may, its
 * owner. */
SAVEOUTCOME WriteViaTemporary(const std::string& target, const struct stat* pstOld,
                              const char* pData, std::size_t cb) {
    const mode_t mode = pstOld != nullptr ? pstOld->st_mode & 07777 : NewFileMode();
    return OutcomeOf(ReplaceFileWith(target, mode, [&](int fd) {
        if (pstOld != nullptr && fchown(fd, pstOld->st_uid, pstOld->st_gid) != 0) {
            /* Keeping the owner needs privileges we may lack; the content is what counts. */
        }
        return WriteAll(fd, pData, cb);
    }));
}

/* The text of the box for a failed write, from the string table. */
void ShowWriteError(APPDATA* pad) {
    CHAR szMsg[128];
    WinLoadString(pad->hab, NULLHANDLE, IDS_MSG_WRITEERR, sizeof(szMsg), szMsg);
    WinMessageBox(HWND_DESKTOP, pad->hwndMain, szMsg, pad->szErrTitle3, 0, MB_OK | MB_ICONHAND);
}

/* The whole file in memory: title, summary, column header, then every row of the table in
 * item order. */
std::string BuildFile(const APPDATA* pad) {
    std::string out;
    const char* const apszLabel[4] = {pad->szSumLabel[0], pad->szSumLabel[1], pad->szSumLabel[2],
                                      pad->szSumLabel[3]};
    AppendFileTitle(out, pad->szFileHeader);
    AppendFileSummary(out, apszLabel, pad->dPrincipal, pad->dApr, pad->dMonths, pad->dPayment);
    AppendFileTableHeader(out, pad->szTableHeader);

    auto* prec = static_cast<SCHEDULERECORD*>(
        PVOIDFROMMR(WinSendDlgItemMsg(pad->hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID,
                                      MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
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
    if (pszPath == nullptr || pszPath[0] == '\0') {
        return SAVE_NOOPEN;
    }
    IgnoreFileSizeSignal guard;
    struct stat st = {};
    if (stat(pszPath, &st) != 0) {
        struct stat stLink = {};
        if (lstat(pszPath, &stLink) == 0) {
            /* A dangling link: writing through it creates its target, as opening would. */
            return WriteInPlace(pszPath, pData, cb);
        }
        return WriteViaTemporary(pszPath, nullptr, pData, cb);
    }
    if (!S_ISREG(st.st_mode)) {
        return WriteInPlace(pszPath, pData, cb);
    }
    char* pszReal = realpath(pszPath, nullptr);
    if (pszReal == nullptr) {
        return SAVE_NOOPEN;
    }
    const std::string target(pszReal);
    std::free(pszReal);
    /* A file we could not open for writing is not replaced behind its back either. */
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return SAVE_NOOPEN;
    }
    return WriteViaTemporary(target, &st, pData, cb);
}

int SaveSchedule(APPDATA* pad) {
    FILEDLG fild;
    std::memset(&fild, 0, sizeof(fild));
    fild.cbSize = sizeof(FILEDLG);
    fild.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    fild.pszTitle = pad->szSaveTitle;
    std::strcpy(fild.szFullFile, "*");
    WinFileDlg(HWND_DESKTOP, pad->hwndMain, &fild);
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
    default:
        ShowWriteError(pad);
        return 0;
    }
}

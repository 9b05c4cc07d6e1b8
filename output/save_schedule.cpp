#include "output/save_schedule.h"

#include "base/TamrixRC.h"
#include "platform/pmstddlg.h"
#include "app/sched_record.h"
#include "calc/schedule_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/* Writes all of cb bytes to fd, resuming after interruptions. */
bool WriteAll(int fd, const char* pData, std::size_t cb) {
    while (cb > 0) {
        const ssize_t n = write(fd, pData, cb);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        pData += n;
        cb -= static_cast<std::size_t>(n);
    }
    return true;
}

/* While alive, a write beyond the file size limit fails with EFBIG instead of ending the
 * process with SIGXFSZ. */
class IgnoreFileSizeSignal {
  public:
    IgnoreFileSizeSignal() {
        struct sigaction sa = {};
        sa.sa_handler = SIG_IGN;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGXFSZ, &sa, &saOld_);
    }
    ~IgnoreFileSizeSignal() { sigaction(SIGXFSZ, &saOld_, nullptr); }
    IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
    IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

  private:
    struct sigaction saOld_ = {};
};

SAVEOUTCOME WriteInPlace(const char* pszPath, const char* pData, std::size_t cb) {
    const int fd = open(pszPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return SAVE_NOOPEN;
    }
    bool ok = WriteAll(fd, pData, cb);
    ok = (close(fd) == 0) && ok;
    return ok ? SAVE_WRITTEN : SAVE_NOWRITE;
}

/* The permission bits a file created by fopen would get: 0666 less the umask. */
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

/* Flushes the folder entry of a completed rename; a failure here loses nothing already
 * visible and is not reported. */
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

SAVEOUTCOME WriteViaTemporary(const std::string& target, const struct stat* pstOld,
                              const char* pData, std::size_t cb) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + (slash == std::string::npos ? "/." : ".") + base + ".XXXXXX";

    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return SAVE_NOOPEN;
    }
    if (pstOld != nullptr) {
        fchmod(fd, pstOld->st_mode & 07777);
        if (fchown(fd, pstOld->st_uid, pstOld->st_gid) != 0) {
            /* Keeping the owner needs privileges we may lack; the content is what counts. */
        }
    } else {
        fchmod(fd, NewFileMode());
    }
    bool ok = WriteAll(fd, pData, cb);
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return SAVE_NOWRITE;
    }
    SyncFolder(folder);
    return SAVE_WRITTEN;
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

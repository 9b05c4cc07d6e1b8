/* output_file.cpp: where tamrix-calc's output goes with -o (see output_file.h). */
#include "tools/tamrix-calc/output_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const int EXIT_WRITTEN = 0;
const int EXIT_NOT_WRITTEN = 1;

/* Most links followed before a chain counts as a loop, as the kernel's own limit. */
const int MAX_LINKS = 40;

/* The named temporary file of the run in progress, for the signal handler; empty when there
 * is none. Written only while the handled signals are blocked. */
char g_szTempPath[PATH_MAX + 16];

const int aiCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OUT_OnSignal(int iSignal) {
    if (g_szTempPath[0] != '\0') {
        ::unlink(g_szTempPath);
    }
    /* The handler was reset to the default on entry (SA_RESETHAND): end as the signal asks. */
    ::raise(iSignal);
}

/* Removes the temporary file on the handled signals, except those the caller ignores (a run
 * under nohup keeps ignoring SIGHUP). */
void InstallCleanupHandlers() {
    for (const int iSignal : aiCleanupSignals) {
        struct sigaction saOld;
        if (::sigaction(iSignal, nullptr, &saOld) == 0 && saOld.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction sa = {};
        sa.sa_handler = OUT_OnSignal;
        sa.sa_flags = SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        for (const int iOther : aiCleanupSignals) {
            sigaddset(&sa.sa_mask, iOther);
        }
        ::sigaction(iSignal, &sa, nullptr);
    }
}

/* Holds the handled signals back for its lifetime, so that the temporary file's name and
 * g_szTempPath change together. */
class SignalBlock {
  public:
    SignalBlock() {
        sigset_t set;
        sigemptyset(&set);
        for (const int iSignal : aiCleanupSignals) {
            sigaddset(&set, iSignal);
        }
        ::sigprocmask(SIG_BLOCK, &set, &setOld_);
    }
    ~SignalBlock() { ::sigprocmask(SIG_SETMASK, &setOld_, nullptr); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

  private:
    sigset_t setOld_;
};

void SetTempPath(const std::string& strPath) {
    std::memcpy(g_szTempPath, strPath.c_str(), strPath.size() + 1);
}

std::string FolderOf(const std::string& strPath) {
    const std::size_t iSlash = strPath.rfind('/');
    if (iSlash == std::string::npos) {
        return ".";
    }
    return iSlash == 0 ? "/" : strPath.substr(0, iSlash);
}

/* Follows pszPath through symbolic links to the file they end at, which need not exist.
 * False with errno set (ELOOP for a chain that does not end). */
bool ResolveLinks(const char* pszPath, std::string* pstrTarget) {
    std::string strPath = pszPath;
    for (int cLinks = 0; cLinks <= MAX_LINKS; ++cLinks) {
        struct stat st;
        if (::lstat(strPath.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                *pstrTarget = strPath;
                return true;
            }
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            *pstrTarget = strPath;
            return true;
        }
        std::string strLink(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t cch = ::readlink(strPath.c_str(), strLink.data(), strLink.size());
        if (cch < 0) {
            return false;
        }
        strLink.resize(static_cast<std::size_t>(cch));
        strPath = strLink[0] == '/' ? strLink : FolderOf(strPath) + "/" + strLink;
    }
    errno = ELOOP;
    return false;
}

/* Runs write on the open descriptor fd and closes it; reports a failure of either against
 * pszName, with the write's own errno when that failed. */
int WriteAndClose(int fd, const char* pszName, const OutputWriter& write) {
    bool fOk = write(fd);
    const int errWrite = errno;
    fOk = ::close(fd) == 0 && fOk;
    if (!fOk) {
        errno = errWrite;
        return ReportWriteError("write", pszName);
    }
    return EXIT_WRITTEN;
}

/* A device or a FIFO: written in place, as any program writes to it. */
int WriteInPlace(const char* pszName, int flExtra, const OutputWriter& write) {
    const int fd = ::open(pszName, O_WRONLY | O_NOCTTY | O_CLOEXEC | flExtra);
    if (fd < 0) {
        return ReportWriteError("open", pszName);
    }
    return WriteAndClose(fd, pszName, write);
}

/* A listening local socket: connected to and written, as `nc -U` would. */
int WriteSocket(const char* pszName, const OutputWriter& write) {
    const std::string strPath = pszName;
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    if (strPath.size() >= sizeof addr.sun_path) {
        errno = ENAMETOOLONG;
        return ReportWriteError("connect to", pszName);
    }
    std::memcpy(addr.sun_path, strPath.c_str(), strPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        const int err = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        errno = err;
        return ReportWriteError("connect to", pszName);
    }
    return WriteAndClose(fd, pszName, write);
}

/* Writes, sets the mode and syncs the temporary file fd. */
bool FillTempFile(int fd, mode_t mode, const OutputWriter& write) {
    return ::fchmod(fd, mode) == 0 && write(fd) && ::fsync(fd) == 0;
}

/* Gives the complete unnamed file fd a temporary name beside strTarget and renames it over
 * the target. False with errno set; then no name is left behind. */
bool PublishUnnamedFile(int fd, const std::string& strTarget) {
    const std::string strProc = "/proc/self/fd/" + std::to_string(fd);
    unsigned uSeed = static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr));
    for (int iTry = 0; iTry < 100; ++iTry) {
        char szSuffix[16];
        uSeed = uSeed * 1103515245u + 12345u;
        std::snprintf(szSuffix, sizeof szSuffix, ".%06x", (uSeed >> 8) & 0xFFFFFFu);
        const std::string strTemp = strTarget + szSuffix;
        const SignalBlock block;
        if (::linkat(AT_FDCWD, strProc.c_str(), AT_FDCWD, strTemp.c_str(), AT_SYMLINK_FOLLOW) !=
            0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        if (::rename(strTemp.c_str(), strTarget.c_str()) != 0) {
            const int err = errno;
            ::unlink(strTemp.c_str());
            errno = err;
            return false;
        }
        return true;
    }
    errno = EEXIST;
    return false;
}

/* A new or a regular file: a complete temporary file replaces it in one rename. */
int ReplaceFile(const char* pszName, const std::string& strTarget, mode_t mode,
                const OutputWriter& write) {
    if (strTarget.size() + 8 > PATH_MAX) {
        errno = ENAMETOOLONG;
        return ReportWriteError("write", pszName);
    }
    InstallCleanupHandlers();

    /* First choice: a file without a name until it is complete. */
    const int fdUnnamed =
        ::open(FolderOf(strTarget).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fdUnnamed >= 0) {
        bool fOk = FillTempFile(fdUnnamed, mode, write);
        int err = errno;
        if (fOk) {
            fOk = PublishUnnamedFile(fdUnnamed, strTarget);
            err = errno;
        }
        ::close(fdUnnamed);
        if (fOk) {
            return EXIT_WRITTEN;
        }
        /* Without /proc the file cannot be named: fall through to a named temporary. */
        if (err != ENOENT) {
            errno = err;
            return ReportWriteError("write", pszName);
        }
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return ReportWriteError("create a temporary file for", pszName);
    }

    /* A named temporary, removed again on failure and on the handled signals. */
    std::string strTemp = strTarget + ".XXXXXX";
    int fd = -1;
    {
        const SignalBlock block;
        fd = ::mkostemp(strTemp.data(), O_CLOEXEC);
        if (fd >= 0) {
            SetTempPath(strTemp);
        }
    }
    if (fd < 0) {
        return ReportWriteError("create a temporary file for", pszName);
    }
    bool fOk = FillTempFile(fd, mode, write);
    const int errWrite = errno;
    fOk = ::close(fd) == 0 && fOk;
    int errFail = errWrite;
    {
        const SignalBlock block;
        if (fOk && ::rename(strTemp.c_str(), strTarget.c_str()) == 0) {
            SetTempPath("");
            return EXIT_WRITTEN;
        }
        if (fOk) {
            errFail = errno;
        }
        ::unlink(strTemp.c_str());
        SetTempPath("");
    }
    errno = errFail;
    return ReportWriteError("write", pszName);
}

} // namespace

bool WriteAll(int fd, const char* pch, std::size_t cb) {
    while (cb > 0) {
        const ssize_t cbDone = ::write(fd, pch, cb);
        if (cbDone < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        pch += cbDone;
        cb -= static_cast<std::size_t>(cbDone);
    }
    return true;
}

int ReportWriteError(const char* pszWhat, const char* pszName) {
    std::fprintf(stderr, "tamrix-calc: cannot %s %s: %s\n", pszWhat, pszName, std::strerror(errno));
    return EXIT_NOT_WRITTEN;
}

int WriteOutputFile(const char* pszPath, const OutputWriter& write) {
    /* What the path finally names, links followed by the kernel. */
    struct stat st;
    const bool fExists = ::stat(pszPath, &st) == 0;
    if (!fExists && errno != ENOENT) {
        return ReportWriteError("write", pszPath);
    }
    if (fExists && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode))) {
        return WriteInPlace(pszPath, 0, write);
    }
    if (fExists && S_ISSOCK(st.st_mode)) {
        return WriteSocket(pszPath, write);
    }
    if (fExists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return ReportWriteError("write", pszPath);
    }

    std::string strTarget;
    if (!ResolveLinks(pszPath, &strTarget)) {
        return ReportWriteError("write", pszPath);
    }
    struct stat stTarget;
    if (::lstat(strTarget.c_str(), &stTarget) != 0) {
        if (errno != ENOENT) {
            return ReportWriteError("write", pszPath);
        }
        if (fExists) {
            /* A file reached through a link that names no path, such as /dev/stdout open on
             * a deleted file: only the kernel's own link reaches it. */
            return WriteInPlace(pszPath, O_TRUNC, write);
        }
        /* A new file: the usual mode, 0666 less the umask. */
        const mode_t umaskOld = ::umask(0);
        ::umask(umaskOld);
        return ReplaceFile(pszPath, strTarget, 0666 & ~umaskOld, write);
    }
    /* Replacing a file needs only the folder's permission; the user must also be allowed to
     * write the file itself, or it is not theirs to replace. */
    const int fdProbe = ::open(strTarget.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fdProbe < 0) {
        return ReportWriteError("write", pszPath);
    }
    ::close(fdProbe);
    return ReplaceFile(pszPath, strTarget, stTarget.st_mode & 07777, write);
}

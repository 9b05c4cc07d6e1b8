/* file_replace.cpp: a file replaced whole, in one rename (see file_replace.h). */
#include "base/file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/* The signals RemoveReplacementsOnSignals handles. */
const int aiCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

/* Whether RemoveReplacementsOnSignals has been called. */
bool g_fCleanupOnSignals = false;

/* The named temporary of the replacement in progress, for the signal handler; empty when
 * there is none. Changed only while the handled signals are blocked. */
char g_szTempPath[PATH_MAX + 16];

extern "C" void FR_OnSignal(int iSignal) {
    if (g_szTempPath[0] != '\0') {
        ::unlink(g_szTempPath);
    }
    /* The handler was reset to the default on entry (SA_RESETHAND): end as the signal asks. */
    ::raise(iSignal);
}

/* While alive, the handled signals wait (when they are handled at all), so that a temporary's
 * name and g_szTempPath change together. */
class NameChange {
  public:
    NameChange() {
        if (g_fCleanupOnSignals) {
            sigset_t set;
            sigemptyset(&set);
            for (const int iSignal : aiCleanupSignals) {
                sigaddset(&set, iSignal);
            }
            ::sigprocmask(SIG_BLOCK, &set, &setOld_);
        }
    }
    ~NameChange() {
        if (g_fCleanupOnSignals) {
            ::sigprocmask(SIG_SETMASK, &setOld_, nullptr);
        }
    }
    NameChange(const NameChange&) = delete;
    NameChange& operator=(const NameChange&) = delete;

    /* The temporary the handler removes; empty for none. Call only while alive. */
    static void Record(const std::string& strTemp) {
        if (g_fCleanupOnSignals && strTemp.size() < sizeof g_szTempPath) {
            std::memcpy(g_szTempPath, strTemp.c_str(), strTemp.size() + 1);
        }
    }

  private:
    sigset_t setOld_ = {};
};

/* Flushes the folder entry of a completed rename; a failure here loses nothing already
 * visible and is not reported. */
void SyncFolder(const std::string& strFolder) {
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/* The folder of strPath ("." for a bare name) and the name within it. */
void SplitPath(const std::string& strPath, std::string* pstrFolder, std::string* pstrBase) {
    const std::size_t iSlash = strPath.rfind('/');
    if (iSlash == std::string::npos) {
        pstrFolder->assign(1, '.');
        *pstrBase = strPath;
        return;
    }
    /* The folder of "/name" is "/" itself. (assign with a count: GCC 12's -Wrestrict takes
     * operator= of a literal for an overlapping copy in optimized builds.) */
    pstrFolder->assign(strPath, 0, iSlash == 0 ? 1 : iSlash);
    pstrBase->assign(strPath, iSlash + 1, std::string::npos);
}

/* The name of a temporary for strTarget, its last six characters to be made unique: hidden,
 * beside the target. */
std::string TempTemplate(const std::string& strTarget) {
    const std::size_t iName = strTarget.rfind('/') + 1; /* 0 for a bare name */
    return strTarget.substr(0, iName) + "." + strTarget.substr(iName) + ".XXXXXX";
}

} // namespace

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::Create(const std::string& strTarget, mode_t mode, REPLACEACCESS access) {
    if (m_fActive) {
        errno = EBUSY;
        return false;
    }
    std::string strFolder;
    std::string strBase;
    SplitPath(strTarget, &strFolder, &strBase);
    if (strBase.empty()) {
        errno = EISDIR;
        return false;
    }
    m_strTarget = strTarget;
    if (access == REPLACE_BY_FD) {
        m_fActive = CreateUnnamed(strFolder);
        /* No unnamed files on this file system or kernel, or no /proc to name one by (ENOENT;
         * a missing folder then fails again below, with the same errno): a named one. */
        if (!m_fActive && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL &&
            errno != ENOENT) {
            return false;
        }
    }
    if (!m_fActive) {
        m_fActive = CreateNamed(access);
    }
    if (!m_fActive) {
        return false;
    }
    /* The mode as far as the file system keeps it: some (FAT) refuse bits they cannot hold,
     * and the content is what counts. */
    if (m_fd >= 0) {
        ::fchmod(m_fd, mode);
    } else {
        ::chmod(m_strTemp.c_str(), mode);
    }
    return true;
}

bool ReplacementFile::CreateUnnamed(const std::string& strFolder) {
    const int fd = ::open(strFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    /* The file gets its name through /proc at the commit; without /proc it never could. */
    if (::access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) != 0) {
        ::close(fd);
        errno = ENOENT;
        return false;
    }
    m_fd = fd;
    return true;
}

bool ReplacementFile::CreateNamed(REPLACEACCESS access) {
    std::string strTemp = TempTemplate(m_strTarget);
    if (g_fCleanupOnSignals && strTemp.size() >= sizeof g_szTempPath) {
        errno = ENAMETOOLONG;
        return false;
    }
    const NameChange change;
    const int fd = ::mkostemp(strTemp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    NameChange::Record(strTemp);
    m_strTemp = strTemp;
    if (access == REPLACE_BY_NAME) {
        ::close(fd);
    } else {
        m_fd = fd;
    }
    return true;
}

/* Gives the complete unnamed file a temporary name beside the target, by its /proc link. */
bool ReplacementFile::NameUnnamed() {
    const std::string strProc = "/proc/self/fd/" + std::to_string(m_fd);
    const std::string strTemplate = TempTemplate(m_strTarget);
    timespec ts = {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    unsigned uSeed = static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(ts.tv_nsec) ^
                     static_cast<unsigned>(ts.tv_sec);
    for (int iTry = 0; iTry < 100; ++iTry) {
        uSeed = uSeed * 1103515245u + 12345u;
        char szSuffix[8];
        std::snprintf(szSuffix, sizeof szSuffix, "%06x", (uSeed >> 8) & 0xFFFFFFu);
        std::string strTemp = strTemplate;
        strTemp.replace(strTemp.size() - 6, 6, szSuffix);
        if (::linkat(AT_FDCWD, strProc.c_str(), AT_FDCWD, strTemp.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            m_strTemp = strTemp;
            NameChange::Record(strTemp);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

bool ReplacementFile::Commit() {
    if (!m_fActive) {
        errno = EBADF;
        return false;
    }
    bool fOk = true;
    int err = 0;
    if (m_fd >= 0) {
        fOk = ::fsync(m_fd) == 0;
    } else {
        /* Written by name: the writer may have closed (or replaced) the file it opened, so
         * the name is what is synced. */
        const int fd = ::open(m_strTemp.c_str(), O_RDONLY | O_CLOEXEC);
        fOk = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (!fOk) {
        err = errno;
    }
    {
        const NameChange change;
        if (fOk && m_strTemp.empty()) {
            fOk = NameUnnamed();
            err = errno;
        }
        if (m_fd >= 0) {
            const bool fClosed = ::close(m_fd) == 0;
            if (fOk && !fClosed) {
                fOk = false;
                err = errno;
            }
            m_fd = -1;
        }
        if (fOk && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0) {
            fOk = false;
            err = errno;
        }
        if (!fOk && !m_strTemp.empty()) {
            ::unlink(m_strTemp.c_str());
        }
        NameChange::Record("");
    }
    m_fActive = false;
    m_strTemp.clear();
    if (!fOk) {
        errno = err;
        return false;
    }
    std::string strFolder;
    std::string strBase;
    SplitPath(m_strTarget, &strFolder, &strBase);
    SyncFolder(strFolder);
    return true;
}

void ReplacementFile::Discard() {
    if (!m_fActive) {
        return;
    }
    const int err = errno;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemp.empty()) {
        const NameChange change;
        ::unlink(m_strTemp.c_str());
        NameChange::Record("");
        m_strTemp.clear();
    }
    m_fActive = false;
    errno = err;
}

FILEWRITE ReplaceFileWith(const std::string& strTarget, mode_t mode,
                          const std::function<bool(int fd)>& write) {
    const IgnoreFileSizeSignal guard;
    ReplacementFile file;
    if (!file.Create(strTarget, mode)) {
        return FILEWRITE_NOOPEN;
    }
    if (!write(file.Fd())) {
        file.Discard(); /* keeps write's errno */
        return FILEWRITE_FAILED;
    }
    return file.Commit() ? FILEWRITE_DONE : FILEWRITE_FAILED;
}

FILEWRITE ReplaceFileBytes(const std::string& strTarget, mode_t mode, const char* pch,
                           std::size_t cb) {
    return ReplaceFileWith(strTarget, mode, [&](int fd) { return WriteAll(fd, pch, cb); });
}

FILEWRITE WriteFileInPlace(const char* pszPath, int flOpen,
                           const std::function<bool(int fd)>& write) {
    const int fd = ::open(pszPath, O_WRONLY | O_CLOEXEC | O_NOCTTY | flOpen, 0666);
    if (fd < 0) {
        return FILEWRITE_NOOPEN;
    }
    const bool fWritten = write(fd);
    const int errWrite = errno;
    const bool fClosed = ::close(fd) == 0;
    if (!fWritten) {
        errno = errWrite;
    }
    return fWritten && fClosed ? FILEWRITE_DONE : FILEWRITE_FAILED;
}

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

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

IgnoreFileSizeSignal::IgnoreFileSizeSignal() {
    struct sigaction sa = {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGXFSZ, &sa, &m_saOld);
}

IgnoreFileSizeSignal::~IgnoreFileSizeSignal() {
    ::sigaction(SIGXFSZ, &m_saOld, nullptr);
}

void RemoveReplacementsOnSignals() {
    if (g_fCleanupOnSignals) {
        return;
    }
    for (const int iSignal : aiCleanupSignals) {
        struct sigaction saOld;
        if (::sigaction(iSignal, nullptr, &saOld) == 0 && saOld.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction sa = {};
        sa.sa_handler = FR_OnSignal;
        sa.sa_flags = SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        for (const int iOther : aiCleanupSignals) {
            sigaddset(&sa.sa_mask, iOther);
        }
        ::sigaction(iSignal, &sa, nullptr);
    }
    g_fCleanupOnSignals = true;
}

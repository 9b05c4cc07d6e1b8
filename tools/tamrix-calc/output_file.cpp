/* output_file.cpp: where tamrix-calc's output goes with -o (see output_file.h). */
#include "tools/tamrix-calc/output_file.h"

#include "base/file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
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

/* Tells how a write to pszName ended, with pszOpenWhat for a file that could not be opened or
 * created. */
int ExitOf(FILEWRITE result, const char* pszOpenWhat, const char* pszName) {
    switch (result) {
    case FILEWRITE_DONE:
        return EXIT_WRITTEN;
    case FILEWRITE_NOOPEN:
        return ReportWriteError(pszOpenWhat, pszName);
    case FILEWRITE_FAILED:
    default:
        return ReportWriteError("write", pszName);
    }
}

/* A device or a FIFO: written in place, as any program writes to it. */
int WriteInPlace(const char* pszName, int flExtra, const OutputWriter& write) {
    return ExitOf(WriteFileInPlace(pszName, flExtra, write), "open", pszName);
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
    bool fOk = write(fd);
    const int errWrite = errno;
    fOk = ::close(fd) == 0 && fOk;
    if (!fOk) {
        errno = errWrite;
        return ReportWriteError("write", pszName);
    }
    return EXIT_WRITTEN;
}

/* A new or a regular file: a complete temporary file replaces it in one rename; a run ended
 * by a signal meanwhile removes its temporary first. */
int ReplaceFile(const char* pszName, const std::string& strTarget, mode_t mode,
                const OutputWriter& write) {
    RemoveReplacementsOnSignals();
    return ExitOf(ReplaceFileWith(strTarget, mode, write), "create a temporary file for", pszName);
}

} // namespace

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
        return ReplaceFile(pszPath, strTarget, NewFileMode(), write);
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

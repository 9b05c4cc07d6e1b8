/* saved_file.cpp: a file the user names in the window, written as Save writes it (see
 * saved_file.h). */
#include "base/saved_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SavedFile::~SavedFile() {
    Discard();
}

bool SavedFile::Create(const char* pszPath, REPLACEACCESS access) {
    if (m_fActive) {
        errno = EBUSY;
        return false;
    }
    if (pszPath == nullptr || pszPath[0] == '\0') {
        errno = ENOENT;
        return false;
    }
    struct stat st = {};
    if (::stat(pszPath, &st) != 0) {
        struct stat stLink = {};
        if (::lstat(pszPath, &stLink) != 0) {
            /* A new name: a new file of the usual mode. */
            if (!m_file.Create(pszPath, NewFileMode(), access)) {
                return false;
            }
            m_fActive = true;
            return true;
        }
        /* A link to a file not there yet: written in place below, which creates its
         * target, as opening the link would. */
    } else if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    } else if (S_ISREG(st.st_mode)) {
        char* pszReal = ::realpath(pszPath, nullptr);
        if (pszReal == nullptr) {
            return false;
        }
        const std::string strTarget(pszReal);
        std::free(pszReal);
        /* A file the user could not open for writing is not replaced behind its back, though
         * its folder would allow the rename. */
        if (::faccessat(AT_FDCWD, strTarget.c_str(), W_OK, AT_EACCESS) != 0) {
            return false;
        }
        if (!m_file.Create(strTarget, st.st_mode & 07777, access)) {
            return false;
        }
        /* Keeping the owner needs privileges we may lack; the content is what counts. */
        const int iChown = m_file.Fd() >= 0
                               ? ::fchown(m_file.Fd(), st.st_uid, st.st_gid)
                               : ::chown(m_file.TempPath().c_str(), st.st_uid, st.st_gid);
        (void)iChown;
        m_fActive = true;
        return true;
    } else if (::faccessat(AT_FDCWD, pszPath, W_OK, AT_EACCESS) != 0) {
        return false; /* a device the user may not write */
    }
    /* In place: a device, a FIFO, a link to a file not there yet. */
    if (access == REPLACE_BY_FD) {
        m_fdInPlace = ::open(pszPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
        if (m_fdInPlace < 0) {
            return false;
        }
    }
    m_strInPlace = pszPath;
    m_fInPlace = true;
    m_fActive = true;
    return true;
}

const std::string& SavedFile::WritePath() const {
    return m_fInPlace ? m_strInPlace : m_file.TempPath();
}

int SavedFile::Fd() const {
    return m_fInPlace ? m_fdInPlace : m_file.Fd();
}

bool SavedFile::Commit() {
    if (!m_fActive) {
        errno = EBADF;
        return false;
    }
    m_fActive = false;
    if (!m_fInPlace) {
        return m_file.Commit();
    }
    bool fOk = true;
    if (m_fdInPlace >= 0) {
        fOk = ::close(m_fdInPlace) == 0;
        m_fdInPlace = -1;
    }
    m_fInPlace = false;
    m_strInPlace.clear();
    return fOk;
}

void SavedFile::Discard() {
    if (!m_fActive) {
        return;
    }
    const int err = errno;
    m_file.Discard();
    if (m_fdInPlace >= 0) {
        ::close(m_fdInPlace);
        m_fdInPlace = -1;
    }
    m_fInPlace = false;
    m_strInPlace.clear();
    m_fActive = false;
    errno = err;
}

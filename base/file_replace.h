/* file_replace.h: a file replaced whole, in one rename.
 *
 * The new content goes to a temporary file in the target's folder; once it is complete it is
 * synced to the disk and renamed over the target, so whoever reads the name sees the old
 * content or the whole new one, never a part, and a write that fails or is given up leaves the
 * target as it was and no temporary file beside it. A temporary written through its descriptor
 * has no name at all until the commit where the system allows it (O_TMPFILE with /proc), so
 * not even SIGKILL leaves it behind; otherwise it is named "." + the target's name + ".XXXXXX".
 *
 * The writer replaces exactly the name it is given: it follows no symbolic link (a link given
 * is itself replaced by the file) and does not ask what stands at the name now. Following
 * links, writing devices in place, refusing a file the user may not write and keeping the old
 * file's owner are choices of the callers, made before the call or in the write callback.
 *
 * Qt-free: the windowed program and tamrix-calc both write through it.
 */
#ifndef TAMRIX_FILEREPLACE_H
#define TAMRIX_FILEREPLACE_H

#include <csignal>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

/* How a write ended; errno tells why it failed. */
enum FILEWRITE {
    FILEWRITE_DONE,   /* the name holds exactly the new content */
    FILEWRITE_NOOPEN, /* the file (or its temporary) could not be created or opened: the folder
                         is missing, not writable or read-only; nothing on disk changed */
    FILEWRITE_FAILED, /* writing, syncing, closing or the rename failed (a full disk, a file
                         size limit); the temporary is removed and the target is unchanged
                         (written in place: what was written stays written) */
};

/* How the temporary file is written. */
enum REPLACEACCESS {
    REPLACE_BY_FD,   /* through Fd(); the file may have no name until Commit */
    REPLACE_BY_NAME, /* by a writer that opens TempPath() itself (QPdfWriter, QImage::save,
                        QSvgGenerator); Fd() is -1 */
};

/* The temporary file of one replacement, from Create to Commit or Discard. Destroyed
 * uncommitted, it discards the temporary. */
class ReplacementFile {
  public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    /* Creates the temporary file for strTarget in strTarget's folder (the current folder for
     * a bare name), with the permission bits mode as far as the file system keeps them.
     * False with errno set, and nothing created, when it cannot be made; false with EBUSY when
     * this object holds a temporary already. */
    bool Create(const std::string& strTarget, mode_t mode, REPLACEACCESS access = REPLACE_BY_FD);

    /* The temporary's open descriptor (REPLACE_BY_FD), -1 otherwise. Not to be closed. */
    int Fd() const { return m_fd; }

    /* The temporary's name; empty while it has none (an unnamed REPLACE_BY_FD file). */
    const std::string& TempPath() const { return m_strTemp; }

    /* Syncs the content to the disk, closes the file and renames it over the target, then
     * syncs the folder. False with errno set when any step failed: the temporary is then
     * removed and the target is as it was. Either way the object is empty afterwards. */
    bool Commit();

    /* Closes and removes the temporary; the target is untouched. Nothing when empty. */
    void Discard();

  private:
    bool CreateUnnamed(const std::string& strFolder);
    bool CreateNamed(REPLACEACCESS access);
    bool NameUnnamed();

    std::string m_strTarget;
    std::string m_strTemp;
    int m_fd = -1;
    bool m_fActive = false;
};

/* Writes the output of write (false with errno set when it failed) to strTarget as a
 * ReplacementFile written through its descriptor. SIGXFSZ is ignored meanwhile, so a file size
 * limit is a failed write (EFBIG), not the end of the process. */
FILEWRITE ReplaceFileWith(const std::string& strTarget, mode_t mode,
                          const std::function<bool(int fd)>& write);

/* The same for cb bytes at pch. */
FILEWRITE ReplaceFileBytes(const std::string& strTarget, mode_t mode, const char* pch,
                           std::size_t cb);

/* Opens pszPath with O_WRONLY | O_CLOEXEC | O_NOCTTY | flOpen (mode 0666 when flOpen has
 * O_CREAT), runs write on it and closes it: for what cannot be replaced by a rename, such as a
 * device or a FIFO. A failure of write is reported with write's own errno, not close's. */
FILEWRITE WriteFileInPlace(const char* pszPath, int flOpen,
                           const std::function<bool(int fd)>& write);

/* Writes all of cb bytes to fd, resuming after interruptions and partial writes; false with
 * errno set on an error. */
bool WriteAll(int fd, const char* pch, std::size_t cb);

/* The permission bits a newly created file gets: 0666 less the umask. */
mode_t NewFileMode();

/* While alive, a write beyond the file size limit fails with EFBIG instead of ending the
 * process with SIGXFSZ. */
class IgnoreFileSizeSignal {
  public:
    IgnoreFileSizeSignal();
    ~IgnoreFileSizeSignal();
    IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
    IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

  private:
    struct sigaction m_saOld = {};
};

/* For a single-threaded program such as tamrix-calc: from now on, SIGINT, SIGTERM and SIGHUP
 * remove the named temporary of the replacement in progress (one at a time) before they end
 * the process as they would have. A signal the process ignores stays ignored (a run under
 * nohup keeps ignoring SIGHUP). Calling it again does nothing more. */
void RemoveReplacementsOnSignals();

#endif

/* saved_file.h: a file the user names in the window, written as Save writes it.
 *
 * Everything the window writes to a name the user chose (Save, Export CSV, Export PDF, the
 * charts' pictures) goes by the same rules, so that the commands treat a file alike:
 *  - a symbolic link is followed and the file it ends at is replaced; the link stays a link;
 *  - an existing file keeps its permission bits and, where the process may give it, its owner;
 *    a new one gets NewFileMode();
 *  - a file the user may not write is refused, though its folder would allow replacing it;
 *  - a folder is refused;
 *  - a name that is no regular file (a device, a FIFO) or a link to a file not there yet is
 *    written in place, through the name itself: there is nothing to replace.
 * A replaced file is a ReplacementFile (file_replace.h): the name shows the old content or the
 * whole new one. tamrix-calc's -o has rules of its own (tools/tamrix-calc/output_file.h).
 *
 * Qt-free.
 */
#ifndef TAMRIX_SAVEDFILE_H
#define TAMRIX_SAVEDFILE_H

#include "base/file_replace.h"

#include <string>
#include <sys/types.h>

/* One write of a file the user named, from Create to Commit or Discard. Destroyed
 * uncommitted, it discards what it made. */
class SavedFile {
  public:
    SavedFile() = default;
    ~SavedFile();
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;

    /* Readies the write of pszPath by the rules above: a temporary beside the file to be
     * replaced, or (in place, REPLACE_BY_FD) the name opened with O_CREAT | O_TRUNC. False with
     * errno set, and nothing created or changed, when it cannot be written: EACCES for a file
     * the user may not write, EISDIR for a folder, ENOENT for an empty name, or why the
     * temporary could not be made; EBUSY when a write is in progress already. */
    bool Create(const char* pszPath, REPLACEACCESS access = REPLACE_BY_FD);

    /* Where a writer that opens a name itself (REPLACE_BY_NAME) writes: the temporary, or the
     * name given when it is written in place. */
    const std::string& WritePath() const;

    /* The descriptor to write (REPLACE_BY_FD), -1 otherwise. Not to be closed. */
    int Fd() const;

    /* Whether the name is written in place, not replaced. */
    bool InPlace() const { return m_fInPlace; }

    /* Ends the write: the temporary replaces the file (ReplacementFile::Commit), or the file
     * written in place is closed. False with errno set when that failed. */
    bool Commit();

    /* Gives the write up: a temporary is removed and the file is as it was; what was written
     * in place stays written. Nothing when no write is in progress. */
    void Discard();

  private:
    ReplacementFile m_file;
    std::string m_strInPlace; /* the name written in place */
    int m_fdInPlace = -1;
    bool m_fInPlace = false;
    bool m_fActive = false;
};

#endif

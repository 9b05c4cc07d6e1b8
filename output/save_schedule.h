/* save_schedule.h: the Save command, the schedule written to a text file.
 *
 * The file holds the title, the summary of the loan (and the line of its terms when they are
 * not the defaults), the column header (widened when the rows show the day) and one line per
 * row of the schedule table, in the table's order; its bytes are those of schedule_file.h, the
 * same code that tamrix-calc's text output uses.
 */
#ifndef TAMRIX_SAVESCHEDULE_H
#define TAMRIX_SAVESCHEDULE_H

#include "app/app_data.h"

#include <cstddef>

/* Asks for a file name in the standard save dialog (title szSaveTitle, owner hwndMain) and
 * writes the schedule there: the four quantities of the last successful Compute and the rows
 * read back from the main dialog's table with CM_QUERYRECORD.
 *
 * Returns 1 when the file has been written completely and closed. Returns 0 when the user
 * left the dialog without a name (nothing written, no message), when the file cannot be
 * created (box szMsgNoFile, nothing created or changed), or when writing or closing it failed,
 * e.g. on a full disk (box "Error writing the file! Nothing was saved."). An existing file is
 * replaced only once its new content is complete, so a failed save leaves it as it was. */
int SaveSchedule(APPDATA* pad);

/* How WriteFileReplacing ended. */
enum SAVEOUTCOME {
    SAVE_WRITTEN, /* the file holds exactly the bytes given */
    SAVE_NOOPEN,  /* the file could not be created or opened; nothing on disk changed */
    SAVE_NOWRITE, /* writing, flushing, closing or the final rename failed; nothing on disk
                     changed (for a device or a pipe: what was written stays written) */
};

/* Writes cb bytes to pszPath. A regular file (or a new name) is written as a temporary file
 * in the same folder, flushed to the disk and renamed over the old name, so readers see the
 * old content or the whole new one and never a part; the new file keeps the old one's
 * permission bits (a new one gets 0666 less the umask). A symbolic link is followed and its
 * target replaced. A name that is not a regular file (a device such as /dev/null, a pipe) is
 * written in place. A file size limit (SIGXFSZ) is reported as a write failure, never as a
 * signal. */
SAVEOUTCOME WriteFileReplacing(const char* pszPath, const char* pData, std::size_t cb);

/* Tells the user how a write ended, with Save's boxes: szMsgNoFile for SAVE_NOOPEN, "Error
 * writing the file! Nothing was saved." for SAVE_NOWRITE, nothing for SAVE_WRITTEN. Returns 1
 * for SAVE_WRITTEN, 0 otherwise. */
int ReportSaveOutcome(APPDATA* pad, SAVEOUTCOME outcome);

#endif

/* output_file.h: where tamrix-calc's output goes with -o.
 *
 * What is at the path decides how it is written:
 *   - nothing, or a regular file: the output goes to a temporary file in the same folder,
 *     which replaces the target in one rename once it is complete and synced, so a failed or
 *     interrupted run never leaves a half-written file. An existing file keeps its mode;
 *     one the user could not open for writing is refused and left alone, as the windowed
 *     Save refuses it.
 *   - a symbolic link: followed (through every link of a chain); its final target is written
 *     as above, and the link stays a link.
 *   - a device, a FIFO or a socket: written directly, with no temporary file, so
 *     -o /dev/stdout, -o /dev/null or a named pipe work as they do for any other program and
 *     the special file is never replaced.
 *   - a folder: refused.
 * A run ended by SIGINT, SIGTERM or SIGHUP removes its temporary file before it ends. Where
 * the system allows it, the temporary file has no name until it is complete, so even SIGKILL
 * leaves nothing behind. The temporary file and its rename are base/file_replace.h's.
 */
#ifndef TAMRIX_CALC_OUTPUT_FILE_H
#define TAMRIX_CALC_OUTPUT_FILE_H

#include <cstddef>
#include <functional>

/* Writes the output to fd; false with errno set when a write failed. */
using OutputWriter = std::function<bool(int fd)>;

/* Prints "tamrix-calc: cannot <what> <name>: <strerror(errno)>" to standard error and
 * returns 1, the exit status of a failed write. */
int ReportWriteError(const char* pszWhat, const char* pszName);

/* Writes what write produces to pszPath as described above. Returns 0 when the output is
 * complete at the path, 1 after printing why not (nothing at the path is then changed,
 * except a device, FIFO or socket that has taken part of the output). */
int WriteOutputFile(const char* pszPath, const OutputWriter& write);

#endif

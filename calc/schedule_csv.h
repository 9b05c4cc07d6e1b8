/* schedule_csv.h: the schedule as comma-separated values.
 *
 * One line of the five column titles, then one line per row with the five texts as the
 * schedule made them, in order: date, principal, interest, remaining principal, total
 * interest. Fields are separated by commas, lines end in a single LF. A field holding a
 * comma, a double quote, a CR or an LF is put in double quotes, its quotes doubled (RFC 4180);
 * every other field is written as it stands. The command-line companion and the window's
 * export both write through these functions, so their files are the same bytes.
 */
#ifndef TAMRIX_SCHEDULE_CSV_H
#define TAMRIX_SCHEDULE_CSV_H

#include "calc/build_schedule.h"

#include <string>

/* Appends one field, quoted only when it needs to be. */
void AppendCsvField(std::string& out, const char* psz);

/* Appends the title line: the five column titles, LF. */
void AppendCsvTitles(std::string& out, const char* const apszTitle[5]);

/* Appends one row's line: the five texts, LF. */
void AppendCsvRow(std::string& out, const char* pszDate, const char* pszPrincipal,
                  const char* pszInterest, const char* pszRemaining, const char* pszTotalInterest);

#endif

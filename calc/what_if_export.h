/* what_if_export.h: a What If plan's rows as CSV and as JSON.
 *
 * CSV: the schedule's CSV (schedule_csv.h), title line and rows alike, with two columns
 * added at the end of every line: the extra paid and the regular payment paid, titled
 * "extra" and "payment". Up to the last comma before them, a line is the schedule's line for
 * the row's first five texts, byte for byte.
 *
 * JSON: the schedule's JSON object (schedule_export.h), with "extra" and "payment" added at
 * the end of every row's object:
 *   {"date": "Feb 1999", "principal": 497.51, ..., "totalInterest": 10.00, "extra": 100.00,
 *    "payment": 507.51}
 * The amounts are JSON numbers, or null for a text that is not one, as in the schedule.
 *
 * The Stream functions hand the output on in pieces, a block of rows at a time, so a plan of
 * any length takes the memory of one block. Every function is pure.
 */
#ifndef TAMRIX_WHATIF_EXPORT_H
#define TAMRIX_WHATIF_EXPORT_H

#include "calc/schedule_file.h"
#include "calc/what_if.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/* Hands a plan's rows on in payment order, a block at a time, as ScheduleRowSource does for
 * the schedule's rows. */
using PlanRowSource = std::function<std::size_t(const PLANROW** paRows, std::size_t cMax)>;

/* A source that makes the rows of walk (a copy of it) as they are asked for, into a buffer
 * of its own that holds one block. The walk's plan must outlive the source. Throws
 * std::bad_alloc. */
PlanRowSource PlanRowsOfWalk(const PLANWALK& walk);

/* Appends the title line: the schedule's five titles, then "extra" and "payment", LF. */
void AppendPlanCsvTitles(std::string& out, const char* const apszTitle[5]);

/* Appends one row's line: the seven texts, LF. */
void AppendPlanCsvRow(std::string& out, const PLANROW& row);

/* Appends one row's JSON object, without the separator before it. */
void AppendPlanJsonRow(std::string& out, const PLANROW& row);

/* Passes the title line, as one piece, and then every row's line of source, in pieces of at
 * most 1024 rows, to sink. Returns false as soon as sink does, true when every piece was
 * taken. Throws std::bad_alloc, and whatever sink or source throws. */
bool StreamPlanCsv(const FileSink& sink, const char* const apszTitle[5],
                   const PlanRowSource& source);

/* Passes the JSON text to sink: the object's head with the loan's four quantities (as
 * StreamScheduleJson writes them) as one piece, the rows in pieces of at most 512 rows, then
 * the closing lines. Returns and throws as StreamPlanCsv. */
bool StreamPlanJson(const FileSink& sink, double dPrincipal, double dApr, double dMonths,
                    double dPayment, const PlanRowSource& source);

#endif

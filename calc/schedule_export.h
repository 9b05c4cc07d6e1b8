/* schedule_export.h: the schedule as CSV and as JSON.
 *
 * CSV: the bytes of schedule_csv.h (the window's export writes them too), made a block of rows
 * at a time.
 *
 * JSON: one object, laid out one row a line:
 *
 *   {
 *     "principal": 1000,
 *     "apr": 12,
 *     "months": 2,
 *     "payment": 507.51243781094524,
 *     "terms": {"paymentsPerYear": 26, "compounding": "semiannual", "atStart": false,
 * "balloon": 0, "interestOnly": 0, "accelerated": false},
 *     "rows": [
 *       {"date": "Feb 1999", "principal": 497.51, "interest": 10.00, "remaining": 502.49,
 * "totalInterest": 10.00},
 *       ...
 *     ]
 *   }
 *
 * The four loan quantities are written at full precision, as printf's "%.17g" (the shortest
 * text that reads back to the same double is not asked for: "%.17g" always does). The
 * amounts are JSON numbers with the table's own digits, "%.2f" or its exponent form for
 * very large amounts (1.234568e+30), so a reader sees what the table shows. An amount whose
 * text is not a JSON number (an infinity or not-a-number of a loan that overflowed) is
 * written as null. An empty schedule gives "rows": [].
 *
 * "terms" is there only when the loan's terms are not the defaults (so a monthly loan's text
 * is what it always was): the payments a year, the compounding as tamrix-calc's word (payment,
 * annual, semiannual, quarterly, monthly, daily, continuous; null for any other), the balloon
 * as "%.17g", the interest-only count. A row's "date" is the table's text whole: "Feb 1999" for
 * monthly terms, "05 Feb 2027" (day, month, year) for the other frequencies.
 *
 * The Append functions add to a std::string; the Stream functions hand the whole output on
 * in pieces, a block of rows at a time, as StreamScheduleFile does for the saved file, so
 * that a schedule of any length takes the memory of one block. Every function is pure.
 */
#ifndef TAMRIX_SCHEDULE_EXPORT_H
#define TAMRIX_SCHEDULE_EXPORT_H

#include "calc/build_schedule.h"
#include "calc/schedule_csv.h"
#include "calc/schedule_file.h"

#include <string>

/* Passes exactly the bytes of AppendCsvTitles and AppendCsvRow for every row of source to
 * sink: the header as one piece, then the rows in pieces of at most 1024 rows. Returns false
 * as soon as sink does, true when every piece was taken. Throws std::bad_alloc, and whatever
 * sink throws. */
bool StreamScheduleCsv(const FileSink& sink, const char* const apszTitle[5],
                       const ScheduleRowSource& source);

/* Passes the JSON text of a schedule to sink: the object's head with the four quantities as
 * one piece, then the rows in pieces of at most 512 rows, then the closing lines. Returns and
 * throws as StreamScheduleCsv. dRate is the loan's period rate (LOANRESULT::dRate), read only
 * under terms other than the defaults. */
bool StreamScheduleJson(const FileSink& sink, double dPrincipal, double dApr, double dMonths,
                        double dPayment, const ScheduleRowSource& source,
                        const LOANTERMS& terms = LOAN_TERMS_MONTHLY, double dRate = 0.0);

/* Appends the object's head, up to and including the rows' opening bracket: the four
 * quantities at full precision, as the stream writes them. Under terms other than the
 * defaults (only then, so that a monthly loan's JSON is as it always was) the head goes on
 * after the payment with "paymentsPerYear", "compounding" (tamrix-calc's word, or null),
 * "timing" ("end" or "begin"), "balloon", "interestOnly", "accelerated", "payments" (N, as
 * "months" holds it) and "effectiveAnnualRate" (EffectiveAnnualRate of dRate, in percent). */
void AppendJsonHead(std::string& out, double dPrincipal, double dApr, double dMonths,
                    double dPayment, const LOANTERMS& terms = LOAN_TERMS_MONTHLY,
                    double dRate = 0.0);

/* Appends the object's head as AppendJsonHead does, without the rows' key and bracket, so that
 * a writer with members of its own can go on before the rows. */
void AppendJsonHeadMembers(std::string& out, double dPrincipal, double dApr, double dMonths,
                           double dPayment, const LOANTERMS& terms = LOAN_TERMS_MONTHLY,
                           double dRate = 0.0);

/* Appends an amount's text as the rows show it: a JSON number, or null when the text is none
 * (an infinity or not-a-number). */
void AppendJsonAmountText(std::string& out, const char* psz);

/* Appends one row's JSON object, as the stream writes it (without the separator before it):
 * {"date": "...", "principal": ..., "interest": ..., "remaining": ..., "totalInterest": ...}
 * with the date as a JSON string and each amount as a JSON number, or null (see above). */
void AppendJsonRow(std::string& out, const char* pszDate, const char* pszPrincipal,
                   const char* pszInterest, const char* pszRemaining, const char* pszTotalInterest);

#endif

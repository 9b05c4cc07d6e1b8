/* schedule_file.h: the bytes of a saved schedule file.
 *
 * The file is the program's external format, shared by the windowed Save command and by
 * tamrix-calc's text output, so it is produced in one place. In order:
 *
 *   1. the title: the file header string as stored (it ends in two bare carriage returns);
 *   2. the summary: "%s: %.2f   %s: %.3f%%   %s: %i   %s: %.2f" and CR LF; when the loan's
 *      terms are not the defaults, the line of terms (LoanTermsLine, "Terms: 26 payments a
 *      year, compounded semi-annually") and CR LF; then an empty line, CR LF;
 *   3. the column header string as stored (two lines ended by bare carriage returns); when the
 *      rows show the day (LoanDatesShowDay), widened by three characters for the date column:
 *      three blanks after the first line's first title, three more of the first character of
 *      every further line (the rule of hyphens);
 *   4. one line per row: "%s  " with the date, then "%12s%12s%20s%16s" with the four amounts,
 *      then CR LF. A text wider than its field is written whole. The date is the table's text:
 *      "Jan 2027" (8 characters) monthly, "05 Feb 2027" (11) for other frequencies, so the
 *      widened header stays over its columns.
 *
 * Default terms (the Append and Stream functions' default) give the file's bytes as they
 * always were: no line of terms, the header unchanged.
 *
 * The Append functions add to a std::string in memory; the caller writes the whole buffer
 * at once, in binary mode, so the bytes reach the file exactly as built (no line-feed
 * translation, no locale). StreamScheduleFile hands the same bytes for a whole schedule on
 * in pieces instead, to a writer that need not hold them all.
 */
#ifndef TAMRIX_SCHEDULE_FILE_H
#define TAMRIX_SCHEDULE_FILE_H

#include "base/number_format.h"
#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/* Appends the title: pszFileHeader's bytes unchanged. */
void AppendFileTitle(std::string& out, const char* pszFileHeader);

/* Appends the summary line and the empty line after it. apszLabel holds the four labels
 * (principal, APR, number of months, payment). Amounts are "%.2f", the rate "%.3f" followed
 * by a percent sign, all written whole whatever their length. The number of months is
 * truncated toward zero to an int; a value beyond the int range is written as the nearest
 * int limit and not-a-number as 0. */
/* printf's "%i" of the months converted to int: truncation toward zero, bounded so that no
 * value makes the conversion undefined (not-a-number gives 0). The saved file and the printed
 * pages show the months this way. */
int MonthsAsInt(double dMonths);

/* Appends the summary line without its line end: "Principal: %.2f   APR: %.3f%%   # of months:
 * %i   Payment: %.2f" with the labels given, as the saved file and the printed pages show it. */
void AppendSummaryLine(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment);

/* The same line as the printed pages show it, its numbers in nf's form (LocaleNumberText):
 * the principal and the payment grouped, the APR and the months not. With NUMBERFORMAT_C it
 * is the line above, byte for byte. */
void AppendSummaryLine(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment, const NUMBERFORMAT& nf);

void AppendFileSummary(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment);

/* The same with the line of the loan's terms between the summary line and the empty line,
 * when terms are not the defaults (with the defaults, the bytes of the function above). */
void AppendFileSummary(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment, const LOANTERMS& terms);

/* Appends the column header: pszTableHeader's bytes unchanged. */
void AppendFileTableHeader(std::string& out, const char* pszTableHeader);

/* The date column grows by this many characters when the rows show the day: "05 Feb 2027"
 * against "Feb 2027". */
inline constexpr std::size_t cchFileDayWidening = 3;

/* Appends the column header for rows of a loan under terms: unchanged when the rows show no
 * day, widened for the day's date column otherwise (see the file's layout above). */
void AppendFileTableHeader(std::string& out, const char* pszTableHeader, const LOANTERMS& terms);

/* Appends one row line: date, two blanks, the amounts right-aligned in 12, 12, 20 and 16
 * characters (never cut), CR LF. */
void AppendFileRow(std::string& out, const char* pszDate, const char* pszPrincipal,
                   const char* pszInterest, const char* pszRemaining, const char* pszTotalInterest);

/* Appends the line of every row, in order. */
void AppendFileRows(std::string& out, const std::vector<SCHEDULEROW>& rows);

/* Appends a whole file: title, summary (with the line of terms), column header (widened
 * for rows by day) and the rows. apszLabel as for AppendFileSummary. */
void AppendScheduleFile(std::string& out, const char* pszFileHeader, const char* const apszLabel[4],
                        const char* pszTableHeader, double dPrincipal, double dApr, double dMonths,
                        double dPayment, const std::vector<SCHEDULEROW>& rows,
                        const LOANTERMS& terms = LOAN_TERMS_MONTHLY);

/* Receives a file's bytes, piece by piece and in order; returns false to stop the writer. */
using FileSink = std::function<bool(const char* pch, std::size_t cb)>;

/* Passes exactly the bytes AppendScheduleFile would append to an empty string to sink, in
 * order: first the title, summary and column header as one piece, then the row lines in
 * pieces of at most 1024 rows. A piece is valid only during the call that receives it.
 *
 * The pieces are made one after the other in one buffer of at most 143 KB, so the 4.7 MB of
 * text of 65535 rows are never held whole. For a program that runs once and writes the text
 * out, as tamrix-calc does, that is the faster way: every page of a fresh 4.7 MB buffer
 * would have to be mapped in by the kernel first, which costs far more than writing it.
 *
 * Returns false as soon as sink does, without passing anything more; true when every piece
 * was taken. Throws std::bad_alloc, and whatever sink throws. */
bool StreamScheduleFile(const FileSink& sink, const char* pszFileHeader,
                        const char* const apszLabel[4], const char* pszTableHeader,
                        double dPrincipal, double dApr, double dMonths, double dPayment,
                        const std::vector<SCHEDULEROW>& rows,
                        const LOANTERMS& terms = LOAN_TERMS_MONTHLY);

/* The same, with the rows taken from source as they are written (ScheduleRowsOfWalk makes
 * them as they go, so no copy of the whole schedule is ever held). */
bool StreamScheduleFile(const FileSink& sink, const char* pszFileHeader,
                        const char* const apszLabel[4], const char* pszTableHeader,
                        double dPrincipal, double dApr, double dMonths, double dPayment,
                        const ScheduleRowSource& source,
                        const LOANTERMS& terms = LOAN_TERMS_MONTHLY);

#endif

/* build_schedule.h: BuildSchedule, the amortization schedule as rows of text.
 *
 * One row per payment, of the terms' frequency (a month apart for the default terms): its date,
 * the part that repays principal, the interest, the principal still owed and the interest paid
 * so far. Pure: no platform, no locale.
 */
#ifndef TAMRIX_SCHEDULE_H
#define TAMRIX_SCHEDULE_H

#include "calc/loan_arithmetic.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

/* One row's five texts, each NUL-terminated within its field. The field sizes are those of the
 * table's record, so a row's texts can be copied there unchanged. */
struct SCHEDULEROW {
    char szDate[12];
    char szPrincipal[32];
    char szInterest[32];
    char szRemaining[32];
    char szTotalInterest[32];
};

/* Writes dAmount as printf's "%.2f" would, into pszBuf (cbBuf bytes, at least 16), always
 * terminated, and returns the text's length. Independent of the locale: the decimal point is
 * always a full stop and there is no digit grouping.
 *
 * When the "%.2f" text does not fit in cbBuf - 1 characters (magnitudes of about 1e28 and
 * more in a 32-byte field), the amount is written as printf's "%.6e" instead, for example
 * "1.234568e+30": one text that fits, is still a number, and cannot be mistaken for a
 * truncated one. Infinities and not-a-number are written as printf writes them ("inf",
 * "-inf", "nan"). A buffer below 16 bytes gets an empty text when the amount does not fit;
 * a size of 0 writes nothing. */
std::size_t FormatAmount(double dAmount, char* pszBuf, std::size_t cbBuf);

/* Writes dRate as printf's "%.3f" would, under the same rules as FormatAmount. */
std::size_t FormatRate(double dRate, char* pszBuf, std::size_t cbBuf);

/* Number of rows a schedule of dMonths payments has: dMonths truncated toward zero. A value
 * below 1 or not a number gives 0 rows; a value above 65535, the most the table holds,
 * gives 65535 rows. */
std::size_t ScheduleRowCount(double dMonths);

/* A schedule being made row by row: everything the walk carries from one payment to the
 * next. Lets a caller take a long schedule a row or a block at a time into storage of its
 * own (the table's records, an output buffer) instead of holding a second copy of it whole.
 * Start it with StartScheduleWalk; the fields are the walk's own. */
struct SCHEDULEWALK {
    const char (*aszMonth)[4];
    double dBalance;
    double dTotalInterest;
    double dRate;
    double dPayment;
    std::size_t cRowsLeft; /* rows still to come */
    unsigned uMonth;       /* 1 to 12, the next row's month */
    uint16_t usYear;       /* the next row's year */
    LOANTERMS terms;       /* the loan's terms; the default ones take the monthly path */
    uint32_t ulRow;        /* the next row, 1 for the first */
    uint32_t ulPayments;   /* N, the regular payments */
    uint8_t ucStartMonth;  /* the start date, for rows dated by day */
    uint16_t usStartYear;
    uint8_t ucStartDay;
};

/* The number of rows a loan of dMonths payments has under terms: ScheduleRowCount(dMonths),
 * one more for a balloon due a period after the last payment at the start, at most 65535.
 * An accelerated loan's rows end with the row that repays it, found by walking it at
 * dRate with dPayment from dPrincipal (which only accelerated terms read). */
std::size_t LoanRowCount(double dPrincipal, double dRate, double dPayment, double dMonths,
                         const LOANTERMS& terms);

/* Writes into szDate the date of a row dated month uMonth (1 to 12) of usYear, as the
 * schedule's rows write it ("Dec 2047"), with the same formatting. */
void FormatRowDate(const char (*aszMonth)[4], unsigned uMonth, uint16_t usYear, char (&szDate)[12]);

/* Starts a walk over the rows BuildSchedule would make from the same arguments (see there);
 * pwalk->cRowsLeft is then the number of rows. aszMonth must stay valid during the walk. */
void StartScheduleWalk(SCHEDULEWALK* pwalk, double dPrincipal, double dRate, double dPayment,
                       double dMonths, uint8_t ucStartMonth, uint16_t usStartYear,
                       const char (*aszMonth)[4], const LOANTERMS& terms = LOAN_TERMS_MONTHLY,
                       uint8_t ucStartDay = 1);

/* Writes the walk's next rows, at most cMax, into aRows in payment order and returns how many
 * it wrote: 0 once every row has been made. The rows are those BuildSchedule makes. */
std::size_t NextScheduleRows(SCHEDULEWALK* pwalk, SCHEDULEROW* aRows, std::size_t cMax);

/* Hands a schedule's rows on in payment order, a block at a time: points *paRows at the next
 * rows, at most cMax (cMax > 0), and returns how many; 0 once every row has been handed on.
 * The rows stay valid until the next call. */
using ScheduleRowSource = std::function<std::size_t(const SCHEDULEROW** paRows, std::size_t cMax)>;

/* A source over rows held in memory, handed on in place. rows must outlive the source. */
ScheduleRowSource ScheduleRowsOf(const std::vector<SCHEDULEROW>& rows);

/* A source that makes the rows of walk as they are asked for, into a buffer of its own that
 * holds one block: a schedule of any length then takes the memory of one block. Throws
 * std::bad_alloc. */
ScheduleRowSource ScheduleRowsOfWalk(const SCHEDULEWALK& walk);

/* How the schedule that BuildSchedule would make from these values ends, found by walking the
 * same arithmetic without making texts. */
struct SCHEDULEEND {
    /* Every amount of every row (principal part, interest, remaining principal, total
     * interest) is a finite number. A loan whose balance grows with every payment can overflow
     * to infinity long before its last row; such a schedule has no meaningful rows. */
    bool fFinite;
    /* The remaining principal after the last row: the principal itself when there are no
     * rows. Meaningful when fFinite. */
    double dRemaining;
};

/* Walks the schedule of these values to its end and reports it. Stops early once the walk
 * repeats itself (a paid-off loan, or a balance the payment no longer moves). Cannot fail. */
SCHEDULEEND ScheduleEnd(double dPrincipal, double dRate, double dPayment, double dMonths,
                        const LOANTERMS& terms = LOAN_TERMS_MONTHLY);

/* Whether dAmount shows as 0.00 (or -0.00) in a "%.2f" text: less than half a cent either
 * way. */
bool AmountShowsAsZero(double dAmount);

/* Builds the schedule into rows, replacing its contents: ScheduleRowCount(dMonths) rows in
 * payment order, the first dated the month after the start month.
 *
 * dPrincipal    the balance before the first payment;
 * dRate         the rate of one payment period as a fraction (LOANRESULT::dRate);
 * dPayment      the payment at full precision;
 * ucStartMonth  1 to 12 for January to December; 0 and 13 occur too: 0 starts the rows in
 *               January of the start year, 13 and above in January of the year after;
 * usStartYear   the start year; the row years count on from it modulo 65536;
 * aszMonth      the twelve month abbreviations, January first, each at most 3 characters.
 *
 * A row's date is the month's abbreviation, one space and the year as "%4i"; its amounts are
 * FormatAmount texts. A balance that would fall below zero is shown as 0.00, and the rows run
 * to the full count, so rows after the loan is paid off show 0.00 and the unchanged total.
 *
 * Under other terms the rows are LoanRowCount's, each made by StepLoanRow and dated by
 * LoanRowDate from the start day ucStartDay (loan_dates.h); the default terms give the rows
 * above, byte for byte.
 *
 * Cannot fail, apart from std::bad_alloc when the rows do not fit in memory. Only the texts'
 * bytes up to their terminators are defined; existing capacity of rows is reused. */
void BuildSchedule(double dPrincipal, double dRate, double dPayment, double dMonths,
                   uint8_t ucStartMonth, uint16_t usStartYear, const char (*aszMonth)[4],
                   std::vector<SCHEDULEROW>& rows, const LOANTERMS& terms = LOAN_TERMS_MONTHLY,
                   uint8_t ucStartDay = 1);

#endif

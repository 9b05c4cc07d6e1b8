/* loan_dates.h: the dates of a schedule's rows under any payment frequency.
 *
 * Monthly rows are dated by month ("Jan 2027"), as they always were. Rows of other frequencies
 * carry the day ("15 Jan 2027"):
 *   - weekly and biweekly: every 7 or 14 days from the start date;
 *   - semi-monthly: on the 1st and the 15th, the first of them the next one after the start
 *     date (on or after it when payments are at the start);
 *   - quarterly, half-yearly and yearly: every 3, 6 or 12 months on the start date's day, or
 *     on the last day of a month that has no such day.
 * At the end of periods row k is dated k periods after the start; at the start of periods
 * row 1 is dated the start itself and row k k - 1 periods after it, so a balloon row after N
 * payments at the start falls a period after the last of them.
 *
 * Years count on modulo 65536, as the monthly rows' do. Pure: no platform, no locale.
 */
#ifndef TAMRIX_LOANDATES_H
#define TAMRIX_LOANDATES_H

#include "calc/loan_arithmetic.h"

#include <cstdint>

struct LOANDATE {
    uint16_t usYear;
    uint8_t ucMonth; /* 1 to 12 */
    uint8_t ucDay;   /* 1 to 31; 1 for monthly rows, which show no day */
};

/* The date of row ulRow (1 for the first) of a loan started on ucStartDay of ucStartMonth of
 * usStartYear. The start month follows FirstRowDate's rules: 0 is January of the start year,
 * 13 and above January of the year after. A start day of 0 counts as 1, one past the month's
 * end as its last day. Monthly loans paid at the end give FirstRowDate's month for row 1. */
LOANDATE LoanRowDate(uint8_t ucStartMonth, uint16_t usStartYear, uint8_t ucStartDay, uint32_t ulRow,
                     const LOANTERMS& terms);

/* Whether the rows of a loan under terms show the day: every frequency but monthly. */
bool LoanDatesShowDay(const LOANTERMS& terms);

/* The number of days in month ucMonth (1 to 12) of usYear, by the Gregorian rules. */
unsigned DaysInMonth(uint8_t ucMonth, uint16_t usYear);

/* Writes a row's date into szDate: "Mon YYYY" (the year as "%4i") for monthly terms, exactly
 * as the rows always were; "DD Mon YYYY" with the day in two digits otherwise ("05 Feb 2027"),
 * the space before a five-digit year left out so that the text fits the field. aszMonth holds
 * the twelve abbreviations, January first. */
void FormatLoanDate(const LOANDATE& date, const char (*aszMonth)[4], const LOANTERMS& terms,
                    char (&szDate)[12]);

#endif

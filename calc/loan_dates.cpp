/* loan_dates.cpp: the dates of a schedule's rows (see loan_dates.h for the contract). */
#include "calc/loan_dates.h"

#include <cstddef>

namespace {

/* The start month as a month of a year: 0 is January of the start year, 13 and above January
 * of the year after. */
void StartMonthOf(uint8_t ucStartMonth, uint16_t usStartYear, int64_t* pllYear, unsigned* puMonth) {
    *pllYear = usStartYear;
    if (ucStartMonth == 0) {
        *puMonth = 1;
    } else if (ucStartMonth > 12) {
        *puMonth = 1;
        ++*pllYear;
    } else {
        *puMonth = ucStartMonth;
    }
}

bool IsLeapYear(int64_t llYear) {
    return (llYear % 4 == 0 && llYear % 100 != 0) || llYear % 400 == 0;
}

unsigned DaysIn(unsigned uMonth, int64_t llYear) {
    static const unsigned kauDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return uMonth == 2 && IsLeapYear(llYear) ? 29u : kauDays[uMonth - 1];
}

/* Days since 1 Jan 1970 of a proleptic Gregorian date, and back (the civil-calendar
 * algorithms that count in 400-year eras). */
int64_t DaysFromCivil(int64_t llYear, unsigned uMonth, unsigned uDay) {
    llYear -= uMonth <= 2 ? 1 : 0;
    const int64_t llEra = (llYear >= 0 ? llYear : llYear - 399) / 400;
    const int64_t llYoe = llYear - llEra * 400;
    const int64_t llDoy = (153 * (uMonth > 2 ? uMonth - 3 : uMonth + 9) + 2) / 5 + uDay - 1;
    const int64_t llDoe = llYoe * 365 + llYoe / 4 - llYoe / 100 + llDoy;
    return llEra * 146097 + llDoe - 719468;
}

void CivilFromDays(int64_t llDays, int64_t* pllYear, unsigned* puMonth, unsigned* puDay) {
    llDays += 719468;
    const int64_t llEra = (llDays >= 0 ? llDays : llDays - 146096) / 146097;
    const int64_t llDoe = llDays - llEra * 146097;
    const int64_t llYoe = (llDoe - llDoe / 1460 + llDoe / 36524 - llDoe / 146096) / 365;
    const int64_t llDoy = llDoe - (365 * llYoe + llYoe / 4 - llYoe / 100);
    const int64_t llMp = (5 * llDoy + 2) / 153;
    *puDay = static_cast<unsigned>(llDoy - (153 * llMp + 2) / 5 + 1);
    *puMonth = static_cast<unsigned>(llMp < 10 ? llMp + 3 : llMp - 9);
    *pllYear = llYoe + llEra * 400 + (*puMonth <= 2 ? 1 : 0);
}

LOANDATE DateOf(int64_t llYear, unsigned uMonth, unsigned uDay) {
    return {static_cast<uint16_t>(static_cast<uint64_t>(llYear) & 0xFFFFu),
            static_cast<uint8_t>(uMonth), static_cast<uint8_t>(uDay)};
}

/* Month uMonth of llYear moved on by llMonths. */
void AddMonths(int64_t* pllYear, unsigned* puMonth, int64_t llMonths) {
    const int64_t llIndex = *pllYear * 12 + (*puMonth - 1) + llMonths;
    *pllYear = llIndex / 12;
    *puMonth = static_cast<unsigned>(llIndex % 12) + 1;
}

} // namespace

unsigned DaysInMonth(uint8_t ucMonth, uint16_t usYear) {
    return DaysIn(ucMonth, usYear);
}

bool LoanDatesShowDay(const LOANTERMS& terms) {
    return terms.usPaymentsPerYear != 12;
}

LOANDATE LoanRowDate(uint8_t ucStartMonth, uint16_t usStartYear, uint8_t ucStartDay, uint32_t ulRow,
                     const LOANTERMS& terms) {
    int64_t llYear;
    unsigned uMonth;
    StartMonthOf(ucStartMonth, usStartYear, &llYear, &uMonth);
    unsigned uDay = ucStartDay == 0 ? 1u : ucStartDay;
    if (uDay > DaysIn(uMonth, llYear)) {
        uDay = DaysIn(uMonth, llYear);
    }
    /* Periods from the start date to the row: k at the end of periods, k - 1 at the start. */
    const int64_t llPeriods = static_cast<int64_t>(ulRow) - (terms.fAtStart ? 1 : 0);

    switch (terms.usPaymentsPerYear) {
    case 52:
    case 26: {
        const int64_t llStep = terms.usPaymentsPerYear == 52 ? 7 : 14;
        unsigned uM;
        unsigned uD;
        CivilFromDays(DaysFromCivil(llYear, uMonth, uDay) + llStep * llPeriods, &llYear, &uM, &uD);
        return DateOf(llYear, uM, uD);
    }
    case 24: {
        /* Half-months counted from year 0: even ones fall on the 1st, odd ones on the 15th.
         * The start's own half-month if it falls on one of those days and payments are at the
         * start; otherwise the next one. */
        int64_t llSlot = (llYear * 12 + (uMonth - 1)) * 2 + (uDay >= 15 ? 1 : 0);
        const bool fOnPaymentDay = uDay == 1 || uDay == 15;
        if (!(fOnPaymentDay && terms.fAtStart)) {
            ++llSlot;
        }
        llSlot += static_cast<int64_t>(ulRow) - 1;
        const int64_t llMonths = llSlot / 2;
        return DateOf(llMonths / 12, static_cast<unsigned>(llMonths % 12) + 1,
                      llSlot % 2 == 0 ? 1u : 15u);
    }
    case 12:
        if (!terms.fAtStart) {
            /* The month after the start, by FirstRowDate's own rule for months 0 and 13. */
            uint16_t usYear;
            FirstRowDate(ucStartMonth, usStartYear, &uMonth, &usYear);
            llYear = usYear;
            AddMonths(&llYear, &uMonth, static_cast<int64_t>(ulRow) - 1);
        } else {
            AddMonths(&llYear, &uMonth, llPeriods);
        }
        return DateOf(llYear, uMonth, 1);
    default: {
        const unsigned uStep = 12u / (terms.usPaymentsPerYear == 0 ? 12u : terms.usPaymentsPerYear);
        AddMonths(&llYear, &uMonth, llPeriods * uStep);
        const unsigned uLast = DaysIn(uMonth, llYear);
        return DateOf(llYear, uMonth, uDay > uLast ? uLast : uDay);
    }
    }
}

void FormatLoanDate(const LOANDATE& date, const char (*aszMonth)[4], const LOANTERMS& terms,
                    char (&szDate)[12]) {
    std::size_t cch = 0;
    const bool fDay = LoanDatesShowDay(terms);
    if (fDay) {
        szDate[cch++] = static_cast<char>('0' + date.ucDay / 10 % 10);
        szDate[cch++] = static_cast<char>('0' + date.ucDay % 10);
        szDate[cch++] = ' ';
    }
    const char* pszMonth = aszMonth[date.ucMonth - 1];
    for (std::size_t i = 0; i < 3 && pszMonth[i] != '\0'; ++i) {
        szDate[cch++] = pszMonth[i];
    }
    unsigned uYear = date.usYear;
    char achDigits[5];
    int cDigits = 0;
    do {
        achDigits[cDigits++] = static_cast<char>('0' + uYear % 10);
        uYear /= 10;
    } while (uYear != 0);
    if (!(fDay && cDigits == 5)) {
        szDate[cch++] = ' ';
    }
    for (int i = cDigits; i < 4; ++i) {
        szDate[cch++] = ' ';
    }
    while (cDigits > 0) {
        szDate[cch++] = achDigits[--cDigits];
    }
    szDate[cch] = '\0';
}

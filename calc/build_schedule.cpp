/* build_schedule.cpp: the amortization schedule (see build_schedule.h for the contract).
 *
 * Amounts become text through std::to_chars, which is locale-free and rounds exactly as
 * printf does (the exact binary value, correctly rounded, ties to even); the tests hold the
 * two against each other. It is also several times faster than snprintf, which matters for a
 * schedule of 65535 rows.
 */
#include "calc/build_schedule.h"

#include "calc/loan_arithmetic.h"
#include "calc/loan_dates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

std::size_t FormatFixed(double dValue, int cDecimals, char* pszBuf, std::size_t cbBuf) {
    if (cbBuf == 0) {
        return 0;
    }
    char* const pchEnd = pszBuf + cbBuf - 1; /* room for the terminator */
    std::to_chars_result res =
        std::to_chars(pszBuf, pchEnd, dValue, std::chars_format::fixed, cDecimals);
    if (res.ec != std::errc()) {
        /* Too long for the field: the same amount in printf's "%.6e" form, which always fits
         * the 16 bytes the contract asks for ("-1.797693e+308" is 14 characters). */
        res = std::to_chars(pszBuf, pchEnd, dValue, std::chars_format::scientific, 6);
        if (res.ec != std::errc()) {
            res.ptr = pszBuf; /* only with a buffer below the minimum size */
        }
    }
    *res.ptr = '\0';
    return static_cast<std::size_t>(res.ptr - pszBuf);
}

/* The month's abbreviation (at most 3 characters), one space and the year as "%4i". */
void FormatDate(const char* pszMonth, unsigned uYear, char* pszDate) {
    std::size_t cch = 0;
    while (cch < 3 && pszMonth[cch] != '\0') {
        pszDate[cch] = pszMonth[cch];
        ++cch;
    }
    pszDate[cch++] = ' ';
    char achDigits[5];
    int cDigits = 0;
    do {
        achDigits[cDigits++] = static_cast<char>('0' + uYear % 10);
        uYear /= 10;
    } while (uYear != 0);
    for (int i = cDigits; i < 4; ++i) {
        pszDate[cch++] = ' ';
    }
    while (cDigits > 0) {
        pszDate[cch++] = achDigits[--cDigits];
    }
    pszDate[cch] = '\0';
}

} // namespace

SCHEDULEEND ScheduleEnd(double dPrincipal, double dRate, double dPayment, double dMonths,
                        const LOANTERMS& terms) {
    const std::size_t cRows = LoanRowCount(dPrincipal, dRate, dPayment, dMonths, terms);
    const uint32_t ulPayments = static_cast<uint32_t>(ScheduleRowCount(dMonths));
    const bool fPlain = LoanTermsAreDefault(terms);
    LOANSTEP step = {dPrincipal, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < cRows; ++i) {
        const double dBalanceBefore = step.dBalance;
        const double dTotalBefore = step.dTotalInterest;
        if (fPlain) {
            StepLoan(&step, dRate, dPayment, terms);
        } else {
            StepLoanRow(&step, dRate, dPayment, static_cast<uint32_t>(i + 1), ulPayments, terms);
        }
        if (!std::isfinite(step.dInterest) || !std::isfinite(step.dPrincipalPart) ||
            !std::isfinite(step.dBalance) || !std::isfinite(step.dTotalInterest)) {
            return {false, step.dBalance};
        }
        /* The same balance and total give the same row again, to the last one. Under other
         * terms a balance that stands still may yet be repaid by the balloon in the last rows,
         * so there only a paid-off loan ends the walk early. */
        if (step.dBalance == dBalanceBefore && step.dTotalInterest == dTotalBefore &&
            (fPlain || step.dBalance == 0.0)) {
            break;
        }
    }
    return {std::isfinite(step.dBalance), step.dBalance};
}

bool AmountShowsAsZero(double dAmount) {
    /* Decided on the text itself, so that the rule is the one a reader of the row applies. */
    char szAmount[32];
    FormatAmount(dAmount, szAmount, sizeof(szAmount));
    return std::strcmp(szAmount, "0.00") == 0 || std::strcmp(szAmount, "-0.00") == 0;
}

std::size_t FormatAmount(double dAmount, char* pszBuf, std::size_t cbBuf) {
    return FormatFixed(dAmount, 2, pszBuf, cbBuf);
}

std::size_t FormatRate(double dRate, char* pszBuf, std::size_t cbBuf) {
    return FormatFixed(dRate, 3, pszBuf, cbBuf);
}

std::size_t LoanRowCount(double dPrincipal, double dRate, double dPayment, double dMonths,
                         const LOANTERMS& terms) {
    std::size_t cRows = ScheduleRowCount(dMonths);
    if (terms.fAtStart && terms.dBalloon != 0.0 && cRows > 0 && cRows < 65535) {
        ++cRows;
    }
    if (terms.fAccelerated) {
        /* The rows up to the one that leaves nothing owed. */
        const uint32_t ulPayments = static_cast<uint32_t>(cRows);
        LOANSTEP step = {dPrincipal, 0.0, 0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < cRows; ++i) {
            StepLoanRow(&step, dRate, dPayment, static_cast<uint32_t>(i + 1), ulPayments, terms);
            if (!(step.dBalance > 0.0) && i + 1 > terms.ulInterestOnly) {
                return i + 1;
            }
        }
    }
    return cRows;
}

std::size_t ScheduleRowCount(double dMonths) {
    if (!(dMonths >= 1.0)) {
        return 0;
    }
    if (dMonths >= 65535.0) {
        return 65535;
    }
    return static_cast<std::size_t>(dMonths);
}

void StartScheduleWalk(SCHEDULEWALK* pwalk, double dPrincipal, double dRate, double dPayment,
                       double dMonths, uint8_t ucStartMonth, uint16_t usStartYear,
                       const char (*aszMonth)[4], const LOANTERMS& terms, uint8_t ucStartDay) {
    unsigned uMonth;
    uint16_t usYear;
    FirstRowDate(ucStartMonth, usStartYear, &uMonth, &usYear);
    pwalk->aszMonth = aszMonth;
    pwalk->dBalance = dPrincipal;
    pwalk->dTotalInterest = 0.0;
    pwalk->dRate = dRate;
    pwalk->dPayment = dPayment;
    pwalk->cRowsLeft = LoanRowCount(dPrincipal, dRate, dPayment, dMonths, terms);
    pwalk->uMonth = uMonth;
    pwalk->usYear = usYear;
    pwalk->terms = terms;
    pwalk->ulRow = 1;
    pwalk->ulPayments = static_cast<uint32_t>(ScheduleRowCount(dMonths));
    pwalk->ucStartMonth = ucStartMonth;
    pwalk->usStartYear = usStartYear;
    pwalk->ucStartDay = ucStartDay;
}

namespace {

/* The rows of a walk under terms other than the default: each stepped by StepLoanRow and
 * dated by LoanRowDate. */
std::size_t NextLoanRows(SCHEDULEWALK* pwalk, SCHEDULEROW* aRows, std::size_t cRows) {
    LOANSTEP step = {pwalk->dBalance, pwalk->dTotalInterest, 0.0, 0.0, 0.0};
    const LOANTERMS& terms = pwalk->terms;
    for (std::size_t i = 0; i < cRows; ++i) {
        SCHEDULEROW& row = aRows[i];
        const uint32_t ulRow = pwalk->ulRow++;
        const LOANDATE date =
            LoanRowDate(pwalk->ucStartMonth, pwalk->usStartYear, pwalk->ucStartDay, ulRow, terms);
        FormatLoanDate(date, pwalk->aszMonth, terms, row.szDate);
        StepLoanRow(&step, pwalk->dRate, pwalk->dPayment, ulRow, pwalk->ulPayments, terms);
        FormatAmount(step.dInterest, row.szInterest, sizeof row.szInterest);
        FormatAmount(step.dPrincipalPart, row.szPrincipal, sizeof row.szPrincipal);
        FormatAmount(step.dBalance, row.szRemaining, sizeof row.szRemaining);
        FormatAmount(step.dTotalInterest, row.szTotalInterest, sizeof row.szTotalInterest);
    }
    pwalk->dBalance = step.dBalance;
    pwalk->dTotalInterest = step.dTotalInterest;
    pwalk->cRowsLeft -= cRows;
    return cRows;
}

} // namespace

std::size_t NextScheduleRows(SCHEDULEWALK* pwalk, SCHEDULEROW* aRows, std::size_t cMax) {
    const std::size_t cRows = cMax < pwalk->cRowsLeft ? cMax : pwalk->cRowsLeft;
    if (!LoanTermsAreDefault(pwalk->terms)) {
        return NextLoanRows(pwalk, aRows, cRows);
    }
    /* The running values live in locals for the loop, so that the compiler keeps them in
     * registers instead of storing them back through pwalk after every row. */
    const char(*const aszMonth)[4] = pwalk->aszMonth;
    const double dRate = pwalk->dRate;
    const double dPayment = pwalk->dPayment;
    LOANSTEP step = {pwalk->dBalance, pwalk->dTotalInterest, 0.0, 0.0, 0.0};
    unsigned uMonth = pwalk->uMonth;
    uint16_t usYear = pwalk->usYear;
    for (std::size_t i = 0; i < cRows; ++i) {
        SCHEDULEROW& row = aRows[i];
        FormatDate(aszMonth[uMonth - 1], usYear, row.szDate);
        NextRowDate(&uMonth, &usYear);
        StepLoan(&step, dRate, dPayment, LOAN_TERMS_MONTHLY);
        FormatAmount(step.dInterest, row.szInterest, sizeof row.szInterest);
        FormatAmount(step.dPrincipalPart, row.szPrincipal, sizeof row.szPrincipal);
        FormatAmount(step.dBalance, row.szRemaining, sizeof row.szRemaining);
        FormatAmount(step.dTotalInterest, row.szTotalInterest, sizeof row.szTotalInterest);
    }
    pwalk->dBalance = step.dBalance;
    pwalk->dTotalInterest = step.dTotalInterest;
    pwalk->uMonth = uMonth;
    pwalk->usYear = usYear;
    pwalk->cRowsLeft -= cRows;
    pwalk->ulRow += static_cast<uint32_t>(cRows);
    return cRows;
}

void BuildSchedule(double dPrincipal, double dRate, double dPayment, double dMonths,
                   uint8_t ucStartMonth, uint16_t usStartYear, const char (*aszMonth)[4],
                   std::vector<SCHEDULEROW>& rows, const LOANTERMS& terms, uint8_t ucStartDay) {
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, dPrincipal, dRate, dPayment, dMonths, ucStartMonth, usStartYear,
                      aszMonth, terms, ucStartDay);
    rows.resize(walk.cRowsLeft);
    NextScheduleRows(&walk, rows.data(), rows.size());
}

ScheduleRowSource ScheduleRowsOf(const std::vector<SCHEDULEROW>& rows) {
    return [&rows, iNext = std::size_t{0}](const SCHEDULEROW** paRows, std::size_t cMax) mutable {
        const std::size_t cRows = std::min(cMax, rows.size() - iNext);
        *paRows = rows.data() + iNext;
        iNext += cRows;
        return cRows;
    };
}

ScheduleRowSource ScheduleRowsOfWalk(const SCHEDULEWALK& walk) {
    /* The buffer grows to the largest block asked for, on the first call. */
    return [walkOwn = walk, buf = std::vector<SCHEDULEROW>()](const SCHEDULEROW** paRows,
                                                              std::size_t cMax) mutable {
        const std::size_t cWant = std::min(cMax, walkOwn.cRowsLeft);
        if (buf.size() < cWant) {
            buf.resize(cWant);
        }
        *paRows = buf.data();
        return NextScheduleRows(&walkOwn, buf.data(), cWant);
    };
}

void FormatRowDate(const char (*aszMonth)[4], unsigned uMonth, uint16_t usYear,
                   char (&szDate)[12]) {
    FormatDate(aszMonth[uMonth - 1], usYear, szDate);
}

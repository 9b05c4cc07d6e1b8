/* loan_arithmetic.cpp: the loan's arithmetic (see loan_arithmetic.h for the contract).
 *
 * Every `long double` below is deliberate: a formula is evaluated in extended precision and
 * only its result is rounded to double. Changing an intermediate to double changes results in
 * the last bit, and with them the rate iteration's step count, the rounded-up number of months
 * and the cents of long schedules.
 */
#include "calc/loan_arithmetic.h"

#include <cmath>

namespace {

typedef long double XFLOAT; /* x86-64 extended precision: 64-bit mantissa */

/* q = r + 1, stored to double, as every formula takes it. */
double GrowthOf(double dRate) {
    return static_cast<double>(static_cast<XFLOAT>(dRate) + 1.0L);
}

/* X = q^n in long double. */
XFLOAT GrowthOver(double dRate, double dPeriods) {
    return std::pow(static_cast<XFLOAT>(GrowthOf(dRate)), static_cast<XFLOAT>(dPeriods));
}

} // namespace

double RateOfApr(double dApr, const LOANTERMS& terms) {
    return static_cast<double>(static_cast<XFLOAT>(dApr) / 100.0L /
                               static_cast<XFLOAT>(terms.usPaymentsPerYear));
}

bool IsZeroRate(double dRate) {
    return dRate == 0.0 || GrowthOf(dRate) == 1.0;
}

double PaymentFor(double dBalance, double dRate, double dPeriods, const LOANTERMS&) {
    if (IsZeroRate(dRate)) {
        return static_cast<double>(static_cast<XFLOAT>(dBalance) / dPeriods);
    }
    const XFLOAT xX = GrowthOver(dRate, dPeriods);
    return static_cast<double>(xX * dBalance * dRate / (xX - 1.0L));
}

double PrincipalFor(double dPayment, double dRate, double dPeriods, const LOANTERMS&) {
    if (IsZeroRate(dRate)) {
        return static_cast<double>(static_cast<XFLOAT>(dPayment) * dPeriods);
    }
    const XFLOAT xX = GrowthOver(dRate, dPeriods);
    return static_cast<double>((xX - 1.0L) * dPayment / (xX * dRate));
}

double PaymentsFor(double dPrincipal, double dRate, double dPayment, const LOANTERMS&) {
    if (IsZeroRate(dRate)) {
        return static_cast<double>(static_cast<XFLOAT>(dPrincipal) / dPayment);
    }
    const double dRatio =
        static_cast<double>(dPayment / (dPayment - static_cast<XFLOAT>(dPrincipal) * dRate));
    return static_cast<double>(std::log(static_cast<XFLOAT>(dRatio)) /
                               std::log(static_cast<XFLOAT>(GrowthOf(dRate))));
}

void StepLoan(LOANSTEP* pstep, double dRate, double dPayment, const LOANTERMS&) {
    const double dBalance = pstep->dBalance;
    const double dInterest = static_cast<double>(static_cast<XFLOAT>(dBalance) * dRate);
    const double dOwed = static_cast<double>(static_cast<XFLOAT>(dInterest) + dBalance);
    pstep->dInterest = dInterest;
    pstep->dTotalInterest =
        static_cast<double>(static_cast<XFLOAT>(dInterest) + pstep->dTotalInterest);

    /* The final payment repays whatever is owed before this period's interest. */
    if (dOwed < dPayment) {
        pstep->dPrincipalPart = static_cast<double>(static_cast<XFLOAT>(dOwed) - dInterest);
        pstep->dPaid = dOwed;
    } else {
        pstep->dPrincipalPart = static_cast<double>(static_cast<XFLOAT>(dPayment) - dInterest);
        pstep->dPaid = dPayment;
    }
    const double dLeft = static_cast<double>(static_cast<XFLOAT>(dOwed) - dPayment);
    pstep->dBalance = dLeft < 0.0 ? 0.0 : dLeft;
}

void FirstRowDate(uint8_t ucStartMonth, uint16_t usStartYear, unsigned* puMonth,
                  uint16_t* pusYear) {
    /* Counted in unsigned rather than in 8 bits, so that a start month of 255 gives January of
     * the next year, as 13 does, instead of a month 0 that has no name. */
    unsigned uMonth = ucStartMonth + 1u;
    uint16_t usYear = usStartYear;
    if (uMonth > 12) {
        uMonth = 1;
        ++usYear;
    }
    *puMonth = uMonth;
    *pusYear = usYear;
}

void NextRowDate(unsigned* puMonth, uint16_t* pusYear) {
    if (++*puMonth > 12) {
        *puMonth = 1;
        ++*pusYear;
    }
}

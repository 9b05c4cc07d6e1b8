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

bool LoanTermsAreDefault(const LOANTERMS& terms) {
    return terms.usPaymentsPerYear == 12 && terms.usCompounding == LOAN_COMPOUND_PAYMENT &&
           !terms.fAtStart && !terms.fAccelerated && terms.ulInterestOnly == 0 &&
           terms.dBalloon == 0.0;
}

bool LoanTermsAreValid(const LOANTERMS& terms) {
    switch (terms.usPaymentsPerYear) {
    case 1:
    case 2:
    case 4:
    case 12:
    case 24:
    case 26:
    case 52:
        break;
    default:
        return false;
    }
    switch (terms.usCompounding) {
    case LOAN_COMPOUND_PAYMENT:
    case LOAN_COMPOUND_ANNUAL:
    case LOAN_COMPOUND_SEMIANNUAL:
    case LOAN_COMPOUND_QUARTERLY:
    case LOAN_COMPOUND_MONTHLY:
    case LOAN_COMPOUND_DAILY:
    case LOAN_COMPOUND_CONTINUOUS:
        return true;
    default:
        return false;
    }
}

namespace {

/* Whether the period rate is simply the APR divided by the payments a year. */
bool CompoundsWithPayment(const LOANTERMS& terms) {
    return terms.usCompounding == LOAN_COMPOUND_PAYMENT ||
           terms.usCompounding == terms.usPaymentsPerYear;
}

/* The payment period rate of the APR dApr for p payments a year under the compounding of
 * terms. */
double PeriodRate(double dApr, unsigned uPerYear, const LOANTERMS& terms) {
    const XFLOAT xApr = static_cast<XFLOAT>(dApr) / 100.0L;
    if (terms.usCompounding == LOAN_COMPOUND_PAYMENT || terms.usCompounding == uPerYear) {
        return static_cast<double>(static_cast<XFLOAT>(dApr) / 100.0L /
                                   static_cast<XFLOAT>(uPerYear));
    }
    if (terms.usCompounding == LOAN_COMPOUND_CONTINUOUS) {
        return static_cast<double>(std::expm1(xApr / uPerYear));
    }
    const XFLOAT xTimes = terms.usCompounding;
    if (!(xApr / xTimes > -1.0L)) {
        return std::nan("");
    }
    return static_cast<double>(std::expm1(xTimes / uPerYear * std::log1p(xApr / xTimes)));
}

/* Whether the first repaying payment comes at the start of its period with no interest
 * before it: at the start with no interest-only payments. */
bool FirstRepayingIsDue(const LOANTERMS& terms) {
    return terms.fAtStart && terms.ulInterestOnly == 0;
}

} // namespace

double RateOfApr(double dApr, const LOANTERMS& terms) {
    return PeriodRate(dApr, terms.usPaymentsPerYear, terms);
}

double AprOfRate(double dRate, const LOANTERMS& terms) {
    const XFLOAT xPerYear = terms.usPaymentsPerYear;
    if (CompoundsWithPayment(terms)) {
        /* 100 x the payments a year is exact, so this is the one multiplication by 1200 of a
         * monthly loan. */
        return static_cast<double>(static_cast<XFLOAT>(dRate) * (100.0L * xPerYear));
    }
    const XFLOAT xLog = std::log1p(static_cast<XFLOAT>(dRate));
    if (terms.usCompounding == LOAN_COMPOUND_CONTINUOUS) {
        return static_cast<double>(xPerYear * xLog * 100.0L);
    }
    const XFLOAT xTimes = terms.usCompounding;
    return static_cast<double>(xTimes * std::expm1(xPerYear / xTimes * xLog) * 100.0L);
}

double EffectiveAnnualRate(double dRate, const LOANTERMS& terms) {
    return static_cast<double>(std::expm1(static_cast<XFLOAT>(terms.usPaymentsPerYear) *
                                          std::log1p(static_cast<XFLOAT>(dRate))) *
                               100.0L);
}

double LoanMinApr(const LOANTERMS& terms) {
    if (terms.usCompounding == LOAN_COMPOUND_CONTINUOUS) {
        return -HUGE_VAL;
    }
    if (CompoundsWithPayment(terms)) {
        /* An accelerated payment is a share of the monthly one, whose rate is A / 12. */
        return -100.0 * (terms.fAccelerated ? 12 : terms.usPaymentsPerYear);
    }
    return -100.0 * terms.usCompounding;
}

double AcceleratedMonthlyRate(double dApr, const LOANTERMS& terms) {
    return PeriodRate(dApr, 12, terms);
}

bool IsZeroRate(double dRate) {
    return dRate == 0.0 || GrowthOf(dRate) == 1.0;
}

double PaymentFor(double dBalance, double dRate, double dPeriods, const LOANTERMS& terms) {
    const XFLOAT xRepaying = static_cast<XFLOAT>(dPeriods) - terms.ulInterestOnly;
    const XFLOAT xBalloon = terms.dBalloon;
    if (IsZeroRate(dRate)) {
        if (xBalloon == 0.0L) {
            return static_cast<double>(static_cast<XFLOAT>(dBalance) / xRepaying);
        }
        return static_cast<double>((dBalance - xBalloon) / xRepaying);
    }
    const XFLOAT xX = GrowthOver(dRate, static_cast<double>(xRepaying));
    XFLOAT xPayment;
    if (xBalloon == 0.0L) {
        xPayment = xX * dBalance * dRate / (xX - 1.0L);
    } else {
        /* M = (P - B x V) / a(n), a(n) = (X - 1) / (X x r), V = 1 / X (one more period of
         * discount for a balloon after interest-only payments at the start). */
        XFLOAT xDiscounted = xBalloon / xX;
        if (terms.fAtStart && terms.ulInterestOnly > 0) {
            xDiscounted /= static_cast<XFLOAT>(GrowthOf(dRate));
        }
        xPayment = (dBalance - xDiscounted) * xX * dRate / (xX - 1.0L);
    }
    if (FirstRepayingIsDue(terms)) {
        xPayment /= static_cast<XFLOAT>(GrowthOf(dRate));
    }
    return static_cast<double>(xPayment);
}

double PrincipalFor(double dPayment, double dRate, double dPeriods, const LOANTERMS& terms) {
    const XFLOAT xRepaying = static_cast<XFLOAT>(dPeriods) - terms.ulInterestOnly;
    const XFLOAT xBalloon = terms.dBalloon;
    if (IsZeroRate(dRate)) {
        const XFLOAT xPaid = static_cast<XFLOAT>(dPayment) * xRepaying;
        return static_cast<double>(xBalloon == 0.0L ? xPaid : xPaid + xBalloon);
    }
    const XFLOAT xX = GrowthOver(dRate, static_cast<double>(xRepaying));
    XFLOAT xPrincipal = (xX - 1.0L) * dPayment / (xX * dRate);
    if (FirstRepayingIsDue(terms)) {
        xPrincipal *= static_cast<XFLOAT>(GrowthOf(dRate));
    }
    if (xBalloon != 0.0L) {
        XFLOAT xDiscounted = xBalloon / xX;
        if (terms.fAtStart && terms.ulInterestOnly > 0) {
            xDiscounted /= static_cast<XFLOAT>(GrowthOf(dRate));
        }
        xPrincipal += xDiscounted;
    }
    return static_cast<double>(xPrincipal);
}

double PaymentsFor(double dPrincipal, double dRate, double dPayment, const LOANTERMS& terms) {
    const XFLOAT xBalloon = terms.dBalloon;
    const XFLOAT xOnly = terms.ulInterestOnly;
    if (IsZeroRate(dRate)) {
        const XFLOAT xOwed = xBalloon == 0.0L ? static_cast<XFLOAT>(dPrincipal)
                                              : static_cast<XFLOAT>(dPrincipal) - xBalloon;
        return static_cast<double>(xOwed / dPayment + xOnly);
    }
    if (xBalloon == 0.0L && !terms.fAtStart) {
        const double dRatio =
            static_cast<double>(dPayment / (dPayment - static_cast<XFLOAT>(dPrincipal) * dRate));
        const double dN = static_cast<double>(std::log(static_cast<XFLOAT>(dRatio)) /
                                              std::log(static_cast<XFLOAT>(GrowthOf(dRate))));
        return xOnly == 0.0L ? dN : static_cast<double>(dN + xOnly);
    }
    const XFLOAT xQ = GrowthOf(dRate);
    const XFLOAT xPayment = FirstRepayingIsDue(terms) ? dPayment * xQ : dPayment;
    const XFLOAT xOwedLast = terms.fAtStart && terms.ulInterestOnly > 0 ? xBalloon / xQ : xBalloon;
    const XFLOAT xRatio =
        (xPayment - xOwedLast * dRate) / (xPayment - static_cast<XFLOAT>(dPrincipal) * dRate);
    return static_cast<double>(std::log(xRatio) / std::log(xQ) + xOnly);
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

void StepLoanRow(LOANSTEP* pstep, double dRate, double dPayment, uint32_t ulRow,
                 uint32_t ulPayments, const LOANTERMS& terms) {
    if (ulRow <= terms.ulInterestOnly && ulRow <= ulPayments) {
        /* The period's interest and nothing more: the balance stays as it was, to the bit. */
        const double dInterest =
            terms.fAtStart && ulRow == 1
                ? 0.0
                : static_cast<double>(static_cast<XFLOAT>(pstep->dBalance) * dRate);
        pstep->dInterest = dInterest;
        pstep->dTotalInterest =
            static_cast<double>(static_cast<XFLOAT>(dInterest) + pstep->dTotalInterest);
        pstep->dPrincipalPart = 0.0;
        pstep->dPaid = dInterest;
        return;
    }
    double dPay = dPayment;
    if (ulRow > ulPayments) {
        dPay = HUGE_VAL; /* the balloon at the start: all that is owed */
    } else if (ulRow == ulPayments && !terms.fAtStart && terms.dBalloon != 0.0) {
        dPay = static_cast<double>(static_cast<XFLOAT>(dPayment) + terms.dBalloon);
    }
    StepLoan(pstep, terms.fAtStart && ulRow == 1 ? 0.0 : dRate, dPay, terms);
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

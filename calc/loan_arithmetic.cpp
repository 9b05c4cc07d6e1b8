/* loan_arithmetic.cpp: the loan's arithmetic (see loan_arithmetic.h for the contract).
 *
 * Every `long double` below is deliberate: a formula is evaluated in extended precision and
 * only its result is rounded to double. Changing an intermediate to double changes results in
 * the last bit, and with them the rounded-up number of months and the cents of long schedules.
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

bool LoanCanAccelerate(uint16_t usPaymentsPerYear) {
    return usPaymentsPerYear == 26 || usPaymentsPerYear == 52;
}

bool LoanTermsAreValid(const LOANTERMS& terms) {
    bool fFrequency = false;
    for (const uint16_t usPerYear : kLoanFrequencies) {
        fFrequency = fFrequency || usPerYear == terms.usPaymentsPerYear;
    }
    if (!fFrequency) {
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

bool CompoundsWithPayment(const LOANTERMS& terms) {
    return terms.usCompounding == LOAN_COMPOUND_PAYMENT ||
           terms.usCompounding == terms.usPaymentsPerYear;
}

uint32_t PeriodRateDivisor(const LOANTERMS& terms) {
    return 100u * terms.usPaymentsPerYear;
}

double DiscountOnePeriod(double dAmount, double dRate) {
    return static_cast<double>(static_cast<XFLOAT>(dAmount) / (1.0L + dRate));
}

namespace {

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

namespace {

/* One run's present value and its slope in the log-rate L = log1p(r), at a rate not 0:
 *     S = v^(first-1) x (1 - v^count) / r,
 *     dS/dL = S x (count / expm1(count x L) - 1 / expm1(L) - first).
 * Written with v^(first-1) over r rather than v^first over (1 - v), so that a run from the
 * first period is M x (1 - v^n) / r, the loan's own annuity. A run of one is v^first. */
XFLOAT RunValue(const PAYMENTRUN& run, XFLOAT xRate, XFLOAT xLog, XFLOAT* pxSlope) {
    const XFLOAT xFirst = run.dFirst;
    const XFLOAT xCount = run.dCount;
    XFLOAT xValue;
    if (xCount == 1.0L) {
        xValue = std::exp(-xFirst * xLog);
    } else {
        const XFLOAT xShift = xFirst - 1.0L;
        const XFLOAT xLead =
            xShift == 0.0L ? 1.0L : (xShift == -1.0L ? 1.0L + xRate : std::exp(-xShift * xLog));
        xValue = xLead * -std::expm1(-xCount * xLog) / xRate;
    }
    xValue *= run.dAmount;
    if (pxSlope != nullptr) {
        XFLOAT xSpread = 0.0L; /* count / expm1(count L) - 1 / expm1(L): 0 for a run of one */
        if (xCount != 1.0L) {
            xSpread = xLog == 0.0L ? -(xCount - 1.0L) / 2.0L
                                   : xCount / std::expm1(xCount * xLog) - 1.0L / std::expm1(xLog);
        }
        *pxSlope = xValue * (xSpread - xFirst);
    }
    return xValue;
}

/* The stream's present value at r and, when pxSlope is given, its derivative in r. */
XFLOAT StreamValue(const PAYMENTRUN* aRuns, std::size_t cRuns, XFLOAT xRate, XFLOAT* pxSlope) {
    XFLOAT xSum = 0.0L;
    XFLOAT xSlope = 0.0L;
    if (xRate == 0.0L) {
        for (std::size_t i = 0; i < cRuns; ++i) {
            const XFLOAT xCount = aRuns[i].dCount;
            xSum += aRuns[i].dAmount * xCount;
            /* d/dr of sum over k of v^k at 0: minus the sum of the periods k. */
            xSlope -= aRuns[i].dAmount * xCount * (aRuns[i].dFirst + (xCount - 1.0L) / 2.0L);
        }
    } else {
        const XFLOAT xLog = std::log1p(xRate);
        for (std::size_t i = 0; i < cRuns; ++i) {
            XFLOAT xRunSlope = 0.0L;
            xSum += RunValue(aRuns[i], xRate, xLog, pxSlope != nullptr ? &xRunSlope : nullptr);
            xSlope += xRunSlope;
        }
        xSlope /= 1.0L + xRate; /* dL/dr */
    }
    if (pxSlope != nullptr) {
        *pxSlope = xSlope;
    }
    return xSum;
}

/* Newton's method on the stream inside the bracket (xLow, xHigh), whose present values lie
 * above and at or below xValue: each step kept inside it, the bracket's middle wherever a
 * step would leave it or has not halved since the step before last. Ends when no long double
 * is left to try; returns the point whose present value is nearest xValue. */
XFLOAT NarrowStreamRate(const PAYMENTRUN* aRuns, std::size_t cRuns, XFLOAT xValue, XFLOAT xLow,
                        XFLOAT xHigh, XFLOAT xGuess) {
    XFLOAT xRate = xGuess > xLow && xGuess < xHigh ? xGuess : xLow + (xHigh - xLow) / 2;
    XFLOAT xStepBefore = xHigh - xLow;
    XFLOAT xStep = xStepBefore;
    for (int i = 0; i < 1000; ++i) {
        XFLOAT xSlope = 0.0L;
        const XFLOAT xGap = StreamValue(aRuns, cRuns, xRate, &xSlope) - xValue;
        if (xGap == 0.0L) {
            return xRate;
        }
        if (xGap > 0.0L) {
            xLow = xRate;
        } else {
            xHigh = xRate;
        }
        const XFLOAT xNewton = xRate - xGap / xSlope;
        XFLOAT xNext;
        if (!(xNewton > xLow && xNewton < xHigh) ||
            std::fabs(2.0L * (xNewton - xRate)) > std::fabs(xStepBefore)) {
            xNext = xLow + (xHigh - xLow) / 2;
        } else {
            xNext = xNewton;
        }
        xStepBefore = xStep;
        xStep = xNext - xRate;
        if (xNext == xRate || xNext <= xLow || xNext >= xHigh) {
            break; /* no long double left between the ends */
        }
        xRate = xNext;
    }
    const XFLOAT xGapLow = std::fabs(StreamValue(aRuns, cRuns, xLow, nullptr) - xValue);
    const XFLOAT xGapHigh = std::fabs(StreamValue(aRuns, cRuns, xHigh, nullptr) - xValue);
    const XFLOAT xGapRate = std::fabs(StreamValue(aRuns, cRuns, xRate, nullptr) - xValue);
    if (xGapRate <= xGapLow && xGapRate <= xGapHigh) {
        return xRate;
    }
    return xGapLow < xGapHigh ? xLow : xHigh;
}

/* Quadruple precision (113-bit mantissa), in software: the last steps of the root finder,
 * where the loan's equation in long double is too flat to tell adjacent doubles apart. Only
 * + - x / are used, so no library beyond the compiler's own runtime is needed. */
__extension__ typedef __float128 QFLOAT;

/* q^k - 1 for q = 1 + r and a whole k >= 0, by squaring, carried as the excess over 1 so that
 * a rate near zero loses no digits to 1 + r: (1 + a)(1 + b) - 1 = a + b + a x b. */
QFLOAT GrowthExcess(QFLOAT qRate, uint64_t ullPower) {
    QFLOAT qResult = 0;
    QFLOAT qBase = qRate;
    while (ullPower != 0) {
        if ((ullPower & 1) != 0) {
            qResult = qResult + qBase + qResult * qBase;
        }
        ullPower >>= 1;
        if (ullPower != 0) {
            qBase = 2 * qBase + qBase * qBase;
        }
    }
    return qResult;
}

/* Whether d is a whole number from 0 to 2^32, as a run's first period and count are. */
bool IsWholeCount(double d) {
    return d >= 0.0 && d <= 4294967296.0 && d == std::floor(d);
}

/* StreamValue in quadruple precision at a rate not 0, or false where a run's periods are not
 * whole numbers. */
bool StreamValueQuad(const PAYMENTRUN* aRuns, std::size_t cRuns, QFLOAT qRate, QFLOAT* pqValue) {
    QFLOAT qSum = 0;
    for (std::size_t i = 0; i < cRuns; ++i) {
        const PAYMENTRUN& run = aRuns[i];
        if (!IsWholeCount(run.dFirst) || !IsWholeCount(run.dCount)) {
            return false;
        }
        const uint64_t ullFirst = static_cast<uint64_t>(run.dFirst);
        const uint64_t ullCount = static_cast<uint64_t>(run.dCount);
        QFLOAT qValue;
        if (ullCount == 1) {
            qValue = 1 / (1 + GrowthExcess(qRate, ullFirst));
        } else {
            const QFLOAT qLead = ullFirst == 0   ? 1 + qRate
                                 : ullFirst == 1 ? QFLOAT(1)
                                                 : 1 / (1 + GrowthExcess(qRate, ullFirst - 1));
            const QFLOAT qExcess = GrowthExcess(qRate, ullCount);
            qValue = qLead * qExcess / (qRate * (1 + qExcess));
        }
        qSum += qValue * static_cast<QFLOAT>(run.dAmount);
    }
    *pqValue = qSum;
    return true;
}

/* Long double nearest q, but with its last bit odd wherever it is not q exactly: rounding that
 * to double then gives the double nearest q (a plain second rounding can land on a tie that q
 * itself is not). */
XFLOAT RoundToOdd(QFLOAT q) {
    XFLOAT x = static_cast<XFLOAT>(q);
    if (static_cast<QFLOAT>(x) == q || !std::isfinite(x) || x == 0.0L) {
        return x;
    }
    int iExponent = 0;
    const XFLOAT xMantissa = std::ldexp(std::frexp(x, &iExponent), 64);
    if (std::fmod(xMantissa, 2.0L) == 0.0L) {
        x = std::nextafter(x, static_cast<QFLOAT>(x) < q ? HUGE_VALL : -HUGE_VALL);
    }
    return x;
}

/* Two Newton steps on the stream in quadruple precision from the long double root xRate, the
 * slope taken in long double (the step is tiny, so its few wrong digits do not matter). Kept
 * only if the equation's gap shrinks; xRate unchanged where quadruple precision cannot help. */
XFLOAT PolishStreamRate(const PAYMENTRUN* aRuns, std::size_t cRuns, XFLOAT xValue, XFLOAT xRate) {
    if (!std::isfinite(xRate) || xRate == 0.0L) {
        return xRate;
    }
    const QFLOAT qValue = xValue;
    QFLOAT qRate = xRate;
    QFLOAT qPv = 0;
    if (!StreamValueQuad(aRuns, cRuns, qRate, &qPv)) {
        return xRate;
    }
    QFLOAT qGap = qPv - qValue;
    const QFLOAT qGapStart = qGap < 0 ? -qGap : qGap;
    QFLOAT qBest = qRate;
    QFLOAT qBestGap = qGapStart;
    for (int i = 0; i < 2 && qGap != 0; ++i) {
        XFLOAT xSlope = 0.0L;
        StreamValue(aRuns, cRuns, static_cast<XFLOAT>(qRate), &xSlope);
        if (!(xSlope < 0.0L) || !std::isfinite(xSlope)) {
            break;
        }
        const QFLOAT qNext = qRate - qGap / static_cast<QFLOAT>(xSlope);
        if (!StreamValueQuad(aRuns, cRuns, qNext, &qPv) ||
            !std::isfinite(static_cast<XFLOAT>(qPv))) {
            break;
        }
        qRate = qNext;
        qGap = qPv - qValue;
        const QFLOAT qAbs = qGap < 0 ? -qGap : qGap;
        if (qAbs < qBestGap) {
            qBest = qRate;
            qBestGap = qAbs;
        }
    }
    return qBestGap < qGapStart ? RoundToOdd(qBest) : xRate;
}

} // namespace

long double StreamPresentValue(const PAYMENTRUN* aRuns, std::size_t cRuns, long double xRate) {
    return StreamValue(aRuns, cRuns, xRate, nullptr);
}

long double SolveStreamRate(const PAYMENTRUN* aRuns, std::size_t cRuns, long double xValue,
                            long double xGuess) {
    const XFLOAT xAtZero = StreamValue(aRuns, cRuns, 0.0L, nullptr);
    if (!(xValue > 0.0L) || !std::isfinite(xAtZero)) {
        return std::nanl("");
    }
    if (xAtZero == xValue) {
        return 0.0L;
    }
    XFLOAT xLow;
    XFLOAT xHigh;
    if (xAtZero > xValue) {
        /* Doubling from 1 until the value falls to xValue or below. */
        xLow = 0.0L;
        xHigh = 1.0L;
        while (StreamValue(aRuns, cRuns, xHigh, nullptr) > xValue) {
            xLow = xHigh;
            xHigh *= 2.0L;
            if (!std::isfinite(xHigh)) {
                return std::nanl(""); /* payments at the start that alone exceed xValue */
            }
        }
    } else {
        /* Below zero: halving the distance to -1 until the value rises above xValue. The
         * bracket's ends keep their roles: xLow's value above xValue, xHigh's at or below. */
        xHigh = 0.0L;
        xLow = -0.5L;
        while (!(StreamValue(aRuns, cRuns, xLow, nullptr) > xValue)) {
            xHigh = xLow;
            const XFLOAT xNext = -1.0L + (1.0L + xLow) / 2.0L;
            if (xNext == xLow) {
                return std::nanl(""); /* nothing after the start grows without bound */
            }
            xLow = xNext;
        }
    }
    const XFLOAT xRate = NarrowStreamRate(aRuns, cRuns, xValue, xLow, xHigh, xGuess);
    return PolishStreamRate(aRuns, cRuns, xValue, xRate);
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

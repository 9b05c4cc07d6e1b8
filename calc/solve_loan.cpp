/* solve_loan.cpp: the loan solver (see solve_loan.h for the contract).
 *
 * Every `long double` below is deliberate: a formula is evaluated in extended precision and
 * only its result is rounded to double, where the value is stored. Changing an intermediate to
 * double changes results in the last bit, and with them the rate iteration's step count and the
 * rounded-up number of months.
 */
#include "calc/solve_loan.h"

#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"

#include <cmath>

namespace {

typedef long double XFLOAT; /* x86-64 extended precision: 64-bit mantissa */

bool IsFinite(double d) {
    return std::isfinite(d);
}

bool MonthsInRange(double dMonths) {
    return dMonths >= 0.0 && dMonths <= LOAN_MAX_MONTHS;
}

/* Rounds a positive fractional count of months up to the next whole number; a whole value
 * stays. The parts carry the sign of the value, as modf gives them. */
double RoundMonthsUp(double dMonths) {
    double dWhole = 0.0;
    const double dFraction = std::modf(dMonths, &dWhole);
    return dFraction != 0.0 ? dWhole + 1.0 : dMonths;
}

/* The present value of N payments of M at the monthly rate r > 0, written with expm1 and
 * log1p so that a rate near zero keeps its digits: M x (1 - (1 + r)^-N) / r. */
XFLOAT PresentValue(XFLOAT xPayment, XFLOAT xMonths, XFLOAT xRate) {
    if (xRate == 0.0L) {
        return xPayment * xMonths;
    }
    return xPayment * -std::expm1(-xMonths * std::log1p(xRate)) / xRate;
}

/* Its derivative in r: M x (N x (1 + r)^(-N-1) x r - (1 - (1 + r)^-N)) / r^2. */
XFLOAT PresentValueSlope(XFLOAT xPayment, XFLOAT xMonths, XFLOAT xRate) {
    const XFLOAT xDiscount = std::exp(-xMonths * std::log1p(xRate)); /* (1 + r)^-N */
    const XFLOAT xAnnuity = -std::expm1(-xMonths * std::log1p(xRate));
    return xPayment * (xMonths * xDiscount / (1.0L + xRate) * xRate - xAnnuity) / (xRate * xRate);
}

/* The monthly rate r > 0 at which the payments' present value is the principal, for a loan
 * whose payments add up to more than the principal (M x N > P > 0, N >= 1). The present value
 * falls as r grows, from M x N at 0 to below P at r = M / P, so the root lies in between:
 * Newton's method from xGuess, with every step kept inside that bracket and a halving of the
 * bracket wherever a step would leave it or shrink it too little. Ends when the bracket
 * cannot be narrowed in long double; returns the end with the smaller gap. */
XFLOAT FindLoanRate(XFLOAT xPrincipal, XFLOAT xMonths, XFLOAT xPayment, XFLOAT xGuess) {
    XFLOAT xLow = 0.0L;                   /* present value above the principal */
    XFLOAT xHigh = xPayment / xPrincipal; /* present value at or below it */
    XFLOAT xRate = xGuess > xLow && xGuess < xHigh ? xGuess : xHigh / 2;
    XFLOAT xStepBefore = xHigh - xLow;
    XFLOAT xStep = xStepBefore;
    for (int i = 0; i < 400; ++i) {
        const XFLOAT xGap = PresentValue(xPayment, xMonths, xRate) - xPrincipal;
        if (xGap == 0.0L) {
            return xRate;
        }
        if (xGap > 0.0L) {
            xLow = xRate;
        } else {
            xHigh = xRate;
        }
        const XFLOAT xSlope = PresentValueSlope(xPayment, xMonths, xRate);
        const XFLOAT xNewton = xRate - xGap / xSlope;
        XFLOAT xNext;
        /* Newton's step unless it leaves the bracket, is not a number, or has not halved
         * since the step before last: then the bracket's middle. */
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
    const XFLOAT xGapLow = std::fabs(PresentValue(xPayment, xMonths, xLow) - xPrincipal);
    const XFLOAT xGapHigh = std::fabs(PresentValue(xPayment, xMonths, xHigh) - xPrincipal);
    const XFLOAT xGapRate = std::fabs(PresentValue(xPayment, xMonths, xRate) - xPrincipal);
    if (xGapRate <= xGapLow && xGapRate <= xGapHigh) {
        return xRate;
    }
    return xGapLow < xGapHigh ? xLow : xHigh;
}

/* The present value of a loan's payments under terms other than the defaults, at the period
 * rate r >= 0: M x F + B x V (loan_arithmetic.h), in long double with expm1 and log1p. */
XFLOAT TermsPresentValue(XFLOAT xPayment, XFLOAT xPayments, XFLOAT xRate, const LOANTERMS& terms) {
    const XFLOAT xRepaying = xPayments - terms.ulInterestOnly;
    const XFLOAT xBalloon = terms.dBalloon;
    if (xRate == 0.0L) {
        return xPayment * xRepaying + xBalloon;
    }
    const XFLOAT xLog = std::log1p(xRate);
    XFLOAT xF = -std::expm1(-xRepaying * xLog) / xRate;
    XFLOAT xV = std::exp(-xRepaying * xLog);
    if (terms.fAtStart) {
        if (terms.ulInterestOnly == 0) {
            xF *= 1.0L + xRate;
        } else {
            xV /= 1.0L + xRate;
        }
    }
    return xPayment * xF + xBalloon * xV;
}

/* The period rate r > 0 at which the present value under terms is the principal, for a loan
 * whose payments and balloon add up to more than it. The present value falls as r grows, so
 * the root is bracketed between 0 and a rate found by doubling, then halved down to adjacent
 * long doubles. Not a number when no rate up to the largest long double brings the present
 * value to the principal (a first payment at the start that alone exceeds it). */
XFLOAT FindTermsRate(XFLOAT xPrincipal, XFLOAT xPayments, XFLOAT xPayment, const LOANTERMS& terms) {
    XFLOAT xLow = 0.0L;
    XFLOAT xHigh = (xPayment + terms.dBalloon) / xPrincipal;
    if (!(xHigh > 0.0L)) {
        xHigh = 1.0L;
    }
    int cDoublings = 0;
    while (!(TermsPresentValue(xPayment, xPayments, xHigh, terms) <= xPrincipal)) {
        if (++cDoublings > 16000 || !std::isfinite(xHigh)) {
            return std::nanl("");
        }
        xLow = xHigh;
        xHigh *= 2;
    }
    for (int i = 0; i < 20000; ++i) {
        const XFLOAT xMid = xLow + (xHigh - xLow) / 2;
        if (!(xMid > xLow && xMid < xHigh)) {
            break;
        }
        if (TermsPresentValue(xPayment, xPayments, xMid, terms) > xPrincipal) {
            xLow = xMid;
        } else {
            xHigh = xMid;
        }
    }
    const XFLOAT xGapLow =
        std::fabs(TermsPresentValue(xPayment, xPayments, xLow, terms) - xPrincipal);
    const XFLOAT xGapHigh =
        std::fabs(TermsPresentValue(xPayment, xPayments, xHigh, terms) - xPrincipal);
    return xGapLow < xGapHigh ? xLow : xHigh;
}

/* The rounded count of months an accelerated loan's N payments (or K of them) span. */
double MonthsSpanned(double dPayments, const LOANTERMS& terms) {
    return std::nearbyint(
        static_cast<double>(static_cast<XFLOAT>(dPayments) * 12.0L / terms.usPaymentsPerYear));
}

/* Why terms do not fit this computation, or computed when they do. */
LoanOutcome TermsOutcome(const LOANTERMS& terms, LoanTarget target, double dMonths) {
    if (!LoanTermsAreValid(terms) || !(terms.dBalloon >= 0.0) || !IsFinite(terms.dBalloon)) {
        return LoanOutcome::termsInvalid;
    }
    if (terms.fAccelerated && ((terms.usPaymentsPerYear != 26 && terms.usPaymentsPerYear != 52) ||
                               target != LOAN_TARGET_PAYMENT || terms.dBalloon != 0.0)) {
        return LoanOutcome::acceleratedDoesNotFit;
    }
    if (terms.ulInterestOnly > 0 && target != LOAN_TARGET_MONTHS &&
        !(terms.ulInterestOnly < dMonths)) {
        return LoanOutcome::interestOnlyThroughout;
    }
    return LoanOutcome::computed;
}

/* The quantity that makes the loan no loan at all, as a target index, or -1. */
int QuantityNotALoan(double dPrincipal, double dApr, double dMonths, double dPayment, bool fUsesP,
                     bool fUsesA, bool fUsesN, bool fUsesM, double dMinApr) {
    if (fUsesP && dPrincipal < 0.0) {
        return LOAN_TARGET_PRINCIPAL;
    }
    if (fUsesA && dApr <= dMinApr) {
        return LOAN_TARGET_APR;
    }
    if (fUsesN && !MonthsInRange(dMonths)) {
        return LOAN_TARGET_MONTHS;
    }
    if (fUsesM && dPayment < 0.0) {
        return LOAN_TARGET_PAYMENT;
    }
    return -1;
}

/* The most payments terms leave room for in the schedule: one fewer than its rows when a
 * balloon is due a period after the last payment at the start. */
double MostPayments(const LOANTERMS& terms) {
    return terms.fAtStart && terms.dBalloon != 0.0 ? LOAN_MAX_MONTHS - 1 : LOAN_MAX_MONTHS;
}

/* The quantity that valid terms other than the defaults make no loan, as a target index, or
 * -1: an APR whose period rate (or an accelerated loan's monthly rate) is -1 or below, a
 * number of payments above MostPayments. */
int QuantityNotALoanUnder(const LOANTERMS& terms, double dApr, double dMonths, bool fUsesA,
                          bool fUsesN) {
    if (fUsesA && (!(RateOfApr(dApr, terms) > -1.0) ||
                   (terms.fAccelerated && !(AcceleratedMonthlyRate(dApr, terms) > -1.0)))) {
        return LOAN_TARGET_APR;
    }
    if (fUsesN && dMonths > MostPayments(terms)) {
        return LOAN_TARGET_MONTHS;
    }
    return -1;
}

} // namespace

double IterateLoanGrowth(double dPrincipal, double dMonths, double dPayment, int* pcUpdates) {
    const XFLOAT xK = static_cast<XFLOAT>(dPayment) / dPrincipal; /* kept extended throughout */
    double dQ = static_cast<double>(xK + 1.0L);
    double dQPrev = -1.0;
    int cLeft = LOAN_RATE_MAX_UPDATES;

    double dStep = static_cast<double>(std::fabs(static_cast<XFLOAT>(dQ) - dQPrev));
    if (dStep > LOAN_RATE_TOLERANCE) {
        for (;;) {
            --cLeft;
            dQPrev = dQ;
            const XFLOAT xX = std::pow(static_cast<XFLOAT>(dQ), static_cast<XFLOAT>(dMonths));
            dQ = static_cast<double>((xX - 1.0L) * xK / xX + 1.0L);
            dStep = static_cast<double>(std::fabs(static_cast<XFLOAT>(dQ) - dQPrev));
            /* Written as "not greater" so that a step that is not a number ends the loop. */
            if (!(dStep > LOAN_RATE_TOLERANCE) || cLeft == 0) {
                break;
            }
        }
    }
    *pcUpdates = LOAN_RATE_MAX_UPDATES - cLeft;
    return dQ;
}

long double LoanBalanceGap(double dPrincipal, double dRate, double dMonths, double dPayment) {
    return PresentValue(dPayment, dMonths, dRate) - static_cast<XFLOAT>(dPrincipal);
}

LOANRESULT SolveLoan(double dPrincipal, double dApr, double dMonths, double dPayment,
                     LoanTarget target, const LOANTERMS& terms) {
    LOANRESULT res = {LoanOutcome::computed, dPrincipal, dApr, dMonths, dPayment, 0.0, 0, -1};
    if (target != LOAN_TARGET_PRINCIPAL && target != LOAN_TARGET_APR &&
        target != LOAN_TARGET_MONTHS) {
        target = LOAN_TARGET_PAYMENT;
    }

    /* Which inputs the target's formula reads: a non-finite one of those has no answer, while
     * the target's own value is never looked at. */
    const bool fUsesPrincipal = target != LOAN_TARGET_PRINCIPAL;
    const bool fUsesApr = target != LOAN_TARGET_APR;
    const bool fUsesMonths = target != LOAN_TARGET_MONTHS;
    const bool fUsesPayment = target != LOAN_TARGET_PAYMENT;
    if ((fUsesPrincipal && !IsFinite(dPrincipal)) || (fUsesApr && !IsFinite(dApr)) ||
        (fUsesMonths && !IsFinite(dMonths)) || (fUsesPayment && !IsFinite(dPayment))) {
        res.outcome = LoanOutcome::noFiniteResult;
        return res;
    }
    const bool fPlain = LoanTermsAreDefault(terms);
    res.iQuantity =
        QuantityNotALoan(dPrincipal, dApr, dMonths, dPayment, fUsesPrincipal, fUsesApr, fUsesMonths,
                         fUsesPayment, fPlain ? LOAN_MIN_APR : LoanMinApr(terms));
    if (res.iQuantity >= 0) {
        res.outcome = LoanOutcome::notALoan;
        return res;
    }
    if (!fPlain) {
        res.outcome = TermsOutcome(terms, target, dMonths);
        if (res.outcome != LoanOutcome::computed) {
            return res;
        }
        /* Quantities the terms alone make no loan: a period rate of -100 % or below (q = 0,
         * which daily and continuous compounding reach above LoanMinApr), and more payments
         * than leave a row for a balloon due after them. */
        res.iQuantity = QuantityNotALoanUnder(terms, dApr, dMonths, fUsesApr, fUsesMonths);
        if (res.iQuantity >= 0) {
            res.outcome = LoanOutcome::notALoan;
            return res;
        }
    }

    /* r is computed whatever the target; the rate target replaces it below. */
    const double dRate = RateOfApr(dApr, terms);
    res.dRate = dRate;

    switch (target) {
    case LOAN_TARGET_PRINCIPAL:
        res.dPrincipal = PrincipalFor(dPayment, dRate, dMonths, terms);
        break;

    case LOAN_TARGET_APR: {
        if (dPrincipal == 0.0) {
            res.outcome = LoanOutcome::noFiniteResult; /* any rate, or none, repays nothing */
            return res;
        }
        /* What the payments (and the balloon) add up to, against the principal, decides
         * whether a rate of 0 or more exists at all. */
        const XFLOAT xTotal = fPlain ? static_cast<XFLOAT>(dPayment) * dMonths
                                     : TermsPresentValue(dPayment, dMonths, 0.0L, terms);
        if (xTotal < dPrincipal) {
            res.outcome = LoanOutcome::neverRepaid;
            return res;
        }
        if (xTotal == dPrincipal) {
            res.dRate = 0.0;
            res.dApr = 0.0;
            break;
        }
        if (!fPlain && terms.fAtStart && terms.ulInterestOnly == 0 && !(dPayment < dPrincipal)) {
            /* The first payment, made before any interest, repays the whole principal: only
             * an infinite rate brings the later payments' value to nothing. */
            res.outcome = LoanOutcome::noFiniteResult;
            return res;
        }
        XFLOAT xGap;
        if (fPlain) {
            const double dQ = IterateLoanGrowth(dPrincipal, dMonths, dPayment, &res.cRateUpdates);
            const XFLOAT xRate =
                FindLoanRate(dPrincipal, dMonths, dPayment, static_cast<XFLOAT>(dQ) - 1.0L);
            res.dRate = static_cast<double>(xRate);
            xGap = LoanBalanceGap(dPrincipal, res.dRate, dMonths, dPayment);
        } else {
            res.dRate = static_cast<double>(FindTermsRate(dPrincipal, dMonths, dPayment, terms));
            if (std::isinf(res.dRate)) {
                /* A root beyond the largest double: no rate to show. */
                res.outcome = LoanOutcome::noFiniteResult;
                res.dRate = dRate;
                return res;
            }
            xGap = TermsPresentValue(dPayment, dMonths, res.dRate, terms) - dPrincipal;
        }
        /* The loan's equation must hold to the precision the arithmetic allows; a root finder
         * that missed it reports a failure, never a rate. */
        if (!(std::fabs(xGap) <= 1e-9L * dPrincipal)) {
            res.outcome = std::isnan(res.dRate) ? LoanOutcome::noFiniteResult
                                                : LoanOutcome::rateIterationFailed;
            res.dRate = dRate;
            return res;
        }
        res.dApr = AprOfRate(res.dRate, terms);
        break;
    }

    case LOAN_TARGET_MONTHS: {
        /* Equality counts as too low: the balance would then never shrink. A first payment
         * at the start, before any interest, is measured against a period's interest on it. */
        const double dFirstInterest = static_cast<double>(static_cast<XFLOAT>(dPrincipal) * dRate);
        const double dFirstPayment =
            terms.fAtStart && terms.ulInterestOnly == 0
                ? static_cast<double>(static_cast<XFLOAT>(dPayment) * (1.0L + dRate))
                : dPayment;
        if (!(dFirstInterest < dFirstPayment)) {
            res.outcome = LoanOutcome::paymentTooLow;
            return res;
        }
        double dN = PaymentsFor(dPrincipal, dRate, dPayment, terms);
        if (!fPlain && terms.dBalloon != 0.0 && !(dN > terms.ulInterestOnly)) {
            res.outcome = LoanOutcome::balloonUnreachable;
            return res;
        }
        if (std::isnan(dN)) {
            res.outcome = LoanOutcome::noFiniteResult;
            return res;
        }
        dN = RoundMonthsUp(dN);
        if (!MonthsInRange(dN) || (!fPlain && dN > MostPayments(terms))) {
            res.outcome = LoanOutcome::monthsOutOfRange;
            return res;
        }
        res.dMonths = dN == 0.0 ? 0.0 : dN; /* never a negative zero */
        break;
    }

    case LOAN_TARGET_PAYMENT:
        if (terms.fAccelerated) {
            LOANTERMS monthly = terms;
            monthly.usPaymentsPerYear = 12;
            monthly.fAccelerated = false;
            monthly.ulInterestOnly =
                static_cast<uint32_t>(MonthsSpanned(terms.ulInterestOnly, terms));
            const double dSpan = MonthsSpanned(dMonths, terms);
            if (!(monthly.ulInterestOnly < dSpan)) {
                /* K < N, but in whole months the term is none, or interest-only throughout:
                 * there is no monthly payment to share out. */
                res.outcome = LoanOutcome::acceleratedDoesNotFit;
                return res;
            }
            const double dMonthly =
                PaymentFor(dPrincipal, AcceleratedMonthlyRate(dApr, terms), dSpan, monthly);
            res.dPayment = static_cast<double>(static_cast<XFLOAT>(dMonthly) /
                                               (terms.usPaymentsPerYear == 26 ? 2.0L : 4.0L));
            break;
        }
        res.dPayment = PaymentFor(dPrincipal, dRate, dMonths, terms);
        /* A finite payment below 0 pays the balloon back to the borrower: it lies above what
         * the principal grows to. An infinite one comes from no repaying payments at all and
         * is refused below as having no finite result. */
        if (!fPlain && IsFinite(res.dPayment) && res.dPayment < 0.0) {
            res.outcome = LoanOutcome::balloonUnreachable;
            res.dPayment = dPayment;
            return res;
        }
        break;
    }

    /* A finite answer can still give a schedule that runs off to infinity: with a payment that
     * barely covers a huge monthly interest, each month's rounding error grows by the factor
     * q until the balance overflows. Such a loan is refused like any other without a finite
     * result, so no caller ever shows a row of infinities. */
    LoanOutcome outcome = LoanOutcome::computed;
    if (!IsFinite(res.dPrincipal) || !IsFinite(res.dApr) || !IsFinite(res.dMonths) ||
        !IsFinite(res.dPayment) || !IsFinite(res.dRate)) {
        outcome = LoanOutcome::noFiniteResult;
    } else {
        const SCHEDULEEND end =
            ScheduleEnd(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, terms);
        if (!end.fFinite) {
            outcome = LoanOutcome::noFiniteResult;
        } else if (!AmountShowsAsZero(end.dRemaining)) {
            /* The answer's own table would leave the loan unpaid: no answer at all. */
            outcome = LoanOutcome::notRepaid;
        }
    }
    if (outcome != LoanOutcome::computed) {
        /* Hand back the inputs, not the computed value, as every refusal does. */
        res = {outcome, dPrincipal, dApr, dMonths, dPayment, dRate, res.cRateUpdates, -1};
    }
    return res;
}

/* SolveLoan.cpp: the loan solver (see loan.h for the contract).
 *
 * Every `long double` below is deliberate: a formula is evaluated in extended precision and
 * only its result is rounded to double, where the value is stored. Changing an intermediate to
 * double changes results in the last bit, and with them the rate iteration's step count and the
 * rounded-up number of months.
 */
#include "loan.h"

#include "schedule.h"

#include <cmath>

namespace {

typedef long double XFLOAT; /* x86-64 extended precision: 64-bit mantissa */

bool IsFinite(double d) {
    return std::isfinite(d);
}

/* The general formulas divide by X - 1 or by r; both vanish when q is exactly 1. */
bool IsZeroRate(double dRate, double dGrowth) {
    return dRate == 0.0 || dGrowth == 1.0;
}

bool MonthsInRange(double dMonths) {
    return dMonths >= 0.0 && dMonths <= LOAN_MAX_MONTHS;
}

/* The rate iteration. Returns the last q and stores the number of updates it made. The
 * iteration fails when that number is LOAN_RATE_MAX_UPDATES, including the case where the
 * last allowed update was the first to meet the tolerance. */
double IterateGrowth(double dPrincipal, double dMonths, double dPayment, int* pcUpdates) {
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

/* Rounds a positive fractional count of months up to the next whole number; a whole value
 * stays. The parts carry the sign of the value, as modf gives them. */
double RoundMonthsUp(double dMonths) {
    double dWhole = 0.0;
    const double dFraction = std::modf(dMonths, &dWhole);
    return dFraction != 0.0 ? dWhole + 1.0 : dMonths;
}

} // namespace

LOANRESULT SolveLoan(double dPrincipal, double dApr, double dMonths, double dPayment,
                     int16_t sTarget) {
    LOANRESULT res = {LoanOutcome::computed, dPrincipal, dApr, dMonths, dPayment, 0.0, 0};

    /* Which inputs the target's formula reads: a non-finite one of those has no answer, while
     * the target's own value is never looked at. */
    const bool fUsesPrincipal = sTarget != LOAN_TARGET_PRINCIPAL;
    const bool fUsesApr = sTarget != LOAN_TARGET_APR;
    const bool fUsesMonths = sTarget != LOAN_TARGET_MONTHS;
    const bool fUsesPayment = sTarget == LOAN_TARGET_PRINCIPAL || sTarget == LOAN_TARGET_APR ||
                              sTarget == LOAN_TARGET_MONTHS;
    if ((fUsesPrincipal && !IsFinite(dPrincipal)) || (fUsesApr && !IsFinite(dApr)) ||
        (fUsesMonths && !IsFinite(dMonths)) || (fUsesPayment && !IsFinite(dPayment))) {
        res.outcome = LoanOutcome::noFiniteResult;
        return res;
    }
    if (fUsesMonths && !MonthsInRange(dMonths)) {
        res.outcome = LoanOutcome::monthsOutOfRange;
        return res;
    }

    /* r and q are computed whatever the target; the rate target replaces them below. */
    const double dRate = static_cast<double>(static_cast<XFLOAT>(dApr) / 100.0L / 12.0L);
    const double dGrowth = static_cast<double>(static_cast<XFLOAT>(dRate) + 1.0L);
    res.dRate = dRate;

    switch (sTarget) {
    case LOAN_TARGET_PRINCIPAL:
        if (IsZeroRate(dRate, dGrowth)) {
            res.dPrincipal = static_cast<double>(static_cast<XFLOAT>(dPayment) * dMonths);
        } else {
            const XFLOAT xX = std::pow(static_cast<XFLOAT>(dGrowth), static_cast<XFLOAT>(dMonths));
            res.dPrincipal = static_cast<double>((xX - 1.0L) * dPayment / (xX * dRate));
        }
        break;

    case LOAN_TARGET_APR: {
        const double dQ = IterateGrowth(dPrincipal, dMonths, dPayment, &res.cRateUpdates);
        if (res.cRateUpdates == LOAN_RATE_MAX_UPDATES) {
            res.outcome = LoanOutcome::rateIterationFailed;
            return res;
        }
        res.dRate = static_cast<double>(static_cast<XFLOAT>(dQ) - 1.0L);
        res.dApr = static_cast<double>(static_cast<XFLOAT>(res.dRate) * 1200.0L);
        break;
    }

    case LOAN_TARGET_MONTHS: {
        /* Equality counts as too low: the balance would then never shrink. */
        const double dFirstInterest = static_cast<double>(static_cast<XFLOAT>(dPrincipal) * dRate);
        if (!(dFirstInterest < dPayment)) {
            res.outcome = LoanOutcome::paymentTooLow;
            return res;
        }
        double dN;
        if (IsZeroRate(dRate, dGrowth)) {
            dN = static_cast<double>(static_cast<XFLOAT>(dPrincipal) / dPayment);
        } else {
            const double dRatio = static_cast<double>(
                dPayment / (dPayment - static_cast<XFLOAT>(dPrincipal) * dRate));
            dN = static_cast<double>(std::log(static_cast<XFLOAT>(dRatio)) /
                                     std::log(static_cast<XFLOAT>(dGrowth)));
        }
        if (std::isnan(dN)) {
            res.outcome = LoanOutcome::noFiniteResult;
            return res;
        }
        dN = RoundMonthsUp(dN);
        if (!MonthsInRange(dN)) {
            res.outcome = LoanOutcome::monthsOutOfRange;
            return res;
        }
        res.dMonths = dN == 0.0 ? 0.0 : dN; /* never a negative zero */
        break;
    }

    default: /* LOAN_TARGET_PAYMENT, and any index that selects no other quantity */
        if (IsZeroRate(dRate, dGrowth)) {
            res.dPayment = static_cast<double>(static_cast<XFLOAT>(dPrincipal) / dMonths);
        } else {
            const XFLOAT xX = std::pow(static_cast<XFLOAT>(dGrowth), static_cast<XFLOAT>(dMonths));
            res.dPayment = static_cast<double>(xX * dPrincipal * dRate / (xX - 1.0L));
        }
        break;
    }

    /* A finite answer can still give a schedule that runs off to infinity: with a payment that
     * barely covers a huge monthly interest, each month's rounding error grows by the factor
     * q until the balance overflows. Such a loan is refused like any other without a finite
     * result, so no caller ever shows a row of infinities. */
    if (!IsFinite(res.dPrincipal) || !IsFinite(res.dApr) || !IsFinite(res.dMonths) ||
        !IsFinite(res.dPayment) || !IsFinite(res.dRate) ||
        !ScheduleAmountsFinite(res.dPrincipal, res.dRate, res.dPayment, res.dMonths)) {
        /* Hand back the inputs, not the overflowed value, as every refusal does. */
        res = {LoanOutcome::noFiniteResult,
               dPrincipal,
               dApr,
               dMonths,
               dPayment,
               dRate,
               res.cRateUpdates};
    }
    return res;
}

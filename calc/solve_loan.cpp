/* solve_loan.cpp: the loan solver (see solve_loan.h for the contract).
 *
 * Every `long double` below is deliberate: a formula is evaluated in extended precision and
 * only its result is rounded to double, where the value is stored. Changing an intermediate to
 * double changes results in the last bit, and with them the rounded-up number of months.
 */
#include "calc/solve_loan.h"

#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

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

/* The loan's equation as a stream of payment runs (loan_arithmetic.h): n = N - K repaying
 * payments of M, from period 1 (from 0 at the start with no interest-only payments), and the
 * balloon as a run of one at n (n + 1 at the start after interest-only payments). Returns how
 * many runs it wrote to aRuns (1 or 2). */
std::size_t LoanRuns(double dPayment, double dPayments, const LOANTERMS& terms,
                     PAYMENTRUN aRuns[2]) {
    const double dRepaying =
        static_cast<double>(static_cast<XFLOAT>(dPayments) - terms.ulInterestOnly);
    const bool fDue = terms.fAtStart && terms.ulInterestOnly == 0;
    aRuns[0] = {dPayment, fDue ? 0.0 : 1.0, dRepaying};
    if (terms.dBalloon == 0.0) {
        return 1;
    }
    const bool fLater = terms.fAtStart && terms.ulInterestOnly > 0;
    aRuns[1] = {terms.dBalloon, fLater ? dRepaying + 1.0 : dRepaying, 1.0};
    return 2;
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
    if (terms.fAccelerated && (!LoanCanAccelerate(terms.usPaymentsPerYear) ||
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

/* Whether a computed answer stands: every quantity finite, and the table it gives finite and
 * ending at 0.00. A finite answer can still give a schedule that runs off to infinity: with a
 * payment that barely covers a huge period interest, each row's rounding error grows by the
 * factor q until the balance overflows. Such a loan is refused like any other without a finite
 * result, so no caller ever shows a row of infinities. */
LoanOutcome AnswerOutcome(const LOANRESULT& res, const LOANTERMS& terms) {
    if (!IsFinite(res.dPrincipal) || !IsFinite(res.dApr) || !IsFinite(res.dMonths) ||
        !IsFinite(res.dPayment) || !IsFinite(res.dRate)) {
        return LoanOutcome::noFiniteResult;
    }
    const SCHEDULEEND end =
        ScheduleEnd(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, terms);
    if (!end.fFinite) {
        return LoanOutcome::noFiniteResult;
    }
    /* The answer's own table would leave the loan unpaid: no answer at all. */
    return AmountShowsAsZero(end.dRemaining) ? LoanOutcome::computed : LoanOutcome::notRepaid;
}

} // namespace

double AprFloorNamed(const LOANTERMS& terms) {
    /* An APR is refused at or below LoanMinApr, or where its period rate (or an accelerated
     * loan's monthly rate) rounds to -1. Both fall as the APR falls, so the floor is found by
     * halving the magnitudes between 0 (a rate) and the floor's (none), as ordered bit
     * patterns: at most 64 steps to adjacent doubles. */
    const auto fnRefused = [&terms](double dApr) {
        return !(dApr > LoanMinApr(terms)) || !(RateOfApr(dApr, terms) > -1.0) ||
               (terms.fAccelerated && !(AcceleratedMonthlyRate(dApr, terms) > -1.0));
    };
    const double dMin = LoanMinApr(terms);
    if (LoanTermsAreDefault(terms)) {
        return dMin;
    }
    uint64_t ullTaken = 0; /* magnitude 0: not refused */
    uint64_t ullRefused = 0;
    const double dTop = std::isfinite(dMin) ? -dMin : DBL_MAX;
    std::memcpy(&ullRefused, &dTop, sizeof ullRefused);
    while (ullRefused - ullTaken > 1) {
        const uint64_t ullMid = ullTaken + (ullRefused - ullTaken) / 2;
        double dMagnitude = 0.0;
        std::memcpy(&dMagnitude, &ullMid, sizeof dMagnitude);
        if (fnRefused(-dMagnitude)) {
            ullRefused = ullMid;
        } else {
            ullTaken = ullMid;
        }
    }
    double dFloor = 0.0;
    std::memcpy(&dFloor, &ullRefused, sizeof dFloor);
    return -dFloor;
}

LOANRESULT SolveLoan(double dPrincipal, double dApr, double dMonths, double dPayment,
                     LoanTarget target, const LOANTERMS& terms) {
    LOANRESULT res = {LoanOutcome::computed, dPrincipal, dApr, dMonths, dPayment, 0.0, -1,
                      LOAN_MIN_APR};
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
        res.dMinApr = fPlain ? LOAN_MIN_APR : AprFloorNamed(terms);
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
            res.dMinApr = AprFloorNamed(terms);
            return res;
        }
    }

    /* r is computed whatever the target; the rate target replaces it below. */
    const double dRate = RateOfApr(dApr, terms);
    double dOtherRate = dRate; /* rate target: the double on the root's other side */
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
        PAYMENTRUN aRuns[2];
        const std::size_t cRuns = LoanRuns(dPayment, dMonths, terms, aRuns);
        /* What the payments (and the balloon) add up to, against the principal, decides
         * whether a rate of 0 or more exists at all. */
        const XFLOAT xTotal = StreamPresentValue(aRuns, cRuns, 0.0L);
        if (xTotal < dPrincipal) {
            res.outcome = LoanOutcome::neverRepaid;
            return res;
        }
        if (xTotal == dPrincipal) {
            res.dRate = 0.0;
            res.dApr = 0.0;
            break;
        }
        if (terms.fAtStart && terms.ulInterestOnly == 0 && !(dPayment < dPrincipal)) {
            /* The first payment, made before any interest, repays the whole principal: only
             * an infinite rate brings the later payments' value to nothing. */
            res.outcome = LoanOutcome::noFiniteResult;
            return res;
        }
        const XFLOAT xRoot = SolveStreamRate(aRuns, cRuns, dPrincipal, 0.0L);
        res.dRate = static_cast<double>(xRoot);
        dOtherRate = xRoot == res.dRate
                         ? res.dRate
                         : std::nextafter(res.dRate, xRoot > res.dRate ? HUGE_VAL : -HUGE_VAL);
        if (std::isinf(res.dRate)) {
            /* A root beyond the largest double: no rate to show. */
            res.outcome = LoanOutcome::noFiniteResult;
            res.dRate = dRate;
            return res;
        }
        /* The loan's equation must hold to the precision the arithmetic allows; a root finder
         * that missed it reports a failure, never a rate. */
        const XFLOAT xGap = StreamPresentValue(aRuns, cRuns, res.dRate) - dPrincipal;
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

    LoanOutcome outcome = AnswerOutcome(res, terms);
    if (outcome != LoanOutcome::computed && dOtherRate != res.dRate) {
        /* The root lies between two adjacent doubles; where the nearer one's table leaves a
         * cent owed or runs off to infinity (a flat equation, a huge rate), the other may
         * carry it to 0.00. */
        res.dRate = dOtherRate;
        res.dApr = AprOfRate(dOtherRate, terms);
        outcome = AnswerOutcome(res, terms);
    }
    if (outcome != LoanOutcome::computed) {
        /* Hand back the inputs, not the computed value, as every refusal does. */
        res = {outcome, dPrincipal, dApr, dMonths, dPayment, dRate, -1, LOAN_MIN_APR};
    }
    return res;
}

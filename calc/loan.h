/* loan.h: SolveLoan, the loan solver.
 *
 * A loan is four quantities: the principal P, the annual percentage rate A (6 means 6 %), the
 * number of monthly payments N and the monthly payment M. Given three of them, SolveLoan
 * computes the fourth. It is pure: no state, no platform, no locale.
 *
 * Arithmetic follows one rule throughout: inside a formula every intermediate result is a
 * long double (x86-64 extended precision, 64-bit mantissa); each quantity the solver keeps is
 * rounded to double at the point where it is stored.
 */
#ifndef TAMRIX_LOAN_H
#define TAMRIX_LOAN_H

#include <cstdint>

/* The quantity to compute: the zero-based index of the selected button of the main dialog's
 * radio group. Any index other than 0, 1 and 2 (3, or -1 when no button is selected) asks for
 * the payment. */
#define LOAN_TARGET_PRINCIPAL 0
#define LOAN_TARGET_APR 1
#define LOAN_TARGET_MONTHS 2
#define LOAN_TARGET_PAYMENT 3

/* Most updates of the rate iteration, and its tolerance on the change of q per update. */
#define LOAN_RATE_MAX_UPDATES 5000
#define LOAN_RATE_TOLERANCE 1e-8

/* The schedule holds at most this many rows, so no loan may have more payments. */
#define LOAN_MAX_MONTHS 65535

enum class LoanOutcome {
    /* The target was computed; all four quantities and the monthly rate are finite, the
     * number of months is within 0 to LOAN_MAX_MONTHS and every amount of the schedule they
     * give is finite (ScheduleAmountsFinite). */
    computed,
    /* Rate target: 5000 updates did not bring the change of q to 1e-8 or less. */
    rateIterationFailed,
    /* Months target: the payment does not exceed the first month's interest (P x r >= M). */
    paymentTooLow,
    /* An input that the computation uses is infinite or not a number, or the computation
     * divided by zero, took the logarithm of zero or of a negative number, or overflowed:
     * the loan has no finite answer (for example the rate with a principal of 0, the payment
     * with 0 months, a rate of -1200 % with the principal as target); or the answer is finite
     * but its schedule's balance grows until it overflows (a rate of 65536 % with the
     * principal as target over 396 months). */
    noFiniteResult,
    /* The number of months, given or computed, is below 0 or above LOAN_MAX_MONTHS (for
     * example computed from a negative principal, or from a tiny rate and a small payment). */
    monthsOutOfRange,
};

struct LOANRESULT {
    LoanOutcome outcome;
    /* The four quantities with the target replaced by its computed value. Meaningful only
     * when outcome is computed; otherwise they hold the inputs unchanged. */
    double dPrincipal;
    double dApr;
    double dMonths;
    double dPayment;
    /* The monthly rate as a fraction, for the schedule: q - 1 of the iteration when the rate
     * was computed, A / 100 / 12 otherwise. */
    double dRate;
    /* Rate target only: how many updates the rate iteration made (0 to 5000). */
    int cRateUpdates;
};

/* Computes the quantity selected by sTarget from the other three; the target's own value is
 * ignored (it may be anything, not-a-number included).
 *
 * Payment:   M = P x r x X / (X - 1), X = q^N;  at a zero rate M = P / N.
 * Principal: P = (X - 1) x M / (X x r);        at a zero rate P = M x N.
 * Months:    N = ln(M / (M - P x r)) / ln q, rounded up to a whole number; at a zero rate
 *            N = P / M rounded up, which agrees with the two formulas above.
 * Rate:      the fixed-point iteration q <- (1 - q^-N) x M / P + 1, from q = M / P + 1, for
 *            at most 5000 updates, stopping when q changes by 1e-8 or less.
 * "A zero rate" means r is 0, or so small that q = r + 1 is exactly 1 as a double, where the
 * general formulas would divide zero by zero.
 *
 * Never fails to return: every input, infinities and not-a-number included, gives one of the
 * outcomes above. Keeps no state. */
LOANRESULT SolveLoan(double dPrincipal, double dApr, double dMonths, double dPayment,
                     int16_t sTarget);

#endif

/* solve_loan.h: SolveLoan, the loan solver.
 *
 * A loan is four quantities: the principal P, the annual percentage rate A (6 means 6 %), the
 * number of payments N and the payment M, paid at the terms' frequency (twelve a year unless
 * the terms say otherwise). Given three of them, SolveLoan computes the fourth. It is pure:
 * no state, no platform, no locale.
 *
 * Arithmetic follows one rule throughout: inside a formula every intermediate result is a
 * long double (x86-64 extended precision, 64-bit mantissa); each quantity the solver keeps is
 * rounded to double at the point where it is stored.
 */
#ifndef TAMRIX_LOAN_H
#define TAMRIX_LOAN_H

#include "calc/loan_arithmetic.h"

#include <cstdint>

/* The quantity to compute, and the quantity a refusal names (LOANRESULT::iQuantity). A value
 * outside these four asks for the payment. */
enum LoanTarget : int16_t {
    LOAN_TARGET_PRINCIPAL = 0,
    LOAN_TARGET_APR = 1,
    LOAN_TARGET_MONTHS = 2,
    LOAN_TARGET_PAYMENT = 3,
};

/* The schedule holds at most this many rows, so no loan may have more payments. */
#define LOAN_MAX_MONTHS 65535

/* What a rate may be at least: at -1200 % a month's growth factor q is 0 and the loan has no
 * meaning. Rates at or below it are refused. */
#define LOAN_MIN_APR -1200.0

enum class LoanOutcome {
    /* The target was computed; all four quantities and the period rate are finite, the
     * number of payments is within 0 to LOAN_MAX_MONTHS, every amount of the schedule they
     * give is finite, and the schedule's last row leaves a remaining principal that shows as
     * 0.00 (ScheduleEnd). */
    computed,
    /* A quantity the target reads is none a loan can have: a principal or a payment below 0,
     * an APR at or below LOAN_MIN_APR, a number of months outside 0 to LOAN_MAX_MONTHS.
     * LOANRESULT::iQuantity names it. Checked first, after non-finite inputs. Under other
     * terms the APR's bound is LoanMinApr(terms); once the terms are found valid, an APR
     * whose period rate (or an accelerated loan's monthly rate) rounds to -1 or below, and
     * with a balloon at the start more than LOAN_MAX_MONTHS - 1 payments (the balloon's row
     * would not fit), are refused the same way. */
    notALoan,
    /* Rate target: no rate of 0 or more repays the principal, because the payments add up to
     * less than it (payment 0, or 0 months, included). */
    neverRepaid,
    /* Rate target: the root finder did not bring the loan's equation to within the precision
     * it asks for. Not known to happen; kept so that a failure is never shown as a rate. */
    rateIterationFailed,
    /* Payments target: the payment does not exceed the first period's interest (P x r >= M). */
    paymentTooLow,
    /* An input that the computation uses is infinite or not a number, or the computation
     * divided by zero, took the logarithm of zero or of a negative number, or overflowed:
     * the loan has no finite answer (for example the rate with a principal of 0, the payment
     * with 0 months, a rate of -1200 % with the principal as target); or the answer is finite
     * but its schedule's balance grows until it overflows (a rate of 65536 % with the
     * principal as target over 396 months). Under terms also the rate target where the only
     * rate would be infinite or beyond the largest double: a first payment at the start, with
     * no interest-only payments, of the principal or more. */
    noFiniteResult,
    /* The computed number of payments is above LOAN_MAX_MONTHS (for example from a tiny rate
     * and a small payment), or above LOAN_MAX_MONTHS - 1 with a balloon at the start. */
    monthsOutOfRange,
    /* The answer is finite, but the schedule built from it does not end at 0.00: the last
     * row still owes a cent or more. Over many months a payment rounded to a double can come
     * within rounding of the interest, so the balance never falls (the payment of 100000 at
     * 6 % over 7000 months), or a rate that no double carries to the cent over the term. */
    notRepaid,
    /* The terms do not describe a loan: a payments-a-year or compounding value that is none
     * of LOANTERMS's, or a balloon below 0 or not finite. */
    termsInvalid,
    /* Accelerated payments that do not fit: payments not biweekly or weekly, a target other
     * than the payment, a balloon beside them, or a term whose whole months (N / p x 12,
     * rounded) are none or all interest-only, so that there is no monthly payment to share. */
    acceleratedDoesNotFit,
    /* Every payment would be interest-only (K >= N): none is left to repay the loan. */
    interestOnlyThroughout,
    /* The payments cannot bring the balance to the balloon: the balloon is more than the
     * principal grows to with no repaying payments (payment target), or more than the
     * balance the payment leaves (number of payments target). */
    balloonUnreachable,
};

struct LOANRESULT {
    LoanOutcome outcome;
    /* The four quantities with the target replaced by its computed value. Meaningful only
     * when outcome is computed; otherwise they hold the inputs unchanged. */
    double dPrincipal;
    double dApr;
    double dMonths;
    double dPayment;
    /* The rate of one payment period as a fraction, for the schedule: the loan's own rate
     * when the rate was computed, RateOfApr(A) otherwise (A / 100 / 12 for the default
     * terms). */
    double dRate;
    /* notALoan only: the quantity refused, as a target index (LOAN_TARGET_PRINCIPAL ...). */
    int iQuantity;
    /* notALoan of the APR only: AprFloorNamed(terms), the APR the terms refuse at or below,
     * for the message. */
    double dMinApr = LOAN_MIN_APR;
};

/* The APR that valid terms refuse at or below, which a refusal of the APR names
 * (LOANRESULT::dMinApr): LoanMinApr(terms), or above it where the period rate (or an
 * accelerated loan's monthly rate) already rounds to -1 as a double, as under daily and
 * continuous compounding or compounding more often than payments; -1200 for the default
 * terms. Every APR above it is one SolveLoan takes. */
double AprFloorNamed(const LOANTERMS& terms);

/* Computes the quantity selected by target from the other three; the target's own value is
 * ignored (it may be anything, not-a-number included). terms are the loan's terms; N counts
 * payments of the terms' frequency, the months of a monthly loan.
 *
 * Under terms other than the defaults the formulas are loan_arithmetic.h's with the terms
 * (interest-only payments, a balloon, payment at the start), the rate is the one RateOfApr
 * gives for the compounding and AprOfRate turns a computed rate back into the APR.
 * Accelerated payments (payment target, 26 or 52 a year) are the
 * payment of the same loan paid monthly, at AcceleratedMonthlyRate over N / p x 12 months
 * (rounded to the nearest, the interest-only ones likewise), divided by 2 or 4; dMonths stays
 * N, and the schedule ends with the row that repays the loan (LoanRowCount). Terms are checked
 * after notALoan: termsInvalid, acceleratedDoesNotFit, interestOnlyThroughout; then
 * balloonUnreachable where the formula shows it. The APR is refused at or below
 * LoanMinApr(terms), -1200 for the default terms.
 *
 * r is RateOfApr(A) and the formulas are loan_arithmetic.h's, the ones the schedule and the
 * plans use:
 * Payment:   PaymentFor: M = P x r x X / (X - 1), X = q^N;  at a zero rate M = P / N.
 * Principal: PrincipalFor: P = (X - 1) x M / (X x r);      at a zero rate P = M x N.
 * Months:    PaymentsFor: N = ln(M / (M - P x r)) / ln q, rounded up to a whole number; at a
 *            zero rate N = P / M rounded up, which agrees with the two formulas above.
 * Rate:      the r > 0 at which P = M x F + B x V, the loan's equation written as a stream of
 *            payment runs (n = N - K payments of M from period 1, from 0 at the start with no
 *            interest-only payments; B as a run of one at n, n + 1 at the start after
 *            interest-only payments), solved by SolveStreamRate, the root finder every rate
 *            of the program uses: the double nearest the root, or the double on the root's
 *            other side where the nearer one's schedule does not end at 0.00. When the
 *            payments add up to exactly the principal (M x n + B = P in long double) the rate
 *            is 0; when they add up to less it is refused (neverRepaid); where only an
 *            infinite rate or one beyond the largest double would do (a first payment at the
 *            start of the principal or more), noFiniteResult.
 * "A zero rate" means r is 0, or so small that q = r + 1 is exactly 1 as a double, where the
 * general formulas would divide zero by zero.
 *
 * Refusals are checked in this order: an input the target reads that is not finite
 * (noFiniteResult); notALoan; neverRepaid; the formula's own failures; notRepaid. A refusal
 * hands back the four inputs unchanged.
 *
 * Never fails to return: every input, infinities and not-a-number included, gives one of the
 * outcomes above. Keeps no state. */
LOANRESULT SolveLoan(double dPrincipal, double dApr, double dMonths, double dPayment,
                     LoanTarget target, const LOANTERMS& terms = LOAN_TERMS_MONTHLY);

#endif

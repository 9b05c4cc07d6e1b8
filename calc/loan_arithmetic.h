/* loan_arithmetic.h: the loan's arithmetic, written once: the rate of one payment period, the
 * payment, the principal and the number of payments of a loan, one step of its schedule, and
 * the date of its first row, and the one rate solver.
 *
 * SolveLoan, the schedule's walk (BuildSchedule, ScheduleEnd) and the What If plan's walk all
 * compute with these and with nothing else, so a schedule, the check that it ends at 0.00 and
 * a plan without changes see exactly the same numbers. Every rate solved for (SolveLoan's rate
 * target under every term, the disclosed APR and APRC of a loan's costs) is the root of one
 * present value, StreamPresentValue, found by one root finder, SolveStreamRate.
 *
 * Arithmetic follows the solver's rule: inside a formula every intermediate result is a long
 * double (x86-64 extended precision, 64-bit mantissa); each result is rounded to double where
 * it is returned or stored. Pure: no state, no platform, no locale.
 */
#ifndef TAMRIX_LOAN_ARITHMETIC_H
#define TAMRIX_LOAN_ARITHMETIC_H

#include <cstddef>
#include <cstdint>

/* How often interest is compounded: with every payment (the APR divided by the payments a
 * year), a number of times a year (1, 2, 4, 12 or 365), or continuously. */
enum LoanCompounding : uint16_t {
    LOAN_COMPOUND_PAYMENT = 0,
    LOAN_COMPOUND_ANNUAL = 1,
    LOAN_COMPOUND_SEMIANNUAL = 2,
    LOAN_COMPOUND_QUARTERLY = 4,
    LOAN_COMPOUND_MONTHLY = 12,
    LOAN_COMPOUND_DAILY = 365,
    LOAN_COMPOUND_CONTINUOUS = 0xFFFF,
};

/* The terms under which a loan is paid, beyond its four quantities. Every formula and step
 * below takes them, so that a term reaches the solver, the schedule and the plans through one
 * place. The defaults are the loan as it always was: twelve payments a year at the end of each
 * month, interest compounded with every payment, repaid in full by equal payments.
 *
 * N, the number of payments, counts every regular payment, the interest-only ones included;
 * "the payment" is the one that repays. */
struct LOANTERMS {
    uint16_t usPaymentsPerYear = 12;                /* 12, 24, 26, 52, 4, 2 or 1 */
    uint16_t usCompounding = LOAN_COMPOUND_PAYMENT; /* a LoanCompounding */
    bool fAtStart = false;       /* each payment at the start of its period: row 1 has no
                                  * interest, and a balloon is due a period after the last one */
    bool fAccelerated = false;   /* 26 or 52 a year: a quarter or half of the monthly payment */
    uint32_t ulInterestOnly = 0; /* K: the first K payments pay the period's interest only */
    double dBalloon = 0.0;       /* B: owed after the last regular payment, paid at the end */
};

/* The payment frequencies a loan can have, in payments a year, in the order every list
 * offers them: monthly, semi-monthly, biweekly, weekly, quarterly, half-yearly, yearly. */
inline constexpr uint16_t kLoanFrequencies[] = {12, 24, 26, 52, 4, 2, 1};

/* Whether payments so often can be accelerated (a share of the monthly payment, see
 * AcceleratedMonthlyRate): biweekly or weekly, 26 or 52 a year. */
bool LoanCanAccelerate(uint16_t usPaymentsPerYear);

/* The terms every loan has unless told otherwise. */
inline constexpr LOANTERMS LOAN_TERMS_MONTHLY = {};

/* Whether terms are the defaults in every field (a balloon of -0 counts as 0). */
bool LoanTermsAreDefault(const LOANTERMS& terms);

/* Whether usPaymentsPerYear and usCompounding hold one of the values named above; a record
 * with other values is no terms at all and its results are undefined. */
bool LoanTermsAreValid(const LOANTERMS& terms);

/* The rate of one payment period as a fraction, for an annual percentage rate dApr (6 means
 * 6 %), p payments and n compoundings a year, A = dApr / 100:
 *     with every payment, or n = p:  A / p, two divisions in long double (as it always was);
 *     n times a year:                expm1((n / p) x log1p(A / n));
 *     continuously:                  expm1(A / p).
 * Stored to double. Not a number where the APR is at or below LoanMinApr. */
double RateOfApr(double dApr, const LOANTERMS& terms);

/* Whether the period rate is simply the APR divided by the payments a year: interest
 * compounded with every payment, or as many times a year as payments are made. */
bool CompoundsWithPayment(const LOANTERMS& terms);

/* Where CompoundsWithPayment, what an APR in percent is divided by to give the period rate as
 * a fraction: 100 x p, 1200 for the default terms. RateOfApr divides by 100 and then by p in
 * long double; a computation in whole cents and decimal digits of the APR (What If's interest)
 * divides once by this, exactly. */
uint32_t PeriodRateDivisor(const LOANTERMS& terms);

/* dAmount due one period later, valued a period earlier at the period rate dRate:
 * amount / (1 + r), in long double, stored to double. */
double DiscountOnePeriod(double dAmount, double dRate);

/* The APR whose RateOfApr is dRate, the inverse of the three forms above:
 * r x 100 x p; n x expm1((p / n) x log1p(r)) x 100; p x log1p(r) x 100. */
double AprOfRate(double dRate, const LOANTERMS& terms);

/* The effective annual rate in percent: ((1 + r)^p - 1) x 100. */
double EffectiveAnnualRate(double dRate, const LOANTERMS& terms);

/* The lowest APR the terms can carry (refused at or below it): -100 x p with every payment,
 * -100 x n when compounded n times a year (a compounding factor of 0), -infinity
 * continuously. -1200 for the default terms. Accelerated payments come from the monthly
 * payment at AcceleratedMonthlyRate, so with every payment theirs is -1200 too. Above it a
 * period rate can still round to -1 (q = 0) when compounded daily or continuously; SolveLoan
 * refuses that as well. */
double LoanMinApr(const LOANTERMS& terms);

/* The monthly payment rate of the same APR for an accelerated loan: the rate its compounding
 * gives for twelve payments a year (A / 12 with every payment). */
double AcceleratedMonthlyRate(double dApr, const LOANTERMS& terms);

/* Whether dRate counts as a zero rate for the formulas below: r is 0, or so small that
 * q = r + 1 is exactly 1 as a double, where the general formulas would divide zero by zero. */
bool IsZeroRate(double dRate);

/* The loan's equation: with the period rate r, v = 1 / q, q = r + 1, n = N - K repaying
 * payments and the balloon B, the principal is
 *     P = M x F + B x V,  a(n) = (1 - v^n) / r,
 * where, at the end of periods,                 F = a(n),        V = v^n;
 *       at the start, with no interest-only,    F = q x a(n),    V = v^n;
 *       at the start, after K >= 1 interest-only payments, F = a(n), V = v^(n+1)
 * (the first payment at the start carries no interest, and an interest-only payment at the
 * start pays what accrued since the one before, nothing for the first). The default terms
 * reduce to today's X x B x r / (X - 1) forms below, operation for operation. */

/* The payment that repays dBalance over dPeriods payments at the period rate dRate under the
 * terms (K of them interest-only, the balloon left at the end):
 *     M = (P - B x V) / F;  with no balloon M = X x P x r / (X - 1), X = q^n (q stored to
 *     double first), divided by q at the start with no interest-only;
 * at a zero rate M = (P - B) / n. Not finite where the formula is not (n = 0, an overflow). */
double PaymentFor(double dBalance, double dRate, double dPeriods, const LOANTERMS& terms);

/* The principal that dPeriods payments of dPayment repay at dRate under the terms:
 *     P = M x F + B x V;  with no balloon (X - 1) x M / (X x r), times q at the start;
 * at a zero rate P = M x n + B. */
double PrincipalFor(double dPayment, double dRate, double dPeriods, const LOANTERMS& terms);

/* The number of payments of dPayment that repay dPrincipal at dRate under the terms, as a
 * fraction (the caller rounds it up), the K interest-only ones included:
 *     K + ln((M' - B' x r) / (M' - P x r)) / ln q,
 * with M' = M x q at the start with no interest-only (M otherwise), B' = B x v at the start
 * after interest-only payments (B otherwise); at a zero rate K + (P - B) / M. Meaningful
 * only when the payment exceeds the first repaying period's interest (P x r < M'); not a
 * number otherwise, and below K where the balloon is more than the payments leave owed. */
double PaymentsFor(double dPrincipal, double dRate, double dPayment, const LOANTERMS& terms);

/* A run of equal payments in a loan's stream: dCount payments of dAmount, one a period, the
 * first dFirst periods after the loan starts (1 for a payment at the end of the first period,
 * 0 for one at its start). A balloon is a run of one. */
struct PAYMENTRUN {
    double dAmount;
    double dFirst;
    double dCount;
};

/* The present value of the runs at the period rate xRate > -1, v = 1 / (1 + r):
 *     sum of amount x v^first x (1 - v^count) / (1 - v),
 * written as amount x v^(first - 1) x (1 - v^count) / r (a run of one: amount x v^first) in
 * long double with expm1 and log1p, so that a rate near zero keeps its digits; at a rate of 0
 * the sum of amount x count. Every rate the program solves for (the rate target of every
 * term, the disclosed APR and APRC) is the root of this one function. */
long double StreamPresentValue(const PAYMENTRUN* aRuns, std::size_t cRuns, long double xRate);

/* The period rate r > -1 at which StreamPresentValue of the runs (amounts of 0 or more) is
 * xValue > 0: the one root finder. The present value falls as r grows, so the sum at r = 0
 * tells the side: above xValue, the root is bracketed by doubling from 1; below, by halving
 * the distance from -0.5 to -1; equal, the rate is 0. The bracket is then narrowed by
 * Newton's method kept inside it, halving it wherever a step would leave it or gain too
 * little, until no long double is left between its ends. Where the equation is flat (a rate
 * near zero over few periods moves the value by r x n / 2 of itself) long double cannot tell
 * adjacent doubles apart, so the point found is taken on by two Newton steps in quadruple
 * precision (runs of whole periods; q^k - 1 by squaring, so no digit is lost to 1 + r), kept
 * when they bring the value nearer xValue, and rounded to long double with its last bit odd
 * where inexact: stored to double, the result is the double nearest the root. xGuess, when
 * inside the bracket, is the first point: it saves steps and changes nothing else. Not a
 * number when no finite rate gives xValue (nothing paid after the start, a payment at the
 * start that alone exceeds xValue, an xValue that is not above 0). */
long double SolveStreamRate(const PAYMENTRUN* aRuns, std::size_t cRuns, long double xValue,
                            long double xGuess);

/* One payment of a schedule: the balance and total interest it starts from and, after
 * StepLoan, what the row shows. */
struct LOANSTEP {
    double dBalance;       /* before the step; after it, the balance left, never below 0 */
    double dTotalInterest; /* interest paid so far, before and after the step */
    double dInterest;      /* the period's interest: balance x rate */
    double dPrincipalPart; /* what the payment repays: payment - interest, or at the end what
                            * was owed before the interest */
    double dPaid;          /* the regular payment actually paid: the payment, or less when the
                            * balance and interest come to less */
};

/* Moves pstep over one payment of dPayment at the period rate dRate:
 *     I = B x r;  B' = I + B;  TI = I + TI;
 *     principal part = B' - I when B' < M, otherwise M - I;  paid = min(M, B');
 *     B = B' - M, or 0 when that is below 0.
 * Each operation in long double, stored to double. Cannot fail; amounts may overflow to
 * infinity, which the callers check. */
void StepLoan(LOANSTEP* pstep, double dRate, double dPayment, const LOANTERMS& terms);

/* Moves pstep over row ulRow (1 for the first) of a loan of ulPayments regular payments of
 * dPayment under the terms, with StepLoan's arithmetic:
 *   - row 1 of a loan paid at the start carries no interest (its rate is 0);
 *   - rows 1 to K pay the period's interest only: principal part 0, the balance unchanged;
 *   - row N of a loan paid at the end pays the payment and the balloon (M + B in long double);
 *   - a row after N (the balloon of a loan paid at the start) pays all that is owed.
 * Every other row is StepLoan's with dPayment; under the default terms every row is. */
void StepLoanRow(LOANSTEP* pstep, double dRate, double dPayment, uint32_t ulRow,
                 uint32_t ulPayments, const LOANTERMS& terms);

/* The date of a schedule's first row: the month after ucStartMonth of usStartYear. Start
 * months 0 and 13 occur: 0 starts the rows in January of usStartYear, 13 (and any month above
 * 12) in January of the year after. *puMonth is 1 to 12; the year wraps modulo 65536. */
void FirstRowDate(uint8_t ucStartMonth, uint16_t usStartYear, unsigned* puMonth, uint16_t* pusYear);

/* Moves a row date on by one month. */
void NextRowDate(unsigned* puMonth, uint16_t* pusYear);

#endif

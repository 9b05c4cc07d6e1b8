/* loan_arithmetic.h: the loan's arithmetic, written once: the rate of one payment period, the
 * payment, the principal and the number of payments of a loan, one step of its schedule, and
 * the date of its first row.
 *
 * SolveLoan, the schedule's walk (BuildSchedule, ScheduleEnd) and the What If plan's walk all
 * compute with these and with nothing else, so a schedule, the check that it ends at 0.00 and
 * a plan without changes see exactly the same numbers.
 *
 * Arithmetic follows the solver's rule: inside a formula every intermediate result is a long
 * double (x86-64 extended precision, 64-bit mantissa); each result is rounded to double where
 * it is returned or stored. Pure: no state, no platform, no locale.
 */
#ifndef TAMRIX_LOAN_ARITHMETIC_H
#define TAMRIX_LOAN_ARITHMETIC_H

#include <cstdint>

/* The terms under which a loan is paid, beyond its four quantities. Every formula and step
 * below takes them, so that a term added here reaches the solver, the schedule and the plans
 * through one place. Today's loan is paid monthly, at the end of each period, with interest
 * compounded with every payment. */
struct LOANTERMS {
    uint16_t usPaymentsPerYear; /* payments (and compounding periods) a year */
};

/* The terms every loan has unless told otherwise: twelve payments a year. */
inline constexpr LOANTERMS LOAN_TERMS_MONTHLY = {12};

/* The rate of one payment period as a fraction, for an annual percentage rate dApr (6 means
 * 6 %): dApr / 100 / usPaymentsPerYear, two divisions in long double, stored to double. */
double RateOfApr(double dApr, const LOANTERMS& terms);

/* Whether dRate counts as a zero rate for the formulas below: r is 0, or so small that
 * q = r + 1 is exactly 1 as a double, where the general formulas would divide zero by zero. */
bool IsZeroRate(double dRate);

/* The payment that repays dBalance over dPeriods payments at the period rate dRate:
 *     M = X x B x r / (X - 1), X = q^n, q = r + 1 (stored to double first);
 * at a zero rate M = B / n. Not finite where the formula is not (n = 0, an overflow). */
double PaymentFor(double dBalance, double dRate, double dPeriods, const LOANTERMS& terms);

/* The principal that dPeriods payments of dPayment repay at dRate:
 *     P = (X - 1) x M / (X x r);  at a zero rate P = M x n. */
double PrincipalFor(double dPayment, double dRate, double dPeriods, const LOANTERMS& terms);

/* The number of payments of dPayment that repay dPrincipal at dRate, as a fraction (the caller
 * rounds it):  n = ln(M / (M - P x r)) / ln q;  at a zero rate n = P / M. Meaningful only when
 * the payment exceeds the first period's interest (P x r < M); not a number otherwise. */
double PaymentsFor(double dPrincipal, double dRate, double dPayment, const LOANTERMS& terms);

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

/* The date of a schedule's first row: the month after ucStartMonth of usStartYear. Start
 * months 0 and 13 occur: 0 starts the rows in January of usStartYear, 13 (and any month above
 * 12) in January of the year after. *puMonth is 1 to 12; the year wraps modulo 65536. */
void FirstRowDate(uint8_t ucStartMonth, uint16_t usStartYear, unsigned* puMonth, uint16_t* pusYear);

/* Moves a row date on by one month. */
void NextRowDate(unsigned* puMonth, uint16_t* pusYear);

#endif

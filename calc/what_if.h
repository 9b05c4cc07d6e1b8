/* what_if.h: the What If plan, a computed loan with extra payments and rate changes.
 *
 * A plan takes a loan as SolveLoan computed it and a list of changes, and makes the
 * amortization schedule that results: the schedule's five columns and two more, the extra
 * actually paid in the month and the regular payment actually paid. Pure: no platform, no
 * locale, no state outside the records below.
 *
 * THE CHANGES. A plan may hold any number of them:
 *   monthlyExtra  dAmount more with every payment from ulFirst to ulLast (ulLast 0: to the
 *                 plan's last payment, past payment N too when the plan runs longer): every
 *                 month, or every payment where payments are not monthly;
 *   yearlyExtra   dAmount more with the first payment dated in calendar month ucMonth (1 to 12),
 *                 every year, or only from year usFromYear on when fFromYear is set;
 *   lumpSum       dAmount more, once, with payment ulFirst;
 *   newRate       the APR dAmount (6 means 6 %) from payment ulFirst on. pszApr is the same
 *                 APR as decimal text ("4", "6.125"), which the lender's cents use; a null
 *                 pszApr stands for the shortest decimal text that reads back to dAmount.
 * Payments are numbered from 1. A change that falls after the plan's own payoff does nothing.
 *
 * ONE CHOICE PER PLAN (PLANKEEP): pay off sooner, keeping the payment (the default), or keep
 * the end date, recomputing the payment.
 *
 * TABLE CENTS (the default). Every quantity is a double, each step of arithmetic is done in
 * long double and stored to double, as the schedule's walk does. Row k (k = 1, 2, ...), with
 * the balance B, the total interest TI, the monthly rate r and the payment M before it:
 *   1. A new APR from payment k: r = APR / 100 / 12 (RateOfApr, loan_arithmetic.h). When
 *      keeping the end date, M is first recomputed from B over the N - k + 1 months left of
 *      the loan's N, by PaymentFor (loan_arithmetic.h): M = B / n at a zero rate, otherwise
 *      M = X x B x r / (X - 1), X = (r + 1)^n.
 *   2. The schedule's step (StepLoan): I = B x r, B' = I + B, TI = I + TI; the principal part is
 *      B' - I when B' < M, otherwise M - I; the regular payment paid is min(M, B');
 *      B = B' - M, or 0 when that is below 0.
 *   3. The extra E of row k, the sum of every change falling on it (in the plan's order), is
 *      paid as min(E, B), and B = B - min(E, B).
 *   4. When B is now under half a cent, row k is the last: the remainder B joins the row's
 *      regular payment and B becomes 0, so the row shows 0.00 remaining. Otherwise the plan
 *      carries the balance on, even when it grows because the payment does not cover the
 *      interest (a rate rise that keeps the payment), for a later change may still repay it.
 *      It is refused (paymentTooLow), in either choice, only when the debt would never be
 *      paid: once row k is past every change that makes one row unlike the next (a new rate,
 *      a lump sum, the start or end of a monthly extra; a yearly extra makes every year
 *      unlike the rows between, so a plan with one is never judged ahead), and the payment M
 *      (after step 5) plus row k's extras E, added in long double, do not exceed the next
 *      row's interest B x r. A plan that keeps falling but does not clear within
 *      PLAN_MAX_ROWS rows is refused too (tooManyRows).
 *   5. When keeping the end date and row k paid an extra, M is recomputed from B over the
 *      N - k months left, for the rows from k + 1 on (not after row N).
 * With no changes, a computed loan's plan rows are exactly the schedule's rows (BuildSchedule)
 * up to the row that clears the loan, for a computed loan its last.
 *
 * LENDER'S CENTS. Every amount is a whole number of cents (64 bits). The principal, every
 * payment (the loan's and each one recomputed, as above, from the balance as a double) and
 * every extra are rounded half away from zero to the cent. A month's interest is the balance
 * in cents times the APR's decimal text, over 1200 x 10^d (d its decimals), in exact integer
 * arithmetic, rounded half away from zero. Row k: a new APR and a recomputed payment as in
 * step 1; I, B' = B + I, TI = TI + I. Row k is the last when B' is at most the payment, or
 * at row N when keeping the end date, or at row N when no new rate has yet been applied (the
 * loan's own end, which the rounded payment may miss by a few cents): it pays B' and its
 * extra is 0. Otherwise it pays M and its principal part is M - I, then steps 3 to 5 as above
 * (a row is last when B reaches 0; the refusal of step 4 compares M with the next row's
 * interest in cents). Every column then sums exactly to its total: principal
 * parts and extras to the principal, interest to the total interest.
 *
 * THE COLUMNS (PLANROW): date, principal part, interest, remaining balance, total interest,
 * extra paid and regular payment paid. Table cents are FormatAmount texts ("%.2f"); lender's
 * cents are their exact cents as text ("1234.56", "-0.05"). The first row is dated the month
 * after the start month, as StartScheduleWalk does; a yearly extra falls on the rows dated in
 * its month.
 *
 * LOAN TERMS (PLANLOAN::terms). Everything above is the plan of the default terms, bit for bit.
 * Under other terms a "month" above is one payment period and "row N" the loan's N-th
 * payment, and:
 *   - each row up to the loan's own end is stepped as StepLoanRow steps it (loan_arithmetic.h):
 *     row 1 paid at the start carries no interest, rows 1 to K pay their interest only (the
 *     extras still go to the principal), row N at the end pays the payment and the balloon,
 *     and with a balloon at the start the loan ends with a row of its own a period after row
 *     N, which pays all that is owed; rows past the loan's end (a rate rise that kept the
 *     payment) are StepLoan's with the payment; an accelerated loan ends at its payoff;
 *   - a new rate is the period rate RateOfApr(APR, terms), and a payment recomputed for the
 *     end date, from row k on, repays the balance over rows k to N with the interest-only rows
 *     among them still interest-only and the balloon kept: PaymentFor under the terms with K'
 *     = max(0, K - k + 1) and, for k > 1, the payments taken at the end of their periods (a
 *     balloon at the start then discounted one period more, B / (1 + r)); an accelerated
 *     loan's recomputed payment is the one that ends at row N;
 *   - the refusal of step 4 judges no row before row K nor, with a balloon, before the loan's
 *     end, for the rows after them differ;
 *   - rows are dated by LoanRowDate from ucStartDay, and a yearly extra falls on the first row
 *     dated in its calendar month (a month with no row has none);
 *   - lender's cents: a period's interest compounded with every payment is the balance in
 *     cents times the APR's digits over 100 x p x 10^d (p the payments a year), exactly, and
 *     otherwise the balance in cents times the period rate in long double, each rounded half
 *     away from zero; the balloon is rounded to cents, an interest-only row pays its interest,
 *     and the loan's own end (the last row, the balloon's row at the start whatever the rate)
 *     pays what is owed.
 *
 * REFUSALS: a plan is refused, before any row is made, for any outcome below other than ok.
 */
#ifndef TAMRIX_WHATIF_H
#define TAMRIX_WHATIF_H

#include "calc/build_schedule.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/* The most rows a plan may take to clear its loan: the most the table holds. */
#define PLAN_MAX_ROWS 65535

enum class PlanChangeKind : uint8_t { monthlyExtra, yearlyExtra, lumpSum, newRate };

enum class PlanKeep : uint8_t {
    payment, /* pay off sooner: the payment stays, the plan ends earlier */
    endDate, /* keep the end date: the payment is recomputed */
};

enum class PlanCents : uint8_t {
    table,  /* full double precision, as the schedule */
    lender, /* whole cents, interest rounded each month */
};

enum class PlanOutcome {
    ok,
    /* Something no plan can mean: the loan's months below 1 or above PLAN_MAX_ROWS, terms that
     * are not LoanTermsAreValid or have every payment interest-only, a change of
     * no known kind, a payment number of 0, a last payment before the first, a calendar month
     * outside 1 to 12, or (lender's cents) an APR whose decimal text is not digits with an
     * optional minus sign and one decimal point between digits, or has more than 18 digits. */
    malformed,
    /* The principal, the balloon or a change's amount (an extra or a lump sum) is below 0. */
    negativeAmount,
    /* A change falls after payment N of the loan: its first payment or its last is beyond N,
     * or a yearly extra's first row within the loan's N rows does not exist. */
    changeAfterEnd,
    /* Two new rates from the same payment. */
    twoRatesOnOnePayment,
    /* After the plan's last change the regular payment does not exceed the next row's
     * interest: the balance would never fall again. */
    paymentTooLow,
    /* The plan does not clear the loan within PLAN_MAX_ROWS rows. */
    tooManyRows,
    /* An input is infinite or not a number, or an amount of the walk becomes one, or an
     * amount in lender's cents leaves the range of 64-bit cents. */
    notFinite,
};

/* The loan, as SolveLoan computed it. */
struct PLANLOAN {
    double dPrincipal;
    double dApr;     /* LOANRESULT::dApr */
    double dRate;    /* LOANRESULT::dRate, the period rate the schedule uses */
    double dPayment; /* at full precision */
    double dMonths;  /* N: truncated toward zero, as ScheduleRowCount does */
    uint8_t ucStartMonth;
    uint16_t usStartYear;
    const char* pszApr; /* dApr as decimal text for the lender's cents; null: see newRate */
    LOANTERMS terms;    /* the loan's terms; LOAN_TERMS_MONTHLY for the plain monthly loan */
    uint8_t ucStartDay; /* the start date's day, which rows dated by day count from */
};

struct PLANCHANGE {
    PlanChangeKind kind;
    double dAmount;      /* the extra, the lump sum or the new APR */
    uint32_t ulFirst;    /* monthlyExtra, lumpSum, newRate: the payment it starts with */
    uint32_t ulLast;     /* monthlyExtra: the payment it ends with; 0: none */
    uint8_t ucMonth;     /* yearlyExtra: the calendar month */
    bool fFromYear;      /* yearlyExtra: only from usFromYear on */
    uint16_t usFromYear; /* yearlyExtra */
    const char* pszApr;  /* newRate: dAmount as decimal text, or null */
};

struct PLAN {
    PLANLOAN loan;
    const PLANCHANGE* aChanges; /* cChanges changes; the plan does not copy them */
    std::size_t cChanges;
    PlanKeep keep;
    PlanCents cents;
};

/* One row's seven texts, each NUL-terminated within its field. The first five are those of
 * SCHEDULEROW, field for field. */
struct PLANROW {
    char szDate[12];
    char szPrincipal[32];
    char szInterest[32];
    char szRemaining[32];
    char szTotalInterest[32];
    char szExtra[32];
    char szPayment[32];
};

/* A lender's-cents row in exact cents: the principal part, the interest, the balance left, the
 * interest paid so far, the extra and the regular payment paid. */
struct PLANCENTS {
    int64_t llPrincipal;
    int64_t llInterest;
    int64_t llRemaining;
    int64_t llTotalInterest;
    int64_t llExtra;
    int64_t llPayment;
};

/* One payment of a plan as numbers: what a row shows before it becomes text. In table cents the
 * amounts are the walk's doubles; in lender's cents they are the exact cents over 100 (in long
 * double, stored to double) and cents holds the exact cents, which the texts are made from. */
struct PLANPAYMENT {
    uint32_t ulRow;        /* the payment's number, from 1 */
    unsigned uMonth;       /* its date: month 1 to 12 */
    uint16_t usYear;       /* and year */
    uint8_t ucDay;         /* and day (LoanRowDate's; 1 for monthly terms) */
    double dPrincipal;     /* the principal part */
    double dInterest;      /* the month's interest */
    double dRemaining;     /* the balance left after the row */
    double dTotalInterest; /* the interest paid so far */
    double dExtra;         /* the extra paid */
    double dPayment;       /* the regular payment paid */
    PLANCENTS cents;       /* lender's cents only; zero in table cents */
};

/* A plan being made row by row; the fields are the walk's own. Start it with StartPlanWalk. */
struct PLANWALK {
    const PLAN* pplan;
    const char (*aszMonth)[4];
    std::size_t cRowsLeft; /* rows still to come: all of them, or 0 for a refused plan */
    uint32_t ulRow;        /* the next row's payment number */
    unsigned uMonth;       /* 1 to 12, the next row's month */
    uint16_t usYear;       /* the next row's year */
    bool fPlain;           /* the loan's terms are the default ones: the monthly path */
    uint32_t ulPayments;   /* N, the loan's regular payments */
    uint32_t ulLoanEnd;    /* the loan's last row: N, or N + 1 for a balloon at the start */
    uint32_t ulJudgeFrom;  /* the first row after which the refusal of step 4 may judge */
    unsigned uPrevMonth;   /* the date of the row before, which tells a row first in its */
    uint16_t usPrevYear;   /* calendar month (0 before the first row) */
    /* Table cents. */
    double dBalance;
    double dTotalInterest;
    double dRate;
    double dPayment;
    /* Lender's cents. llAprDigits / 10^cAprDecimals is the APR in use. */
    bool fRateChanged; /* a new rate has been applied */
    int64_t llBalance;
    int64_t llTotalInterest;
    int64_t llPayment;
    int64_t llAprDigits;
    int cAprDecimals;
    int64_t llBalloon; /* the terms' balloon in cents */
    /* The changes in payment order, indexes into the plan's changes: new rates and lump sums
     * by payment, monthly extras by first payment, yearly extras by calendar month; each in the
     * plan's order where payments tie. The next of each is found by moving on, never by a
     * search, so a walk costs its rows plus its changes. */
    std::vector<uint32_t> aiRates;
    std::vector<uint32_t> aiLumps;
    std::vector<uint32_t> aiMonthly;
    std::vector<uint32_t> aiYearly[12];
    std::size_t iNextRate;
    std::size_t iNextLump;
    std::size_t iNextMonthly;
    std::vector<uint32_t> aiMonthlyActive; /* the monthly extras begun and not ended */
    std::vector<uint32_t> aiDue;           /* the extras of the row being made */
    /* The first row from which every row has the same rate and extras (0 without changes),
     * or UINT32_MAX when there is none (a yearly extra). */
    uint32_t ulSteadyRow;
};

/* What a plan comes to, without its rows. In table cents the total paid is a running sum,
 * row by row, of the payment and the extra, each row's addition done in long double and stored
 * to double; the last payment, the interest saved and the payment change are one addition or
 * subtraction each, in long double, stored to double. In lender's cents every amount is the
 * exact number of cents over 100, as a double (which FormatAmount writes as those cents up to
 * some 10^13). */
struct PLANSUMMARY {
    PlanOutcome outcome; /* of the plan; the rest is meaningful only when ok */
    uint32_t ulPayments; /* number of rows */
    unsigned uLastMonth; /* the last row's date: month 1 to 12 */
    uint16_t usLastYear; /* and year */
    uint8_t ucLastDay;   /* and day (1 for monthly terms) */
    double dLastPayment; /* the last row's regular payment plus its extra */
    double dTotalPaid;   /* every row's payment and extra */
    double dTotalInterest;
    /* The same loan without changes, in the same cents: */
    PlanOutcome baselineOutcome; /* the comparison below only when ok */
    double dInterestSaved;       /* the baseline's total interest less the plan's */
    long lPaymentsSaved;         /* the baseline's rows less the plan's; below 0 when longer */
    /* Keeping the end date: the first payment whose regular amount differs from the loan's,
     * 0 when none, and the new amount less the loan's. */
    uint32_t ulFirstChanged;
    double dPaymentChange;
    /* Lender's cents: the total interest in exact cents, which the comparison with a baseline
     * subtracts. 0 in table cents. */
    int64_t llTotalInterest;
};

/* Checks plan and walks it without making texts. Returns ok when StartPlanWalk would make its
 * rows, otherwise the refusal (the first of: notFinite for an infinite or not-a-number input,
 * malformed, negativeAmount, changeAfterEnd, twoRatesOnOnePayment, then whatever the walk
 * meets first). plan's changes are read only during the call. Cannot fail otherwise. */
PlanOutcome ValidatePlan(const PLAN& plan);

/* Starts a walk over the rows of *pplan and returns ValidatePlan's outcome; a refused plan's
 * walk has no rows. *pplan, its changes and aszMonth (the twelve month abbreviations, as for
 * BuildSchedule) must stay valid and unchanged during the walk. */
PlanOutcome StartPlanWalk(PLANWALK* pwalk, const PLAN* pplan, const char (*aszMonth)[4]);

/* Writes the walk's next rows, at most cMax, into aRows in payment order and returns how many
 * it wrote: 0 once every row has been made. Cannot fail. */
std::size_t NextPlanRows(PLANWALK* pwalk, PLANROW* aRows, std::size_t cMax);

/* What the loan of plan comes to with no changes, in plan's cents (its changes and choice are
 * not looked at): the baseline every plan of that loan and cents is compared with. Its own
 * comparison is with itself (nothing saved). One walk. Cannot fail. */
PLANSUMMARY SummarizeLoan(const PLAN& plan);

/* Walks plan once and returns what it comes to, compared with *psumBaseline, which must be
 * SummarizeLoan of the same loan in the same cents (null: the baseline is walked here, a second
 * walk). When pRows is not null, *pRows is replaced by the plan's rows, or emptied when the plan
 * is refused. plan's changes are read only during the call. Cannot fail, apart from
 * std::bad_alloc. */
PLANSUMMARY WalkPlan(const PLAN& plan, const PLANSUMMARY* psumBaseline,
                     std::vector<PLANPAYMENT>* pRows);

/* Walks plan and its baseline: WalkPlan(plan, nullptr, nullptr). */
PLANSUMMARY SummarizePlan(const PLAN& plan);

/* Writes the seven texts of pay, exactly as NextPlanRows writes them: table cents as
 * FormatAmount texts, lender's cents as their exact cents ("1234.56", "-0.05"); the date with
 * aszMonth as the schedule's rows under terms (the plan's loan's terms) write it. */
void FormatPlanRow(const PLANPAYMENT& pay, PlanCents cents, const char (*aszMonth)[4],
                   const LOANTERMS& terms, PLANROW* prow);

#endif

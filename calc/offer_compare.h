/* offer_compare.h: loan offers side by side, and whether refinancing pays.
 *
 * An offer (OFFER) is a loan as the window or a loan file holds it: the four quantities and
 * the target SolveLoan takes, the terms, the costs ComputeLoanCostFigures takes, the start
 * date and a name. Its plans (What If) are not part of an offer: offers are compared as
 * lenders quote them.
 *
 * Every figure is computed on the offer's lender's-cents schedule (the What If plan's
 * PlanCents::lender walk with no changes), in exact cents, as loan_costs.h's figures are:
 *   payment            the loan's payment rounded half away from zero to the cent;
 *   first total        principal and interest + mortgage insurance + escrow of payment 1;
 *   points and fees    points (below 0 a lender credit) + lender's fees;
 *   closing costs      points + lender's fees + other costs + prepaid interest;
 *   cost to month m    C(m) = closing costs + down payment + the payments 1 to m (principal,
 *                      interest and mortgage insurance; escrow is the home's, not the loan's,
 *                      and is left out) + the balance owed after payment m. C(0) is closing
 *                      costs + down payment + principal; past the loan's last row C stays at
 *                      its last value;
 *   cost to horizon    C(H);
 *   cheaper from       for every offer after the first: the first month m (1 to H) from
 *                      which C(m) stays below the first offer's C(m) through H, that is
 *                      one past the last month up to H where it is not below; none
 *                      (OFFER_NO_MONTH) when it is not below at H itself.
 * The horizon H is a number of payments; by default the shortest term among the offers,
 * a term being the rows of an offer's schedule (its N; N + 1 with a balloon at the start; an
 * accelerated loan's rows to its payoff).
 *
 * FREQUENCIES. Offers are set side by side payment by payment: "month m" is payment m of
 * each offer, whatever its frequency, and the horizon counts payments. Offers are monthly in
 * practice; a biweekly offer beside a monthly one is compared row for row, not by date.
 *
 * REFINANCE. The current loan after its payment K (0: before its first) refinanced by an
 * offer: the new loan is the offer with its principal replaced by the current loan's balance
 * after payment K (the base loan: an up-front premium of the offer is still financed on top,
 * and a down payment of the offer is dropped: there is no purchase), its other quantities
 * those of the offer as solved (its APR and number of payments), and its payment solved from
 * them whatever the offer's target. Its closing costs are paid in cash. The offer as given
 * need only solve: its own principal plays no part, so its own figures are not computed.
 *   old payment        principal, interest and mortgage insurance of the current loan's
 *                      payment K + 1; new payment likewise of the new loan's payment 1;
 *   monthly saving     old payment - new payment;
 *   simple break-even  closing costs / monthly saving, rounded up to whole months (0 when the
 *                      closing costs are 0 or a credit); none when there is no saving;
 *   full break-even    over the months m = 1 to T, T the shorter of the current loan's rows
 *                      left after K and the new loan's rows: the first m from which
 *                      new(m) = closing costs + the new loan's payments 1 to m + its balance
 *                      after m stays below old(m) = the current loan's payments K + 1 to
 *                      K + m + its balance after K + m, through T; none when new(T) >= old(T);
 *   interest left      the current loan's interest of payments K + 1 to its end; the new
 *                      loan's interest of all its payments (prepaid interest is a closing
 *                      cost, not counted here).
 * Payments of both loans are paired by number, as offers are.
 *
 * Pure: no platform, no locale, no state. Four offers of 360 payments and their comparison
 * take a few lender's-cents walks each (bench/offer_bench.cpp).
 */
#ifndef TAMRIX_OFFERCOMPARE_H
#define TAMRIX_OFFERCOMPARE_H

#include "calc/loan_costs.h"
#include "calc/loan_dates.h"
#include "calc/solve_loan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/* A month that is none: no month from which an offer is cheaper, no break-even. */
#define OFFER_NO_MONTH UINT32_MAX

/* The most offers compared at once: the window's loan and three files. */
#define OFFER_MAX 4

struct OFFER {
    std::string strName;
    /* The four quantities as SolveLoan takes them (principal, APR, payments, payment), the
     * principal the typed one (the base loan is price - down when the costs give a down
     * payment), the target's own value ignored. */
    double adValue[4];
    LoanTarget target;
    /* The APR's decimal text as typed ("6.125"), which the lender's cents use; empty: the
     * shortest text of the APR, as for a solved APR (always so when the APR is the target). */
    std::string strApr;
    LOANTERMS terms;
    LOANCOSTS costs;
    uint8_t ucStartMonth;
    uint16_t usStartYear;
    uint8_t ucStartDay;
};

enum class OfferOutcome : uint8_t {
    ok,
    costsRefused,    /* CheckLoanCosts found a fault: OFFERFIGURES::check names it */
    principalTarget, /* the principal is the target beside a down payment or an up-front
                      * premium, which make the principal (the window refuses it likewise) */
    loanRefused,     /* SolveLoan refused the loan: OFFERFIGURES::res says why */
    figuresFailed,   /* the lender's-cents schedule refused the loan, no disclosed rate was
                      * found, or a cost left the range of 64-bit cents */
};

/* One offer's figures; amounts in cents. Meaningful only when outcome is ok (res and check
 * are filled as far as the offer got). */
struct OFFERFIGURES {
    std::string strName; /* the offer's */
    OfferOutcome outcome;
    LOANCOSTSCHECK check;
    LOANRESULT res;          /* the loan as solved */
    LOANCOSTFIGURES figures; /* the disclosed figures */
    int64_t llPrincipal;     /* the loan computed: base + financed premium */
    double dApr;             /* the note rate, percent */
    int64_t llPointsAndFees;
    int64_t llClosingCosts;
    int64_t llDownPayment;
    int64_t llPayment;
    int64_t llFirstTotal; /* payment 1 with mortgage insurance and escrow */
    double dDisclosedApr; /* percent */
    double dAprc;         /* percent */
    int64_t llInFiveYears;
    uint32_t ulRows; /* the term: rows of the lender's-cents schedule */
    /* C(m) for m = 0 to ulRows (see above). */
    std::vector<int64_t> allCost;
    /* The rows' principal, interest and mortgage insurance, payment m at [m - 1]; their
     * interest likewise; the balance after each. */
    std::vector<int64_t> allPaid;
    std::vector<int64_t> allInterest;
    std::vector<int64_t> allBalance;
    /* Set by the comparison: */
    int64_t llCostToHorizon;
    uint32_t ulCheaperFrom; /* OFFER_NO_MONTH: none (always for the first offer) */
};

struct OFFERCOMPARISON {
    uint32_t ulHorizon; /* payments; 0 when no offer was computed */
    std::vector<OFFERFIGURES> aOffers;
};

/* Solves offer as the window solves a loan with costs (the base loan, the up-front premium
 * financed on top) and stops: res and the outcome are set (*pdBase the base loan), no figure.
 * The refinance takes the offer so, for only its APR and term play a part. */
OFFERFIGURES SolveOffer(const OFFER& offer, double* pdBase);

/* Solves offer, computes its disclosed figures and its lender's-cents rows; the comparison's
 * two fields are left for CompareAtHorizon (C(ulRows), none). Cannot fail apart from
 * std::bad_alloc: a refusal is the outcome. */
OFFERFIGURES ComputeOffer(const OFFER& offer);

/* C(m) of an offer that is ok, m any month (past its term: its last value). */
int64_t OfferCostTo(const OFFERFIGURES& fig, uint32_t ulMonth);

/* The shortest term among the offers that are ok; 0 when none is. */
uint32_t ShortestOfferTerm(const OFFERCOMPARISON& cmp);

/* Sets the horizon (0: ShortestOfferTerm) and, for every offer, its cost to the horizon and
 * the month from which it is cheaper than the first offer (none when either is not ok). Walks
 * each offer's costs once up to the horizon or its term, whichever is shorter. */
void CompareAtHorizon(OFFERCOMPARISON* pcmp, uint32_t ulHorizon);

/* ComputeOffer of each offer (cOffers at most OFFER_MAX is what the window shows; any number
 * is computed), then CompareAtHorizon. */
OFFERCOMPARISON CompareOffers(const OFFER* aOffers, std::size_t cOffers, uint32_t ulHorizon);

enum class RefinanceOutcome : uint8_t {
    ok,
    currentRefused, /* the current loan is not ok: REFINANCE::current says why */
    offerRefused,   /* the offer as given does not solve: REFINANCE::offer says why */
    nothingOwed,    /* payment K is the current loan's last or beyond: nothing to refinance */
    newLoanRefused, /* the offer on the balance is not ok: REFINANCE::refinanced says why */
};

struct REFINANCE {
    RefinanceOutcome outcome;
    uint32_t ulAt; /* K */
    OFFERFIGURES current;
    OFFERFIGURES offer;      /* SolveOffer's only: its principal is replaced, so its own figures
                              * are none of the refinance's */
    OFFERFIGURES refinanced; /* the new loan */
    /* Amounts in cents; meaningful only when ok. */
    int64_t llBalance;
    int64_t llOldPayment;
    int64_t llNewPayment;
    int64_t llMonthlySaving;
    int64_t llClosingCosts;
    uint32_t ulBreakEvenSimple; /* months; OFFER_NO_MONTH: none */
    uint32_t ulBreakEvenFull;   /* months; OFFER_NO_MONTH: none */
    uint32_t ulMonthsCompared;  /* T */
    int64_t llInterestLeftOld;
    int64_t llInterestLeftNew;
};

/* How many of the first ulRows payments of offer fall on or before today, by their row
 * dates (a monthly row, dated in its month alone, on the month's first day): K for a
 * refinance whose default is the next payment from today, K + 1. */
uint32_t OfferPaymentsDueBy(const OFFER& offer, uint32_t ulRows, const LOANDATE& today);

/* The new loan of a refinance: offer as solved (res, from ComputeOffer), on llBalance cents.
 * No down payment; the target is the payment. */
OFFER RefinancedOffer(const OFFER& offer, const LOANRESULT& res, int64_t llBalance);

/* current refinanced after its payment ulAt by offer (see above). Cannot fail apart from
 * std::bad_alloc: a refusal is the outcome. */
REFINANCE ComputeRefinance(const OFFER& current, uint32_t ulAt, const OFFER& offer);

#endif

/* loan_costs.h: what a home loan costs beyond its principal and interest, and the figures a
 * lender discloses for it.
 *
 * LOANCOSTS is part of the loan, like its terms: the home's price and down payment, discount
 * points and fees paid at closing, prepaid interest, mortgage insurance (monthly or up front)
 * and the escrow of property tax, homeowner's insurance and association dues. All zero by
 * default, and a loan with no costs is computed, shown, saved and printed as it always was.
 *
 * The figures (LOANCOSTFIGURES) are computed on the lender's-cents schedule of the loan (the
 * What If plan's PlanCents::lender walk with no changes: each payment and each period's interest
 * rounded to the cent), as lenders' forms are, and are exact in cents:
 *   amount financed    = principal - prepaid finance charges
 *                        (points, lender's fees, prepaid interest, a financed up-front premium);
 *   finance charge     = all interest + all mortgage insurance + prepaid finance charges;
 *   total of payments  = principal and interest + mortgage insurance + points + lender's fees
 *                        + other costs + prepaid interest;
 *   total interest %   = (all interest + prepaid interest) / principal x 100;
 *   in five years      = principal, interest and mortgage insurance of payments 1 to 5 x p
 *                        (p payments a year) + points + lender's fees + other costs + prepaid
 *                        interest; and the principal repaid by then;
 *   closing costs      = points + lender's fees + other costs + prepaid interest;
 *   cash to close      = closing costs + down payment;
 *   disclosed APR (US) = i x p, i the period rate at which the payments of principal, interest
 *                        and mortgage insurance, payment k discounted over k periods (k - 1
 *                        when paid at the start of periods, a balloon at its own row), equal
 *                        the amount financed;
 *   APRC (EU)          = (1 + i)^p - 1 of the same i.
 * The rate i is found by the loan arithmetic's one rate solver (SolveStreamRate), over the
 * rows actually paid (an accelerated loan's up to its payoff). When nothing but the loan's own
 * interest is charged for it (no prepaid finance charge, no mortgage insurance), i is the
 * loan's period rate, which the cents its payments are rounded to do not change.
 *
 * Mortgage insurance is charged with payments 1 to m. Under 78 % or 80 %, m is the first row
 * whose balance left (in lender's cents) is at or below that share of the price, compared in
 * whole cents (balance x 100 <= 78 x price), and never past the middle payment ceil(N / 2),
 * N counting the interest-only payments (an accelerated loan's N as typed); when the
 * principal starts at or below the share, none at all. Under midpoint m = ceil(N / 2);
 * under never, every regular payment. A balloon's own row at the start carries neither
 * mortgage insurance nor escrow.
 *
 * Amounts are taken in cents (rounded half away from zero). What a year's amount (or 12 x a
 * month's) comes to with each payment is it over the payments a year, rounded half away from
 * zero to the cent; a percent (points, the premium, the insurance's and the tax's rates) is
 * taken exactly from its shortest decimal text and the result rounded likewise.
 *
 * Pure: no platform, no locale, no state.
 */
#ifndef TAMRIX_LOANCOSTS_H
#define TAMRIX_LOANCOSTS_H

#include "calc/what_if.h"

#include <cstdint>
#include <vector>

/* When monthly mortgage insurance stops. */
enum class LoanMiEnd : uint8_t {
    automatic, /* 78 when the home's price is known, midpoint without it */
    at78,      /* after the first row whose balance left is at or below 78 % of the price */
    at80,      /* likewise at 80 % */
    midpoint,  /* after payment ceil(N / 2) */
    never,     /* with every payment */
};

struct LOANCOSTS {
    double dPrice = 0.0;           /* the home's price (original value); 0: not known */
    bool fDown = false;            /* a down payment is given: the principal is price - down */
    double dDown = 0.0;            /* the down payment */
    double dPoints = 0.0;          /* discount points, percent of the principal; below 0 a
                                    * lender credit */
    double dLenderFees = 0.0;      /* origination, application, underwriting */
    double dOtherCosts = 0.0;      /* appraisal, credit report, title: not finance charges */
    double dPrepaidInterest = 0.0; /* interest for the days before the first period */
    double dMiMonthly = 0.0;       /* mortgage insurance, an amount a month, or */
    double dMiRate = 0.0;          /* a yearly percent of the principal */
    LoanMiEnd miEnd = LoanMiEnd::automatic;
    double dMiUpfront = 0.0; /* up-front premium, percent of the base loan, financed */
    double dTax = 0.0;       /* property tax, an amount a year, or */
    double dTaxRate = 0.0;   /* a percent of the price a year */
    double dInsurance = 0.0; /* homeowner's insurance, an amount a year */
    double dHoa = 0.0;       /* association dues, an amount a month */
};

/* Whether costs are the defaults in every field (no cost at all). */
bool LoanCostsAreNone(const LOANCOSTS& costs);

/* The field a refusal names. */
enum class LoanCostField : uint8_t {
    price,
    down,
    points,
    lenderFees,
    otherCosts,
    prepaidInterest,
    mi,
    miRate,
    miEnd,
    miUpfront,
    tax,
    taxRate,
    insurance,
    hoa,
};

enum class LoanCostsFault : uint8_t {
    none,
    notFinite,         /* an amount or percent is infinite or not a number */
    negative,          /* an amount or percent below 0 (points excepted) */
    pointsTooHigh,     /* points of 100 or more */
    downWithoutPrice,  /* a down payment with no price */
    downNotBelowPrice, /* a down payment at or above the price */
    miEndNeedsPrice,   /* an end at 78 % or 80 % with no price */
    miTwice,           /* both an amount a month and a yearly percent */
    taxTwice,          /* both a tax amount and a tax rate */
    taxRateNeedsPrice, /* a tax rate with no price */
    upfrontTooHigh,    /* an up-front premium of 100 % or more */
};

struct LOANCOSTSCHECK {
    LoanCostsFault fault;
    LoanCostField field; /* meaningful when fault is not none */
};

/* The first fault of costs, in the order of LoanCostsFault, fields in LoanCostField's order. */
LOANCOSTSCHECK CheckLoanCosts(const LOANCOSTS& costs);

/* The refusal's message in English, marked for the catalogues (context "LoanCosts"): one
 * sentence that names the field and says what it takes, for example "The down payment must be
 * below the home's price." Null for none. */
const char* LoanCostsFaultMessage(const LOANCOSTSCHECK& check);

/* The base loan: the typed principal, or price - down with a down payment. */
double LoanBaseAmount(double dTypedPrincipal, const LOANCOSTS& costs);

/* The up-front premium of a base loan, rounded to the cent (not a number when it does not
 * fit in cents), and the principal the loan is computed with: base + premium, dBase itself
 * when there is no premium. */
double LoanUpfrontPremium(double dBase, const LOANCOSTS& costs);
double LoanFinancedPrincipal(double dBase, const LOANCOSTS& costs);

/* A span of payments whose parts stay the same (the projected payments). The last payment's
 * adjustment that clears the balance (an accelerated loan's short last payment too) starts no
 * span of its own, the span before it shows the regular payment; a balloon (the payment and
 * the balloon at the end, the balloon's own row at the start) is always a span of its own. */
struct LOANCOSTSPAN {
    uint32_t ulFrom; /* first payment, from 1 */
    uint32_t ulTo;   /* last payment */
    int64_t llPrincipalInterest;
    int64_t llMortgageInsurance;
    int64_t llEscrow; /* tax + insurance + dues */
    int64_t llTotal;
};

/* Every figure in cents unless named otherwise. */
struct LOANCOSTFIGURES {
    bool fOk; /* false: the lender's-cents schedule refused the loan or no rate was found; the
               * rest is then meaningless */
    uint16_t usPaymentsPerYear;
    int64_t llPrincipal;      /* the loan computed: base + financed premium */
    int64_t llUpfrontPremium; /* the financed premium */
    int64_t llDownPayment;
    int64_t llPoints; /* below 0 a lender credit */
    int64_t llLenderFees;
    int64_t llOtherCosts;
    int64_t llPrepaidInterest;
    int64_t llPrepaidFinanceCharges;
    int64_t llAmountFinanced;
    int64_t llFinanceCharge;
    int64_t llTotalOfPayments;
    int64_t llTotalInterest; /* of the schedule, without prepaid interest */
    double dTotalInterestPercentage;
    int64_t llInFiveYears;
    int64_t llInFiveYearsPrincipal;
    int64_t llClosingCosts;
    int64_t llCashToClose;
    uint32_t ulMiPayments; /* how many payments carry mortgage insurance */
    int64_t llMiPerPayment;
    int64_t llMiTotal;
    int64_t llTaxPerPayment;
    int64_t llInsurancePerPayment;
    int64_t llHoaPerPayment;
    int64_t llEscrowPerPayment; /* the three above */
    uint32_t ulPayments;        /* the regular payments made, which carry the escrow: N, an
                                 * accelerated loan's rows to its payoff; a balloon's own
                                 * row at the start is not one */
    double dDisclosedApr;       /* percent */
    double dAprc;               /* percent */
    std::vector<LOANCOSTSPAN> aProjected;
};

/* The figures of loan (as SolveLoan computed it, principal already base + premium) under
 * costs, which CheckLoanCosts found sound; dBase is the base loan (for the premium). Two
 * walks of the schedule at most, and one rate solve. With no costs the disclosed APR is the
 * period rate x p and the APRC the effective annual rate. */
LOANCOSTFIGURES ComputeLoanCostFigures(const PLANLOAN& loan, const LOANCOSTS& costs, double dBase);

/* What row ulRow (from 1) of the loan carries beyond principal and interest, in cents: the
 * mortgage insurance of rows 1 to ulMiPayments and the escrow of rows 1 to ulPayments; 0 for
 * any other row and for figures that are not fOk. */
void LoanCostRowCharges(const LOANCOSTFIGURES& figures, uint32_t ulRow, int64_t* pllMi,
                        int64_t* pllEscrow);

#endif

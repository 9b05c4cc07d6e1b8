/* cost_options.h: tamrix-calc's options for what a home loan costs beyond its principal and
 * interest (loan_costs.h).
 *
 * --price, --down, --points, --lender-fees, --other-costs, --prepaid-interest, --mi,
 * --mi-rate, --mi-end, --mi-upfront, --tax, --tax-rate, --insurance and --hoa, one for each
 * field of LOANCOSTS and in the order of LoanCostField, so that a refusal of CheckLoanCosts
 * names the option at fault. Reads only; the parser (arguments.cpp) matches the options and
 * turns a message into its usage error.
 */
#ifndef TAMRIX_CALC_COST_OPTIONS_H
#define TAMRIX_CALC_COST_OPTIONS_H

#include "calc/loan_costs.h"

#include <string>

/* The number of cost options. */
constexpr int cCostOptions = 14;

/* The options' names, option k setting the field LoanCostField(k). */
extern const char* const apszCostOption[cCostOptions];

/* Reads the value of option k into *pcosts: every amount and percent with the reader of the
 * other numbers (ParseTypedNumber), --mi-end as 78, 80, midpoint or never; --down also sets
 * fDown. Whether the value fits (its sign, its range) is CheckCostOptions's to say. Returns
 * the usage error's message, quoting the value, or an empty string. Throws only
 * std::bad_alloc. */
std::string ReadCostOption(int k, const char* pszValue, LOANCOSTS* pcosts);

/* What a command line asks of costs beside the rest of it. */
struct COSTREQUEST {
    bool afGiven[cCostOptions]; /* which cost options were given */
    bool fPrincipalGiven;       /* --principal */
    bool fSolvePrincipal;       /* --solve principal */
    bool fPlan;                 /* a What If change or --cents lender */
};

/* The usage error of costs that do not fit, or an empty string: a plan beside any cost, a
 * principal typed or solved beside --down, --mi-upfront beside --solve principal, then the
 * fault CheckLoanCosts finds, its message led by the option it names. Throws only
 * std::bad_alloc. */
std::string CheckCostOptions(const LOANCOSTS& costs, const COSTREQUEST& req);

/* Whether any cost option was given. */
bool AnyCostOption(const COSTREQUEST& req);

#endif

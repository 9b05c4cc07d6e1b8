/* loan_file_keys.h: the words of the loan file that its writer and its reader share (see
 * loan_file.h). Private to files/. */
#ifndef TAMRIX_LOANFILEKEYS_H
#define TAMRIX_LOANFILEKEYS_H

#include "calc/loan_costs.h"
#include "calc/what_if.h"

/* The keys of the four quantities and the target's words, in LoanTarget's order. */
inline constexpr const char* apszLoanFileQuantity[4] = {"principal", "apr", "months", "payment"};

/* The keys of the costs' amounts and percents, in LoanCostField's order; miEnd, a word, is
 * null here. */
inline constexpr const char* apszLoanFileCost[14] = {
    "price",  "down",  "points",    "lenderFees", "otherCosts", "prepaidInterest", "mi",
    "miRate", nullptr, "miUpfront", "tax",        "taxRate",    "insurance",       "hoa"};

/* The words of a change's kind, in PlanChangeKind's order. */
inline constexpr const char* apszLoanFileChangeKind[4] = {"extra", "yearly", "lump", "rate"};

/* The words of the mortgage insurance's end, in LoanMiEnd's order ("automatic" is never
 * written: it is the default). */
inline constexpr const char* apszLoanFileMiEnd[5] = {"automatic", "78", "80", "midpoint", "never"};

/* The field of costs that the key k of apszLoanFileCost names (k other than miEnd). */
inline double* LoanFileCostField(LOANCOSTS* pcosts, int k) {
    double* const apd[14] = {&pcosts->dPrice,      &pcosts->dDown,       &pcosts->dPoints,
                             &pcosts->dLenderFees, &pcosts->dOtherCosts, &pcosts->dPrepaidInterest,
                             &pcosts->dMiMonthly,  &pcosts->dMiRate,     nullptr,
                             &pcosts->dMiUpfront,  &pcosts->dTax,        &pcosts->dTaxRate,
                             &pcosts->dInsurance,  &pcosts->dHoa};
    return apd[k];
}

#endif

/* cost_options.cpp: tamrix-calc's cost options (see cost_options.h). */
#include "tools/tamrix-calc/cost_options.h"

#include "calc/typed_number.h"

#include <cstring>

// Turns the text of one cost option into a field of LOANCOSTS, then judges whether the costs agree
// with each other and with the rest of the command line. The index k ties the two steps together:
// this table, the field table and LoanCostField share one order, so the field of a fault is also
// the place of its option's name. ReadCostOption looks at one value's text alone, while
// CheckCostOptions needs the whole line read first.
const char* const apszCostOption[cCostOptions] = {
    "--price",     "--down",    "--points", "--lender-fees", "--other-costs", "--prepaid-interest",
    "--mi",        "--mi-rate", "--mi-end", "--mi-upfront",  "--tax",         "--tax-rate",
    "--insurance", "--hoa"};

namespace {

/* The field option k sets, every one but --mi-end a number. */
double* NumberField(int k, LOANCOSTS* pcosts) {
    // Same order as apszCostOption; the null at place 8 (--mi-end) is what sends ReadCostOption to
    // the word reader. k must be 0 to 13, as nothing here checks it.
    double* const apd[cCostOptions] = {
        &pcosts->dPrice,      &pcosts->dDown,       &pcosts->dPoints,
        &pcosts->dLenderFees, &pcosts->dOtherCosts, &pcosts->dPrepaidInterest,
        &pcosts->dMiMonthly,  &pcosts->dMiRate,     nullptr,
        &pcosts->dMiUpfront,  &pcosts->dTax,        &pcosts->dTaxRate,
        &pcosts->dInsurance,  &pcosts->dHoa};
    return apd[k];
}

// The match is exact, case included, so "Never" and "78.0" are refused; *pend is left as it was on
// a refusal.
bool MiEndOfWord(const char* psz, LoanMiEnd* pend) {
    static const struct {
        const char* pszWord;
        LoanMiEnd end;
    } aWord[4] = {{"78", LoanMiEnd::at78},
                  {"80", LoanMiEnd::at80},
                  {"midpoint", LoanMiEnd::midpoint},
                  {"never", LoanMiEnd::never}};
    for (const auto& w : aWord) {
        if (std::strcmp(psz, w.pszWord) == 0) {
            *pend = w.end;
            return true;
        }
    }
    return false;
}

} // namespace

std::string ReadCostOption(int k, const char* pszValue, LOANCOSTS* pcosts) {
    const std::string strOption = apszCostOption[k];
    double* const pd = NumberField(k, pcosts);
    if (pd == nullptr) {
        if (!MiEndOfWord(pszValue, &pcosts->miEnd)) {
            return strOption + " needs 78, 80, midpoint or never, not '" + pszValue + "'";
        }
        return "";
    }
    if (!ParseTypedNumber(pszValue, pd)) {
        return strOption + " needs a finite number, not '" + pszValue + "'";
    }
    // A down payment of 0 still counts as one, so a flag records it rather than the amount.
    if (pd == &pcosts->dDown) {
        pcosts->fDown = true;
    }
    return "";
}

bool AnyCostOption(const COSTREQUEST& req) {
    for (const bool fGiven : req.afGiven) {
        if (fGiven) {
            return true;
        }
    }
    return false;
}

std::string CheckCostOptions(const LOANCOSTS& costs, const COSTREQUEST& req) {
    const int kDown = static_cast<int>(LoanCostField::down);
    const int kUpfront = static_cast<int>(LoanCostField::miUpfront);
    // Clashes between options come before the values' own faults: --extra beside an unfit --price
    // reports the clash.
    if (req.fPlan && AnyCostOption(req)) {
        return "the costs (--price, --points, --mi and the others) are not taken by a What If "
               "plan (--extra, --yearly, --lump, --rate or --cents lender); give one or the "
               "other";
    }
    if (req.afGiven[kDown] && req.fSolvePrincipal) {
        return "--down gives the principal (the price less the down payment); solve another "
               "quantity than the principal";
    }
    if (req.afGiven[kDown] && req.fPrincipalGiven) {
        return "--down gives the principal (the price less the down payment); leave out "
               "--principal";
    }
    if (req.afGiven[kUpfront] && req.fSolvePrincipal) {
        return "--mi-upfront adds a premium to a principal given, not to one --solve principal "
               "computes";
    }
    const LOANCOSTSCHECK check = CheckLoanCosts(costs);
    if (check.fault == LoanCostsFault::none) {
        return "";
    }
    const char* const pszMessage = LoanCostsFaultMessage(check);
    // A null message needs the fallback words, since a null pointer cannot be appended to a
    // std::string.
    return std::string(apszCostOption[static_cast<int>(check.field)]) + ": " +
           (pszMessage != nullptr ? pszMessage : "the value does not fit");
}

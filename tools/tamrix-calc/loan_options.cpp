/* loan_options.cpp: tamrix-calc's loan files (see loan_options.h). */
#include "tools/tamrix-calc/loan_options.h"

#include "calc/typed_number.h"
#include "tools/tamrix-calc/cost_options.h"

#include <string>

namespace {

/* The change as its option's value would give it: "100@3-9", "1000@12/2030", "5000@8",
 * "4.50@12". */
std::string ChangeValueText(const LOANFILECHANGE& fchg) {
    const PLANCHANGE& chg = fchg.change;
    // A rate keeps the text it was typed with, so 4.50 does not come back as 4.5 in a message.
    const std::string strAmount = chg.kind == PlanChangeKind::newRate && !fchg.strApr.empty()
                                      ? fchg.strApr
                                      : LoanFileNumberText(chg.dAmount);
    switch (chg.kind) {
    case PlanChangeKind::monthlyExtra:
        // A last payment of 0 means none was named, so 100 from payment 3 reads "100@3", without
        // the dash.
        return strAmount + "@" + std::to_string(chg.ulFirst) +
               (chg.ulLast != 0 ? "-" + std::to_string(chg.ulLast) : std::string());
    case PlanChangeKind::yearlyExtra:
        return strAmount + "@" + std::to_string(chg.ucMonth) +
               (chg.fFromYear ? "/" + std::to_string(chg.usFromYear) : std::string());
    case PlanChangeKind::lumpSum:
    case PlanChangeKind::newRate:
        break;
    }
    return strAmount + "@" + std::to_string(chg.ulFirst);
}

// Indexed by a change's kind, so the order must stay that of PlanChangeKind.
const char* const apszChangeOption[4] = {"--extra", "--yearly", "--lump", "--rate"};

// The flags stand in the order LOANFILEGIVEN lists for afTerm. The flag decides, not the value, so
// a term typed with its default value still overrides the file's.
void TakeTerms(const LOANTERMS& terms, const bool* afGiven, LOANTERMS* pterms) {
    if (!afGiven[0]) {
        pterms->usPaymentsPerYear = terms.usPaymentsPerYear;
    }
    if (!afGiven[1]) {
        pterms->usCompounding = terms.usCompounding;
    }
    if (!afGiven[2]) {
        pterms->fAtStart = terms.fAtStart;
    }
    if (!afGiven[3]) {
        pterms->dBalloon = terms.dBalloon;
    }
    if (!afGiven[4]) {
        pterms->ulInterestOnly = terms.ulInterestOnly;
    }
    if (!afGiven[5]) {
        pterms->fAccelerated = terms.fAccelerated;
    }
}

/* The file's costs where no cost option was given; true when the file gave any. */
bool TakeCosts(const LOANCOSTS& costs, bool* afGiven, LOANCOSTS* pcosts) {
    bool fAny = false;
    // A copy, because the table below holds pointers to non-const doubles, which the const
    // reference cannot give.
    LOANCOSTS file = costs;
    for (int k = 0; k < cCostOptions; ++k) {
        if (afGiven[k]) {
            continue;
        }
        bool fGiven = false;
        switch (static_cast<LoanCostField>(k)) {
        case LoanCostField::down:
            // The flag travels with the amount, so a down payment of 0 in the file still counts as
            // given.
            pcosts->fDown = file.fDown;
            pcosts->dDown = file.dDown;
            fGiven = file.fDown;
            break;
        case LoanCostField::miEnd:
            pcosts->miEnd = file.miEnd;
            // Automatic is the state of a file that chose no end, so it does not count as a cost.
            fGiven = file.miEnd != LoanMiEnd::automatic;
            break;
        default: {
            // A change in the number of options stops the build here until both tables are brought
            // into line. Their null entry is never dereferenced, as miEnd has its own case above.
            static_assert(cCostOptions == 14);
            double* const apdFile[cCostOptions] = {
                &file.dPrice,      &file.dDown,       &file.dPoints,
                &file.dLenderFees, &file.dOtherCosts, &file.dPrepaidInterest,
                &file.dMiMonthly,  &file.dMiRate,     nullptr,
                &file.dMiUpfront,  &file.dTax,        &file.dTaxRate,
                &file.dInsurance,  &file.dHoa};
            double* const apdOpt[cCostOptions] = {
                &pcosts->dPrice,      &pcosts->dDown,       &pcosts->dPoints,
                &pcosts->dLenderFees, &pcosts->dOtherCosts, &pcosts->dPrepaidInterest,
                &pcosts->dMiMonthly,  &pcosts->dMiRate,     nullptr,
                &pcosts->dMiUpfront,  &pcosts->dTax,        &pcosts->dTaxRate,
                &pcosts->dInsurance,  &pcosts->dHoa};
            *apdOpt[k] = *apdFile[k];
            // A zero amount is copied but not marked as given, so a file whose costs are all zero
            // can still be used with a What If plan.
            fGiven = *apdFile[k] != 0.0;
            break;
        }
        }
        // Written into the caller's array, where the later check of the costs finds it.
        afGiven[k] = fGiven;
        fAny = fAny || fGiven;
    }
    return fAny;
}

} // namespace

std::string TakeLoanFile(const LOANFILE& loan, const char* pszFile, int iPlan, bool fPlanGiven,
                         LOANFILEGIVEN given, OPTIONS* popt) {
    // Checked before *popt is touched. Without --plan a number past the end is no error: the file
    // simply has no such plan to give.
    if (fPlanGiven && iPlan > static_cast<int>(loan.aPlans.size())) {
        return "--plan " + std::to_string(iPlan) + ": the loan file '" + pszFile + "' holds " +
               std::to_string(loan.aPlans.size()) + " What If plan" +
               (loan.aPlans.size() == 1 ? "" : "s");
    }
    popt->strLoanName = loan.strName;
    if (!popt->fTargetGiven) {
        popt->fTargetGiven = true;
        popt->sTarget = loan.sTarget;
    }
    TakeTerms(loan.terms, given.afTerm, &popt->terms);
    // The costs must be taken before the quantities, because the loop below skips the principal
    // when costs.fDown is set, whether by the file or by the command line. fCosts is only ever
    // raised here, so costs typed on the command line stay in force.
    if (TakeCosts(loan.costs, given.afCost, &popt->costs)) {
        popt->fCosts = true;
    }
    for (int q = 0; q < 4; ++q) {
        const std::string& str = loan.astrQuantity[q];
        /* A down payment gives the principal, whatever the field showed. */
        if (popt->afGiven[q] || str.empty() || (q == LOAN_TARGET_PRINCIPAL && popt->costs.fDown)) {
            continue;
        }
        /* The reader took the text as the fields do. */
        if (q == LOAN_TARGET_MONTHS ? !ParseTypedWholeNumber(str.c_str(), &popt->adValue[q])
                                    : !ParseTypedNumber(str.c_str(), &popt->adValue[q])) {
            return "the loan file '" + std::string(pszFile) + "' holds '" + str +
                   "', which is no number";
        }
        // From here on the file's quantity counts as if it had been typed.
        popt->afGiven[q] = true;
        if (q == LOAN_TARGET_APR) {
            popt->strApr = TypedDecimalText(str.c_str());
        }
    }
    // The date is taken whole or not at all, so a typed start never mixes with the file's day.
    if (!popt->fStartGiven && loan.fStart) {
        popt->fStartGiven = true;
        popt->ucStartMonth = loan.ucStartMonth;
        popt->usStartYear = loan.usStartYear;
        popt->ucStartDay = loan.ucStartDay;
    }
    // With no plan to take, the command line's own changes stay as they are.
    if (iPlan < 1 || iPlan > static_cast<int>(loan.aPlans.size())) {
        return "";
    }
    // Plans are numbered from 1, so --plan 2 is aPlans[1].
    const LOANFILEPLAN& plan = loan.aPlans[static_cast<std::size_t>(iPlan - 1)];
    popt->strPlanName = plan.strName;
    // No flag tells whether this was typed: payment, the default, yields to the plan's choice, and
    // any other value stands.
    if (popt->keep == PlanKeep::payment) {
        popt->keep = plan.keep;
    }
    if (!given.fCents) {
        popt->cents = plan.cents;
    }
    std::vector<CHANGEOPTION> changes;
    for (const LOANFILECHANGE& fchg : plan.aChanges) {
        // The empty braces leave pszValue null, by which PrintChangeAtFault knows that a change
        // came from the loan file and prints strValue instead.
        CHANGEOPTION chg{};
        chg.change = fchg.change;
        // The change owns its rate's text; PlanChangesOf points pszApr at this string when the
        // plan is made.
        chg.strApr = fchg.strApr;
        chg.pszOption = apszChangeOption[static_cast<int>(fchg.change.kind)];
        chg.strValue = ChangeValueText(fchg);
        changes.push_back(std::move(chg));
    }
    // The command line adds to the file's changes and does not replace them. With two in the file
    // and one typed, the typed one is change 3, the number a refusal would report.
    for (CHANGEOPTION& chg : popt->changes) {
        changes.push_back(std::move(chg));
    }
    popt->changes = std::move(changes);
    return "";
}

LOANFILE LoanFileOfOptions(const OPTIONS& opt) {
    LOANFILE loan;
    loan.strName = opt.strLoanName;
    loan.sTarget = opt.sTarget;
    for (int q = 0; q < 4; ++q) {
        // The quantity to be solved stays empty, which TakeLoanFile reads as not given when the
        // file is loaded again.
        if (!opt.afGiven[q]) {
            continue;
        }
        // A typed APR too long for a field of the file is written from its number instead.
        const bool fAprText =
            q == LOAN_TARGET_APR && !opt.strApr.empty() && opt.strApr.size() <= LOANFILE_MAX_FIELD;
        loan.astrQuantity[q] = fAprText ? opt.strApr : LoanFileNumberText(opt.adValue[q]);
    }
    // main fills in today's month and year before this call when no start was given, so the file
    // fixes that date and later runs do not drift.
    loan.fStart = true;
    loan.ucStartMonth = opt.ucStartMonth;
    loan.usStartYear = opt.usStartYear;
    loan.ucStartDay = opt.ucStartDay;
    loan.terms = opt.terms;
    loan.costs = opt.costs;
    // Lender's cents alone are enough for a plan, which then has no changes; with everything at
    // its default the file holds none.
    if (!opt.changes.empty() || opt.keep != PlanKeep::payment || opt.cents != PlanCents::table) {
        LOANFILEPLAN plan;
        plan.strName = opt.strPlanName;
        plan.keep = opt.keep;
        plan.cents = opt.cents;
        for (const CHANGEOPTION& chg : opt.changes) {
            LOANFILECHANGE fchg{chg.change, chg.strApr};
            // Cleared so that the returned loan keeps no pointer into another object's text;
            // strApr carries the rate's digits.
            fchg.change.pszApr = nullptr;
            plan.aChanges.push_back(std::move(fchg));
        }
        loan.aPlans.push_back(std::move(plan));
    }
    return loan;
}

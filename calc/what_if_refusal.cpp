/* what_if_refusal.cpp: why a What If plan is refused, in the program's words. */
#include "calc/what_if_refusal.h"

#include "base/TamrixRC.h"
#include "calc/solve_loan.h"

namespace {

// Turns the result of a plan's check into a message id and finds the change that caused it.
// CheckPlan first holds each new rate against the loan's floor, then runs ValidatePlan on the
// whole plan; PlanMessage translates a refusal, and shortened copies of the plan locate it.
unsigned PlanMessage(PlanOutcome outcome, const PLAN& plan) {
    switch (outcome) {
    case PlanOutcome::ok:
        return 0;
    case PlanOutcome::malformed:
        return plan.loan.dMonths < 1.0 ? IDS_MSG_PLAN_NOPAYMENTS : IDS_MSG_PLAN_APRDIGITS;
    case PlanOutcome::negativeAmount:
        return IDS_MSG_PLAN_NEGATIVE;
    case PlanOutcome::changeAfterEnd:
        return IDS_MSG_PLAN_AFTEREND;
    case PlanOutcome::twoRatesOnOnePayment:
        return IDS_MSG_PLAN_TWORATES;
    case PlanOutcome::paymentTooLow:
        return IDS_MSG_PLAN_PAYLOW;
    case PlanOutcome::tooManyRows:
        return IDS_MSG_PLAN_TOOMANYROWS;
    case PlanOutcome::notFinite:
        break;
    }
    return IDS_MSG_PLAN_NOTFINITE;
}

} // namespace

bool NewAprTooLow(double dApr, const LOANTERMS& terms) {
    // Written as a negated greater-than so that a NaN rate, which compares false, counts as too
    // low as well.
    return !(dApr > AprFloorNamed(terms));
}

PLANREFUSAL CheckPlan(const PLAN& plan) {
    const LOANTERMS& terms = plan.loan.terms;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        if (chg.kind == PlanChangeKind::newRate && NewAprTooLow(chg.dAmount, terms)) {
            /* The floor named as the loan's own refusal names it. */
            const double dMinApr = AprFloorNamed(terms);
            return {PlanOutcome::malformed,
                    dMinApr == LOAN_MIN_APR ? unsigned{IDS_MSG_PLAN_RATELOW}
                                            : unsigned{IDS_MSG_PLAN_RATEFLOOR},
                    i + 1, dMinApr};
        }
    }
    const PlanOutcome outcome = ValidatePlan(plan);
    if (outcome == PlanOutcome::ok) {
        return {outcome, 0, 0};
    }
    PLANREFUSAL refusal = {outcome, PlanMessage(outcome, plan), 0};
    PLAN planPart = plan;
    // Grows the plan by one change at a time until the same outcome appears: if changes 1 and 2
    // pass and the third brings the refusal, c is 3. At c = 0 the loan alone is at fault.
    for (std::size_t c = 0; c <= plan.cChanges; ++c) {
        planPart.cChanges = c;
        if (ValidatePlan(planPart) == outcome) {
            refusal.iChange = c;
            break;
        }
    }
    return refusal;
}

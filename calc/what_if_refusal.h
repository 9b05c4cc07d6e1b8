/* what_if_refusal.h: why a What If plan is refused, in the program's words.
 *
 * The window and tamrix-calc check a plan the same way and explain a refusal with the same
 * message from the string table, naming the change at fault.
 */
#ifndef TAMRIX_WHATIFREFUSAL_H
#define TAMRIX_WHATIFREFUSAL_H

#include "calc/solve_loan.h"
#include "calc/what_if.h"

#include <cstddef>

struct PLANREFUSAL {
    PlanOutcome outcome; /* ok when the plan is accepted; malformed for a new APR too low */
    unsigned idMessage;  /* the string id of the message; 0 when accepted */
    /* The change at fault, numbered from 1: the first with which the plan, taken change by
     * change in its order, is refused so. 0 when the loan alone is refused (or none is). */
    std::size_t iChange;
    /* IDS_MSG_PLAN_RATEFLOOR only: the lowest APR the loan's terms refuse, its %1. */
    double dMinApr = LOAN_MIN_APR;
};

/* Whether a new APR dApr is none the loan's terms can carry: at or below AprFloorNamed(terms),
 * LOAN_MIN_APR for the default terms. */
bool NewAprTooLow(double dApr, const LOANTERMS& terms);

/* Checks plan: first a new APR the terms cannot carry (NewAprTooLow, which the walk would take
 * at its word: IDS_MSG_PLAN_RATELOW where the floor is -1200 %, otherwise
 * IDS_MSG_PLAN_RATEFLOOR naming it as the loan's refusal does), then ValidatePlan. A malformed plan
 * is one of no payments (IDS_MSG_PLAN_NOPAYMENTS) or, otherwise, one whose APR the lender's cents
 * cannot read (IDS_MSG_PLAN_APRDIGITS): payment numbers and months are the caller's to keep in
 * range. Cannot fail. */
PLANREFUSAL CheckPlan(const PLAN& plan);

#endif

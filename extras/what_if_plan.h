/* what_if_plan.h: the What If window's plans, kept between runs in the profile.
 *
 * A plan here is what the user edits: a name, a list of changes and the two choices. The loan
 * is not part of it: it applies to whatever loan the last Compute gave (PLANLOAN).
 *
 * THE PROFILE. The plans live in an application of their own, "WhatIf", one text key each,
 * "Plan1" to "Plan3" in the window's order; the program's other keys are never touched. A key's
 * text is tab-separated: "1" (the version of the text), the name, the choice ("payment" or
 * "endDate"), the cents ("table" or "lender"), then one field per change:
 *     M amount first last      every month from payment first to last (last 0: to the end)
 *     Y amount month fromYear  every year in the calendar month (fromYear 0: every year)
 *     L amount payment         a lump sum with the payment
 *     R apr payment            a new APR from the payment
 * with blanks between the values, numbers as C-locale decimal text. A key whose text is not
 * exactly such a text (a damaged entry) is dropped when read, never half taken.
 */
#ifndef TAMRIX_WHATIFPLAN_H
#define TAMRIX_WHATIFPLAN_H

#include "app/app_data.h"
#include "calc/what_if.h"
#include "files/loan_file.h"

#include <QString>

#include <optional>
#include <vector>

/* The most plans the window keeps side by side, and the most changes one plan holds. */
#define WHATIF_MAX_PLANS 3
#define WHATIF_MAX_CHANGES 100
/* The most characters of a plan's name. */
#define WHATIF_MAX_NAME 40

#define WHATIF_PROFILE_APP "WhatIf"

struct WHATIFPLAN {
    QString strName;
    std::vector<PLANCHANGE> aChanges; /* pszApr is always null: see PLANCHANGE */
    PlanKeep keep = PlanKeep::payment;
    PlanCents cents = PlanCents::table;
};

/* The profile text of plan, and back: nullopt for a text that is not a plan's. */
QString PlanProfileText(const WHATIFPLAN& plan);
std::optional<WHATIFPLAN> PlanFromProfileText(const QString& text);

/* Reads the plans kept in the profile, in order, dropping damaged ones. */
std::vector<WHATIFPLAN> LoadWhatIfPlans();
/* Keeps aPlans (at most WHATIF_MAX_PLANS) in the profile, removing the keys of plans no longer
 * there. Returns FALSE when the profile could not be written. */
BOOL SaveWhatIfPlans(const std::vector<WHATIFPLAN>& aPlans);

/* A plan as a loan file keeps it, and back. A new rate's APR text is not the window's: it goes
 * out empty (the file writes the shortest text of the APR) and is not taken in. */
LOANFILEPLAN LoanFilePlanOf(const WHATIFPLAN& plan);
WHATIFPLAN WhatIfPlanOf(const LOANFILEPLAN& plan);

/* The plans as a loan file keeps them: none for the one plan the window shows when there is
 * nothing to plan (no changes, both choices the defaults). */
std::vector<LOANFILEPLAN> LoanFilePlansOf(const std::vector<WHATIFPLAN>& aPlans);

/* The plan of changes applied to the computed loan, for calc's walk. The result points into
 * plan's changes: keep plan unchanged while it is used. */
PLAN PlanForLoan(const PLANLOAN& loan, const WHATIFPLAN& plan);

/* Every row of plan into *paRows (replacing what it held), or none when plan is refused;
 * aszMonth as for StartPlanWalk. */
void PlanRows(const PLAN& plan, const char (*aszMonth)[4], std::vector<PLANROW>* paRows);

#endif

/* costs_refusal.h: Compute's refusals of a loan's costs, in the user's language.
 *
 * Compute (compute_loan.cpp) is Qt-free and shows its messages through the window layer's
 * message box, which translates only the program's own context. These give it the texts of
 * the costs already translated: the catalogue's "LoanCosts" context for calc's refusals and
 * the Costs dialog's for Compute's own. They live with the Costs dialog (costs_dlg.cpp, ui's
 * Qt side), which shows the same refusals; this header itself is Qt-free.
 */
#ifndef TAMRIX_COSTSREFUSAL_H
#define TAMRIX_COSTSREFUSAL_H

#include "calc/loan_costs.h"

#include <string>

/* LoanCostsFaultMessage of check in the user's language (UTF-8); empty for no fault. */
std::string LoanCostsRefusalText(const LOANCOSTSCHECK& check);

/* Why the principal cannot be solved for under costs: with a down payment it is the price
 * less the down payment; with an up-front premium, a percent of it, it is no single
 * quantity. In the user's language (UTF-8). */
std::string CostsPrincipalTargetText(const LOANCOSTS& costs);

#endif

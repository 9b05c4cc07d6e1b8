/* compute_loan.h: the Compute command, which joins the solver and the schedule to the dialog. */
#ifndef TAMRIX_COMPUTE_H
#define TAMRIX_COMPUTE_H

#include "app/app_data.h"
#include "calc/solve_loan.h"

/* Every quantity's field text is read through a buffer of this many bytes; a longer text is
 * refused rather than read in part. */
#define LOAN_FIELD_CCH 32

/* The control of quantity iQuantity (a LoanTarget): the three entry fields and the months'
 * spin button. */
ULONG QuantityControl(int iQuantity);

/* The quantity the main dialog hwnd's radio buttons mark; none marked: the payment. */
LoanTarget MarkedTarget(HWND hwnd);

/* Reads the quantities that the marked radio button's solve needs from the main dialog,
 * solves for the marked quantity, writes it back into its control, stores the four
 * quantities in pad (with the rate and start in loanComputed), replaces the table's rows and
 * then calls pad's pfnComputed, when set. Returns 1 when the target was computed.
 * Returns 0 after a message box; then no control, no APPDATA value and no row has changed.
 * The refusals, in order: a field read that holds no number (ParseTypedNumber; for the
 * months a whole number from 0 to 65535) or more characters than the buffer of 32 bytes
 * holds, and a quantity no loan has; both put the focus into the field with its text
 * selected; then the solver's refusals (solve_loan.h). The target's own field is never read.
 *
 * With costs (pad->costs, LoanCostsAreNone false) the loan is computed with base + financed
 * up-front premium (LoanFinancedPrincipal) as its principal, the base being the principal
 * field, or the price less the down payment when one is given: then the principal field is
 * not read and shows the base after the Compute; otherwise it keeps the base as typed. The
 * table, dPrincipal and ComputedLoan hold base + premium; loanComputed keeps the costs and
 * the base. Refused first, before any field is read, with a message box: costs that
 * CheckLoanCosts finds faulty, and the principal as the target beside a down payment or an
 * up-front premium. Without costs nothing of the above applies. */
int ComputeLoan(APPDATA* pad);

/* What the Compute button does: ComputeLoan, then Save and Print enabled whatever it gave.
 * Returns ComputeLoan's result. */
int PressCompute(APPDATA* pad);

/* Reads quantity iQuantity (a LoanTarget) from its control as Compute does: the months a whole
 * number within the spin button's limits, the others a number as nf writes them that fits the
 * 32-byte buffer. False when the text is no such number. */
bool QueryQuantity(HWND hwnd, const NUMBERFORMAT& nf, int iQuantity, double* pd);

/* Compute's refusal of a field that holds no number: its message box, then the focus in the
 * field with its text selected. */
void RefuseNotNumber(const APPDATA* pad, int iQuantity);

#endif

/* compute_loan.h: the Compute command, which joins the solver and the schedule to the dialog. */
#ifndef TAMRIX_COMPUTE_H
#define TAMRIX_COMPUTE_H

#include "app/app_data.h"

/* Reads the quantities that the marked radio button's solve needs from the main dialog,
 * solves for the marked quantity, writes it back into its control, stores the four
 * quantities in pad (with the rate and start in loanComputed), replaces the table's rows and
 * then calls pad's pfnComputed, when set. Returns 1 when the target was computed.
 * Returns 0 after a message box; then no control, no APPDATA value and no row has changed.
 * The refusals, in order: a field read that holds no number (ParseTypedNumber; for the
 * months a whole number from 0 to 65535) or more characters than the buffer of 32 bytes
 * holds, and a quantity no loan has; both put the focus into the field with its text
 * selected; then the solver's refusals (solve_loan.h). The target's own field is never read. */
int ComputeLoan(APPDATA* pad);

#endif

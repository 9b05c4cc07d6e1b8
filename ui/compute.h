/* compute.h: the Compute command, which joins the solver and the schedule to the dialog. */
#ifndef TAMRIX_COMPUTE_H
#define TAMRIX_COMPUTE_H

#include "appdata.h"

/* Reads the three typed quantities, the months and the marked radio button from the main
 * dialog, solves for the marked quantity, writes it back into its control, stores the four
 * quantities in pad and replaces the table's rows. Returns 1 when the target was computed,
 * 0 after a message box (rate iteration failed, payment too low, no finite result, months
 * out of range); then no control, no APPDATA value and no row has changed. */
int ComputeLoan(APPDATA* pad);

/* Reads a typed number as strtod does in the C locale, whatever the user's locale: leading
 * white space, an optional sign, digits with an optional point and exponent, or strtod's
 * spellings of infinity and not-a-number; the rest of the text is ignored. Text that does not
 * begin with a number gives 0. */
double ParseTypedNumber(const char* psz);

#endif

/* window_loan.h: the main window's loan as a loan file holds it, taken out and put back.
 *
 * A loan file (files/loan_file.h) keeps what the user typed: the quantity marked, the four
 * fields' texts, the start date, the loan terms and the costs. These read them from the main
 * dialog and put a file's into it; the What If plans and the file's name are not the dialog's
 * and stay as the caller has them.
 */
#ifndef TAMRIX_WINDOWLOAN_H
#define TAMRIX_WINDOWLOAN_H

#include "app/app_data.h"
#include "files/loan_file.h"

/* Fills ploan's target, quantities, start date, terms and costs from the main dialog:
 *   - the target: the marked radio button (none marked: the payment, as Compute takes it);
 *   - each quantity the C form of its field's text (locale_number.h; the months the spin
 *     button's value); an empty field, and a field whose text is no number but which the next
 *     Compute does not read (the target's own, the principal beside a down payment), is empty;
 *   - the start date, when the date has a month (the clock's month 13 or no month chosen in the
 *     Date dialog gives none); a day past the month's end as the rows take it, the month's last;
 *   - the terms and costs of the next Compute (APPDATA::terms, APPDATA::costs).
 * Returns -1 when that is a loan the file can keep. Otherwise the index (LoanTarget) of the
 * first field that Compute reads and that holds no number (*ploan then partly filled). */
int QueryWindowLoan(const APPDATA* pad, LOANFILE* ploan);

/* Puts loan's target, quantities, start date (when it has one: otherwise the window's stays),
 * terms and costs into the main dialog, each field showing its text as the desktop writes
 * numbers (amounts grouped where their text fits the field), then computes as the Compute
 * button does. Returns PressCompute's result: 0 when the loan was refused (its message box
 * shown, the fields keeping the file's texts). loan must be one ReadLoanFile accepted. */
int PutLoanInWindow(APPDATA* pad, const LOANFILE& loan);

#endif

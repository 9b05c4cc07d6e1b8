/* loan_terms_strip.h: the main window's strip of loan terms and costs.
 *
 * Between the entry fields and the table the main window shows a "Loan &Terms..." button
 * (also Ctrl+T), a "C&osts..." button, the "&Loan File" menu button of the loan file commands
 * (loan_document.h) and a line that states the terms in force, and says when costs are in
 * force as well, after the open loan file's name when one is open; the months radio button
 * reads "# of Payments" while payments are not monthly. The buttons open the Loan Terms
 * dialog (loan_terms_dlg.h) and the Costs dialog (costs_dlg.h), which edit APPDATA::terms and
 * APPDATA::costs, those of the next Compute.
 *
 * The Costs dialog's "Loan Cost..." button opens the additions' Loan Cost window, which ui
 * cannot name: the additions hand the opener over at start-up, in RegisterScheduleExtras,
 *     SetLoanCostOpener([](const ScheduleView& view, APPDATA* pad) {
 *         LoanCostWindow::ShowFor(view, pad);
 *     });
 * Until one is set the Costs dialog has no such button. When the table holds a computed loan,
 * Loan Cost... computes it again first, so that the window shows the costs just typed.
 *
 * One of ui's Qt side files (scripts/check_layers.py): it edits the main dialog's loan.
 */
#ifndef TAMRIX_LOANTERMSSTRIP_H
#define TAMRIX_LOANTERMSSTRIP_H

#include "app/app_data.h"

#include <QString>

#include <functional>

class ScheduleView;

/* What opens the Loan Cost window of view's loan; pad is the main dialog's record. */
using LOANCOSTOPENER = std::function<void(const ScheduleView& view, APPDATA* pad)>;

/* Sets the opener the Costs dialogs opened from now on offer; an empty one takes it away. */
void SetLoanCostOpener(LOANCOSTOPENER fnOpen);

/* The window's line: LoanTermsSentence of terms, and ", with costs" when costs are not
 * LoanCostsAreNone. */
QString LoanTermsLineText(const LOANTERMS& terms, const LOANCOSTS& costs);

/* Adds the strip to the main window of view once it is up, and keeps it (and the months
 * radio button's text) in step with pad->terms and pad->costs. Call once at start-up, before
 * the main dialog is created; view and pad must outlive the dialog. */
void AttachLoanTerms(const ScheduleView& view, APPDATA* pad);

#endif

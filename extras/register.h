/* register.h: what the program offers beyond its dialog, hooked into the schedule table.
 *
 * Copy, CSV and PDF export, the loan chart and What If, reached from the table's context menu
 * and keys. Qt code inside, which learns of the program only through the ScheduleView it is
 * handed; this header is all that the program's start-up sees of them.
 */
#ifndef TAMRIX_REGISTER_H
#define TAMRIX_REGISTER_H

#include "app/app_data.h"

class ScheduleView;

/* Adds the entries to the context menu of the tables created afterwards: "&Copy Table"
 * (Ctrl+Shift+C), "Export C&SV...", "Export &PDF...", "C&hart...", "&What If...", "&Loan
 * Cost...", "Compare &Offers...", and Ctrl+C for the selected row; the Costs dialog's way to the Loan Cost window;
 * and the main window's Loan Terms button (Ctrl+T) and line of terms
 * (ui/loan_terms_strip.h). view is the main dialog's, pad the record it runs over (the exports write
 * and report as Save and Print do with it); both must live as long as the tables. Call once at
 * start-up, before the main dialog is created. */
void RegisterScheduleExtras(const ScheduleView& view, APPDATA* pad);

#endif

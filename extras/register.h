/* register.h: what the program offers beyond its dialog, hooked into the schedule table.
 *
 * Copy, CSV and PDF export and the loan chart, reached from the table's context menu and
 * keys. Qt code inside, which reaches the program's windows through the platform's public
 * calls (platform/pmqt.h); this header is all that the program's start-up sees of them.
 */
#ifndef TAMRIX_REGISTER_H
#define TAMRIX_REGISTER_H

/* Adds the entries to the context menu of the tables created afterwards: "&Copy Table"
 * (Ctrl+Shift+C), "Export C&SV...", "Export &PDF...", "C&hart...", "&What If...", and Ctrl+C for
 * the selected row. Call once at start-up, before the main dialog is created. */
void RegisterScheduleExtras();

#endif

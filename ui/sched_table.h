/* sched_table.h: the schedule table, the main dialog's container in details view. */
#ifndef TAMRIX_SCHEDTABLE_H
#define TAMRIX_SCHEDTABLE_H

#include "app/app_data.h"
#include "calc/build_schedule.h"

/* The container's procedure from before CnrSubclassProc replaced it. */
extern PFNWP pfnwpOldCnr;

/* Sets up the five columns and the details view once, at the main dialog's WM_INITDLG, then
 * gives the table the saved font (szFont) when there is one. When the container cannot
 * allocate the column descriptions, sends WM_CLOSE to the dialog and does nothing else. */
void SetUpScheduleTable(HWND hwndDlg, APPDATA* pad);

/* Removes and frees every row, then inserts the rows of the schedule walk, in payment order,
 * and brings the first into view. The rows are made as the new records are filled, straight
 * into them, so no other copy of the schedule is ever held. When the container allocates no
 * records (always so for 0 rows) the table stays empty and the walk is not advanced.
 * Reports nothing. */
void ReplaceScheduleRows(HWND hwndDlg, SCHEDULEWALK* pwalk);

/* The container's subclass procedure: when the table's font changes, records it in szFont
 * and gives it to the whole dialog. Passes every message on to pfnwpOldCnr. */
MRESULT CnrSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif

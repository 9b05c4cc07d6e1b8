/* print_thread.h: the print thread, which the printer dialog starts once per job. */
#ifndef TAMRIX_PRINT_THREAD_H
#define TAMRIX_PRINT_THREAD_H

#include "output/print_dlg_proc.h"

/* The print thread's body; pArg is the APPDATA record. Prints the schedule table's rows on
 * queue iQueue of pQueues, moving the dialog's progress ribbon and page number, and posts
 * WM_COMMAND DID_CANCEL to the dialog when it ends without a stop request (WMU_PRINTFAILED
 * before it when the job failed). Writes nothing into the record. */
void PrintThread(PVOID pArg);

#endif

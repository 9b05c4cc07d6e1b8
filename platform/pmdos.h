/* pmdos.h: threads.
 *
 * The thread argument is pointer-sized on this host: the program passes record addresses.
 */
#ifndef TAMRIX_PMDOS_H
#define TAMRIX_PMDOS_H

#include "platform/pmdef.h"

typedef TID* PTID;
typedef void (*PFNTHREAD)(PVOID pArg);

#ifndef NO_ERROR
#define NO_ERROR 0
#endif
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MAX_THRDS_REACHED 164
#define ERROR_THREAD_NOT_TERMINATED 294
#define ERROR_INVALID_THREADID 309

/* DosCreateThread flags. */
#define CREATE_READY 0
#define STACK_SPARSE 0
#define STACK_COMMITTED 2

/* DosWaitThread options. */
#define DCWW_WAIT 0
#define DCWW_NOWAIT 1

/* Starts pfn(pArg) on a new thread and stores its id (never 0) in *ptid. cbStack is a
 * minimum: the thread gets at least that much stack, and never less than the system's
 * default, since drawing and fonts need far more than the old 8 KB. Returns NO_ERROR,
 * ERROR_INVALID_PARAMETER (no pfn or ptid, or a flag other than those above) or
 * ERROR_MAX_THRDS_REACHED when the system refuses a thread. */
APIRET DosCreateThread(PTID ptid, PFNTHREAD pfn, PVOID pArg, ULONG flFlags, ULONG cbStack);

/* Waits for the thread *ptid to end (DCWW_WAIT) or tests whether it has (DCWW_NOWAIT). With
 * *ptid 0 any thread started by DosCreateThread will do, and *ptid receives its id. While it
 * waits, the calling thread goes on serving the messages that other threads send to its
 * windows, so a thread that sends to it before it ends cannot deadlock the two. Returns
 * NO_ERROR once the thread has ended (its id is then no longer valid),
 * ERROR_THREAD_NOT_TERMINATED for DCWW_NOWAIT on a running thread, ERROR_INVALID_THREADID for
 * an id that names no thread still to be waited for, or ERROR_INVALID_PARAMETER. */
APIRET DosWaitThread(PTID ptid, ULONG ulWait);

#endif

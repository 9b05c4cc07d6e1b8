/* pmspl.h: the spooler's list of print queues.
 *
 * The queues are the local CUPS destinations (printers and classes, no instances).
 */
#ifndef TAMRIX_PMSPL_H
#define TAMRIX_PMSPL_H

#include "platform/pmdev.h"

typedef ULONG SPLERR;

/* One queue at level 3. Every text and the driver data lie in the caller's buffer, behind the
 * array of records. */
typedef struct _PRQINFO3 {
    PSZ pszName;      /* the queue's name, as DevOpenDC takes it */
    USHORT uPriority; /* default job priority, 1 (low) to 100 */
    USHORT uStartTime;
    USHORT uUntilTime;
    USHORT fsType;
    PSZ pszSepFile;
    PSZ pszPrProc;         /* queue processor: "CUPS" */
    PSZ pszParms;          /* queue processor parameters: empty */
    PSZ pszComment;        /* the queue's description, its name when it has none */
    USHORT fsStatus;       /* PRQ3_PAUSED when the queue is stopped */
    USHORT cJobs;          /* not counted: 0 */
    PSZ pszPrinters;       /* the printer behind the queue: its name */
    PSZ pszDriverName;     /* "CUPS." and the printer's make and model */
    PDRIVDATA pDriverData; /* the make and model as device name */
} PRQINFO3, *PPRQINFO3;

#define PRQ3_PAUSED 0x0001

#define NO_ERROR 0
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_LEVEL 124
#define ERROR_MORE_DATA 234
#define NERR_BufTooSmall 2123
#define NERR_InvalidComputer 2351
#define PMERR_SPL_SPOOLER_NOT_INSTALLED 0x4020

/* Lists the queues of the local system (pszComputerName null or empty) at level 3.
 * *pcTotal gets the number of queues and *pcbNeeded the bytes the whole list takes. When
 * cbBuf holds the whole list, pBuf receives it, *pcReturned = *pcTotal and the result is
 * NO_ERROR; otherwise nothing is copied, *pcReturned = 0 and the result is ERROR_MORE_DATA
 * (or NO_ERROR when there are no queues at all). Other results: ERROR_INVALID_LEVEL,
 * NERR_InvalidComputer for a remote computer, PMERR_SPL_SPOOLER_NOT_INSTALLED when the CUPS
 * scheduler cannot be reached (counts 0). */
SPLERR SplEnumQueue(PSZ pszComputerName, ULONG ulLevel, PVOID pBuf, ULONG cbBuf, PULONG pcReturned,
                    PULONG pcTotal, PULONG pcbNeeded, PVOID pReserved);

#endif

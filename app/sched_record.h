/* sched_record.h: SCHEDULERECORD, one row of the schedule table.
 *
 * The container allocates, holds and frees these records; its columns read the texts through
 * the pointer fields. Save and Print read the rows back with CM_QUERYRECORD (first with
 * CMA_FIRST, then CMA_NEXT, both with CMA_ITEMORDER) and use the five text fields.
 */
#ifndef TAMRIX_SCHEDRECORD_H
#define TAMRIX_SCHEDRECORD_H

#include "platform/pmwin.h"

typedef struct _SCHEDULERECORD {
    MINIRECORDCORE core;
    CHAR szDate[12];
    PSZ pszDate;
    CHAR szPrincipal[32];
    CHAR szInterest[32];
    CHAR szRemaining[32];
    CHAR szTotalInterest[32];
    PSZ pszPrincipal;
    PSZ pszInterest;
    PSZ pszRemaining;
    PSZ pszTotalInterest;
} SCHEDULERECORD, *PSCHEDULERECORD;

/* The bytes the container adds to each mini-record for the row's own fields. */
#define SCHEDULERECORD_EXTRA (sizeof(SCHEDULERECORD) - sizeof(MINIRECORDCORE))

#endif

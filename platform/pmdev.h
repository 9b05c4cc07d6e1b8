/* pmdev.h: device contexts on print queues.
 *
 * A queued device context (OD_QUEUED) renders a print job for one CUPS queue. The job is
 * drawn into a private PDF file through the presentation space associated with the context
 * (pmgpi.h) and handed to the queue in one piece at DEVESC_ENDDOC; DEVESC_ABORTDOC throws the
 * file away, so nothing of an aborted job ever reaches the queue. Forms are the queue's media
 * sizes. A context belongs to the thread that uses it; contexts of different threads are
 * independent.
 */
#ifndef TAMRIX_PMDEV_H
#define TAMRIX_PMDEV_H

#include "platform/pmdef.h"

/* Device-specific data as a queue describes its printer; our queues carry the printer's make
 * and model as the device name and no private data. */
typedef struct _DRIVDATA {
    LONG cb; /* size of the whole record */
    LONG lVersion;
    CHAR szDeviceName[32];
    CHAR abGeneralData[1];
} DRIVDATA, *PDRIVDATA;

/* The open data of DevOpenDC, in this order; lCount says how many fields the caller gives.
 * pszLogAddress names the queue and is required; the others are accepted as the caller fills
 * them: the driver name and data, the data type ("PM_Q_STD"), a comment, the queue processor
 * and its parameters, spooler and network parameters. */
typedef struct _DEVOPENSTRUC {
    PSZ pszLogAddress;
    PSZ pszDriverName;
    PDRIVDATA pdriv;
    PSZ pszDataType;
    PSZ pszComment;
    PSZ pszQueueProcName;
    PSZ pszQueueProcParams;
    PSZ pszSpoolerParams;
    PSZ pszNetworkParams;
} DEVOPENSTRUC, *PDEVOPENSTRUC;
typedef PSZ* PDEVOPENDATA;

/* Context types. OD_QUEUED prints on a queue; OD_DIRECT writes the job as a PDF file named by
 * pszLogAddress (an absolute name), on the paper of the user's locale (A4, or Letter where the
 * locale uses it) with the usual printer margins. The file appears whole at DEVESC_ENDDOC,
 * replacing one of that name; an aborted or failed job, or a context closed before ENDDOC, leaves
 * no file. The file is written as Save writes one (base/saved_file.h): a link is followed, the
 * old file keeps its mode and owner, and a file the user may not write fails DEVESC_STARTDOC. */
#define OD_QUEUED 2
#define OD_DIRECT 5
#define OD_INFO 6
#define OD_METAFILE 7
#define OD_MEMORY 8

#define DEV_ERROR 0
#define DEV_OK 1
#define DEVESC_ERROR (-1)
#define DEVESC_NOTIMPLEMENTED 0

/* One form (paper size) of a printer. Sizes and the clip box are whole millimetres, the clip
 * box measured from the paper's bottom-left corner and lying inside the printable area;
 * xPels and yPels are the clip box's size in device pels. */
typedef struct _HCINFO {
    CHAR szFormname[32];
    LONG cx;
    LONG cy;
    LONG xLeftClip;
    LONG yBottomClip;
    LONG xRightClip;
    LONG yTopClip;
    LONG xPels;
    LONG yPels;
    LONG flAttributes;
} HCINFO, *PHCINFO;

#define HCAPS_CURRENT 0x0001    /* the form the queue prints on now */
#define HCAPS_SELECTABLE 0x0002 /* a form the printer offers */

#define DQHC_ERROR (-1)

/* Escapes. */
#define DEVESC_STARTDOC 8150L
#define DEVESC_ENDDOC 8151L
#define DEVESC_ABORTDOC 8153L
#define DEVESC_NEWFRAME 16300L

/* Device capabilities of DevQueryCaps. Pels are twips (1440 per inch); resolutions are pels
 * per metre. */
#define CAPS_HEIGHT 4
#define CAPS_WIDTH 5
#define CAPS_VERTICAL_RESOLUTION 8
#define CAPS_HORIZONTAL_RESOLUTION 9

/* Opens a device context. For OD_DIRECT pszLogAddress is the absolute name of the file to
 * write. For OD_QUEUED the open data's pszLogAddress must name an existing queue (a CUPS
 * destination): an unknown name fails, it never prints on another queue. Returns NULLHANDLE on
 * failure (no such queue, no spooler, another type). The context's page is the queue's current
 * form. */
HDC DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp);

/* Closes a context; a job still open is aborted (nothing reaches the queue). Returns DEV_OK,
 * or DEV_ERROR for a handle that is not an open context. */
LHANDLE DevCloseDC(HDC hdc);

/* The forms of the context's printer. With lForms 0: the number of forms. Otherwise copies up
 * to lForms forms from lStartForm into phci and returns the number copied. DQHC_ERROR for a
 * bad handle or arguments. Exactly one form is marked HCAPS_CURRENT when the queue reports
 * any form at all. */
LONG DevQueryHardcopyCaps(HDC hdc, LONG lStartForm, LONG lForms, PHCINFO phci);

/* Capabilities lStart .. lStart + lCount - 1 into alArray (0 for ones not known). */
BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, PLONG alArray);

/* The job's escapes:
 *   DEVESC_STARTDOC  pbInData: the job's name, lInCount characters. Begins the job.
 *   DEVESC_NEWFRAME  ends the current page; what is drawn next goes on a new one.
 *   DEVESC_ENDDOC    ends the job and submits it to the queue under its name. A job on which
 *                    nothing was drawn is submitted with no pages. When plOutCount and
 *                    pbOutData give room for a LONG, the queue's job id is written there.
 *   DEVESC_ABORTDOC  ends the job without submitting anything.
 * Returns DEV_OK, DEVESC_ERROR (bad handle, escape out of order, the job's file could not be
 * written, or the queue refused the job), or DEVESC_NOTIMPLEMENTED. */
LONG DevEscape(HDC hdc, LONG lCode, LONG lInCount, PBYTE pbInData, PLONG plOutCount,
               PBYTE pbOutData);

#endif

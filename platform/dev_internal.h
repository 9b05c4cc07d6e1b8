/* dev_internal.h: what the device (dev_*.cpp) and graphics (gpi_*.cpp) files share.
 *
 * A queued device context renders its job into a private PDF file at 1440 dots per inch, so
 * one device unit is one twip. QPainter's origin is the page's top-left corner; the
 * presentation space turns its bottom-left twips into device units with
 * (x, y) -> (x, pageHeight - y), where pageHeight is the height of the PDF's page, so the
 * origin falls exactly on the paper's bottom-left corner.
 */
#ifndef TAMRIX_DEV_INTERNAL_H
#define TAMRIX_DEV_INTERNAL_H

#include "platform/pmdev.h"

#include <string>
#include <vector>

class QPaintDevice;
class QPainter;

/* A queue as the spooler and the device layer see it: one CUPS destination. */
struct DEVQUEUE {
    std::string strName;      /* the destination's name */
    std::string strInfo;      /* its description (printer-info), maybe empty */
    std::string strMakeModel; /* printer-make-and-model, maybe empty */
    std::string strUri;       /* printer-uri-supported, for IPP requests */
    std::string strMedia;     /* the "media" default of the user's options, maybe empty */
    bool fStopped = false;    /* printer-state 5 */
    int iPriority = 50;       /* job-priority default */
};

/* The local queues (no instances), in the scheduler's order. FALSE when the scheduler cannot
 * be reached (the list is then empty). */
bool DevListQueues(std::vector<DEVQUEUE>& queues);

/* One form with its exact size, hundredths of a millimetre. */
struct DEVFORM {
    HCINFO hci;
    int cxHmm;
    int cyHmm;
};

/* The forms of a queue: its media database, one form per size and margins, the current one
 * marked HCAPS_CURRENT (the user's "media" option, else the queue's default; added when the
 * database lacks it). Empty when the queue reports none or cannot be asked. */
std::vector<DEVFORM> DevQueryForms(const DEVQUEUE& queue);

/* The form of a file context: A4, or Letter when cxPaperMm x cyPaperMm is the locale's
 * Letter (216 x 279 mm), with the usual printer margins (a quarter inch at the sides, half an
 * inch at top and bottom). Marked HCAPS_CURRENT. */
DEVFORM DevPaperForm(int cxPaperMm, int cyPaperMm);

/* DevPaperForm for the paper of the user's locale (LC_PAPER). */
DEVFORM DevLocalePaperForm();

/* Device units per inch of every printer context: one unit per twip. */
#define DEV_UNITS_PER_INCH 1440

/* TRUE when hdc is an open device context of the calling process. */
bool DevIsValidDC(HDC hdc);

/* The paint device whose metrics the context's fonts use (the job's PDF writer, which exists
 * from DevOpenDC on). nullptr for a bad handle. */
QPaintDevice* DevMetricsDevice(HDC hdc);

/* The painter of the page being drawn, for a drawing call: begins the job's first page, or the
 * page after the last DEVESC_NEWFRAME, as needed, and counts the page as drawn on. nullptr
 * when no document is open (outside STARTDOC .. ENDDOC) or the job's file cannot be written.
 * Valid until the next DevEscape or DevCloseDC. */
QPainter* DevPagePainter(HDC hdc);

/* The height of the context's page in twips. */
double DevPageHeightTwips(HDC hdc);

/* Remembers which presentation space is associated with hdc (0: none). FALSE when hdc is bad,
 * or when hps is not 0 and another one is already associated. */
bool DevSetAssociatedPS(HDC hdc, HPS hps);

#endif

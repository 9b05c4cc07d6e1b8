/* dev_forms.cpp: the CUPS side of queues and forms.
 *
 * Queues are the scheduler's destinations (cupsGetDests2), without instances: an instance is
 * only a set of user options over a queue that is listed already. Forms come from the
 * printer's IPP attributes: every entry of media-col-database with a fixed size is one form,
 * and media-col-default (or the user's own "media" option) tells which one is current.
 */
#include "platform/dev_internal.h"

#include <cups/cups.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace {

const char* DEV_Option(const cups_dest_t* pDest, const char* pszName) {
    const char* psz = cupsGetOption(pszName, pDest->num_options, pDest->options);
    return psz ? psz : "";
}

struct DEV_MEDIA {
    int cx = 0, cy = 0;                           /* hundredths of a millimetre */
    int left = 0, bottom = 0, right = 0, top = 0; /* margins, the same unit */
};

int DEV_Int(ipp_t* col, const char* pszName) {
    ipp_attribute_t* attr = ippFindAttribute(col, pszName, IPP_TAG_INTEGER);
    return attr ? ippGetInteger(attr, 0) : 0;
}

/* A media-col collection with a fixed size; FALSE for a size range (custom sizes). */
bool DEV_ParseMediaCol(ipp_t* col, DEV_MEDIA& m) {
    ipp_attribute_t* size = ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION);
    if (!size) {
        return false;
    }
    ipp_t* sizeCol = ippGetCollection(size, 0);
    ipp_attribute_t* x = ippFindAttribute(sizeCol, "x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t* y = ippFindAttribute(sizeCol, "y-dimension", IPP_TAG_INTEGER);
    if (!x || !y) {
        return false;
    }
    m.cx = ippGetInteger(x, 0);
    m.cy = ippGetInteger(y, 0);
    m.left = DEV_Int(col, "media-left-margin");
    m.bottom = DEV_Int(col, "media-bottom-margin");
    m.right = DEV_Int(col, "media-right-margin");
    m.top = DEV_Int(col, "media-top-margin");
    return m.cx > 0 && m.cy > 0 && m.left >= 0 && m.bottom >= 0 && m.right >= 0 && m.top >= 0 &&
           m.left + m.right < m.cx && m.bottom + m.top < m.cy;
}

bool DEV_SameSize(const DEV_MEDIA& a, int cx, int cy) {
    // Sizes from a PPD are whole points, the standard names exact millimetres: A4 is
    // 20990 x 29704 in one and 21000 x 29700 in the other.
    return std::abs(a.cx - cx) <= 100 && std::abs(a.cy - cy) <= 100;
}

bool DEV_Same(const DEV_MEDIA& a, const DEV_MEDIA& b) {
    return a.cx == b.cx && a.cy == b.cy && a.left == b.left && a.bottom == b.bottom &&
           a.right == b.right && a.top == b.top;
}

/* Whole millimetres, rounded inward so that the clip box lies in the printable area. */
DEVFORM DEV_Form(const DEV_MEDIA& m, bool fBorderless) {
    DEVFORM form = {};
    form.cxHmm = m.cx;
    form.cyHmm = m.cy;
    HCINFO& hci = form.hci;
    pwg_media_t* pwg = pwgMediaForSize(m.cx, m.cy);
    const char* pszName = pwg ? (pwg->ppd ? pwg->ppd : pwg->pwg) : "Custom";
    snprintf(hci.szFormname, sizeof hci.szFormname, "%s%s", pszName,
             fBorderless ? ".Fullbleed" : "");
    hci.cx = (m.cx + 50) / 100;
    hci.cy = (m.cy + 50) / 100;
    hci.xLeftClip = (m.left + 99) / 100;
    hci.yBottomClip = (m.bottom + 99) / 100;
    hci.xRightClip = (m.cx - m.right) / 100;
    hci.yTopClip = (m.cy - m.top) / 100;
    hci.xPels = static_cast<LONG>((hci.xRightClip - hci.xLeftClip) * 1440.0 / 25.4);
    hci.yPels = static_cast<LONG>((hci.yTopClip - hci.yBottomClip) * 1440.0 / 25.4);
    hci.flAttributes = HCAPS_SELECTABLE;
    return form;
}

} // namespace

bool DevListQueues(std::vector<DEVQUEUE>& queues) {
    queues.clear();
    cups_dest_t* pDests = nullptr;
    const int cDests = cupsGetDests2(CUPS_HTTP_DEFAULT, &pDests);
    if (cDests == 0) {
        // No destinations: either none are set up (the scheduler answers "not found") or the
        // scheduler is not there at all.
        const ipp_status_t status = cupsLastError();
        cupsFreeDests(cDests, pDests);
        return status < IPP_STATUS_ERROR_BAD_REQUEST || status == IPP_STATUS_ERROR_NOT_FOUND;
    }
    for (int i = 0; i < cDests; ++i) {
        const cups_dest_t* pDest = &pDests[i];
        if (pDest->instance) {
            continue;
        }
        DEVQUEUE q;
        q.strName = pDest->name;
        q.strInfo = DEV_Option(pDest, "printer-info");
        q.strMakeModel = DEV_Option(pDest, "printer-make-and-model");
        q.strUri = DEV_Option(pDest, "printer-uri-supported");
        q.strMedia = DEV_Option(pDest, "media");
        q.fStopped = std::strcmp(DEV_Option(pDest, "printer-state"), "5") == 0;
        const int iPriority = std::atoi(DEV_Option(pDest, "job-priority"));
        q.iPriority = iPriority >= 1 && iPriority <= 100 ? iPriority : 50;
        queues.push_back(std::move(q));
    }
    cupsFreeDests(cDests, pDests);
    return true;
}

std::vector<DEVFORM> DevQueryForms(const DEVQUEUE& queue) {
    std::vector<DEVFORM> forms;
    if (queue.strUri.empty()) {
        return forms;
    }
    static const char* const apszWanted[] = {"media-col-database", "media-col-default"};
    ipp_t* pRequest = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(pRequest, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queue.strUri.c_str());
    ippAddStrings(pRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  apszWanted);
    ipp_t* pResponse = cupsDoRequest(CUPS_HTTP_DEFAULT, pRequest, "/");
    if (!pResponse) {
        return forms;
    }
    std::vector<DEV_MEDIA> media;
    if (ipp_attribute_t* db =
            ippFindAttribute(pResponse, "media-col-database", IPP_TAG_BEGIN_COLLECTION)) {
        for (int i = 0; i < ippGetCount(db); ++i) {
            DEV_MEDIA m;
            if (DEV_ParseMediaCol(ippGetCollection(db, i), m)) {
                media.push_back(m);
            }
        }
    }
    DEV_MEDIA mDefault;
    bool fDefault = false;
    if (ipp_attribute_t* def =
            ippFindAttribute(pResponse, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
        fDefault = DEV_ParseMediaCol(ippGetCollection(def, 0), mDefault);
    }
    ippDelete(pResponse);

    int iCurrent = -1;
    if (!queue.strMedia.empty()) {
        // The user's own default ("lpoptions -o media=A5") names a size; its first entry,
        // the one with the printer's usual margins, is the current form.
        pwg_media_t* pwg = pwgMediaForPWG(queue.strMedia.c_str());
        if (!pwg) {
            pwg = pwgMediaForPPD(queue.strMedia.c_str());
        }
        if (!pwg) {
            pwg = pwgMediaForLegacy(queue.strMedia.c_str());
        }
        for (size_t i = 0; pwg && i < media.size() && iCurrent < 0; ++i) {
            if (DEV_SameSize(media[i], pwg->width, pwg->length)) {
                iCurrent = static_cast<int>(i);
            }
        }
    }
    if (iCurrent < 0 && fDefault) {
        for (size_t i = 0; i < media.size() && iCurrent < 0; ++i) {
            if (DEV_Same(media[i], mDefault)) {
                iCurrent = static_cast<int>(i);
            }
        }
        if (iCurrent < 0) {
            media.push_back(mDefault);
            iCurrent = static_cast<int>(media.size()) - 1;
        }
    }
    for (size_t i = 0; i < media.size(); ++i) {
        const DEV_MEDIA& m = media[i];
        bool fBorderless = false;
        if (m.left == 0 && m.bottom == 0 && m.right == 0 && m.top == 0) {
            for (size_t j = 0; j < media.size() && !fBorderless; ++j) {
                fBorderless =
                    j != i && media[j].cx == m.cx && media[j].cy == m.cy && !DEV_Same(media[j], m);
            }
        }
        forms.push_back(DEV_Form(m, fBorderless));
        if (static_cast<int>(i) == iCurrent) {
            forms.back().hci.flAttributes |= HCAPS_CURRENT;
        }
    }
    return forms;
}

DEVFORM DevPaperForm(int cxPaperMm, int cyPaperMm) {
    /* Letter where the locale's paper is 8.5 x 11 inches (216 x 279 mm), A4 everywhere else;
     * the margins are those of the usual printer driver, a quarter inch at the sides and half
     * an inch at top and bottom, so the pages match a print on such a queue. */
    const bool fLetter = cxPaperMm == 216 && cyPaperMm == 279;
    DEV_MEDIA m;
    m.cx = fLetter ? 21590 : 21000;
    m.cy = fLetter ? 27940 : 29700;
    m.left = m.right = 635;
    m.bottom = m.top = 1270;
    DEVFORM form = DEV_Form(m, false);
    form.hci.flAttributes |= HCAPS_CURRENT;
    return form;
}

DEVFORM DevLocalePaperForm() {
    /* glibc hands the numbers over as pointer-sized integers. */
    const int cyMm = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    const int cxMm = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    return DevPaperForm(cxMm, cyMm);
}

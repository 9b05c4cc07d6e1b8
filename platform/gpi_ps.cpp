/* gpi_ps.cpp: presentation spaces, colours, positions, boxes and text output.
 *
 * A printer space draws through the page painter of its device context (dev_print.cpp) in
 * twips, with (x, y) of the space at (x, pageHeight - y) on the page. Text is drawn at that
 * point with the painter's own, unflipped orientation, so it stands upright with its baseline
 * on the point; flipping the painter instead would mirror every glyph.
 */
#include "platform/dev_internal.h"
#include "platform/gpi_internal.h"
#include "platform/pm_window.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <mutex>
#include <set>

namespace {

// Keeps a registry of live presentation spaces and draws boxes and text through them in page
// coordinates. A handle is the record's address: the create calls register it, the other calls
// look it up again, and the destroy calls unregister it before freeing it. The drawing calls get
// the page painter from one helper, which caches in the record what was last set on that painter,
// so code that changes the painter itself must reset that cache. Printer spaces need an associated
// device context before they can draw; window spaces only carry a font and its metrics, and
// drawing on them returns an error.
std::mutex& GPI_Mutex() {
    static auto* p = new std::mutex;
    return *p;
}
std::set<GPIPS*>& GPI_Live() {
    // Allocated once and never deleted, as the mutex is, so both stay usable while static objects
    // are destroyed at exit.
    static auto* p = new std::set<GPIPS*>;
    return *p;
}

// Ownership passes from the unique_ptr to the registry entry; from here on the record is freed by
// an explicit delete after GPI_Unregister.
HPS GPI_Register(std::unique_ptr<GPIPS> pps) {
    GPIPS* p = pps.release();
    std::lock_guard<std::mutex> lk(GPI_Mutex());
    GPI_Live().insert(p);
    return reinterpret_cast<HPS>(p);
}

void GPI_Unregister(GPIPS* pps) {
    std::lock_guard<std::mutex> lk(GPI_Mutex());
    GPI_Live().erase(pps);
}

// Returns false and leaves color untouched for an unknown index. GpiSetColor relies on this to
// refuse bad values, which is why the drawing code can ignore the result.
bool GPI_Color(LONG lColor, QColor& color) {
    switch (lColor) {
    case CLR_DEFAULT:
    case CLR_BLACK:
        color = Qt::black;
        return true;
    case CLR_WHITE:
    case CLR_BACKGROUND:
        color = Qt::white;
        return true;
    case CLR_BLUE:
        color = Qt::blue;
        return true;
    case CLR_RED:
        color = Qt::red;
        return true;
    case CLR_PINK:
        color = Qt::magenta;
        return true;
    case CLR_GREEN:
        color = Qt::green;
        return true;
    case CLR_CYAN:
        color = Qt::cyan;
        return true;
    case CLR_YELLOW:
        color = Qt::yellow;
        return true;
    case CLR_NEUTRAL:
        color = Qt::black;
        return true;
    case CLR_DARKGRAY:
        color = Qt::darkGray;
        return true;
    default:
        return false;
    }
}

/* The page painter with the space's colour and (for text) font put in. */
QPainter* GPI_Painter(GPIPS* pps, bool fText) {
    if (pps->fWindow || !pps->hdc) {
        return nullptr;
    }
    if (fText && !GpiResolveFont(pps)) {
        return nullptr;
    }
    QPainter* pPainter = DevPagePainter(pps->hdc);
    if (!pPainter) {
        return nullptr;
    }
    // Another painter has none of the cached settings, so both caches are reset to force the
    // colour and font to be set again.
    if (pPainter != pps->pPainterSet) {
        pps->pPainterSet = pPainter;
        pps->ulFontGenerationSet = 0;
        pps->lColorSet = CLR_DEFAULT - 100;
    }
    if (pps->lColorSet != pps->lColor) {
        QColor color;
        GPI_Color(pps->lColor, color);
        pPainter->setPen(color);
        pPainter->setBrush(Qt::NoBrush);
        pps->lColorSet = pps->lColor;
    }
    // GpiResolveFont has already run above, so the generation compared here belongs to the current
    // font.
    if (fText && pps->ulFontGenerationSet != pps->ulFontGeneration) {
        pPainter->setFont(pps->font);
        pps->ulFontGenerationSet = pps->ulFontGeneration;
    }
    return pPainter;
}

} // namespace

GPIPS* GpiFromHandle(HPS hps) {
    // The handle is only compared as an address, not dereferenced, so a value that is not in the
    // set yields nullptr.
    auto* p = reinterpret_cast<GPIPS*>(hps);
    std::lock_guard<std::mutex> lk(GPI_Mutex());
    return GPI_Live().count(p) ? p : nullptr;
}

HPS GpiCreatePS(HAB, HDC hdc, PSIZEL, ULONG flOptions) {
    if ((flOptions & 0x001C) != PU_TWIPS || !DevIsValidDC(hdc)) {
        return NULLHANDLE;
    }
    auto pps = std::make_unique<GPIPS>();
    GPIPS* p = pps.get();
    // Registered before the association because the device context is given the handle; a refusal
    // undoes the registration and frees the record.
    HPS hps = GPI_Register(std::move(pps));
    if (flOptions & GPIA_ASSOC) {
        if (!DevSetAssociatedPS(hdc, hps)) {
            GPI_Unregister(p);
            delete p;
            return NULLHANDLE;
        }
        p->hdc = hdc;
    }
    return hps;
}

BOOL GpiDestroyPS(HPS hps) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || pps->fWindow) {
        return FALSE;
    }
    // The device context lets go of the handle before the record behind it is freed.
    if (pps->hdc) {
        DevSetAssociatedPS(pps->hdc, 0);
    }
    GPI_Unregister(pps);
    delete pps;
    return TRUE;
}

BOOL GpiAssociate(HPS hps, HDC hdc) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || pps->fWindow) {
        return FALSE;
    }
    if (hdc == NULLHANDLE) {
        if (pps->hdc) {
            DevSetAssociatedPS(pps->hdc, 0); /* fails harmlessly for a context already closed */
        }
        pps->hdc = 0;
        pps->pPainterSet = nullptr;
        return TRUE;
    }
    // A space that already has a context is refused: it must first be released with a null hdc.
    if (pps->hdc || !DevSetAssociatedPS(hdc, hps)) {
        return FALSE;
    }
    pps->hdc = hdc;
    // The font is measured against the device, so a new device means resolving it again.
    pps->fFontValid = false;
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
    GPIPS* pps = GpiFromHandle(hps);
    QColor color;
    if (!pps || !GPI_Color(lColor, color)) {
        return FALSE;
    }
    pps->lColor = lColor;
    return TRUE;
}

BOOL GpiMove(HPS hps, PPOINTL pptl) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !pptl) {
        return FALSE;
    }
    pps->ptCur = *pptl;
    return TRUE;
}

LONG GpiBox(HPS hps, LONG lControl, PPOINTL pptl, LONG lHRound, LONG lVRound) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !pptl || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL) {
        return GPI_ERROR;
    }
    QPainter* pPainter = GPI_Painter(pps, false);
    if (!pPainter) {
        return GPI_ERROR;
    }
    const double dHeight = DevPageHeightTwips(pps->hdc);
    const double x1 = std::min(pps->ptCur.x, pptl->x);
    const double x2 = std::max(pps->ptCur.x, pptl->x);
    const double y1 = std::min(pps->ptCur.y, pptl->y);
    const double y2 = std::max(pps->ptCur.y, pptl->y);
    // The two corners may come in any order, and y is flipped to the page's top-left origin. With
    // a page height of 15840, corners (1440, 1440) and (2880, 720) give left 1440, top 14400,
    // width 1440 and height 720.
    const QRectF rc(x1, dHeight - y2, x2 - x1, y2 - y1);
    QColor color;
    GPI_Color(pps->lColor, color);
    // The rounding arguments are full axis lengths, so a value of 200 becomes a radius of 100. If
    // either is zero the corners stay square.
    const double rx = std::abs(lHRound) / 2.0;
    const double ry = std::abs(lVRound) / 2.0;
    QPainterPath path;
    if (rx > 0 && ry > 0) {
        path.addRoundedRect(rc, rx, ry);
    } else {
        path.addRect(rc);
    }
    if (lControl & DRO_FILL) {
        pPainter->fillPath(path, color);
    }
    if (lControl & DRO_OUTLINE) {
        pPainter->setPen(QPen(color, 0)); /* a hairline: the thinnest line the device makes */
        pPainter->drawPath(path);
        // The hairline pen has replaced the one GPI_Painter set, so the cached colour is
        // invalidated and the next call puts the normal pen back.
        pps->lColorSet = CLR_DEFAULT - 100;
    }
    pps->ptCur = *pptl;
    return GPI_OK;
}

LONG GpiCharStringAt(HPS hps, PPOINTL pptl, LONG lCount, PCH pchString) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !pptl || lCount < 0 || (lCount > 0 && !pchString)) {
        return GPI_ERROR;
    }
    QPainter* pPainter = GPI_Painter(pps, true);
    if (!pPainter) {
        return GPI_ERROR;
    }
    const QString str = QString::fromUtf8(pchString, lCount);
    const double dHeight = DevPageHeightTwips(pps->hdc);
    pPainter->drawText(QPointF(pptl->x, dHeight - pptl->y), str);
    // The current point moves to the end of the text, rounded to the nearest whole unit: starting
    // at 100 with an advance of 10.6 it ends at 111.
    pps->ptCur.x =
        pptl->x + static_cast<LONG>(std::lround(GpiTextAdvance(pps, pchString, lCount, nullptr)));
    pps->ptCur.y = pptl->y;
    return GPI_OK;
}

HPS WinBeginPaint(HWND hwnd, HPS, PRECTL) {
    if (!PmValidWindow(hwnd)) {
        return NULLHANDLE;
    }
    auto pps = std::make_unique<GPIPS>();
    pps->fWindow = true;
    GPIPS* p = pps.get();
    // The widget's font and the screen it is measured on belong to the window's thread.
    const bool fOk = LONGFROMMR(PmRunOnOwner(hwnd, [p, hwnd]() -> MRESULT {
        QWidget* pw = hwnd->widget.data();
        if (!pw) {
            return MRFROMLONG(0);
        }
        p->fontWindow = pw->font();
        const QFontMetricsF fm(p->fontWindow, pw);
        const int dpi = pw->logicalDpiY() > 0 ? pw->logicalDpiY() : 96;
        // pixelSize() is -1 for a font sized in points, so the em is then computed: 9 points at 96
        // dpi make 12 pixels.
        double dEm = p->fontWindow.pixelSize() > 0 ? p->fontWindow.pixelSize()
                                                   : p->fontWindow.pointSizeF() * dpi / 72.0;
        GpiFillMetrics(p->fontWindow, fm, dEm, dpi, 72.0 / dpi, &p->fmWindow);
        return MRFROMLONG(1);
    }));
    // Also reached when the window went away before its thread ran the lambda; the unregistered
    // record is freed by pps.
    if (!fOk) {
        return NULLHANDLE;
    }
    return GPI_Register(std::move(pps));
}

BOOL WinEndPaint(HPS hps) {
    GPIPS* pps = GpiFromHandle(hps);
    // Accepts window spaces only, the counterpart of GpiDestroyPS, which refuses them.
    if (!pps || !pps->fWindow) {
        return FALSE;
    }
    GPI_Unregister(pps);
    delete pps;
    return TRUE;
}

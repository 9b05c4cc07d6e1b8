/* gpi_internal.h: the presentation-space record shared by the gpi_*.cpp files. */
#ifndef TAMRIX_GPI_INTERNAL_H
#define TAMRIX_GPI_INTERNAL_H

#include "platform/pmgpi.h"

#include <QFont>
#include <QFontMetricsF>

#include <map>
#include <memory>

class QPainter;

struct GPIPS {
    HDC hdc = 0;          /* the associated printer context; 0 when none */
    bool fWindow = false; /* from WinBeginPaint: measures a window's font in pixels */
    QFont fontWindow;     /* a window space's font, read on the window's thread */
    FONTMETRICS fmWindow = {};
    LONG lColor = CLR_DEFAULT;
    POINTL ptCur = {0, 0};
    std::map<LONG, FATTRS> logFonts;
    LONG lcid = LCID_DEFAULT;
    SIZEF sizfxBox = {0, 0}; /* 0 by 0: the default box */

    /* The current font, resolved on demand; fFontValid drops whenever what makes it changes. */
    bool fFontValid = false;
    QFont font;
    double dEm = 0; /* em height in world units */
    std::unique_ptr<QFontMetricsF> pfm;
    double adAdvance[128] = {}; /* the advance of each ASCII character, once per font */
    ULONG ulFontGeneration = 0; /* grows whenever the font is resolved anew */

    /* What was last put into the page painter, to set only what changed. */
    QPainter* pPainterSet = nullptr;
    ULONG ulFontGenerationSet = 0;
    LONG lColorSet = CLR_DEFAULT - 100;
};

/* The live record behind hps, or nullptr. */
GPIPS* GpiFromHandle(HPS hps);

/* Makes sure pps->font, dEm, pfm and adAdvance describe the current font; FALSE when the
 * space has no device to measure with. */
bool GpiResolveFont(GPIPS* pps);

/* Where each byte of a text starts relative to its start (adX[0..cch-1], may be null) and
 * where it ends (returned): per-character advances summed, which is exactly how the text is
 * drawn, since printer fonts are neither kerned nor shaped. Requires a resolved font. */
double GpiTextAdvance(GPIPS* pps, const char* pch, LONG cch, double* adX);

/* Fills pfm from a font and its metrics: dEm is the em height in world units, lDeviceRes the
 * world units per inch, dPointsPerUnit what one world unit is in points. */
void GpiFillMetrics(const QFont& font, const QFontMetricsF& fm, double dEm, LONG lDeviceRes,
                    double dPointsPerUnit, FONTMETRICS* pfm);

#endif

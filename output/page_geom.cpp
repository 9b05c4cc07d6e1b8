// Page geometry of the printed schedule: pure arithmetic in twips, y upward.
#include "output/page_geom.h"

#include <cmath>
#include <cstdint>
#include <limits>

double MmToTwips(LONG lMm) {
    // The product is exact in 64 bits; only the division by 25.4 is inexact.
    return static_cast<double>(static_cast<int64_t>(lMm) * 1440) / 25.4;
}

LONG TruncTwips(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    if (d <= static_cast<double>(std::numeric_limits<LONG>::min())) {
        return std::numeric_limits<LONG>::min();
    }
    if (d >= static_cast<double>(std::numeric_limits<LONG>::max())) {
        return std::numeric_limits<LONG>::max();
    }
    return static_cast<LONG>(d); // truncates toward zero
}

PAGEGEOM PageGeometry(const RECTL* prclClipMm, LONG lEmHeight, LONG lExternalLeading,
                      LONG lAveCharWidth) {
    PAGEGEOM geom;
    geom.xLeft = TruncTwips(MmToTwips(prclClipMm->xLeft));
    geom.xRight = MmToTwips(prclClipMm->xRight);
    geom.yTop = TruncTwips(MmToTwips(prclClipMm->yTop));
    geom.yBottom = MmToTwips(prclClipMm->yBottom);
    geom.dLine = static_cast<double>(lExternalLeading) + 1.2 * static_cast<double>(lEmHeight);
    geom.lEmHeight = lEmHeight;
    geom.lAveCharWidth = lAveCharWidth;
    return geom;
}

LONG LineDown(const PAGEGEOM* pgeom, LONG y) {
    return TruncTwips(static_cast<double>(y) - pgeom->dLine);
}

PAGEHEADERPOS PageHeaderPos(const PAGEGEOM* pgeom) {
    return PageHeaderPosTerms(pgeom, 0);
}

PAGEHEADERPOS PageHeaderPosTerms(const PAGEGEOM* pgeom, ULONG cTermsLines) {
    PAGEHEADERPOS hdr;
    LONG y = pgeom->yTop;
    y = LineDown(pgeom, LineDown(pgeom, y));
    hdr.yHeader = y;
    y = LineDown(pgeom, y);
    hdr.ySummary = y;
    hdr.yTerms = cTermsLines != 0 ? LineDown(pgeom, y) : y;
    for (ULONG i = 0; i < cTermsLines; ++i) {
        y = LineDown(pgeom, y);
    }
    y = LineDown(pgeom, LineDown(pgeom, y));
    hdr.yTitles = y;
    y = LineDown(pgeom, y);
    hdr.rclRule.xLeft = pgeom->xLeft;
    hdr.rclRule.yBottom = y;
    hdr.rclRule.xRight = TruncTwips(pgeom->xRight);
    // The half em is integer division, truncating toward zero; the sum is clamped like every
    // other coordinate.
    hdr.rclRule.yTop = TruncTwips(static_cast<double>(y) + pgeom->lEmHeight / 2);
    hdr.yFirstRow = LineDown(pgeom, y);
    return hdr;
}

BOOL PageBreakBefore(const PAGEGEOM* pgeom, LONG y) {
    return pgeom->yBottom >= static_cast<double>(y);
}

LONG PageLabelX(const PAGEGEOM* pgeom, LONG cchLabel) {
    const int64_t width = static_cast<int64_t>(pgeom->lAveCharWidth) * (int64_t{cchLabel} + 2);
    return TruncTwips(pgeom->xRight - static_cast<double>(width));
}

void ColumnEdges(LONG xLeft, LONG cxDate, const LONG acxTitle[5], LONG cxGap, LONG alLeft[5],
                 LONG alRight[5]) {
    auto add = [](LONG a, LONG b) { return TruncTwips(static_cast<double>(a) + b); };
    alLeft[0] = xLeft;
    alLeft[1] = add(xLeft, cxDate);
    alRight[0] = alLeft[1];
    for (int i = 1; i <= 4; ++i) {
        alRight[i] = add(alLeft[i], acxTitle[i]);
        if (i < 4) {
            alLeft[i + 1] = add(alRight[i], cxGap);
        }
    }
}

BOOL PlaceRow(const PAGEGEOM* pgeom, const PAGEHEADERPOS* phdr, PAGECURSOR* pcur) {
    // The test is made only before rows, never after the header: a page whose header already
    // reaches below the bottom limit still takes its one row, so printing always ends.
    if (pcur->ulPage == 0 || PageBreakBefore(pgeom, pcur->y)) {
        ++pcur->ulPage;
        pcur->y = phdr->yFirstRow;
        return TRUE;
    }
    return FALSE;
}

void AdvanceRow(const PAGEGEOM* pgeom, PAGECURSOR* pcur) {
    pcur->y = LineDown(pgeom, pcur->y);
}

USHORT ProgressArm(ULONG ulRow, USHORT usShaft, double dMonths) {
    if (ulRow == 0) {
        return 0;
    }
    const double dArm = static_cast<double>(static_cast<uint64_t>(ulRow) * usShaft) / dMonths;
    if (std::isnan(dArm) || dMonths <= 0 || dArm >= usShaft) {
        return usShaft;
    }
    if (dArm <= 0) {
        return 0;
    }
    return static_cast<USHORT>(dArm);
}

/*
 * Converts the main window's rectangle between pixels and 65536ths of the desktop, and holds a
 * rectangle to a work area. Capture first runs the restore arithmetic on the stored fractions and
 * replaces them only when the result differs from the window. Products and differences are formed
 * in 64 bits or in double and brought back to LONG by clamping. The fitting step works in pixels
 * alone and needs no APPDATA.
 */
#include "app/geometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

const int64_t FRACTION_ONE = 65536;

LONG ClampToLong(int64_t v) {
    if (v > std::numeric_limits<LONG>::max()) {
        return std::numeric_limits<LONG>::max();
    }
    if (v < std::numeric_limits<LONG>::min()) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(v);
}

// The bounds are those of truncation, not of LONG itself: -2147483648.5 still truncates to the
// lowest LONG, so only values from -2147483649 down are clamped. The range must be tested first
// because converting a double that does not fit is undefined.
LONG TruncToLong(double d) {
    if (!(d < 2147483648.0)) {
        return std::numeric_limits<LONG>::max();
    }
    if (!(d > -2147483649.0)) {
        return std::numeric_limits<LONG>::min();
    }
    return static_cast<LONG>(d); /* conversion truncates toward zero */
}

/* (edge * 65536) / extent, C++ division truncating toward zero. */
LONG ToFraction(int64_t edge, LONG extent) {
    // The extent must not be zero; CaptureGeometry tests it before calling. Edge 100 on a desktop
    // 1920 wide gives 6553600 / 1920 = 3413, which restores as 3413 * 1920 / 65536 = 99.
    return ClampToLong(edge * FRACTION_ONE / extent);
}

/* Whether the fractions of pad already open a window at exactly pswp's place and size. */
bool OpensAt(const APPDATA* pad, const SWP* pswp, LONG cxDesktop, LONG cyDesktop) {
    const SWP swp = RestoredGeometry(pad, cxDesktop, cyDesktop);
    return swp.x == pswp->x && swp.y == pswp->y && swp.cx == pswp->cx && swp.cy == pswp->cy;
}

} // namespace

void CaptureGeometry(APPDATA* pad, const SWP* pswp, LONG cxDesktop, LONG cyDesktop) {
    // The tests of the desktop size stand before the divisions in ToFraction. Position and size
    // must all match for the old fractions to stay; one differing value recaptures all four edges.
    if ((pswp->fl & (SWP_MINIMIZE | SWP_MAXIMIZE)) == 0 && cxDesktop > 0 && cyDesktop > 0 &&
        !OpensAt(pad, pswp, cxDesktop, cyDesktop)) {
        const int64_t x = pswp->x;
        const int64_t y = pswp->y;
        pad->xLeft = ToFraction(x, cxDesktop);
        pad->yBottom = ToFraction(y, cyDesktop);
        pad->xRight = ToFraction(x + pswp->cx, cxDesktop);
        pad->yTop = ToFraction(y + pswp->cy, cyDesktop);
    }
    pad->flFlags = pswp->fl;
}

SWP RestoredGeometry(const APPDATA* pad, LONG cxDesktop, LONG cyDesktop) {
    SWP swp = {};
    swp.x = ClampToLong(static_cast<int64_t>(pad->xLeft) * cxDesktop / FRACTION_ONE);
    swp.y = ClampToLong(static_cast<int64_t>(pad->yBottom) * cyDesktop / FRACTION_ONE);
    /* Size and difference to double first, then the exact power-of-two scale. */
    const double dWidth = static_cast<double>(static_cast<int64_t>(pad->xRight) - pad->xLeft);
    // Widened before subtracting, as the difference of two LONGs may not fit in a LONG.
    const double dHeight = static_cast<double>(static_cast<int64_t>(pad->yTop) - pad->yBottom);
    swp.cx = TruncToLong(static_cast<double>(cxDesktop) * dWidth * (1.0 / 65536));
    swp.cy = TruncToLong(static_cast<double>(cyDesktop) * dHeight * (1.0 / 65536));
    swp.fl = SWP_SIZE | SWP_MOVE;
    if (pad->flFlags & SWP_MAXIMIZE) {
        swp.fl |= SWP_MAXIMIZE;
    }
    swp.hwndInsertBehind = HWND_TOP;
    return swp;
}

void FitToWorkArea(SWP* pswp, const RECTL* prclWork) {
    /* In 64 bits: the inputs may be anything a damaged profile gives. */
    const int64_t cxWork = static_cast<int64_t>(prclWork->xRight) - prclWork->xLeft;
    const int64_t cyWork = static_cast<int64_t>(prclWork->yTop) - prclWork->yBottom;
    if (cxWork <= 0 || cyWork <= 0) {
        return;
    }
    // The lower bound is itself limited to the work area, because std::clamp needs its low bound
    // not above its high one.
    const int64_t cx =
        std::clamp<int64_t>(pswp->cx, std::min<int64_t>(GEOMETRY_MIN_CX, cxWork), cxWork);
    const int64_t cy =
        std::clamp<int64_t>(pswp->cy, std::min<int64_t>(GEOMETRY_MIN_CY, cyWork), cyWork);
    // Uses the size already fitted: with cx at most cxWork, xRight - cx cannot fall below xLeft.
    // In a work area from 0 to 1920, a window at 1800 that is 400 wide moves to 1520.
    const int64_t x = std::clamp<int64_t>(pswp->x, prclWork->xLeft, prclWork->xRight - cx);
    const int64_t y = std::clamp<int64_t>(pswp->y, prclWork->yBottom, prclWork->yTop - cy);
    pswp->x = static_cast<LONG>(x);
    pswp->y = static_cast<LONG>(y);
    pswp->cx = static_cast<LONG>(cx);
    pswp->cy = static_cast<LONG>(cy);
}

/* gpi_font.cpp: logical fonts, the character box, font metrics and text positions.
 *
 * A printer space measures with the metrics device of its context (a PDF writer at 1440 dots
 * per inch), so a font's pixel size is its em height in twips. Printer fonts are unhinted,
 * unkerned and unshaped (no ligatures): a text's width is the sum of its characters' widths,
 * and what GpiQueryCharStringPosAt reports is exactly where the PDF puts the glyphs.
 */
#include "platform/dev_internal.h"
#include "platform/gpi_internal.h"
#include "platform/pm_window.h"

#include <QFontInfo>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

/* The em of the default character box and of the device's default font: 12 points. */
constexpr double kDefaultEmTwips = 240.0;

// Rounds to the nearest unit, halves away from zero. Infinities and NaN become 0, because lround
// has no defined result for them.
LONG GPI_Round(double d) {
    if (!std::isfinite(d)) {
        return 0;
    }
    return static_cast<LONG>(std::lround(d));
}

// Clamps to the 16-bit range instead of letting the cast wrap: 40000 becomes 32767, not a negative
// number.
SHORT GPI_Short(double d) {
    const LONG l = GPI_Round(d);
    return static_cast<SHORT>(l > 32767 ? 32767 : (l < -32768 ? -32768 : l));
}

// FIXED holds 16 fraction bits, so a character box height of 15728640 is 240.0 units.
double GPI_FixedToDouble(FIXED fx) {
    return static_cast<double>(fx) / 65536.0;
}

// Only drops the flag: the old font, metrics and advance table stay in place until GpiResolveFont
// rebuilds them, so whoever reads those fields must call it first.
void GPI_Invalidate(GPIPS* pps) {
    pps->fFontValid = false;
}

} // namespace

// Fills the record from Qt's metrics, in the units fm was measured in; dEm must be in the same
// units. dPointsPerUnit serves only the nominal size, which is in tenths of a point: an em of 240
// twips at 1/20 point each gives 120.
void GpiFillMetrics(const QFont& font, const QFontMetricsF& fm, double dEm, LONG lDeviceRes,
                    double dPointsPerUnit, FONTMETRICS* pfm) {
    // Zeroing first gives the fields not set below a defined value and terminates both names,
    // since strncpy stops one byte short of each array.
    std::memset(pfm, 0, sizeof *pfm);
    // QFontInfo describes the font Qt really found, so family, bold and italic may differ from the
    // request; underline and strikeout are taken from the request itself.
    const QFontInfo info(font);
    const std::string strFamily = PmUtf8(info.family());
    std::strncpy(pfm->szFamilyname, strFamily.c_str(), sizeof pfm->szFamilyname - 1);
    std::strncpy(pfm->szFacename, strFamily.c_str(), sizeof pfm->szFacename - 1);
    pfm->usCodePage = 850;
    pfm->lEmHeight = GPI_Round(dEm);
    pfm->lXHeight = GPI_Round(fm.xHeight());
    pfm->lMaxAscender = GPI_Round(fm.ascent());
    pfm->lMaxDescender = GPI_Round(fm.descent());
    pfm->lLowerCaseAscent = GPI_Round(fm.xHeight());
    pfm->lLowerCaseDescent = GPI_Round(fm.descent());
    pfm->lInternalLeading = GPI_Round(fm.ascent() + fm.descent() - dEm);
    pfm->lExternalLeading = GPI_Round(std::max(0.0, fm.leading()));
    pfm->lAveCharWidth = GPI_Round(fm.averageCharWidth());
    pfm->lMaxCharInc = GPI_Round(fm.maxWidth());
    pfm->lEmInc = GPI_Round(fm.horizontalAdvance(QLatin1Char('M')));
    pfm->lMaxBaselineExt = GPI_Round(fm.ascent() + fm.descent());
    pfm->usWeightClass = static_cast<USHORT>(info.bold() ? 7 : 5);
    pfm->usWidthClass = 5;
    pfm->sXDeviceRes = GPI_Short(lDeviceRes);
    pfm->sYDeviceRes = GPI_Short(lDeviceRes);
    pfm->sFirstChar = 32;
    pfm->sLastChar = 255;
    // The default and break characters are offsets from sFirstChar: '?' is 63 - 32 = 31, and the
    // space is 0.
    pfm->sDefaultChar = '?' - 32;
    pfm->sBreakChar = 0;
    pfm->sNominalPointSize = GPI_Short(dEm * dPointsPerUnit * 10.0);
    pfm->sMinimumPointSize = 10;
    pfm->sMaximumPointSize = 7200;
    pfm->fsDefn = FM_DEFN_OUTLINE;
    pfm->fsSelection = static_cast<USHORT>((info.italic() ? FATTR_SEL_ITALIC : 0) |
                                           (info.bold() ? FATTR_SEL_BOLD : 0) |
                                           (font.underline() ? FATTR_SEL_UNDERSCORE : 0) |
                                           (font.strikeOut() ? FATTR_SEL_STRIKEOUT : 0));
    pfm->lUnderscoreSize = GPI_Round(fm.lineWidth());
    pfm->lUnderscorePosition = GPI_Round(fm.underlinePos());
    pfm->lStrikeoutSize = GPI_Round(fm.lineWidth());
    pfm->lStrikeoutPosition = GPI_Round(fm.strikeOutPos());
    // A font is known by its family, style and size: equal fonts match equally.
    pfm->lMatch = static_cast<LONG>(qHash(font.key()) & 0x7fffffff);
}

// Rebuilds font, em, metrics and ASCII advances together when something has invalidated them, and
// otherwise returns at once. A window space takes its preset font; a printer space builds one from
// the current logical font and the character box. FALSE means the device context is bad; the flag
// then stays clear, so the next call tries again.
bool GpiResolveFont(GPIPS* pps) {
    if (pps->fFontValid) {
        return true;
    }
    QPaintDevice* pDevice = pps->fWindow ? nullptr : DevMetricsDevice(pps->hdc);
    if (!pps->fWindow && !pDevice) {
        return false;
    }
    QFont font;
    double dEm = kDefaultEmTwips;
    if (pps->fWindow) {
        font = pps->fontWindow;
        dEm = pps->fmWindow.lEmHeight;
    } else {
        const auto it = pps->logFonts.find(pps->lcid);
        if (it != pps->logFonts.end()) {
            const FATTRS& fat = it->second;
            // One byte longer than the field and zeroed, so a face name that fills szFacename
            // completely still ends in a null.
            char szFace[sizeof fat.szFacename + 1] = {};
            std::memcpy(szFace, fat.szFacename, sizeof fat.szFacename);
            font = PmFontFromNameSize(szFace, QFont(QStringLiteral("sans-serif")));
            font.setItalic((fat.fsSelection & FATTR_SEL_ITALIC) != 0);
            font.setBold((fat.fsSelection & FATTR_SEL_BOLD) != 0);
            font.setUnderline((fat.fsSelection & FATTR_SEL_UNDERSCORE) != 0);
            font.setStrikeOut((fat.fsSelection & FATTR_SEL_STRIKEOUT) != 0);
            if (fat.fsFontUse & FATTR_FONTUSE_TRANSFORMABLE) {
                // The sign of the box is dropped here, as a font size cannot be negative. The
                // height sets the em and the width only a stretch: a box of 120 by 240 gives an em
                // of 240 at 50 percent. Less than half a unit of difference counts as square.
                const double cy = std::abs(GPI_FixedToDouble(pps->sizfxBox.cy));
                const double cx = std::abs(GPI_FixedToDouble(pps->sizfxBox.cx));
                dEm = cy > 0 ? cy : kDefaultEmTwips;
                if (cy > 0 && cx > 0 && std::abs(cx - cy) >= 0.5) {
                    font.setStretch(
                        std::clamp(static_cast<int>(std::lround(100.0 * cx / cy)), 1, 4000));
                }
            } else if (fat.lMaxBaselineExt > 0) {
                // A font that is not scaled by the box comes at the size whose baseline
                // extent was asked for; DejaVu's extent is about 1.164 em.
                dEm = fat.lMaxBaselineExt / 1.164;
            }
        } else {
            font = QFont(QStringLiteral("sans-serif"));
        }
        // GpiTextAdvance adds up characters measured one at a time, so kerning or shaping would
        // make drawn text drift from the computed positions.
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(
            static_cast<QFont::StyleStrategy>(QFont::PreferOutline | QFont::PreferNoShaping));
        // setPixelSize takes only whole numbers, so a fractional em goes through points: 250.5
        // becomes 12.525 points. The lower bound keeps the size above zero, which Qt requires.
        if (std::abs(dEm - std::round(dEm)) < 1e-9 && dEm >= 1) {
            font.setPixelSize(static_cast<int>(std::lround(dEm)));
        } else {
            // The device has 1440 dots per inch: one point is 20 of its pixels.
            font.setPointSizeF(std::max(dEm, 0.05) / 20.0);
        }
    }
    pps->font = font;
    pps->dEm = dEm;
    pps->pfm = pDevice ? std::make_unique<QFontMetricsF>(font, pDevice)
                       : std::make_unique<QFontMetricsF>(font);
    // GpiTextAdvance looks these up for each ASCII byte instead of asking Qt again.
    for (int c = 0; c < 128; ++c) {
        pps->adAdvance[c] = pps->pfm->horizontalAdvance(QLatin1Char(static_cast<char>(c)));
    }
    pps->fFontValid = true;
    // Changes with every rebuild, so a generation number noted earlier shows whether the font has
    // been resolved anew since.
    ++pps->ulFontGeneration;
    return true;
}

// Returns the width of cch bytes of UTF-8 and, when adX is given, the offset at which each byte
// starts. The font must already be resolved. For a two-byte character of width w at the start,
// adX[0] is 0 and adX[1] is w.
double GpiTextAdvance(GPIPS* pps, const char* pch, LONG cch, double* adX) {
    double dX = 0;
    for (LONG i = 0; i < cch; ++i) {
        if (adX) {
            adX[i] = dX;
        }
        const unsigned char c = static_cast<unsigned char>(pch[i]);
        if (c < 0x80) {
            dX += pps->adAdvance[c];
        } else if (c >= 0xC0) {
            // A byte that continues a UTF-8 character adds nothing: it stands where the
            // character's next one does.
            LONG cb = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // A character cut off by the end of the text must not make fromUtf8 read past cch
            // bytes.
            cb = std::min(cb, cch - i);
            dX += pps->pfm->horizontalAdvance(QString::fromUtf8(pch + i, cb));
        }
    }
    return dX;
}

// Stores the attributes under a free id; the font itself is built later by GpiResolveFont. An id
// in use is refused, so an entry never changes beneath a cached font. The entry is kept even when
// the result is FONT_DEFAULT, which only reports that Qt substituted another family.
LONG GpiCreateLogFont(HPS hps, PSTR8, LONG lLcid, PFATTRS pfat) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || pps->fWindow || !pfat || lLcid < 1 || lLcid > 254 || pps->logFonts.count(lLcid)) {
        return GPI_ERROR;
    }
    pps->logFonts[lLcid] = *pfat;
    char szFace[sizeof pfat->szFacename + 1] = {};
    std::memcpy(szFace, pfat->szFacename, sizeof pfat->szFacename);
    const QFont font = PmFontFromNameSize(szFace, QFont());
    const QString strWanted = font.family();
    const QString strGot = QFontInfo(font).family();
    // An old face maps to a generic family, which always resolves: that is a match too.
    const bool fMatch = szFace[0] == '\0' || strGot.compare(strWanted, Qt::CaseInsensitive) == 0 ||
                        strWanted == QLatin1String("serif") ||
                        strWanted == QLatin1String("sans-serif") ||
                        strWanted == QLatin1String("monospace");
    return fMatch ? FONT_MATCH : FONT_DEFAULT;
}

BOOL GpiSetCharSet(HPS hps, LONG lLcid) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || (lLcid != LCID_DEFAULT && !pps->logFonts.count(lLcid))) {
        return FALSE;
    }
    // Selecting the current id again keeps the resolved font and its advance table.
    if (pps->lcid != lLcid) {
        pps->lcid = lLcid;
        GPI_Invalidate(pps);
    }
    return TRUE;
}

BOOL GpiDeleteSetId(HPS hps, LONG lLcid) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !pps->logFonts.erase(lLcid)) {
        return FALSE;
    }
    // Falls back to the default so that the current id never names an erased entry, which a later
    // GpiCreateLogFont could fill with a different font.
    if (pps->lcid == lLcid) {
        pps->lcid = LCID_DEFAULT;
        GPI_Invalidate(pps);
    }
    return TRUE;
}

BOOL GpiSetCharBox(HPS hps, PSIZEF psizfxBox) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !psizfxBox) {
        return FALSE;
    }
    pps->sizfxBox = *psizfxBox;
    GPI_Invalidate(pps);
    return TRUE;
}

// Copies at most cbMetrics bytes, so a caller with a shorter record gets just its leading fields,
// and bytes beyond the full record stay untouched. A window space answers from its stored metrics
// without resolving.
BOOL GpiQueryFontMetrics(HPS hps, LONG cbMetrics, PFONTMETRICS pfm) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !pfm || cbMetrics < 0) {
        return FALSE;
    }
    FONTMETRICS fm;
    if (pps->fWindow) {
        fm = pps->fmWindow;
    } else {
        if (!GpiResolveFont(pps)) {
            return FALSE;
        }
        GpiFillMetrics(pps->font, *pps->pfm, pps->dEm, DEV_UNITS_PER_INCH, 1.0 / 20.0, &fm);
    }
    std::memcpy(pfm, &fm, std::min(static_cast<size_t>(cbMetrics), sizeof fm));
    return TRUE;
}

// Writes lCount + 1 points: the start of each byte, then the end of the text. The caller's array
// must have room for the extra one, even when lCount is 0. Options and caller-supplied increments
// are refused.
BOOL GpiQueryCharStringPosAt(HPS hps, PPOINTL pptlStart, ULONG flOptions, LONG lCount,
                             PCH pchString, PLONG alXincrements, PPOINTL aptlPositions) {
    GPIPS* pps = GpiFromHandle(hps);
    if (!pps || !pptlStart || flOptions != 0 || alXincrements || lCount < 0 ||
        (lCount > 0 && !pchString) || !aptlPositions || !GpiResolveFont(pps)) {
        return FALSE;
    }
    // Texts of up to 64 bytes need no heap allocation.
    double adSmall[64];
    std::vector<double> adLarge;
    double* adX = adSmall;
    if (lCount > 64) {
        adLarge.resize(static_cast<size_t>(lCount));
        adX = adLarge.data();
    }
    const double dEnd = GpiTextAdvance(pps, pchString, lCount, adX);
    for (LONG i = 0; i < lCount; ++i) {
        // The running sum is rounded, not each advance, so errors do not pile up: three advances
        // of 10.4 end at 31, where rounding each first would give 30.
        aptlPositions[i].x = pptlStart->x + GPI_Round(adX[i]);
        aptlPositions[i].y = pptlStart->y;
    }
    aptlPositions[lCount].x = pptlStart->x + GPI_Round(dEnd);
    aptlPositions[lCount].y = pptlStart->y;
    return TRUE;
}

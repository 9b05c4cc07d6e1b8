// The printed schedule's pages: header, summary line, column titles, rule and rows.
#include "output/print_page.h"

#include "base/TamrixRC.h"
#include "calc/loan_dates.h"
#include "calc/loan_terms_text.h"
#include "calc/schedule_file.h"
#include "output/shown_text.h"
#include "platform/pmdev.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The length is passed explicitly, so psz need not end in a NUL; PrintPageHeader relies on this to
// draw only part of a string. The point is the left end of the baseline.
void DrawText(HPS hps, LONG x, LONG y, PCSZ psz, LONG cch) {
    POINTL ptl = {x, y};
    GpiCharStringAt(hps, &ptl, cch, const_cast<PCH>(psz));
}

// Stops at cbField when a field is filled to its last byte, so a text without a terminator is not
// read past its end.
LONG FieldLength(const CHAR* pch, size_t cbField) {
    return static_cast<LONG>(strnlen(pch, cbField));
}

/* A text of the page in the window's language: the English text in a field of APPDATA (as
 * the string table gave it, which the saved file keeps) looked up in the catalogue; the same
 * bytes where there is no catalogue. pszRole as WinTranslateText takes it. */
std::string PageText(const CHAR* pch, size_t cbField, PCSZ pszRole = nullptr) {
    const std::string strSource(pch, static_cast<size_t>(FieldLength(pch, cbField)));
    CHAR sz[256];
    const LONG cch = WinTranslateText(strSource.c_str(), pszRole, sizeof sz, sz);
    return std::string(sz, static_cast<size_t>(cch));
}

// The same role must go with a column title where it is measured and where it is drawn, otherwise
// the two lookups could give different words and the column edges would not suit the drawn title.
constexpr char kColumnTitle[] = "column title";

} // namespace

// Tries the fixed buffer first and goes to the heap only when vsnprintf reports a longer line. The
// LINEBUF must start zeroed, because pszHeap is handed to realloc, and no argument may point into
// the same LINEBUF, since its buffers are overwritten while the arguments are read.
BOOL LineFormat(LINEBUF* plb, PCSZ pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list args2;
    // The first vsnprintf uses up args, so the second pass over a long line needs its own copy.
    va_copy(args2, args);
    int cch = vsnprintf(plb->szLine, sizeof plb->szLine, pszFormat, args);
    va_end(args);
    // A short line after a long one goes back to szLine; the heap block stays in pszHeap for the
    // next long line.
    plb->psz = plb->szLine;
    if (cch < 0) {
        cch = 0;
        plb->szLine[0] = '\0';
    } else if (cch >= static_cast<int>(sizeof plb->szLine)) {
        // vsnprintf returns the length without the NUL: 127 characters still fit in the 128 bytes,
        // while 128 need a block of 129. If realloc refuses, the old block is still held by
        // pszHeap and LineFree releases it.
        PSZ pszBig = static_cast<PSZ>(std::realloc(plb->pszHeap, static_cast<size_t>(cch) + 1));
        if (!pszBig) {
            va_end(args2);
            plb->szLine[0] = '\0';
            plb->cch = 0;
            return FALSE;
        }
        plb->pszHeap = pszBig;
        vsnprintf(plb->pszHeap, static_cast<size_t>(cch) + 1, pszFormat, args2);
        plb->psz = plb->pszHeap;
    }
    va_end(args2);
    plb->cch = cch;
    return TRUE;
}

// Leaves an empty, usable buffer behind, so a second call does no harm and LineFormat may be used
// again.
void LineFree(LINEBUF* plb) {
    std::free(plb->pszHeap);
    plb->pszHeap = nullptr;
    plb->psz = plb->szLine;
    plb->szLine[0] = '\0';
    plb->cch = 0;
}

BOOL FormatSummaryLine(LINEBUF* plb, const APPDATA* pad, const NUMBERFORMAT& nf) {
    /* The saved file's own summary line, so that the two never differ but in the labels'
     * language and the numbers' separators. */
    std::string astrLabel[4];
    for (int i = 0; i < 4; ++i) {
        astrLabel[i] = PageText(pad->szSumLabel[i], sizeof pad->szSumLabel[i]);
    }
    // These pointers borrow from astrLabel, which must stay alive and unchanged until the line is
    // built.
    const char* const apszLabel[4] = {astrLabel[0].c_str(), astrLabel[1].c_str(),
                                      astrLabel[2].c_str(), astrLabel[3].c_str()};
    std::string strLine;
    AppendSummaryLine(strLine, apszLabel, pad->dPrincipal, pad->dApr, pad->dMonths, pad->dPayment,
                      nf);
    // The text goes in as an argument and not as the format, because it contains a percent sign
    // after the rate.
    return LineFormat(plb, "%s", strLine.c_str());
}

void SelectPrinterFont(HPS hps, const FONTMETRICS* pfmWindow) {
    FATTRS fat = {};
    fat.usRecordLength = sizeof fat;
    fat.fsSelection = pfmWindow->fsSelection;
    fat.lMatch = pfmWindow->lMatch;
    std::memcpy(fat.szFacename, pfmWindow->szFacename, sizeof fat.szFacename);
    fat.idRegistry = pfmWindow->idRegistry;
    fat.usCodePage = pfmWindow->usCodePage;
    fat.lMaxBaselineExt = pfmWindow->lMaxBaselineExt;
    fat.lAveCharWidth = pfmWindow->lAveCharWidth;
    fat.fsType = pfmWindow->fsType;
    fat.fsFontUse = FATTR_FONTUSE_NOMIX | FATTR_FONTUSE_TRANSFORMABLE;
    GpiCreateLogFont(hps, nullptr, 1, &fat);
    GpiSetCharSet(hps, 1);
    /* Tenths of a point, two twips each: the nominal size of the window's font. */
    SIZEF sizfx = {MAKEFIXED(2 * pfmWindow->sNominalPointSize, 0),
                   MAKEFIXED(2 * pfmWindow->sNominalPointSize, 0)};
    // A nominal size of 120, which is 12 points, gives a box of 240 by 240 units. This is the
    // right size only in a presentation space measured in twips, such as the one the print thread
    // creates.
    GpiSetCharBox(hps, &sizfx);
}

// The order matters: the font is selected first, its metrics then replace the window's in pfm, and
// the layout is computed from those and from widths measured in that font. A caller that still
// needs the window's metrics must keep a copy.
void PrintBeginPages(HPS hps, const RECTL* prclClipMm, FONTMETRICS* pfm, const APPDATA* pad,
                     PRINTLAYOUT* play) {
    GpiSetColor(hps, CLR_BLACK);
    SelectPrinterFont(hps, pfm);
    GpiQueryFontMetrics(hps, sizeof *pfm, pfm);
    PrintSetUpLayout(hps, prclClipMm, pfm, pad, play);
}

// The default set is selected first because GPI does not delete a font that is still the current
// character set.
void PrintEndPages(HPS hps) {
    GpiSetCharSet(hps, LCID_DEFAULT);
    GpiDeleteSetId(hps, 1);
}

// The cursor is the last record returned, so NULL means start at the first. After the last row
// prec is NULL again, and a further call would begin the table anew. The texts are pointers into
// the container's record, not copies.
BOOL NextTableRow(PVOID pCursor, PCSZ apszText[5]) {
    TABLEROWCURSOR* pcur = static_cast<TABLEROWCURSOR*>(pCursor);
    pcur->prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(
        WinSendDlgItemMsg(pcur->hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(pcur->prec),
                          MPFROM2SHORT(pcur->prec ? CMA_NEXT : CMA_FIRST, CMA_ITEMORDER))));
    if (!pcur->prec) {
        return FALSE;
    }
    apszText[0] = pcur->prec->szDate;
    apszText[1] = pcur->prec->szPrincipal;
    apszText[2] = pcur->prec->szInterest;
    apszText[3] = pcur->prec->szRemaining;
    apszText[4] = pcur->prec->szTotalInterest;
    return TRUE;
}

// A page is begun only when there is a row to put on it, so an empty source prints no header and a
// full last page is not followed by a blank one.
BOOL PrintScheduleRows(HDC hdc, HPS hps, const APPDATA* pad, const PRINTLAYOUT* play, LINEBUF* plb,
                       PFNNEXTPRINTROW pfnNext, PVOID pSource, const PRINTWALKHOOKS* phooks) {
    PAGECURSOR cur = {0, 0};
    ULONG cRows = 0;
    PCSZ apszText[PRINT_MAX_COLUMNS];
    // The stop question comes before the fetch, so a stopped walk does not take another row from
    // the source.
    while ((!phooks->pfnGoOn || phooks->pfnGoOn(phooks->pUser)) && pfnNext(pSource, apszText)) {
        if (PlaceRow(&play->geom, &play->hdr, &cur)) {
            // NEWFRAME ends the page before this one, so page 1 must not send it.
            if (cur.ulPage > 1) {
                DevEscape(hdc, DEVESC_NEWFRAME, 0, nullptr, nullptr, nullptr);
            }
            if (phooks->pfnNewPage) {
                phooks->pfnNewPage(cur.ulPage, phooks->pUser);
            }
            PrintPageHeader(hps, play, pad, cur.ulPage, plb);
        }
        ++cRows;
        // The row is counted but not yet drawn here: a FALSE leaves it off the page, even if the
        // page's header has just been drawn for it.
        if (phooks->pfnRow && !phooks->pfnRow(cRows, cur.ulPage, phooks->pUser)) {
            return FALSE;
        }
        PrintRowTextsAt(hps, play, apszText, cur.y);
        AdvanceRow(&play->geom, &cur);
    }
    // The loop ends alike for a stop and for the last row, so the hook is asked once more to tell
    // them apart. It must therefore keep answering FALSE once it has stopped the walk.
    return !phooks->pfnGoOn || phooks->pfnGoOn(phooks->pUser);
}

// Gives 0 when memory or the query fails, so a right-aligned text would then start at its column's
// right edge instead of ending there.
LONG PrintTextWidth(HPS hps, PCSZ psz, LONG cch) {
    if (cch <= 0) {
        return 0;
    }
    POINTL aptlSmall[40];
    POINTL* aptl = aptlSmall;
    // The query fills cch + 1 points, one before each character and one after the last. The 40 on
    // the stack serve texts of up to 39 characters; longer ones take a heap block.
    if (cch + 1 > static_cast<LONG>(sizeof aptlSmall / sizeof aptlSmall[0])) {
        aptl = static_cast<POINTL*>(std::malloc(sizeof(POINTL) * (static_cast<size_t>(cch) + 1)));
        if (!aptl) {
            return 0;
        }
    }
    POINTL ptlStart = {0, 0};
    LONG cx = 0;
    if (GpiQueryCharStringPosAt(hps, &ptlStart, 0, cch, const_cast<PCH>(psz), nullptr, aptl)) {
        cx = aptl[cch].x;
    }
    if (aptl != aptlSmall) {
        std::free(aptl);
    }
    return cx;
}

// The printer font must already be selected in hps, because the widths are measured in it. The
// steps build on each other: the geometry and number format give the number of terms lines, and
// that number gives the header's positions.
void PrintSetUpLayout(HPS hps, const RECTL* prclClipMm, const FONTMETRICS* pfm, const APPDATA* pad,
                      PRINTLAYOUT* play) {
    play->geom =
        PageGeometry(prclClipMm, pfm->lEmHeight, pfm->lExternalLeading, pfm->lAveCharWidth);
    const LOANTERMS& terms = ComputedLoanTerms(pad);
    play->nf = ShownNumberFormat();
    play->cTermsLines = static_cast<ULONG>(TermsLinePieces(hps, &play->geom, pad, play->nf).size());
    play->hdr = PageHeaderPosTerms(&play->geom, play->cTermsLines);
    /* The widest date and the gap after it: rows by day carry "05 Feb 2027". */
    static const char szDateWidth[] = "Jan 2000MM";
    static const char szDayDateWidth[] = "00 Jan 2000MM";
    const bool fDay = LoanDatesShowDay(terms);
    const PCSZ pszDateWidth = fDay ? szDayDateWidth : szDateWidth;
    const LONG cchDateWidth =
        static_cast<LONG>(fDay ? sizeof szDayDateWidth - 1 : sizeof szDateWidth - 1);
    static const char szGap[] = "MM";
    LONG acxTitle[5];
    for (int i = 0; i < 5; ++i) {
        const std::string strTitle =
            PageText(pad->szColTitle[i], sizeof pad->szColTitle[i], kColumnTitle);
        acxTitle[i] = PrintTextWidth(hps, strTitle.c_str(), static_cast<LONG>(strTitle.size()));
    }
    ColumnEdges(play->geom.xLeft, PrintTextWidth(hps, pszDateWidth, cchDateWidth), acxTitle,
                PrintTextWidth(hps, szGap, sizeof szGap - 1), play->alLeft, play->alRight);
    // PrintAddColumns counts on from here, so it must be called after this function; calling this
    // one again drops the added columns.
    play->cColumns = 5;
}

// Each phrase is looked up before its number is put in, so the catalogue entry does not depend on
// the loan's figures. Amounts and other numbers are told apart by fAmount.
std::string PageTermsLine(const LOANTERMS& terms, const NUMBERFORMAT& nf) {
    std::string strWords;
    for (const LOANTERMPHRASE& phrase : LoanTermsPhrases(terms)) {
        if (!strWords.empty()) {
            strWords += ", ";
        }
        const std::string strWords1 = PageText(phrase.pszWords, std::strlen(phrase.pszWords) + 1);
        strWords += TermsPhraseText(strWords1.c_str(),
                                    ShownNumber(phrase.strNumber.c_str(), nf, phrase.fAmount));
    }
    // Without this the default terms would print the frame of the line with nothing in it.
    if (strWords.empty()) {
        return strWords;
    }
    const std::string strFormat = PageText(szTermsLineFormat, std::strlen(szTermsLineFormat) + 1);
    return TermsPhraseText(strFormat.c_str(), strWords);
}

// Runs once for the layout, which reserves room by the number of pieces, and again for each page
// header, which draws them. Both calls must see the same font, geometry and separators, or the
// drawn lines would not match the reserved ones.
std::vector<std::string> TermsLinePieces(HPS hps, const PAGEGEOM* pgeom, const APPDATA* pad,
                                         const NUMBERFORMAT& nf) {
    std::vector<std::string> aPieces;
    const std::string strLine = PageTermsLine(ComputedLoanTerms(pad), nf);
    const LONG cxMax = TruncTwips(pgeom->xRight) - pgeom->xLeft;
    const auto width = [hps](const std::string& str) {
        return PrintTextWidth(hps, str.c_str(), static_cast<LONG>(str.size()));
    };
    std::size_t iStart = 0;
    while (iStart < strLine.size()) {
        /* The longest run of whole terms from iStart that fits, each but the last ending in
         * its comma; at least one term. */
        std::size_t iEnd = strLine.find(", ", iStart);
        // iEnd stands just past the comma, on the blank. In "AAA, BBB, CCC" the comma at 3 gives
        // iEnd 4 and the next try is "AAA, BBB,"; if that is too wide, the piece is "AAA," and the
        // next starts at 5. The decimal comma of 100.000,00 has no blank after it and is no place
        // to break.
        iEnd = iEnd == std::string::npos ? strLine.size() : iEnd + 1;
        while (iEnd < strLine.size()) {
            std::size_t iNext = strLine.find(", ", iEnd + 1);
            iNext = iNext == std::string::npos ? strLine.size() : iNext + 1;
            if (width(strLine.substr(iStart, iNext - iStart)) > cxMax) {
                break;
            }
            iEnd = iNext;
        }
        aPieces.push_back(strLine.substr(iStart, iEnd - iStart));
        iStart = iEnd + (iEnd < strLine.size() ? 1 : 0); /* the blank after the comma */
    }
    return aPieces;
}

// With a gap of 300, a fifth column ending at 9000, a title 700 wide and an amount 1100 wide, the
// sixth column runs from 9300 to 10400. Titles beyond PRINT_MAX_COLUMNS are dropped without
// notice, and the row source must supply a text for every column added.
void PrintAddColumns(HPS hps, PRINTLAYOUT* play, const PCSZ* apszMoreTitle, int cMore) {
    static const char szGap[] = "MM";
    static const char szAmount[] = "0000000.00";
    const LONG cxGap = PrintTextWidth(hps, szGap, sizeof szGap - 1);
    const LONG cxAmount = PrintTextWidth(hps, szAmount, sizeof szAmount - 1);
    for (int i = 0; i < cMore && play->cColumns < PRINT_MAX_COLUMNS; ++i) {
        const int iCol = play->cColumns++;
        const PCSZ pszTitle = apszMoreTitle[i];
        // The untranslated pointer is kept, and PrintPageHeader looks it up again on each page.
        play->apszMoreTitle[iCol] = pszTitle;
        const std::string strTitle = PageText(pszTitle, std::strlen(pszTitle) + 1, kColumnTitle);
        const LONG cxTitle =
            PrintTextWidth(hps, strTitle.c_str(), static_cast<LONG>(strTitle.size()));
        play->alLeft[iCol] = play->alRight[iCol - 1] + cxGap;
        play->alRight[iCol] = play->alLeft[iCol] + std::max(cxTitle, cxAmount);
    }
}

void PrintPageHeader(HPS hps, const PRINTLAYOUT* play, const APPDATA* pad, ULONG ulPage,
                     LINEBUF* plb) {
    const LONG xL = play->geom.xLeft;
    const PAGEHEADERPOS& hdr = play->hdr;

    // The header line is the file header's first line: up to its first carriage return.
    const std::string strHeader = PageText(pad->szFileHeader, sizeof pad->szFileHeader);
    // The whole field is looked up first and cut afterwards, since the catalogue is asked for the
    // full text.
    DrawText(hps, xL, hdr.yHeader, strHeader.c_str(),
             static_cast<LONG>(strHeader.find('\r') == std::string::npos ? strHeader.size()
                                                                         : strHeader.find('\r')));

    LineFormat(plb, "%s %i", PageText(pad->szPage, sizeof pad->szPage).c_str(),
               static_cast<int>(ulPage));
    // The label is placed by its number of characters, not its measured width. It must be drawn
    // before the summary line, which reuses the same buffer.
    DrawText(hps, PageLabelX(&play->geom, plb->cch), hdr.yHeader, plb->psz, plb->cch);

    FormatSummaryLine(plb, pad, play->nf);
    DrawText(hps, xL, hdr.ySummary, plb->psz, plb->cch);

    LONG yTerms = hdr.yTerms;
    for (const std::string& strPiece : TermsLinePieces(hps, &play->geom, pad, play->nf)) {
        DrawText(hps, xL, yTerms, strPiece.c_str(), static_cast<LONG>(strPiece.size()));
        yTerms = LineDown(&play->geom, yTerms);
    }

    for (int i = 0; i < 5; ++i) {
        const std::string strTitle =
            PageText(pad->szColTitle[i], sizeof pad->szColTitle[i], kColumnTitle);
        DrawText(hps, i == 0 ? xL : play->alLeft[i], hdr.yTitles, strTitle.c_str(),
                 static_cast<LONG>(strTitle.size()));
    }
    /* An added column's title ends where its amounts end. */
    for (int i = 5; i < play->cColumns; ++i) {
        const PCSZ pszTitle = play->apszMoreTitle[i];
        const std::string strTitle = PageText(pszTitle, std::strlen(pszTitle) + 1, kColumnTitle);
        const LONG cch = static_cast<LONG>(strTitle.size());
        DrawText(hps, play->alRight[i] - PrintTextWidth(hps, strTitle.c_str(), cch), hdr.yTitles,
                 strTitle.c_str(), cch);
    }

    POINTL ptl = {hdr.rclRule.xLeft, hdr.rclRule.yBottom};
    GpiMove(hps, &ptl);
    ptl = {hdr.rclRule.xRight, hdr.rclRule.yTop};
    // The box spans from the current position to the opposite corner and is filled, so the rule is
    // a solid bar.
    GpiBox(hps, DRO_OUTLINEFILL, &ptl, 0, 0);

    ptl = {xL, hdr.yFirstRow};
    GpiMove(hps, &ptl);
}

// Reads play->cColumns texts, so the array must hold at least that many. At most 32 bytes of each
// are read, and the copy supplies the terminator for the conversion.
void PrintRowTextsAt(HPS hps, const PRINTLAYOUT* play, const PCSZ apszText[], LONG y) {
    /* The rows' texts are the records' C-form English ones; the page shows the date in the
     * user's language and the amounts with the desktop's separators, as the table does. */
    const std::string strDate = ShownDate(
        std::string(apszText[0], static_cast<size_t>(FieldLength(apszText[0], 32))).c_str());
    DrawText(hps, play->geom.xLeft, y, strDate.c_str(), static_cast<LONG>(strDate.size()));
    for (int i = 1; i < play->cColumns; ++i) {
        const std::string strAmount = ShownNumber(
            std::string(apszText[i], static_cast<size_t>(FieldLength(apszText[i], 32))).c_str(),
            play->nf, true);
        const LONG cch = static_cast<LONG>(strAmount.size());
        // The width is taken after the separators are put in: an amount 900 wide in a column
        // ending at 5000 starts at 4100.
        DrawText(hps, play->alRight[i] - PrintTextWidth(hps, strAmount.c_str(), cch), y,
                 strAmount.c_str(), cch);
    }
    POINTL ptl = {play->geom.xLeft, y};
    GpiMove(hps, &ptl);
}

// Only for a layout that still has its five columns, because the array built here has no texts for
// added ones.
void PrintRowAt(HPS hps, const PRINTLAYOUT* play, const SCHEDULERECORD* prec, LONG y) {
    const PCSZ apszText[5] = {prec->szDate, prec->szPrincipal, prec->szInterest, prec->szRemaining,
                              prec->szTotalInterest};
    PrintRowTextsAt(hps, play, apszText, y);
}

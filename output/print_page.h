/* print_page.h: the composition of the printed schedule, page by page.
 *
 * Which text goes where on a printer presentation space, using the geometry of page_geom.h
 * and the space's own text widths. The print thread calls these for every page and row; the
 * benchmark renders with the same calls.
 */
#ifndef TAMRIX_PRINTPAGE_H
#define TAMRIX_PRINTPAGE_H

#include "app/app_data.h"
#include "output/page_geom.h"
#include "platform/pmgpi.h"
#include "app/sched_record.h"
#include "base/number_format.h"

#include <string>
#include <vector>

/* The line buffer: 128 characters, or a larger block from the heap for a line that does not
 * fit (a summary line with absurdly large amounts), so a line is never cut and never
 * overflows. Clear it with LineFree after the last use. */
#define PRINT_LINE_CCH 128
typedef struct _LINEBUF {
    CHAR szLine[PRINT_LINE_CCH];
    PSZ pszHeap; /* the grown buffer, or NULL */
    PSZ psz;     /* the current line: szLine or pszHeap */
    LONG cch;    /* its length */
} LINEBUF, *PLINEBUF;

/* Formats a line as printf does into the buffer; FALSE only when the heap refuses a block for
 * a long line (the line is then empty). */
BOOL LineFormat(LINEBUF* plb, PCSZ pszFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

/* Releases a grown buffer. */
void LineFree(LINEBUF* plb);

/* The summary line: "Principal: 100000.00   APR: 6.000%   # of months: 360   Payment: ...".
 * The months are truncated to an integer, held within the range of int. Its numbers are
 * written with nf's separators, the amounts grouped (German "Darlehensbetrag: 100.000,00").
 *
 * A page's texts (header line, page word, summary labels, column titles, the line of terms)
 * are APPDATA's English texts shown in the window's language (WinTranslateText); the saved
 * file keeps them English and in the C form. */
BOOL FormatSummaryLine(LINEBUF* plb, const APPDATA* pad, const NUMBERFORMAT& nf);

/* The line of terms as a page shows it: LoanTermsLine's phrases in the window's language,
 * the balloon with nf's separators and grouping; LoanTermsLine's bytes under English and
 * NUMBERFORMAT_C, and empty for the default terms. */
std::string PageTermsLine(const LOANTERMS& terms, const NUMBERFORMAT& nf);

/* The most columns a page has: the table's five, and a What If plan's two more. */
#define PRINT_MAX_COLUMNS 7

/* Where everything goes for one form and font. */
typedef struct _PRINTLAYOUT {
    PAGEGEOM geom;
    PAGEHEADERPOS hdr;
    LONG alLeft[PRINT_MAX_COLUMNS];
    LONG alRight[PRINT_MAX_COLUMNS];
    int cColumns;      /* 5: the table's; more after PrintAddColumns */
    ULONG cTermsLines; /* the lines the loan's terms take under the summary (TermsLinePieces) */
    PCSZ apszMoreTitle[PRINT_MAX_COLUMNS]; /* the titles of the columns after the fifth */
    NUMBERFORMAT nf; /* the desktop's separators, which the rows' amounts are printed with */
} PRINTLAYOUT, *PPRINTLAYOUT;

/* The width of cch characters of psz in the space's current font: the x after the last
 * character, as GpiQueryCharStringPosAt reports it for a text starting at 0. */
LONG PrintTextWidth(HPS hps, PCSZ psz, LONG cch);

/* The layout for a clip box (millimetres) and the printer font's metrics; the column edges
 * from the widths of "Jan 2000MM" ("00 Jan 2000MM" when the computed loan's rows show the
 * day, LoanDatesShowDay), of the column titles and of "MM". When the computed loan's terms
 * are not the defaults the header holds the line of terms below the summary
 * (PageHeaderPosTerms). */
void PrintSetUpLayout(HPS hps, const RECTL* prclClipMm, const FONTMETRICS* pfm, const APPDATA* pad,
                      PRINTLAYOUT* play);

/* The line of the computed loan's terms (PageTermsLine in nf) in the pieces the page shows, one a
 * line: whole when it fits between the page's limits in the space's current font, otherwise
 * broken after the commas, as few lines as fit (a single term wider than the page stands
 * alone on its line). None for the default terms. */
std::vector<std::string> TermsLinePieces(HPS hps, const PAGEGEOM* pgeom, const APPDATA* pad,
                                         const NUMBERFORMAT& nf);

/* Adds cMore columns (at most PRINT_MAX_COLUMNS - 5 in all) to the right of the table's
 * five, titled apszMoreTitle (kept by the caller while the layout is used): a What If plan's
 * Extra and Payment. Each is as wide as its title or "0000000.00", whichever is wider, after
 * the same gap as the others. */
void PrintAddColumns(HPS hps, PRINTLAYOUT* play, const PCSZ* apszMoreTitle, int cMore);

/* Draws page ulPage's header: the header line and the page label, the summary line, the line
 * of the computed loan's terms (LoanTermsLine, only when they are not the defaults), the
 * column titles and the rule; the current position ends on the first row's baseline. */
void PrintPageHeader(HPS hps, const PRINTLAYOUT* play, const APPDATA* pad, ULONG ulPage,
                     LINEBUF* plb);

/* Draws one row with its baseline at y: the date at the left edge, each amount ending where
 * its column's title ends. */
void PrintRowAt(HPS hps, const PRINTLAYOUT* play, const SCHEDULERECORD* prec, LONG y);

/* The same for a row given as its texts (date, principal, interest, remaining, total
 * interest, and one for each added column), each at most 31 characters. */
void PrintRowTextsAt(HPS hps, const PRINTLAYOUT* play, const PCSZ apszText[], LONG y);

/* Creates the printer font that Print and the PDF export use, logical font 1, and selects it:
 * the face of the main window's font (pfmWindow, its metrics) at its nominal size. The caller
 * deselects and deletes it (GpiSetCharSet LCID_DEFAULT, GpiDeleteSetId 1). */
void SelectPrinterFont(HPS hps, const FONTMETRICS* pfmWindow);

/* Readies hps for the pages of Print and the PDF export: black text in the printer font
 * (SelectPrinterFont from *pfm, the main window's font metrics, which it replaces with the
 * printer font's) and the layout of the pages in the clip box prclClipMm. PrintEndPages undoes
 * the font. */
void PrintBeginPages(HPS hps, const RECTL* prclClipMm, FONTMETRICS* pfm, const APPDATA* pad,
                     PRINTLAYOUT* play);
void PrintEndPages(HPS hps);

/* Where the rows to print come from: points apszText at the next row's texts, one per column
 * of the layout (five, or more after PrintAddColumns), valid until the next call, and returns
 * TRUE; FALSE once every row was given. */
typedef BOOL (*PFNNEXTPRINTROW)(PVOID pSource, PCSZ apszText[PRINT_MAX_COLUMNS]);

/* The schedule table's rows, as Save and Print read them: CM_QUERYRECORD on the main dialog's
 * container, first row then each next in item order. Start with prec NULL. */
typedef struct _TABLEROWCURSOR {
    HWND hwndMain;
    PSCHEDULERECORD prec;
} TABLEROWCURSOR;
BOOL NextTableRow(PVOID pCursor, PCSZ apszText[5]);

/* What the page walk tells its caller; every hook may be NULL. pfnGoOn is asked before each
 * row (FALSE stops the walk), pfnNewPage hears each page's number before its header is drawn,
 * pfnRow hears the count of rows and the page before each row is drawn (FALSE stops). */
typedef struct _PRINTWALKHOOKS {
    BOOL (*pfnGoOn)(PVOID pUser);
    void (*pfnNewPage)(ULONG ulPage, PVOID pUser);
    BOOL (*pfnRow)(ULONG cRows, ULONG ulPage, PVOID pUser);
    PVOID pUser;
} PRINTWALKHOOKS;

/* The one page walk of Print and the PDF export: draws the rows of pfnNext, page by page, with
 * a header on every page and NEWFRAME between pages. Returns TRUE when every row was drawn
 * and no hook asked to stop, FALSE otherwise. */
BOOL PrintScheduleRows(HDC hdc, HPS hps, const APPDATA* pad, const PRINTLAYOUT* play, LINEBUF* plb,
                       PFNNEXTPRINTROW pfnNext, PVOID pSource, const PRINTWALKHOOKS* phooks);

#endif

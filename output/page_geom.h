/* page_geom.h: where the printed schedule's texts go, page by page.
 *
 * Pure arithmetic on the form's clip box (whole millimetres), three metrics of the printer
 * font and the widths of a few texts, all in twips (1440 to the inch) with y growing upward.
 * The print thread places every text through these functions, and the tests and the
 * benchmark predict pages with the same ones, so what is printed and what is predicted can
 * never disagree.
 *
 * Every conversion of a floating value to a coordinate truncates toward zero, one step at a
 * time: two lines down is two truncated steps, not one truncated double step. Values beyond
 * the range of LONG are clamped to it (a NaN becomes 0), so absurd forms or metrics give
 * absurd pages but never undefined behaviour.
 */
#ifndef TAMRIX_PAGEGEOM_H
#define TAMRIX_PAGEGEOM_H

#include "platform/pmdef.h"

/* The page limits and the line height of one form and font. */
typedef struct _PAGEGEOM {
    LONG xLeft;         /* left limit, truncated */
    double xRight;      /* right limit, exact; truncated where it is used */
    LONG yTop;          /* top limit, truncated */
    double yBottom;     /* bottom limit, exact, for the page-break comparison */
    double dLine;       /* line height: external leading + 1.2 x em height */
    LONG lEmHeight;     /* for the rule's thickness */
    LONG lAveCharWidth; /* for the page label's position */
} PAGEGEOM, *PPAGEGEOM;

/* Where the header of every page goes; all baselines except the rule. */
typedef struct _PAGEHEADERPOS {
    LONG yHeader;   /* header line and page label */
    LONG ySummary;  /* summary line */
    LONG yTerms;    /* the first line of the loan's terms; ySummary when the page has none */
    LONG yTitles;   /* column titles */
    RECTL rclRule;  /* the rule, lower left to upper right, both inclusive */
    LONG yFirstRow; /* baseline of the page's first row */
} PAGEHEADERPOS, *PPAGEHEADERPOS;

/* Where the next row goes. Before the first row no page is open. */
typedef struct _PAGECURSOR {
    LONG y;       /* baseline of the next row, valid once a page is open */
    ULONG ulPage; /* 0 before the first page, then the number of the current page */
} PAGECURSOR, *PPAGECURSOR;

/* Millimetres to twips: (mm x 1440) / 25.4, the product exact, the quotient in double. */
double MmToTwips(LONG lMm);

/* Truncation toward zero into the range of LONG; NaN gives 0. */
LONG TruncTwips(double d);

/* The page of a clip box (xLeft, yBottom, xRight, yTop in millimetres) and a font. */
PAGEGEOM PageGeometry(const RECTL* prclClipMm, LONG lEmHeight, LONG lExternalLeading,
                      LONG lAveCharWidth);

/* One line down from baseline y: trunc(y - line height). */
LONG LineDown(const PAGEGEOM* pgeom, LONG y);

/* The header's positions, starting from the top limit. The same on every page. */
PAGEHEADERPOS PageHeaderPos(const PAGEGEOM* pgeom);

/* The same for a page that shows the loan's terms in cTermsLines lines (0 for none; a long
 * line of terms is wrapped): the first one line below the summary, each next one line lower,
 * and the column titles, the rule and the rows cTermsLines lines lower than PageHeaderPos
 * puts them (so a page holds that many rows less); with 0, PageHeaderPos's. */
PAGEHEADERPOS PageHeaderPosTerms(const PAGEGEOM* pgeom, ULONG cTermsLines);

/* TRUE when a row at baseline y does not fit: the bottom limit is at or above it. */
BOOL PageBreakBefore(const PAGEGEOM* pgeom, LONG y);

/* x of the page label of cchLabel characters: trunc(xRight - aveCharWidth x (cch + 2)), the
 * product in integers. */
LONG PageLabelX(const PAGEGEOM* pgeom, LONG cchLabel);

/* The column edges from the text widths: alLeft[0] = xLeft, alLeft[1] = xLeft + cxDate; for
 * i = 1..4 alRight[i] = alLeft[i] + acxTitle[i] and alLeft[i+1] = alRight[i] + cxGap.
 * alRight[0] is set to alLeft[1], where the date column ends. acxTitle[0] is not used. */
void ColumnEdges(LONG xLeft, LONG cxDate, const LONG acxTitle[5], LONG cxGap, LONG alLeft[5],
                 LONG alRight[5]);

/* Places the next row: opens a page when none is open yet or the row would not fit (the
 * cursor then stands on the new page's first row and ulPage has grown by one). Returns TRUE
 * when a page was opened; the row's baseline is pcur->y either way. Every page therefore
 * holds at least one row, however small the form. */
BOOL PlaceRow(const PAGEGEOM* pgeom, const PAGEHEADERPOS* phdr, PAGECURSOR* pcur);

/* After a row: one line down. */
void AdvanceRow(const PAGEGEOM* pgeom, PAGECURSOR* pcur);

/* The progress bar's arm after ulRow rows of a schedule of dMonths payments on a shaft of
 * usShaft pixels: trunc(ulRow x usShaft / dMonths), the product in integers. Clamped to
 * 0..usShaft: a table holding more rows than dMonths, or a dMonths of 0 or below, or one that
 * is not a number, shows a full bar rather than an arm beyond the shaft or a garbage one. */
USHORT ProgressArm(ULONG ulRow, USHORT usShaft, double dMonths);

#endif

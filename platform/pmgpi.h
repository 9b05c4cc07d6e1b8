/* pmgpi.h: presentation spaces, logical fonts and text output.
 *
 * A printer presentation space (GpiCreatePS on a queued device context) draws the job's
 * pages. Its units are twips (PU_TWIPS, 1440 to the inch) with the origin at the paper's
 * bottom-left corner and y upward; text stands upright with its baseline on the given point.
 * A window presentation space (WinBeginPaint) measures the window's font in pixels. A
 * presentation space belongs to the thread that created it.
 */
#ifndef TAMRIX_PMGPI_H
#define TAMRIX_PMGPI_H

#include "platform/pmdef.h"

typedef char STR8[8];
typedef STR8* PSTR8;

/* GpiCreatePS options: page units, type, association. */
#define PU_PELS 0x0008
#define PU_TWIPS 0x001C
#define GPIT_NORMAL 0x0000
#define GPIT_MICRO 0x1000
#define GPIA_NOASSOC 0x0000
#define GPIA_ASSOC 0x4000

#define GPI_ERROR 0
#define GPI_OK 1

/* Colours. */
#define CLR_DEFAULT (-3)
#define CLR_WHITE (-2)
#define CLR_BLACK (-1)
#define CLR_BACKGROUND 0
#define CLR_BLUE 1
#define CLR_RED 2
#define CLR_PINK 3
#define CLR_GREEN 4
#define CLR_CYAN 5
#define CLR_YELLOW 6
#define CLR_NEUTRAL 7
#define CLR_DARKGRAY 8

/* GpiBox controls. */
#define DRO_FILL 1
#define DRO_OUTLINE 2
#define DRO_OUTLINEFILL 3

/* Logical font ids. */
#define LCID_DEFAULT 0
#define FONT_DEFAULT 1
#define FONT_MATCH 2

/* FATTRS selection flags and font uses. */
#define FATTR_SEL_ITALIC 0x0001
#define FATTR_SEL_UNDERSCORE 0x0002
#define FATTR_SEL_OUTLINE 0x0008
#define FATTR_SEL_STRIKEOUT 0x0010
#define FATTR_SEL_BOLD 0x0020
#define FATTR_FONTUSE_NOMIX 0x0002
#define FATTR_FONTUSE_OUTLINE 0x0004
#define FATTR_FONTUSE_TRANSFORMABLE 0x0008

/* The attributes of a logical font. szFacename is a family name; the old faces ("Tms Rmn",
 * "Helv", "Courier") map to serif, sans-serif and monospace. A transformable font takes its
 * size from the character box; another one is sized so that its baseline extent is
 * lMaxBaselineExt world units. */
typedef struct _FATTRS {
    USHORT usRecordLength;
    USHORT fsSelection;
    LONG lMatch;
    CHAR szFacename[32];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lMaxBaselineExt;
    LONG lAveCharWidth;
    USHORT fsType;
    USHORT fsFontUse;
} FATTRS, *PFATTRS;

/* Font metrics in world units of the presentation space (twips for a printer, pixels for a
 * window); sNominalPointSize in tenths of a point; device resolutions in units per inch. */
typedef struct _FONTMETRICS {
    CHAR szFamilyname[32];
    CHAR szFacename[32];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lEmHeight;
    LONG lXHeight;
    LONG lMaxAscender;
    LONG lMaxDescender;
    LONG lLowerCaseAscent;
    LONG lLowerCaseDescent;
    LONG lInternalLeading;
    LONG lExternalLeading;
    LONG lAveCharWidth;
    LONG lMaxCharInc;
    LONG lEmInc;
    LONG lMaxBaselineExt;
    SHORT sCharSlope;
    SHORT sInlineDir;
    SHORT sCharRot;
    USHORT usWeightClass;
    USHORT usWidthClass;
    SHORT sXDeviceRes;
    SHORT sYDeviceRes;
    SHORT sFirstChar;
    SHORT sLastChar;
    SHORT sDefaultChar;
    SHORT sBreakChar;
    SHORT sNominalPointSize;
    SHORT sMinimumPointSize;
    SHORT sMaximumPointSize;
    USHORT fsType;
    USHORT fsDefn;
    USHORT fsSelection;
    USHORT fsCapabilities;
    LONG lSubscriptXSize;
    LONG lSubscriptYSize;
    LONG lSubscriptXOffset;
    LONG lSubscriptYOffset;
    LONG lSuperscriptXSize;
    LONG lSuperscriptYSize;
    LONG lSuperscriptXOffset;
    LONG lSuperscriptYOffset;
    LONG lUnderscoreSize;
    LONG lUnderscorePosition;
    LONG lStrikeoutSize;
    LONG lStrikeoutPosition;
    SHORT sKerningPairs;
    SHORT sFamilyClass;
    LONG lMatch;
} FONTMETRICS, *PFONTMETRICS;

#define FM_DEFN_OUTLINE 0x0001

/* Creates a presentation space on hdc in the given units (only PU_TWIPS is offered, with
 * GPIA_ASSOC: the space is associated with hdc at once). psizl 0 by 0 takes the device's page.
 * Returns NULLHANDLE for another unit, a bad context, or a context that already has one. */
HPS GpiCreatePS(HAB hab, HDC hdc, PSIZEL psizl, ULONG flOptions);

/* Destroys a presentation space and its logical fonts; TRUE on success. */
BOOL GpiDestroyPS(HPS hps);

/* Associates hps with hdc, or dissociates it with NULLHANDLE. */
BOOL GpiAssociate(HPS hps, HDC hdc);

/* The colour of text and boxes (CLR_*); FALSE for an unknown colour. */
BOOL GpiSetColor(HPS hps, LONG lColor);

/* Creates logical font lLcid (1 to 254) from pfat; the name is not used. Returns FONT_MATCH
 * when the face exists, FONT_DEFAULT when another family stands in for it, GPI_ERROR for a bad
 * id or record. */
LONG GpiCreateLogFont(HPS hps, PSTR8 pName, LONG lLcid, PFATTRS pfat);

/* Selects logical font lLcid (LCID_DEFAULT: the device's default font) for what follows. */
BOOL GpiSetCharSet(HPS hps, LONG lLcid);

/* Deletes logical font lLcid; the default font is selected if it was current. */
BOOL GpiDeleteSetId(HPS hps, LONG lLcid);

/* The character box (world units, 16.16): its height is the em height of a transformable font,
 * its width the em width. */
BOOL GpiSetCharBox(HPS hps, PSIZEF psizfxBox);

/* Metrics of the current font, cbMetrics bytes of them at most. */
BOOL GpiQueryFontMetrics(HPS hps, LONG cbMetrics, PFONTMETRICS pfm);

/* Where each character of a text drawn from pptlStart would start, and where the text ends:
 * aptlPositions gets lCount + 1 points, the last one after the last character. flOptions and
 * alXincrements must be 0 / null (no custom spacing). */
BOOL GpiQueryCharStringPosAt(HPS hps, PPOINTL pptlStart, ULONG flOptions, LONG lCount,
                             PCH pchString, PLONG alXincrements, PPOINTL aptlPositions);

/* Draws lCount characters with the start of the baseline at pptl; the current position moves
 * to the text's end. Returns GPI_OK or GPI_ERROR. */
LONG GpiCharStringAt(HPS hps, PPOINTL pptl, LONG lCount, PCH pchString);

/* Moves the current position. */
BOOL GpiMove(HPS hps, PPOINTL pptl);

/* Draws the box with corners at the current position and pptl (both inside the box), filled
 * and/or outlined in the current colour; the rounding is taken as given. GPI_OK or GPI_ERROR. */
LONG GpiBox(HPS hps, LONG lControl, PPOINTL pptl, LONG lHRound, LONG lVRound);

/* A presentation space for measuring with hwnd's font (the font the window draws with), in
 * pixels. Callable from any thread: the font is read on the window's own thread. The
 * rectangle is not used. NULLHANDLE for an invalid window. */
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);

/* Releases a presentation space from WinBeginPaint. */
BOOL WinEndPaint(HPS hps);

#endif

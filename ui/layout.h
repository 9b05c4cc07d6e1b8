/* layout.h: the proportional layout of the main dialog.
 *
 * Each of the main dialog's fifteen controls takes a fixed share of the dialog's client area,
 * so the whole face scales with the window: the table the lower 86 %, above it a row of radio
 * buttons over a row of entry fields in four columns, and on the right two columns of three
 * push buttons. FrameSubclassProc notices every position change of the dialog and asks for a
 * new layout; LayoutControls computes the rectangles and moves all controls at once.
 */
#ifndef TAMRIX_LAYOUT_H
#define TAMRIX_LAYOUT_H

#include "platform/pmwin.h"

#define LAYOUT_CONTROLS 15

/* One control's place in the dialog window's coordinates (origin bottom left), in pixels. */
typedef struct _LAYOUTRECT {
    LONG x;
    LONG y;
    LONG cx;
    LONG cy;
} LAYOUTRECT, *PLAYOUTRECT;

/* The control ids in layout order: table, four radio buttons, four entry fields (the months
 * spin button third), Exit, Save, Compute, About, Date, Print. */
extern const USHORT ausLayoutIds[LAYOUT_CONTROLS];

/* Computes the fifteen rectangles, in ausLayoutIds order, for a dialog of cxFrame x cyFrame
 * pixels whose system-menu control stands at (xSysMenu, ySysMenu) with height cySysMenu.
 * The left and right borders are xSysMenu wide, the top and bottom borders
 * cyFrame - ySysMenu - cySysMenu high, and the client area is what remains below the title
 * bar. Every formula is evaluated in long double (64-bit mantissa) from the integers and the
 * double constants, and only its result is truncated toward zero, so a product that lies just
 * below a whole number stays below it (a client height of 50 gives a table 42 high).
 *
 * Returns FALSE, leaving aRect unchanged, when the client width or height comes out zero or
 * negative (a frame smaller than its borders and title bar): there is nothing to lay out.
 * Otherwise TRUE; single rectangles may then still be zero in size for a tiny client area. */
BOOL ComputeLayoutRects(LONG cxFrame, LONG cyFrame, LONG xSysMenu, LONG ySysMenu, LONG cySysMenu,
                        LAYOUTRECT aRect[LAYOUT_CONTROLS]);

/* The main dialog's procedure before FrameSubclassProc replaced it; set once by the main
 * dialog at WM_INITDLG. */
extern PFNWP pfnwpOldFrame;

/* Subclass procedure of the main dialog window. On WM_ADJUSTFRAMEPOS it keeps a copy of the
 * new SWP (mp1) and posts WMU_RELAYOUT to the window with the copy's address as mp1 and mp2
 * unchanged; every message, that one included, then goes on unchanged to pfnwpOldFrame, whose
 * result it returns.
 *
 * The platform's SWP lives only while WM_ADJUSTFRAMEPOS is being sent, and the posted
 * message is handled later, so the copy is what travels. There is one copy for the one main
 * dialog. Adjustments that arrive before their layout has run are merged into it: the latest
 * size, the latest position, the union of the flags. A size change followed quickly by a pure
 * move therefore still lays out, for the latest size; a layout that finds nothing new just
 * repeats the same rectangles. */
MRESULT FrameSubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

/* Moves and sizes all fifteen controls of the main dialog hwnd for the frame position pswp,
 * in one WinSetMultWindowPos call. The system menu's position is queried afresh.
 * Returns 1 when the controls were moved; 0, moving nothing, when pswp->fl lacks SWP_SIZE (a
 * pure move), when pswp->hwnd is not the main dialog, or when the client area comes out empty
 * (ComputeLayoutRects returns FALSE, e.g. for a minimized window's tiny size): the controls
 * then keep their last places until the next real size. */
int LayoutControls(HWND hwnd, PSWP pswp);

#endif

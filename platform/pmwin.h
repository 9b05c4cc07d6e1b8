/* pmwin.h: the window services of the platform layer.
 *
 * Windows, messages, dialogs from templates, window words, subclassing, positions in the old
 * bottom-left coordinate system, focus and enable state, accelerators, icons, the task list,
 * message boxes, string resources, presentation parameters, and the controls the program uses.
 * Only what the program calls is here, with the behaviour it relies on.
 */
#ifndef TAMRIX_PMWIN_H
#define TAMRIX_PMWIN_H

#include "platform/pmdef.h"

/* ---- Special windows and window words ---------------------------------------------------- */

#define HWND_DESKTOP ((HWND)1)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

#define QWL_USER 0

#define QW_NEXT 0
#define QW_PREV 1
#define QW_TOP 2
#define QW_BOTTOM 3
#define QW_OWNER 4
#define QW_PARENT 5

/* Frame controls. A dialog's window is its client area, so its system menu reports x 0,
 * y = cy and height 0: the program's layout then sees no borders and no title bar. */
#define FID_SYSMENU 0x8002
#define FID_TITLEBAR 0x8003
#define FID_MINMAX 0x8004
#define FID_CLIENT 0x8008

#define DID_OK 1
#define DID_CANCEL 2
#define DID_ERROR 0xffff

/* ---- Messages ---------------------------------------------------------------------------- */

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_ENABLE 0x0004
#define WM_SHOW 0x0005
#define WM_MOVE 0x0006
#define WM_SIZE 0x0007
#define WM_ADJUSTWINDOWPOS 0x0008
#define WM_SETWINDOWPARAMS 0x000b
#define WM_QUERYWINDOWPARAMS 0x000c
#define WM_SETFOCUS 0x000f
#define WM_COMMAND 0x0020
#define WM_SYSCOMMAND 0x0021
#define WM_PAINT 0x0023
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002a
#define WM_CONTROL 0x0030
#define WM_INITDLG 0x003b
#define WM_ADJUSTFRAMEPOS 0x0046
#define WM_SETICON 0x0070
#define WM_CHAR 0x007a
#define WM_PRESPARAMCHANGED 0x00f5
#define WM_USER 0x1000

/* WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS mp1: the window's text (what WinSetWindowText
 * and WinQueryWindowText go through, so that subclasses see them). fsStatus says which fields
 * are meant: WPM_TEXT with pszText, WPM_CCHTEXT with cchText (the buffer size on a query, the
 * text length on WPM_CCHTEXT alone). */
#define WPM_TEXT 0x0001
#define WPM_CTLDATA 0x0002
#define WPM_PRESPARAMS 0x0004
#define WPM_CCHTEXT 0x0008

typedef struct _WNDPARAMS {
    ULONG fsStatus;
    ULONG cchText;
    PSZ pszText;
    ULONG cbPresParams;
    PVOID pPresParams;
    ULONG cbCtlData;
    PVOID pCtlData;
} WNDPARAMS, *PWNDPARAMS;

/* WM_COMMAND mp2: where the command came from. */
#define CMDSRC_PUSHBUTTON 1
#define CMDSRC_MENU 2
#define CMDSRC_ACCELERATOR 3
#define CMDSRC_OTHER 0

/* WM_CHAR mp1 flags (low word), mp2: character (low word), virtual key (high word). */
#define KC_CHAR 0x0001
#define KC_VIRTUALKEY 0x0002
#define KC_SCANCODE 0x0004
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040
#define KC_LONEKEY 0x0100

/* Virtual keys. */
#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_NEWLINE 0x08
#define VK_SHIFT 0x09
#define VK_ESC 0x0f
#define VK_SPACE 0x10
#define VK_PAGEUP 0x11
#define VK_PAGEDOWN 0x12
#define VK_END 0x13
#define VK_HOME 0x14
#define VK_LEFT 0x15
#define VK_UP 0x16
#define VK_RIGHT 0x17
#define VK_DOWN 0x18
#define VK_PRINTSCRN 0x19
#define VK_ENTER 0x1e
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F3 0x22
#define VK_F4 0x23
#define VK_F5 0x24
#define VK_F6 0x25
#define VK_F7 0x26
#define VK_F8 0x27
#define VK_F9 0x28
#define VK_F10 0x29
#define VK_F11 0x2a
#define VK_F12 0x2b

/* ---- Window styles and frame creation flags ---------------------------------------------- */

#define WS_VISIBLE 0x80000000u
#define WS_DISABLED 0x40000000u
#define WS_CLIPCHILDREN 0x20000000u
#define WS_CLIPSIBLINGS 0x10000000u
#define WS_PARENTCLIP 0x08000000u
#define WS_SAVEBITS 0x04000000u
#define WS_SYNCPAINT 0x02000000u
#define WS_MINIMIZED 0x01000000u
#define WS_MAXIMIZED 0x00800000u
#define WS_GROUP 0x00010000u
#define WS_TABSTOP 0x00020000u

#define FCF_TITLEBAR 0x00000001u
#define FCF_SYSMENU 0x00000002u
#define FCF_MENU 0x00000004u
#define FCF_SIZEBORDER 0x00000008u
#define FCF_MINBUTTON 0x00000010u
#define FCF_MAXBUTTON 0x00000020u
#define FCF_MINMAX (FCF_MINBUTTON | FCF_MAXBUTTON)
#define FCF_DLGBORDER 0x00000200u
#define FCF_TASKLIST 0x00000800u
#define FCF_ICON 0x00004000u

#define FS_ICON 0x00000001u
#define FS_DLGBORDER 0x00000080u
#define FS_SIZEBORDER 0x00000040u
#define FS_TASKLIST 0x00000400u

/* ---- Window classes ---------------------------------------------------------------------- */

#define WC_FRAME ((PCSZ) "#1")
#define WC_COMBOBOX ((PCSZ) "#2")
#define WC_BUTTON ((PCSZ) "#3")
#define WC_STATIC ((PCSZ) "#5")
#define WC_ENTRYFIELD ((PCSZ) "#6")
#define WC_SPINBUTTON ((PCSZ) "#32")
#define WC_CONTAINER ((PCSZ) "#37")
#define WC_SLIDER ((PCSZ) "#38")

/* Buttons. */
#define BS_PUSHBUTTON 0u
#define BS_CHECKBOX 1u
#define BS_AUTOCHECKBOX 2u
#define BS_RADIOBUTTON 3u
#define BS_AUTORADIOBUTTON 4u
#define BS_PRIMARYSTYLES 0x000fu
#define BS_NOPOINTERFOCUS 0x0800u
#define BS_DEFAULT 0x0400u

#define BM_CLICK 0x0120
#define BM_QUERYCHECKINDEX 0x0121
#define BM_QUERYHILITE 0x0122
#define BM_SETHILITE 0x0123
#define BM_QUERYCHECK 0x0124
#define BM_SETCHECK 0x0125
#define BM_SETDEFAULT 0x0126

/* Entry fields. */
#define ES_LEFT 0x00000000u
#define ES_CENTER 0x00000001u
#define ES_RIGHT 0x00000002u
#define ES_AUTOSCROLL 0x00000004u
#define ES_MARGIN 0x00000008u
#define ES_READONLY 0x00000040u

/* EM_SETSEL mp1: MPFROM2SHORT(first, past the last) character selected; the spin button's
 * field takes it too. */
#define EM_SETSEL 0x0142
#define EM_SETTEXTLIMIT 0x0143

/* Static controls. */
#define SS_TEXT 0x0001u
#define SS_ICON 0x0003u
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0100u
#define DT_RIGHT 0x0200u
#define DT_TOP 0x0000u
#define DT_VCENTER 0x0400u
#define DT_BOTTOM 0x0800u
#define DT_WORDBREAK 0x4000u

/* Spin buttons. */
#define SPBS_ALLCHARACTERS 0x00000000u
#define SPBS_NUMERICONLY 0x00000001u
#define SPBS_READONLY 0x00000002u
#define SPBS_MASTER 0x00000010u
#define SPBS_SERVANT 0x00000000u
#define SPBS_JUSTLEFT 0x00000008u
#define SPBS_FASTSPIN 0x00000100u
/* Ours: the arrows stop at the limits instead of wrapping around. */
#define SPBS_NOWRAP 0x00000200u
/* Ours: a typed text that is no valid value stays as typed when the field loses the focus;
 * SPBM_QUERYVALUE reports it as invalid until it is mended. */
#define SPBS_KEEPTYPED 0x00000400u

#define SPBM_SETLIMITS 0x0200
#define SPBM_SETCURRENTVALUE 0x0201
#define SPBM_QUERYVALUE 0x0202
#define SPBM_QUERYLIMITS 0x0203
#define SPBQ_UPDATEIFVALID 0
#define SPBQ_ALWAYSUPDATE 1
#define SPBQ_DONOTUPDATE 3

/* Combo boxes (the list messages). */
#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
#define CBS_DROPDOWNLIST 0x0004u

#define LM_QUERYITEMCOUNT 0x0160
#define LM_INSERTITEM 0x0161
#define LM_SELECTITEM 0x0164
#define LM_QUERYSELECTION 0x0165
#define LM_QUERYITEMTEXT 0x0168
#define LM_DELETEALL 0x016e
#define LIT_END ((SHORT)-1)
#define LIT_NONE ((SHORT)-1)
#define LIT_FIRST ((SHORT)-1)

/* Sliders, used as a read-only progress ribbon. */
#define SLS_HORIZONTAL 0x00000000u
#define SLS_HOMELEFT 0x00000000u
#define SLS_PRIMARYSCALE1 0x00000000u
#define SLS_READONLY 0x00000080u
#define SLS_RIBBONSTRIP 0x00000100u

#define SLM_QUERYSLIDERINFO 0x0369
#define SLM_SETSLIDERINFO 0x036a
#define SMA_SHAFTDIMENSIONS 0x0000
#define SMA_SHAFTPOSITION 0x0001
#define SMA_SLIDERARMDIMENSIONS 0x0002
#define SMA_SLIDERARMPOSITION 0x0003
#define SMA_RANGEVALUE 0x0000
#define SMA_INCREMENTVALUE 0x0001

typedef struct _SLDCDATA {
    ULONG cbSize;
    USHORT usScale1Increments;
    USHORT usScale1Spacing;
    USHORT usScale2Increments;
    USHORT usScale2Spacing;
} SLDCDATA, *PSLDCDATA;

/* ---- The container (details view) -------------------------------------------------------- */

#define CCS_EXTENDSEL 0x00000001u
#define CCS_MULTIPLESEL 0x00000002u
#define CCS_SINGLESEL 0x00000004u
#define CCS_AUTOPOSITION 0x00000008u
#define CCS_VERIFYPOINTERS 0x00000010u
#define CCS_READONLY 0x00000020u
#define CCS_MINIRECORDCORE 0x00000040u

#define CV_TEXT 0x00000001u
#define CV_NAME 0x00000002u
#define CV_ICON 0x00000004u
#define CV_DETAIL 0x00000008u
#define CA_DETAILSVIEWTITLES 0x00008000u

#define CFA_LEFT 0x00000001u
#define CFA_RIGHT 0x00000002u
#define CFA_CENTER 0x00000004u
#define CFA_TOP 0x00000008u
#define CFA_VCENTER 0x00000010u
#define CFA_BOTTOM 0x00000020u
#define CFA_INVISIBLE 0x00000040u
#define CFA_BITMAPORICON 0x00000100u
#define CFA_SEPARATOR 0x00000200u
#define CFA_HORZSEPARATOR 0x00000400u
#define CFA_STRING 0x00000800u
#define CFA_OWNER 0x00001000u
#define CFA_DATE 0x00002000u
#define CFA_TIME 0x00004000u
#define CFA_FIREADONLY 0x00008000u
#define CFA_FITITLEREADONLY 0x00010000u
#define CFA_ULONG 0x00020000u

#define CMA_TOP 0x0001
#define CMA_BOTTOM 0x0002
#define CMA_LEFT 0x0004
#define CMA_RIGHT 0x0008
#define CMA_FIRST 0x0010
#define CMA_LAST 0x0020
#define CMA_END 0x0040
#define CMA_PREV 0x0080
#define CMA_NEXT 0x0100
#define CMA_ITEMORDER 0x0001
#define CMA_FREE 0x0001
#define CMA_INVALIDATE 0x0002
#define CMO_TOP 0x0001
#define CMO_BOTTOM 0x0002

/* CM_SETCNRINFO change flags */
#define CMA_PSORTRECORD 0x0001
#define CMA_PFIELDINFOLAST 0x0002
#define CMA_PFIELDINFOOBJECT 0x0004
#define CMA_CNRTITLE 0x0008
#define CMA_FLWINDOWATTR 0x0010
#define CMA_XVERTSPLITBAR 0x0020

#define CM_ALLOCDETAILFIELDINFO 0x0330
#define CM_ALLOCRECORD 0x0331
#define CM_INSERTDETAILFIELDINFO 0x0335
#define CM_INSERTRECORD 0x0336
#define CM_QUERYCNRINFO 0x0339
#define CM_QUERYRECORD 0x033e
#define CM_REMOVERECORD 0x0347
#define CM_SETCNRINFO 0x034b
#define CM_QUERYRECORDCOUNT 0x0360 /* our own: the number of records inserted */

typedef struct _MINIRECORDCORE {
    ULONG cb;
    ULONG flRecordAttr;
    POINTL ptlIcon;
    struct _MINIRECORDCORE* preccNextRecord;
    PSZ pszIcon;
    HPOINTER hptrIcon;
} MINIRECORDCORE, *PMINIRECORDCORE;

typedef struct _FIELDINFO {
    ULONG cb;
    ULONG flData;
    ULONG flTitle;
    PVOID pTitleData;
    ULONG offStruct;
    PVOID pUserData;
    struct _FIELDINFO* pNextFieldInfo;
    ULONG cxWidth;
} FIELDINFO, *PFIELDINFO;

typedef struct _FIELDINFOINSERT {
    ULONG cb;
    PFIELDINFO pFieldInfoOrder;
    ULONG fInvalidateFieldInfo;
    ULONG cFieldInfoInsert;
} FIELDINFOINSERT, *PFIELDINFOINSERT;

typedef struct _RECORDINSERT {
    ULONG cb;
    PMINIRECORDCORE pRecordOrder;
    PMINIRECORDCORE pRecordParent;
    ULONG fInvalidateRecord;
    ULONG zOrder;
    ULONG cRecordsInsert;
} RECORDINSERT, *PRECORDINSERT;

typedef struct _CNRINFO {
    ULONG cb;
    PVOID pSortRecord;
    PFIELDINFO pFieldInfoLast;
    PFIELDINFO pFieldInfoObject;
    PSZ pszCnrTitle;
    ULONG flWindowAttr;
    POINTL ptlOrigin;
    ULONG cDelta;
    ULONG cRecords;
    SIZEL slBitmapOrIcon;
    SIZEL slTreeBitmapOrIcon;
    HPOINTER hbmExpanded;
    HPOINTER hbmCollapsed;
    HPOINTER hptrExpanded;
    HPOINTER hptrCollapsed;
    LONG cyLineSpacing;
    LONG cxTreeIndent;
    LONG cxTreeLine;
    ULONG cFields;
    LONG xVertSplitbar;
} CNRINFO, *PCNRINFO;

/* CMA_FIRST / CMA_END as record or field order pointers. */
#define CMA_ORDER_FIRST ((PVOID)(uintptr_t)CMA_FIRST)
#define CMA_ORDER_END ((PVOID)(uintptr_t)CMA_END)

/* ---- Presentation parameters ------------------------------------------------------------- */

#define PP_FOREGROUNDCOLOR 1
#define PP_BACKGROUNDCOLOR 3
#define PP_FONTNAMESIZE 15
#define QPF_NOINHERIT 0x0001

/* ---- Dialog templates and the program's resources ---------------------------------------- */

/* One control of a dialog template. Positions and sizes are dialog units, origin at the
 * dialog's bottom left. pszFont, when not null, is a PP_FONTNAMESIZE text ("12.Tms Rmn"). */
typedef struct _DLGITEM {
    PCSZ pszClass;
    USHORT id;
    PCSZ pszText;
    ULONG flStyle;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
    PCSZ pszFont;
    const void* pCtlData; /* class-specific control data (SLDCDATA for sliders) */
} DLGITEM, *PDLGITEM;

/* A dialog template: the frame, then its controls in template (and tab) order. */
typedef struct _DLGTEMPLATE {
    USHORT id;
    PCSZ pszTitle;
    ULONG flCreateFlags; /* FCF_* */
    ULONG flStyle;       /* WS_* and FS_* */
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
    PCSZ pszFont;
    const DLGITEM* aItems;
    ULONG cItems;
} DLGTEMPLATE, *PDLGTEMPLATE;

/* Accelerators. */
#define AF_CHAR 0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SCANCODE 0x0004
#define AF_SHIFT 0x0008
#define AF_CONTROL 0x0010
#define AF_ALT 0x0020

typedef struct _ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
} ACCEL, *PACCEL;

typedef struct _ACCELTABLE {
    USHORT cAccel;
    USHORT codepage;
    const ACCEL* aaccel;
} ACCELTABLE, *PACCELTABLE;

/* An icon: an XPM image (rows of text) with its hot spot. */
typedef struct _ICONRES {
    const char* const* apszXpm;
    LONG xHotspot;
    LONG yHotspot;
} ICONRES, *PICONRES;

#define RT_POINTER 1
#define RT_STRING 5
#define RT_ACCELTABLE 8
#define RT_DIALOG 9
/* Our own type: names for assistive technology (a screen reader) of the controls of the
 * dialog with the resource's id that no label in its template names. The data is an array
 * of CTLNAME that ends with an id of 0. */
#define RT_CTLNAMES 0x7F01

typedef struct _CTLNAME {
    USHORT id;    /* the control's id in the dialog */
    PCSZ pszName; /* the name a screen reader announces */
} CTLNAME, *PCTLNAME;

/* One resource of the program's own module: a DLGTEMPLATE, an ACCELTABLE, an ICONRES, a
 * CTLNAME array or a NUL-terminated text, by type and id. */
typedef struct _PMRESOURCE {
    ULONG type;
    ULONG id;
    const void* pData;
} PMRESOURCE, *PPMRESOURCE;

/* Makes aRes the resources of the program's own module (NULLHANDLE). The array must live as
 * long as the program; a later call replaces the earlier table. Our own call: the old platform
 * found them in the executable. */
void WinSetModuleResources(const PMRESOURCE* aRes, ULONG cRes);

/* ---- Message boxes ----------------------------------------------------------------------- */

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_YESNO 0x0004
#define MB_ICONQUESTION 0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_ICONASTERISK 0x0030
#define MB_ICONHAND 0x0040
#define MB_ERROR MB_ICONHAND
#define MB_INFORMATION MB_ICONASTERISK
#define MB_WARNING MB_ICONEXCLAMATION
#define MB_APPLMODAL 0x0000
#define MB_MOVEABLE 0x4000
#define MBID_OK 1
#define MBID_CANCEL 2
#define MBID_YES 6
#define MBID_NO 7
#define MBID_ERROR 0xffff

/* ---- The task list ----------------------------------------------------------------------- */

#define SWL_INVISIBLE 0x01
#define SWL_GRAYED 0x02
#define SWL_VISIBLE 0x04
#define SWL_NOTJUMPABLE 0x01
#define SWL_JUMPABLE 0x02

typedef struct _SWCNTRL {
    HWND hwnd;
    HWND hwndIcon;
    LHANDLE hprog;
    PID idProcess;
    ULONG idSession;
    ULONG uchVisibility;
    ULONG fbJump;
    CHAR szSwtitle[61];
    ULONG bProgType;
} SWCNTRL, *PSWCNTRL;

/* ---- Calls ------------------------------------------------------------------------------- */

/* Anchor block and message queue. WinInitialize returns NULLHANDLE when the windowing system
 * cannot start (no display); WinCreateMsgQueue returns NULLHANDLE on failure. */
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);

/* Names the desktop entry the program's windows belong to: the entry's file name without
 * ".desktop" (the application id), so task bars and docks show that entry's name and icon.
 * Takes effect for windows shown after the call; a null or empty id names none. Our own call:
 * the old platform's task list knew the program by its executable. */
void WinSetDesktopEntry(PCSZ pszAppId);

/* Messages. WinSendMsg calls the window's current procedure at once when the caller owns the
 * window; from another thread it queues the message for the owner and waits until the owner
 * has served it (from its event loop, or inside DosWaitThread). WinPostMsg queues the message
 * for the owner's event loop (any thread), in order, and returns FALSE only for a null or
 * destroyed window. */
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);

/* Window procedures. */
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

/* Dialogs. WinDlgBox loads the template, creates the dialog owned by hwndOwner (disabled
 * meanwhile), sends WM_INITDLG with pCreateParams as mp2, shows the dialog when the template
 * is not visible, and runs a nested loop until WinDismissDlg or WM_QUIT. Returns the dismiss
 * result (DID_ERROR when the template is missing). */
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
BOOL WinDestroyWindow(HWND hwnd);

/* Window relations and words. */
HWND WinWindowFromID(HWND hwndParent, ULONG id);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index); /* QWS_ID */
#define QWS_ID (-1)
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinIsWindow(HAB hab, HWND hwnd);

/* Positions: bottom-left origin, coordinates of the parent (the desktop for dialogs).
 * Moving or sizing a dialog sends WM_ADJUSTFRAMEPOS with its new SWP to its procedure chain. */
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
/* The part of the desktop that windows may cover (the desktop less panels and docks), in
 * desktop coordinates with xRight and yTop exclusive. hwndDesktop must be HWND_DESKTOP. */
BOOL WinQueryDesktopWorkArea(HWND hwndDesktop, PRECTL prclWorkArea);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinSetMultWindowPos(HAB hab, PSWP pswp, ULONG cswp);

/* Placing a secondary dialog over its owner; our own calls, over the ones above.
 *
 * CentredPosition: the position that centres a window of cx x cy over the owner's rectangle:
 * owner x + (owner cx - cx) / 2 and likewise y, with division truncating toward zero. A window
 * larger than its owner comes out left of or below the owner's corner; nothing holds it on
 * the screen.
 *
 * CentreDialogOverOwner: moves the dialog hwnd, at its own size, to the centre of its owner
 * (QW_OWNER), on top, and shows it (SWP_MOVE | SWP_SHOW). Used at WM_INITDLG by the start
 * date, About and printer dialogs. Without an owner it is centred over the desktop. */
POINTL CentredPosition(const SWP* pswpOwner, LONG cx, LONG cy);
void CentreDialogOverOwner(HWND hwnd);

/* Focus, enable state, visibility. */
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);
HWND WinQueryFocus(HWND hwndDesktop);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);

/* Texts. WinQueryWindowText copies at most cchBufferMax - 1 characters and terminates. */
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
/* The length of the window's text in bytes, without the terminator. */
LONG WinQueryWindowTextLength(HWND hwnd);
ULONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, SHORT* pResult, BOOL fSigned);

/* The text as the user's language shows it, for a printed page: the catalogue's translation of
 * pszText (an English text of the program's resources), looked up as pszRole's first when
 * pszRole is not NULL ("column title"), or pszText itself; copied as WinLoadString copies
 * (at most cchBufferMax - 1 bytes of UTF-8, terminated). Returns the bytes copied. Resources
 * loaded with WinLoadString stay English: they are also the saved file's bytes. */
LONG WinTranslateText(PCSZ pszText, PCSZ pszRole, LONG cchBufferMax, PSZ pchBuffer);
/* Resources. WinLoadString copies at most cchMax - 1 characters and always terminates;
 * returns the number copied (0 for an unknown id, with an empty text). */
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer);
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);

/* Task list. */
HSWITCH WinAddSwitchEntry(PSWCNTRL pswctl);
BOOL WinQueryWindowProcess(HWND hwnd, PID* ppid, TID* ptid);

/* Message box: a real, modal box with the style's icon and buttons. Returns MBID_*. */
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle);

/* Presentation parameters. Setting one sends WM_PRESPARAMCHANGED (mp1 the id) to the window;
 * querying without QPF_NOINHERIT inherits from the parent chain. WinQueryPresParam returns
 * the number of bytes copied, 0 when not found. */
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs);

/* The desktop's number format, for the window to read and show numbers with
 * (calc/locale_number.h): the separators of the locale QLocale() has, which follows LC_ALL,
 * LC_NUMERIC and LANG unless the program set a default. The decimal separator, the group
 * separator in groups of 3 (none when the locale is set to omit it) and the minus, as UTF-8;
 * the characters a user types for a group separator that no keyboard has are read too: for a
 * blank, a no-break space or a narrow no-break space (French U+202F) the other two, for a
 * right single quotation mark (Swiss U+2019) the apostrophe. The C and POSIX locales, a
 * locale whose digits are not ASCII and one whose separators would be ambiguous
 * (NumberFormatIsValid) give NUMBERFORMAT_C: the program's numbers as they have always been.
 * The C library's numeric locale stays "C" all the same (WinInitialize sees to it), so printf
 * and strtod keep the full stop. Returns FALSE for a NULL pnf. Any thread. */
struct NUMBERFORMAT;
BOOL WinQueryNumberFormat(NUMBERFORMAT* pnf);

#endif

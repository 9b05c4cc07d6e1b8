/* pm_window.h: the window record and the control-class interface, internal to platform/.
 *
 * Every window (dialog, control, pseudo frame control) is one _PMWINDOW record; its HWND is
 * the record's address. Records are created by the dialog builder (win_dialog.cpp) and freed
 * by WinDestroyWindow once no procedure call on them is in progress. A handle is checked
 * against the live-window registry before every use, so a stale handle fails cleanly.
 *
 * Control classes (platform/ctl_*.cpp) plug in through PMCONTROLCLASS: the dialog builder
 * creates a control of any registered class from a DLGITEM. The program's code never sees
 * any of this: it uses pmwin.h only.
 *
 * Threads: a window belongs to the thread that created it. Its procedure only ever runs on
 * that thread: WinSendMsg from another thread hands the call over and waits (win_msg.cpp),
 * WinPostMsg queues it for the owner's event loop.
 */
#ifndef TAMRIX_PM_WINDOW_H
#define TAMRIX_PM_WINDOW_H

#include "platform/pmqt.h"
#include "platform/pmwin.h"

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct PMTHREAD; /* per-thread message state, win_msg.cpp */
struct PMDIALOG; /* dialog-only state (modal loop, accelerators ...), win_dialog.cpp */
struct PMCONTROLCLASS;

/* Window class names of our own (besides the WC_* of pmwin.h). */
#define PM_CLASS_DIALOG ((PCSZ) "#1")  /* a dialog: frame and client in one window (WC_FRAME) */
#define PM_CLASS_SYSMENU ((PCSZ) "#4") /* the FID_SYSMENU pseudo control: a record, no widget */

/* ---- The window record ------------------------------------------------------------------- */

struct _PMWINDOW {
    ULONG ulMagic = 0;    /* PM_WINDOW_MAGIC while the record is alive */
    std::string strClass; /* "#3" (WC_BUTTON), "#37" (WC_CONTAINER), PM_CLASS_DIALOG ... */
    const PMCONTROLCLASS* pClass = nullptr; /* the control class; nullptr for dialogs */
    USHORT id = 0;
    ULONG flStyle = 0;           /* WS_* | class styles. A class keeps its own bits current (the
                                    button class keeps BS_DEFAULT where BM_SETDEFAULT moves it). */
    HWND hwndOwner = nullptr;    /* QW_OWNER: the dialog for a control, the owner for a dialog */
    HWND hwndParent = nullptr;   /* QW_PARENT: the dialog for a control, HWND_DESKTOP for one */
    std::vector<HWND> aChildren; /* template order = tab order = QW_NEXT order */
    std::string strText;         /* window text (UTF-8) of windows whose class keeps none itself */
    std::map<ULONG, std::vector<BYTE>> mapPresParams; /* own presentation parameters, by id */
    PVOID pUser = nullptr;                            /* window word QWL_USER */
    PFNWP pfnwp = nullptr;      /* current procedure: the head of the subclass chain */
    PFNWP pfnwpClass = nullptr; /* the class's own procedure, the end of the chain */
    QPointer<QWidget> widget;   /* the widget that shows the window; null for pseudo windows */
    std::shared_ptr<PMTHREAD> pThread; /* the owning thread's message state */
    std::thread::id tidOwner;          /* the owning thread */
    bool fDestroyed = false;     /* WinDestroyWindow has run; the record waits for its last call */
    int cCalls = 0;              /* procedure calls in progress on this window */
    void* pvClassData = nullptr; /* free for the control class; it releases it at WM_DESTROY */
    PMDIALOG* pDlg = nullptr;    /* dialog state, for dialogs only */
};

#define PM_WINDOW_MAGIC 0x504d574eu

/* hwnd when it names a live window (not null, not destroyed, not HWND_DESKTOP), else
 * nullptr. Safe from any thread and for any pointer value. */
HWND PmValidWindow(HWND hwnd);

/* TRUE when the calling thread owns hwnd (its procedure may be called directly). */
bool PmIsOwnerThread(HWND hwnd);

/* Calls hwnd's current procedure on the calling thread, which must own it, keeping the record
 * alive for the call. Returns 0 for an invalid window. WinSendMsg uses this after it has
 * checked the thread; class code that must reach the subclass chain uses WinSendMsg. */
MRESULT PmCallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

/* Calls hwnd's class procedure (pfnwpClass) directly: where a default procedure passes a
 * message on to the class (WinDefDlgProc to the dialog frame's procedure). */
MRESULT PmCallClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

/* ---- Dialogs ----------------------------------------------------------------------------- */

/* Builds a dialog from a template in memory, as WinLoadDlg does from the module's RT_DIALOG
 * resource: creates it hidden with its controls, sends WM_INITDLG (mp2 = pCreateParams), sets
 * the first tab stop's focus unless WM_INITDLG returned TRUE, and shows it when the template
 * has WS_VISIBLE. Returns NULLHANDLE when a control's class is not registered or its widget
 * cannot be made. */
HWND PmLoadDlgTemplate(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc,
                       const DLGTEMPLATE* pTemplate, PVOID pCreateParams);

/* ---- Control classes --------------------------------------------------------------------- */

/* One control class. pfnCreate builds the widget for a new control of the class:
 *   - hwnd is the control's record, already filled from the template item: id, flStyle,
 *     owner and parent (the dialog), strText (item text), pClass, pfnwp = pfnwpClass. The
 *     record is in its parent's aChildren list, but hwnd->widget is not set yet.
 *   - pwParent is the dialog's widget: the new widget must be its child (tab order is the
 *     order of creation, which is template order).
 *   - pItem is the template item: text, styles, class data (pCtlData, e.g. SLDCDATA).
 * It returns the widget configured for the class styles, the focus policy included
 * (WS_TABSTOP: Qt::StrongFocus, or Qt::TabFocus with BS_NOPOINTERFOCUS; no tab stop:
 * Qt::ClickFocus; never taking focus: Qt::NoFocus), or nullptr on failure (the dialog is then
 * not created). After it returns the builder sets, for every class alike: the widget's
 * geometry from the item (dialog units of the dialog font, bottom-left origin), the item's
 * font presentation parameter (pszFont) with the widget's font, enabled state (WS_DISABLED),
 * visibility (WS_VISIBLE) and the record's link to the widget.
 *
 * pfnwpClass is the class procedure: it handles the class messages (BM_*, SPBM_*, LM_*, CM_*,
 * SLM_*, WM_CHAR as the class needs ...) and passes every other message to WinDefWindowProc.
 * It runs on the owning thread only (cross-thread sends are handed over before it runs).
 * Subclass procedures (WinSubclassWindow) pass messages on to it.
 *
 * Texts: WinSetWindowText / WinQueryWindowText (and the Dlg-item forms, WinSetDlgItemShort)
 * send WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS to the procedure chain. WinDefWindowProc
 * answers them: with pfnSetText / pfnQueryText when the class gives them (a class whose widget
 * holds the text: entry field, spin button, static, button), else from the record's strText.
 * Both hooks are optional; they run on the owning thread.
 *
 * Registration: the built-in classes are listed once, in ctl_classes.cpp, and registered
 * before the registry's first use; a test may register a class of its own with
 * PmRegisterControlClass. */
struct PMCONTROLCLASS {
    PCSZ pszClass; /* WC_BUTTON, WC_ENTRYFIELD, ... (compared as text) */
    QWidget* (*pfnCreate)(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem);
    PFNWP pfnwpClass;
    void (*pfnSetText)(HWND hwnd, const QString& strText); /* optional */
    QString (*pfnQueryText)(HWND hwnd);                    /* optional */
    /* Optional: the smallest size at which the control shows its whole text in its present
     * font and style; 0 in a dimension where its text sets no bound (an entry field scrolls
     * its text sideways). Sizable dialogs that lay out their controls keep a minimum size
     * from it (win_pos.cpp). */
    QSize (*pfnTextSize)(HWND hwnd);
};

/* Registers pClass (which must live as long as the program) under its class name, replacing
 * an earlier class of the same name. Returns the class it replaced, or nullptr. */
const PMCONTROLCLASS* PmRegisterControlClass(const PMCONTROLCLASS* pClass);

/* The class registered under pszClass, or nullptr. */
const PMCONTROLCLASS* PmQueryControlClass(PCSZ pszClass);

/* TRUE when hwnd's class is pszClass. */
bool PmIsClass(HWND hwnd, PCSZ pszClass);

/* TRUE when hwnd is a push button: class WC_BUTTON with primary style BS_PUSHBUTTON. */
bool PmIsPushButton(HWND hwnd);

/* The default push button of the dialog hwndDlg: the first child in template order that is a
 * push button with BS_DEFAULT in its flStyle; NULLHANDLE when there is none. */
HWND PmQueryDefaultButton(HWND hwndDlg);

/* ---- Commands and notifications from controls -------------------------------------------- */

/* Posts WM_COMMAND to hwndControl's owner: mp1 = the control's id, mp2 = (usSource, fPointer)
 * with usSource CMDSRC_PUSHBUTTON for a pressed push button. Buttons call this when clicked
 * (mouse, Space, BM_CLICK); the dialog calls it for Enter. Commands are posted, as the
 * windowing system always did, so the owner's procedure runs after the widget's own event
 * handler has returned (it may destroy the widget). */
void PmPostCommand(HWND hwndControl, USHORT usSource, BOOL fPointer);

/* ---- Sent messages across threads (for DosWaitThread and the like) ----------------------- */

/* Serves every message that other threads have sent to the calling thread's windows and that
 * is waiting, in arrival order. Returns the number served. Called by the thread's event loop
 * (through a posted wake-up), by a thread waiting in WinSendMsg for its own reply, and by
 * PmWaitServingSent. Harmless on a thread that owns no windows. */
ULONG PmServeSentMessages();

/* Blocks the calling thread until fnDone() returns true, serving meanwhile every message that
 * other threads send to its windows (posted messages and input wait). fnDone is evaluated on
 * the calling thread: at once, after each batch of served messages, after each
 * PmWakeWaitingThreads call and at least every 20 ms. DosWaitThread(DCWW_WAIT) is this with
 * "the thread has ended"; a thread that ends calls PmWakeWaitingThreads. */
void PmWaitServingSent(const std::function<bool()>& fnDone);

/* Wakes every thread blocked in PmWaitServingSent so that it evaluates its condition. */
void PmWakeWaitingThreads();

/* Runs fn on hwnd's owning thread and returns its result: at once when the caller owns hwnd,
 * otherwise handed over as a sent message is (the caller waits, serving its own sent
 * messages). Returns 0 without running fn when hwnd is not a live window, or is destroyed
 * before its owner gets to it. For calls that touch widgets from any thread. */
MRESULT PmRunOnOwner(HWND hwnd, const std::function<MRESULT()>& fn);

/* ---- Coordinates ------------------------------------------------------------------------- */

/* Geometry conversions. A window's PM rectangle is (x, y, cx, cy) with the origin at the
 * bottom left of its parent (the primary screen for a dialog, the dialog's client area for a
 * control), y upward; the Qt rectangle is the widget's geometry() (top-left origin). */
QRect PmDesktopRect(); /* the primary screen, in Qt global pixels */
QRect PmQtRectFromPm(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy);
void PmPmRectFromQt(HWND hwnd, const QRect& rc, SWP* pswp); /* fills x, y, cx, cy */

/* The pixel size of one dialog unit of font: (average char width, char height); a template's
 * x, cx convert as v * width / 4, y, cy as v * height / 8. */
QSize PmDialogUnitBase(const QFont& font);

/* ---- Presentation parameters and fonts --------------------------------------------------- */

/* The font of a PP_FONTNAMESIZE text "points.Face" on top of base. The old faces map to
 * fontconfig families: "Tms Rmn" to serif, "Helv" to sans-serif, "Courier" to monospace;
 * other faces are used as given. A text without a valid "points." keeps base's size. */
QFont PmFontFromNameSize(PCSZ pszNameSize, const QFont& base);

/* The PP_FONTNAMESIZE text of a font: "points.Family" (whole points, at least 1). */
std::string PmNameSizeFromFont(const QFont& font);

/* ---- Start-up ------------------------------------------------------------------------------ */

/* Whether Qt can start a platform here without aborting: QT_QPA_PLATFORM names one that needs
 * no display server (offscreen ...), or the X server of $DISPLAY or the Wayland compositor of
 * $WAYLAND_DISPLAY answers. WinInitialize makes no application when this is false. */
bool PmDisplayAvailable();

/* ---- Resources, icons, keys, texts ------------------------------------------------------- */

/* The resource of the program's module by type and id, or nullptr. */
const void* PmFindResource(ULONG type, ULONG id);

/* The icon behind an HPOINTER from WinLoadPointer (a null icon for NULLHANDLE). */
QIcon PmIconFromPointer(HPOINTER hptr);

/* The Qt key of a virtual key (VK_F1 -> Qt::Key_F1 ...), 0 when it has none. */
int PmQtKeyFromVk(USHORT vk);

/* A control's text without its mnemonic mark ("~"), as a label is read or shown in a hint. */
QString PmStripMnemonic(const QString& str);

/* Text conversions: window texts are UTF-8 (ASCII in practice). */
QString PmQString(PCSZ psz);
std::string PmUtf8(const QString& str);

/* Copies at most cchMax - 1 bytes of str into pch and terminates it, never splitting a UTF-8
 * sequence; returns the number of bytes copied. cchMax <= 0 or pch null: copies nothing,
 * returns 0. */
LONG PmCopyText(const std::string& str, LONG cchMax, char* pch);

#endif

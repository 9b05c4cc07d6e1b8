/* win_internal.h: what the win_*.cpp files share among themselves and with nobody else.
 *
 * The per-thread message state, the registry lock, the dialog state and its widget.
 */
#ifndef TAMRIX_WIN_INTERNAL_H
#define TAMRIX_WIN_INTERNAL_H

#include "platform/pm_window.h"

#include <QEventLoop>
#include <QRect>
#include <QShortcut>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

/* ---- Threads and their queues (win_msg.cpp) ---------------------------------------------- */

/* One message sent across threads, waiting on the owner's incoming list. It lives in the
 * sender's frame; the sender waits until fDone. */
struct PMSENT {
    HWND hwnd = nullptr;
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    const std::function<MRESULT()>* pfn = nullptr; /* PmRunOnOwner: run this instead */
    MRESULT mr = nullptr;
    std::atomic<bool> fDone{false}; /* set under the sender's mtx, after mr */
    PMTHREAD* pSender = nullptr;
};

/* A modal loop of WinProcessDlg, innermost last on its thread's stack. */
struct PMMODALLOOP {
    QEventLoop loop;
    bool fQuit = false; /* ended by WM_QUIT */
};

struct PMTHREAD {
    std::thread::id tid;
    std::mutex mtx;               /* guards incoming, fGone and the fDone of replies */
    std::condition_variable cv;   /* a message arrived, a reply came, or a wake-up */
    std::deque<PMSENT*> incoming; /* sent to this thread's windows, in arrival order */
    bool fGone = false;           /* the thread has ended: nothing more is served */
    std::atomic<bool> fWakePosted{false};
    std::atomic<bool> fLingering{false}; /* watching incoming between two sent messages: a
                                            sender need not wake the event loop */
    QObject* pDispatcher = nullptr;      /* lives in this thread; receives posted messages */
    int cQueueRefs = 0;                  /* WinCreateMsgQueue calls not yet destroyed */
    std::vector<PMMODALLOOP*> aLoops;    /* WinProcessDlg loops, only touched by this thread */
    int cPendingQuit = 0;                /* WM_QUIT received while no modal loop ran */

    ~PMTHREAD();
};

/* The user-interface thread: the Qt application's thread, once WinInitialize ran there. */
std::thread::id PmUiThreadId();

/* The calling thread's state, created on first use. */
std::shared_ptr<PMTHREAD> PmThisThread();

/* Makes sure the calling thread can receive posted messages (creates its dispatcher). FALSE
 * when there is no QCoreApplication. */
bool PmEnsureDispatcher(PMTHREAD* pThread);

/* Ends the innermost modal loop of the calling thread, as WM_QUIT does. */
void PmQuitInnermostLoop();

/* ---- Registry (win_window.cpp) ----------------------------------------------------------- */

/* Guards the live-window set, every aChildren list and the procedure pointers. Never held while
 * a procedure runs. */
std::mutex& PmRegistryMutex();

/* A new record owned by the calling thread, registered as live. */
HWND PmNewWindowRecord(PCSZ pszClass, USHORT id, ULONG flStyle, HWND hwndOwner, HWND hwndParent);

/* The owner thread of a live window, or null; one step under the registry lock. */
std::shared_ptr<PMTHREAD> PmOwnerThreadOf(HWND hwnd);

/* Frees the record if it is destroyed and no call on it is in progress. */
void PmReleaseRecord(HWND hwnd);

/* Keeps hwnd's record alive across a stretch that may destroy the window (a call into its
 * procedure, a modal loop); PmUnholdRecord releases a record that was destroyed meanwhile
 * once nothing holds it any more. */
void PmHoldRecord(HWND hwnd);
void PmUnholdRecord(HWND hwnd);

/* Marks the widget as standing for hwnd (PmHwndFromWidget). */
void PmAttachWidget(HWND hwnd, QWidget* pw);

/* TRUE when hwnd is a dialog (has dialog state). */
bool PmIsDialog(HWND hwnd);

/* ---- Dialogs (win_dialog.cpp) ------------------------------------------------------------ */

struct PMDIALOG {
    ULONG ulResult = DID_ERROR;
    bool fDismissed = false;
    bool fInitDone = false;         /* WM_INITDLG has returned */
    bool fFocusSetByProc = false;   /* WM_INITDLG returned TRUE: leave the focus alone */
    PMMODALLOOP* pLoop = nullptr;   /* the WinProcessDlg loop running for this dialog */
    ULONG flCreate = 0;             /* FCF_* of the template */
    HWND hwndSysMenu = nullptr;     /* FID_SYSMENU pseudo control, when FCF_SYSMENU */
    int cModalChildren = 0;         /* dialogs running modally over this one */
    std::vector<QShortcut*> aAccel; /* the accelerator table's key bindings */
    std::vector<HWND> aAccelHints;  /* buttons given a tooltip naming their key */
    SWP swpAdjust{};                /* the record WM_ADJUSTFRAMEPOS points at; stays valid with the
                                       dialog and holds the latest adjustment */
    QRect rcAnnounced;              /* the client geometry last reported by WM_ADJUSTFRAMEPOS */
    Qt::WindowStates stateAnnounced;
    int cyAnchored = -1;    /* the client height the controls were last placed for */
    bool fInSetPos = false; /* WinSetWindowPos is applying a geometry */
    /* The last layout that placed every control in one batch: the client size it was made
     * for and each control's size in it. A sizable dialog's minimum size is derived from it
     * (PmDlgUpdateMinSize); empty until such a layout ran. */
    QSize sizeLaidOut;
    std::vector<std::pair<HWND, QSize>> aLaidOut;
    QSize sizeMin;          /* the minimum client size in force; empty for none */
    QRect rcEnlarged;       /* where the window was last put to meet the minimum ... */
    QRect rcBeforeEnlarged; /* ... and where it stood before */
};

/* Announces the dialog's current geometry with WM_ADJUSTFRAMEPOS when it differs from the last
 * one announced (or the window state changed), and keeps the controls' distance from the
 * client's bottom edge (the origin of their coordinates). */
void PmDlgGeometryChanged(HWND hwndDlg);

/* Keeps the controls' bottom-left positions when the client height changes. */
void PmDlgAnchorChildren(HWND hwndDlg);

/* Shows the dialog and gives it the focus the dialog manager gives. */
void PmDlgShow(HWND hwndDlg);

/* Names the dialog's controls for assistive technology from its template order: a text or
 * radio button that comes before an entry field, spin button, combo box or slider labels it.
 * The module's RT_CTLNAMES resource of the dialog's id, when there is one, then names the
 * controls that it lists (win_access.cpp). */
void PmDlgNameControls(HWND hwndDlg);

/* Makes the platform's windows known to Qt's accessibility bridge with their roles: the
 * dialogs as dialogs, auto radio buttons as radio buttons, the progress ribbon as a progress
 * bar. Called once the application exists (win_access.cpp). */
void PmInstallAccessibility();

/* The container's details view as a table for Qt's accessibility bridge; NULL for any other
 * widget (win_access_table.cpp). */
class QAccessibleInterface;
QAccessibleInterface* PmNewTableAccessible(QWidget* pw);

/* ---- Positions (win_pos.cpp) ------------------------------------------------------------- */

/* Notes the layout a batch of WinSetMultWindowPos made when it placed every control of the
 * sizable dialog hwndDlg, and updates the dialog's minimum size from it. */
void PmDlgNoteLayout(HWND hwndDlg);

/* Recomputes the minimum client size of a sizable dialog from its last noted layout and its
 * controls' text sizes in their present fonts, and enlarges the window when it is smaller. */
void PmDlgUpdateMinSize(HWND hwndDlg);

/* The window's position in PM terms (fl = SWP_SIZE | SWP_MOVE | state). */
void PmQueryPos(HWND hwnd, SWP* pswp);

/* Called when a dialog is first shown: once the window manager has put its frame around the
 * dialog (looked for every 20 ms for up to five seconds), the minimum size is held to the
 * work area less the frame, and a frame that stands past the work area is moved and, if
 * need be, narrowed onto it, so that the title bar and borders can be reached. A maximized
 * window keeps its place (the window manager fits it once the minimum allows); a minimized
 * one, one without a frame, and every window of the offscreen platform (which draws no
 * frame) are left alone. */
void PmDlgKeepFrameOnScreen(HWND hwndDlg);

/* Sends WM_ADJUSTFRAMEPOS for the dialog with pDlg->swpAdjust filled from the arguments. */
void PmSendAdjustFramePos(HWND hwndDlg, ULONG fl, const QRect& rcQt);

/* ---- Accelerators (win_accel.cpp) -------------------------------------------------------- */

void PmRemoveAccelerators(HWND hwndDlg);

#endif

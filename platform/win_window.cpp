/* win_window.cpp: window records, procedures, relations, window words, texts and states.
 *
 * A handle is the record's address; it is looked up in the live set before use, so handles
 * of destroyed windows fail cleanly. A record outlives WinDestroyWindow until the last
 * procedure call on it has returned: procedures may go on using their hwnd after destroying
 * their own window.
 */
#include "platform/ctl_classes.h"
#include "platform/win_internal.h"

#include <QApplication>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

// Links a widget back to its window: PmAttachWidget writes it, PmHwndFromWidget reads it,
// WinDestroyWindow clears it on the root widget.
const char* const WIN_HWND_PROPERTY = "tamrix_hwnd";

// Allocated on first use and never freed, so code that runs during static destruction can still
// look handles up. Guarded by the registry lock.
std::unordered_set<HWND>& WIN_Live() {
    static auto* p = new std::unordered_set<HWND>;
    return *p;
}

// Guarded by its own mutex, not by the registry lock.
std::map<std::string, const PMCONTROLCLASS*>& WIN_Classes() {
    static auto* p = new std::map<std::string, const PMCONTROLCLASS*>;
    return *p;
}
std::mutex& WIN_ClassesMutex() {
    static auto* p = new std::mutex;
    return *p;
}

/* Caller holds the registry lock. */
bool WIN_IsLive(HWND hwnd) {
    // The set lookup must stay ahead of the field tests: it compares only the address, so the
    // record behind a stale handle is never read.
    return hwnd && hwnd != HWND_DESKTOP && WIN_Live().count(hwnd) != 0 &&
           hwnd->ulMagic == PM_WINDOW_MAGIC && !hwnd->fDestroyed;
}

/* Every window of the subtree rooted at hwnd, parents before children; the sysmenu pseudo
 * control of a dialog counts as its child. Caller holds the registry lock. */
void WIN_CollectSubtree(HWND hwnd, std::vector<HWND>* pv) {
    pv->push_back(hwnd);
    for (HWND hwndChild : hwnd->aChildren) {
        WIN_CollectSubtree(hwndChild, pv);
    }
    // The pseudo control is reached through pDlg alone. If it were also in aChildren, it would be
    // collected twice and WinDestroyWindow would release it twice.
    if (hwnd->pDlg && hwnd->pDlg->hwndSysMenu) {
        pv->push_back(hwnd->pDlg->hwndSysMenu);
    }
}

// The class hook takes precedence over strText, which the default procedure updates only when a
// text is set and which can therefore lag behind the control.
QString WIN_QueryText(HWND hwnd) {
    if (hwnd->pClass && hwnd->pClass->pfnQueryText) {
        return hwnd->pClass->pfnQueryText(hwnd);
    }
    return QString::fromStdString(hwnd->strText);
}

} // namespace

// Guards the live set and the records' shared fields. It is not recursive: code that holds it must
// use WIN_IsLive rather than PmValidWindow, and must not call a window procedure.
std::mutex& PmRegistryMutex() {
    static auto* p = new std::mutex;
    return *p;
}

// The lock is gone when this returns, so on a thread other than the owner's the window may die
// right after a positive answer. Destruction runs on the owner thread.
HWND PmValidWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    return WIN_IsLive(hwnd) ? hwnd : nullptr;
}

// The shared pointer is copied under the lock, so the thread record stays usable even if the
// window is destroyed straight afterwards.
std::shared_ptr<PMTHREAD> PmOwnerThreadOf(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    return WIN_IsLive(hwnd) ? hwnd->pThread : nullptr;
}

bool PmIsOwnerThread(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    return WIN_IsLive(hwnd) && hwnd->tidOwner == std::this_thread::get_id();
}

bool PmIsDialog(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    return WIN_IsLive(hwnd) && hwnd->pDlg != nullptr;
}

// Makes a record owned by the calling thread. It is not entered in the parent's aChildren here, so
// until that is done the parent's searches by id or sibling do not find it.
HWND PmNewWindowRecord(PCSZ pszClass, USHORT id, ULONG flStyle, HWND hwndOwner, HWND hwndParent) {
    std::shared_ptr<PMTHREAD> pThread = PmThisThread();
    PmEnsureDispatcher(pThread.get());
    HWND hwnd = new _PMWINDOW;
    hwnd->ulMagic = PM_WINDOW_MAGIC;
    hwnd->strClass = pszClass ? pszClass : "";
    hwnd->id = id;
    hwnd->flStyle = flStyle;
    hwnd->hwndOwner = hwndOwner;
    hwnd->hwndParent = hwndParent;
    hwnd->pThread = pThread;
    hwnd->tidOwner = pThread->tid;
    // Both start at the default, but WinSubclassWindow replaces only pfnwp; pfnwpClass remains for
    // PmCallClassProc to reach.
    hwnd->pfnwp = WinDefWindowProc;
    hwnd->pfnwpClass = WinDefWindowProc;
    // The lock is needed only from here: before the insert no other thread can find the record,
    // and afterwards it is complete.
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    WIN_Live().insert(hwnd);
    return hwnd;
}

// Frees a record only when it is both destroyed and out of every counted call. WinDestroyWindow
// and PmUnholdRecord both come here, and whichever of them finds the two conditions met does the
// delete.
void PmReleaseRecord(HWND hwnd) {
    if (hwnd->fDestroyed && hwnd->cCalls == 0) {
        delete hwnd->pDlg;
        delete hwnd;
    }
}

void PmAttachWidget(HWND hwnd, QWidget* pw) {
    hwnd->widget = pw;
    pw->setProperty(WIN_HWND_PROPERTY, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
}

QWidget* PmWidgetFromHwnd(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    return WIN_IsLive(hwnd) ? hwnd->widget.data() : nullptr;
}

HWND PmHwndFromWidget(const QWidget* pw) {
    // Climbs to the nearest tagged ancestor, so an inner part of a composite control resolves to
    // the control. The climb ends at an untagged top-level widget; otherwise a popup would be
    // taken for the window it hangs from.
    for (; pw; pw = pw->isWindow() && !pw->property(WIN_HWND_PROPERTY).isValid()
                        ? nullptr
                        : pw->parentWidget()) {
        QVariant v = pw->property(WIN_HWND_PROPERTY);
        if (v.isValid()) {
            return PmValidWindow(reinterpret_cast<HWND>(v.value<quintptr>()));
        }
    }
    return nullptr;
}

// Runs the window's current procedure, on the owner thread only: from another thread it returns 0
// and does not switch threads.
MRESULT PmCallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    PFNWP pfnwp = nullptr;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        if (!WIN_IsLive(hwnd) || hwnd->tidOwner != std::this_thread::get_id()) {
            return nullptr;
        }
        pfnwp = hwnd->pfnwp;
        // Raised under the same lock as the liveness test, so the record cannot be freed between
        // the test and the call.
        ++hwnd->cCalls;
    }
    // Called with the lock released, because procedures call back into functions that take it. The
    // procedure may destroy hwnd; the count keeps the record until the next line, after which hwnd
    // must not be touched.
    MRESULT mr = pfnwp ? pfnwp(hwnd, msg, mp1, mp2) : nullptr;
    PmUnholdRecord(hwnd);
    return mr;
}

// Makes no liveness test: the caller must know that the record exists, and must pair this with one
// PmUnholdRecord.
void PmHoldRecord(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    ++hwnd->cCalls;
}

void PmUnholdRecord(HWND hwnd) {
    bool fRelease = false;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        --hwnd->cCalls;
        // Decided together with the decrement, so one caller alone sees the last call end. For a
        // window destroyed two calls deep, the count goes 2, 1, 0 and the record is freed at 0.
        fRelease = hwnd->fDestroyed && hwnd->cCalls == 0;
    }
    if (fRelease) {
        PmReleaseRecord(hwnd);
    }
}

// Unlike PmCallWindowProc, this neither checks the thread nor raises cCalls. Within a procedure
// call the record is already held; other callers must hold it themselves if the class procedure
// may destroy the window.
MRESULT PmCallClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    PFNWP pfnwp = nullptr;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        if (!WIN_IsLive(hwnd)) {
            return nullptr;
        }
        pfnwp = hwnd->pfnwpClass;
    }
    return pfnwp ? pfnwp(hwnd, msg, mp1, mp2) : nullptr;
}

/* ---- Classes ----------------------------------------------------------------------------- */

const PMCONTROLCLASS* PmRegisterControlClass(const PMCONTROLCLASS* pClass) {
    if (!pClass || !pClass->pszClass) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lk(WIN_ClassesMutex());
    // The lookup creates an empty slot for a new name, so a first registration returns null and a
    // repeated one returns the class it replaces. Only the pointer is stored: the class and its
    // name must outlive the table's use.
    const PMCONTROLCLASS*& slot = WIN_Classes()[pClass->pszClass];
    const PMCONTROLCLASS* pPrev = slot;
    slot = pClass;
    return pPrev;
}

const PMCONTROLCLASS* PmQueryControlClass(PCSZ pszClass) {
    if (!pszClass) {
        return nullptr;
    }
    // Comes before the lock, since PmRegisterControlClass takes the same mutex.
    PmRegisterBuiltInClasses();
    std::lock_guard<std::mutex> lk(WIN_ClassesMutex());
    auto it = WIN_Classes().find(pszClass);
    return it == WIN_Classes().end() ? nullptr : it->second;
}

bool PmIsClass(HWND hwnd, PCSZ pszClass) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    return WIN_IsLive(hwnd) && pszClass && hwnd->strClass == pszClass;
}

bool PmIsPushButton(HWND hwnd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    // The kind of button is a number within the masked bits, not a flag of its own, so the whole
    // field has to be compared.
    return WIN_IsLive(hwnd) && hwnd->strClass == WC_BUTTON &&
           (hwnd->flStyle & BS_PRIMARYSTYLES) == BS_PUSHBUTTON;
}

HWND PmQueryDefaultButton(HWND hwndDlg) {
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        if (!WIN_IsLive(hwndDlg)) {
            return nullptr;
        }
        // The list is copied because PmIsPushButton takes the lock itself and would deadlock if
        // called while it is held here.
        children = hwndDlg->aChildren;
    }
    for (HWND hwnd : children) {
        if (PmIsPushButton(hwnd) && (hwnd->flStyle & BS_DEFAULT)) {
            return hwnd;
        }
    }
    return nullptr;
}

/* ---- Commands from controls -------------------------------------------------------------- */

void PmPostCommand(HWND hwndControl, USHORT usSource, BOOL fPointer) {
    HWND hwndOwner = nullptr;
    USHORT id = 0;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        if (!WIN_IsLive(hwndControl)) {
            return;
        }
        hwndOwner = hwndControl->hwndOwner;
        id = hwndControl->id;
    }
    // Goes to the owner, not the parent. The first parameter carries the control's id, the second
    // the source and whether the pointer was used.
    WinPostMsg(hwndOwner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(usSource, fPointer));
}

/* ---- Procedures -------------------------------------------------------------------------- */

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    if (!WIN_IsLive(hwnd) || !pfnwp) {
        return nullptr;
    }
    // The caller gets the previous procedure so that it can pass on the messages it does not
    // handle itself.
    PFNWP pfnwpOld = hwnd->pfnwp;
    hwnd->pfnwp = pfnwp;
    return pfnwpOld;
}

/* The default for every window: its text through WM_SETWINDOWPARAMS/WM_QUERYWINDOWPARAMS,
 * nothing for everything else (0). */
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) {
    if (!PmValidWindow(hwnd)) {
        return nullptr;
    }
    switch (msg) {
    case WM_SETWINDOWPARAMS: {
        auto* pwp = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
        if (!pwp || !(pwp->fsStatus & WPM_TEXT)) {
            return MRFROMLONG(FALSE);
        }
        std::string str;
        // A null text with WPM_TEXT set clears the window's text. With WPM_CCHTEXT, cchText is an
        // upper bound, and a terminator before it still ends the text.
        if (pwp->pszText) {
            str.assign(pwp->pszText, (pwp->fsStatus & WPM_CCHTEXT)
                                         ? strnlen(pwp->pszText, pwp->cchText)
                                         : strlen(pwp->pszText));
        }
        hwnd->strText = str;
        if (hwnd->pClass && hwnd->pClass->pfnSetText) {
            hwnd->pClass->pfnSetText(hwnd, QString::fromStdString(str));
        }
        return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS: {
        auto* pwp = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
        if (!pwp) {
            return MRFROMLONG(FALSE);
        }
        std::string str = PmUtf8(WIN_QueryText(hwnd));
        if (pwp->fsStatus & WPM_TEXT) {
            // cchText goes in as the buffer size and comes out as the bytes copied, without the
            // terminator: a size of 10 and a text of 16 bytes give 9. WPM_TEXT wins when both
            // flags are set; the full length is returned only for WPM_CCHTEXT alone.
            pwp->cchText =
                static_cast<ULONG>(PmCopyText(str, static_cast<LONG>(pwp->cchText), pwp->pszText));
        } else if (pwp->fsStatus & WPM_CCHTEXT) {
            pwp->cchText = static_cast<ULONG>(str.size());
        }
        return MRFROMLONG(TRUE);
    }
    default:
        return nullptr;
    }
}

/* ---- Destruction ------------------------------------------------------------------------- */

BOOL WinDestroyWindow(HWND hwnd) {
    if (!PmValidWindow(hwnd)) {
        return FALSE;
    }
    if (!PmIsOwnerThread(hwnd)) {
        // Widgets and procedures belong to the owner thread, so the whole destruction is repeated
        // there and its result handed back.
        return LONGFROMMR(
            PmRunOnOwner(hwnd, [hwnd] { return MRFROMLONG(WinDestroyWindow(hwnd)); }));
    }
    std::vector<HWND> subtree;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        WIN_CollectSubtree(hwnd, &subtree);
    }
    /* A dialog that is being destroyed ends its modal loop. */
    if (hwnd->pDlg && hwnd->pDlg->pLoop) {
        hwnd->pDlg->fDismissed = true;
        hwnd->pDlg->pLoop->loop.exit(0);
    }
    // Done while the handle is still live, before the marking below.
    if (hwnd->pDlg) {
        PmRemoveAccelerators(hwnd);
    }
    /* WM_DESTROY reaches the window before its children; all still exist meanwhile. */
    for (HWND h : subtree) {
        PmCallWindowProc(h, WM_DESTROY, nullptr, nullptr);
    }
    // A guarded copy: it turns null if a WM_DESTROY handler deletes the widget, and it stays valid
    // after the record is freed.
    QPointer<QWidget> widget = hwnd->widget;
    bool fInUse = false;
    {
        std::lock_guard<std::mutex> lk(PmRegistryMutex());
        // The whole subtree dies under one lock, so other threads never find a live child under a
        // dead root. A call in progress on any window counts as use, because deleting the root
        // widget deletes its child widgets too.
        for (HWND h : subtree) {
            h->fDestroyed = true;
            h->ulMagic = 0;
            WIN_Live().erase(h);
            fInUse = fInUse || h->cCalls != 0;
        }
        HWND hwndParent = hwnd->hwndParent;
        // The parent is looked up by address before its list is touched, as it may already be
        // gone. Only the root needs unlinking; the lists below it go with their records.
        if (hwndParent && hwndParent != HWND_DESKTOP && WIN_Live().count(hwndParent)) {
            auto& v = hwndParent->aChildren;
            v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
        }
    }
    if (widget) {
        widget->hide();
        // A widget waiting for deleteLater would otherwise keep an address that a new record may
        // be given.
        widget->setProperty(WIN_HWND_PROPERTY, QVariant());
        /* A widget whose window is still in a procedure call may be on the stack below us. */
        if (fInUse) {
            widget->deleteLater();
        } else {
            delete widget.data();
        }
    }
    for (HWND h : subtree) {
        // Records still in a call are left alone here; PmUnholdRecord frees them when their last
        // call returns.
        PmReleaseRecord(h);
    }
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
    return PmValidWindow(hwnd) ? TRUE : FALSE;
}

/* ---- Relations and window words ---------------------------------------------------------- */

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    if (!WIN_IsLive(hwndParent)) {
        return nullptr;
    }
    // Only dialogs have this pseudo control; for other windows the id is searched among the
    // ordinary children.
    if (id == FID_SYSMENU && hwndParent->pDlg) {
        return hwndParent->pDlg->hwndSysMenu;
    }
    for (HWND hwnd : hwndParent->aChildren) {
        // Only the low 16 bits count, so 0x10005 finds id 5. With duplicate ids the first child
        // wins.
        if (hwnd->id == static_cast<USHORT>(id)) {
            return hwnd;
        }
    }
    return nullptr;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    if (!WIN_IsLive(hwnd)) {
        return nullptr;
    }
    switch (cmd) {
    case QW_OWNER:
        return hwnd->hwndOwner;
    case QW_PARENT:
        return hwnd->hwndParent;
    case QW_TOP:
    case QW_BOTTOM:
        if (hwnd->aChildren.empty()) {
            return nullptr;
        }
        // The list runs from top to bottom: for children A, B, C the top is A and the bottom C,
        // B's next is C and its previous A.
        return cmd == QW_TOP ? hwnd->aChildren.front() : hwnd->aChildren.back();
    case QW_NEXT:
    case QW_PREV: {
        HWND hwndParent = hwnd->hwndParent;
        if (!hwndParent || hwndParent == HWND_DESKTOP || !WIN_IsLive(hwndParent)) {
            return nullptr;
        }
        const auto& v = hwndParent->aChildren;
        auto it = std::find(v.begin(), v.end(), hwnd);
        // A window may name a parent without being in its list, and then it has no siblings.
        if (it == v.end()) {
            return nullptr;
        }
        if (cmd == QW_NEXT) {
            return (it + 1) == v.end() ? nullptr : *(it + 1);
        }
        return it == v.begin() ? nullptr : *(it - 1);
    }
    default:
        return nullptr;
    }
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    // The 0 for a dead handle or another index looks the same as an id of 0.
    if (!WIN_IsLive(hwnd) || index != QWS_ID) {
        return 0;
    }
    return hwnd->id;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    if (!WIN_IsLive(hwnd) || index != QWL_USER) {
        return FALSE;
    }
    // The pointer stays the caller's: releasing the record does not free what it points to.
    hwnd->pUser = p;
    return TRUE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    std::lock_guard<std::mutex> lk(PmRegistryMutex());
    if (!WIN_IsLive(hwnd) || index != QWL_USER) {
        return nullptr;
    }
    return hwnd->pUser;
}

/* ---- Enable state and visibility --------------------------------------------------------- */

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
    return LONGFROMMR(PmRunOnOwner(hwnd, [hwnd, fEnable] {
        if (hwnd->widget) {
            hwnd->widget->setEnabled(fEnable != FALSE);
        }
        // The style bit is kept even without a widget, since WinIsWindowEnabled reads the bit and
        // not the widget.
        if (fEnable) {
            hwnd->flStyle &= ~WS_DISABLED;
        } else {
            hwnd->flStyle |= WS_DISABLED;
        }
        return MRFROMLONG(TRUE);
    }));
}

/* The window's own state: a dialog running a modal dialog over it counts as disabled, as the
 * old dialog manager disabled the owner. */
BOOL WinIsWindowEnabled(HWND hwnd) {
    return LONGFROMMR(PmRunOnOwner(hwnd, [hwnd] {
        // Qt's isEnabled would also report a disabled ancestor, whereas this must answer for the
        // window alone.
        if (hwnd->flStyle & WS_DISABLED) {
            return MRFROMLONG(FALSE);
        }
        if (hwnd->pDlg && hwnd->pDlg->cModalChildren > 0) {
            return MRFROMLONG(FALSE);
        }
        return MRFROMLONG(TRUE);
    }));
}

BOOL WinIsWindowVisible(HWND hwnd) {
    return LONGFROMMR(PmRunOnOwner(hwnd, [hwnd] {
        if (!hwnd->widget) {
            /* the pseudo frame controls show with their dialog */
            HWND hwndParent = hwnd->hwndParent;
            return MRFROMLONG(PmValidWindow(hwndParent) && hwndParent->widget &&
                              hwndParent->widget->isVisible());
        }
        return MRFROMLONG(hwnd->widget->isVisible());
    }));
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
    return LONGFROMMR(PmRunOnOwner(hwnd, [hwnd, fShow] {
        if (fShow) {
            hwnd->flStyle |= WS_VISIBLE;
        } else {
            hwnd->flStyle &= ~WS_VISIBLE;
        }
        if (!hwnd->widget) {
            return MRFROMLONG(TRUE);
        }
        // Only the showing of a dialog takes the special path; hiding one is a plain setVisible.
        if (hwnd->pDlg && fShow) {
            PmDlgShow(hwnd);
        } else {
            hwnd->widget->setVisible(fShow != FALSE);
        }
        return MRFROMLONG(TRUE);
    }));
}

/* ---- Texts ------------------------------------------------------------------------------- */

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    WNDPARAMS wp = {};
    wp.fsStatus = WPM_TEXT;
    // A null text is sent as an empty one. The cast is sound for the default procedure, which only
    // reads the text.
    wp.pszText = const_cast<PSZ>(pszText ? pszText : "");
    wp.cchText = static_cast<ULONG>(strlen(wp.pszText));
    return LONGFROMMR(WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&wp), MPVOID)) ? TRUE : FALSE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
    if (!pchBuffer || cchBufferMax <= 0) {
        return 0;
    }
    // Terminated first, so that the caller has an empty string if the message fails or goes
    // unanswered.
    pchBuffer[0] = '\0';
    WNDPARAMS wp = {};
    wp.fsStatus = WPM_TEXT | WPM_CCHTEXT;
    wp.cchText = static_cast<ULONG>(cchBufferMax);
    wp.pszText = pchBuffer;
    if (!LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), MPVOID))) {
        return 0;
    }
    return static_cast<LONG>(wp.cchText);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    WNDPARAMS wp = {};
    // Without WPM_TEXT the default procedure reports the full length in UTF-8 bytes; a buffer for
    // the text needs one more for the terminator.
    wp.fsStatus = WPM_CCHTEXT;
    if (!LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), MPVOID))) {
        return 0;
    }
    return static_cast<LONG>(wp.cchText);
}

ULONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
    return static_cast<ULONG>(WinQueryWindowTextLength(WinWindowFromID(hwndDlg, idItem)));
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    return WinSetWindowText(WinWindowFromID(hwndDlg, idItem), pszText);
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    return static_cast<ULONG>(
        WinQueryWindowText(WinWindowFromID(hwndDlg, idItem), cchBufferMax, pchBuffer));
}

BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
    // The longest result, "-32768", takes seven bytes with its terminator.
    char sz[8];
    // The same 16 bits read either way: 65535 is written as "-1" when signed and as "65535" when
    // not.
    if (fSigned) {
        snprintf(sz, sizeof sz, "%d", static_cast<int>(static_cast<SHORT>(usValue)));
    } else {
        snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(usValue));
    }
    return WinSetDlgItemText(hwndDlg, idItem, sz);
}

/* Reads the item's text as a whole decimal number (blanks around it allowed, a sign only when
 * signed); FALSE and *pResult untouched when it is not one or does not fit 16 bits. */
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, SHORT* pResult, BOOL fSigned) {
    char sz[64];
    if (!pResult || !WinWindowFromID(hwndDlg, idItem)) {
        return FALSE;
    }
    WinQueryDlgItemText(hwndDlg, idItem, sizeof sz, sz);
    const char* p = sz;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool fNegative = false;
    if (*p == '-' || *p == '+') {
        if (*p == '-' && !fSigned) {
            return FALSE;
        }
        fNegative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') {
        return FALSE;
    }
    long lValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        lValue = lValue * 10 + (*p - '0');
        // Checked after each digit, so the value never passes 655359 and cannot overflow a long,
        // however many digits follow.
        if (lValue > 65535) {
            return FALSE;
        }
    }
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    if (*p != '\0') {
        return FALSE;
    }
    if (fNegative) {
        lValue = -lValue;
    }
    // 40000 is refused when signed but accepted when unsigned; it is then stored as the SHORT
    // -25536, which the caller must cast back to USHORT.
    if (fSigned ? (lValue < -32768 || lValue > 32767) : lValue > 65535) {
        return FALSE;
    }
    *pResult = static_cast<SHORT>(static_cast<USHORT>(lValue));
    return TRUE;
}

/* ---- Text conversions -------------------------------------------------------------------- */

QString PmQString(PCSZ psz) {
    return psz ? QString::fromUtf8(psz) : QString();
}

std::string PmUtf8(const QString& str) {
    return str.toStdString();
}

// Copies at most cchMax - 1 bytes, terminates them and returns their count. With no room at all it
// writes nothing, not even the terminator.
LONG PmCopyText(const std::string& str, LONG cchMax, char* pch) {
    if (!pch || cchMax <= 0) {
        return 0;
    }
    size_t cb = std::min(str.size(), static_cast<size_t>(cchMax - 1));
    /* never leave half a UTF-8 sequence at the end */
    if (cb < str.size()) {
        // Tests the first byte left out: if it continues a character, the cut moves back to that
        // character's lead byte. For "né" (6E C3 A9) and cchMax 3, cb starts at 2, finds A9, drops
        // to 1 at C3, and "n" remains.
        while (cb > 0 && (static_cast<unsigned char>(str[cb]) & 0xC0) == 0x80) {
            --cb;
        }
    }
    memcpy(pch, str.data(), cb);
    pch[cb] = '\0';
    return static_cast<LONG>(cb);
}

/* win_switch.cpp: the task list entry and the process of a window.
 *
 * The desktop's task bar shows a window's title and icon, so a task list entry gives the
 * window the entry's icon and, when the entry has a title of its own, that title as the
 * window's icon text; an entry without a title leaves the window's own title to be shown.
 */
#include "platform/win_internal.h"

#include <cstring>
#include <unistd.h>

namespace {
std::atomic<ULONG> g_ulSwitchHandles{0};
} // namespace

HSWITCH WinAddSwitchEntry(PSWCNTRL pswctl) {
    if (!pswctl || !PmValidWindow(pswctl->hwnd)) {
        return NULLHANDLE;
    }
    HWND hwnd = pswctl->hwnd;
    const HPOINTER hptr = static_cast<HPOINTER>(reinterpret_cast<uintptr_t>(pswctl->hwndIcon));
    char szTitle[sizeof pswctl->szSwtitle + 1] = {};
    memcpy(szTitle, pswctl->szSwtitle, sizeof pswctl->szSwtitle);
    PmRunOnOwner(hwnd, [hwnd, hptr, &szTitle] {
        QWidget* pw = hwnd->widget;
        if (!pw) {
            return MRFROMLONG(FALSE);
        }
        if (hptr != NULLHANDLE) {
            pw->setWindowIcon(PmIconFromPointer(hptr));
        }
        if (szTitle[0] != '\0') {
            pw->setWindowIconText(PmTranslate(szTitle));
        }
        return MRFROMLONG(TRUE);
    });
    return static_cast<HSWITCH>(++g_ulSwitchHandles);
}

/* The process id, and the thread id: 1 for the user-interface thread, 0 for another. */
BOOL WinQueryWindowProcess(HWND hwnd, PID* ppid, TID* ptid) {
    std::shared_ptr<PMTHREAD> pOwner = PmOwnerThreadOf(hwnd);
    if (!pOwner) {
        return FALSE;
    }
    if (ppid) {
        *ppid = static_cast<PID>(getpid());
    }
    if (ptid) {
        *ptid = pOwner->tid == PmUiThreadId() ? 1 : 0;
    }
    return TRUE;
}

/*
 * Logs the messages that watched windows receive, so that a test can compare them with a table.
 * Watch puts RecordingProc in front of a window's own procedure; RecordingProc hands each message
 * to the active recorder and then to the procedure it displaced. The map of watched windows and
 * the active recorder are process-wide, since a window procedure gets no recorder as argument; one
 * mutex guards both.
 */
#include "msg_recorder.h"

#include "platform/pmqt.h"

#include <QWidget>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace {

struct WatchEntry {
    PFNWP pfnwpNext;
    std::string strTag;
};

std::mutex g_mtx;
std::map<HWND, WatchEntry>& Watched() {
    static std::map<HWND, WatchEntry> m;
    return m;
}
// The recorder constructed last. Destroying it leaves none active, even if an earlier one is still
// alive.
MsgRecorder* g_pActive = nullptr;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    WatchEntry entry;
    MsgRecorder* pRec = nullptr;
    {
        std::lock_guard<std::mutex> lk(g_mtx);
        auto it = Watched().find(hwnd);
        if (it == Watched().end()) {
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        // Copied because the lock must be released before the calls below: Record takes the same
        // non-recursive mutex, and the next procedure may send further messages that come back
        // here.
        entry = it->second;
        pRec = g_pActive;
    }
    if (pRec) {
        pRec->Record(hwnd, msg, mp1, mp2, entry.strTag);
    }
    MRESULT mr = entry.pfnwpNext(hwnd, msg, mp1, mp2);
    // The entry goes only after the next procedure has handled WM_DESTROY, as messages sent during
    // that handling still need it to be passed on. Once it is gone, a new window that gets the
    // same handle can be watched afresh.
    if (msg == WM_DESTROY) {
        std::lock_guard<std::mutex> lk(g_mtx);
        Watched().erase(hwnd);
    }
    return mr;
}

} // namespace

std::string MsgName(ULONG msg) {
    static const std::map<ULONG, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_SETWINDOWPARAMS, "WM_SETWINDOWPARAMS"},
        {WM_QUERYWINDOWPARAMS, "WM_QUERYWINDOWPARAMS"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_CONTROL, "WM_CONTROL"},
        {WM_INITDLG, "WM_INITDLG"},
        {WM_ADJUSTFRAMEPOS, "WM_ADJUSTFRAMEPOS"},
        {WM_SETICON, "WM_SETICON"},
        {WM_CHAR, "WM_CHAR"},
        {WM_PRESPARAMCHANGED, "WM_PRESPARAMCHANGED"},
    };
    auto it = names.find(msg);
    if (it != names.end()) {
        return it->second;
    }
    char sz[32];
    if (msg >= WM_USER) {
        snprintf(sz, sizeof sz, "WM_USER+%u", msg - WM_USER);
    } else {
        snprintf(sz, sizeof sz, "0x%04x", msg);
    }
    return sz;
}

MsgRecorder::MsgRecorder() {
    std::lock_guard<std::mutex> lk(g_mtx);
    g_pActive = this;
}

MsgRecorder::~MsgRecorder() {
    std::lock_guard<std::mutex> lk(g_mtx);
    if (g_pActive == this) {
        g_pActive = nullptr;
    }
}

void MsgRecorder::Watch(HWND hwnd, const std::string& strTag) {
    {
        std::lock_guard<std::mutex> lk(g_mtx);
        auto it = Watched().find(hwnd);
        if (it != Watched().end()) { // watched already: one recording procedure is enough
            it->second.strTag = strTag;
            return;
        }
    }
    // Subclassing twice would return RecordingProc itself as the next procedure, and each message
    // would then call it without end; hence the early return above.
    PFNWP pfnwpNext = WinSubclassWindow(hwnd, RecordingProc);
    ASSERT_NE(pfnwpNext, nullptr) << "cannot subclass the window to watch";
    std::lock_guard<std::mutex> lk(g_mtx);
    Watched()[hwnd] = WatchEntry{pfnwpNext, strTag};
}

void MsgRecorder::Clear() {
    std::lock_guard<std::mutex> lk(g_mtx);
    m_log.clear();
}

void MsgRecorder::Record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, const std::string& strTag) {
    RECORDEDMSG r{hwnd, msg, mp1, mp2, SWP{}, false, strTag};
    // Copied now because the SWP belongs to the sender and may change or vanish once the message
    // is handled. It shows the values before the next procedure adjusts them.
    if (msg == WM_ADJUSTFRAMEPOS && mp1) {
        r.swp = *static_cast<const SWP*>(PVOIDFROMMP(mp1));
    }
    if (QWidget* pw = PmWidgetFromHwnd(hwnd)) {
        r.fVisible = pw->isVisible();
    }
    std::lock_guard<std::mutex> lk(g_mtx);
    m_log.push_back(r);
}

std::vector<RECORDEDMSG> MsgRecorder::Only(ULONG msg) const {
    std::lock_guard<std::mutex> lk(g_mtx);
    std::vector<RECORDEDMSG> v;
    for (const RECORDEDMSG& r : m_log) {
        if (r.msg == msg) {
            v.push_back(r);
        }
    }
    return v;
}

::testing::AssertionResult MsgRecorder::Matches(std::initializer_list<MSGEXPECT> aExpected) const {
    std::set<ULONG> ids;
    for (const MSGEXPECT& e : aExpected) {
        ids.insert(e.msg);
    }
    // Example: a table with WM_COMMAND and WM_CLOSE, against a log of WM_COMMAND, WM_CHAR,
    // WM_CLOSE, leaves two messages here and can match; a second WM_COMMAND makes three and fails
    // on the count.
    std::vector<RECORDEDMSG> got;
    {
        std::lock_guard<std::mutex> lk(g_mtx);
        for (const RECORDEDMSG& r : m_log) {
            if (ids.count(r.msg)) {
                got.push_back(r);
            }
        }
    }
    std::ostringstream os;
    bool fOk = got.size() == aExpected.size();
    size_t i = 0;
    for (const MSGEXPECT& e : aExpected) {
        // With fewer messages than entries the count has already failed the match; this only keeps
        // the index in range.
        if (i < got.size()) {
            const RECORDEDMSG& r = got[i];
            if (r.hwnd != e.hwnd || r.msg != e.msg || (e.fCheckMp1 && LONGFROMMP(r.mp1) != e.mp1)) {
                fOk = false;
            }
        }
        ++i;
    }
    if (fOk) {
        return ::testing::AssertionSuccess();
    }
    os << "expected:";
    for (const MSGEXPECT& e : aExpected) {
        os << "\n  " << MsgName(e.msg) << " to " << e.hwnd;
        if (e.fCheckMp1) {
            os << " mp1 " << e.mp1;
        }
    }
    os << "\nreceived:";
    for (const RECORDEDMSG& r : got) {
        os << "\n  " << MsgName(r.msg) << " to " << r.hwnd << " mp1 " << LONGFROMMP(r.mp1);
    }
    return ::testing::AssertionFailure() << os.str();
}

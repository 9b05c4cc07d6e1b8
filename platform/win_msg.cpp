/* win_msg.cpp: sending and posting messages, within a thread and across threads.
 *
 * A window's procedure runs only on the thread that created the window. WinSendMsg from that
 * thread is a plain call. From another thread the message goes on the owner's incoming list;
 * the owner serves it from its event loop (woken by a posted event), from PmWaitServingSent
 * (DosWaitThread) or while it waits for a reply of its own, and the sender blocks until then.
 * WinPostMsg becomes a Qt event for the owner thread's dispatcher object, so posted messages
 * arrive in order and only when the owner runs an event loop, as the old queue behaved.
 *
 * A thread that sends one message usually sends the next a few microseconds later (the print
 * thread: a row query, the ribbon, the row drawn, the next query, 64187 times for the longest
 * schedule). Falling asleep between two of them costs each side a wake-up by the scheduler,
 * and, for the owner, a turn of its event loop. So the sender watches for its reply for a few
 * tens of microseconds before it sleeps, and the owner, once its event loop has woken it, stays
 * with the sent messages while they keep coming: it sleeps on its own condition (which every
 * send notifies) rather than in the event loop, and goes back to the loop every few
 * milliseconds so that input, timers and painting keep their turn. Neither side yields the
 * processor while it watches: on a busy machine a yield gives it away for a whole time slice.
 */
#include "platform/win_internal.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace {

/* Every thread's state, for PmWakeWaitingThreads; never destroyed (threads may end late). */
std::mutex& MSG_ThreadsMutex() {
    static auto* p = new std::mutex;
    return *p;
}
std::map<std::thread::id, std::weak_ptr<PMTHREAD>>& MSG_Threads() {
    static auto* p = new std::map<std::thread::id, std::weak_ptr<PMTHREAD>>;
    return *p;
}

std::atomic<ULONG> g_ulWakeGeneration{0};

/* How long a sender watches for its reply before it sleeps. */
constexpr std::chrono::microseconds kWatchFor{50};
/* The longest an owner serves sent messages in one go before its event loop gets a turn. */
constexpr std::chrono::milliseconds kServeAtMost{4};

void MSG_ServeWhileTheyCome(PMTHREAD* pThread);

/* One step of watching: a pause for the processor, never a yield. Yielding on a busy machine
 * hands the processor to another process for a whole time slice, milliseconds, far longer than
 * the watch itself. */
inline void MSG_Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

int MSG_PostedEventType() {
    static const int type = QEvent::registerEventType();
    return type;
}
int MSG_WakeEventType() {
    static const int type = QEvent::registerEventType();
    return type;
}

class MSG_PostedEvent : public QEvent {
  public:
    MSG_PostedEvent(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
        : QEvent(static_cast<QEvent::Type>(MSG_PostedEventType())), m_hwnd(hwnd), m_msg(msg),
          m_mp1(mp1), m_mp2(mp2) {}
    HWND m_hwnd;
    ULONG m_msg;
    MPARAM m_mp1;
    MPARAM m_mp2;
};

/* Receives a thread's posted messages and the wake-ups for its sent messages. */
class MSG_Dispatcher : public QObject {
  public:
    explicit MSG_Dispatcher(PMTHREAD* pThread) : m_pThread(pThread) {}

    bool event(QEvent* e) override {
        if (e->type() == MSG_WakeEventType()) {
            m_pThread->fWakePosted.store(false);
            MSG_ServeWhileTheyCome(m_pThread);
            return true;
        }
        if (e->type() == MSG_PostedEventType()) {
            auto* pe = static_cast<MSG_PostedEvent*>(e);
            if (pe->m_msg == WM_QUIT) {
                PmQuitInnermostLoop();
            } else if (PmValidWindow(pe->m_hwnd)) {
                PmCallWindowProc(pe->m_hwnd, pe->m_msg, pe->m_mp1, pe->m_mp2);
            }
            return true;
        }
        return QObject::event(e);
    }

  private:
    PMTHREAD* m_pThread;
};

void MSG_Complete(PMSENT* ps, MRESULT mr);

/* Nobody serves this thread any more: release every sender still waiting on it. */
void MSG_Retire(PMTHREAD* pThread) {
    std::deque<PMSENT*> pending;
    {
        std::lock_guard<std::mutex> lk(pThread->mtx);
        pThread->fGone = true;
        pending.swap(pThread->incoming);
    }
    for (PMSENT* ps : pending) {
        MSG_Complete(ps, nullptr);
    }
}

/* Holds the calling thread's state for the thread's lifetime; window records may keep the
 * state itself longer, but it serves nothing once its thread has ended. */
struct MSG_ThreadHolder {
    std::shared_ptr<PMTHREAD> p;
    ~MSG_ThreadHolder() {
        if (!p) {
            return;
        }
        {
            std::lock_guard<std::mutex> lk(MSG_ThreadsMutex());
            MSG_Threads().erase(p->tid);
        }
        MSG_Retire(p.get());
        delete p->pDispatcher; /* in its own thread */
        p->pDispatcher = nullptr;
    }
};

thread_local MSG_ThreadHolder t_thread;

/* Hands a served message's result back to its sender. The sender may return (and its thread
 * end) as soon as it sees fDone; it takes its mtx once before it does, so everything here is
 * done under that lock, the notification included. */
void MSG_Complete(PMSENT* ps, MRESULT mr) {
    PMTHREAD* pSender = ps->pSender;
    std::lock_guard<std::mutex> lk(pSender->mtx);
    ps->mr = mr;
    ps->fDone.store(true);
    pSender->cv.notify_all();
}

/* The first message sent to the thread, or nullptr; removed from the list. */
PMSENT* MSG_TakeIncoming(PMTHREAD* pThread) {
    std::lock_guard<std::mutex> lk(pThread->mtx);
    if (pThread->incoming.empty()) {
        return nullptr;
    }
    PMSENT* ps = pThread->incoming.front();
    pThread->incoming.pop_front();
    return ps;
}

MRESULT MSG_Call(const PMSENT* ps) {
    if (!PmValidWindow(ps->hwnd)) {
        return nullptr;
    }
    return ps->pfn ? (*ps->pfn)() : PmCallWindowProc(ps->hwnd, ps->msg, ps->mp1, ps->mp2);
}

/* The event loop's part: serves what has been sent, sleeping on the thread's condition between
 * two messages, for kServeAtMost in all. While it waits, senders leave the event loop alone
 * (fLingering); while a procedure runs it does not wait, so a modal loop opened by a procedure
 * is woken as usual. */
void MSG_ServeWhileTheyCome(PMTHREAD* pThread) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point tEnd = Clock::now() + kServeAtMost;
    Clock::time_point tLast = Clock::now();
    for (;;) {
        pThread->fLingering.store(true);
        PMSENT* ps = MSG_TakeIncoming(pThread);
        if (ps) {
            pThread->fLingering.store(false);
            const MRESULT mr = MSG_Call(ps);
            pThread->fLingering.store(true); /* the sender's next message needs no wake-up */
            MSG_Complete(ps, mr);
            tLast = Clock::now();
            if (tLast < tEnd) {
                continue;
            }
        } else if (Clock::now() < tEnd) {
            std::unique_lock<std::mutex> lk(pThread->mtx);
            pThread->cv.wait_until(lk, tEnd, [pThread] { return !pThread->incoming.empty(); });
            continue;
        }
        // Back to the event loop. A message that came after the last look found fLingering
        // set and woke nobody: it is handed to the loop here.
        pThread->fLingering.store(false);
        bool fPending = false;
        {
            std::lock_guard<std::mutex> lk(pThread->mtx);
            fPending = !pThread->incoming.empty();
        }
        if (fPending && !pThread->fWakePosted.exchange(true) && pThread->pDispatcher) {
            QCoreApplication::postEvent(pThread->pDispatcher,
                                        new QEvent(static_cast<QEvent::Type>(MSG_WakeEventType())),
                                        Qt::HighEventPriority);
        }
        return;
    }
}

void MSG_WakeOwnerLoop(PMTHREAD* pOwner) {
    QObject* pDispatcher = pOwner->pDispatcher;
    if (pDispatcher && !pOwner->fWakePosted.exchange(true)) {
        QCoreApplication::postEvent(pDispatcher,
                                    new QEvent(static_cast<QEvent::Type>(MSG_WakeEventType())),
                                    Qt::HighEventPriority);
    }
}

/* Sends across threads: queue for the owner, then wait for the reply while serving what
 * others send to the calling thread (two threads sending to each other cannot deadlock). */
MRESULT MSG_SendAcross(const std::shared_ptr<PMTHREAD>& pOwner, PMSENT& sent) {
    std::shared_ptr<PMTHREAD> pSelf = PmThisThread();
    sent.pSender = pSelf.get();
    {
        std::lock_guard<std::mutex> lk(pOwner->mtx);
        if (pOwner->fGone) {
            return nullptr;
        }
        pOwner->incoming.push_back(&sent);
    }
    pOwner->cv.notify_all();
    if (!pOwner->fLingering.load()) {
        MSG_WakeOwnerLoop(pOwner.get());
    }

    // The reply usually comes within microseconds: watch for it before sleeping.
    const auto tEnd = std::chrono::steady_clock::now() + kWatchFor;
    while (!sent.fDone.load() && std::chrono::steady_clock::now() < tEnd) {
        MSG_Relax();
    }
    std::unique_lock<std::mutex> lk(pSelf->mtx);
    while (!sent.fDone) {
        if (!pSelf->incoming.empty()) {
            lk.unlock();
            PmServeSentMessages();
            lk.lock();
            continue;
        }
        pSelf->cv.wait(lk);
    }
    return sent.mr;
}

} // namespace

PMTHREAD::~PMTHREAD() {
    MSG_Retire(this);
}

std::shared_ptr<PMTHREAD> PmThisThread() {
    if (!t_thread.p) {
        auto p = std::make_shared<PMTHREAD>();
        p->tid = std::this_thread::get_id();
        {
            std::lock_guard<std::mutex> lk(MSG_ThreadsMutex());
            MSG_Threads()[p->tid] = p;
        }
        t_thread.p = p;
    }
    return t_thread.p;
}

bool PmEnsureDispatcher(PMTHREAD* pThread) {
    if (pThread->pDispatcher) {
        return true;
    }
    if (!QCoreApplication::instance()) {
        return false;
    }
    pThread->pDispatcher = new MSG_Dispatcher(pThread);
    return true;
}

void PmQuitInnermostLoop() {
    std::shared_ptr<PMTHREAD> pSelf = PmThisThread();
    if (pSelf->aLoops.empty()) {
        ++pSelf->cPendingQuit; /* stays in the queue for the next modal loop */
        return;
    }
    PMMODALLOOP* pLoop = pSelf->aLoops.back();
    pLoop->fQuit = true;
    pLoop->loop.exit(0);
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::shared_ptr<PMTHREAD> pOwner = PmOwnerThreadOf(hwnd);
    if (!pOwner) {
        return nullptr;
    }
    if (pOwner->tid == std::this_thread::get_id()) {
        return PmCallWindowProc(hwnd, msg, mp1, mp2);
    }
    PMSENT sent;
    sent.hwnd = hwnd;
    sent.msg = msg;
    sent.mp1 = mp1;
    sent.mp2 = mp2;
    return MSG_SendAcross(pOwner, sent);
}

MRESULT PmRunOnOwner(HWND hwnd, const std::function<MRESULT()>& fn) {
    std::shared_ptr<PMTHREAD> pOwner = PmOwnerThreadOf(hwnd);
    if (!pOwner) {
        return nullptr;
    }
    if (pOwner->tid == std::this_thread::get_id()) {
        return fn();
    }
    PMSENT sent;
    sent.hwnd = hwnd;
    sent.pfn = &fn;
    return MSG_SendAcross(pOwner, sent);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::shared_ptr<PMTHREAD> pOwner = PmOwnerThreadOf(hwnd);
    if (!pOwner || !pOwner->pDispatcher) {
        return FALSE;
    }
    QCoreApplication::postEvent(pOwner->pDispatcher, new MSG_PostedEvent(hwnd, msg, mp1, mp2));
    return TRUE;
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinSendMsg(WinWindowFromID(hwndDlg, idItem), msg, mp1, mp2);
}

ULONG PmServeSentMessages() {
    std::shared_ptr<PMTHREAD> pSelf = PmThisThread();
    ULONG cServed = 0;
    while (PMSENT* ps = MSG_TakeIncoming(pSelf.get())) {
        MSG_Complete(ps, MSG_Call(ps));
        ++cServed;
    }
    return cServed;
}

void PmWaitServingSent(const std::function<bool()>& fnDone) {
    std::shared_ptr<PMTHREAD> pSelf = PmThisThread();
    for (;;) {
        const ULONG ulGeneration = g_ulWakeGeneration.load();
        if (fnDone()) {
            return;
        }
        if (PmServeSentMessages() != 0) {
            continue;
        }
        std::unique_lock<std::mutex> lk(pSelf->mtx);
        pSelf->cv.wait_for(lk, std::chrono::milliseconds(20), [&] {
            return !pSelf->incoming.empty() || g_ulWakeGeneration.load() != ulGeneration;
        });
    }
}

void PmWakeWaitingThreads() {
    ++g_ulWakeGeneration;
    std::vector<std::shared_ptr<PMTHREAD>> threads;
    {
        std::lock_guard<std::mutex> lk(MSG_ThreadsMutex());
        for (auto& [tid, wp] : MSG_Threads()) {
            if (auto p = wp.lock()) {
                threads.push_back(p);
            }
        }
    }
    for (auto& p : threads) {
        { std::lock_guard<std::mutex> lk(p->mtx); /* no wake-up lost between test and wait */ }
        p->cv.notify_all();
    }
}

void PmProcessPostedMessages() {
    if (!QCoreApplication::instance()) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

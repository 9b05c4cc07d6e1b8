/* dos_thread.cpp: DosCreateThread and DosWaitThread over POSIX threads.
 *
 * POSIX threads rather than std::thread because the stack size asked for must be honoured as a
 * minimum. A thread stays joinable until DosWaitThread has seen it end; the wait serves the
 * messages other threads send to the waiting thread's windows (PmWaitServingSent), which is
 * what keeps a user-interface thread that waits for a worker from deadlocking with a worker
 * that is sending to it.
 */
#include "platform/pm_window.h"
#include "platform/pmdos.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

struct DOS_THREAD {
    TID tid = 0;
    PFNTHREAD pfn = nullptr;
    PVOID pArg = nullptr;
    pthread_t handle{};
    std::atomic<bool> fEnded{false};
    bool fWaitedFor = false; /* a DosWaitThread owns the join */
};

std::mutex& DOS_Mutex() {
    static auto* p = new std::mutex;
    return *p;
}
/* Threads not yet waited for, by id. Never destroyed: threads may outlive static objects. */
std::map<TID, std::shared_ptr<DOS_THREAD>>& DOS_Threads() {
    static auto* p = new std::map<TID, std::shared_ptr<DOS_THREAD>>;
    return *p;
}
std::atomic<TID> g_tidNext{2}; /* 1 was the process's first thread */

/* The system's default stack size: what a thread gets when it asks for less. */
size_t DOS_DefaultStack() {
    pthread_attr_t attr;
    size_t cb = 8u << 20;
    if (pthread_attr_init(&attr) == 0) {
        pthread_attr_getstacksize(&attr, &cb);
        pthread_attr_destroy(&attr);
    }
    return cb;
}

void* DOS_Start(void* pv) {
    // The record is shared with the registry, so it outlives this function's last use.
    std::shared_ptr<DOS_THREAD> p = *static_cast<std::shared_ptr<DOS_THREAD>*>(pv);
    delete static_cast<std::shared_ptr<DOS_THREAD>*>(pv);
    p->pfn(p->pArg);
    p->fEnded.store(true);
    PmWakeWaitingThreads();
    return nullptr;
}

} // namespace

APIRET DosCreateThread(PTID ptid, PFNTHREAD pfn, PVOID pArg, ULONG flFlags, ULONG cbStack) {
    if (!ptid || !pfn || (flFlags & ~static_cast<ULONG>(STACK_COMMITTED)) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    auto p = std::make_shared<DOS_THREAD>();
    p->pfn = pfn;
    p->pArg = pArg;
    p->tid = g_tidNext.fetch_add(1);
    if (p->tid == 0) { /* after four billion threads: never hand out 0 */
        p->tid = g_tidNext.fetch_add(1);
    }

    const long cbPage = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    size_t cb = std::max<size_t>(cbStack, DOS_DefaultStack());
    cb = (cb + static_cast<size_t>(cbPage) - 1) / static_cast<size_t>(cbPage) *
         static_cast<size_t>(cbPage);
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    pthread_attr_setstacksize(&attr, cb);

    std::lock_guard<std::mutex> lk(DOS_Mutex()); /* registered before it can end */
    auto* pArgRec = new std::shared_ptr<DOS_THREAD>(p);
    const int rc = pthread_create(&p->handle, &attr, DOS_Start, pArgRec);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete pArgRec;
        return ERROR_MAX_THRDS_REACHED;
    }
    DOS_Threads()[p->tid] = p;
    *ptid = p->tid;
    return NO_ERROR;
}

APIRET DosWaitThread(PTID ptid, ULONG ulWait) {
    if (!ptid || (ulWait != DCWW_WAIT && ulWait != DCWW_NOWAIT)) {
        return ERROR_INVALID_PARAMETER;
    }
    const TID tidWanted = *ptid;
    std::shared_ptr<DOS_THREAD> p;
    // Finds the thread (or, for id 0, an ended one) and claims its join.
    auto fnClaim = [&]() -> bool {
        std::lock_guard<std::mutex> lk(DOS_Mutex());
        auto& threads = DOS_Threads();
        if (tidWanted != 0) {
            auto it = threads.find(tidWanted);
            if (it != threads.end() && it->second->fEnded.load() && !it->second->fWaitedFor) {
                p = it->second;
                p->fWaitedFor = true;
                threads.erase(it);
                return true;
            }
            return false;
        }
        for (auto it = threads.begin(); it != threads.end(); ++it) {
            if (it->second->fEnded.load() && !it->second->fWaitedFor) {
                p = it->second;
                p->fWaitedFor = true;
                threads.erase(it);
                return true;
            }
        }
        return false;
    };
    auto fnExists = [&]() -> bool {
        std::lock_guard<std::mutex> lk(DOS_Mutex());
        auto& threads = DOS_Threads();
        if (tidWanted != 0) {
            return threads.count(tidWanted) != 0;
        }
        return !threads.empty();
    };

    if (!fnExists()) {
        return ERROR_INVALID_THREADID;
    }
    if (ulWait == DCWW_NOWAIT) {
        if (!fnClaim()) {
            return fnExists() ? ERROR_THREAD_NOT_TERMINATED : ERROR_INVALID_THREADID;
        }
    } else {
        bool fGone = false;
        PmWaitServingSent([&] {
            if (fnClaim()) {
                return true;
            }
            fGone = !fnExists(); /* another waiter took it meanwhile */
            return fGone;
        });
        if (fGone) {
            return ERROR_INVALID_THREADID;
        }
    }
    pthread_join(p->handle, nullptr); /* the function has returned: only the exit is left */
    *ptid = p->tid;
    return NO_ERROR;
}

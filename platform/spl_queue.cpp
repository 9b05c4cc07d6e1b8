/* spl_queue.cpp: SplEnumQueue over the CUPS destinations.
 *
 * The caller's buffer holds the array of PRQINFO3 records first and, behind it, every text and
 * every driver-data record the array points to, so that one free releases the whole list.
 */
#include "platform/dev_internal.h"
#include "platform/pmspl.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

/* The texts of one queue, as they go into the buffer. */
struct SPL_ENTRY {
    const DEVQUEUE* pQueue;
    std::string strComment;
    std::string strDriver;
};

constexpr const char* kPrProc = "CUPS";

size_t SPL_Align(size_t cb, size_t align) {
    return (cb + align - 1) / align * align;
}

/* Bytes of a DRIVDATA with its device name. */
size_t SPL_DrivDataSize() {
    return SPL_Align(sizeof(DRIVDATA), alignof(DRIVDATA));
}

size_t SPL_EntryBytes(const SPL_ENTRY& e) {
    const DEVQUEUE& q = *e.pQueue;
    size_t cb = SPL_DrivDataSize();
    cb += q.strName.size() + 1;     /* pszName */
    cb += 1;                        /* pszSepFile, empty */
    cb += std::strlen(kPrProc) + 1; /* pszPrProc */
    cb += 1;                        /* pszParms, empty */
    cb += e.strComment.size() + 1;  /* pszComment */
    cb += q.strName.size() + 1;     /* pszPrinters */
    cb += e.strDriver.size() + 1;   /* pszDriverName */
    return cb;
}

/* Copies a text to the write position and returns where it went. */
PSZ SPL_Put(char*& pch, const std::string& str) {
    PSZ psz = pch;
    std::memcpy(pch, str.c_str(), str.size() + 1);
    pch += str.size() + 1;
    return psz;
}

} // namespace

SPLERR SplEnumQueue(PSZ pszComputerName, ULONG ulLevel, PVOID pBuf, ULONG cbBuf, PULONG pcReturned,
                    PULONG pcTotal, PULONG pcbNeeded, PVOID) {
    if (pcReturned) {
        *pcReturned = 0;
    }
    if (pcTotal) {
        *pcTotal = 0;
    }
    if (pcbNeeded) {
        *pcbNeeded = 0;
    }
    if (pszComputerName && *pszComputerName) {
        return NERR_InvalidComputer;
    }
    if (ulLevel != 3) {
        return ERROR_INVALID_LEVEL;
    }
    std::vector<DEVQUEUE> queues;
    if (!DevListQueues(queues)) {
        return PMERR_SPL_SPOOLER_NOT_INSTALLED;
    }
    std::vector<SPL_ENTRY> entries;
    // Driver data records stand right behind the array, each aligned; the texts follow.
    size_t cbNeeded = SPL_Align(sizeof(PRQINFO3) * queues.size(), alignof(DRIVDATA));
    for (const DEVQUEUE& q : queues) {
        SPL_ENTRY e{&q, q.strInfo.empty() ? q.strName : q.strInfo,
                    q.strMakeModel.empty() ? std::string("CUPS") : "CUPS." + q.strMakeModel};
        cbNeeded += SPL_EntryBytes(e);
        entries.push_back(std::move(e));
    }
    if (pcTotal) {
        *pcTotal = static_cast<ULONG>(entries.size());
    }
    if (pcbNeeded) {
        *pcbNeeded = static_cast<ULONG>(cbNeeded);
    }
    if (entries.empty()) {
        return NO_ERROR;
    }
    if (!pBuf || cbBuf < cbNeeded) {
        return ERROR_MORE_DATA;
    }
    auto* aInfo = static_cast<PRQINFO3*>(pBuf);
    char* pchBase = static_cast<char*>(pBuf);
    size_t off = SPL_Align(sizeof(PRQINFO3) * entries.size(), alignof(DRIVDATA));
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* pdd = reinterpret_cast<DRIVDATA*>(pchBase + off);
        std::memset(pdd, 0, sizeof(DRIVDATA));
        pdd->cb = static_cast<LONG>(sizeof(DRIVDATA));
        pdd->lVersion = 0;
        std::strncpy(pdd->szDeviceName, entries[i].pQueue->strMakeModel.c_str(),
                     sizeof pdd->szDeviceName - 1);
        aInfo[i].pDriverData = pdd;
        off += SPL_DrivDataSize();
    }
    char* pch = pchBase + off;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SPL_ENTRY& e = entries[i];
        const DEVQUEUE& q = *e.pQueue;
        PRQINFO3& info = aInfo[i];
        info.pszName = SPL_Put(pch, q.strName);
        info.uPriority = static_cast<USHORT>(q.iPriority);
        info.uStartTime = 0;
        info.uUntilTime = 0;
        info.fsType = 0;
        info.pszSepFile = SPL_Put(pch, "");
        info.pszPrProc = SPL_Put(pch, kPrProc);
        info.pszParms = SPL_Put(pch, "");
        info.pszComment = SPL_Put(pch, e.strComment);
        info.fsStatus = q.fStopped ? PRQ3_PAUSED : 0;
        info.cJobs = 0;
        info.pszPrinters = SPL_Put(pch, q.strName);
        info.pszDriverName = SPL_Put(pch, e.strDriver);
    }
    if (pcReturned) {
        *pcReturned = static_cast<ULONG>(entries.size());
    }
    return NO_ERROR;
}

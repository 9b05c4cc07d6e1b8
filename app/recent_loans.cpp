/* recent_loans.cpp: the Recent Loans list in the profile. */
#include "app/recent_loans.h"

#include "app/settings.h"
#include "platform/pmprf.h"
#include "platform/pmstddlg.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a pointer to the whole array so that sizeof gives 8, not the size of a pointer; "File8"
// with its terminator needs 6.
void KeyName(int i, char (*pszKey)[8]) {
    std::snprintf(*pszKey, sizeof *pszKey, "File%d", i);
}

} // namespace

// Reads the keys in number order, which keeps the newest first. A skipped key leaves no gap: with
// File2 empty, File3 becomes the second entry.
std::vector<std::string> LoadRecentLoans() {
    std::vector<std::string> aPaths;
    HINI hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
    std::vector<char> ach(CCHMAXPATH + 4);
    for (int i = 1; i <= RECENT_LOANS_MAX; ++i) {
        char szKey[8];
        KeyName(i, &szKey);
        // The buffer serves every key, so the previous name is cleared first.
        ach[0] = '\0';
        const ULONG cb = PrfQueryProfileString(hini, RECENT_LOANS_APP, szKey, nullptr, ach.data(),
                                               static_cast<ULONG>(ach.size()));
        /* A name as long as the buffer may have been cut: a damaged entry, left out. */
        if (cb == 0 || cb + 3 >= ach.size()) {
            continue;
        }
        const std::string strPath(ach.data());
        if (!strPath.empty() && std::find(aPaths.begin(), aPaths.end(), strPath) == aPaths.end()) {
            aPaths.push_back(strPath);
        }
    }
    PrfCloseProfile(hini);
    return aPaths;
}

// Writes all the keys each time: a list of three fills File1 to File3 and passes null for File4 to
// File8, which removes them.
BOOL SaveRecentLoans(const std::vector<std::string>& aPaths) {
    HINI hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
    for (int i = 1; i <= RECENT_LOANS_MAX; ++i) {
        char szKey[8];
        KeyName(i, &szKey);
        const auto iPath = static_cast<std::size_t>(i - 1);
        PrfWriteProfileString(hini, RECENT_LOANS_APP, szKey,
                              iPath < aPaths.size() ? aPaths[iPath].c_str() : nullptr);
    }
    return PrfCloseProfile(hini);
}

// Dropping before inserting keeps a name from standing twice: adding C to A, B, C gives C, A, B.
// strPath must not refer to an element of *paPaths, whose elements move.
void AddRecentLoan(std::vector<std::string>* paPaths, const std::string& strPath) {
    DropRecentLoan(paPaths, strPath);
    paPaths->insert(paPaths->begin(), strPath);
    if (paPaths->size() > RECENT_LOANS_MAX) {
        paPaths->resize(RECENT_LOANS_MAX);
    }
}

// Names are compared byte for byte, so two spellings of one file count as different entries.
bool DropRecentLoan(std::vector<std::string>* paPaths, const std::string& strPath) {
    return std::erase(*paPaths, strPath) != 0;
}

/* win_resource.cpp: the program's own resources (string table, dialogs, accelerators, icons).
 *
 * The old system read them out of the executable; here the program hands its resource table
 * over once with WinSetModuleResources, and lookups go by type and id.
 */
#include "platform/win_internal.h"

#include <QPixmap>

#include <cstring>

namespace {

const PMRESOURCE* g_aRes = nullptr;
ULONG g_cRes = 0;

struct RES_Pointer {
    ULONG idRes;
    QIcon icon;
};

/* Loaded icons, HPOINTER = index + 1. Icons live as long as the program. */
std::vector<RES_Pointer>& RES_Pointers() {
    static auto* p = new std::vector<RES_Pointer>;
    return *p;
}

} // namespace

void WinSetModuleResources(const PMRESOURCE* aRes, ULONG cRes) {
    g_aRes = aRes;
    g_cRes = aRes ? cRes : 0;
}

const void* PmFindResource(ULONG type, ULONG id) {
    for (ULONG i = 0; i < g_cRes; ++i) {
        if (g_aRes[i].type == type && g_aRes[i].id == id) {
            return g_aRes[i].pData;
        }
    }
    return nullptr;
}

LONG WinLoadString(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer) {
    if (!pchBuffer || cchMax <= 0) {
        return 0;
    }
    const auto* psz =
        hmod == NULLHANDLE ? static_cast<const char*>(PmFindResource(RT_STRING, id)) : nullptr;
    return PmCopyText(psz ? psz : "", cchMax, pchBuffer);
}

/* The icon resource idres as a pointer handle; the same handle for every load of one id.
 * NULLHANDLE when there is no such icon or its image cannot be read. */
HPOINTER WinLoadPointer(HWND, HMODULE hmod, ULONG idres) {
    if (hmod != NULLHANDLE) {
        return NULLHANDLE;
    }
    auto& v = RES_Pointers();
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].idRes == idres) {
            return static_cast<HPOINTER>(i + 1);
        }
    }
    const auto* pIcon = static_cast<const ICONRES*>(PmFindResource(RT_POINTER, idres));
    if (!pIcon || !pIcon->apszXpm) {
        return NULLHANDLE;
    }
    QPixmap pixmap(pIcon->apszXpm);
    if (pixmap.isNull()) {
        return NULLHANDLE;
    }
    v.push_back(RES_Pointer{idres, QIcon(pixmap)});
    return static_cast<HPOINTER>(v.size());
}

QIcon PmIconFromPointer(HPOINTER hptr) {
    const auto& v = RES_Pointers();
    if (hptr == NULLHANDLE || hptr > v.size()) {
        return QIcon();
    }
    return v[hptr - 1].icon;
}

/* win_presparam.cpp: presentation parameters; the font (PP_FONTNAMESIZE) is the one that
 * changes what a window shows.
 *
 * A window keeps its own parameters as bytes by id. A query without QPF_NOINHERIT that finds
 * none on the window looks at its parent, then the parent's parent. The font text is
 * "points.Face"; setting it gives the widget that font, and Qt hands it on to the children
 * that have no font of their own, as the old system let children inherit it.
 */
#include "platform/win_internal.h"

#include <QApplication>
#include <QFontInfo>

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

struct PP_FaceMap {
    const char* pszOld;
    const char* pszFamily;
    QFont::StyleHint hint;
};

const PP_FaceMap aFaceMap[] = {
    {"Tms Rmn", "serif", QFont::Serif},
    {"Times New Roman", "serif", QFont::Serif},
    {"Helv", "sans-serif", QFont::SansSerif},
    {"Helvetica", "sans-serif", QFont::SansSerif},
    {"System Proportional", "sans-serif", QFont::SansSerif},
    {"WarpSans", "sans-serif", QFont::SansSerif},
    {"Courier", "monospace", QFont::Monospace},
    {"System Monospaced", "monospace", QFont::Monospace},
};

/* The font parameter's text as stored: the bytes up to the first NUL. */
std::string PP_Text(const std::vector<BYTE>& v) {
    const auto* p = reinterpret_cast<const char*>(v.data());
    return std::string(p, strnlen(p, v.size()));
}

} // namespace

QFont PmFontFromNameSize(PCSZ pszNameSize, const QFont& base) {
    QFont font = base;
    if (!pszNameSize) {
        return font;
    }
    const char* p = pszNameSize;
    int cPoints = 0;
    bool fDigits = false;
    while (isdigit(static_cast<unsigned char>(*p)) && cPoints < 1000) {
        cPoints = cPoints * 10 + (*p - '0');
        fDigits = true;
        ++p;
    }
    const char* pszFace = pszNameSize;
    if (fDigits && *p == '.') {
        if (cPoints > 0) {
            /* A size read from a damaged profile must not make the window unusable: a
             * table in a 9999-point font takes many seconds to paint each row. No text of
             * the program is useful above 144 points (two inches). */
            constexpr int kcPointsMax = 144;
            font.setPointSize(cPoints < kcPointsMax ? cPoints : kcPointsMax);
        }
        pszFace = p + 1;
    }
    if (*pszFace == '\0') {
        return font;
    }
    for (const PP_FaceMap& m : aFaceMap) {
        if (strcasecmp(pszFace, m.pszOld) == 0) {
            font.setFamily(QString::fromLatin1(m.pszFamily));
            font.setStyleHint(m.hint);
            return font;
        }
    }
    font.setFamily(PmQString(pszFace));
    return font;
}

std::string PmNameSizeFromFont(const QFont& font) {
    int cPoints = font.pointSize();
    if (cPoints <= 0) {
        cPoints = static_cast<int>(QFontInfo(font).pointSizeF() + 0.5);
    }
    if (cPoints <= 0) {
        cPoints = 1;
    }
    return std::to_string(cPoints) + "." + PmUtf8(font.family());
}

/* Stores the parameter and, for the font, gives the widget that font; then sends
 * WM_PRESPARAMCHANGED (mp1 = id) to the window's procedure chain. FALSE for an invalid window
 * or a null value with a non-zero size. */
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    if (!PmValidWindow(hwnd) || (!pbParam && cbParam != 0)) {
        return FALSE;
    }
    return LONGFROMMR(PmRunOnOwner(hwnd, [=] {
        const auto* pb = static_cast<const BYTE*>(pbParam);
        hwnd->mapPresParams[id].assign(pb, pb + cbParam);
        if (id == PP_FONTNAMESIZE && hwnd->widget) {
            const std::string str = PP_Text(hwnd->mapPresParams[id]);
            hwnd->widget->setFont(PmFontFromNameSize(str.c_str(), QFont()));
        }
        PmCallWindowProc(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), MPVOID);
        return MRFROMLONG(TRUE);
    }));
}

/* Copies the first of id1, id2 found (on the window, else up its parents unless
 * QPF_NOINHERIT) into pbBuf, at most cbBuf bytes, and returns the bytes copied (0: not
 * found). A font text that does not fit is cut to cbBuf - 1 bytes and terminated, so the
 * caller always gets a text. *pulId (when given) receives the id found. */
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs) {
    if (!PmValidWindow(hwnd) || !pbBuf) {
        return 0;
    }
    return LONGFROMMR(PmRunOnOwner(hwnd, [=] {
        for (HWND h = hwnd; PmValidWindow(h); h = (fs & QPF_NOINHERIT) ? nullptr : h->hwndParent) {
            for (ULONG id : {id1, id2}) {
                if (id == 0) {
                    continue;
                }
                auto it = h->mapPresParams.find(id);
                if (it == h->mapPresParams.end()) {
                    continue;
                }
                const std::vector<BYTE>& v = it->second;
                ULONG cb = static_cast<ULONG>(std::min<size_t>(v.size(), cbBuf));
                memcpy(pbBuf, v.data(), cb);
                if (id == PP_FONTNAMESIZE && cb < v.size() && cbBuf > 0) {
                    const std::string str = PP_Text(v);
                    cb = static_cast<ULONG>(
                             PmCopyText(str, static_cast<LONG>(cbBuf), static_cast<char*>(pbBuf))) +
                         1;
                }
                if (pulId) {
                    *pulId = id;
                }
                return MRFROMLONG(cb);
            }
        }
        if (pulId) {
            *pulId = 0;
        }
        return MRFROMLONG(0);
    }));
}

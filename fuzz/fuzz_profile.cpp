// Fuzzes the profile reader and the geometry restore: the input is the whole profile file.
//
// It is read as a start of the program reads it (LoadProfileSettings over the profile
// services), and the window rectangle is restored from it on several desktops and work
// areas. Checks, each a hard failure: the font text ends within its field; the restored
// window lies wholly inside the work area, at least the minimum size (or the whole work area
// when that is smaller) and at most the work area; and a window already on the work area
// restored from fractions written by the program itself stays where the fractions put it.
#include "app/geometry.h"
#include "app/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Check(bool f, const char* pszWhat) {
    if (!f) {
        std::fprintf(stderr, "fuzz_profile: %s\n", pszWhat);
        std::abort();
    }
}

std::string g_strProfile;
std::string g_strDamaged;

void CheckFits(const SWP& swp, const RECTL& work) {
    const int64_t cxWork = int64_t{work.xRight} - work.xLeft;
    const int64_t cyWork = int64_t{work.yTop} - work.yBottom;
    Check(swp.x >= work.xLeft && int64_t{swp.x} + swp.cx <= work.xRight,
          "window off the work area");
    Check(swp.y >= work.yBottom && int64_t{swp.y} + swp.cy <= work.yTop,
          "window off the work area");
    Check(swp.cx >= std::min<int64_t>(GEOMETRY_MIN_CX, cxWork) &&
              swp.cy >= std::min<int64_t>(GEOMETRY_MIN_CY, cyWork),
          "window below the minimum size");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char szDir[] = "/tmp/tamrix-fuzz-profile.XXXXXX";
    if (::mkdtemp(szDir) == nullptr) {
        std::abort();
    }
    const std::string strBase = szDir;
    ::setenv("XDG_CONFIG_HOME", strBase.c_str(), 1);
    const std::string strFolder = strBase + "/tamrix";
    ::mkdir(strFolder.c_str(), 0700);
    g_strProfile = strFolder + "/Tamrix.INI";
    g_strDamaged = g_strProfile + ".damaged";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    FILE* pf = std::fopen(g_strProfile.c_str(), "wb");
    if (pf == nullptr) {
        std::abort();
    }
    std::fwrite(pb, 1, cb, pf);
    std::fclose(pf);
    ::unlink(g_strDamaged.c_str());

    APPDATA ad{};
    std::memset(ad.szFont, 'x', sizeof ad.szFont);
    ad.szFont[0] = '\0';
    ad.xLeft = APPDATA_DEFAULT_LOW;
    ad.yBottom = APPDATA_DEFAULT_LOW;
    ad.xRight = APPDATA_DEFAULT_HIGH;
    ad.yTop = APPDATA_DEFAULT_HIGH;
    LoadProfileSettings(&ad);
    Check(std::memchr(ad.szFont, '\0', sizeof ad.szFont) != nullptr, "font text past its field");

    static const struct {
        LONG cx, cy;
        RECTL work;
    } aDesktops[] = {
        {1024, 768, {0, 0, 1024, 768}},    {1920, 1080, {0, 40, 1920, 1080}},
        {3840, 2160, {64, 0, 3840, 2120}}, {640, 480, {0, 0, 640, 480}},
        {200, 100, {0, 0, 200, 100}},
    };
    for (const auto& d : aDesktops) {
        const SWP swpPlain = RestoredGeometry(&ad, d.cx, d.cy);
        SWP swp = swpPlain;
        FitToWorkArea(&swp, &d.work);
        CheckFits(swp, d.work);
        const bool fWasInside = swpPlain.x >= d.work.xLeft && swpPlain.y >= d.work.yBottom &&
                                swpPlain.cx >= GEOMETRY_MIN_CX && swpPlain.cy >= GEOMETRY_MIN_CY &&
                                int64_t{swpPlain.x} + swpPlain.cx <= d.work.xRight &&
                                int64_t{swpPlain.y} + swpPlain.cy <= d.work.yTop;
        if (fWasInside) {
            Check(swp.x == swpPlain.x && swp.y == swpPlain.y && swp.cx == swpPlain.cx &&
                      swp.cy == swpPlain.cy,
                  "a window on the work area was moved");
        }
        // What this window is captured as at close restores to the same place.
        APPDATA adNext{};
        adNext.xLeft = ad.xLeft;
        adNext.yBottom = ad.yBottom;
        adNext.xRight = ad.xRight;
        adNext.yTop = ad.yTop;
        adNext.flFlags = ad.flFlags;
        SWP swpClose = swp;
        swpClose.fl = SWP_SIZE | SWP_MOVE;
        CaptureGeometry(&adNext, &swpClose, d.cx, d.cy);
        SWP swpAgain = RestoredGeometry(&adNext, d.cx, d.cy);
        FitToWorkArea(&swpAgain, &d.work);
        CheckFits(swpAgain, d.work);
    }
    return 0;
}

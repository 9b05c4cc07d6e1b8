#include "app/settings.h"

#include "platform/pmprf.h"

#include <cstring>

namespace {

/* The binary keys in the order they are read and written, with their fields. */
struct BINARYKEY {
    PCSZ pszKey;
    LONG APPDATA::*plField;
};

const BINARYKEY aGeometryKeys[] = {
    {"xLeft", &APPDATA::xLeft},
    {"yBottom", &APPDATA::yBottom},
    {"xRight", &APPDATA::xRight},
    {"yTop", &APPDATA::yTop},
};

/* Reads one 4-byte value, least significant byte first; *pValue changes only when exactly
 * 4 bytes are stored. */
template <typename T> void ReadFourBytes(HINI hini, PCSZ pszKey, T* pValue) {
    static_assert(sizeof(T) == 4);
    unsigned char ab[4];
    ULONG cb = sizeof(ab);
    if (PrfQueryProfileData(hini, PROFILE_APP, pszKey, ab, &cb) && cb == sizeof(ab)) {
        const uint32_t u = static_cast<uint32_t>(ab[0]) | static_cast<uint32_t>(ab[1]) << 8 |
                           static_cast<uint32_t>(ab[2]) << 16 | static_cast<uint32_t>(ab[3]) << 24;
        *pValue = static_cast<T>(u);
    }
}

template <typename T> void WriteFourBytes(HINI hini, PCSZ pszKey, T value) {
    static_assert(sizeof(T) == 4);
    const uint32_t u = static_cast<uint32_t>(value);
    unsigned char ab[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                           static_cast<unsigned char>(u >> 16),
                           static_cast<unsigned char>(u >> 24)};
    PrfWriteProfileData(hini, PROFILE_APP, pszKey, ab, sizeof(ab));
}

} // namespace

void LoadProfileSettings(APPDATA* pad) {
    HINI hini = PrfOpenProfile(pad->hab, PROFILE_NAME);
    PrfQueryProfileString(hini, PROFILE_APP, "Font", nullptr, pad->szFont, sizeof(pad->szFont));
    for (const BINARYKEY& key : aGeometryKeys) {
        ReadFourBytes(hini, key.pszKey, &(pad->*key.plField));
    }
    ReadFourBytes(hini, "Flags", &pad->flFlags);
    PrfCloseProfile(hini);
}

BOOL SaveSettings(APPDATA* pad) {
    HINI hini = PrfOpenProfile(pad->hab, PROFILE_NAME);
    if (pad->szFont[0] != '\0') {
        CHAR szFont[sizeof(pad->szFont)];
        std::memcpy(szFont, pad->szFont, sizeof(szFont));
        szFont[sizeof(szFont) - 1] = '\0';
        PrfWriteProfileString(hini, PROFILE_APP, "Font", szFont);
    }
    for (const BINARYKEY& key : aGeometryKeys) {
        WriteFourBytes(hini, key.pszKey, pad->*key.plField);
    }
    WriteFourBytes(hini, "Flags", pad->flFlags);
    PrfCloseProfile(hini);
    return TRUE;
}

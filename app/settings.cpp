#include "app/settings.h"

#include "calc/loan_terms_text.h"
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

/* The loan terms kept between runs, as words; each key is there only while its term is not
 * the default, so a run with the default terms keeps the profile it always had. */
constexpr PCSZ kpszFrequencyKey = "PaymentsPerYear";
constexpr PCSZ kpszCompoundingKey = "Compounding";
constexpr PCSZ kpszTimingKey = "PaymentTiming";
constexpr PCSZ kpszAtStart = "start";

/* Reads a word of at most 15 characters; empty when the key is missing. */
void ReadWord(HINI hini, PCSZ pszKey, CHAR (&szWord)[16]) {
    szWord[0] = '\0';
    PrfQueryProfileString(hini, PROFILE_APP, pszKey, nullptr, szWord, sizeof(szWord));
}

/* A word the program does not know, or a damaged entry, reads as the default term. */
void LoadTerms(HINI hini, LOANTERMS* pterms) {
    CHAR szWord[16];
    ReadWord(hini, kpszFrequencyKey, szWord);
    uint16_t us = 0;
    if (szWord[0] != '\0' && FrequencyOfWord(szWord, &us)) {
        pterms->usPaymentsPerYear = us;
    }
    ReadWord(hini, kpszCompoundingKey, szWord);
    if (szWord[0] != '\0' && CompoundingOfWord(szWord, &us)) {
        pterms->usCompounding = us;
    }
    ReadWord(hini, kpszTimingKey, szWord);
    pterms->fAtStart = std::strcmp(szWord, kpszAtStart) == 0;
}

/* Writes a term's word, or removes its key when the term is the default (null word); removing
 * a key that is not there leaves the profile as it was. */
void WriteWord(HINI hini, PCSZ pszKey, PCSZ pszWord) {
    PrfWriteProfileString(hini, PROFILE_APP, pszKey, pszWord);
}

void SaveTerms(HINI hini, const LOANTERMS& terms) {
    const LOANTERMS defaults = LOAN_TERMS_MONTHLY;
    WriteWord(hini, kpszFrequencyKey,
              terms.usPaymentsPerYear == defaults.usPaymentsPerYear
                  ? nullptr
                  : FrequencyWord(terms.usPaymentsPerYear));
    WriteWord(hini, kpszCompoundingKey,
              terms.usCompounding == defaults.usCompounding ? nullptr
                                                            : CompoundingWord(terms.usCompounding));
    WriteWord(hini, kpszTimingKey, terms.fAtStart ? kpszAtStart : nullptr);
}

} // namespace

void LoadProfileSettings(APPDATA* pad) {
    HINI hini = PrfOpenProfile(pad->hab, PROFILE_NAME);
    PrfQueryProfileString(hini, PROFILE_APP, "Font", nullptr, pad->szFont, sizeof(pad->szFont));
    for (const BINARYKEY& key : aGeometryKeys) {
        ReadFourBytes(hini, key.pszKey, &(pad->*key.plField));
    }
    ReadFourBytes(hini, "Flags", &pad->flFlags);
    LoadTerms(hini, &pad->terms);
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
    SaveTerms(hini, pad->terms);
    PrfCloseProfile(hini);
    return TRUE;
}

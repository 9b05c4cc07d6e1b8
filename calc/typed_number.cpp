/* typed_number.cpp: how a typed number is read (see typed_number.h for the grammar).
 *
 * The grammar is checked here character by character; only a text that passes is handed to
 * strtod in the C locale, which then reads all of it. strtod alone would take "inf", "nan",
 * hexadecimal and a number followed by anything, and read "100,000" as 100 without a word.
 */
#include "calc/typed_number.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

/* Skips the digits at psz; returns how many there were. */
int SkipDigits(const char** ppsz) {
    int c = 0;
    while (IsDigit(**ppsz)) {
        ++*ppsz;
        ++c;
    }
    return c;
}

/* Where the number of psz begins and ends (blanks excluded), or false when the text does not
 * follow the grammar. */
bool ScanNumber(const char* psz, const char** ppszBegin, const char** ppszEnd) {
    while (IsBlank(*psz)) {
        ++psz;
    }
    const char* const pszBegin = psz;
    if (*psz == '+' || *psz == '-') {
        ++psz;
    }
    int cDigits = SkipDigits(&psz);
    if (*psz == '.') {
        ++psz;
        cDigits += SkipDigits(&psz);
    }
    if (cDigits == 0) {
        return false;
    }
    if (*psz == 'e' || *psz == 'E') {
        ++psz;
        if (*psz == '+' || *psz == '-') {
            ++psz;
        }
        if (SkipDigits(&psz) == 0) {
            return false;
        }
    }
    const char* const pszEnd = psz;
    while (IsBlank(*psz)) {
        ++psz;
    }
    if (*psz != '\0') {
        return false;
    }
    *ppszBegin = pszBegin;
    *ppszEnd = pszEnd;
    return true;
}

} // namespace

bool ParseTypedNumber(const char* psz, double* pd) {
    const char* pszBegin = nullptr;
    const char* pszEnd = nullptr;
    if (psz == nullptr || !ScanNumber(psz, &pszBegin, &pszEnd)) {
        return false;
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    char* pszStop = nullptr;
    const double d = strtod_l(pszBegin, &pszStop, cLocale);
    if (pszStop != pszEnd || !std::isfinite(d)) {
        return false;
    }
    *pd = d == 0.0 ? 0.0 : d; /* "-0" and "-1e-400" are 0, never a negative zero */
    return true;
}

bool ParseTypedWholeNumber(const char* psz, double* pd) {
    double d = 0.0;
    if (!ParseTypedNumber(psz, &d) || std::trunc(d) != d) {
        return false;
    }
    *pd = d;
    return true;
}

bool ParseTypedCount(const char* psz, unsigned long ulMin, unsigned long ulMax,
                     unsigned long* pul) {
    double d = 0.0;
    if (!ParseTypedWholeNumber(psz, &d) || d < static_cast<double>(ulMin) ||
        d > static_cast<double>(ulMax)) {
        return false;
    }
    *pul = static_cast<unsigned long>(d);
    return true;
}

std::string TypedDecimalText(const char* psz) {
    const char* pszBegin = nullptr;
    const char* pszEnd = nullptr;
    if (psz == nullptr || !ScanNumber(psz, &pszBegin, &pszEnd)) {
        return std::string();
    }
    if (*pszBegin == '+') {
        ++pszBegin;
    }
    const char* pch = *pszBegin == '-' ? pszBegin + 1 : pszBegin;
    if (SkipDigits(&pch) == 0) {
        return std::string();
    }
    if (*pch == '.') {
        ++pch;
        if (SkipDigits(&pch) == 0) {
            return std::string();
        }
    }
    return pch == pszEnd ? std::string(pszBegin, pszEnd) : std::string();
}

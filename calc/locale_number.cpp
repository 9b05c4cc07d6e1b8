/* locale_number.cpp: numbers in the desktop's locale (see locale_number.h for the grammar).
 *
 * A text is scanned once, byte by byte, with the separators as UTF-8 strings, and rewritten
 * in the C form; the value then comes from typed_number's reader, so the locale changes which
 * texts are numbers and never what a number is worth. A group separator is taken only where a
 * whole group of digits follows it, so a French blank after the last digit is a trailing
 * blank, and "1 5" is no number.
 */
#include "calc/locale_number.h"

#include "calc/build_schedule.h"
#include "calc/typed_number.h"

#include <charconv>
#include <cstring>

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

/* The format to read and write with: nf, or the C form when nf is ambiguous. */
const NUMBERFORMAT& UsableFormat(const NUMBERFORMAT& nf) {
    return NumberFormatIsValid(nf) ? nf : NUMBERFORMAT_C;
}

/* The length of str when psz begins with it, else 0 (an empty str never matches). */
std::size_t MatchAt(const char* psz, const std::string& str) {
    return !str.empty() && std::strncmp(psz, str.data(), str.size()) == 0 ? str.size() : 0;
}

/* The length of the minus that psz begins with ('-' or nf's own), else 0. */
std::size_t MinusAt(const char* psz, const NUMBERFORMAT& nf) {
    return *psz == '-' ? 1 : MatchAt(psz, nf.strMinus);
}

/* The length of the longest group separator that psz begins with, else 0. */
std::size_t GroupAt(const char* psz, const NUMBERFORMAT& nf) {
    std::size_t cb = MatchAt(psz, nf.strGroup);
    for (const std::string& str : nf.aGroupAlso) {
        const std::size_t cbAlso = MatchAt(psz, str);
        cb = cbAlso > cb ? cbAlso : cb;
    }
    return cb;
}

/* Copies the digits at *ppsz to *pstr and steps over them; returns how many there were. */
int CopyDigits(const char** ppsz, std::string* pstr) {
    int c = 0;
    while (IsDigit(**ppsz)) {
        pstr->push_back(**ppsz);
        ++*ppsz;
        ++c;
    }
    return c;
}

/* A sign ('+', '-' or nf's minus) at *ppsz, copied as '+' or '-'. */
void CopySign(const char** ppsz, const NUMBERFORMAT& nf, std::string* pstr) {
    if (**ppsz == '+') {
        pstr->push_back('+');
        ++*ppsz;
    } else if (const std::size_t cb = MinusAt(*ppsz, nf); cb != 0) {
        pstr->push_back('-');
        *ppsz += cb;
    }
}

/* The whole-number part's groups after its first digits: each a separator and exactly
 * nf.cGroupDigits digits (no more), copied without the separator. Returns how many. */
int CopyGroups(const char** ppsz, const NUMBERFORMAT& nf, std::string* pstr) {
    const auto cDigits = static_cast<std::size_t>(nf.cGroupDigits);
    int cGroups = 0;
    for (;;) {
        const std::size_t cbGroup = GroupAt(*ppsz, nf);
        if (cbGroup == 0) {
            return cGroups;
        }
        const char* const pchDigits = *ppsz + cbGroup;
        std::size_t c = 0;
        while (IsDigit(pchDigits[c])) {
            ++c;
        }
        if (c != cDigits) {
            return cGroups; /* no group: the separator stays, and the grammar refuses it */
        }
        pstr->append(pchDigits, c);
        *ppsz = pchDigits + c;
        ++cGroups;
    }
}

} // namespace

bool LocaleTextToC(const char* psz, const NUMBERFORMAT& nfAsked, bool fAmount, std::string* pstrC) {
    if (psz == nullptr) {
        return false;
    }
    const NUMBERFORMAT& nf = UsableFormat(nfAsked);
    std::string str;
    while (IsBlank(*psz)) {
        ++psz;
    }
    CopySign(&psz, nf, &str);
    const int cWhole = CopyDigits(&psz, &str);
    int cDigits = cWhole;
    if (fAmount && !nf.strGroup.empty() && cWhole > 0 && CopyGroups(&psz, nf, &str) > 0) {
        if (cWhole > nf.cGroupDigits) {
            return false; /* "1580.000": a first group longer than a group */
        }
    }
    if (const std::size_t cb = MatchAt(psz, nf.strDecimal); cb != 0) {
        str.push_back('.');
        psz += cb;
        cDigits += CopyDigits(&psz, &str);
    }
    if (cDigits == 0) {
        return false;
    }
    if (*psz == 'e' || *psz == 'E') {
        str.push_back(*psz);
        ++psz;
        CopySign(&psz, nf, &str);
        if (CopyDigits(&psz, &str) == 0) {
            return false;
        }
    }
    while (IsBlank(*psz)) {
        ++psz;
    }
    if (*psz != '\0') {
        return false;
    }
    *pstrC = std::move(str);
    return true;
}

bool ReadLocaleNumber(const char* psz, const NUMBERFORMAT& nf, bool fAmount, double* pd) {
    std::string strC;
    return LocaleTextToC(psz, nf, fAmount, &strC) && ParseTypedNumber(strC.c_str(), pd);
}

bool ReadLocaleWholeNumber(const char* psz, const NUMBERFORMAT& nf, double* pd) {
    std::string strC;
    return LocaleTextToC(psz, nf, false, &strC) && ParseTypedWholeNumber(strC.c_str(), pd);
}

bool ReadLocaleCount(const char* psz, const NUMBERFORMAT& nf, unsigned long ulMin,
                     unsigned long ulMax, unsigned long* pul) {
    std::string strC;
    return LocaleTextToC(psz, nf, false, &strC) && ParseTypedCount(strC.c_str(), ulMin, ulMax, pul);
}

std::string LocaleDecimalText(const char* psz, const NUMBERFORMAT& nf) {
    std::string strC;
    return LocaleTextToC(psz, nf, false, &strC) ? TypedDecimalText(strC.c_str()) : std::string();
}

std::string LocaleNumberText(const char* pszC, const NUMBERFORMAT& nfAsked, bool fGroup) {
    if (pszC == nullptr) {
        return std::string();
    }
    const NUMBERFORMAT& nf = UsableFormat(nfAsked);
    std::string str;
    if (*pszC == '-') {
        str += nf.strMinus.empty() ? std::string("-") : nf.strMinus;
        ++pszC;
    } else if (*pszC == '+') {
        str.push_back('+');
        ++pszC;
    }
    const char* const pchWhole = pszC;
    while (IsDigit(*pszC)) {
        ++pszC;
    }
    const auto cWhole = static_cast<std::size_t>(pszC - pchWhole);
    const auto cGroup = static_cast<std::size_t>(nf.cGroupDigits);
    const bool fGrouped = fGroup && !nf.strGroup.empty();
    for (std::size_t i = 0; i < cWhole; ++i) {
        if (fGrouped && i > 0 && (cWhole - i) % cGroup == 0) {
            str += nf.strGroup;
        }
        str.push_back(pchWhole[i]);
    }
    if (*pszC == '.' && (cWhole > 0 || IsDigit(pszC[1]))) {
        str += nf.strDecimal;
        ++pszC;
    }
    str += pszC;
    return str;
}

std::string FormatLocaleAmount(double dAmount, const NUMBERFORMAT& nf, bool fGroup) {
    char sz[32]; /* the table's fields and the window's entry buffer */
    FormatAmount(dAmount, sz, sizeof sz);
    return LocaleNumberText(sz, nf, fGroup);
}

std::string FormatLocaleRate(double dRate, const NUMBERFORMAT& nf) {
    char sz[32];
    FormatRate(dRate, sz, sizeof sz);
    return LocaleNumberText(sz, nf, false);
}

std::string FormatLocaleCount(unsigned long ulCount, const NUMBERFORMAT& nf, bool fGroup) {
    char sz[24];
    const std::to_chars_result res = std::to_chars(sz, sz + sizeof sz - 1, ulCount);
    *res.ptr = '\0';
    return LocaleNumberText(sz, nf, fGroup);
}

std::string LocaleNumberExample(const NUMBERFORMAT& nf, bool fAmount) {
    return fAmount ? FormatLocaleAmount(1580.17, nf, true) : LocaleNumberText("6.5", nf, false);
}

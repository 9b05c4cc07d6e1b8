/* number_format.cpp: whether a NUMBERFORMAT can be read without ambiguity. */
#include "base/number_format.h"

namespace {

/* No character a number's own grammar uses: a digit, a sign, the exponent's letter. */
bool IsFreeOfNumberChars(const std::string& str, bool fMinusAllowed) {
    for (const char ch : str) {
        if (ch == '\0' || ch == '\t' || (ch >= '0' && ch <= '9') || ch == '+' || ch == 'e' ||
            ch == 'E' || (ch == '-' && !fMinusAllowed)) {
            return false;
        }
    }
    return true;
}

bool IsPrefixOf(const std::string& strA, const std::string& strB) {
    // compare clips its range to strB's length, so a strA longer than strB simply compares
    // unequal. An empty strA is a prefix of everything.
    return strB.compare(0, strA.size(), strA) == 0;
}

bool AreApart(const std::string& strA, const std::string& strB) {
    // Equal strings fail too, each being a prefix of the other. An empty string is never apart
    // from anything, so callers rule out empty ones first.
    return !IsPrefixOf(strA, strB) && !IsPrefixOf(strB, strA);
}

bool IsGroupValid(const std::string& strGroup, const std::string& strDecimal,
                  const std::string& strMinus) {
    return !strGroup.empty() && IsFreeOfNumberChars(strGroup, false) &&
           AreApart(strGroup, strDecimal) && AreApart(strGroup, strMinus);
}

} // namespace

bool NumberFormatIsValid(const NUMBERFORMAT& nf) {
    // Substituted before the tests: an empty minus would count as a prefix of the decimal
    // separator and fail AreApart.
    const std::string strMinus = nf.strMinus.empty() ? std::string("-") : nf.strMinus;
    if (nf.strDecimal.empty() || !IsFreeOfNumberChars(nf.strDecimal, false) ||
        nf.strDecimal.find(' ') != std::string::npos || !IsFreeOfNumberChars(strMinus, true) ||
        strMinus.find(' ') != std::string::npos || !AreApart(strMinus, nf.strDecimal)) {
        return false;
    }
    if (nf.strGroup.empty()) {
        return true;
    }
    if (nf.cGroupDigits < 1 || nf.cGroupDigits > 9 ||
        !IsGroupValid(nf.strGroup, nf.strDecimal, strMinus)) {
        return false;
    }
    // The alternates are not compared with strGroup or with one another, so a duplicate passes;
    // one empty entry fails the whole format.
    for (const std::string& str : nf.aGroupAlso) {
        if (!IsGroupValid(str, nf.strDecimal, strMinus)) {
            return false;
        }
    }
    return true;
}

/* win_numbers.cpp: the desktop's number format, from Qt's locale.
 *
 * The platform hands over separators only; reading and writing numbers with them is calc's
 * (calc/locale_number.h), which knows no Qt. A locale's group separator is often a character
 * no keyboard types (U+202F in French, U+2019 in Swiss German), so the characters a user
 * types in its place are read as well.
 */
#include "platform/pmwin.h"

#include "base/number_format.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

/* Group separators that stand for one another, as a user types them or the locale writes
 * them: a blank, a no-break space, a narrow no-break space; an apostrophe and the right
 * single quotation mark. */
const std::initializer_list<const char*> kaFamilies[] = {
    {" ", "\xC2\xA0", "\xE2\x80\xAF"},
    {"'", "\xE2\x80\x99"},
};

std::string Utf8(const QString& str) {
    return str.toStdString();
}

/* The group separators read as well as strGroup: the others of its family. */
std::vector<std::string> GroupAlso(const std::string& strGroup) {
    std::vector<std::string> astr;
    for (const auto& family : kaFamilies) {
        bool fInFamily = false;
        for (const char* psz : family) {
            fInFamily = fInFamily || strGroup == psz;
        }
        if (fInFamily) {
            for (const char* psz : family) {
                if (strGroup != psz) {
                    astr.emplace_back(psz);
                }
            }
        }
    }
    return astr;
}

/* Whether the desktop's numeric locale is the C one: the locale the C library and Qt take
 * numbers from, LC_ALL, else LC_NUMERIC, else LANG (none set is C). Qt's system locale takes
 * its language from LANGUAGE and its separators from this one, and gives the C locale a ","
 * group separator, so neither its language nor its separators tell a C desktop apart. */
bool NumericLocaleIsC() {
    for (const char* pszVariable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray ab = qgetenv(pszVariable);
        if (!ab.isEmpty()) {
            return ab == "C" || ab == "POSIX" || ab.startsWith("C.") || ab.startsWith("C@") ||
                   ab.startsWith("POSIX.") || ab.startsWith("POSIX@");
        }
    }
    return true;
}

} // namespace

BOOL WinQueryNumberFormat(NUMBERFORMAT* pnf) {
    if (pnf == nullptr) {
        return FALSE;
    }
    const QLocale locale;
    /* The desktop's own locale is C by its numeric locale; one the program set in its place
     * (QLocale::setDefault) by its language. */
    const bool fC =
        locale == QLocale::system() ? NumericLocaleIsC() : locale.language() == QLocale::C;
    NUMBERFORMAT nf = NUMBERFORMAT_C;
    if (!fC && locale.zeroDigit() == QStringLiteral("0")) {
        nf.strDecimal = Utf8(locale.decimalPoint());
        if (!(locale.numberOptions() & QLocale::OmitGroupSeparator)) {
            nf.strGroup = Utf8(locale.groupSeparator());
            nf.aGroupAlso = GroupAlso(nf.strGroup);
        }
        nf.cGroupDigits = 3;
        nf.strMinus = Utf8(locale.negativeSign());
        if (!NumberFormatIsValid(nf)) {
            nf = NUMBERFORMAT_C;
        }
    }
    *pnf = nf;
    return TRUE;
}

#include "output/shown_text.h"

#include "base/tr_mark.h"
#include "calc/locale_number.h"

#include <cstring>

const PCSZ apszMonthAbbreviation[12] = {
    QT_TRANSLATE_NOOP3("Tamrix", "Jan", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Feb", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Mar", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Apr", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "May", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Jun", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Jul", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Aug", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Sep", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Oct", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Nov", "month abbreviation"),
    QT_TRANSLATE_NOOP3("Tamrix", "Dec", "month abbreviation"),
};

NUMBERFORMAT ShownNumberFormat() {
    NUMBERFORMAT nf = NUMBERFORMAT_C;
    if (!WinQueryNumberFormat(&nf)) {
        nf = NUMBERFORMAT_C;
    }
    return nf;
}

std::string ShownNumber(PCSZ pszC, const NUMBERFORMAT& nf, bool fGroup) {
    return LocaleNumberText(pszC != nullptr ? pszC : "", nf, fGroup);
}

std::string ShownDate(PCSZ pszDate) {
    if (pszDate == nullptr) {
        return std::string();
    }
    std::string str(pszDate);
    // The month is the first three letters that stand as a word of their own.
    for (size_t i = 0; i + 3 <= str.size(); ++i) {
        if ((i > 0 && str[i - 1] != ' ') || (i + 3 < str.size() && str[i + 3] != ' ')) {
            continue;
        }
        for (PCSZ pszMonth : apszMonthAbbreviation) {
            if (str.compare(i, 3, pszMonth) == 0) {
                CHAR szShown[64] = "";
                WinTranslateText(pszMonth, "month abbreviation", sizeof szShown, szShown);
                if (szShown[0] != '\0') {
                    str.replace(i, 3, szShown);
                }
                return str;
            }
        }
    }
    return str;
}

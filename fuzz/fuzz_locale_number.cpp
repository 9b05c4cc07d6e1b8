// Fuzzes the reader and writers of numbers as the desktop writes them (calc/locale_number.h).
//
// The input's first bytes make a number format (each separator one of a pool of the ones
// desktops use and some they do not, valid or not), the next byte says amount or not, and
// the rest is the text typed. Checks, each a hard failure:
//   - a text read is read to the very double its C form reads to (LocaleTextToC, then
//     ParseTypedNumber), finite, and +0 for any zero;
//   - an amount's reading takes every text a non-amount reading takes, to the same value
//     (grouping only widens what is read, never changes it);
//   - under NUMBERFORMAT_C, and under any format NumberFormatIsValid refuses, the readers
//     accept exactly what ParseTypedNumber accepts, to the same value;
//   - what the window writes for a value read (FormatLocaleAmount, grouped or not, and
//     LocaleNumberText of the text's C form) reads back to the value FormatAmount's C text
//     reads to: a field never holds a text that reads as another number.
#include "base/number_format.h"
#include "calc/build_schedule.h"
#include "calc/locale_number.h"
#include "calc/typed_number.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool f, const char* pszWhat) {
    if (!f) {
        std::fprintf(stderr, "fuzz_locale_number: %s\n", pszWhat);
        std::abort();
    }
}

const char* const kapszSeparator[] = {
    ".", ",", " ", "\xC2\xA0", "\xE2\x80\xAF", "'",  "\xE2\x80\x99", "-", "\xE2\x88\x92", "",
    "x", "e", "1", "+",        "\t",           ",,", ".,",
};
constexpr unsigned kcSeparators = sizeof kapszSeparator / sizeof kapszSeparator[0];

std::string Separator(uint8_t b) {
    return kapszSeparator[b % kcSeparators];
}

bool SameValue(double d1, double d2) {
    return std::memcmp(&d1, &d2, sizeof d1) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    if (cb < 6) {
        return 0;
    }
    NUMBERFORMAT nf;
    nf.strDecimal = Separator(pb[0]);
    nf.strGroup = Separator(pb[1]);
    if (pb[2] % 3 == 1) {
        nf.aGroupAlso.push_back(Separator(pb[2] / 3));
    }
    nf.cGroupDigits = pb[3] % 11;
    nf.strMinus = Separator(pb[4]);
    const bool fAmount = (pb[5] & 1) != 0;
    const std::string strText(reinterpret_cast<const char*>(pb + 6), cb - 6);
    if (strText.find('\0') != std::string::npos) {
        return 0;
    }
    const char* const psz = strText.c_str();

    const bool fValid = NumberFormatIsValid(nf);
    double dC = 0.0;
    const bool fReadC = ParseTypedNumber(psz, &dC);
    for (const NUMBERFORMAT* pnf : {static_cast<const NUMBERFORMAT*>(&nf), &NUMBERFORMAT_C}) {
        double d = 0.0;
        const bool fRead = ReadLocaleNumber(psz, *pnf, fAmount, &d);
        if (pnf == &NUMBERFORMAT_C || !fValid) {
            Check(fRead == fReadC, "the C form's reading differs from ParseTypedNumber's");
            Check(!fRead || SameValue(d, dC == 0.0 ? 0.0 : dC), "the C form reads another value");
        }
        if (!fRead) {
            continue;
        }
        Check(std::isfinite(d), "a reading is not finite");
        Check(!(d == 0.0) || !std::signbit(d), "a zero is read as -0");
        std::string strC;
        Check(LocaleTextToC(psz, *pnf, fAmount, &strC), "a text read has no C form");
        double dFromC = 0.0;
        Check(ParseTypedNumber(strC.c_str(), &dFromC), "a text's C form is refused");
        Check(SameValue(d, dFromC == 0.0 ? 0.0 : dFromC), "a text reads to another value "
                                                          "than its C form");
        if (!fAmount) {
            double dAmount = 0.0;
            Check(ReadLocaleNumber(psz, *pnf, true, &dAmount) && SameValue(dAmount, d),
                  "an amount's reading refuses or changes a plain number");
        }

        // What the window writes back reads as what the C text it stands for reads as.
        char szAmount[32];
        FormatAmount(d, szAmount, sizeof szAmount);
        double dWritten = 0.0;
        Check(ParseTypedNumber(szAmount, &dWritten), "FormatAmount wrote no number");
        for (const bool fGroup : {true, false}) {
            const std::string strShown = FormatLocaleAmount(d, *pnf, fGroup);
            double dBack = 0.0;
            Check(ReadLocaleNumber(strShown.c_str(), *pnf, fGroup, &dBack),
                  "an amount the window writes is refused");
            Check(SameValue(dBack, dWritten == 0.0 ? 0.0 : dWritten),
                  "an amount the window writes reads as another number");
        }
        const std::string strShown = LocaleNumberText(strC.c_str(), *pnf, fAmount);
        double dBack = 0.0;
        Check(ReadLocaleNumber(strShown.c_str(), *pnf, fAmount, &dBack) && SameValue(dBack, d),
              "a text's C form, shown again, reads as another number");
    }
    return 0;
}

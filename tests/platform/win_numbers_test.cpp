// WinQueryNumberFormat: the desktop's separators, from Qt's locale; the C library keeps its
// full stop whatever the desktop's locale.
#include "platform/pmwin.h"

#include "base/number_format.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

#define NBSP "\xC2\xA0"
#define NNBSP "\xE2\x80\xAF"
#define MINUS "\xE2\x88\x92"
#define RSQUO "\xE2\x80\x99"

const NUMBERFORMAT kDe = {",", ".", {}, 3, "-"};
const NUMBERFORMAT kEn = {".", ",", {}, 3, "-"};
const NUMBERFORMAT kFr = {",", NNBSP, {" ", NBSP}, 3, "-"};

void ExpectFormat(const NUMBERFORMAT& nf, const NUMBERFORMAT& nfWant, const char* pszLocale) {
    EXPECT_EQ(nf.strDecimal, nfWant.strDecimal) << pszLocale;
    EXPECT_EQ(nf.strGroup, nfWant.strGroup) << pszLocale;
    EXPECT_EQ(nf.aGroupAlso, nfWant.aGroupAlso) << pszLocale;
    EXPECT_EQ(nf.cGroupDigits, nfWant.cGroupDigits) << pszLocale;
    EXPECT_EQ(nf.strMinus, nfWant.strMinus) << pszLocale;
}

// The locale the program has as its default: its separators, the ones typed for them, or
// the C form where the locale's numbers cannot be read with ASCII digits.
TEST(WinQueryNumberFormat, GivesTheDefaultLocalesSeparators) {
    const QLocale localeSaved;
    const struct {
        const char* pszLocale;
        NUMBERFORMAT nf;
    } acase[] = {
        {"C", NUMBERFORMAT_C},
        {"de_DE", kDe},
        {"en_US", kEn},
        {"fr_FR", kFr},
        {"sv_SE", {",", NBSP, {" ", NNBSP}, 3, MINUS}},
        {"de_CH", {".", RSQUO, {"'"}, 3, "-"}},
        {"es_ES", {",", ".", {}, 3, "-"}},
        {"fa_IR", NUMBERFORMAT_C}, // Persian digits: the program writes ASCII ones
    };
    for (const auto& c : acase) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.pszLocale)));
        NUMBERFORMAT nf = {"x", "y", {"z"}, 7, "w"};
        EXPECT_TRUE(WinQueryNumberFormat(&nf));
        ExpectFormat(nf, c.nf, c.pszLocale);
    }
    QLocale locale(QStringLiteral("de_DE"));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
    NUMBERFORMAT nf = {};
    EXPECT_TRUE(WinQueryNumberFormat(&nf));
    ExpectFormat(nf, {",", "", {}, 3, "-"}, "de_DE without grouping");
    QLocale::setDefault(localeSaved);
    EXPECT_FALSE(WinQueryNumberFormat(nullptr));
}

// Run under each LC_ALL of the table (tests/CMakeLists.txt), and as discovered under the
// caller's own C locale: Qt takes the desktop's separators from the environment, and after
// WinInitialize the C library still reads and writes "6.5" though QApplication put the
// environment's locale in force.
TEST(DesktopNumberFormat, FollowsTheEnvironmentAndKeepsTheCLibraryInC) {
    const struct {
        const char* pszLocale;
        NUMBERFORMAT nf;
    } acase[] = {
        {"C", NUMBERFORMAT_C},      {"POSIX", NUMBERFORMAT_C}, {"C.UTF-8", NUMBERFORMAT_C},
        {"C.utf8", NUMBERFORMAT_C}, {"de_DE.UTF-8", kDe},      {"en_US.UTF-8", kEn},
        {"fr_FR.UTF-8", kFr},
    };
    // The numeric locale the environment names, as the C library takes it: LC_ALL, else
    // LC_NUMERIC, else LANG. A name the C library does not have would leave "C" in force and
    // test nothing, so it must exist.
    std::string strLocale = "C";
    for (const char* pszVariable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* const psz = std::getenv(pszVariable);
        if (psz != nullptr && *psz != '\0') {
            strLocale = psz;
            break;
        }
    }
    const locale_t loc = newlocale(LC_ALL_MASK, strLocale.c_str(), static_cast<locale_t>(0));
    ASSERT_NE(loc, static_cast<locale_t>(0))
        << strLocale << " is not installed (scripts/setup.sh test generates it)";
    freelocale(loc);
    const auto* pcase = std::find_if(std::begin(acase), std::end(acase),
                                     [&](const auto& c) { return strLocale == c.pszLocale; });
    ASSERT_NE(pcase, std::end(acase))
        << "no separators known for the locale " << strLocale << " (run with LC_ALL set to "
        << "one of the table's)";
    const char* const pszLocale = pcase->pszLocale;

    const HAB hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::strtod("6.5", nullptr), 6.5);
    char sz[16];
    std::snprintf(sz, sizeof sz, "%.2f", 6.5);
    EXPECT_STREQ(sz, "6.50");
    NUMBERFORMAT nf = {};
    EXPECT_TRUE(WinQueryNumberFormat(&nf));
    ExpectFormat(nf, pcase->nf, pszLocale);
    WinTerminate(hab);
}

} // namespace

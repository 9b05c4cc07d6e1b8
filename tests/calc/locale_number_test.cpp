// ReadLocaleNumber and the formatters: a number typed as the desktop writes it is read whole,
// to the very double of its C form, or refused; what the window shows reads back.
#include "calc/locale_number.h"

#include "calc/build_schedule.h"
#include "calc/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

#define NBSP "\xC2\xA0"      // U+00A0
#define NNBSP "\xE2\x80\xAF" // U+202F, Qt's French group separator
#define MINUS "\xE2\x88\x92" // U+2212, Qt's Swedish minus
#define RSQUO "\xE2\x80\x99" // U+2019, Qt's Swiss German group separator

const NUMBERFORMAT kDe = {",", ".", {}, 3, "-"};
const NUMBERFORMAT kEn = {".", ",", {}, 3, "-"};
const NUMBERFORMAT kFr = {",", NNBSP, {" ", NBSP}, 3, "-"};
const NUMBERFORMAT kSv = {",", NBSP, {" ", NNBSP}, 3, MINUS};
const NUMBERFORMAT kCh = {".", RSQUO, {"'"}, 3, "-"};

struct NAMEDFORMAT {
    const char* pszName;
    const NUMBERFORMAT* pnf;
};
const NAMEDFORMAT kaFormats[] = {{"C", &NUMBERFORMAT_C}, {"de_DE", &kDe}, {"en_US", &kEn},
                                 {"fr_FR", &kFr},        {"sv_SE", &kSv}, {"de_CH", &kCh}};

constexpr double kRefused = -12345.0; // left alone on a refusal

struct READCASE {
    const NUMBERFORMAT* pnf;
    const char* pszLocale;
    const char* pszText;
    bool fAmount; // a principal, payment or What If amount: grouping allowed
    bool fAccepted;
    double dValue; // when accepted
};

void PrintTo(const READCASE& c, std::ostream* pos) {
    *pos << c.pszLocale << " \"" << c.pszText << "\" " << (c.fAmount ? "amount" : "APR");
}

class LocaleReadTest : public testing::TestWithParam<READCASE> {};

TEST_P(LocaleReadTest, ReadsInTheLocaleOnly) {
    const READCASE& c = GetParam();
    double d = kRefused;
    EXPECT_EQ(ReadLocaleNumber(c.pszText, *c.pnf, c.fAmount, &d), c.fAccepted)
        << c.pszLocale << " \"" << c.pszText << "\" " << (c.fAmount ? "amount" : "APR");
    EXPECT_EQ(d, c.fAccepted ? c.dValue : kRefused)
        << c.pszLocale << " \"" << c.pszText << "\" " << (c.fAmount ? "amount" : "APR");
}

const READCASE kaReads[] = {
    // German: a decimal comma; a full stop groups amounts, and only amounts.
    {&kDe, "de_DE", "6,5", false, true, 6.5},
    {&kDe, "de_DE", "6.5", false, false, 0}, // never 65, never 6.5
    {&kDe, "de_DE", "6.5", true, false, 0},
    {&kDe, "de_DE", "6.500", false, false, 0}, // an APR takes no grouping: never 6500
    {&kDe, "de_DE", "6.500", true, true, 6500},
    {&kDe, "de_DE", "250.000", true, true, 250000},
    {&kDe, "de_DE", "250.000", false, false, 0},
    {&kDe, "de_DE", "250000", true, true, 250000},
    {&kDe, "de_DE", "1.580,17", true, true, 1580.17},
    {&kDe, "de_DE", "1580,17", true, true, 1580.17},
    {&kDe, "de_DE", "1.000.000,5", true, true, 1000000.5},
    {&kDe, "de_DE", "-1.580,17", true, true, -1580.17},
    {&kDe, "de_DE", "+1.580,17", true, true, 1580.17},
    {&kDe, "de_DE", " \t1.580,17\t ", true, true, 1580.17},
    {&kDe, "de_DE", "0.500", true, true, 500},
    {&kDe, "de_DE", ",5", false, true, 0.5},
    {&kDe, "de_DE", "5,", false, true, 5},
    {&kDe, "de_DE", "1.000,", true, true, 1000},
    {&kDe, "de_DE", "1,5e3", false, true, 1500},
    {&kDe, "de_DE", "1.000e3", true, true, 1e6},
    {&kDe, "de_DE", "100,000", false, true, 100}, // a decimal comma here, whatever en_US says
    {&kDe, "de_DE", "25.00", true, false, 0},     // a group of two
    {&kDe, "de_DE", "1.5800", true, false, 0},    // a group of four
    {&kDe, "de_DE", "1580.000", true, false, 0},  // a first group of four
    {&kDe, "de_DE", "1..000", true, false, 0},
    {&kDe, "de_DE", ".000", true, false, 0},
    {&kDe, "de_DE", "1.000.", true, false, 0},
    {&kDe, "de_DE", "1.000,00.5", true, false, 0},
    {&kDe, "de_DE", "1,000.5", true, false, 0},
    {&kDe, "de_DE", "1 000", true, false, 0}, // a blank groups nothing in German
    {&kDe, "de_DE", "1e400", false, false, 0},
    {&kDe, "de_DE", "", true, false, 0},
    {&kDe, "de_DE", ",", true, false, 0},
    {&kDe, "de_DE", "6,5%", false, false, 0},
    // American English: a decimal point; a comma groups amounts.
    {&kEn, "en_US", "100,000", true, true, 100000},
    {&kEn, "en_US", "100,000", false, false, 0},
    {&kEn, "en_US", "1.5", false, true, 1.5},
    {&kEn, "en_US", "1,5", true, false, 0},
    {&kEn, "en_US", "1,5", false, false, 0},
    {&kEn, "en_US", "6,500", false, false, 0},
    {&kEn, "en_US", "1,580.17", true, true, 1580.17},
    {&kEn, "en_US", "12,34,567", true, false, 0}, // Indian grouping is not taken
    {&kEn, "en_US", "1.580,17", true, false, 0},
    // French: a decimal comma; a blank, a no-break space and a narrow one group amounts.
    {&kFr, "fr_FR", "250 000,5", true, true, 250000.5},
    {&kFr, "fr_FR", "250" NBSP "000,5", true, true, 250000.5},
    {&kFr, "fr_FR", "250" NNBSP "000,5", true, true, 250000.5},
    {&kFr, "fr_FR", "1" NNBSP "000 000", true, true, 1000000},
    {&kFr, "fr_FR", " 250 000 ", true, true, 250000}, // blanks at the ends are blanks
    {&kFr, "fr_FR", "250 000,5", false, false, 0},
    {&kFr, "fr_FR", "6,5", false, true, 6.5},
    {&kFr, "fr_FR", "6.5", false, false, 0},
    {&kFr, "fr_FR", "250 0000", true, false, 0},
    {&kFr, "fr_FR", "250  000", true, false, 0},
    {&kFr, "fr_FR", "1 5", true, false, 0},
    {&kFr, "fr_FR", "250 000" NNBSP, true, false, 0}, // only spaces and tabs end a text
    {&kFr, "fr_FR", NBSP "250", true, false, 0},
    // Swedish: its own minus, and the ASCII one.
    {&kSv, "sv_SE", MINUS "1" NBSP "580,17", true, true, -1580.17},
    {&kSv, "sv_SE", "-6,5", false, true, -6.5},
    {&kSv, "sv_SE", "1,5e" MINUS "1", false, true, 0.15},
    {&kSv, "sv_SE", MINUS MINUS "6", false, false, 0},
    // Swiss German: the right single quotation mark, and the apostrophe typed for it.
    {&kCh, "de_CH", "1" RSQUO "580.17", true, true, 1580.17},
    {&kCh, "de_CH", "1'580.17", true, true, 1580.17},
    {&kCh, "de_CH", "1'580.17", false, false, 0},
    // The C form: ParseTypedNumber's grammar, grouping never.
    {&NUMBERFORMAT_C, "C", "100,000", true, false, 0},
    {&NUMBERFORMAT_C, "C", "6,5", false, false, 0},
    {&NUMBERFORMAT_C, "C", "1 000", true, false, 0},
    {&NUMBERFORMAT_C, "C", "1580.17", true, true, 1580.17},
    {&NUMBERFORMAT_C, "C", " -6.5e1 ", false, true, -65},
};

INSTANTIATE_TEST_SUITE_P(Texts, LocaleReadTest, testing::ValuesIn(kaReads));

// ParseTypedNumber's own texts, in the C form, for amounts and APRs alike.
const char* const kapszCTexts[] = {
    "100000",  " 100000 ", "\t6.5\t", "+6",      "-6",     "1e5",
    "1E+5",    "2.5e-3",   "599.55",  ".5",      "5.",     "12345678901234567890123456789012",
    "1e-400",  "-0",       "1e400",   "100,000", "6,5",    "6%",
    "abc",     "",         "   ",     "0x10",    "inf",    "-infinity",
    "nan",     "+",        ".",       "1e",      "1e+",    "--6",
    "+-6",     "1 000",    "1.2.3",   "6 %",     "-.5e-0", "0000",
    "1e+0000", "\t",       "-",       "e5",      ".e5",    "5.e5"};

void ExpectSameAsTyped(const char* psz) {
    double dTyped = kRefused;
    const bool fTyped = ParseTypedNumber(psz, &dTyped);
    for (const bool fAmount : {false, true}) {
        double d = kRefused;
        ASSERT_EQ(ReadLocaleNumber(psz, NUMBERFORMAT_C, fAmount, &d), fTyped) << '"' << psz << '"';
        ASSERT_EQ(std::memcmp(&d, &dTyped, sizeof d), 0) << '"' << psz << '"'; // bit for bit
    }
    double dWhole = kRefused;
    double dTypedWhole = kRefused;
    ASSERT_EQ(ReadLocaleWholeNumber(psz, NUMBERFORMAT_C, &dWhole),
              ParseTypedWholeNumber(psz, &dTypedWhole))
        << '"' << psz << '"';
    ASSERT_EQ(dWhole, dTypedWhole) << '"' << psz << '"';
    unsigned long ul = 777;
    unsigned long ulTyped = 777;
    ASSERT_EQ(ReadLocaleCount(psz, NUMBERFORMAT_C, 0, 65535, &ul),
              ParseTypedCount(psz, 0, 65535, &ulTyped))
        << '"' << psz << '"';
    ASSERT_EQ(ul, ulTyped) << '"' << psz << '"';
    ASSERT_EQ(LocaleDecimalText(psz, NUMBERFORMAT_C), TypedDecimalText(psz)) << '"' << psz << '"';
}

TEST(LocaleNumberC, ReadsEveryTypedTextAsParseTypedNumberDoes) {
    for (const char* psz : kapszCTexts) {
        ExpectSameAsTyped(psz);
    }
    double d = kRefused;
    EXPECT_FALSE(ReadLocaleNumber(nullptr, NUMBERFORMAT_C, true, &d));
    EXPECT_EQ(d, kRefused);
}

// Random texts of a number's characters and others: the C form takes and refuses what
// ParseTypedNumber does, with the same double.
TEST(LocaleNumberC, ReadsRandomTextsAsParseTypedNumberDoes) {
    static const char* const kapszPieces[] = {"0", "1", "5", "9",  "7", "3", ".", ",", "e", "E",
                                              "+", "-", " ", "\t", "x", "n", "i", "%", "00"};
    std::mt19937_64 rng(20261217);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kapszPieces) - 1);
    std::uniform_int_distribution<int> length(0, 14);
    for (int i = 0; i < 200000; ++i) {
        std::string str;
        for (int n = length(rng); n > 0; --n) {
            str += kapszPieces[piece(rng)];
        }
        ExpectSameAsTyped(str.c_str());
    }
}

// Digits with the German group separator anywhere: taken exactly where the groups are whole,
// to the value of the digits without it.
TEST(LocaleNumberGrouping, TakesGroupsOnlyInValidPositions) {
    std::mt19937_64 rng(1580);
    std::uniform_int_distribution<int> digits(1, 10);
    std::uniform_int_distribution<int> digit(0, 9);
    std::bernoulli_distribution separator(0.3);
    std::bernoulli_distribution fraction(0.5);
    int cTaken = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string strText;
        std::string strDigits;
        std::vector<std::size_t> acGroup = {0};
        for (int n = digits(rng); n > 0; --n) {
            if (!strDigits.empty() && separator(rng)) {
                strText += '.';
                acGroup.push_back(0);
            }
            const char ch = static_cast<char>('0' + digit(rng));
            strText += ch;
            strDigits += ch;
            ++acGroup.back();
        }
        if (fraction(rng)) {
            strText += ",25";
            strDigits += ".25";
        }
        bool fValid = acGroup.size() == 1 || (acGroup[0] >= 1 && acGroup[0] <= 3);
        for (std::size_t g = 1; g < acGroup.size(); ++g) {
            fValid = fValid && acGroup[g] == 3;
        }
        double dWant = 0;
        ASSERT_TRUE(ParseTypedNumber(strDigits.c_str(), &dWant));
        double d = kRefused;
        ASSERT_EQ(ReadLocaleNumber(strText.c_str(), kDe, true, &d), fValid) << strText;
        ASSERT_EQ(d, fValid ? dWant : kRefused) << strText;
        ASSERT_EQ(ReadLocaleNumber(strText.c_str(), kDe, false, &d), acGroup.size() == 1)
            << strText;
        cTaken += fValid && acGroup.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(cTaken, 1000); // the valid grouped texts were really tried
}

struct FORMATCASE {
    const NUMBERFORMAT* pnf;
    const char* pszLocale;
    double dAmount;
    bool fGroup;
    const char* pszText;
};

TEST(LocaleNumberFormat, WritesTheLocalesSeparators) {
    const FORMATCASE acase[] = {
        {&kDe, "de_DE", 1580.17, true, "1.580,17"},
        {&kDe, "de_DE", 1580.17, false, "1580,17"},
        {&kEn, "en_US", 1580.17, true, "1,580.17"},
        {&kFr, "fr_FR", 1580.17, true, "1" NNBSP "580,17"},
        {&kSv, "sv_SE", -1580.17, true, MINUS "1" NBSP "580,17"},
        {&kCh, "de_CH", 1580.17, true, "1" RSQUO "580.17"},
        {&NUMBERFORMAT_C, "C", 1580.17, true, "1580.17"},
        {&kDe, "de_DE", -1234567.125, true, "-1.234.567,12"},
        {&kDe, "de_DE", 999.999, true, "1.000,00"},
        {&kDe, "de_DE", 100, true, "100,00"},
        {&kDe, "de_DE", 123456, true, "123.456,00"},
        {&kDe, "de_DE", 0, true, "0,00"},
        {&kEn, "en_US", 1e30, true, "1.000000e+30"}, // FormatAmount's exponent form, ungrouped
        {&kDe, "de_DE", -1e30, true, "-1,000000e+30"},
        {&kDe, "de_DE", std::numeric_limits<double>::infinity(), true, "inf"},
        {&kSv, "sv_SE", -std::numeric_limits<double>::infinity(), true, MINUS "inf"},
    };
    for (const FORMATCASE& c : acase) {
        EXPECT_EQ(FormatLocaleAmount(c.dAmount, *c.pnf, c.fGroup), c.pszText)
            << c.pszLocale << ' ' << c.dAmount;
    }
    EXPECT_EQ(FormatLocaleRate(6.5, kDe), "6,500");
    EXPECT_EQ(FormatLocaleRate(1234.5, kEn), "1234.500"); // an APR is never grouped
    EXPECT_EQ(FormatLocaleCount(65535, kDe, true), "65.535");
    EXPECT_EQ(FormatLocaleCount(65535, kDe, false), "65535");
    EXPECT_EQ(FormatLocaleCount(360, kFr, true), "360");
    EXPECT_EQ(FormatLocaleCount(1234567, kFr, true), "1" NNBSP "234" NNBSP "567");
    EXPECT_EQ(LocaleNumberText("1580.17", kDe, true), "1.580,17"); // the table's C-form text
    EXPECT_EQ(LocaleNumberText(".5", kDe, false), ",5");
    EXPECT_EQ(LocaleNumberText("Jan", kDe, true), "Jan"); // no number: unchanged
    EXPECT_EQ(LocaleNumberText("nan", kDe, true), "nan");
    EXPECT_EQ(LocaleNumberText(nullptr, kDe, true), "");
}

TEST(LocaleNumberFormat, CFormIsFormatAmountsBytes) {
    std::mt19937_64 rng(17);
    std::uniform_int_distribution<int> exponent(-6, 40);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 50000; ++i) {
        const double d = i == 0   ? std::numeric_limits<double>::quiet_NaN()
                         : i == 1 ? -std::numeric_limits<double>::infinity()
                                  : mantissa(rng) * std::pow(10.0, exponent(rng));
        char sz[32];
        FormatAmount(d, sz, sizeof sz);
        ASSERT_EQ(FormatLocaleAmount(d, NUMBERFORMAT_C, true), sz);
        ASSERT_EQ(FormatLocaleAmount(d, NUMBERFORMAT_C, false), sz);
        FormatRate(d, sz, sizeof sz);
        ASSERT_EQ(FormatLocaleRate(d, NUMBERFORMAT_C), sz);
    }
}

// What the window shows, typed back, is the very double the C form reads to: amounts
// grouped or not, APRs, counts, in every locale.
TEST(LocaleNumberFormat, ReadsBackWhatItWrites) {
    std::mt19937_64 rng(20261217);
    std::uniform_int_distribution<int> exponent(-3, 27);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<unsigned long> count(0, 4294967295ul);
    for (int i = 0; i < 20000; ++i) {
        const double d = mantissa(rng) * std::pow(10.0, exponent(rng));
        char szAmount[32];
        char szRate[32];
        FormatAmount(d, szAmount, sizeof szAmount);
        FormatRate(d, szRate, sizeof szRate);
        double dAmount = 0;
        double dRate = 0;
        ASSERT_TRUE(ParseTypedNumber(szAmount, &dAmount)) << szAmount;
        ASSERT_TRUE(ParseTypedNumber(szRate, &dRate)) << szRate;
        const unsigned long ulCount = count(rng);
        for (const NAMEDFORMAT& f : kaFormats) {
            for (const bool fGroup : {false, true}) {
                const std::string str = FormatLocaleAmount(d, *f.pnf, fGroup);
                double dRead = kRefused;
                ASSERT_TRUE(ReadLocaleNumber(str.c_str(), *f.pnf, true, &dRead))
                    << f.pszName << " \"" << str << '"';
                ASSERT_EQ(dRead, dAmount) << f.pszName << " \"" << str << '"';
            }
            const std::string strRate = FormatLocaleRate(d, *f.pnf);
            double dRead = kRefused;
            ASSERT_TRUE(ReadLocaleNumber(strRate.c_str(), *f.pnf, false, &dRead))
                << f.pszName << " \"" << strRate << '"';
            ASSERT_EQ(dRead, dRate) << f.pszName << " \"" << strRate << '"';
            const std::string strCount = FormatLocaleCount(ulCount, *f.pnf, false);
            unsigned long ul = 0;
            ASSERT_TRUE(ReadLocaleCount(strCount.c_str(), *f.pnf, 0, 4294967295ul, &ul))
                << f.pszName << " \"" << strCount << '"';
            ASSERT_EQ(ul, ulCount);
        }
    }
}

TEST(LocaleNumberExample, ShowsTheLocalesOwnForm) {
    const struct {
        const NUMBERFORMAT* pnf;
        const char* pszAmount;
        const char* pszApr;
    } acase[] = {
        {&kDe, "1.580,17", "6,5"},
        {&kEn, "1,580.17", "6.5"},
        {&NUMBERFORMAT_C, "1580.17", "6.5"},
        {&kFr, "1" NNBSP "580,17", "6,5"},
    };
    for (const auto& c : acase) {
        EXPECT_EQ(LocaleNumberExample(*c.pnf, true), c.pszAmount);
        EXPECT_EQ(LocaleNumberExample(*c.pnf, false), c.pszApr);
        // and the example reads in its own locale
        double d = 0;
        EXPECT_TRUE(ReadLocaleNumber(LocaleNumberExample(*c.pnf, true).c_str(), *c.pnf, true, &d));
        EXPECT_EQ(d, 1580.17);
        EXPECT_TRUE(
            ReadLocaleNumber(LocaleNumberExample(*c.pnf, false).c_str(), *c.pnf, false, &d));
        EXPECT_EQ(d, 6.5);
    }
}

TEST(LocaleDecimalText, GivesTheAprsDigitsInTheCForm) {
    EXPECT_EQ(LocaleDecimalText("+6,50 ", kDe), "6.50");
    EXPECT_EQ(LocaleDecimalText("-4,25", kDe), "-4.25");
    EXPECT_EQ(LocaleDecimalText(MINUS "4,25", kSv), "-4.25");
    EXPECT_EQ(LocaleDecimalText("6.5", kDe), "");   // no number in German
    EXPECT_EQ(LocaleDecimalText("6.500", kDe), ""); // an APR is never grouped
    EXPECT_EQ(LocaleDecimalText("6,5e0", kDe), ""); // as TypedDecimalText: the value's text
    EXPECT_EQ(LocaleDecimalText("6.50", kEn), "6.50");
}

// A format that cannot be read without ambiguity reads and writes the C form.
TEST(LocaleNumberFormat, AnAmbiguousFormatIsTheCForm) {
    const NUMBERFORMAT kSame = {",", ",", {}, 3, "-"};
    double d = kRefused;
    EXPECT_TRUE(ReadLocaleNumber("1580.17", kSame, true, &d));
    EXPECT_EQ(d, 1580.17);
    EXPECT_FALSE(ReadLocaleNumber("1,580", kSame, true, &d));
    EXPECT_EQ(FormatLocaleAmount(1580.17, kSame, true), "1580.17");
}

} // namespace

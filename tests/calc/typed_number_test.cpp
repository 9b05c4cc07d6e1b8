// ParseTypedNumber: a typed number is read whole or refused, never misread.
#include "calc/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

struct TextCase {
    const char* pszText;
    bool fAccepted;
    double dValue; // when accepted
};

class TypedNumberTest : public testing::TestWithParam<TextCase> {};

TEST_P(TypedNumberTest, ReadsTheWholeTextOrRefusesIt) {
    const TextCase& c = GetParam();
    double d = -12345.0; // left alone on a refusal
    EXPECT_EQ(ParseTypedNumber(c.pszText, &d), c.fAccepted) << '"' << c.pszText << '"';
    EXPECT_EQ(d, c.fAccepted ? c.dValue : -12345.0) << '"' << c.pszText << '"';
}

const TextCase kTexts[] = {
    {"100000", true, 100000},
    {" 100000 ", true, 100000},
    {"\t6.5\t", true, 6.5},
    {"+6", true, 6},
    {"-6", true, -6},
    {"1e5", true, 1e5},
    {"1E+5", true, 1e5},
    {"2.5e-3", true, 2.5e-3},
    {"599.55", true, 599.55},
    {".5", true, 0.5},
    {"5.", true, 5},
    {"12345678901234567890123456789012", true, 12345678901234567890123456789012.0},
    {"1e-400", true, 0},   // too small for a double: still a number, 0
    {"-0", true, 0},       // and never a negative zero
    {"1e400", false, 0},   // too large for a double
    {"100,000", false, 0}, // grouping: was read as 100
    {"6,5", false, 0},     // a decimal comma: was read as 6
    {"6%", false, 0},
    {"abc", false, 0}, // was read as 0
    {"", false, 0},
    {"   ", false, 0},
    {"0x10", false, 0},
    {"inf", false, 0},
    {"-infinity", false, 0},
    {"nan", false, 0},
    {"+", false, 0},
    {".", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"--6", false, 0},
    {"+-6", false, 0},
    {"1 000", false, 0},
    {"1.2.3", false, 0},
    {"6 %", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, TypedNumberTest, testing::ValuesIn(kTexts));

TEST(TypedWholeNumber, TakesOnlyWholeNumbers) {
    double d = 0;
    EXPECT_TRUE(ParseTypedWholeNumber("360", &d));
    EXPECT_EQ(d, 360);
    EXPECT_TRUE(ParseTypedWholeNumber(" 3.6e2 ", &d));
    EXPECT_EQ(d, 360);
    EXPECT_TRUE(ParseTypedWholeNumber("70000", &d)); // the range is the solver's to judge
    EXPECT_EQ(d, 70000);
    d = 7;
    EXPECT_FALSE(ParseTypedWholeNumber("12.5", &d));
    EXPECT_FALSE(ParseTypedWholeNumber("x", &d));
    EXPECT_EQ(d, 7);
}

// A count: the grammar of every number, a whole value, within the limits given.
TEST(TypedCount, TakesWholeNumbersWithinTheLimits) {
    const struct {
        const char* pszText;
        unsigned long ulMin, ulMax;
        bool fAccepted;
        unsigned long ulValue; // when accepted
    } acase[] = {
        {"5", 1, 12, true, 5},
        {"05", 1, 12, true, 5},
        {" 5 ", 1, 12, true, 5},
        {"+5", 1, 12, true, 5},
        {"5.0", 1, 12, true, 5},
        {"5e0", 1, 12, true, 5},
        {"0.5e1", 1, 12, true, 5},
        {"1", 1, 12, true, 1},   // both limits belong to the range
        {"12", 1, 12, true, 12}, //
        {"-0", 0, 65535, true, 0},
        {"1e-400", 0, 65535, true, 0}, // a number too small for a double is 0
        {"4294967295", 1, 4294967295ul, true, 4294967295ul},
        {"0", 1, 12, false, 0},
        {"13", 1, 12, false, 0},
        {"-1", 0, 65535, false, 0},
        {"65536", 0, 65535, false, 0},
        {"4294967296", 1, 4294967295ul, false, 0},
        {"5.5", 1, 12, false, 0},
        {"1e400", 0, 65535, false, 0},
        {"", 1, 12, false, 0},
        {"5x", 1, 12, false, 0},
        {"0x5", 1, 12, false, 0},
    };
    for (const auto& c : acase) {
        unsigned long ul = 777; // left alone on a refusal
        EXPECT_EQ(ParseTypedCount(c.pszText, c.ulMin, c.ulMax, &ul), c.fAccepted)
            << '"' << c.pszText << '"';
        EXPECT_EQ(ul, c.fAccepted ? c.ulValue : 777) << '"' << c.pszText << '"';
    }
}

// The decimal text of an APR as the lender's cents read it, or empty where the value's own
// shortest text is to stand for it.
TEST(TypedDecimalText, KeepsPlainDecimalDigitsAsTyped) {
    const struct {
        const char* pszText;
        const char* pszDecimal;
    } acase[] = {
        {"6", "6"},
        {"6.50", "6.50"}, // the digits as typed, not the value's shortest text
        {" +6.5\t", "6.5"},
        {"-4.25", "-4.25"},
        {"-0", "-0"},
        {"006.125", "006.125"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"6e0", ""},
        {"6.5E+1", ""},
        {".5", ""},
        {"5.", ""},
        {"-.5", ""},
        {"6,5", ""}, // no number at all
        {"6%", ""},
        {"", ""},
        {"+", ""},
    };
    for (const auto& c : acase) {
        EXPECT_EQ(TypedDecimalText(c.pszText), c.pszDecimal) << '"' << c.pszText << '"';
    }
    EXPECT_EQ(TypedDecimalText(nullptr), "");
}

// Whatever printf writes with its decimal formats reads back: the fixed forms to the value
// they show, the exponent forms with 17 digits to the very double.
TEST(TypedNumberRoundTrip, ReadsBackWhatPrintfWrites) {
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        const double d = mantissa(rng) * std::pow(10.0, exponent(rng));
        char sz[400];
        for (const char* pszFormat : {"%.17g", "%.17e", "%+.17E", " %.17g "}) {
            std::snprintf(sz, sizeof sz, pszFormat, d);
            double dRead = 0;
            ASSERT_TRUE(ParseTypedNumber(sz, &dRead)) << sz;
            ASSERT_EQ(dRead, d == 0.0 ? 0.0 : d) << sz;
        }
        std::snprintf(sz, sizeof sz, "%.2f", d);
        double dRead = 0;
        ASSERT_TRUE(ParseTypedNumber(sz, &dRead)) << sz;
        ASSERT_EQ(dRead, std::strtod(sz, nullptr)) << sz;
    }
}

} // namespace

// The numbers inside tamrix-calc's option values (payment numbers, calendar months, years) are
// read with calc's reader, as the window reads its fields and the What If window its cells.
// They used to take decimal digits only, so a payment number the What If window takes in its
// cell (" 2 ", "+2", "2.0", "2e1") was a usage error (exit 2) on the command line; now each
// gives what the same number in digits gives.
#include "tamrix_calc_process.h"
#include "calc/typed_number.h"
#include "calc/what_if.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct NumberCase {
    const char* name;
    const char* pszOption;
    const char* pszTyped;  // the value as given
    const char* pszDigits; // the same value with its numbers in digits only
    // The number the What If window reads in a cell of its own, and its value; null for a
    // value that has no such cell (the start date is chosen in a dialog of its own).
    const char* pszCell;
    double dCell;
};

void PrintTo(const NumberCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcNumberTest : public TamrixCalcTest, public testing::WithParamInterface<NumberCase> {
  protected:
    // 100000 at 6 % over 360 payments from January 1999, with the option, as the summary.
    RUN RunWith(const char* pszOption, const char* pszValue) {
        std::vector<std::string> args{"--solve", "payment", "--principal", "100000",
                                      "--apr",   "6",       "--months",    "360",
                                      "--start", "12/1998", "--format",    "summary"};
        if (std::string(pszOption) == "--start") {
            args[9] = pszValue;
        } else {
            args.insert(args.end(), {pszOption, pszValue});
        }
        return Run(args);
    }
};

TEST_P(TamrixCalcNumberTest, GivesWhatTheNumberInDigitsGives) {
    const NumberCase& c = GetParam();
    const RUN runDigits = RunWith(c.pszOption, c.pszDigits);
    ASSERT_EQ(runDigits.iExit, 0) << runDigits.strErr;
    const RUN run = RunWith(c.pszOption, c.pszTyped);
    EXPECT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, runDigits.strOut);
    if (c.pszCell != nullptr) {
        double d = 0;
        EXPECT_TRUE(ParseTypedWholeNumber(c.pszCell, &d)) << c.pszCell;
        EXPECT_EQ(d, c.dCell) << c.pszCell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, TamrixCalcNumberTest,
    testing::Values(
        NumberCase{"LumpPaymentWithBlanks", "--lump", "10000@ 2 ", "10000@2", " 2 ", 2},
        NumberCase{"LumpPaymentWithPlus", "--lump", "10000@+2", "10000@2", "+2", 2},
        NumberCase{"LumpPaymentWithPoint", "--lump", "10000@2.0", "10000@2", "2.0", 2},
        NumberCase{"LumpPaymentWithExponent", "--lump", "10000@2e1", "10000@20", "2e1", 20},
        NumberCase{"RatePaymentWithExponent", "--rate", "4.5@6.1e1", "4.5@61", "6.1e1", 61},
        NumberCase{"ExtraRangeWithBlanks", "--extra", "100@ 13 - 60 ", "100@13-60", " 60 ", 60},
        NumberCase{"ExtraRangeWithPlusAndExponent", "--extra", "100@+13-6e1", "100@13-60", "+13",
                   13},
        NumberCase{"YearlyYearWithExponent", "--yearly", "1000@12.0/2.005e3", "1000@12/2005",
                   "2.005e3", 2005},
        NumberCase{"StartWithBlanksAndPoint", "--start", " 6 / 1999.0 ", "6/1999", nullptr, 0}),
    [](const testing::TestParamInfo<NumberCase>& param) { return std::string(param.param.name); });

class TamrixCalcNumberRunTest : public TamrixCalcTest {};

// What the window refuses in its cell stays a usage error, and so does a number whose '-'
// would be taken for the one between FROM and TO.
TEST_F(TamrixCalcNumberRunTest, NumbersTheWindowRefusesAreUsageErrors) {
    const struct {
        const char* pszOption;
        const char* pszValue;
    } acase[] = {
        {"--lump", "10000@0e5"},  {"--lump", "10000@2.5"},   {"--lump", "10000@2 0"},
        {"--rate", "4.5@1e400"},  {"--extra", "100@1e-0-5"}, {"--extra", "100@1-0x10"},
        {"--yearly", "100@12.5"}, {"--yearly", "100@6/"},    {"--start", "6/1999.5"},
    };
    for (const auto& c : acase) {
        const RUN run = Run({"--solve", "payment", "--principal", "100000", "--apr", "6",
                             "--months", "360", "--format", "summary", c.pszOption, c.pszValue});
        EXPECT_EQ(run.iExit, 2) << c.pszOption << ' ' << c.pszValue << ": " << run.strErr;
        EXPECT_EQ(run.strOut, "");
    }
}

} // namespace

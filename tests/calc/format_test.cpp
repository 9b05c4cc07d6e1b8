// Amount and rate texts: byte for byte printf's "%.2f" / "%.3f", and never the locale's.
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "calc/schedule_file.h"
#include "calc/start_date.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Printf(const char* pszFormat, double d) {
    char sz[512];
    std::snprintf(sz, sizeof sz, pszFormat, d);
    return sz;
}

std::string Amount(double d) {
    char sz[32];
    const std::size_t cch = FormatAmount(d, sz, sizeof sz);
    EXPECT_EQ(cch, std::strlen(sz));
    return sz;
}

std::string Rate(double d) {
    char sz[32];
    const std::size_t cch = FormatRate(d, sz, sizeof sz);
    EXPECT_EQ(cch, std::strlen(sz));
    return sz;
}

// Values where rounding is easiest to get wrong: exact binary ties (round half to even on
// the exact value), decimal "ties" that are not ties in binary, negative values that round
// to zero, signed zero, the largest values that still fit the field.
const double kEdges[] = {0.0,
                         -0.0,
                         0.005,
                         0.015,
                         0.025,
                         0.125,
                         0.375,
                         0.625,
                         0.875,
                         -0.125,
                         -0.375,
                         2.5,
                         0.0625,
                         0.1875,
                         1.005,
                         2.675,
                         1.0005,
                         2.0005,
                         599.5505251527570,
                         99999.912408923861,
                         115838.185,
                         -0.001,
                         -0.004999,
                         -0.005,
                         -0.0050000001,
                         -1e-300,
                         4.9406564584124654e-324,
                         -4.9406564584124654e-324,
                         0.9999999,
                         9.995,
                         9.9949999999,
                         1e15 + 0.125,
                         4503599627370495.5,
                         9007199254740993.0,
                         1e21,
                         1.7976931348623157e308,
                         -1.7976931348623157e308,
                         9e27,
                         -9e26,
                         9.999999999999999e27,
                         1e28,
                         -1e27,
                         1e29};

TEST(FormatAmount, EqualsPrintfOnEdges) {
    for (double d : kEdges) {
        const std::string strPrintf = Printf("%.2f", d);
        if (strPrintf.size() <= 31) {
            EXPECT_EQ(Amount(d), strPrintf) << "%.2f of " << Printf("%.17g", d);
        } else {
            EXPECT_EQ(Amount(d), Printf("%.6e", d)) << "%.6e of " << Printf("%.17g", d);
        }
        const std::string strRate = Printf("%.3f", d);
        if (strRate.size() <= 31) {
            EXPECT_EQ(Rate(d), strRate) << "%.3f of " << Printf("%.17g", d);
        } else {
            EXPECT_EQ(Rate(d), Printf("%.6e", d)) << "%.6e of " << Printf("%.17g", d);
        }
    }
}

TEST(FormatAmount, TiesRoundHalfToEvenOnTheExactValue) {
    // Shown literally so that a wrong rounding rule in both printf and ours cannot hide.
    EXPECT_EQ(Amount(0.125), "0.12");
    EXPECT_EQ(Amount(0.375), "0.38");
    EXPECT_EQ(Amount(-0.125), "-0.12");
    EXPECT_EQ(Amount(2.675), "2.67"); // 2.67499999... in binary
    EXPECT_EQ(Amount(1.005), "1.00"); // 1.00499999... in binary
    EXPECT_EQ(Amount(-0.001), "-0.00");
    EXPECT_EQ(Amount(-0.0), "-0.00");
    EXPECT_EQ(Rate(0.0625), "0.062");
    EXPECT_EQ(Rate(0.1875), "0.188");
}

TEST(FormatAmount, FieldBoundaryFallsBackToExponentForm) {
    EXPECT_EQ(Amount(9e27), "8999999999999999844710088704.00"); // 31 characters: fits
    EXPECT_EQ(Amount(-9e27), "-9.000000e+27");                  // 32 characters: does not
    EXPECT_EQ(Amount(1e29), "1.000000e+29");
    EXPECT_EQ(Amount(-1.7976931348623157e308), "-1.797693e+308");
    // A smaller buffer moves the boundary with it; the text always fits.
    char sz[16];
    EXPECT_EQ(FormatAmount(123456789012.5, sz, sizeof sz), 15u);
    EXPECT_STREQ(sz, "123456789012.50");
    EXPECT_EQ(FormatAmount(1234567890123.5, sz, sizeof sz), 12u);
    EXPECT_STREQ(sz, "1.234568e+12");
}

TEST(FormatAmount, NonFiniteAsPrintf) {
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (double d : {kInf, -kInf, kNaN, -kNaN}) {
        EXPECT_EQ(Amount(d), Printf("%.2f", d));
        EXPECT_EQ(Rate(d), Printf("%.3f", d));
    }
}

TEST(FormatAmount, EqualsPrintfOnRandomValues) {
    std::mt19937_64 rng(19980105);
    std::uniform_real_distribution<double> exponent(-12.0, 27.5);
    std::uniform_int_distribution<long long> cents(-100000000000LL, 100000000000LL);
    std::uniform_int_distribution<int> choice(0, 3);
    int cFailures = 0;
    for (int i = 0; i < 300000 && cFailures < 10; ++i) {
        double d = 0;
        switch (choice(rng)) {
        case 0: // any magnitude the table shows in fixed form
            d = std::pow(10.0, exponent(rng)) * (rng() & 1 ? 1 : -1);
            break;
        case 1: // whole cents and half cents, the amounts a loan produces
            d = static_cast<double>(cents(rng)) / 200.0;
            break;
        case 2: // thousandths and their halves, for the rate's three decimals
            d = static_cast<double>(cents(rng) % 100000000) / 2000.0;
            break;
        default: { // raw bit patterns, finite ones only
            const uint64_t bits = rng();
            std::memcpy(&d, &bits, sizeof d);
            if (!std::isfinite(d)) {
                continue;
            }
            break;
        }
        }
        const std::string strAmount = Printf("%.2f", d);
        const std::string strWant = strAmount.size() <= 31 ? strAmount : Printf("%.6e", d);
        const std::string strRateText = Printf("%.3f", d);
        const std::string strRateWant = strRateText.size() <= 31 ? strRateText : Printf("%.6e", d);
        if (Amount(d) != strWant || Rate(d) != strRateWant) {
            ++cFailures;
            ADD_FAILURE() << Printf("%.17g", d) << ": " << Amount(d) << " / " << strWant << ", "
                          << Rate(d) << " / " << strRateWant;
        }
    }
}

// A locale whose decimal point is a comma must change nothing the calculator writes.
class CommaLocaleTest : public testing::Test {
  protected:
    void SetUp() override {
        strSaved_ = std::setlocale(LC_ALL, nullptr);
        for (const char* pszName :
             {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, pszName) != nullptr) {
                break;
            }
        }
        if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::setlocale(LC_ALL, strSaved_.c_str());
            GTEST_SKIP() << "no locale with a decimal comma is installed "
                            "(scripts/setup.sh generates de_DE.UTF-8)";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, strSaved_.c_str()); }

  private:
    std::string strSaved_;
};

TEST_F(CommaLocaleTest, TextsKeepTheFullStop) {
    ASSERT_EQ(Printf("%.2f", 1.5), "1,50"); // the locale really is in force

    EXPECT_EQ(Amount(599.5505251527570), "599.55");
    EXPECT_EQ(Rate(6), "6.000");
    EXPECT_EQ(Amount(-1234567.125), "-1234567.12");

    const LOANRESULT res = SolveLoan(100000, 6, 360, 0, LOAN_TARGET_PAYMENT);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows);
    ASSERT_EQ(rows.size(), 360u);
    EXPECT_STREQ(rows[0].szRemaining, "99900.45");
    EXPECT_STREQ(rows[359].szTotalInterest, "115838.19");

    const char* const apszLabel[4] = {"Principal", "APR", "# of months", "Payment"};
    std::string strFile;
    AppendFileSummary(strFile, apszLabel, 100000, 7.5, 360, res.dPayment);
    EXPECT_EQ(strFile,
              "Principal: 100000.00   APR: 7.500%   # of months: 360   Payment: 599.55\r\n\r\n");

    // The clock's text is the C library's, not the locale's: English month names match.
    std::tm tm = {};
    tm.tm_year = 1998 - 1900;
    tm.tm_mon = 4;
    tm.tm_mday = 5;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const STARTDATE sd = StartDateFromTime(std::mktime(&tm), kMonths);
    EXPECT_EQ(sd.ucStartMonth, 5);
    EXPECT_EQ(sd.lStartYear, 1998);
}

} // namespace

// BuildSchedule: row texts, the date walk, the final payment and the row count.
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Pins the schedule builder's rows to exact texts, and then holds the other ways of getting at the
// same schedule to those rows. Loans come either from SolveLoan, whose results are passed on to
// BuildSchedule, or as hand-picked numbers that force an edge case. The parameterized suites cover
// start dates, row counts and walks that leave the range of a double. The walk test takes the same
// loan in blocks and through both kinds of row source, and expects BuildSchedule's rows from each.
const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Wanted texts of one row. The struct only points at them, so strings built at run time must live
// until ExpectRow returns.
struct Row {
    const char* pszDate;
    const char* pszPrincipal;
    const char* pszInterest;
    const char* pszRemaining;
    const char* pszTotal;
};

// The index is checked first because a short schedule would otherwise be read past its end. A
// failed ASSERT leaves only this helper, so the calling test goes on with its next row. Messages
// count rows from 1.
void ExpectRow(const std::vector<SCHEDULEROW>& rows, std::size_t iRow, const Row& want) {
    ASSERT_LT(iRow, rows.size());
    const SCHEDULEROW& row = rows[iRow];
    EXPECT_STREQ(row.szDate, want.pszDate) << "row " << iRow + 1;
    EXPECT_STREQ(row.szPrincipal, want.pszPrincipal) << "row " << iRow + 1;
    EXPECT_STREQ(row.szInterest, want.pszInterest) << "row " << iRow + 1;
    EXPECT_STREQ(row.szRemaining, want.pszRemaining) << "row " << iRow + 1;
    EXPECT_STREQ(row.szTotalInterest, want.pszTotal) << "row " << iRow + 1;
}

// The schedule of a solved loan, dated from December 1998.
std::vector<SCHEDULEROW> Solved(double dPrincipal, double dApr, double dMonths, double dPayment,
                                LoanTarget sTarget) {
    const LOANRESULT res = SolveLoan(dPrincipal, dApr, dMonths, dPayment, sTarget);
    // EXPECT rather than ASSERT, since googletest's fatal assertions need a function returning
    // void. After a failure here the schedule is still built, from whatever the solver returned.
    EXPECT_EQ(res.outcome, LoanOutcome::computed);
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows);
    return rows;
}

TEST(BuildSchedule, ThirtyYearsAtSixPercent) {
    const std::vector<SCHEDULEROW> rows = Solved(100000, 6, 360, 0, LOAN_TARGET_PAYMENT);
    ASSERT_EQ(rows.size(), 360u);
    // Interest is 0.5 % of 100000, or 500.00, and the rest of the 599.55 payment, 99.55, repays
    // principal. The next row takes its interest from 99900.45, giving 499.50 and a running total
    // of 999.50.
    ExpectRow(rows, 0, {"Jan 1999", "99.55", "500.00", "99900.45", "500.00"});
    ExpectRow(rows, 1, {"Feb 1999", "100.05", "499.50", "99800.40", "999.50"});
    ExpectRow(rows, 359, {"Dec 2028", "596.57", "2.98", "0.00", "115838.19"});
}

TEST(BuildSchedule, RoundedPaymentNeedsAFinalSmallPayment) {
    // 599.55 is slightly less than the exact payment of about 599.5505, so 360 payments leave a
    // small balance and the solved term becomes 361 months.
    const std::vector<SCHEDULEROW> rows = Solved(100000, 6, 0, 599.55, LOAN_TARGET_MONTHS);
    ASSERT_EQ(rows.size(), 361u);
    // The totals can be checked by hand: 360 payments of 599.55 make 215838.00, of which 99999.47
    // repaid principal, leaving 115838.53 as interest.
    ExpectRow(rows, 359, {"Dec 2028", "596.56", "2.99", "0.53", "115838.53"});
    // The final payment repays the balance before this month's interest.
    ExpectRow(rows, 360, {"Jan 2029", "0.53", "0.00", "0.00", "115838.53"});
}

TEST(BuildSchedule, ZeroRate) {
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(12000, 0, 1000, 12, 1, 2000, kMonths, rows);
    ASSERT_EQ(rows.size(), 12u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The subtraction is unsigned but cannot wrap: the last index, 11, gives exactly 0. The
        // start month is January, so index 0 is Feb 2000 and index 11 is Jan 2001.
        const std::string strRemaining = std::to_string(11000 - 1000 * i) + ".00";
        const std::string strDate =
            std::string(kMonths[(i + 1) % 12]) + (i < 11 ? " 2000" : " 2001");
        ExpectRow(rows, i, {strDate.c_str(), "1000.00", "0.00", strRemaining.c_str(), "0.00"});
    }
}

TEST(BuildSchedule, RowsRunToTheFullCountAfterPayOff) {
    // 1000 at 1 % a month paid with 600: two payments settle it, rows 3 and 4 stay at zero.
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(1000, 0.01, 600, 4, 12, 1998, kMonths, rows);
    ASSERT_EQ(rows.size(), 4u);
    ExpectRow(rows, 0, {"Jan 1999", "590.00", "10.00", "410.00", "10.00"});
    // The principal part is capped at the balance. 600 less 4.10 interest would repay 595.90, but
    // only 410.00 is owed. The later rows keep the interest total of 14.10.
    ExpectRow(rows, 1, {"Feb 1999", "410.00", "4.10", "0.00", "14.10"});
    ExpectRow(rows, 2, {"Mar 1999", "0.00", "0.00", "0.00", "14.10"});
    ExpectRow(rows, 3, {"Apr 1999", "0.00", "0.00", "0.00", "14.10"});
}

TEST(BuildSchedule, PaymentsAddUpToPrincipalAndInterest) {
    // The walk carries full precision: the unrounded principal parts of a solved loan add
    // up to the principal.
    const std::vector<SCHEDULEROW> rows = Solved(250000, 4.5, 300, 0, LOAN_TARGET_PAYMENT);
    double dRepaid = 0;
    for (const SCHEDULEROW& row : rows) {
        dRepaid += std::strtod(row.szPrincipal, nullptr);
    }
    // The sum is taken from texts rounded to cents, each up to half a cent off, so the tolerance
    // grows with the row count: 3.00 for 300 rows.
    EXPECT_NEAR(dRepaid, 250000, 0.01 * rows.size());
    EXPECT_STREQ(rows.back().szRemaining, "0.00");
}

// The start values are plain unsigned, so PrintTo shows them as numbers; a uint8_t month would be
// streamed as a character.
struct StartCase {
    unsigned uStartMonth;
    unsigned uStartYear;
    const char* pszFirst;
    const char* pszSecond;
};

// googletest finds this overload by argument-dependent lookup and uses it to describe a failing
// parameter, instead of dumping the struct's bytes.
void PrintTo(const StartCase& c, std::ostream* pos) {
    *pos << c.uStartMonth << "/" << c.uStartYear;
}

class ScheduleStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(ScheduleStartTest, FirstRowIsTheMonthAfterTheStart) {
    const StartCase& c = GetParam();
    std::vector<SCHEDULEROW> rows;
    // The casts narrow to the parameter types BuildSchedule is called with; the extreme cases,
    // month 255 and year 65535, still fit. Two rows are enough to show a year change between rows.
    BuildSchedule(1000, 0.01, 100, 2, static_cast<uint8_t>(c.uStartMonth),
                  static_cast<uint16_t>(c.uStartYear), kMonths, rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[0].szDate, c.pszFirst);
    EXPECT_STREQ(rows[1].szDate, c.pszSecond);
}

// A start month above 12 acts like 12 and is not carried further: 13 gives Jan 1999, not Feb 1999.
// Month 0 leads to January of the same year.
INSTANTIATE_TEST_SUITE_P(
    Dates, ScheduleStartTest,
    testing::Values(
        StartCase{12, 1998, "Jan 1999", "Feb 1999"}, StartCase{3, 1998, "Apr 1998", "May 1998"},
        StartCase{11, 1998, "Dec 1998", "Jan 1999"},
        // Months 0 and 13 come from the clock and the date dialog.
        StartCase{0, 1998, "Jan 1998", "Feb 1998"}, StartCase{13, 1998, "Jan 1999", "Feb 1999"},
        // 255 + 1 would be month 0 in 8 bits, a month without a name.
        StartCase{255, 1998, "Jan 1999", "Feb 1999"},
        // The year is "%4i" and counts on modulo 65536.
        StartCase{6, 5, "Jul    5", "Aug    5"}, StartCase{12, 65534, "Jan 65535", "Feb 65535"},
        StartCase{12, 65535, "Jan    0", "Feb    0"},
        StartCase{11, 65535, "Dec 65535", "Jan    0"}));

TEST(BuildSchedule, MonthNamesComeFromTheTable) {
    // Each entry has room for three bytes and a terminator, which the first name fills with one
    // ASCII letter and one two-byte UTF-8 character. Starting from month 12 makes the rows use
    // entries 0 to 3, including the empty name.
    const char aszTranslated[12][4] = {"J\xC3\xA4", "F",   "",    "Apr", "Mai", "Jun",
                                       "Jul",       "Aug", "Sep", "Okt", "Nov", "Dez"};
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(1000, 0.01, 100, 4, 12, 1998, aszTranslated, rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_STREQ(rows[0].szDate, "J\xC3\xA4 1999"); // at most 3 bytes of the name
    EXPECT_STREQ(rows[1].szDate, "F 1999");
    EXPECT_STREQ(rows[2].szDate, " 1999");
    EXPECT_STREQ(rows[3].szDate, "Apr 1999");
}

struct CountCase {
    double dMonths;
    std::size_t cRows;
};

void PrintTo(const CountCase& c, std::ostream* pos) {
    *pos << c.dMonths;
}

class ScheduleCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ScheduleCountTest, RowCountIsTheTruncatedMonthsWithinTheTable) {
    const CountCase& c = GetParam();
    EXPECT_EQ(ScheduleRowCount(c.dMonths), c.cRows);
    // Starting from a longer schedule: the old rows do not survive.
    std::vector<SCHEDULEROW> rows(7);
    // With a principal of 0 nothing is ever owed, so the row count can depend only on the months
    // and not on when the loan is paid off.
    BuildSchedule(0, 0.01, 1, c.dMonths, 1, 2000, kMonths, rows);
    EXPECT_EQ(rows.size(), c.cRows);
}

// Fractions are cut off, negative values and NaN give no rows, and everything above 65535 is held
// at 65535. NaN, 1e300 and infinity matter because converting them directly to an integer type is
// undefined in C++.
INSTANTIATE_TEST_SUITE_P(Counts, ScheduleCountTest,
                         testing::Values(CountCase{0, 0}, CountCase{0.99, 0}, CountCase{1, 1},
                                         CountCase{12.9, 12}, CountCase{-1, 0}, CountCase{NAN, 0},
                                         CountCase{65535, 65535}, CountCase{65536, 65535},
                                         CountCase{1e300, 65535}, CountCase{INFINITY, 65535}));

// A walk taken in blocks of any size gives BuildSchedule's rows, and each source hands on
// exactly those rows, however its caller cuts them.
TEST(ScheduleWalk, BlocksOfAnySizeMakeTheSameRows) {
    const LOANRESULT res = SolveLoan(100000, 6, 0, 599.55, LOAN_TARGET_MONTHS); // 361 rows
    std::vector<SCHEDULEROW> rowsWhole;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths,
                  rowsWhole);
    ASSERT_EQ(rowsWhole.size(), 361u);
    // Compares the texts up to their terminators, so leftover bytes behind them do not count as a
    // difference.
    auto Same = [](const SCHEDULEROW& a, const SCHEDULEROW& b) {
        return std::strcmp(a.szDate, b.szDate) == 0 &&
               std::strcmp(a.szPrincipal, b.szPrincipal) == 0 &&
               std::strcmp(a.szInterest, b.szInterest) == 0 &&
               std::strcmp(a.szRemaining, b.szRemaining) == 0 &&
               std::strcmp(a.szTotalInterest, b.szTotalInterest) == 0;
    };
    // The sizes cover different endings of 361 rows: 7 leaves a last block of 4, 360 leaves a
    // single row, 361 fits exactly and 1024 is never filled.
    for (const std::size_t cBlock : {1u, 7u, 64u, 360u, 361u, 1024u}) {
        SCOPED_TRACE(cBlock);
        SCHEDULEWALK walk;
        StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998,
                          kMonths);
        EXPECT_EQ(walk.cRowsLeft, 361u);

        std::vector<SCHEDULEROW> aBlock(cBlock);
        std::size_t iRow = 0;
        // Each call continues where the walk stopped and returns how many rows it wrote, which may
        // be fewer than cBlock. Only 0 ends the loop, so a short block is still compared.
        for (std::size_t cRows; (cRows = NextScheduleRows(&walk, aBlock.data(), cBlock)) != 0;) {
            ASSERT_LE(iRow + cRows, rowsWhole.size());
            for (std::size_t i = 0; i < cRows; ++i, ++iRow) {
                EXPECT_TRUE(Same(aBlock[i], rowsWhole[iRow])) << "row " << iRow + 1;
            }
        }
        EXPECT_EQ(iRow, rowsWhole.size());
        EXPECT_EQ(walk.cRowsLeft, 0u);

        for (const bool fWalk : {false, true}) {
            // The walk above has been used up, so the source needs a newly started one. Being
            // declared before the source, it also outlives it.
            SCHEDULEWALK walkSource;
            StartScheduleWalk(&walkSource, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12,
                              1998, kMonths);
            const ScheduleRowSource source =
                fWalk ? ScheduleRowsOfWalk(walkSource) : ScheduleRowsOf(rowsWhole);
            std::size_t iSourced = 0;
            // A source hands out a pointer to its rows instead of filling a buffer of the
            // caller's, so the pointer is fetched again on each call and its rows are compared
            // before the next one.
            const SCHEDULEROW* aRows = nullptr;
            for (std::size_t cRows; (cRows = source(&aRows, cBlock)) != 0;) {
                ASSERT_LE(cRows, cBlock);
                ASSERT_LE(iSourced + cRows, rowsWhole.size());
                for (std::size_t i = 0; i < cRows; ++i, ++iSourced) {
                    EXPECT_TRUE(Same(aRows[i], rowsWhole[iSourced])) << "row " << iSourced + 1;
                }
            }
            EXPECT_EQ(iSourced, rowsWhole.size()) << (fWalk ? "walk" : "vector");
        }
    }
}

TEST(BuildSchedule, AmountsTooWideForTheFieldUseExponentForm) {
    // 1e29 as "%.2f" needs 33 characters; the fields hold 31.
    std::vector<SCHEDULEROW> rows;
    // At this size neighbouring doubles lie far more than 1 apart, so subtracting the payment of 1
    // leaves the balance at 1e29 and the remaining field has to show it.
    BuildSchedule(1e29, 0, 1, 1, 12, 1998, kMonths, rows);
    ASSERT_EQ(rows.size(), 1u);
    ExpectRow(rows, 0, {"Jan 1999", "1.00", "0.00", "1.000000e+29", "0.00"});
}

// The name also becomes the suffix of the generated test's name, so it must be unique in the list
// and free of blanks and punctuation.
struct FiniteCase {
    const char* name;
    double dPrincipal, dRate, dPayment, dMonths;
    bool fFinite;
};

void PrintTo(const FiniteCase& c, std::ostream* pos) {
    *pos << c.name;
}

class ScheduleFiniteTest : public testing::TestWithParam<FiniteCase> {};

// Relies on printf writing infinities and NaNs with the letters "inf" or "nan", which no finite
// number's text contains; a leading minus sign does not matter to the search.
bool HoldsNonFiniteText(const std::vector<SCHEDULEROW>& rows) {
    for (const SCHEDULEROW& row : rows) {
        for (const char* psz :
             {row.szPrincipal, row.szInterest, row.szRemaining, row.szTotalInterest}) {
            if (std::strstr(psz, "inf") != nullptr || std::strstr(psz, "nan") != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// The check answers for exactly the rows BuildSchedule makes from the same values.
TEST_P(ScheduleFiniteTest, AgreesWithTheBuiltRows) {
    const FiniteCase& c = GetParam();
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(c.dPrincipal, c.dRate, c.dPayment, c.dMonths, 12, 1998, kMonths, rows);
    // Both the check and the built texts are compared with the expected flag, so a failure shows
    // which of the two is off.
    EXPECT_EQ(ScheduleEnd(c.dPrincipal, c.dRate, c.dPayment, c.dMonths).fFinite, c.fFinite);
    EXPECT_EQ(HoldsNonFiniteText(rows), !c.fFinite);
}

// Doubling 1e300 for 27 months gives about 1.34e308, still below the largest double of about
// 1.80e308; the 28th passes it. With the negative payment the balance grows from 0 to 1e307, then
// 2.5e307, and overflows within the 12 rows. NoRows has a product that would overflow, but zero
// months means it never reaches a row.
INSTANTIATE_TEST_SUITE_P(
    Walks, ScheduleFiniteTest,
    testing::Values(FiniteCase{"ThirtyYears", 100000, 0.005, 599.5505, 360, true},
                    // Paid off in the second month; the walk may stop there, the rows go on.
                    FiniteCase{"PaidOffEarly", 1000, 0.01, 2000, 65535, true},
                    // Doubling with no payment: 1e300 overflows in month 28.
                    FiniteCase{"DoublingOverflows", 1e300, 1.0, 0, 40, false},
                    FiniteCase{"DoublingStopsInTime", 1e300, 1.0, 0, 27, true},
                    // A zero balance is no resting point when the payment is negative.
                    FiniteCase{"NegativePaymentFromZero", 0, 0.5, -1e307, 12, false},
                    FiniteCase{"NaNRate", 1000, NAN, 10, 5, false},
                    FiniteCase{"NoRows", 1e308, 1e308, 0, 0, true}),
    [](const testing::TestParamInfo<FiniteCase>& param) { return std::string(param.param.name); });

} // namespace

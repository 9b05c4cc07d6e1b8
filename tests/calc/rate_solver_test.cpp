// StreamPresentValue and SolveStreamRate: the one root finder behind every rate the program
// solves for, checked on published disclosure examples and on roots computed independently
// with 40-digit arithmetic (mpmath findroot over the sum of v^k, term by term).
#include "calc/loan_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

namespace {

struct StreamCase {
    const char* name;
    std::vector<PAYMENTRUN> runs;
    long double xValue;
    long double xRoot; /* from the 40-digit computation */
};

void PrintTo(const StreamCase& c, std::ostream* pos) {
    *pos << c.name;
}

class StreamRateTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamRateTest, FindsTheRootWhateverTheGuess) {
    const StreamCase& c = GetParam();
    const long double xRate = SolveStreamRate(c.runs.data(), c.runs.size(), c.xValue, 0.0L);
    EXPECT_NEAR(static_cast<double>(xRate), static_cast<double>(c.xRoot),
                1e-15 * std::fabs(static_cast<double>(c.xRoot)));
    // At the root the stream is worth the value, to the precision of the sum.
    EXPECT_NEAR(static_cast<double>(StreamPresentValue(c.runs.data(), c.runs.size(), xRate)),
                static_cast<double>(c.xValue), 1e-12 * static_cast<double>(c.xValue));
    // A guess only saves steps: far off, on the other side of 0 or outside every bracket, it
    // gives the same double.
    for (const long double xGuess : {c.xRoot * 1.001L, -0.5L, 3.0L, 1e300L, -2.0L}) {
        const long double xFrom = SolveStreamRate(c.runs.data(), c.runs.size(), c.xValue, xGuess);
        EXPECT_EQ(static_cast<double>(xFrom), static_cast<double>(xRate))
            << "guess " << static_cast<double>(xGuess);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StreamRateTest,
    testing::Values(
        // Regulation Z, Appendix J, example (b)(5)(i): 5000 by 24 monthly payments of 230.
        StreamCase{"RegZ", {{230.0, 1, 24}}, 5000.0L, 0.00807142338523397290758314609L},
        // European Commission APRC example: 200000 less a 2 % fee, 240 payments of 1432.86.
        StreamCase{"Aprc", {{1432.86, 1, 240}}, 196000.0L, 0.00521008924534443150484279072L},
        // Payments that add up to less than the value: the root is below zero.
        StreamCase{"Negative", {{80.0, 1, 12}}, 1000.0L, -0.00622510674178657381964774985L},
        // Payments at the start of periods (the first at 0) and a balloon a period after.
        StreamCase{"StartAndBalloon",
                   {{100.0, 0, 10}, {500.0, 10, 1}},
                   1200.0L,
                   0.0372182606320329828071362298791L},
        // A run of 0 amounts changes nothing; a far balloon alone is v^n.
        StreamCase{"BalloonAlone",
                   {{0.0, 1, 360}, {2000.0, 360, 1}},
                   1000.0L,
                   0.00192726362469800604465001914890L}));

TEST(StreamRate, PublishedDisclosures) {
    // The APR as Regulation Z rounds it, and the APRC as the Commission's example prints it.
    const PAYMENTRUN aRegZ[] = {{230.0, 1, 24}};
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.2f",
                  static_cast<double>(SolveStreamRate(aRegZ, 1, 5000.0L, 0.0L) * 1200.0L));
    EXPECT_STREQ(sz, "9.69");
    const PAYMENTRUN aAprc[] = {{1432.86, 1, 240}};
    const long double xI = SolveStreamRate(aAprc, 1, 196000.0L, 0.0L);
    std::snprintf(sz, sizeof sz, "%.4f",
                  static_cast<double>(std::expm1(12.0L * std::log1p(xI))) * 100.0);
    EXPECT_STREQ(sz, "6.4344");
}

TEST(StreamRate, ZeroRateAndNoRoot) {
    const PAYMENTRUN aLoan[] = {{100.0, 1, 12}};
    // Exactly the sum: the rate is 0, and the value there is the plain sum.
    EXPECT_EQ(SolveStreamRate(aLoan, 1, 1200.0L, 0.5L), 0.0L);
    EXPECT_EQ(StreamPresentValue(aLoan, 1, 0.0L), 1200.0L);
    // A rate far below a double's digits still keeps the sum's: no 0/0, no jump.
    EXPECT_NEAR(static_cast<double>(StreamPresentValue(aLoan, 1, 1e-30L)), 1200.0, 1e-12);
    EXPECT_LT(StreamPresentValue(aLoan, 1, 1e-12L), 1200.0L);
    EXPECT_GT(StreamPresentValue(aLoan, 1, -1e-12L), 1200.0L);

    // A payment due at once is worth itself at any rate: no rate changes a value it misses.
    const PAYMENTRUN aAtOnce[] = {{500.0, 0, 1}};
    EXPECT_TRUE(std::isnan(SolveStreamRate(aAtOnce, 1, 400.0L, 0.0L)));
    EXPECT_TRUE(std::isnan(SolveStreamRate(aAtOnce, 1, 600.0L, 0.0L)));
    // Nothing to value, or nothing paid.
    EXPECT_TRUE(std::isnan(SolveStreamRate(aLoan, 1, 0.0L, 0.0L)));
    const PAYMENTRUN aNothing[] = {{0.0, 1, 12}};
    EXPECT_TRUE(std::isnan(SolveStreamRate(aNothing, 1, 100.0L, 0.0L)));
}

TEST(StreamRate, ExtremeRoots) {
    // One payment a period later of a million times the value: r = 999999, exactly.
    const PAYMENTRUN aHuge[] = {{1e6, 1, 1}};
    EXPECT_EQ(static_cast<double>(SolveStreamRate(aHuge, 1, 1.0L, 0.0L)), 999999.0);
    // Back a millionth of the value after one period: r = -0.999999.
    EXPECT_NEAR(static_cast<double>(SolveStreamRate(aHuge, 1, 1e12L, 0.0L)), -0.999999, 1e-16);
    // 65535 payments whose sum is a hair above the value: a tiny positive root, near
    // 2 x excess / (n x (n + 1) x M) to first order.
    const PAYMENTRUN aLong[] = {{1.0, 1, 65535}};
    const long double xTiny = SolveStreamRate(aLong, 1, 65535.0L - 1e-6L, 0.0L);
    EXPECT_NEAR(static_cast<double>(xTiny), 2e-6 / (65535.0 * 65536.0), 1e-6 * 4.66e-16);
}

} // namespace

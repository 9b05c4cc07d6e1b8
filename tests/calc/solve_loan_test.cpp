// SolveLoan: the four targets, the rate as the double nearest the root, and every refusal.
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string Amount(double d) {
    char sz[32];
    FormatAmount(d, sz, sizeof sz);
    return sz;
}

std::string Rate(double d) {
    char sz[32];
    FormatRate(d, sz, sizeof sz);
    return sz;
}

// The computed quantity as the Compute command shows it.
std::string Shown(const LOANRESULT& res, LoanTarget sTarget) {
    switch (sTarget) {
    case LOAN_TARGET_PRINCIPAL:
        return Amount(res.dPrincipal);
    case LOAN_TARGET_APR:
        return Rate(res.dApr);
    case LOAN_TARGET_MONTHS:
        return std::to_string(static_cast<long>(res.dMonths));
    default:
        return Amount(res.dPayment);
    }
}

struct SolvedCase {
    const char* name;
    double dPrincipal, dApr, dMonths, dPayment;
    LoanTarget sTarget;
    const char* pszShown;
};

void PrintTo(const SolvedCase& c, std::ostream* pos) {
    *pos << c.name;
}

class SolvedTest : public testing::TestWithParam<SolvedCase> {};

TEST_P(SolvedTest, ShowsTheComputedQuantity) {
    const SolvedCase& c = GetParam();
    const LOANRESULT res = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.sTarget);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    EXPECT_EQ(Shown(res, c.sTarget), c.pszShown);
    // The non-target quantities come back exactly as given.
    if (c.sTarget != LOAN_TARGET_PRINCIPAL) {
        EXPECT_EQ(res.dPrincipal, c.dPrincipal);
    }
    if (c.sTarget != LOAN_TARGET_APR) {
        EXPECT_EQ(res.dApr, c.dApr);
    }
    if (c.sTarget != LOAN_TARGET_MONTHS) {
        EXPECT_EQ(res.dMonths, c.dMonths);
    }
    if (c.sTarget == LOAN_TARGET_PRINCIPAL || c.sTarget == LOAN_TARGET_APR ||
        c.sTarget == LOAN_TARGET_MONTHS) {
        EXPECT_EQ(res.dPayment, c.dPayment);
    }
}

// Values as the Compute command reads and shows them. The target's own input is deliberately
// nonsense in several rows: it must play no part.
const SolvedCase kSolved[] = {
    {"Payment", 100000, 6, 360, 0, LOAN_TARGET_PAYMENT, "599.55"},
    {"PaymentIgnoresTypedPayment", 100000, 6, 360, kNaN, LOAN_TARGET_PAYMENT, "599.55"},
    {"OutsideTheFourMeansPayment", 100000, 6, 360, 123, static_cast<LoanTarget>(-1), "599.55"},
    {"UnknownTargetMeansPayment", 100000, 6, 360, 123, static_cast<LoanTarget>(7), "599.55"},
    {"NegativeTargetMeansPayment", 100000, 6, 360, 123, static_cast<LoanTarget>(-32768), "599.55"},
    {"Principal", 0, 6, 360, 599.55, LOAN_TARGET_PRINCIPAL, "99999.91"},
    {"PrincipalIgnoresTypedPrincipal", kInf, 6, 360, 599.55, LOAN_TARGET_PRINCIPAL, "99999.91"},
    {"Rate", 100000, 0, 360, 599.55, LOAN_TARGET_APR, "6.000"},
    {"RateIgnoresTypedRate", 100000, kNaN, 360, 599.55, LOAN_TARGET_APR, "6.000"},
    // The loan's own rate, where the iteration alone stopped short because its step got
    // small: 12.001 became 12.000, 0.054 became 0.053, 0.012 became 0.005; 1000 / 1000 / 1,
    // which the iteration failed on, is exactly 0.
    {"RateOfOnePayment", 1000, 0, 1, 1010, LOAN_TARGET_APR, "12.000"},
    {"RateOfPaymentsEqualToPrincipal", 1000, 0, 1, 1000, LOAN_TARGET_APR, "0.000"},
    {"RateOfPaymentsEqualToPrincipalOverYears", 36000, 0, 360, 100, LOAN_TARGET_APR, "0.000"},
    {"RateNearZero", 100000, 0, 360, 280, LOAN_TARGET_APR, "0.053"},
    {"RateVeryNearZero", 100000, 0, 360, 278, LOAN_TARGET_APR, "0.005"},
    {"RateBelowThreePercent", 250000, 0, 360, 1000, LOAN_TARGET_APR, "2.594"},
    {"RateJustAboveSixPercent", 200000, 0, 360, 1200, LOAN_TARGET_APR, "6.007"},
    {"RateOverTwentyFiveYears", 300000, 0, 300, 1500, LOAN_TARGET_APR, "3.488"},
    {"RateOverTheLongestTerm", 100000, 0, 65535, 1.6, LOAN_TARGET_APR, "0.002"},
    {"Months", 100000, 6, 0, 599.55, LOAN_TARGET_MONTHS, "361"},
    {"MonthsZeroPrincipal", 0, 6, 0, 100, LOAN_TARGET_MONTHS, "0"},
    {"ZeroRatePayment", 12000, 0, 12, 0, LOAN_TARGET_PAYMENT, "1000.00"},
    {"ZeroRatePrincipal", 0, 0, 12, 1000, LOAN_TARGET_PRINCIPAL, "12000.00"},
    {"ZeroMonthsPrincipal", 0, 6, 0, 599.55, LOAN_TARGET_PRINCIPAL, "0.00"},
    // A zero rate with the months as target: P / M rounded up, as the other two formulas
    // imply at a zero rate.
    {"ZeroRateMonthsExact", 12000, 0, 0, 1000, LOAN_TARGET_MONTHS, "12"},
    {"ZeroRateMonthsRoundedUp", 12000, 0, 0, 999.99, LOAN_TARGET_MONTHS, "13"},
    {"ZeroRateMonthsZeroPrincipal", 0, 0, 0, 50, LOAN_TARGET_MONTHS, "0"},
    // A rate too small to move q off 1 as a double is a zero rate, where the general
    // formulas would give 0 / 0 (payment) or a principal of 0.
    {"NegligibleRatePayment", 12000, 1e-15, 12, 0, LOAN_TARGET_PAYMENT, "1000.00"},
    {"NegligibleRatePrincipal", 0, 1e-15, 12, 1000, LOAN_TARGET_PRINCIPAL, "12000.00"},
    {"NegligibleRateMonths", 12000, 1e-15, 0, 1000, LOAN_TARGET_MONTHS, "12"},
    // The largest count the schedule holds is still a result.
    {"MonthsAtTheLimit", 65535, 0, 0, 1, LOAN_TARGET_MONTHS, "65535"},
    {"GivenMonthsAtTheLimit", 65535, 0, 65535, 0, LOAN_TARGET_PAYMENT, "1.00"},
    // A negative rate above -1200 % is a loan still, as long as its schedule ends at 0.00.
    {"NegativeRatePayment", 100000, -5, 360, 0, LOAN_TARGET_PAYMENT, "119.19"},
    {"NegativeRateMonths", 1000, -12, 0, 100, LOAN_TARGET_MONTHS, "10"},
};

INSTANTIATE_TEST_SUITE_P(Loans, SolvedTest, testing::ValuesIn(kSolved),
                         [](const testing::TestParamInfo<SolvedCase>& param) {
                             return std::string(param.param.name);
                         });

struct RefusedCase {
    const char* name;
    double dPrincipal, dApr, dMonths, dPayment;
    LoanTarget sTarget;
    LoanOutcome outcome;
};

void PrintTo(const RefusedCase& c, std::ostream* pos) {
    *pos << c.name;
}

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, GivesTheOutcomeAndKeepsTheInputs) {
    const RefusedCase& c = GetParam();
    const LOANRESULT res = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.sTarget);
    EXPECT_EQ(res.outcome, c.outcome);
    // A refusal hands back the inputs untouched, so nothing computed can leak out.
    EXPECT_EQ(std::isnan(res.dPrincipal), std::isnan(c.dPrincipal));
    if (!std::isnan(c.dPrincipal)) {
        EXPECT_EQ(res.dPrincipal, c.dPrincipal);
    }
    if (!std::isnan(c.dPayment)) {
        EXPECT_EQ(res.dPayment, c.dPayment);
    }
    if (!std::isnan(c.dMonths)) {
        EXPECT_EQ(res.dMonths, c.dMonths);
    }
}

const RefusedCase kRefused[] = {
    // Not a loan: checked before anything is computed, for the quantities the target reads.
    {"NegativePrincipal", -100000, 6, 360, 0, LOAN_TARGET_PAYMENT, LoanOutcome::notALoan},
    {"NegativePrincipalForMonths", -100000, 6, 0, 599.55, LOAN_TARGET_MONTHS,
     LoanOutcome::notALoan},
    {"NegativePayment", 0, 6, 360, -599.55, LOAN_TARGET_PRINCIPAL, LoanOutcome::notALoan},
    {"NegativePaymentForMonths", 12000, 0, 0, -5, LOAN_TARGET_MONTHS, LoanOutcome::notALoan},
    {"NegativePaymentForRate", 1000, 0, 12, -2000, LOAN_TARGET_APR, LoanOutcome::notALoan},
    {"AprOfMinus1200", 0, -1200, 12, 100, LOAN_TARGET_PRINCIPAL, LoanOutcome::notALoan},
    {"AprOfMinus1500", 100000, -1500, 360, 0, LOAN_TARGET_PAYMENT, LoanOutcome::notALoan},
    {"AprOfMinus2400ForMonths", 1000, -2400, 0, 100, LOAN_TARGET_MONTHS, LoanOutcome::notALoan},
    {"GivenMonthsNegative", 100000, 6, -1, 0, LOAN_TARGET_PAYMENT, LoanOutcome::notALoan},
    {"GivenMonthsAboveLimit", 100000, 6, 65536, 0, LOAN_TARGET_PAYMENT, LoanOutcome::notALoan},
    {"GivenMonths70000", 100000, 6, 70000, 0, LOAN_TARGET_PAYMENT, LoanOutcome::notALoan},
    // The payments never repay the principal, whatever rate of 0 or more: the iteration
    // alone called these a rate of 0.000.
    {"PaymentsBelowPrincipal", 100000, 0, 360, 200, LOAN_TARGET_APR, LoanOutcome::neverRepaid},
    {"PaymentsACentBelowPrincipal", 1000, 0, 1, 999.99, LOAN_TARGET_APR, LoanOutcome::neverRepaid},
    {"ZeroPayment", 100000, 0, 360, 0, LOAN_TARGET_APR, LoanOutcome::neverRepaid},
    {"ZeroMonthsWithPrincipal", 1000, 0, 0, 100, LOAN_TARGET_APR, LoanOutcome::neverRepaid},
    // The payment equals the first month's interest exactly: equality is too low.
    {"PaymentEqualsInterest", 100000, 6, 0, 500, LOAN_TARGET_MONTHS, LoanOutcome::paymentTooLow},
    {"PaymentBelowInterest", 100000, 6, 0, 499.99, LOAN_TARGET_MONTHS, LoanOutcome::paymentTooLow},
    {"ZeroRateZeroPayment", 12000, 0, 0, 0, LOAN_TARGET_MONTHS, LoanOutcome::paymentTooLow},
    // Divisions by zero.
    {"RateWithZeroPrincipal", 0, 0, 360, 599.55, LOAN_TARGET_APR, LoanOutcome::noFiniteResult},
    {"PaymentWithZeroMonths", 100000, 6, 0, 0, LOAN_TARGET_PAYMENT, LoanOutcome::noFiniteResult},
    {"ZeroRatePaymentWithZeroMonths", 100000, 0, 0, 0, LOAN_TARGET_PAYMENT,
     LoanOutcome::noFiniteResult},
    // Overflow: q^N is infinite.
    {"PaymentOverflows", 1000, 1e300, 360, 0, LOAN_TARGET_PAYMENT, LoanOutcome::noFiniteResult},
    // Non-finite inputs that the formula reads.
    {"InfinitePrincipal", kInf, 6, 360, 0, LOAN_TARGET_PAYMENT, LoanOutcome::noFiniteResult},
    {"NaNRate", 100000, kNaN, 360, 0, LOAN_TARGET_PAYMENT, LoanOutcome::noFiniteResult},
    {"NaNMonths", 100000, 6, kNaN, 0, LOAN_TARGET_PAYMENT, LoanOutcome::noFiniteResult},
    {"InfinitePayment", 0, 6, 360, kInf, LOAN_TARGET_PRINCIPAL, LoanOutcome::noFiniteResult},
    {"InfinitePrincipalForRate", kInf, 0, 360, 599.55, LOAN_TARGET_APR,
     LoanOutcome::noFiniteResult},
    {"NaNPaymentForMonths", 1000, 6, 0, kNaN, LOAN_TARGET_MONTHS, LoanOutcome::noFiniteResult},
    {"GivenMonthsInfinite", 100000, 0, kInf, 599.55, LOAN_TARGET_APR, LoanOutcome::noFiniteResult},
    // A finite answer whose schedule runs off to infinity: each month's rounding error grows
    // by the factor q until the balance overflows.
    {"PrincipalWhoseScheduleOverflows", 0, 65536, 396, 1000, LOAN_TARGET_PRINCIPAL,
     LoanOutcome::noFiniteResult},
    // Numbers of months the schedule cannot hold, computed.
    {"TinyRateSmallPayment", 100000, 1e-6, 0, 1, LOAN_TARGET_MONTHS, LoanOutcome::monthsOutOfRange},
    {"ZeroRateJustAboveLimit", 65535.5, 0, 0, 1, LOAN_TARGET_MONTHS, LoanOutcome::monthsOutOfRange},
    // Answers whose own schedule would leave the loan unpaid: over 7000 months the payment of
    // 6 % comes within rounding of the interest, so the balance never falls (the table's last
    // row, Apr 2610, still owed 100000.00).
    {"PaymentThatNeverMovesTheBalance", 100000, 6, 7000, 0, LOAN_TARGET_PAYMENT,
     LoanOutcome::notRepaid},
    {"PrincipalThatNeverMovesTheBalance", 0, 6, 7000, 500, LOAN_TARGET_PRINCIPAL,
     LoanOutcome::notRepaid},
    // A rate of about 7.2 % over 65535 months: q^N is near 1e170, and no double rate carries
    // the balance to the cent over so many months.
    {"RateNoDoubleCarriesOverTheLongestTerm", 100000, 0, 65535, 600, LOAN_TARGET_APR,
     LoanOutcome::notRepaid},
};

INSTANTIATE_TEST_SUITE_P(Loans, RefusedTest, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(SolveLoanRate, TheScheduleTakesTheLoansOwnRate) {
    const LOANRESULT res = SolveLoan(100000, 0, 360, 599.55, LOAN_TARGET_APR);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    // The schedule's rate is the loan's own, not A / 100 / 12 of the shown rate: 599.55 is a
    // little below the payment of 6 %.
    EXPECT_EQ(res.dApr, static_cast<double>(static_cast<long double>(res.dRate) * 1200));
    EXPECT_LT(res.dRate, 0.005);
    EXPECT_NEAR(res.dRate, 0.005, 1e-8);
}

// The computed rate is the double nearest the root of the loan's equation, however flat the
// equation is there: roots from a 60-digit computation (mpmath findroot on P = M x F + B x V).
// Loans whose rate is near zero over a short term are the hard ones: the present value moves
// by only r x N / 2 of itself, so long double alone leaves the last bits of the double to
// chance (the one-payment loan of 624595.81 once came out 5182 doubles away).
struct NearestRateCase {
    const char* name;
    double dPrincipal, dMonths, dPayment;
    LOANTERMS terms;
    double dRoot;
};

class NearestRateTest : public testing::TestWithParam<NearestRateCase> {};

TEST_P(NearestRateTest, IsTheDoubleNearestTheRoot) {
    const NearestRateCase& c = GetParam();
    const LOANRESULT res =
        SolveLoan(c.dPrincipal, kNaN, c.dMonths, c.dPayment, LOAN_TARGET_APR, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    EXPECT_EQ(res.dRate, c.dRoot) << std::hexfloat << res.dRate << " " << c.dRoot;
    EXPECT_EQ(res.dApr, AprOfRate(c.dRoot, c.terms));
}

INSTANTIATE_TEST_SUITE_P(
    Loans, NearestRateTest,
    testing::Values(
        NearestRateCase{"OnePaymentACentMore", 624595.81, 1, 624595.82, {}, 0x1.130e47d6c6090p-26},
        NearestRateCase{"OnePaymentRootIsRatio", 206.84, 1, 208.2, {}, 0x1.aee8629e1ff61p-8},
        NearestRateCase{"FourPayments", 487489.63, 4, 121912.38, {}, 0x1.131deffae302ep-13},
        NearestRateCase{"NearZeroOver194", 446334.99, 194, 2300.7, {}, 0x1.3fc55f993c7b0p-26},
        NearestRateCase{"NearZeroOver420", 60498.8, 420, 144.05, {}, 0x1.72fa6e8073838p-23},
        NearestRateCase{"QuarterlyWithPayment",
                        550.34,
                        290,
                        1.9,
                        {4, 0, false, false, 0, 0.0},
                        0x1.1474f7abc3fcdp-17},
        NearestRateCase{"BiweeklyAtStartAfterInterestOnly",
                        56321.32,
                        373,
                        654.9,
                        {26, 12, true, false, 287, 0.0},
                        0x1.187d7835421f0p-25},
        NearestRateCase{"AtStartWithBalloon",
                        945.19,
                        1,
                        825.9,
                        {12, 2, true, false, 0, 119.64},
                        0x1.809196335fe2ep-9},
        NearestRateCase{"AtStartInterestOnlyBalloon",
                        310.82,
                        32,
                        10.75,
                        {12, LOAN_COMPOUND_CONTINUOUS, true, false, 20, 181.83},
                        0x1.a32389da95e71p-19},
        NearestRateCase{"WeeklyInterestOnlyBalloon",
                        691.46,
                        103,
                        5.53,
                        {52, LOAN_COMPOUND_CONTINUOUS, false, false, 53, 415.08},
                        0x1.21a889c9a4843p-18},
        NearestRateCase{"AnnualBalloon",
                        700899.04,
                        39,
                        2243.16,
                        {1, 0, false, false, 0, 613416.91},
                        0x1.7365842f312f9p-25}),
    [](const testing::TestParamInfo<NearestRateCase>& param) {
        return std::string(param.param.name);
    });

TEST(SolveLoanRate, RateNearZeroOverOneMonth) {
    // 0.0001 on 1000 in one month: the rate is the payment's ratio to the principal less 1,
    // about 1e-7 (the double nearest it, from exact fractions), and the equation holds at it.
    const LOANRESULT res = SolveLoan(1000, 0, 1, 1000.0001, LOAN_TARGET_APR);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    EXPECT_EQ(res.dRate, 0x1.ad7f29a9fbe77p-24); /* 1000.0001 as a double / 1000 - 1, exactly */
    const PAYMENTRUN aRuns[] = {{1000.0001, 1, 1}};
    EXPECT_NEAR(static_cast<double>(StreamPresentValue(aRuns, 1, res.dRate)), 1000.0, 1e-9);
}

TEST(SolveLoanRate, NonRateTargetsReportTheTypedMonthlyRate) {
    for (LoanTarget sTarget : {LOAN_TARGET_PRINCIPAL, LOAN_TARGET_MONTHS, LOAN_TARGET_PAYMENT}) {
        const LOANRESULT res = SolveLoan(100000, 7.5, 360, 700, sTarget);
        ASSERT_EQ(res.outcome, LoanOutcome::computed) << sTarget;
        EXPECT_EQ(res.dRate, static_cast<double>(7.5L / 100 / 12)) << sTarget;
    }
}

TEST(SolveLoanRefusal, NamesTheQuantityThatIsNoLoan) {
    struct CASE {
        double dPrincipal, dApr, dMonths, dPayment;
        LoanTarget sTarget;
        int iQuantity;
    };
    const CASE acase[] = {
        {-1, 6, 360, 0, LOAN_TARGET_PAYMENT, LOAN_TARGET_PRINCIPAL},
        {100000, -1200, 360, 0, LOAN_TARGET_PAYMENT, LOAN_TARGET_APR},
        {100000, 6, 65536, 0, LOAN_TARGET_PAYMENT, LOAN_TARGET_MONTHS},
        {0, 6, 360, -1, LOAN_TARGET_PRINCIPAL, LOAN_TARGET_PAYMENT},
        // The first in the order principal, APR, months, payment.
        {-1, -1500, 70000, -1, LOAN_TARGET_PRINCIPAL, LOAN_TARGET_APR},
    };
    for (const CASE& c : acase) {
        const LOANRESULT res = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.sTarget);
        EXPECT_EQ(res.outcome, LoanOutcome::notALoan) << c.iQuantity;
        EXPECT_EQ(res.iQuantity, c.iQuantity);
    }
    // The target's own value is never read: a negative one is no refusal.
    EXPECT_EQ(SolveLoan(-5, 6, 360, 599.55, LOAN_TARGET_PRINCIPAL).outcome, LoanOutcome::computed);
    EXPECT_EQ(SolveLoan(100000, 6, 360, -5, LOAN_TARGET_PAYMENT).outcome, LoanOutcome::computed);
    EXPECT_EQ(SolveLoan(100000, -5000, 360, 599.55, LOAN_TARGET_APR).outcome,
              LoanOutcome::computed);
}

// Every computed answer's schedule repays the loan: the last row owes 0.00, and for a computed
// rate the total interest is what the payments add up to beyond the principal.
class RepaidTest : public testing::TestWithParam<SolvedCase> {};

TEST_P(RepaidTest, LastRowOwesNothing) {
    const SolvedCase& c = GetParam();
    const LOANRESULT res = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.sTarget);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    std::vector<SCHEDULEROW> rows;
    const char aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, aszMonth, rows);
    if (rows.empty()) {
        EXPECT_EQ(Amount(res.dPrincipal), "0.00");
        return;
    }
    EXPECT_STREQ(rows.back().szRemaining, "0.00");
    if (c.sTarget == LOAN_TARGET_APR) {
        EXPECT_EQ(rows.back().szTotalInterest,
                  Amount(static_cast<double>(static_cast<long double>(c.dPayment) * c.dMonths -
                                             c.dPrincipal)));
        const PAYMENTRUN aRuns[] = {{c.dPayment, 1, c.dMonths}};
        EXPECT_LE(
            std::fabs(static_cast<double>(StreamPresentValue(aRuns, 1, res.dRate) - c.dPrincipal)),
            1e-9 * c.dPrincipal);
    }
}

INSTANTIATE_TEST_SUITE_P(Loans, RepaidTest, testing::ValuesIn(kSolved),
                         [](const testing::TestParamInfo<SolvedCase>& param) {
                             return std::string(param.param.name);
                         });

// Solving back from a computed quantity recovers the one it came from: the four formulas
// describe the same loan.
struct RoundTripCase {
    double dPrincipal, dApr, dMonths;
};

void PrintTo(const RoundTripCase& c, std::ostream* pos) {
    *pos << c.dPrincipal << " " << c.dApr << "% " << c.dMonths;
}

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, EveryTargetRecoversItsQuantity) {
    const RoundTripCase& c = GetParam();
    const LOANRESULT pay = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, 0, LOAN_TARGET_PAYMENT);
    ASSERT_EQ(pay.outcome, LoanOutcome::computed);

    const LOANRESULT prin = SolveLoan(0, c.dApr, c.dMonths, pay.dPayment, LOAN_TARGET_PRINCIPAL);
    ASSERT_EQ(prin.outcome, LoanOutcome::computed);
    EXPECT_NEAR(prin.dPrincipal, c.dPrincipal, c.dPrincipal * 1e-12);

    // The rate is the loan's own, to the precision of the arithmetic.
    const LOANRESULT rate = SolveLoan(c.dPrincipal, 0, c.dMonths, pay.dPayment, LOAN_TARGET_APR);
    ASSERT_EQ(rate.outcome, LoanOutcome::computed);
    EXPECT_NEAR(rate.dApr, c.dApr, c.dApr * 1e-10);

    // A payment a cent above the exact one pays the loan off within the same count (the
    // exact payment itself may land a hair above or below it).
    const LOANRESULT months =
        SolveLoan(c.dPrincipal, c.dApr, 0, pay.dPayment + 0.01, LOAN_TARGET_MONTHS);
    ASSERT_EQ(months.outcome, LoanOutcome::computed);
    EXPECT_EQ(months.dMonths, c.dMonths);
}

INSTANTIATE_TEST_SUITE_P(Loans, RoundTripTest,
                         testing::Values(RoundTripCase{100000, 6, 360},
                                         RoundTripCase{250000, 3.25, 180},
                                         RoundTripCase{5000, 18.9, 24},
                                         RoundTripCase{1000000, 11, 480},
                                         RoundTripCase{12000, 8, 12}));

} // namespace

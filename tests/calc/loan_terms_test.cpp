// Loan terms: SolveLoan, the schedule and the row dates under payment frequencies, compounding,
// payment at the start, balloons, interest-only periods and accelerated payments.
#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"
#include "calc/loan_dates.h"
#include "calc/loan_terms_text.h"
#include "calc/solve_loan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

LOANTERMS Terms(uint16_t usPerYear, uint16_t usCompounding = LOAN_COMPOUND_PAYMENT,
                bool fAtStart = false, uint32_t ulOnly = 0, double dBalloon = 0.0,
                bool fAccelerated = false) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPerYear;
    terms.usCompounding = usCompounding;
    terms.fAtStart = fAtStart;
    terms.fAccelerated = fAccelerated;
    terms.ulInterestOnly = ulOnly;
    terms.dBalloon = dBalloon;
    return terms;
}

std::string Amount(double d) {
    char sz[32];
    FormatAmount(d, sz, sizeof sz);
    return sz;
}

std::string Shown(const LOANRESULT& res, LoanTarget target) {
    char sz[64];
    switch (target) {
    case LOAN_TARGET_PRINCIPAL:
        return Amount(res.dPrincipal);
    case LOAN_TARGET_APR:
        std::snprintf(sz, sizeof sz, "%.6f", res.dApr);
        return sz;
    case LOAN_TARGET_MONTHS:
        return std::to_string(static_cast<long>(res.dMonths));
    default:
        return Amount(res.dPayment);
    }
}

std::vector<SCHEDULEROW> RowsOf(const LOANRESULT& res, const LOANTERMS& terms, uint8_t ucMonth = 1,
                                uint16_t usYear = 2027, uint8_t ucDay = 1) {
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, ucMonth, usYear, kMonths,
                  rows, terms, ucDay);
    return rows;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- published figures ------------------------------------------------------------------

struct PublishedCase {
    const char* name;
    double dPrincipal, dApr, dMonths, dPayment;
    LoanTarget target;
    LOANTERMS terms;
    const char* pszShown;
};

void PrintTo(const PublishedCase& c, std::ostream* pos) {
    *pos << c.name;
}

class PublishedTest : public testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedTest, ComputesThePublishedFigure) {
    const PublishedCase& c = GetParam();
    const LOANRESULT res =
        SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.target, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    EXPECT_EQ(Shown(res, c.target), c.pszShown);
    const std::vector<SCHEDULEROW> rows = RowsOf(res, c.terms);
    ASSERT_FALSE(rows.empty());
    EXPECT_STREQ(rows.back().szRemaining, "0.00");
}

const PublishedCase kPublished[] = {
    {"SemiannualCompounding300", 100000, 6, 300, 0, LOAN_TARGET_PAYMENT,
     Terms(12, LOAN_COMPOUND_SEMIANNUAL), "639.81"},
    {"SemiannualCompounding360", 30000, 9, 360, 0, LOAN_TARGET_PAYMENT,
     Terms(12, LOAN_COMPOUND_SEMIANNUAL), "237.85"},
    {"SemiannualCompoundingPayment440", 56000, 9.25, 0, 440, LOAN_TARGET_MONTHS,
     Terms(12, LOAN_COMPOUND_SEMIANNUAL), "437"},
    {"Balloon150000", 200000, 6, 84, 0, LOAN_TARGET_PAYMENT, Terms(12, 0, false, 0, 150000),
     "1480.43"},
};

INSTANTIATE_TEST_SUITE_P(Terms, PublishedTest, testing::ValuesIn(kPublished),
                         [](const testing::TestParamInfo<PublishedCase>& param) {
                             return std::string(param.param.name);
                         });

// The 437th payment of the semi-annually compounded loan is the smaller one that repays it.
TEST(PublishedTerms, LastOfTheSemiannualPaymentsIsSmaller) {
    const LOANTERMS terms = Terms(12, LOAN_COMPOUND_SEMIANNUAL);
    const LOANRESULT res = SolveLoan(56000, 9.25, 0, 440, LOAN_TARGET_MONTHS, terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const std::vector<SCHEDULEROW> rows = RowsOf(res, terms);
    ASSERT_EQ(rows.size(), 437u);
    const double dLast = std::strtod(rows.back().szPrincipal, nullptr) +
                         std::strtod(rows.back().szInterest, nullptr);
    EXPECT_GT(dLast, 0.0);
    EXPECT_LT(dLast, 440.0);
    EXPECT_STRNE(rows[435].szRemaining, "0.00");
}

// ---- figures against loan_terms_reference.py --------------------------------------------

struct ReferenceCase {
    const char* name;
    double dPrincipal, dApr, dMonths, dPayment;
    LoanTarget target;
    LOANTERMS terms;
    // As the script prints them after the name: result | rows | last principal part | last
    // interest | total interest.
    const char* pszFigures;
};

void PrintTo(const ReferenceCase& c, std::ostream* pos) {
    *pos << c.name;
}

constexpr LoanTarget kPay = LOAN_TARGET_PAYMENT;
constexpr LoanTarget kPrin = LOAN_TARGET_PRINCIPAL;
constexpr LoanTarget kMonthsTarget = LOAN_TARGET_MONTHS;
constexpr LoanTarget kRate = LOAN_TARGET_APR;
constexpr uint16_t kCont = LOAN_COMPOUND_CONTINUOUS;

// The loans of loan_terms_reference.py, in its order and with its names.
const ReferenceCase kReference[] = {
    {"PaymentAtStart", 100000, 6, 360, 0, kPay, Terms(12, 0, true),
     "596.57|360|593.60|2.97|114764.37"},
    {"BalloonAtStart", 200000, 6, 84, 0, kPay, Terms(12, 0, true, 0, 150000),
     "1473.06|85|149253.73|746.27|73737.24"},
    {"BalloonAtEnd", 200000, 6, 84, 0, kPay, Terms(12, 0, false, 0, 150000),
     "1480.43|84|150726.79|753.63|74355.93"},
    {"Quarterly", 50000, 8, 40, 0, kPay, Terms(4), "1827.79|40|1791.95|35.84|23111.50"},
    {"Weekly", 20000, 7.5, 260, 0, kPay, Terms(52), "92.30|260|92.17|0.13|3998.08"},
    {"DailyCompounding", 100000, 5, 360, 0, kPay, Terms(12, LOAN_COMPOUND_DAILY),
     "537.44|360|535.20|2.23|93477.78"},
    {"ContinuousCompounding", 100000, 5, 360, 0, kPay, Terms(12, kCont),
     "537.46|360|535.22|2.23|93485.35"},
    {"InterestOnlyAtEnd", 300000, 4.5, 360, 0, kPay, Terms(12, 0, false, 60),
     "1667.50|360|1661.27|6.23|267749.23"},
    {"InterestOnlyAtStart", 300000, 4.5, 360, 0, kPay, Terms(12, 0, true, 60),
     "1667.50|360|1661.27|6.23|266624.23"},
    {"InterestOnlyAtStartBalloon", 300000, 4.5, 120, 0, kPay, Terms(12, 0, true, 12, 100000),
     "2633.33|121|99626.40|373.60|96774.73"},
    {"AcceleratedBiweekly", 100000, 6, 780, 0, kPay, Terms(26, 0, false, 0, 0, true),
     "299.78|638|69.18|0.16|91026.18"},
    {"AcceleratedWeekly", 100000, 6, 1560, 0, kPay, Terms(52, 0, false, 0, 0, true),
     "149.89|1274|109.04|0.13|90916.12"},
    {"AcceleratedBiweeklyInterestOnly", 100000, 6, 780, 0, kPay, Terms(26, 0, false, 26, 0, true),
     "303.50|646|233.52|0.54|94101.98"},
    {"AcceleratedBiweeklyAtStart", 100000, 6, 780, 0, kPay, Terms(26, 0, true, 0, 0, true),
     "298.28|642|43.42|0.10|91243.47"},
    {"SemiMonthly", 150000, 5.25, 720, 0, kPay, Terms(24), "413.97|720|413.06|0.90|148056.08"},
    {"BiweeklyAnnualCompounding", 250000, 7, 650, 0, kPay, Terms(26, LOAN_COMPOUND_ANNUAL),
     "798.54|650|796.47|2.08|269052.17"},
    {"ZeroRateBalloonAtStart", 12000, 0, 12, 0, kPay, Terms(12, 0, true, 0, 3000),
     "750.00|13|3000.00|0.00|0.00"},
    {"PrincipalAtStartBalloon", 0, 6, 120, 1200, kPrin, Terms(12, 0, true, 0, 50000),
     "136110.22|121|49751.24|248.76|57889.78"},
    {"PrincipalInterestOnlyQuarterly", 0, 7, 40, 2500, kPrin, Terms(4, 0, false, 8),
     "60859.65|40|2457.00|43.00|27660.70"},
    {"MonthsQuarterlyBalloon", 100000, 8, 0, 3000, kMonthsTarget, Terms(4, 0, false, 0, 20000),
     "49|49|20646.48|412.93|65059.41"},
    {"MonthsAtStart", 100000, 6, 0, 800, kMonthsTarget, Terms(12, 0, true),
     "196|196|0.16|0.00|56000.16"},
    {"MonthsInterestOnlyAtStartBalloon", 100000, 6, 0, 900, kMonthsTarget,
     Terms(12, 0, true, 24, 30000), "151|152|29276.90|146.38|55223.28"},
    {"RateWeekly", 20000, 0, 260, 95, kRate, Terms(52), "8.733362|260|94.84|0.16|4700.00"},
    {"RateAtStartBalloon", 200000, 0, 84, 1450, kRate, Terms(12, 0, true, 0, 150000),
     "5.843101|85|149273.15|726.85|71800.00"},
    {"RateSemiannualCompounding", 100000, 0, 300, 640, kRate, Terms(12, LOAN_COMPOUND_SEMIANNUAL),
     "6.003253|300|636.85|3.15|92000.00"},
};

class ReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, AgreesWithTheScript) {
    const ReferenceCase& c = GetParam();
    const LOANRESULT res =
        SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.target, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const std::vector<SCHEDULEROW> rows = RowsOf(res, c.terms);
    ASSERT_FALSE(rows.empty());
    EXPECT_STREQ(rows.back().szRemaining, "0.00");
    const std::string strGot = Shown(res, c.target) + "|" + std::to_string(rows.size()) + "|" +
                               rows.back().szPrincipal + "|" + rows.back().szInterest + "|" +
                               rows.back().szTotalInterest;
    EXPECT_EQ(strGot, c.pszFigures);
    // The walk that checks the answer sees the rows the table shows.
    const SCHEDULEEND end =
        ScheduleEnd(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, c.terms);
    EXPECT_TRUE(end.fFinite);
    EXPECT_EQ(Amount(end.dRemaining), rows.back().szRemaining);
}

INSTANTIATE_TEST_SUITE_P(Terms, ReferenceTest, testing::ValuesIn(kReference),
                         [](const testing::TestParamInfo<ReferenceCase>& param) {
                             return std::string(param.param.name);
                         });

// The table above holds what the reference script prints, line for line.
TEST(LoanTermsReference, ScriptPrintsTheTablesFigures) {
    const std::string strCommand =
        "python3 " TAMRIX_SOURCE_DIR "/tests/calc/loan_terms_reference.py 2>&1";
    FILE* const pfile = ::popen(strCommand.c_str(), "r");
    ASSERT_NE(pfile, nullptr);
    std::string strOut;
    char achBuf[4096];
    for (std::size_t cb; (cb = std::fread(achBuf, 1, sizeof achBuf, pfile)) != 0;) {
        strOut.append(achBuf, cb);
    }
    ASSERT_EQ(::pclose(pfile), 0) << strOut;
    std::string strWant;
    for (const ReferenceCase& c : kReference) {
        strWant += std::string(c.name) + "|" + c.pszFigures + "\n";
    }
    EXPECT_EQ(strOut, strWant);
}

// ---- the four targets round-trip under random terms -------------------------------------

const uint16_t kausCompounding[] = {
    LOAN_COMPOUND_PAYMENT, LOAN_COMPOUND_ANNUAL, LOAN_COMPOUND_SEMIANNUAL, LOAN_COMPOUND_QUARTERLY,
    LOAN_COMPOUND_MONTHLY, LOAN_COMPOUND_DAILY,  LOAN_COMPOUND_CONTINUOUS};

// Outcomes a round trip may meet with valid terms, besides computed: none of them ever hands
// back a value.
bool StatedRefusal(LoanOutcome outcome) {
    return outcome == LoanOutcome::notRepaid || outcome == LoanOutcome::acceleratedDoesNotFit ||
           outcome == LoanOutcome::paymentTooLow || outcome == LoanOutcome::monthsOutOfRange ||
           outcome == LoanOutcome::noFiniteResult || outcome == LoanOutcome::balloonUnreachable;
}

// A computed result's own schedule ends at 0.00, in ScheduleEnd and in BuildSchedule's last
// row alike.
void ExpectRepaid(const LOANRESULT& res, const LOANTERMS& terms, const char* pszTarget) {
    const SCHEDULEEND end =
        ScheduleEnd(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, terms);
    EXPECT_TRUE(end.fFinite) << pszTarget;
    EXPECT_EQ(Amount(end.dRemaining), "0.00") << pszTarget;
    const std::vector<SCHEDULEROW> rows = RowsOf(res, terms);
    if (!rows.empty()) {
        EXPECT_STREQ(rows.back().szRemaining, "0.00") << pszTarget;
    }
}

TEST(TermsRoundTrip, EveryTargetFromTheComputedPaymentRepaysTheLoan) {
    std::mt19937_64 gen(20271217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int cComputed = 0;
    for (int iCase = 0; iCase < 2500; ++iCase) {
        LOANTERMS terms;
        terms.usPaymentsPerYear = kLoanFrequencies[gen() % 7];
        terms.usCompounding = kausCompounding[gen() % 7];
        terms.fAtStart = gen() % 2 == 0;
        const double dPrincipal = std::round(1000 + unit(gen) * 999000);
        const double dApr = gen() % 8 == 0 ? 0.0 : std::round(unit(gen) * 20000) / 1000;
        const double dN = static_cast<double>(1 + gen() % 600);
        if (gen() % 3 == 0) {
            terms.ulInterestOnly = static_cast<uint32_t>(gen() % static_cast<uint64_t>(dN));
        }
        const bool fAccelerated = LoanCanAccelerate(terms.usPaymentsPerYear) && gen() % 3 == 0;
        if (!fAccelerated && gen() % 2 == 0) {
            terms.dBalloon = std::round(unit(gen) * dPrincipal * 0.9);
        }
        terms.fAccelerated = fAccelerated;
        SCOPED_TRACE(testing::Message()
                     << "case " << iCase << ": " << dPrincipal << " @" << dApr << " x" << dN
                     << " p=" << terms.usPaymentsPerYear << " n=" << terms.usCompounding
                     << " start=" << terms.fAtStart << " K=" << terms.ulInterestOnly
                     << " B=" << terms.dBalloon << " acc=" << terms.fAccelerated);

        const LOANRESULT pay = SolveLoan(dPrincipal, dApr, dN, 0, LOAN_TARGET_PAYMENT, terms);
        if (pay.outcome != LoanOutcome::computed) {
            EXPECT_TRUE(StatedRefusal(pay.outcome)) << static_cast<int>(pay.outcome);
            EXPECT_TRUE(SameBits(pay.dPayment, 0.0));
            continue;
        }
        ++cComputed;
        ExpectRepaid(pay, terms, "payment");
        if (fAccelerated) {
            // The other targets refuse accelerated payments.
            for (const LoanTarget target : {kPrin, kRate, kMonthsTarget}) {
                EXPECT_EQ(SolveLoan(dPrincipal, dApr, dN, pay.dPayment, target, terms).outcome,
                          LoanOutcome::acceleratedDoesNotFit);
            }
            continue;
        }

        const LOANRESULT prin = SolveLoan(0, dApr, dN, pay.dPayment, kPrin, terms);
        if (prin.outcome == LoanOutcome::computed) {
            EXPECT_NEAR(prin.dPrincipal, dPrincipal, dPrincipal * 1e-9);
            ExpectRepaid(prin, terms, "principal");
        } else {
            EXPECT_TRUE(StatedRefusal(prin.outcome)) << static_cast<int>(prin.outcome);
            EXPECT_TRUE(SameBits(prin.dPrincipal, 0.0));
        }

        const LOANRESULT rate = SolveLoan(dPrincipal, 0, dN, pay.dPayment, kRate, terms);
        if (rate.outcome == LoanOutcome::computed) {
            EXPECT_NEAR(rate.dApr, dApr, 1e-6 + dApr * 1e-7);
            ExpectRepaid(rate, terms, "rate");
        } else {
            // At a zero rate the payments may add up to a rounding less than the principal.
            EXPECT_TRUE(StatedRefusal(rate.outcome) ||
                        (dApr == 0 && rate.outcome == LoanOutcome::neverRepaid))
                << static_cast<int>(rate.outcome);
            EXPECT_TRUE(SameBits(rate.dApr, 0.0));
        }

        const LOANRESULT months =
            SolveLoan(dPrincipal, dApr, 0, pay.dPayment, kMonthsTarget, terms);
        if (months.outcome == LoanOutcome::computed) {
            // Where the payment is within a hair of the interest the count of payments is
            // ill-conditioned; elsewhere it is the one the payment was made for.
            if (std::pow(1 + pay.dRate, dN - terms.ulInterestOnly) < 1e6) {
                EXPECT_LE(std::fabs(months.dMonths - dN), 1.0);
            }
            ExpectRepaid(months, terms, "months");
        } else {
            // The payment equal to the period's interest: the balance never falls.
            EXPECT_TRUE(StatedRefusal(months.outcome)) << static_cast<int>(months.outcome);
            EXPECT_TRUE(SameBits(months.dMonths, 0.0));
        }
    }
    EXPECT_GT(cComputed, 2000);
}

// ---- the default terms take the old path -------------------------------------------------

bool SameResult(const LOANRESULT& a, const LOANRESULT& b) {
    return a.outcome == b.outcome && SameBits(a.dPrincipal, b.dPrincipal) &&
           SameBits(a.dApr, b.dApr) && SameBits(a.dMonths, b.dMonths) &&
           SameBits(a.dPayment, b.dPayment) && SameBits(a.dRate, b.dRate) &&
           a.iQuantity == b.iQuantity;
}

bool SameRows(const std::vector<SCHEDULEROW>& a, const std::vector<SCHEDULEROW>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::strcmp(a[i].szDate, b[i].szDate) != 0 ||
            std::strcmp(a[i].szPrincipal, b[i].szPrincipal) != 0 ||
            std::strcmp(a[i].szInterest, b[i].szInterest) != 0 ||
            std::strcmp(a[i].szRemaining, b[i].szRemaining) != 0 ||
            std::strcmp(a[i].szTotalInterest, b[i].szTotalInterest) != 0) {
            return false;
        }
    }
    return true;
}

TEST(DefaultTerms, ExplicitDefaultsGiveTheOldResultsBitForBit) {
    std::mt19937_64 gen(1998);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    LOANTERMS negativeZero;
    negativeZero.dBalloon = -0.0;
    for (int iCase = 0; iCase < 600; ++iCase) {
        const double dP = std::round(unit(gen) * 2e8) / 100;
        const double dA = gen() % 10 == 0 ? 0.0 : std::round(unit(gen) * 25000) / 1000 - 2;
        const double dN = static_cast<double>(gen() % 720);
        const double dM = std::round(unit(gen) * 1e6) / 100;
        for (const LoanTarget target : {kPrin, kRate, kMonthsTarget, kPay}) {
            SCOPED_TRACE(testing::Message()
                         << dP << " " << dA << " " << dN << " " << dM << " target " << target);
            const LOANRESULT resOld = SolveLoan(dP, dA, dN, dM, target);
            const LOANRESULT resNew = SolveLoan(dP, dA, dN, dM, target, LOAN_TERMS_MONTHLY);
            EXPECT_TRUE(SameResult(resOld, resNew));
            EXPECT_TRUE(SameResult(resOld, SolveLoan(dP, dA, dN, dM, target, negativeZero)));
            if (resOld.outcome != LoanOutcome::computed || resOld.dMonths > 720) {
                continue;
            }
            std::vector<SCHEDULEROW> rowsOld;
            BuildSchedule(resOld.dPrincipal, resOld.dRate, resOld.dPayment, resOld.dMonths, 7, 2027,
                          kMonths, rowsOld);
            EXPECT_TRUE(SameRows(rowsOld, RowsOf(resNew, LOAN_TERMS_MONTHLY, 7, 2027, 19)));
            EXPECT_TRUE(SameRows(rowsOld, RowsOf(resNew, negativeZero, 7, 2027, 1)));
        }
    }
}

// Compounding monthly on a monthly loan is the default rate by the general formulas: the two
// paths agree to the cent.
TEST(DefaultTerms, GeneralPathAgreesWithTheDefaultToTheCent) {
    std::mt19937_64 gen(2047);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const LOANTERMS monthly = Terms(12, LOAN_COMPOUND_MONTHLY);
    ASSERT_FALSE(LoanTermsAreDefault(monthly));
    for (int iCase = 0; iCase < 300; ++iCase) {
        const double dP = std::round(1000 + unit(gen) * 1e6);
        const double dA = std::round(unit(gen) * 15000) / 1000;
        const double dN = static_cast<double>(12 + gen() % 469);
        const LOANRESULT pay = SolveLoan(dP, dA, dN, 0, kPay);
        ASSERT_EQ(pay.outcome, LoanOutcome::computed);
        const double dM = std::round(pay.dPayment * 100 + 1) / 100;
        for (const LoanTarget target : {kPrin, kRate, kMonthsTarget, kPay}) {
            SCOPED_TRACE(testing::Message()
                         << dP << " " << dA << " " << dN << " " << dM << " target " << target);
            const LOANRESULT resPlain = SolveLoan(dP, dA, dN, dM, target);
            const LOANRESULT resTerms = SolveLoan(dP, dA, dN, dM, target, monthly);
            ASSERT_EQ(resPlain.outcome, resTerms.outcome);
            EXPECT_EQ(Shown(resPlain, target).substr(0, target == kRate ? 6 : 99),
                      Shown(resTerms, target).substr(0, target == kRate ? 6 : 99));
        }
    }
}

// ---- refusals ----------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    double dPrincipal, dApr, dMonths, dPayment;
    LoanTarget target;
    LOANTERMS terms;
    LoanOutcome outcome;
};

void PrintTo(const RefusalCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TermsRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(TermsRefusalTest, RefusesAndKeepsTheInputs) {
    const RefusalCase& c = GetParam();
    const LOANRESULT res =
        SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.target, c.terms);
    EXPECT_EQ(res.outcome, c.outcome);
    EXPECT_TRUE(SameBits(res.dPrincipal, c.dPrincipal));
    EXPECT_TRUE(SameBits(res.dApr, c.dApr));
    EXPECT_TRUE(SameBits(res.dMonths, c.dMonths));
    EXPECT_TRUE(SameBits(res.dPayment, c.dPayment));
}

const RefusalCase kRefusals[] = {
    {"FrequencyThree", 100000, 6, 360, 0, kPay, Terms(3), LoanOutcome::termsInvalid},
    {"CompoundingSeven", 100000, 6, 360, 0, kPay, Terms(12, 7), LoanOutcome::termsInvalid},
    {"BalloonBelowZero", 100000, 6, 360, 0, kPay, Terms(12, 0, false, 0, -1),
     LoanOutcome::termsInvalid},
    {"BalloonNaN", 100000, 6, 360, 0, kPay, Terms(12, 0, false, 0, kNaN),
     LoanOutcome::termsInvalid},
    {"BalloonInfinite", 100000, 6, 360, 0, kPay, Terms(12, 0, false, 0, kInf),
     LoanOutcome::termsInvalid},
    {"AcceleratedMonthly", 100000, 6, 360, 0, kPay, Terms(12, 0, false, 0, 0, true),
     LoanOutcome::acceleratedDoesNotFit},
    {"AcceleratedRateTarget", 100000, 0, 780, 300, kRate, Terms(26, 0, false, 0, 0, true),
     LoanOutcome::acceleratedDoesNotFit},
    {"AcceleratedBalloon", 100000, 6, 780, 0, kPay, Terms(26, 0, false, 0, 5000, true),
     LoanOutcome::acceleratedDoesNotFit},
    {"InterestOnlyAllPayments", 100000, 6, 360, 0, kPay, Terms(12, 0, false, 360),
     LoanOutcome::interestOnlyThroughout},
    {"InterestOnlyBeyondPayments", 0, 6, 360, 700, kPrin, Terms(12, 0, true, 361),
     LoanOutcome::interestOnlyThroughout},
    {"BalloonAbovePrincipalGrown", 100000, 6, 12, 0, kPay, Terms(12, 0, false, 0, 106200),
     LoanOutcome::balloonUnreachable},
    {"BalloonAbovePrincipalMonths", 100000, 6, 0, 1000, kMonthsTarget,
     Terms(12, 0, false, 0, 100001), LoanOutcome::balloonUnreachable},
    {"PaymentTooLowAtStart", 100000, 6, 0, 497.5, kMonthsTarget, Terms(12, 0, true),
     LoanOutcome::paymentTooLow},
    // The interest a first payment at the start escapes does not rescue a payment of 0.
    {"PaymentZeroAtStart", 100000, 0, 0, 0, kMonthsTarget, Terms(12, 0, true),
     LoanOutcome::paymentTooLow},
    // The monthly loan an accelerated payment comes from must exist: a term shorter than a
    // month, or interest-only weeks that take every month of it, do not fit (and are not
    // interest-only throughout: a payment is left to repay).
    {"AcceleratedShorterThanAMonth", 100000, 6, 2, 0, kPay, Terms(52, 0, false, 0, 0, true),
     LoanOutcome::acceleratedDoesNotFit},
    {"AcceleratedInterestOnlyEveryMonth", 100000, 6, 5, 0, kPay, Terms(52, 0, false, 4, 0, true),
     LoanOutcome::acceleratedDoesNotFit},
    // Its monthly rate must be above -100 % too: -1300 % is -50 % a biweekly period but
    // below -100 % a month.
    {"AcceleratedMonthlyRateBelowMinimum", 100000, -1300, 780, 0, kPay,
     Terms(26, 0, false, 0, 0, true), LoanOutcome::notALoan},
    // Daily compounding at -364 x 100 % leaves a monthly growth factor that rounds to 0.
    {"DailyCompoundingRateOfMinusOne", 100000, -36400, 360, 0, kPay, Terms(12, LOAN_COMPOUND_DAILY),
     LoanOutcome::notALoan},
    // A first payment at the start that is the whole principal repays it at any rate: the
    // rate would be infinite.
    {"RateOfAFirstPaymentThatRepaysAll", 1000, 0, 12, 1000, kRate, Terms(12, 0, true),
     LoanOutcome::noFiniteResult},
    {"RateOfAFirstPaymentAboveThePrincipal", 1000, 0, 12, 1500, kRate, Terms(12, 0, true, 0, 100),
     LoanOutcome::noFiniteResult},
    // A balloon at the start needs a row after the last payment: 65535 payments leave none.
    {"BalloonRowAtStartBeyondTheTable", 100000, 6, 65535, 0, kPay, Terms(12, 0, true, 0, 1000),
     LoanOutcome::notALoan},
    {"BalloonRowAtStartMonthsBeyondTheTable", 100000, 0, 0, 99000 / 65534.5, kMonthsTarget,
     Terms(12, 0, true, 0, 1000), LoanOutcome::monthsOutOfRange},
    // No payments at a negative rate: a payment of -infinity, which no balloon explains.
    {"PaymentOfNoPaymentsAtANegativeRate", 100000, -6, 0, 0, kPay,
     Terms(12, LOAN_COMPOUND_SEMIANNUAL), LoanOutcome::noFiniteResult},
    {"PaymentOfNoPaymentsWithABalloon", 100000, -6, 0, 0, kPay, Terms(12, 0, false, 0, 1000),
     LoanOutcome::noFiniteResult},
    {"AprBelowSemiannualMinimum", 100000, -200, 360, 0, kPay, Terms(12, LOAN_COMPOUND_SEMIANNUAL),
     LoanOutcome::notALoan},
};

INSTANTIATE_TEST_SUITE_P(Terms, TermsRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- row dates ---------------------------------------------------------------------------

struct DateCase {
    const char* name;
    LOANTERMS terms;
    uint8_t ucMonth;
    uint16_t usYear;
    uint8_t ucDay;
    std::vector<const char*> apszRows; // rows 1, 2, ... as FormatLoanDate writes them
};

void PrintTo(const DateCase& c, std::ostream* pos) {
    *pos << c.name;
}

std::string DateText(const LOANTERMS& terms, uint8_t ucMonth, uint16_t usYear, uint8_t ucDay,
                     uint32_t ulRow) {
    char szDate[12];
    std::memset(szDate, 'x', sizeof szDate);
    FormatLoanDate(LoanRowDate(ucMonth, usYear, ucDay, ulRow, terms), kMonths, terms, szDate);
    EXPECT_NE(std::memchr(szDate, '\0', sizeof szDate), nullptr);
    return szDate;
}

class RowDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(RowDateTest, DatesEveryRow) {
    const DateCase& c = GetParam();
    for (std::size_t i = 0; i < c.apszRows.size(); ++i) {
        EXPECT_EQ(DateText(c.terms, c.ucMonth, c.usYear, c.ucDay, static_cast<uint32_t>(i + 1)),
                  c.apszRows[i])
            << "row " << i + 1;
    }
}

const DateCase kDates[] = {
    {"WeeklyAcrossTheYearEnd",
     Terms(52),
     12,
     2026,
     20,
     {"27 Dec 2026", "03 Jan 2027", "10 Jan 2027"}},
    {"WeeklyAtStart", Terms(52, 0, true), 3, 2027, 5, {"05 Mar 2027", "12 Mar 2027"}},
    {"BiweeklyAcrossYearEndAndLeapDay",
     Terms(26),
     12,
     2027,
     25,
     {"08 Jan 2028", "22 Jan 2028", "05 Feb 2028", "19 Feb 2028", "04 Mar 2028"}},
    {"BiweeklyOverTheLeapDay", Terms(26), 2, 2028, 15, {"29 Feb 2028", "14 Mar 2028"}},
    {"SemiMonthlyFromThe1stAtEnd",
     Terms(24),
     1,
     2027,
     1,
     {"15 Jan 2027", "01 Feb 2027", "15 Feb 2027"}},
    {"SemiMonthlyFromThe1stAtStart",
     Terms(24, 0, true),
     1,
     2027,
     1,
     {"01 Jan 2027", "15 Jan 2027", "01 Feb 2027"}},
    {"SemiMonthlyFromThe7thAtEnd", Terms(24), 1, 2027, 7, {"15 Jan 2027", "01 Feb 2027"}},
    {"SemiMonthlyFromThe7thAtStart",
     Terms(24, 0, true),
     1,
     2027,
     7,
     {"15 Jan 2027", "01 Feb 2027"}},
    {"SemiMonthlyFromThe15thAtEnd", Terms(24), 1, 2027, 15, {"01 Feb 2027", "15 Feb 2027"}},
    {"SemiMonthlyFromThe15thAtStart",
     Terms(24, 0, true),
     1,
     2027,
     15,
     {"15 Jan 2027", "01 Feb 2027"}},
    {"SemiMonthlyFromThe20thAtEnd", Terms(24), 12, 2027, 20, {"01 Jan 2028", "15 Jan 2028"}},
    {"SemiMonthlyFromThe20thAtStart",
     Terms(24, 0, true),
     12,
     2027,
     20,
     {"01 Jan 2028", "15 Jan 2028"}},
    {"QuarterlyFromTheLastOfJanuary",
     Terms(4),
     1,
     2027,
     31,
     {"30 Apr 2027", "31 Jul 2027", "31 Oct 2027", "31 Jan 2028"}},
    {"QuarterlyAtStart", Terms(4, 0, true), 1, 2027, 31, {"31 Jan 2027", "30 Apr 2027"}},
    {"HalfYearlyFromTheLastOfAugust", Terms(2), 8, 2027, 31, {"29 Feb 2028", "31 Aug 2028"}},
    {"YearlyFromTheLeapDay",
     Terms(1),
     2,
     2028,
     29,
     {"28 Feb 2029", "28 Feb 2030", "28 Feb 2031", "29 Feb 2032"}},
    {"StartDayPastTheMonthsEnd", Terms(52), 2, 2027, 31, {"07 Mar 2027"}},
    {"MonthlyAtStart", Terms(12, 0, true), 11, 2027, 9, {"Nov 2027", "Dec 2027", "Jan 2028"}},
    {"FiveDigitYear", Terms(52), 12, 65535, 18, {"25 Dec65535", "01 Jan    0"}},
};

INSTANTIATE_TEST_SUITE_P(Terms, RowDateTest, testing::ValuesIn(kDates),
                         [](const testing::TestParamInfo<DateCase>& param) {
                             return std::string(param.param.name);
                         });

// Monthly rows at the end are dated exactly as the default schedule dates them, from every kind
// of start month.
TEST(RowDates, MonthlyAtTheEndFollowFirstRowDate) {
    for (const uint8_t ucStart : {0, 1, 12, 13, 200}) {
        unsigned uMonth;
        uint16_t usYear;
        FirstRowDate(ucStart, 2027, &uMonth, &usYear);
        for (uint32_t ulRow = 1; ulRow <= 30; ++ulRow) {
            char szOld[12];
            FormatRowDate(kMonths, uMonth, usYear, szOld);
            EXPECT_EQ(DateText(LOAN_TERMS_MONTHLY, ucStart, 2027, 17, ulRow), szOld)
                << "start month " << int{ucStart} << ", row " << ulRow;
            NextRowDate(&uMonth, &usYear);
        }
    }
}

// A balloon due a period after the last payment at the start has a row of its own, dated a
// period after the last payment's.
TEST(RowDates, BalloonRowAtStartFallsAPeriodAfterTheLastPayment) {
    const LOANTERMS terms = Terms(26, 0, true, 0, 500);
    const LOANRESULT res = SolveLoan(1000, 5, 3, 0, kPay, terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const std::vector<SCHEDULEROW> rows = RowsOf(res, terms, 1, 2027, 1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_STREQ(rows[0].szDate, "01 Jan 2027");
    EXPECT_STREQ(rows[2].szDate, "29 Jan 2027");
    EXPECT_STREQ(rows[3].szDate, "12 Feb 2027");
    EXPECT_STREQ(rows[3].szRemaining, "0.00");
}

} // namespace

// ---- edges of the terms ------------------------------------------------------------------

// Interest-only payments at the start: the first falls on the day the loan is made and pays no
// interest, the others a period's interest on the principal.
// The one list of frequencies: each is valid terms, has tamrix-calc's word, and only biweekly
// and weekly can be accelerated; no other count of payments a year is any of these.
TEST(TermsEdges, TheFrequenciesAreTheOnesEveryPartKnows) {
    for (unsigned u = 0; u <= 400; ++u) {
        const uint16_t usPerYear = static_cast<uint16_t>(u);
        bool fListed = false;
        for (const uint16_t usListed : kLoanFrequencies) {
            fListed = fListed || usListed == usPerYear;
        }
        LOANTERMS terms;
        terms.usPaymentsPerYear = usPerYear;
        EXPECT_EQ(LoanTermsAreValid(terms), fListed) << u;
        EXPECT_EQ(FrequencyWord(usPerYear) != nullptr, fListed) << u;
        EXPECT_EQ(LoanCanAccelerate(usPerYear), u == 26 || u == 52) << u;
        if (fListed) {
            uint16_t usBack = 0;
            ASSERT_TRUE(FrequencyOfWord(FrequencyWord(usPerYear), &usBack)) << u;
            EXPECT_EQ(usBack, usPerYear);
            terms.fAccelerated = true;
            EXPECT_EQ(SolveLoan(100000, 6, 520, 0, kPay, terms).outcome,
                      LoanCanAccelerate(usPerYear) ? LoanOutcome::computed
                                                   : LoanOutcome::acceleratedDoesNotFit)
                << u;
        }
    }
}

TEST(TermsEdges, FirstInterestOnlyPaymentAtStartPaysNoInterest) {
    const LOANTERMS terms = Terms(12, 0, true, 3);
    const LOANRESULT res = SolveLoan(120000, 6, 24, 0, kPay, terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const std::vector<SCHEDULEROW> rows = RowsOf(res, terms);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_STREQ(rows[0].szInterest, "0.00");
    EXPECT_STREQ(rows[0].szPrincipal, "0.00");
    EXPECT_STREQ(rows[1].szInterest, "600.00");
    EXPECT_STREQ(rows[2].szInterest, "600.00");
    EXPECT_STREQ(rows[2].szRemaining, "120000.00");
    EXPECT_STREQ(rows[3].szInterest, "600.00");
    EXPECT_STRNE(rows[3].szRemaining, "120000.00");
    EXPECT_STREQ(rows.back().szRemaining, "0.00");
}

// A zero rate under every frequency, compounding, timing, interest-only count and balloon: the
// payment is (P - B) / (N - K), every target round-trips (amounts that divide exactly, so that the
// payments add up to the principal), and the schedule ends at 0.00.
TEST(TermsEdges, ZeroRateUnderEveryTerm) {
    for (const uint16_t usPerYear : kLoanFrequencies) {
        for (const uint16_t usCompounding : kausCompounding) {
            for (const bool fAtStart : {false, true}) {
                for (const uint32_t ulOnly : {0u, 6u}) {
                    for (const double dBalloon : {0.0, 2400.0}) {
                        const LOANTERMS terms =
                            Terms(usPerYear, usCompounding, fAtStart, ulOnly, dBalloon);
                        SCOPED_TRACE(testing::Message()
                                     << usPerYear << " " << usCompounding << " " << fAtStart << " "
                                     << ulOnly << " " << dBalloon);
                        const LOANRESULT pay = SolveLoan(14400, 0, 30, 0, kPay, terms);
                        ASSERT_EQ(pay.outcome, LoanOutcome::computed);
                        EXPECT_EQ(pay.dRate, 0.0);
                        EXPECT_EQ(pay.dPayment, (14400 - dBalloon) / (30 - ulOnly));
                        ExpectRepaid(pay, terms, "payment");
                        const LOANRESULT prin = SolveLoan(0, 0, 30, pay.dPayment, kPrin, terms);
                        ASSERT_EQ(prin.outcome, LoanOutcome::computed);
                        EXPECT_EQ(Amount(prin.dPrincipal), "14400.00");
                        const LOANRESULT months =
                            SolveLoan(14400, 0, 0, pay.dPayment, kMonthsTarget, terms);
                        ASSERT_EQ(months.outcome, LoanOutcome::computed);
                        EXPECT_EQ(months.dMonths, 30);
                        ExpectRepaid(months, terms, "months");
                        const LOANRESULT rate = SolveLoan(14400, 0, 30, pay.dPayment, kRate, terms);
                        ASSERT_EQ(rate.outcome, LoanOutcome::computed);
                        EXPECT_EQ(rate.dApr, 0.0);
                        EXPECT_EQ(rate.dRate, 0.0);
                    }
                }
            }
        }
    }
}

// Negative rates above each compounding's minimum are loans like any other.
TEST(TermsEdges, NegativeRatesAboveTheMinimumRepay) {
    for (const uint16_t usCompounding : kausCompounding) {
        const LOANTERMS terms = Terms(12, usCompounding);
        const double dMin = LoanMinApr(terms);
        for (const double dApr : {-3.0, -50.0, -99.0}) {
            SCOPED_TRACE(testing::Message() << usCompounding << " " << dApr);
            ASSERT_GT(dApr, dMin);
            const LOANRESULT pay = SolveLoan(100000, dApr, 120, 0, kPay, terms);
            ASSERT_EQ(pay.outcome, LoanOutcome::computed);
            EXPECT_LT(pay.dRate, 0.0);
            EXPECT_LT(pay.dPayment, 100000.0 / 120);
            ExpectRepaid(pay, terms, "payment");
        }
        if (usCompounding != LOAN_COMPOUND_CONTINUOUS) {
            EXPECT_EQ(SolveLoan(100000, dMin, 120, 0, kPay, terms).outcome, LoanOutcome::notALoan);
        }
    }
    EXPECT_EQ(LoanMinApr(LOAN_TERMS_MONTHLY), LOAN_MIN_APR);
    EXPECT_EQ(LoanMinApr(Terms(12, LOAN_COMPOUND_SEMIANNUAL)), -200.0);
    EXPECT_EQ(LoanMinApr(Terms(26)), -2600.0);
    // An accelerated loan's monthly payment is at the monthly rate.
    EXPECT_EQ(LoanMinApr(Terms(26, 0, false, 0, 0, true)), -1200.0);
    EXPECT_EQ(LoanMinApr(Terms(52, LOAN_COMPOUND_QUARTERLY, false, 0, 0, true)), -400.0);
}

// A rate a payment at the start can only approach: the first payment nearly the principal.
TEST(TermsEdges, RateOfAFirstPaymentNearlyThePrincipalIsFinite) {
    const LOANTERMS terms = Terms(12, 0, true);
    const LOANRESULT res = SolveLoan(1000, 0, 12, 999, kRate, terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    // After the first payment 1.00 is owed, and eleven payments of 999 are worth 999 / r at
    // such a rate.
    EXPECT_NEAR(res.dRate, 999.0, 1e-9);
    ExpectRepaid(res, terms, "rate");
}

// The months target after interest-only payments and with a balloon: K + ceil(n) payments.
TEST(TermsEdges, MonthsTargetCountsTheInterestOnlyPaymentsAndRoundsTheRestUp) {
    // Zero rate: 10 repaying payments exactly, 10.5 rounded up to 11.
    EXPECT_EQ(SolveLoan(12000, 0, 0, 1000, kMonthsTarget, Terms(12, 0, false, 5, 2000)).dMonths,
              15);
    EXPECT_EQ(SolveLoan(12500, 0, 0, 1000, kMonthsTarget, Terms(12, 0, true, 5, 2000)).dMonths, 16);
    const LOANTERMS terms = Terms(12, 0, false, 12, 50000);
    const LOANRESULT pay = SolveLoan(200000, 6, 132, 0, kPay, terms);
    ASSERT_EQ(pay.outcome, LoanOutcome::computed);
    const LOANRESULT months = SolveLoan(200000, 6, 0, pay.dPayment + 0.01, kMonthsTarget, terms);
    ASSERT_EQ(months.outcome, LoanOutcome::computed);
    EXPECT_EQ(months.dMonths, 132);
    ExpectRepaid(months, terms, "months");
}

// A balloon row at the start fits below the table's limit.
TEST(TermsEdges, BalloonRowAtStartFitsTheTableAtItsLimit) {
    const LOANTERMS terms = Terms(52, 0, true, 0, 1000);
    const LOANRESULT res = SolveLoan(100000, 2, 65534, 0, kPay, terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    EXPECT_EQ(LoanRowCount(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, terms), 65535u);
    ExpectRepaid(res, terms, "payment");
}

// Amounts that overflow under terms are refused, never shown as infinities.
TEST(TermsEdges, OverflowIsRefused) {
    EXPECT_EQ(SolveLoan(1.7e308, 6, 360, 0, kPay, Terms(12, 0, false, 12)).outcome,
              LoanOutcome::noFiniteResult);
    EXPECT_EQ(SolveLoan(1e308, 6, 360, 0, kPay, Terms(12, 0, false, 0, 1.7e308)).outcome,
              LoanOutcome::noFiniteResult);
    EXPECT_EQ(SolveLoan(0, 1e6, 360, 1e300, kPrin, Terms(12, kCont)).outcome,
              LoanOutcome::noFiniteResult);
    EXPECT_EQ(SolveLoan(1e-10, 0, 2, 1e300, kRate, Terms(12, 0, false, 0, 1)).outcome,
              LoanOutcome::noFiniteResult);
}

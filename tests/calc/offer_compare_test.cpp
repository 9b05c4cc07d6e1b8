// Offers side by side and the refinance break-even: one table of comparisons and refinances
// against the independent reference script, the refusals, the horizon, and the offer's target
// playing no part in a refinance.
#include "calc/offer_compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An offer in the reference script's words: the APR's text, the payments, the costs; the
// principal typed (or the price less a down payment) and the payment as the target.
OFFER Offer(const char* pszName, double dPrincipal, const char* pszApr, double dMonths,
            const LOANCOSTS& costs = {}) {
    OFFER offer;
    offer.strName = pszName;
    offer.adValue[LOAN_TARGET_PRINCIPAL] = dPrincipal;
    offer.adValue[LOAN_TARGET_APR] = std::stod(pszApr);
    offer.adValue[LOAN_TARGET_MONTHS] = dMonths;
    offer.adValue[LOAN_TARGET_PAYMENT] = 0.0;
    offer.target = LOAN_TARGET_PAYMENT;
    offer.strApr = pszApr;
    offer.terms = LOAN_TERMS_MONTHLY;
    offer.costs = costs;
    offer.ucStartMonth = 3;
    offer.usStartYear = 2027;
    offer.ucStartDay = 1;
    return offer;
}

std::string Cents(int64_t ll) {
    char sz[32];
    const uint64_t ullMag = ll < 0 ? 0 - static_cast<uint64_t>(ll) : static_cast<uint64_t>(ll);
    std::snprintf(sz, sizeof sz, "%s%llu.%02llu", ll < 0 ? "-" : "",
                  static_cast<unsigned long long>(ullMag / 100),
                  static_cast<unsigned long long>(ullMag % 100));
    return sz;
}

std::string Month(uint32_t ulMonth) {
    return ulMonth == OFFER_NO_MONTH ? "none" : std::to_string(ulMonth);
}

// A comparison as the reference script prints it.
std::string ComparisonLine(const char* pszName, const OFFERCOMPARISON& cmp) {
    std::string str = std::string(pszName) + "|" + std::to_string(cmp.ulHorizon) + "|";
    for (std::size_t i = 0; i < cmp.aOffers.size(); ++i) {
        const OFFERFIGURES& f = cmp.aOffers[i];
        str += i == 0 ? "" : ";";
        for (const int64_t ll : {f.llPrincipal, f.llPayment, f.llFirstTotal, f.llPointsAndFees,
                                 f.llClosingCosts, f.llInFiveYears, f.llCostToHorizon}) {
            str += Cents(ll) + " ";
        }
        str += Month(f.ulCheaperFrom);
    }
    return str;
}

// A refinance as the reference script prints it.
std::string RefinanceLine(const char* pszName, const REFINANCE& r) {
    std::string str = std::string(pszName) + "|";
    for (const int64_t ll :
         {r.llBalance, r.llOldPayment, r.llNewPayment, r.llMonthlySaving, r.llClosingCosts}) {
        str += Cents(ll) + " ";
    }
    return str + Month(r.ulBreakEvenSimple) + " " + Month(r.ulBreakEvenFull) + " " +
           std::to_string(r.ulMonthsCompared) + " " + Cents(r.llInterestLeftOld) + " " +
           Cents(r.llInterestLeftNew);
}

// The offers of offer_compare_reference.py.
const OFFER kPar =
    Offer("Par", 300000, "7", 360, LOANCOSTS{.dLenderFees = 1200, .dOtherCosts = 2500});
const OFFER kTwoPoints = Offer("Two points", 300000, "6.5", 360,
                               LOANCOSTS{.dPoints = 2, .dLenderFees = 1200, .dOtherCosts = 2500});
const OFFER kCredit = Offer("Lender credit", 300000, "7.375", 360,
                            LOANCOSTS{.dPoints = -1, .dLenderFees = 1200, .dOtherCosts = 2500});
const OFFER kDearer =
    Offer("Dearer fees", 300000, "7", 360, LOANCOSTS{.dLenderFees = 2200, .dOtherCosts = 2500});

const OFFER kTwentyDown = Offer("20 % down", 0, "6.75", 360,
                                LOANCOSTS{.dPrice = 400000,
                                          .fDown = true,
                                          .dDown = 80000,
                                          .dLenderFees = 1000,
                                          .dTax = 4800,
                                          .dInsurance = 1500});
const OFFER kTenDownMi = Offer("10 % down", 0, "6.5", 360,
                               LOANCOSTS{.dPrice = 400000,
                                         .fDown = true,
                                         .dDown = 40000,
                                         .dLenderFees = 1000,
                                         .dMiRate = 0.5,
                                         .dTax = 4800,
                                         .dInsurance = 1500});
const OFFER kFifteenYear = Offer("15 years", 0, "6", 180,
                                 LOANCOSTS{.dPrice = 400000,
                                           .fDown = true,
                                           .dDown = 80000,
                                           .dLenderFees = 1000,
                                           .dPrepaidInterest = 420});

struct CompareCase {
    const char* name;
    std::vector<OFFER> aOffers;
    uint32_t ulHorizon; // 0: the shortest term
    const char* pszExpected;
};

struct RefinanceCase {
    const char* name;
    OFFER current;
    uint32_t ulAt;
    OFFER offer;
    const char* pszExpected;
};

void PrintTo(const CompareCase& c, std::ostream* pos) {
    *pos << c.name;
}
void PrintTo(const RefinanceCase& c, std::ostream* pos) {
    *pos << c.name;
}

// The cases of offer_compare_reference.py, in its order and with its names; the expected lines
// are its output, pasted (OfferReference.ScriptPrintsTheTablesFigures keeps them so).
//   PointsForRate: two points buy half a percent, cheaper from payment 48; a lender credit is
//     cheaper for some years and dearer again before the horizon (none); higher fees never
//     cheaper (none).
//   PointsForRateIn24: the same at 24 payments: only the credit is cheaper, from payment 1.
//   DownPaymentAndTerm: 10 % down with mortgage insurance to 78 % (escrow in the first total
//     only), and a 15-year loan, whose term is the horizon.
const std::vector<CompareCase> kCompareCases = {
    {"PointsForRate",
     {kPar, kTwoPoints, kCredit, kDearer},
     0,
     "PointsForRate|360|300000.00 1995.91 1995.91 1200.00 3700.00 123454.60 722224.05 none;"
     "300000.00 1896.20 1896.20 7200.00 9700.00 123472.00 692336.71 48;"
     "300000.00 2072.03 2072.03 -1800.00 700.00 125021.80 746624.83 none;"
     "300000.00 1995.91 1995.91 2200.00 4700.00 124454.60 723224.05 none"},
    {"PointsForRateIn24",
     {kPar, kTwoPoints, kCredit, kDearer},
     24,
     "PointsForRateIn24|24|300000.00 1995.91 1995.91 1200.00 3700.00 123454.60 345286.60 none;"
     "300000.00 1896.20 1896.20 7200.00 9700.00 123472.00 348278.00 none;"
     "300000.00 2072.03 2072.03 -1800.00 700.00 125021.80 344544.76 1;"
     "300000.00 1995.91 1995.91 2200.00 4700.00 124454.60 346286.60 none"},
    {"DownPaymentAndTerm",
     {kTwentyDown, kTenDownMi, kFifteenYear},
     0,
     "DownPaymentAndTerm|180|320000.00 2075.51 2600.51 1000.00 1000.00 125530.60 689138.29 none;"
     "360000.00 2275.44 2950.44 1000.00 1000.00 146526.40 728143.68 none;"
     "320000.00 2700.34 2700.34 1000.00 1420.00 163440.40 567481.68 3"},
};

//   FromPayment0: the whole loan refinanced at once.
//   AfterPayment60: the balance after five years, the current loan's mortgage insurance in its
//     payment and dropped by the new one, the offer's down payment ignored.
//   ShorterTerm: a 15-year loan costs more a month (no simple break-even) but less in all.
//   LongerNeverPays: a lower payment over a longer term: a simple break-even, no full one.
const std::vector<RefinanceCase> kRefinanceCases = {
    {"FromPayment0", Offer("Current", 250000, "7.5", 360), 0,
     Offer("Refinance", 250000, "6.25", 360,
           LOANCOSTS{.dPoints = 1, .dLenderFees = 1500, .dOtherCosts = 1800}),
     "FromPayment0|250000.00 1748.04 1539.29 208.75 5800.00 28 23 360 379289.78 304147.71"},
    {"AfterPayment60",
     Offer("Current", 0, "7", 360,
           LOANCOSTS{.dPrice = 340000, .fDown = true, .dDown = 40000, .dMiRate = 0.5}),
     60,
     Offer("Refinance", 0, "5.75", 360,
           LOANCOSTS{.dPrice = 340000,
                     .fDown = true,
                     .dDown = 40000,
                     .dPoints = 0.5,
                     .dLenderFees = 2000,
                     .dOtherCosts = 2500}),
     "AfterPayment60|282394.53 2120.91 1647.98 472.93 5911.97 13 15 300 316374.92 310876.16"},
    {"ShorterTerm", Offer("Current", 200000, "6.5", 360), 36,
     Offer("Refinance", 200000, "5.5", 180, LOANCOSTS{.dLenderFees = 2500, .dOtherCosts = 1500}),
     "ShorterTerm|192834.30 1264.14 1575.62 -311.48 4000.00 none 22 180 216742.48 90776.45"},
    {"LongerNeverPays", Offer("Current", 150000, "5", 360), 120,
     Offer("Refinance", 150000, "5.25", 360, LOANCOSTS{.dLenderFees = 3000}),
     "LongerNeverPays|122013.60 805.23 673.76 131.47 3000.00 23 none 240 71244.07 120543.26"},
};

// ---- against the reference script ----------------------------------------------------------

class OfferCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(OfferCompareTest, MatchesTheReference) {
    const CompareCase& c = GetParam();
    const OFFERCOMPARISON cmp = CompareOffers(c.aOffers.data(), c.aOffers.size(), c.ulHorizon);
    ASSERT_EQ(cmp.aOffers.size(), c.aOffers.size());
    for (const OFFERFIGURES& f : cmp.aOffers) {
        ASSERT_EQ(f.outcome, OfferOutcome::ok);
    }
    EXPECT_EQ(ComparisonLine(c.name, cmp), c.pszExpected);

    for (const OFFERFIGURES& f : cmp.aOffers) {
        // The whole term costs the total of payments (which holds the closing costs) and the
        // down payment; before any payment, the home and the closing costs.
        EXPECT_EQ(OfferCostTo(f, f.ulRows), f.figures.llTotalOfPayments + f.llDownPayment);
        EXPECT_EQ(OfferCostTo(f, 0), f.llClosingCosts + f.llDownPayment + f.llPrincipal);
        EXPECT_EQ(OfferCostTo(f, f.ulRows + 100), OfferCostTo(f, f.ulRows));
        // The figures are the disclosed ones.
        EXPECT_EQ(f.dDisclosedApr, f.figures.dDisclosedApr);
        EXPECT_EQ(f.dAprc, f.figures.dAprc);
        EXPECT_EQ(f.llInFiveYears, f.figures.llInFiveYears);
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferCompareTest, testing::ValuesIn(kCompareCases),
                         [](const testing::TestParamInfo<CompareCase>& param) {
                             return std::string(param.param.name);
                         });

class OfferRefinanceTest : public testing::TestWithParam<RefinanceCase> {};

TEST_P(OfferRefinanceTest, MatchesTheReference) {
    const RefinanceCase& c = GetParam();
    const REFINANCE r = ComputeRefinance(c.current, c.ulAt, c.offer);
    ASSERT_EQ(r.outcome, RefinanceOutcome::ok);
    EXPECT_EQ(RefinanceLine(c.name, r), c.pszExpected);
    // The new loan is the balance, with the offer's rate, term and closing costs, no down
    // payment.
    EXPECT_EQ(r.refinanced.llPrincipal, r.llBalance);
    EXPECT_EQ(r.refinanced.llDownPayment, 0);
    EXPECT_EQ(r.refinanced.dApr, r.offer.res.dApr);
    EXPECT_EQ(r.refinanced.res.dMonths, r.offer.res.dMonths);
}

INSTANTIATE_TEST_SUITE_P(Refinances, OfferRefinanceTest, testing::ValuesIn(kRefinanceCases),
                         [](const testing::TestParamInfo<RefinanceCase>& param) {
                             return std::string(param.param.name);
                         });

// The tables above hold what the reference script prints, line for line.
TEST(OfferReference, ScriptPrintsTheTablesFigures) {
    const std::string strCommand =
        "python3 " TAMRIX_SOURCE_DIR "/tests/calc/offer_compare_reference.py 2>&1";
    FILE* const pfile = ::popen(strCommand.c_str(), "r");
    ASSERT_NE(pfile, nullptr);
    std::string strOut;
    char achBuf[4096];
    for (std::size_t cb; (cb = std::fread(achBuf, 1, sizeof achBuf, pfile)) != 0;) {
        strOut.append(achBuf, cb);
    }
    ASSERT_EQ(::pclose(pfile), 0) << strOut;
    std::string strWant;
    for (const CompareCase& c : kCompareCases) {
        strWant += std::string(c.pszExpected) + "\n";
    }
    for (const RefinanceCase& c : kRefinanceCases) {
        strWant += std::string(c.pszExpected) + "\n";
    }
    EXPECT_EQ(strOut, strWant);
}

// ---- the horizon -------------------------------------------------------------------------

// Past both terms nothing changes: a horizon far beyond them gives the month of the longest
// term, and the last offer's cost is its whole cost.
TEST(OfferHorizon, BeyondEveryTermIsTheWholeLoan) {
    const OFFER aOffers[] = {kPar, kTwoPoints, kCredit};
    OFFERCOMPARISON cmp = CompareOffers(aOffers, 3, 0);
    const uint32_t ulCheaper = cmp.aOffers[1].ulCheaperFrom;
    CompareAtHorizon(&cmp, OFFER_NO_MONTH - 1);
    EXPECT_EQ(cmp.ulHorizon, OFFER_NO_MONTH - 1);
    EXPECT_EQ(cmp.aOffers[1].ulCheaperFrom, ulCheaper);
    EXPECT_EQ(cmp.aOffers[2].llCostToHorizon, cmp.aOffers[2].allCost.back());
    // Back to the default: the shortest term.
    CompareAtHorizon(&cmp, 0);
    EXPECT_EQ(cmp.ulHorizon, 360u);
}

// A horizon of one payment: cheaper from payment 1 exactly when cheaper at payment 1.
TEST(OfferHorizon, OnePayment) {
    const OFFER aOffers[] = {kPar, kCredit, kDearer};
    const OFFERCOMPARISON cmp = CompareOffers(aOffers, 3, 1);
    EXPECT_EQ(cmp.aOffers[0].ulCheaperFrom, OFFER_NO_MONTH);
    EXPECT_EQ(cmp.aOffers[1].ulCheaperFrom, 1u);
    EXPECT_EQ(cmp.aOffers[2].ulCheaperFrom, OFFER_NO_MONTH);
}

// Offers of other frequencies stand beside the first payment by payment: a biweekly offer's
// 780 payments make no horizon beyond the monthly offer's 360.
TEST(OfferHorizon, PaymentByPaymentAcrossFrequencies) {
    OFFER biweekly = Offer("Biweekly", 300000, "7", 780);
    biweekly.terms.usPaymentsPerYear = 26;
    const OFFER aOffers[] = {kPar, biweekly};
    const OFFERCOMPARISON cmp = CompareOffers(aOffers, 2, 0);
    ASSERT_EQ(cmp.aOffers[1].outcome, OfferOutcome::ok);
    EXPECT_EQ(cmp.aOffers[1].ulRows, 780u);
    EXPECT_EQ(cmp.ulHorizon, 360u);
    // Its payment 360 (under 14 years in) still owes most of the loan.
    EXPECT_EQ(cmp.aOffers[1].llCostToHorizon, OfferCostTo(cmp.aOffers[1], 360));
    EXPECT_GT(cmp.aOffers[1].allBalance[359], 15000000);
}

// ---- refusals ------------------------------------------------------------------------------

TEST(OfferRefusals, EachOfferSaysWhy) {
    OFFER costs = kPar;
    costs.costs.dLenderFees = -5;
    OFFER principal = kTwentyDown;
    principal.target = LOAN_TARGET_PRINCIPAL;
    principal.adValue[LOAN_TARGET_PAYMENT] = 2000;
    OFFER loan = kPar;
    loan.adValue[LOAN_TARGET_MONTHS] = 0;
    const OFFER aOffers[] = {kPar, costs, principal, loan, kTwoPoints};
    const OFFERCOMPARISON cmp = CompareOffers(aOffers, 5, 0);
    EXPECT_EQ(cmp.aOffers[1].outcome, OfferOutcome::costsRefused);
    EXPECT_EQ(cmp.aOffers[1].check.field, LoanCostField::lenderFees);
    EXPECT_EQ(cmp.aOffers[2].outcome, OfferOutcome::principalTarget);
    EXPECT_EQ(cmp.aOffers[3].outcome, OfferOutcome::loanRefused);
    EXPECT_NE(cmp.aOffers[3].res.outcome, LoanOutcome::computed);
    // The offers that are computed are compared as without the others.
    EXPECT_EQ(cmp.aOffers[4].outcome, OfferOutcome::ok);
    EXPECT_EQ(cmp.aOffers[4].ulCheaperFrom, 48u);
    EXPECT_EQ(cmp.ulHorizon, 360u);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(cmp.aOffers[i].ulCheaperFrom, OFFER_NO_MONTH) << i;
    }
}

// Without a first offer to measure against, no offer is cheaper than it.
TEST(OfferRefusals, FirstOfferRefused) {
    OFFER first = kPar;
    first.adValue[LOAN_TARGET_APR] = -1300;
    first.strApr = "-1300";
    const OFFER aOffers[] = {first, kTwoPoints};
    const OFFERCOMPARISON cmp = CompareOffers(aOffers, 2, 0);
    EXPECT_EQ(cmp.aOffers[0].outcome, OfferOutcome::loanRefused);
    EXPECT_EQ(cmp.ulHorizon, 360u);
    EXPECT_EQ(cmp.aOffers[1].ulCheaperFrom, OFFER_NO_MONTH);
    EXPECT_EQ(CompareOffers(nullptr, 0, 0).ulHorizon, 0u);
}

TEST(OfferRefusals, RefinanceSaysWhichLoan) {
    const OFFER offer = kRefinanceCases[0].offer;
    const OFFER current = kRefinanceCases[0].current;
    OFFER bad = kPar;
    bad.costs.dPoints = 100;
    EXPECT_EQ(ComputeRefinance(bad, 0, offer).outcome, RefinanceOutcome::currentRefused);
    EXPECT_EQ(ComputeRefinance(current, 0, bad).outcome, RefinanceOutcome::offerRefused);
    // After the last payment nothing is owed; before it, the last payment's balance is.
    EXPECT_EQ(ComputeRefinance(current, 360, offer).outcome, RefinanceOutcome::nothingOwed);
    const REFINANCE last = ComputeRefinance(current, 359, offer);
    ASSERT_EQ(last.outcome, RefinanceOutcome::ok);
    EXPECT_EQ(last.ulMonthsCompared, 1u);
    EXPECT_EQ(last.llBalance, last.current.allBalance[358]);
}

// The refinance's default, the next payment from today: the payments dated on or before
// today are made. The offer starts in March 2027, so its first payment is April 2027's.
TEST(OfferRefinanceAt, PaymentsDueByToday) {
    const struct {
        LOANDATE today;
        uint32_t ulDue;
    } aCases[] = {
        {{2027, 3, 31}, 0}, {{2027, 4, 1}, 1},     {{2027, 4, 30}, 1},  {{2028, 3, 15}, 12},
        {{2028, 4, 1}, 13}, {{2056, 12, 31}, 357}, {{2057, 3, 1}, 360}, {{2200, 1, 1}, 360},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(OfferPaymentsDueBy(kPar, 360, c.today), c.ulDue)
            << c.today.usYear << "-" << int{c.today.ucMonth} << "-" << int{c.today.ucDay};
    }
    // Biweekly rows every 14 days from the start day, 1 March 2027: the first on 15 March.
    OFFER biweekly = kPar;
    biweekly.terms.usPaymentsPerYear = 26;
    EXPECT_EQ(OfferPaymentsDueBy(biweekly, 780, {2027, 3, 14}), 0u);
    EXPECT_EQ(OfferPaymentsDueBy(biweekly, 780, {2027, 3, 15}), 1u);
    EXPECT_EQ(OfferPaymentsDueBy(biweekly, 780, {2027, 3, 29}), 2u);
}

// ---- the offer's target ----------------------------------------------------------------

// The new loan's payment is solved from the balance whatever the offer solved: an offer typed
// by its payment (the principal its target) or by its principal and payment (the number of
// payments its target) refinances as the same offer typed by its principal and APR.
TEST(OfferRefinanceTarget, PaymentSolvedWhateverTheTarget) {
    const RefinanceCase& c = kRefinanceCases[1];
    const REFINANCE want = ComputeRefinance(c.current, c.ulAt, c.offer);
    ASSERT_EQ(want.outcome, RefinanceOutcome::ok);

    OFFER byPayment = c.offer;
    byPayment.costs.fDown = false; // a down payment would make the principal
    byPayment.target = LOAN_TARGET_PRINCIPAL;
    byPayment.adValue[LOAN_TARGET_PAYMENT] = 1500;
    OFFER byMonths = c.offer;
    byMonths.target = LOAN_TARGET_MONTHS;
    // A payment a cent above the offer's own, so that its number of payments rounds up to 360.
    byMonths.adValue[LOAN_TARGET_PAYMENT] = want.offer.res.dPayment + 0.01;
    // The offer's own principal plays no part: one of a unit, which its closing costs
    // would leave no amount financed, refinances the balance as well.
    OFFER byUnit = c.offer;
    byUnit.costs.fDown = false;
    byUnit.adValue[LOAN_TARGET_PRINCIPAL] = 1;
    EXPECT_EQ(ComputeOffer(byUnit).outcome, OfferOutcome::figuresFailed);
    for (const OFFER& offer : {byPayment, byMonths, byUnit}) {
        const REFINANCE r = ComputeRefinance(c.current, c.ulAt, offer);
        ASSERT_EQ(r.outcome, RefinanceOutcome::ok) << offer.target;
        EXPECT_EQ(RefinanceLine(c.name, r), c.pszExpected) << offer.target;
    }
}

} // namespace

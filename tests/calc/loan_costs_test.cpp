// A home loan's costs: the published examples of a disclosed APR and APRC, the figures of a
// table of loans against the independent reference script, the faults of the costs, and a
// loan with no costs keeping its own rate.
#include "calc/loan_costs.h"
#include "calc/solve_loan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds the terms of one table row from the few settings the rows vary. usCompounding is not
// among them; the test that needs another compounding sets it on its own copy of kMonthly.
LOANTERMS Terms(uint16_t usPerYear, bool fAtStart = false, uint32_t ulInterestOnly = 0,
                double dBalloon = 0.0, bool fAccelerated = false) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPerYear;
    terms.fAtStart = fAtStart;
    terms.ulInterestOnly = ulInterestOnly;
    terms.dBalloon = dBalloon;
    terms.fAccelerated = fAccelerated;
    return terms;
}

// Stands above kCostCases because the rows of that table copy it while the table is built, and
// objects of one source file are initialised in the order they are defined.
const LOANTERMS kMonthly = LOAN_TERMS_MONTHLY;

// The loan as the program computes it: the base loan (typed, or price - down), the principal
// with a financed premium, the payment solved under the terms.
struct LOAN {
    // Kept beside the plan because the plan's principal already holds a financed premium, and
    // ComputeLoanCostFigures takes both amounts. In the UpfrontPremium row they are 241250.00 and
    // 245471.88.
    double dBase;
    PLANLOAN plan;
};

// Goes from base amount to financed principal to solved payment, each step feeding the next. For
// the MiTo78 row the typed 0 is replaced by 300000 - 50000 = 250000, no premium is added, and
// SolveLoan finds the payment of 1342.05 that the schedule then uses.
LOAN SolvedLoan(double dTyped, double dApr, double dMonths, const LOANTERMS& terms,
                const LOANCOSTS& costs) {
    // When the costs carry a down payment the typed amount is ignored, which is why such rows can
    // pass 0 for it.
    const double dBase = LoanBaseAmount(dTyped, costs);
    // The 0 after dMonths stands in the payment's place, since LOAN_TARGET_PAYMENT makes the
    // payment the unknown.
    const LOANRESULT res = SolveLoan(LoanFinancedPrincipal(dBase, costs), dApr, dMonths, 0,
                                     LOAN_TARGET_PAYMENT, terms);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns a LOAN. After a failure here the plan is still
    // built from whatever SolveLoan gave back.
    EXPECT_EQ(res.outcome, LoanOutcome::computed);
    // The inner braces fill PLANLOAN by position, so a field added or moved there must be matched
    // here and in the Appendix J test, which builds its plan the same way.
    return {dBase,
            {res.dPrincipal, res.dApr, res.dRate, res.dPayment, res.dMonths, 12, 1998, nullptr,
             terms, 1}};
}

// Shortcut for tests that need only the figures. A test that also compares them with the plan, or
// alters the plan first, calls SolvedLoan and ComputeLoanCostFigures itself.
LOANCOSTFIGURES FiguresOf(double dTyped, double dApr, double dMonths, const LOANTERMS& terms,
                          const LOANCOSTS& costs) {
    const LOAN loan = SolvedLoan(dTyped, dApr, dMonths, terms, costs);
    return ComputeLoanCostFigures(loan.plan, costs, loan.dBase);
}

// Formats with whole numbers only, so no cent can be lost to a double on the way to the text.
// -125500 becomes "-1255.00".
std::string Cents(int64_t ll) {
    char sz[32];
    // The sign is taken off first and printed on its own: -50 / 100 is 0, so a plain division
    // would drop the minus of -0.50. Negating after the cast to unsigned also works for the lowest
    // int64_t, whose magnitude does not fit the signed type.
    const uint64_t ullMag = ll < 0 ? 0 - static_cast<uint64_t>(ll) : static_cast<uint64_t>(ll);
    std::snprintf(sz, sizeof sz, "%s%llu.%02llu", ll < 0 ? "-" : "",
                  static_cast<unsigned long long>(ullMag / 100),
                  static_cast<unsigned long long>(ullMag % 100));
    return sz;
}

// Twelve significant digits with trailing zeros dropped, so a rate of exactly 6 reads "6". This
// must stay the way the script writes its rates, because ExpectedLine is compared with the
// script's output as text.
std::string G12(double d) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.12g", d);
    return sz;
}

// The figures in cents, in the order loan_costs_reference.py prints them.
std::string CentsLine(const LOANCOSTFIGURES& f) {
    // The order is part of the expected texts: moving an entry breaks each pszCents string as well
    // as the match with the script. In the MiTo78 row the finance charge 237224.45 is the total
    // interest 233141.28 plus the mortgage insurance 4083.17.
    const int64_t allAmounts[] = {
        f.llPrincipal,      f.llUpfrontPremium, f.llPoints,
        f.llAmountFinanced, f.llFinanceCharge,  f.llTotalOfPayments,
        f.llTotalInterest,  f.llInFiveYears,    f.llInFiveYearsPrincipal,
        f.llClosingCosts,   f.llCashToClose,
    };
    std::string str;
    for (const int64_t ll : allAmounts) {
        str += Cents(ll) + " ";
    }
    // The tail mixes counts and amounts. For MiTo78 it reads "49 83.33 4083.17 375.00 360": 49
    // payments with insurance of 83.33, together 4083.17, then 375.00 of escrow a payment over 360
    // payments.
    str += std::to_string(f.ulMiPayments) + " " + Cents(f.llMiPerPayment) + " " +
           Cents(f.llMiTotal) + " " + Cents(f.llEscrowPerPayment) + " " +
           std::to_string(f.ulPayments);
    return str;
}

// Writes each span as from-to:principal and interest/mortgage insurance/escrow, joined by
// semicolons with none at the end. The span's llTotal is left out of the text, so
// MatchesTheReference checks it as a sum instead.
std::string SpansLine(const LOANCOSTFIGURES& f) {
    std::string str;
    for (const LOANCOSTSPAN& span : f.aProjected) {
        if (!str.empty()) {
            str += ";";
        }
        str += std::to_string(span.ulFrom) + "-" + std::to_string(span.ulTo) + ":" +
               Cents(span.llPrincipalInterest) + "/" + Cents(span.llMortgageInsurance) + "/" +
               Cents(span.llEscrow);
    }
    return str;
}

// ---- the published examples -------------------------------------------------------------

// The European Commission's first APRC example: 200000 at 6 % over 240 monthly payments, with
// a fee of 2 % paid at closing.
TEST(LoanCostsPublished, EuropeanCommissionAprc) {
    LOANCOSTS costs;
    // 2 % of 200000. Taken off the loan it leaves 196000.00 financed, the 19600000 cents expected
    // below.
    costs.dLenderFees = 4000;
    const LOANCOSTFIGURES f = FiguresOf(200000, 6, 240, kMonthly, costs);
    ASSERT_TRUE(f.fOk);
    // Must come before front(), which is undefined on an empty vector; ASSERT leaves the test
    // here.
    ASSERT_FALSE(f.aProjected.empty());
    EXPECT_EQ(f.aProjected.front().llPrincipalInterest, 143286);
    EXPECT_EQ(f.llAmountFinanced, 19600000);
    // Rounded to the four decimals of the published figure. An exact comparison works because
    // 64344 / 10000 yields the double nearest to 6.4344, which is also what the literal is.
    EXPECT_EQ(std::round(f.dAprc * 10000) / 10000, 6.4344);
    // The US figure of the same stream is i x 12 where the APRC is (1 + i)^12 - 1.
    EXPECT_NEAR(f.dAprc, (std::pow(1 + f.dDisclosedApr / 1200, 12) - 1) * 100, 1e-10);
}

// Regulation Z, Appendix J, first example: 5000 repaid by 24 monthly payments of 230. The
// loan's rate is solved first; with no costs the disclosed APR is that rate.
TEST(LoanCostsPublished, RegulationZAppendixJ) {
    // The 0 is in the rate's place, the unknown this time; the payment of 230 is given.
    const LOANRESULT res = SolveLoan(5000, 0, 24, 230, LOAN_TARGET_APR);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const PLANLOAN loan = {res.dPrincipal, res.dApr, res.dRate, res.dPayment, res.dMonths, 12, 1998,
                           nullptr,        kMonthly, 1};
    const LOANCOSTFIGURES f = ComputeLoanCostFigures(loan, LOANCOSTS{}, 5000);
    ASSERT_TRUE(f.fOk);
    EXPECT_EQ(std::round(f.dDisclosedApr * 100) / 100, 9.69);
    EXPECT_EQ(f.llAmountFinanced, 500000);
    // 24 payments of 230.00, the last settling the cents each month's interest was rounded
    // to (230.02).
    EXPECT_EQ(f.llTotalOfPayments, 24 * 23000 + 2);
    // 5520.02 paid less 5000.00 financed gives a finance charge of 520.02.
    EXPECT_EQ(f.llFinanceCharge, f.llTotalOfPayments - f.llAmountFinanced);

    // A cent of fee goes through the rate solver on the same stream: the APR rises by a
    // hair, so the solver and the loan's own rate agree on the loan.
    LOANCOSTS costs;
    costs.dLenderFees = 0.01;
    const LOANCOSTFIGURES fFee = ComputeLoanCostFigures(loan, costs, 5000);
    ASSERT_TRUE(fFee.fOk);
    EXPECT_GT(fFee.dDisclosedApr, f.dDisclosedApr);
    EXPECT_LT(fFee.dDisclosedApr - f.dDisclosedApr, 1e-3);
}

// The home buyer's month: 250000 at 5 % on a 300000 home with 1 % tax, 1500 a year of
// insurance and 0.4 % mortgage insurance.
TEST(LoanCostsPublished, MonthlyPaymentWithEscrowAndInsurance) {
    LOANCOSTS costs;
    // With fDown left false the price does not replace the typed loan of 250000. It serves here as
    // the base of the tax rate.
    costs.dPrice = 300000;
    costs.dTaxRate = 1;
    costs.dInsurance = 1500;
    costs.dMiRate = 0.4;
    const LOANCOSTFIGURES f = FiguresOf(250000, 5, 360, kMonthly, costs);
    ASSERT_TRUE(f.fOk);
    ASSERT_FALSE(f.aProjected.empty());
    EXPECT_EQ(f.aProjected.front().llPrincipalInterest, 134205);
    // 1342.05 of principal and interest, 300000 x 1 % / 12 = 250.00 of tax, 1500 / 12 = 125.00 of
    // insurance and 250000 x 0.4 % / 12 = 83.33 of mortgage insurance make 1800.38.
    EXPECT_EQ(f.aProjected.front().llTotal, 180038);
}

// ---- figures against the reference script -----------------------------------------------

struct CostCase {
    // Also used as the gtest parameter name, so it must be unique and hold only letters, digits
    // and underscores. The script prints it as the first field of its line.
    const char* name;
    double dPrincipal; // typed; the base loan is price - down where a down payment is given
    double dApr;
    double dMonths;
    LOANTERMS terms;
    // The rows differ most in when mortgage insurance stops. MiToMidpoint charges it for 90 of 180
    // payments, UpfrontPremium for all 360 under LoanMiEnd::never, and MiBelowThreshold for none,
    // its loan starting at 75 % of the price.
    LOANCOSTS costs;
    // As loan_costs_reference.py prints them: the figures in cents (see CentsLine), the
    // disclosed APR, the APRC and the total interest percentage, the projected payments.
    const char* pszCents;
    // In percent a year, as are the APRC's figures. The two agree when there is one payment a
    // year, as in the Annual row (6.37159246007 for both), and the APRC is the higher in the rows
    // that pay more often.
    double dDisclosedApr;
    double dAprc;
    // Total interest as a percent of the principal: 233141.28 / 250000 gives 93.256512 for MiTo78.
    double dTotalInterestPercentage;
    // A new span begins where a part of the payment changes. In the Balloon row the insurance
    // stops after payment 42 and the last payment carries the 150000 balloon, giving 1-42, 43-83
    // and 84-84. With payments at the start of the period the balloon falls in a row of its own,
    // 85-85 after 84 payments.
    const char* pszSpans;
};

// gtest finds this overload through the type's namespace and uses it in failure messages; without
// it a parameter would be shown as its raw bytes.
void PrintTo(const CostCase& c, std::ostream* pos) {
    *pos << c.name;
}

// Rebuilds the script's line for one row: name, cents, disclosed APR, APRC, total interest
// percentage and spans, divided by bars. The field order has to follow the script's.
std::string ExpectedLine(const CostCase& c) {
    return std::string(c.name) + "|" + c.pszCents + "|" + G12(c.dDisclosedApr) + "|" +
           G12(c.dAprc) + "|" + G12(c.dTotalInterestPercentage) + "|" + c.pszSpans;
}

// The loans of loan_costs_reference.py, in its order and with its names; the expected values
// are its output, pasted (LoanCostsReference.ScriptPrintsTheTablesFigures keeps them so).
const std::vector<CostCase> kCostCases = {
    {"MiTo78", 0, 5, 360, kMonthly,
     LOANCOSTS{.dPrice = 300000,
               .fDown = true,
               .dDown = 50000,
               .dMiRate = 0.4,
               .dTaxRate = 1,
               .dInsurance = 1500},
     "250000.00 0.00 0.00 250000.00 237224.45 487224.45 233141.28 84606.17 20427.89 0.00 "
     "50000.00 49 83.33 4083.17 375.00 360",
     5.13064646457, 5.25303211887, 93.256512,
     "1-49:1342.05/83.33/375.00;50-360:1342.05/0.00/375.00"},
    {"MiTo80", 0, 6.5, 360, kMonthly,
     LOANCOSTS{.dPrice = 200000,
               .fDown = true,
               .dDown = 20000,
               .dLenderFees = 1200,
               .dMiMonthly = 75,
               .miEnd = LoanMiEnd::at80},
     "180000.00 0.00 0.00 178800.00 237906.89 417906.89 229581.89 73963.20 11500.06 1200.00 "
     "21200.00 95 75.00 7125.00 0.00 360",
     6.86776100194, 7.08811679937, 127.545494444,
     "1-95:1137.72/75.00/0.00;96-360:1137.72/0.00/0.00"},
    {"MiToMidpoint", 150000, 4.25, 180, kMonthly, LOANCOSTS{.dMiRate = 0.55},
     "150000.00 0.00 0.00 150000.00 59302.49 209302.49 53114.99 71830.20 39843.48 0.00 0.00 "
     "90 68.75 6187.50 0.00 180",
     4.77745715082, 4.88346836513, 35.4099933333,
     "1-90:1128.42/68.75/0.00;91-180:1128.42/0.00/0.00"},
    {"MiBelowThreshold", 0, 6, 360, kMonthly,
     LOANCOSTS{.dPrice = 400000,
               .fDown = true,
               .dDown = 100000,
               .dOtherCosts = 1850,
               .dMiMonthly = 50,
               .dInsurance = 1300},
     "300000.00 0.00 0.00 300000.00 347515.44 649365.44 347515.44 109769.00 20836.86 1850.00 "
     "101850.00 0 50.00 0.00 108.33 360",
     6, 6.16778118645, 115.83848, "1-360:1798.65/0.00/108.33"},
    {"UpfrontPremium", 0, 6, 360, kMonthly,
     LOANCOSTS{.dPrice = 250000,
               .fDown = true,
               .dDown = 8750,
               .dMiRate = 0.55,
               .miEnd = LoanMiEnd::never,
               .dMiUpfront = 1.75,
               .dHoa = 35},
     "245471.88 4221.88 0.00 241250.00 329074.53 570324.53 284349.05 95054.40 17049.69 0.00 "
     "8750.00 360 112.51 40503.60 35.00 360",
     6.87126312893, 7.09184587905, 115.837728541, "1-360:1471.73/112.51/35.00"},
    {"PointsAndFees", 300000, 6.75, 360, kMonthly,
     LOANCOSTS{.dPoints = 1.5, .dLenderFees = 1500, .dOtherCosts = 2200, .dPrepaidInterest = 650},
     "300000.00 0.00 4500.00 293350.00 407139.69 709339.69 400489.69 125597.40 18372.51 "
     "8850.00 8850.00 0 0.00 0.00 0.00 360",
     6.97018445668, 7.19722690774, 133.71323, "1-360:1945.79/0.00/0.00"},
    {"LenderCredit", 300000, 7.125, 360, kMonthly, LOANCOSTS{.dPoints = -0.75, .dLenderFees = 995},
     "300000.00 0.00 -2250.00 301255.00 426357.12 726357.12 427612.12 120014.60 17231.54 "
     "-1255.00 -1255.00 0 0.00 0.00 0.00 360",
     7.08338327913, 7.31793439213, 142.537373333, "1-360:2021.16/0.00/0.00"},
    {"Semimonthly", 0, 5.5, 240, Terms(24),
     LOANCOSTS{.dPrice = 250000,
               .fDown = true,
               .dDown = 50000,
               .dLenderFees = 750,
               .dMiRate = 0.5,
               .miEnd = LoanMiEnd::at80,
               .dTax = 3000,
               .dHoa = 50},
     "200000.00 0.00 0.00 199250.00 60989.96 260989.96 60239.96 130869.60 86351.11 750.00 "
     "50750.00 0 41.67 0.00 150.00 240",
     5.58254158142, 5.73445142814, 30.11998, "1-240:1084.33/0.00/150.00"},
    {"Biweekly", 180000, 4.875, 390, Terms(26),
     LOANCOSTS{
         .dLenderFees = 900, .dMiMonthly = 60, .miEnd = LoanMiEnd::midpoint, .dInsurance = 1200},
     "180000.00 0.00 0.00 179100.00 80223.17 260223.17 73923.62 89141.40 46116.01 900.00 "
     "900.00 195 27.69 5399.55 46.15 390",
     5.33467854987, 5.47377225391, 41.0686777778,
     "1-195:651.09/27.69/46.15;196-390:651.09/0.00/46.15"},
    {"Weekly", 50000, 8, 260, Terms(52), LOANCOSTS{.dPoints = 1, .dHoa = 25},
     "50000.00 0.00 500.00 49500.00 11202.98 61202.98 10702.98 61202.98 50000.00 500.00 "
     "500.00 0 0.00 0.00 5.77 260",
     8.43034086037, 8.78846746085, 21.40596, "1-260:233.47/0.00/5.77"},
    {"Quarterly", 0, 6, 40, Terms(4),
     LOANCOSTS{.dPrice = 125000, .fDown = true, .dDown = 25000, .dMiRate = 0.8, .dTaxRate = 1.2},
     "100000.00 0.00 0.00 100000.00 34108.38 134108.38 33708.38 67254.20 42610.24 0.00 "
     "25000.00 2 200.00 400.00 375.00 40",
     6.08592959877, 6.22623831626, 33.70838, "1-2:3342.71/200.00/375.00;3-40:3342.71/0.00/375.00"},
    {"Semiannual", 80000, 7.5, 20, Terms(2), LOANCOSTS{.dLenderFees = 500, .dInsurance = 900},
     "80000.00 0.00 0.00 79500.00 35639.35 115639.35 35139.35 58069.70 32719.26 500.00 500.00 "
     "0 0.00 0.00 450.00 20",
     7.64029862459, 7.78623403227, 43.9241875, "1-20:5756.97/0.00/450.00"},
    {"Annual", 60000, 5, 10, Terms(1),
     LOANCOSTS{.dPoints = 2, .dMiMonthly = 30, .miEnd = LoanMiEnd::never, .dTax = 1000},
     "60000.00 0.00 1200.00 58800.00 22502.77 82502.77 17702.77 41851.35 26358.74 1200.00 "
     "1200.00 10 360.00 3600.00 1000.00 10",
     6.37159246007, 6.37159246007, 29.5046166667, "1-10:7770.27/360.00/1000.00"},
    {"Balloon", 200000, 6, 84, Terms(12, false, 0, 150000),
     LOANCOSTS{.dLenderFees = 2000, .dMiRate = 0.3},
     "200000.00 0.00 0.00 198000.00 78455.91 278455.91 74355.91 92925.80 33519.59 2000.00 "
     "2000.00 42 50.00 2100.00 0.00 84",
     6.38482407292, 6.5750219477, 37.177955,
     "1-42:1480.43/50.00/0.00;43-83:1480.43/0.00/0.00;84-84:151480.22/0.00/0.00"},
    {"BalloonAtStart", 200000, 6, 84, Terms(12, true, 0, 150000),
     LOANCOSTS{.dPoints = 1, .dMiMonthly = 40, .miEnd = LoanMiEnd::never, .dTax = 2400},
     "200000.00 0.00 2000.00 198000.00 79097.26 279097.26 73737.26 92783.60 34347.58 2000.00 "
     "2000.00 84 40.00 3360.00 200.00 84",
     6.47268080614, 6.66819703847, 36.86863, "1-84:1473.06/40.00/200.00;85-85:150000.22/0.00/0.00"},
    {"AtStart", 150000, 5, 240, Terms(12, true),
     LOANCOSTS{
         .dLenderFees = 1000, .dMiMonthly = 50, .miEnd = LoanMiEnd::never, .dInsurance = 1100},
     "150000.00 0.00 0.00 149000.00 99597.50 249597.50 86597.50 63149.80 25337.40 1000.00 "
     "1000.00 240 50.00 12000.00 91.67 240",
     5.68679103444, 5.83738074975, 57.7316666667, "1-240:985.83/50.00/91.67"},
    {"InterestOnly", 0, 6, 360, Terms(12, false, 60),
     LOANCOSTS{.dPrice = 350000,
               .fDown = true,
               .dDown = 50000,
               .dPoints = 0.5,
               .dMiRate = 0.5,
               .dTax = 4000},
     "300000.00 0.00 1500.00 298500.00 385747.80 685747.80 369872.80 99000.00 0.00 1500.00 "
     "51500.00 115 125.00 14375.00 333.33 360",
     6.37097000919, 6.56033604786, 123.290933333,
     "1-60:1500.00/125.00/333.33;61-115:1932.90/125.00/333.33;116-360:1932.90/0.00/333.33"},
    {"AcceleratedBiweekly", 0, 6, 780, Terms(26, false, 0, 0, true),
     LOANCOSTS{.dPrice = 220000,
               .fDown = true,
               .dDown = 20000,
               .dLenderFees = 1500,
               .dMiRate = 0.5,
               .dTax = 2500,
               .dHoa = 40},
     "200000.00 0.00 0.00 198500.00 190052.68 390052.68 182052.94 84441.30 20895.45 1500.00 "
     "21500.00 169 38.46 6499.74 114.61 638",
     6.37404023222, 6.57325448668, 91.02647,
     "1-169:599.55/38.46/114.61;170-638:599.55/0.00/114.61"},
};

class LoanCostFigureTest : public testing::TestWithParam<CostCase> {};

// Runs once per row of kCostCases. Amounts and spans must match to the cent as text, rates within
// a tolerance, and the later checks tie the fields that the table does not hold to those it does.
TEST_P(LoanCostFigureTest, MatchesTheReference) {
    const CostCase& c = GetParam();
    // Each row has to pass the fault check first, so the table cannot come to hold costs that
    // CheckLoanCosts refuses.
    ASSERT_EQ(CheckLoanCosts(c.costs).fault, LoanCostsFault::none);
    const LOAN loan = SolvedLoan(c.dPrincipal, c.dApr, c.dMonths, c.terms, c.costs);
    const LOANCOSTFIGURES f = ComputeLoanCostFigures(loan.plan, c.costs, loan.dBase);
    ASSERT_TRUE(f.fOk);
    EXPECT_EQ(CentsLine(f), c.pszCents);
    EXPECT_EQ(SpansLine(f), c.pszSpans);
    // Relative tolerance, because the table keeps only twelve significant digits. For
    // 5.13064646457 it allows about 5e-9, far more than the digits cut off.
    EXPECT_NEAR(f.dDisclosedApr, c.dDisclosedApr, 1e-9 * c.dDisclosedApr);
    EXPECT_NEAR(f.dAprc, c.dAprc, 1e-9 * c.dAprc);
    EXPECT_NEAR(f.dTotalInterestPercentage, c.dTotalInterestPercentage,
                1e-9 * c.dTotalInterestPercentage);

    // The parts the table leaves out follow from those it holds.
    EXPECT_EQ(f.usPaymentsPerYear, c.terms.usPaymentsPerYear);
    EXPECT_EQ(f.llEscrowPerPayment,
              f.llTaxPerPayment + f.llInsurancePerPayment + f.llHoaPerPayment);
    // Equals what the lender holds back at closing. In PointsAndFees that is 4500 + 1500 + 650 =
    // 6650, while the other costs of 2200 count only in the closing costs of 8850. A lender credit
    // turns it negative, -1255.00 in the LenderCredit row.
    EXPECT_EQ(f.llPrepaidFinanceCharges, f.llPrincipal - f.llAmountFinanced);
    // A down payment counts only when fDown is set, whatever dDown holds.
    EXPECT_EQ(f.llDownPayment, c.costs.fDown ? std::llround(c.costs.dDown * 100) : 0);
    for (const LOANCOSTSPAN& span : f.aProjected) {
        EXPECT_EQ(span.llTotal, span.llPrincipalInterest + span.llMortgageInsurance + span.llEscrow)
            << span.ulFrom;
    }
    // Row by row, the charges are the spans' and add up to the totals.
    int64_t llMi = 0;
    int64_t llEscrow = 0;
    for (const LOANCOSTSPAN& span : f.aProjected) {
        // Both ends of a span are inclusive, so 84-84 is one row.
        for (uint32_t ulRow = span.ulFrom; ulRow <= span.ulTo; ++ulRow) {
            int64_t llRowMi;
            int64_t llRowEscrow;
            LoanCostRowCharges(f, ulRow, &llRowMi, &llRowEscrow);
            // ASSERT stops at the first wrong row; a shifted span would otherwise report hundreds
            // of them.
            ASSERT_EQ(llRowMi, span.llMortgageInsurance) << ulRow;
            ASSERT_EQ(llRowEscrow, span.llEscrow) << ulRow;
            llMi += llRowMi;
            llEscrow += llRowEscrow;
        }
    }
    EXPECT_EQ(llMi, f.llMiTotal);
    // ulPayments is the number of payments made, not the term entered: AcceleratedBiweekly is
    // entered with 780 and ends after 638. The separate balloon row of BalloonAtStart is not
    // counted and carries no escrow, so the product still holds there with 84.
    EXPECT_EQ(llEscrow, f.llEscrowPerPayment * f.ulPayments);
}

// The lambda names each instance after its row, so one loan can be run alone, for example
// Loans/LoanCostFigureTest.MatchesTheReference/MiTo78.
INSTANTIATE_TEST_SUITE_P(Loans, LoanCostFigureTest, testing::ValuesIn(kCostCases),
                         [](const testing::TestParamInfo<CostCase>& param) {
                             return std::string(param.param.name);
                         });

// The table above holds what the reference script prints, line for line.
TEST(LoanCostsReference, ScriptPrintsTheTablesFigures) {
    // TAMRIX_SOURCE_DIR must expand to a string literal, as it is joined to its neighbours at
    // compile time. Sending stderr to the same pipe puts a Python error into the failure message;
    // it also means that a mere warning makes the comparison fail.
    const std::string strCommand =
        "python3 " TAMRIX_SOURCE_DIR "/tests/calc/loan_costs_reference.py 2>&1";
    // A non-null result says only that a shell was started. A missing python3 shows up later, as
    // the non-zero status from pclose.
    FILE* const pfile = ::popen(strCommand.c_str(), "r");
    ASSERT_NE(pfile, nullptr);
    std::string strOut;
    char achBuf[4096];
    // Reads until fread returns 0. The output has to be drained before pclose, which waits for the
    // script to end.
    for (std::size_t cb; (cb = std::fread(achBuf, 1, sizeof achBuf, pfile)) != 0;) {
        strOut.append(achBuf, cb);
    }
    ASSERT_EQ(::pclose(pfile), 0) << strOut;
    std::string strWant;
    for (const CostCase& c : kCostCases) {
        strWant += ExpectedLine(c) + "\n";
    }
    // Compares the complete output, so a row added, removed or reordered must be changed in the
    // table and the script together. There is no tolerance here: the rates have to agree in all
    // twelve printed digits.
    EXPECT_EQ(strOut, strWant);
}

// ---- a loan with no costs ----------------------------------------------------------------

// Its disclosed APR is its period rate x p and its APRC the effective annual rate, whatever
// the compounding (monthly payments compounded quarterly: the APR typed is not the period
// rate x 12).
TEST(LoanCostsNone, KeepTheLoansOwnRate) {
    // The braces give both elements the type uint16_t, which the list needs to have a single type.
    // With quarterly compounding a typed 5 % means a monthly rate of 1.0125^(1/3) - 1, or about
    // 4.979 % a year when multiplied by 12.
    for (const uint16_t usCompounding :
         {uint16_t{LOAN_COMPOUND_PAYMENT}, uint16_t{LOAN_COMPOUND_QUARTERLY}}) {
        LOANTERMS terms = kMonthly;
        terms.usCompounding = usCompounding;
        const LOAN loan = SolvedLoan(250000, 5, 360, terms, LOANCOSTS{});
        const LOANCOSTFIGURES f = ComputeLoanCostFigures(loan.plan, LOANCOSTS{}, loan.dBase);
        ASSERT_TRUE(f.fOk);
        // 1200 is 12 payments a year times 100 for percent.
        EXPECT_NEAR(f.dDisclosedApr, loan.plan.dRate * 1200, 1e-12) << usCompounding;
        EXPECT_NEAR(f.dAprc, EffectiveAnnualRate(loan.plan.dRate, terms), 1e-12);
        EXPECT_EQ(f.llAmountFinanced, f.llPrincipal);
        // With no fees, points or insurance, interest is the whole cost of the loan.
        EXPECT_EQ(f.llFinanceCharge, f.llTotalInterest);
        EXPECT_EQ(f.llTotalOfPayments, f.llPrincipal + f.llTotalInterest);
        EXPECT_EQ(f.llCashToClose, 0);
        EXPECT_EQ(f.ulMiPayments, 0u);
    }
    EXPECT_TRUE(LoanCostsAreNone(LOANCOSTS{}));
    // A price alone already counts as a cost entry, even though it changes no payment by itself;
    // so does a non-default end of the mortgage insurance in the next check.
    EXPECT_FALSE(LoanCostsAreNone(LOANCOSTS{.dPrice = 1}));
    EXPECT_FALSE(LoanCostsAreNone(LOANCOSTS{.miEnd = LoanMiEnd::never}));
    EXPECT_FALSE(LoanCostsAreNone(LOANCOSTS{.dHoa = 1}));
}

// Without a premium the principal is the base loan to the bit; a premium is rounded half away
// from zero from the percent as typed (241250 x 1.75 % = 4221.875).
TEST(LoanCostsNone, PrincipalAndPremium) {
    // Has a fraction of a cent on purpose: the exact comparisons below would fail if either
    // function rounded the amount when there is nothing to add or subtract.
    const double dOdd = 123456.789;
    EXPECT_EQ(LoanFinancedPrincipal(dOdd, LOANCOSTS{}), dOdd);
    EXPECT_EQ(LoanBaseAmount(dOdd, LOANCOSTS{}), dOdd);
    const LOANCOSTS costs = {.dPrice = 250000, .fDown = true, .dDown = 8750, .dMiUpfront = 1.75};
    // 250000 - 8750; the typed dOdd plays no part once a down payment is given.
    EXPECT_EQ(LoanBaseAmount(dOdd, costs), 241250.0);
    EXPECT_EQ(LoanUpfrontPremium(241250, costs), 4221.88);
    EXPECT_EQ(LoanFinancedPrincipal(241250, costs), 245471.88);
}

// Figures that cannot be had say so: fees that leave nothing financed, a loan whose schedule
// is refused.
TEST(LoanCostsNone, NotOkWhenNothingIsFinancedOrNoSchedule) {
    LOANCOSTS costs;
    // Fees as large as the loan leave an amount financed of 0, for which no rate can be solved.
    costs.dLenderFees = 250000;
    EXPECT_FALSE(FiguresOf(250000, 5, 360, kMonthly, costs).fOk);
    // Solved as a sound loan first, because SolvedLoan expects a computed outcome. Only then is
    // the term set to 0, so that the refusal comes from ComputeLoanCostFigures.
    LOAN loan = SolvedLoan(250000, 5, 360, kMonthly, LOANCOSTS{});
    loan.plan.dMonths = 0;
    EXPECT_FALSE(ComputeLoanCostFigures(loan.plan, LOANCOSTS{}, loan.dBase).fOk);
}

// ---- faults ------------------------------------------------------------------------------

struct FaultCase {
    const char* name;
    // The rows use designated initialisers, which must name the fields in the order LOANCOSTS
    // declares them; fields not named keep their defaults.
    LOANCOSTS costs;
    LoanCostsFault fault;
    // The field the fault is pinned on. Where two entries clash it is one of the pair: MiTwice
    // names the rate, not the monthly amount.
    LoanCostField field;
    // Depends on fault and field together: notFinite has one text for the price and another for
    // the points.
    const char* pszMessage;
};

void PrintTo(const FaultCase& c, std::ostream* pos) {
    *pos << c.name;
}

// Positive infinity on platforms with IEEE doubles; defined before kFaultCases, whose rows use it.
const double kInf = HUGE_VAL;

// Several rows fix the order of the checks. With the rate, tax and insurance all negative the rate
// is reported, and an infinite due wins over a negative price. Others give a price so that a
// missing one cannot be the fault reported, as DownNegative and TaxTwice do.
const std::vector<FaultCase> kFaultCases = {
    {"PriceNotFinite",
     {.dPrice = kInf},
     LoanCostsFault::notFinite,
     LoanCostField::price,
     "The home's price must be an amount of 0 or more."},
    {"PointsNotANumber",
     {.dPoints = std::nan("")},
     LoanCostsFault::notFinite,
     LoanCostField::points,
     "The discount points must be a percent below 100."},
    // Not finite comes before negative, whatever the fields' order.
    {"NotFiniteBeforeNegative",
     {.dPrice = -1, .dHoa = kInf},
     LoanCostsFault::notFinite,
     LoanCostField::hoa,
     "The association dues must be an amount a month of 0 or more."},
    {"FeesNegative",
     {.dLenderFees = -1},
     LoanCostsFault::negative,
     LoanCostField::lenderFees,
     "The lender's fees must be an amount of 0 or more."},
    {"FirstNegativeField",
     {.dMiRate = -0.1, .dTax = -5, .dInsurance = -1},
     LoanCostsFault::negative,
     LoanCostField::miRate,
     "The mortgage insurance rate must be a yearly percent of 0 or more."},
    {"DownNegative",
     {.dPrice = 100, .fDown = true, .dDown = -1},
     LoanCostsFault::negative,
     LoanCostField::down,
     "The down payment must be an amount of 0 or more."},
    {"PointsHundred",
     {.dPoints = 100},
     LoanCostsFault::pointsTooHigh,
     LoanCostField::points,
     "The discount points must be below 100 %."},
    {"DownWithoutPrice",
     {.fDown = true, .dDown = 10},
     LoanCostsFault::downWithoutPrice,
     LoanCostField::down,
     "A down payment needs the home's price."},
    {"DownAtPrice",
     {.dPrice = 100, .fDown = true, .dDown = 100},
     LoanCostsFault::downNotBelowPrice,
     LoanCostField::down,
     "The down payment must be below the home's price."},
    {"At80WithoutPrice",
     {.miEnd = LoanMiEnd::at80},
     LoanCostsFault::miEndNeedsPrice,
     LoanCostField::miEnd,
     "Mortgage insurance ending at 78 % or 80 % needs the home's price."},
    {"MiTwice",
     {.dMiMonthly = 50, .dMiRate = 0.5},
     LoanCostsFault::miTwice,
     LoanCostField::miRate,
     "Mortgage insurance is an amount a month or a yearly percent, not both."},
    {"TaxTwice",
     {.dPrice = 100, .dTax = 50, .dTaxRate = 1},
     LoanCostsFault::taxTwice,
     LoanCostField::taxRate,
     "Property tax is an amount a year or a percent of the price, not both."},
    {"TaxRateWithoutPrice",
     {.dTaxRate = 1},
     LoanCostsFault::taxRateNeedsPrice,
     LoanCostField::taxRate,
     "A property tax rate needs the home's price."},
    {"UpfrontHundred",
     {.dMiUpfront = 100},
     LoanCostsFault::upfrontTooHigh,
     LoanCostField::miUpfront,
     "The up-front mortgage insurance premium must be below 100 %."},
};

class LoanCostsFaultTest : public testing::TestWithParam<FaultCase> {};

// Checks fault, field and text for costs that may break more than one rule, since only the first
// fault found is returned.
TEST_P(LoanCostsFaultTest, FirstFaultAndItsMessage) {
    const FaultCase& c = GetParam();
    const LOANCOSTSCHECK check = CheckLoanCosts(c.costs);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.field, c.field);
    // Stops here if there is no message, as the text comparison would add nothing.
    ASSERT_NE(LoanCostsFaultMessage(check), nullptr);
    EXPECT_STREQ(LoanCostsFaultMessage(check), c.pszMessage);
}

INSTANTIATE_TEST_SUITE_P(Costs, LoanCostsFaultTest, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& param) {
                             return std::string(param.param.name);
                         });

// What is sound: a lender credit, a down payment ignored when none is given, points just
// under 100, the defaults.
TEST(LoanCostsFaults, SoundCostsPass) {
    // These sit just inside limits that kFaultCases crosses: points of 99.999 against 100, and a
    // down payment of 99.99 on a price of 100 against 100. A dDown of -5 passes only because fDown
    // is false.
    const LOANCOSTS aSound[] = {
        {},
        {.dPoints = -2},
        {.dDown = -5},
        {.dPoints = 99.999},
        {.dPrice = 100, .fDown = true, .dDown = 99.99, .miEnd = LoanMiEnd::at78, .dTaxRate = 1},
    };
    for (const LOANCOSTS& costs : aSound) {
        const LOANCOSTSCHECK check = CheckLoanCosts(costs);
        EXPECT_EQ(check.fault, LoanCostsFault::none);
        // A null message is how the absence of a fault is told, so callers must test for it before
        // using the text.
        EXPECT_EQ(LoanCostsFaultMessage(check), nullptr);
    }
}

} // namespace

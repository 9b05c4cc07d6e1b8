// The lowest APR a loan's terms can carry, as the loan's refusal and a What If plan's refusal
// name it: -1200 % for the monthly loan (the table's own message), the terms' own floor
// otherwise, so that every APR above the named one is a rate and every one below it is not.
#include "calc/loan_refusal.h"
#include "calc/what_if_refusal.h"

#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "calc/solve_loan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

LOANTERMS Terms(uint16_t usPerYear, uint16_t usCompounding, bool fAccelerated = false) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPerYear;
    terms.usCompounding = usCompounding;
    terms.fAccelerated = fAccelerated;
    return terms;
}

// The loan's refusal text for an APR under terms, as tamrix-calc prints it.
std::string LoanMessage(double dApr, const LOANTERMS& terms, int* piExit) {
    const LOANRESULT res = SolveLoan(100000, dApr, 26, 0, LOAN_TARGET_PAYMENT, terms);
    const LOANREFUSAL refusal = LoanRefusalOf(res);
    *piExit = refusal.iExit;
    return refusal.idMessage == 0
               ? std::string()
               : RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr);
}

// Whether SolveLoan refuses the APR itself as none a loan can have.
bool AprRefused(double dApr, const LOANTERMS& terms) {
    const LOANRESULT res = SolveLoan(100000, dApr, 26, 0, LOAN_TARGET_PAYMENT, terms);
    return res.outcome == LoanOutcome::notALoan && res.iQuantity == LOAN_TARGET_APR;
}

struct FloorCase {
    const char* name;
    LOANTERMS terms;
    double dRefused; /* an APR below the floor */
    const char* pszFloor;
};

void PrintTo(const FloorCase& c, std::ostream* pos) {
    *pos << c.name;
}

class AprFloorTest : public testing::TestWithParam<FloorCase> {};

TEST_P(AprFloorTest, LoanAndPlanNameTheTermsFloor) {
    const FloorCase& c = GetParam();
    int iExit = 0;
    const std::string strMessage = LoanMessage(c.dRefused, c.terms, &iExit);
    EXPECT_EQ(iExit, LOAN_EXIT_NOT_A_LOAN);
    EXPECT_EQ(strMessage,
              std::string("The APR must be above ") + c.pszFloor + " %. Type a higher rate.");

    // The floor named is the true one to the cent: above it a rate, below it none.
    const double dFloor = std::strtod(c.pszFloor, nullptr);
    EXPECT_FALSE(AprRefused(dFloor + 0.01, c.terms)) << dFloor;
    EXPECT_TRUE(AprRefused(dFloor - 0.01, c.terms)) << dFloor;

    // A What If plan's new rate is refused with the same floor, the change named.
    const LOANRESULT res = SolveLoan(100000, 6, 26, 0, LOAN_TARGET_PAYMENT, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    const PLANCHANGE aChanges[] = {
        {PlanChangeKind::lumpSum, 100, 2, 0, 0, false, 0, nullptr},
        {PlanChangeKind::newRate, c.dRefused, 3, 0, 0, false, 0, nullptr},
    };
    const PLAN plan = {
        {res.dPrincipal, res.dApr, res.dRate, res.dPayment, res.dMonths, 1, 2026, "6", c.terms, 1},
        aChanges,
        2,
        PlanKeep::payment,
        PlanCents::table};
    const PLANREFUSAL refusal = CheckPlan(plan);
    EXPECT_EQ(refusal.outcome, PlanOutcome::malformed);
    EXPECT_EQ(refusal.iChange, 2u);
    EXPECT_EQ(RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr),
              std::string("A new APR must be above ") + c.pszFloor + " %. Type a higher rate.");
    // Just above the floor the new rate is one the plan takes.
    const PLANCHANGE aAbove[] = {
        {PlanChangeKind::newRate, dFloor + 0.01, 3, 0, 0, false, 0, nullptr}};
    PLAN planAbove = plan;
    planAbove.aChanges = aAbove;
    planAbove.cChanges = 1;
    EXPECT_FALSE(NewAprTooLow(dFloor + 0.01, c.terms));
    EXPECT_NE(CheckPlan(planAbove).idMessage, unsigned{IDS_MSG_PLAN_RATEFLOOR});
    EXPECT_NE(CheckPlan(planAbove).idMessage, unsigned{IDS_MSG_PLAN_RATELOW});
}

INSTANTIATE_TEST_SUITE_P(
    Terms, AprFloorTest,
    testing::Values(
        FloorCase{"Monthly", Terms(12, LOAN_COMPOUND_PAYMENT), -1300, "-1200"},
        FloorCase{"AnnualCompounding", Terms(12, LOAN_COMPOUND_ANNUAL), -150, "-100"},
        FloorCase{"SemiannualCompounding", Terms(2, LOAN_COMPOUND_SEMIANNUAL), -250, "-200"},
        FloorCase{"Biweekly", Terms(26, LOAN_COMPOUND_PAYMENT), -3000, "-2600"},
        FloorCase{"BiweeklyAccelerated", Terms(26, LOAN_COMPOUND_PAYMENT, true), -1300, "-1200"},
        // Compounded more often than paid, the period's factor 1 + r rounds to 0 as a double
        // above -100 x n %: the floor named is the highest APR refused, to the cent upwards
        // (quarterly payments compounded monthly: a hair above -1200 %).
        FloorCase{"QuarterlyCompoundedMonthly", Terms(4, LOAN_COMPOUND_MONTHLY), -1250, "-1199.99"},
        FloorCase{"DailyCompounding", Terms(12, LOAN_COMPOUND_DAILY), -36000, "-25837.26"},
        FloorCase{"Continuous", Terms(12, LOAN_COMPOUND_CONTINUOUS), -1e6, "-44915.35"}),
    [](const testing::TestParamInfo<FloorCase>& param) { return std::string(param.param.name); });

TEST(AprFloor, TheMonthlyLoanKeepsItsOwnMessages) {
    // The default terms' refusals are the table's texts, byte for byte.
    const LOANREFUSAL refusal =
        LoanRefusalOf(SolveLoan(100000, -1200, 360, 0, LOAN_TARGET_PAYMENT));
    EXPECT_EQ(refusal.idMessage, unsigned{IDS_MSG_NOTLOAN_FIRST + 1});
    EXPECT_EQ(RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr),
              TamrixStringText(IDS_MSG_NOTLOAN_FIRST + 1));
    EXPECT_EQ(AprFloorText(-1200), "-1200");
    EXPECT_EQ(AprFloorText(-44084.181), "-44084.18");
    EXPECT_EQ(RefusalText("no number here", -100), "no number here");
}

} // namespace

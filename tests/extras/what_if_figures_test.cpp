// The What If figures without a window: the changes as typed and what they read as, what the
// loan and every plan come to in their own cents, and how many walks of the plan arithmetic a
// keystroke costs.
#include "extras/what_if_figures.h"

#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "calc/solve_loan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const QStringList titles = {"Date", "Principal", "Interest", "Rem. Principal", "Total Interest"};

// 100000 at 6 % over 360 months, started in December 2026, as a Compute leaves it.
PLANLOAN Loan(uint8_t ucStartMonth = 12) {
    const LOANRESULT res = SolveLoan(100000, 6, 360, 0, LOAN_TARGET_PAYMENT);
    PLANLOAN loan = {};
    loan.dPrincipal = res.dPrincipal;
    loan.dApr = res.dApr;
    loan.dRate = res.dRate;
    loan.dPayment = res.dPayment;
    loan.dMonths = res.dMonths;
    loan.ucStartMonth = ucStartMonth;
    loan.usStartYear = 2026;
    loan.terms = LOAN_TERMS_MONTHLY;
    loan.ucStartDay = 1;
    return loan;
}

WHATIFPLAN Plan(const char* pszName, PlanCents cents) {
    return WHATIFPLAN{pszName, {}, PlanKeep::payment, cents};
}

// Figures over plans for the loan, each plan given a monthly extra typed as pszExtra.
WhatIfFigures FiguresWithExtras(const std::vector<PlanCents>& aCents, const char* pszExtra) {
    std::vector<WHATIFPLAN> aPlans;
    for (PlanCents cents : aCents) {
        aPlans.push_back(Plan("P", cents));
    }
    WhatIfFigures fig(aPlans, aszMonth, titles);
    const PLANLOAN loan = Loan();
    fig.SetLoan(&loan);
    for (std::size_t i = 0; i < aCents.size(); ++i) {
        fig.SelectPlan(static_cast<int>(i));
        const int iRow = fig.AddChange(PlanChangeKind::monthlyExtra);
        fig.SetCellText(iRow, colAmount, pszExtra);
    }
    fig.SelectPlan(0);
    return fig;
}

TEST(WhatIfFigures, AKeystrokeWalksEachPlanOnceAndTheLoanOncePerCents) {
    const struct {
        const char* pszName;
        std::vector<PlanCents> aCents;
        unsigned cWalks; // the plans, and the loan in each cents they use
    } cases[] = {
        {"OneTable", {PlanCents::table}, 2},
        {"ThreeTable", {PlanCents::table, PlanCents::table, PlanCents::table}, 4},
        {"ThreeMixed", {PlanCents::table, PlanCents::lender, PlanCents::table}, 5},
        {"ThreeLender", {PlanCents::lender, PlanCents::lender, PlanCents::lender}, 4},
    };
    for (const auto& c : cases) {
        WhatIfFigures fig = FiguresWithExtras(c.aCents, "100");
        // One keystroke: the selected plan's amount typed again, and the figures worked out.
        fig.SetCellText(0, colAmount, "1000");
        fig.Update(false);
        EXPECT_EQ(fig.WalksOfLastUpdate(), c.cWalks) << c.pszName;
        for (std::size_t i = 0; i < c.aCents.size(); ++i) {
            EXPECT_EQ(fig.Summary(static_cast<int>(i)).outcome, PlanOutcome::ok) << c.pszName;
            // Only the selected plan's rows are made.
            EXPECT_EQ(fig.Rows(static_cast<int>(i)).empty(), i != 0) << c.pszName;
        }
    }
    // No loan: no walk at all.
    WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
    fig.Update(false);
    EXPECT_EQ(fig.WalksOfLastUpdate(), 0u);
}

// On a German desktop the cells read comma decimals, amounts take full-stop grouping, an APR
// never does; a cell the desktop does not write names itself and the desktop's example.
TEST(WhatIfFigures, CellsReadAsTheDesktopWritesThem) {
    const NUMBERFORMAT nfGerman = {",", ".", {}, 3, "-"};
    const struct {
        PlanChangeKind kind;
        int iCol;
        const char* pszText;
        double dAmount; // the amount read, or -1: refused with pszExample
        const char* pszBad;
        const char* pszExample;
    } cases[] = {
        {PlanChangeKind::lumpSum, colAmount, "2.500,50", 2500.5, "", ""},
        {PlanChangeKind::lumpSum, colAmount, "2500,5", 2500.5, "", ""},
        {PlanChangeKind::lumpSum, colAmount, "2500.5", -1, "the amount", "1.580,17"},
        {PlanChangeKind::newRate, colAmount, "5,125", 5.125, "", ""},
        {PlanChangeKind::newRate, colAmount, "5.125", -1, "the APR", "6,5"},
        {PlanChangeKind::newRate, colAmount, "5.000", -1, "the APR", "6,5"},
        {PlanChangeKind::lumpSum, colFirst, "1.000", -1, "the payment it starts with", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles, nfGerman);
        const PLANLOAN loan = Loan();
        fig.SetLoan(&loan);
        fig.AddChange(c.kind);
        fig.SetCellText(0, c.iCol, QString::fromUtf8(c.pszText));
        EXPECT_EQ(fig.CellProblem(0), c.pszBad);
        fig.Update(false);
        if (c.dAmount >= 0) {
            EXPECT_EQ(fig.Plans()[0].aChanges[0].dAmount, c.dAmount);
            EXPECT_TRUE(fig.Problem(0).isEmpty()) << fig.Problem(0).toStdString();
        } else {
            EXPECT_EQ(fig.Problem(0).toStdString(),
                      std::string("Change 1: ") + c.pszBad +
                          " is not a number. Type it as your desktop writes numbers, for "
                          "example " +
                          c.pszExample + ".");
        }
    }
    // The cells made from a plan's numbers are in the desktop's form, and read back.
    WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles, nfGerman);
    fig.AddChange(PlanChangeKind::lumpSum);
    fig.SetCellText(0, colAmount, "12.345,5");
    fig.SelectPlan(0); // the texts made afresh from the numbers
    EXPECT_EQ(fig.CellText(0, colAmount).toStdString(), "12.345,5");
    EXPECT_EQ(fig.Plans()[0].aChanges[0].dAmount, 12345.5);
}

TEST(WhatIfFigures, TypedCellsReadAsNumbersOrAreNamed) {
    const struct {
        PlanChangeKind kind;
        int iCol;
        const char* pszText;
        const char* pszBad; // empty: read
    } cases[] = {
        {PlanChangeKind::lumpSum, colAmount, " 2500 ", ""},
        {PlanChangeKind::lumpSum, colAmount, "2.5e3", ""},
        {PlanChangeKind::lumpSum, colAmount, "1,000", "the amount"},
        {PlanChangeKind::lumpSum, colAmount, "", "the amount"},
        {PlanChangeKind::newRate, colAmount, "5%", "the APR"},
        {PlanChangeKind::lumpSum, colFirst, "0", "the payment it starts with"},
        {PlanChangeKind::lumpSum, colFirst, "12.5", "the payment it starts with"},
        {PlanChangeKind::lumpSum, colFirst, "65536", "the payment it starts with"},
        {PlanChangeKind::monthlyExtra, colLast, "x", "the payment it ends with"},
        {PlanChangeKind::monthlyExtra, colLast, "", ""},
        {PlanChangeKind::yearlyExtra, colFromYear, "20x0", "the year it starts in"},
        {PlanChangeKind::yearlyExtra, colFromYear, "2030", ""},
    };
    for (const auto& c : cases) {
        WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
        const PLANLOAN loan = Loan();
        fig.SetLoan(&loan);
        fig.AddChange(c.kind);
        const PLANCHANGE before = fig.Plans()[0].aChanges[0];
        fig.SetCellText(0, c.iCol, c.pszText);
        EXPECT_EQ(fig.CellText(0, c.iCol), c.pszText) << c.pszText;
        EXPECT_EQ(fig.CellProblem(0), c.pszBad) << c.pszText;
        fig.Update(false);
        const PLANCHANGE& chg = fig.Plans()[0].aChanges[0];
        if (*c.pszBad) {
            // The change keeps its last value, and the plan waits for a number.
            EXPECT_EQ(chg.dAmount, before.dAmount) << c.pszText;
            EXPECT_EQ(chg.ulFirst, before.ulFirst) << c.pszText;
            EXPECT_EQ(fig.Problem(0), QString("Change 1: ") + c.pszBad +
                                          " is not a number. Type digits, with a point for the "
                                          "decimals.")
                << c.pszText;
            EXPECT_NE(fig.Summary(0).outcome, PlanOutcome::ok) << c.pszText;
        } else {
            EXPECT_TRUE(fig.Problem(0).isEmpty()) << fig.Problem(0).toStdString();
        }
    }
    // The numbers read.
    WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
    fig.AddChange(PlanChangeKind::yearlyExtra);
    fig.SetCellText(0, colAmount, "1e3");
    fig.SetCellText(0, colMonth, "Mar");
    fig.SetCellText(0, colFromYear, "2030");
    const PLANCHANGE& chg = fig.Plans()[0].aChanges[0];
    EXPECT_EQ(chg.dAmount, 1000.0);
    EXPECT_EQ(chg.ucMonth, 3);
    EXPECT_TRUE(chg.fFromYear);
    EXPECT_EQ(chg.usFromYear, 2030);
}

// Another kind keeps what was typed in the cells both kinds have; the message follows the
// cell, in the new kind's words, and goes once the cell holds a number.
TEST(WhatIfFigures, AnotherKindKeepsTheSharedCellsAndTheirMessage) {
    WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
    const PLANLOAN loan = Loan();
    fig.SetLoan(&loan);
    fig.AddChange(PlanChangeKind::monthlyExtra);
    fig.SetCellText(0, colAmount, "12x");
    fig.SetCellText(0, colFirst, "7");
    fig.SetCellText(0, colLast, "9");
    EXPECT_EQ(fig.CellProblem(0), "the amount");

    fig.SetCellText(0, colKind, "New APR");
    EXPECT_EQ(fig.Plans()[0].aChanges[0].kind, PlanChangeKind::newRate);
    EXPECT_EQ(fig.CellText(0, colAmount), "12x");
    EXPECT_EQ(fig.CellText(0, colFirst), "7");
    EXPECT_EQ(fig.CellText(0, colLast), ""); // a new APR has no last payment
    EXPECT_EQ(fig.CellProblem(0), "the APR");
    fig.Update(false);
    EXPECT_TRUE(fig.Problem(0).startsWith("Change 1: the APR is not a number"));

    // A yearly extra has a month (December when the change had none) and no payment.
    fig.SetCellText(0, colKind, "Extra every year");
    EXPECT_EQ(fig.CellText(0, colFirst), "");
    EXPECT_EQ(fig.CellText(0, colMonth), "Dec");
    EXPECT_EQ(fig.CellProblem(0), "the amount");
    fig.SetCellText(0, colAmount, "50");
    EXPECT_TRUE(fig.CellProblem(0).isEmpty());
    fig.Update(false);
    EXPECT_TRUE(fig.Problem(0).isEmpty()) << fig.Problem(0).toStdString();
    EXPECT_EQ(fig.Plans()[0].aChanges[0].dAmount, 50.0);
}

// The loan beside a plan is the loan in that plan's cents: the savings are measured against
// it, and the loan's own column is the loan in the selected plan's cents.
TEST(WhatIfFigures, TheLoanIsMeasuredInEachPlansCents) {
    WhatIfFigures fig = FiguresWithExtras({PlanCents::table, PlanCents::lender}, "100");
    PLAN plain = {};
    plain.loan = Loan();
    for (int iPlan : {0, 1}) {
        fig.SelectPlan(iPlan);
        fig.Update(false);
        plain.cents = iPlan == 1 ? PlanCents::lender : PlanCents::table;
        const PLANSUMMARY sumLoan = SummarizePlan(plain);
        ASSERT_EQ(sumLoan.outcome, PlanOutcome::ok);
        EXPECT_EQ(fig.LoanSummary().dTotalInterest, sumLoan.dTotalInterest) << iPlan;
        EXPECT_EQ(fig.LoanSummary().dLastPayment, sumLoan.dLastPayment) << iPlan;
        EXPECT_EQ(fig.LoanSummary().dTotalPaid, sumLoan.dTotalPaid) << iPlan;
        for (int i : {0, 1}) {
            const PLANSUMMARY& sum = fig.Summary(i);
            ASSERT_EQ(sum.outcome, PlanOutcome::ok);
            PLAN own = plain;
            own.cents = fig.Plans()[static_cast<std::size_t>(i)].cents;
            EXPECT_DOUBLE_EQ(sum.dInterestSaved,
                             SummarizePlan(own).dTotalInterest - sum.dTotalInterest)
                << iPlan << " " << i;
        }
    }
    // The two cents differ for this loan: the loan's column does change with the selection.
    fig.SelectPlan(0);
    fig.Update(false);
    const double dTable = fig.LoanSummary().dTotalInterest;
    fig.SelectPlan(1);
    fig.Update(false);
    EXPECT_NE(fig.LoanSummary().dTotalInterest, dTable);
}

// The loan's first row is dated the month after the start month: January of the next year
// after December, and after the month 13 an old file may hold.
TEST(WhatIfFigures, TheFirstDateIsTheFirstRowsDate) {
    const struct {
        uint8_t ucStart;
        const char* pszFirst;
    } cases[] = {
        {0, "Jan 2026"}, {1, "Feb 2026"}, {11, "Dec 2026"}, {12, "Jan 2027"}, {13, "Jan 2027"}};
    for (const auto& c : cases) {
        WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
        const PLANLOAN loan = Loan(c.ucStart);
        fig.SetLoan(&loan);
        fig.Update(false);
        ASSERT_FALSE(fig.Rows(0).empty());
        EXPECT_EQ(fig.FirstDate(), QString::fromLatin1(fig.Rows(0)[0].szDate)) << int(c.ucStart);
        EXPECT_EQ(fig.FirstDate(), c.pszFirst) << int(c.ucStart);
    }
}

TEST(WhatIfFigures, RefusedPlansNameTheChangeAtFault) {
    const struct {
        PlanChangeKind kind;
        const char* pszAmount;
        const char* pszFirst;
        unsigned idMessage;
    } cases[] = {
        {PlanChangeKind::lumpSum, "1000", "361", IDS_MSG_PLAN_AFTEREND},
        {PlanChangeKind::monthlyExtra, "-5", "1", IDS_MSG_PLAN_NEGATIVE},
        {PlanChangeKind::newRate, "-1200", "2", IDS_MSG_PLAN_RATELOW},
        {PlanChangeKind::newRate, "12", "2", IDS_MSG_PLAN_PAYLOW},
    };
    for (const auto& c : cases) {
        WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
        const PLANLOAN loan = Loan();
        fig.SetLoan(&loan);
        fig.AddChange(PlanChangeKind::lumpSum); // an accepted change first
        fig.AddChange(c.kind);
        fig.SetCellText(1, colAmount, c.pszAmount);
        fig.SetCellText(1, colFirst, c.pszFirst);
        fig.Update(true);
        EXPECT_EQ(fig.Problem(0),
                  QString("Change 2: ") + QString::fromLatin1(TamrixStringText(c.idMessage)))
            << c.pszAmount;
        EXPECT_NE(fig.Summary(0).outcome, PlanOutcome::ok);
        EXPECT_TRUE(fig.Rows(0).empty());
        // The loan keeps its figures and rows.
        EXPECT_EQ(fig.LoanSummary().ulPayments, 360u);
        EXPECT_EQ(fig.LoanRows().size(), 360u);
    }
    // Without a loan there are no figures and nothing to complain of.
    WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
    fig.AddChange(PlanChangeKind::lumpSum);
    fig.Update(true);
    EXPECT_NE(fig.Summary(0).outcome, PlanOutcome::ok);
    EXPECT_TRUE(fig.Problem(0).isEmpty());
    EXPECT_TRUE(fig.Rows(0).empty());
    EXPECT_TRUE(fig.LoanRows().empty());
}

} // namespace

// Under other terms the figures speak of payments and days: the extra of every payment is
// named so where payments are not monthly (and either name reads as that kind), the dates of
// the first and last rows carry the day, and the rows are the schedule's under those terms.
TEST(WhatIfFigures, FollowTheLoansTerms) {
    const struct {
        const char* pszName;
        uint16_t usPerYear;
        const char* pszKind;
        const char* pszFirst;
        const char* pszLast;
    } cases[] = {
        {"Monthly", 12, "Extra every month", "Jan 2027", "Dec 2056"},
        {"Biweekly", 26, "Extra every payment", "29 Dec 2026", "02 Oct 2040"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        LOANTERMS terms;
        terms.usPaymentsPerYear = c.usPerYear;
        const LOANRESULT res = SolveLoan(100000, 6, 360, 0, LOAN_TARGET_PAYMENT, terms);
        PLANLOAN loan = Loan();
        loan.dRate = res.dRate;
        loan.dPayment = res.dPayment;
        loan.terms = terms;
        loan.ucStartDay = 15;
        WhatIfFigures fig({Plan("P", PlanCents::table)}, aszMonth, titles);
        fig.SetLoan(&loan);
        EXPECT_EQ(fig.KindNameForLoan(PlanChangeKind::monthlyExtra), QString(c.pszKind));
        EXPECT_EQ(fig.FirstDate(), QString(c.pszFirst));
        fig.Update(true);
        EXPECT_EQ(fig.LastDate(fig.LoanSummary()), QString(c.pszLast));
        std::vector<SCHEDULEROW> rows;
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 2026, aszMonth,
                      rows, terms, 15);
        ASSERT_EQ(fig.LoanRows().size(), rows.size());
        EXPECT_STREQ(fig.LoanRows().back().szDate, rows.back().szDate);
        EXPECT_STREQ(fig.LoanRows().front().szDate, rows.front().szDate);
        for (const char* pszName : {"Extra every month", "Extra every payment"}) {
            const int iRow = fig.AddChange(PlanChangeKind::lumpSum);
            fig.SetCellText(iRow, colKind, pszName);
            EXPECT_EQ(fig.Plans()[0].aChanges[static_cast<std::size_t>(iRow)].kind,
                      PlanChangeKind::monthlyExtra);
        }
    }
}

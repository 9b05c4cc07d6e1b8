// LoanRefusalOf: every refused loan has its message, its caption, its exit status and, when a
// quantity is at fault, that quantity; a computed loan has none of them.
#include "calc/loan_refusal.h"

#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "calc/solve_loan.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

LOANRESULT ResultOf(LoanOutcome outcome, int iQuantity = 0) {
    LOANRESULT res = {};
    res.outcome = outcome;
    res.iQuantity = iQuantity;
    return res;
}

// The README's table of refusals, in the order SolveLoan checks them.
TEST(LoanRefusal, EachOutcomeHasTheMessageAndExitStatusOfTheTable) {
    const struct {
        LOANRESULT res;
        unsigned idMessage;
        unsigned idCaption;
        int iExit;
        int iQuantity;
    } acase[] = {
        {ResultOf(LoanOutcome::notALoan, LOAN_TARGET_PRINCIPAL), IDS_MSG_NOTLOAN_FIRST + 0,
         IDS_ERRTITLE1, 6, LOAN_TARGET_PRINCIPAL},
        {ResultOf(LoanOutcome::notALoan, LOAN_TARGET_APR), IDS_MSG_NOTLOAN_FIRST + 1, IDS_ERRTITLE1,
         6, LOAN_TARGET_APR},
        {ResultOf(LoanOutcome::notALoan, LOAN_TARGET_MONTHS), IDS_MSG_NOTLOAN_FIRST + 2,
         IDS_ERRTITLE1, 6, LOAN_TARGET_MONTHS},
        {ResultOf(LoanOutcome::notALoan, LOAN_TARGET_PAYMENT), IDS_MSG_NOTLOAN_FIRST + 3,
         IDS_ERRTITLE1, 6, LOAN_TARGET_PAYMENT},
        {ResultOf(LoanOutcome::neverRepaid), IDS_MSG_NEVERREPAID, IDS_ERRTITLE1, 6, -1},
        {ResultOf(LoanOutcome::rateIterationFailed), IDS_MSG_ITER, IDS_ERRTITLE1, 3, -1},
        {ResultOf(LoanOutcome::paymentTooLow), IDS_MSG_PAYLOW, IDS_ERRTITLE2, 4, -1},
        {ResultOf(LoanOutcome::noFiniteResult), IDS_MSG_NORESULT, IDS_ERRTITLE1, 5, -1},
        {ResultOf(LoanOutcome::monthsOutOfRange), IDS_MSG_MONTHSRANGE, IDS_ERRTITLE1, 6, -1},
        {ResultOf(LoanOutcome::notRepaid), IDS_MSG_NOTREPAID, IDS_ERRTITLE1, 7, -1},
    };
    for (const auto& c : acase) {
        const LOANREFUSAL refusal = LoanRefusalOf(c.res);
        SCOPED_TRACE(TamrixStringText(c.idMessage));
        EXPECT_EQ(refusal.idMessage, c.idMessage);
        EXPECT_EQ(refusal.idCaption, c.idCaption);
        EXPECT_EQ(refusal.iExit, c.iExit);
        EXPECT_EQ(refusal.iQuantity, c.iQuantity);
        // Every message and caption is a text of the table, not an empty slot.
        EXPECT_NE(std::strlen(TamrixStringText(refusal.idMessage)), 0u);
        EXPECT_NE(std::strlen(TamrixStringText(refusal.idCaption)), 0u);
    }
}

TEST(LoanRefusal, ComputedLoanIsNoRefusal) {
    const LOANREFUSAL refusal = LoanRefusalOf(ResultOf(LoanOutcome::computed, 2));
    EXPECT_EQ(refusal.idMessage, 0u);
    EXPECT_EQ(refusal.idCaption, 0u);
    EXPECT_EQ(refusal.iExit, 0);
    EXPECT_EQ(refusal.iQuantity, -1);
}

// The refusals of real loans, solved: the quantity at fault is the one SolveLoan names.
TEST(LoanRefusal, SolvedLoansAreExplainedByTheirOutcome) {
    const struct {
        double dPrincipal, dApr, dMonths, dPayment;
        int iTarget;
        unsigned idMessage;
        int iExit;
    } acase[] = {
        {100000, 6, 360, -1, LOAN_TARGET_PRINCIPAL, IDS_MSG_NOTLOAN_FIRST + 3, 6},
        {100000, 6, 70000, 0, LOAN_TARGET_PAYMENT, IDS_MSG_NOTLOAN_FIRST + 2, 6},
        {100000, 0, 360, 200, LOAN_TARGET_APR, IDS_MSG_NEVERREPAID, 6},
        {100000, 6, 0, 500, LOAN_TARGET_MONTHS, IDS_MSG_PAYLOW, 4},
        {0, 0, 360, 599.55, LOAN_TARGET_APR, IDS_MSG_NORESULT, 5},
        {100000, 0.000001, 0, 1, LOAN_TARGET_MONTHS, IDS_MSG_MONTHSRANGE, 6},
        {100000, 6, 7000, 0, LOAN_TARGET_PAYMENT, IDS_MSG_NOTREPAID, 7},
        {100000, 6, 360, 0, LOAN_TARGET_PAYMENT, 0, 0},
    };
    for (const auto& c : acase) {
        const LOANRESULT res = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment,
                                         static_cast<LoanTarget>(c.iTarget));
        const LOANREFUSAL refusal = LoanRefusalOf(res);
        EXPECT_EQ(refusal.idMessage, c.idMessage)
            << c.dPrincipal << ' ' << c.dApr << ' ' << c.dMonths << ' ' << c.dPayment;
        EXPECT_EQ(refusal.iExit, c.iExit);
        EXPECT_EQ(refusal.iQuantity, res.outcome == LoanOutcome::notALoan ? res.iQuantity : -1);
    }
}

} // namespace

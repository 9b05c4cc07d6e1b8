/* loan_refusal.cpp: why a loan is refused, in the program's words. */
#include "calc/loan_refusal.h"

#include "base/TamrixRC.h"

#include <cmath>
#include <cstdio>

LOANREFUSAL LoanRefusalOf(const LOANRESULT& res) {
    switch (res.outcome) {
    case LoanOutcome::computed:
        return {0, 0, LOAN_EXIT_COMPUTED, -1};
    case LoanOutcome::notALoan:
        if (res.iQuantity == LOAN_TARGET_APR && res.dMinApr != LOAN_MIN_APR) {
            return {IDS_MSG_APR_FLOOR, IDS_ERRTITLE1, LOAN_EXIT_NOT_A_LOAN, res.iQuantity,
                    res.dMinApr};
        }
        return {IDS_MSG_NOTLOAN_FIRST + static_cast<unsigned>(res.iQuantity), IDS_ERRTITLE1,
                LOAN_EXIT_NOT_A_LOAN, res.iQuantity};
    case LoanOutcome::neverRepaid:
        return {IDS_MSG_NEVERREPAID, IDS_ERRTITLE1, LOAN_EXIT_NOT_A_LOAN, -1};
    case LoanOutcome::rateIterationFailed:
        return {IDS_MSG_ITER, IDS_ERRTITLE1, LOAN_EXIT_ITERATION_FAILED, -1};
    case LoanOutcome::paymentTooLow:
        return {IDS_MSG_PAYLOW, IDS_ERRTITLE2, LOAN_EXIT_PAYMENT_TOO_LOW, -1};
    case LoanOutcome::noFiniteResult:
        break;
    case LoanOutcome::monthsOutOfRange:
        return {IDS_MSG_MONTHSRANGE, IDS_ERRTITLE1, LOAN_EXIT_NOT_A_LOAN, -1};
    case LoanOutcome::notRepaid:
        return {IDS_MSG_NOTREPAID, IDS_ERRTITLE1, LOAN_EXIT_NOT_REPAID, -1};
    case LoanOutcome::termsInvalid:
        return {IDS_MSG_TERMS_INVALID, IDS_ERRTITLE1, LOAN_EXIT_TERMS, -1};
    case LoanOutcome::acceleratedDoesNotFit:
        return {IDS_MSG_TERMS_ACCELERATED, IDS_ERRTITLE1, LOAN_EXIT_TERMS, -1};
    case LoanOutcome::interestOnlyThroughout:
        return {IDS_MSG_TERMS_INTONLY, IDS_ERRTITLE1, LOAN_EXIT_TERMS, -1};
    case LoanOutcome::balloonUnreachable:
        return {IDS_MSG_TERMS_BALLOON, IDS_ERRTITLE1, LOAN_EXIT_NOT_A_LOAN, -1};
    }
    return {IDS_MSG_NORESULT, IDS_ERRTITLE1, LOAN_EXIT_NO_FINITE_RESULT, -1};
}

std::string AprFloorText(double dMinApr) {
    char sz[64];
    if (dMinApr == std::floor(dMinApr)) {
        std::snprintf(sz, sizeof sz, "%.0f", dMinApr);
    } else {
        std::snprintf(sz, sizeof sz, "%.2f", std::ceil(dMinApr * 100.0) / 100.0);
    }
    return sz;
}

std::string RefusalText(const char* pszMessage, double dMinApr) {
    std::string str = pszMessage != nullptr ? pszMessage : "";
    const std::size_t ich = str.find("%1");
    if (ich != std::string::npos) {
        str.replace(ich, 2, AprFloorText(dMinApr));
    }
    return str;
}

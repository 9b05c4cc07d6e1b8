/* loan_refusal.h: why a loan is refused, in the program's words.
 *
 * The window and tamrix-calc explain a loan that SolveLoan refuses with the same message from
 * the string table: the window in a message box (with the focus in the field at fault, when
 * one is), tamrix-calc on standard error with its exit status.
 */
#ifndef TAMRIX_LOANREFUSAL_H
#define TAMRIX_LOANREFUSAL_H

#include "calc/solve_loan.h"

#include <string>

/* tamrix-calc's exit statuses for a refused loan; --help and the README list them with the
 * others (1 the output, 2 the arguments, 8 a What If plan). */
enum {
    LOAN_EXIT_COMPUTED = 0,
    LOAN_EXIT_TERMS = 2, /* terms that do not fit, as arguments that do not */
    LOAN_EXIT_ITERATION_FAILED = 3,
    LOAN_EXIT_PAYMENT_TOO_LOW = 4,
    LOAN_EXIT_NO_FINITE_RESULT = 5,
    LOAN_EXIT_NOT_A_LOAN = 6, /* also: never repaid, months out of range */
    LOAN_EXIT_NOT_REPAID = 7,
};

struct LOANREFUSAL {
    unsigned idMessage; /* the string id of the message; 0 when the loan was computed */
    unsigned idCaption; /* the string id of the window's message box caption; 0 likewise */
    int iExit;          /* tamrix-calc's exit status (LOAN_EXIT_*) */
    /* The quantity at fault, as a target index (LOAN_TARGET_PRINCIPAL ...), whose field the
     * window puts the focus in: a quantity that is none a loan can have. -1 when none is. */
    int iQuantity;
    /* IDS_MSG_APR_FLOOR only: the lowest APR the terms refuse, which its %1 names. */
    double dMinApr = LOAN_MIN_APR;
};

/* How res is explained: a computed loan gives {0, 0, LOAN_EXIT_COMPUTED, -1}; every other
 * outcome its message (IDS_MSG_NOTLOAN_FIRST + res.iQuantity for notALoan; an APR refused
 * under terms whose floor is not -1200 %, IDS_MSG_APR_FLOOR with that floor), its caption
 * (IDS_ERRTITLE2 for paymentTooLow, IDS_ERRTITLE1 for the rest) and its exit status. Pure;
 * cannot fail. */
LOANREFUSAL LoanRefusalOf(const LOANRESULT& res);

/* The lowest APR as a refusal names it, in the C form: a whole number as such (-1200, -100),
 * any other rounded up to the cent (an APR above the text is above the floor). */
std::string AprFloorText(double dMinApr);

/* pszMessage with its "%1" (IDS_MSG_APR_FLOOR, IDS_MSG_PLAN_RATEFLOOR) replaced by
 * AprFloorText(dMinApr); a message without one as it is. */
std::string RefusalText(const char* pszMessage, double dMinApr);

#endif

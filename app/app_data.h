/* app_data.h: APPDATA, everything the program knows during a run.
 *
 * One instance lives in main's frame for the whole run; its address is the creation parameter
 * of the main, start date and printer dialogs and the argument of the print thread.
 */
#ifndef TAMRIX_APP_DATA_H
#define TAMRIX_APP_DATA_H

#include "base/number_format.h"
#include "calc/loan_arithmetic.h"
#include "calc/loan_costs.h"
#include "platform/pmwin.h"

#include <atomic>

struct _PRQINFO3;

/* usPrintState: written by the printer dialog, polled by the print thread. */
#define PRINT_IDLE 0
#define PRINT_RUNNING 1
#define PRINT_STOP 2

/* Default window fractions, 16.16 of the desktop: inset by a tenth on every side. */
#define APPDATA_DEFAULT_LOW 6554
#define APPDATA_DEFAULT_HIGH 58982

/* What the loan of the last successful Compute has beyond APPDATA's four quantities
 * (dPrincipal, dApr, dMonths, dPayment, which only a successful Compute writes): the solver's
 * monthly rate and the start month and year its schedule used, its terms and its costs. The
 * table's start date may change afterwards through the Date dialog; this record changes only
 * with the next Compute. */
typedef struct _COMPUTEDLOAN {
    BOOL fValid;  /* FALSE until a Compute succeeded */
    double dRate; /* the period rate the schedule was made with */
    UCHAR ucStartMonth;
    USHORT usStartYear;
    UCHAR ucStartDay; /* the start day the rows of other frequencies were dated from */
    LOANTERMS terms;  /* the terms the loan was computed under */
    LOANCOSTS costs;  /* the costs it was computed with: all zero when it had none */
    double dBase;     /* the base loan: the typed principal, or price - down payment; dPrincipal
                       * is base + a financed up-front premium */
} COMPUTEDLOAN;

/* Told after every successful Compute, once the table holds its rows. */
typedef void (*PFNCOMPUTED)(PVOID pUser);

typedef struct _APPDATA {
    USHORT cb;
    HWND hwndMain;
    HAB hab;
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
    ULONG flFlags;
    TID tidPrint;
    std::atomic<USHORT> usPrintState; /* read afresh at every test by the print thread */
    HWND hwndPrintDlg;
    CHAR szFont[36];
    double dPrincipal;
    double dApr;
    double dMonths;
    double dPayment;
    UCHAR ucStartMonth;
    LONG lStartYear;
    ULONG iQueue;
    struct _PRQINFO3* pQueues;
    CHAR szTitle[32];
    CHAR szSaveTitle[64];
    CHAR szFileHeader[64];
    CHAR szSumLabel[4][16];
    CHAR szTableHeader[256];
    CHAR szMsgIter[128];
    CHAR szErrTitle1[16];
    CHAR szMsgPayLow[128];
    CHAR szErrTitle2[16];
    CHAR szMsgNoFile[64];
    CHAR szErrTitle3[16];
    CHAR szColTitle[5][32];
    CHAR szMonth[12][4];
    CHAR szPage[16];
    /* Our own messages for loans that have no answer the schedule can show. */
    CHAR szMsgNoResult[128];
    CHAR szMsgMonthsRange[128];
    /* Compute's refusals: a field that is not a number and a quantity that no loan has, each
     * by quantity (principal, APR, months, payment), then loans no rate or result repays. */
    CHAR szMsgNotNumber[4][160];
    /* The same refusals on a desktop that writes numbers otherwise than the C form: the
     * English text with %1 where the locale's example goes (filled in after translation). */
    CHAR szMsgNotLocaleNumber[4][160];
    CHAR szMsgNotLoan[4][128];
    CHAR szMsgNeverRepaid[160];
    CHAR szMsgNotRepaid[160];
    COMPUTEDLOAN loanComputed;
    /* The loan terms of the next Compute. Payments a year, compounding and timing come from
     * the profile; the balloon and the interest-only count are part of the loan, as the
     * principal is, and are never kept. */
    LOANTERMS terms;
    /* The costs of the next Compute, left by the Costs dialog: part of the loan, like the
     * balloon, so never kept in the profile. All zero (LoanCostsAreNone) is a loan without
     * costs, computed as it always was. */
    LOANCOSTS costs;
    UCHAR ucStartDay; /* 1 to 31: the start date's day, for rows dated by day */
    /* Who follows the Computes (the additions' view), or NULL: called with pComputedUser. */
    PFNCOMPUTED pfnComputed;
    PVOID pComputedUser;
    /* How the desktop writes numbers (WinQueryNumberFormat, asked once at start): every field
     * of every window reads and shows its numbers with it; NUMBERFORMAT_C in the C locale. */
    NUMBERFORMAT nf;
} APPDATA, *PAPPDATA;

/* The terms of the loan the table shows: those of the last successful Compute, the defaults
 * before one. Save, Print and the PDF pages write the line of terms and date the columns by
 * them. */
inline const LOANTERMS& ComputedLoanTerms(const APPDATA* pad) {
    return pad->loanComputed.fValid ? pad->loanComputed.terms : LOAN_TERMS_MONTHLY;
}

#endif

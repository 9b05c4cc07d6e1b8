/*
 * Runs one Compute pass between the main dialog and the loan solver. Field text goes through a
 * small fixed buffer into doubles, the solver returns a result with an outcome, and a refused
 * outcome ends the pass with a message box before anything is written. On success the solved
 * quantity goes back to its control, all four go into the shared APPDATA, and the schedule walk
 * that refills the table starts from the same result.
 */
#include "compute.h"

#include "TamrixRC.h"
#include "loan.h"
#include "schedtable.h"
#include "schedule.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// Every control text passes through one buffer of this size.
constexpr LONG kcchText = 32;

void ShowError(const APPDATA* pad, const char* pszText, const char* pszCaption) {
    WinMessageBox(HWND_DESKTOP, pad->hwndMain, pszText, pszCaption, 0, MB_OK | MB_ICONASTERISK);
}

double QueryTypedNumber(HWND hwnd, ULONG id) {
    // Starts empty, so a field with no text parses as 0; at most 31 characters fit beside the
    // terminator.
    CHAR szText[kcchText] = "";
    WinQueryDlgItemText(hwnd, id, kcchText, szText);
    return ParseTypedNumber(szText);
}

void SetAmountText(HWND hwnd, ULONG id, double dValue, bool fRate) {
    CHAR szText[kcchText];
    if (fRate) {
        FormatRate(dValue, szText, sizeof(szText));
    } else {
        FormatAmount(dValue, szText, sizeof(szText));
    }
    WinSetDlgItemText(hwnd, id, szText);
}

} // namespace

double ParseTypedNumber(const char* psz) {
    // Created once, on the first call, and kept for later ones; passing it to strtod_l leaves the
    // process locale alone. "1,5" therefore reads as 1, since the comma ends the number.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(psz, nullptr, cLocale);
}

int ComputeLoan(APPDATA* pad) {
    HWND hwnd = pad->hwndMain;

    ULONG ulMonths = 0;
    WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_QUERYVALUE, MPFROMP(&ulMonths),
                      MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
    double dMonths = static_cast<double>(ulMonths);
    double dPrincipal = QueryTypedNumber(hwnd, IDC_EF_PRINCIPAL);
    double dApr = QueryTypedNumber(hwnd, IDC_EF_APR);
    double dPayment = QueryTypedNumber(hwnd, IDC_EF_PAYMENT);
    // The index is signed: with no button checked it is -1, which the switch below handles as the
    // payment.
    auto sTarget = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, IDC_RB_PRINCIPAL, BM_QUERYCHECKINDEX, MPVOID, MPVOID)));

    LOANRESULT res = SolveLoan(dPrincipal, dApr, dMonths, dPayment, sTarget);
    switch (res.outcome) {
    case LoanOutcome::computed:
        break;
    case LoanOutcome::rateIterationFailed:
        ShowError(pad, pad->szMsgIter, pad->szErrTitle1);
        return 0;
    case LoanOutcome::paymentTooLow:
        ShowError(pad, pad->szMsgPayLow, pad->szErrTitle2);
        return 0;
    case LoanOutcome::noFiniteResult:
        ShowError(pad, pad->szMsgNoResult, pad->szErrTitle1);
        return 0;
    case LoanOutcome::monthsOutOfRange:
        ShowError(pad, pad->szMsgMonthsRange, pad->szErrTitle1);
        return 0;
    }

    switch (sTarget) {
    case LOAN_TARGET_PRINCIPAL:
        SetAmountText(hwnd, IDC_EF_PRINCIPAL, res.dPrincipal, false);
        break;
    case LOAN_TARGET_APR:
        SetAmountText(hwnd, IDC_EF_APR, res.dApr, true);
        break;
    case LOAN_TARGET_MONTHS:
        // The cast drops any fraction for the control, while pad->dMonths below keeps the solver's
        // value.
        WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_SETCURRENTVALUE,
                          MPFROMLONG(static_cast<LONG>(res.dMonths)), MPVOID);
        break;
    default:
        SetAmountText(hwnd, IDC_EF_PAYMENT, res.dPayment, false);
        break;
    }

    // Taken from the result, not from the formatted control text, so display rounding does not
    // reach these values.
    pad->dPrincipal = res.dPrincipal;
    pad->dApr = res.dApr;
    pad->dMonths = res.dMonths;
    pad->dPayment = res.dPayment;

    // The schedule's rows go straight into the table's records as they are made.
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths,
                      pad->ucStartMonth, static_cast<uint16_t>(pad->lStartYear), pad->szMonth);
    ReplaceScheduleRows(hwnd, &walk);
    return 1;
}

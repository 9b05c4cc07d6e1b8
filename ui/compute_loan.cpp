#include "ui/compute_loan.h"

#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "calc/loan_costs.h"
#include "calc/loan_refusal.h"
#include "calc/solve_loan.h"
#include "ui/costs_refusal.h"
#include "ui/sched_table.h"
#include "calc/build_schedule.h"
#include "calc/locale_number.h"
#include "calc/typed_number.h"

#include <cstddef>
#include <string>

namespace {

constexpr LONG kcchText = LOAN_FIELD_CCH;

// The control of each quantity, in the order of the target indexes.
constexpr ULONG kaidQuantity[4] = {IDC_EF_PRINCIPAL, IDC_EF_APR, IDC_SB_MONTHS, IDC_EF_PAYMENT};

void ShowError(const APPDATA* pad, const char* pszText, const char* pszCaption) {
    WinMessageBox(HWND_DESKTOP, pad->hwndMain, pszText, pszCaption, 0, MB_OK | MB_ICONASTERISK);
}

// Says what is wrong with a quantity, then puts the focus into its field with the whole text
// selected, so that typing replaces it.
void RefuseField(const APPDATA* pad, int iQuantity, const char* pszText, const char* pszCaption) {
    HWND hwnd = pad->hwndMain;
    const ULONG id = kaidQuantity[iQuantity];
    ShowError(pad, pszText, pszCaption);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, id));
    const ULONG cch = WinQueryDlgItemTextLength(hwnd, id);
    WinSendDlgItemMsg(hwnd, id, EM_SETSEL, MPFROM2SHORT(0, cch), MPVOID);
}

} // namespace

// Says that a field's text is no number. In the C form the message is the one the window
// has always shown; on a desktop that writes numbers otherwise, the message names the field
// and shows the desktop's own example. The template is translated first and the example put
// in after, so the catalogue is asked for the very English it holds; the message box's own
// look-up of the filled text then finds nothing and shows it as it is.
void RefuseNotNumber(const APPDATA* pad, int iQuantity) {
    const NUMBERFORMAT& nf = pad->nf;
    if (nf.strDecimal == "." && nf.strGroup.empty() && nf.aGroupAlso.empty() &&
        nf.strMinus == "-") {
        RefuseField(pad, iQuantity, pad->szMsgNotNumber[iQuantity], pad->szErrTitle1);
        return;
    }
    CHAR szTemplate[512] = "";
    WinTranslateText(pad->szMsgNotLocaleNumber[iQuantity], nullptr, sizeof(szTemplate), szTemplate);
    const std::string strExample = iQuantity == LOAN_TARGET_MONTHS
                                       ? FormatLocaleCount(360, pad->nf, false)
                                       : LocaleNumberExample(pad->nf, iQuantity != LOAN_TARGET_APR);
    std::string strText = szTemplate;
    const std::string::size_type iMark = strText.find("%1");
    if (iMark != std::string::npos) {
        strText.replace(iMark, 2, strExample);
    }
    RefuseField(pad, iQuantity, strText.c_str(), pad->szErrTitle1);
}

// Reads one quantity from its control. FALSE when the text is no number the quantity can
// take: the spin button's text must be a whole number within its limits, an entry field's
// text a number as the desktop writes them (calc/locale_number.h: grouping in the principal
// and the payment, never in the APR) that fits the buffer whole.
bool QueryQuantity(HWND hwnd, const NUMBERFORMAT& nf, int iQuantity, double* pd) {
    if (iQuantity == LOAN_TARGET_MONTHS) {
        ULONG ulMonths = 0;
        const MRESULT mrValid =
            WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_QUERYVALUE, MPFROMP(&ulMonths),
                              MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
        *pd = static_cast<double>(ulMonths);
        return LONGFROMMR(mrValid) != FALSE;
    }
    const ULONG id = kaidQuantity[iQuantity];
    if (WinQueryDlgItemTextLength(hwnd, id) >= static_cast<ULONG>(kcchText)) {
        return false;
    }
    CHAR szText[kcchText] = "";
    WinQueryDlgItemText(hwnd, id, kcchText, szText);
    return ReadLocaleNumber(szText, nf, iQuantity != LOAN_TARGET_APR, pd);
}

namespace {

// Puts a computed value into its field as the desktop writes it: an amount grouped, an APR
// never (its field takes no grouping); in the C form the texts the window has always shown.
// An amount whose grouped text would not fit the buffer a field is read through (a French
// group separator takes three bytes) goes in ungrouped, which the fields read as well, so the
// next Compute reads back the very amount shown rather than refusing a text too long.
void SetAmountText(HWND hwnd, const NUMBERFORMAT& nf, ULONG id, double dValue, bool fRate) {
    std::string strText =
        fRate ? FormatLocaleRate(dValue, nf) : FormatLocaleAmount(dValue, nf, true);
    if (!fRate && strText.size() >= static_cast<std::size_t>(kcchText)) {
        strText = FormatLocaleAmount(dValue, nf, false);
    }
    WinSetDlgItemText(hwnd, id, strText.c_str());
}

// The text of a loan's message or caption (loan_refusal.h), as the window loaded it at start.
const char* LoanText(const APPDATA* pad, unsigned id) {
    if (id >= IDS_MSG_NOTLOAN_FIRST && id < IDS_MSG_NOTLOAN_FIRST + 4) {
        return pad->szMsgNotLoan[id - IDS_MSG_NOTLOAN_FIRST];
    }
    switch (id) {
    case IDS_MSG_NEVERREPAID:
        return pad->szMsgNeverRepaid;
    case IDS_MSG_ITER:
        return pad->szMsgIter;
    case IDS_MSG_PAYLOW:
        return pad->szMsgPayLow;
    case IDS_MSG_MONTHSRANGE:
        return pad->szMsgMonthsRange;
    case IDS_MSG_NOTREPAID:
        return pad->szMsgNotRepaid;
    case IDS_ERRTITLE2:
        return pad->szErrTitle2;
    case IDS_MSG_NORESULT:
        return pad->szMsgNoResult;
    case IDS_ERRTITLE1:
        return pad->szErrTitle1;
    default:
        break;
    }
    return TamrixStringText(id); /* none the window loads */
}

// The message of a refused outcome; false for a computed one.
bool ReportOutcome(const APPDATA* pad, const LOANRESULT& res) {
    const LOANREFUSAL refusal = LoanRefusalOf(res);
    if (refusal.idMessage == 0) {
        return false;
    }
    /* The APR's floor under other terms is named in the message (its %1). */
    const std::string strMessage = RefusalText(LoanText(pad, refusal.idMessage), refusal.dMinApr);
    if (refusal.iQuantity >= 0) {
        RefuseField(pad, refusal.iQuantity, strMessage.c_str(), LoanText(pad, refusal.idCaption));
    } else {
        ShowError(pad, strMessage.c_str(), LoanText(pad, refusal.idCaption));
    }
    return true;
}

} // namespace

ULONG QuantityControl(int iQuantity) {
    return kaidQuantity[iQuantity];
}

LoanTarget MarkedTarget(HWND hwnd) {
    // The radio buttons stand in the order of the quantities: principal, APR, months,
    // payment. Any index but the first three (no button checked: -1) asks for the payment.
    const auto sButton = static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, IDC_RB_PRINCIPAL, BM_QUERYCHECKINDEX, MPVOID, MPVOID)));
    return sButton == 0   ? LOAN_TARGET_PRINCIPAL
           : sButton == 1 ? LOAN_TARGET_APR
           : sButton == 2 ? LOAN_TARGET_MONTHS
                          : LOAN_TARGET_PAYMENT;
}

int ComputeLoan(APPDATA* pad) {
    HWND hwnd = pad->hwndMain;

    const LoanTarget target = MarkedTarget(hwnd);
    const int iTarget = target;

    // The costs of this Compute, as the Costs dialog left them. Without any, the loan is
    // computed as it always was. With some, they must be sound; a down payment makes the
    // principal the price less it, and a financed premium is a percent of the principal, so
    // neither lets the principal be the quantity solved for.
    const LOANCOSTS costs = pad->costs;
    const bool fCosts = !LoanCostsAreNone(costs);
    if (fCosts) {
        const LOANCOSTSCHECK check = CheckLoanCosts(costs);
        if (check.fault != LoanCostsFault::none) {
            ShowError(pad, LoanCostsRefusalText(check).c_str(), pad->szErrTitle1);
            return 0;
        }
        if (target == LOAN_TARGET_PRINCIPAL && (costs.fDown || costs.dMiUpfront != 0.0)) {
            ShowError(pad, CostsPrincipalTargetText(costs).c_str(), pad->szErrTitle1);
            return 0;
        }
    }
    const bool fPriceLessDown = fCosts && costs.fDown;

    // The fields the solve reads, in the dialog's order; the target's own field is never
    // read, so whatever it holds plays no part, nor does the principal's when the price less
    // the down payment is the principal.
    double adValue[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        if (i != iTarget && !(i == LOAN_TARGET_PRINCIPAL && fPriceLessDown) &&
            !QueryQuantity(hwnd, pad->nf, i, &adValue[i])) {
            RefuseNotNumber(pad, i);
            return 0;
        }
    }

    // With costs the loan computed is the base (the principal typed, or the price less the
    // down payment) with the up-front premium financed on top; the field keeps the base.
    double dBase = adValue[LOAN_TARGET_PRINCIPAL];
    if (fCosts && target != LOAN_TARGET_PRINCIPAL) {
        dBase = LoanBaseAmount(dBase, costs);
        adValue[LOAN_TARGET_PRINCIPAL] = LoanFinancedPrincipal(dBase, costs);
    }

    // The terms of this Compute: what the Loan Terms dialog left, the defaults otherwise.
    const LOANTERMS terms = pad->terms;
    LOANRESULT res = SolveLoan(adValue[0], adValue[1], adValue[2], adValue[3], target, terms);
    if (ReportOutcome(pad, res)) {
        return 0;
    }
    if (!fCosts || target == LOAN_TARGET_PRINCIPAL) {
        dBase = res.dPrincipal; /* no premium: the loan is its own base */
    }

    if (fPriceLessDown) {
        SetAmountText(hwnd, pad->nf, IDC_EF_PRINCIPAL, dBase, false);
    }
    switch (iTarget) {
    case LOAN_TARGET_PRINCIPAL:
        SetAmountText(hwnd, pad->nf, IDC_EF_PRINCIPAL, res.dPrincipal, false);
        break;
    case LOAN_TARGET_APR:
        SetAmountText(hwnd, pad->nf, IDC_EF_APR, res.dApr, true);
        break;
    case LOAN_TARGET_MONTHS:
        WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_SETCURRENTVALUE,
                          MPFROMLONG(static_cast<LONG>(res.dMonths)), MPVOID);
        break;
    default:
        SetAmountText(hwnd, pad->nf, IDC_EF_PAYMENT, res.dPayment, false);
        break;
    }

    pad->dPrincipal = res.dPrincipal;
    pad->dApr = res.dApr;
    pad->dMonths = res.dMonths;
    pad->dPayment = res.dPayment;
    const UCHAR ucStartDay = pad->ucStartDay >= 1 && pad->ucStartDay <= 31 ? pad->ucStartDay : 1;
    pad->loanComputed = {TRUE,
                         res.dRate,
                         pad->ucStartMonth,
                         static_cast<USHORT>(pad->lStartYear),
                         ucStartDay,
                         terms,
                         costs,
                         dBase};

    // The schedule's rows go straight into the table's records as they are made.
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths,
                      pad->ucStartMonth, static_cast<uint16_t>(pad->lStartYear), pad->szMonth,
                      terms, ucStartDay);
    ReplaceScheduleRows(hwnd, &walk);
    if (pad->pfnComputed != nullptr) {
        pad->pfnComputed(pad->pComputedUser);
    }
    return 1;
}

int PressCompute(APPDATA* pad) {
    const int iComputed = ComputeLoan(pad);
    WinEnableWindow(WinWindowFromID(pad->hwndMain, IDC_PB_SAVE), TRUE);
    WinEnableWindow(WinWindowFromID(pad->hwndMain, IDC_PB_PRINT), TRUE);
    return iComputed;
}

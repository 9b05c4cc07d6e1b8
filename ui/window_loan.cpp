/* window_loan.cpp: the main window's loan taken out for a loan file and put back from one. */
#include "ui/window_loan.h"

#include "base/TamrixRC.h"
#include "calc/loan_dates.h"
#include "calc/locale_number.h"
#include "calc/typed_number.h"
#include "ui/compute_loan.h"

#include <string>

namespace {

// True for the empty string too, since the loop then never runs.
bool IsBlank(const char* psz) {
    for (; *psz != '\0'; ++psz) {
        if (*psz != ' ' && *psz != '\t') {
            return false;
        }
    }
    return true;
}

/* The C-form text of quantity i, empty for an empty field; false when the text is no number
 * its field takes. */
bool QuantityText(const APPDATA* pad, int i, std::string* pstr) {
    HWND hwnd = pad->hwndMain;
    const ULONG id = QuantityControl(i);
    // The length leaves out the terminating null, so a text of exactly LOAN_FIELD_CCH characters
    // no longer fits. It is refused here because a truncated text could pass as a different
    // number.
    if (WinQueryDlgItemTextLength(hwnd, id) >= LOAN_FIELD_CCH) {
        return false;
    }
    CHAR szText[LOAN_FIELD_CCH] = "";
    WinQueryDlgItemText(hwnd, id, sizeof szText, szText);
    // Tested before QueryQuantity so that an empty field counts as a valid empty quantity, not as
    // a bad number.
    if (IsBlank(szText)) {
        pstr->clear();
        return true;
    }
    double d = 0.0;
    if (!QueryQuantity(hwnd, pad->nf, i, &d)) {
        return false;
    }
    // The months go through an integer: 360.0 gives "360", where to_string of the double would
    // give "360.000000". The other quantities keep the typed digits and use d only as a check.
    if (i == LOAN_TARGET_MONTHS) {
        *pstr = std::to_string(static_cast<unsigned long>(d));
        return true;
    }
    return LocaleTextToC(szText, pad->nf, i != LOAN_TARGET_APR, pstr);
}

/* A field's text from the file's C form, as the desktop writes it: an amount grouped unless
 * that would not fit the field, the APR never. */
void ShowQuantityText(HWND hwnd, const NUMBERFORMAT& nf, int i, const std::string& strC) {
    std::string strText = LocaleNumberText(strC.c_str(), nf, i != LOAN_TARGET_APR);
    // Drops the grouping when the text and its null would exceed LOAN_FIELD_CCH.
    if (strText.size() >= LOAN_FIELD_CCH) {
        strText = LocaleNumberText(strC.c_str(), nf, false);
    }
    WinSetDlgItemText(hwnd, QuantityControl(i), strText.c_str());
}

} // namespace

int QueryWindowLoan(const APPDATA* pad, LOANFILE* ploan) {
    const LoanTarget target = MarkedTarget(pad->hwndMain);
    ploan->sTarget = target;
    const bool fPriceLessDown = !LoanCostsAreNone(pad->costs) && pad->costs.fDown;
    int iBad = -1;
    for (int i = 0; i < 4; ++i) {
        std::string str;
        if (!QuantityText(pad, i, &str)) {
            str.clear();
            // A bad text in a field Compute does not read is saved as empty without complaint.
            // With fields 1 and 3 both bad and read, the result is 1.
            const bool fRead = i != target && !(i == LOAN_TARGET_PRINCIPAL && fPriceLessDown);
            if (fRead && iBad < 0) {
                iBad = i;
            }
        }
        ploan->astrQuantity[i] = str;
    }
    // The range test comes first because DaysInMonth needs a real month and the year is narrowed
    // to 16 bits.
    ploan->fStart = pad->ucStartMonth >= 1 && pad->ucStartMonth <= 12 && pad->lStartYear >= 0 &&
                    pad->lStartYear <= 65535;
    if (ploan->fStart) {
        ploan->ucStartMonth = pad->ucStartMonth;
        ploan->usStartYear = static_cast<uint16_t>(pad->lStartYear);
        const unsigned uLast = DaysInMonth(ploan->ucStartMonth, ploan->usStartYear);
        const unsigned uDay = pad->ucStartDay >= 1 ? pad->ucStartDay : 1u;
        // Day 0 becomes 1, and day 31 in April becomes 30.
        ploan->ucStartDay = static_cast<uint8_t>(uDay > uLast ? uLast : uDay);
    }
    ploan->terms = pad->terms;
    ploan->costs = pad->costs;
    return iBad;
}

int PutLoanInWindow(APPDATA* pad, const LOANFILE& loan) {
    HWND hwnd = pad->hwndMain;
    static constexpr ULONG kaidRadio[4] = {IDC_RB_PRINCIPAL, IDC_RB_APR, IDC_RB_MONTHS,
                                           IDC_RB_PAYMENT};
    // sTarget is the index here, so kaidRadio must stay in LoanTarget order.
    WinSendDlgItemMsg(hwnd, kaidRadio[loan.sTarget], BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    for (int i = 0; i < 4; ++i) {
        const std::string& str = loan.astrQuantity[i];
        unsigned long ulMonths = 0;
        // The spin button is set by value. A months text that ParseTypedCount refuses is shown as
        // text like the other fields.
        if (i == LOAN_TARGET_MONTHS &&
            ParseTypedCount(str.c_str(), 0, LOAN_MAX_MONTHS, &ulMonths)) {
            WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_SETCURRENTVALUE,
                              MPFROMLONG(static_cast<LONG>(ulMonths)), MPVOID);
        } else {
            ShowQuantityText(hwnd, pad->nf, i, str);
        }
    }
    if (loan.fStart) {
        pad->ucStartMonth = loan.ucStartMonth;
        pad->lStartYear = loan.usStartYear;
        pad->ucStartDay = loan.ucStartDay;
    }
    pad->terms = loan.terms;
    pad->costs = loan.costs;
    // Comes last because Compute works from the fields, terms and costs set above. They are not
    // put back when it refuses the loan.
    return PressCompute(pad);
}

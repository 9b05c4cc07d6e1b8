/* loan_costs.cpp: a home loan's costs and the figures a lender discloses (see loan_costs.h
 * for the contract).
 *
 * The figures come from one pass over the loan's lender's-cents rows (the What If plan's walk
 * with no changes), which gathers every sum, the mortgage insurance's end, the projected
 * payments' spans and the payment stream in runs; then one call of the loan arithmetic's rate
 * solver. Every amount is whole cents in 64 bits, sums in 128; a percent of an amount is
 * taken exactly from the percent's shortest decimal text, as the lender's interest is.
 */
#include "calc/loan_costs.h"

#include "base/tr_mark.h"
#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

typedef long double XFLOAT;
/* __extension__: -Wpedantic warns of any use of __int128, which GCC and Clang both have. */
__extension__ typedef __int128 LLLONG;

constexpr int64_t llMaxCents = std::numeric_limits<int64_t>::max();

bool FitsCents(LLLONG ll) {
    return ll >= -llMaxCents && ll <= llMaxCents;
}

/* Rounds d to whole cents, half away from zero, as the plan's lender's cents do: d x 100 is
 * exact in long double. False when d is not finite or the cents do not fit in 64 bits. */
bool CentsOf(double d, int64_t* pllCents) {
    const XFLOAT x = static_cast<XFLOAT>(d) * 100.0L;
    if (!(x > -0x1p63L && x < 0x1p63L)) {
        return false;
    }
    *pllCents = std::llroundl(x);
    return true;
}

double DoubleOfCents(int64_t llCents) {
    return static_cast<double>(static_cast<XFLOAT>(llCents) / 100.0L);
}

/* llNum / llDen (llDen > 0) rounded half away from zero. */
LLLONG DivideHalfAway(LLLONG llNum, LLLONG llDen) {
    LLLONG llQuot = llNum / llDen;
    const LLLONG llRem = llNum % llDen;
    const LLLONG llTwice = 2 * (llRem < 0 ? -llRem : llRem);
    if (llTwice >= llDen) {
        llQuot += llNum < 0 ? -1 : 1;
    }
    return llQuot;
}

/* dPercent percent of llCents, over llPer (1, or the payments a year), rounded half away from
 * zero to the cent. The percent is taken as its shortest decimal text (what was typed: 0.4,
 * not the double nearest it), so the result is exact; a percent of more than 18 significant
 * digits, or too small for 128 bits, is taken in long double. False when the cents do not
 * fit or the percent is not finite. */
bool PercentCents(int64_t llCents, double dPercent, int llPer, int64_t* pllOut) {
    if (!std::isfinite(dPercent)) {
        return false;
    }
    char ach[400];
    const std::to_chars_result res =
        std::to_chars(ach, ach + sizeof ach, dPercent, std::chars_format::fixed);
    int64_t llDigits = 0;
    int cSignificant = 0;
    int cDecimals = 0;
    bool fPoint = false;
    bool fExact = res.ec == std::errc();
    for (const char* pch = ach; fExact && pch != res.ptr; ++pch) {
        if (*pch == '-') {
            continue;
        }
        if (*pch == '.') {
            fPoint = true;
            continue;
        }
        cDecimals += fPoint ? 1 : 0;
        if (llDigits != 0 || *pch != '0') {
            ++cSignificant;
        }
        llDigits = llDigits * 10 + (*pch - '0');
        fExact = cSignificant <= 18 && cDecimals <= 30;
    }
    LLLONG llResult;
    if (fExact) {
        LLLONG llDen = static_cast<LLLONG>(100) * llPer;
        for (int i = 0; i < cDecimals; ++i) {
            llDen *= 10;
        }
        const LLLONG llNum = static_cast<LLLONG>(llCents) * (dPercent < 0.0 ? -llDigits : llDigits);
        llResult = DivideHalfAway(llNum, llDen);
    } else {
        const XFLOAT x = static_cast<XFLOAT>(llCents) * dPercent / 100.0L / llPer;
        if (!(x > -0x1p63L && x < 0x1p63L)) {
            return false;
        }
        llResult = std::llroundl(x);
    }
    if (!FitsCents(llResult)) {
        return false;
    }
    *pllOut = static_cast<int64_t>(llResult);
    return true;
}

/* An amount of llCents a year charged with each of usPerYear payments, to the cent. */
int64_t PerPayment(LLLONG llCentsAYear, uint16_t usPerYear) {
    return static_cast<int64_t>(DivideHalfAway(llCentsAYear, usPerYear));
}

/* ---- checks --------------------------------------------------------------------------- */

struct COSTFIELD {
    LoanCostField field;
    double LOANCOSTS::*pd; /* null: not a number (the insurance's end) */
    const char* pszTakes;  /* the refusal of a value that is not finite or is below 0 */
};

const COSTFIELD kaFields[] = {
    {LoanCostField::price, &LOANCOSTS::dPrice,
     QT_TRANSLATE_NOOP("LoanCosts", "The home's price must be an amount of 0 or more.")},
    {LoanCostField::down, &LOANCOSTS::dDown,
     QT_TRANSLATE_NOOP("LoanCosts", "The down payment must be an amount of 0 or more.")},
    {LoanCostField::points, &LOANCOSTS::dPoints,
     QT_TRANSLATE_NOOP("LoanCosts", "The discount points must be a percent below 100.")},
    {LoanCostField::lenderFees, &LOANCOSTS::dLenderFees,
     QT_TRANSLATE_NOOP("LoanCosts", "The lender's fees must be an amount of 0 or more.")},
    {LoanCostField::otherCosts, &LOANCOSTS::dOtherCosts,
     QT_TRANSLATE_NOOP("LoanCosts", "The other closing costs must be an amount of 0 or more.")},
    {LoanCostField::prepaidInterest, &LOANCOSTS::dPrepaidInterest,
     QT_TRANSLATE_NOOP("LoanCosts", "The prepaid interest must be an amount of 0 or more.")},
    {LoanCostField::mi, &LOANCOSTS::dMiMonthly,
     QT_TRANSLATE_NOOP("LoanCosts",
                       "The mortgage insurance a month must be an amount of 0 or more.")},
    {LoanCostField::miRate, &LOANCOSTS::dMiRate,
     QT_TRANSLATE_NOOP("LoanCosts",
                       "The mortgage insurance rate must be a yearly percent of 0 or more.")},
    {LoanCostField::miEnd, nullptr, nullptr},
    {LoanCostField::miUpfront, &LOANCOSTS::dMiUpfront,
     QT_TRANSLATE_NOOP("LoanCosts",
                       "The up-front mortgage insurance premium must be a percent of 0 or more.")},
    {LoanCostField::tax, &LOANCOSTS::dTax,
     QT_TRANSLATE_NOOP("LoanCosts", "The property tax must be an amount a year of 0 or more.")},
    {LoanCostField::taxRate, &LOANCOSTS::dTaxRate,
     QT_TRANSLATE_NOOP("LoanCosts", "The property tax rate must be a percent of 0 or more.")},
    {LoanCostField::insurance, &LOANCOSTS::dInsurance,
     QT_TRANSLATE_NOOP("LoanCosts",
                       "The homeowner's insurance must be an amount a year of 0 or more.")},
    {LoanCostField::hoa, &LOANCOSTS::dHoa,
     QT_TRANSLATE_NOOP("LoanCosts",
                       "The association dues must be an amount a month of 0 or more.")},
};

/* Whether a field's value takes part: the down payment only when one is given. */
bool Counts(const COSTFIELD& f, const LOANCOSTS& costs) {
    return f.pd != nullptr && (f.field != LoanCostField::down || costs.fDown);
}

LOANCOSTSCHECK Fault(LoanCostsFault fault, LoanCostField field) {
    return {fault, field};
}

/* ---- the figures ------------------------------------------------------------------------ */

/* When the mortgage insurance of the rows stops: after the row whose balance left is at or
 * below the threshold (78 or 80 % of the price), at the middle payment at the latest. */
struct MIEND {
    bool fByBalance;    /* 78 % or 80 % */
    int64_t llPercent;  /* 78 or 80 */
    uint32_t ulLastRow; /* no row after it carries any */
};

MIEND MiEndOf(const LOANCOSTS& costs, uint32_t ulPayments, uint32_t ulRegular) {
    LoanMiEnd end = costs.miEnd;
    if (end == LoanMiEnd::automatic) {
        end = costs.dPrice > 0.0 ? LoanMiEnd::at78 : LoanMiEnd::midpoint;
    }
    const uint32_t ulMiddle = ulPayments / 2 + ulPayments % 2;
    switch (end) {
    case LoanMiEnd::at78:
        return {true, 78, std::min(ulMiddle, ulRegular)};
    case LoanMiEnd::at80:
        return {true, 80, std::min(ulMiddle, ulRegular)};
    case LoanMiEnd::never:
        return {false, 0, ulRegular};
    default:
        return {false, 0, std::min(ulMiddle, ulRegular)};
    }
}

/* Whether row ulRow is a balloon's: row N at the end of periods, the row after it at the
 * start. */
bool IsBalloonRow(const LOANTERMS& terms, uint32_t ulRow, uint32_t ulPayments) {
    return terms.dBalloon != 0.0 && ulRow == ulPayments + (terms.fAtStart ? 1u : 0u);
}

} // namespace

bool LoanCostsAreNone(const LOANCOSTS& costs) {
    return costs.dPrice == 0.0 && !costs.fDown && costs.dDown == 0.0 && costs.dPoints == 0.0 &&
           costs.dLenderFees == 0.0 && costs.dOtherCosts == 0.0 && costs.dPrepaidInterest == 0.0 &&
           costs.dMiMonthly == 0.0 && costs.dMiRate == 0.0 && costs.miEnd == LoanMiEnd::automatic &&
           costs.dMiUpfront == 0.0 && costs.dTax == 0.0 && costs.dTaxRate == 0.0 &&
           costs.dInsurance == 0.0 && costs.dHoa == 0.0;
}

LOANCOSTSCHECK CheckLoanCosts(const LOANCOSTS& costs) {
    for (const COSTFIELD& f : kaFields) {
        if (Counts(f, costs) && !std::isfinite(costs.*f.pd)) {
            return Fault(LoanCostsFault::notFinite, f.field);
        }
    }
    for (const COSTFIELD& f : kaFields) {
        if (Counts(f, costs) && f.field != LoanCostField::points && costs.*f.pd < 0.0) {
            return Fault(LoanCostsFault::negative, f.field);
        }
    }
    if (costs.dPoints >= 100.0) {
        return Fault(LoanCostsFault::pointsTooHigh, LoanCostField::points);
    }
    const bool fPrice = costs.dPrice > 0.0;
    if (costs.fDown && !fPrice) {
        return Fault(LoanCostsFault::downWithoutPrice, LoanCostField::down);
    }
    if (costs.fDown && costs.dDown >= costs.dPrice) {
        return Fault(LoanCostsFault::downNotBelowPrice, LoanCostField::down);
    }
    if ((costs.miEnd == LoanMiEnd::at78 || costs.miEnd == LoanMiEnd::at80) && !fPrice) {
        return Fault(LoanCostsFault::miEndNeedsPrice, LoanCostField::miEnd);
    }
    if (costs.dMiMonthly != 0.0 && costs.dMiRate != 0.0) {
        return Fault(LoanCostsFault::miTwice, LoanCostField::miRate);
    }
    if (costs.dTax != 0.0 && costs.dTaxRate != 0.0) {
        return Fault(LoanCostsFault::taxTwice, LoanCostField::taxRate);
    }
    if (costs.dTaxRate != 0.0 && !fPrice) {
        return Fault(LoanCostsFault::taxRateNeedsPrice, LoanCostField::taxRate);
    }
    if (costs.dMiUpfront >= 100.0) {
        return Fault(LoanCostsFault::upfrontTooHigh, LoanCostField::miUpfront);
    }
    return Fault(LoanCostsFault::none, LoanCostField::price);
}

const char* LoanCostsFaultMessage(const LOANCOSTSCHECK& check) {
    switch (check.fault) {
    case LoanCostsFault::none:
        return nullptr;
    case LoanCostsFault::notFinite:
    case LoanCostsFault::negative:
        for (const COSTFIELD& f : kaFields) {
            if (f.field == check.field && f.pszTakes != nullptr) {
                return f.pszTakes;
            }
        }
        return nullptr; /* every field that is a number has its message */
    case LoanCostsFault::pointsTooHigh:
        return QT_TRANSLATE_NOOP("LoanCosts", "The discount points must be below 100 %.");
    case LoanCostsFault::downWithoutPrice:
        return QT_TRANSLATE_NOOP("LoanCosts", "A down payment needs the home's price.");
    case LoanCostsFault::downNotBelowPrice:
        return QT_TRANSLATE_NOOP("LoanCosts", "The down payment must be below the home's price.");
    case LoanCostsFault::miEndNeedsPrice:
        return QT_TRANSLATE_NOOP(
            "LoanCosts", "Mortgage insurance ending at 78 % or 80 % needs the home's price.");
    case LoanCostsFault::miTwice:
        return QT_TRANSLATE_NOOP(
            "LoanCosts", "Mortgage insurance is an amount a month or a yearly percent, not both.");
    case LoanCostsFault::taxTwice:
        return QT_TRANSLATE_NOOP(
            "LoanCosts", "Property tax is an amount a year or a percent of the price, not both.");
    case LoanCostsFault::taxRateNeedsPrice:
        return QT_TRANSLATE_NOOP("LoanCosts", "A property tax rate needs the home's price.");
    case LoanCostsFault::upfrontTooHigh:
        return QT_TRANSLATE_NOOP("LoanCosts",
                                 "The up-front mortgage insurance premium must be below 100 %.");
    }
    return nullptr;
}

double LoanBaseAmount(double dTypedPrincipal, const LOANCOSTS& costs) {
    if (!costs.fDown) {
        return dTypedPrincipal;
    }
    return static_cast<double>(static_cast<XFLOAT>(costs.dPrice) - costs.dDown);
}

double LoanUpfrontPremium(double dBase, const LOANCOSTS& costs) {
    if (costs.dMiUpfront == 0.0) {
        return 0.0;
    }
    int64_t llBase = 0;
    int64_t llPremium = 0;
    if (!CentsOf(dBase, &llBase) || !PercentCents(llBase, costs.dMiUpfront, 1, &llPremium)) {
        return std::nan("");
    }
    return DoubleOfCents(llPremium);
}

double LoanFinancedPrincipal(double dBase, const LOANCOSTS& costs) {
    const double dPremium = LoanUpfrontPremium(dBase, costs);
    if (dPremium == 0.0) {
        return dBase;
    }
    return static_cast<double>(static_cast<XFLOAT>(dBase) + dPremium);
}

LOANCOSTFIGURES ComputeLoanCostFigures(const PLANLOAN& loan, const LOANCOSTS& costs, double dBase) {
    LOANCOSTFIGURES fig = {};
    fig.fOk = false;
    const LOANTERMS& terms = loan.terms;
    const uint16_t usPerYear = terms.usPaymentsPerYear;
    fig.usPaymentsPerYear = usPerYear;

    /* What is paid at closing and with each payment beyond principal and interest. */
    int64_t llBase = 0;
    int64_t llPrice = 0;
    int64_t llMonthlyMi = 0;
    int64_t llHoa = 0;
    int64_t llTax = 0;
    int64_t llInsurance = 0;
    if (!CentsOf(loan.dPrincipal, &fig.llPrincipal) || !CentsOf(dBase, &llBase) ||
        !CentsOf(costs.dPrice, &llPrice) ||
        !CentsOf(LoanUpfrontPremium(dBase, costs), &fig.llUpfrontPremium) ||
        !CentsOf(costs.fDown ? costs.dDown : 0.0, &fig.llDownPayment) ||
        !PercentCents(fig.llPrincipal, costs.dPoints, 1, &fig.llPoints) ||
        !CentsOf(costs.dLenderFees, &fig.llLenderFees) ||
        !CentsOf(costs.dOtherCosts, &fig.llOtherCosts) ||
        !CentsOf(costs.dPrepaidInterest, &fig.llPrepaidInterest) ||
        !CentsOf(costs.dMiMonthly, &llMonthlyMi) || !CentsOf(costs.dHoa, &llHoa) ||
        !CentsOf(costs.dTax, &llTax) || !CentsOf(costs.dInsurance, &llInsurance) ||
        usPerYear == 0) {
        return fig;
    }
    if (costs.dMiRate != 0.0) {
        if (!PercentCents(fig.llPrincipal, costs.dMiRate, usPerYear, &fig.llMiPerPayment)) {
            return fig;
        }
    } else {
        fig.llMiPerPayment = PerPayment(static_cast<LLLONG>(llMonthlyMi) * 12, usPerYear);
    }
    if (costs.dTaxRate != 0.0) {
        if (!PercentCents(llPrice, costs.dTaxRate, usPerYear, &fig.llTaxPerPayment)) {
            return fig;
        }
    } else {
        fig.llTaxPerPayment = PerPayment(llTax, usPerYear);
    }
    fig.llInsurancePerPayment = PerPayment(llInsurance, usPerYear);
    fig.llHoaPerPayment = PerPayment(static_cast<LLLONG>(llHoa) * 12, usPerYear);
    const LLLONG llEscrow =
        static_cast<LLLONG>(fig.llTaxPerPayment) + fig.llInsurancePerPayment + fig.llHoaPerPayment;
    const LLLONG llPrepaidFinance = static_cast<LLLONG>(fig.llPoints) + fig.llLenderFees +
                                    fig.llPrepaidInterest + fig.llUpfrontPremium;
    const LLLONG llLoanCosts = static_cast<LLLONG>(fig.llPoints) + fig.llLenderFees +
                               fig.llOtherCosts + fig.llPrepaidInterest;
    if (!FitsCents(llEscrow) || !FitsCents(llPrepaidFinance) || !FitsCents(llLoanCosts)) {
        return fig;
    }
    fig.llEscrowPerPayment = static_cast<int64_t>(llEscrow);

    /* The lender's-cents rows of the loan. */
    const uint32_t ulPayments = static_cast<uint32_t>(ScheduleRowCount(loan.dMonths));
    const PLAN plan = {loan, nullptr, 0, PlanKeep::payment, PlanCents::lender};
    std::vector<PLANPAYMENT> aRows;
    aRows.reserve(std::size_t{ulPayments} + 1);
    if (WalkPlan(plan, nullptr, &aRows).outcome != PlanOutcome::ok || aRows.empty()) {
        return fig;
    }
    const uint32_t ulRows = static_cast<uint32_t>(aRows.size());
    const uint32_t ulRegular = std::min(ulRows, ulPayments);
    fig.ulPayments = ulRegular;
    const MIEND miend = MiEndOf(costs, ulPayments, ulRegular);
    /* None at all when the loan starts at or below the threshold. */
    bool fMi = fig.llMiPerPayment != 0 &&
               !(miend.fByBalance && static_cast<LLLONG>(fig.llPrincipal) * 100 <=
                                         static_cast<LLLONG>(llPrice) * miend.llPercent);
    const uint32_t ulFiveYears = 5u * usPerYear;

    LLLONG llPrincipalInterest = 0;
    LLLONG llMiTotal = 0;
    LLLONG llFive = 0;
    LLLONG llFivePrincipal = 0;
    std::vector<PAYMENTRUN> aRuns;
    int64_t llRunAmount = -1;
    for (const PLANPAYMENT& pay : aRows) {
        const uint32_t ulRow = pay.ulRow;
        const int64_t llPi = pay.cents.llPayment + pay.cents.llExtra;
        fMi = fMi && ulRow <= miend.ulLastRow;
        const int64_t llMi = fMi ? fig.llMiPerPayment : 0;
        if (fMi) {
            ++fig.ulMiPayments;
            /* The row that brings the balance to the threshold is the last to carry it. */
            fMi = !(miend.fByBalance && static_cast<LLLONG>(pay.cents.llRemaining) * 100 <=
                                            static_cast<LLLONG>(llPrice) * miend.llPercent);
        }
        const int64_t llRowEscrow = ulRow <= ulRegular ? fig.llEscrowPerPayment : 0;
        llPrincipalInterest += llPi;
        llMiTotal += llMi;
        if (ulRow <= ulFiveYears) {
            llFive += static_cast<LLLONG>(llPi) + llMi;
            llFivePrincipal += static_cast<LLLONG>(pay.cents.llPrincipal) + pay.cents.llExtra;
        }

        /* The payment stream in runs of equal payments, one a period. */
        const int64_t llStream = llPi + llMi;
        if (!aRuns.empty() && llStream == llRunAmount) {
            aRuns.back().dCount += 1.0;
        } else {
            const double dPeriod = terms.fAtStart ? ulRow - 1.0 : static_cast<double>(ulRow);
            aRuns.push_back({static_cast<double>(llStream), dPeriod, 1.0});
            llRunAmount = llStream;
        }

        /* The projected payments: a new span where a part changes, but the balance's last
         * few cents (or an accelerated loan's short last payment) join the span before, and a
         * balloon stands alone. */
        const bool fBalloon = IsBalloonRow(terms, ulRow, ulPayments);
        const bool fLastAdjusts = ulRow == ulRows && !fBalloon;
        LOANCOSTSPAN* const pspan = fig.aProjected.empty() ? nullptr : &fig.aProjected.back();
        const bool fSameOthers = pspan != nullptr && pspan->llMortgageInsurance == llMi &&
                                 pspan->llEscrow == llRowEscrow &&
                                 !IsBalloonRow(terms, pspan->ulTo, ulPayments);
        if (fSameOthers && !fBalloon && (fLastAdjusts || pspan->llPrincipalInterest == llPi)) {
            pspan->ulTo = ulRow;
        } else {
            fig.aProjected.push_back(
                {ulRow, ulRow, llPi, llMi, llRowEscrow, llPi + llMi + llRowEscrow});
        }
    }
    fig.llTotalInterest = aRows.back().cents.llTotalInterest;

    const LLLONG llFinanceCharge =
        static_cast<LLLONG>(fig.llTotalInterest) + llMiTotal + llPrepaidFinance;
    const LLLONG llAmountFinanced = static_cast<LLLONG>(fig.llPrincipal) - llPrepaidFinance;
    const LLLONG llTotalOfPayments = llPrincipalInterest + llMiTotal + llLoanCosts;
    const LLLONG llInFive = llFive + llLoanCosts;
    const LLLONG llCashToClose = llLoanCosts + fig.llDownPayment;
    if (!FitsCents(llMiTotal) || !FitsCents(llFinanceCharge) || !FitsCents(llAmountFinanced) ||
        !FitsCents(llTotalOfPayments) || !FitsCents(llInFive) || !FitsCents(llFivePrincipal) ||
        !FitsCents(llCashToClose)) {
        return fig;
    }
    fig.llMiTotal = static_cast<int64_t>(llMiTotal);
    fig.llPrepaidFinanceCharges = static_cast<int64_t>(llPrepaidFinance);
    fig.llAmountFinanced = static_cast<int64_t>(llAmountFinanced);
    fig.llFinanceCharge = static_cast<int64_t>(llFinanceCharge);
    fig.llTotalOfPayments = static_cast<int64_t>(llTotalOfPayments);
    fig.llInFiveYears = static_cast<int64_t>(llInFive);
    fig.llInFiveYearsPrincipal = static_cast<int64_t>(llFivePrincipal);
    fig.llClosingCosts = static_cast<int64_t>(llLoanCosts);
    fig.llCashToClose = static_cast<int64_t>(llCashToClose);
    fig.dTotalInterestPercentage =
        fig.llPrincipal == 0
            ? 0.0
            : static_cast<double>(static_cast<XFLOAT>(static_cast<LLLONG>(fig.llTotalInterest) +
                                                      fig.llPrepaidInterest) *
                                  100.0L / static_cast<XFLOAT>(fig.llPrincipal));

    /* The disclosed rates. When nothing but the loan's own interest is charged for it, its
     * rate is the loan's: the cents its payments are rounded to do not make it another. */
    if (llPrepaidFinance == 0 && llMiTotal == 0) {
        fig.dDisclosedApr =
            static_cast<double>(static_cast<XFLOAT>(loan.dRate) * usPerYear * 100.0L);
        fig.dAprc = EffectiveAnnualRate(loan.dRate, terms);
    } else {
        const XFLOAT xRate = SolveStreamRate(aRuns.data(), aRuns.size(),
                                             static_cast<XFLOAT>(llAmountFinanced), loan.dRate);
        if (!std::isfinite(xRate)) {
            return fig;
        }
        fig.dDisclosedApr = static_cast<double>(xRate * usPerYear * 100.0L);
        fig.dAprc = static_cast<double>(std::expm1(usPerYear * std::log1p(xRate)) * 100.0L);
    }
    fig.fOk = std::isfinite(fig.dDisclosedApr) && std::isfinite(fig.dAprc);
    return fig;
}

void LoanCostRowCharges(const LOANCOSTFIGURES& figures, uint32_t ulRow, int64_t* pllMi,
                        int64_t* pllEscrow) {
    const bool fRow = figures.fOk && ulRow >= 1;
    *pllMi = fRow && ulRow <= figures.ulMiPayments ? figures.llMiPerPayment : 0;
    *pllEscrow = fRow && ulRow <= figures.ulPayments ? figures.llEscrowPerPayment : 0;
}

/* what_if.cpp: the What If plan (see what_if.h for the contract).
 *
 * One step function makes a row's numbers in either cents mode; the texts, the validation and
 * the summary all walk through it, so what is checked is exactly what is shown. As in the
 * schedule, every `long double` is deliberate: a step is evaluated in extended precision and
 * stored to double, so that a plan without changes gives the schedule's own rows.
 */
#include "calc/what_if.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

typedef long double XFLOAT; /* extended precision, stored to double */
/* __extension__: -Wpedantic warns of any use of __int128, which GCC and Clang both have. */
__extension__ typedef __int128 LLLONG; /* lender's cents: a balance times an APR's digits */

constexpr int64_t llMaxCents = std::numeric_limits<int64_t>::max();

/* An APR's decimal text has at most this many digits, so that its digits times a balance in
 * cents stays within 128 bits. */
constexpr int cMaxAprDigits = 18;

/* A balance under half a cent is paid off with the row that leaves it. */
constexpr double dHalfCent = 0.005;

/* ---- the solver's formulas ---------------------------------------------------------------- */

/* The monthly rate of an APR: two divisions, as SolveLoan makes it. */
double RateOfApr(double dApr) {
    return static_cast<double>(static_cast<XFLOAT>(dApr) / 100.0L / 12.0L);
}

/* SolveLoan's payment: B / n at a zero rate (r is 0, or r + 1 is exactly 1), otherwise
 * X x B x r / (X - 1) with X = (r + 1)^n. */
double PaymentFor(double dBalance, double dRate, uint32_t cMonths) {
    const double dGrowth = static_cast<double>(static_cast<XFLOAT>(dRate) + 1.0L);
    if (dRate == 0.0 || dGrowth == 1.0) {
        return static_cast<double>(static_cast<XFLOAT>(dBalance) / cMonths);
    }
    const XFLOAT xX = std::pow(static_cast<XFLOAT>(dGrowth), static_cast<XFLOAT>(cMonths));
    return static_cast<double>(xX * dBalance * dRate / (xX - 1.0L));
}

/* ---- cents -------------------------------------------------------------------------------- */

/* Rounds d to whole cents, half away from zero. d x 100 is exact in long double (53 bits of
 * mantissa times 7 bits), so the rounding sees the exact amount. False when the cents do not
 * fit in 64 bits or d is not finite. */
bool CentsOf(double d, int64_t* pllCents) {
    const XFLOAT x = static_cast<XFLOAT>(d) * 100.0L;
    if (!(x > -0x1p63L && x < 0x1p63L)) {
        return false;
    }
    *pllCents = std::llroundl(x);
    return true;
}

/* The cents as a double: cents / 100 in long double, stored to double. */
double CentsToDouble(LLLONG llCents) {
    return static_cast<double>(static_cast<XFLOAT>(llCents) / 100.0L);
}

bool FitsCents(LLLONG ll) {
    return ll >= -llMaxCents && ll <= llMaxCents;
}

/* Writes cents as "[-]units.cc" into pszBuf (at least 24 bytes), terminated. */
void FormatCents(int64_t llCents, char* pszBuf) {
    uint64_t ullMag =
        llCents < 0 ? 0 - static_cast<uint64_t>(llCents) : static_cast<uint64_t>(llCents);
    char achRev[24]; /* the text backwards: cents, point, units */
    int cch = 0;
    for (int i = 0; i < 2; ++i) {
        achRev[cch++] = static_cast<char>('0' + ullMag % 10);
        ullMag /= 10;
    }
    achRev[cch++] = '.';
    do {
        achRev[cch++] = static_cast<char>('0' + ullMag % 10);
        ullMag /= 10;
    } while (ullMag != 0);
    char* pch = pszBuf;
    if (llCents < 0) {
        *pch++ = '-';
    }
    while (cch > 0) {
        *pch++ = achRev[--cch];
    }
    *pch = '\0';
}

/* An APR as decimal digits: llDigits / 10^cDecimals. */
struct APRTEXT {
    int64_t llDigits;
    int cDecimals;
};

/* Reads "[-]digits[.digits]" with at most cMaxAprDigits digits. A null psz stands for the
 * shortest fixed-point text that reads back to dApr. */
bool ReadAprText(const char* psz, double dApr, APRTEXT* papr) {
    char achShortest[400];
    if (psz == nullptr) {
        const std::to_chars_result res = std::to_chars(
            achShortest, achShortest + sizeof achShortest - 1, dApr, std::chars_format::fixed);
        if (res.ec != std::errc()) {
            return false;
        }
        *res.ptr = '\0';
        psz = achShortest;
    }
    const bool fNegative = *psz == '-';
    if (fNegative) {
        ++psz;
    }
    int64_t llDigits = 0;
    int cDigits = 0;
    int cDecimals = 0;
    bool fPoint = false;
    for (; *psz != '\0'; ++psz) {
        if (*psz == '.' && !fPoint && cDigits > 0) {
            fPoint = true;
            continue;
        }
        if (*psz < '0' || *psz > '9' || ++cDigits > cMaxAprDigits) {
            return false;
        }
        llDigits = llDigits * 10 + (*psz - '0');
        cDecimals += fPoint ? 1 : 0;
    }
    if (cDigits == 0 || (fPoint && cDecimals == 0)) {
        return false;
    }
    papr->llDigits = fNegative ? -llDigits : llDigits;
    papr->cDecimals = cDecimals;
    return true;
}

/* A month's interest on llBalance cents: llBalance x digits / (1200 x 10^decimals), exactly,
 * rounded half away from zero. False when it does not fit in 64-bit cents. */
bool InterestCents(int64_t llBalance, const APRTEXT& apr, int64_t* pllInterest) {
    LLLONG llDenominator = 1200;
    for (int i = 0; i < apr.cDecimals; ++i) {
        llDenominator *= 10;
    }
    const LLLONG llNumerator = static_cast<LLLONG>(llBalance) * apr.llDigits;
    const LLLONG llMagnitude = llNumerator < 0 ? -llNumerator : llNumerator;
    LLLONG llQuotient = llMagnitude / llDenominator;
    if (2 * (llMagnitude % llDenominator) >= llDenominator) {
        ++llQuotient;
    }
    if (llQuotient > llMaxCents) {
        return false;
    }
    *pllInterest = static_cast<int64_t>(llNumerator < 0 ? -llQuotient : llQuotient);
    return true;
}

/* ---- the changes -------------------------------------------------------------------------- */

uint32_t LoanMonths(const PLAN& plan) {
    return static_cast<uint32_t>(ScheduleRowCount(plan.loan.dMonths));
}

/* The first row's date, as StartScheduleWalk makes it. */
void FirstRowDate(const PLAN& plan, unsigned* puMonth, uint16_t* pusYear) {
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, 0, 0, 0, 0, plan.loan.ucStartMonth, plan.loan.usStartYear, nullptr);
    *puMonth = walk.uMonth;
    *pusYear = walk.usYear;
}

void NextMonth(unsigned* puMonth, uint16_t* pusYear) {
    if (++*puMonth > 12) {
        *puMonth = 1;
        ++*pusYear;
    }
}

bool FallsOn(const PLANCHANGE& chg, uint32_t ulRow, unsigned uMonth, uint16_t usYear) {
    switch (chg.kind) {
    case PlanChangeKind::monthlyExtra:
        return ulRow >= chg.ulFirst && (chg.ulLast == 0 || ulRow <= chg.ulLast);
    case PlanChangeKind::yearlyExtra:
        return uMonth == chg.ucMonth && (!chg.fFromYear || usYear >= chg.usFromYear);
    case PlanChangeKind::lumpSum:
        return ulRow == chg.ulFirst;
    case PlanChangeKind::newRate:
        break;
    }
    return false;
}

/* The new rate from payment ulRow, or null. */
const PLANCHANGE* RateChangeAt(const PLAN& plan, uint32_t ulRow) {
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        if (chg.kind == PlanChangeKind::newRate && chg.ulFirst == ulRow) {
            return &chg;
        }
    }
    return nullptr;
}

bool IsExtra(PlanChangeKind kind) {
    return kind == PlanChangeKind::monthlyExtra || kind == PlanChangeKind::yearlyExtra ||
           kind == PlanChangeKind::lumpSum;
}

/* The checks that need no walk, in the order what_if.h gives them. */
PlanOutcome CheckPlan(const PLAN& plan) {
    const PLANLOAN& loan = plan.loan;
    bool fFinite = std::isfinite(loan.dPrincipal) && std::isfinite(loan.dApr) &&
                   std::isfinite(loan.dRate) && std::isfinite(loan.dPayment) &&
                   std::isfinite(loan.dMonths);
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        fFinite = fFinite && std::isfinite(plan.aChanges[i].dAmount);
    }
    if (!fFinite) {
        return PlanOutcome::notFinite;
    }

    const bool fLender = plan.cents == PlanCents::lender;
    APRTEXT apr;
    if (!(loan.dMonths >= 1.0 && loan.dMonths < PLAN_MAX_ROWS + 1.0) ||
        (fLender && !ReadAprText(loan.pszApr, loan.dApr, &apr))) {
        return PlanOutcome::malformed;
    }
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        bool fWellFormed = false;
        switch (chg.kind) {
        case PlanChangeKind::monthlyExtra:
            fWellFormed = chg.ulFirst != 0 && (chg.ulLast == 0 || chg.ulLast >= chg.ulFirst);
            break;
        case PlanChangeKind::yearlyExtra:
            fWellFormed = chg.ucMonth >= 1 && chg.ucMonth <= 12;
            break;
        case PlanChangeKind::lumpSum:
            fWellFormed = chg.ulFirst != 0;
            break;
        case PlanChangeKind::newRate:
            fWellFormed =
                chg.ulFirst != 0 && (!fLender || ReadAprText(chg.pszApr, chg.dAmount, &apr));
            break;
        }
        if (!fWellFormed) {
            return PlanOutcome::malformed;
        }
    }

    bool fNegative = loan.dPrincipal < 0.0;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        fNegative = fNegative || (IsExtra(plan.aChanges[i].kind) && plan.aChanges[i].dAmount < 0.0);
    }
    if (fNegative) {
        return PlanOutcome::negativeAmount;
    }

    const uint32_t ulMonths = LoanMonths(plan);
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        bool fAfterEnd = chg.ulFirst > ulMonths || chg.ulLast > ulMonths;
        if (chg.kind == PlanChangeKind::yearlyExtra) {
            unsigned uMonth;
            uint16_t usYear;
            FirstRowDate(plan, &uMonth, &usYear);
            fAfterEnd = true;
            for (uint32_t ulRow = 1; ulRow <= ulMonths && fAfterEnd; ++ulRow) {
                fAfterEnd = !FallsOn(chg, ulRow, uMonth, usYear);
                NextMonth(&uMonth, &usYear);
            }
        }
        if (fAfterEnd) {
            return PlanOutcome::changeAfterEnd;
        }
    }

    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        if (chg.kind == PlanChangeKind::newRate && RateChangeAt(plan, chg.ulFirst) != &chg) {
            return PlanOutcome::twoRatesOnOnePayment;
        }
    }
    return PlanOutcome::ok;
}

/* ---- the walk ----------------------------------------------------------------------------- */

/* One row's numbers; its remaining balance and total interest are the walk's after the step. */
struct PLANFIGURES {
    uint32_t ulRow;
    unsigned uMonth;
    uint16_t usYear;
    bool fLast;
    /* Table cents. */
    double dPaymentDue; /* the regular payment in effect for the row */
    double dPrincipalPart;
    double dInterest;
    double dExtra;
    double dPaid;
    /* Lender's cents. */
    int64_t llPaymentDue;
    int64_t llPrincipalPart;
    int64_t llInterest;
    int64_t llExtra;
    int64_t llPaid;
};

/* Sets the walk before the first row; false when the lender's principal or payment does not
 * fit in cents. The plan must have passed CheckPlan. */
bool StartWalk(PLANWALK* pwalk, const PLAN* pplan) {
    const PLANLOAN& loan = pplan->loan;
    pwalk->pplan = pplan;
    pwalk->ulRow = 1;
    FirstRowDate(*pplan, &pwalk->uMonth, &pwalk->usYear);
    pwalk->fRateChanged = false;
    pwalk->dBalance = loan.dPrincipal;
    pwalk->dTotalInterest = 0.0;
    pwalk->dRate = loan.dRate;
    pwalk->dPayment = loan.dPayment;
    pwalk->llBalance = 0;
    pwalk->llTotalInterest = 0;
    pwalk->llPayment = 0;
    pwalk->llAprDigits = 0;
    pwalk->cAprDecimals = 0;
    if (pplan->cents == PlanCents::lender) {
        APRTEXT apr;
        ReadAprText(loan.pszApr, loan.dApr, &apr);
        pwalk->llAprDigits = apr.llDigits;
        pwalk->cAprDecimals = apr.cDecimals;
        return CentsOf(loan.dPrincipal, &pwalk->llBalance) &&
               CentsOf(loan.dPayment, &pwalk->llPayment);
    }
    return true;
}

PlanOutcome StepTable(PLANWALK* pwalk, const PLANCHANGE* pchgRate, PLANFIGURES* pfig) {
    const PLAN& plan = *pwalk->pplan;
    const bool fKeepEnd = plan.keep == PlanKeep::endDate;
    const uint32_t ulMonths = LoanMonths(plan);
    const uint32_t ulRow = pfig->ulRow;
    if (pchgRate != nullptr) {
        pwalk->dRate = RateOfApr(pchgRate->dAmount);
        if (fKeepEnd) {
            pwalk->dPayment = PaymentFor(pwalk->dBalance, pwalk->dRate, ulMonths - ulRow + 1);
        }
    }
    const double dRate = pwalk->dRate;
    const double dPayment = pwalk->dPayment;
    pfig->dPaymentDue = dPayment;

    /* The schedule's step (StepSchedule), with the regular payment actually paid. */
    const double dBalance = pwalk->dBalance;
    const double dInterest = static_cast<double>(static_cast<XFLOAT>(dBalance) * dRate);
    const double dOwed = static_cast<double>(static_cast<XFLOAT>(dInterest) + dBalance);
    const double dTotalInterest =
        static_cast<double>(static_cast<XFLOAT>(dInterest) + pwalk->dTotalInterest);
    pfig->dInterest = dInterest;
    pfig->dPrincipalPart = dOwed < dPayment
                               ? static_cast<double>(static_cast<XFLOAT>(dOwed) - dInterest)
                               : static_cast<double>(static_cast<XFLOAT>(dPayment) - dInterest);
    pfig->dPaid = dOwed < dPayment ? dOwed : dPayment;
    double dLeft = static_cast<double>(static_cast<XFLOAT>(dOwed) - dPayment);
    if (dLeft < 0.0) {
        dLeft = 0.0;
    }

    XFLOAT xExtraDue = 0.0L;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        if (FallsOn(plan.aChanges[i], ulRow, pfig->uMonth, pfig->usYear)) {
            xExtraDue += plan.aChanges[i].dAmount;
        }
    }
    const double dExtraDue = static_cast<double>(xExtraDue);
    pfig->dExtra = dExtraDue < dLeft ? dExtraDue : dLeft;
    dLeft = static_cast<double>(static_cast<XFLOAT>(dLeft) - pfig->dExtra);

    if (!std::isfinite(dPayment) || !std::isfinite(dOwed) || !std::isfinite(dTotalInterest) ||
        !std::isfinite(pfig->dPrincipalPart) || !std::isfinite(dLeft)) {
        return PlanOutcome::notFinite;
    }
    pfig->fLast = dLeft < dHalfCent;
    if (pfig->fLast) {
        /* The remainder goes with the regular payment, so the row leaves nothing owed. */
        pfig->dPaid = static_cast<double>(static_cast<XFLOAT>(pfig->dPaid) + dLeft);
        dLeft = 0.0;
    } else if (!(dPayment > dInterest)) {
        return PlanOutcome::paymentTooLow;
    }
    pwalk->dBalance = dLeft;
    pwalk->dTotalInterest = dTotalInterest;
    if (fKeepEnd && !pfig->fLast && pfig->dExtra > 0.0 && ulRow < ulMonths) {
        pwalk->dPayment = PaymentFor(dLeft, dRate, ulMonths - ulRow);
    }
    return PlanOutcome::ok;
}

PlanOutcome StepLender(PLANWALK* pwalk, const PLANCHANGE* pchgRate, PLANFIGURES* pfig) {
    const PLAN& plan = *pwalk->pplan;
    const bool fKeepEnd = plan.keep == PlanKeep::endDate;
    const uint32_t ulMonths = LoanMonths(plan);
    const uint32_t ulRow = pfig->ulRow;
    if (pchgRate != nullptr) {
        APRTEXT apr;
        ReadAprText(pchgRate->pszApr, pchgRate->dAmount, &apr);
        pwalk->llAprDigits = apr.llDigits;
        pwalk->cAprDecimals = apr.cDecimals;
        pwalk->dRate = RateOfApr(pchgRate->dAmount);
        if (fKeepEnd && !CentsOf(PaymentFor(CentsToDouble(pwalk->llBalance), pwalk->dRate,
                                            ulMonths - ulRow + 1),
                                 &pwalk->llPayment)) {
            return PlanOutcome::notFinite;
        }
    }
    const int64_t llPayment = pwalk->llPayment;
    const int64_t llBalance = pwalk->llBalance;
    pfig->llPaymentDue = llPayment;

    int64_t llInterest;
    if (!InterestCents(llBalance, {pwalk->llAprDigits, pwalk->cAprDecimals}, &llInterest)) {
        return PlanOutcome::notFinite;
    }
    const LLLONG llOwed = static_cast<LLLONG>(llBalance) + llInterest;
    const LLLONG llTotalInterest = static_cast<LLLONG>(pwalk->llTotalInterest) + llInterest;
    if (!FitsCents(llOwed) || !FitsCents(llTotalInterest)) {
        return PlanOutcome::notFinite;
    }
    pfig->llInterest = llInterest;

    /* The loan's own end: the rounded payment may leave a few cents, which row N settles. */
    const bool fEnd = ulRow == ulMonths && (fKeepEnd || !pwalk->fRateChanged);
    int64_t llLeft = 0;
    if (llOwed <= llPayment || fEnd) {
        pfig->llPaid = static_cast<int64_t>(llOwed);
        pfig->llPrincipalPart = llBalance;
        pfig->llExtra = 0;
        pfig->fLast = true;
    } else {
        if (!FitsCents(static_cast<LLLONG>(llPayment) - llInterest)) {
            return PlanOutcome::notFinite;
        }
        pfig->llPaid = llPayment;
        pfig->llPrincipalPart = llPayment - llInterest;
        llLeft = static_cast<int64_t>(llOwed - llPayment);
        LLLONG llExtraDue = 0;
        for (std::size_t i = 0; i < plan.cChanges; ++i) {
            int64_t llAmount = 0;
            if (FallsOn(plan.aChanges[i], ulRow, pfig->uMonth, pfig->usYear) &&
                !CentsOf(plan.aChanges[i].dAmount, &llAmount)) {
                return PlanOutcome::notFinite;
            }
            llExtraDue += llAmount;
        }
        pfig->llExtra = llExtraDue < llLeft ? static_cast<int64_t>(llExtraDue) : llLeft;
        llLeft -= pfig->llExtra;
        pfig->fLast = llLeft == 0;
        if (!pfig->fLast && llPayment <= llInterest) {
            return PlanOutcome::paymentTooLow;
        }
    }
    pwalk->llBalance = llLeft;
    pwalk->llTotalInterest = static_cast<int64_t>(llTotalInterest);
    if (fKeepEnd && !pfig->fLast && pfig->llExtra > 0 && ulRow < ulMonths &&
        !CentsOf(PaymentFor(CentsToDouble(llLeft), pwalk->dRate, ulMonths - ulRow),
                 &pwalk->llPayment)) {
        return PlanOutcome::notFinite;
    }
    return PlanOutcome::ok;
}

/* Makes the next row's numbers and moves the walk past it. On a refusal the walk is left
 * part-way and must not be stepped again. */
PlanOutcome StepPlan(PLANWALK* pwalk, PLANFIGURES* pfig) {
    *pfig = PLANFIGURES{};
    pfig->ulRow = pwalk->ulRow;
    pfig->uMonth = pwalk->uMonth;
    pfig->usYear = pwalk->usYear;
    ++pwalk->ulRow;
    NextMonth(&pwalk->uMonth, &pwalk->usYear);
    const PLANCHANGE* const pchgRate = RateChangeAt(*pwalk->pplan, pfig->ulRow);
    if (pchgRate != nullptr) {
        pwalk->fRateChanged = true;
    }
    return pwalk->pplan->cents == PlanCents::lender ? StepLender(pwalk, pchgRate, pfig)
                                                    : StepTable(pwalk, pchgRate, pfig);
}

/* A whole plan walked without texts. */
struct PLANTOTALS {
    PlanOutcome outcome;
    uint32_t cRows;
    PLANFIGURES figLast;
    double dTotalPaid;
    int64_t llTotalPaid;
    double dTotalInterest;
    int64_t llTotalInterest;
    uint32_t ulFirstChanged;
    double dPaymentChange;
    LLLONG llPaymentChange;
};

PLANTOTALS WalkPlan(const PLAN& plan) {
    PLANTOTALS tot = {};
    tot.outcome = CheckPlan(plan);
    PLANWALK walk;
    if (tot.outcome == PlanOutcome::ok && !StartWalk(&walk, &plan)) {
        tot.outcome = PlanOutcome::notFinite;
    }
    if (tot.outcome != PlanOutcome::ok) {
        return tot;
    }
    const double dLoanPayment = walk.dPayment;
    const int64_t llLoanPayment = walk.llPayment;
    const bool fLender = plan.cents == PlanCents::lender;
    double dTotalPaid = 0.0;
    LLLONG llTotalPaid = 0;
    PLANFIGURES& fig = tot.figLast;
    do {
        if (tot.cRows == PLAN_MAX_ROWS) {
            tot.outcome = PlanOutcome::tooManyRows;
            return tot;
        }
        tot.outcome = StepPlan(&walk, &fig);
        if (tot.outcome != PlanOutcome::ok) {
            return tot;
        }
        ++tot.cRows;
        dTotalPaid = static_cast<double>(static_cast<XFLOAT>(dTotalPaid) + fig.dPaid + fig.dExtra);
        llTotalPaid += static_cast<LLLONG>(fig.llPaid) + fig.llExtra;
        const bool fChanged =
            fLender ? fig.llPaymentDue != llLoanPayment : fig.dPaymentDue != dLoanPayment;
        if (tot.ulFirstChanged == 0 && fChanged) {
            tot.ulFirstChanged = fig.ulRow;
            tot.dPaymentChange =
                static_cast<double>(static_cast<XFLOAT>(fig.dPaymentDue) - dLoanPayment);
            tot.llPaymentChange = static_cast<LLLONG>(fig.llPaymentDue) - llLoanPayment;
        }
    } while (!fig.fLast);
    if (!std::isfinite(dTotalPaid) || !FitsCents(llTotalPaid)) {
        tot.outcome = PlanOutcome::notFinite;
        return tot;
    }
    tot.dTotalPaid = dTotalPaid;
    tot.llTotalPaid = static_cast<int64_t>(llTotalPaid);
    tot.dTotalInterest = walk.dTotalInterest;
    tot.llTotalInterest = walk.llTotalInterest;
    return tot;
}

} // namespace

PlanOutcome ValidatePlan(const PLAN& plan) {
    return WalkPlan(plan).outcome;
}

PlanOutcome StartPlanWalk(PLANWALK* pwalk, const PLAN* pplan, const char (*aszMonth)[4]) {
    const PLANTOTALS tot = WalkPlan(*pplan);
    *pwalk = PLANWALK{};
    if (tot.outcome == PlanOutcome::ok) {
        StartWalk(pwalk, pplan);
        pwalk->cRowsLeft = tot.cRows;
    }
    pwalk->pplan = pplan;
    pwalk->aszMonth = aszMonth;
    return tot.outcome;
}

std::size_t NextPlanRows(PLANWALK* pwalk, PLANROW* aRows, std::size_t cMax) {
    const std::size_t cRows = cMax < pwalk->cRowsLeft ? cMax : pwalk->cRowsLeft;
    const bool fLender = pwalk->pplan->cents == PlanCents::lender;
    for (std::size_t i = 0; i < cRows; ++i) {
        PLANROW& row = aRows[i];
        PLANFIGURES fig;
        StepPlan(pwalk, &fig); /* the plan was walked whole when the walk started */
        FormatRowDate(pwalk->aszMonth, fig.uMonth, fig.usYear, row.szDate);
        if (fLender) {
            FormatCents(fig.llPrincipalPart, row.szPrincipal);
            FormatCents(fig.llInterest, row.szInterest);
            FormatCents(pwalk->llBalance, row.szRemaining);
            FormatCents(pwalk->llTotalInterest, row.szTotalInterest);
            FormatCents(fig.llExtra, row.szExtra);
            FormatCents(fig.llPaid, row.szPayment);
        } else {
            FormatAmount(fig.dPrincipalPart, row.szPrincipal, sizeof row.szPrincipal);
            FormatAmount(fig.dInterest, row.szInterest, sizeof row.szInterest);
            FormatAmount(pwalk->dBalance, row.szRemaining, sizeof row.szRemaining);
            FormatAmount(pwalk->dTotalInterest, row.szTotalInterest, sizeof row.szTotalInterest);
            FormatAmount(fig.dExtra, row.szExtra, sizeof row.szExtra);
            FormatAmount(fig.dPaid, row.szPayment, sizeof row.szPayment);
        }
    }
    pwalk->cRowsLeft -= cRows;
    return cRows;
}

PLANSUMMARY SummarizePlan(const PLAN& plan) {
    PLANSUMMARY sum = {};
    const PLANTOTALS tot = WalkPlan(plan);
    sum.outcome = tot.outcome;
    if (sum.outcome != PlanOutcome::ok) {
        sum.baselineOutcome = PlanOutcome::ok;
        return sum;
    }
    PLAN planBaseline = plan;
    planBaseline.aChanges = nullptr;
    planBaseline.cChanges = 0;
    const PLANTOTALS totBaseline = WalkPlan(planBaseline);

    const bool fLender = plan.cents == PlanCents::lender;
    sum.ulPayments = tot.cRows;
    sum.uLastMonth = tot.figLast.uMonth;
    sum.usLastYear = tot.figLast.usYear;
    sum.ulFirstChanged = tot.ulFirstChanged;
    sum.baselineOutcome = totBaseline.outcome;
    if (fLender) {
        sum.dLastPayment = CentsToDouble(tot.figLast.llPaid + tot.figLast.llExtra);
        sum.dTotalPaid = CentsToDouble(tot.llTotalPaid);
        sum.dTotalInterest = CentsToDouble(tot.llTotalInterest);
        sum.dPaymentChange = CentsToDouble(tot.llPaymentChange);
    } else {
        sum.dLastPayment =
            static_cast<double>(static_cast<XFLOAT>(tot.figLast.dPaid) + tot.figLast.dExtra);
        sum.dTotalPaid = tot.dTotalPaid;
        sum.dTotalInterest = tot.dTotalInterest;
        sum.dPaymentChange = tot.dPaymentChange;
    }
    if (totBaseline.outcome == PlanOutcome::ok) {
        sum.lPaymentsSaved = static_cast<long>(totBaseline.cRows) - static_cast<long>(tot.cRows);
        sum.dInterestSaved =
            fLender ? CentsToDouble(static_cast<LLLONG>(totBaseline.llTotalInterest) -
                                    tot.llTotalInterest)
                    : static_cast<double>(static_cast<XFLOAT>(totBaseline.dTotalInterest) -
                                          tot.dTotalInterest);
    }
    return sum;
}

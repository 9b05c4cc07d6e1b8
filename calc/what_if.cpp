/* what_if.cpp: the What If plan (see what_if.h for the contract).
 *
 * One step function makes a row's numbers in either cents mode; the rows, the validation and
 * the summary all come from it, so what is checked is exactly what is shown. In table cents the
 * step is the schedule's own (StepLoan), followed by the plan's extras, so a plan without
 * changes gives the schedule's rows by construction. As in the schedule, every `long double`
 * is deliberate: a step is evaluated in extended precision and stored to double.
 */
#include "calc/what_if.h"

#include "calc/loan_arithmetic.h"
#include "calc/loan_dates.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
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

/* A period's interest on llBalance cents, rounded half away from zero. Compounded with every
 * payment it is exact: llBalance x digits / (PeriodRateDivisor x 10^decimals), 100 x p with p
 * the payments a year (1200 x 10^decimals for the monthly loan). Compounded otherwise the period's
 * rate has no decimal text, and the interest is llBalance x dRate in long double. False when it
 * does not fit in 64-bit cents. */
bool InterestCents(int64_t llBalance, const APRTEXT& apr, double dRate, const LOANTERMS& terms,
                   int64_t* pllInterest) {
    if (!CompoundsWithPayment(terms)) {
        const XFLOAT x = static_cast<XFLOAT>(llBalance) * dRate;
        if (!(x > -0x1p63L && x < 0x1p63L)) {
            return false;
        }
        *pllInterest = std::llroundl(x);
        return true;
    }
    LLLONG llDenominator = PeriodRateDivisor(terms);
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

const LOANTERMS& kTerms = LOAN_TERMS_MONTHLY;

/* The payment that repays dBalance at dRate from row ulFrom to row N (ulPayments) under the
 * loan's terms: the interest-only rows still to come stay interest-only and the balloon is
 * kept. Rows after the first are each one period's interest and a payment, as rows at the
 * end of periods are, so from there on the remaining payments are taken at the end, a
 * balloon due a period after the last one (at the start) discounted one period more. The
 * default terms take the monthly formula, as it always was. */
double RemainingPayment(double dBalance, double dRate, uint32_t ulFrom, uint32_t ulPayments,
                        const LOANTERMS& terms, bool fPlain) {
    if (fPlain) {
        return PaymentFor(dBalance, dRate, ulPayments - ulFrom + 1.0, kTerms);
    }
    LOANTERMS termsLeft = terms;
    termsLeft.fAccelerated = false;
    if (ulFrom > 1) {
        termsLeft.ulInterestOnly =
            terms.ulInterestOnly >= ulFrom ? terms.ulInterestOnly - ulFrom + 1 : 0;
        if (terms.fAtStart) {
            termsLeft.fAtStart = false;
            termsLeft.dBalloon = DiscountOnePeriod(terms.dBalloon, dRate);
        }
    }
    return PaymentFor(dBalance, dRate, ulPayments - ulFrom + 1.0, termsLeft);
}

uint32_t LoanMonths(const PLAN& plan) {
    return static_cast<uint32_t>(ScheduleRowCount(plan.loan.dMonths));
}

bool IsExtra(PlanChangeKind kind) {
    return kind == PlanChangeKind::monthlyExtra || kind == PlanChangeKind::yearlyExtra ||
           kind == PlanChangeKind::lumpSum;
}

/* Whether a yearly extra falls on a row dated usYear. */
bool YearlyFallsIn(const PLANCHANGE& chg, uint16_t usYear) {
    return !chg.fFromYear || usYear >= chg.usFromYear;
}

/* Fills the walk's indexes of the changes in payment order and the last row a change may fall
 * on. Sorting is stable, so changes on the same payment keep the plan's order. */
void IndexChanges(PLANWALK* pwalk, const PLAN& plan) {
    pwalk->aiRates.clear();
    pwalk->aiLumps.clear();
    pwalk->aiMonthly.clear();
    for (auto& ai : pwalk->aiYearly) {
        ai.clear();
    }
    pwalk->aiMonthlyActive.clear();
    pwalk->aiDue.clear();
    pwalk->iNextRate = 0;
    pwalk->iNextLump = 0;
    pwalk->iNextMonthly = 0;
    uint32_t ulSteady = 0;
    bool fYearly = false;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        const uint32_t ul = static_cast<uint32_t>(i);
        /* An extra of nothing changes nothing, so it does not keep a plan alive. */
        const bool fPays = chg.dAmount > 0.0;
        switch (chg.kind) {
        case PlanChangeKind::newRate:
            pwalk->aiRates.push_back(ul);
            ulSteady = std::max(ulSteady, chg.ulFirst);
            break;
        case PlanChangeKind::lumpSum:
            pwalk->aiLumps.push_back(ul);
            ulSteady = fPays ? std::max(ulSteady, chg.ulFirst + 1) : ulSteady;
            break;
        case PlanChangeKind::monthlyExtra:
            pwalk->aiMonthly.push_back(ul);
            if (fPays) {
                ulSteady = std::max(ulSteady, chg.ulLast == 0 ? chg.ulFirst : chg.ulLast + 1);
            }
            break;
        case PlanChangeKind::yearlyExtra:
            pwalk->aiYearly[chg.ucMonth - 1].push_back(ul);
            fYearly = fYearly || fPays;
            break;
        }
    }
    const auto byFirst = [&plan](uint32_t a, uint32_t b) {
        return plan.aChanges[a].ulFirst < plan.aChanges[b].ulFirst;
    };
    std::stable_sort(pwalk->aiRates.begin(), pwalk->aiRates.end(), byFirst);
    std::stable_sort(pwalk->aiLumps.begin(), pwalk->aiLumps.end(), byFirst);
    std::stable_sort(pwalk->aiMonthly.begin(), pwalk->aiMonthly.end(), byFirst);
    /* Yearly extras make no two neighbouring rows alike: such a plan is never judged ahead. */
    pwalk->ulSteadyRow = fYearly ? UINT32_MAX : ulSteady;
}

/* The new rate from payment ulRow, or null; moves the walk past it. */
const PLANCHANGE* NextRateChange(PLANWALK* pwalk, uint32_t ulRow) {
    const PLAN& plan = *pwalk->pplan;
    while (pwalk->iNextRate < pwalk->aiRates.size()) {
        const PLANCHANGE& chg = plan.aChanges[pwalk->aiRates[pwalk->iNextRate]];
        if (chg.ulFirst > ulRow) {
            break;
        }
        ++pwalk->iNextRate;
        if (chg.ulFirst == ulRow) {
            return &chg;
        }
    }
    return nullptr;
}

/* Gathers into pwalk->aiDue the extras falling on row ulRow, dated uMonth of usYear, in the
 * plan's order, which is the order they are added in. */
void GatherExtras(PLANWALK* pwalk, uint32_t ulRow, unsigned uMonth, uint16_t usYear,
                  bool fFirstInMonth) {
    const PLAN& plan = *pwalk->pplan;
    std::vector<uint32_t>& aiDue = pwalk->aiDue;
    aiDue.clear();
    while (pwalk->iNextLump < pwalk->aiLumps.size()) {
        const uint32_t i = pwalk->aiLumps[pwalk->iNextLump];
        if (plan.aChanges[i].ulFirst > ulRow) {
            break;
        }
        ++pwalk->iNextLump;
        if (plan.aChanges[i].ulFirst == ulRow) {
            aiDue.push_back(i);
        }
    }
    std::vector<uint32_t>& aiActive = pwalk->aiMonthlyActive;
    while (pwalk->iNextMonthly < pwalk->aiMonthly.size()) {
        const uint32_t i = pwalk->aiMonthly[pwalk->iNextMonthly];
        if (plan.aChanges[i].ulFirst > ulRow) {
            break;
        }
        ++pwalk->iNextMonthly;
        aiActive.push_back(i);
    }
    if (!aiActive.empty()) {
        aiActive.erase(std::remove_if(aiActive.begin(), aiActive.end(),
                                      [&plan, ulRow](uint32_t i) {
                                          const uint32_t ulLast = plan.aChanges[i].ulLast;
                                          return ulLast != 0 && ulRow > ulLast;
                                      }),
                       aiActive.end());
        aiDue.insert(aiDue.end(), aiActive.begin(), aiActive.end());
    }
    for (const uint32_t i : pwalk->aiYearly[uMonth - 1]) {
        if (fFirstInMonth && YearlyFallsIn(plan.aChanges[i], usYear)) {
            aiDue.push_back(i);
        }
    }
    if (aiDue.size() > 1) {
        std::sort(aiDue.begin(), aiDue.end());
    }
}

/* The checks that need no walk, in the order what_if.h gives them. */
PlanOutcome PlanInputsOutcome(const PLAN& plan) {
    const PLANLOAN& loan = plan.loan;
    bool fFinite = std::isfinite(loan.dPrincipal) && std::isfinite(loan.dApr) &&
                   std::isfinite(loan.dRate) && std::isfinite(loan.dPayment) &&
                   std::isfinite(loan.dMonths) && std::isfinite(loan.terms.dBalloon);
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        fFinite = fFinite && std::isfinite(plan.aChanges[i].dAmount);
    }
    if (!fFinite) {
        return PlanOutcome::notFinite;
    }

    const bool fLender = plan.cents == PlanCents::lender;
    APRTEXT apr;
    if (!(loan.dMonths >= 1.0 && loan.dMonths < PLAN_MAX_ROWS + 1.0) ||
        !LoanTermsAreValid(loan.terms) || loan.terms.ulInterestOnly >= LoanMonths(plan) ||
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

    bool fNegative = loan.dPrincipal < 0.0 || loan.terms.dBalloon < 0.0;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        fNegative = fNegative || (IsExtra(plan.aChanges[i].kind) && plan.aChanges[i].dAmount < 0.0);
    }
    if (fNegative) {
        return PlanOutcome::negativeAmount;
    }

    /* The latest year each calendar month has within the loan's rows (years wrap as the rows'
     * do), and whether it has a row at all: a yearly extra falls within the loan when its
     * month has a row of its first year or later. */
    const uint32_t ulMonths = LoanMonths(plan);
    bool afMonthSeen[12] = {};
    uint16_t ausLatestYear[12] = {};
    bool fYearly = false;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        fYearly = fYearly || plan.aChanges[i].kind == PlanChangeKind::yearlyExtra;
    }
    if (fYearly) {
        const bool fPlain = LoanTermsAreDefault(loan.terms);
        unsigned uMonth;
        uint16_t usYear;
        FirstRowDate(loan.ucStartMonth, loan.usStartYear, &uMonth, &usYear);
        for (uint32_t ulRow = 1; ulRow <= ulMonths; ++ulRow) {
            if (!fPlain) {
                const LOANDATE date = LoanRowDate(loan.ucStartMonth, loan.usStartYear,
                                                  loan.ucStartDay, ulRow, loan.terms);
                uMonth = date.ucMonth;
                usYear = date.usYear;
            }
            const unsigned i = uMonth - 1;
            if (!afMonthSeen[i] || usYear > ausLatestYear[i]) {
                ausLatestYear[i] = usYear;
            }
            afMonthSeen[i] = true;
            NextRowDate(&uMonth, &usYear);
        }
    }
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        const PLANCHANGE& chg = plan.aChanges[i];
        bool fAfterEnd = chg.ulFirst > ulMonths || chg.ulLast > ulMonths;
        if (chg.kind == PlanChangeKind::yearlyExtra) {
            const unsigned iMonth = chg.ucMonth - 1u;
            fAfterEnd = !afMonthSeen[iMonth] || !YearlyFallsIn(chg, ausLatestYear[iMonth]);
        }
        if (fAfterEnd) {
            return PlanOutcome::changeAfterEnd;
        }
    }

    /* Two new rates on one payment stand side by side once sorted by payment. */
    std::vector<uint32_t> aulRateRows;
    for (std::size_t i = 0; i < plan.cChanges; ++i) {
        if (plan.aChanges[i].kind == PlanChangeKind::newRate) {
            aulRateRows.push_back(plan.aChanges[i].ulFirst);
        }
    }
    std::sort(aulRateRows.begin(), aulRateRows.end());
    if (std::adjacent_find(aulRateRows.begin(), aulRateRows.end()) != aulRateRows.end()) {
        return PlanOutcome::twoRatesOnOnePayment;
    }
    return PlanOutcome::ok;
}

/* ---- the walk ----------------------------------------------------------------------------- */

/* One row as the step makes it: the row itself, whether it clears the loan, and the regular
 * payment in effect for it. */
struct PLANSTEP {
    PLANPAYMENT pay;
    bool fLast;
    double dPaymentDue;
    int64_t llPaymentDue;
};

/* Sets the walk before the first row; false when the lender's principal or payment does not
 * fit in cents. The plan must have passed PlanInputsOutcome. */
bool StartWalk(PLANWALK* pwalk, const PLAN* pplan) {
    const PLANLOAN& loan = pplan->loan;
    const LOANTERMS& terms = loan.terms;
    pwalk->pplan = pplan;
    pwalk->ulRow = 1;
    FirstRowDate(loan.ucStartMonth, loan.usStartYear, &pwalk->uMonth, &pwalk->usYear);
    pwalk->fPlain = LoanTermsAreDefault(terms);
    pwalk->ulPayments = LoanMonths(*pplan);
    const bool fBalloonAfter = terms.fAtStart && terms.dBalloon != 0.0;
    pwalk->ulLoanEnd = pwalk->ulPayments + (fBalloonAfter ? 1 : 0);
    /* No row before the last interest-only one, nor before the balloon, shows that the debt
     * is never paid: both are followed by rows unlike them. */
    pwalk->ulJudgeFrom = terms.ulInterestOnly;
    if (terms.dBalloon != 0.0) {
        pwalk->ulJudgeFrom = std::max(pwalk->ulJudgeFrom, pwalk->ulLoanEnd);
    }
    pwalk->uPrevMonth = 0;
    pwalk->usPrevYear = 0;
    pwalk->llBalloon = 0;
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
    IndexChanges(pwalk, *pplan);
    if (pplan->cents == PlanCents::lender) {
        APRTEXT apr;
        ReadAprText(loan.pszApr, loan.dApr, &apr);
        pwalk->llAprDigits = apr.llDigits;
        pwalk->cAprDecimals = apr.cDecimals;
        return CentsOf(loan.dPrincipal, &pwalk->llBalance) &&
               CentsOf(loan.dPayment, &pwalk->llPayment) &&
               CentsOf(terms.dBalloon, &pwalk->llBalloon);
    }
    return true;
}

PlanOutcome StepTable(PLANWALK* pwalk, const PLANCHANGE* pchgRate, PLANSTEP* pstep) {
    const PLAN& plan = *pwalk->pplan;
    const bool fKeepEnd = plan.keep == PlanKeep::endDate;
    const uint32_t ulMonths = LoanMonths(plan);
    PLANPAYMENT& pay = pstep->pay;
    const uint32_t ulRow = pay.ulRow;
    const LOANTERMS& terms = plan.loan.terms;
    if (pchgRate != nullptr) {
        pwalk->dRate = RateOfApr(pchgRate->dAmount, terms);
        if (fKeepEnd) {
            pwalk->dPayment = RemainingPayment(pwalk->dBalance, pwalk->dRate, ulRow, ulMonths,
                                               terms, pwalk->fPlain);
        }
    }
    const double dRate = pwalk->dRate;
    const double dPayment = pwalk->dPayment;
    pstep->dPaymentDue = dPayment;

    /* The schedule's own step, then the extras. Rows past the loan's own end (a rate rise that
     * kept the payment) are plain steps of the payment. */
    LOANSTEP step = {pwalk->dBalance, pwalk->dTotalInterest, 0.0, 0.0, 0.0};
    if (pwalk->fPlain || ulRow > pwalk->ulLoanEnd) {
        StepLoan(&step, dRate, dPayment, terms);
    } else {
        StepLoanRow(&step, dRate, dPayment, ulRow, ulMonths, terms);
    }
    pay.dInterest = step.dInterest;
    pay.dPrincipal = step.dPrincipalPart;
    pay.dPayment = step.dPaid;
    double dLeft = step.dBalance;

    XFLOAT xExtraDue = 0.0L;
    for (const uint32_t i : pwalk->aiDue) {
        xExtraDue += plan.aChanges[i].dAmount;
    }
    const double dExtraDue = static_cast<double>(xExtraDue);
    pay.dExtra = dExtraDue < dLeft ? dExtraDue : dLeft;
    dLeft = static_cast<double>(static_cast<XFLOAT>(dLeft) - pay.dExtra);

    if (!std::isfinite(dPayment) || !std::isfinite(step.dInterest) ||
        !std::isfinite(step.dTotalInterest) || !std::isfinite(pay.dPrincipal) ||
        !std::isfinite(dLeft)) {
        return PlanOutcome::notFinite;
    }
    pstep->fLast = dLeft < dHalfCent;
    if (pstep->fLast) {
        /* The remainder goes with the regular payment, so the row leaves nothing owed. */
        pay.dPayment = static_cast<double>(static_cast<XFLOAT>(pay.dPayment) + dLeft);
        dLeft = 0.0;
    }
    pwalk->dBalance = dLeft;
    pwalk->dTotalInterest = step.dTotalInterest;
    pay.dRemaining = dLeft;
    pay.dTotalInterest = step.dTotalInterest;
    if (pstep->fLast) {
        return PlanOutcome::ok;
    }
    if (fKeepEnd && pay.dExtra > 0.0 && ulRow < ulMonths) {
        pwalk->dPayment = RemainingPayment(dLeft, dRate, ulRow + 1, ulMonths, terms, pwalk->fPlain);
    }
    /* From here every row pays the same payment and extras: if they do not exceed the next
     * row's interest, the balance never falls again. */
    if (ulRow >= pwalk->ulSteadyRow && ulRow >= pwalk->ulJudgeFrom &&
        !(static_cast<XFLOAT>(pwalk->dPayment) + dExtraDue >
          static_cast<double>(static_cast<XFLOAT>(dLeft) * dRate))) {
        return PlanOutcome::paymentTooLow;
    }
    return PlanOutcome::ok;
}

PlanOutcome StepLender(PLANWALK* pwalk, const PLANCHANGE* pchgRate, PLANSTEP* pstep) {
    const PLAN& plan = *pwalk->pplan;
    const bool fKeepEnd = plan.keep == PlanKeep::endDate;
    const uint32_t ulMonths = LoanMonths(plan);
    PLANCENTS& cents = pstep->pay.cents;
    const uint32_t ulRow = pstep->pay.ulRow;
    const LOANTERMS& terms = plan.loan.terms;
    if (pchgRate != nullptr) {
        APRTEXT apr;
        ReadAprText(pchgRate->pszApr, pchgRate->dAmount, &apr);
        pwalk->llAprDigits = apr.llDigits;
        pwalk->cAprDecimals = apr.cDecimals;
        pwalk->dRate = RateOfApr(pchgRate->dAmount, terms);
        if (fKeepEnd && !CentsOf(RemainingPayment(CentsToDouble(pwalk->llBalance), pwalk->dRate,
                                                  ulRow, ulMonths, terms, pwalk->fPlain),
                                 &pwalk->llPayment)) {
            return PlanOutcome::notFinite;
        }
    }
    const int64_t llBalance = pwalk->llBalance;
    const APRTEXT apr = {pwalk->llAprDigits, pwalk->cAprDecimals};
    pstep->llPaymentDue = pwalk->llPayment;

    /* The row's interest: none for the first row paid at the start. */
    int64_t llInterest = 0;
    if (!(terms.fAtStart && ulRow == 1) &&
        !InterestCents(llBalance, apr, pwalk->dRate, terms, &llInterest)) {
        return PlanOutcome::notFinite;
    }
    /* What the row is due to pay, as StepLoanRow's rows: an interest-only row its interest,
     * row N at the end the payment and the balloon, the balloon's row at the start all that
     * is owed (the loan's end, below). */
    LLLONG llDue = pwalk->llPayment;
    if (ulRow <= terms.ulInterestOnly) {
        llDue = llInterest;
    } else if (ulRow == ulMonths && !terms.fAtStart) {
        llDue += pwalk->llBalloon;
    }
    if (!FitsCents(llDue)) {
        return PlanOutcome::notFinite;
    }
    const int64_t llPayment = static_cast<int64_t>(llDue);
    const LLLONG llOwed = static_cast<LLLONG>(llBalance) + llInterest;
    const LLLONG llTotalInterest = static_cast<LLLONG>(pwalk->llTotalInterest) + llInterest;
    if (!FitsCents(llOwed) || !FitsCents(llTotalInterest)) {
        return PlanOutcome::notFinite;
    }
    cents.llInterest = llInterest;

    /* The loan's own end: the rounded payment may leave a few cents, which row N settles (or,
     * with a balloon at the start, the balloon's row after it, whatever the rate). */
    const bool fEnd =
        (ulRow == ulMonths && pwalk->ulLoanEnd == ulMonths && (fKeepEnd || !pwalk->fRateChanged)) ||
        (ulRow == pwalk->ulLoanEnd && pwalk->ulLoanEnd != ulMonths);
    int64_t llLeft = 0;
    LLLONG llExtraDue = 0;
    if (llOwed <= llPayment || fEnd) {
        cents.llPayment = static_cast<int64_t>(llOwed);
        cents.llPrincipal = llBalance;
        cents.llExtra = 0;
        pstep->fLast = true;
    } else {
        if (!FitsCents(static_cast<LLLONG>(llPayment) - llInterest)) {
            return PlanOutcome::notFinite;
        }
        cents.llPayment = llPayment;
        cents.llPrincipal = llPayment - llInterest;
        llLeft = static_cast<int64_t>(llOwed - llPayment);
        for (const uint32_t i : pwalk->aiDue) {
            int64_t llAmount = 0;
            if (!CentsOf(plan.aChanges[i].dAmount, &llAmount)) {
                return PlanOutcome::notFinite;
            }
            llExtraDue += llAmount;
        }
        cents.llExtra = llExtraDue < llLeft ? static_cast<int64_t>(llExtraDue) : llLeft;
        llLeft -= cents.llExtra;
        pstep->fLast = llLeft == 0;
    }
    pwalk->llBalance = llLeft;
    pwalk->llTotalInterest = static_cast<int64_t>(llTotalInterest);
    cents.llRemaining = llLeft;
    cents.llTotalInterest = pwalk->llTotalInterest;
    if (pstep->fLast) {
        return PlanOutcome::ok;
    }
    if (fKeepEnd && cents.llExtra > 0 && ulRow < ulMonths &&
        !CentsOf(RemainingPayment(CentsToDouble(llLeft), pwalk->dRate, ulRow + 1, ulMonths, terms,
                                  pwalk->fPlain),
                 &pwalk->llPayment)) {
        return PlanOutcome::notFinite;
    }
    /* From here every row pays the same payment and extras: if they do not exceed the next
     * row's interest, the balance never falls again. */
    if (ulRow >= pwalk->ulSteadyRow && ulRow >= pwalk->ulJudgeFrom) {
        int64_t llNextInterest;
        if (!InterestCents(llLeft, apr, pwalk->dRate, terms, &llNextInterest)) {
            return PlanOutcome::notFinite;
        }
        if (pwalk->llPayment + llExtraDue <= llNextInterest) {
            return PlanOutcome::paymentTooLow;
        }
    }
    return PlanOutcome::ok;
}

/* The amounts of a lender's row as doubles: its cents over 100. */
void AmountsOfCents(PLANPAYMENT* ppay) {
    const PLANCENTS& cents = ppay->cents;
    ppay->dPrincipal = CentsToDouble(cents.llPrincipal);
    ppay->dInterest = CentsToDouble(cents.llInterest);
    ppay->dRemaining = CentsToDouble(cents.llRemaining);
    ppay->dTotalInterest = CentsToDouble(cents.llTotalInterest);
    ppay->dExtra = CentsToDouble(cents.llExtra);
    ppay->dPayment = CentsToDouble(cents.llPayment);
}

/* The text of the last amount formatted into one column, kept while the amount is the same
 * double to the bit (so 0.0 and -0.0 are told apart, as their texts are). */
struct AMOUNTMEMO {
    bool fValid = false;
    double dAmount = 0.0;
    char szText[32];

    void Format(double d, char (&szOut)[32]) {
        if (!fValid || std::memcmp(&d, &dAmount, sizeof d) != 0) {
            FormatAmount(d, szText, sizeof szText);
            dAmount = d;
            fValid = true;
        }
        std::memcpy(szOut, szText, sizeof szText);
    }
};

/* Makes the next row's numbers and moves the walk past it. On a refusal the walk is left
 * part-way and must not be stepped again. */
PlanOutcome StepPlan(PLANWALK* pwalk, PLANSTEP* pstep) {
    *pstep = PLANSTEP{};
    PLANPAYMENT& pay = pstep->pay;
    pay.ulRow = pwalk->ulRow;
    pay.uMonth = pwalk->uMonth;
    pay.usYear = pwalk->usYear;
    pay.ucDay = 1;
    if (!pwalk->fPlain) {
        const PLANLOAN& loan = pwalk->pplan->loan;
        const LOANDATE date = LoanRowDate(loan.ucStartMonth, loan.usStartYear, loan.ucStartDay,
                                          pay.ulRow, loan.terms);
        pay.uMonth = date.ucMonth;
        pay.usYear = date.usYear;
        pay.ucDay = date.ucDay;
    }
    /* A yearly extra falls on the first row of its calendar month (every row, monthly). */
    const bool fFirstInMonth = pay.uMonth != pwalk->uPrevMonth || pay.usYear != pwalk->usPrevYear;
    pwalk->uPrevMonth = pay.uMonth;
    pwalk->usPrevYear = pay.usYear;
    ++pwalk->ulRow;
    NextRowDate(&pwalk->uMonth, &pwalk->usYear);
    const PLANCHANGE* const pchgRate = NextRateChange(pwalk, pay.ulRow);
    if (pchgRate != nullptr) {
        pwalk->fRateChanged = true;
    }
    GatherExtras(pwalk, pay.ulRow, pay.uMonth, pay.usYear, fFirstInMonth);
    if (pwalk->pplan->cents == PlanCents::lender) {
        const PlanOutcome outcome = StepLender(pwalk, pchgRate, pstep);
        AmountsOfCents(&pay);
        return outcome;
    }
    return StepTable(pwalk, pchgRate, pstep);
}

/* Walks plan whole, once, into sum's own figures (not the comparison with a baseline), and
 * its rows into *pRows when not null. */
PLANSUMMARY WalkOnce(const PLAN& plan, std::vector<PLANPAYMENT>* pRows, std::size_t* pcRows) {
    PLANSUMMARY sum = {};
    sum.outcome = PlanInputsOutcome(plan);
    sum.baselineOutcome = PlanOutcome::ok;
    *pcRows = 0;
    PLANWALK walk;
    if (sum.outcome == PlanOutcome::ok && !StartWalk(&walk, &plan)) {
        sum.outcome = PlanOutcome::notFinite;
    }
    if (sum.outcome != PlanOutcome::ok) {
        return sum;
    }
    const bool fLender = plan.cents == PlanCents::lender;
    const double dLoanPayment = walk.dPayment;
    const int64_t llLoanPayment = walk.llPayment;
    double dTotalPaid = 0.0;
    LLLONG llTotalPaid = 0;
    LLLONG llPaymentChange = 0;
    PLANSTEP step;
    uint32_t cRows = 0;
    do {
        if (cRows == PLAN_MAX_ROWS) {
            sum.outcome = PlanOutcome::tooManyRows;
            return sum;
        }
        sum.outcome = StepPlan(&walk, &step);
        if (sum.outcome != PlanOutcome::ok) {
            return sum;
        }
        ++cRows;
        if (pRows != nullptr) {
            pRows->push_back(step.pay);
        }
        dTotalPaid = static_cast<double>(static_cast<XFLOAT>(dTotalPaid) + step.pay.dPayment +
                                         step.pay.dExtra);
        llTotalPaid += static_cast<LLLONG>(step.pay.cents.llPayment) + step.pay.cents.llExtra;
        const bool fChanged =
            fLender ? step.llPaymentDue != llLoanPayment : step.dPaymentDue != dLoanPayment;
        if (sum.ulFirstChanged == 0 && fChanged) {
            sum.ulFirstChanged = step.pay.ulRow;
            sum.dPaymentChange =
                static_cast<double>(static_cast<XFLOAT>(step.dPaymentDue) - dLoanPayment);
            llPaymentChange = static_cast<LLLONG>(step.llPaymentDue) - llLoanPayment;
        }
    } while (!step.fLast);
    if (!std::isfinite(dTotalPaid) || !FitsCents(llTotalPaid)) {
        sum.outcome = PlanOutcome::notFinite;
        return sum;
    }
    *pcRows = cRows;
    sum.ulPayments = cRows;
    sum.uLastMonth = step.pay.uMonth;
    sum.usLastYear = step.pay.usYear;
    sum.ucLastDay = step.pay.ucDay;
    if (fLender) {
        sum.dLastPayment =
            CentsToDouble(static_cast<LLLONG>(step.pay.cents.llPayment) + step.pay.cents.llExtra);
        sum.dTotalPaid = CentsToDouble(llTotalPaid);
        sum.dTotalInterest = CentsToDouble(walk.llTotalInterest);
        sum.llTotalInterest = walk.llTotalInterest;
        sum.dPaymentChange = CentsToDouble(llPaymentChange);
    } else {
        sum.dLastPayment =
            static_cast<double>(static_cast<XFLOAT>(step.pay.dPayment) + step.pay.dExtra);
        sum.dTotalPaid = dTotalPaid;
        sum.dTotalInterest = walk.dTotalInterest;
    }
    return sum;
}

PLAN WithoutChanges(const PLAN& plan) {
    PLAN planLoan = plan;
    planLoan.aChanges = nullptr;
    planLoan.cChanges = 0;
    planLoan.keep = PlanKeep::payment;
    return planLoan;
}

} // namespace

PlanOutcome ValidatePlan(const PLAN& plan) {
    std::size_t cRows;
    return WalkOnce(plan, nullptr, &cRows).outcome;
}

PLANSUMMARY SummarizeLoan(const PLAN& plan) {
    std::size_t cRows;
    PLANSUMMARY sum = WalkOnce(WithoutChanges(plan), nullptr, &cRows);
    if (sum.outcome == PlanOutcome::ok) {
        sum.baselineOutcome = PlanOutcome::ok; /* compared with itself: nothing saved */
    }
    return sum;
}

PLANSUMMARY WalkPlan(const PLAN& plan, const PLANSUMMARY* psumBaseline,
                     std::vector<PLANPAYMENT>* pRows) {
    if (pRows != nullptr) {
        pRows->clear();
    }
    std::size_t cRows;
    PLANSUMMARY sum = WalkOnce(plan, pRows, &cRows);
    if (sum.outcome != PlanOutcome::ok) {
        if (pRows != nullptr) {
            pRows->clear();
        }
        return sum;
    }
    const PLANSUMMARY sumBaseline = psumBaseline != nullptr ? *psumBaseline : SummarizeLoan(plan);
    sum.baselineOutcome = sumBaseline.outcome;
    if (sumBaseline.outcome == PlanOutcome::ok) {
        sum.lPaymentsSaved =
            static_cast<long>(sumBaseline.ulPayments) - static_cast<long>(sum.ulPayments);
        sum.dInterestSaved =
            plan.cents == PlanCents::lender
                ? CentsToDouble(static_cast<LLLONG>(sumBaseline.llTotalInterest) -
                                sum.llTotalInterest)
                : static_cast<double>(static_cast<XFLOAT>(sumBaseline.dTotalInterest) -
                                      sum.dTotalInterest);
    }
    return sum;
}

PLANSUMMARY SummarizePlan(const PLAN& plan) {
    return WalkPlan(plan, nullptr, nullptr);
}

PlanOutcome StartPlanWalk(PLANWALK* pwalk, const PLAN* pplan, const char (*aszMonth)[4]) {
    /* The whole plan is walked first, so that a refused plan gives no row at all. */
    std::size_t cRows;
    const PlanOutcome outcome = WalkOnce(*pplan, nullptr, &cRows).outcome;
    *pwalk = PLANWALK{};
    if (outcome == PlanOutcome::ok) {
        StartWalk(pwalk, pplan);
        pwalk->cRowsLeft = cRows;
    }
    pwalk->pplan = pplan;
    pwalk->aszMonth = aszMonth;
    return outcome;
}

std::size_t NextPlanRows(PLANWALK* pwalk, PLANROW* aRows, std::size_t cMax) {
    const std::size_t cRows = cMax < pwalk->cRowsLeft ? cMax : pwalk->cRowsLeft;
    const PlanCents cents = pwalk->pplan->cents;
    /* In table cents most rows pay the same payment and no extra: their texts are made once
     * and copied while the amount stays the same to the bit. */
    AMOUNTMEMO memoExtra;
    AMOUNTMEMO memoPayment;
    for (std::size_t i = 0; i < cRows; ++i) {
        PLANSTEP step;
        StepPlan(pwalk, &step); /* the plan was walked whole when the walk started */
        PLANROW& row = aRows[i];
        if (cents == PlanCents::lender || !pwalk->fPlain) {
            FormatPlanRow(step.pay, cents, pwalk->aszMonth, pwalk->pplan->loan.terms, &row);
            continue;
        }
        const PLANPAYMENT& pay = step.pay;
        FormatRowDate(pwalk->aszMonth, pay.uMonth, pay.usYear, row.szDate);
        FormatAmount(pay.dPrincipal, row.szPrincipal, sizeof row.szPrincipal);
        FormatAmount(pay.dInterest, row.szInterest, sizeof row.szInterest);
        FormatAmount(pay.dRemaining, row.szRemaining, sizeof row.szRemaining);
        FormatAmount(pay.dTotalInterest, row.szTotalInterest, sizeof row.szTotalInterest);
        memoExtra.Format(pay.dExtra, row.szExtra);
        memoPayment.Format(pay.dPayment, row.szPayment);
    }
    pwalk->cRowsLeft -= cRows;
    return cRows;
}

void FormatPlanRow(const PLANPAYMENT& pay, PlanCents cents, const char (*aszMonth)[4],
                   const LOANTERMS& terms, PLANROW* prow) {
    if (LoanTermsAreDefault(terms)) {
        FormatRowDate(aszMonth, pay.uMonth, pay.usYear, prow->szDate);
    } else {
        const LOANDATE date = {pay.usYear, static_cast<uint8_t>(pay.uMonth), pay.ucDay};
        FormatLoanDate(date, aszMonth, terms, prow->szDate);
    }
    if (cents == PlanCents::lender) {
        FormatCents(pay.cents.llPrincipal, prow->szPrincipal);
        FormatCents(pay.cents.llInterest, prow->szInterest);
        FormatCents(pay.cents.llRemaining, prow->szRemaining);
        FormatCents(pay.cents.llTotalInterest, prow->szTotalInterest);
        FormatCents(pay.cents.llExtra, prow->szExtra);
        FormatCents(pay.cents.llPayment, prow->szPayment);
    } else {
        FormatAmount(pay.dPrincipal, prow->szPrincipal, sizeof prow->szPrincipal);
        FormatAmount(pay.dInterest, prow->szInterest, sizeof prow->szInterest);
        FormatAmount(pay.dRemaining, prow->szRemaining, sizeof prow->szRemaining);
        FormatAmount(pay.dTotalInterest, prow->szTotalInterest, sizeof prow->szTotalInterest);
        FormatAmount(pay.dExtra, prow->szExtra, sizeof prow->szExtra);
        FormatAmount(pay.dPayment, prow->szPayment, sizeof prow->szPayment);
    }
}

/* offer_compare.cpp: loan offers side by side, and whether refinancing pays (see
 * offer_compare.h for the contract).
 *
 * Each offer is solved as the window solves a loan with costs (the base loan, the premium
 * financed on top), its disclosed figures come from ComputeLoanCostFigures, and one more
 * lender's-cents walk gives its rows, from which the cost to each month is summed once. The
 * comparison and the break-evens are then scans of those sums, one pass each, from the
 * horizon back: the month from which one curve stays below another is one past the last
 * month where it is not.
 */
#include "calc/offer_compare.h"

#include "calc/build_schedule.h"
#include "calc/what_if.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/* __extension__: -Wpedantic warns of any use of __int128, which GCC and Clang both have. */
__extension__ typedef __int128 LLLONG;

constexpr int64_t llMaxCents = std::numeric_limits<int64_t>::max();

bool FitsCents(LLLONG ll) {
    return ll >= -llMaxCents && ll <= llMaxCents;
}

/* d rounded half away from zero to whole cents, as the lender's cents round the payment. */
bool CentsOf(double d, int64_t* pllCents) {
    const long double x = static_cast<long double>(d) * 100.0L;
    if (!(x > -0x1p63L && x < 0x1p63L)) {
        return false;
    }
    *pllCents = std::llroundl(x);
    return true;
}

/* The figures' failure: outcome set, nothing else meaningful. */
OFFERFIGURES Refused(OFFERFIGURES fig, OfferOutcome outcome) {
    fig.outcome = outcome;
    fig.llCostToHorizon = 0;
    fig.ulCheaperFrom = OFFER_NO_MONTH;
    return fig;
}

/* The last month m in 1 to ulTo at which fnNotBelow(m) holds (a curve is not below the one it
 * is measured against), 0 when none does. */
template <typename NOTBELOW> uint32_t LastMonthNotBelow(uint32_t ulTo, NOTBELOW fnNotBelow) {
    for (uint32_t ulMonth = ulTo; ulMonth >= 1; --ulMonth) {
        if (fnNotBelow(ulMonth)) {
            return ulMonth;
        }
    }
    return 0;
}

/* The first month from which a curve stays below another through ulTo, given the last month
 * at which it is not below: none when that is ulTo itself (or ulTo is 0). */
uint32_t FirstMonthStayingBelow(uint32_t ulLastNotBelow, uint32_t ulTo) {
    if (ulTo == 0 || ulLastNotBelow == ulTo) {
        return OFFER_NO_MONTH;
    }
    return ulLastNotBelow + 1;
}

/* closing costs / saving rounded up to whole months; 0 when the closing costs are none or a
 * credit, none without a saving. */
uint32_t SimpleBreakEven(int64_t llClosing, int64_t llSaving) {
    if (llSaving <= 0) {
        return OFFER_NO_MONTH;
    }
    if (llClosing <= 0) {
        return 0;
    }
    const int64_t llMonths = llClosing / llSaving + (llClosing % llSaving != 0 ? 1 : 0);
    return llMonths >= static_cast<int64_t>(OFFER_NO_MONTH) ? OFFER_NO_MONTH - 1
                                                            : static_cast<uint32_t>(llMonths);
}

} // namespace

OFFERFIGURES SolveOffer(const OFFER& offer, double* pdBase) {
    OFFERFIGURES fig = {};
    fig.strName = offer.strName;
    fig.check = CheckLoanCosts(offer.costs);
    if (fig.check.fault != LoanCostsFault::none) {
        return Refused(fig, OfferOutcome::costsRefused);
    }
    /* A down payment or a financed premium makes the principal, which cannot then be solved. */
    if (offer.target == LOAN_TARGET_PRINCIPAL &&
        (offer.costs.fDown || offer.costs.dMiUpfront != 0.0)) {
        return Refused(fig, OfferOutcome::principalTarget);
    }
    double adValue[4] = {offer.adValue[0], offer.adValue[1], offer.adValue[2], offer.adValue[3]};
    double dBase = adValue[LOAN_TARGET_PRINCIPAL];
    if (offer.target != LOAN_TARGET_PRINCIPAL) {
        dBase = LoanBaseAmount(dBase, offer.costs);
        adValue[LOAN_TARGET_PRINCIPAL] = LoanFinancedPrincipal(dBase, offer.costs);
    }
    fig.res = SolveLoan(adValue[0], adValue[1], adValue[2], adValue[3], offer.target, offer.terms);
    if (fig.res.outcome != LoanOutcome::computed) {
        return Refused(fig, OfferOutcome::loanRefused);
    }
    *pdBase = offer.target == LOAN_TARGET_PRINCIPAL ? fig.res.dPrincipal : dBase;
    fig.outcome = OfferOutcome::ok;
    fig.ulCheaperFrom = OFFER_NO_MONTH;
    return fig;
}

OFFERFIGURES ComputeOffer(const OFFER& offer) {
    double dBase = 0.0;
    OFFERFIGURES fig = SolveOffer(offer, &dBase);
    if (fig.outcome != OfferOutcome::ok) {
        return fig;
    }

    /* The APR as typed, unless it was solved: a solved APR's own shortest text is the
     * lender's. */
    const char* const pszApr =
        offer.target != LOAN_TARGET_APR && !offer.strApr.empty() ? offer.strApr.c_str() : nullptr;
    const PLANLOAN loan = {
        fig.res.dPrincipal, fig.res.dApr,      fig.res.dRate, fig.res.dPayment, fig.res.dMonths,
        offer.ucStartMonth, offer.usStartYear, pszApr,        offer.terms,      offer.ucStartDay};
    fig.figures = ComputeLoanCostFigures(loan, offer.costs, dBase);
    if (!fig.figures.fOk) {
        return Refused(fig, OfferOutcome::figuresFailed);
    }
    const LOANCOSTFIGURES& f = fig.figures;

    /* The lender's-cents rows, as the figures walked them. */
    const PLAN plan = {loan, nullptr, 0, PlanKeep::payment, PlanCents::lender};
    std::vector<PLANPAYMENT> aRows;
    aRows.reserve(static_cast<std::size_t>(ScheduleRowCount(loan.dMonths)) + 1);
    if (WalkPlan(plan, nullptr, &aRows).outcome != PlanOutcome::ok || aRows.empty() ||
        !CentsOf(fig.res.dPayment, &fig.llPayment)) {
        return Refused(fig, OfferOutcome::figuresFailed);
    }
    fig.ulRows = static_cast<uint32_t>(aRows.size());
    fig.llPrincipal = f.llPrincipal;
    fig.dApr = fig.res.dApr;
    fig.llClosingCosts = f.llClosingCosts;
    fig.llDownPayment = f.llDownPayment;
    fig.dDisclosedApr = f.dDisclosedApr;
    fig.dAprc = f.dAprc;
    fig.llInFiveYears = f.llInFiveYears;
    const LLLONG llPointsAndFees = static_cast<LLLONG>(f.llPoints) + f.llLenderFees;
    const LLLONG llUpFront = static_cast<LLLONG>(f.llClosingCosts) + f.llDownPayment;
    if (!FitsCents(llPointsAndFees) || !FitsCents(llUpFront)) {
        return Refused(fig, OfferOutcome::figuresFailed);
    }
    fig.llPointsAndFees = static_cast<int64_t>(llPointsAndFees);

    /* The cost to each month: what was paid up front and with the payments so far, and what
     * is still owed. */
    fig.allPaid.reserve(aRows.size());
    fig.allInterest.reserve(aRows.size());
    fig.allBalance.reserve(aRows.size());
    fig.allCost.reserve(aRows.size() + 1);
    LLLONG llSpent = llUpFront;
    const LLLONG llStart = llSpent + f.llPrincipal;
    if (!FitsCents(llStart)) {
        return Refused(fig, OfferOutcome::figuresFailed);
    }
    fig.allCost.push_back(static_cast<int64_t>(llStart));
    for (const PLANPAYMENT& pay : aRows) {
        int64_t llMi = 0;
        int64_t llEscrow = 0;
        LoanCostRowCharges(f, pay.ulRow, &llMi, &llEscrow);
        const LLLONG llPaid = static_cast<LLLONG>(pay.cents.llPayment) + pay.cents.llExtra + llMi;
        llSpent += llPaid;
        const LLLONG llCost = llSpent + pay.cents.llRemaining;
        if (!FitsCents(llPaid) || !FitsCents(llCost)) {
            return Refused(fig, OfferOutcome::figuresFailed);
        }
        if (pay.ulRow == 1) {
            const LLLONG llFirst = llPaid + llEscrow;
            if (!FitsCents(llFirst)) {
                return Refused(fig, OfferOutcome::figuresFailed);
            }
            fig.llFirstTotal = static_cast<int64_t>(llFirst);
        }
        fig.allPaid.push_back(static_cast<int64_t>(llPaid));
        fig.allInterest.push_back(pay.cents.llInterest);
        fig.allBalance.push_back(pay.cents.llRemaining);
        fig.allCost.push_back(static_cast<int64_t>(llCost));
    }
    fig.outcome = OfferOutcome::ok;
    fig.llCostToHorizon = fig.allCost.back();
    fig.ulCheaperFrom = OFFER_NO_MONTH;
    return fig;
}

int64_t OfferCostTo(const OFFERFIGURES& fig, uint32_t ulMonth) {
    return fig.allCost[std::min<std::size_t>(ulMonth, fig.allCost.size() - 1)];
}

uint32_t ShortestOfferTerm(const OFFERCOMPARISON& cmp) {
    uint32_t ulShortest = 0;
    for (const OFFERFIGURES& fig : cmp.aOffers) {
        if (fig.outcome == OfferOutcome::ok && (ulShortest == 0 || fig.ulRows < ulShortest)) {
            ulShortest = fig.ulRows;
        }
    }
    return ulShortest;
}

void CompareAtHorizon(OFFERCOMPARISON* pcmp, uint32_t ulHorizon) {
    pcmp->ulHorizon = ulHorizon != 0 ? ulHorizon : ShortestOfferTerm(*pcmp);
    const uint32_t ulHorizonSet = pcmp->ulHorizon;
    for (OFFERFIGURES& fig : pcmp->aOffers) {
        fig.ulCheaperFrom = OFFER_NO_MONTH;
        fig.llCostToHorizon = fig.outcome == OfferOutcome::ok ? OfferCostTo(fig, ulHorizonSet) : 0;
    }
    if (pcmp->aOffers.empty() || pcmp->aOffers.front().outcome != OfferOutcome::ok ||
        ulHorizonSet == 0) {
        return;
    }
    const OFFERFIGURES& first = pcmp->aOffers.front();
    for (std::size_t i = 1; i < pcmp->aOffers.size(); ++i) {
        OFFERFIGURES& fig = pcmp->aOffers[i];
        if (fig.outcome != OfferOutcome::ok) {
            continue;
        }
        /* Past both terms the costs no longer change: a horizon beyond them is judged at the
         * longer term, so a horizon of any size costs no more than the offers' rows. */
        const uint32_t ulLonger = std::max(fig.ulRows, first.ulRows);
        const uint32_t ulTo = std::min(ulHorizonSet, ulLonger);
        const uint32_t ulLast = LastMonthNotBelow(ulTo, [&](uint32_t ulMonth) {
            return OfferCostTo(fig, ulMonth) >= OfferCostTo(first, ulMonth);
        });
        fig.ulCheaperFrom = FirstMonthStayingBelow(ulLast, ulTo);
    }
}

OFFERCOMPARISON CompareOffers(const OFFER* aOffers, std::size_t cOffers, uint32_t ulHorizon) {
    OFFERCOMPARISON cmp = {};
    cmp.aOffers.reserve(cOffers);
    for (std::size_t i = 0; i < cOffers; ++i) {
        cmp.aOffers.push_back(ComputeOffer(aOffers[i]));
    }
    CompareAtHorizon(&cmp, ulHorizon);
    return cmp;
}

uint32_t OfferPaymentsDueBy(const OFFER& offer, uint32_t ulRows, const LOANDATE& today) {
    const auto Key = [](const LOANDATE& date) {
        return (uint32_t{date.usYear} << 16) | (uint32_t{date.ucMonth} << 8) | date.ucDay;
    };
    /* The rows' dates rise with their numbers: the last row on or before today, by halves. */
    uint32_t ulLow = 0; /* rows 1 to ulLow are due */
    uint32_t ulHigh = ulRows;
    while (ulLow < ulHigh) {
        const uint32_t ulMid = ulLow + (ulHigh - ulLow + 1) / 2;
        const LOANDATE date = LoanRowDate(offer.ucStartMonth, offer.usStartYear, offer.ucStartDay,
                                          ulMid, offer.terms);
        if (Key(date) <= Key(today)) {
            ulLow = ulMid;
        } else {
            ulHigh = ulMid - 1;
        }
    }
    return ulLow;
}

OFFER RefinancedOffer(const OFFER& offer, const LOANRESULT& res, int64_t llBalance) {
    OFFER refi = offer;
    refi.adValue[LOAN_TARGET_PRINCIPAL] =
        static_cast<double>(static_cast<long double>(llBalance) / 100.0L);
    refi.adValue[LOAN_TARGET_APR] = res.dApr;
    refi.adValue[LOAN_TARGET_MONTHS] = res.dMonths;
    refi.adValue[LOAN_TARGET_PAYMENT] = 0.0;
    /* The APR's typed text stays the lender's; a solved APR has none. */
    if (offer.target == LOAN_TARGET_APR) {
        refi.strApr.clear();
    }
    refi.target = LOAN_TARGET_PAYMENT;
    refi.costs.fDown = false;
    refi.costs.dDown = 0.0;
    return refi;
}

REFINANCE ComputeRefinance(const OFFER& current, uint32_t ulAt, const OFFER& offer) {
    REFINANCE refi = {};
    refi.ulAt = ulAt;
    refi.ulBreakEvenSimple = OFFER_NO_MONTH;
    refi.ulBreakEvenFull = OFFER_NO_MONTH;
    refi.current = ComputeOffer(current);
    if (refi.current.outcome != OfferOutcome::ok) {
        refi.outcome = RefinanceOutcome::currentRefused;
        return refi;
    }
    double dBase = 0.0;
    refi.offer = SolveOffer(offer, &dBase);
    if (refi.offer.outcome != OfferOutcome::ok) {
        refi.outcome = RefinanceOutcome::offerRefused;
        return refi;
    }
    const OFFERFIGURES& old = refi.current;
    if (ulAt >= old.ulRows) {
        refi.outcome = RefinanceOutcome::nothingOwed;
        return refi;
    }
    refi.llBalance = ulAt == 0 ? old.llPrincipal : old.allBalance[ulAt - 1];
    refi.refinanced = ComputeOffer(RefinancedOffer(offer, refi.offer.res, refi.llBalance));
    if (refi.refinanced.outcome != OfferOutcome::ok) {
        refi.outcome = RefinanceOutcome::newLoanRefused;
        return refi;
    }
    const OFFERFIGURES& fresh = refi.refinanced;

    refi.llOldPayment = old.allPaid[ulAt];
    refi.llNewPayment = fresh.allPaid[0];
    refi.llMonthlySaving = refi.llOldPayment - refi.llNewPayment;
    refi.llClosingCosts = fresh.llClosingCosts;
    refi.ulBreakEvenSimple = SimpleBreakEven(refi.llClosingCosts, refi.llMonthlySaving);

    /* Both loans from the refinance on: the new one costs its closing costs, its payments so
     * far and what it still owes; the old one its payments from K + 1 and what it owes. Summed
     * in 128 bits, every part fitting in 64. */
    const uint32_t ulMonths = std::min(old.ulRows - ulAt, fresh.ulRows);
    refi.ulMonthsCompared = ulMonths;
    std::vector<LLLONG> allOld(std::size_t{ulMonths} + 1);
    std::vector<LLLONG> allNew(std::size_t{ulMonths} + 1);
    LLLONG llOldPaid = 0;
    LLLONG llNewPaid = refi.llClosingCosts;
    for (uint32_t ulMonth = 1; ulMonth <= ulMonths; ++ulMonth) {
        llOldPaid += old.allPaid[ulAt + ulMonth - 1];
        llNewPaid += fresh.allPaid[ulMonth - 1];
        allOld[ulMonth] = llOldPaid + old.allBalance[ulAt + ulMonth - 1];
        allNew[ulMonth] = llNewPaid + fresh.allBalance[ulMonth - 1];
    }
    const uint32_t ulLast = LastMonthNotBelow(
        ulMonths, [&](uint32_t ulMonth) { return allNew[ulMonth] >= allOld[ulMonth]; });
    refi.ulBreakEvenFull = FirstMonthStayingBelow(ulLast, ulMonths);

    LLLONG llOldInterest = 0;
    for (std::size_t i = ulAt; i < old.allInterest.size(); ++i) {
        llOldInterest += old.allInterest[i];
    }
    refi.llInterestLeftOld = static_cast<int64_t>(llOldInterest);
    refi.llInterestLeftNew = fresh.figures.llTotalInterest;
    refi.outcome = RefinanceOutcome::ok;
    return refi;
}

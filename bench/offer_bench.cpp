// Four offers of 360 monthly payments side by side, as the Compare Offers window recomputes
// them on every keystroke: each solved, its disclosed figures (ComputeLoanCostFigures) and its
// lender's-cents rows made, then the costs to the horizon and the month from which each is
// cheaper than the first. The goal is well under 16 ms, a frame.
//
//   CompareFourOffers   CompareOffers of the four, at the shortest term
//   HorizonOnly         CompareAtHorizon alone (the horizon typed, the offers unchanged)
//   Refinance           ComputeRefinance of the first after payment 60 by the second
#include "calc/offer_compare.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

OFFER Offer(const char* pszApr, double dApr, const LOANCOSTS& costs) {
    OFFER offer;
    offer.strName = pszApr;
    offer.adValue[LOAN_TARGET_PRINCIPAL] = 0;
    offer.adValue[LOAN_TARGET_APR] = dApr;
    offer.adValue[LOAN_TARGET_MONTHS] = 360;
    offer.adValue[LOAN_TARGET_PAYMENT] = 0;
    offer.target = LOAN_TARGET_PAYMENT;
    offer.strApr = pszApr;
    offer.terms = LOAN_TERMS_MONTHLY;
    offer.costs = costs;
    offer.ucStartMonth = 1;
    offer.usStartYear = 2027;
    offer.ucStartDay = 1;
    return offer;
}

// A home of 400000: every offer with a down payment, escrow and fees; points, a lender
// credit and mortgage insurance to 78 % among them, so that every part of the figures and
// a disclosed rate solve are run.
std::vector<OFFER> FourOffers() {
    LOANCOSTS base;
    base.dPrice = 400000;
    base.fDown = true;
    base.dDown = 80000;
    base.dLenderFees = 1200;
    base.dOtherCosts = 2500;
    base.dTaxRate = 1.1;
    base.dInsurance = 1500;
    LOANCOSTS points = base;
    points.dPoints = 2;
    LOANCOSTS credit = base;
    credit.dPoints = -1;
    LOANCOSTS insured = base;
    insured.dDown = 40000;
    insured.dMiRate = 0.5;
    return {Offer("7", 7, base), Offer("6.5", 6.5, points), Offer("7.375", 7.375, credit),
            Offer("6.875", 6.875, insured)};
}

void CompareFourOffers(benchmark::State& state) {
    const std::vector<OFFER> aOffers = FourOffers();
    for (auto _ : state) {
        const OFFERCOMPARISON cmp = CompareOffers(aOffers.data(), aOffers.size(), 0);
        if (cmp.ulHorizon != 360 || cmp.aOffers[3].outcome != OfferOutcome::ok) {
            state.SkipWithError("an offer was refused");
            break;
        }
        benchmark::DoNotOptimize(cmp.aOffers[1].ulCheaperFrom);
    }
}

void HorizonOnly(benchmark::State& state) {
    const std::vector<OFFER> aOffers = FourOffers();
    OFFERCOMPARISON cmp = CompareOffers(aOffers.data(), aOffers.size(), 0);
    uint32_t ulHorizon = 300;
    for (auto _ : state) {
        CompareAtHorizon(&cmp, ulHorizon);
        ulHorizon = ulHorizon == 300 ? 360 : 300;
        benchmark::DoNotOptimize(cmp.aOffers[1].ulCheaperFrom);
    }
}

void Refinance(benchmark::State& state) {
    const std::vector<OFFER> aOffers = FourOffers();
    for (auto _ : state) {
        const REFINANCE refi = ComputeRefinance(aOffers[0], 60, aOffers[1]);
        if (refi.outcome != RefinanceOutcome::ok) {
            state.SkipWithError("the refinance was refused");
            break;
        }
        benchmark::DoNotOptimize(refi.ulBreakEvenFull);
    }
}

} // namespace

BENCHMARK(CompareFourOffers)->Unit(benchmark::kMillisecond);
BENCHMARK(HorizonOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(Refinance)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

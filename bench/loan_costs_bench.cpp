// The figures a lender discloses for the longest loan, against one walk of its schedule: a
// home of 121000 with 20000 down (101000 at 0.001 % over 65535 months), 1 point, 1000 of
// lender's fees, 0.5 % mortgage insurance to 78 %, 1 % property tax and 1200 a year of
// insurance.
//
//   LoanCostFigures     ComputeLoanCostFigures: the lender's-cents rows, the sums, the
//                       insurance's end, the projected payments and the APR and APRC
//   PlanWalk            one lender's-cents walk of the same loan with no changes
//                       (SummarizeLoan): the unit the figures are measured in
//   PlanWalkWithRows    one walk that keeps its rows (WalkPlan with the baseline given)
//
// main prints LoanCostFigures / PlanWalk; the figures take two walks (the rows and their
// baseline) and one rate solve, so the goal is at most 2.5 walks.
#include "calc/loan_costs.h"
#include "calc/solve_loan.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct BENCHLOAN {
    LOANCOSTS costs;
    double dBase;
    PLANLOAN loan;
};

BENCHLOAN LongestLoan() {
    BENCHLOAN b;
    b.costs.dPrice = 121000;
    b.costs.fDown = true;
    b.costs.dDown = 20000;
    b.costs.dPoints = 1;
    b.costs.dLenderFees = 1000;
    b.costs.dMiRate = 0.5;
    b.costs.miEnd = LoanMiEnd::at78;
    b.costs.dTaxRate = 1;
    b.costs.dInsurance = 1200;
    b.dBase = LoanBaseAmount(0, b.costs);
    const LOANRESULT res =
        SolveLoan(LoanFinancedPrincipal(b.dBase, b.costs), 0.001, 65535, 0, LOAN_TARGET_PAYMENT);
    b.loan = {res.dPrincipal, res.dApr,           res.dRate, res.dPayment, res.dMonths, 12, 2026,
              nullptr,        LOAN_TERMS_MONTHLY, 1};
    return b;
}

PLAN PlanOf(const PLANLOAN& loan) {
    return {loan, nullptr, 0, PlanKeep::payment, PlanCents::lender};
}

void LoanCostFigures(benchmark::State& state) {
    const BENCHLOAN b = LongestLoan();
    for (auto _ : state) {
        const LOANCOSTFIGURES f = ComputeLoanCostFigures(b.loan, b.costs, b.dBase);
        if (!f.fOk || f.ulPayments != 65535) {
            state.SkipWithError("the figures were refused");
            break;
        }
        benchmark::DoNotOptimize(f.dDisclosedApr);
    }
}

void PlanWalk(benchmark::State& state) {
    const BENCHLOAN b = LongestLoan();
    const PLAN plan = PlanOf(b.loan);
    for (auto _ : state) {
        const PLANSUMMARY sum = SummarizeLoan(plan);
        if (sum.outcome != PlanOutcome::ok || sum.ulPayments != 65535) {
            state.SkipWithError("the walk was refused");
            break;
        }
        benchmark::DoNotOptimize(sum.llTotalInterest);
    }
}

void PlanWalkWithRows(benchmark::State& state) {
    const BENCHLOAN b = LongestLoan();
    const PLAN plan = PlanOf(b.loan);
    const PLANSUMMARY sumBaseline = SummarizeLoan(plan);
    std::vector<PLANPAYMENT> aRows;
    for (auto _ : state) {
        std::vector<PLANPAYMENT> aFresh; /* as the figures do: a vector of their own */
        aFresh.reserve(65536);
        const PLANSUMMARY sum = WalkPlan(plan, &sumBaseline, &aFresh);
        if (sum.outcome != PlanOutcome::ok || aFresh.size() != 65535) {
            state.SkipWithError("the walk was refused");
            break;
        }
        benchmark::DoNotOptimize(aFresh.data());
    }
}

} // namespace

BENCHMARK(LoanCostFigures)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanWalkWithRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("LoanCostFigures / PlanWalk, 65535 payments", "LoanCostFigures", "PlanWalk",
                        2.5);
    reporter.PrintRatio("PlanWalkWithRows / PlanWalk", "PlanWalkWithRows", "PlanWalk", 0);
    benchmark::Shutdown();
    return 0;
}

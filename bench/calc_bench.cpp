// Speed of the loan computation and of the schedule's texts.
//
//   RateIterationWorstCase   SolveLoan for the rate when all 5000 updates run (a rate near 0).
//   RateOldIteration         the fixed-point iteration alone over a set of typical loans, as
//                            the rate was once found;
//   RateSolveLoan            SolveLoan for the rate over the same loans: the iteration, the
//                            root finder that takes the rate to the loan's own, and the walk
//                            that checks its schedule ends at 0.00.
//   BuildSchedule/N          the schedule of N rows into a fresh vector, as Compute does it;
//   BuildScheduleReused/N    the same into a vector that already has the room.
//   FormatFloor/N            the floor: the same 4 x N amounts and N dates turned into the
//                            same row fields, with nothing else done.
//
// After the runs the ratio the goal refers to is printed:
//   BuildSchedule(65535) / FormatFloor(65535)   goal <= 1.5
// The text output of the schedule is measured by calc_output_bench.
#include "calc/solve_loan.h"
#include "ratio_reporter.h"
#include "calc/build_schedule.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The loan every schedule benchmark uses: 100000 at 0.001 %, N months, payment computed (at
// 6 % the payment over 65535 months comes within rounding of the interest: no loan).
LOANRESULT Loan(double dMonths) {
    return SolveLoan(100000, 0.001, dMonths, 0, LOAN_TARGET_PAYMENT);
}

void RateIterationWorstCase(benchmark::State& state) {
    int cUpdates = 0;
    for (auto _ : state) {
        const LOANRESULT res = SolveLoan(1000, 0, 1, 1000.0001, LOAN_TARGET_APR);
        cUpdates = res.cRateUpdates;
        benchmark::DoNotOptimize(res);
    }
    state.counters["updates"] = cUpdates;
}
BENCHMARK(RateIterationWorstCase);

// Typical loans with the rate to find: principal, months, payment.
const double kTypicalLoans[][3] = {
    {100000, 360, 599.55}, {250000, 360, 1000},  {200000, 360, 1200},  {300000, 300, 1500},
    {5000, 24, 250},       {1000000, 480, 9000}, {12000, 12, 1043.86}, {25000, 60, 483.32},
};

void RateOldIteration(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& loan : kTypicalLoans) {
            int cUpdates = 0;
            benchmark::DoNotOptimize(IterateLoanGrowth(loan[0], loan[1], loan[2], &cUpdates));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kTypicalLoans));
}
BENCHMARK(RateOldIteration);

void RateSolveLoan(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& loan : kTypicalLoans) {
            benchmark::DoNotOptimize(SolveLoan(loan[0], 0, loan[1], loan[2], LOAN_TARGET_APR));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kTypicalLoans));
}
BENCHMARK(RateSolveLoan);

void BuildScheduleFresh(benchmark::State& state) {
    const LOANRESULT res = Loan(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        std::vector<SCHEDULEROW> rows;
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths,
                      rows);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildScheduleFresh)->Name("BuildSchedule")->Arg(360)->Arg(65535);

void BuildScheduleReused(benchmark::State& state) {
    const LOANRESULT res = Loan(static_cast<double>(state.range(0)));
    std::vector<SCHEDULEROW> rows;
    for (auto _ : state) {
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths,
                      rows);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildScheduleReused)->Arg(360)->Arg(65535);

// The values the schedule formats, taken once from a real schedule's walk.
struct FLOORINPUT {
    std::vector<double> adAmount; // 4 per row
    std::vector<unsigned> auMonth;
    std::vector<unsigned> auYear;
};

FLOORINPUT FloorInput(std::size_t cRows) {
    const LOANRESULT res = Loan(static_cast<double>(cRows));
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows);
    FLOORINPUT in;
    for (const SCHEDULEROW& row : rows) {
        for (const char* psz :
             {row.szPrincipal, row.szInterest, row.szRemaining, row.szTotalInterest}) {
            in.adAmount.push_back(std::strtod(psz, nullptr));
        }
        unsigned uMonth = 0;
        while (std::string(kMonths[uMonth], 3) != std::string(row.szDate, 3)) {
            ++uMonth;
        }
        in.auMonth.push_back(uMonth);
        in.auYear.push_back(static_cast<unsigned>(std::atoi(row.szDate + 4)));
    }
    return in;
}

void FormatFloor(benchmark::State& state) {
    const std::size_t cRows = static_cast<std::size_t>(state.range(0));
    const FLOORINPUT in = FloorInput(cRows);
    std::vector<SCHEDULEROW> rows(cRows);
    for (auto _ : state) {
        const double* pd = in.adAmount.data();
        for (std::size_t i = 0; i < cRows; ++i) {
            SCHEDULEROW& row = rows[i];
            // The date as the schedule writes it: name, blank, "%4i" year.
            std::memcpy(row.szDate, kMonths[in.auMonth[i]], 3);
            row.szDate[3] = ' ';
            char* pch = row.szDate + 4;
            const unsigned uYear = in.auYear[i];
            for (unsigned uPad = uYear < 10     ? 3
                                 : uYear < 100  ? 2
                                 : uYear < 1000 ? 1
                                                : 0;
                 uPad > 0; --uPad) {
                *pch++ = ' ';
            }
            *std::to_chars(pch, row.szDate + sizeof row.szDate - 1, uYear).ptr = '\0';
            FormatAmount(pd[0], row.szPrincipal, sizeof row.szPrincipal);
            FormatAmount(pd[1], row.szInterest, sizeof row.szInterest);
            FormatAmount(pd[2], row.szRemaining, sizeof row.szRemaining);
            FormatAmount(pd[3], row.szTotalInterest, sizeof row.szTotalInterest);
            pd += 4;
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FormatFloor)->Arg(360)->Arg(65535);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BuildSchedule/65535 / FormatFloor/65535", "BuildSchedule/65535",
                        "FormatFloor/65535", 1.5);
    reporter.PrintRatio("RateSolveLoan / RateOldIteration (typical loans)", "RateSolveLoan",
                        "RateOldIteration", 0);
    reporter.PrintRatio("BuildScheduleReused/65535 / FormatFloor/65535",
                        "BuildScheduleReused/65535", "FormatFloor/65535", 1.5);
    benchmark::Shutdown();
    return 0;
}

// Speed of the loan computation and of the schedule's texts.
//
//   RateNearZero             SolveLoan for the rate where the loan's equation is flattest (a
//                            rate near 0 over one payment).
//   RateSolveLoan            SolveLoan for the rate over a set of typical loans: the root
//                            finder and the walk that checks its schedule ends at 0.00.
//   RateSolveLoanTerms       the same at the start with a balloon, and over 65535 payments.
//   BuildSchedule/N          the schedule of N rows into a fresh vector, as Compute does it;
//   BuildScheduleReused/N    the same into a vector that already has the room.
//   BuildScheduleBiweekly/N  the same loan paid every two weeks (LOANTERMS, 26 a year) into a
//                            fresh vector: each row stepped by StepLoanRow and dated by day.
//   FormatFloor/N            the floor: the same 4 x N amounts and N dates turned into the
//                            same row fields, with nothing else done.
//
//   ScheduleWalk             the same loan's 65535-row schedule made a block of 1024 rows at a
//                            time through StartScheduleWalk / NextScheduleRows;
//   PlanWalk/C               the What If plan of that loan with C changes (0, or 1000: monthly
//                            extras over ranges, yearly extras, lump sums and new rates) made a
//                            block of 1024 rows at a time through StartPlanWalk / NextPlanRows,
//                            in table cents; PlanWalkLender/C the same in the lender's cents;
//   SummarizePlan/C          the same plan's summary (the plan and its baseline walked without
//                            texts);
//   PlanWalkOnce/C           what the What If window asks of calc for a plan: one pass giving
//                            the summary against the loan's (walked once beforehand, as the
//                            window does per cents mode) and every row as numbers.
//
// After the runs the ratios the goals refer to are printed:
//   BuildSchedule(65535) / FormatFloor(65535)   goal <= 1.5
//   PlanWalk/1000 / ScheduleWalk                goal <= 2
// and, reported without a goal, the plans' other walks over the plain schedule's walk and the
// biweekly schedule over the monthly one.
// The text output of the schedule is measured by calc_output_bench.
#include "calc/solve_loan.h"
#include "ratio_reporter.h"
#include "calc/build_schedule.h"
#include "calc/what_if.h"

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

// A rate near zero over one month, where the loan's equation is flattest: the root finder
// halves its bracket before Newton's steps take hold, then settles the last bits in
// quadruple precision.
void RateNearZero(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveLoan(1000, 0, 1, 1000.0001, LOAN_TARGET_APR));
    }
}
BENCHMARK(RateNearZero);

// Typical loans with the rate to find: principal, months, payment.
const double kTypicalLoans[][3] = {
    {100000, 360, 599.55}, {250000, 360, 1000},  {200000, 360, 1200},  {300000, 300, 1500},
    {5000, 24, 250},       {1000000, 480, 9000}, {12000, 12, 1043.86}, {25000, 60, 483.32},
};

void RateSolveLoan(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& loan : kTypicalLoans) {
            benchmark::DoNotOptimize(SolveLoan(loan[0], 0, loan[1], loan[2], LOAN_TARGET_APR));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kTypicalLoans));
}
BENCHMARK(RateSolveLoan);

// The rate of a loan paid at the start with a balloon, and of the longest loan: the same
// solver, a second run in the stream, 65535 payments.
void RateSolveLoanTerms(benchmark::State& state) {
    LOANTERMS terms;
    terms.fAtStart = true;
    terms.dBalloon = 50000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveLoan(200000, 0, 120, 1700, LOAN_TARGET_APR, terms));
        benchmark::DoNotOptimize(SolveLoan(100000, 0, 65535, 1.6, LOAN_TARGET_APR));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(RateSolveLoanTerms);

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

void BuildScheduleBiweekly(benchmark::State& state) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = 26;
    const LOANRESULT res = SolveLoan(100000, 0.001, static_cast<double>(state.range(0)), 0,
                                     LOAN_TARGET_PAYMENT, terms);
    if (res.outcome != LoanOutcome::computed) {
        state.SkipWithError("the biweekly loan is refused");
        return;
    }
    for (auto _ : state) {
        std::vector<SCHEDULEROW> rows;
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows,
                      terms, 15);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildScheduleBiweekly)->Arg(360)->Arg(65535);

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

// The rows the walks make at a time, as tamrix-calc writes them.
constexpr std::size_t kBlockRows = 1024;

void ScheduleWalk(benchmark::State& state) {
    const LOANRESULT res = Loan(65535);
    std::vector<SCHEDULEROW> rows(kBlockRows);
    std::size_t cRows = 0;
    for (auto _ : state) {
        SCHEDULEWALK walk;
        StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998,
                          kMonths);
        cRows = 0;
        for (std::size_t c; (c = NextScheduleRows(&walk, rows.data(), rows.size())) != 0;) {
            cRows += c;
            benchmark::DoNotOptimize(rows.data());
            benchmark::ClobberMemory();
        }
    }
    if (cRows != 65535) {
        state.SkipWithError("the schedule does not have 65535 rows");
    }
    state.counters["rows"] = static_cast<double>(cRows);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cRows));
}
BENCHMARK(ScheduleWalk);

// The changes of the benchmark's plan: a quarter of each kind, spread over the loan's 65535
// payments (Jan 1999 to Mar 7460). The extras are small (about 1000 in all against 100000)
// and the new rates swing a little either side of the loan's 0.001 %, so the plan still runs
// close to the loan's own 65535 rows: the walk's cost per row is measured over nearly the same
// rows as the schedule's.
std::vector<PLANCHANGE> PlanChanges(std::size_t cChanges) {
    std::vector<PLANCHANGE> changes;
    const std::size_t cEach = cChanges / 4;
    if (cEach == 0) {
        return changes;
    }
    const uint32_t ulStride = static_cast<uint32_t>(65535 / cEach);
    for (std::size_t i = 0; i < cEach; ++i) {
        const uint32_t ulBase = 1 + static_cast<uint32_t>(i) * ulStride;
        // 20 payments of 0.01 more.
        changes.push_back(
            {PlanChangeKind::monthlyExtra, 0.01, ulBase, ulBase + 19, 0, false, 0, nullptr});
        // 0.01 more each year in one month, from a year within the last 300 of the loan.
        changes.push_back({PlanChangeKind::yearlyExtra, 0.01, 0, 0,
                           static_cast<uint8_t>(1 + i % 12), true,
                           static_cast<uint16_t>(7160 + i * 300 / cEach), nullptr});
        // 1.00 once.
        changes.push_back(
            {PlanChangeKind::lumpSum, 1.00, ulBase + ulStride / 3, 0, 0, false, 0, nullptr});
        const char* const pszApr = i % 2 == 0 ? "0.0009" : "0.0011";
        changes.push_back({PlanChangeKind::newRate, std::strtod(pszApr, nullptr),
                           ulBase + ulStride * 2 / 3, 0, 0, false, 0, pszApr});
    }
    return changes;
}

// The plan of the benchmark loan with cChanges changes, keeping the payment.
struct BENCHPLAN {
    std::vector<PLANCHANGE> changes;
    PLAN plan;
};

BENCHPLAN MakeBenchPlan(std::size_t cChanges, PlanCents cents) {
    const LOANRESULT res = Loan(65535);
    BENCHPLAN bp;
    bp.changes = PlanChanges(cChanges);
    bp.plan.loan = {res.dPrincipal,     res.dApr, res.dRate, res.dPayment,
                    res.dMonths,        12,       1998,      "0.001",
                    LOAN_TERMS_MONTHLY, 1};
    bp.plan.aChanges = bp.changes.data();
    bp.plan.cChanges = bp.changes.size();
    bp.plan.keep = PlanKeep::payment;
    bp.plan.cents = cents;
    return bp;
}

// Skips the benchmark unless the plan is accepted with as many changes as asked for and runs
// at least 64500 rows (every row when it has no changes): otherwise it would measure some
// other plan than the one it is named for. Returns the plan's rows, 0 when skipped.
std::size_t CheckBenchPlan(benchmark::State& state, const BENCHPLAN& bp) {
    const PLANSUMMARY sum = SummarizePlan(bp.plan);
    if (bp.changes.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the plan has another number of changes");
    } else if (sum.outcome != PlanOutcome::ok || ValidatePlan(bp.plan) != PlanOutcome::ok) {
        state.SkipWithError("the plan is refused");
    } else if (sum.ulPayments > 65535 || sum.ulPayments < (bp.changes.empty() ? 65535 : 64500)) {
        state.SkipWithError("the plan does not run close to 65535 rows");
    } else {
        return sum.ulPayments;
    }
    return 0;
}

void PlanWalkIn(benchmark::State& state, PlanCents cents) {
    const BENCHPLAN bp = MakeBenchPlan(static_cast<std::size_t>(state.range(0)), cents);
    const std::size_t cPlanRows = CheckBenchPlan(state, bp);
    if (cPlanRows == 0) {
        return;
    }
    std::vector<PLANROW> rows(kBlockRows);
    std::size_t cRows = 0;
    for (auto _ : state) {
        PLANWALK walk;
        benchmark::DoNotOptimize(StartPlanWalk(&walk, &bp.plan, kMonths));
        cRows = 0;
        for (std::size_t c; (c = NextPlanRows(&walk, rows.data(), rows.size())) != 0;) {
            cRows += c;
            benchmark::DoNotOptimize(rows.data());
            benchmark::ClobberMemory();
        }
    }
    if (cRows != cPlanRows) {
        state.SkipWithError("the walk made another number of rows than the summary counts");
    }
    state.counters["rows"] = static_cast<double>(cRows);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cRows));
}

void PlanWalk(benchmark::State& state) {
    PlanWalkIn(state, PlanCents::table);
}
BENCHMARK(PlanWalk)->Arg(0)->Arg(1000);

void PlanWalkLender(benchmark::State& state) {
    PlanWalkIn(state, PlanCents::lender);
}
BENCHMARK(PlanWalkLender)->Arg(1000);

void SummarizePlanBench(benchmark::State& state) {
    const BENCHPLAN bp = MakeBenchPlan(static_cast<std::size_t>(state.range(0)), PlanCents::table);
    const std::size_t cPlanRows = CheckBenchPlan(state, bp);
    if (cPlanRows == 0) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SummarizePlan(bp.plan));
    }
    state.counters["rows"] = static_cast<double>(cPlanRows);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cPlanRows));
}
BENCHMARK(SummarizePlanBench)->Name("SummarizePlan")->Arg(1000);

void PlanWalkOnce(benchmark::State& state) {
    const BENCHPLAN bp = MakeBenchPlan(static_cast<std::size_t>(state.range(0)), PlanCents::table);
    const std::size_t cPlanRows = CheckBenchPlan(state, bp);
    if (cPlanRows == 0) {
        return;
    }
    const PLANSUMMARY sumLoan = SummarizeLoan(bp.plan);
    std::vector<PLANPAYMENT> aRows;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WalkPlan(bp.plan, &sumLoan, &aRows));
        benchmark::DoNotOptimize(aRows.data());
        benchmark::ClobberMemory();
    }
    if (aRows.size() != cPlanRows) {
        state.SkipWithError("the walk made another number of rows than the summary counts");
    }
    state.counters["rows"] = static_cast<double>(aRows.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(aRows.size()));
}
BENCHMARK(PlanWalkOnce)->Arg(0)->Arg(1000);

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
    reporter.PrintRatio("BuildScheduleReused/65535 / FormatFloor/65535",
                        "BuildScheduleReused/65535", "FormatFloor/65535", 1.5);
    reporter.PrintRatio("BuildScheduleBiweekly/65535 / BuildSchedule/65535",
                        "BuildScheduleBiweekly/65535", "BuildSchedule/65535", 0);
    reporter.PrintRatio("PlanWalk/1000 / ScheduleWalk (65535-row loan)", "PlanWalk/1000",
                        "ScheduleWalk", 2);
    reporter.PrintRatio("PlanWalk/0 / ScheduleWalk", "PlanWalk/0", "ScheduleWalk", 0);
    reporter.PrintRatio("PlanWalkLender/1000 / ScheduleWalk", "PlanWalkLender/1000", "ScheduleWalk",
                        0);
    reporter.PrintRatio("SummarizePlan/1000 / ScheduleWalk", "SummarizePlan/1000", "ScheduleWalk",
                        0);
    reporter.PrintRatio("PlanWalkOnce/1000 / ScheduleWalk", "PlanWalkOnce/1000", "ScheduleWalk", 0);
    benchmark::Shutdown();
    return 0;
}

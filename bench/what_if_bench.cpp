// The What If window as a user waits for it, headless: a 360-row loan (100000 at 6 % over 360
// months) with three plans (an extra every month, a lump sum, a new rate keeping the end
// date), the first plan's amount retyped.
//
//   WhatIfTyping/360   one keystroke's worth: the amount cell changes, the window works out
//                      the loan and all three plans (summary, rows, chart) and paints itself;
//                      the median per update is what typing feels like; /65535: the same
//                      plans on the longest table (100000 at 0.001 % over 65535 months)
//   WhatIfTypingChart  the same with the chart's page showing: its lines laid out and drawn
//   WhatIfOpen         the window made for the three plans read from the profile, shown and
//                      painted, then closed: what "What If..." costs (a warm process)
//   PlanFiguresOnly    calc's share of an update: the loan and the three plans walked and
//                      summarized, no window
//
// main prints WhatIfTyping / PlanFiguresOnly: what the window adds to the arithmetic.
#include "calc/solve_loan.h"
#include "extras/what_if_plan.h"
#include "extras/what_if_window.h"
#include "ui/schedule_view.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/* The record of the main dialog after the Compute of 100000 over cMonths months: at 6 % for
 * 360, at 0.001 % for the longest table (at 6 % so long a loan is refused). */
void FillRecord(APPDATA& ad, int cMonths = 360) {
    const char* const apszTitle[5] = {"Date", "Principal", "Interest", "Rem. Principal",
                                      "Total Interest"};
    const char* const apszMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 5; ++i) {
        std::strcpy(ad.szColTitle[i], apszTitle[i]);
    }
    for (int i = 0; i < 12; ++i) {
        std::strcpy(ad.szMonth[i], apszMonth[i]);
    }
    const LOANRESULT res =
        SolveLoan(100000, cMonths == 360 ? 6 : 0.001, cMonths, 0, LOAN_TARGET_PAYMENT);
    ad.dPrincipal = res.dPrincipal;
    ad.dApr = res.dApr;
    ad.dMonths = res.dMonths;
    ad.dPayment = res.dPayment;
    ad.loanComputed = {TRUE, res.dRate, 12, 2026};
}

/* The new rate is 8 % on the 360-month loan, 0.002 % on the longest (at 8 % over 65474 months
 * the payment would be no finite number). */
std::vector<WHATIFPLAN> ThreePlans(double dNewApr = 8) {
    PLANCHANGE extra = {};
    extra.kind = PlanChangeKind::monthlyExtra;
    extra.dAmount = 100;
    extra.ulFirst = 1;
    PLANCHANGE lump = {};
    lump.kind = PlanChangeKind::lumpSum;
    lump.dAmount = 10000;
    lump.ulFirst = 60;
    PLANCHANGE rate = {};
    rate.kind = PlanChangeKind::newRate;
    rate.dAmount = dNewApr;
    rate.ulFirst = 61;
    return {{"Extra", {extra}, PlanKeep::payment, PlanCents::table},
            {"Lump", {lump}, PlanKeep::payment, PlanCents::table},
            {"Rate", {rate}, PlanKeep::endDate, PlanCents::table}};
}

/* Times the first plan's amount retyped, 100 and 101 in turn: the update and the paint. */
void TimeRetyping(benchmark::State& state, WhatIfWindow& w) {
    QTableWidgetItem* pAmount = w.ChangeTable()->item(0, 1);
    int i = 0;
    for (auto _ : state) {
        pAmount->setText(++i % 2 ? QStringLiteral("101") : QStringLiteral("100"));
        w.Update();
        w.repaint();
    }
}

void WhatIfTyping(benchmark::State& state) {
    APPDATA ad{};
    FillRecord(ad, static_cast<int>(state.range(0)));
    SaveWhatIfPlans(ThreePlans(state.range(0) == 360 ? 8 : 0.002));
    const MainScheduleView view(&ad);
    WhatIfWindow w(view, &ad, nullptr);
    w.show();
    QApplication::processEvents();
    TimeRetyping(state, w);
    if (w.Figures().Rows(0).empty() ||
        w.Figures().Summary(2).ulPayments != static_cast<uint32_t>(state.range(0))) {
        state.SkipWithError("the plans did not come out as meant");
    }
}

/* The same with the chart's page showing: the lines are laid out and drawn too. */
void WhatIfTypingChart(benchmark::State& state) {
    APPDATA ad{};
    FillRecord(ad);
    SaveWhatIfPlans(ThreePlans());
    const MainScheduleView view(&ad);
    WhatIfWindow w(view, &ad, nullptr);
    w.show();
    auto* pTabs = w.findChild<QTabWidget*>();
    if (!pTabs) {
        state.SkipWithError("no pages");
        return;
    }
    pTabs->setCurrentIndex(1);
    QApplication::processEvents();
    TimeRetyping(state, w);
}

void WhatIfOpen(benchmark::State& state) {
    APPDATA ad{};
    FillRecord(ad);
    SaveWhatIfPlans(ThreePlans());
    const MainScheduleView view(&ad);
    for (auto _ : state) {
        auto* pw = new WhatIfWindow(view, &ad, nullptr);
        pw->show();
        pw->repaint();
        if (pw->Plans().size() != 3) {
            state.SkipWithError("the plans were not read back");
        }
        delete pw;
    }
}

void PlanFiguresOnly(benchmark::State& state) {
    APPDATA ad{};
    FillRecord(ad);
    const std::vector<WHATIFPLAN> aPlans = ThreePlans();
    std::vector<PLANROW> aRows;
    PLANLOAN loan = {};
    QueryComputedLoan(&ad, &loan);
    for (auto _ : state) {
        PlanRows(PlanForLoan(loan, WHATIFPLAN{}), ad.szMonth, &aRows);
        benchmark::DoNotOptimize(SummarizePlan(PlanForLoan(loan, WHATIFPLAN{})));
        for (const WHATIFPLAN& plan : aPlans) {
            const PLAN p = PlanForLoan(loan, plan);
            benchmark::DoNotOptimize(SummarizePlan(p));
            PlanRows(p, ad.szMonth, &aRows);
        }
        benchmark::DoNotOptimize(aRows.data());
    }
}

} // namespace

BENCHMARK(WhatIfTyping)->Arg(360)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK(WhatIfTypingChart)->Unit(benchmark::kMillisecond);
BENCHMARK(WhatIfOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanFiguresOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("WhatIfTyping / PlanFiguresOnly, 360 rows, 3 plans", "WhatIfTyping/360",
                        "PlanFiguresOnly", 0);
    reporter.PrintRatio("WhatIfTypingChart / PlanFiguresOnly", "WhatIfTypingChart",
                        "PlanFiguresOnly", 0);
    benchmark::Shutdown();
    return 0;
}

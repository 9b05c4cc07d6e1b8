// ratio_reporter.h: a console reporter that keeps each run's time per iteration, so that a
// benchmark program can print the ratios its goals are stated in once all runs are done.
#ifndef TAMRIX_BENCH_RATIO_REPORTER_H
#define TAMRIX_BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    // With --benchmark_repetitions the median of the repetitions is kept; runs that failed
    // are left out.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool fMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || fMedian) && run.iterations > 0 &&
                !run.error_occurred) {
                const double dIterations = static_cast<double>(run.iterations);
                TIMES& times = times_[run.run_name.str()];
                if (fMedian || !times.fMedian) {
                    times = {run.real_accumulated_time / dIterations,
                             run.cpu_accumulated_time / dIterations, fMedian};
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints strNum's time over strDen's, wall clock and (with fCpu) CPU time, and the goal
    // (dGoal 0: a figure reported without a goal). Wall time is
    // what a user waits for; CPU time is steadier on a busy machine. A run that is missing
    // prints nothing.
    void PrintRatio(const std::string& strWhat, const std::string& strNum,
                    const std::string& strDen, double dGoal, bool fCpu = true) const {
        const auto itNum = times_.find(strNum);
        const auto itDen = times_.find(strDen);
        if (itNum == times_.end() || itDen == times_.end() || itDen->second.dReal <= 0 ||
            itDen->second.dCpu <= 0) {
            return;
        }
        std::printf("ratio %-52s wall %6.2f", strWhat.c_str(),
                    itNum->second.dReal / itDen->second.dReal);
        if (fCpu) {
            std::printf("  cpu %6.2f", itNum->second.dCpu / itDen->second.dCpu);
        } else {
            std::printf("  cpu    n/a");
        }
        if (dGoal > 0) {
            std::printf("  (goal <= %.1f)\n", dGoal);
        } else {
            std::printf("  (no goal: reported)\n");
        }
    }

  private:
    struct TIMES {
        double dReal; // seconds per iteration
        double dCpu;
        bool fMedian;
    };
    std::map<std::string, TIMES> times_;
};

#endif

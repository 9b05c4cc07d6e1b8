// Speed of the loan computation and of the schedule's texts.
//
//   RateIterationWorstCase   SolveLoan for the rate when all 5000 updates run.
//   BuildSchedule/N          the schedule of N rows into a fresh vector, as Compute does it;
//   BuildScheduleReused/N    the same into a vector that already has the room.
//   FormatFloor/N            the floor: the same 4 x N amounts and N dates turned into the
//                            same row fields, with nothing else done.
//   TextOutput/65535/sync    what tamrix-calc does after solving: the saved file's text
//                            built from the rows in one buffer (AppendScheduleFile, the
//                            function the program calls) and written with one write() to a
//                            file; with sync:1 followed by fsync, as -o does.
//   SingleWrite/65535/sync   the floor for it: one write() of the same bytes to the same
//                            file (and fsync with sync:1).
//   PerRowFprintf/65535      the same file written with two fprintf calls per row, for
//                            comparison.
//   CliProcess/65535         the whole program run as a process, stdout to a file.
//
// After the runs the ratios the goals refer to are printed:
//   BuildSchedule(65535) / FormatFloor(65535)   goal <= 1.5
//   TextOutput(65535) / SingleWrite(65535)      goal <= 2
#include "TamrixRC.h"
#include "loan.h"
#include "schedule.h"
#include "schedule_file.h"
#include "strings.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The loan every schedule benchmark uses: 100000 at 6 %, N months, payment computed.
LOANRESULT Loan(double dMonths) {
    return SolveLoan(100000, 6, dMonths, 0, LOAN_TARGET_PAYMENT);
}

void RateIterationWorstCase(benchmark::State& state) {
    int cUpdates = 0;
    for (auto _ : state) {
        const LOANRESULT res = SolveLoan(1000, 0, 1, 1000, LOAN_TARGET_APR);
        cUpdates = res.cRateUpdates;
        benchmark::DoNotOptimize(res);
    }
    state.counters["updates"] = cUpdates;
}
BENCHMARK(RateIterationWorstCase);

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

// A scratch file that the output benchmarks write over from its start each time.
class ScratchFile {
  public:
    ScratchFile() {
        char szPath[] = "/tmp/tamrix-calc-bench.XXXXXX";
        fd_ = ::mkstemp(szPath);
        path_ = szPath;
    }
    ~ScratchFile() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    // One write() of the whole text; with fSync the data is on the medium afterwards, as
    // tamrix-calc -o makes sure before it renames its temporary file.
    bool WriteOnce(const std::string& str, bool fSync = false) {
        if (::lseek(fd_, 0, SEEK_SET) != 0 ||
            ::write(fd_, str.data(), str.size()) != static_cast<ssize_t>(str.size())) {
            return false;
        }
        return !fSync || ::fsync(fd_) == 0;
    }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
};

const char* const* Labels() {
    static const char* const apszLabel[4] = {
        TamrixStringText(IDS_SUMLABEL_FIRST), TamrixStringText(IDS_SUMLABEL_FIRST + 1),
        TamrixStringText(IDS_SUMLABEL_FIRST + 2), TamrixStringText(IDS_SUMLABEL_FIRST + 3)};
    return apszLabel;
}

std::string FileText(const LOANRESULT& res, const std::vector<SCHEDULEROW>& rows) {
    std::string out;
    AppendScheduleFile(out, TamrixStringText(IDS_FILEHEADER), Labels(),
                       TamrixStringText(IDS_TABLEHEADER), res.dPrincipal, res.dApr, res.dMonths,
                       res.dPayment, rows);
    return out;
}

void TextOutput(benchmark::State& state) {
    const bool fSync = state.range(1) != 0;
    const LOANRESULT res = Loan(static_cast<double>(state.range(0)));
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows);
    ScratchFile file;
    for (auto _ : state) {
        const std::string out = FileText(res, rows);
        if (!file.WriteOnce(out, fSync)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileText(res, rows).size()));
}
BENCHMARK(TextOutput)->ArgNames({"rows", "sync"})->Args({65535, 0})->Args({65535, 1});

void SingleWrite(benchmark::State& state) {
    const bool fSync = state.range(1) != 0;
    const LOANRESULT res = Loan(static_cast<double>(state.range(0)));
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows);
    const std::string out = FileText(res, rows);
    ScratchFile file;
    for (auto _ : state) {
        if (!file.WriteOnce(out, fSync)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(SingleWrite)->ArgNames({"rows", "sync"})->Args({65535, 0})->Args({65535, 1});

// For comparison, the classic way: the same lines through fprintf, one call per row.
void PerRowFprintf(benchmark::State& state) {
    const LOANRESULT res = Loan(static_cast<double>(state.range(0)));
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths, rows);
    ScratchFile file;
    FILE* pf = ::fdopen(::dup(file.Fd()), "wb");
    for (auto _ : state) {
        std::rewind(pf);
        std::fputs(TamrixStringText(IDS_FILEHEADER), pf);
        std::fprintf(pf, "%s: %.2f   %s: %.3f%%   %s: %i   %s: %.2f\r\n\r\n", Labels()[0],
                     res.dPrincipal, Labels()[1], res.dApr, Labels()[2],
                     static_cast<int>(res.dMonths), Labels()[3], res.dPayment);
        std::fputs(TamrixStringText(IDS_TABLEHEADER), pf);
        for (const SCHEDULEROW& row : rows) {
            std::fprintf(pf, "%s  ", row.szDate);
            std::fprintf(pf, "%12s%12s%20s%16s\r\n", row.szPrincipal, row.szInterest,
                         row.szRemaining, row.szTotalInterest);
        }
        std::fflush(pf);
    }
    std::fclose(pf);
}
BENCHMARK(PerRowFprintf)->Arg(65535);

void CliProcess(benchmark::State& state) {
    const std::string strBinary = std::string(TAMRIX_BINARY_DIR) + "/tamrix-calc";
    const std::string strMonths = std::to_string(state.range(0));
    ScratchFile file;
    std::vector<std::string> args = {strBinary, "--principal", "100000",  "--apr",
                                     "6",       "--months",    strMonths, "--solve",
                                     "payment", "--start",     "12/1998"};
    std::vector<char*> argv;
    for (std::string& str : args) {
        argv.push_back(str.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, file.Path().c_str(), O_WRONLY | O_TRUNC, 0);
        pid_t pid = 0;
        int iStatus = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(pid, &iStatus, 0) != pid || iStatus != 0) {
            state.SkipWithError("tamrix-calc did not run");
        }
        posix_spawn_file_actions_destroy(&actions);
    }
}
BENCHMARK(CliProcess)->Arg(65535)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that the ratios can be printed at the end. Both
// clocks are shown: wall time is what a user waits for; CPU time is steadier on a busy
// machine. The process benchmark has wall time only (its CPU time is the parent's).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the median of the repetitions is used.
        for (const Run& run : runs) {
            const bool fMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || fMedian) && run.iterations > 0) {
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

    void PrintRatio(const char* pszWhat, const std::string& strNum, const std::string& strDen,
                    double dGoal, bool fCpu = true) const {
        const auto itNum = times_.find(strNum);
        const auto itDen = times_.find(strDen);
        if (itNum == times_.end() || itDen == times_.end() || itDen->second.dReal <= 0 ||
            itDen->second.dCpu <= 0) {
            return;
        }
        const double dReal = itNum->second.dReal / itDen->second.dReal;
        std::printf("ratio %-48s wall %6.2f", pszWhat, dReal);
        if (fCpu) {
            std::printf("  cpu %6.2f", itNum->second.dCpu / itDen->second.dCpu);
        } else {
            std::printf("  cpu    n/a");
        }
        std::printf("  (goal <= %.1f)\n", dGoal);
    }

  private:
    struct TIMES {
        double dReal; // seconds per iteration
        double dCpu;
        bool fMedian;
    };
    std::map<std::string, TIMES> times_;
};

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
    reporter.PrintRatio("TextOutput / SingleWrite (page cache)", "TextOutput/rows:65535/sync:0",
                        "SingleWrite/rows:65535/sync:0", 2.0);
    reporter.PrintRatio("TextOutput / SingleWrite (synced, as -o)", "TextOutput/rows:65535/sync:1",
                        "SingleWrite/rows:65535/sync:1", 2.0);
    reporter.PrintRatio("PerRowFprintf / SingleWrite (page cache)", "PerRowFprintf/65535",
                        "SingleWrite/rows:65535/sync:0", 2.0);
    reporter.PrintRatio("CliProcess / SingleWrite (whole run, page cache)", "CliProcess/65535",
                        "SingleWrite/rows:65535/sync:0", 2.0, false);
    benchmark::Shutdown();
    return 0;
}

// Speed of tamrix-calc's text output: the saved file's bytes for a 65535-row schedule,
// written to a file, against writing the same bytes with a single write.
//
//   TextOutput/rows/dest    what tamrix-calc does after solving: StreamScheduleFile, the
//                           function the program calls, makes the text a block of rows at a
//                           time in one small buffer and each block is written as it is made.
//   WholeBuffer/rows/dest   the same text appended to one std::string (AppendScheduleFile)
//                           and written with one write(), for comparison.
//   SingleWrite/rows/dest   the floor: one write() of the same bytes, already in memory.
//   PerRowFprintf/rows      the same file through fprintf, two calls per row, for comparison.
//   CliProcess/rows         the whole program run as a process, standard output to a file.
//   CliSideBySide           whole processes, each writing standard output to a new file, run
//                           in turn in every iteration (15 rounds, the order rotating): tamrix-calc
//                           at 65535 rows in text, CSV and JSON, and schedule_tochars (the
//                           same text and CSV bytes formatted with std::to_chars into one
//                           buffer and written with one fwrite). Reports the medians of each
//                           program's time and of the per-round ratios, each program's peak
//                           resident memory (/usr/bin/time's %M, a run of its own in each
//                           round) and its output's size; the
//                           benchmark's own time is tamrix-calc CSV's. Checks that tamrix-calc
//                           and the floor wrote the same bytes and that the JSON ends its
//                           object.
//
// dest is where the bytes go. 1 (new): a file emptied beforehand, as tamrix-calc always meets
// it (the shell's > truncates it, -o writes a new temporary file). 2 (new+sync): the same
// followed by fsync, as -o does before its rename. 0 (rewrite): over the cached pages of the
// previous run's bytes, which tamrix-calc never meets; the kernel then merely copies memory,
// so the floor is as low as it can go. Emptying the file is not timed. Every run checks the
// file's bytes.
//
// Memory: tamrix-calc runs once, so every large block it allocates is fresh memory whose
// pages the kernel maps in as they are first touched. By default this program makes the
// allocator behave the same (blocks of 128 KiB and more come fresh from the kernel each time
// and go back when freed), so that the runs pay what the program pays. With --warm-heap the
// allocator's usual reuse of freed memory is kept, which hides that cost.
//
// After the runs the ratios are printed; the goals are TextOutput / SingleWrite <= 2, and for
// whole runs: CSV / floor <= 1.3, JSON's time per byte / CSV's <= 1, and the peak memory of
// CSV and of JSON no higher than text's.
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "ratio_reporter.h"
#include "calc/build_schedule.h"
#include "calc/schedule_file.h"
#include "base/string_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Where the output benchmarks write, as their second argument says.
enum Dest : int64_t { destRewrite = 0, destNew = 1, destNewSynced = 2 };

// A scratch file that the output benchmarks write from its start each time.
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
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Readies the file for the next run, outside the timed part: back to its start and, for
    // the new file's destinations, emptied.
    bool Prepare(benchmark::State& state, Dest dest) {
        state.PauseTiming();
        const bool fOk =
            ::lseek(fd_, 0, SEEK_SET) == 0 && (dest == destRewrite || ::ftruncate(fd_, 0) == 0);
        state.ResumeTiming();
        return fOk;
    }
    bool Write(const char* pch, std::size_t cb) {
        return ::write(fd_, pch, cb) == static_cast<ssize_t>(cb);
    }
    // After the bytes: for the synced destination they are on the medium afterwards, as
    // tamrix-calc -o makes sure before it renames its temporary file.
    bool Finish(Dest dest) { return dest != destNewSynced || ::fsync(fd_) == 0; }
    // Whether the file holds exactly str.
    bool Holds(const std::string& str) const {
        std::string strRead(str.size() + 1, '\0');
        return ::pread(fd_, strRead.data(), strRead.size(), 0) ==
                   static_cast<ssize_t>(str.size()) &&
               strRead.compare(0, str.size(), str) == 0;
    }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
};

// The loan every benchmark uses: 100000 at kLongApr, N months, payment computed, from 12/1998.
struct SCHEDULE {
    LOANRESULT res;
    std::vector<SCHEDULEROW> rows;
};

// The rate of the long schedules: 100000 at 0.001 % is repaid over 65535 months (at 6 % the
// payment comes within rounding of the interest and the loan is refused).
constexpr double kLongApr = 0.001;

SCHEDULE Schedule(int64_t cRows) {
    SCHEDULE sched;
    sched.res = SolveLoan(100000, kLongApr, static_cast<double>(cRows), 0, LOAN_TARGET_PAYMENT);
    BuildSchedule(sched.res.dPrincipal, sched.res.dRate, sched.res.dPayment, sched.res.dMonths, 12,
                  1998, kMonths, sched.rows);
    return sched;
}

const char* const* Labels() {
    static const char* const apszLabel[4] = {
        TamrixStringText(IDS_SUMLABEL_FIRST), TamrixStringText(IDS_SUMLABEL_FIRST + 1),
        TamrixStringText(IDS_SUMLABEL_FIRST + 2), TamrixStringText(IDS_SUMLABEL_FIRST + 3)};
    return apszLabel;
}

std::string FileText(const SCHEDULE& sched) {
    std::string out;
    AppendScheduleFile(out, TamrixStringText(IDS_FILEHEADER), Labels(),
                       TamrixStringText(IDS_TABLEHEADER), sched.res.dPrincipal, sched.res.dApr,
                       sched.res.dMonths, sched.res.dPayment, sched.rows);
    return out;
}

// Runs one of the output benchmarks: output(file, sched, strText) writes the text into file
// once; strText is the expected text, made before the runs.
template <typename OUTPUT> void RunOutput(benchmark::State& state, OUTPUT output) {
    const Dest dest = static_cast<Dest>(state.range(1));
    const SCHEDULE sched = Schedule(state.range(0));
    const std::string strText = FileText(sched);
    ScratchFile file;
    for (auto _ : state) {
        if (!file.Prepare(state, dest) || !output(file, sched, strText) || !file.Finish(dest)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    if (state.iterations() > 0 && !file.Holds(strText)) {
        state.SkipWithError("the file's bytes differ from the text");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(strText.size()));
}

void TextOutput(benchmark::State& state) {
    RunOutput(state, [](ScratchFile& file, const SCHEDULE& sched, const std::string&) {
        return StreamScheduleFile(
            [&file](const char* pch, std::size_t cb) { return file.Write(pch, cb); },
            TamrixStringText(IDS_FILEHEADER), Labels(), TamrixStringText(IDS_TABLEHEADER),
            sched.res.dPrincipal, sched.res.dApr, sched.res.dMonths, sched.res.dPayment,
            sched.rows);
    });
}

void WholeBuffer(benchmark::State& state) {
    RunOutput(state, [](ScratchFile& file, const SCHEDULE& sched, const std::string&) {
        const std::string out = FileText(sched);
        return file.Write(out.data(), out.size());
    });
}

void SingleWrite(benchmark::State& state) {
    RunOutput(state, [](ScratchFile& file, const SCHEDULE&, const std::string& strText) {
        return file.Write(strText.data(), strText.size());
    });
}

void OutputArgs(benchmark::internal::Benchmark* pBench) {
    pBench->ArgNames({"rows", "dest"});
    for (const Dest dest : {destNew, destNewSynced, destRewrite}) {
        pBench->Args({65535, dest});
    }
}
BENCHMARK(TextOutput)->Apply(OutputArgs);
BENCHMARK(WholeBuffer)->Apply(OutputArgs);
BENCHMARK(SingleWrite)->Apply(OutputArgs);

// The classic way: the same lines through fprintf, one call per row, into a new file.
void PerRowFprintf(benchmark::State& state) {
    const SCHEDULE sched = Schedule(state.range(0));
    const LOANRESULT& res = sched.res;
    ScratchFile file;
    FILE* pf = ::fdopen(::dup(file.Fd()), "wb");
    for (auto _ : state) {
        std::rewind(pf);
        if (!file.Prepare(state, destNew)) {
            state.SkipWithError("cannot empty the file");
            break;
        }
        std::fputs(TamrixStringText(IDS_FILEHEADER), pf);
        std::fprintf(pf, "%s: %.2f   %s: %.3f%%   %s: %i   %s: %.2f\r\n\r\n", Labels()[0],
                     res.dPrincipal, Labels()[1], res.dApr, Labels()[2],
                     static_cast<int>(res.dMonths), Labels()[3], res.dPayment);
        std::fputs(TamrixStringText(IDS_TABLEHEADER), pf);
        for (const SCHEDULEROW& row : sched.rows) {
            std::fprintf(pf, "%s  ", row.szDate);
            std::fprintf(pf, "%12s%12s%20s%16s\r\n", row.szPrincipal, row.szInterest,
                         row.szRemaining, row.szTotalInterest);
        }
        std::fflush(pf);
    }
    std::fclose(pf);
    if (state.iterations() > 0 && !file.Holds(FileText(sched))) {
        state.SkipWithError("the file's bytes differ from the text");
    }
}
BENCHMARK(PerRowFprintf)->Arg(65535);

// The whole program, from its start to its exit, writing the text to standard output.
void CliProcess(benchmark::State& state) {
    const std::string strBinary = std::string(TAMRIX_BINARY_DIR) + "/tamrix-calc";
    const std::string strMonths = std::to_string(state.range(0));
    ScratchFile file;
    std::vector<std::string> args = {strBinary, "--principal", "100000",  "--apr",
                                     "0.001",   "--months",    strMonths, "--solve",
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
    if (state.iterations() > 0 && !file.Holds(FileText(Schedule(state.range(0))))) {
        state.SkipWithError("the program's output differs from the text");
    }
}
BENCHMARK(CliProcess)->Arg(65535)->Unit(benchmark::kMillisecond);

// One whole process with standard output to pszPath (emptied first): its wall time in
// seconds; false when it could not run or failed.
bool RunProcess(const std::vector<std::string>& args, const char* pszPath, double* pdSeconds) {
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (std::string& str : argStore) {
        argv.push_back(str.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, pszPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto tStart = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int iStatus = -1;
    const bool fOk = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     ::waitpid(pid, &iStatus, 0) == pid && iStatus == 0;
    const auto tEnd = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    *pdSeconds = std::chrono::duration<double>(tEnd - tStart).count();
    return fOk;
}

// The peak resident memory of one run of args in KB, as /usr/bin/time reports it; 0 when it
// cannot be measured. Not wait4's own figure: a child started from this process counts this
// process's pages until its exec, and /usr/bin/time is a small process to start from.
double PeakKb(const std::vector<std::string>& args, const char* pszPath) {
    const char* const pszTime = "/usr/bin/time";
    if (::access(pszTime, X_OK) != 0) {
        return 0;
    }
    const std::string strReport = std::string(pszPath) + ".peak";
    std::vector<std::string> argsTimed = {pszTime, "-f", "%M", "-o", strReport};
    argsTimed.insert(argsTimed.end(), args.begin(), args.end());
    double dSeconds = 0;
    double dKb = 0;
    if (RunProcess(argsTimed, pszPath, &dSeconds)) {
        if (FILE* pf = std::fopen(strReport.c_str(), "r")) {
            if (std::fscanf(pf, "%lf", &dKb) != 1) {
                dKb = 0;
            }
            std::fclose(pf);
        }
    }
    ::unlink(strReport.c_str());
    return dKb;
}

std::string ReadWhole(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double Median(std::vector<double> a) {
    std::sort(a.begin(), a.end());
    const std::size_t n = a.size();
    return n == 0 ? 0.0 : n % 2 ? a[n / 2] : (a[n / 2 - 1] + a[n / 2]) / 2;
}

// The programs CliSideBySide runs, in this order before rotation.
enum { progText, progCsv, progJson, progFloorText, progFloorCsv, cProgs };
const char* const apszProg[cProgs] = {"text", "csv", "json", "floor_text", "floor_csv"};

struct SIDEBYSIDE {
    bool fDone;
    double adMs[cProgs];
    double adPeakKb[cProgs];
    double adBytes[cProgs];
    double dCsvOverFloor, dTextOverFloor, dJsonOverCsvPerByte;
} g_side{};

void CliSideBySide(benchmark::State& state) {
    const std::string strCalc = std::string(TAMRIX_BINARY_DIR) + "/tamrix-calc";
    const std::string strFloor = std::string(TAMRIX_BINARY_DIR) + "/bench/schedule_tochars";
    const std::vector<std::string> argsLoan = {"--principal", "100000",  "--apr",   "0.001",
                                               "--months",    "65535",   "--solve", "payment",
                                               "--start",     "12/1998", "--format"};
    std::vector<std::string> aArgs[cProgs];
    for (const int iProg : {progText, progCsv, progJson}) {
        aArgs[iProg] = argsLoan;
        aArgs[iProg].insert(aArgs[iProg].begin(), strCalc);
        aArgs[iProg].push_back(apszProg[iProg]);
    }
    aArgs[progFloorText] = {strFloor, "text"};
    aArgs[progFloorCsv] = {strFloor, "csv"};
    std::string astrPath[cProgs];
    for (int i = 0; i < cProgs; ++i) {
        astrPath[i] = "/tmp/tamrix-calc-side." + std::to_string(::getpid()) + "." + apszProg[i];
    }

    std::vector<double> aSeconds[cProgs], aPeakKb[cProgs], aCsvRatio, aTextRatio, aJsonPerByte;
    double adBytes[cProgs] = {};
    int iRound = 0;
    for (auto _ : state) {
        double adSeconds[cProgs] = {};
        for (int k = 0; k < cProgs; ++k) {
            const int iProg = (k + iRound) % cProgs;
            if (!RunProcess(aArgs[iProg], astrPath[iProg].c_str(), &adSeconds[iProg])) {
                state.SkipWithError((std::string(apszProg[iProg]) + " did not run").c_str());
                return;
            }
            aSeconds[iProg].push_back(adSeconds[iProg]);
        }
        ++iRound;
        // Each program's peak memory, in a run of its own: it varies by some 100 KB from
        // run to run, so the median of the rounds is reported.
        for (int i = 0; i < cProgs; ++i) {
            aPeakKb[i].push_back(PeakKb(aArgs[i], astrPath[i].c_str()));
        }
        if (adBytes[progText] == 0) {
            std::string astrOut[cProgs];
            for (int i = 0; i < cProgs; ++i) {
                astrOut[i] = ReadWhole(astrPath[i]);
                adBytes[i] = static_cast<double>(astrOut[i].size());
            }
            if (astrOut[progText] != astrOut[progFloorText] ||
                astrOut[progCsv] != astrOut[progFloorCsv] || astrOut[progCsv].empty() ||
                astrOut[progJson].size() < 8 ||
                astrOut[progJson].compare(astrOut[progJson].size() - 8, 8, "}\n  ]\n}\n") != 0) {
                state.SkipWithError("tamrix-calc's output differs from the floor's, or the "
                                    "JSON is cut short");
                return;
            }
        }
        state.SetIterationTime(adSeconds[progCsv]);
        aCsvRatio.push_back(adSeconds[progCsv] / adSeconds[progFloorCsv]);
        aTextRatio.push_back(adSeconds[progText] / adSeconds[progFloorText]);
        aJsonPerByte.push_back((adSeconds[progJson] / adBytes[progJson]) /
                               (adSeconds[progCsv] / adBytes[progCsv]));
    }
    for (const std::string& strPath : astrPath) {
        ::unlink(strPath.c_str());
    }
    g_side.fDone = true;
    for (int i = 0; i < cProgs; ++i) {
        g_side.adMs[i] = Median(aSeconds[i]) * 1e3;
        g_side.adPeakKb[i] = Median(aPeakKb[i]);
        g_side.adBytes[i] = adBytes[i];
        state.counters[std::string(apszProg[i]) + "_ms"] = g_side.adMs[i];
        state.counters[std::string(apszProg[i]) + "_peak_kb"] = g_side.adPeakKb[i];
    }
    g_side.dCsvOverFloor = Median(aCsvRatio);
    g_side.dTextOverFloor = Median(aTextRatio);
    g_side.dJsonOverCsvPerByte = Median(aJsonPerByte);
    state.counters["csv/floor"] = g_side.dCsvOverFloor;
    state.counters["text/floor"] = g_side.dTextOverFloor;
    state.counters["json/csv_per_byte"] = g_side.dJsonOverCsvPerByte;
}
// Each round starts five processes; a fixed count of rounds keeps the run short.
BENCHMARK(CliSideBySide)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bool fWarmHeap = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--warm-heap") == 0) {
            fWarmHeap = true;
            std::memmove(argv + i, argv + i + 1, static_cast<std::size_t>(argc - i) * sizeof *argv);
            --argc;
            break;
        }
    }
    if (!fWarmHeap) {
        // Fixed thresholds turn off glibc's raising of them after a large block is freed.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::printf("memory: %s\n", fWarmHeap ? "warm heap (freed blocks reused)"
                                          : "fresh blocks, as in tamrix-calc's single run");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* const apszDest[3] = {"rewrite cached pages", "new file", "new file, synced as -o"};
    for (const int iDest : {destNew, destNewSynced, destRewrite}) {
        const std::string strSuffix = "/rows:65535/dest:" + std::to_string(iDest);
        const std::string strWhere = std::string(" (") + apszDest[iDest] + ")";
        reporter.PrintRatio("TextOutput / SingleWrite" + strWhere, "TextOutput" + strSuffix,
                            "SingleWrite" + strSuffix, 2.0);
        reporter.PrintRatio("WholeBuffer / SingleWrite" + strWhere, "WholeBuffer" + strSuffix,
                            "SingleWrite" + strSuffix, 2.0);
    }
    reporter.PrintRatio("PerRowFprintf / SingleWrite (new file)", "PerRowFprintf/65535",
                        "SingleWrite/rows:65535/dest:1", 2.0);
    reporter.PrintRatio("CliProcess / SingleWrite (whole run, new file)", "CliProcess/65535",
                        "SingleWrite/rows:65535/dest:1", 2.0, false);
    if (g_side.fDone) {
        std::printf("whole runs at 65535 rows, medians of 15 rounds:\n");
        for (int i = 0; i < cProgs; ++i) {
            std::printf("  %-11s %7.1f ms  peak %6.0f KB  %9.0f bytes\n", apszProg[i],
                        g_side.adMs[i], g_side.adPeakKb[i], g_side.adBytes[i]);
        }
        std::printf("ratio %-52s %6.2f  (goal <= 1.3)\n", "tamrix-calc CSV / to_chars + fwrite CSV",
                    g_side.dCsvOverFloor);
        std::printf("ratio %-52s %6.2f\n", "tamrix-calc text / to_chars + fwrite text",
                    g_side.dTextOverFloor);
        std::printf("ratio %-52s %6.2f  (goal <= 1.0)\n", "tamrix-calc JSON / CSV, time per byte",
                    g_side.dJsonOverCsvPerByte);
        std::printf("ratio %-52s %6.2f  (goal <= 1.0)\n", "peak memory CSV / text",
                    g_side.adPeakKb[progCsv] / g_side.adPeakKb[progText]);
        std::printf("ratio %-52s %6.2f  (goal <= 1.0)\n", "peak memory JSON / text",
                    g_side.adPeakKb[progJson] / g_side.adPeakKb[progText]);
    }
    benchmark::Shutdown();
    return 0;
}

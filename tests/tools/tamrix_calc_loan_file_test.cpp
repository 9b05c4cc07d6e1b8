// tamrix-calc with loan files, run as a process: a loan written with --write-loan and read
// back with --loan gives byte for byte the outputs of the command line it was written from,
// and writes the same file again; the options beside --loan override its fields; --plan picks
// a plan; a file the reader refuses ends the run with exit status 2 and its message, writing
// nothing; --write-loan writes only a loan that computes, by -o's rules.
#include "tamrix_calc_process.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Checks the tool by pairs of process runs whose outputs must match: one gets a full command line
// as the reference, the other gets --loan with a file that should mean the same. Plus joins the
// option lists for these runs; it takes its first list by value, so a kLoans entry passed to it
// stays as it is. WriteLoan makes files with the tool itself, while files with several plans or
// bad content are typed in by the tests. The tests pick loans from kLoans by index (0, 1, 2 and
// 6), so new entries belong at its end.
std::vector<std::string> Plus(std::vector<std::string> args,
                              const std::vector<std::string>& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

class TamrixCalcLoanFileTest : public TamrixCalcTest {
  protected:
    // Writes loan to path by --write-loan; the run's output (in format) is returned.
    std::string WriteLoan(const std::vector<std::string>& loan, const std::string& format,
                          const fs::path& path) {
        // One run both prints the loan in format and writes the file, so the returned text is the
        // reference for a later run with --loan. The checks are EXPECT because ASSERT returns
        // without a value and does not compile in a function that returns a string; after a failed
        // run the caller still goes on.
        const RUN run = Run(Plus(loan, {"--format", format, "--write-loan", path.string()}));
        EXPECT_EQ(run.iExit, 0) << run.strErr;
        EXPECT_TRUE(fs::exists(path));
        return run.strOut;
    }
};

// Loans of every part a file keeps: the quantities (the APR's digits as typed), the start
// date with its day, the terms, the costs, and a plan with every kind of change and choice.
const std::vector<std::vector<std::string>> kLoans = {
    {"--solve", "payment", "--principal", "200000", "--apr", "6.50", "--months", "360", "--start",
     "03/2027"},
    {"--solve", "months", "--principal", "1e5", "--apr", "7.125", "--payment", "900", "--start",
     "2026-11-30"},
    {"--solve",
     "payment",
     "--principal",
     "250000",
     "--apr",
     "5",
     "--payments",
     "780",
     "--frequency",
     "biweekly",
     "--compounding",
     "monthly",
     "--timing",
     "begin",
     "--balloon",
     "20000",
     "--interest-only",
     "26",
     "--start",
     "2026-01-31",
     "--price",
     "310000",
     "--points",
     "-0.5",
     "--lender-fees",
     "1295",
     "--other-costs",
     "850.50",
     "--prepaid-interest",
     "312.33",
     "--mi-rate",
     "0.4",
     "--mi-end",
     "80",
     "--mi-upfront",
     "1.75",
     "--tax-rate",
     "1.1",
     "--insurance",
     "1500",
     "--hoa",
     "40"},
    {"--solve", "apr", "--payment", "1500", "--months", "300", "--start", "06/2026", "--price",
     "400000", "--down", "80000", "--mi", "95", "--tax", "4800"},
    {"--solve", "payment", "--principal", "180000", "--apr", "6.25", "--payments", "520",
     "--frequency", "weekly", "--accelerated", "--start", "2026-02-14"},
    {"--solve",  "payment",      "--principal", "200000",      "--apr",    "6.5",     "--months",
     "360",      "--start",      "01/2027",     "--extra",     "100@2-50", "--extra", "25",
     "--yearly", "1000@12/2030", "--yearly",    "500@6",       "--lump",   "5000@24", "--rate",
     "5.250@60", "--rate",       "4.5e0@120",   "--keep-term", "--cents",  "lender"},
    {"--solve", "payment", "--principal", "90000", "--apr", "4", "--payments", "40", "--frequency",
     "quarterly", "--start", "2026-05-20", "--lump", "2000@4", "--rate", "3.5@9"},
};

// Each loan and format takes three runs: write the file, read it back, then read it and write a
// second file. The file names depend on the format alone, so each loan overwrites the files of the
// one before it.
TEST_F(TamrixCalcLoanFileTest, ALoanReadBackGivesTheSameOutputsAndTheSameFile) {
    for (const std::vector<std::string>& loan : kLoans) {
        bool fPlan = false;
        for (const std::string& arg : loan) {
            // Only these three options mark a loan as having a plan. The last two loans of kLoans
            // match, by --extra and by --lump, and so are not run in the text format.
            fPlan = fPlan || arg == "--extra" || arg == "--lump" || arg == "--cents";
        }
        std::vector<std::string> formats = {"json", "csv", "summary"};
        if (!fPlan) {
            formats.push_back("text"); // the saved table, byte for byte
        }
        for (const std::string& format : formats) {
            const fs::path path = dir_ / ("loan-" + format + ".tamrix");
            const std::string strOut = WriteLoan(loan, format, path);
            // Without this, two runs that both printed nothing would pass as equal.
            ASSERT_FALSE(strOut.empty());
            const RUN run = Run({"--loan", path.string(), "--format", format});
            EXPECT_EQ(run.iExit, 0) << run.strErr;
            EXPECT_EQ(run.strOut, strOut) << format << " of " << loan[1] << " " << loan[3];
            // Read and written again: the same bytes.
            const fs::path again = dir_ / "again.tamrix";
            // The output must match here too: adding --write-loan to a --loan run must not change
            // what is printed.
            EXPECT_EQ(WriteLoan({"--loan", path.string()}, format, again), strOut);
            EXPECT_EQ(ReadFile(again), ReadFile(path));
        }
    }
}

// The reference for each override is the loan's own command line with the new values edited in,
// which must print the same as the file with the overrides beside it.
TEST_F(TamrixCalcLoanFileTest, OptionsBesideTheFileOverrideItsFields) {
    const fs::path path = dir_ / "offer.tamrix";
    WriteLoan(kLoans[2], "json", path);
    // A quantity, a term, a cost and the target, each as the whole command line would give.
    const std::vector<std::vector<std::string>> aOverride = {
        {"--apr", "4.75"},
        {"--frequency", "monthly", "--payments", "300", "--interest-only", "0"},
        {"--points", "1", "--mi-end", "never"},
        {"--solve", "apr", "--payment", "1700"},
    };
    for (const std::vector<std::string>& over : aOverride) {
        std::vector<std::string> whole = kLoans[2];
        // The overrides are read as pairs of option and value, hence the step of 2. An option that
        // takes no value, such as --accelerated, would shift the pairs after it.
        for (std::size_t i = 0; i < over.size(); i += 2) {
            bool fFound = false;
            // The bound k + 1 < size keeps whole[k + 1] inside the list. For --apr 4.75 the loop
            // finds --apr and turns the 5 after it into 4.75.
            for (std::size_t k = 0; k + 1 < whole.size(); ++k) {
                if (whole[k] == over[i]) {
                    whole[k + 1] = over[i + 1];
                    fFound = true;
                }
            }
            // An option the loan does not have is added at the end. With --solve apr --payment
            // 1700, the target is replaced in place and --payment is appended, while the loan's
            // --apr 5 stays in the line.
            if (!fFound) {
                whole.push_back(over[i]);
                whole.push_back(over[i + 1]);
            }
        }
        const RUN expected = Run(Plus(whole, {"--format", "json"}));
        // The reference run has to succeed first, or two refused runs with empty output would
        // compare as equal.
        ASSERT_EQ(expected.iExit, 0) << expected.strErr;
        const RUN run = Run(Plus(Plus({"--loan", path.string()}, over), {"--format", "json"}));
        EXPECT_EQ(run.iExit, 0) << run.strErr;
        EXPECT_EQ(run.strOut, expected.strOut) << over[0];
    }
    // The file's changes come first; those given are added after them.
    const fs::path plan = dir_ / "plan.tamrix";
    WriteLoan(kLoans[6], "json", plan);
    // Plan changes add up instead of replacing each other: the reference holds the loan's lump and
    // rate first, then the extra, the order the run with the file must reproduce.
    const RUN expected = Run(Plus(kLoans[6], {"--extra", "10@2", "--format", "json"}));
    const RUN run = Run({"--loan", plan.string(), "--extra", "10@2", "--format", "json"});
    EXPECT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, expected.strOut);
}

TEST_F(TamrixCalcLoanFileTest, PlanPicksOneOfTheFilesPlans) {
    const fs::path path = dir_ / "three.tamrix";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool is started.
    std::ofstream(path) << R"({"format": "tamrix-loan", "version": 1, "name": "Three plans",
  "target": "payment", "principal": "150000", "apr": "6", "months": "240",
  "start": "2026-04-01", "terms": {"frequency": "semimonthly", "compounding": "daily"},
  "plans": [
    {"name": "Extra", "changes": [{"kind": "extra", "amount": "50", "first": 3}]},
    {"name": "Refinance", "keep": "endDate", "changes": [{"kind": "rate", "apr": "4.50", "payment": 48}]},
    {"name": "Bonus", "cents": "lender", "changes": [{"kind": "yearly", "amount": "2000", "month": 12}]}
  ]})";
    // The command line for the file's loan without its plans. The file's months of 240 is matched
    // by --payments 240, so with semimonthly payments it counts payments: 240 of them are 10
    // years.
    const std::vector<std::string> loan = {
        "--solve",       "payment", "--principal", "150000",     "--apr",       "6",
        "--payments",    "240",     "--start",     "2026-04-01", "--frequency", "semimonthly",
        "--compounding", "daily",   "--format",    "json"};
    // Each plan choice with the options that give the same result. An empty choice leaves --plan
    // out and must act as plan 1; none drops all the plans. In plan 2, keep endDate corresponds to
    // --keep-term and payment 48 to the @48 of the rate.
    const std::vector<std::pair<std::string, std::vector<std::string>>> aPlan = {
        {"", {"--extra", "50@3"}},
        {"1", {"--extra", "50@3"}},
        {"2", {"--rate", "4.50@48", "--keep-term"}},
        {"3", {"--yearly", "2000@12", "--cents", "lender"}},
        {"none", {}},
    };
    for (const auto& [strPlan, changes] : aPlan) {
        const RUN expected = Run(Plus(loan, changes));
        ASSERT_EQ(expected.iExit, 0) << expected.strErr;
        std::vector<std::string> args = {"--loan", path.string(), "--format", "json"};
        if (!strPlan.empty()) {
            args = Plus(args, {"--plan", strPlan});
        }
        const RUN run = Run(args);
        EXPECT_EQ(run.iExit, 0) << run.strErr;
        EXPECT_EQ(run.strOut, expected.strOut) << "--plan " << strPlan;
    }
    // The name of the loan and of the plan taken are kept by --write-loan.
    const fs::path written = dir_ / "written.tamrix";
    WriteLoan({"--loan", path.string(), "--plan", "2"}, "json", written);
    const std::string strWritten = ReadFile(written);
    EXPECT_NE(strWritten.find("\"name\": \"Three plans\""), std::string::npos) << strWritten;
    EXPECT_NE(strWritten.find("\"name\": \"Refinance\""), std::string::npos) << strWritten;
    // Only the plan taken is written, so the name of the third plan must be gone.
    EXPECT_EQ(strWritten.find("Bonus"), std::string::npos) << strWritten;
}

// All cases exit with 2, but the messages differ in form: a file that cannot be opened or read
// gives its reason alone, while a wrong use of the options also points to --help.
TEST_F(TamrixCalcLoanFileTest, RefusesBadFilesAndRequests) {
    const fs::path newer = dir_ / "newer.tamrix";
    // The file lacks the loan's quantities as well, yet the message expected is the one about the
    // version.
    std::ofstream(newer) << R"({"format": "tamrix-loan", "version": 2, "target": "payment"})";
    const fs::path broken = dir_ / "broken.tamrix";
    std::ofstream(broken) << "{\"format\": \"tamrix-loan\",\n \"version\": 1\n \"target\"}";
    const fs::path plain = dir_ / "plain.tamrix";
    WriteLoan(kLoans[0], "json", plain);
    const std::string strMissing = (dir_ / "missing.tamrix").string();
    const struct {
        std::vector<std::string> args;
        std::string strError;
    } aCase[] = {
        {{"--loan", newer.string()},
         "tamrix-calc: Cannot open the loan file \"" + newer.string() +
             "\": it was written by a newer Tamrix (version 2).\n"},
        {{"--loan", broken.string(), "--format", "json"},
         "tamrix-calc: Cannot open the loan file \"" + broken.string() +
             "\": it is not JSON: line 3, column 9: syntax error while parsing object - "
             "unexpected string literal; expected '}'.\n"},
        {{"--loan", strMissing},
         "tamrix-calc: Cannot open the loan file \"" + strMissing +
             "\": No such file or directory.\n"},
        {{"--loan", dir_.string()},
         "tamrix-calc: Cannot open the loan file \"" + dir_.string() + "\": Is a directory.\n"},
        {Plus(kLoans[0], {"--plan", "2"}),
         "tamrix-calc: --plan needs --loan\nTry 'tamrix-calc --help'.\n"},
        {{"--loan", plain.string(), "--plan", "2"},
         "tamrix-calc: --plan 2: the loan file '" + plain.string() +
             "' holds 0 What If plans\nTry 'tamrix-calc --help'.\n"},
        {{"--loan", plain.string(), "--plan", "4"},
         "tamrix-calc: --plan needs 1, 2, 3 or none, not '4'\nTry 'tamrix-calc --help'.\n"},
        {{"--loan", plain.string(), "--loan", plain.string()},
         "tamrix-calc: --loan is given twice\nTry 'tamrix-calc --help'.\n"},
        {Plus(kLoans[0], {"--write-loan", ""}),
         "tamrix-calc: --write-loan needs a file name\nTry 'tamrix-calc --help'.\n"},
    };
    for (const auto& c : aCase) {
        const RUN run = Run(c.args);
        EXPECT_EQ(run.iExit, 2) << c.args[1];
        EXPECT_EQ(run.strErr, c.strError);
        EXPECT_EQ(run.strOut, "");
    }
}

// The first two runs share one path, so a single check after them shows that neither left a file.
// The lump at payment 400 lies past the loan's 360 payments.
TEST_F(TamrixCalcLoanFileTest, WritesOnlyALoanThatComputes) {
    const fs::path path = dir_ / "loan.tamrix";
    // A loan the solver refuses, and a plan refused: no file.
    RUN run = Run({"--solve", "payment", "--principal", "-5", "--apr", "6", "--months", "360",
                   "--write-loan", path.string()});
    EXPECT_EQ(run.iExit, 6);
    run = Run(
        Plus(kLoans[0], {"--lump", "1@400", "--format", "json", "--write-loan", path.string()}));
    EXPECT_EQ(run.iExit, 8);
    EXPECT_EQ(run.strOut, "");
    EXPECT_FALSE(fs::exists(path));
    // -o's rules: an existing file keeps its mode; a folder that is not there is refused with
    // exit status 1 and nothing else written.
    std::ofstream(path) << "old";
    // 0604 is a mode that a newly created file would hardly get by default, so finding it
    // afterwards shows that the old mode was kept.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    WriteLoan(kLoans[1], "json", path);
    struct stat st = {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // rfind with position 0 can match only at the start, so this tests a prefix. It also shows
    // that the old content was replaced, which the check for the file's existence in WriteLoan
    // cannot tell here.
    EXPECT_EQ(ReadFile(path).rfind("{\n  \"format\": \"tamrix-loan\",\n", 0), 0u);
    const std::string strNowhere = (dir_ / "no-folder" / "loan.tamrix").string();
    run = Run(Plus(kLoans[1], {"--write-loan", strNowhere}));
    // The loan itself computes, so the failed write alone must hold back the output and set the
    // exit status.
    EXPECT_EQ(run.iExit, 1);
    EXPECT_EQ(run.strOut, "");
    EXPECT_NE(run.strErr.find("tamrix-calc: cannot create a temporary file for " + strNowhere),
              std::string::npos)
        << run.strErr;
}

} // namespace

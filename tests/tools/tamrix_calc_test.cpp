// tamrix-calc run as a process: its outputs, its files and its exit codes.
#include "base/TamrixRC.h"
#include "tamrix_calc_process.h"
#include "calc/loan_arithmetic.h"
#include "calc/solve_loan.h"
#include "calc/start_date.h"
#include "base/string_table.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <csignal>
#include <functional>
#include <future>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The two-month loan of 1000 at 12 %, payments from February 1999, as the saved file.
const char kTwoMonthFile[] =
    "OS/2 Mortgage Calculator v1.10\r\r"
    "Principal: 1000.00   APR: 12.000%   # of months: 2   Payment: 507.51\r\n\r\n"
    "Date          Principal    Interest    Remaining Principal   Total Interest\r"
    "---------------------------------------------------------------------------\r"
    "Feb 1999        497.51       10.00              502.49           10.00\r\n"
    "Mar 1999        502.49        5.02                0.00           15.02\r\n";

// Solves the payment for 1000 at 12 % over two months. One percent of 1000 is 10.00 interest, so
// 507.51 repays 497.51 and leaves 502.49. The second month adds 5.02 interest and ends at 0.00,
// with 15.02 interest in all.
TEST_F(TamrixCalcTest, TextOutputIsTheSavedFile) {
    const RUN run = Run({"--principal", "1000", "--apr", "12", "--months", "2", "--solve",
                         "payment", "--start", "01/1999"});
    EXPECT_EQ(run.iExit, 0);
    EXPECT_EQ(run.strErr, "");
    // The size pins the mixed line ends as well: the title, the column heads and the dashes end in
    // a bare CR, the loan line and the rows in CR LF.
    EXPECT_EQ(run.strOut.size(), 400u);
    EXPECT_EQ(run.strOut, std::string(kTwoMonthFile));
}

// Passes the values in the "--name=value" form, with a one-digit start month and the text format
// named outright. The output must be byte for byte that of the separate-argument form, so the 99
// has no effect.
TEST_F(TamrixCalcTest, ValueGivenForTheSolvedQuantityIsIgnored) {
    const RUN run = Run({"--solve=payment", "--payment=99", "--principal=1000", "--apr=12",
                         "--months=2", "--start=1/1999", "--format=text"});
    EXPECT_EQ(run.iExit, 0);
    EXPECT_EQ(run.strOut, std::string(kTwoMonthFile));
}

// The CSV ends its lines with a bare LF, unlike the text file, and has no title or loan line
// before the heads.
TEST_F(TamrixCalcTest, CsvHasHeaderAndOneLinePerPayment) {
    const RUN run = Run({"--principal", "1000", "--apr", "12", "--months", "2", "--solve",
                         "payment", "--start", "01/1999", "--format", "csv"});
    EXPECT_EQ(run.iExit, 0);
    EXPECT_EQ(run.strOut, "Date,Principal,Interest,Rem. Principal,Total Interest\n"
                          "Feb 1999,497.51,10.00,502.49,10.00\n"
                          "Mar 1999,502.49,5.02,0.00,15.02\n");
}

// Solves the rate, the one quantity here that has no short decimal form, and checks the JSON at
// its start, in its first row, in its row count and at its end.
TEST_F(TamrixCalcTest, JsonHasFullPrecisionQuantitiesAndRows) {
    const RUN run = Run({"--principal", "100000", "--months", "360", "--payment", "599.55",
                         "--solve", "apr", "--start", "12/1998", "--format", "json"});
    EXPECT_EQ(run.iExit, 0);
    // 17 significant digits: the value reads back to the very double the solver gives.
    char szApr[40];
    // The expected text comes from calling SolveLoan in this process, with 0 in the place of the
    // rate being solved. A change to the solver therefore moves both sides together; this check is
    // about the printing.
    std::snprintf(szApr, sizeof szApr, "%.17g",
                  SolveLoan(100000, 0, 360, 599.55, LOAN_TARGET_APR).dApr);
    EXPECT_NE(run.strOut.find(std::string("\"apr\": ") + szApr + ","), std::string::npos)
        << run.strOut.substr(0, 200);
    // Searching backwards from position 0 can match only at position 0, so this is a test of the
    // prefix.
    EXPECT_EQ(run.strOut.rfind("{\n  \"principal\": 100000,\n  \"apr\": ", 0), 0u);
    // 599.55 has no exact double, and 17 significant digits show the nearest one as
    // 599.54999999999995. The loan's quantities are printed this way, while the row amounts keep
    // two decimals.
    EXPECT_NE(run.strOut.find("\"months\": 360,\n  \"payment\": 599.54999999999995,\n"),
              std::string::npos);
    // The amounts are JSON numbers with the table's digits.
    EXPECT_NE(run.strOut.find("{\"date\": \"Jan 1999\", \"principal\": 99.55, "
                              "\"interest\": 500.00, \"remaining\": 99900.45, "
                              "\"totalInterest\": 500.00}"),
              std::string::npos);
    std::size_t cRows = 0;
    // Each search starts one character past the last match, so a row is counted once and the loop
    // ends when none is left.
    for (std::size_t i = run.strOut.find("{\"date\""); i != std::string::npos;
         i = run.strOut.find("{\"date\"", i + 1)) {
        ++cRows;
    }
    EXPECT_EQ(cRows, 360u);
    // These eight characters close the last row, the array and the object, with a line end after
    // the final brace.
    EXPECT_EQ(run.strOut.substr(run.strOut.size() - 8), "}\n  ]\n}\n");
}

// What a JSON reader gets: python3's json module reads the whole output, and every amount is
// a number equal to the CSV's text of the same row, in exponent form too. (A loan whose
// amounts would overflow is refused before anything is written; JSON's null for such an
// amount is covered by the row writer's own cases.)
TEST_F(TamrixCalcTest, JsonParsesWithAmountsAsNumbersMatchingTheCsv) {
    // A shell status other than 0 means that python3 could not be run, and the test is skipped
    // rather than failed.
    if (std::system("python3 -c '' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3 is missing";
    }
    // One loan with what the script should find: the number of rows, and how many amounts are null
    // in the JSON.
    struct LOAN {
        std::vector<std::string> args;
        std::size_t cRows;
        int cNulls;
    };
    // The first loan has 361 rows because 599.55 is a little below the exact payment of about
    // 599.5505. After 360 payments roughly half a unit is still owed, and one more row clears it.
    const LOAN aLoans[] = {
        {{"--principal", "100000", "--apr", "6", "--payment", "599.55", "--solve", "months"},
         361,
         0},
        // Amounts too wide for the table's fields, written in exponent form.
        {{"--principal", "1e30", "--apr", "6", "--months", "3", "--solve", "payment"}, 3, 0},
    };
    // The script takes the JSON path, the CSV path, the row count and the null count as its
    // arguments. It drops the CSV header and walks both files row by row. A failed assert ends
    // python with a status other than 0, which the test sees. Comparing type() itself also refuses
    // true and false, which isinstance would let through as integers.
    const char szCheck[] =
        "import csv, json, math, sys\n"
        "doc = json.load(open(sys.argv[1]))\n"
        "lines = list(csv.reader(open(sys.argv[2], newline='')))[1:]\n"
        "rows = doc['rows']\n"
        "assert len(rows) == len(lines) == int(sys.argv[3]), (len(rows), len(lines))\n"
        "keys = ['principal', 'interest', 'remaining', 'totalInterest']\n"
        "nulls = 0\n"
        "for row, line in zip(rows, lines):\n"
        "    assert row['date'] == line[0], (row, line)\n"
        "    for key, text in zip(keys, line[1:]):\n"
        "        if row[key] is None:\n"
        "            assert not math.isfinite(float(text)), (row, line)\n"
        "            nulls += 1\n"
        "        else:\n"
        "            assert type(row[key]) in (int, float), (key, row)\n"
        "            assert row[key] == float(text), (key, row, line)\n"
        "for key in ['principal', 'apr', 'months', 'payment']:\n"
        "    assert type(doc[key]) in (int, float), key\n"
        "assert nulls == int(sys.argv[4]), nulls\n";
    const fs::path pathScript = dir_ / "check.py";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before python opens it.
    std::ofstream(pathScript) << szCheck;
    for (const LOAN& loan : aLoans) {
        // Element 1 is the principal, so a failure is labelled 100000 or 1e30.
        SCOPED_TRACE(loan.args[1]);
        const fs::path pathJson = dir_ / "loan.json";
        const fs::path pathCsv = dir_ / "loan.csv";
        std::vector<std::string> args = loan.args;
        args.insert(args.end(), {"--start", "12/1998", "--format", "json", "-o", pathJson});
        // Both runs must succeed before the files are compared; ASSERT stops here rather than let
        // python report a missing file.
        ASSERT_EQ(Run(args).iExit, 0);
        // Cuts the list back to the loan's own arguments, so the CSV run doesn't carry the JSON
        // run's format and output path as well.
        args.resize(loan.args.size());
        args.insert(args.end(), {"--start", "12/1998", "--format", "csv", "-o", pathCsv});
        ASSERT_EQ(Run(args).iExit, 0);
        const std::string strCommand = "python3 " + pathScript.string() + " " + pathJson.string() +
                                       " " + pathCsv.string() + " " + std::to_string(loan.cRows) +
                                       " " + std::to_string(loan.cNulls);
        EXPECT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        // And the tool the users are pointed to takes it as it stands.
        const std::string strTool = "python3 -m json.tool " + pathJson.string() + " > /dev/null";
        EXPECT_EQ(std::system(strTool.c_str()), 0);
    }
}

// A long schedule in every format is the whole schedule, ended properly: the formats are
// written a block at a time, and nothing may go missing at a block's edge.
TEST_F(TamrixCalcTest, LongScheduleIsWholeInEveryFormat) {
    // The list ends with "--format", so each pass of the loop only has to append the format's
    // name.
    const std::vector<std::string> argsLoan = {"--principal", "100000",  "--apr",   "0.001",
                                               "--months",    "65535",   "--solve", "payment",
                                               "--start",     "12/1998", "--format"};
    // The exact end of the output and its number of LF characters, for one format.
    struct FORMAT {
        const char* pszFormat;
        const char* pszLastLine;
        std::size_t cLines;
    };
    // The first payment falls in January 1999, and the 65535th comes 65534 months later, which is
    // 5461 years and 2 months: March 7460. Beyond one line a row, the text has the two LFs after
    // the loan line, as its other heading lines end in CR alone. The CSV has its header. The JSON
    // has eight: the opening brace, four quantities, the line that opens the rows, and the two
    // closing lines.
    const FORMAT aFormats[] = {
        {"text", "Mar 7460          1.57        0.00                0.00         2755.52\r\n",
         65535 + 2},
        {"csv", "Mar 7460,1.57,0.00,0.00,2755.52\n", 65535 + 1},
        {"json",
         "    {\"date\": \"Mar 7460\", \"principal\": 1.57, \"interest\": 0.00, "
         "\"remaining\": 0.00, \"totalInterest\": 2755.52}\n  ]\n}\n",
         65535 + 8},
    };
    for (const FORMAT& format : aFormats) {
        SCOPED_TRACE(format.pszFormat);
        std::vector<std::string> args = argsLoan;
        args.push_back(format.pszFormat);
        const RUN run = Run(args);
        ASSERT_EQ(run.iExit, 0);
        const std::string strLast = format.pszLastLine;
        // The subtraction below is unsigned; without this check, an output shorter than the
        // expected end would wrap it around.
        ASSERT_GE(run.strOut.size(), strLast.size());
        EXPECT_EQ(run.strOut.substr(run.strOut.size() - strLast.size()), strLast);
        // The end alone would still match if a block in the middle were lost or written twice; the
        // line count would not.
        EXPECT_EQ(static_cast<std::size_t>(std::count(run.strOut.begin(), run.strOut.end(), '\n')),
                  format.cLines);
    }
}

// Runs without --start and compares the first CSV date with one worked out here from the clock.
TEST_F(TamrixCalcTest, StartDefaultsToTheCurrentMonth) {
    // Room for twelve names of three letters and their terminating zero; the 4 passed below is the
    // size of that buffer. The names' string ids must follow each other from January.
    char aszMonth[12][4];
    for (unsigned i = 0; i < 12; ++i) {
        TamrixLoadString(IDS_MONTH_FIRST + i, 4, aszMonth[i]);
    }
    // The clock is read before and after the run, because the month may change while the program
    // is running. Either reading may then be the one that matches.
    const STARTDATE sdBefore = StartDateFromTime(std::time(nullptr), aszMonth);
    const RUN run = Run({"--principal", "1000", "--apr", "12", "--months", "1", "--solve",
                         "payment", "--format", "csv"});
    const STARTDATE sdAfter = StartDateFromTime(std::time(nullptr), aszMonth);
    ASSERT_EQ(run.iExit, 0);
    // The first payment is the month after; either reading brackets the program's own.
    auto FirstDate = [&](STARTDATE sd) {
        unsigned uMonth = 0;
        uint16_t usYear = 0;
        // For a start in December 1998 this gives month 1 and year 1999. The month counts from 1,
        // hence the subtraction when the name is looked up.
        FirstRowDate(sd.ucStartMonth, static_cast<uint16_t>(sd.lStartYear), &uMonth, &usYear);
        return std::string(aszMonth[uMonth - 1]) + " " + std::to_string(usYear);
    };
    // Skips the header line and takes eight characters, the length of a date such as "Feb 1999"
    // with a year of four digits.
    const std::string strLine = run.strOut.substr(run.strOut.find('\n') + 1, 8);
    EXPECT_TRUE(strLine == FirstDate(sdBefore) || strLine == FirstDate(sdAfter)) << strLine;
}

// Writes over an existing file through -o and checks the contents, the access rights and the
// folder afterwards.
TEST_F(TamrixCalcTest, OutputFileIsReplacedWhole) {
    const fs::path pathFile = dir_ / "loan.txt";
    {
        std::ofstream old(pathFile, std::ios::binary);
        // The old file is 5000 bytes and the new one 400, so overwriting without cutting the file
        // to length would leave a tail of x's that the comparison catches.
        old << std::string(5000, 'x');
    }
    ::chmod(pathFile.c_str(), 0640);
    const RUN run = Run({"--principal", "1000", "--apr", "12", "--months", "2", "--solve",
                         "payment", "--start", "01/1999", "-o", pathFile.string()});
    EXPECT_EQ(run.iExit, 0);
    // With -o the schedule goes to the file alone, and standard output stays empty.
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(ReadFile(pathFile), std::string(kTwoMonthFile));
    // The mask keeps just the read, write and execute bits. The rights set above, 0640, have to
    // survive the replacement, so a new file with default rights in the old one's place would fail
    // here.
    EXPECT_EQ(fs::status(pathFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Nothing but the file and the runner's own files is left behind.
    std::size_t cEntries = 0;
    // A temporary file left in the folder would show up as a second name and a second entry.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename(), "loan.txt");
        ++cEntries;
    }
    EXPECT_EQ(cEntries, 1u);
}

// The parent folder doesn't exist, so the output can't be created. The program must name the path
// in its message, exit with 1, and not create the folder itself.
TEST_F(TamrixCalcTest, UnwritableOutputFailsWithoutAFile) {
    const fs::path pathMissing = dir_ / "no-such-folder" / "loan.txt";
    const RUN run = Run({"--principal", "1000", "--apr", "12", "--months", "2", "--solve",
                         "payment", "--output", pathMissing.string()});
    EXPECT_EQ(run.iExit, 1);
    EXPECT_NE(run.strErr.find(pathMissing.string()), std::string::npos) << run.strErr;
    EXPECT_FALSE(fs::exists(pathMissing));
}

// Every write to /dev/full fails for lack of space. The second argument of Run sends the program's
// standard output there, so success may not be reported until the output has really been written.
TEST_F(TamrixCalcTest, FullDeviceIsAWriteError) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "/dev/full is missing";
    }
    const RUN run = Run(
        {"--principal", "1000", "--apr", "12", "--months", "2", "--solve", "payment"}, "/dev/full");
    EXPECT_EQ(run.iExit, 1);
    EXPECT_NE(run.strErr.find("standard output"), std::string::npos) << run.strErr;
}

TEST_F(TamrixCalcTest, HelpDescribesOptionsAndExitCodes) {
    const RUN run = Run({"--help"});
    EXPECT_EQ(run.iExit, 0);
    // Looks for fragments, so the help may be reworded around them. A digit followed by two blanks
    // stands for an entry in the list of exit statuses. An option or status dropped from the text
    // is named in the failure.
    for (const char* psz : {"--principal",
                            "--apr",
                            "--months",
                            "--payment",
                            "--solve",
                            "--start",
                            "--format",
                            "-o",
                            "--version",
                            "text",
                            "csv",
                            "json",
                            "Exit status",
                            "3  ",
                            "4  ",
                            "5  ",
                            "6  ",
                            "7  ",
                            "The principal cannot be",
                            "These payments add up",
                            "would not end at 0.00",
                            "--extra",
                            "--yearly",
                            "--lump",
                            "--rate",
                            "--keep-term",
                            "--cents",
                            "--json-summary",
                            "summary",
                            "8  "}) {
        EXPECT_NE(run.strOut.find(psz), std::string::npos) << psz;
    }
}

// A command line that is understood but refused, with the exit status and the string table id of
// the message. The ids from IDS_MSG_NOTLOAN_FIRST run in the order principal, APR, months,
// payment.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    int iExit;
    unsigned idMessage;
};

// GoogleTest finds this overload by the argument's type and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcFailureTest : public TamrixCalcTest,
                              public testing::WithParamInterface<FailureCase> {};

// Standard error must be the table's text and one LF, with nothing around it, and nothing may
// reach standard output. As an example, 100000 at 6 % costs 500 interest in the first month, so a
// payment of 500 never lowers the balance and gives status 4. 360 payments of 200 make 72000, less
// than the 100000 lent, and give status 6.
TEST_P(TamrixCalcFailureTest, PrintsTheStringTableMessage) {
    const FailureCase& c = GetParam();
    const RUN run = Run(c.args);
    EXPECT_EQ(run.iExit, c.iExit);
    EXPECT_EQ(run.strErr, std::string(TamrixStringText(c.idMessage)) + "\n");
    EXPECT_EQ(run.strOut, "");
}

// Builds a command line with all four quantities, in the order principal, APR, months, payment.
// The value in the solved one's place is ignored by the program, so the cases put a plain "0"
// there. The values are text, which lets a case pass signs and blanks.
std::vector<std::string> Loan(const char* pszSolve, const char* pszPrincipal, const char* pszApr,
                              const char* pszMonths, const char* pszPayment) {
    return {"--solve",  pszSolve,  "--principal", pszPrincipal, "--apr",    pszApr,
            "--months", pszMonths, "--payment",   pszPayment,   "--format", "csv"};
}

// The refusals in the order they are checked, each with its message and exit status.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TamrixCalcFailureTest,
    testing::Values(
        FailureCase{"NegativePrincipal", Loan("payment", "-100000", "6", "360", "0"), 6,
                    IDS_MSG_NOTLOAN_FIRST + 0},
        FailureCase{"AprOfMinus1200", Loan("payment", "100000", "-1200", "360", "0"), 6,
                    IDS_MSG_NOTLOAN_FIRST + 1},
        FailureCase{"AprOfMinus1500", Loan("principal", "0", "-1500", "360", "500"), 6,
                    IDS_MSG_NOTLOAN_FIRST + 1},
        FailureCase{"Months70000", Loan("payment", "100000", "6", "70000", "0"), 6,
                    IDS_MSG_NOTLOAN_FIRST + 2},
        FailureCase{"NegativeMonths", Loan("payment", "100000", "6", "-1", "0"), 6,
                    IDS_MSG_NOTLOAN_FIRST + 2},
        FailureCase{"NegativePayment", Loan("principal", "0", "6", "360", "-599.55"), 6,
                    IDS_MSG_NOTLOAN_FIRST + 3},
        FailureCase{"PaymentsBelowPrincipal", Loan("apr", "100000", "0", "360", "200"), 6,
                    IDS_MSG_NEVERREPAID},
        FailureCase{"ZeroPaymentForRate", Loan("apr", "100000", "0", "360", "0"), 6,
                    IDS_MSG_NEVERREPAID},
        FailureCase{"ZeroMonthsForRate", Loan("apr", "1000", "0", "0", "100"), 6,
                    IDS_MSG_NEVERREPAID},
        FailureCase{"PaymentTooLow", Loan("months", "100000", "6", "0", "500"), 4, IDS_MSG_PAYLOW},
        FailureCase{"NoFiniteResult", Loan("apr", "0", "0", "360", "599.55"), 5, IDS_MSG_NORESULT},
        FailureCase{"ScheduleOverflowsWhenSolvingThePrincipal",
                    Loan("principal", "0", "65536", "396", "1000"), 5, IDS_MSG_NORESULT},
        FailureCase{"MonthsOutOfRange", Loan("months", "100000", "0.000001", "0", "1"), 6,
                    IDS_MSG_MONTHSRANGE},
        FailureCase{"PaymentThatNeverMovesTheBalance", Loan("payment", "100000", "6", "7000", "0"),
                    7, IDS_MSG_NOTREPAID}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// What the loans that were answered wrongly now give, and what stays as it was.
TEST_F(TamrixCalcTest, AnswersThatHoldAsTheLoanRequires) {
    // Arguments without a start date, and the last CSV row they should lead to, its line end
    // included.
    struct CASE {
        std::vector<std::string> args;
        const char* pszLastRow;
    };
    // The figures can be checked by hand. 1010 after one month on 1000 is 1 % a month, or 12 % a
    // year, and so 10.00 interest. 360 payments of 599.55 make 215838.00, which is 115838.00
    // beyond the principal; 360 of 1000 make 360000, which is 110000 beyond 250000. With a
    // negative rate the total interest is negative too.
    const CASE acase[] = {
        // A negative APR above -1200 % stays a loan.
        {Loan("payment", "100000", "-5", "360", "0"), "Dec 2028,119.69,-0.50,0.00,-57090.82\n"},
        // The rate of 1000 / 1010 / 1 is 12.000 (12.001 before); its one row repays all.
        {Loan("apr", "1000", "0", "1", "1010"), "Jan 1999,1000.00,10.00,0.00,10.00\n"},
        // Payments that add up to exactly the principal: rate 0 (a failure before).
        {Loan("apr", "1000", "0", "1", "1000"), "Jan 1999,1000.00,0.00,0.00,0.00\n"},
        // The total interest is what the payments add up to beyond the principal.
        {Loan("apr", "100000", "0", "360", "599.55"), "Dec 2028,596.57,2.98,0.00,115838.00\n"},
        {Loan("apr", "250000", "0", "360", "1000"), "Dec 2028,997.84,2.16,0.00,110000.00\n"},
        // Blanks around a number and a plus sign are read as the window reads them.
        {Loan("payment", " 100000 ", "+6", "360", "0"), "Dec 2028,596.57,2.98,0.00,115838.19\n"},
    };
    for (const CASE& c : acase) {
        std::vector<std::string> args = c.args;
        // Fixing the start makes the dates certain: the first payment is in January 1999 and the
        // 360th in December 2028.
        args.insert(args.end(), {"--start", "12/1998"});
        const RUN run = Run(args);
        EXPECT_EQ(run.iExit, 0) << run.strErr;
        // The search begins at the character before the final line end, so it finds the one that
        // closes the row before. What follows it is the last row.
        const std::size_t ichLast = run.strOut.rfind('\n', run.strOut.size() - 2);
        ASSERT_NE(ichLast, std::string::npos);
        EXPECT_EQ(run.strOut.substr(ichLast + 1), c.pszLastRow);
    }
}

// The exact text is compared, so a change of the version number has to be made here too.
TEST_F(TamrixCalcTest, VersionNamesTheProgram) {
    const RUN run = Run({"--version"});
    EXPECT_EQ(run.iExit, 0);
    EXPECT_EQ(run.strOut, "tamrix-calc 1.10\n");
}

// A command line that the program should refuse before it looks at the loan itself.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

// Gives GoogleTest the case's name to print, as for FailureCase.
void PrintTo(const UsageCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcUsageTest : public TamrixCalcTest, public testing::WithParamInterface<UsageCase> {};

// Usage errors share status 2, write nothing to standard output, start their message with the
// program's name and point to --help. The wording in between is left open.
TEST_P(TamrixCalcUsageTest, ExitsWithUsageError) {
    const RUN run = Run(GetParam().args);
    EXPECT_EQ(run.iExit, 2) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(run.strErr.rfind("tamrix-calc: ", 0), 0u) << run.strErr;
    EXPECT_NE(run.strErr.find("--help"), std::string::npos);
}

// The valid two-month loan with further arguments behind it. The values stand at the odd
// positions: 1 principal, 3 APR, 5 months, 7 the quantity to solve. Replacing counts on these
// positions.
std::vector<std::string> With(std::initializer_list<std::string> extra) {
    std::vector<std::string> args{"--principal", "1000", "--apr",   "12",
                                  "--months",    "2",    "--solve", "payment"};
    args.insert(args.end(), extra);
    return args;
}

// The loan of With as a CSV plan with one extra, and more.
std::vector<std::string> WithPlan(std::initializer_list<std::string> extra) {
    // The format must be one that a plan may have: --extra with the text format is itself a usage
    // error, and would hide the fault that a case is meant to show.
    std::vector<std::string> args = With({"--format", "csv", "--extra", "100"});
    args.insert(args.end(), extra);
    return args;
}

// Shows that the base command lines are accepted. Without this, the usage cases could all pass
// because of a mistake in With or WithPlan rather than the one argument each case adds or changes.
TEST_F(TamrixCalcTest, CommandLineOfTheUsageCasesIsValidAsItStands) {
    EXPECT_EQ(Run(With({})).iExit, 0);
    EXPECT_EQ(Run(WithPlan({})).iExit, 0);
    // --cents table alone and --keep-term alone are no plan: the text stays allowed.
    EXPECT_EQ(Run(With({"--cents", "table", "--keep-term", "--format", "text"})).iExit, 0);
    EXPECT_EQ(
        Run(With({"--start", "12/1999", "--format", "csv", "-o", (dir_ / "f").string()})).iExit, 0);
}

// Puts another value at position i of With's list, so i must be one of its eight positions and, to
// hit a value rather than an option's name, an odd one.
std::vector<std::string> Replacing(std::size_t i, const std::string& strValue) {
    std::vector<std::string> args = With({});
    args[i] = strValue;
    return args;
}

// Each case differs from an accepted command line in one respect. Several sit just past a limit:
// month 13 and month 0, year 65536 as the first that 16 bits can't hold, payment number 4294967296
// as the first beyond 32 bits, and 1e400 above the largest double. DuplicateQuantity works because
// With already contains --apr.
INSTANTIATE_TEST_SUITE_P(
    Arguments, TamrixCalcUsageTest,
    testing::Values(UsageCase{"TrailingLetters", Replacing(1, "12abc")},
                    UsageCase{"EmptyNumber", Replacing(1, "")},
                    UsageCase{"NotANumber", Replacing(3, "nan")},
                    UsageCase{"Infinity", Replacing(3, "inf")},
                    UsageCase{"OutOfDoubleRange", Replacing(1, "1e400")},
                    UsageCase{"CommaDecimal", Replacing(1, "1000,50")},
                    UsageCase{"Grouping", Replacing(1, "100,000")},
                    UsageCase{"PercentSign", Replacing(3, "6%")},
                    UsageCase{"Hexadecimal", Replacing(1, "0x10")},
                    UsageCase{"FractionalMonths", Replacing(5, "12.5")},
                    UsageCase{"LettersForMonths", Replacing(5, "abc")},
                    UsageCase{"UnknownTarget", Replacing(7, "rate")},
                    UsageCase{"UnknownOption", With({"--interest", "6"})},
                    UsageCase{"MissingValue", With({"--start"})},
                    UsageCase{"BadStartMonth", With({"--start", "13/1999"})},
                    UsageCase{"StartMonthZero", With({"--start", "0/1999"})},
                    UsageCase{"StartWithoutYear", With({"--start", "01/"})},
                    UsageCase{"StartYearTooLarge", With({"--start", "01/65536"})},
                    UsageCase{"UnknownFormat", With({"--format", "xml"})},
                    UsageCase{"EmptyOutput", With({"-o", ""})},
                    UsageCase{"DuplicateQuantity", With({"--apr", "6"})},
                    UsageCase{"MissingSolve",
                              std::vector<std::string>{"--principal", "1000", "--apr", "12",
                                                       "--months", "2", "--payment", "9"}},
                    UsageCase{"MissingGivenQuantity",
                              std::vector<std::string>{"--principal", "1000", "--months", "2",
                                                       "--solve", "payment"}},
                    // What If plans: malformed change values (each otherwise a valid plan).
                    UsageCase{"RateWithoutPayment", WithPlan({"--rate", "6"})},
                    UsageCase{"RateWithPercentSign", WithPlan({"--rate", "6%@2"})},
                    UsageCase{"RateNotANumber", WithPlan({"--rate", "x@2"})},
                    UsageCase{"ExtraNotANumber", WithPlan({"--extra", "1,000"})},
                    UsageCase{"ExtraInfinite", WithPlan({"--extra", "1e400"})},
                    UsageCase{"ExtraEmpty", WithPlan({"--extra", ""})},
                    UsageCase{"ExtraFromZero", WithPlan({"--extra", "100@0"})},
                    UsageCase{"ExtraToBeforeFrom", WithPlan({"--extra", "100@2-1"})},
                    UsageCase{"ExtraToMissing", WithPlan({"--extra", "100@1-"})},
                    UsageCase{"ExtraFromMissing", WithPlan({"--extra", "100@"})},
                    UsageCase{"ExtraAmountMissing", WithPlan({"--extra", "@1"})},
                    UsageCase{"ExtraTwoRanges", WithPlan({"--extra", "100@1-2-3"})},
                    UsageCase{"ExtraNegativeFrom", WithPlan({"--extra", "100@-1"})},
                    UsageCase{"PaymentNumberBeyond32Bits", WithPlan({"--lump", "100@4294967296"})},
                    UsageCase{"LumpWithoutPayment", WithPlan({"--lump", "100"})},
                    UsageCase{"LumpFractionalPayment", WithPlan({"--lump", "100@1.5"})},
                    UsageCase{"YearlyWithoutMonth", WithPlan({"--yearly", "100"})},
                    UsageCase{"YearlyMonthZero", WithPlan({"--yearly", "100@0"})},
                    UsageCase{"YearlyMonth13", WithPlan({"--yearly", "100@13"})},
                    UsageCase{"YearlyYearTooLarge", WithPlan({"--yearly", "100@6/65536"})},
                    UsageCase{"YearlyYearMissing", WithPlan({"--yearly", "100@6/"})},
                    UsageCase{"UnknownCents", WithPlan({"--cents", "exact"})},
                    UsageCase{"CentsTwice", WithPlan({"--cents", "table", "--cents", "table"})},
                    UsageCase{"KeepTermTwice", WithPlan({"--keep-term", "--keep-term"})},
                    UsageCase{"KeepTermWithValue", WithPlan({"--keep-term=yes"})},
                    // A plan is never the saved file's text, given or by default.
                    UsageCase{"PlanAsText", With({"--extra", "100", "--format", "text"})},
                    UsageCase{"PlanByDefaultText", With({"--lump", "100@1"})},
                    UsageCase{"LenderCentsAsText", With({"--cents", "lender"})},
                    UsageCase{"JsonSummaryWithoutSummary", WithPlan({"--json-summary"})},
                    UsageCase{"JsonSummaryAsText", With({"--json-summary"})}),
    [](const testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.name); });

// ---- -o and what is at the path ------------------------------------------------------------

const std::vector<std::string> kTwoMonthArgs = {"--principal", "1000",    "--apr",   "12",
                                                "--months",    "2",       "--solve", "payment",
                                                "--start",     "01/1999", "-o"};

// Reads everything written to a FIFO or a local socket at path, from another thread.
std::future<std::string> ReadFifo(const fs::path& path) {
    // Opening a FIFO for reading waits until someone opens it for writing, so this has to happen
    // on a thread of its own. The async policy forces that thread; with the default policy the
    // read might not begin until get() is called, and the program would wait for a reader in vain.
    return std::async(std::launch::async, [path] { return ReadFile(path); });
}

// Binding and listening are done before the function returns, so a program started afterwards
// finds the socket ready. Only accepting and reading are left to the thread.
std::future<std::string> ReadSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // The structure was zeroed and the last byte is never copied into, so the path always ends in
    // a zero.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    // Binding is also what creates the socket's entry in the file system at that path.
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::listen(fd, 1), 0);
    // The descriptor is captured by value, since the function has returned by the time the thread
    // uses it. The thread closes it when it is done.
    return std::async(std::launch::async, [fd] {
        std::string str;
        const int fdConn = ::accept(fd, nullptr, nullptr);
        char ach[4096];
        ssize_t cb = 0;
        // A stream has no message borders, so the pieces are joined until read gives 0, when the
        // writer has closed its end, or an error. If accept failed, the loop isn't entered and the
        // result is empty.
        while (fdConn >= 0 && (cb = ::read(fdConn, ach, sizeof ach)) > 0) {
            str.append(ach, static_cast<std::size_t>(cb));
        }
        ::close(fdConn);
        ::close(fd);
        return str;
    });
}

// The type of the entry itself, with links not followed. fs::status would report a link's target,
// and a link replaced by an ordinary file would go unnoticed.
fs::file_type TypeAt(const fs::path& path) {
    return fs::symlink_status(path).type();
}

// One kind of thing that may stand at the output path. Both functions get the test's folder and
// share nothing else but file names and g_futureRead, so check has to use the names that prepare
// used.
struct OutputCase {
    const char* name;
    // Makes what stands at the path before the run; returns the -o argument.
    std::function<std::string(const fs::path& dir)> prepare;
    // A value other than 0 also makes the test expect a message on standard error; with 0 that
    // stream must be empty.
    int iExit;
    // Checks what stands at the path afterwards.
    std::function<void(const fs::path& dir)> check;
};

void PrintTo(const OutputCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcOutputTest : public TamrixCalcTest,
                             public testing::WithParamInterface<OutputCase> {};

// Carries the reader from a case's prepare to its check. It has to outlive prepare, because the
// destructor of a future from std::async waits for the thread, which would block before the
// program has even started. Its get() may be called once for each reader.
std::future<std::string> g_futureRead;

// The order matters: prepare sets up the path and any reader, the program runs, and check looks at
// the result. The search for leftovers comes last and covers subfolders, since a link may lead the
// output into one.
TEST_P(TamrixCalcOutputTest, LeavesTheRightThingAtThePath) {
    const OutputCase& c = GetParam();
    const std::string strPath = c.prepare(dir_);
    std::vector<std::string> args = kTwoMonthArgs;
    args.push_back(strPath);
    const RUN run = Run(args);
    EXPECT_EQ(run.iExit, c.iExit) << run.strErr;
    if (c.iExit != 0) {
        EXPECT_NE(run.strErr.find("tamrix-calc: cannot "), std::string::npos) << run.strErr;
    } else {
        EXPECT_EQ(run.strErr, "");
    }
    c.check(dir_);
    // No temporary file is ever left beside the target.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_)) {
        const std::string strName = entry.path().filename().string();
        const std::size_t iDot = strName.rfind('.');
        // Recognises a name with "target" before its last dot and exactly six characters after it.
        // In "target.txt.AbC123" the last dot is at 10 and the length is 17, which gives 7 and a
        // match; "target.txt" gives 4 and is passed over.
        EXPECT_FALSE(iDot != std::string::npos && strName.size() - iDot == 7 &&
                     strName.substr(0, iDot).find("target") != std::string::npos)
            << "temporary file left: " << entry.path();
    }
}

// Short and unlike any schedule, so a file that was left alone is easily told from one that was
// written.
const std::string kOld = "old contents\n";

// Counts the direct entries of a folder, without going into subfolders. The loop variable is there
// only because the syntax needs it.
std::size_t CountEntries(const fs::path& folder) {
    std::size_t cEntries = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        ++cEntries;
    }
    return cEntries;
}

// The stream closes when the function returns, so the text is in the file before a test changes
// its rights or starts the program.
void WriteText(const fs::path& path, const std::string& str) {
    std::ofstream out(path, std::ios::binary);
    out << str;
}

// The expected status is 1 for the full device, the loop of links, the missing folder and the
// folder; the others succeed with 0. A successful case checks what the path holds or what kind of
// thing it still is, as a program that renamed a new file into place would otherwise turn a
// device, FIFO, socket or link into an ordinary file.
INSTANTIATE_TEST_SUITE_P(
    PathKinds, TamrixCalcOutputTest,
    testing::Values(
        // A character device is written in place and stays a device (the null device, made
        // here when the test may, otherwise the system's).
        OutputCase{"CharacterDevice",
                   [](const fs::path& dir) {
                       const fs::path path = dir / "null";
                       // Creating a device node needs privileges. When it fails, the run uses the
                       // system's own null device instead.
                       if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
                           return path.string();
                       }
                       return std::string("/dev/null");
                   },
                   0,
                   [](const fs::path& dir) {
                       // This function doesn't receive the path that prepare returned, so it works
                       // it out again from whether the test's own node exists.
                       const fs::path path = fs::exists(dir / "null") ? dir / "null" : "/dev/null";
                       EXPECT_EQ(TypeAt(path), fs::file_type::character);
                   }},
        // A full device: the write error is reported, the device stays.
        OutputCase{
            "FullDevice", [](const fs::path&) { return std::string("/dev/full"); }, 1,
            [](const fs::path&) { EXPECT_EQ(TypeAt("/dev/full"), fs::file_type::character); }},
        OutputCase{"Fifo",
                   [](const fs::path& dir) {
                       const fs::path path = dir / "target";
                       EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                       // The reader is started before the program, because opening a FIFO for
                       // writing waits for a reader just as reading waits for a writer.
                       g_futureRead = ReadFifo(path);
                       return path.string();
                   },
                   0,
                   [](const fs::path& dir) {
                       // get() returns once the reader has seen the end of the data, so the
                       // comparison covers everything the program sent.
                       EXPECT_EQ(g_futureRead.get(), std::string(kTwoMonthFile));
                       EXPECT_EQ(TypeAt(dir / "target"), fs::file_type::fifo);
                   }},
        OutputCase{"ListeningSocket",
                   [](const fs::path& dir) {
                       const fs::path path = dir / "target";
                       // A socket in the file system can't be opened like a file; the output
                       // arrives only if the program connects to it.
                       g_futureRead = ReadSocket(path);
                       return path.string();
                   },
                   0,
                   [](const fs::path& dir) {
                       EXPECT_EQ(g_futureRead.get(), std::string(kTwoMonthFile));
                       EXPECT_EQ(TypeAt(dir / "target"), fs::file_type::socket);
                   }},
        // A link is followed: its target gets the output, the link stays a link.
        OutputCase{"SymlinkToFile",
                   [](const fs::path& dir) {
                       fs::create_directory(dir / "sub");
                       WriteText(dir / "sub" / "target.txt", kOld);
                       // The link's text is relative and counts from the folder that holds the
                       // link, not from the directory in which the program runs.
                       fs::create_symlink("sub/target.txt", dir / "link");
                       return (dir / "link").string();
                   },
                   0,
                   [](const fs::path& dir) {
                       EXPECT_EQ(TypeAt(dir / "link"), fs::file_type::symlink);
                       // The text of the link must be unchanged too, not merely its type.
                       EXPECT_EQ(fs::read_symlink(dir / "link"), "sub/target.txt");
                       EXPECT_EQ(ReadFile(dir / "sub" / "target.txt"), kTwoMonthFile);
                   }},
        OutputCase{"ChainOfLinksToFile",
                   [](const fs::path& dir) {
                       WriteText(dir / "target.txt", kOld);
                       fs::create_symlink(dir / "target.txt", dir / "link2");
                       // link1 names link2 relatively and link2 names the file by its full path,
                       // so both forms are resolved in one chain.
                       fs::create_symlink("link2", dir / "link1");
                       return (dir / "link1").string();
                   },
                   0,
                   [](const fs::path& dir) {
                       EXPECT_EQ(TypeAt(dir / "link1"), fs::file_type::symlink);
                       EXPECT_EQ(TypeAt(dir / "link2"), fs::file_type::symlink);
                       EXPECT_EQ(ReadFile(dir / "target.txt"), kTwoMonthFile);
                   }},
        OutputCase{"DanglingSymlink",
                   [](const fs::path& dir) {
                       // The link's target doesn't exist yet. The run has to create it where the
                       // link points and keep the link.
                       fs::create_symlink("target.txt", dir / "link");
                       return (dir / "link").string();
                   },
                   0,
                   [](const fs::path& dir) {
                       EXPECT_EQ(TypeAt(dir / "link"), fs::file_type::symlink);
                       EXPECT_EQ(ReadFile(dir / "target.txt"), kTwoMonthFile);
                   }},
        OutputCase{"SymlinkLoop",
                   [](const fs::path& dir) {
                       // The two links name each other, so following them never reaches a file and
                       // the run has to end with an error. Both must still be links afterwards.
                       fs::create_symlink("b", dir / "a");
                       fs::create_symlink("a", dir / "b");
                       return (dir / "a").string();
                   },
                   1,
                   [](const fs::path& dir) {
                       EXPECT_EQ(TypeAt(dir / "a"), fs::file_type::symlink);
                       EXPECT_EQ(TypeAt(dir / "b"), fs::file_type::symlink);
                   }},
        OutputCase{"MissingFolder",
                   [](const fs::path& dir) { return (dir / "no-such" / "target.txt").string(); }, 1,
                   [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "no-such")); }},
        OutputCase{"Folder",
                   [](const fs::path& dir) {
                       // A folder can't take the output; it must be refused and stay a folder.
                       fs::create_directory(dir / "target");
                       return (dir / "target").string();
                   },
                   1,
                   [](const fs::path& dir) {
                       EXPECT_EQ(TypeAt(dir / "target"), fs::file_type::directory);
                   }},
        // An ordinary file is replaced whole.
        OutputCase{
            "RegularFile",
            [](const fs::path& dir) {
                WriteText(dir / "target.txt", kOld);
                return (dir / "target.txt").string();
            },
            0,
            [](const fs::path& dir) { EXPECT_EQ(ReadFile(dir / "target.txt"), kTwoMonthFile); }}),
    [](const testing::TestParamInfo<OutputCase>& param) { return std::string(param.param.name); });

// A file the user may not write, in a folder the user owns: refused, left as it was. Run as
// "nobody" when the test runs as root, since root may write any file.
TEST_F(TamrixCalcTest, FileTheUserMayNotWriteIsRefused) {
    // 65534 is the user the program runs as when the test is root. 0 means no change of user, for
    // a test that already runs without root's rights.
    const uid_t uidAs = ::geteuid() == 0 ? 65534 : 0;
    const fs::path folder = dir_ / "mine";
    fs::create_directory(folder);
    const fs::path path = folder / "target.txt";
    WriteText(path, kOld);
    ::chmod(path.c_str(), 0444);
    // As root the program needs another user, who must be able to pass through dir_ and must own
    // the inner folder. Owning the folder allows creating and renaming files in it, so replacing
    // the file by a rename would succeed. The refusal therefore has to come from the rights of the
    // file itself.
    if (uidAs != 0) {
        ::chmod(dir_.c_str(), 0755);
        ASSERT_EQ(::chown(folder.c_str(), uidAs, uidAs), 0);
        ::chmod(path.c_str(), 0644); // root's file: readable, writable by root alone
    }
    std::vector<std::string> args = kTwoMonthArgs;
    args.push_back(path.string());
    // Standard output goes to a file in dir_, outside the inner folder, so it doesn't disturb the
    // count of entries there.
    const RUN run = Run(args, (dir_ / "stdout-nobody").c_str(), uidAs);
    EXPECT_EQ(run.iExit, 1) << run.strErr;
    EXPECT_NE(run.strErr.find(path.string()), std::string::npos) << run.strErr;
    // The message must carry the system's own text for a denied access, not just the path.
    EXPECT_NE(run.strErr.find(std::strerror(EACCES)), std::string::npos) << run.strErr;
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(CountEntries(folder), 1u) << "only the file itself stays in the folder";
}

// A full disk: the longest schedule (about 9 MB) to a file on a 64 KiB file system. The
// write fails with exit 1 and the file there keeps its old contents; nothing else is left on
// the file system. Needs a file system of the test's own, which only root may mount.
TEST_F(TamrixCalcTest, FullDiskKeepsTheOldFile) {
    const fs::path mnt = dir_ / "small";
    fs::create_directory(mnt);
    // The size option limits the new file system to 64 KiB. Where mounting isn't allowed the test
    // is skipped.
    if (::mount("tamrix-test", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    const fs::path path = mnt / "target.txt";
    // Written after the mount, so the old file lies on the small file system and not in the folder
    // hidden beneath it.
    WriteText(path, kOld);
    const RUN run = Run({"--principal", "100000", "--apr", "0.001", "--months", "65535", "--solve",
                         "payment", "--start", "01/2000", "-o", path.string()});
    // The checks from here on are EXPECT, which lets the test go on to unmount even when one of
    // them fails.
    EXPECT_EQ(run.iExit, 1) << run.strErr;
    EXPECT_NE(run.strErr.find(std::strerror(ENOSPC)), std::string::npos) << run.strErr;
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(CountEntries(mnt), 1u) << "only the old file stays on the full file system";
    // The folder can't be removed while something is mounted on it.
    EXPECT_EQ(::umount(mnt.c_str()), 0);
}

// -o /dev/stdout goes where standard output goes.
TEST_F(TamrixCalcTest, DevStdoutWritesToStandardOutput) {
    // Run is told to send standard output to this file, and the text is read back from there.
    const fs::path pathOut = dir_ / "captured";
    std::vector<std::string> args = kTwoMonthArgs;
    args.push_back("/dev/stdout");
    const RUN run = Run(args, pathOut.c_str());
    EXPECT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(ReadFile(pathOut), kTwoMonthFile);
}

// The parameter is the number of the signal to send.
class TamrixCalcSignalTest : public TamrixCalcTest, public testing::WithParamInterface<int> {};

// A run ended by a signal while it writes leaves the old file whole or the new one, and no
// temporary file. The largest schedule makes the write take long enough to be caught.
TEST_P(TamrixCalcSignalTest, EndedRunLeavesNoTemporaryFile) {
    const int iSignal = GetParam();
    const fs::path path = dir_ / "target.txt";
    // The program is started directly and not through Run, because the test needs the process id
    // while it is still running.
    const std::string strBinary = std::string(TAMRIX_BINARY_DIR) + "/tamrix-calc";
    // The delays spread the signal over the run, from before the program has properly started to
    // 40 ms into it. Where it strikes depends on the machine, so the checks hold for any moment.
    for (int iDelayUs : {0, 2000, 5000, 10000, 20000, 40000}) {
        // Written anew in each pass, as the run before may have finished and replaced it.
        WriteText(path, kOld);
        const pid_t pid = ::fork();
        // The child only redirects its output and starts the program. If that fails it leaves
        // through _exit, which doesn't flush buffers copied from the test process or run its exit
        // handlers.
        if (pid == 0) {
            const int fdNull = ::open("/dev/null", O_WRONLY);
            ::dup2(fdNull, 1);
            ::dup2(fdNull, 2);
            ::execl(strBinary.c_str(), strBinary.c_str(), "--principal", "100000000", "--apr",
                    "0.001", "--months", "65535", "--solve", "payment", "-o", path.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A failed fork gives -1, and kill with -1 would signal every process the user may reach.
        // The test has to stop before that.
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(iDelayUs));
        ::kill(pid, iSignal);
        int iStatus = 0;
        // Until it is waited for, the child keeps its process id even when it has already ended,
        // so the signal above can't hit a stranger. Waiting also makes sure that the program has
        // finished with the file before it is read. The status isn't compared, because the run may
        // end by the signal or normally.
        ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
        const std::string strNow = ReadFile(path);
        // A row of the text takes 72 bytes, so 65535 rows come to about 4.7 million. A file cut
        // off below 4000000 bytes, or an empty one, is neither the old file nor the new one and
        // fails here.
        EXPECT_TRUE(strNow == kOld || strNow.size() > 4000000) << "after " << iDelayUs << " us";
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            EXPECT_EQ(entry.path().filename(), "target.txt") << "after " << iDelayUs << " us";
        }
    }
}

// All three signals can be caught by a program, which gives it the chance to clean up. The
// function turns the numbers into names, so each test can be told apart by its signal.
INSTANTIATE_TEST_SUITE_P(Signals, TamrixCalcSignalTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGINT    ? "SIGINT"
                                                : param.param == SIGTERM ? "SIGTERM"
                                                                         : "SIGHUP");
                         });

} // namespace

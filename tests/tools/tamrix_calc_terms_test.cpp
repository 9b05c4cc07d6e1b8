// tamrix-calc under loan terms, run as a process: published figures to the cent, the terms
// that do not fit a loan (exit status 2 and a message), the rows' dates and the JSON fields
// the terms add.
#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "tamrix_calc_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines of a CSV output, its header first.
std::vector<std::string> CsvLines(const std::string& str) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < str.size()) {
        const std::size_t iEnd = str.find('\n', i);
        lines.push_back(str.substr(i, iEnd - i));
        i = iEnd == std::string::npos ? str.size() : iEnd + 1;
    }
    return lines;
}

// The number after "key": in a JSON output, as its text up to the next ',' or line end;
// empty when the key is not there.
std::string JsonValue(const std::string& str, const char* pszKey) {
    const std::string strKey = std::string("\"") + pszKey + "\": ";
    const std::size_t i = str.find(strKey);
    if (i == std::string::npos) {
        return "";
    }
    const std::size_t iValue = i + strKey.size();
    return str.substr(iValue, str.find_first_of(",\n", iValue) - iValue);
}

// The payment of a JSON output to the cent, as the table shows it.
std::string PaymentCents(const std::string& strJson) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.2f",
                  std::strtod(JsonValue(strJson, "payment").c_str(), nullptr));
    return sz;
}

// This file's fixture: each file's suite has a name of its own.
class TamrixCalcTermsTest : public TamrixCalcTest {};

// ---- Published figures -------------------------------------------------------------------

// A loan under terms and what the program must show for it. The expected rows were computed
// apart from the program, in Python's doubles, with the period rate
//     r = (1 + A/n)**(n/p) - 1   (r = A/p with every payment),
//     pmt(P, r, N, B, begin) = (P - B*v**N) / (a*(1+r) if begin else a),  a = (1 - v**N) / r,
// and a walk of the rows: interest = balance*r (0 for row 1 at the start), principal part
// payment - interest (0 for interest-only rows; plus the balloon on row N at the end; the
// whole balance on the last row); dates with datetime.date + timedelta(days=7*k) etc.
struct PublishedCase {
    const char* name;
    std::vector<std::string> args; // every run adds --format csv or json
    const char* pszPayment;        // the payment, to the cent
    const char* pszCount;          // JSON's "months" (N, the regular payments)
    std::size_t cRows;
    const char* pszFirstRow;
    const char* pszLastRow;
};

void PrintTo(const PublishedCase& c, std::ostream* pos) {
    *pos << c.name;
}

const PublishedCase kPublished[] = {
    // Canadian mortgage: 6 % compounded semi-annually, r = 1.03**(1/6) - 1 = 0.0049386...;
    // pmt(100000, r, 300) = 639.8066 (the published 639.81).
    {"CanadianSemiannual",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--compounding", "semiannual",
      "--payments", "300", "--start", "12/2026"},
     "639.81",
     "300",
     300,
     "Jan 2027,145.94,493.86,99854.06,493.86",
     "Dec 2051,636.66,3.14,0.00,91941.99"},
    // 30000 at 9 % semi-annual over 360: pmt = 237.8498 (published 237.85).
    {"SemiannualThirtyYears",
     {"--solve", "payment", "--principal", "30000", "--apr", "9", "--compounding=semiannual",
      "--payments", "360", "--start", "12/2026"},
     "237.85",
     "360",
     360,
     "Jan 2027,16.96,220.89,29983.04,220.89",
     "Dec 2056,236.11,1.74,0.00,55625.92"},
    // 56000 at 9.25 % semi-annual, paying 440: -log(1 - P*r/M)/log(1+r) = 436.34, so 437
    // payments, the last one 150.27 + 1.14 = 151.41.
    {"SemiannualNumberOfPayments",
     {"--solve", "payments", "--principal", "56000", "--apr", "9.25", "--compounding", "semiannual",
      "--payment", "440", "--start", "12/2026"},
     "440.00",
     "437",
     437,
     "Jan 2027,16.42,423.58,55983.58,423.58",
     "May 2063,150.27,1.14,0.00,135991.41"},
    // 200000 at 6 % over 84 months with 150000 left: pmt(200000, 0.005, 84, 150000) =
    // 1480.4277; the last row pays 726.79 + 150000 of principal.
    {"BalloonAtTheEnd",
     {"--solve", "payment", "--principal", "200000", "--apr", "6", "--payments", "84", "--balloon",
      "150000", "--start", "12/2026"},
     "1480.43",
     "84",
     84,
     "Jan 2027,480.43,1000.00,199519.57,1000.00",
     "Dec 2033,150726.79,753.63,0.00,74355.93"},
    // The same paid at the start: PMT(0.005;84;-200000;150000;1) = 1473.0624; row 1 carries
    // no interest and the balloon row comes a period after the last payment (85 rows).
    {"BalloonPaidAtTheStart",
     {"--solve", "payment", "--principal", "200000", "--apr", "6", "--payments", "84", "--balloon",
      "150000", "--timing", "begin", "--start", "12/2026"},
     "1473.06",
     "84",
     85,
     "Dec 2026,1473.06,0.00,198526.94,0.00",
     "Dec 2033,149253.73,746.27,0.00,73737.24"},
    // Weekly: r = 0.06/52, pmt(100000, r, 1560) = 138.2631; rows every 7 days from the start.
    {"Weekly",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency", "weekly",
      "--payments", "1560", "--start", "2027-01-05"},
     "138.26",
     "1560",
     1560,
     "12 Jan 2027,22.88,115.38,99977.12,115.38",
     "28 Nov 2056,138.10,0.16,0.00,115690.40"},
    // Quarterly, compounded daily: r = (1 + 0.06/365)**(365/4) - 1 = 0.0151118;
    // pmt(100000, r, 80) = 2162.6117.
    {"QuarterlyCompoundedDaily",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency", "quarterly",
      "--compounding", "daily", "--payments", "80", "--start", "2027-01-05"},
     "2162.61",
     "80",
     80,
     "05 Apr 2027,651.43,1511.18,99348.57,1511.18",
     "05 Jan 2047,2130.42,32.19,0.00,73008.94"},
    // Twelve interest-only payments of 500.00, then pmt(100000, 0.005, 348) = 607.0046.
    {"InterestOnlyFirstYear",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--payments", "360",
      "--interest-only", "12", "--start", "12/2026"},
     "607.00",
     "360",
     360,
     "Jan 2027,0.00,500.00,100000.00,500.00",
     "Dec 2056,603.98,3.02,0.00,117237.61"},
    // Biweekly: r = 0.06/26, pmt(100000, r, 650) = 297.1977.
    {"Biweekly",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency", "biweekly",
      "--payments", "650", "--start", "2027-01-05"},
     "297.20",
     "650",
     650,
     "19 Jan 2027,66.43,230.77,99933.57,230.77",
     "05 Dec 2051,296.51,0.68,0.00,93178.50"},
    // Accelerated biweekly: pmt(100000, 0.005, round(650/26*12) = 300) / 2 = 644.3014 / 2 =
    // 322.1507, paid every 14 days at 0.06/26 until the loan is repaid: 547 payments, the
    // last 199.25 + 0.46.
    {"AcceleratedBiweekly",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency", "biweekly",
      "--accelerated", "--payments", "650", "--start", "2027-01-05"},
     "322.15",
     "650",
     547,
     "19 Jan 2027,91.38,230.77,99908.62,230.77",
     "24 Dec 2047,199.25,0.46,0.00,76093.99"},
};

class TamrixCalcPublishedTest : public TamrixCalcTest,
                                public testing::WithParamInterface<PublishedCase> {};

TEST_P(TamrixCalcPublishedTest, PaymentAndRowsToTheCent) {
    const PublishedCase& c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "json"});
    const RUN runJson = Run(args);
    ASSERT_EQ(runJson.iExit, 0) << runJson.strErr;
    EXPECT_EQ(PaymentCents(runJson.strOut), c.pszPayment);
    EXPECT_EQ(JsonValue(runJson.strOut, "months"), c.pszCount);

    args.back() = "csv";
    const RUN runCsv = Run(args);
    ASSERT_EQ(runCsv.iExit, 0) << runCsv.strErr;
    const std::vector<std::string> lines = CsvLines(runCsv.strOut);
    ASSERT_EQ(lines.size(), c.cRows + 1);
    EXPECT_EQ(lines[0], "Date,Principal,Interest,Rem. Principal,Total Interest");
    EXPECT_EQ(lines[1], c.pszFirstRow);
    EXPECT_EQ(lines.back(), c.pszLastRow);
}

INSTANTIATE_TEST_SUITE_P(Terms, TamrixCalcPublishedTest, testing::ValuesIn(kPublished),
                         [](const testing::TestParamInfo<PublishedCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- Terms that do not fit ---------------------------------------------------------------

struct MisfitCase {
    const char* name;
    std::vector<std::string> args; // added to 100000 at 6 %
    int iExit;
    const char* pszMessage; // a part of the message on standard error
    unsigned idMessage;     // or the string table's message, when not 0
};

void PrintTo(const MisfitCase& c, std::ostream* pos) {
    *pos << c.name;
}

const MisfitCase kMisfits[] = {
    {"AcceleratedMonthly",
     {"--solve", "payment", "--payments", "360", "--accelerated"},
     2,
     "--accelerated needs --frequency biweekly or weekly, not 'monthly'",
     0},
    {"AcceleratedQuarterly",
     {"--solve", "payment", "--payments", "80", "--frequency", "quarterly", "--accelerated"},
     2,
     "not 'quarterly'",
     0},
    {"AcceleratedSolvingTheApr",
     {"--solve", "apr", "--payments", "650", "--payment", "300", "--frequency", "biweekly",
      "--accelerated"},
     2,
     "--accelerated computes the payment: it needs --solve payment, not 'apr'",
     0},
    {"AcceleratedSolvingThePayments",
     {"--solve", "payments", "--payment", "300", "--frequency", "weekly", "--accelerated"},
     2,
     "--accelerated computes the payment: it needs --solve payment, not 'payments'",
     0},
    {"AcceleratedWithABalloon",
     {"--solve", "payment", "--payments", "650", "--frequency", "biweekly", "--accelerated",
      "--balloon", "1000"},
     2,
     nullptr,
     IDS_MSG_TERMS_ACCELERATED},
    {"InterestOnlyBeyondTheLoan",
     {"--solve", "payment", "--payments", "360", "--interest-only", "361"},
     2,
     "--interest-only 361 is more payments than the loan's 360",
     0},
    {"InterestOnlyThroughout",
     {"--solve", "payment", "--payments", "360", "--interest-only", "360"},
     2,
     nullptr,
     IDS_MSG_TERMS_INTONLY},
    {"NegativeBalloon",
     {"--solve", "payment", "--payments", "360", "--balloon", "-1"},
     2,
     nullptr,
     IDS_MSG_TERMS_INVALID},
    {"BalloonOutOfReach",
     {"--solve", "payment", "--payments", "360", "--balloon", "1e6"},
     6,
     nullptr,
     IDS_MSG_TERMS_BALLOON},
    {"MonthsBesideWeekly",
     {"--solve", "payment", "--months", "360", "--frequency", "weekly"},
     2,
     "--months counts the payments of a monthly loan; with --frequency weekly give --payments",
     0},
    {"SolvingMonthsBesideBiweekly",
     {"--solve", "months", "--payment", "300", "--frequency", "biweekly"},
     2,
     "--solve months is for a monthly loan; with --frequency biweekly solve payments",
     0},
    {"MonthsAndPayments",
     {"--solve", "payment", "--months", "360", "--payments", "360"},
     2,
     "--months and --payments are the same number; give one of them",
     0},
    {"UnknownFrequency",
     {"--solve", "payment", "--payments", "360", "--frequency", "fortnightly"},
     2,
     "--frequency needs monthly, semimonthly, biweekly, weekly, quarterly, semiannual or "
     "annual, not 'fortnightly'",
     0},
    {"UnknownCompounding",
     {"--solve", "payment", "--payments", "360", "--compounding", "hourly"},
     2,
     "--compounding needs payment, annual, semiannual, quarterly, monthly, daily or continuous, "
     "not 'hourly'",
     0},
    {"UnknownTiming",
     {"--solve", "payment", "--payments", "360", "--timing", "middle"},
     2,
     "--timing needs end or begin, not 'middle'",
     0},
    {"BalloonNotANumber",
     {"--solve", "payment", "--payments", "360", "--balloon", "1,000"},
     2,
     "--balloon needs a finite number, not '1,000'",
     0},
    {"InterestOnlyNotWhole",
     {"--solve", "payment", "--payments", "360", "--interest-only", "1.5"},
     2,
     "--interest-only needs a whole number from 0 to 65535, not '1.5'",
     0},
    {"PaymentsNotWhole",
     {"--solve", "payment", "--payments", "36.5"},
     2,
     "--payments needs a whole number from 0 to 65535, not '36.5'",
     0},
    {"StartDayPastTheMonth",
     {"--solve", "payment", "--payments", "360", "--start", "2027-02-29"},
     2,
     "--start needs MM/YYYY or YYYY-MM-DD",
     0},
    {"StartMonthThirteen",
     {"--solve", "payment", "--payments", "360", "--start", "2027-13-01"},
     2,
     "not '2027-13-01'",
     0},
    {"FrequencyTwice",
     {"--solve", "payment", "--payments", "360", "--frequency", "weekly", "--frequency", "weekly"},
     2,
     "--frequency is given twice",
     0},
};

class TamrixCalcMisfitTest : public TamrixCalcTest,
                             public testing::WithParamInterface<MisfitCase> {};

TEST_P(TamrixCalcMisfitTest, RefusedWithAMessage) {
    const MisfitCase& c = GetParam();
    std::vector<std::string> args = {"--principal", "100000", "--apr", "6"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RUN run = Run(args);
    EXPECT_EQ(run.iExit, c.iExit) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    const std::string strMessage =
        c.idMessage != 0 ? TamrixStringText(c.idMessage) : std::string(c.pszMessage);
    EXPECT_NE(run.strErr.find(strMessage), std::string::npos) << run.strErr;
}

INSTANTIATE_TEST_SUITE_P(Terms, TamrixCalcMisfitTest, testing::ValuesIn(kMisfits),
                         [](const testing::TestParamInfo<MisfitCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- The default terms, spelled out, change nothing --------------------------------------

TEST_F(TamrixCalcTermsTest, DefaultTermsGivenChangeNoByte) {
    const std::vector<std::string> loan = {"--solve", "payment", "--principal", "100000",
                                           "--apr",   "6",       "--start",     "12/2026"};
    const std::vector<std::string> terms = {
        "--frequency", "monthly", "--compounding",   "payment", "--timing",   "end",
        "--balloon",   "0",       "--interest-only", "0",       "--payments", "360"};
    for (const char* pszFormat : {"text", "csv", "json"}) {
        std::vector<std::string> argsPlain = loan;
        argsPlain.insert(argsPlain.end(), {"--months", "360", "--format", pszFormat});
        std::vector<std::string> argsTerms = loan;
        argsTerms.insert(argsTerms.end(), terms.begin(), terms.end());
        argsTerms.insert(argsTerms.end(), {"--format", pszFormat});
        const RUN runPlain = Run(argsPlain);
        const RUN runTerms = Run(argsTerms);
        EXPECT_EQ(runPlain.iExit, 0) << pszFormat;
        EXPECT_EQ(runTerms.iExit, 0) << pszFormat << runTerms.strErr;
        EXPECT_EQ(runTerms.strOut, runPlain.strOut) << pszFormat;
    }
    // --start with a day gives a monthly loan the rows of its month.
    std::vector<std::string> argsDay = loan;
    argsDay.back() = "2026-12-17";
    argsDay.insert(argsDay.end(), {"--payments", "360", "--format", "csv"});
    std::vector<std::string> argsMonth = loan;
    argsMonth.insert(argsMonth.end(), {"--months", "360", "--format", "csv"});
    EXPECT_EQ(Run(argsDay).strOut, Run(argsMonth).strOut);
}

// The months solved for a monthly loan are the payments solved, by either name.
TEST_F(TamrixCalcTermsTest, SolvingPaymentsIsSolvingMonths) {
    const std::vector<std::string> loan = {"--principal", "100000", "--apr",    "6",
                                           "--payment",   "1000",   "--format", "json"};
    std::vector<std::string> argsMonths = loan;
    argsMonths.insert(argsMonths.end(), {"--solve", "months"});
    std::vector<std::string> argsPayments = loan;
    argsPayments.insert(argsPayments.end(), {"--solve", "payments"});
    const RUN runMonths = Run(argsMonths);
    EXPECT_EQ(runMonths.iExit, 0);
    EXPECT_EQ(JsonValue(runMonths.strOut, "months"), "139");
    EXPECT_EQ(Run(argsPayments).strOut, runMonths.strOut);
}

// ---- Start dates of rows dated by day ----------------------------------------------------

struct StartCase {
    const char* name;
    const char* pszStart;
    const char* pszFrequency;
    const char* pszTiming;
    const char* pszFirstDate; // the first row's date
    const char* pszSecondDate;
};

void PrintTo(const StartCase& c, std::ostream* pos) {
    *pos << c.name;
}

const StartCase kStarts[] = {
    // MM/YYYY starts on the month's first day.
    {"MonthYearIsTheFirst", "01/2027", "weekly", "end", "08 Jan 2027", "15 Jan 2027"},
    {"DayGiven", "2027-01-05", "weekly", "end", "12 Jan 2027", "19 Jan 2027"},
    {"AtTheStartOnTheDay", "2027-01-05", "biweekly", "begin", "05 Jan 2027", "19 Jan 2027"},
    // Semi-monthly rows fall on the 1st and the 15th after the start.
    {"SemimonthlyFromTheTenth", "2027-01-10", "semimonthly", "end", "15 Jan 2027", "01 Feb 2027"},
    // The 31st in a quarter whose month has fewer days: that month's last day.
    {"QuarterlyFromTheLastDay", "2027-01-31", "quarterly", "end", "30 Apr 2027", "31 Jul 2027"},
    {"AnnualLeapDay", "2028-02-29", "annual", "end", "28 Feb 2029", "28 Feb 2030"},
};

class TamrixCalcStartTest : public TamrixCalcTest, public testing::WithParamInterface<StartCase> {};

TEST_P(TamrixCalcStartTest, RowsDatedFromTheStart) {
    const StartCase& c = GetParam();
    const RUN run = Run({"--solve", "payment", "--principal", "1000", "--apr", "6", "--payments",
                         "4", "--frequency", c.pszFrequency, "--timing", c.pszTiming, "--start",
                         c.pszStart, "--format", "csv"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::vector<std::string> lines = CsvLines(run.strOut);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(0, lines[1].find(',')), c.pszFirstDate);
    EXPECT_EQ(lines[2].substr(0, lines[2].find(',')), c.pszSecondDate);
}

INSTANTIATE_TEST_SUITE_P(Terms, TamrixCalcStartTest, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<StartCase>& param) {
                             return std::string(param.param.name);
                         });

// The text format writes the rows of the terms too, dated by day.
TEST_F(TamrixCalcTermsTest, TextRowsCarryTheTermsDates) {
    const RUN run = Run({"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency",
                         "biweekly", "--payments", "650", "--start", "2027-01-05"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_NE(run.strOut.find("\r19 Jan 2027 "), std::string::npos);
    EXPECT_NE(run.strOut.find("\r\n05 Dec 2051 "), std::string::npos);
    EXPECT_NE(run.strOut.find("Payment: 297.20"), std::string::npos);
}

// A plan follows the loan's terms: with no change its rows are the loan's own, dated by day,
// and the summary names the terms it was made under.
TEST_F(TamrixCalcTermsTest, PlanUnderTermsFollowsTheLoan) {
    const std::vector<std::string> aLoan = {
        "--solve",  "payment",    "--principal", "100000",   "--apr", "6",       "--frequency",
        "biweekly", "--payments", "650",         "--timing", "begin", "--start", "2027-01-05"};
    std::vector<std::string> aSchedule = aLoan;
    aSchedule.insert(aSchedule.end(), {"--format", "csv"});
    std::vector<std::string> aPlan = aSchedule;
    aPlan.insert(aPlan.end(), {"--extra", "0"});
    const RUN runSchedule = Run(aSchedule);
    const RUN runPlan = Run(aPlan);
    ASSERT_EQ(runSchedule.iExit, 0) << runSchedule.strErr;
    ASSERT_EQ(runPlan.iExit, 0) << runPlan.strErr;
    EXPECT_NE(runPlan.strOut.find("\n05 Jan 2027,"), std::string::npos)
        << runPlan.strOut.substr(0, 200);
    // The plan's rows carry two more columns; their first five are the schedule's.
    std::istringstream inSchedule(runSchedule.strOut);
    std::istringstream inPlan(runPlan.strOut);
    std::string strSchedule;
    std::string strPlan;
    std::getline(inSchedule, strSchedule);
    std::getline(inPlan, strPlan);
    int cRows = 0;
    while (std::getline(inSchedule, strSchedule) && std::getline(inPlan, strPlan)) {
        ASSERT_EQ(strPlan.compare(0, strSchedule.size(), strSchedule), 0)
            << "row " << cRows + 1 << ": " << strPlan << " against " << strSchedule;
        ++cRows;
    }
    EXPECT_EQ(cRows, 650);

    std::vector<std::string> aSummary = aLoan;
    aSummary.insert(aSummary.end(), {"--format", "summary", "--lump", "1000@3"});
    const RUN runSummary = Run(aSummary);
    ASSERT_EQ(runSummary.iExit, 0) << runSummary.strErr;
    EXPECT_EQ(runSummary.strOut.rfind("Terms: 26 payments a year, paid at the start\n", 0), 0u)
        << runSummary.strOut;
}

// ---- JSON under terms --------------------------------------------------------------------

TEST_F(TamrixCalcTermsTest, JsonNamesTheTermsWhenNotTheDefaults) {
    // Defaults: none of the fields.
    const RUN runDefault = Run({"--solve", "payment", "--principal", "100000", "--apr", "6",
                                "--payments", "360", "--format", "json"});
    ASSERT_EQ(runDefault.iExit, 0);
    for (const char* pszKey : {"paymentsPerYear", "compounding", "timing", "balloon",
                               "interestOnly", "accelerated", "payments", "effectiveAnnualRate"}) {
        EXPECT_EQ(runDefault.strOut.find(std::string("\"") + pszKey + "\""), std::string::npos)
            << pszKey;
    }

    // 200000 at 6 % biweekly, compounded monthly, at the start, 12 interest-only, a balloon:
    // r = (1 + 0.06/12)**(12/26) - 1; effective rate (1 + r)**26 - 1 = 1.005**12 - 1 =
    // 6.1678 %.
    const RUN run =
        Run({"--solve",         "payment",    "--principal",   "200000",   "--apr",      "6",
             "--frequency",     "biweekly",   "--compounding", "monthly",  "--timing",   "begin",
             "--interest-only", "12",         "--balloon",     "150000.5", "--payments", "182",
             "--start",         "2027-01-05", "--format",      "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_NE(run.strOut.find("\"payment\": " + JsonValue(run.strOut, "payment") +
                              ",\n  \"paymentsPerYear\": 26,\n  \"compounding\": \"monthly\",\n"
                              "  \"timing\": \"begin\",\n  \"balloon\": 150000.5,\n"
                              "  \"interestOnly\": 12,\n  \"accelerated\": false,\n"
                              "  \"payments\": 182,\n  \"effectiveAnnualRate\": "),
              std::string::npos)
        << run.strOut.substr(0, 400);
    const double dEffective =
        std::strtod(JsonValue(run.strOut, "effectiveAnnualRate").c_str(), nullptr);
    EXPECT_NEAR(dEffective, 6.167781186449828, 1e-12);
    EXPECT_NE(run.strOut.find("\n  \"rows\": [\n    {\"date\": \"05 Jan 2027\", \"principal\": "
                              "0.00, \"interest\": 0.00, \"remaining\": 200000.00"),
              std::string::npos);

    // Accelerated: the flag, and the payments N, though the rows end at payoff.
    const RUN runAcc =
        Run({"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency", "biweekly",
             "--accelerated", "--payments", "650", "--format", "json"});
    ASSERT_EQ(runAcc.iExit, 0) << runAcc.strErr;
    EXPECT_EQ(JsonValue(runAcc.strOut, "accelerated"), "true");
    EXPECT_EQ(JsonValue(runAcc.strOut, "payments"), "650");
    EXPECT_EQ(JsonValue(runAcc.strOut, "compounding"), "\"payment\"");
    EXPECT_EQ(JsonValue(runAcc.strOut, "timing"), "\"end\"");
    EXPECT_EQ(JsonValue(runAcc.strOut, "balloon"), "0");
}

// The JSON under terms is still JSON, read whole by python3's json module.
TEST_F(TamrixCalcTermsTest, JsonUnderTermsParses) {
    if (std::system("python3 -c '' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3 is missing";
    }
    const fs::path path = dir_ / "terms.json";
    const RUN run = Run({"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency",
                         "weekly", "--compounding", "continuous", "--payments", "520", "--format",
                         "json", "-o", path.string()});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::string strCommand =
        "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); "
        "assert d[\"paymentsPerYear\"] == 52 and d[\"compounding\"] == \"continuous\" and "
        "len(d[\"rows\"]) == 520' " +
        path.string();
    EXPECT_EQ(std::system(strCommand.c_str()), 0);
}

} // namespace

// ---- --help and the manual page ----------------------------------------------------------

// Every term, its formula and the worked examples, in --help and in tamrix-calc(1) (whose
// source writes a hyphen as \-).
TEST_F(TamrixCalcTermsTest, HelpAndManualPageListEveryTerm) {
    const RUN run = Run({"--help"});
    ASSERT_EQ(run.iExit, 0);
    const std::string strManual = ReadFile(fs::path(TAMRIX_SOURCE_DIR) / "dist" / "tamrix-calc.1");
    ASSERT_FALSE(strManual.empty());
    auto InManual = [&strManual](std::string str) {
        for (std::size_t i = str.find('-'); i != std::string::npos; i = str.find('-', i + 2)) {
            str.insert(i, "\\");
        }
        return strManual.find(str) != std::string::npos;
    };
    for (const char* psz :
         {"--frequency",   "--compounding", "--timing",   "--balloon",       "--interest-only",
          "--accelerated", "--payments",    "YYYY-MM-DD", "monthly",         "semimonthly",
          "biweekly",      "weekly",        "quarterly",  "semiannual",      "annual",
          "daily",         "continuous",    "begin",      "paymentsPerYear", "effectiveAnnualRate",
          "interestOnly",  "639.81",        "297.20",     "322.15",          "547"}) {
        EXPECT_NE(run.strOut.find(psz), std::string::npos) << "--help: " << psz;
        EXPECT_TRUE(InManual(psz)) << "tamrix-calc(1): " << psz;
    }
    // The formulas: in --help as plain text, in the page with its spacing and italics.
    for (const char* psz : {"r = A/p", "expm1((n/p) x log1p(A/n))", "expm1(A/p)", "round(N/p x 12)",
                            "1 carries no interest", "a period after the last payment",
                            "P = M x a(N) + B x v^N", "P = M x a(N - K) + B x v^(N - K)"}) {
        EXPECT_NE(run.strOut.find(psz), std::string::npos) << "--help: " << psz;
    }
    for (const char* psz :
         {"r \"\\ =\\ \" A \"\\ /\\ \" p",
          "expm1((\" n \"\\ /\\ \" p \")\\ \\(mu\\ log1p(\" A \"\\ /\\ \" n \"))",
          "expm1(\" A \"\\ /\\ \" p \")", "round( N \"\\ /\\ \" p \"\\ \\(mu\\ 12)",
          "row 1 carries no interest", "a period after the last payment",
          "halved (biweekly) or quartered (weekly)", "the table ends at payoff"}) {
        EXPECT_NE(strManual.find(psz), std::string::npos) << "tamrix-calc(1): " << psz;
    }
}

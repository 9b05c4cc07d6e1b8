// tamrix-calc's What If plans run as a process: the plan's rows and summary against the plan
// made in-process with the calc API, the schedule unchanged without changes, and the refusals.
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "base/string_table.h"
#include "tamrix_calc_process.h"
#include "calc/what_if.h"
#include "calc/what_if_export.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The house of the worked example: 100000 at 6 % over 360 months, the first payment in
// January 1999.
const std::vector<std::string> kHouse = {"--solve", "payment", "--principal", "100000",
                                         "--apr",   "6",       "--months",    "360",
                                         "--start", "12/1998"};

std::vector<std::string> Plus(std::vector<std::string> args,
                              const std::vector<std::string>& extra) {
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> Lines(const std::string& str) {
    std::vector<std::string> lines;
    std::istringstream in(str);
    for (std::string strLine; std::getline(in, strLine);) {
        lines.push_back(strLine);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& strLine) {
    std::vector<std::string> fields;
    std::istringstream in(strLine);
    for (std::string strField; std::getline(in, strField, ',');) {
        fields.push_back(strField);
    }
    return fields;
}

std::string Amount(double d) {
    char sz[32];
    FormatAmount(d, sz, sizeof sz);
    return sz;
}

void LoadMonths(char aszMonth[12][4]) {
    for (unsigned i = 0; i < 12; ++i) {
        TamrixLoadString(IDS_MONTH_FIRST + i, 4, aszMonth[i]);
    }
}

// A plan made in-process as the command line describes it: the loan solved for its payment
// from the start month and year, the changes, the choice and the cents.
struct INPROCESS {
    double dPrincipal;
    double dApr;
    double dMonths;
    uint8_t ucStartMonth;
    uint16_t usStartYear;
    const char* pszApr; // the APR as typed, for the lender's cents
    std::vector<PLANCHANGE> changes;
    PlanKeep keep;
    PlanCents cents;

    PLAN Plan() const {
        const LOANRESULT res = SolveLoan(dPrincipal, dApr, dMonths, 0, LOAN_TARGET_PAYMENT);
        EXPECT_EQ(res.outcome, LoanOutcome::computed);
        const PLANLOAN loan = {res.dPrincipal, res.dApr,     res.dRate,   res.dPayment,
                               res.dMonths,    ucStartMonth, usStartYear, pszApr};
        return {loan, changes.data(), changes.size(), keep, cents};
    }

    // The plan's CSV or JSON as whatif_export.h writes it.
    std::string Output(const char* pszFormat) const {
        const PLAN plan = Plan();
        char aszMonth[12][4];
        LoadMonths(aszMonth);
        PLANWALK walk;
        EXPECT_EQ(StartPlanWalk(&walk, &plan, aszMonth), PlanOutcome::ok);
        std::string str;
        const FileSink sink = [&str](const char* pch, std::size_t cb) {
            str.append(pch, cb);
            return true;
        };
        if (std::strcmp(pszFormat, "csv") == 0) {
            const char* const apszTitle[5] = {
                TamrixStringText(IDS_COLTITLE_FIRST), TamrixStringText(IDS_COLTITLE_FIRST + 1),
                TamrixStringText(IDS_COLTITLE_FIRST + 2), TamrixStringText(IDS_COLTITLE_FIRST + 3),
                TamrixStringText(IDS_COLTITLE_FIRST + 4)};
            StreamPlanCsv(sink, apszTitle, PlanRowsOfWalk(walk));
        } else {
            StreamPlanJson(sink, plan.loan.dPrincipal, plan.loan.dApr, plan.loan.dMonths,
                           plan.loan.dPayment, PlanRowsOfWalk(walk));
        }
        return str;
    }
};

PLANCHANGE Monthly(double dAmount, uint32_t ulFirst, uint32_t ulLast = 0) {
    return {PlanChangeKind::monthlyExtra, dAmount, ulFirst, ulLast, 0, false, 0, nullptr};
}

PLANCHANGE Yearly(double dAmount, uint8_t ucMonth, bool fFromYear = false,
                  uint16_t usFromYear = 0) {
    return {PlanChangeKind::yearlyExtra, dAmount, 0, 0, ucMonth, fFromYear, usFromYear, nullptr};
}

PLANCHANGE Lump(double dAmount, uint32_t ulPayment) {
    return {PlanChangeKind::lumpSum, dAmount, ulPayment, 0, 0, false, 0, nullptr};
}

PLANCHANGE NewRate(double dApr, uint32_t ulPayment, const char* pszApr) {
    return {PlanChangeKind::newRate, dApr, ulPayment, 0, 0, false, 0, pszApr};
}

// A plan on the command line and the same plan in-process.
struct PlanCase {
    const char* name;
    std::vector<std::string> args; // the loan and the changes, without --format
    INPROCESS plan;
};

void PrintTo(const PlanCase& c, std::ostream* pos) {
    *pos << c.name;
}

const INPROCESS kHouseLoan = {100000,          6, 360, 12, 1998, "6", {}, PlanKeep::payment,
                              PlanCents::table};

INPROCESS HousePlan(std::vector<PLANCHANGE> changes, PlanKeep keep = PlanKeep::payment,
                    PlanCents cents = PlanCents::table) {
    INPROCESS plan = kHouseLoan;
    plan.changes = std::move(changes);
    plan.keep = keep;
    plan.cents = cents;
    return plan;
}

// Every kind of change, both choices and both cents, and a start month other than December.
const std::vector<PlanCase> kPlans = {
    {"Extra100", Plus(kHouse, {"--extra", "100"}), HousePlan({Monthly(100, 1)})},
    {"Extra200From13To60", Plus(kHouse, {"--extra=200@13-60"}), HousePlan({Monthly(200, 13, 60)})},
    {"ExtraFrom25ToTheEnd", Plus(kHouse, {"--extra", "50@25"}), HousePlan({Monthly(50, 25)})},
    {"Lump10000At60KeepTerm", Plus(kHouse, {"--lump", "10000@60", "--keep-term"}),
     HousePlan({Lump(10000, 60)}, PlanKeep::endDate)},
    {"YearlyEveryDecemberFromMarch",
     {"--solve", "payment", "--principal", "100000", "--apr", "6", "--months", "360", "--start",
      "03/1999", "--yearly", "1000@12"},
     {100000, 6, 360, 3, 1999, "6", {Yearly(1000, 12)}, PlanKeep::payment, PlanCents::table}},
    {"YearlyEveryJuneFrom2005", Plus(kHouse, {"--yearly", "1000@06/2005"}),
     HousePlan({Yearly(1000, 6, true, 2005)})},
    {"Rate4From61", Plus(kHouse, {"--rate", "4@61"}), HousePlan({NewRate(4, 61, "4")})},
    // The rate the payment cannot carry is a plan when the payment follows it.
    {"Rate8From61KeepTerm", Plus(kHouse, {"--rate", "8@61", "--keep-term"}),
     HousePlan({NewRate(8, 61, "8")}, PlanKeep::endDate)},
    {"SeveralChangesInTheirOrder",
     Plus(kHouse, {"--lump", "5000@24", "--extra", "100@24-36", "--yearly", "250@12"}),
     HousePlan({Lump(5000, 24), Monthly(100, 24, 36), Yearly(250, 12)})},
    {"LenderCentsAlone", Plus(kHouse, {"--cents", "lender"}),
     HousePlan({}, PlanKeep::payment, PlanCents::lender)},
    // The APRs as typed: the loan's and the new one, a plus sign and blanks left out.
    {"LenderOddRatesKeepTerm",
     {"--solve", "payment", "--principal", "250000", "--apr", "+5.875", "--months", "300",
      "--start", "06/2010", "--rate", " 6.125 @61", "--extra", "150.55@1-120", "--keep-term",
      "--cents", "lender"},
     {250000,
      5.875,
      300,
      6,
      2010,
      "5.875",
      {NewRate(6.125, 61, "6.125"), Monthly(150.55, 1, 120)},
      PlanKeep::endDate,
      PlanCents::lender}},
    // An APR in exponent form: the plan takes the value's own shortest text.
    {"LenderRateInExponentForm", Plus(kHouse, {"--rate", "6125e-3@61", "--cents", "lender"}),
     HousePlan({NewRate(6.125, 61, nullptr)}, PlanKeep::payment, PlanCents::lender)},
};

// The runner of tamrix_calc_test.cpp, for the plan's own tests (a suite keeps to one fixture).
class TamrixCalcPlanRunTest : public TamrixCalcTest {};

class TamrixCalcPlanTest : public TamrixCalcTest, public testing::WithParamInterface<PlanCase> {};

// The rows on the command line are the plan's rows, byte for byte, in CSV and JSON.
TEST_P(TamrixCalcPlanTest, RowsAreThePlansRows) {
    const PlanCase& c = GetParam();
    for (const char* pszFormat : {"csv", "json"}) {
        SCOPED_TRACE(pszFormat);
        const RUN run = Run(Plus(c.args, {"--format", pszFormat}));
        ASSERT_EQ(run.iExit, 0) << run.strErr;
        EXPECT_EQ(run.strErr, "");
        EXPECT_EQ(run.strOut, c.plan.Output(pszFormat));
    }
}

// The text summary, column by column, and the JSON summary as python3 reads it, both give
// SummarizePlan's figures for the plan and for the loan (the plan without its changes).
TEST_P(TamrixCalcPlanTest, SummariesGiveSummarizePlansFigures) {
    const PlanCase& c = GetParam();
    const PLAN plan = c.plan.Plan();
    PLAN planLoan = plan;
    planLoan.cChanges = 0;
    const PLANSUMMARY sum = SummarizePlan(plan);
    const PLANSUMMARY sumLoan = SummarizePlan(planLoan);
    ASSERT_EQ(sum.outcome, PlanOutcome::ok);
    ASSERT_EQ(sumLoan.outcome, PlanOutcome::ok);
    ASSERT_EQ(sum.baselineOutcome, PlanOutcome::ok);
    char aszMonth[12][4];
    LoadMonths(aszMonth);
    auto Date = [&aszMonth](const PLANSUMMARY& s) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%s %4u", aszMonth[s.uLastMonth - 1],
                      static_cast<unsigned>(s.usLastYear));
        return std::string(sz);
    };
    const bool fKeepEnd = plan.keep == PlanKeep::endDate;

    // label | loan | plan, as the summary's lines give them.
    std::vector<std::vector<std::string>> expected = {
        {"", "Loan", "Plan"},
        {"Payments", std::to_string(sumLoan.ulPayments), std::to_string(sum.ulPayments)},
        {"Last payment date", Date(sumLoan), Date(sum)},
        {"Last payment", Amount(sumLoan.dLastPayment), Amount(sum.dLastPayment)},
        {"Total paid", Amount(sumLoan.dTotalPaid), Amount(sum.dTotalPaid)},
        {"Total interest", Amount(sumLoan.dTotalInterest), Amount(sum.dTotalInterest)},
        {"Interest saved", "", Amount(sum.dInterestSaved)},
    };
    if (fKeepEnd) {
        expected.push_back({"First changed payment", "",
                            sum.ulFirstChanged == 0 ? "none" : std::to_string(sum.ulFirstChanged)});
        expected.push_back({"Payment change", "", Amount(sum.dPaymentChange)});
    } else {
        expected.push_back({"Payments saved", "", std::to_string(sum.lPaymentsSaved)});
    }
    const RUN run = Run(Plus(c.args, {"--format", "summary"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::vector<std::string> lines = Lines(run.strOut);
    ASSERT_EQ(lines.size(), expected.size()) << run.strOut;
    auto Trim = [](std::string str) {
        str.erase(0, str.find_first_not_of(' '));
        str.erase(str.find_last_not_of(' ') + 1);
        return str;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A 22-character label and two 15-character columns, each after a blank.
        ASSERT_EQ(lines[i].size(), 22u + 1 + 15 + 1 + 15) << lines[i];
        EXPECT_EQ(Trim(lines[i].substr(0, 22)), expected[i][0]);
        EXPECT_EQ(Trim(lines[i].substr(23, 15)), expected[i][1]) << lines[i];
        EXPECT_EQ(Trim(lines[i].substr(39, 15)), expected[i][2]) << lines[i];
    }

    if (std::system("python3 -c '' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3 is missing";
    }
    // python3 reads the object and prints each figure as "key value", amounts to the cent.
    const char szDump[] = "import json, sys\n"
                          "doc = json.load(open(sys.argv[1]))\n"
                          "def show(key, v):\n"
                          "    if isinstance(v, bool) or v is None or isinstance(v, (int, str)):\n"
                          "        print(key, json.dumps(v))\n"
                          "    elif isinstance(v, float):\n"
                          "        print(key, '%.2f' % v)\n"
                          "    else:\n"
                          "        for k in sorted(v):\n"
                          "            show(key + '.' + k, v[k])\n"
                          "for k in sorted(doc):\n"
                          "    show(k, doc[k])\n";
    const fs::path pathScript = dir_ / "dump.py";
    std::ofstream(pathScript) << szDump;
    const fs::path pathJson = dir_ / "summary.json";
    const RUN runJson =
        Run(Plus(c.args, {"--format", "summary", "--json-summary", "-o", pathJson.string()}));
    ASSERT_EQ(runJson.iExit, 0) << runJson.strErr;
    const fs::path pathDump = dir_ / "dump.txt";
    const std::string strCommand =
        "python3 " + pathScript.string() + " " + pathJson.string() + " > " + pathDump.string();
    ASSERT_EQ(std::system(strCommand.c_str()), 0) << ReadFile(pathJson);

    std::vector<std::string> expectedJson;
    for (const auto& [pszKey, s] : {std::pair{"loan", sumLoan}, std::pair{"plan", sum}}) {
        const std::string strKey = pszKey;
        expectedJson.push_back(strKey + ".lastDate \"" + Date(s) + "\"");
        expectedJson.push_back(strKey + ".lastPayment " + Amount(s.dLastPayment));
        expectedJson.push_back(strKey + ".payments " + std::to_string(s.ulPayments));
        expectedJson.push_back(strKey + ".totalInterest " + Amount(s.dTotalInterest));
        expectedJson.push_back(strKey + ".totalPaid " + Amount(s.dTotalPaid));
    }
    expectedJson.push_back(std::string("cents \"") +
                           (plan.cents == PlanCents::lender ? "lender" : "table") + "\"");
    expectedJson.push_back("interestSaved " + Amount(sum.dInterestSaved));
    expectedJson.push_back(std::string("keepTerm ") + (fKeepEnd ? "true" : "false"));
    if (fKeepEnd) {
        expectedJson.push_back("firstChangedPayment " + (sum.ulFirstChanged == 0
                                                             ? std::string("null")
                                                             : std::to_string(sum.ulFirstChanged)));
        expectedJson.push_back("paymentChange " + Amount(sum.dPaymentChange));
    } else {
        expectedJson.push_back("paymentsSaved " + std::to_string(sum.lPaymentsSaved));
    }
    std::vector<std::string> dumped = Lines(ReadFile(pathDump));
    std::sort(dumped.begin(), dumped.end());
    std::sort(expectedJson.begin(), expectedJson.end());
    EXPECT_EQ(dumped, expectedJson) << ReadFile(pathJson);
}

INSTANTIATE_TEST_SUITE_P(Plans, TamrixCalcPlanTest, testing::ValuesIn(kPlans),
                         [](const testing::TestParamInfo<PlanCase>& param) {
                             return std::string(param.param.name);
                         });

// The worked example of the manual: 100000 at 6 % over 360 months with 100 more every month.
// The CSV names its two added columns, ends at 0.00 and has as many rows and as much interest
// as SummarizePlan gives for the same plan.
TEST_F(TamrixCalcPlanRunTest, ExtraEveryMonthCsvAgreesWithTheSummary) {
    const RUN run = Run(Plus(kHouse, {"--extra", "100", "--format", "csv"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::vector<std::string> lines = Lines(run.strOut);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Date,Principal,Interest,Rem. Principal,Total Interest,extra,payment");
    for (const std::string& strLine : lines) {
        ASSERT_EQ(Fields(strLine).size(), 7u) << strLine;
    }
    const PLANSUMMARY sum = SummarizePlan(HousePlan({Monthly(100, 1)}).Plan());
    ASSERT_EQ(sum.outcome, PlanOutcome::ok);
    const std::vector<std::string> last = Fields(lines.back());
    EXPECT_EQ(lines.size() - 1, sum.ulPayments);
    EXPECT_EQ(last[3], "0.00");
    EXPECT_EQ(last[4], Amount(sum.dTotalInterest));
    EXPECT_LT(sum.ulPayments, 360u);
    // Every row but the last pays the extra in full.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        ASSERT_EQ(Fields(lines[i])[5], "100.00") << lines[i];
    }
}

// Without changes the schedule's output stays as it is, whatever else is said of the plan:
// --cents table and --keep-term alone make no plan.
TEST_F(TamrixCalcPlanRunTest, NoChangesLeaveTheScheduleAsItIs) {
    const std::vector<std::vector<std::string>> aNoPlan = {
        {"--cents", "table"}, {"--keep-term"}, {"--keep-term", "--cents=table"}};
    for (const char* pszFormat : {"text", "csv", "json"}) {
        const RUN runLoan = Run(Plus(kHouse, {"--format", pszFormat}));
        ASSERT_EQ(runLoan.iExit, 0);
        for (const std::vector<std::string>& options : aNoPlan) {
            SCOPED_TRACE(std::string(pszFormat) + " " + options[0]);
            const RUN run = Run(Plus(Plus(kHouse, {"--format", pszFormat}), options));
            EXPECT_EQ(run.iExit, 0) << run.strErr;
            EXPECT_EQ(run.strOut, runLoan.strOut);
        }
    }
}

// An extra of 0 is a change: the output is a plan, with its two columns, and its rows are
// the schedule's rows with nothing paid extra and nothing saved.
TEST_F(TamrixCalcPlanRunTest, ExtraOfZeroIsAPlanOfTheSchedulesRows) {
    const RUN runLoan = Run(Plus(kHouse, {"--format", "csv"}));
    const RUN run = Run(Plus(kHouse, {"--extra", "0", "--format", "csv"}));
    ASSERT_EQ(runLoan.iExit, 0);
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::vector<std::string> linesLoan = Lines(runLoan.strOut);
    const std::vector<std::string> lines = Lines(run.strOut);
    ASSERT_EQ(lines.size(), linesLoan.size());
    EXPECT_EQ(lines[0], linesLoan[0] + ",extra,payment");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t ichExtra = lines[i].rfind(',', lines[i].rfind(',') - 1);
        ASSERT_NE(ichExtra, std::string::npos);
        EXPECT_EQ(lines[i].substr(0, ichExtra), linesLoan[i]);
        EXPECT_EQ(Fields(lines[i])[5], "0.00") << lines[i];
    }
    const RUN runSummary = Run(Plus(kHouse, {"--extra", "0", "--format", "summary"}));
    ASSERT_EQ(runSummary.iExit, 0);
    const std::vector<std::string> linesSummary = Lines(runSummary.strOut);
    ASSERT_EQ(linesSummary.size(), 8u);
    EXPECT_EQ(linesSummary[6].substr(39), std::string(15 - 4, ' ') + "0.00");
    EXPECT_EQ(linesSummary[7].substr(39), std::string(15 - 1, ' ') + "0");
}

// --format summary without changes is the loan beside itself, the same summary as an extra
// of 0 gives.
TEST_F(TamrixCalcPlanRunTest, SummaryWithoutChangesIsTheLoanBesideItself) {
    const RUN run = Run(Plus(kHouse, {"--format", "summary"}));
    const RUN runZero = Run(Plus(kHouse, {"--extra", "0", "--format", "summary"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(run.strOut, runZero.strOut);
    for (const std::string& strLine : Lines(run.strOut)) {
        if (strLine.find("saved") == std::string::npos && !strLine.empty() && strLine[0] != ' ') {
            EXPECT_EQ(strLine.substr(23, 15), strLine.substr(39, 15)) << strLine;
        }
    }
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    unsigned idMessage;
    const char* pszChange; // the change named as at fault, or null for none
};

void PrintTo(const RefusalCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcRefusalTest : public TamrixCalcTest,
                              public testing::WithParamInterface<RefusalCase> {};

// A refused plan exits 8 with the string table's message and the change at fault, and
// writes nothing: no file at -o.
TEST_P(TamrixCalcRefusalTest, ExitsWithTheMessageAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const fs::path path = dir_ / "plan.csv";
    const RUN run = Run(Plus(c.args, {"-o", path.string()}));
    EXPECT_EQ(run.iExit, 8);
    std::string strExpected = std::string(TamrixStringText(c.idMessage)) + "\n";
    if (c.pszChange != nullptr) {
        strExpected += std::string("tamrix-calc: the change at fault: ") + c.pszChange + "\n";
    }
    EXPECT_EQ(run.strErr, strExpected);
    EXPECT_EQ(run.strOut, "");
    EXPECT_FALSE(fs::exists(path));
}

std::vector<std::string> HouseCsv(const std::vector<std::string>& changes) {
    return Plus(Plus(kHouse, {"--format", "csv"}), changes);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TamrixCalcRefusalTest,
    testing::Values(
        RefusalCase{"NegativeExtra", HouseCsv({"--extra", "-5"}), IDS_MSG_PLAN_NEGATIVE,
                    "--extra -5"},
        RefusalCase{"NegativeLump", HouseCsv({"--lump", "-0.01@3"}), IDS_MSG_PLAN_NEGATIVE,
                    "--lump -0.01@3"},
        RefusalCase{"NegativeYearly", HouseCsv({"--yearly=-1@5"}), IDS_MSG_PLAN_NEGATIVE,
                    "--yearly -1@5"},
        RefusalCase{"LumpAfterTheLastPayment", HouseCsv({"--lump", "100@361"}),
                    IDS_MSG_PLAN_AFTEREND, "--lump 100@361"},
        RefusalCase{"ExtraEndingAfterTheLastPayment", HouseCsv({"--extra", "100@1-361"}),
                    IDS_MSG_PLAN_AFTEREND, "--extra 100@1-361"},
        RefusalCase{"RateAfterTheLastPayment", HouseCsv({"--rate", "4@361"}), IDS_MSG_PLAN_AFTEREND,
                    "--rate 4@361"},
        // The last payment is December 2028: no June from 2029 on falls within the loan.
        RefusalCase{"YearlyFromAfterTheLastPayment", HouseCsv({"--yearly", "100@6/2029"}),
                    IDS_MSG_PLAN_AFTEREND, "--yearly 100@6/2029"},
        // The refusals are checked in their order, whatever the order of the changes.
        RefusalCase{"NegativeBeforeAfterTheEnd",
                    HouseCsv({"--lump", "100@400", "--extra", "100", "--extra", "-1"}),
                    IDS_MSG_PLAN_NEGATIVE, "--extra -1"},
        RefusalCase{"TwoRatesOnOnePayment",
                    HouseCsv({"--rate", "4@61", "--lump", "10@61", "--rate", "5@61"}),
                    IDS_MSG_PLAN_TWORATES, "--rate 5@61"},
        RefusalCase{"RateThePaymentCannotCarry", HouseCsv({"--extra", "10", "--rate", "8@61"}),
                    IDS_MSG_PLAN_PAYLOW, "--rate 8@61"},
        RefusalCase{"RateAtMinus1200", HouseCsv({"--rate", "-1200@5"}), IDS_MSG_PLAN_RATELOW,
                    "--rate -1200@5"},
        // A higher rate on the longest loan: not repaid within 65535 payments.
        RefusalCase{"NotClearedIn65535Rows",
                    {"--solve", "payment", "--principal", "100000", "--apr", "0.001", "--months",
                     "65535", "--format", "summary", "--rate", "0.002@2"},
                    IDS_MSG_PLAN_TOOMANYROWS,
                    "--rate 0.002@2"},
        RefusalCase{"LumpBeyondTheLendersCents",
                    HouseCsv({"--lump", "1e300@3", "--cents", "lender"}), IDS_MSG_PLAN_NOTFINITE,
                    "--lump 1e300@3"},
        // The loan alone is refused: no change is at fault.
        RefusalCase{"PrincipalBeyondTheLendersCents",
                    {"--solve", "payment", "--principal", "1e20", "--apr", "6", "--months", "360",
                     "--format", "json", "--cents", "lender"},
                    IDS_MSG_PLAN_NOTFINITE,
                    nullptr},
        RefusalCase{"NewAprOfTooManyDigits",
                    HouseCsv({"--rate", "6.1234567890123456789@3", "--cents", "lender"}),
                    IDS_MSG_PLAN_APRDIGITS, "--rate 6.1234567890123456789@3"},
        RefusalCase{"LoanAprOfTooManyDigits",
                    {"--solve", "payment", "--principal", "100000", "--apr",
                     "6.0000000000000000001", "--months", "360", "--format", "summary", "--cents",
                     "lender"},
                    IDS_MSG_PLAN_APRDIGITS,
                    nullptr},
        // No principal: no payments, so nothing to plan, not even the summary.
        RefusalCase{"LoanOfNoPayments",
                    {"--solve", "months", "--principal", "0", "--apr", "6", "--payment", "100",
                     "--format", "summary"},
                    IDS_MSG_PLAN_NOPAYMENTS,
                    nullptr}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

} // namespace

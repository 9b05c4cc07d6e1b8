// The What If plan: figures against the independent reference script, a plan without changes
// against the schedule (rows, CSV and JSON), the lender's cents adding up, the walk in blocks,
// and the plans that are refused.
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "calc/loan_dates.h"
#include "calc/schedule_export.h"
#include "calc/what_if.h"
#include "calc/what_if_export.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kTitles[5] = {"Date", "Principal", "Interest", "Rem. Principal",
                                "Total Interest"};

const char* const kOutcomeNames[] = {"ok",
                                     "malformed",
                                     "negativeAmount",
                                     "changeAfterEnd",
                                     "twoRatesOnOnePayment",
                                     "paymentTooLow",
                                     "tooManyRows",
                                     "notFinite"};

} // namespace

// Found by gtest through the enum's namespace, the global one.
void PrintTo(PlanOutcome outcome, std::ostream* pos) {
    *pos << kOutcomeNames[static_cast<int>(outcome)];
}

namespace {

// A source over rows held in memory, handed on in place; rows must outlive it.
PlanRowSource PlanRowsOf(const std::vector<PLANROW>& rows) {
    return [&rows, iNext = std::size_t{0}](const PLANROW** paRows, std::size_t cMax) mutable {
        const std::size_t cRows = std::min(cMax, rows.size() - iNext);
        *paRows = rows.data() + iNext;
        iNext += cRows;
        return cRows;
    };
}

PLANCHANGE Monthly(double dAmount, uint32_t ulFirst, uint32_t ulLast = 0) {
    return {PlanChangeKind::monthlyExtra, dAmount, ulFirst, ulLast, 0, false, 0, nullptr};
}

PLANCHANGE Yearly(double dAmount, uint8_t ucMonth) {
    return {PlanChangeKind::yearlyExtra, dAmount, 0, 0, ucMonth, false, 0, nullptr};
}

PLANCHANGE YearlyFrom(double dAmount, uint8_t ucMonth, uint16_t usFromYear) {
    return {PlanChangeKind::yearlyExtra, dAmount, 0, 0, ucMonth, true, usFromYear, nullptr};
}

PLANCHANGE Lump(double dAmount, uint32_t ulPayment) {
    return {PlanChangeKind::lumpSum, dAmount, ulPayment, 0, 0, false, 0, nullptr};
}

PLANCHANGE NewRate(const char* pszApr, uint32_t ulPayment) {
    return {
        PlanChangeKind::newRate, std::strtod(pszApr, nullptr), ulPayment, 0, 0, false, 0, pszApr};
}

// A loan as the main dialog has SolveLoan compute its payment. pszApr, when given, is the
// APR's text for the lender's cents.
struct LOANINPUT {
    double dPrincipal;
    double dApr;
    double dMonths;
    uint8_t ucStartMonth;
    uint16_t usStartYear;
    const char* pszApr;
    LOANTERMS terms;
    uint8_t ucStartDay;
};

const LOANINPUT kHouse = {100000, 6, 360, 12, 1998, nullptr, LOAN_TERMS_MONTHLY, 1};

LOANTERMS Terms(uint16_t usPerYear, bool fAtStart, uint32_t ulInterestOnly, double dBalloon) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPerYear;
    terms.fAtStart = fAtStart;
    terms.ulInterestOnly = ulInterestOnly;
    terms.dBalloon = dBalloon;
    return terms;
}

// The loans under terms of what_if_reference.py.
const LOANINPUT kBiweekly = {100000, 6, 780, 12, 1998, nullptr, Terms(26, false, 0, 0), 15};
const LOANINPUT kBiweeklyText = {100000, 6, 780, 12, 1998, "6", Terms(26, false, 0, 0), 15};
const LOANINPUT kAtStartBalloon = {200000, 6, 84, 12, 1998, nullptr, Terms(12, true, 0, 150000), 1};
const LOANINPUT kInterestOnly = {100000, 6, 360, 12, 1998, nullptr, Terms(12, false, 60, 0), 1};
const LOANINPUT kQuarterlyBalloon = {100000, 5.5, 40, 1, 2000, "5.5", Terms(4, false, 0, 20000),
                                     31};

PLANLOAN LoanOf(const LOANRESULT& res, const LOANINPUT& in) {
    return {res.dPrincipal,  res.dApr,       res.dRate, res.dPayment, res.dMonths,
            in.ucStartMonth, in.usStartYear, in.pszApr, in.terms,     in.ucStartDay};
}

PLANLOAN SolvedLoan(const LOANINPUT& in) {
    const LOANRESULT res =
        SolveLoan(in.dPrincipal, in.dApr, in.dMonths, 0, LOAN_TARGET_PAYMENT, in.terms);
    EXPECT_EQ(res.outcome, LoanOutcome::computed);
    return LoanOf(res, in);
}

std::string Amount(double d) {
    char sz[32];
    FormatAmount(d, sz, sizeof sz);
    return sz;
}

// ---- figures against the reference script ----------------------------------------------

struct FigureCase {
    const char* name;
    LOANINPUT loan;
    std::vector<PLANCHANGE> changes;
    PlanKeep keep;
    PlanCents cents;
    // The figures as what_if_reference.py prints them after the name: last date | payments |
    // total interest | interest saved | last payment | total paid | first changed payment |
    // its change.
    const char* pszFigures;
};

FigureCase Figures(const char* name, const LOANINPUT& loan, std::vector<PLANCHANGE> changes,
                   PlanKeep keep, PlanCents cents, const char* pszFigures) {
    return {name, loan, std::move(changes), keep, cents, pszFigures};
}

void PrintTo(const FigureCase& c, std::ostream* pos) {
    *pos << c.name;
}

std::string ExpectedLine(const FigureCase& c) {
    return std::string(c.name) + "|" + c.pszFigures;
}

const PlanKeep kSooner = PlanKeep::payment;
const PlanKeep kKeepEnd = PlanKeep::endDate;
const PlanCents kTable = PlanCents::table;
const PlanCents kLender = PlanCents::lender;

// The plans of what_if_reference.py, in its order and with its names.
const std::vector<FigureCase> kFigureCases = {
    Figures("Extra100EveryMonth", kHouse, {Monthly(100, 1)}, kSooner, kTable,
            "Dec 2019|252|75937.94|39900.25|350.75|175937.94|0|0.00"),
    Figures("Extra200From13To60", kHouse, {Monthly(200, 13, 60)}, kSooner, kTable,
            "May 2023|293|84744.36|31093.83|75.61|184744.36|0|0.00"),
    Figures("Lump10000At60Sooner", kHouse, {Lump(10000, 60)}, kSooner, kTable,
            "Sep 2023|297|87788.40|28049.79|321.45|187788.40|0|0.00"),
    Figures("Lump10000At60KeepEnd", kHouse, {Lump(10000, 60)}, kKeepEnd, kTable,
            "Dec 2028|360|106509.15|9329.04|535.12|206509.15|61|-64.43"),
    // Payments from April 1999; the first December extra is with payment 9.
    Figures("Extra1000EveryDecemberFromMarch", {100000, 6, 360, 3, 1999, nullptr},
            {Yearly(1000, 12)}, kSooner, kTable,
            "May 2021|266|80959.92|34878.27|79.03|180959.92|0|0.00"),
    Figures("Extra1000EveryJuneFrom2005", kHouse, {YearlyFrom(1000, 6, 2005)}, kSooner, kTable,
            "Jun 2023|294|94562.72|21275.47|894.42|194562.72|0|0.00"),
    Figures("Rate4From61Sooner", kHouse, {NewRate("4", 61)}, kSooner, kTable,
            "Mar 2022|279|67218.90|48619.29|543.85|167218.90|0|0.00"),
    Figures("Rate8From61KeepEnd", kHouse, {NewRate("8", 61)}, kKeepEnd, kTable,
            "Dec 2028|360|151435.62|-35597.43|718.21|251435.62|61|118.66"),
    // Payment 24 is December 2000: a lump sum, the first monthly extra and a yearly one.
    Figures("ThreeExtrasOnPayment24", kHouse,
            {Lump(5000, 24), Monthly(100, 24, 36), Yearly(250, 12)}, kSooner, kTable,
            "Dec 2022|288|84789.96|31048.23|668.96|184789.96|0|0.00"),
    // The new rate's payment first, then the lump sum's over the months left.
    Figures("RateAndLumpOnPayment24KeepEnd", kHouse, {NewRate("5", 24), Lump(5000, 24)}, kKeepEnd,
            kTable, "Dec 2028|360|91281.36|24556.83|511.76|191281.36|24|-60.11"),
    Figures("ZeroRateLumpKeepEnd", {12000, 0, 12, 12, 1998, nullptr}, {Lump(3000, 3)}, kKeepEnd,
            kTable, "Dec 1999|12|0.00|0.00|666.67|12000.00|4|-333.33"),
    Figures("LenderNoChanges", kHouse, {}, kSooner, kLender,
            "Dec 2028|360|115838.45|0.00|600.00|215838.45|0|0.00"),
    Figures("LenderExtra100EveryMonth", kHouse, {Monthly(100, 1)}, kSooner, kLender,
            "Dec 2019|252|75938.04|39900.41|350.99|175938.04|0|0.00"),
    Figures("LenderLump10000At60KeepEnd", kHouse, {Lump(10000, 60)}, kKeepEnd, kLender,
            "Dec 2028|360|106509.16|9329.29|535.28|206509.16|61|-64.43"),
    Figures("LenderRate6125From61KeepEnd", kHouse, {NewRate("6.125", 61)}, kKeepEnd, kLender,
            "Dec 2028|360|117977.82|-2139.37|607.50|217977.82|61|7.13"),
    Figures("LenderRate4From61Sooner", kHouse, {NewRate("4", 61)}, kSooner, kLender,
            "Mar 2022|279|67218.93|48619.52|544.03|167218.93|0|0.00"),
    // The rate rise from payment 29 leaves the payment below the month's interest and the
    // balance grows, until the lump sum of payment 76 brings it back within the payment's reach.
    Figures("RateRiseCarriedUntilALumpSum", {100000, 4.25, 360, 12, 1998, nullptr},
            {NewRate("6.25", 29), Lump(20000, 76)}, kSooner, kTable,
            "Nov 2031|395|113974.13|-36875.77|149.81|213974.13|0|0.00"),
    Figures("LenderRateRiseCarriedUntilALumpSum", {100000, 4.25, 360, 12, 1998, "4.25"},
            {NewRate("6.25", 29), Lump(20000, 76)}, kSooner, kLender,
            "Nov 2031|395|113973.95|-36875.68|149.59|213973.95|0|0.00"),
    Figures("LenderOddAprExtrasKeepEnd", {250000, 5.875, 300, 6, 2010, "5.875"},
            {Monthly(150.55, 1, 120), Yearly(2000, 1)}, kKeepEnd, kLender,
            "Jun 2035|300|193562.40|33947.42|379.19|443562.40|2|-0.96"),
    // Loan terms. Biweekly from 15 Dec 1998: an extra with every payment; a yearly extra on
    // the first payment dated in December only; a rate rise re-amortized over the payments left.
    Figures("BiweeklyExtra50EveryPayment", kBiweekly, {Monthly(50, 1)}, kSooner, kTable,
            "07 May 2019|532|73742.13|41992.61|326.56|173742.13|0|0.00"),
    Figures("BiweeklyExtra1000EveryDecember", kBiweekly, {Yearly(1000, 12)}, kSooner, kTable,
            "22 Sep 2020|568|78837.57|36897.17|15.01|178837.57|0|0.00"),
    Figures("BiweeklyRate7From131KeepEnd", kBiweekly, {NewRate("7", 131)}, kKeepEnd, kTable,
            "07 Nov 2028|780|133168.23|-17433.49|303.40|233168.23|131|26.82"),
    Figures("LenderBiweeklyLump5000At100", kBiweeklyText, {Lump(5000, 100)}, kSooner, kLender,
            "28 Oct 2025|701|98860.63|16878.61|254.63|198860.63|0|0.00"),
    // Paid at the start of each month, 84 payments and a balloon of 150000 a month after them.
    Figures("AtStartBalloonNoChanges", kAtStartBalloon, {}, kSooner, kTable,
            "Dec 2005|85|73737.24|0.00|150000.00|273737.24|0|0.00"),
    Figures("AtStartBalloonLump10000At24KeepEnd", kAtStartBalloon, {Lump(10000, 24)}, kKeepEnd,
            kTable, "Dec 2005|85|72137.56|1599.68|150000.00|272137.56|25|-193.33"),
    Figures("AtStartBalloonRate7From37KeepEnd", kAtStartBalloon, {NewRate("7", 37)}, kKeepEnd,
            kTable, "Dec 2005|85|80500.02|-6762.78|150000.00|280500.02|37|140.89"),
    Figures("AtStartBalloonRate8From37Sooner", kAtStartBalloon, {NewRate("8", 37)}, kSooner, kTable,
            "Dec 2005|85|89725.75|-15988.51|165988.51|289725.75|0|0.00"),
    Figures("LenderAtStartBalloonExtra100", kAtStartBalloon, {Monthly(100, 1)}, kSooner, kLender,
            "Dec 2005|85|71677.87|2059.39|139540.83|271677.87|0|0.00"),
    // Sixty interest-only payments first: a rate change among them keeps the rest of them.
    Figures("InterestOnlyRate5From25KeepEnd", kInterestOnly, {NewRate("5", 25)}, kKeepEnd, kTable,
            "Dec 2028|360|102377.01|20913.41|584.59|202377.01|25|-59.71"),
    Figures("InterestOnlyExtra200From1To60", kInterestOnly, {Monthly(200, 1, 60)}, kSooner, kTable,
            "Mar 2023|291|88605.12|34685.30|185.80|188605.12|0|0.00"),
    Figures("LenderInterestOnlyRate7From25KeepEnd", kInterestOnly, {NewRate("7", 25)}, kKeepEnd,
            kLender, "Dec 2028|360|145032.96|-21742.07|705.86|245032.96|25|62.48"),
    Figures("LenderQuarterlyBalloonAtEndExtra1000", kQuarterlyBalloon, {Yearly(1000, 4)}, kSooner,
            kLender, "31 Jan 2010|40|32055.96|3485.86|9402.90|132055.96|0|0.00"),
};

PLAN MakePlan(const PLANLOAN& loan, const std::vector<PLANCHANGE>& changes, PlanKeep keep,
              PlanCents cents) {
    return {loan, changes.data(), changes.size(), keep, cents};
}

// A row's seven texts, to compare rows whole.
std::vector<std::string> TextsOf(const PLANROW& row) {
    return {row.szDate,          row.szPrincipal, row.szInterest, row.szRemaining,
            row.szTotalInterest, row.szExtra,     row.szPayment};
}

std::vector<PLANROW> PlanRows(const PLAN& plan) {
    PLANWALK walk;
    EXPECT_EQ(StartPlanWalk(&walk, &plan, kMonths), PlanOutcome::ok);
    std::vector<PLANROW> rows(walk.cRowsLeft);
    EXPECT_EQ(NextPlanRows(&walk, rows.data(), rows.size()), rows.size());
    EXPECT_EQ(NextPlanRows(&walk, rows.data(), rows.size()), 0u);
    return rows;
}

class PlanFigureTest : public testing::TestWithParam<FigureCase> {};

// The summary gives the reference figures, and the rows agree with it: as many, the last
// dated as it says, the same total interest and nothing left owed.
TEST_P(PlanFigureTest, SummaryAndRowsGiveTheReferenceFigures) {
    const FigureCase& c = GetParam();
    const PLAN plan = MakePlan(SolvedLoan(c.loan), c.changes, c.keep, c.cents);
    ASSERT_EQ(ValidatePlan(plan), PlanOutcome::ok);
    const PLANSUMMARY sum = SummarizePlan(plan);
    ASSERT_EQ(sum.outcome, PlanOutcome::ok);
    ASSERT_EQ(sum.baselineOutcome, PlanOutcome::ok);
    char szDate[12];
    FormatLoanDate({sum.usLastYear, static_cast<uint8_t>(sum.uLastMonth), sum.ucLastDay}, kMonths,
                   c.loan.terms, szDate);
    std::ostringstream os;
    os << c.name << '|' << szDate << '|' << sum.ulPayments << '|' << Amount(sum.dTotalInterest)
       << '|' << Amount(sum.dInterestSaved) << '|' << Amount(sum.dLastPayment) << '|'
       << Amount(sum.dTotalPaid) << '|' << sum.ulFirstChanged << '|' << Amount(sum.dPaymentChange);
    EXPECT_EQ(os.str(), ExpectedLine(c));

    const std::vector<PLANROW> rows = PlanRows(plan);
    ASSERT_EQ(rows.size(), sum.ulPayments);
    EXPECT_STREQ(rows.back().szDate, szDate);
    EXPECT_EQ(rows.back().szTotalInterest, Amount(sum.dTotalInterest));
    EXPECT_STREQ(rows.back().szRemaining, "0.00");

    // The one pass with rows gives the same figures against the loan walked once beforehand,
    // and rows whose texts are the streamed rows, byte for byte.
    const PLANSUMMARY sumLoan = SummarizeLoan(plan);
    std::vector<PLANPAYMENT> aPay;
    const PLANSUMMARY sumOnce = WalkPlan(plan, &sumLoan, &aPay);
    EXPECT_EQ(sumOnce.ulPayments, sum.ulPayments);
    EXPECT_EQ(sumOnce.dTotalInterest, sum.dTotalInterest);
    EXPECT_EQ(sumOnce.dInterestSaved, sum.dInterestSaved);
    EXPECT_EQ(sumOnce.lPaymentsSaved, sum.lPaymentsSaved);
    EXPECT_EQ(sumOnce.dTotalPaid, sum.dTotalPaid);
    EXPECT_EQ(sumOnce.dLastPayment, sum.dLastPayment);
    ASSERT_EQ(aPay.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PLANROW row;
        FormatPlanRow(aPay[i], c.cents, kMonths, plan.loan.terms, &row);
        ASSERT_EQ(TextsOf(row), TextsOf(rows[i])) << "row " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanFigureTest, testing::ValuesIn(kFigureCases),
                         [](const testing::TestParamInfo<FigureCase>& param) {
                             return std::string(param.param.name);
                         });

// The table above holds what the reference script prints, line for line.
TEST(WhatIfReference, ScriptPrintsTheTablesFigures) {
    const std::string strCommand =
        "python3 " TAMRIX_SOURCE_DIR "/tests/calc/what_if_reference.py 2>&1";
    FILE* const pfile = ::popen(strCommand.c_str(), "r");
    ASSERT_NE(pfile, nullptr);
    std::string strOut;
    char achBuf[4096];
    for (std::size_t cb; (cb = std::fread(achBuf, 1, sizeof achBuf, pfile)) != 0;) {
        strOut.append(achBuf, cb);
    }
    ASSERT_EQ(::pclose(pfile), 0) << strOut;
    std::string strWant;
    for (const FigureCase& c : kFigureCases) {
        strWant += ExpectedLine(c) + "\n";
    }
    EXPECT_EQ(strOut, strWant);
}

// ---- no changes: the schedule's own rows and bytes --------------------------------------

struct PIECES {
    std::vector<std::string> a;
    FileSink Sink() {
        return [this](const char* pch, std::size_t cb) {
            a.emplace_back(pch, cb);
            return true;
        };
    }
    std::string Joined() const {
        std::string str;
        for (const std::string& strPiece : a) {
            str += strPiece;
        }
        return str;
    }
};

std::vector<std::string> Lines(const std::string& str) {
    std::vector<std::string> lines;
    std::istringstream in(str);
    for (std::string strLine; std::getline(in, strLine);) {
        lines.push_back(strLine);
    }
    return lines;
}

struct NoChangeCase {
    const char* name;
    double dPrincipal, dApr, dMonths, dPayment;
    LoanTarget sTarget;
};

void PrintTo(const NoChangeCase& c, std::ostream* pos) {
    *pos << c.name;
}

class PlanNoChangeTest : public testing::TestWithParam<NoChangeCase> {};

// Without changes, in table cents, the plan is the schedule: every row's five texts, the CSV
// and the JSON, with the two columns added; the extra is never paid and the payment is the
// schedule's principal part plus interest.
TEST_P(PlanNoChangeTest, RowsAndExportsAreTheSchedules) {
    const NoChangeCase& c = GetParam();
    const LOANRESULT res = SolveLoan(c.dPrincipal, c.dApr, c.dMonths, c.dPayment, c.sTarget);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    std::vector<SCHEDULEROW> rowsTable;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998, kMonths,
                  rowsTable);
    const PLAN plan = {{res.dPrincipal, res.dApr, res.dRate, res.dPayment, res.dMonths, 12, 1998,
                        nullptr, LOAN_TERMS_MONTHLY, 1},
                       nullptr,
                       0,
                       PlanKeep::payment,
                       PlanCents::table};
    const std::vector<PLANROW> rows = PlanRows(plan);
    ASSERT_EQ(rows.size(), rowsTable.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const PLANROW& row = rows[i];
        const SCHEDULEROW& rowTable = rowsTable[i];
        EXPECT_STREQ(row.szDate, rowTable.szDate);
        EXPECT_STREQ(row.szPrincipal, rowTable.szPrincipal);
        EXPECT_STREQ(row.szInterest, rowTable.szInterest);
        EXPECT_STREQ(row.szRemaining, rowTable.szRemaining);
        EXPECT_STREQ(row.szTotalInterest, rowTable.szTotalInterest);
        EXPECT_STREQ(row.szExtra, "0.00");
        const double dParts =
            std::strtod(rowTable.szPrincipal, nullptr) + std::strtod(rowTable.szInterest, nullptr);
        EXPECT_NEAR(std::strtod(row.szPayment, nullptr), dParts, 0.011);
    }

    // CSV: each line is the schedule's line, then the extra and the payment.
    PIECES csvTable;
    PIECES csvPlan;
    SCHEDULEWALK walkTable;
    StartScheduleWalk(&walkTable, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 12, 1998,
                      kMonths);
    ASSERT_TRUE(StreamScheduleCsv(csvTable.Sink(), kTitles, ScheduleRowsOfWalk(walkTable)));
    PLANWALK walk;
    ASSERT_EQ(StartPlanWalk(&walk, &plan, kMonths), PlanOutcome::ok);
    ASSERT_TRUE(StreamPlanCsv(csvPlan.Sink(), kTitles, PlanRowsOfWalk(walk)));
    const std::vector<std::string> linesTable = Lines(csvTable.Joined());
    const std::vector<std::string> linesPlan = Lines(csvPlan.Joined());
    ASSERT_EQ(linesPlan.size(), rows.size() + 1);
    ASSERT_EQ(linesTable.size(), linesPlan.size());
    EXPECT_EQ(linesPlan[0], linesTable[0] + ",extra,payment");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(linesPlan[i + 1],
                  linesTable[i + 1] + "," + rows[i].szExtra + "," + rows[i].szPayment)
            << "row " << i + 1;
    }

    // JSON: each row's object is the schedule's with the two fields before its brace.
    PIECES jsonTable;
    PIECES jsonPlan;
    ASSERT_TRUE(StreamScheduleJson(jsonTable.Sink(), res.dPrincipal, res.dApr, res.dMonths,
                                   res.dPayment, ScheduleRowsOf(rowsTable)));
    ASSERT_TRUE(StreamPlanJson(jsonPlan.Sink(), res.dPrincipal, res.dApr, res.dMonths, res.dPayment,
                               PlanRowsOf(rows)));
    std::string strWant = jsonTable.Joined();
    std::size_t ibSearch = strWant.find("\"rows\"");
    for (const PLANROW& row : rows) {
        const std::size_t ibBrace = strWant.find('}', ibSearch);
        ASSERT_NE(ibBrace, std::string::npos);
        const std::string strFields =
            std::string(", \"extra\": ") + row.szExtra + ", \"payment\": " + row.szPayment;
        strWant.insert(ibBrace, strFields);
        ibSearch = ibBrace + strFields.size() + 1;
    }
    EXPECT_EQ(jsonPlan.Joined(), strWant);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, PlanNoChangeTest,
    testing::Values(NoChangeCase{"ThirtyYearsAtSix", 100000, 6, 360, 0, LOAN_TARGET_PAYMENT},
                    NoChangeCase{"TwentyFiveYearsAtFourAndAHalf", 250000, 4.5, 300, 0,
                                 LOAN_TARGET_PAYMENT},
                    // A rounded payment leaves a small last row after payment 360.
                    NoChangeCase{"RoundedPaymentMonths", 100000, 6, 0, 599.55, LOAN_TARGET_MONTHS},
                    NoChangeCase{"ZeroRate", 12000, 0, 12, 0, LOAN_TARGET_PAYMENT},
                    NoChangeCase{"TwoMonths", 1000, 12, 2, 0, LOAN_TARGET_PAYMENT}),
    [](const testing::TestParamInfo<NoChangeCase>& param) {
        return std::string(param.param.name);
    });

// Terms drawn at random: every frequency and compounding, either timing, and at times an
// accelerated loan, interest-only payments or a balloon; one loan in four keeps the defaults.
LOANTERMS RandomTerms(const std::function<uint64_t(uint64_t)>& next, double dPrincipal,
                      double dMonths) {
    static const uint16_t ausCompounding[] = {LOAN_COMPOUND_PAYMENT,    LOAN_COMPOUND_ANNUAL,
                                              LOAN_COMPOUND_SEMIANNUAL, LOAN_COMPOUND_QUARTERLY,
                                              LOAN_COMPOUND_MONTHLY,    LOAN_COMPOUND_DAILY,
                                              LOAN_COMPOUND_CONTINUOUS};
    LOANTERMS terms;
    if (next(4) == 0) {
        return terms;
    }
    terms.usPaymentsPerYear = kLoanFrequencies[next(7)];
    terms.usCompounding = ausCompounding[next(7)];
    terms.fAtStart = next(2) == 0;
    if (LoanCanAccelerate(terms.usPaymentsPerYear) && next(3) == 0) {
        terms.fAccelerated = true;
        return terms;
    }
    if (next(3) == 0 && dMonths >= 3) {
        terms.ulInterestOnly = static_cast<uint32_t>(1 + next(static_cast<uint64_t>(dMonths) / 3));
    }
    if (next(3) == 0) {
        terms.dBalloon = std::round(dPrincipal * static_cast<double>(next(60)) / 100 * 100) / 100;
    }
    return terms;
}

// Random loans under random terms, each solved for one of its four quantities, walked as plans
// without changes: every row the plan walk makes is the schedule's row, text for text (dates
// by day where the terms show them), and the plan ends where the schedule's balance first
// shows 0.00 (for a computed loan, its last row: the balloon's row, the payoff of an
// accelerated loan).
TEST(PlanNoChange, RandomLoansGiveTheSchedulesRows) {
    uint64_t ullState = 0x9e3779b97f4a7c15ull;
    const std::function<uint64_t(uint64_t)> next = [&ullState](uint64_t ullRange) {
        // a 64-bit linear congruential draw
        ullState = ullState * 6364136223846793005ull + 1442695040888963407ull;
        return (ullState >> 17) % ullRange;
    };
    int cComputed = 0;
    int cComputedWithTerms = 0;
    for (int iLoan = 0; iLoan < 1200; ++iLoan) {
        const double dPrincipal = static_cast<double>(next(100000000) + 100) / 100;
        const double dApr = static_cast<double>(next(25000)) / 1000;
        const double dMonths = static_cast<double>(next(iLoan % 10 == 0 ? 6000 : 480) + 1);
        const auto target = static_cast<LoanTarget>(next(4));
        const LOANTERMS terms = RandomTerms(next, dPrincipal, dMonths);
        const auto ucStartDay = static_cast<uint8_t>(1 + next(31));
        /* A payment near the loan's own, for the targets that read it. */
        const LOANRESULT resPayment =
            SolveLoan(dPrincipal, dApr, dMonths, 0, LOAN_TARGET_PAYMENT, terms);
        if (resPayment.outcome != LoanOutcome::computed) {
            continue;
        }
        const double dPayment = resPayment.dPayment * (1.0 + static_cast<double>(next(200)) / 1000);
        const LOANRESULT res = SolveLoan(dPrincipal, dApr, dMonths, dPayment, target, terms);
        if (res.outcome != LoanOutcome::computed || res.dMonths < 1) {
            continue;
        }
        ++cComputed;
        cComputedWithTerms += LoanTermsAreDefault(terms) ? 0 : 1;
        SCOPED_TRACE(testing::Message()
                     << dPrincipal << " at " << dApr << " % over " << dMonths << ", target "
                     << target << ", " << terms.usPaymentsPerYear << " a year compounded "
                     << terms.usCompounding << (terms.fAtStart ? " at the start" : "")
                     << (terms.fAccelerated ? " accelerated" : "") << ", interest-only "
                     << terms.ulInterestOnly << ", balloon " << terms.dBalloon << ", day "
                     << int{ucStartDay});
        std::vector<SCHEDULEROW> rowsTable;
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 6, 2024, kMonths,
                      rowsTable, terms, ucStartDay);
        const PLAN plan = {{res.dPrincipal, res.dApr, res.dRate, res.dPayment, res.dMonths, 6, 2024,
                            nullptr, terms, ucStartDay},
                           nullptr,
                           0,
                           PlanKeep::payment,
                           PlanCents::table};
        std::vector<PLANPAYMENT> aPay;
        ASSERT_EQ(WalkPlan(plan, nullptr, &aPay).outcome, PlanOutcome::ok);
        std::size_t cCleared = 0;
        while (cCleared < rowsTable.size() &&
               std::strcmp(rowsTable[cCleared++].szRemaining, "0.00") != 0) {
        }
        ASSERT_EQ(aPay.size(), cCleared);
        for (std::size_t i = 0; i < aPay.size(); ++i) {
            PLANROW row;
            FormatPlanRow(aPay[i], PlanCents::table, kMonths, plan.loan.terms, &row);
            const SCHEDULEROW& rowTable = rowsTable[i];
            std::vector<std::string> texts = TextsOf(row);
            texts.resize(5); /* the schedule's five columns */
            ASSERT_EQ(texts, (std::vector<std::string>{rowTable.szDate, rowTable.szPrincipal,
                                                       rowTable.szInterest, rowTable.szRemaining,
                                                       rowTable.szTotalInterest}))
                << "row " << i + 1;
        }
    }
    // The draw must give mostly loans that exist, or the test would prove little.
    EXPECT_GT(cComputed, 900);
    EXPECT_GT(cComputedWithTerms, 600);
}

TEST(WhatIfExport, TwoMonthPlanByteForByte) {
    // 1000 at 12 % over 2 months with 100 extra with the first payment, paying off sooner.
    const std::vector<PLANCHANGE> changes = {Lump(100, 1)};
    const PLAN plan = MakePlan(SolvedLoan({1000, 12, 2, 12, 1998, nullptr}), changes,
                               PlanKeep::payment, PlanCents::table);
    const std::vector<PLANROW> rows = PlanRows(plan);
    PIECES csv;
    ASSERT_TRUE(StreamPlanCsv(csv.Sink(), kTitles, PlanRowsOf(rows)));
    EXPECT_EQ(csv.Joined(), "Date,Principal,Interest,Rem. Principal,Total Interest,extra,payment\n"
                            "Jan 1999,497.51,10.00,402.49,10.00,100.00,507.51\n"
                            "Feb 1999,402.49,4.02,0.00,14.02,0.00,406.51\n");
    PIECES json;
    ASSERT_TRUE(StreamPlanJson(json.Sink(), 1000, 12, 2, 507.5, PlanRowsOf(rows)));
    EXPECT_EQ(json.Joined(),
              "{\n  \"principal\": 1000,\n  \"apr\": 12,\n  \"months\": 2,\n"
              "  \"payment\": 507.5,\n  \"rows\": [\n"
              "    {\"date\": \"Jan 1999\", \"principal\": 497.51, \"interest\": 10.00, "
              "\"remaining\": 402.49, \"totalInterest\": 10.00, \"extra\": 100.00, "
              "\"payment\": 507.51},\n"
              "    {\"date\": \"Feb 1999\", \"principal\": 402.49, \"interest\": 4.02, "
              "\"remaining\": 0.00, \"totalInterest\": 14.02, \"extra\": 0.00, "
              "\"payment\": 406.51}\n"
              "  ]\n}\n");
}

TEST(WhatIfExport, FieldsThatAreNoNumbersAreQuotedOrNull) {
    PLANROW row;
    std::memset(&row, 0, sizeof row);
    std::strcpy(row.szDate, "Jan 1999");
    std::strcpy(row.szPrincipal, "1.00");
    std::strcpy(row.szInterest, "2.00");
    std::strcpy(row.szRemaining, "3.00");
    std::strcpy(row.szTotalInterest, "4.00");
    for (const auto& [pszText, pszCsv, pszJson] :
         {std::tuple{"5.00", "5.00", "5.00"}, std::tuple{"1,5", "\"1,5\"", "null"},
          std::tuple{"inf", "inf", "null"},
          std::tuple{"1.234568e+30", "1.234568e+30", "1.234568e+30"}, std::tuple{"", "", "null"},
          std::tuple{"01.5", "01.5", "null"}}) {
        SCOPED_TRACE(pszText);
        std::strcpy(row.szExtra, pszText);
        std::strcpy(row.szPayment, pszText);
        std::string strCsv;
        AppendPlanCsvRow(strCsv, row);
        EXPECT_EQ(strCsv,
                  std::string("Jan 1999,1.00,2.00,3.00,4.00,") + pszCsv + "," + pszCsv + "\n");
        std::string strJson;
        AppendPlanJsonRow(strJson, row);
        EXPECT_EQ(strJson, std::string("{\"date\": \"Jan 1999\", \"principal\": 1.00, "
                                       "\"interest\": 2.00, \"remaining\": 3.00, "
                                       "\"totalInterest\": 4.00, \"extra\": ") +
                               pszJson + ", \"payment\": " + pszJson + "}");
    }
}

// ---- the lender's cents add up --------------------------------------------------------

// A cents text ("-12.34") as cents; the test fails on any other text.
int64_t Cents(const char* psz) {
    const bool fNegative = *psz == '-';
    const char* pch = psz + (fNegative ? 1 : 0);
    int64_t ll = 0;
    int cAfterPoint = -1;
    for (; *pch != '\0'; ++pch) {
        if (*pch == '.' && cAfterPoint < 0) {
            cAfterPoint = 0;
            continue;
        }
        EXPECT_TRUE(*pch >= '0' && *pch <= '9') << psz;
        ll = ll * 10 + (*pch - '0');
        cAfterPoint += cAfterPoint >= 0 ? 1 : 0;
    }
    EXPECT_EQ(cAfterPoint, 2) << psz;
    return fNegative ? -ll : ll;
}

class PlanLenderTest : public testing::TestWithParam<FigureCase> {};

// Every row: the payment is its principal part and interest, the balance falls by the
// principal part and the extra, the total interest grows by the interest. Over the plan the
// principal parts and extras repay the principal, to the cent.
TEST_P(PlanLenderTest, EveryColumnSumsToItsTotal) {
    const FigureCase& c = GetParam();
    const PLANLOAN loan = SolvedLoan(c.loan);
    const PLAN plan = MakePlan(loan, c.changes, c.keep, PlanCents::lender);
    const std::vector<PLANROW> rows = PlanRows(plan);
    ASSERT_FALSE(rows.empty());
    const int64_t llPrincipal = std::llround(loan.dPrincipal * 100);
    int64_t llBalance = llPrincipal;
    int64_t llTotalInterest = 0;
    int64_t llRepaid = 0;
    int64_t llPaid = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const PLANROW& row = rows[i];
        const int64_t llPart = Cents(row.szPrincipal);
        const int64_t llInterest = Cents(row.szInterest);
        const int64_t llExtra = Cents(row.szExtra);
        EXPECT_EQ(Cents(row.szPayment), llPart + llInterest);
        llBalance -= llPart + llExtra;
        llTotalInterest += llInterest;
        llRepaid += llPart + llExtra;
        llPaid += Cents(row.szPayment) + llExtra;
        EXPECT_EQ(Cents(row.szRemaining), llBalance);
        EXPECT_EQ(Cents(row.szTotalInterest), llTotalInterest);
        EXPECT_GE(llExtra, 0);
    }
    EXPECT_EQ(llRepaid, llPrincipal);
    EXPECT_STREQ(rows.back().szRemaining, "0.00");
    const PLANSUMMARY sum = SummarizePlan(plan);
    EXPECT_EQ(std::llround(sum.dTotalPaid * 100), llPaid);
    EXPECT_EQ(llPaid, llPrincipal + llTotalInterest);
}

std::vector<FigureCase> LenderCases() {
    std::vector<FigureCase> cases;
    for (const FigureCase& c : kFigureCases) {
        if (c.cents == PlanCents::lender) {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanLenderTest, testing::ValuesIn(LenderCases()),
                         [](const testing::TestParamInfo<FigureCase>& param) {
                             return std::string(param.param.name);
                         });

// ---- the walk in blocks ----------------------------------------------------------------

// The texts of two rows, up to their terminators.
bool SameRow(const PLANROW& a, const PLANROW& b) {
    return std::strcmp(a.szDate, b.szDate) == 0 && std::strcmp(a.szPrincipal, b.szPrincipal) == 0 &&
           std::strcmp(a.szInterest, b.szInterest) == 0 &&
           std::strcmp(a.szRemaining, b.szRemaining) == 0 &&
           std::strcmp(a.szTotalInterest, b.szTotalInterest) == 0 &&
           std::strcmp(a.szExtra, b.szExtra) == 0 && std::strcmp(a.szPayment, b.szPayment) == 0;
}

// A walk taken in blocks of any size gives the same rows as one taken whole.
TEST(PlanWalk, BlocksOfAnySizeMakeTheSameRows) {
    const std::vector<PLANCHANGE> changes = {Monthly(50, 1), Lump(10000, 100), NewRate("7", 200)};
    for (const PlanCents cents : {PlanCents::table, PlanCents::lender}) {
        const PLAN plan = MakePlan(SolvedLoan(kHouse), changes, PlanKeep::endDate, cents);
        const std::vector<PLANROW> rowsWhole = PlanRows(plan);
        for (const std::size_t cBlock : {1u, 7u, 64u, 359u, 1024u}) {
            SCOPED_TRACE(cBlock);
            PLANWALK walk;
            ASSERT_EQ(StartPlanWalk(&walk, &plan, kMonths), PlanOutcome::ok);
            const PlanRowSource source = PlanRowsOfWalk(walk);
            const PLANROW* aRows = nullptr;
            std::size_t iRow = 0;
            for (std::size_t cRows; (cRows = source(&aRows, cBlock)) != 0;) {
                ASSERT_LE(cRows, cBlock);
                ASSERT_LE(iRow + cRows, rowsWhole.size());
                for (std::size_t i = 0; i < cRows; ++i, ++iRow) {
                    EXPECT_TRUE(SameRow(aRows[i], rowsWhole[iRow])) << "row " << iRow + 1;
                }
            }
            EXPECT_EQ(iRow, rowsWhole.size());
        }
    }
}

// ---- refused plans -----------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    PLANLOAN loan;
    std::vector<PLANCHANGE> changes;
    PlanKeep keep;
    PlanCents cents;
    PlanOutcome outcome;
};

void PrintTo(const RefusedCase& c, std::ostream* pos) {
    *pos << c.name;
}

class PlanRefusedTest : public testing::TestWithParam<RefusedCase> {};

// Refused before any row is made: the walk has no rows and the summary says the same.
TEST_P(PlanRefusedTest, OutcomeAndNoRows) {
    const RefusedCase& c = GetParam();
    const PLAN plan = MakePlan(c.loan, c.changes, c.keep, c.cents);
    EXPECT_EQ(ValidatePlan(plan), c.outcome);
    PLANWALK walk;
    EXPECT_EQ(StartPlanWalk(&walk, &plan, kMonths), c.outcome);
    PLANROW row;
    EXPECT_EQ(NextPlanRows(&walk, &row, 1), 0u);
    EXPECT_EQ(SummarizePlan(plan).outcome, c.outcome);
}

// The house loan for the refusal table, which is made before any test runs (so nothing is
// checked here; the figure tests solve the same loan under a check).
PLANLOAN House() {
    return LoanOf(SolveLoan(kHouse.dPrincipal, kHouse.dApr, kHouse.dMonths, 0, LOAN_TARGET_PAYMENT),
                  kHouse);
}

PLANLOAN HouseWith(double PLANLOAN::*pd, double d) {
    PLANLOAN loan = House();
    loan.*pd = d;
    return loan;
}

PLANLOAN HouseAprText(const char* pszApr) {
    PLANLOAN loan = House();
    loan.pszApr = pszApr;
    return loan;
}

PLANCHANGE OfKind(int iKind) {
    PLANCHANGE chg = Lump(1, 1);
    chg.kind = static_cast<PlanChangeKind>(iKind);
    return chg;
}

RefusedCase Refused(const char* name, const PLANLOAN& loan, std::vector<PLANCHANGE> changes,
                    PlanKeep keep, PlanCents cents, PlanOutcome outcome) {
    return {name, loan, std::move(changes), keep, cents, outcome};
}

const PLANLOAN kZeroRateDollarAMonth = {100000, 0, 0, 1, 360, 12, 1998, nullptr, LOAN_TERMS_MONTHLY,
                                        1};

// The house loan under other terms (its figures stay the monthly loan's: only the checks
// before the walk look at them).
PLANLOAN HouseUnder(const LOANTERMS& terms) {
    PLANLOAN loan = House();
    loan.terms = terms;
    return loan;
}

LOANTERMS TermsWith(uint16_t LOANTERMS::*pus, uint16_t us) {
    LOANTERMS terms;
    terms.*pus = us;
    return terms;
}

const std::vector<RefusedCase> kRefusedCases = {
    // Terms that are no terms: 5 payments a year, compounding 3 times a year, every payment
    // interest-only, a balloon below 0.
    Refused("FivePaymentsAYear", HouseUnder(TermsWith(&LOANTERMS::usPaymentsPerYear, 5)), {},
            kSooner, kTable, PlanOutcome::malformed),
    Refused("CompoundedThriceAYear", HouseUnder(TermsWith(&LOANTERMS::usCompounding, 3)), {},
            kSooner, kLender, PlanOutcome::malformed),
    Refused("InterestOnlyThroughout", HouseUnder(Terms(12, false, 360, 0)), {}, kSooner, kTable,
            PlanOutcome::malformed),
    Refused("NegativeBalloon", HouseUnder(Terms(12, false, 0, -1)), {}, kSooner, kTable,
            PlanOutcome::negativeAmount),
    Refused("InfiniteBalloon", HouseUnder(Terms(12, false, 0, INFINITY)), {}, kSooner, kTable,
            PlanOutcome::notFinite),
    // Quarterly from December: the rows fall in March, June, September and December only.
    Refused("YearlyInAMonthWithNoPayment", HouseUnder(Terms(4, false, 0, 0)), {Yearly(100, 2)},
            kSooner, kTable, PlanOutcome::changeAfterEnd),
    Refused("LumpAfterTheEnd", House(), {Lump(100, 361)}, kSooner, kTable,
            PlanOutcome::changeAfterEnd),
    Refused("MonthlyEndsAfterTheEnd", House(), {Monthly(100, 100, 361)}, kSooner, kTable,
            PlanOutcome::changeAfterEnd),
    Refused("RateAfterTheEnd", House(), {NewRate("5", 400)}, kKeepEnd, kTable,
            PlanOutcome::changeAfterEnd),
    // The loan's last payment is in December 2028.
    Refused("YearlyFromAfterTheEnd", House(), {YearlyFrom(100, 1, 2029)}, kSooner, kTable,
            PlanOutcome::changeAfterEnd),
    Refused("NegativeLump", House(), {Lump(-1, 10)}, kSooner, kTable, PlanOutcome::negativeAmount),
    Refused("NegativeMonthly", House(), {Monthly(-0.01, 1)}, kSooner, kLender,
            PlanOutcome::negativeAmount),
    Refused("NegativeYearly", House(), {Yearly(-5, 3)}, kSooner, kTable,
            PlanOutcome::negativeAmount),
    Refused("NegativePrincipal", HouseWith(&PLANLOAN::dPrincipal, -1), {}, kSooner, kTable,
            PlanOutcome::negativeAmount),
    Refused("TwoRatesOnOnePayment", House(), {NewRate("5", 24), Lump(10, 24), NewRate("7", 24)},
            kKeepEnd, kTable, PlanOutcome::twoRatesOnOnePayment),
    // At 8 % from payment 61 the month's interest, some 620, exceeds the payment of 599.55.
    Refused("HigherRateSooner", House(), {NewRate("8", 61)}, kSooner, kTable,
            PlanOutcome::paymentTooLow),
    Refused("HigherRateSoonerLender", House(), {NewRate("8", 61)}, kSooner, kLender,
            PlanOutcome::paymentTooLow),
    Refused("LoanPaymentTooLow", HouseWith(&PLANLOAN::dPayment, 500), {}, kSooner, kTable,
            PlanOutcome::paymentTooLow),
    // A monthly extra for ever does not lift the payment above the new rate's interest: from
    // the rise on every row is alike and the balance only grows.
    Refused("RateRiseBeyondPaymentAndExtra", House(), {Monthly(10, 1), NewRate("8", 61)}, kSooner,
            kTable, PlanOutcome::paymentTooLow),
    Refused("RateRiseBeyondPaymentAndExtraLender", House(), {Monthly(10, 1), NewRate("8", 61)},
            kSooner, kLender, PlanOutcome::paymentTooLow),
    // A yearly extra keeps the plan from being judged ahead; the growing balance is carried
    // to the most rows a plan may have.
    Refused("RateRiseWithAYearlyExtraNeverCleared", House(), {Yearly(100, 12), NewRate("8", 61)},
            kSooner, kTable, PlanOutcome::tooManyRows),
    // 1 a month at no interest takes 100000 months.
    Refused("NotClearedInTime", kZeroRateDollarAMonth, {}, kSooner, kTable,
            PlanOutcome::tooManyRows),
    // In lender's cents row N settles a loan still at its own rate; after a new rate, even
    // the same one, the plan runs on.
    Refused("NotClearedInTimeLender", kZeroRateDollarAMonth, {NewRate("0", 2)}, kSooner, kLender,
            PlanOutcome::tooManyRows),
    Refused("NaNPrincipal", HouseWith(&PLANLOAN::dPrincipal, NAN), {}, kSooner, kTable,
            PlanOutcome::notFinite),
    Refused("InfiniteRate", HouseWith(&PLANLOAN::dRate, INFINITY), {}, kSooner, kTable,
            PlanOutcome::notFinite),
    Refused("InfiniteExtra", House(), {Monthly(INFINITY, 1)}, kSooner, kTable,
            PlanOutcome::notFinite),
    // 1e17 in cents is beyond 64 bits.
    Refused("PrincipalBeyondCents", HouseWith(&PLANLOAN::dPrincipal, 1e17), {}, kSooner, kLender,
            PlanOutcome::notFinite),
    Refused("LumpBeyondCents", House(), {Lump(1e18, 5)}, kSooner, kLender, PlanOutcome::notFinite),
    Refused("NoMonths", HouseWith(&PLANLOAN::dMonths, 0.5), {}, kSooner, kTable,
            PlanOutcome::malformed),
    Refused("TooManyMonths", HouseWith(&PLANLOAN::dMonths, 65536), {}, kSooner, kTable,
            PlanOutcome::malformed),
    Refused("PaymentZero", House(), {Lump(100, 0)}, kSooner, kTable, PlanOutcome::malformed),
    Refused("LastBeforeFirst", House(), {Monthly(100, 20, 10)}, kSooner, kTable,
            PlanOutcome::malformed),
    Refused("MonthThirteen", House(), {Yearly(100, 13)}, kSooner, kTable, PlanOutcome::malformed),
    Refused("UnknownKind", House(), {OfKind(9)}, kSooner, kTable, PlanOutcome::malformed),
    Refused("AprTextWithComma", HouseAprText("6,5"), {}, kSooner, kLender, PlanOutcome::malformed),
    Refused("AprTextEndsInPoint", House(), {NewRate("6.", 10)}, kSooner, kLender,
            PlanOutcome::malformed),
    Refused("AprTextTooLong", House(), {NewRate("5.1234567890123456789", 10)}, kSooner, kLender,
            PlanOutcome::malformed),
};

INSTANTIATE_TEST_SUITE_P(Plans, PlanRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& param) {
                             return std::string(param.param.name);
                         });

// The refusals that need a walk are met where the rows would be, not by a guess beforehand:
// the same rate rise is carried when keeping the end date, and the loan without enough
// payment is fine once the plan's extras clear it first.
TEST(PlanRefused, WhatKeepsAPlanAlive) {
    const std::vector<PLANCHANGE> rise = {NewRate("8", 61)};
    EXPECT_EQ(ValidatePlan(MakePlan(House(), rise, PlanKeep::endDate, PlanCents::table)),
              PlanOutcome::ok);
    EXPECT_EQ(ValidatePlan(MakePlan(House(), rise, PlanKeep::endDate, PlanCents::lender)),
              PlanOutcome::ok);
    const std::vector<PLANCHANGE> clear = {Lump(100000, 1)};
    EXPECT_EQ(ValidatePlan(MakePlan(HouseWith(&PLANLOAN::dPayment, 500), clear, PlanKeep::payment,
                                    PlanCents::table)),
              PlanOutcome::ok);
    // A lump sum after the plan has paid off does nothing.
    const std::vector<PLANCHANGE> late = {Monthly(2000, 1), Lump(5000, 300)};
    const PLANSUMMARY sum =
        SummarizePlan(MakePlan(House(), late, PlanKeep::payment, PlanCents::table));
    ASSERT_EQ(sum.outcome, PlanOutcome::ok);
    EXPECT_LT(sum.ulPayments, 300u);
}

} // namespace

// tamrix-calc with the costs of a home loan, run as a process: the costs that do not fit (exit
// status 2 and a message), the published examples of a disclosed rate, the projected payments,
// the rows' mortgage insurance and escrow in CSV and JSON, the summary, and the outputs left as
// they were where the costs do not reach.
//
// The expected figures were computed apart from the program, in Python with decimal numbers:
// the lender's-cents schedule (interest = balance x APR / 1200 rounded half up to the cent, the
// payment rounded to the cent, the last payment clearing the balance), and the period rate i
// found by bisection on sum(payment_k / (1 + i)^k) = amount financed.
#include "tamrix_calc_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

// The value after "key": in a JSON text, up to the next ',', '}' or line end, from the first
// occurrence after iFrom; empty when the key is not there.
std::string JsonValue(const std::string& str, const char* pszKey, std::size_t iFrom = 0) {
    const std::string strKey = std::string("\"") + pszKey + "\": ";
    const std::size_t i = str.find(strKey, iFrom);
    if (i == std::string::npos) {
        return "";
    }
    const std::size_t iValue = i + strKey.size();
    return str.substr(iValue, str.find_first_of(",}\n", iValue) - iValue);
}

// A JSON number of the output rounded to d decimals, as a text.
std::string Rounded(const std::string& strNumber, int cDecimals) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.*f", cDecimals, std::strtod(strNumber.c_str(), nullptr));
    return sz;
}

// The summary line of a label: its value, the line's last word; empty when no line has it.
std::string SummaryValue(const std::string& strSummary, const std::string& strLabel) {
    for (const std::string& strLine : Lines(strSummary)) {
        if (strLine.rfind(strLabel + " ", 0) == 0) {
            return strLine.substr(strLine.find_last_of(' ') + 1);
        }
    }
    return "";
}

// The worked example: 250000 at 5 % over 360 months on a 300000 home, 1 % tax (3000 a year),
// 1500 a year of insurance and 0.4 % mortgage insurance (1000 a year): 1342.05 + 83.33 +
// (250 + 125) = 1800.38 a month. In the lender's cents the balance after payment 48 is
// 234075.22 and after payment 49 233708.48, at most 78 % of the price (234000): the mortgage
// insurance ends with payment 49. At 80 % (240000) it ends with payment 32.
const std::vector<std::string> kHome = {
    "--solve",    "payment", "--principal", "250000",  "--apr",     "5",
    "--months",   "360",     "--start",     "12/2026", "--price",   "300000",
    "--tax-rate", "1",       "--insurance", "1500",    "--mi-rate", "0.4"};

// The European Commission's first APRC example: 200000 at 6 % over 240 months with a fee of
// 2 % paid at closing. The payment is 1432.86, the amount financed 196000, and the rate of the
// lender's-cents payments (1432.86, the last 1433.76) on it 6.25212364049 % a year x 12, whose
// effective rate is the APRC, 6.43443000824 %.
const std::vector<std::string> kEuropean = {"--solve", "payment", "--principal",   "200000",
                                            "--apr",   "6",       "--months",      "240",
                                            "--start", "12/2026", "--lender-fees", "4000"};

// This file's fixture: each file's suite has a name of its own.
class TamrixCalcCostsTest : public TamrixCalcTest {};

// ---- Costs that do not fit ---------------------------------------------------------------

struct RefusalCase {
    const char* name;
    std::vector<std::string> args; // beside a loan solving the payment
    const char* pszMessage;        // a part of the message
};

void PrintTo(const RefusalCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcCostRefusalTest : public TamrixCalcTest,
                                  public testing::WithParamInterface<RefusalCase> {};

TEST_P(TamrixCalcCostRefusalTest, ExitsWithUsageErrorAndWritesNothing) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> args = {"--apr", "5", "--months", "360", "--format", "json"};
    // The payment is solved unless the case solves another quantity, and the principal is
    // 250000 unless the case solves it or gives it (or a down payment does).
    bool fSolve = true;
    bool fPrincipal = true;
    for (const std::string& str : c.args) {
        fSolve = fSolve && str != "--solve";
        fPrincipal = fPrincipal && str != "--down" && str != "--principal" && str != "--solve";
    }
    if (fSolve) {
        args = Plus(args, {"--solve", "payment"});
    }
    if (fPrincipal) {
        args = Plus(args, {"--principal", "250000"});
    }
    const RUN run = Run(Plus(args, c.args));
    EXPECT_EQ(run.iExit, 2) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(run.strErr.rfind("tamrix-calc: ", 0), 0u) << run.strErr;
    EXPECT_NE(run.strErr.find(c.pszMessage), std::string::npos) << run.strErr;
}

INSTANTIATE_TEST_SUITE_P(
    Costs, TamrixCalcCostRefusalTest,
    testing::Values(
        RefusalCase{"NegativePrice", {"--price", "-1"}, "--price: "},
        RefusalCase{"NegativeFees", {"--lender-fees", "-0.01"}, "--lender-fees: "},
        RefusalCase{"NegativeOtherCosts", {"--other-costs", "-5"}, "--other-costs: "},
        RefusalCase{
            "NegativePrepaidInterest", {"--prepaid-interest", "-5"}, "--prepaid-interest: "},
        RefusalCase{"NegativeMonthlyMi", {"--mi", "-5"}, "--mi: "},
        RefusalCase{"NegativeMiRate", {"--mi-rate", "-0.5"}, "--mi-rate: "},
        RefusalCase{"NegativeTax", {"--tax", "-5"}, "--tax: "},
        RefusalCase{"NegativeInsurance", {"--insurance", "-5"}, "--insurance: "},
        RefusalCase{"NegativeDues", {"--hoa", "-5"}, "--hoa: "},
        RefusalCase{"PointsOfOneHundred", {"--points", "100"}, "below 100 %"},
        RefusalCase{"UpfrontOfOneHundred", {"--mi-upfront", "100"}, "below 100 %"},
        RefusalCase{"DownAtThePrice",
                    {"--price", "300000", "--down", "300000"},
                    "The down payment must be below the home's price."},
        RefusalCase{"DownAboveThePrice",
                    {"--price", "300000", "--down", "300000.01"},
                    "The down payment must be below the home's price."},
        RefusalCase{"DownWithoutPrice", {"--down", "50000"}, "--down: "},
        RefusalCase{"EndAt78WithoutPrice", {"--mi", "100", "--mi-end", "78"}, "--mi-end: "},
        RefusalCase{"EndAt80WithoutPrice", {"--mi-rate", "0.5", "--mi-end", "80"}, "--mi-end: "},
        RefusalCase{"MiTwice", {"--mi", "100", "--mi-rate", "0.5"}, "not both"},
        RefusalCase{
            "TaxTwice", {"--price", "300000", "--tax", "3000", "--tax-rate", "1"}, "not both"},
        RefusalCase{"TaxRateWithoutPrice", {"--tax-rate", "1"}, "--tax-rate: "},
        RefusalCase{"BesideAnExtra", {"--price", "300000", "--extra", "100"}, "What If plan"},
        RefusalCase{"BesideLendersCents", {"--hoa", "100", "--cents", "lender"}, "What If plan"},
        RefusalCase{"DownBesidePrincipal",
                    {"--principal", "250000", "--price", "300000", "--down", "50000"},
                    "leave out --principal"},
        RefusalCase{
            "DownSolvingPrincipal",
            {"--solve", "principal", "--payment", "1300", "--price", "300000", "--down", "50000"},
            "--down gives the principal"},
        RefusalCase{"UpfrontSolvingPrincipal",
                    {"--solve", "principal", "--payment", "1300", "--mi-upfront", "1.75"},
                    "--mi-upfront"},
        RefusalCase{"EndOfNoKnownWord", {"--mi-end", "79"}, "78, 80, midpoint or never"},
        RefusalCase{"PriceNotANumber", {"--price", "300,000"}, "--price needs a finite number"},
        RefusalCase{"GivenTwice", {"--hoa", "1", "--hoa", "2"}, "--hoa is given twice"},
        RefusalCase{"NoValue", {"--insurance"}, "--insurance needs a value"}));

// A loan the costs take whole: the lender's fees are the whole principal, so nothing is
// financed and no rate makes the payments worth it. Every format with the figures is refused;
// the saved file's text, which has none, is written as ever.
TEST_F(TamrixCalcCostsTest, CostsOfTheWholePrincipalGiveNoFigures) {
    const std::vector<std::string> loan = {"--solve", "payment", "--principal",   "250000",
                                           "--apr",   "5",       "--months",      "360",
                                           "--start", "12/2026", "--lender-fees", "250000"};
    for (const char* pszFormat : {"json", "csv", "summary"}) {
        const RUN run = Run(Plus(loan, {"--format", pszFormat}));
        EXPECT_EQ(run.iExit, 9) << pszFormat << ": " << run.strErr;
        EXPECT_EQ(run.strOut, "") << pszFormat;
        EXPECT_NE(run.strErr.find("the costs' figures cannot be computed"), std::string::npos)
            << run.strErr;
    }
    // An APR of more than 18 digits, which the lender's cents the figures are taken on cannot
    // read: their refusal, then why there are no figures.
    const RUN runDigits =
        Run({"--solve", "payment", "--principal", "1000", "--apr", "5.0000000000000000001",
             "--months", "12", "--hoa", "5", "--format", "csv"});
    EXPECT_EQ(runDigits.iExit, 9) << runDigits.strErr;
    EXPECT_EQ(runDigits.strOut, "");
    EXPECT_NE(runDigits.strErr.find("at most 18 digits"), std::string::npos) << runDigits.strErr;
    EXPECT_NE(runDigits.strErr.find("the costs' figures cannot be computed"), std::string::npos)
        << runDigits.strErr;
    const RUN runText = Run(loan);
    EXPECT_EQ(runText.iExit, 0) << runText.strErr;
    EXPECT_EQ(runText.strOut, Run({"--solve", "payment", "--principal", "250000", "--apr", "5",
                                   "--months", "360", "--start", "12/2026"})
                                  .strOut);
}

// ---- Published examples and the figures -------------------------------------------------

TEST_F(TamrixCalcCostsTest, EuropeanExampleHasItsAprc) {
    const RUN run = Run(Plus(kEuropean, {"--format", "json"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(Rounded(JsonValue(run.strOut, "payment"), 2), "1432.86");
    EXPECT_EQ(Rounded(JsonValue(run.strOut, "aprc"), 4), "6.4344");
    EXPECT_EQ(Rounded(JsonValue(run.strOut, "disclosedApr"), 8), "6.25212364");
    EXPECT_EQ(JsonValue(run.strOut, "amountFinanced"), "196000.00");
    EXPECT_EQ(JsonValue(run.strOut, "closingCosts"), "4000.00");
    // Interest 143887.30 on the schedule in the lender's cents, and the fee.
    EXPECT_EQ(JsonValue(run.strOut, "financeCharge"), "147887.30");
}

// Regulation Z, Appendix J's first example: 5000 repaid by 24 monthly payments of 230, an APR
// of 9.69 %. The loan of 5200 at its own rate with a fee of 200 has that stream on that amount
// financed.
TEST_F(TamrixCalcCostsTest, RegulationZExampleHasItsApr) {
    const RUN run = Run({"--solve", "apr", "--principal", "5200", "--months", "24", "--payment",
                         "230", "--lender-fees", "200", "--format", "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(JsonValue(run.strOut, "amountFinanced"), "5000.00");
    EXPECT_EQ(Rounded(JsonValue(run.strOut, "disclosedApr"), 2), "9.69");
}

// Points, fees, other costs and prepaid interest on the worked example's loan: 1 % points
// (2500), 1000 of fees, 500 of other costs, 300 of prepaid interest. The schedule's interest
// in the lender's cents is 233141.28.
TEST_F(TamrixCalcCostsTest, ClosingCostsGiveTheDisclosedFigures) {
    const RUN run = Run({"--solve", "payment", "--principal", "250000", "--apr", "5", "--months",
                         "360", "--points", "1", "--lender-fees", "1000", "--other-costs", "500",
                         "--prepaid-interest", "300", "--format", "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::string& str = run.strOut;
    EXPECT_EQ(JsonValue(str, "amountFinanced"), "246200.00");
    EXPECT_EQ(JsonValue(str, "financeCharge"), "236941.28");
    EXPECT_EQ(JsonValue(str, "totalOfPayments"), "487441.28");
    EXPECT_EQ(Rounded(JsonValue(str, "totalInterestPercentage"), 6), "93.376512");
    EXPECT_EQ(Rounded(JsonValue(str, "disclosedApr"), 8), "5.13507698");
    EXPECT_EQ(JsonValue(str, "closingCosts"), "4300.00");
    EXPECT_EQ(JsonValue(str, "cashToClose"), "4300.00");
    EXPECT_EQ(JsonValue(str, "miPayments"), "0");
}

// Negative points are a lender credit: it lowers the closing costs below 0, raises the amount
// financed above the principal and brings the disclosed APR below the note's 5 %.
TEST_F(TamrixCalcCostsTest, LenderCreditIsANegativeCost) {
    const RUN run = Run({"--solve", "payment", "--principal", "250000", "--apr", "5", "--months",
                         "360", "--points", "-1", "--format", "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(JsonValue(run.strOut, "amountFinanced"), "252500.00");
    EXPECT_EQ(JsonValue(run.strOut, "financeCharge"), "230641.28");
    EXPECT_EQ(JsonValue(run.strOut, "closingCosts"), "-2500.00");
    EXPECT_EQ(JsonValue(run.strOut, "cashToClose"), "-2500.00");
    EXPECT_EQ(Rounded(JsonValue(run.strOut, "disclosedApr"), 8), "4.91282522");
}

// The principal of a down payment and a financed premium: 300000 - 50000 = 250000, and 1.75 %
// of it (4375) financed; the premium is a prepaid finance charge, the down payment cash to
// close.
TEST_F(TamrixCalcCostsTest, DownPaymentAndPremiumGiveThePrincipal) {
    const RUN run = Run({"--solve", "payment", "--apr", "5", "--months", "360", "--price", "300000",
                         "--down", "50000", "--mi-upfront", "1.75", "--format", "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(JsonValue(run.strOut, "principal"), "254375");
    EXPECT_EQ(JsonValue(run.strOut, "amountFinanced"), "250000.00");
    EXPECT_EQ(JsonValue(run.strOut, "cashToClose"), "50000.00");
}

// ---- Projected payments and the rows' charges --------------------------------------------

TEST_F(TamrixCalcCostsTest, ProjectedPaymentsOfTheWorkedExample) {
    const RUN run = Run(Plus(kHome, {"--format", "json"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::size_t iProjected = run.strOut.find("\"projected\": [");
    ASSERT_NE(iProjected, std::string::npos);
    const std::string strProjected =
        run.strOut.substr(iProjected, run.strOut.find(']', iProjected) - iProjected);
    EXPECT_NE(strProjected.find("{\"from\": 1, \"to\": 49, \"principalInterest\": 1342.05, "
                                "\"mortgageInsurance\": 83.33, \"escrow\": 375.00, \"total\": "
                                "1800.38}"),
              std::string::npos)
        << strProjected;
    EXPECT_NE(strProjected.find("{\"from\": 50, \"to\": 360, \"principalInterest\": 1342.05, "
                                "\"mortgageInsurance\": 0.00, \"escrow\": 375.00, \"total\": "
                                "1717.05}"),
              std::string::npos)
        << strProjected;
    EXPECT_EQ(JsonValue(run.strOut, "miPayments"), "49");
    EXPECT_EQ(JsonValue(run.strOut, "miTotal"), "4083.17"); // 49 x 83.33
    // The rows carry the same charges: row 49 the last with mortgage insurance.
    const std::size_t iRow49 = run.strOut.find("{\"date\": \"Jan 2031\"");
    const std::size_t iRow50 = run.strOut.find("{\"date\": \"Feb 2031\"");
    ASSERT_NE(iRow49, std::string::npos);
    ASSERT_NE(iRow50, std::string::npos);
    EXPECT_EQ(JsonValue(run.strOut, "mortgageInsurance", iRow49), "83.33");
    EXPECT_EQ(JsonValue(run.strOut, "mortgageInsurance", iRow50), "0.00");
    EXPECT_EQ(JsonValue(run.strOut, "escrow", iRow50), "375.00");
}

// When the mortgage insurance ends, row by row in the CSV: every row up to the last one that
// carries it has it, none after, and every regular row has the escrow.
struct MiEndCase {
    const char* name;
    std::vector<std::string> args;
    const char* pszMi;     // the mortgage insurance of a payment
    std::size_t cMiRows;   // the rows that carry it
    const char* pszEscrow; // the escrow of every row
    std::size_t cRows;
};

void PrintTo(const MiEndCase& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcMiEndTest : public TamrixCalcTest, public testing::WithParamInterface<MiEndCase> {};

TEST_P(TamrixCalcMiEndTest, RowsCarryMortgageInsuranceUntilItEnds) {
    const MiEndCase& c = GetParam();
    const RUN run = Run(Plus(c.args, {"--format", "csv"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::vector<std::string> lines = Lines(run.strOut);
    ASSERT_EQ(lines.size(), c.cRows + 1);
    EXPECT_EQ(lines[0], "Date,Principal,Interest,Rem. Principal,Total Interest,Mortgage "
                        "Insurance,Escrow");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        ASSERT_EQ(fields.size(), 7u) << lines[i];
        EXPECT_EQ(fields[5], i <= c.cMiRows ? c.pszMi : "0.00") << "row " << i;
        EXPECT_EQ(fields[6], c.pszEscrow) << "row " << i;
    }
    EXPECT_EQ(JsonValue(Run(Plus(c.args, {"--format", "json"})).strOut, "miPayments"),
              std::to_string(c.cMiRows));
}

INSTANTIATE_TEST_SUITE_P(
    Costs, TamrixCalcMiEndTest,
    testing::Values(
        MiEndCase{"At78ByDefault", kHome, "83.33", 49, "375.00", 360},
        MiEndCase{"At80", Plus(kHome, {"--mi-end", "80"}), "83.33", 32, "375.00", 360},
        MiEndCase{"AtTheMidpoint", Plus(kHome, {"--mi-end", "midpoint"}), "83.33", 180, "375.00",
                  360},
        MiEndCase{"Never", Plus(kHome, {"--mi-end", "never"}), "83.33", 360, "375.00", 360},
        // Without a price the midpoint is the default: ceil(25 / 2) = 13.
        MiEndCase{"MidpointWithoutPrice",
                  {"--solve", "payment", "--principal", "10000", "--apr", "6", "--months", "25",
                   "--mi", "20"},
                  "20.00",
                  13,
                  "0.00",
                  25},
        // 230000 of 300000 is 76.7 %: below 78 % from the start, so none at all.
        MiEndCase{"StartingBelowTheThreshold",
                  {"--solve", "payment", "--principal", "230000", "--apr", "5", "--months", "360",
                   "--price", "300000", "--mi-rate", "0.4", "--tax", "2400"},
                  "76.67",
                  0,
                  "200.00",
                  360},
        // Biweekly: (1300 + 12 x 130) / 26 = 110.00 of escrow, 12 x 52 / 26 = 24.00 of
        // mortgage insurance, for ceil(650 / 2) = 325 payments.
        MiEndCase{"Biweekly",
                  {"--solve", "payment", "--principal", "100000", "--apr", "6", "--frequency",
                   "biweekly", "--payments", "650", "--start", "2027-01-05", "--insurance", "1300",
                   "--hoa", "130", "--mi", "52"},
                  "24.00",
                  325,
                  "110.00",
                  650}));

// ---- The outputs with costs and without -------------------------------------------------

// With costs the CSV's first five columns are the schedule's, byte for byte: the costs add to
// the payment, not to the loan.
TEST_F(TamrixCalcCostsTest, CostColumnsFollowTheSchedulesOwn) {
    const RUN runCosts = Run(Plus(kHome, {"--format", "csv"}));
    const RUN runPlain = Run({"--solve", "payment", "--principal", "250000", "--apr", "5",
                              "--months", "360", "--start", "12/2026", "--format", "csv"});
    ASSERT_EQ(runCosts.iExit, 0);
    ASSERT_EQ(runPlain.iExit, 0);
    const std::vector<std::string> linesCosts = Lines(runCosts.strOut);
    const std::vector<std::string> linesPlain = Lines(runPlain.strOut);
    ASSERT_EQ(linesCosts.size(), linesPlain.size());
    for (std::size_t i = 0; i < linesPlain.size(); ++i) {
        const std::string& str = linesCosts[i];
        const std::size_t iCut = str.rfind(',', str.rfind(',') - 1);
        EXPECT_EQ(str.substr(0, iCut), linesPlain[i]) << "line " << i;
    }
    EXPECT_EQ(runPlain.strOut.find("Escrow"), std::string::npos);
}

// The text format is the saved file, whatever the costs: that of the principal they give.
TEST_F(TamrixCalcCostsTest, TextIsTheSavedFileOfThePrincipal) {
    const RUN runCosts =
        Run({"--solve", "payment", "--apr", "5", "--months", "360", "--start", "12/2026", "--price",
             "300000", "--down", "50000", "--mi-rate", "0.5", "--hoa", "40"});
    const RUN runPlain = Run({"--solve", "payment", "--principal", "250000", "--apr", "5",
                              "--months", "360", "--start", "12/2026"});
    ASSERT_EQ(runCosts.iExit, 0) << runCosts.strErr;
    EXPECT_EQ(runCosts.strOut, runPlain.strOut);
}

TEST_F(TamrixCalcCostsTest, SummaryGivesTheFiguresALine) {
    const RUN run = Run(Plus(kEuropean, {"--format", "summary"}));
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    EXPECT_EQ(SummaryValue(run.strOut, "Amount financed"), "196000.00");
    EXPECT_EQ(SummaryValue(run.strOut, "Finance charge"), "147887.30");
    EXPECT_EQ(SummaryValue(run.strOut, "APRC %"), "6.4344");
    EXPECT_EQ(SummaryValue(run.strOut, "Disclosed APR %"), "6.2521");
    EXPECT_EQ(SummaryValue(run.strOut, "Closing costs"), "4000.00");
    EXPECT_EQ(SummaryValue(run.strOut, "Payments 1-240"), "1432.86");
    // The loan's own lines come first, as without costs.
    const RUN runPlain = Run({"--solve", "payment", "--principal", "200000", "--apr", "6",
                              "--months", "240", "--start", "12/2026", "--format", "summary"});
    ASSERT_EQ(runPlain.iExit, 0);
    EXPECT_EQ(run.strOut.rfind(runPlain.strOut, 0), 0u) << run.strOut;
    EXPECT_EQ(SummaryValue(runPlain.strOut, "Amount financed"), "");

    const RUN runJson = Run(Plus(kEuropean, {"--format", "summary", "--json-summary"}));
    ASSERT_EQ(runJson.iExit, 0) << runJson.strErr;
    EXPECT_EQ(Rounded(JsonValue(runJson.strOut, "aprc"), 4), "6.4344");
    EXPECT_EQ(JsonValue(runJson.strOut, "amountFinanced"), "196000.00");
    EXPECT_EQ(runJson.strOut.substr(runJson.strOut.size() - 12), "    ]\n  }\n}\n");
}

// Without a cost option nothing of them is written; with any, even --price alone, the JSON
// has its "cost" and the rows their two members.
TEST_F(TamrixCalcCostsTest, OnlyACostOptionWritesTheCosts) {
    const std::vector<std::string> loan = {"--solve", "payment", "--principal", "1000",
                                           "--apr",   "12",      "--months",    "2",
                                           "--start", "01/1999", "--format",    "json"};
    const RUN runPlain = Run(loan);
    const RUN runPrice = Run(Plus(loan, {"--price", "2000"}));
    ASSERT_EQ(runPlain.iExit, 0);
    ASSERT_EQ(runPrice.iExit, 0) << runPrice.strErr;
    for (const char* psz : {"\"cost\"", "mortgageInsurance", "escrow"}) {
        EXPECT_EQ(runPlain.strOut.find(psz), std::string::npos) << psz;
        EXPECT_NE(runPrice.strOut.find(psz), std::string::npos) << psz;
    }
    // Nothing but the loan's interest is charged: the disclosed APR is its APR.
    EXPECT_EQ(JsonValue(runPrice.strOut, "disclosedApr"), "12");
    EXPECT_EQ(Rounded(JsonValue(runPrice.strOut, "aprc"), 6), "12.682503");
}

// Every cost option, the figures' formulas and the worked examples in --help and in
// tamrix-calc(1), whose source writes a hyphen as \-.
TEST_F(TamrixCalcCostsTest, HelpAndManualPageGiveEveryCost) {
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
    for (const char* psz : {"--price",
                            "--down",
                            "--points",
                            "--lender-fees",
                            "--other-costs",
                            "--prepaid-interest",
                            "--mi",
                            "--mi-rate",
                            "--mi-end",
                            "--mi-upfront",
                            "--tax",
                            "--tax-rate",
                            "--insurance",
                            "--hoa",
                            "midpoint",
                            "amountFinanced",
                            "financeCharge",
                            "totalOfPayments",
                            "totalInterestPercentage",
                            "disclosedApr",
                            "aprc",
                            "inFiveYears",
                            "miPayments",
                            "miTotal",
                            "closingCosts",
                            "cashToClose",
                            "projected",
                            "principalInterest",
                            "mortgageInsurance",
                            "escrow",
                            "Mortgage Insurance",
                            "1800.38",
                            "1432.86",
                            "6.4344",
                            "ceil(N/2)",
                            "5 x p"}) {
        EXPECT_NE(run.strOut.find(psz), std::string::npos) << "--help: " << psz;
        EXPECT_TRUE(InManual(psz)) << "tamrix-calc(1): " << psz;
    }
    for (const char* psz :
         {"amount financed   = principal - prepaid finance charges",
          "finance charge    = all interest + all mortgage insurance",
          "total of payments = principal and interest + mortgage insurance",
          "total interest %  = (all interest + prepaid interest)",
          "closing costs     = points + lender's fees + other costs",
          "cash to close     = closing costs + down payment", "disclosed APR     = i x p",
          "APRC              = (1 + i)^p - 1", "(a year's amount, or 12 x a month's) / p",
          "starts no span of its own"}) {
        EXPECT_NE(run.strOut.find(psz), std::string::npos) << "--help: " << psz;
        EXPECT_TRUE(InManual(psz)) << "tamrix-calc(1): " << psz;
    }
    // The discounting, with its italics, and the law each rate is disclosed under.
    for (const char* psz :
         {"discounted by (1\\ +\\ \\fIi\\fP)^\\-\\fIk\\fP", "Regulation Z (12 CFR 1026.22",
          "Directive 2014/17/EU (Annex I)", ".B 9\n"}) {
        EXPECT_NE(strManual.find(psz), std::string::npos) << "tamrix-calc(1): " << psz;
    }
}

} // namespace

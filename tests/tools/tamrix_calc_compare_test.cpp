// tamrix-calc --compare and --refinance, run as a process over loan files: the figures of the
// comparison and of a refinance in JSON and text (those of offer_compare_reference.py's
// PointsForRate, PointsForRateIn24 and FromPayment0), the output file, and the refusals with
// their exit statuses.
#include "tamrix_calc_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value after "key": in a JSON text, up to the next ',', '}' or line end, from the first
// occurrence after iFrom; empty when the key is not there.
std::string JsonValue(const std::string& str, const char* pszKey, std::size_t iFrom = 0) {
    // The quotes and the colon belong to the search, so "apr" does not stop at "aprc", nor
    // "payment" at a longer key that contains it.
    const std::string strKey = std::string("\"") + pszKey + "\": ";
    const std::size_t i = str.find(strKey, iFrom);
    if (i == std::string::npos) {
        return "";
    }
    const std::size_t iValue = i + strKey.size();
    // A quoted value keeps its quotes, so a name is expected as "\"Par\"". When no delimiter
    // follows, find_first_of gives npos, and substr cuts the huge count down to the end of the
    // text.
    return str.substr(iValue, str.find_first_of(",}\n", iValue) - iValue);
}

// The text of offer k's object (from its "name").
std::size_t OfferAt(const std::string& str, int k) {
    // Each pass starts one character after the previous hit, so it moves on to the next "name"
    // instead of finding the same one again. The result serves as iFrom for JsonValue, which reads
    // the keys that follow the name.
    std::size_t i = 0;
    for (int j = 0; j <= k; ++j) {
        i = str.find("\"name\": ", i + 1);
    }
    return i;
}

// Runs the program over loan files that SetUp writes into the base fixture's dir_. All the offers
// share principal and term, so they differ only in rate and points; the current loan and its
// refinance form a separate pair.
class TamrixCalcCompareTest : public TamrixCalcTest {
  protected:
    // Writes a loan file of 360 monthly payments, the payment its target, and returns its path.
    std::string Loan(const char* pszFile, const std::string& strName, const char* pszPrincipal,
                     const char* pszApr, const std::string& strCosts) {
        const fs::path path = dir_ / pszFile;
        // The stream is closed when the function returns, so the whole file is on disk before a
        // test hands its path to the program.
        std::ofstream out(path);
        // An empty name or an empty strCosts leaves its key out altogether. The texts go in
        // unescaped: strCosts must be ready JSON members without the braces, and a name must hold
        // no quote or backslash.
        out << "{\"format\": \"tamrix-loan\", \"version\": 1, "
            << (strName.empty() ? "" : "\"name\": \"" + strName + "\", ")
            << "\"target\": \"payment\", \"principal\": \"" << pszPrincipal << "\", \"apr\": \""
            << pszApr << "\", \"months\": \"360\", \"start\": \"2027-03-01\""
            << (strCosts.empty() ? "" : ", \"costs\": {" + strCosts + "}") << "}\n";
        return path.string();
    }

    void SetUp() override {
        TamrixCalcTest::SetUp();
        // The first offer of the comparisons, against which the others are measured. Its closing
        // costs are 1200 + 2500 = 3700.
        strPar_ = Loan("par.tamrix", "Par", "300000", "7",
                       "\"lenderFees\": \"1200\", \"otherCosts\": \"2500\"");
        // 2 % points on 300000 are 6000, so closing costs 6000 + 3700 = 9700.
        strPoints_ = Loan("points.tamrix", "Two points", "300000", "6.5",
                          "\"points\": \"2\", \"lenderFees\": \"1200\", \"otherCosts\": \"2500\"");
        // Points of -1 % are a credit of 3000: 3700 - 3000 = 700 at closing. The file has no name,
        // so the output must show its file name instead.
        strCredit_ = Loan("credit.tamrix", "", "300000", "7.375",
                          "\"points\": \"-1\", \"lenderFees\": \"1200\", \"otherCosts\": \"2500\"");
        strCurrent_ = Loan("current.tamrix", "Current", "250000", "7.5", "");
        // Its own principal is replaced by the balance: one that could carry no costs of its
        // own plays no part.
        strRefinance_ =
            Loan("refinance.tamrix", "Refinance", "1", "6.25",
                 "\"points\": \"1\", \"lenderFees\": \"1500\", \"otherCosts\": \"1800\"");
    }

    std::string strPar_;
    std::string strPoints_;
    std::string strCredit_;
    std::string strCurrent_;
    std::string strRefinance_;
};

TEST_F(TamrixCalcCompareTest, ComparesOffersInJson) {
    // The option is given in both spellings, with the value as the next argument and joined by
    // "=".
    const RUN run = Run({"--compare", strPar_, "--compare", strPoints_, "--compare=" + strCredit_,
                         "--format", "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::string& str = run.strOut;
    EXPECT_EQ(JsonValue(str, "horizon"), "360");
    struct WANT {
        const char* pszName;
        const char* pszApr;
        const char* pszClosing;
        const char* pszPayment;
        const char* pszCost;
        const char* pszCheaper;
    };
    // The lender credit is cheaper for some years and dearer again before the horizon.
    const WANT aWant[] = {
        {"\"Par\"", "7", "3700.00", "1995.91", "722224.05", "null"},
        {"\"Two points\"", "6.5", "9700.00", "1896.20", "692336.71", "48"},
        {"\"credit.tamrix\"", "7.375", "700.00", "2072.03", "746624.83", "null"},
    };
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = OfferAt(str, k);
        ASSERT_NE(i, std::string::npos) << k;
        EXPECT_EQ(JsonValue(str, "name", i), aWant[k].pszName);
        EXPECT_EQ(JsonValue(str, "principal", i), "300000.00");
        EXPECT_EQ(JsonValue(str, "apr", i), aWant[k].pszApr);
        EXPECT_EQ(JsonValue(str, "closingCosts", i), aWant[k].pszClosing);
        EXPECT_EQ(JsonValue(str, "payment", i), aWant[k].pszPayment);
        // No loan file has escrow or mortgage insurance, so the monthly total equals the payment.
        EXPECT_EQ(JsonValue(str, "totalMonthly", i), aWant[k].pszPayment);
        EXPECT_EQ(JsonValue(str, "costToHorizon", i), aWant[k].pszCost);
        // The two points cost 6000 more at closing and save 99.71 a payment. Payments alone would
        // take 61 months to win that back; the faster falling balance counts too, which brings it
        // to 48. The first offer has nothing to be cheaper than, hence null.
        EXPECT_EQ(JsonValue(str, "cheaperFrom", i), aWant[k].pszCheaper);
        EXPECT_FALSE(JsonValue(str, "disclosedApr", i).empty());
        EXPECT_FALSE(JsonValue(str, "aprc", i).empty());
    }
    // Closing costs and sixty payments, without the balance: 9700 + 60 x 1896.20 = 123472.00.
    EXPECT_EQ(JsonValue(str, "inFiveYears", OfferAt(str, 1)), "123472.00");

    // Over 24 payments only the credit is cheaper, from the first.
    const RUN run24 = Run({"--compare", strPar_, "--compare", strPoints_, "--compare", strCredit_,
                           "--horizon", "24", "--format", "json"});
    ASSERT_EQ(run24.iExit, 0) << run24.strErr;
    EXPECT_EQ(JsonValue(run24.strOut, "horizon"), "24");
    // The points pay off from payment 48 only, which lies beyond this horizon.
    EXPECT_EQ(JsonValue(run24.strOut, "cheaperFrom", OfferAt(run24.strOut, 1)), "null");
    // The credit saves 3000 at closing and costs 76.12 more a payment, 1826.88 over 24; its
    // slightly larger balance does not use up the rest.
    EXPECT_EQ(JsonValue(run24.strOut, "cheaperFrom", OfferAt(run24.strOut, 2)), "1");
    // A horizon before the loan's end adds the balance still owed: 700 + 24 x 2072.03 + 294116.04
    // = 344544.76.
    EXPECT_EQ(JsonValue(run24.strOut, "costToHorizon", OfferAt(run24.strOut, 2)), "344544.76");
}

TEST_F(TamrixCalcCompareTest, ComparesOffersAsATableToAFile) {
    const std::string strOut = (dir_ / "table.txt").string();
    const RUN run = Run({"--compare", strPar_, "--compare", strPoints_, "-o", strOut});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    // With -o the table goes to the file alone.
    EXPECT_EQ(run.strOut, "");
    const std::string str = ReadFile(strOut);
    for (const char* psz : {"Par", "Two points", "Cost to payment 360", "722224.05", "692336.71",
                            "7.000 %", "6.500 %"}) {
        EXPECT_NE(str.find(psz), std::string::npos) << psz << "\n" << str;
    }
    const std::size_t iCheaper = str.find("Cheaper from payment");
    ASSERT_NE(iCheaper, std::string::npos) << str;
    // Cuts out the one row, so that the dash and the 48 cannot be matched elsewhere in the table.
    const std::string strLine = str.substr(iCheaper, str.find('\n', iCheaper) - iCheaper);
    // The dash is the table's form of the JSON's null, here for the first offer.
    EXPECT_NE(strLine.find(" - "), std::string::npos) << strLine;
    // The second offer's figure ends the line, so trailing blanks would fail here too. The row
    // begins with its label, so it is longer than two characters.
    EXPECT_EQ(strLine.substr(strLine.size() - 2), "48") << strLine;
}

TEST_F(TamrixCalcCompareTest, RefinancesFromPaymentZero) {
    // At payment 0 the whole 250000 is refinanced, and the 1 % points are taken on that: 2500 +
    // 1500 + 1800 = 5800. The simple break-even is 5800 / 208.75 = 27.8, so 28 payments. The full
    // one also counts the new loan's lower balance: after 23 payments 4801.25 is saved and about
    // 1206 less is owed, together more than 5800.
    const RUN run =
        Run({"--loan", strCurrent_, "--refinance", strRefinance_, "--at", "0", "--format", "json"});
    ASSERT_EQ(run.iExit, 0) << run.strErr;
    const std::string& str = run.strOut;
    const std::pair<const char*, const char*> aWant[] = {
        {"balance", "250000.00"},         {"oldPayment", "1748.04"},
        {"newPayment", "1539.29"},        {"monthlySaving", "208.75"},
        {"closingCosts", "5800.00"},      {"breakEvenSimple", "28"},
        {"breakEvenFull", "23"},          {"interestLeftOld", "379289.78"},
        {"interestLeftNew", "304147.71"},
    };
    for (const auto& want : aWant) {
        EXPECT_EQ(JsonValue(str, want.first), want.second) << want.first << "\n" << str;
    }
    // The same refinance with the options in another order and no --format, which gives text.
    const RUN runText = Run({"--refinance", strRefinance_, "--at", "0", "--loan", strCurrent_});
    ASSERT_EQ(runText.iExit, 0) << runText.strErr;
    EXPECT_NE(runText.strOut.find("28 months"), std::string::npos) << runText.strOut;
    EXPECT_NE(runText.strOut.find("23 months"), std::string::npos) << runText.strOut;
}

TEST_F(TamrixCalcCompareTest, Refusals) {
    const std::string strBad = (dir_ / "bad.tamrix").string();
    // The temporary stream is destroyed at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(strBad) << "{\"format\": \"tamrix-loan\", \"version\": 2}\n";
    // A well-formed loan file whose figures cannot be computed: -1300 % a year is below -100 % a
    // month. It is refused with status 6, apart from the 2 of wrong options and unreadable files.
    const std::string strNotALoan = Loan("negative.tamrix", "", "300000", "-1300", "");
    struct REFUSAL {
        std::vector<std::string> args;
        int iExit;
        std::string strErr;
    };
    // Each strErr is only a part of the expected message. The limits are tested just outside: one
    // and five offers for two to four, and payment 360 of a loan whose last starting point is 359.
    const REFUSAL aRefusal[] = {
        {{"--compare", strPar_}, 2, "two to four loan files, not 1"},
        {{"--compare", strPar_, "--compare", strPar_, "--compare", strPar_, "--compare", strPar_,
          "--compare", strPar_},
         2,
         "not 5"},
        {{"--compare", strPar_, "--compare", strBad}, 2, "version 2"},
        {{"--compare", strPar_, "--compare", strPoints_, "--apr", "5"}, 2, "--apr cannot"},
        {{"--compare", strPar_, "--compare", strPoints_, "--horizon", "0"}, 2, "--horizon"},
        {{"--compare", strPar_, "--compare", strPoints_, "--format", "csv"}, 2, "text or json"},
        {{"--compare", strPar_, "--compare", strNotALoan}, 6, "negative.tamrix: "},
        {{"--loan", strCurrent_, "--refinance", strRefinance_}, 2, "--at K"},
        {{"--loan", strCurrent_, "--refinance", strRefinance_, "--at", "360"}, 2, "0 to 359"},
        {{"--loan", strCurrent_, "--compare", strPar_, "--compare", strPoints_}, 2, "--loan"},
        {{"--loan", strCurrent_, "--refinance", strBad, "--at", "1"}, 2, "bad.tamrix"},
        {{"--refinance", strRefinance_, "--at", "1", "--horizon", "12"}, 2, "--horizon needs"},
    };
    for (const REFUSAL& refusal : aRefusal) {
        const RUN run = Run(refusal.args);
        EXPECT_EQ(run.iExit, refusal.iExit) << refusal.strErr << ": " << run.strErr;
        EXPECT_NE(run.strErr.find(refusal.strErr), std::string::npos) << run.strErr;
        // A refusal must leave standard output empty, so that a caller reading it never takes
        // partial figures for a result.
        EXPECT_EQ(run.strOut, "") << refusal.strErr;
    }
}

} // namespace

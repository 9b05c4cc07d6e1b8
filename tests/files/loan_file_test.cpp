// The loan file: a loan written and read back is the same record and the same bytes; defaults
// are left out; every bad file is refused whole, with a message naming the file and the fault;
// keys of the same version that the reader does not know are ignored; files over 1 MiB are
// refused; the write follows Save's rules.
#include "files/loan_file.h"

#include "base/TamrixRC.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// EXPECT_EQ on a double compares with no tolerance, so a balloon must read back as the very same
// number. EXPECT rather than ASSERT lets one failing run report each term that differs.
void ExpectSameTerms(const LOANTERMS& a, const LOANTERMS& b) {
    EXPECT_EQ(a.usPaymentsPerYear, b.usPaymentsPerYear);
    EXPECT_EQ(a.usCompounding, b.usCompounding);
    EXPECT_EQ(a.fAtStart, b.fAtStart);
    EXPECT_EQ(a.fAccelerated, b.fAccelerated);
    EXPECT_EQ(a.ulInterestOnly, b.ulInterestOnly);
    EXPECT_EQ(a.dBalloon, b.dBalloon);
}

// Exact comparison again, field by field. fDown is compared apart from dDown because a down
// payment of 0 and no down payment at all have the same amount and differ in the flag alone.
void ExpectSameCosts(const LOANCOSTS& a, const LOANCOSTS& b) {
    EXPECT_EQ(a.dPrice, b.dPrice);
    EXPECT_EQ(a.fDown, b.fDown);
    EXPECT_EQ(a.dDown, b.dDown);
    EXPECT_EQ(a.dPoints, b.dPoints);
    EXPECT_EQ(a.dLenderFees, b.dLenderFees);
    EXPECT_EQ(a.dOtherCosts, b.dOtherCosts);
    EXPECT_EQ(a.dPrepaidInterest, b.dPrepaidInterest);
    EXPECT_EQ(a.dMiMonthly, b.dMiMonthly);
    EXPECT_EQ(a.dMiRate, b.dMiRate);
    EXPECT_EQ(a.miEnd, b.miEnd);
    EXPECT_EQ(a.dMiUpfront, b.dMiUpfront);
    EXPECT_EQ(a.dTax, b.dTax);
    EXPECT_EQ(a.dTaxRate, b.dTaxRate);
    EXPECT_EQ(a.dInsurance, b.dInsurance);
    EXPECT_EQ(a.dHoa, b.dHoa);
}

// The rate of a change is held twice over: as a number in change.dAmount and as the lender's
// digits in strApr. Both are compared, so "4.50" coming back as "4.5" fails here although the two
// numbers are equal.
void ExpectSameChange(const LOANFILECHANGE& a, const LOANFILECHANGE& b) {
    EXPECT_EQ(a.change.kind, b.change.kind);
    EXPECT_EQ(a.change.dAmount, b.change.dAmount);
    EXPECT_EQ(a.change.ulFirst, b.change.ulFirst);
    EXPECT_EQ(a.change.ulLast, b.change.ulLast);
    EXPECT_EQ(a.change.ucMonth, b.change.ucMonth);
    EXPECT_EQ(a.change.fFromYear, b.change.fFromYear);
    EXPECT_EQ(a.change.usFromYear, b.change.usFromYear);
    // Looks at b alone, the record that was read. Its raw pointer must be null: the digits belong
    // to strApr, and a pointer set by the reader would be one more thing to keep valid whenever
    // the record is copied.
    EXPECT_EQ(b.change.pszApr, nullptr);
    EXPECT_EQ(a.strApr, b.strApr);
}

// Compares two whole records, a being the expected one. The quantities are compared as text and
// not as numbers, so blanks and exponents typed by the user have to survive as well.
void ExpectSameLoan(const LOANFILE& a, const LOANFILE& b) {
    EXPECT_EQ(a.strName, b.strName);
    EXPECT_EQ(a.sTarget, b.sTarget);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(a.astrQuantity[q], b.astrQuantity[q]) << "quantity " << q;
    }
    EXPECT_EQ(a.fStart, b.fStart);
    EXPECT_EQ(a.ucStartMonth, b.ucStartMonth);
    EXPECT_EQ(a.usStartYear, b.usStartYear);
    EXPECT_EQ(a.ucStartDay, b.ucStartDay);
    ExpectSameTerms(a.terms, b.terms);
    ExpectSameCosts(a.costs, b.costs);
    // ASSERT leaves this function at once when the counts differ; otherwise the loop below could
    // index past the end of the shorter list. It does not stop the caller, which goes on with its
    // next statement.
    ASSERT_EQ(a.aPlans.size(), b.aPlans.size());
    for (std::size_t i = 0; i < a.aPlans.size(); ++i) {
        EXPECT_EQ(a.aPlans[i].strName, b.aPlans[i].strName);
        EXPECT_EQ(a.aPlans[i].keep, b.aPlans[i].keep);
        EXPECT_EQ(a.aPlans[i].cents, b.aPlans[i].cents);
        // The same guard for the changes of one plan. When it fails, the plans after this one are
        // not compared either, since it leaves the whole function.
        ASSERT_EQ(a.aPlans[i].aChanges.size(), b.aPlans[i].aChanges.size());
        for (std::size_t c = 0; c < a.aPlans[i].aChanges.size(); ++c) {
            ExpectSameChange(a.aPlans[i].aChanges[c], b.aPlans[i].aChanges[c]);
        }
    }
}

// Fills most of the terms and costs with values away from their defaults and leaves aPlans empty;
// LoanWithTermsAndPlans covers the plans. RefusesBadFilesWholeWithTheirFault also uses this record
// as the one that a refused file must leave alone.
LOANFILE LoanWithTermsAndCosts() {
    LOANFILE loan;
    loan.strName = "Offer B, 30 years";
    loan.sTarget = LOAN_TARGET_PAYMENT;
    // The quantities are texts, indexed by the LOAN_TARGET_ constants. The months field counts
    // payments here: 30 years of 26 payments are 780.
    loan.astrQuantity[LOAN_TARGET_PRINCIPAL] = "240000";
    loan.astrQuantity[LOAN_TARGET_APR] = "6.50";
    loan.astrQuantity[LOAN_TARGET_MONTHS] = "780";
    loan.astrQuantity[LOAN_TARGET_PAYMENT] = "699.51";
    loan.fStart = true;
    // 29 February 2028 exists because 2028 is a leap year. The table of bad files holds the
    // counterpart, 2027-02-29, which is refused as no date.
    loan.ucStartMonth = 2;
    loan.usStartYear = 2028;
    loan.ucStartDay = 29;
    loan.terms.usPaymentsPerYear = 26;
    loan.terms.usCompounding = LOAN_COMPOUND_MONTHLY;
    loan.terms.fAtStart = true;
    loan.terms.ulInterestOnly = 12;
    loan.terms.dBalloon = 15000.25;
    loan.costs.dPrice = 300000;
    loan.costs.fDown = true;
    loan.costs.dDown = 60000;
    loan.costs.dPoints = -0.375; // a lender credit
    loan.costs.dLenderFees = 1295;
    loan.costs.dOtherCosts = 850.5;
    loan.costs.dPrepaidInterest = 312.33;
    // The rate is set and dMiMonthly stays at its default; below, dTaxRate and dTax are treated
    // the same way. ExpectSameCosts compares both of each pair, so a reader that mixed them up
    // would fail.
    loan.costs.dMiRate = 0.4;
    loan.costs.miEnd = LoanMiEnd::at80;
    loan.costs.dMiUpfront = 1.75;
    loan.costs.dTaxRate = 1.1;
    loan.costs.dInsurance = 1500;
    loan.costs.dHoa = 0.1; // a double with no short binary form
    return loan;
}

// Builds a change from the members that most kinds share; the caller sets the rest afterwards,
// such as ucMonth or strApr. A first of 1 and a last of 0 are the defaults for a monthly extra:
// WritesOnlyWhatDiffersFromTheDefaults expects neither key in the file.
LOANFILECHANGE Change(PlanChangeKind kind, double dAmount, uint32_t ulFirst, uint32_t ulLast = 0) {
    LOANFILECHANGE chg{};
    chg.change.kind = kind;
    chg.change.dAmount = dAmount;
    chg.change.ulFirst = ulFirst;
    chg.change.ulLast = ulLast;
    return chg;
}

// Holds each of the four kinds of change, with three plans that differ in what they leave at the
// default. The APR is the quantity to compute, and its text stays empty.
LOANFILE LoanWithTermsAndPlans() {
    LOANFILE loan;
    loan.sTarget = LOAN_TARGET_APR;
    // Written as an exponent, and the payment below has blanks around it. Both must come back
    // character for character: the reader may check that they are numbers but must not tidy them.
    loan.astrQuantity[LOAN_TARGET_PRINCIPAL] = "1e5";
    loan.astrQuantity[LOAN_TARGET_MONTHS] = "120";
    loan.astrQuantity[LOAN_TARGET_PAYMENT] = " 1100.00 ";
    loan.terms.usPaymentsPerYear = 4;
    loan.terms.usCompounding = LOAN_COMPOUND_CONTINUOUS;
    // Small enough to test the number format: LoanFileNumberText gives "0.0000001" for it, and
    // that text has to read back as the same double.
    loan.terms.dBalloon = 1e-7;

    LOANFILEPLAN plan1;
    plan1.strName = "Überweisung 🏠"; // 14 UTF-16 units, two of them the house
    plan1.aChanges.push_back(Change(PlanChangeKind::monthlyExtra, 50, 1));
    // An extra with both ends, payments 3 to 9, next to one that gives no last payment.
    plan1.aChanges.push_back(Change(PlanChangeKind::monthlyExtra, 25.5, 3, 9));
    // A yearly extra is placed by its month, so its first payment is 0 here and ucMonth carries
    // the position.
    LOANFILECHANGE yearly = Change(PlanChangeKind::yearlyExtra, 1000, 0);
    yearly.change.ucMonth = 12;
    plan1.aChanges.push_back(yearly);
    // push_back stored a copy, so changing yearly now leaves the change already in the list at
    // month 12. The second copy goes in with month 6 and a starting year.
    yearly.change.ucMonth = 6;
    yearly.change.fFromYear = true;
    // Year 0 with the flag set is not the same as no starting year. A writer that judged by the
    // number instead of fFromYear would drop the key, and the flag would be lost on reading.
    yearly.change.usFromYear = 0;
    plan1.aChanges.push_back(yearly);

    LOANFILEPLAN plan2;
    plan2.keep = PlanKeep::endDate;
    plan2.cents = PlanCents::lender;
    plan2.aChanges.push_back(Change(PlanChangeKind::lumpSum, 5000, 8));
    LOANFILECHANGE rate = Change(PlanChangeKind::newRate, 4.5, 12);
    rate.strApr = "4.50"; // the lender's cents read its digits
    plan2.aChanges.push_back(rate);
    // strApr is left empty for this rate, and ExpectSameChange requires it to be empty after
    // reading too, while dAmount must still come back as exactly 1e-30.
    plan2.aChanges.push_back(Change(PlanChangeKind::newRate, 1e-30, 20)); // no decimal text

    LOANFILEPLAN plan3; // no name, no changes: the window's new plan
    // The order matters to IgnoresKeysItDoesNotKnow: it relies on one plan, plan3, being written
    // as an object without keys.
    loan.aPlans = {plan1, plan2, plan3};
    return loan;
}

// Writes loan, reads it back and writes it again: the same record and the same bytes.
void ExpectRoundTrip(const LOANFILE& loan) {
    // Comparing the bytes as well as the fields covers both directions: the fields show that
    // reading lost nothing, the second text that writing depends on nothing but the record.
    const std::string text = LoanFileText(loan);
    LOANFILE back;
    std::string strError;
    // A refused text ends the check here, because back would then hold nothing worth comparing.
    // The message and the text itself are printed to show which key was at fault.
    ASSERT_TRUE(ParseLoanFile(text, "loan.tamrix", &back, &strError)) << strError << "\n" << text;
    ExpectSameLoan(loan, back);
    EXPECT_EQ(LoanFileText(back), text);
}

TEST(LoanFile, RoundTripOfTermsAndCosts) {
    ExpectRoundTrip(LoanWithTermsAndCosts());
}

TEST(LoanFile, RoundTripOfTermsAndThreePlans) {
    ExpectRoundTrip(LoanWithTermsAndPlans());
}

TEST(LoanFile, WritesOnlyWhatDiffersFromTheDefaults) {
    LOANFILE loan;
    // Even an untouched record gives format, version and target, as the reader refuses a file
    // without any one of them. The comparison is of bytes, so indentation, key order and the final
    // line break are part of the format.
    EXPECT_EQ(LoanFileText(loan), "{\n"
                                  "  \"format\": \"tamrix-loan\",\n"
                                  "  \"version\": 1,\n"
                                  "  \"target\": \"payment\"\n"
                                  "}\n");
    // One term, one cost, a down payment of 0 (which still gives the principal), one change
    // with its defaults: each object holds just those keys.
    loan.terms.ulInterestOnly = 6;
    // dDown is not touched, so "down": "0" appears because of the flag alone. Price is written
    // ahead of it although it is set after it: the order of the keys is the writer's.
    loan.costs.fDown = true;
    loan.costs.dPrice = 250000;
    LOANFILEPLAN plan;
    plan.aChanges.push_back(Change(PlanChangeKind::monthlyExtra, 100, 1));
    loan.aPlans.push_back(plan);
    // Amounts of money are texts in the file, "250000", while a count such as interestOnly is a
    // bare number. The change shows neither first nor last, since 1 and 0 are their defaults.
    EXPECT_EQ(LoanFileText(loan), "{\n"
                                  "  \"format\": \"tamrix-loan\",\n"
                                  "  \"version\": 1,\n"
                                  "  \"target\": \"payment\",\n"
                                  "  \"terms\": {\n"
                                  "    \"interestOnly\": 6\n"
                                  "  },\n"
                                  "  \"costs\": {\n"
                                  "    \"price\": \"250000\",\n"
                                  "    \"down\": \"0\"\n"
                                  "  },\n"
                                  "  \"plans\": [\n"
                                  "    {\n"
                                  "      \"changes\": [\n"
                                  "        {\n"
                                  "          \"kind\": \"extra\",\n"
                                  "          \"amount\": \"100\"\n"
                                  "        }\n"
                                  "      ]\n"
                                  "    }\n"
                                  "  ]\n"
                                  "}\n");
}

// Shortest refers to the digits, not to the length of the text: 1e-7 is written out as
// "0.0000001", though an exponent would take less room. 1e300 does get one, with its plus sign,
// and 5e-324 is the smallest double above 0.
TEST(LoanFile, NumbersAreTheShortestTextsThatReadBack) {
    const struct {
        double d;
        const char* psz;
    } aCase[] = {{100000, "100000"},        {0.1, "0.1"},      {-0.375, "-0.375"},
                 {1e-7, "0.0000001"},       {1e300, "1e+300"}, {5e-324, "5e-324"},
                 {123456.789, "123456.789"}};
    for (const auto& c : aCase) {
        EXPECT_EQ(LoanFileNumberText(c.d), c.psz);
    }
}

// A file with the loan around it: the top object's keys before it.
std::string FileWith(const std::string& strKeys) {
    // The three required keys come first, so a case gets past the header checks and fails on the
    // key it is about. FileWith("\"name\": 5") ends in "target": "payment", "name": 5}. An empty
    // strKeys adds no comma, which would make the text invalid JSON.
    return "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"payment\"" +
           (strKeys.empty() ? std::string() : ", " + strKeys) + "}";
}

// The table also fixes which fault is named when a file has several. A version of 2 with a target
// of 7 is reported as a newer file, so the version is judged before the target; and 1e999 is
// refused even under the unknown key "colour", because the number fails while the JSON is being
// parsed.
TEST(LoanFile, RefusesBadFilesWholeWithTheirFault) {
    const struct {
        // The whole text of the file. Where a message gives a column, it counts from 1: in the
        // file with the byte \xff, 49 characters come before that byte, hence column 50.
        std::string text;
        // A long value is quoted in part: of 38 letters e and two é, the message keeps the letters
        // and one é, 40 bytes in UTF-8, then "...". The cut falls between characters, so the
        // message stays valid UTF-8.
        std::string strMessage; // the message after 'Cannot open the loan file "bad.tamrix": '
    } aCase[] = {
        {"", "it is not JSON: line 1, column 1: syntax error while parsing value - unexpected "
             "end of input; expected '[', '{', or a literal"},
        {"{\n  \"format\": \"tamrix-loan\",\n  \"version\": 1,\n}",
         "it is not JSON: line 4, column 1: syntax error while parsing object key - unexpected "
         "'}'; expected string literal"},
        {"{\"format\": \"tamrix-loan\", \"version\": 1, \"name\": \"\xff\"}",
         "it is not JSON: line 1, column 50: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte"},
        {"[1, 2]", "it is not a Tamrix loan file: it holds a list, not an object"},
        {"{\"format\": \"tamrix-chart\", \"version\": 1}",
         "it is not a Tamrix loan file (its \"format\" is not \"tamrix-loan\")"},
        {"{\"version\": 1, \"target\": \"payment\"}",
         "it is not a Tamrix loan file (its \"format\" is not \"tamrix-loan\")"},
        {"{\"format\": \"tamrix-loan\", \"version\": 2, \"target\": 7}",
         "it was written by a newer Tamrix (version 2)"},
        {"{\"format\": \"tamrix-loan\", \"version\": 1, \"colour\": 1e999}",
         "it is not JSON this program reads: number overflow parsing '1e999'"},
        {"{\"format\": \"tamrix-loan\", \"version\": 1.0}",
         "\"version\" must be a whole number, not a number with a fraction"},
        {"{\"format\": \"tamrix-loan\", \"version\": 0}",
         "its \"version\" 0 is none that Tamrix writes"},
        {"{\"format\": \"tamrix-loan\", \"version\": \"1\"}",
         "\"version\" must be a whole number, not a text"},
        {"{\"format\": \"tamrix-loan\"}", "it gives no \"version\""},
        {"{\"format\": \"tamrix-loan\", \"version\": 1}",
         "\"target\" is missing: the file names no quantity to compute"},
        {"{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"rate\"}",
         "\"target\" must be principal, apr, months or payment, not \"rate\""},
        {FileWith("\"name\": 5"), "\"name\" must be a text, not a number"},
        {FileWith("\"principal\": 100000"), "\"principal\" must be a text, not a number"},
        {FileWith("\"apr\": \"6,5\""), "\"apr\" holds \"6,5\", which is no number"},
        {FileWith("\"payment\": \"1e400\""), "\"payment\" holds \"1e400\", which is no number"},
        {FileWith("\"months\": \"360.5\""),
         "\"months\" holds \"360.5\", which is no whole number from 0 to 65535"},
        {FileWith("\"months\": \"65536\""),
         "\"months\" holds \"65536\", which is no whole number from 0 to 65535"},
        {FileWith("\"principal\": \"100000.0000000000000000000000001\""),
         "\"principal\" holds \"100000.0000000000000000000000001\", which is longer than its "
         "field takes (31 characters)"},
        {FileWith("\"start\": \"2027-02-29\""),
         "\"start\" holds \"2027-02-29\", which is no date YYYY-MM-DD (a year from 0 to 65535)"},
        {FileWith("\"terms\": {\"timing\": \"" + std::string(38, 'e') + "\u00e9\u00e9\"}"),
         "\"timing\" of \"terms\" must be end or begin, not \"" + std::string(38, 'e') +
             "\u00e9...\""},
        {FileWith("\"start\": \"1/2027\""),
         "\"start\" holds \"1/2027\", which is no date YYYY-MM-DD (a year from 0 to 65535)"},
        {FileWith("\"terms\": []"), "\"terms\" must be an object, not a list"},
        {FileWith("\"terms\": {\"frequency\": \"fortnightly\"}"),
         "\"frequency\" of \"terms\" must be monthly, semimonthly, biweekly, weekly, quarterly, "
         "semiannual or annual, not \"fortnightly\""},
        {FileWith("\"terms\": {\"compounding\": \"hourly\"}"),
         "\"compounding\" of \"terms\" must be payment, annual, semiannual, quarterly, monthly, "
         "daily or continuous, not \"hourly\""},
        {FileWith("\"terms\": {\"timing\": \"start\"}"),
         "\"timing\" of \"terms\" must be end or begin, not \"start\""},
        {FileWith("\"terms\": {\"balloon\": \"-1\"}"),
         "\"balloon\" of \"terms\" must be 0 or more"},
        {FileWith("\"terms\": {\"interestOnly\": 65536}"),
         "\"interestOnly\" of \"terms\" must be a whole number from 0 to 65535, not 65536"},
        {FileWith("\"terms\": {\"interestOnly\": 1.5}"),
         "\"interestOnly\" of \"terms\" must be a whole number from 0 to 65535, not a number "
         "with a fraction"},
        {FileWith("\"terms\": {\"accelerated\": \"yes\"}"),
         "\"accelerated\" of \"terms\" must be true or false, not a text"},
        {FileWith("\"terms\": {\"accelerated\": true}"),
         "its accelerated payments are neither biweekly nor weekly"},
        {FileWith("\"costs\": {\"points\": \"100\"}"),
         "\"points\" of \"costs\" does not fit: The discount points must be below 100 %."},
        {FileWith("\"costs\": {\"price\": \"200000\", \"down\": \"200000\"}"),
         "\"down\" of \"costs\" does not fit: The down payment must be below the home's "
         "price."},
        {FileWith("\"costs\": {\"lenderFees\": \"-5\"}"),
         "\"lenderFees\" of \"costs\" does not fit: The lender's fees must be an amount of 0 "
         "or more."},
        {FileWith("\"costs\": {\"miEnd\": \"90\"}"),
         "\"miEnd\" of \"costs\" must be automatic, 78, 80, midpoint or never, not \"90\""},
        {FileWith("\"plans\": {}"), "\"plans\" must be a list, not an object"},
        {FileWith("\"plans\": [{}, {}, {}, {}]"),
         "it holds 4 What If plans, more than the 3 the What If window holds"},
        {FileWith("\"plans\": [7]"), "plan 1 must be an object, not a number"},
        {FileWith("\"plans\": [{\"name\": \"12345678901234567890123456789012345678901\"}]"),
         "\"name\" of plan 1 is longer than the 40 characters a plan's name takes"},
        {FileWith("\"plans\": [{\"keep\": \"term\"}]"),
         "\"keep\" of plan 1 must be payment or endDate, not \"term\""},
        {FileWith("\"plans\": [{\"cents\": \"bank\"}]"),
         "\"cents\" of plan 1 must be table or lender, not \"bank\""},
        {FileWith("\"plans\": [{}, {\"changes\": [{\"amount\": \"5\"}]}]"),
         "\"kind\" of change 1 of plan 2 is missing"},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"refund\"}]}]"),
         "\"kind\" of change 1 of plan 1 must be extra, yearly, lump or rate, not \"refund\""},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"extra\"}]}]"),
         "\"amount\" of change 1 of plan 1 is missing"},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"extra\", \"amount\": \"5\", "
                  "\"first\": 10, \"last\": 9}]}]"),
         "\"last\" of change 1 of plan 1 comes before its \"first\""},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"lump\", \"amount\": \"5\", "
                  "\"payment\": 0}]}]"),
         "\"payment\" of change 1 of plan 1 must be a whole number from 1 to 65535, not 0"},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"yearly\", \"amount\": \"5\", "
                  "\"month\": 13}]}]"),
         "\"month\" of change 1 of plan 1 must be a whole number from 1 to 12, not 13"},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"rate\", \"apr\": \"4.5%\", "
                  "\"payment\": 2}]}]"),
         "\"apr\" of change 1 of plan 1 holds \"4.5%\", which is no number"},
        {FileWith("\"plans\": [{\"changes\": [{\"kind\": \"rate\", \"apr\": 4.5, "
                  "\"payment\": 2}]}]"),
         "\"apr\" of change 1 of plan 1 must be a text, not a number with a fraction"},
    };
    for (const auto& c : aCase) {
        // Built anew for each case and filled with values that are not defaults. A reader that
        // cleared the record or stored some keys before it met the fault would therefore show in
        // the comparison at the end of the loop.
        LOANFILE loan = LoanWithTermsAndCosts();
        const std::string strBefore = LoanFileText(loan);
        std::string strError;
        EXPECT_FALSE(ParseLoanFile(c.text, "bad.tamrix", &loan, &strError)) << c.text;
        const std::string& strWhat = c.strMessage;
        // Messages taken over from the cost checks already end in a full stop, as "must be below
        // 100 %." does; the others get theirs here. back() needs a message that is not empty,
        // which each row of the table provides.
        EXPECT_EQ(strError, "Cannot open the loan file \"bad.tamrix\": " + strWhat +
                                (strWhat.back() == '.' ? "" : "."))
            << c.text;
        EXPECT_EQ(LoanFileText(loan), strBefore) << "changed by " << c.text;
    }
}

// Checks both sides of the limit: 101 changes are refused, 100 are read.
TEST(LoanFile, RefusesMoreChangesThanAPlanHolds) {
    std::string strChanges;
    // Counts from 0 to LOANFILE_MAX_CHANGES inclusive, which makes one change too many. The
    // separator goes before each change but the first, so the list has no trailing comma.
    for (int i = 0; i < LOANFILE_MAX_CHANGES + 1; ++i) {
        strChanges += std::string(i == 0 ? "" : ", ") + "{\"kind\": \"lump\", \"amount\": \"1\", "
                                                        "\"payment\": 1}";
    }
    LOANFILE loan;
    std::string strError;
    EXPECT_FALSE(ParseLoanFile(FileWith("\"plans\": [{\"changes\": [" + strChanges + "]}]"), "x",
                               &loan, &strError));
    // The numbers 101 and 100 are spelled out, so a new LOANFILE_MAX_CHANGES means a new text here
    // as well.
    EXPECT_EQ(strError, "Cannot open the loan file \"x\": plan 1 holds 101 changes, more than "
                        "the 100 a What If plan holds.");
    // The most it holds is read.
    strChanges.erase(strChanges.rfind(", {"));
    // The cut above removed exactly one change: inside a change a comma is followed by a quote, so
    // the last ", {" is the start of the last change. That leaves 100.
    EXPECT_TRUE(ParseLoanFile(FileWith("\"plans\": [{\"changes\": [" + strChanges + "]}]"), "x",
                              &loan, &strError))
        << strError;
    // Stops before aPlans[0] is touched if the plan did not arrive.
    ASSERT_EQ(loan.aPlans.size(), 1u);
    // The braces turn the constant into a size_t without a narrowing conversion, so both sides of
    // the comparison are unsigned.
    EXPECT_EQ(loan.aPlans[0].aChanges.size(), std::size_t{LOANFILE_MAX_CHANGES});
}

TEST(LoanFile, IgnoresKeysItDoesNotKnow) {
    const LOANFILE loan = LoanWithTermsAndPlans();
    std::string text = LoanFileText(loan);
    // A key of its own added to every object of the file.
    std::string strWithUnknown;
    // Works on characters, not on JSON, and so needs a sample with no brace inside its names. The
    // braces it adds are not scanned again, since the loop runs over text and appends to another
    // string. The added value nests a list, an object and a null, which the reader must skip
    // whole.
    for (const char ch : text) {
        strWithUnknown += ch;
        if (ch == '{') {
            strWithUnknown += "\"colour\": [\"blue\", {\"shade\": null}], ";
        }
    }
    // Plan 3 has no keys of its own: its object holds the added one alone.
    const std::size_t iEmpty = strWithUnknown.find("}], }");
    // The added key ends in a comma and a blank, meant for a key that follows. Where none does,
    // the closing brace comes right after them, and "}], }" finds that place. Without a match,
    // replace would throw for a position out of range.
    ASSERT_NE(iEmpty, std::string::npos);
    // Takes the five characters "}], }" and puts back three, dropping the comma and the blank that
    // would make the object invalid JSON.
    strWithUnknown.replace(iEmpty, 5, "}]}");
    LOANFILE back;
    std::string strError;
    ASSERT_TRUE(ParseLoanFile(strWithUnknown, "new.tamrix", &back, &strError)) << strError << "\n"
                                                                               << strWithUnknown;
    ExpectSameLoan(loan, back);
    // Unknown keys are skipped, not carried along: writing the record again gives the text from
    // before they were added.
    EXPECT_EQ(LoanFileText(back), text);
}

// Gives each test a new folder of its own, so the tests can use real paths, modes and links
// without meeting each other's files.
class LoanFileOnDisk : public testing::Test {
  protected:
    void SetUp() override {
        // Must be an array and not a pointer to a literal: mkdtemp overwrites the six X's in place
        // with the name it chose.
        char szTemplate[] = "/tmp/tamrix-loan-file.XXXXXX";
        ASSERT_NE(::mkdtemp(szTemplate), nullptr);
        // Copies the path, as the array is gone when SetUp returns.
        dir_ = szTemplate;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode and the buffer iterators give the bytes as they are, blanks and line breaks
    // included, which the comparison with LoanFileText needs.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const fs::path& path, const std::string& str) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the caller opens it. An existing file is cut to nothing first.
        std::ofstream(path, std::ios::binary) << str;
    }
    fs::path dir_;
};

TEST_F(LoanFileOnDisk, ReadsUpTo1MiB) {
    // The length of the text decides how many blanks are added: limit minus text.size() makes a
    // file of exactly LOANFILE_MAX_BYTES. The subtraction is unsigned and needs a text no longer
    // than the limit.
    const std::string text = LoanFileText(LoanWithTermsAndPlans());
    const fs::path path = dir_ / "padded.tamrix";
    // Blanks after the object make it exactly the most a file may hold: read; one more: not.
    WriteAll(path, text + std::string(LOANFILE_MAX_BYTES - text.size(), ' '));
    LOANFILE loan;
    std::string strError;
    EXPECT_TRUE(ReadLoanFile(path.c_str(), &loan, &strError)) << strError;
    ExpectSameLoan(LoanWithTermsAndPlans(), loan);
    WriteAll(path, text + std::string(LOANFILE_MAX_BYTES - text.size() + 1, ' '));
    // A new record, because loan already holds the three plans from the first read. The same three
    // plans are in the oversized file, so an empty list afterwards shows that nothing of it was
    // stored.
    LOANFILE untouched;
    EXPECT_FALSE(ReadLoanFile(path.c_str(), &untouched, &strError));
    EXPECT_EQ(strError, "Cannot open the loan file \"" + path.string() +
                            "\": it is larger than 1 MiB, more than a loan file holds.");
    EXPECT_TRUE(untouched.aPlans.empty());
}

// The reason at the end of each message is the system's own error text, here for a missing file
// and for a directory.
TEST_F(LoanFileOnDisk, RefusesWhatCannotBeRead) {
    LOANFILE loan;
    std::string strError;
    const fs::path missing = dir_ / "gone.tamrix";
    EXPECT_FALSE(ReadLoanFile(missing.c_str(), &loan, &strError));
    EXPECT_EQ(strError,
              "Cannot open the loan file \"" + missing.string() + "\": No such file or directory.");
    EXPECT_FALSE(ReadLoanFile(dir_.c_str(), &loan, &strError));
    EXPECT_EQ(strError, "Cannot open the loan file \"" + dir_.string() + "\": Is a directory.");
}

TEST_F(LoanFileOnDisk, WritesBySavesRules) {
    const LOANFILE loan = LoanWithTermsAndCosts();
    const fs::path target = dir_ / "offer.tamrix";
    const fs::path link = dir_ / "link.tamrix";
    WriteAll(target, "old\n");
    // chmod sets the mode exactly, whatever the umask is. 0640 differs from the 0644 that a new
    // file commonly gets, so a replacement that did not copy the mode would be noticed.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The link holds a relative name, which counts from the folder of the link and not from the
    // working directory of the test.
    fs::create_symlink("offer.tamrix", link);
    // Through the link: the file it names is replaced, keeping its mode; the link stays.
    ASSERT_EQ(WriteLoanFile(link.c_str(), loan), LoanFileWrite::written);
    // Renaming a new file onto the path as given would have put a plain file in place of the link
    // and left the old text in the target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(target), LoanFileText(loan));
    struct stat st = {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type from st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    LOANFILE back;
    std::string strError;
    ASSERT_TRUE(ReadLoanFile(link.c_str(), &back, &strError)) << strError;
    ExpectSameLoan(loan, back);
    // A folder that is not there: nothing can be created, and the message is Save's.
    const fs::path nowhere = dir_ / "no-such-folder" / "offer.tamrix";
    const LoanFileWrite result = WriteLoanFile(nowhere.c_str(), loan);
    EXPECT_EQ(result, LoanFileWrite::noOpen);
    EXPECT_EQ(LoanFileWriteMessage(result), IDS_MSG_NOFILE);
    // A failed write is not provoked here; this checks just the message that the result maps to.
    EXPECT_EQ(LoanFileWriteMessage(LoanFileWrite::noWrite), IDS_MSG_WRITEERR);
    // The writer must not create the missing folder on its way to failing.
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

} // namespace

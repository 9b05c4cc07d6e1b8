// CSV and JSON of the schedule: exact bytes, quoting and escaping, amounts as JSON numbers,
// and the streamed pieces against the one-row writers.
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "calc/schedule_export.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the schedule's text exports by comparing whole outputs with expected text. Rows come
// either from a walk started on a solved loan or from a vector of ready rows; the stream writers
// hand their text in pieces to a sink, and PIECES keeps those pieces so that a test can look at
// the joined text and at where it was cut. The field and date tests pin the one-row writers to
// literal text, and the block and terms tests then use those writers to build much of what the
// streams must give. The refusal tests use a counting sink instead, which ends the stream at a
// chosen call.
const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The header literals in the tests below repeat these titles, so a change here must be made there
// too. None holds a comma, a quote or a line break, so CSV writes them unquoted.
const char* const kTitles[5] = {"Date", "Principal", "Interest", "Rem. Principal",
                                "Total Interest"};

// Collects a stream's pieces.
struct PIECES {
    // One entry per call of the sink, in call order, so the size is the number of pieces.
    std::vector<std::string> a;
    // The sink holds a pointer to this object, which must therefore stay in place and outlive the
    // stream.
    FileSink Sink() {
        return [this](const char* pch, std::size_t cb) {
            // Copied by length, not up to a terminator, so a stray zero byte would show up in the
            // comparison.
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

// The 1000 / 12 % / 2 month loan from January 1999, as a walk.
SCHEDULEWALK TwoMonthWalk(LOANRESULT* pres) {
    *pres = SolveLoan(1000, 12, 2, 0, LOAN_TARGET_PAYMENT);
    SCHEDULEWALK walk;
    // The loan must be solved first, since the walk starts from its results. At 1 % a month the
    // payment is about 507.51: row one is 10.00 of interest and 497.51 of principal, row two 1 %
    // of the remaining 502.49, or 5.02, and the rest of the debt.
    StartScheduleWalk(&walk, pres->dPrincipal, pres->dRate, pres->dPayment, pres->dMonths, 1, 1999,
                      kMonths);
    return walk;
}

TEST(ScheduleCsv, TwoMonthLoanByteForByte) {
    LOANRESULT res;
    PIECES pieces;
    ASSERT_TRUE(StreamScheduleCsv(pieces.Sink(), kTitles, ScheduleRowsOfWalk(TwoMonthWalk(&res))));
    EXPECT_EQ(pieces.Joined(), "Date,Principal,Interest,Rem. Principal,Total Interest\n"
                               "Feb 1999,497.51,10.00,502.49,10.00\n"
                               "Mar 1999,502.49,5.02,0.00,15.02\n");
    // Stops the test before the index below could read from an empty vector.
    ASSERT_FALSE(pieces.a.empty());
    EXPECT_EQ(pieces.a[0], "Date,Principal,Interest,Rem. Principal,Total Interest\n");
}

TEST(ScheduleJson, TwoMonthLoanByteForByte) {
    LOANRESULT res;
    const SCHEDULEWALK walk = TwoMonthWalk(&res);
    PIECES pieces;
    ASSERT_TRUE(StreamScheduleJson(pieces.Sink(), res.dPrincipal, res.dApr, res.dMonths,
                                   res.dPayment, ScheduleRowsOfWalk(walk)));
    // The quantities at full precision: printf's "%.17g" reads back to the same double.
    char szPayment[40];
    std::snprintf(szPayment, sizeof szPayment, "%.17g", res.dPayment);
    // Proves the expected text itself lost no digits before it is compared with the export.
    EXPECT_EQ(std::strtod(szPayment, nullptr), res.dPayment);
    // The head's quantities are plain numbers (1000, not 1000.00), while the rows keep the table's
    // two decimals. The comma stands between rows, so the last row has none.
    EXPECT_EQ(pieces.Joined(),
              std::string("{\n"
                          "  \"principal\": 1000,\n"
                          "  \"apr\": 12,\n"
                          "  \"months\": 2,\n"
                          "  \"payment\": ") +
                  szPayment +
                  ",\n"
                  "  \"rows\": [\n"
                  "    {\"date\": \"Feb 1999\", \"principal\": 497.51, \"interest\": 10.00, "
                  "\"remaining\": 502.49, \"totalInterest\": 10.00},\n"
                  "    {\"date\": \"Mar 1999\", \"principal\": 502.49, \"interest\": 5.02, "
                  "\"remaining\": 0.00, \"totalInterest\": 15.02}\n"
                  "  ]\n"
                  "}\n");
}

TEST(ScheduleJson, EmptyScheduleHasAnEmptyRowArray) {
    const std::vector<SCHEDULEROW> rows;
    PIECES pieces;
    // With no rows the array closes on its own line as [], without the line break and indent that
    // follow the last row otherwise.
    ASSERT_TRUE(StreamScheduleJson(pieces.Sink(), 0, 0, 0, 0, ScheduleRowsOf(rows)));
    EXPECT_EQ(pieces.Joined(), "{\n  \"principal\": 0,\n  \"apr\": 0,\n  \"months\": 0,\n"
                               "  \"payment\": 0,\n  \"rows\": []\n}\n");
}

struct FieldCase {
    const char* pszText;
    const char* pszCsv;  // the field as CSV writes it
    const char* pszJson; // the amount as JSON writes it
};

// GoogleTest finds this overload through the type's namespace, so it must stay beside the type.
// The quotes make an empty text or a trailing space visible in a failure.
void PrintTo(const FieldCase& c, std::ostream* pos) {
    *pos << '"' << c.pszText << '"';
}

class ExportFieldTest : public testing::TestWithParam<FieldCase> {};

// Every column of a row, in both formats: the text stands in each amount column and in the
// date column, so the one-row writers show how each field is written.
TEST_P(ExportFieldTest, CsvQuotesAndJsonNumbers) {
    const FieldCase& c = GetParam();
    std::string strCsv;
    AppendCsvRow(strCsv, c.pszText, c.pszText, c.pszText, c.pszText, c.pszText);
    const std::string strField = c.pszCsv;
    // The CSV writer ends the row with its own line break; the JSON writer below adds neither
    // indent, comma nor line break, which the caller must supply.
    EXPECT_EQ(strCsv,
              strField + "," + strField + "," + strField + "," + strField + "," + strField + "\n");

    std::string strJson;
    // The date is fixed here because it is written as a string, by other rules than the amounts;
    // JsonDateTest covers it.
    AppendJsonRow(strJson, "Jan 1999", c.pszText, c.pszText, c.pszText, c.pszText);
    const std::string strAmount = c.pszJson;
    EXPECT_EQ(strJson, "{\"date\": \"Jan 1999\", \"principal\": " + strAmount +
                           ", \"interest\": " + strAmount + ", \"remaining\": " + strAmount +
                           ", \"totalInterest\": " + strAmount + "}");
}

// JSON's grammar allows no leading zero, no plus sign, and no point or exponent without digits
// after it, so such texts become null while CSV passes them through unchanged. CSV doubles an
// inner quote and encloses the field: say "hi" is written as "say ""hi""".
INSTANTIATE_TEST_SUITE_P(
    Fields, ExportFieldTest,
    testing::Values(FieldCase{"497.51", "497.51", "497.51"}, FieldCase{"0.00", "0.00", "0.00"},
                    FieldCase{"-0.00", "-0.00", "-0.00"},
                    FieldCase{"-99999.99", "-99999.99", "-99999.99"},
                    // The exponent form of amounts too wide for the table is a JSON number.
                    FieldCase{"1.234568e+30", "1.234568e+30", "1.234568e+30"},
                    FieldCase{"-1.000000e-05", "-1.000000e-05", "-1.000000e-05"},
                    // Not finite, or not a number by JSON's grammar: null.
                    FieldCase{"inf", "inf", "null"}, FieldCase{"-inf", "-inf", "null"},
                    FieldCase{"nan", "nan", "null"}, FieldCase{"-nan", "-nan", "null"},
                    FieldCase{"", "", "null"}, FieldCase{"01.5", "01.5", "null"},
                    FieldCase{"1.", "1.", "null"}, FieldCase{".5", ".5", "null"},
                    FieldCase{"1e", "1e", "null"}, FieldCase{"+1.00", "+1.00", "null"},
                    FieldCase{"1.00 ", "1.00 ", "null"},
                    // CSV quotes a field with a comma, a quote or a line break.
                    FieldCase{"1,000.00", "\"1,000.00\"", "null"},
                    FieldCase{"say \"hi\"", "\"say \"\"hi\"\"\"", "null"},
                    FieldCase{"a\rb", "\"a\rb\"", "null"}, FieldCase{"a\nb", "\"a\nb\"", "null"}));

struct DateCase {
    const char* pszDate;
    // The expected text includes the enclosing quotes.
    const char* pszJson;
};

void PrintTo(const DateCase& c, std::ostream* pos) {
    *pos << '"' << c.pszDate << '"';
}

class JsonDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(JsonDateTest, DateIsAnEscapedString) {
    std::string strJson;
    AppendJsonRow(strJson, GetParam().pszDate, "1.00", "1.00", "1.00", "1.00");
    EXPECT_EQ(strJson, std::string("{\"date\": ") + GetParam().pszJson +
                           ", \"principal\": 1.00, \"interest\": 1.00, \"remaining\": 1.00, "
                           "\"totalInterest\": 1.00}");
}

INSTANTIATE_TEST_SUITE_P(Dates, JsonDateTest,
                         testing::Values(DateCase{"Jan 1999", "\"Jan 1999\""},
                                         DateCase{"Jan    5", "\"Jan    5\""}, DateCase{"", "\"\""},
                                         DateCase{"M\"r 1999", "\"M\\\"r 1999\""},
                                         DateCase{"M\\r 1999", "\"M\\\\r 1999\""},
                                         DateCase{"\t\x1f 1999", "\"\\u0009\\u001f 1999\""}));

// cRows rows whose texts cover the fields' widths, CSV quoting, JSON escapes and nulls, with
// garbage behind every terminator.
std::vector<SCHEDULEROW> VariedRows(std::size_t cRows) {
    // The text made of quotes alone grows the most in CSV: each quote becomes two, and two more
    // enclose the field.
    const char* const apszAmount[] = {
        "",
        "0.00",
        "12345678.90",
        "-1.000000e+29",
        "8999999999999999844710088704.00", // 31: a full field
        "inf",
        "a,b",
        "\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"",
        "x\r\ny"};
    // Quotes and backslashes double in JSON and control characters grow further, so these dates
    // strain the room a block allows for a row. The control characters include a line feed, which
    // CSV must quote.
    const char* const apszDate[] = {"Jan 1999",
                                    "Dec   5",
                                    "Feb 65535",
                                    "",
                                    "\"\\\"\\\"\\\"\\\"\\\"",
                                    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b",
                                    "a,b 2000"};
    const std::size_t cAmounts = sizeof apszAmount / sizeof apszAmount[0];
    const std::size_t cDates = sizeof apszDate / sizeof apszDate[0];
    std::vector<SCHEDULEROW> rows(cRows);
    // The divisors differ so that the columns move through the texts at different speeds and meet
    // in many combinations. Row 10, for example, takes date 3 (empty), principal 1 (0.00),
    // interest 3 (-1.000000e+29), remaining 1 (0.00) and total interest 0 (empty).
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCHEDULEROW& row = rows[i];
        // Must come before the copies, which overwrite only the text and its terminator. No text
        // above holds a '~', so one in the output can only have come from behind a terminator.
        std::memset(&row, '~', sizeof row);
        // strcpy checks no length: a text added to the tables must fit its field together with the
        // terminator.
        std::strcpy(row.szDate, apszDate[i % cDates]);
        std::strcpy(row.szPrincipal, apszAmount[i % cAmounts]);
        std::strcpy(row.szInterest, apszAmount[(i / 3) % cAmounts]);
        std::strcpy(row.szRemaining, apszAmount[(i / 7) % cAmounts]);
        std::strcpy(row.szTotalInterest, apszAmount[(i / 11) % cAmounts]);
    }
    return rows;
}

// The block writers give the bytes of the one-row writers, whatever the texts, for row
// counts on both sides of the blocks (1024 rows for CSV, 512 for JSON), and nothing behind a
// field's terminator gets out; the head is the first piece.
TEST(ScheduleExport, StreamedRowsEqualOneRowWriters) {
    for (const std::size_t cRows : {0u, 1u, 511u, 512u, 513u, 1023u, 1024u, 1025u, 2100u}) {
        // Adds the row count to the message of a failure inside the loop.
        SCOPED_TRACE(cRows);
        const std::vector<SCHEDULEROW> rows = VariedRows(cRows);

        std::string strCsv;
        AppendCsvTitles(strCsv, kTitles);
        // Taken before a row is appended, so it marks where the first piece must end.
        const std::size_t cbCsvHead = strCsv.size();
        // Written by hand to match the 1, 2, 3, 4 passed to the stream below; it ends at the
        // bracket, so the line break before the first row belongs to the first block.
        std::string strJson = "{\n  \"principal\": 1,\n  \"apr\": 2,\n  \"months\": 3,\n"
                              "  \"payment\": 4,\n  \"rows\": [";
        const std::size_t cbJsonHead = strJson.size();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SCHEDULEROW& row = rows[i];
            AppendCsvRow(strCsv, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                         row.szTotalInterest);
            strJson += i == 0 ? "\n    " : ",\n    ";
            AppendJsonRow(strJson, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                          row.szTotalInterest);
        }
        strJson += rows.empty() ? "]\n}\n" : "\n  ]\n}\n";

        PIECES csv;
        EXPECT_TRUE(StreamScheduleCsv(csv.Sink(), kTitles, ScheduleRowsOf(rows)));
        // Compared with == inside EXPECT_TRUE, so a mismatch does not print two texts of up to
        // 2100 rows.
        EXPECT_TRUE(csv.Joined() == strCsv);
        // The header plus the blocks rounded up: 1024 rows give 2 pieces, 1025 give 3, and none
        // give the header alone.
        EXPECT_EQ(csv.a.size(), 1 + (cRows + 1023) / 1024);
        EXPECT_EQ(csv.a[0], strCsv.substr(0, cbCsvHead));

        PIECES json;
        EXPECT_TRUE(StreamScheduleJson(json.Sink(), 1, 2, 3, 4, ScheduleRowsOf(rows)));
        EXPECT_TRUE(json.Joined() == strJson);
        // The head and the end are pieces of their own, even without rows; 513 rows give 2 + 2 =
        // 4.
        EXPECT_EQ(json.a.size(), 2 + (cRows + 511) / 512);
        EXPECT_EQ(json.a[0], strJson.substr(0, cbJsonHead));
        EXPECT_EQ(csv.Joined().find('~'), std::string::npos);
        EXPECT_EQ(json.Joined().find('~'), std::string::npos);
    }
}

struct RefuseCase {
    const char* name;
    bool fJson;
    // Counted from 1; a number above cCalls means that nothing is refused.
    int iRefused; // the call of the sink that refuses
    int cCalls;   // calls there are when none refuses
};

void PrintTo(const RefuseCase& c, std::ostream* pos) {
    *pos << c.name;
}

class ExportRefusedTest : public testing::TestWithParam<RefuseCase> {};

// A sink that refuses a piece ends the stream there: nothing more is passed, and the stream
// reports it.
TEST_P(ExportRefusedTest, RefusedPieceStopsTheStream) {
    const RefuseCase& c = GetParam();
    const std::vector<SCHEDULEROW> rows = VariedRows(1500);
    int cCalls = 0;
    // Refuses exactly one call and accepts later ones, so a stream that carried on would be caught
    // by the count.
    const FileSink sink = [&](const char*, std::size_t) { return ++cCalls != c.iRefused; };
    const bool fOk = c.fJson ? StreamScheduleJson(sink, 1, 2, 3, 4, ScheduleRowsOf(rows))
                             : StreamScheduleCsv(sink, kTitles, ScheduleRowsOf(rows));
    // Refusing the very last piece must also be reported: JsonEnd refuses call 5 of 5 and expects
    // false, while JsonNone names call 6 and expects true.
    EXPECT_EQ(fOk, c.iRefused > c.cCalls);
    // The refused call counts too: refusing call 2 of 5 leaves the count at 2.
    EXPECT_EQ(cCalls, std::min(c.iRefused, c.cCalls));
}

// 1500 rows: CSV is the header and 2 blocks; JSON the head, 3 blocks and the end.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ExportRefusedTest,
    testing::Values(RefuseCase{"CsvHeader", false, 1, 3}, RefuseCase{"CsvLastBlock", false, 3, 3},
                    RefuseCase{"CsvNone", false, 4, 3}, RefuseCase{"JsonHead", true, 1, 5},
                    RefuseCase{"JsonFirstBlock", true, 2, 5}, RefuseCase{"JsonEnd", true, 5, 5},
                    RefuseCase{"JsonNone", true, 6, 5}),
    [](const testing::TestParamInfo<RefuseCase>& param) { return std::string(param.param.name); });

// CSV and JSON of loans under terms: a row's date whole in its field, whatever the frequency;
// JSON names the terms only when they are not the defaults, so a monthly loan's text stays
// as it was.
struct TermsExportCase {
    const char* pszName;
    LOANTERMS terms;
    const char* pszFirstDate; /* the first row's date as the table shows it */
    const char* pszTermsJson; /* the head's terms fields up to "accelerated", or null */
};

void PrintTo(const TermsExportCase& c, std::ostream* pos) {
    *pos << c.pszName;
}

// Sets the two frequencies and leaves the other terms at their defaults.
LOANTERMS TermsOf(uint16_t usPaymentsPerYear, uint16_t usCompounding) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPaymentsPerYear;
    terms.usCompounding = usCompounding;
    return terms;
}

// Moves the remaining terms in the JSON head, except the accelerated flag, off the values the
// other cases show.
LOANTERMS BalloonAtStart() {
    LOANTERMS terms = TermsOf(26, LOAN_COMPOUND_CONTINUOUS);
    terms.fAtStart = true;
    terms.dBalloon = 150000;
    terms.ulInterestOnly = 12;
    return terms;
}

class TermsExportTest : public testing::TestWithParam<TermsExportCase> {};

TEST_P(TermsExportTest, DatesWholeAndTermsInTheJsonHead) {
    const TermsExportCase& c = GetParam();
    const LOANRESULT res = SolveLoan(200000, 6, 182, 0, LOAN_TARGET_PAYMENT, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 2027, kMonths,
                      c.terms, 22);
    std::vector<SCHEDULEROW> rows;
    // The arguments must equal those of the walk above, or the two texts would describe different
    // loans.
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 2027, kMonths, rows,
                  c.terms, 22);
    ASSERT_FALSE(rows.empty());
    ASSERT_STREQ(rows[0].szDate, c.pszFirstDate);

    PIECES csv;
    // The same walk feeds the JSON stream below, so this pass must leave it at its first row.
    ASSERT_TRUE(StreamScheduleCsv(csv.Sink(), kTitles, ScheduleRowsOfWalk(walk)));
    std::string strCsvWant = "Date,Principal,Interest,Rem. Principal,Total Interest\n";
    for (const SCHEDULEROW& row : rows) {
        // Plain joining is enough because these dates and amounts hold nothing that CSV would
        // quote.
        strCsvWant += std::string(row.szDate) + "," + row.szPrincipal + "," + row.szInterest + "," +
                      row.szRemaining + "," + row.szTotalInterest + "\n";
    }
    EXPECT_TRUE(csv.Joined() == strCsvWant);
    EXPECT_NE(csv.Joined().find(std::string("\n") + c.pszFirstDate + ","), std::string::npos);

    PIECES json;
    ASSERT_TRUE(StreamScheduleJson(json.Sink(), res.dPrincipal, res.dApr, res.dMonths, res.dPayment,
                                   ScheduleRowsOfWalk(walk), c.terms, res.dRate));
    std::string strHead;
    AppendJsonHead(strHead, res.dPrincipal, res.dApr, res.dMonths, res.dPayment);
    // The plain head ends by opening the row array. That tail is cut off so that the terms can go
    // in before it, and is put back afterwards.
    const std::size_t cchPlainHead = strHead.size() - std::strlen(",\n  \"rows\": [");
    std::string strWant = strHead.substr(0, cchPlainHead);
    if (c.pszTermsJson != nullptr) {
        // The terms' fields, then N and the effective annual rate at full precision.
        char achRate[32];
        // to_chars writes no terminator, so the text is taken from the buffer's start up to
        // rate.ptr.
        const std::to_chars_result rate =
            std::to_chars(achRate, achRate + sizeof achRate,
                          EffectiveAnnualRate(res.dRate, c.terms), std::chars_format::general, 17);
        // The 182 repeats the number of payments given to SolveLoan above.
        strWant += std::string(c.pszTermsJson) + ",\n  \"payments\": 182" +
                   ",\n  \"effectiveAnnualRate\": " + std::string(achRate, rate.ptr);
    }
    strWant += ",\n  \"rows\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        strWant += i == 0 ? "\n    " : ",\n    ";
        AppendJsonRow(strWant, rows[i].szDate, rows[i].szPrincipal, rows[i].szInterest,
                      rows[i].szRemaining, rows[i].szTotalInterest);
    }
    strWant += "\n  ]\n}\n";
    // Compares the start first, so that a wrong head shows as readable text; the full comparison
    // after it tells only whether the texts match.
    EXPECT_EQ(json.Joined().substr(0, 400), strWant.substr(0, 400));
    EXPECT_TRUE(json.Joined() == strWant);
    EXPECT_NE(json.Joined().find(std::string("{\"date\": \"") + c.pszFirstDate + "\", "),
              std::string::npos);
}

// Canadian differs from the default in its compounding alone, yet the head then names all the
// terms. From 22 January, biweekly payments at the end of a period begin 14 days later, on 05 Feb,
// and payments at the start begin on 22 Jan itself; monthly rows show no day.
INSTANTIATE_TEST_SUITE_P(
    Terms, TermsExportTest,
    testing::Values(TermsExportCase{"Default", LOAN_TERMS_MONTHLY, "Feb 2027", nullptr},
                    TermsExportCase{"Canadian", TermsOf(12, LOAN_COMPOUND_SEMIANNUAL), "Feb 2027",
                                    ",\n  \"paymentsPerYear\": 12,\n  \"compounding\": "
                                    "\"semiannual\",\n  \"timing\": \"end\",\n  \"balloon\": 0,"
                                    "\n  \"interestOnly\": 0,\n  \"accelerated\": false"},
                    TermsExportCase{"Biweekly", TermsOf(26, LOAN_COMPOUND_PAYMENT), "05 Feb 2027",
                                    ",\n  \"paymentsPerYear\": 26,\n  \"compounding\": "
                                    "\"payment\",\n  \"timing\": \"end\",\n  \"balloon\": 0,"
                                    "\n  \"interestOnly\": 0,\n  \"accelerated\": false"},
                    TermsExportCase{"BalloonAtStart", BalloonAtStart(), "22 Jan 2027",
                                    ",\n  \"paymentsPerYear\": 26,\n  \"compounding\": "
                                    "\"continuous\",\n  \"timing\": \"begin\",\n  \"balloon\": "
                                    "150000,\n  \"interestOnly\": 12,\n  \"accelerated\": false"}),
    [](const testing::TestParamInfo<TermsExportCase>& p) { return std::string(p.param.pszName); });

} // namespace

// The saved file's bytes: sections, widths, the summary's conversions.
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "calc/schedule_file.h"
#include "calc/loan_terms_text.h"
#include "base/string_table.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLabels[4] = {"Principal", "APR", "# of months", "Payment"};

// The file of a 1000 / 12 % / 2 month loan with payments from February 1999, every byte
// written out: title and column header end their lines with bare CRs, everything else with
// CR LF.
const char kTwoMonthFile[] =
    "OS/2 Mortgage Calculator v1.10\r\r"
    "Principal: 1000.00   APR: 12.000%   # of months: 2   Payment: 507.51\r\n\r\n"
    "Date          Principal    Interest    Remaining Principal   Total Interest\r"
    "---------------------------------------------------------------------------\r"
    "Feb 1999        497.51       10.00              502.49           10.00\r\n"
    "Mar 1999        502.49        5.02                0.00           15.02\r\n";

TEST(ScheduleFile, TwoMonthLoanMatchesTheFileByteForByte) {
    ASSERT_EQ(sizeof kTwoMonthFile - 1, 400u);
    const LOANRESULT res = SolveLoan(1000, 12, 2, 0, LOAN_TARGET_PAYMENT);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 1999, kMonths, rows);

    const char* const apszLabel[4] = {
        TamrixStringText(IDS_SUMLABEL_FIRST), TamrixStringText(IDS_SUMLABEL_FIRST + 1),
        TamrixStringText(IDS_SUMLABEL_FIRST + 2), TamrixStringText(IDS_SUMLABEL_FIRST + 3)};
    std::string strFile;
    AppendScheduleFile(strFile, TamrixStringText(IDS_FILEHEADER), apszLabel,
                       TamrixStringText(IDS_TABLEHEADER), res.dPrincipal, res.dApr, res.dMonths,
                       res.dPayment, rows);
    EXPECT_EQ(strFile, std::string(kTwoMonthFile));

    // The same bytes, section by section, as the windowed Save builds them.
    std::string strPieces;
    AppendFileTitle(strPieces, TamrixStringText(IDS_FILEHEADER));
    AppendFileSummary(strPieces, apszLabel, res.dPrincipal, res.dApr, res.dMonths, res.dPayment);
    AppendFileTableHeader(strPieces, TamrixStringText(IDS_TABLEHEADER));
    for (const SCHEDULEROW& row : rows) {
        AppendFileRow(strPieces, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                      row.szTotalInterest);
    }
    EXPECT_EQ(strPieces, strFile);
}

TEST(ScheduleFile, EmptyTableEndsWithTheHyphenLinesCarriageReturn) {
    std::string strFile;
    AppendScheduleFile(strFile, TamrixStringText(IDS_FILEHEADER), kLabels,
                       TamrixStringText(IDS_TABLEHEADER), 0, 0, 0, 0, {});
    const std::string strSummary =
        "Principal: 0.00   APR: 0.000%   # of months: 0   Payment: 0.00\r\n\r\n";
    ASSERT_EQ(strFile.size(), 32 + strSummary.size() + 152);
    EXPECT_EQ(strFile.substr(0, 32), "OS/2 Mortgage Calculator v1.10\r\r");
    EXPECT_EQ(strFile.substr(32, strSummary.size()), strSummary);
    EXPECT_EQ(strFile.substr(32 + strSummary.size()), TamrixStringText(IDS_TABLEHEADER));
    EXPECT_EQ(strFile.substr(strFile.size() - 2), "-\r");
}

struct RowCase {
    const char* apsz[5];
};

void PrintTo(const RowCase& c, std::ostream* pos) {
    *pos << c.apsz[0] << "|" << c.apsz[1] << "|" << c.apsz[2] << "|" << c.apsz[3] << "|"
         << c.apsz[4];
}

class FileRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(FileRowTest, EqualsPrintfWithMinimumWidths) {
    const RowCase& c = GetParam();
    char szWant[512];
    std::snprintf(szWant, sizeof szWant, "%s  %12s%12s%20s%16s\r\n", c.apsz[0], c.apsz[1],
                  c.apsz[2], c.apsz[3], c.apsz[4]);
    std::string strLine = "before|";
    AppendFileRow(strLine, c.apsz[0], c.apsz[1], c.apsz[2], c.apsz[3], c.apsz[4]);
    EXPECT_EQ(strLine, std::string("before|") + szWant);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileRowTest,
    testing::Values(RowCase{{"Jan 1999", "99.55", "500.00", "99900.45", "500.00"}},
                    RowCase{{"Jan    5", "0.00", "0.00", "0.00", "0.00"}},
                    RowCase{{"Jan 65535", "-0.00", "-1.00", "-99999.99", "-0.01"}},
                    // Texts exactly as wide as their fields, and wider: nothing is cut.
                    RowCase{{"Dec 2028", "123456789.01", "123456789.01", "1234567890123456.78",
                             "123456789012.34"}},
                    RowCase{{"Dec 2028", "1234567890123.45", "1.000000e+29",
                             "8999999999999999844710088704.00", "8999999999999999844710088704.00"}},
                    RowCase{{"", "", "", "", ""}}));

// cRows rows whose texts take every width around the fields' own, with garbage behind every
// terminator.
std::vector<SCHEDULEROW> VariedRows(std::size_t cRows) {
    const char* const apszAmount[] = {
        "",
        "0.00",
        "12345678.90",                     // 11: one blank of padding
        "123456789.01",                    // 12: exactly the narrow fields
        "1234567890.12",                   // 13: wider than them
        "1234567890123456.78",             // 19
        "12345678901234567.89",            // 20: exactly the remaining field
        "123456789012345678.90",           // 21
        "8999999999999999844710088704.00", // 31: the most a field holds
        "-1.000000e+29"};
    const char* const apszDate[] = {"Jan 1999", "Dec   5", "Feb 65535", "", "J 2000"};
    const std::size_t cAmounts = sizeof apszAmount / sizeof apszAmount[0];
    std::vector<SCHEDULEROW> rows(cRows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCHEDULEROW& row = rows[i];
        std::memset(&row, 'x', sizeof row);
        std::strcpy(row.szDate, apszDate[i % 5]);
        std::strcpy(row.szPrincipal, apszAmount[i % cAmounts]);
        std::strcpy(row.szInterest, apszAmount[(i / 3) % cAmounts]);
        std::strcpy(row.szRemaining, apszAmount[(i / 7) % cAmounts]);
        std::strcpy(row.szTotalInterest, apszAmount[(i / 11) % cAmounts]);
    }
    return rows;
}

// Rows written in bulk equal the rows written one by one, whatever the widths, across the
// bulk writer's blocks, and nothing behind a field's terminator reaches the file.
TEST(ScheduleFile, BulkRowsEqualSingleRows) {
    const std::vector<SCHEDULEROW> rows = VariedRows(2500);
    std::string strBulk = "title\r";
    AppendFileRows(strBulk, rows);
    std::string strSingle = "title\r";
    for (const SCHEDULEROW& row : rows) {
        AppendFileRow(strSingle, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                      row.szTotalInterest);
    }
    EXPECT_EQ(strBulk.size(), strSingle.size());
    EXPECT_TRUE(strBulk == strSingle);
    EXPECT_EQ(strBulk.find('x'), std::string::npos);
}

// The streamed pieces, put together, are the appended file, for row counts on both sides of
// the stream's 1024-row pieces; the first piece is the file's head alone.
TEST(ScheduleFile, StreamedPiecesMakeTheAppendedFile) {
    for (const std::size_t cRows : {0u, 1u, 1023u, 1024u, 1025u, 3000u}) {
        SCOPED_TRACE(cRows);
        const std::vector<SCHEDULEROW> rows = VariedRows(cRows);
        std::string strWant;
        AppendScheduleFile(strWant, "title\r\r", kLabels, "header\r", 1000, 12, 2, 507.51, rows);
        std::vector<std::string> pieces;
        const bool fOk = StreamScheduleFile(
            [&pieces](const char* pch, std::size_t cb) {
                pieces.emplace_back(pch, cb);
                return true;
            },
            "title\r\r", kLabels, "header\r", 1000, 12, 2, 507.51, rows);
        EXPECT_TRUE(fOk);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces[0].substr(pieces[0].size() - 7), "header\r");
        std::string strGot;
        for (const std::string& strPiece : pieces) {
            strGot += strPiece;
        }
        EXPECT_TRUE(strGot == strWant);
        EXPECT_EQ(pieces.size(), 1 + (cRows + 1023) / 1024);
    }
}

// A sink that refuses a piece ends the stream there: nothing more is passed and the stream
// reports the failure.
TEST(ScheduleFile, RefusedPieceStopsTheStream) {
    const std::vector<SCHEDULEROW> rows = VariedRows(3000); // the head and three pieces
    for (const int iRefused : {1, 2, 4}) {
        SCOPED_TRACE(iRefused);
        int cCalls = 0;
        const bool fOk =
            StreamScheduleFile([&](const char*, std::size_t) { return ++cCalls != iRefused; },
                               "title\r\r", kLabels, "header\r", 1000, 12, 2, 507.51, rows);
        EXPECT_FALSE(fOk);
        EXPECT_EQ(cCalls, iRefused);
    }
}

struct SummaryCase {
    double dPrincipal, dApr, dMonths, dPayment;
};

void PrintTo(const SummaryCase& c, std::ostream* pos) {
    *pos << c.dPrincipal << " " << c.dApr << " " << c.dMonths << " " << c.dPayment;
}

class FileSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(FileSummaryTest, EqualsPrintfOfTheSummaryFormat) {
    const SummaryCase& c = GetParam();
    // printf's "%i" of an int; the conversion is done here the same guarded way.
    const int iMonths = std::isnan(c.dMonths)                       ? 0
                        : c.dMonths >= static_cast<double>(INT_MAX) ? INT_MAX
                        : c.dMonths <= static_cast<double>(INT_MIN) ? INT_MIN
                                                                    : static_cast<int>(c.dMonths);
    std::vector<char> achWant(1200);
    std::snprintf(achWant.data(), achWant.size(),
                  "%s: %.2f   %s: %.3f%%   %s: %i   %s: %.2f\r\n\r\n", kLabels[0], c.dPrincipal,
                  kLabels[1], c.dApr, kLabels[2], iMonths, kLabels[3], c.dPayment);
    std::string strLine;
    AppendFileSummary(strLine, kLabels, c.dPrincipal, c.dApr, c.dMonths, c.dPayment);
    EXPECT_EQ(strLine, std::string(achWant.data()));
}

INSTANTIATE_TEST_SUITE_P(
    Summaries, FileSummaryTest,
    testing::Values(SummaryCase{100000, 6, 360, 599.5505251527570},
                    SummaryCase{99999.912408923861, 5.9999957481599253, 361, 599.55},
                    SummaryCase{0.125, 0.0625, 0, -0.005},
                    // The file has no field width: long amounts are written whole.
                    SummaryCase{1e300, -1e300, 65535, 1.7976931348623157e308},
                    SummaryCase{-1e28, 1e-5, 1, -0.0}));

struct MonthsCase {
    double dMonths;
    const char* pszShown;
};

void PrintTo(const MonthsCase& c, std::ostream* pos) {
    *pos << c.dMonths;
}

class FileMonthsTest : public testing::TestWithParam<MonthsCase> {};

TEST_P(FileMonthsTest, MonthsAreTruncatedToInt) {
    const MonthsCase& c = GetParam();
    const char* const apszLabel[4] = {"P", "A", "N", "M"};
    std::string strLine;
    AppendFileSummary(strLine, apszLabel, 0, 0, c.dMonths, 0);
    EXPECT_EQ(strLine,
              std::string("P: 0.00   A: 0.000%   N: ") + c.pszShown + "   M: 0.00\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(Months, FileMonthsTest,
                         testing::Values(MonthsCase{360, "360"}, MonthsCase{359.9, "359"},
                                         MonthsCase{-0.5, "0"}, MonthsCase{-2.5, "-2"},
                                         MonthsCase{2147483647.9, "2147483647"},
                                         MonthsCase{1e10, "2147483647"},
                                         MonthsCase{-1e10, "-2147483648"},
                                         MonthsCase{INFINITY, "2147483647"}, MonthsCase{NAN, "0"}));

// The file of a loan under terms: the line of terms after the summary when the terms are not
// the defaults, and a date column widened for rows that show the day, its titles still over
// their amounts.
struct TermsFileCase {
    const char* pszName;
    LOANTERMS terms;
    const char* pszTermsLine; /* the line after the summary, or null for none */
    std::size_t cchDate;      /* every row's date */
    const char* pszFirstDate;
};

void PrintTo(const TermsFileCase& c, std::ostream* pos) {
    *pos << c.pszName;
}

LOANTERMS TermsOf(uint16_t usPaymentsPerYear, uint16_t usCompounding) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPaymentsPerYear;
    terms.usCompounding = usCompounding;
    return terms;
}

/* The file's lines, each without its end (CR LF or a bare CR). */
std::vector<std::string> FileLines(const std::string& strFile) {
    std::vector<std::string> lines;
    std::size_t iStart = 0;
    while (iStart < strFile.size()) {
        const std::size_t iEnd = strFile.find('\r', iStart);
        lines.push_back(strFile.substr(iStart, iEnd - iStart));
        iStart = iEnd + (strFile.compare(iEnd, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

class TermsFileTest : public testing::TestWithParam<TermsFileCase> {};

TEST_P(TermsFileTest, TermsLineAndDateColumn) {
    const TermsFileCase& c = GetParam();
    const LOANRESULT res = SolveLoan(100000, 6, 300, 0, LOAN_TARGET_PAYMENT, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 2027, kMonths, rows,
                  c.terms, 22);
    ASSERT_FALSE(rows.empty());
    EXPECT_STREQ(rows[0].szDate, c.pszFirstDate);

    std::string strFile;
    AppendScheduleFile(strFile, TamrixStringText(IDS_FILEHEADER), kLabels,
                       TamrixStringText(IDS_TABLEHEADER), res.dPrincipal, res.dApr, res.dMonths,
                       res.dPayment, rows, c.terms);

    // The file without terms, as it always was: the default terms must give it byte for byte.
    std::string strPlain;
    AppendScheduleFile(strPlain, TamrixStringText(IDS_FILEHEADER), kLabels,
                       TamrixStringText(IDS_TABLEHEADER), res.dPrincipal, res.dApr, res.dMonths,
                       res.dPayment, rows);
    if (c.pszTermsLine == nullptr && c.cchDate == 8) {
        EXPECT_TRUE(strFile == strPlain);
    }

    const std::vector<std::string> lines = FileLines(strFile);
    const std::vector<std::string> plain = FileLines(strPlain);
    // Title, empty line, summary, [terms], empty line, two header lines, the rows.
    const std::size_t iHeader = c.pszTermsLine != nullptr ? 5 : 4;
    ASSERT_EQ(lines.size(), iHeader + 2 + rows.size());
    EXPECT_EQ(lines[2], plain[2]);
    if (c.pszTermsLine != nullptr) {
        EXPECT_EQ(lines[3], c.pszTermsLine);
        EXPECT_EQ(lines[3], LoanTermsLine(c.terms));
        EXPECT_NE(strFile.find(std::string(c.pszTermsLine) + "\r\n\r\nDate "), std::string::npos);
    }
    EXPECT_EQ(lines[iHeader - 1], "");

    // The header widens by what the date widens, and each title keeps its place over its
    // amounts: the distance from a title's end to its field's end is the monthly file's.
    const std::size_t cchMore = c.cchDate - 8;
    const std::string& strTitles = lines[iHeader];
    const std::string& strRule = lines[iHeader + 1];
    EXPECT_EQ(strTitles.substr(0, 4), "Date");
    EXPECT_EQ(strTitles.substr(4), std::string(cchMore, ' ') + plain[4].substr(4));
    EXPECT_EQ(strRule, std::string(plain[5].size() + cchMore, '-'));
    const char* const apszTitle[4] = {"Principal", "Interest", "Remaining Principal",
                                      "Total Interest"};
    const std::size_t acchField[4] = {12, 12, 20, 16};
    std::size_t iFieldEnd = c.cchDate + 2;
    std::size_t iPlainFieldEnd = 8 + 2;
    for (int i = 0; i < 4; ++i) {
        iFieldEnd += acchField[i];
        iPlainFieldEnd += acchField[i];
        const std::size_t cchTitle = std::strlen(apszTitle[i]);
        const std::size_t iTitleEnd = strTitles.find(apszTitle[i], i == 1 ? 20 : 0) + cchTitle;
        const std::size_t iPlainTitleEnd = plain[4].find(apszTitle[i], i == 1 ? 20 : 0) + cchTitle;
        EXPECT_EQ(iTitleEnd - iFieldEnd, iPlainTitleEnd - iPlainFieldEnd) << apszTitle[i];
    }
    EXPECT_EQ(strRule.size(), strTitles.size());

    // Every row whole: its date in the widened column, the amounts in their fields.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SCHEDULEROW& row = rows[i];
        const std::string& strLine = lines[iHeader + 2 + i];
        ASSERT_EQ(std::strlen(row.szDate), c.cchDate) << row.szDate;
        char szWant[256];
        std::snprintf(szWant, sizeof szWant, "%s  %12s%12s%20s%16s", row.szDate, row.szPrincipal,
                      row.szInterest, row.szRemaining, row.szTotalInterest);
        ASSERT_EQ(strLine, szWant);
    }

    // The streamed file is the same bytes.
    std::string strStreamed;
    StreamScheduleFile(
        [&strStreamed](const char* pch, std::size_t cb) {
            strStreamed.append(pch, cb);
            return true;
        },
        TamrixStringText(IDS_FILEHEADER), kLabels, TamrixStringText(IDS_TABLEHEADER),
        res.dPrincipal, res.dApr, res.dMonths, res.dPayment, rows, c.terms);
    EXPECT_TRUE(strStreamed == strFile);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, TermsFileTest,
    testing::Values(TermsFileCase{"Default", LOAN_TERMS_MONTHLY, nullptr, 8, "Feb 2027"},
                    TermsFileCase{"Canadian", TermsOf(12, LOAN_COMPOUND_SEMIANNUAL),
                                  "Terms: compounded semi-annually", 8, "Feb 2027"},
                    TermsFileCase{"Biweekly", TermsOf(26, LOAN_COMPOUND_PAYMENT),
                                  "Terms: 26 payments a year", 11, "05 Feb 2027"},
                    TermsFileCase{"WeeklyCanadian", TermsOf(52, LOAN_COMPOUND_SEMIANNUAL),
                                  "Terms: 52 payments a year, compounded semi-annually", 11,
                                  "29 Jan 2027"}),
    [](const testing::TestParamInfo<TermsFileCase>& p) { return std::string(p.param.pszName); });

// The header's widening for rows by day on headers of any shape: blanks after the first
// title, the rule and any further line lengthened by their first character.
TEST(ScheduleFile, HeaderWidensForRowsByDay) {
    const LOANTERMS biweekly = TermsOf(26, LOAN_COMPOUND_PAYMENT);
    const struct {
        const char* pszHeader;
        const char* pszWidened;
    } aCase[] = {
        {"Date  Amount\r----\r", "Date     Amount\r-------\r"},
        {"Datum    Tilgung\r====\r", "Datum       Tilgung\r=======\r"},
        {"Date\r--\r", "Date   \r-----\r"},
        {"header\r", "header   \r"},
        {"", ""},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.pszHeader);
        std::string str = "|";
        AppendFileTableHeader(str, c.pszHeader, biweekly);
        EXPECT_EQ(str, std::string("|") + c.pszWidened);
        str = "|";
        AppendFileTableHeader(str, c.pszHeader, TermsOf(12, LOAN_COMPOUND_SEMIANNUAL));
        EXPECT_EQ(str, std::string("|") + c.pszHeader);
    }
}

} // namespace

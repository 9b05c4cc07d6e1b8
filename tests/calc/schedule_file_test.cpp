// The saved file's bytes: sections, widths, the summary's conversions.
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "calc/schedule_file.h"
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

} // namespace

// The table's additions on rows made by the program's own schedule: the clipboard text and
// the CSV bytes against tamrix-calc's, and the chart rendered offscreen.
#include "extras/plan_chart.h"
#include "extras/chart_window.h"
#include "extras/schedule_chart.h"
#include "extras/table_export.h"
#include "extras/what_if_window.h"
#include "ui/schedule_view.h"

#include "calc/solve_loan.h"
#include "calc/loan_dates.h"
#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"
#include "file_helpers.h"
#include "ui_language.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineSeries>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Three letters and the closing NUL fill the four bytes. The array goes as it stands to
// BuildSchedule and SetLoan, and is copied byte for byte into APPDATA's szMonth, so its shape must
// stay that of the program's own month table.
const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rows as the schedule makes them, with the table's titles.
class VectorRows : public TitledRows {
  public:
    // Takes the rows by value and moves them in, so a caller may pass a temporary. The default
    // titles are the English ones; a test passes others only to show a translated or awkward
    // heading.
    explicit VectorRows(std::vector<SCHEDULEROW> rows,
                        QStringList titles = {"Date", "Principal", "Interest", "Rem. Principal",
                                              "Total Interest"})
        : m_rows(std::move(rows)), m_titles(std::move(titles)) {}
    QStringList Titles() const override { return m_titles; }
    // Hands out the rows in order and stops at the first one fn refuses, returning false. With no
    // rows fn is not called and the result is true.
    bool ForEachRow(const std::function<bool(const RowTexts&)>& fn) const override {
        for (const SCHEDULEROW& r : m_rows)
            if (!fn({r.szDate, r.szPrincipal, r.szInterest, r.szRemaining, r.szTotalInterest}))
                return false;
        return true;
    }
    const std::vector<SCHEDULEROW>& rows() const { return m_rows; }

  private:
    std::vector<SCHEDULEROW> m_rows;
    QStringList m_titles;
};

// A loan given by three quantities and the one to solve for. sTarget is also an index into
// adValue: CalcOutput leaves the entry at that index off the command line, so the order of the
// four values must stay that of LoanTarget.
struct LoanCase {
    const char* pszName;
    double adValue[4]; // principal, APR, months, payment
    LoanTarget sTarget;
    uint8_t ucStartMonth;
    uint16_t usStartYear;
};

// The loan as Compute leaves it for the chart.
PLANLOAN LoanOf(const LoanCase& c) {
    // The quantities come from the solved result and not from the case, because the case's entry
    // for the target may be a mere 0, as the payment of PaymentComputed is.
    const LOANRESULT res =
        SolveLoan(c.adValue[0], c.adValue[1], c.adValue[2], c.adValue[3], c.sTarget);
    // Filled by position, so the order must follow PLANLOAN's fields. The last two are monthly
    // terms and start day 1, the same calendar Schedule uses when it leaves terms and day out.
    return {res.dPrincipal, res.dApr,      res.dRate, res.dPayment,       res.dMonths,
            c.ucStartMonth, c.usStartYear, nullptr,   LOAN_TERMS_MONTHLY, 1};
}

// Solves the loan afresh and turns it into rows. The first row falls a month after the start: a
// loan starting in 12/1998 has its first row in Jan 1999. LoanOf solves from the same case, so a
// chart given both gets a loan and rows that agree.
VectorRows Schedule(const LoanCase& c) {
    const LOANRESULT res =
        SolveLoan(c.adValue[0], c.adValue[1], c.adValue[2], c.adValue[3], c.sTarget);
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, c.ucStartMonth,
                  c.usStartYear, kMonths, rows);
    return VectorRows(std::move(rows));
}

// What tamrix-calc --format <pszFormat> writes for the same loan and start.
std::string CalcOutput(const LoanCase& c, const char* pszFormat) {
    // Indexed by LoanTarget, like adValue: the name at sTarget follows --solve, and the other
    // three become options with their values.
    static const char* const apszQuantity[4] = {"principal", "apr", "months", "payment"};
    std::string cmd = std::string(TAMRIX_BINARY_DIR) + "/tamrix-calc --format " + pszFormat +
                      " --solve " + apszQuantity[c.sTarget];
    for (int q = 0; q < 4; ++q) {
        if (q != c.sTarget) {
            char sz[64];
            // Seventeen significant digits bring a double back exactly, so the other process
            // solves from the very number SolveLoan gets here. With fewer digits, a payment such
            // as 599.55 could arrive as a neighbouring double and shift a cent somewhere in a long
            // table.
            std::snprintf(sz, sizeof sz, " --%s %.17g", apszQuantity[q], c.adValue[q]);
            cmd += sz;
        }
    }
    char szStart[32];
    std::snprintf(szStart, sizeof szStart, " --start %02u/%u", c.ucStartMonth, c.usStartYear);
    cmd += szStart;
    std::string out;
    FILE* pf = popen(cmd.c_str(), "r");
    // Without a pipe the result is empty. The callers then fail instead of passing by accident: a
    // CSV has at least its title line, and the summary test asserts that its first field is there.
    if (!pf)
        return out;
    char buf[65536];
    size_t cb;
    // Appends just the count read, so the bytes stay as written and the last, shorter block adds
    // no leftovers from the buffer.
    while ((cb = fread(buf, 1, sizeof buf, pf)) > 0)
        out.append(buf, cb);
    pclose(pf);
    return out;
}

std::string CalcCsv(const LoanCase& c) {
    return CalcOutput(c, "csv");
}

// The loan's column of a line of tamrix-calc's summary ("%-22s %15s %15s").
std::string SummaryLoanField(const std::string& summary, const std::string& label) {
    // Walks the summary line by line. The format puts the label in columns 0 to 21, a blank in 22
    // and the loan's value in 23 to 37, which is where the 38, 23 and 15 below come from.
    std::size_t iLine = 0;
    while (iLine < summary.size()) {
        const std::size_t iEnd = summary.find('\n', iLine);
        const std::string line = summary.substr(iLine, iEnd - iLine);
        // The length is tested first, so that the later index and substr stay inside the line. The
        // blank after the label keeps it from matching the beginning of a longer word.
        if (line.size() >= 38 && line.compare(0, label.size(), label) == 0 &&
            line[label.size()] == ' ') {
            const std::string field = line.substr(23, 15);
            // The value is right-aligned in its 15 characters: 215838.19 has nine, so six blanks
            // are dropped in front. The column must hold a value, for in a blank one there is no
            // first character to start from.
            return field.substr(field.find_first_not_of(' '));
        }
        // A last line without a line feed gives npos; jumping to the end then stops the loop,
        // where npos + 1 would wrap to 0 and start over.
        iLine = iEnd == std::string::npos ? summary.size() : iEnd + 1;
    }
    // An empty text means that no line has the label; a value found has at least one character.
    return {};
}

// The order matters, since tests below pick loans by index. MonthsComputed pays 599.55, a little
// less than the exact payment, so something is left after 360 rows and a 361st follows. ZeroRate
// is 12 payments of 1000 without interest. LongestTable pays 65535 back by 1 a month, which makes
// 65535 rows.
const LoanCase kLoans[] = {
    {"PaymentComputed", {100000, 6, 360, 0}, LOAN_TARGET_PAYMENT, 12, 1998},
    {"MonthsComputed", {100000, 6, 0, 599.55}, LOAN_TARGET_MONTHS, 12, 1998},
    {"ZeroRate", {12000, 0, 12, 1000}, LOAN_TARGET_PRINCIPAL, 1, 2000},
    {"TwoMonths", {1000, 12, 2, 0}, LOAN_TARGET_PAYMENT, 1, 1999},
    {"LongestTable", {65535, 0, 0, 1}, LOAN_TARGET_MONTHS, 3, 2024},
};

class ExportTest : public ::testing::TestWithParam<LoanCase> {};

TEST_P(ExportTest, CsvIsTamrixCalcsAndCopyIsTheSameTable) {
    const VectorRows rows = Schedule(GetParam());
    const std::string csv = TableExport::CsvBytes(rows);
    // Guards the comparison below: with no rows it would say nothing about the figures.
    ASSERT_FALSE(rows.rows().empty());
    EXPECT_EQ(csv, CalcCsv(GetParam()));

    // The clipboard text is the same table, tab-separated: no field holds a comma.
    std::string tabbed = csv;
    // This holds only while the numbers carry no decimal comma, as in the C form. Under German the
    // copied text has 99,55 where the CSV has 99.55, which
    // CopyTextFollowsTheDesktopWithoutGrouping covers.
    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
    EXPECT_EQ(TableExport::TableText(rows).toStdString(), tabbed);
}

// A What If plan without changes, in the table's cents, is the loan: the window's CSV of it is
// the same bytes as tamrix-calc's (and the table's export), for every loan.
TEST_P(ExportTest, WhatIfWithoutChangesIsTheLoansCsv) {
    const LoanCase& c = GetParam();
    QTemporaryDir config;
    // Points the configuration folder at an empty one, so that settings and plans kept by the user
    // running the test do not enter the window. It must be set before the window is made.
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
    APPDATA ad{};
    const char* const apszTitle[5] = {"Date", "Principal", "Interest", "Rem. Principal",
                                      "Total Interest"};
    for (int i = 0; i < 5; ++i) {
        std::strcpy(ad.szColTitle[i], apszTitle[i]);
    }
    // The size is the destination's, so szMonth must not be larger than kMonths, or the copy would
    // read past its end.
    std::memcpy(ad.szMonth, kMonths, sizeof ad.szMonth);
    const LOANRESULT res =
        SolveLoan(c.adValue[0], c.adValue[1], c.adValue[2], c.adValue[3], c.sTarget);
    // Sets the fields to what a Compute would leave: the four solved quantities here, and below
    // the flag, rate and start that belong to them. The quantities and dRate must come from the
    // same result, or the window would walk another loan than the one calc prints.
    ad.dPrincipal = res.dPrincipal;
    ad.dApr = res.dApr;
    ad.dMonths = res.dMonths;
    ad.dPayment = res.dPayment;
    // Only the first four fields are given; the rest, start day and terms among them, keep their
    // defaults, which stand for the plain monthly loan that CalcCsv asks for.
    ad.loanComputed = {TRUE, res.dRate, c.ucStartMonth, c.usStartYear};
    {
        // The view and the window work on ad, so they live in a block of their own and are gone
        // before the variable is unset and before ad and the folder go.
        const MainScheduleView view(&ad);
        WhatIfWindow w(view, &ad, nullptr);
        // A precondition of the comparison: a plan with a change in it would rightly give other
        // bytes than the plain loan.
        ASSERT_TRUE(w.Plans()[0].aChanges.empty());
        EXPECT_EQ(w.CsvBytes(), CalcCsv(c));
    }
    unsetenv("XDG_CONFIG_HOME");
}

INSTANTIATE_TEST_SUITE_P(Loans, ExportTest, ::testing::ValuesIn(kLoans),
                         [](const auto& p) { return std::string(p.param.pszName); });

TEST(TableExport, CopyTextOfTheWorkedLoan) {
    const VectorRows rows = Schedule(kLoans[0]);
    const QStringList lines = TableExport::TableText(rows).split('\n');
    ASSERT_EQ(lines.size(), 362); // 361 lines, each ended by LF
    EXPECT_EQ(lines[0], "Date\tPrincipal\tInterest\tRem. Principal\tTotal Interest");
    // 100000 at 6 % a year is 0.5 % a month, 500.00 of interest; the payment of 599.55 leaves
    // 99.55 for principal and a balance of 99900.45. In the next row 0.5 % of that is 499.50,
    // leaving 100.05, and the interest so far is 999.50.
    EXPECT_EQ(lines[1], "Jan 1999\t99.55\t500.00\t99900.45\t500.00");
    EXPECT_EQ(lines[2], "Feb 1999\t100.05\t499.50\t99800.40\t999.50");
    // The principal of 100000 and this interest make 215838.19. That is 360 times the unrounded
    // payment of about 599.5505; 360 times 599.55 would make 215838.00. So the rows are not walked
    // with the payment cut to cents.
    EXPECT_EQ(lines[360], "Dec 2028\t596.57\t2.98\t0.00\t115838.19");
    EXPECT_EQ(lines[361], "");
    const SCHEDULEROW& r = rows.rows()[1];
    EXPECT_EQ(TableExport::RowText(
                  {r.szDate, r.szPrincipal, r.szInterest, r.szRemaining, r.szTotalInterest}),
              "Feb 1999\t100.05\t499.50\t99800.40\t999.50\n");
}

// Copy feeds the user's spreadsheet: the desktop's decimal separator without grouping, the
// months as the table shows them, tabs between; the C form under C and English.
TEST(TableExport, CopyTextFollowsTheDesktopWithoutGrouping) {
    struct CASE {
        const char* pszLanguage;
        int iLine;
        const char* pszLine;
    };
    static const CASE aCases[] = {
        {"de_DE", 1, "Jan 1999\t99,55\t500,00\t99900,45\t500,00"},
        {"de_DE", 3, "Mär 1999\t100,55\t499,00\t99699,85\t1498,50"},
        {"de_DE", 360, "Dez 2028\t596,57\t2,98\t0,00\t115838,19"},
        {"en_US", 3, "Mar 1999\t100.55\t499.00\t99699.85\t1498.50"},
        {"en_US", 360, "Dec 2028\t596.57\t2.98\t0.00\t115838.19"},
        {"C", 360, "Dec 2028\t596.57\t2.98\t0.00\t115838.19"},
    };
    // Made once, before a language is set: the rows keep their C texts throughout, and the German
    // months and commas must come from the export itself, from the same rows.
    const VectorRows rows = Schedule(kLoans[0]);
    for (const CASE& c : aCases) {
        // Lives for one pass, so that a case runs under its own language only. The language must
        // be in place before TableText, which reads it while building the text.
        tamrix_test::UiLanguage language(c.pszLanguage);
        const QStringList lines = TableExport::TableText(rows).split('\n');
        ASSERT_EQ(lines.size(), 362) << c.pszLanguage;
        // The expected text is UTF-8 because of the umlaut in the German March.
        EXPECT_EQ(lines[c.iLine], QString::fromUtf8(c.pszLine)) << c.pszLanguage;
        const SCHEDULEROW& r = rows.rows()[static_cast<size_t>(c.iLine - 1)];
        EXPECT_EQ(TableExport::RowText(
                      {r.szDate, r.szPrincipal, r.szInterest, r.szRemaining, r.szTotalInterest}),
                  QString::fromUtf8(c.pszLine) + "\n")
            << c.pszLanguage;
    }
}

// Rows dated by day (every frequency but monthly) come out whole in the copied table, the
// copied row and the CSV: "05 Feb 2027" is one field, and the monthly rows stay "Feb 2027".
TEST(TableExport, RowsByDayAreWholeFields) {
    // The first date of a loan starting on 22 January 2027: 14 days later is 5 February, 7 days
    // later 29 January, and a quarter later 22 April. The monthly row shows no day at all, so both
    // shapes of date are covered.
    struct {
        uint16_t usPaymentsPerYear;
        const char* pszFirstDate;
    } const aCase[] = {{12, "Feb 2027"},
                       {26, "05 Feb 2027"},
                       {52, "29 Jan 2027"},
                       {24, "01 Feb 2027"},
                       {4, "22 Apr 2027"}};
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.usPaymentsPerYear);
        LOANTERMS terms;
        terms.usPaymentsPerYear = c.usPaymentsPerYear;
        terms.usCompounding = LOAN_COMPOUND_SEMIANNUAL;
        // The 40 counts payments, not months: every frequency must give 40 rows, whatever time
        // they span.
        const LOANRESULT res = SolveLoan(100000, 6, 40, 0, LOAN_TARGET_PAYMENT, terms);
        ASSERT_EQ(res.outcome, LoanOutcome::computed);
        std::vector<SCHEDULEROW> aRows;
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 2027, kMonths, aRows,
                      terms, 22);
        ASSERT_EQ(aRows.size(), 40u);
        ASSERT_STREQ(aRows[0].szDate, c.pszFirstDate);
        const VectorRows rows(aRows);
        const QStringList lines = TableExport::TableText(rows).split('\n');
        // One title line, 40 rows and the empty piece that split leaves after the last line feed.
        ASSERT_EQ(lines.size(), 42);
        const std::string csv = TableExport::CsvBytes(rows);
        std::string strCsvWant = "Date,Principal,Interest,Rem. Principal,Total Interest\n";
        for (std::size_t i = 0; i < aRows.size(); ++i) {
            const SCHEDULEROW& r = aRows[i];
            // Splitting at tabs alone shows that the blanks inside a date such as 05 Feb 2027 do
            // not break it up: there must still be five fields, with the whole date first and the
            // total interest last.
            const QStringList fields = lines[static_cast<int>(i) + 1].split('\t');
            ASSERT_EQ(fields.size(), 5);
            EXPECT_EQ(fields[0].toStdString(), r.szDate);
            EXPECT_EQ(fields[4].toStdString(), r.szTotalInterest);
            EXPECT_EQ(TableExport::RowText({r.szDate, r.szPrincipal, r.szInterest, r.szRemaining,
                                            r.szTotalInterest}),
                      lines[static_cast<int>(i) + 1] + "\n");
            // Joined here from the rows' own texts, so the CSV is held against the schedule and
            // not against another export.
            strCsvWant += std::string(r.szDate) + "," + r.szPrincipal + "," + r.szInterest + "," +
                          r.szRemaining + "," + r.szTotalInterest + "\n";
        }
        EXPECT_EQ(csv, strCsvWant);
    }
}

TEST(TableExport, EmptyTableGivesTheTitlesOnly) {
    // The empty braces are the rows; the titles keep their default.
    const VectorRows rows({});
    EXPECT_EQ(TableExport::TableText(rows),
              "Date\tPrincipal\tInterest\tRem. Principal\tTotal Interest\n");
    EXPECT_EQ(TableExport::CsvBytes(rows),
              "Date,Principal,Interest,Rem. Principal,Total Interest\n");
}

// The CSV is tamrix-calc's bytes: its titles are the records' English ones whatever titles the
// table shows (translated, or any text at all), so no shown title reaches the file.
TEST(TableExport, CsvTitlesAreTheRecordsWhateverTheTableShows) {
    // A comma, quotes and a line break are the characters that would force quoting in a CSV field.
    // If a shown title did get through, the bytes would differ at once.
    const VectorRows rows({}, {"Datum", "Paid, principal", "Say \"hi\"", "Line\nbreak", "Plain"});
    EXPECT_EQ(TableExport::CsvBytes(rows),
              "Date,Principal,Interest,Rem. Principal,Total Interest\n");
}

// The chart: one point per row on the row's date, the balance reaching 0.00 on the last
// payment, the totals of the table's last row, and all three lines drawn.
// The day a point's x stands for where the years' axis writes it: in local time.
QDate DayOfX(qreal x) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x)).date();
}

// True at the first pixel whose red, green and blue each lie within 7 of the colour sought. The
// tolerance allows for slight differences in rendering; the alpha value is not looked at.
bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8 &&
                std::abs(c.blue() - colour.blue()) < 8)
                return true;
        }
    return false;
}

// A loan with the date of its last row and the whole totals line. The last date is given by hand,
// so it does not lean on the code that dates the points.
struct ChartCase {
    const char* pszName;
    LoanCase loan;
    int iLastYear;
    int iLastMonth;
    const char* pszTotals;
};

class ChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartTest, FollowsTheRowsToTheLastPayment) {
    const ChartCase& c = GetParam();
    const VectorRows rows = Schedule(c.loan);
    ScheduleChart chart;
    // The picture takes the widget's size, which the test asserts further down, so it has to be
    // set before ToImage.
    chart.resize(800, 600);
    const PLANLOAN loan = LoanOf(c.loan);
    chart.SetLoan(&loan, rows, kMonths);

    const qsizetype cRows = static_cast<qsizetype>(rows.rows().size());
    for (QLineSeries* pSeries :
         {chart.RemainingSeries(), chart.PrincipalPaidSeries(), chart.InterestPaidSeries()}) {
        ASSERT_EQ(pSeries->count(), cRows) << pSeries->name().toStdString();
        unsigned uFirstMonth = 0;
        uint16_t usFirstYear = 0;
        // Asks calc for the first row's month instead of adding one to the start, because a start
        // in month 12 moves into the next year: 12/1998 gives January 1999.
        FirstRowDate(c.loan.ucStartMonth, c.loan.usStartYear, &uFirstMonth, &usFirstYear);
        EXPECT_EQ(DayOfX(pSeries->at(0).x()), QDate(usFirstYear, static_cast<int>(uFirstMonth), 1));
        EXPECT_EQ(DayOfX(pSeries->at(cRows - 1).x()), QDate(c.iLastYear, c.iLastMonth, 1));
    }
    // Exactly zero, without a tolerance: the last balance must not be left at a fraction of a
    // cent.
    EXPECT_EQ(chart.RemainingSeries()->at(cRows - 1).y(), 0.0);
    const SCHEDULEROW& last = rows.rows().back();
    // Half a cent is the most that rounding to the table's two decimals can take away, so the
    // point may come from the text or from the unrounded amount.
    EXPECT_NEAR(chart.InterestPaidSeries()->at(cRows - 1).y(),
                QByteArray(last.szTotalInterest).toDouble(), 0.005);
    EXPECT_NEAR(chart.PrincipalPaidSeries()->at(cRows - 1).y(), loan.dPrincipal, 0.005);
    EXPECT_EQ(chart.TotalsText().toStdString(), c.pszTotals);

    const QImage image = chart.ToImage();
    ASSERT_EQ(image.size(), QSize(800, 600));
    // In ZeroRate the interest line lies at zero from end to end, and its colour must still be
    // found in the picture.
    for (QLineSeries* pSeries :
         {chart.RemainingSeries(), chart.PrincipalPaidSeries(), chart.InterestPaidSeries()})
        EXPECT_TRUE(HasColour(image, pSeries->color())) << pSeries->name().toStdString();
}

// Copies entries of kLoans, which therefore must be defined above. In FinalPaymentRow the 361st
// row moves the last payment from Dec 2028 to Jan 2029. ZeroRate starts in January 2000, so its
// twelfth payment falls in Jan 2001, and 12 times 1000 is the whole total.
const ChartCase kCharts[] = {
    {"Worked", kLoans[0], 2028, 12,
     "Total of payments: 215838.19   Total interest: 115838.19   Last payment: Dec 2028"},
    {"FinalPaymentRow", kLoans[1], 2029, 1,
     "Total of payments: 215838.53   Total interest: 115838.53   Last payment: Jan 2029"},
    {"ZeroRate", kLoans[2], 2001, 1,
     "Total of payments: 12000.00   Total interest: 0.00   Last payment: Jan 2001"},
};

INSTANTIATE_TEST_SUITE_P(Loans, ChartTest, ::testing::ValuesIn(kCharts),
                         [](const auto& p) { return std::string(p.param.pszName); });

// The totals line says of a loan what tamrix-calc's summary says of it: one figure for each
// quantity, whichever window shows it.
class ChartTotalsTest : public ::testing::TestWithParam<LoanCase> {};

TEST_P(ChartTotalsTest, AreTamrixCalcsSummary) {
    const LoanCase& c = GetParam();
    const std::string summary = CalcOutput(c, "summary");
    const std::string strTotalPaid = SummaryLoanField(summary, "Total paid");
    // Stops here, showing the summary, when calc did not run or the line is not found; otherwise
    // the expected text below would be built from empty fields.
    ASSERT_FALSE(strTotalPaid.empty()) << summary;
    // The labels and the three blanks between the parts are the chart's own wording; only the
    // figures and the date are taken from the summary.
    const std::string strExpected =
        "Total of payments: " + strTotalPaid +
        "   Total interest: " + SummaryLoanField(summary, "Total interest") +
        "   Last payment: " + SummaryLoanField(summary, "Last payment date");
    ScheduleChart chart;
    const PLANLOAN loan = LoanOf(c);
    chart.SetLoan(&loan, Schedule(c), kMonths);
    EXPECT_EQ(chart.TotalsText().toStdString(), strExpected);
}

// The loans of kLoans but for the 65535-row one, and another with a rate that is not a whole
// number.
const LoanCase kTotalsLoans[] = {
    kLoans[0],
    kLoans[1],
    kLoans[2],
    kLoans[3],
    {"QuarterMillion", {250000, 6.5, 360, 0}, LOAN_TARGET_PAYMENT, 5, 2024},
};

INSTANTIATE_TEST_SUITE_P(Loans, ChartTotalsTest, ::testing::ValuesIn(kTotalsLoans),
                         [](const auto& p) { return std::string(p.param.pszName); });

// The plan chart dates its points as calc dates the rows, for every start month calc takes:
// 0 starts the rows in January of the start year, 13 in January of the year after. The line
// begins a month before the first row, at the principal.
TEST(PlanChart, DatesThePointsFromCalcsFirstRowForEveryStartMonth) {
    const LOANRESULT res = SolveLoan(1000, 12, 3, 0, LOAN_TARGET_PAYMENT);
    // With the start year 2030, month 6 gives a first row in July 2030, while 12 and 13 both give
    // January 2031, and 0 gives January 2030. Adding a month to the start date by hand would go
    // wrong at both ends of this range.
    for (uint8_t ucStartMonth : {0, 1, 6, 12, 13}) {
        PLAN plan = {};
        plan.loan = {res.dPrincipal, res.dApr,     res.dRate, res.dPayment,
                     res.dMonths,    ucStartMonth, 2030,      nullptr};
        std::vector<PLANPAYMENT> aRows;
        ASSERT_EQ(WalkPlan(plan, nullptr, &aRows).outcome, PlanOutcome::ok);
        ASSERT_EQ(aRows.size(), 3u);
        unsigned uFirstMonth = 0;
        uint16_t usFirstYear = 0;
        FirstRowDate(ucStartMonth, 2030, &uFirstMonth, &usFirstYear);
        const QDate dateFirst(usFirstYear, static_cast<int>(uFirstMonth), 1);

        PlanChart chart;
        chart.SetLoans(&plan.loan, {{"Loan", &aRows}});
        // One loan draws two lines, the remaining principal and the interest paid.
        ASSERT_EQ(chart.Chart()->series().size(), 2);
        for (QAbstractSeries* pAbstract : chart.Chart()->series()) {
            const auto* pSeries = qobject_cast<QLineSeries*>(pAbstract);
            ASSERT_NE(pSeries, nullptr);
            // Three rows and the opening point before them.
            ASSERT_EQ(pSeries->count(), 4) << pSeries->name().toStdString();
            for (int i = 0; i < 4; ++i) {
                // Point 0 is the opening, so point i stands for row i, whose date is i - 1 months
                // after the first row's; for i = 0 that is a month before it.
                EXPECT_EQ(DayOfX(pSeries->at(i).x()), dateFirst.addMonths(i - 1))
                    << "start month " << int(ucStartMonth) << ", point " << i << " of "
                    << pSeries->name().toStdString();
            }
            // The two lines are told apart by the end of their English names, so this counts on
            // the untranslated interface.
            const bool fRemaining = pSeries->name().endsWith("remaining");
            EXPECT_NEAR(pSeries->at(0).y(), fRemaining ? 1000.0 : 0.0, 1e-9);
            EXPECT_EQ(pSeries->at(3).y(), fRemaining ? 0.0 : aRows[2].dTotalInterest);
        }
    }
}

// The What If chart opens each line a period before the first row, on the date calc gives that
// period, at the loan's principal: a week before a weekly loan's first payment, a month before a
// monthly one's, a quarter before a quarterly one's, paid at the end or at the start.
TEST(PlanChart, OpensEveryLineAPeriodBeforeTheFirstRowAtThePrincipal) {
    // Of cDays and cMonths one is 0. Periods of whole weeks are counted in days; monthly and
    // quarterly ones in months, since their length in days varies.
    struct OPENCASE {
        uint16_t usPerYear;
        bool fAtStart;
        int cDays;   // the period in days, or 0
        int cMonths; // the period in months
    };
    const OPENCASE aCases[] = {
        {52, false, 7, 0}, {52, true, 7, 0}, {26, false, 14, 0},
        {12, false, 0, 1}, {12, true, 0, 1}, {4, false, 0, 3},
    };
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
    for (const OPENCASE& c : aCases) {
        SCOPED_TRACE(std::to_string(c.usPerYear) + (c.fAtStart ? " at the start" : " at the end"));
        LOANTERMS terms;
        terms.usPaymentsPerYear = c.usPerYear;
        terms.fAtStart = c.fAtStart;
        // Two years of payments: 104 for a weekly loan, 8 for a quarterly one.
        const LOANRESULT res = SolveLoan(100000, 6, 2 * c.usPerYear, 0, LOAN_TARGET_PAYMENT, terms);
        ASSERT_EQ(res.outcome, LoanOutcome::computed);
        APPDATA ad{};
        std::memcpy(ad.szMonth, kMonths, sizeof ad.szMonth);
        ad.dPrincipal = res.dPrincipal;
        ad.dApr = res.dApr;
        ad.dMonths = res.dMonths;
        ad.dPayment = res.dPayment;
        // Here the start day and the terms matter as well, so the fields are set by name; they
        // must be the same ones LoanRowDate gets below, or the expected dates would belong to
        // another loan.
        ad.loanComputed.fValid = TRUE;
        ad.loanComputed.dRate = res.dRate;
        ad.loanComputed.ucStartMonth = 5;
        ad.loanComputed.usStartYear = 2027;
        ad.loanComputed.ucStartDay = 20;
        ad.loanComputed.terms = terms;
        const LOANDATE first = LoanRowDate(5, 2027, 20, 1, terms);
        const QDate dateFirst(first.usYear, first.ucMonth, first.ucDay);
        // Steps back from calc's first row and not from the start date, so the same line serves
        // payments at the end and at the start of a period. For a weekly loan whose first row is
        // 27 May, the opening is 20 May.
        const QDate dateOpening =
            c.cDays != 0 ? dateFirst.addDays(-c.cDays) : dateFirst.addMonths(-c.cMonths);

        const MainScheduleView view(&ad);
        WhatIfWindow* pWindow = WhatIfWindow::ShowFor(view, &ad);
        ASSERT_NE(pWindow, nullptr);
        QChart* pChart = pWindow->Chart()->Chart();
        // At least two lines, the pair of one plan; whatever the window draws beyond them must
        // open on the same date.
        ASSERT_GE(pChart->series().size(), 2);
        for (QAbstractSeries* pAbstract : pChart->series()) {
            const auto* pSeries = qobject_cast<QLineSeries*>(pAbstract);
            ASSERT_NE(pSeries, nullptr);
            ASSERT_GE(pSeries->count(), 2) << pSeries->name().toStdString();
            EXPECT_EQ(DayOfX(pSeries->at(0).x()), dateOpening) << pSeries->name().toStdString();
            EXPECT_EQ(DayOfX(pSeries->at(1).x()), dateFirst) << pSeries->name().toStdString();
            const bool fRemaining = pSeries->name().endsWith("remaining");
            EXPECT_EQ(pSeries->at(0).y(), fRemaining ? ad.dPrincipal : 0.0)
                << pSeries->name().toStdString();
        }
        pWindow->close(); // deleted on close
        // Closing only posts the deletion, and no event loop runs here to carry it out. Sending it
        // now destroys the window while view and ad, which it works on, still exist; both end with
        // this pass of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    unsetenv("XDG_CONFIG_HOME");
}

// A view of a computed loan and the rows its table holds, as the main window's gives them.
class TableView : public ScheduleView {
  public:
    // Keeps its own copies of the loan and the rows. The caller must pass rows that belong to that
    // loan, since nothing here compares the two.
    TableView(const PLANLOAN& loan, std::vector<SCHEDULEROW> aRows)
        : m_loan(loan), m_aRows(std::move(aRows)) {}
    bool ComputedLoan(PLANLOAN* ploan) const override {
        *ploan = m_loan;
        return true;
    }
    // A loan without costs: all of them at their defaults, and the principal as the base.
    bool ComputedCosts(LOANCOSTS* pcosts, double* pdBase) const override {
        *pcosts = LOANCOSTS{};
        *pdBase = m_loan.dPrincipal;
        return true;
    }
    // Drops the callback, as the loan in this view never changes and there is no later Compute to
    // tell of.
    void FollowComputes(QObject*, std::function<void()>) const override {}
    bool ForEachRow(const std::function<bool(const SCHEDULEROW&)>& fn) const override {
        for (const SCHEDULEROW& row : m_aRows) {
            if (!fn(row)) {
                return false;
            }
        }
        return true;
    }
    int RowCount() const override { return static_cast<int>(m_aRows.size()); }
    bool SelectedRow(SCHEDULEROW*) const override { return false; }
    QStringList ColumnTitles() const override {
        return {"Date", "Principal", "Interest", "Rem. Principal", "Total Interest"};
    }
    // The return type is a pointer to arrays of four characters, which is written more readably
    // after the arrow. It points at the constant table, so it stays valid after the view is gone.
    auto MonthNames() const -> const char (*)[4] override { return kMonths; }
    NUMBERFORMAT NumberFormat() const override { return NUMBERFORMAT_C; }
    QWidget* Window() const override { return nullptr; }
    bool LoadLoan(const LOANFILE&) const override { return false; } // the tables never load

  private:
    PLANLOAN m_loan;
    std::vector<SCHEDULEROW> m_aRows;
};

// The Loan Chart draws the table's rows: a point per row with the figures the row shows, on
// the row's date, for loans of every frequency.
TEST(ChartWindow, DrawsTheTablesRows) {
    for (uint16_t usPerYear : {12, 52, 4}) {
        SCOPED_TRACE(usPerYear);
        LOANTERMS terms;
        terms.usPaymentsPerYear = usPerYear;
        // Three years of payments at each frequency: 36, 156 and 12 rows.
        const LOANRESULT res = SolveLoan(100000, 6.5, 3 * usPerYear, 0, LOAN_TARGET_PAYMENT, terms);
        ASSERT_EQ(res.outcome, LoanOutcome::computed);
        std::vector<SCHEDULEROW> aRows;
        SCHEDULEWALK walk;
        StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 3, 2026,
                          kMonths, terms, 9);
        // Before the first call cRowsLeft is the length of the whole table, so one call fills the
        // vector; the assertion makes sure that no row is left empty at its end.
        aRows.resize(walk.cRowsLeft);
        ASSERT_EQ(NextScheduleRows(&walk, aRows.data(), aRows.size()), aRows.size());
        PLANLOAN loan = {};
        loan.dPrincipal = res.dPrincipal;
        loan.dApr = res.dApr;
        loan.dRate = res.dRate;
        loan.dPayment = res.dPayment;
        loan.dMonths = res.dMonths;
        // The start of 9 March 2026 stands in three places, the walk above, this loan and
        // LoanRowDate below, and has to be changed in all of them together.
        loan.ucStartMonth = 3;
        loan.usStartYear = 2026;
        loan.ucStartDay = 9;
        loan.terms = terms;
        const TableView view(loan, aRows);

        ChartWindow* pWindow = ChartWindow::ShowFor(view);
        ASSERT_NE(pWindow, nullptr);
        ScheduleChart* pChart = pWindow->Chart();
        ASSERT_EQ(pChart->RemainingSeries()->count(), static_cast<qsizetype>(aRows.size()));
        for (std::size_t i = 0; i < aRows.size(); ++i) {
            const SCHEDULEROW& row = aRows[i];
            const int iPoint = static_cast<int>(i);
            // Calc counts rows from 1, the vector from 0.
            const LOANDATE date = LoanRowDate(3, 2026, 9, static_cast<uint32_t>(i + 1), terms);
            EXPECT_EQ(DayOfX(pChart->RemainingSeries()->at(iPoint).x()),
                      QDate(date.usYear, date.ucMonth, date.ucDay))
                << row.szDate;
            // The expected value is read from the row's text, so the point must lie at the cents
            // the table shows; an unrounded balance would fail this exact comparison.
            EXPECT_EQ(pChart->RemainingSeries()->at(iPoint).y(),
                      std::strtod(row.szRemaining, nullptr))
                << row.szDate;
            EXPECT_EQ(pChart->InterestPaidSeries()->at(iPoint).y(),
                      std::strtod(row.szTotalInterest, nullptr))
                << row.szDate;
            // The table has no column for principal paid so far, so it is the loan's principal
            // less the balance shown in the row.
            EXPECT_EQ(pChart->PrincipalPaidSeries()->at(iPoint).y(),
                      loan.dPrincipal - std::strtod(row.szRemaining, nullptr))
                << row.szDate;
        }
        pWindow->close(); // deleted on close
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(ScheduleChart, NoLoanGivesAnEmptyChart) {
    ScheduleChart chart;
    const PLANLOAN loan = LoanOf(kLoans[0]);
    // A loan is set first so that there is something to clear: an empty chart that was never
    // filled would prove little.
    chart.SetLoan(&loan, Schedule(kLoans[0]), kMonths);
    chart.SetLoan(nullptr, VectorRows({}), kMonths);
    EXPECT_EQ(chart.RemainingSeries()->count(), 0);
    EXPECT_EQ(chart.PrincipalPaidSeries()->count(), 0);
    EXPECT_EQ(chart.InterestPaidSeries()->count(), 0);
    EXPECT_TRUE(chart.TotalsText().isEmpty());
}

TEST(ScheduleChart, SavesPngAndSvg) {
    ScheduleChart chart;
    chart.resize(640, 480);
    const PLANLOAN loan = LoanOf(kLoans[3]);
    chart.SetLoan(&loan, Schedule(kLoans[3]), kMonths);
    QTemporaryDir dir;
    ASSERT_TRUE(chart.SavePng(dir.filePath("c.png")));
    ASSERT_TRUE(chart.SaveSvg(dir.filePath("c.svg")));
    EXPECT_EQ(QImage(dir.filePath("c.png")).size(), QSize(640, 480));
    QFile svg(dir.filePath("c.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    // The line's name has to be in the SVG as readable text, not only as drawn shapes.
    EXPECT_TRUE(text.contains("Remaining principal"));
}

// A save replaces the file whole, or leaves the old one and no partial picture.
TEST(ScheduleChart, SavesReplaceWholeOrLeaveTheOldFile) {
    ScheduleChart chart;
    chart.resize(320, 240);
    const PLANLOAN loan = LoanOf(kLoans[3]);
    chart.SetLoan(&loan, Schedule(kLoans[3]), kMonths);
    QTemporaryDir dir;
    for (const char* pszName : {"c.png", "c.svg"}) {
        QFile old(dir.filePath(pszName));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        // Closing writes the old bytes out, so that they are really in the file before the save
        // replaces it.
        old.close();
        const bool fPng = QByteArray(pszName).endsWith(".png");
        ASSERT_TRUE(fPng ? chart.SavePng(dir.filePath(pszName))
                         : chart.SaveSvg(dir.filePath(pszName)));
        QFile saved(dir.filePath(pszName));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_NE(saved.readAll(), QByteArray("old picture")) << pszName;
    }
    // A folder that is not there: refused, nothing made.
    EXPECT_FALSE(chart.SavePng(dir.filePath("missing/c.png")));
    EXPECT_FALSE(chart.SaveSvg(dir.filePath("missing/c.svg")));
    // A name that is a folder: refused, the folder untouched.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    EXPECT_FALSE(chart.SavePng(dir.filePath("folder.png")));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.png")).isDir());
    // Hidden entries are listed too, so that a temporary file left by one of the saves, even one
    // whose name begins with a dot, would appear. Sorting makes the comparison independent of the
    // folder's order.
    QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"c.png", "c.svg", "folder.png"}));
}

// The pictures are written as Save writes a file: a link is followed, the file it ends at
// keeps its mode and (where the test may give it another, as root) its owner, and a file the
// user may not write is refused and left as it was.
struct PICTURECASE {
    const char* pszName;
    // A pointer to the save method, so that the same steps run for both formats; it is called as
    // (chart.*c.pfnSave)(path).
    bool (ScheduleChart::*pfnSave)(const QString&) const;
    const char* pszStart; // how the picture's bytes begin
};

// The hexadecimal escape takes in as many hexadecimal digits as follow it. It ends after 89
// because P is not one, so the text is the byte 0x89 and then the letters PNG.
const PICTURECASE kPictures[] = {
    {"chart.png", &ScheduleChart::SavePng, "\x89PNG"},
    {"chart.svg", &ScheduleChart::SaveSvg, "<?xml"},
};

TEST(ScheduleChart, SavesThroughALinkKeepingModeAndOwner) {
    ScheduleChart chart;
    chart.resize(320, 240);
    const PLANLOAN loan = LoanOf(kLoans[3]);
    chart.SetLoan(&loan, Schedule(kLoans[3]), kMonths);
    // Only root may give a file to another owner, so for other users the owner is neither set nor
    // compared.
    const bool fRoot = geteuid() == 0;
    for (const PICTURECASE& c : kPictures) {
        SCOPED_TRACE(c.pszName);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("synced"));
        const std::string strTarget = dir.filePath("synced/").toStdString() + c.pszName;
        const std::string strLink = dir.filePath(c.pszName).toStdString();
        tamrix_test::WriteFile(strTarget, "old picture");
        // Set by chmod after the file is written, because the mode of a new file depends on the
        // umask. 0640 differs from the usual 0644, so a file made anew in its place would most
        // likely show.
        ASSERT_EQ(chmod(strTarget.c_str(), 0640), 0);
        if (fRoot) {
            ASSERT_EQ(chown(strTarget.c_str(), 65534, 65534), 0);
        }
        // The link is relative, so it is resolved from the folder it lies in and not from the
        // current one. Saving has to take that into account to reach the file in synced.
        ASSERT_EQ(symlink(("synced/" + std::string(c.pszName)).c_str(), strLink.c_str()), 0);
        ASSERT_TRUE((chart.*c.pfnSave)(QString::fromStdString(strLink)));
        struct stat st = {};
        // lstat looks at the link itself and shows that it was not replaced by a picture; stat
        // further down looks at the file behind it.
        ASSERT_EQ(lstat(strLink.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        ASSERT_EQ(stat(strTarget.c_str(), &st), 0);
        // The mask drops the bits for the file's type and leaves the permissions.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (fRoot) {
            EXPECT_EQ(st.st_uid, 65534u);
            EXPECT_EQ(st.st_gid, 65534u);
        }
        // rfind with position 0 looks at the very beginning only, so 0 means that the file starts
        // with these bytes.
        EXPECT_EQ(tamrix_test::ReadFile(strTarget).rfind(c.pszStart, 0), 0u);
        // The picture must be alone in the folder of the target: a temporary file written beside
        // it has to be gone.
        EXPECT_EQ(tamrix_test::Entries(dir.filePath("synced").toStdString()),
                  std::vector<std::string>{c.pszName});
    }
}

TEST(ScheduleChart, RefusesAFileTheUserMayNotWrite) {
    ScheduleChart chart;
    chart.resize(320, 240);
    const PLANLOAN loan = LoanOf(kLoans[3]);
    chart.SetLoan(&loan, Schedule(kLoans[3]), kMonths);
    for (const PICTURECASE& c : kPictures) {
        SCOPED_TRACE(c.pszName);
        QTemporaryDir dir;
        // QTemporaryDir makes a folder only its owner may enter. With 0755 other users may pass
        // through it, so the refusal has to come from the file or its own folder.
        ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
        ASSERT_TRUE(QDir(dir.path()).mkdir("mine"));
        const std::string strFolder = dir.filePath("mine").toStdString();
        const std::string strFile = strFolder + "/" + c.pszName;
        tamrix_test::WriteFile(strFile, "old picture");
        bool fSaved = true;
        {
            // Holds the file unwritable for this block only. The save must happen inside it, and
            // the file is read back once it has ended.
            const tamrix_test::UnwritableFile unwritable(strFolder, strFile);
            // Without this the save might be refused, or succeed, for reasons that have nothing to
            // do with the permission being tested.
            ASSERT_TRUE(unwritable.active());
            fSaved = (chart.*c.pfnSave)(QString::fromStdString(strFile));
        }
        EXPECT_FALSE(fSaved);
        // Compared inside EXPECT_TRUE, so that a failure prints the short message and not the
        // bytes of a picture.
        EXPECT_TRUE(tamrix_test::ReadFile(strFile) == "old picture") << "the file was replaced";
        EXPECT_EQ(tamrix_test::Entries(strFolder), std::vector<std::string>{c.pszName});
    }
}

TEST(ScheduleChart, RightClickOffersPngAndSvg) {
    ScheduleChart chart;
    chart.resize(640, 480);
    chart.show();
    QStringList seen;
    // Queued before the event is sent, because sendEvent does not return while the menu is open.
    // The menu's own event loop runs the timer, which notes the entries and closes the menu, and
    // so lets the test go on. Without an open menu, seen stays empty and the last comparison
    // fails.
    QTimer::singleShot(0, [&] {
        if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* pAction : pMenu->actions())
                seen << pAction->text();
            pMenu->close();
        }
    });
    auto* pView = chart.findChild<QChartView*>();
    ASSERT_NE(pView, nullptr);
    // Sent to the viewport, where a real right click on a scroll area arrives. The event carries
    // the point twice, in the viewport's coordinates and on the screen, and the two must name the
    // same place.
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(100, 100),
                         pView->viewport()->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(pView->viewport(), &ev);
    EXPECT_EQ(seen, (QStringList{"Save as P&NG...", "Save as S&VG..."}));
}

} // namespace

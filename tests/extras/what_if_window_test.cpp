// The What If window offscreen: plans kept in the profile and read back with care, the
// window's figures and exports against tamrix-calc's for the same plan, and plans refused with
// the program's messages.
#include "extras/plan_chart.h"
#include "extras/what_if_plan.h"
#include "extras/what_if_window.h"
#include "files/loan_file.h"
#include "ui/schedule_view.h"
#include "ui_language.h"

#include "app/settings.h"
#include "base/string_table.h"
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "platform/pmprf.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every test gets a profile folder of its own.
class ProfileDir {
  public:
    ProfileDir() { setenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()).constData(), 1); }
    QString ProfilePath() const { return m_dir.path() + "/tamrix/" PROFILE_NAME; }

  private:
    QTemporaryDir m_dir;
};

PLANCHANGE Change(PlanChangeKind kind, double dAmount, uint32_t ulFirst, uint32_t ulLast = 0,
                  uint8_t ucMonth = 0, uint16_t usFromYear = 0) {
    PLANCHANGE chg = {};
    chg.kind = kind;
    chg.dAmount = dAmount;
    chg.ulFirst = ulFirst;
    chg.ulLast = ulLast;
    chg.ucMonth = ucMonth;
    chg.fFromYear = usFromYear != 0;
    chg.usFromYear = usFromYear;
    return chg;
}

void ExpectSamePlan(const WHATIFPLAN& a, const WHATIFPLAN& b) {
    EXPECT_EQ(a.strName, b.strName);
    EXPECT_EQ(a.keep, b.keep);
    EXPECT_EQ(a.cents, b.cents);
    ASSERT_EQ(a.aChanges.size(), b.aChanges.size());
    for (std::size_t i = 0; i < a.aChanges.size(); ++i) {
        const PLANCHANGE& x = a.aChanges[i];
        const PLANCHANGE& y = b.aChanges[i];
        EXPECT_EQ(x.kind, y.kind) << i;
        EXPECT_EQ(x.dAmount, y.dAmount) << i;
        if (x.kind != PlanChangeKind::yearlyExtra) {
            EXPECT_EQ(x.ulFirst, y.ulFirst) << i;
        }
        EXPECT_EQ(x.ulLast, y.ulLast) << i;
        EXPECT_EQ(x.fFromYear, y.fFromYear) << i;
        if (x.kind == PlanChangeKind::yearlyExtra) {
            EXPECT_EQ(x.ucMonth, y.ucMonth) << i;
            EXPECT_EQ(x.usFromYear, y.usFromYear) << i;
        }
    }
}

WHATIFPLAN EveryKindPlan() {
    WHATIFPLAN plan;
    plan.strName = "Pay more\tthen less";
    plan.keep = PlanKeep::endDate;
    plan.cents = PlanCents::lender;
    plan.aChanges = {Change(PlanChangeKind::monthlyExtra, 200, 13, 60),
                     Change(PlanChangeKind::monthlyExtra, 0.1, 1, 0),
                     Change(PlanChangeKind::yearlyExtra, 1000, 1, 0, 12, 2030),
                     Change(PlanChangeKind::yearlyExtra, 12.5, 1, 0, 3, 0),
                     Change(PlanChangeKind::lumpSum, 10000, 60),
                     Change(PlanChangeKind::newRate, 6.125, 61)};
    return plan;
}

TEST(WhatIfProfile, PlansReadBackAsWritten) {
    const WHATIFPLAN plan = EveryKindPlan();
    const QString text = PlanProfileText(plan);
    // A tab in the name would split the text's fields: it is kept as a blank.
    EXPECT_TRUE(text.startsWith("1\tPay more then less\tendDate\tlender\tM 200 13 60\t"))
        << text.toStdString();
    const std::optional<WHATIFPLAN> back = PlanFromProfileText(text);
    ASSERT_TRUE(back.has_value());
    WHATIFPLAN expected = plan;
    expected.strName = "Pay more then less";
    ExpectSamePlan(*back, expected);

    const WHATIFPLAN none = {"Nothing", {}, PlanKeep::payment, PlanCents::table};
    ASSERT_TRUE(PlanFromProfileText(PlanProfileText(none)).has_value());
    ExpectSamePlan(*PlanFromProfileText(PlanProfileText(none)), none);
}

TEST(WhatIfProfile, DamagedTextsAreDroppedWhole) {
    const char* const apszDamaged[] = {
        "",
        "1",
        "1\tName\tpayment",                   // no cents
        "2\tName\tpayment\ttable",            // a version we do not know
        "1\tName\tsooner\ttable",             // no such choice
        "1\tName\tpayment\tcents",            // no such cents
        "1\tName\tpayment\ttable\tX 100 1",   // no such change
        "1\tName\tpayment\ttable\tM abc 1 0", // no number
        "1\tName\tpayment\ttable\tM 100 0 0", // payment 0
        "1\tName\tpayment\ttable\tM 100 1 65536",
        "1\tName\tpayment\ttable\tM 100 1",    // a field short
        "1\tName\tpayment\ttable\tL 100 1 2",  // a field too many
        "1\tName\tpayment\ttable\tY 100 13 0", // month 13
        "1\tName\tpayment\ttable\tY 100 0 0",  // month 0
        "1\tName\tpayment\ttable\tR inf 1",    // not finite
        "1\tName\tpayment\ttable\tR nan 1",
        "1\tName\tpayment\ttable\tR 1e999 1",
        "1\tName\tpayment\ttable\tL 100 1.5", // no whole payment
        "1\tName\tpayment\ttable\tL 100 -1",
        "1\tName\tpayment\ttable\tL  100 1", // two blanks
        "1\tName\tpayment\ttable\t",         // an empty change
        "1\tA name much longer than forty characters, far too long\tpayment\ttable",
    };
    for (const char* psz : apszDamaged) {
        EXPECT_FALSE(PlanFromProfileText(QString::fromUtf8(psz)).has_value()) << psz;
    }
    // One change more than a plan holds.
    QString text = "1\tMany\tpayment\ttable";
    for (int i = 0; i <= WHATIF_MAX_CHANGES; ++i) {
        text += "\tL 1 1";
    }
    EXPECT_FALSE(PlanFromProfileText(text).has_value());
}

TEST(WhatIfProfile, KeptInAGroupOfTheirOwnAndDamagedEntriesDropped) {
    ProfileDir dir;
    HINI hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
    PrfWriteProfileString(hini, PROFILE_APP, "Font", "12.Courier");
    PrfWriteProfileString(hini, WHATIF_PROFILE_APP, "Plan1", "1\tFirst\tpayment\ttable\tL 5 1");
    PrfWriteProfileString(hini, WHATIF_PROFILE_APP, "Plan2", "1\tDamaged\tpayment\ttable\tQ");
    PrfWriteProfileString(hini, WHATIF_PROFILE_APP, "Plan3", "1\tThird\tendDate\tlender");
    ASSERT_TRUE(PrfCloseProfile(hini));

    std::vector<WHATIFPLAN> aPlans = LoadWhatIfPlans();
    ASSERT_EQ(aPlans.size(), 2u);
    EXPECT_EQ(aPlans[0].strName, "First");
    EXPECT_EQ(aPlans[1].strName, "Third");

    // Saving two plans rewrites their keys and removes the third; the program's own keys stay.
    aPlans[1] = EveryKindPlan();
    ASSERT_TRUE(SaveWhatIfPlans(aPlans));
    const std::vector<WHATIFPLAN> aBack = LoadWhatIfPlans();
    ASSERT_EQ(aBack.size(), 2u);
    ExpectSamePlan(aBack[0], aPlans[0]);
    EXPECT_EQ(aBack[1].aChanges.size(), EveryKindPlan().aChanges.size());
    hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
    char sz[64] = "untouched";
    EXPECT_EQ(PrfQueryProfileString(hini, WHATIF_PROFILE_APP, "Plan3", nullptr, sz, sizeof sz), 0u);
    EXPECT_STREQ(sz, "untouched");
    PrfQueryProfileString(hini, PROFILE_APP, "Font", nullptr, sz, sizeof sz);
    EXPECT_STREQ(sz, "12.Courier");
    PrfCloseProfile(hini);
}

// A plan text longer than any buffer guess is read whole: a text cut short could read as
// another plan (here a lump sum with payment 1 instead of 12), which would be half taken.
TEST(WhatIfProfile, ALongEntryIsReadWhole) {
    ProfileDir dir;
    const QByteArray head = "1\tLong\tpayment\ttable\tL ";
    for (int cZeros : {8165, 20000}) {
        const QByteArray text = head + QByteArray(cZeros, '0') + "5 12";
        HINI hini = PrfOpenProfile(NULLHANDLE, PROFILE_NAME);
        PrfWriteProfileString(hini, WHATIF_PROFILE_APP, "Plan1", text.constData());
        ASSERT_TRUE(PrfCloseProfile(hini));
        const std::vector<WHATIFPLAN> aPlans = LoadWhatIfPlans();
        ASSERT_EQ(aPlans.size(), 1u) << cZeros;
        ASSERT_EQ(aPlans[0].aChanges.size(), 1u) << cZeros;
        EXPECT_EQ(aPlans[0].aChanges[0].dAmount, 5.0) << cZeros;
        EXPECT_EQ(aPlans[0].aChanges[0].ulFirst, 12u) << cZeros;
    }
}

// The record of the main dialog as a Compute of 100000 at 6 % over 360 months leaves it.
struct WindowFixture {
    ProfileDir dir;
    APPDATA ad{};
    MainScheduleView view{&ad}; // what the window reads the record through
    WindowFixture() {
        const char* const apszTitle[5] = {"Date", "Principal", "Interest", "Rem. Principal",
                                          "Total Interest"};
        const char* const apszMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int i = 0; i < 5; ++i) {
            std::strcpy(ad.szColTitle[i], apszTitle[i]);
        }
        for (int i = 0; i < 12; ++i) {
            std::strcpy(ad.szMonth[i], apszMonth[i]);
        }
        const LOANRESULT res = SolveLoan(100000, 6, 360, 0, LOAN_TARGET_PAYMENT);
        ad.dPrincipal = res.dPrincipal;
        ad.dApr = res.dApr;
        ad.dMonths = res.dMonths;
        ad.dPayment = res.dPayment;
        ad.loanComputed = {TRUE, res.dRate, 12, 2026};
    }
    // The computed loan, as the window plans against it.
    PLANLOAN Loan() const {
        PLANLOAN loan = {};
        QueryComputedLoan(&ad, &loan);
        return loan;
    }
};

// Puts text into a cell of the list of changes, as the cell's editor does.
void TypeIntoChange(WhatIfWindow& w, int iRow, int iColumn, const QString& text) {
    QTableWidgetItem* pItem = w.ChangeTable()->item(iRow, iColumn);
    ASSERT_NE(pItem, nullptr);
    ASSERT_TRUE(pItem->flags() & Qt::ItemIsEditable) << iRow << "," << iColumn;
    pItem->setText(text);
    w.Update();
}

QString SummaryText(const WhatIfWindow& w, int iLine, int iColumn) {
    const QTableWidgetItem* pItem = w.SummaryTable()->item(iLine, iColumn);
    return pItem ? pItem->text() : QString();
}

std::string RunCommand(const std::string& cmd) {
    std::string out;
    FILE* pf = popen(cmd.c_str(), "r");
    if (!pf) {
        return out;
    }
    char buf[65536];
    size_t cb;
    while ((cb = fread(buf, 1, sizeof buf, pf)) > 0) {
        out.append(buf, cb);
    }
    pclose(pf);
    return out;
}

TEST(WhatIfWindow, AnExtraOf100AMonthAgainstTamrixCalc) {
    WindowFixture fx;
    WhatIfWindow w(fx.view, &fx.ad, nullptr);
    ASSERT_EQ(w.Plans().size(), 1u);
    EXPECT_EQ(SummaryText(w, 0, 0), "360");
    EXPECT_EQ(SummaryText(w, 4, 0), "115838.19");

    w.AddChange(PlanChangeKind::monthlyExtra);
    TypeIntoChange(w, 0, 1, "100");
    // The worked example of the manual: 252 payments against 360, 39900.25 interest saved.
    EXPECT_EQ(SummaryText(w, 0, 1), "252");
    EXPECT_EQ(SummaryText(w, 1, 1), "Dec 2047");
    EXPECT_EQ(SummaryText(w, 5, 1), "39900.25");
    EXPECT_EQ(SummaryText(w, 6, 1), "108");

    const std::string calc =
        RunCommand(std::string(TAMRIX_BINARY_DIR) +
                   "/tamrix-calc --format csv --solve payment --principal 100000 "
                   "--apr 6 --months 360 --start 12/2026 --extra 100");
    ASSERT_FALSE(calc.empty());
    EXPECT_EQ(w.CsvBytes(), calc);
    // The clipboard's text is the same table, tab-separated, under the window's titles.
    std::string tabbed = calc.substr(calc.find('\n'));
    for (char& ch : tabbed) {
        ch = ch == ',' ? '\t' : ch;
    }
    const std::string text = w.TableText().toStdString();
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Date\tPrincipal\tInterest\tRem. Principal\tTotal Interest\tExtra\tPayment");
    EXPECT_TRUE(text.substr(text.find('\n')) == tabbed);

    // Without changes (and in the table's cents) the plan is the loan: its CSV is the plain
    // schedule's, as tamrix-calc writes it without plan options.
    w.RemoveChange();
    w.Update();
    EXPECT_EQ(SummaryText(w, 0, 1), "360");
    EXPECT_EQ(w.CsvBytes(),
              RunCommand(std::string(TAMRIX_BINARY_DIR) +
                         "/tamrix-calc --format csv --solve payment --principal 100000 "
                         "--apr 6 --months 360 --start 12/2026"));
}

TEST(WhatIfWindow, UpToThreePlansSideBySideInTheSummaryAndTheChart) {
    WindowFixture fx;
    WhatIfWindow w(fx.view, &fx.ad, nullptr);
    w.AddChange(PlanChangeKind::monthlyExtra);
    TypeIntoChange(w, 0, 1, "100");
    w.NewPlan();
    w.AddChange(PlanChangeKind::lumpSum);
    TypeIntoChange(w, 0, 1, "10000");
    TypeIntoChange(w, 0, 2, "60");
    w.NewPlan();
    w.NewPlan(); // a fourth is not made
    ASSERT_EQ(w.Plans().size(), 3u);
    EXPECT_EQ(w.SummaryTable()->columnCount(), 4);
    EXPECT_EQ(w.SummaryTable()->horizontalHeaderItem(2)->text(), "Plan 2");
    // The lump sum's figures are SummarizePlan's for the same plan.
    const PLAN plan = PlanForLoan(fx.Loan(), w.Plans()[1]);
    const PLANSUMMARY sum = SummarizePlan(plan);
    ASSERT_EQ(sum.outcome, PlanOutcome::ok);
    EXPECT_EQ(SummaryText(w, 0, 2), QString::number(sum.ulPayments));
    EXPECT_LT(sum.ulPayments, 360u);
    // The third plan has no changes: the loan's figures, nothing saved.
    EXPECT_EQ(SummaryText(w, 0, 3), "360");
    EXPECT_EQ(SummaryText(w, 5, 3), "0.00");
    // The chart: a remaining line and an interest line for the loan and each plan.
    EXPECT_EQ(w.Chart()->Chart()->series().size(), 8);

    // Deleting the selected plan keeps the others; the profile holds what the window holds.
    w.DeletePlan();
    ASSERT_EQ(w.Plans().size(), 2u);
    w.close();
    const std::vector<WHATIFPLAN> aKept = LoadWhatIfPlans();
    ASSERT_EQ(aKept.size(), 2u);
    ExpectSamePlan(aKept[1], w.Plans()[1]);
}

TEST(WhatIfWindow, RefusedPlansSayWhyAndWhichChange) {
    const struct {
        const char* pszName;
        PlanChangeKind kind;
        const char* pszAmount;
        int iFirst;
        const char* pszExpected; // the message after "Change 1: ", from the string table
    } cases[] = {
        {"NotANumber", PlanChangeKind::lumpSum, "1,000", 1, nullptr},
        {"AfterTheEnd", PlanChangeKind::lumpSum, "1000", 361,
         TamrixStringText(IDS_MSG_PLAN_AFTEREND)},
        {"Negative", PlanChangeKind::monthlyExtra, "-5", 1,
         TamrixStringText(IDS_MSG_PLAN_NEGATIVE)},
        {"RateTooLow", PlanChangeKind::newRate, "-1200", 2, TamrixStringText(IDS_MSG_PLAN_RATELOW)},
        {"PaymentTooLow", PlanChangeKind::newRate, "12", 2, TamrixStringText(IDS_MSG_PLAN_PAYLOW)},
    };
    for (const auto& c : cases) {
        WindowFixture fx;
        WhatIfWindow w(fx.view, &fx.ad, nullptr);
        w.AddChange(c.kind);
        TypeIntoChange(w, 0, 2, QString::number(c.iFirst));
        TypeIntoChange(w, 0, 1, c.pszAmount);
        const QString problem = w.Figures().Problem(0);
        if (c.pszExpected) {
            EXPECT_EQ(problem, QString("Change 1: ") + c.pszExpected) << c.pszName;
        } else {
            EXPECT_TRUE(problem.startsWith("Change 1: the amount is not a number")) << c.pszName;
        }
        EXPECT_TRUE(w.Figures().Rows(0).empty()) << c.pszName;
        EXPECT_EQ(SummaryText(w, 0, 1), "refused") << c.pszName;
        // The loan's own column stays.
        EXPECT_EQ(SummaryText(w, 0, 0), "360") << c.pszName;
    }
}

TEST(WhatIfWindow, ChangesAreEditedInTheirCells) {
    WindowFixture fx;
    WhatIfWindow w(fx.view, &fx.ad, nullptr);
    w.AddChange(PlanChangeKind::monthlyExtra);
    // Another kind lays the row out for its own cells: a yearly extra has a month, no payment.
    TypeIntoChange(w, 0, 0, "Extra every year");
    QTableWidget* pList = w.ChangeTable();
    EXPECT_FALSE(pList->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(pList->item(0, 4)->flags() & Qt::ItemIsEditable);
    TypeIntoChange(w, 0, 1, "1000");
    TypeIntoChange(w, 0, 4, "Mar");
    TypeIntoChange(w, 0, 5, "2030");
    ASSERT_EQ(w.Plans()[0].aChanges.size(), 1u);
    const PLANCHANGE& chg = w.Plans()[0].aChanges[0];
    EXPECT_EQ(chg.kind, PlanChangeKind::yearlyExtra);
    EXPECT_EQ(chg.ucMonth, 3);
    EXPECT_TRUE(chg.fFromYear);
    EXPECT_EQ(chg.usFromYear, 2030);
    const PLANSUMMARY sum = SummarizePlan(PlanForLoan(fx.Loan(), w.Plans()[0]));
    EXPECT_EQ(SummaryText(w, 0, 1), QString::number(sum.ulPayments));
    EXPECT_LT(sum.ulPayments, 360u);

    // A year that is no number is named, and the plan waits for a number.
    TypeIntoChange(w, 0, 5, "20x0");
    EXPECT_TRUE(
        w.Figures().Problem(0).startsWith("Change 1: the year it starts in is not a number"))
        << w.Figures().Problem(0).toStdString();
    TypeIntoChange(w, 0, 5, "");
    EXPECT_TRUE(w.Figures().Problem(0).isEmpty());
    EXPECT_FALSE(w.Plans()[0].aChanges[0].fFromYear);
}

// The loan's column is the loan in the selected plan's cents, as tamrix-calc's summary shows
// it beside that plan; each plan's savings are measured against the loan in its own cents.
TEST(WhatIfWindow, TheLoanColumnIsInTheSelectedPlansCents) {
    WindowFixture fx;
    WhatIfWindow w(fx.view, &fx.ad, nullptr);
    w.AddChange(PlanChangeKind::monthlyExtra);
    TypeIntoChange(w, 0, 1, "100");
    w.NewPlan();
    w.AddChange(PlanChangeKind::monthlyExtra);
    TypeIntoChange(w, 0, 1, "100");
    w.findChild<QCheckBox*>()->setChecked(true); // Lender's cents
    w.Update();
    ASSERT_EQ(w.Plans()[1].cents, PlanCents::lender);
    for (int iPlan : {1, 0}) {
        w.SelectPlan(iPlan);
        const std::string calc =
            RunCommand(std::string(TAMRIX_BINARY_DIR) +
                       "/tamrix-calc --format summary --solve payment --principal 100000 --apr 6 "
                       "--months 360 --start 12/2026 --extra 100" +
                       (iPlan == 1 ? " --cents lender" : ""));
        ASSERT_FALSE(calc.empty());
        // Each line of tamrix-calc's summary: its title, the loan's figure, the plan's.
        const struct {
            int iLine;
            const char* pszTitle;
        } lines[] = {{0, "Payments"},   {1, "Last payment date"}, {2, "Last payment"},
                     {3, "Total paid"}, {4, "Total interest"},    {5, "Interest saved"}};
        for (const auto& l : lines) {
            const std::size_t iAt = calc.find(std::string("\n") + l.pszTitle + "  ");
            ASSERT_NE(iAt, std::string::npos) << l.pszTitle;
            const std::string line =
                calc.substr(iAt + 1 + std::strlen(l.pszTitle),
                            calc.find('\n', iAt + 1) - iAt - 1 - std::strlen(l.pszTitle));
            // Figures are set apart by two blanks or more; a date holds one.
            const QStringList figures = QString::fromStdString(line).split(
                QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
            const QString strLoan = l.iLine == 5 ? QString() : figures.value(0);
            const QString strPlan = figures.value(l.iLine == 5 ? 0 : 1);
            EXPECT_EQ(SummaryText(w, l.iLine, 0), strLoan) << iPlan << " " << l.pszTitle;
            EXPECT_EQ(SummaryText(w, l.iLine, iPlan + 1), strPlan) << iPlan << " " << l.pszTitle;
        }
    }
}

// Another kind of change keeps the cells it shares with the last: a typed amount that is no
// number stays in its cell, and the message names it in the new kind's words.
TEST(WhatIfWindow, AnotherKindKeepsTheTypedAmountAndItsMessage) {
    WindowFixture fx;
    WhatIfWindow w(fx.view, &fx.ad, nullptr);
    w.AddChange(PlanChangeKind::lumpSum);
    TypeIntoChange(w, 0, 1, "12x");
    EXPECT_TRUE(w.Figures().Problem(0).startsWith("Change 1: the amount is not a number"));
    TypeIntoChange(w, 0, 0, "New APR");
    EXPECT_EQ(w.ChangeTable()->item(0, 1)->text(), "12x");
    EXPECT_TRUE(w.Figures().Problem(0).startsWith("Change 1: the APR is not a number"))
        << w.Figures().Problem(0).toStdString();
    TypeIntoChange(w, 0, 1, "5");
    EXPECT_TRUE(w.Figures().Problem(0).isEmpty()) << w.Figures().Problem(0).toStdString();
    EXPECT_EQ(w.Plans()[0].aChanges[0].dAmount, 5.0);
}

// The loan's line names the first row's month: the month after the start month, January of
// the next year for a start month of 12 or 13, as the schedule dates its rows.
TEST(WhatIfWindow, TheLoanLineNamesTheFirstRowsDate) {
    for (uint8_t ucStart : {0, 1, 11, 12, 13}) {
        WindowFixture fx;
        fx.ad.loanComputed.ucStartMonth = ucStart;
        WhatIfWindow w(fx.view, &fx.ad, nullptr);
        ASSERT_FALSE(w.Figures().Rows(0).empty());
        const QString strFirst = QString::fromLatin1(w.Figures().Rows(0)[0].szDate);
        QString strLine;
        for (const QLabel* pLabel : w.findChildren<QLabel*>()) {
            if (pLabel->accessibleName() == "Loan") {
                strLine = pLabel->text();
            }
        }
        EXPECT_TRUE(strLine.endsWith("the first in " + strFirst + "."))
            << int(ucStart) << ": " << strLine.toStdString();
    }
}

// At its smallest, at any font size, every label, button and choice shows its text whole.
void ExpectTextsFitAtEveryFontSize() {
    const QFont fontBefore = QApplication::font();
    for (int iPoints : {8, 10, 14, 20}) {
        QFont font = fontBefore;
        font.setPointSize(iPoints);
        QApplication::setFont(font);
        WindowFixture fx;
        WhatIfWindow w(fx.view, &fx.ad, nullptr);
        w.NewPlan(); // two plans: the summary's widest
        w.AddChange(PlanChangeKind::yearlyExtra);
        w.show();
        w.resize(1, 1);
        QApplication::processEvents();
        for (QWidget* pw : w.findChildren<QWidget*>()) {
            auto* pLabel = qobject_cast<QLabel*>(pw);
            const bool fText = qobject_cast<QAbstractButton*>(pw) != nullptr ||
                               (pLabel && !pLabel->wordWrap() && !pLabel->text().isEmpty());
            if (!fText || !pw->isVisible()) {
                continue;
            }
            EXPECT_GE(pw->width(), pw->sizeHint().width())
                << iPoints << " pt: " << pw->metaObject()->className() << " "
                << pw->property("text").toString().toStdString();
            EXPECT_GE(pw->height(), pw->sizeHint().height())
                << iPoints << " pt: " << pw->property("text").toString().toStdString();
        }
        // The loan's line wraps rather than being cut.
        EXPECT_GE(w.width(), w.minimumSizeHint().width()) << iPoints << " pt";
    }
    QApplication::setFont(fontBefore);
}

TEST(WhatIfWindow, FitsItsTextsAtEveryFontSize) {
    ExpectTextsFitAtEveryFontSize();
}

// The same in German, whose words run longer.
TEST(WhatIfWindow, FitsItsGermanTextsAtEveryFontSize) {
    tamrix_test::UiLanguage german("de");
    ASSERT_TRUE(german.fCatalogue);
    ExpectTextsFitAtEveryFontSize();
}

// The plan's table holds every shown text whole, with the air of two average characters that
// sets its columns apart: the texts as shown (grouped with the desktop's separators, months in
// the user's language), measured with the table's own font, not the plan's C-form texts. A
// large loan starting in May ("Mai" is wider than "May") with a monthly extra fills all seven
// columns.
class WhatIfColumns : public ::testing::TestWithParam<const char*> {};

TEST_P(WhatIfColumns, EveryShownCellFitsItsColumnWithAir) {
    tamrix_test::UiLanguage language(GetParam());
    WindowFixture fx;
    const LOANRESULT res = SolveLoan(99999999.99, 6, 360, 0, LOAN_TARGET_PAYMENT);
    fx.ad.dPrincipal = res.dPrincipal;
    fx.ad.dPayment = res.dPayment;
    fx.ad.loanComputed = {TRUE, res.dRate, 5, 2027};
    WhatIfWindow w(fx.view, &fx.ad, nullptr);
    w.AddChange(PlanChangeKind::monthlyExtra);
    TypeIntoChange(w, 0, 1, "100");
    QTableView* pRows = nullptr;
    for (QTableView* p : w.findChildren<QTableView*>()) {
        if (p->model() != nullptr && p->model()->columnCount() == 7) {
            pRows = p;
        }
    }
    ASSERT_NE(pRows, nullptr);
    const QAbstractItemModel* pModel = pRows->model();
    ASSERT_GT(pModel->rowCount(), 300);
    const QFontMetrics fm = pRows->fontMetrics();
    for (int iCol = 0; iCol < pModel->columnCount(); ++iCol) {
        const int cxColumn = pRows->columnWidth(iCol);
        for (int iRow = 0; iRow < pModel->rowCount(); ++iRow) {
            const QString text = pModel->data(pModel->index(iRow, iCol)).toString();
            const int cx = fm.horizontalAdvance(text) + 2 * fm.averageCharWidth();
            if (cx > cxColumn) {
                ADD_FAILURE() << "column " << iCol << " is " << cxColumn << " wide; row " << iRow
                              << " shows \"" << text.toStdString() << "\" in " << cx;
                break; // one cell says it for the column
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WhatIfColumns,
                         ::testing::Values("de_DE", "fr_FR", "en_US", "C"));

TEST(WhatIfWindow, NoLoanYetShowsNoFigures) {
    ProfileDir dir;
    APPDATA ad{};
    const MainScheduleView view(&ad);
    WhatIfWindow w(view, &ad, nullptr);
    w.AddChange(PlanChangeKind::monthlyExtra);
    EXPECT_TRUE(w.Figures().Rows(0).empty());
    EXPECT_TRUE(w.Figures().LoanRows().empty());
    EXPECT_EQ(SummaryText(w, 0, 0), "");
    EXPECT_TRUE(w.Chart()->Chart()->series().isEmpty());
}

} // namespace

namespace {

LOANFILEPLAN FilePlan(const char* pszName, std::vector<PLANCHANGE> aChanges,
                      PlanKeep keep = PlanKeep::payment, PlanCents cents = PlanCents::table) {
    LOANFILEPLAN plan;
    plan.strName = pszName;
    plan.keep = keep;
    plan.cents = cents;
    for (const PLANCHANGE& chg : aChanges) {
        plan.aChanges.push_back(LOANFILECHANGE{chg, std::string()});
    }
    return plan;
}

// The plans' bytes as a loan file writes them.
std::string PlansText(const std::vector<LOANFILEPLAN>& aPlans) {
    LOANFILE loan;
    loan.aPlans = aPlans;
    return LoanFileText(loan);
}

const std::vector<LOANFILEPLAN>& ThreePlans() {
    static const std::vector<LOANFILEPLAN> aPlans = {
        FilePlan("Extra", {{PlanChangeKind::monthlyExtra, 100, 1, 120, 12, false, 0, nullptr}}),
        FilePlan("Yearly and a lump",
                 {{PlanChangeKind::yearlyExtra, 2500.5, 1, 0, 6, true, 2030, nullptr},
                  {PlanChangeKind::lumpSum, 10000, 60, 0, 12, false, 0, nullptr}},
                 PlanKeep::endDate),
        FilePlan("Ä new rate", {{PlanChangeKind::newRate, 4.125, 61, 0, 12, false, 0, nullptr}},
                 PlanKeep::payment, PlanCents::lender),
    };
    return aPlans;
}

} // namespace

// A loan file's plans and the window's: every kind of change, both choices and a name beyond
// ASCII come back the same; the one empty plan the window shows when nothing is planned is no
// plan in a file, while an empty plan beside others, or one with a choice made, is kept.
TEST(WhatIfLoanFile, PlansComeBackTheSame) {
    std::vector<WHATIFPLAN> aWindow;
    for (const LOANFILEPLAN& plan : ThreePlans()) {
        aWindow.push_back(WhatIfPlanOf(plan));
    }
    EXPECT_EQ(aWindow[2].strName, QString::fromUtf8("Ä new rate"));
    EXPECT_EQ(PlansText(LoanFilePlansOf(aWindow)), PlansText(ThreePlans()));

    const WHATIFPLAN empty{QStringLiteral("Plan 1"), {}, PlanKeep::payment, PlanCents::table};
    WHATIFPLAN chosen = empty;
    chosen.keep = PlanKeep::endDate;
    const struct {
        const char* name;
        std::vector<WHATIFPLAN> aPlans;
        std::size_t cKept;
    } cases[] = {
        {"the window's empty plan", {empty}, 0},
        {"an empty plan beside another", {empty, aWindow[0]}, 2},
        {"an empty plan with a choice made", {chosen}, 1},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoanFilePlansOf(c.aPlans).size(), c.cKept) << c.name;
    }
}

// The keeper that loan files use: a file's plans go to the profile, and into the What If
// window when it is open, which then shows them; what a file saves is the open window's plans
// as they are edited, or the profile's.
TEST(WhatIfLoanFile, KeeperFollowsTheOpenWindowAndTheProfile) {
    WindowFixture f;
    const LOANPLANKEEPER keeper = WhatIfWindow::PlanKeeper();
    ASSERT_TRUE(keeper.fnPlans && keeper.fnReplace);
    ASSERT_EQ(WhatIfWindow::Opened(), nullptr);

    keeper.fnReplace(ThreePlans());
    EXPECT_EQ(PlansText(keeper.fnPlans()), PlansText(ThreePlans())); // before the profile has them
    QCoreApplication::processEvents();
    EXPECT_EQ(LoadWhatIfPlans().size(), 3u);
    EXPECT_EQ(PlansText(keeper.fnPlans()), PlansText(ThreePlans()));

    WhatIfWindow* pWindow = WhatIfWindow::ShowFor(f.view, &f.ad);
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(pWindow->Plans().size(), 3u); // opened with the profile's
    keeper.fnReplace({ThreePlans()[1]});
    ASSERT_EQ(pWindow->Plans().size(), 1u);
    EXPECT_EQ(pWindow->Plans()[0].strName, "Yearly and a lump");
    EXPECT_EQ(pWindow->Plans()[0].aChanges.size(), 2u);
    EXPECT_EQ(PlansText(keeper.fnPlans()), PlansText({ThreePlans()[1]}));

    pWindow->NewPlan(); // an edit in the window is what a file saves
    EXPECT_EQ(keeper.fnPlans().size(), 2u);

    keeper.fnReplace({}); // a file without plans: the window's one empty plan
    EXPECT_EQ(pWindow->Plans().size(), 1u);
    EXPECT_TRUE(pWindow->Plans()[0].aChanges.empty());
    EXPECT_TRUE(keeper.fnPlans().empty());
    delete pWindow;
    QCoreApplication::processEvents();
    EXPECT_TRUE(LoadWhatIfPlans().empty());

    // A window opened before the profile holds a file's plans opens with them.
    keeper.fnReplace({ThreePlans()[2]});
    pWindow = WhatIfWindow::ShowFor(f.view, &f.ad);
    ASSERT_EQ(pWindow->Plans().size(), 1u);
    EXPECT_EQ(pWindow->Plans()[0].strName, QString::fromUtf8("Ä new rate"));
    delete pWindow;
    QCoreApplication::processEvents();
}

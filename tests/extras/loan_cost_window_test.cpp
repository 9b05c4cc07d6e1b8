// The Loan Cost window offscreen, over a view of our own: the figures it shows are calc's for
// the loan and costs the view gives (and the published examples'), it follows a Compute, it
// speaks German with German numbers, a screen reader finds every figure by its name, its
// texts are whole from 8 to 20 points, and its PDF holds what it shows.
#include "extras/loan_cost_window.h"
#include "file_dialog_input.h"
#include "costs_view.h"
#include "modal_watch.h"
#include "ui_language.h"

#include "calc/solve_loan.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using tamrix_test::OnModal;
using tamrix_test::UiLanguage;

// The loans start in December 2026.
class FakeView : public tamrix_test::CostsView {
  public:
    FakeView() : CostsView(12) {}
    LOANCOSTFIGURES Figures() const { return ComputeLoanCostFigures(m_loan, m_costs, m_dBase); }
};

// The home buyer: 250000 at 5 % over 30 years on a 300000 home (50000 down), 1 % tax,
// 1500 a year of insurance, 0.4 % mortgage insurance; with a point, fees and prepaid
// interest at closing.
LOANCOSTS HomeBuyersCosts() {
    LOANCOSTS costs;
    costs.dPrice = 300000;
    costs.fDown = true;
    costs.dDown = 50000;
    costs.dPoints = 1;
    costs.dLenderFees = 1200;
    costs.dOtherCosts = 850;
    costs.dPrepaidInterest = 410.96;
    costs.dMiRate = 0.4;
    costs.dTaxRate = 1;
    costs.dInsurance = 1500;
    return costs;
}

// Cents in the C form, written here as a reader would check them: "-1250.00".
QString Cents(int64_t ll) {
    char sz[32];
    const int64_t llAbs = ll < 0 ? -ll : ll;
    std::snprintf(sz, sizeof sz, "%s%" PRId64 ".%02" PRId64, ll < 0 ? "-" : "", llAbs / 100,
                  llAbs % 100);
    return QString::fromLatin1(sz);
}

// The value the window shows under a name, found as a screen reader finds it: by the
// accessible name of the value's label.
QString ValueNamed(const LoanCostWindow& w, const QString& strName) {
    QString strValue = QStringLiteral("<no value named %1>").arg(strName);
    for (QLabel* pLabel : w.findChildren<QLabel*>()) {
        if (pLabel->accessibleName() == strName && pLabel->text() != strName) {
            strValue = pLabel->text();
        }
    }
    return strValue;
}

QStringList ProjectedRow(const LoanCostWindow& w, int iRow) {
    QStringList astr;
    for (int iCol = 0; iCol < w.ProjectedTable()->columnCount(); ++iCol) {
        const QTableWidgetItem* pItem = w.ProjectedTable()->item(iRow, iCol);
        astr << (pItem ? pItem->text() : QString());
    }
    return astr;
}

std::string RunCommand(const std::string& cmd) {
    std::string out;
    FILE* pf = popen(cmd.c_str(), "r");
    if (!pf) {
        return out;
    }
    char buf[4096];
    size_t cb;
    while ((cb = fread(buf, 1, sizeof buf, pf)) > 0) {
        out.append(buf, cb);
    }
    pclose(pf);
    return out;
}

TEST(LoanCostWindow, ShowsCalcsFiguresForALoanWithInsuranceEscrowAndPoints) {
    FakeView view;
    view.Compute(250000, 5, 360, HomeBuyersCosts());
    APPDATA ad{};
    LoanCostWindow w(view, &ad, nullptr);
    const LOANCOSTFIGURES fig = view.Figures();
    ASSERT_TRUE(fig.fOk);
    ASSERT_GT(fig.ulMiPayments, 0u);
    ASSERT_LT(fig.ulMiPayments, 180u);

    // The payment the home buyer makes: 1342.05 + 83.33 + (3000 + 1500) / 12, while
    // the insurance lasts; without it afterwards.
    ASSERT_EQ(w.ProjectedTable()->rowCount(), 2);
    EXPECT_EQ(ProjectedRow(w, 0), QStringList({QStringLiteral("1 to %1").arg(fig.ulMiPayments),
                                               "1342.05", "83.33", "375.00", "1800.38"}));
    EXPECT_EQ(ProjectedRow(w, 1),
              QStringList({QStringLiteral("%1 to 360").arg(fig.ulMiPayments + 1), "1342.05", "0.00",
                           "375.00", "1717.05"}));

    // Every figure is calc's, to the cent.
    const struct {
        const char* pszName;
        int64_t ll;
    } aAmounts[] = {
        {"Points", fig.llPoints},
        {"Lender's fees", 120000},
        {"Other costs", 85000},
        {"Prepaid interest", 41096},
        {"Up-front premium financed", 0},
        {"Closing costs", fig.llClosingCosts},
        {"Down payment", 5000000},
        {"Cash to close", fig.llCashToClose},
        {"Paid in 5 years", fig.llInFiveYears},
        {"Principal repaid in 5 years", fig.llInFiveYearsPrincipal},
        {"Finance charge", fig.llFinanceCharge},
        {"Amount financed", fig.llAmountFinanced},
        {"Total of payments", fig.llTotalOfPayments},
    };
    for (const auto& amount : aAmounts) {
        EXPECT_EQ(ValueNamed(w, amount.pszName), Cents(amount.ll)) << amount.pszName;
    }
    // A point of 250000, and the closing costs its four parts.
    EXPECT_EQ(fig.llPoints, 250000);
    EXPECT_EQ(ValueNamed(w, "Closing costs"), "4960.96");
    EXPECT_EQ(ValueNamed(w, "Cash to close"), "54960.96");
    EXPECT_EQ(ValueNamed(w, "Annual percentage rate (US APR)"),
              QString::asprintf("%.3f %%", fig.dDisclosedApr));
    EXPECT_EQ(ValueNamed(w, "APRC (EU annual percentage rate of charge)"),
              QString::asprintf("%.3f %%", fig.dAprc));
    EXPECT_EQ(ValueNamed(w, "Total interest percentage"),
              QString::asprintf("%.3f %%", fig.dTotalInterestPercentage));
    // The costs put the disclosed rates above the note rate.
    EXPECT_GT(fig.dDisclosedApr, 5.0);
    EXPECT_GT(fig.dAprc, fig.dDisclosedApr);
    EXPECT_EQ(w.Page().strLoan.toStdString(),
              "Loan of 250000.00 at 5.000 %: 360 payments of 1342.05 (principal and interest).");
}

// The published examples: the European Commission's first APRC example (200000 at 6 % over
// 240 months, a fee of 2 % at closing: APRC 6.4344 %), and Regulation Z Appendix J's first
// (5000 repaid by 24 payments of 230, no costs: APR 9.69 %); a lender credit is shown as one.
TEST(LoanCostWindow, ShowsThePublishedExamplesAndALenderCredit) {
    FakeView view;
    LOANCOSTS fee;
    fee.dLenderFees = 4000;
    view.Compute(200000, 6, 240, fee);
    APPDATA ad{};
    LoanCostWindow w(view, &ad, nullptr);
    EXPECT_EQ(ValueNamed(w, "APRC (EU annual percentage rate of charge)"), "6.434 %");
    EXPECT_EQ(ValueNamed(w, "Amount financed"), "196000.00");
    EXPECT_EQ(ProjectedRow(w, 0), QStringList({"1 to 240", "1432.86", "0.00", "0.00", "1432.86"}));

    view.SetLoan(SolveLoan(5000, 0, 24, 230, LOAN_TARGET_APR), LOANCOSTS{}, 5000);
    w.Update();
    const QString strApr = ValueNamed(w, "Annual percentage rate (US APR)");
    ASSERT_TRUE(strApr.endsWith(" %")) << strApr.toStdString();
    EXPECT_NEAR(strApr.chopped(2).toDouble(), 9.69, 0.005) << strApr.toStdString();
    // Nothing paid at closing: the amount financed is the loan, the finance charge its
    // interest.
    const LOANCOSTFIGURES fig = view.Figures();
    EXPECT_EQ(ValueNamed(w, "Amount financed"), "5000.00");
    EXPECT_EQ(ValueNamed(w, "Total of payments"), Cents(fig.llTotalOfPayments));
    EXPECT_EQ(ValueNamed(w, "Finance charge"), Cents(fig.llTotalOfPayments - 500000));
    EXPECT_EQ(ValueNamed(w, "Cash to close"), "0.00");

    LOANCOSTS credit;
    credit.dPoints = -0.5;
    view.Compute(200000, 6, 240, credit);
    w.Update();
    EXPECT_EQ(ValueNamed(w, "Lender credit"), "-1000.00");
    EXPECT_EQ(ValueNamed(w, "Points"), "<no value named Points>");
}

TEST(LoanCostWindow, FollowsEveryCompute) {
    FakeView view;
    APPDATA ad{};
    LoanCostWindow w(view, &ad, nullptr);
    // Before a Compute: no figure, and the window says why.
    EXPECT_FALSE(w.Page().fFigures);
    EXPECT_EQ(w.Page().strLoan, "No loan yet: compute one in the main window.");
    EXPECT_EQ(ValueNamed(w, "Cash to close"), "");
    EXPECT_EQ(w.ProjectedTable()->rowCount(), 0);

    view.Compute(250000, 5, 360, HomeBuyersCosts());
    QTRY_VERIFY(w.Page().fFigures);
    EXPECT_EQ(ValueNamed(w, "Cash to close"), "54960.96");

    // A second Compute, a smaller loan with an up-front premium financed and no escrow.
    LOANCOSTS costs;
    costs.dMiUpfront = 1.75;
    costs.dMiMonthly = 50;
    view.Compute(100000, 6, 360, costs);
    QTRY_COMPARE(ValueNamed(w, "Up-front premium financed"), QStringLiteral("1750.00"));
    const LOANCOSTFIGURES fig = view.Figures();
    EXPECT_EQ(ValueNamed(w, "Amount financed"), "100000.00");
    EXPECT_EQ(ValueNamed(w, "Cash to close"), "0.00");
    EXPECT_EQ(ValueNamed(w, "Total of payments"), Cents(fig.llTotalOfPayments));
    EXPECT_EQ(ProjectedRow(w, 0)[2], "50.00");
    EXPECT_EQ(ProjectedRow(w, 0)[3], "0.00");
}

// A loan whose payment, in whole cents, never repays it: calc refuses the figures, and the
// window says so instead of showing any.
TEST(LoanCostWindow, SaysSoWhenTheFiguresAreRefused) {
    FakeView view;
    LOANRESULT res = SolveLoan(100000, 6, 360, 0, LOAN_TARGET_PAYMENT);
    res.dPayment = 500.004; // the interest of a month is 500.00
    view.SetLoan(res, LOANCOSTS{}, 100000);
    ASSERT_FALSE(view.Figures().fOk);
    APPDATA ad{};
    LoanCostWindow w(view, &ad, nullptr);
    EXPECT_FALSE(w.Page().fFigures);
    EXPECT_TRUE(w.Page().strLoan.startsWith("This loan has no cost figures"));
    EXPECT_EQ(ValueNamed(w, "Total of payments"), "");
    EXPECT_EQ(w.ProjectedTable()->rowCount(), 0);
}

TEST(LoanCostWindow, GermanLabelsAndNumbers) {
    UiLanguage german("de_DE");
    ASSERT_TRUE(german.fCatalogue);
    FakeView view;
    view.Compute(250000, 5, 360, HomeBuyersCosts());
    APPDATA ad{};
    LoanCostWindow w(view, &ad, nullptr);
    EXPECT_EQ(w.windowTitle(), "Darlehenskosten");
    EXPECT_EQ(ValueNamed(w, "Effektiver Jahreszins"),
              QString::asprintf("%.3f %%", view.Figures().dAprc).replace('.', ','));
    EXPECT_EQ(ValueNamed(w, "Bei Abschluss zu zahlen"), "54.960,96");
    EXPECT_EQ(ProjectedRow(w, 0).mid(1), QStringList({"1.342,05", "83,33", "375,00", "1.800,38"}));
    EXPECT_TRUE(ProjectedRow(w, 1)[0].endsWith(" bis 360")) << ProjectedRow(w, 1)[0].toStdString();
    EXPECT_EQ(w.ProjectedTable()->accessibleName(), "Voraussichtliche Zahlungen");
    EXPECT_TRUE(w.Page().strLoan.startsWith("Darlehen über 250.000,00 zu 5,000 %"))
        << w.Page().strLoan.toStdString();
}

// As a screen reader finds it: the window by its title, each value by its figure's name, the
// table by its name with a header cell for each column.
TEST(LoanCostWindow, NamedForScreenReaders) {
    FakeView view;
    view.Compute(250000, 5, 360, HomeBuyersCosts());
    APPDATA ad{};
    LoanCostWindow w(view, &ad, nullptr);
    w.show();
    QAccessibleInterface* pWindow = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->text(QAccessible::Name), "Loan Cost");

    for (const LOANCOSTLINE& line : w.Page().aComparisons) {
        QLabel* pValue = nullptr;
        for (QLabel* pLabel : w.findChildren<QLabel*>()) {
            if (pLabel->text() == line.strValue) {
                pValue = pLabel;
            }
        }
        ASSERT_NE(pValue, nullptr) << line.strLabel.toStdString();
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pValue);
        EXPECT_EQ(pAccessible->text(QAccessible::Name), line.strLabel);
        EXPECT_EQ(pAccessible->text(QAccessible::Description), line.strValue);
    }

    QAccessibleInterface* pTable = QAccessible::queryAccessibleInterface(w.ProjectedTable());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->text(QAccessible::Name), "Projected payments");
    QAccessibleTableInterface* pCells = pTable->tableInterface();
    ASSERT_NE(pCells, nullptr);
    ASSERT_EQ(pCells->columnCount(), 5);
    ASSERT_EQ(pCells->rowCount(), 2);
    const QStringList titles = {"Payments", "Principal and interest", "Mortgage insurance",
                                "Escrow", "Total payment"};
    for (int iCol = 0; iCol < 5; ++iCol) {
        EXPECT_EQ(pCells->columnDescription(iCol), titles[iCol]);
        QAccessibleTableCellInterface* pCell = pCells->cellAt(0, iCol)->tableCellInterface();
        ASSERT_NE(pCell, nullptr);
        /* Qt's table cell makes its header cells anew for each call and hands them over
         * unregistered; registering one lets Qt's cache delete it (its destructor is not
         * public). */
        const QList<QAccessibleInterface*> headers = pCell->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1) << iCol;
        const QAccessible::Id idHeader = QAccessible::registerAccessibleInterface(headers[0]);
        EXPECT_EQ(headers[0]->text(QAccessible::Name), titles[iCol]);
        QAccessible::deleteAccessibleInterface(idHeader);
    }
    EXPECT_EQ(pCells->cellAt(0, 4)->text(QAccessible::Name), "1800.38");
}

// At its smallest, from 8 to 20 points, in English and in German: every name, value and
// button whole, and the projected payments whole without a scroll bar, each cell with the air
// of two average characters (a later line, "50 to 360", may be wider than the first).
TEST(LoanCostWindowFit, EveryTextWholeAtEveryFontSize) {
    const QFont fontBefore = QApplication::font();
    for (const char* pszLanguage : {"C", "de_DE"}) {
        SCOPED_TRACE(pszLanguage);
        UiLanguage language(pszLanguage);
        for (int iPoints : {8, 9, 10, 12, 14, 16, 18, 20}) {
            SCOPED_TRACE(std::to_string(iPoints) + " points");
            QFont font = fontBefore;
            font.setPointSize(iPoints);
            QApplication::setFont(font);
            FakeView view;
            LOANCOSTS costs = HomeBuyersCosts();
            costs.dMiUpfront = 1.75;
            view.Compute(99999999.99, 5, 360, costs); // the widest amounts
            APPDATA ad{};
            LoanCostWindow w(view, &ad, nullptr);
            w.show();
            w.resize(1, 1);
            QApplication::processEvents();
            EXPECT_EQ(w.size(), w.minimumSize());
            for (QWidget* pw : w.findChildren<QWidget*>()) {
                auto* pLabel = qobject_cast<QLabel*>(pw);
                const bool fText = qobject_cast<QAbstractButton*>(pw) != nullptr ||
                                   (pLabel && !pLabel->wordWrap() && !pLabel->text().isEmpty());
                if (!fText || !pw->isVisible()) {
                    continue;
                }
                const std::string strText = pw->property("text").toString().toStdString();
                EXPECT_GE(pw->width(), pw->sizeHint().width()) << strText;
                EXPECT_GE(pw->height(), pw->sizeHint().height()) << strText;
                EXPECT_TRUE(w.rect().contains(QRect(pw->mapTo(&w, QPoint(0, 0)), pw->size())))
                    << strText;
            }
            QTableWidget* pTable = w.ProjectedTable();
            ASSERT_EQ(pTable->rowCount(), 2);
            EXPECT_FALSE(pTable->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(pTable->verticalScrollBar()->isVisible());
            const QFontMetrics fm = pTable->fontMetrics();
            for (int iCol = 0; iCol < pTable->columnCount(); ++iCol) {
                for (int iRow = 0; iRow < pTable->rowCount(); ++iRow) {
                    const QString text = pTable->item(iRow, iCol)->text();
                    EXPECT_GE(pTable->columnWidth(iCol),
                              fm.horizontalAdvance(text) + 2 * fm.averageCharWidth())
                        << text.toStdString();
                }
            }
        }
    }
    QApplication::setFont(fontBefore);
}

// Export PDF...: the file dialog's name gets a PDF whose text holds the window's figures; a
// file that cannot be made is told with Save's message, the same as the table's export.
TEST(LoanCostWindow, ExportsThePageAsPdf) {
    FakeView view;
    view.Compute(250000, 5, 360, HomeBuyersCosts());
    APPDATA ad{};
    std::strcpy(ad.szMsgNoFile, "Cannot create the file.");
    LoanCostWindow w(view, &ad, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("loancost.pdf");
    {
        OnModal<QFileDialog> dialog(
            [&](QFileDialog* dlg) { tamrix_test::TypeNameAndEnter(dlg, path); });
        w.ExportPdf();
        EXPECT_TRUE(dialog.seen());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    file.close();
    const QString text =
        QString::fromStdString(RunCommand("pdftotext -layout '" + path.toStdString() + "' - 2>&1"));
    for (const QString& strWanted :
         {QStringLiteral("Loan Cost"), QStringLiteral("Projected Payments"),
          QStringLiteral("1800.38"), QStringLiteral("Cash to close"), QStringLiteral("54960.96"),
          w.Page().aComparisons[cmAprc].strValue, w.Page().aComparisons[cmApr].strValue,
          w.Page().aComparisons[cmFinanceCharge].strValue, w.Page().strLoan.left(30)}) {
        EXPECT_TRUE(text.contains(strWanted)) << strWanted.toStdString() << "\n"
                                              << text.toStdString();
    }

    QString strBox;
    {
        OnModal<QMessageBox> box([&](QMessageBox* b) {
            strBox = b->text();
            QTest::keyClick(b, Qt::Key_Return);
        });
        EXPECT_FALSE(w.ExportPdfTo(dir.filePath("no such folder/loancost.pdf").toStdString()));
    }
    EXPECT_EQ(strBox, "Cannot create the file.");
}

} // namespace

// The Compare Offers window offscreen, over a view of our own and loan files written here: the
// figures it shows are calc's for the computed loan and the files, a refused file changes
// nothing, the horizon and the refinance follow their boxes, it speaks German with German
// numbers, a screen reader finds every figure by its name, and its texts are whole from 8 to
// 20 points.
#include "extras/compare_window.h"
#include "costs_view.h"
#include "modal_watch.h"
#include "ui_language.h"

#include "calc/solve_loan.h"
#include "files/loan_file.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using tamrix_test::OnModal;
using tamrix_test::UiLanguage;

using FakeView = tamrix_test::CostsView;

LOANCOSTS ClosingCosts(double dPoints, double dLenderFees) {
    LOANCOSTS costs;
    costs.dPoints = dPoints;
    costs.dLenderFees = dLenderFees;
    costs.dOtherCosts = 3000;
    return costs;
}

// The computed loan: 300000 at 7 % over 30 years, no points.
void ComputeParLoan(FakeView* pView) {
    pView->Compute(300000, 7, 360, ClosingCosts(0, 1500));
}

// Two offers as a lender quotes them: two points for 6.5 %, and a lender credit for 7.375 %.
struct FILEOFFER {
    const char* pszName;
    const char* pszApr;
    double dPoints;
};
const FILEOFFER kTwoPoints = {"Two points", "6.5", 2};
const FILEOFFER kCredit = {"", "7.375", -1}; // no name: named by its file

LOANFILE LoanOf(const FILEOFFER& o) {
    LOANFILE loan;
    loan.strName = o.pszName;
    loan.sTarget = LOAN_TARGET_PAYMENT;
    loan.astrQuantity[LOAN_TARGET_PRINCIPAL] = "300000";
    loan.astrQuantity[LOAN_TARGET_APR] = o.pszApr;
    loan.astrQuantity[LOAN_TARGET_MONTHS] = "360";
    loan.fStart = true;
    loan.ucStartMonth = 1;
    loan.usStartYear = 2026;
    loan.costs = ClosingCosts(o.dPoints, 1500);
    return loan;
}

// The same offer as calc takes it, built here from the numbers, not from the file.
OFFER OfferOf(const char* pszName, double dPrincipal, const char* pszApr, double dPoints) {
    OFFER offer;
    offer.strName = pszName;
    offer.adValue[LOAN_TARGET_PRINCIPAL] = dPrincipal;
    offer.adValue[LOAN_TARGET_APR] = std::atof(pszApr);
    offer.adValue[LOAN_TARGET_MONTHS] = 360;
    offer.adValue[LOAN_TARGET_PAYMENT] = 0;
    offer.target = LOAN_TARGET_PAYMENT;
    offer.strApr = pszApr;
    offer.terms = LOAN_TERMS_MONTHLY;
    offer.costs = ClosingCosts(dPoints, 1500);
    offer.ucStartMonth = 1;
    offer.usStartYear = 2026;
    offer.ucStartDay = 1;
    return offer;
}

// The window's three offers as calc compares them.
std::vector<OFFER> ExpectedOffers() {
    return {OfferOf("Computed loan", 300000, "7", 0), OfferOf("Two points", 300000, "6.5", 2),
            OfferOf("credit.tamrix", 300000, "7.375", -1)};
}

QString Cents(int64_t ll) {
    char sz[32];
    const int64_t llAbs = ll < 0 ? -ll : ll;
    std::snprintf(sz, sizeof sz, "%s%" PRId64 ".%02" PRId64, ll < 0 ? "-" : "", llAbs / 100,
                  llAbs % 100);
    return QString::fromLatin1(sz);
}

QString Percent(double d) {
    return QString::asprintf("%.3f %%", d);
}

class CompareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ComputeParLoan(&m_view);
    }
    QString Write(const char* pszFile, const LOANFILE& loan) {
        const QString path = m_dir.filePath(pszFile);
        EXPECT_EQ(WriteLoanFile(QFile::encodeName(path).constData(), loan), LoanFileWrite::written);
        return path;
    }
    QString WriteText(const char* pszFile, const QByteArray& text) {
        const QString path = m_dir.filePath(pszFile);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    void AddBoth(CompareWindow* pw) {
        ASSERT_TRUE(pw->AddFile(Write("two.tamrix", LoanOf(kTwoPoints))));
        ASSERT_TRUE(pw->AddFile(Write("credit.tamrix", LoanOf(kCredit))));
    }
    static QStringList Column(const CompareWindow& w, int iCol) {
        QStringList astr;
        for (int iLine = 0; iLine < cCompareLines; ++iLine) {
            astr << w.OffersTable()->item(iLine, iCol)->text();
        }
        return astr;
    }
    static QStringList Table(const CompareWindow& w) {
        QStringList astr;
        for (int iCol = 0; iCol < w.OffersTable()->columnCount(); ++iCol) {
            astr << w.OffersTable()->horizontalHeaderItem(iCol)->text() << Column(w, iCol);
        }
        return astr;
    }
    FakeView m_view;
    QTemporaryDir m_dir;
};

// Every cell of every offer is calc's figure for the same loan, named by its name or file.
TEST_F(CompareWindowTest, ShowsCalcsFiguresForTheLoanAndTwoFiles) {
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    const std::vector<OFFER> aOffers = ExpectedOffers();
    const OFFERCOMPARISON cmp = CompareOffers(aOffers.data(), aOffers.size(), 0);
    ASSERT_EQ(w.OffersTable()->columnCount(), 3);
    EXPECT_EQ(w.HorizonBox()->value(), 360);
    for (int iCol = 0; iCol < 3; ++iCol) {
        const OFFERFIGURES& f = cmp.aOffers[static_cast<size_t>(iCol)];
        SCOPED_TRACE(f.strName);
        ASSERT_EQ(f.outcome, OfferOutcome::ok);
        EXPECT_EQ(w.OffersTable()->horizontalHeaderItem(iCol)->text().toStdString(), f.strName);
        const QString strCheaper = iCol == 0 ? QStringLiteral("\u2014")
                                   : f.ulCheaperFrom == OFFER_NO_MONTH
                                       ? QStringLiteral("never")
                                       : QString::number(f.ulCheaperFrom);
        EXPECT_EQ(Column(w, iCol),
                  QStringList({Cents(f.llPrincipal), Percent(f.dApr), Cents(f.llPointsAndFees),
                               Cents(f.llClosingCosts), Cents(f.llPayment), Cents(f.llFirstTotal),
                               Percent(f.dDisclosedApr), Percent(f.dAprc), Cents(f.llInFiveYears),
                               Cents(f.llCostToHorizon), strCheaper}));
    }
    // The figures that tell the offers apart are really there: points cost, a credit pays.
    EXPECT_EQ(Column(w, 1)[coPointsAndFees], "7500.00");
    EXPECT_EQ(Column(w, 2)[coPointsAndFees], "-1500.00");
    EXPECT_EQ(w.OffersTable()->verticalHeaderItem(coCostToHorizon)->text(),
              "Total cost to payment 360");
}

// A file the reader refuses, or one that gives no quantity the loan needs, is told in a
// message box naming the file, and the window shows what it showed.
TEST_F(CompareWindowTest, RefusesABadFileAndChangesNothing) {
    struct CASE {
        const char* pszFile;
        QByteArray text;
        const char* pszSaid;
    };
    const CASE aCases[] = {
        {"notjson.tamrix", "{\"format\": ", "not JSON"},
        {"other.tamrix", "{\"format\": \"other\", \"version\": 1, \"target\": \"payment\"}",
         "other.tamrix"},
        {"newer.tamrix", "{\"format\": \"tamrix-loan\", \"version\": 2, \"target\": \"payment\"}",
         "version 2"},
        {"noapr.tamrix",
         "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"payment\", "
         "\"principal\": \"1000\", \"months\": \"12\"}",
         "gives no APR"},
    };
    CompareWindow w(m_view, nullptr);
    ASSERT_TRUE(w.AddFile(Write("two.tamrix", LoanOf(kTwoPoints))));
    const QStringList before = Table(w);
    for (const CASE& c : aCases) {
        SCOPED_TRACE(c.pszFile);
        QString strBox;
        {
            OnModal<QMessageBox> box([&](QMessageBox* b) {
                strBox = b->text();
                QTest::keyClick(b, Qt::Key_Return);
            });
            EXPECT_FALSE(w.AddFile(WriteText(c.pszFile, c.text)));
            EXPECT_TRUE(box.seen());
        }
        EXPECT_TRUE(strBox.contains(c.pszFile)) << strBox.toStdString();
        EXPECT_TRUE(strBox.contains(c.pszSaid)) << strBox.toStdString();
        EXPECT_EQ(Table(w), before);
        EXPECT_EQ(w.Comparison().aOffers.size(), 2U);
        EXPECT_EQ(w.RefinanceByBox()->count(), 1);
    }
}

// Three files fill the window; a fourth is refused; Remove drops one and frees its place.
TEST_F(CompareWindowTest, HoldsFourOffersAndRemovesOne) {
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    ASSERT_TRUE(w.AddFile(Write("third.tamrix", LoanOf(kTwoPoints))));
    {
        OnModal<QMessageBox> box([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
        EXPECT_FALSE(w.AddFile(Write("fourth.tamrix", LoanOf(kCredit))));
        EXPECT_TRUE(box.seen());
    }
    EXPECT_EQ(w.OffersTable()->columnCount(), 4);
    w.RemoveOffer(1);
    ASSERT_EQ(w.OffersTable()->columnCount(), 3);
    EXPECT_EQ(w.OffersTable()->horizontalHeaderItem(1)->text(), "credit.tamrix");
    EXPECT_EQ(w.RefinanceByBox()->itemText(0), "credit.tamrix");
    w.RemoveOffer(0); // the computed loan stays
    EXPECT_EQ(w.OffersTable()->columnCount(), 3);
}

// Typing a horizon recomputes the cost to it and the month from which each offer is cheaper,
// as calc's comparison at that horizon; a later Compute keeps the horizon typed.
TEST_F(CompareWindowTest, HorizonTypedRecomputesTheComparison) {
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    const std::vector<OFFER> aOffers = ExpectedOffers();
    for (int iHorizon : {60, 7, 240}) {
        SCOPED_TRACE(iHorizon);
        w.HorizonBox()->selectAll();
        QTest::keyClicks(w.HorizonBox(), QString::number(iHorizon));
        const OFFERCOMPARISON cmp =
            CompareOffers(aOffers.data(), aOffers.size(), static_cast<uint32_t>(iHorizon));
        EXPECT_EQ(w.Comparison().ulHorizon, static_cast<uint32_t>(iHorizon));
        for (int iCol = 0; iCol < 3; ++iCol) {
            const OFFERFIGURES& f = cmp.aOffers[static_cast<size_t>(iCol)];
            EXPECT_EQ(Column(w, iCol)[coCostToHorizon], Cents(f.llCostToHorizon)) << iCol;
            EXPECT_EQ(w.Comparison().aOffers[static_cast<size_t>(iCol)].ulCheaperFrom,
                      f.ulCheaperFrom);
        }
        EXPECT_EQ(w.OffersTable()->verticalHeaderItem(coCostToHorizon)->text(),
                  QString("Total cost to payment %1").arg(iHorizon));
    }
    // Two points pay back within the 240 months; at 7 they have not yet.
    EXPECT_NE(w.Comparison().aOffers[1].ulCheaperFrom, OFFER_NO_MONTH);
    ComputeParLoan(&m_view);
    EXPECT_EQ(w.Comparison().ulHorizon, 240U);
}

// The refinance: after the payment typed, by the offer chosen, the window's figures are
// calc's; by default K is the payments due by today.
TEST_F(CompareWindowTest, RefinanceFollowsPaymentAndOffer) {
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    const std::vector<OFFER> aOffers = ExpectedOffers();
    const OFFERFIGURES current = ComputeOffer(aOffers[0]);
    const LOANDATE today = {static_cast<uint16_t>(QDate::currentDate().year()),
                            static_cast<uint8_t>(QDate::currentDate().month()),
                            static_cast<uint8_t>(QDate::currentDate().day())};
    EXPECT_EQ(w.RefinanceAtBox()->value(),
              static_cast<int>(OfferPaymentsDueBy(aOffers[0], current.ulRows, today)));
    struct CASE {
        int iAt;
        int iBy;
    };
    for (const CASE c : {CASE{0, 0}, CASE{36, 0}, CASE{120, 1}}) {
        SCOPED_TRACE(c.iAt);
        w.RefinanceByBox()->setCurrentIndex(c.iBy);
        w.RefinanceAtBox()->selectAll();
        QTest::keyClicks(w.RefinanceAtBox(), QString::number(c.iAt));
        const REFINANCE refi = ComputeRefinance(aOffers[0], static_cast<uint32_t>(c.iAt),
                                                aOffers[static_cast<size_t>(c.iBy) + 1]);
        ASSERT_EQ(refi.outcome, RefinanceOutcome::ok);
        ASSERT_TRUE(w.HasRefinance());
        EXPECT_EQ(w.Refinance().ulAt, static_cast<uint32_t>(c.iAt));
        const auto months = [](uint32_t ul) {
            return ul == OFFER_NO_MONTH ? QString("never") : QString("%1 months").arg(ul);
        };
        EXPECT_EQ(w.RefinanceValue(rfBalance)->text(), Cents(refi.llBalance));
        EXPECT_EQ(w.RefinanceValue(rfMonthlySaving)->text(), Cents(refi.llMonthlySaving));
        EXPECT_EQ(w.RefinanceValue(rfBreakEvenSimple)->text(), months(refi.ulBreakEvenSimple));
        EXPECT_EQ(w.RefinanceValue(rfBreakEvenFull)->text(), months(refi.ulBreakEvenFull));
        EXPECT_EQ(w.RefinanceValue(rfInterestLeftOld)->text(), Cents(refi.llInterestLeftOld));
        EXPECT_EQ(w.RefinanceValue(rfInterestLeftNew)->text(), Cents(refi.llInterestLeftNew));
        if (c.iAt == 0) {
            // The whole loan at 6.5 % instead of 7 %: 1896.20 a month instead of 1995.91.
            EXPECT_EQ(w.RefinanceValue(rfMonthlySaving)->text(), "99.71");
        }
    }
}

// Use in Main Window hands the main window the added offer's file as read (its APR text and
// costs whole), for the offer of the table's current column; the computed loan has no file.
TEST_F(CompareWindowTest, UseInMainWindowLoadsTheOffersFile) {
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    QPushButton* pUse = nullptr;
    for (QPushButton* pb : w.findChildren<QPushButton*>()) {
        if (pb->text() == "&Use in Main Window") {
            pUse = pb;
        }
    }
    ASSERT_NE(pUse, nullptr);
    w.OffersTable()->setCurrentCell(0, 0);
    EXPECT_FALSE(pUse->isEnabled());
    EXPECT_FALSE(w.UseOffer(0));
    w.OffersTable()->setCurrentCell(0, 2);
    ASSERT_TRUE(pUse->isEnabled());
    pUse->click();
    ASSERT_EQ(m_view.Loaded().size(), 1u);
    EXPECT_EQ(LoanFileText(m_view.Loaded()[0]), LoanFileText(LoanOf(kCredit)));
    w.RemoveOffer(1); // the credit's column is the second now, its file still the credit's
    EXPECT_TRUE(w.UseOffer(1));
    ASSERT_EQ(m_view.Loaded().size(), 2u);
    EXPECT_EQ(LoanFileText(m_view.Loaded()[1]), LoanFileText(LoanOf(kCredit)));
    EXPECT_FALSE(w.UseOffer(2));
}

// Before a Compute there is no offer to add to, and the window says so; the first Compute
// fills it.
TEST(CompareWindow, WaitsForACompute) {
    FakeView view;
    CompareWindow w(view, nullptr);
    EXPECT_TRUE(w.Comparison().aOffers.empty());
    EXPECT_FALSE(w.HasRefinance());
    ComputeParLoan(&view);
    ASSERT_EQ(w.Comparison().aOffers.size(), 1U);
    EXPECT_EQ(w.OffersTable()->item(coPayment, 0)->text(),
              Cents(ComputeOffer(ExpectedOffers()[0]).llPayment));
}

TEST_F(CompareWindowTest, GermanLabelsAndNumbers) {
    UiLanguage german("de_DE");
    ASSERT_TRUE(german.fCatalogue);
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    EXPECT_EQ(w.windowTitle(), "Angebote vergleichen");
    EXPECT_EQ(w.OffersTable()->horizontalHeaderItem(0)->text(), "Berechnetes Darlehen");
    EXPECT_EQ(w.OffersTable()->verticalHeaderItem(coClosingCosts)->text(), "Abschlusskosten");
    EXPECT_EQ(Column(w, 0)[coPrincipal], "300.000,00");
    EXPECT_EQ(Column(w, 1)[coRate], "6,500 %");
    EXPECT_EQ(w.OffersTable()->accessibleName(), "Angebote");
    EXPECT_EQ(w.RefinanceValue(rfMonthlySaving)->accessibleName(), "Monatliche Ersparnis");
}

// As a screen reader finds it: the window by its title, the table by its name with the
// offers' names above the columns and the figures' names beside the lines, the boxes by
// their names, each refinance value by its figure's name.
TEST_F(CompareWindowTest, NamedForScreenReaders) {
    CompareWindow w(m_view, nullptr);
    AddBoth(&w);
    w.show();
    QAccessibleInterface* pWindow = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->text(QAccessible::Name), "Compare Offers");
    QAccessibleInterface* pTable = QAccessible::queryAccessibleInterface(w.OffersTable());
    EXPECT_EQ(pTable->text(QAccessible::Name), "Offers");
    QAccessibleTableInterface* pCells = pTable->tableInterface();
    ASSERT_NE(pCells, nullptr);
    EXPECT_EQ(pCells->columnCount(), 3);
    EXPECT_EQ(pCells->rowCount(), cCompareLines);
    EXPECT_EQ(pCells->columnDescription(1), "Two points");
    EXPECT_EQ(pCells->rowDescription(coAprc), "APRC");
    EXPECT_EQ(pCells->cellAt(coPointsAndFees, 1)->text(QAccessible::Name), "7500.00");
    for (QWidget* pw :
         {static_cast<QWidget*>(w.HorizonBox()), static_cast<QWidget*>(w.RefinanceAtBox()),
          static_cast<QWidget*>(w.RefinanceByBox())}) {
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(pw)->text(QAccessible::Name).isEmpty());
    }
    QAccessibleInterface* pSaving =
        QAccessible::queryAccessibleInterface(w.RefinanceValue(rfMonthlySaving));
    EXPECT_EQ(pSaving->text(QAccessible::Name), "Monthly saving");
    EXPECT_EQ(pSaving->text(QAccessible::Description), w.RefinanceValue(rfMonthlySaving)->text());
}

// At its smallest, from 8 to 20 points, in English and in German, with four offers of the
// widest amounts: every text whole, the table without a scroll bar, each cell with its air.
TEST(CompareWindowFit, EveryTextWholeAtEveryFontSize) {
    const QFont fontBefore = QApplication::font();
    QTemporaryDir dir;
    LOANFILE loan = LoanOf(kTwoPoints);
    loan.strName = "Second lender's offer";
    loan.astrQuantity[LOAN_TARGET_PRINCIPAL] = "99999999.99";
    const QString path = dir.filePath("wide.tamrix");
    ASSERT_EQ(WriteLoanFile(QFile::encodeName(path).constData(), loan), LoanFileWrite::written);
    for (const char* pszLanguage : {"C", "de_DE"}) {
        SCOPED_TRACE(pszLanguage);
        UiLanguage language(pszLanguage);
        for (int iPoints : {8, 9, 10, 12, 14, 16, 18, 20}) {
            SCOPED_TRACE(std::to_string(iPoints) + " points");
            QFont font = fontBefore;
            font.setPointSize(iPoints);
            QApplication::setFont(font);
            FakeView view;
            view.Compute(99999999.99, 7, 360, ClosingCosts(2, 1500));
            CompareWindow w(view, nullptr);
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(w.AddFile(path));
            }
            w.show();
            w.resize(1, 1);
            QApplication::processEvents();
            EXPECT_EQ(w.size(), w.minimumSize());
            for (QWidget* pw : w.findChildren<QWidget*>()) {
                auto* pLabel = qobject_cast<QLabel*>(pw);
                const bool fText = qobject_cast<QAbstractButton*>(pw) != nullptr ||
                                   qobject_cast<QComboBox*>(pw) != nullptr ||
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
            QTableWidget* pTable = w.OffersTable();
            ASSERT_EQ(pTable->columnCount(), 4);
            const QFontMetrics fm = pTable->fontMetrics();
            int cxColumns = 0;
            for (int iCol = 0; iCol < pTable->columnCount(); ++iCol) {
                cxColumns += pTable->columnWidth(iCol);
                for (int iLine = 0; iLine < pTable->rowCount(); ++iLine) {
                    const QString text = pTable->item(iLine, iCol)->text();
                    EXPECT_GE(pTable->columnWidth(iCol),
                              fm.horizontalAdvance(text) + 2 * fm.averageCharWidth())
                        << text.toStdString();
                }
            }
            // Every column and every line inside the table's viewport: nothing hidden.
            EXPECT_GE(pTable->viewport()->width(), cxColumns);
            int cyLines = 0;
            for (int iLine = 0; iLine < pTable->rowCount(); ++iLine) {
                cyLines += pTable->rowHeight(iLine);
            }
            EXPECT_GE(pTable->viewport()->height(), cyLines);
            for (int iLine = 0; iLine < pTable->rowCount(); ++iLine) {
                const QString text = pTable->verticalHeaderItem(iLine)->text();
                EXPECT_GE(pTable->verticalHeader()->width(),
                          pTable->verticalHeader()->fontMetrics().horizontalAdvance(text))
                    << text.toStdString();
            }
        }
    }
    QApplication::setFont(fontBefore);
}

} // namespace

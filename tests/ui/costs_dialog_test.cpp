// The Costs dialog and the main window's Costs button: the dialog's fields go into
// APPDATA::costs and back exactly, read as the desktop writes numbers; a field that is no
// number or costs that CheckLoanCosts refuses are refused naming the field, which takes the
// focus; every control named for screen readers and reached by its own mnemonic; whole at
// its minimum size from 8 to 20 points, in English and German; OK, Enter, Esc and Loan
// Cost... at the keyboard; and in the main window Alt+O opens it, the line of terms says when
// costs are in force, and Loan Cost... computes the loan again and opens the window.
#include "main_harness.h"
#include "modal_watch.h"
#include "ui_language.h"

#include "base/TamrixRC.h"
#include "calc/locale_number.h"
#include "platform/pmqt.h"
#include "ui/costs_dlg.h"
#include "ui/loan_terms_strip.h"
#include "ui/schedule_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamrix_test;

namespace {

const NUMBERFORMAT kGerman = {",", ".", {}, 3, "-"};

template <typename T> T* Named(QWidget* pDlg, const char* pszName) {
    for (auto* p : pDlg->findChildren<T*>()) {
        if (p->accessibleName() == QString::fromUtf8(pszName)) {
            return p;
        }
    }
    ADD_FAILURE() << "no control " << pszName;
    return nullptr;
}

QLineEdit* Field(QWidget* pDlg, const char* pszName) {
    return Named<QLineEdit>(pDlg, pszName);
}

void ExpectSameCosts(const LOANCOSTS& got, const LOANCOSTS& want) {
    EXPECT_EQ(got.dPrice, want.dPrice);
    EXPECT_EQ(got.fDown, want.fDown);
    EXPECT_EQ(got.dDown, want.dDown);
    EXPECT_EQ(got.dPoints, want.dPoints);
    EXPECT_EQ(got.dLenderFees, want.dLenderFees);
    EXPECT_EQ(got.dOtherCosts, want.dOtherCosts);
    EXPECT_EQ(got.dPrepaidInterest, want.dPrepaidInterest);
    EXPECT_EQ(got.dMiMonthly, want.dMiMonthly);
    EXPECT_EQ(got.dMiRate, want.dMiRate);
    EXPECT_EQ(got.miEnd, want.miEnd);
    EXPECT_EQ(got.dMiUpfront, want.dMiUpfront);
    EXPECT_EQ(got.dTax, want.dTax);
    EXPECT_EQ(got.dTaxRate, want.dTaxRate);
    EXPECT_EQ(got.dInsurance, want.dInsurance);
    EXPECT_EQ(got.dHoa, want.dHoa);
}

LOANCOSTS Every() {
    LOANCOSTS c;
    c.dPrice = 300000;
    c.fDown = true;
    c.dDown = 30000;
    c.dPoints = 1.25;
    c.dLenderFees = 1495;
    c.dOtherCosts = 850.5;
    c.dPrepaidInterest = 412.33;
    c.dMiMonthly = 112.5;
    c.miEnd = LoanMiEnd::at80;
    c.dMiUpfront = 1.75;
    c.dTax = 3600;
    c.dInsurance = 1500;
    c.dHoa = 95;
    return c;
}

LOANCOSTS Rates() {
    LOANCOSTS c;
    c.dPrice = 1e9;
    c.dPoints = -0.375; // a lender credit
    c.dMiRate = 0.4;
    c.miEnd = LoanMiEnd::never;
    c.dTaxRate = 1.1;
    c.dLenderFees = 100.005; // not a whole cent: shown as typed, not rounded
    return c;
}

LOANCOSTS DownOfNothing() {
    LOANCOSTS c;
    c.dPrice = 250000;
    c.fDown = true;
    c.miEnd = LoanMiEnd::midpoint;
    return c;
}

// Whatever costs the dialog opens with, it reads them back unchanged, in the C form and in
// German.
TEST(CostsDialog, ShowsCostsAndReadsThemBack) {
    for (const NUMBERFORMAT& nf : {NUMBERFORMAT_C, kGerman}) {
        for (const LOANCOSTS& c : {LOANCOSTS{}, Every(), Rates(), DownOfNothing()}) {
            SCOPED_TRACE(nf.strDecimal + " " + std::to_string(c.dPrice));
            CostsDialog dlg(c, nullptr, nf);
            LOANCOSTS got;
            ASSERT_TRUE(dlg.ReadCosts(&got));
            ExpectSameCosts(got, c);
        }
    }
    // As the desktop writes them: grouped amounts, percents never grouped.
    CostsDialog dlg(Every(), nullptr, kGerman);
    EXPECT_EQ(Field(&dlg, "Price")->text().toStdString(), "300.000,00");
    EXPECT_EQ(Field(&dlg, "Points (%)")->text().toStdString(), "1,25");
    EXPECT_EQ(Field(&dlg, "Down payment")->text().toStdString(), "30.000,00");
    CostsDialog none(LOANCOSTS{}, nullptr, kGerman);
    EXPECT_TRUE(Field(&none, "Down payment")->text().isEmpty());
    EXPECT_TRUE(Field(&none, "Price")->text().isEmpty());
}

// Each field's text read in the C form and in German: what it gives, or the message that
// names the field and says how to type it.
TEST(CostsDialog, ReadsAndRefusesAsTheDesktopWritesNumbers) {
    const struct {
        const char* name;
        const NUMBERFORMAT& nf;
        const char* field;
        const char* text;
        double want;         // when read
        const char* refusal; // null: read
    } cases[] = {
        {"C price", NUMBERFORMAT_C, "Price", "300000.5", 300000.5, nullptr},
        {"C price grouped", NUMBERFORMAT_C, "Price", "300,000", 0,
         "The home's price must be an amount of 0 or more. Type it as digits with at most one "
         "decimal point, or leave it empty for none."},
        {"German price grouped", kGerman, "Price", "300.000,50", 300000.5, nullptr},
        {"German price with a full stop", kGerman, "Price", "300000.5", 0,
         "The home's price must be an amount of 0 or more. Type it as your desktop writes "
         "numbers, for example 1.580,17, or leave it empty for none."},
        {"German points", kGerman, "Points (%)", "-0,5", -0.5, nullptr},
        {"German points grouped", kGerman, "Points (%)", "1.000", 0,
         "The discount points must be a percent below 100. Type it as your desktop writes "
         "numbers, for example 6,5, or leave it empty for none."},
        {"C fees not a number", NUMBERFORMAT_C, "Lender's fees", "abc", 0,
         "The lender's fees must be an amount of 0 or more. Type it as digits with at most "
         "one decimal point, or leave it empty for none."},
        {"German dues", kGerman, "Association dues a month", " 1.250,75 ", 1250.75, nullptr},
        {"C insurance too large", NUMBERFORMAT_C, "Homeowner's insurance a year", "1e400", 0,
         "The homeowner's insurance must be an amount a year of 0 or more. Type it as digits "
         "with at most one decimal point, or leave it empty for none."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CostsDialog dlg(LOANCOSTS{}, nullptr, c.nf);
        dlg.show();
        QLineEdit* pField = Field(&dlg, c.field);
        ASSERT_NE(pField, nullptr);
        pField->setText(QString::fromUtf8(c.text));
        QString strSeen;
        OnModal<QMessageBox> box([&](QMessageBox* pBox) {
            strSeen = pBox->text();
            pBox->accept();
        });
        LOANCOSTS got;
        const bool fRead = dlg.ReadCosts(&got);
        Settle();
        EXPECT_EQ(fRead, c.refusal == nullptr);
        if (fRead) {
            // Only the one field holds a number.
            EXPECT_EQ(got.dPrice + got.dPoints + got.dLenderFees + got.dInsurance + got.dHoa,
                      c.want);
        } else {
            EXPECT_EQ(strSeen.toStdString(), c.refusal);
            EXPECT_EQ(dlg.focusWidget(), pField);
        }
    }
}

// Costs that read but that no loan has are refused with calc's message for them, and the
// field it names takes the focus.
TEST(CostsDialog, RefusesWhatCheckLoanCostsRefusesNamingTheField) {
    const struct {
        const char* name;
        std::function<void(CostsDialog*)> fill;
        const char* field;
        LoanCostsFault fault;
        LoanCostField costField;
    } cases[] = {
        {"a down payment without a price",
         [](CostsDialog* p) { Field(p, "Down payment")->setText("10"); }, "Down payment",
         LoanCostsFault::downWithoutPrice, LoanCostField::down},
        {"a down payment at the price",
         [](CostsDialog* p) {
             Field(p, "Price")->setText("200000");
             Field(p, "Down payment")->setText("200000");
         },
         "Down payment", LoanCostsFault::downNotBelowPrice, LoanCostField::down},
        {"points of 100", [](CostsDialog* p) { Field(p, "Points (%)")->setText("100"); },
         "Points (%)", LoanCostsFault::pointsTooHigh, LoanCostField::points},
        {"negative fees", [](CostsDialog* p) { Field(p, "Lender's fees")->setText("-1"); },
         "Lender's fees", LoanCostsFault::negative, LoanCostField::lenderFees},
        {"a tax rate without a price",
         [](CostsDialog* p) {
             Named<QComboBox>(p, "Property tax charged as")->setCurrentIndex(1);
             Field(p, "Property tax")->setText("1.2");
         },
         "Property tax", LoanCostsFault::taxRateNeedsPrice, LoanCostField::taxRate},
        {"a premium of 100 %",
         [](CostsDialog* p) { Field(p, "Up-front premium (%)")->setText("100"); },
         "Up-front premium (%)", LoanCostsFault::upfrontTooHigh, LoanCostField::miUpfront},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CostsDialog dlg(LOANCOSTS{}, nullptr);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        c.fill(&dlg);
        QString strSeen;
        OnModal<QMessageBox> box([&](QMessageBox* pBox) {
            strSeen = pBox->text();
            pBox->accept();
        });
        dlg.accept();
        Settle();
        EXPECT_EQ(strSeen.toStdString(), LoanCostsFaultMessage({c.fault, c.costField}));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(dlg.focusWidget(), Field(&dlg, c.field));
    }
    // An end at 78 % without a price names the end's list.
    CostsDialog dlg(LOANCOSTS{}, nullptr);
    dlg.show();
    Named<QComboBox>(&dlg, "Mortgage insurance ends")->setCurrentIndex(1);
    OnModal<QMessageBox> box([](QMessageBox* pBox) { pBox->accept(); });
    LOANCOSTS got;
    EXPECT_FALSE(dlg.ReadCosts(&got));
    Settle();
    EXPECT_TRUE(box.seen());
}

// The two choices: the mortgage insurance's field is an amount a month or a percent a year,
// the tax's an amount a year or a percent of the price, never both.
TEST(CostsDialog, TheChoicesSayWhatTheFieldHolds) {
    CostsDialog dlg(LOANCOSTS{}, nullptr, kGerman);
    Field(&dlg, "Price")->setText("300.000");
    Field(&dlg, "Mortgage insurance")->setText("0,4");
    Named<QComboBox>(&dlg, "Mortgage insurance charged as")->setCurrentIndex(1);
    Field(&dlg, "Property tax")->setText("3.600");
    LOANCOSTS got;
    ASSERT_TRUE(dlg.ReadCosts(&got));
    EXPECT_EQ(got.dMiRate, 0.4);
    EXPECT_EQ(got.dMiMonthly, 0.0);
    EXPECT_EQ(got.dTax, 3600.0);
    EXPECT_EQ(got.dTaxRate, 0.0);
    Named<QComboBox>(&dlg, "Mortgage insurance charged as")->setCurrentIndex(0);
    Named<QComboBox>(&dlg, "Property tax charged as")->setCurrentIndex(1);
    Field(&dlg, "Property tax")->setText("1,2");
    ASSERT_TRUE(dlg.ReadCosts(&got));
    EXPECT_EQ(got.dMiMonthly, 0.4);
    EXPECT_EQ(got.dMiRate, 0.0);
    EXPECT_EQ(got.dTaxRate, 1.2);
    EXPECT_EQ(got.dTax, 0.0);
}

// At the keyboard: mnemonics reach the fields, Enter is OK and keeps the costs, Esc leaves
// them; Loan Cost... keeps them as OK does and then calls its hook, after the dialog closed.
TEST(CostsDialog, KeyboardOkEscapeAndLoanCost) {
    APPDATA ad{};
    {
        OnModal<CostsDialog> act([](CostsDialog* pDlg) {
            pDlg->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pDlg));
            QTest::keyClick(pDlg, Qt::Key_P, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), "300000");
            QTest::keyClick(pDlg, Qt::Key_D, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), "60000");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to the points
            QTest::keyClicks(QApplication::focusWidget(), "1");
            QTest::keyClick(pDlg, Qt::Key_Y, Qt::AltModifier);
            QTest::keyClicks(QApplication::focusWidget(), "1500");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_TRUE(CostsDialog::Edit(&ad, nullptr));
    }
    EXPECT_EQ(ad.costs.dPrice, 300000);
    EXPECT_TRUE(ad.costs.fDown);
    EXPECT_EQ(ad.costs.dDown, 60000);
    EXPECT_EQ(ad.costs.dPoints, 1);
    EXPECT_EQ(ad.costs.dInsurance, 1500);
    const LOANCOSTS kept = ad.costs;
    {
        OnModal<CostsDialog> act([](CostsDialog* pDlg) {
            Field(pDlg, "Price")->setText("1");
            QTest::keyClick(pDlg, Qt::Key_Escape);
        });
        EXPECT_FALSE(CostsDialog::Edit(&ad, nullptr));
    }
    ExpectSameCosts(ad.costs, kept);
    int cOpened = 0;
    double dPriceSeen = 0;
    {
        OnModal<CostsDialog> act([](CostsDialog* pDlg) {
            pDlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(pDlg));
            Field(pDlg, "Association dues a month")->setText("95");
            QTest::keyClick(pDlg, Qt::Key_S, Qt::AltModifier); // Loan Co&st...
        });
        EXPECT_TRUE(CostsDialog::Edit(&ad, nullptr, [&] {
            ++cOpened;
            dPriceSeen = ad.costs.dHoa;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }));
    }
    EXPECT_EQ(cOpened, 1);
    EXPECT_EQ(dPriceSeen, 95);
    // Without a hook there is no such button.
    CostsDialog dlg(LOANCOSTS{}, nullptr);
    EXPECT_EQ(dlg.findChild<QPushButton*>("LoanCostButton"), nullptr);
}

// The dialog is a dialog to screen readers, named by its title; each control has a name and
// is reached by a mnemonic of its own (its text's, or its label's), no two alike.
void ExpectNamedWithMnemonics(const char* pszTitle) {
    CostsDialog dlg(LOANCOSTS{}, nullptr, NUMBERFORMAT_C, true);
    dlg.show();
    QAccessibleInterface* pAcc = QAccessible::queryAccessibleInterface(&dlg);
    ASSERT_NE(pAcc, nullptr);
    EXPECT_EQ(pAcc->role(), QAccessible::Dialog);
    EXPECT_EQ(pAcc->text(QAccessible::Name).toStdString(), pszTitle);
    QMap<QWidget*, QString> mnemonicOf;
    for (auto* pLabel : dlg.findChildren<QLabel*>()) {
        if (pLabel->buddy()) {
            mnemonicOf[pLabel->buddy()] = pLabel->text();
        }
    }
    QStringList keys;
    int cControls = 0;
    for (auto* pw : dlg.findChildren<QWidget*>()) {
        if (!(qobject_cast<QAbstractButton*>(pw) || qobject_cast<QComboBox*>(pw) ||
              qobject_cast<QLineEdit*>(pw)) ||
            !pw->isVisible()) {
            continue;
        }
        ++cControls;
        SCOPED_TRACE(pw->accessibleName().toStdString());
        EXPECT_FALSE(pw->accessibleName().isEmpty());
        auto* pb = qobject_cast<QAbstractButton*>(pw);
        const QString strText = pb ? pb->text() : mnemonicOf.value(pw);
        const qsizetype i = strText.indexOf('&');
        ASSERT_GE(i, 0) << strText.toStdString();
        keys << strText.mid(i + 1, 1).toLower();
        if (!pb) {
            // By its label; a list that goes with the field above it names that field too.
            QString strLabel = strText;
            strLabel.remove('&').remove(':');
            EXPECT_TRUE(pw->accessibleName().contains(strLabel.trimmed(), Qt::CaseInsensitive))
                << "named otherwise than its label " << strText.toStdString();
        }
    }
    EXPECT_EQ(cControls, 17); // 11 fields, 3 lists, Loan Cost, OK, Cancel
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size())
        << "mnemonics used twice: " << keys.join(' ').toStdString();
}

TEST(CostsDialog, NamedAndEveryControlHasItsOwnMnemonic) {
    ExpectNamedWithMnemonics("Costs");
}

TEST(CostsDialog, GermanNamedAndEveryControlHasItsOwnMnemonic) {
    UiLanguage german("de");
    ASSERT_TRUE(german.fCatalogue);
    ExpectNamedWithMnemonics("Kosten");
}

// At its minimum size, for every font size from 8 to 20 points, no control is smaller than
// it needs to show its text whole.
void ExpectWholeAtMinimumSizeFrom8To20Points() {
    for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
        SCOPED_TRACE(pt);
        CostsDialog dlg(Every(), nullptr, NUMBERFORMAT_C, true);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(pt);
        dlg.setFont(font);
        dlg.show();
        QCoreApplication::processEvents();
        dlg.resize(1, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.size(), dlg.minimumSize());
        for (auto* pw : dlg.findChildren<QWidget*>()) {
            if (!pw->isVisible() || qobject_cast<QComboBox*>(pw->parentWidget()) ||
                !pw->parentWidget()) {
                continue;
            }
            const QSize need = pw->minimumSizeHint();
            EXPECT_GE(pw->width(), need.width()) << pw->metaObject()->className();
            EXPECT_GE(pw->height(), need.height()) << pw->metaObject()->className();
            if (auto* pLabel = qobject_cast<QLabel*>(pw)) {
                const QString str = QString(pLabel->text()).remove('&');
                EXPECT_GE(pLabel->contentsRect().width(),
                          pLabel->fontMetrics().horizontalAdvance(str))
                    << str.toStdString();
            }
            if (auto* pCombo = qobject_cast<QComboBox*>(pw)) {
                EXPECT_GE(pCombo->width(), pCombo->sizeHint().width())
                    << pCombo->accessibleName().toStdString();
            }
            EXPECT_TRUE(dlg.rect().contains(
                pw->geometry().translated(pw->parentWidget()->mapTo(&dlg, QPoint(0, 0)))))
                << pw->metaObject()->className();
        }
    }
}

TEST(CostsDialog, WholeAtMinimumSizeFrom8To20Points) {
    ExpectWholeAtMinimumSizeFrom8To20Points();
}

TEST(CostsDialog, GermanWholeAtMinimumSizeFrom8To20Points) {
    UiLanguage german("de");
    ASSERT_TRUE(german.fCatalogue);
    {
        CostsDialog dlg(LOANCOSTS{}, nullptr);
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Kosten");
    }
    ExpectWholeAtMinimumSizeFrom8To20Points();
}

QPushButton* StripButton(HWND hwnd, const char* pszName) {
    QPushButton* pb = nullptr;
    WaitFor(
        [&] {
            pb = PmWidgetFromHwnd(hwnd)->findChild<QPushButton*>(pszName);
            return pb != nullptr;
        },
        5000);
    return pb;
}

// The main window: Alt+O opens the Costs dialog over APPDATA::costs; the line of terms says
// when costs are in force; Loan Cost... computes the loan the table holds with the costs just
// typed and opens the window through the hook, with the loan's base and costs in the view.
TEST(CostsWindow, ButtonOpensTheDialogAndLoanCostComputesAgain) {
    MainDialogFixture fx;
    const MainScheduleView view(&fx.ad);
    int cOpened = 0;
    LOANCOSTS costsSeen;
    double dBaseSeen = 0;
    SetLoanCostOpener([&](const ScheduleView& v, APPDATA* pad) {
        ++cOpened;
        EXPECT_EQ(pad, &fx.ad);
        EXPECT_TRUE(v.ComputedCosts(&costsSeen, &dBaseSeen));
    });
    AttachLoanTerms(view, &fx.ad);
    fx.Run([&](HWND hwnd) {
        QPushButton* pb = StripButton(hwnd, "CostsButton");
        ASSERT_NE(pb, nullptr);
        auto* pLine = PmWidgetFromHwnd(hwnd)->findChild<QLabel*>("LoanTermsLine");
        ASSERT_NE(pLine, nullptr);
        EXPECT_TRUE(pb->isVisible());
        EXPECT_FALSE(pb->geometry().intersects(pLine->geometry()));
        EXPECT_FALSE(pLine->text().contains("costs"));
        Compute(hwnd, IDC_RB_PAYMENT, "250000", "5", 360, "");
        ASSERT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1342.05");

        // Alt+O, a price, a down payment and a premium, Loan Cost...
        {
            OnModal<CostsDialog> act([](CostsDialog* pDlg) {
                Field(pDlg, "Price")->setText("300000");
                Field(pDlg, "Down payment")->setText("50000");
                Field(pDlg, "Up-front premium (%)")->setText("1.75");
                // (Its mnemonic at the keyboard: KeyboardOkEscapeAndLoanCost.)
                pDlg->findChild<QPushButton*>("LoanCostButton")->click();
            });
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_APR));
            Key(hwnd, Qt::Key_O, Qt::AltModifier);
            // The dialog may open late on a busy machine: wait while this block still acts
            // on it, until it has closed.
            EXPECT_TRUE(WaitFor(
                [&] { return act.seen() && QApplication::activeModalWidget() == nullptr; }, 20000));
            Settle(100);
        }
        EXPECT_EQ(cOpened, 1);
        EXPECT_EQ(costsSeen.dMiUpfront, 1.75);
        EXPECT_EQ(dBaseSeen, 250000);
        EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1365.54");
        EXPECT_TRUE(pLine->text().endsWith(", with costs")) << pLine->text().toStdString();

        // Cleared again: the line says no more.
        {
            OnModal<CostsDialog> act([](CostsDialog* pDlg) {
                for (auto* pEdit : pDlg->findChildren<QLineEdit*>()) {
                    pEdit->clear();
                }
                QTest::keyClick(pDlg, Qt::Key_Return);
            });
            pb->click();
            Settle(100);
        }
        EXPECT_TRUE(LoanCostsAreNone(fx.ad.costs));
        EXPECT_FALSE(pLine->text().contains("costs"));
    });
    SetLoanCostOpener({});
}

} // namespace

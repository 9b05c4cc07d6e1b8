// The Loan Terms dialog and the main window's strip: the dialog's values go into
// APPDATA::terms and back, acceleration only for biweekly and weekly payments, a balloon that
// is no amount refused naming its field; every control named for screen readers and reachable
// by a mnemonic; the whole dialog at its minimum size from 8 to 20 points; and on the main
// window the Loan Terms button (Ctrl+T), the Costs button, the line of terms and the months
// radio button's text.
#include "main_harness.h"
#include "modal_watch.h"
#include "ui_language.h"

#include "base/TamrixRC.h"
#include "calc/locale_number.h"
#include "platform/pmqt.h"
#include "ui/loan_terms_dlg.h"
#include "ui/loan_terms_strip.h"
#include "ui/schedule_view.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamrix_test;

namespace {

QComboBox* Combo(QWidget* pDlg, const char* pszName) {
    for (auto* p : pDlg->findChildren<QComboBox*>()) {
        if (p->accessibleName() == pszName) {
            return p;
        }
    }
    ADD_FAILURE() << "no list " << pszName;
    return nullptr;
}

template <typename T> T* Named(QWidget* pDlg, const char* pszName) {
    for (auto* p : pDlg->findChildren<T*>()) {
        if (p->accessibleName() == pszName) {
            return p;
        }
    }
    ADD_FAILURE() << "no control " << pszName;
    return nullptr;
}

LOANTERMS Terms(uint16_t usPerYear, uint16_t usCompounding, bool fAtStart, bool fAccelerated,
                uint32_t ulInterestOnly, double dBalloon) {
    LOANTERMS t;
    t.usPaymentsPerYear = usPerYear;
    t.usCompounding = usCompounding;
    t.fAtStart = fAtStart;
    t.fAccelerated = fAccelerated;
    t.ulInterestOnly = ulInterestOnly;
    t.dBalloon = dBalloon;
    return t;
}

void ExpectSameTerms(const LOANTERMS& got, const LOANTERMS& want) {
    EXPECT_EQ(got.usPaymentsPerYear, want.usPaymentsPerYear);
    EXPECT_EQ(got.usCompounding, want.usCompounding);
    EXPECT_EQ(got.fAtStart, want.fAtStart);
    EXPECT_EQ(got.fAccelerated, want.fAccelerated);
    EXPECT_EQ(got.ulInterestOnly, want.ulInterestOnly);
    EXPECT_EQ(got.dBalloon, want.dBalloon);
}

const LOANTERMS kRoundTrips[] = {
    LOAN_TERMS_MONTHLY,
    Terms(12, LOAN_COMPOUND_SEMIANNUAL, false, false, 0, 0),
    Terms(26, LOAN_COMPOUND_PAYMENT, true, true, 0, 0),
    Terms(52, LOAN_COMPOUND_CONTINUOUS, false, true, 3, 0),
    Terms(24, LOAN_COMPOUND_DAILY, true, false, 0, 1250.5),
    Terms(4, LOAN_COMPOUND_QUARTERLY, false, false, 8, 0),
    Terms(2, LOAN_COMPOUND_ANNUAL, false, false, 0, 0),
    Terms(1, LOAN_COMPOUND_MONTHLY, true, false, 1, 150000),
};

// Whatever terms the dialog opens with, OK gives them back unchanged.
TEST(LoanTermsDialog, ShowsTermsAndReadsThemBack) {
    for (const LOANTERMS& t : kRoundTrips) {
        SCOPED_TRACE(t.usPaymentsPerYear);
        LoanTermsDialog dlg(t, nullptr);
        LOANTERMS got;
        ASSERT_TRUE(dlg.ReadTerms(&got));
        ExpectSameTerms(got, t);
    }
}

// The user's choices, made at the keyboard, reach APPDATA::terms through OK; Cancel leaves
// them as they were.
TEST(LoanTermsDialog, OkStoresTheChoicesCancelKeepsTheOldTerms) {
    APPDATA ad{};
    {
        OnModal<LoanTermsDialog> act([](LoanTermsDialog* pDlg) {
            pDlg->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pDlg));
            Combo(pDlg, "Payments a year")->setCurrentIndex(2); // Biweekly
            Combo(pDlg, "Compounding")->setCurrentIndex(2);     // Semi-annually
            QTest::keyClick(pDlg, Qt::Key_S, Qt::AltModifier);  // Start of period
            QTest::keyClick(pDlg, Qt::Key_A, Qt::AltModifier);  // Accelerated
            Named<QLineEdit>(pDlg, "Balloon")->setText("2500.25");
            Named<QSpinBox>(pDlg, "Interest-only payments")->setValue(6);
            QTest::keyClick(pDlg, Qt::Key_O, Qt::AltModifier);
        });
        EXPECT_TRUE(LoanTermsDialog::Edit(&ad, nullptr));
    }
    ExpectSameTerms(ad.terms, Terms(26, LOAN_COMPOUND_SEMIANNUAL, true, true, 6, 2500.25));
    {
        OnModal<LoanTermsDialog> act([](LoanTermsDialog* pDlg) {
            Combo(pDlg, "Payments a year")->setCurrentIndex(0);
            QTest::keyClick(pDlg, Qt::Key_Escape);
        });
        EXPECT_FALSE(LoanTermsDialog::Edit(&ad, nullptr));
    }
    ExpectSameTerms(ad.terms, Terms(26, LOAN_COMPOUND_SEMIANNUAL, true, true, 6, 2500.25));
}

// Only biweekly and weekly payments can be accelerated: the box is greyed for the others and
// its check is dropped.
TEST(LoanTermsDialog, AcceleratedOnlyForBiweeklyAndWeekly) {
    const struct {
        int index;
        bool fEnabled;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}};
    LoanTermsDialog dlg(Terms(26, 0, false, true, 0, 0), nullptr);
    auto* pFrequency = Combo(&dlg, "Payments a year");
    auto* pAccelerated = Named<QCheckBox>(&dlg, "Accelerated");
    ASSERT_TRUE(pFrequency && pAccelerated);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        pFrequency->setCurrentIndex(c.index);
        EXPECT_EQ(pAccelerated->isEnabled(), c.fEnabled);
        pAccelerated->setChecked(c.fEnabled);
        LOANTERMS got;
        ASSERT_TRUE(dlg.ReadTerms(&got));
        EXPECT_EQ(got.fAccelerated, c.fEnabled);
    }
}

// A balloon that is no amount of 0 or more is refused with a message naming the balloon, and
// the dialog stays open with the field selected.
TEST(LoanTermsDialog, BalloonThatIsNoAmountIsRefused) {
    for (const char* psz : {"abc", "-5", "1e400", "nan"}) {
        SCOPED_TRACE(psz);
        LoanTermsDialog dlg(LOAN_TERMS_MONTHLY, nullptr);
        dlg.show();
        Named<QLineEdit>(&dlg, "Balloon")->setText(psz);
        QString strSeen;
        OnModal<QMessageBox> box([&](QMessageBox* pBox) {
            strSeen = pBox->text();
            pBox->accept();
        });
        dlg.accept();
        EXPECT_TRUE(strSeen.contains("balloon", Qt::CaseInsensitive)) << strSeen.toStdString();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 0);
    }
    LoanTermsDialog dlg(LOAN_TERMS_MONTHLY, nullptr);
    Named<QLineEdit>(&dlg, "Balloon")->setText(" ");
    LOANTERMS got;
    EXPECT_TRUE(dlg.ReadTerms(&got));
    EXPECT_EQ(got.dBalloon, 0.0);
}

// The balloon is read and shown as the desktop writes amounts (grouping allowed); a text the
// desktop does not write is refused naming the balloon and the desktop's example.
TEST(LoanTermsDialog, BalloonIsReadAsTheDesktopWritesIt) {
    const NUMBERFORMAT nfGerman = {",", ".", {}, 3, "-"};
    const NUMBERFORMAT nfFrench = {",", "\u202f", {" ", "\u00a0"}, 3, "-"};
    const struct {
        const char* pszName;
        const NUMBERFORMAT& nf;
        const char* pszText;
        double dBalloon; // -1: refused
    } cases[] = {
        {"German grouped", nfGerman, "150.000,50", 150000.5},
        {"German plain", nfGerman, "150000,5", 150000.5},
        {"German full stop", nfGerman, "150000.5", -1},
        {"German misplaced group", nfGerman, "15.00", -1},
        {"French narrow space", nfFrench, "150\u202f000", 150000},
        {"French space", nfFrench, "150 000,25", 150000.25},
        {"C", NUMBERFORMAT_C, "150000.5", 150000.5},
        {"C grouped", NUMBERFORMAT_C, "150,000", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        LoanTermsDialog dlg(LOAN_TERMS_MONTHLY, nullptr, c.nf);
        dlg.show();
        Named<QLineEdit>(&dlg, "Balloon")->setText(QString::fromUtf8(c.pszText));
        QString strSeen;
        OnModal<QMessageBox> box([&](QMessageBox* pBox) {
            strSeen = pBox->text();
            pBox->accept();
        });
        LOANTERMS got;
        const bool fRead = dlg.ReadTerms(&got);
        Settle();
        EXPECT_EQ(fRead, c.dBalloon >= 0);
        if (fRead) {
            EXPECT_EQ(got.dBalloon, c.dBalloon);
        } else if (&c.nf == &NUMBERFORMAT_C) {
            EXPECT_EQ(strSeen.toStdString(),
                      "The balloon is not an amount of 0 or more. Type it as digits with at most "
                      "one decimal point, or leave it empty for none.");
        } else {
            EXPECT_EQ(strSeen.toStdString(),
                      "The balloon is not an amount of 0 or more. Type it as your desktop writes "
                      "numbers, for example 1.580,17, or leave it empty for none.");
        }
    }
    // A balloon the terms hold is shown the desktop's way and reads back to the same amount.
    LOANTERMS terms = LOAN_TERMS_MONTHLY;
    terms.dBalloon = 150000.5;
    LoanTermsDialog dlg(terms, nullptr, nfGerman);
    EXPECT_EQ(Named<QLineEdit>(&dlg, "Balloon")->text().toStdString(), "150.000,50");
    LOANTERMS got;
    ASSERT_TRUE(dlg.ReadTerms(&got));
    EXPECT_EQ(got.dBalloon, 150000.5);
}

// A balloon the terms hold always opens as a text that reads back to it: grouped while that
// fits the field's 31 characters, ungrouped (which the field reads as well) when it would be
// cut to another number. The C form shows what it always has.
TEST(LoanTermsDialog, BalloonTooLongToGroupOpensUngroupedAndReadsBack) {
    const NUMBERFORMAT nfGerman = {",", ".", {}, 3, "-"};
    const NUMBERFORMAT nfFrench = {",", "\u202f", {" ", "\u00a0"}, 3, "-"};
    const struct {
        const char* pszName;
        const NUMBERFORMAT& nf;
        double dBalloon;
        bool fGrouped;
    } cases[] = {
        {"German 30 characters grouped", nfGerman, 1e20, true},
        {"German 38 characters grouped", nfGerman, 1e26, false},
        {"French 24 characters grouped", nfFrench, 1e15, true},
        {"French 38 characters grouped", nfFrench, 1e26, false},
        {"C", NUMBERFORMAT_C, 1e26, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        LOANTERMS terms = LOAN_TERMS_MONTHLY;
        terms.dBalloon = c.dBalloon;
        LoanTermsDialog dlg(terms, nullptr, c.nf);
        const QString text = Named<QLineEdit>(&dlg, "Balloon")->text();
        EXPECT_EQ(text.toStdString(), FormatLocaleAmount(c.dBalloon, c.nf, c.fGrouped));
        LOANTERMS got;
        ASSERT_TRUE(dlg.ReadTerms(&got)) << text.toStdString();
        EXPECT_EQ(got.dBalloon, c.dBalloon) << text.toStdString();
    }
}

// The dialog is a dialog to screen readers, named by its title; each control has a name and
// is reached by a mnemonic (its own text's, or its label's).
TEST(LoanTermsDialog, NamedAndEveryControlHasNameAndMnemonic) {
    LoanTermsDialog dlg(LOAN_TERMS_MONTHLY, nullptr);
    dlg.show();
    QAccessibleInterface* pAcc = QAccessible::queryAccessibleInterface(&dlg);
    ASSERT_NE(pAcc, nullptr);
    EXPECT_EQ(pAcc->role(), QAccessible::Dialog);
    EXPECT_EQ(pAcc->text(QAccessible::Name).toStdString(), "Loan Terms");
    QSet<QWidget*> buddies;
    for (auto* pLabel : dlg.findChildren<QLabel*>()) {
        if (pLabel->buddy() && pLabel->text().contains('&')) {
            buddies.insert(pLabel->buddy());
        }
    }
    QStringList mnemonics;
    int cControls = 0;
    for (auto* pw : dlg.findChildren<QWidget*>()) {
        if (!(qobject_cast<QAbstractButton*>(pw) || qobject_cast<QComboBox*>(pw) ||
              qobject_cast<QLineEdit*>(pw) || qobject_cast<QAbstractSpinBox*>(pw)) ||
            qobject_cast<QLineEdit*>(pw->parentWidget()) || !pw->isVisible()) {
            continue;
        }
        if (qobject_cast<QLineEdit*>(pw) && qobject_cast<QAbstractSpinBox*>(pw->parentWidget())) {
            continue;
        }
        ++cControls;
        SCOPED_TRACE(pw->metaObject()->className());
        EXPECT_FALSE(pw->accessibleName().isEmpty());
        auto* pb = qobject_cast<QAbstractButton*>(pw);
        EXPECT_TRUE(pb ? pb->text().contains('&') : buddies.contains(pw))
            << pw->accessibleName().toStdString();
    }
    EXPECT_EQ(cControls, 9); // two lists, two timings, balloon, count, accelerated, OK, Cancel
}

// At its minimum size, for every font size from 8 to 20 points, no control is smaller than
// it needs to show its text whole.
void ExpectWholeAtMinimumSizeFrom8To20Points() {
    for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
        SCOPED_TRACE(pt);
        LoanTermsDialog dlg(Terms(26, LOAN_COMPOUND_CONTINUOUS, false, true, 0, 0), nullptr);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(pt);
        dlg.setFont(font);
        dlg.show();
        QCoreApplication::processEvents();
        dlg.resize(1, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.size(), dlg.minimumSize());
        EXPECT_GE(dlg.width(), 100);
        for (auto* pw : dlg.findChildren<QWidget*>()) {
            // The parts of a spin button are sized by the spin button.
            if (!pw->isVisible() || qobject_cast<QAbstractSpinBox*>(pw->parentWidget())) {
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
            EXPECT_TRUE(dlg.rect().contains(
                pw->geometry().translated(pw->parentWidget()->mapTo(&dlg, QPoint(0, 0)))))
                << pw->metaObject()->className();
        }
    }
}

TEST(LoanTermsDialog, WholeAtMinimumSizeFrom8To20Points) {
    ExpectWholeAtMinimumSizeFrom8To20Points();
}

// The same in German, whose words run longer: the dialog's minimum is that of its German texts.
TEST(LoanTermsDialog, GermanWholeAtMinimumSizeFrom8To20Points) {
    UiLanguage german("de");
    ASSERT_TRUE(german.fCatalogue);
    {
        LoanTermsDialog dlg(LOAN_TERMS_MONTHLY, nullptr);
        EXPECT_NE(dlg.windowTitle(), QStringLiteral("Loan Terms"));
        bool fGerman = false;
        for (auto* pb : dlg.findChildren<QPushButton*>()) {
            fGerman = fGerman || pb->text().remove('&') == QStringLiteral("Abbrechen");
        }
        EXPECT_TRUE(fGerman) << "the dialog is not in German";
    }
    ExpectWholeAtMinimumSizeFrom8To20Points();
}

// The words of the main window's line of terms.
TEST(LoanTermsSentence, StatesEveryTerm) {
    const struct {
        LOANTERMS terms;
        const char* want;
    } cases[] = {
        {LOAN_TERMS_MONTHLY, "Monthly payments, compounded monthly, paid at the end of each month"},
        {Terms(12, LOAN_COMPOUND_SEMIANNUAL, false, false, 0, 0),
         "Monthly payments, compounded semi-annually, paid at the end of each month"},
        {Terms(26, LOAN_COMPOUND_PAYMENT, true, true, 0, 0),
         "Biweekly payments, compounded with every payment, paid at the start of every "
         "two weeks, accelerated"},
        {Terms(52, LOAN_COMPOUND_DAILY, false, false, 12, 150000),
         "Weekly payments, compounded daily, paid at the end of each week, balloon "
         "150000.00, the first 12 interest-only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoanTermsSentence(c.terms).toStdString(), c.want);
    }
}

QPushButton* TermsButton(HWND hwnd) {
    QPushButton* pb = nullptr;
    WaitFor(
        [&] {
            pb = PmWidgetFromHwnd(hwnd)->findChild<QPushButton*>("LoanTermsButton");
            return pb != nullptr;
        },
        5000);
    return pb;
}

// The main window's additions: the button opens the dialog (Ctrl+T too), the line states the
// terms in force, the months radio button reads "# of Payments" while payments are not
// monthly; the additions stand whole between the entry fields and the table.
TEST(LoanTermsWindow, ButtonLineAndMonthsRadioFollowTheTerms) {
    MainDialogFixture fx;
    const MainScheduleView view(&fx.ad);
    AttachLoanTerms(view, &fx.ad);
    fx.Run([&](HWND hwnd) {
        QPushButton* pb = TermsButton(hwnd);
        ASSERT_NE(pb, nullptr);
        auto* pLine = PmWidgetFromHwnd(hwnd)->findChild<QLabel*>("LoanTermsLine");
        ASSERT_NE(pLine, nullptr);
        EXPECT_TRUE(pb->isVisible() && pLine->isVisible());
        EXPECT_EQ(Text(hwnd, IDC_RB_MONTHS).toStdString(), "# of Months");
        EXPECT_EQ(pLine->text(), LoanTermsSentence(LOAN_TERMS_MONTHLY));

        auto ExpectPlaced = [&](const char* when) {
            SCOPED_TRACE(when);
            const QRect rcTable = Widget(hwnd, IDC_CONTAINER)->geometry();
            const QRect rcEntry = Widget(hwnd, IDC_EF_PRINCIPAL)->geometry();
            for (QWidget* pw : {static_cast<QWidget*>(pb), static_cast<QWidget*>(pLine)}) {
                EXPECT_FALSE(pw->geometry().intersects(rcTable));
                EXPECT_FALSE(pw->geometry().intersects(rcEntry));
                EXPECT_GE(pw->geometry().top(), rcEntry.bottom());
            }
            EXPECT_GE(pb->width(), pb->sizeHint().width());
            EXPECT_GE(pb->height(), pb->fontMetrics().height() + 2);
            EXPECT_GE(pLine->height(), pLine->heightForWidth(pLine->width()));
        };
        ExpectPlaced("at start");

        // Ctrl+T, biweekly, OK.
        {
            OnModal<LoanTermsDialog> act([](LoanTermsDialog* pDlg) {
                Combo(pDlg, "Payments a year")->setCurrentIndex(2);
                QTest::keyClick(pDlg, Qt::Key_Return);
            });
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
            Key(hwnd, Qt::Key_T, Qt::ControlModifier);
            Settle(100);
        }
        EXPECT_EQ(fx.ad.terms.usPaymentsPerYear, 26);
        EXPECT_EQ(Text(hwnd, IDC_RB_MONTHS).toStdString(), "# of Payments");
        EXPECT_TRUE(pLine->text().startsWith("Biweekly payments")) << pLine->text().toStdString();
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 650, "");
        EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "297.20");
        ExpectPlaced("biweekly");

        // The window sized small and large: still whole.
        for (QSize size : {QSize(1, 1), QSize(1200, 900)}) {
            PmWidgetFromHwnd(hwnd)->resize(size);
            Settle(100);
            ExpectPlaced("resized");
        }

        // The button, back to monthly.
        {
            OnModal<LoanTermsDialog> act([](LoanTermsDialog* pDlg) {
                Combo(pDlg, "Payments a year")->setCurrentIndex(0);
                QTest::keyClick(pDlg, Qt::Key_Return);
            });
            pb->click();
            Settle(100);
        }
        EXPECT_EQ(fx.ad.terms.usPaymentsPerYear, 12);
        EXPECT_EQ(Text(hwnd, IDC_RB_MONTHS).toStdString(), "# of Months");
        EXPECT_EQ(pLine->text(), LoanTermsSentence(LOAN_TERMS_MONTHLY));
    });
}

// The additions under German: the button's text and the name a screen reader reads are the
// German ones, and with the longest terms' line the button and the line stand whole beside
// each other at the window's minimum size, from 8 to 20 points.
TEST(LoanTermsWindow, GermanButtonAndLineStandWholeAtTheMinimumSize) {
    MainDialogFixture fx;
    fx.ad.terms = Terms(52, LOAN_COMPOUND_CONTINUOUS, true, true, 12, 150000);
    UiLanguage german("de");
    ASSERT_TRUE(german.fCatalogue);
    const MainScheduleView view(&fx.ad);
    AttachLoanTerms(view, &fx.ad);
    fx.Run([&](HWND hwnd) {
        QPushButton* pb = TermsButton(hwnd);
        ASSERT_NE(pb, nullptr);
        auto* pLine = PmWidgetFromHwnd(hwnd)->findChild<QLabel*>("LoanTermsLine");
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pb->text(), QStringLiteral("Darlehens&bedingungen..."));
        EXPECT_EQ(pb->accessibleName(), QStringLiteral("Darlehensbedingungen..."));
        EXPECT_EQ(pb->toolTip(), QStringLiteral("Darlehensbedingungen (Strg+T)"));
        auto* pCosts = PmWidgetFromHwnd(hwnd)->findChild<QPushButton*>("CostsButton");
        ASSERT_NE(pCosts, nullptr);
        EXPECT_EQ(pCosts->text(), QStringLiteral("&Kosten..."));
        EXPECT_EQ(pCosts->accessibleName(), QStringLiteral("Kosten..."));
        QWidget* pwMain = PmWidgetFromHwnd(hwnd);
        for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
            const std::string font = std::to_string(pt) + ".Helv";
            SCOPED_TRACE(font);
            std::string str = font;
            WinSetPresParam(WinWindowFromID(hwnd, IDC_CONTAINER), PP_FONTNAMESIZE,
                            static_cast<ULONG>(str.size() + 1), str.data());
            Settle(100);
            pwMain->resize(1, 1);
            Settle(200);
            EXPECT_EQ(pwMain->size(), pwMain->minimumSize());
            const QRect rcTable = Widget(hwnd, IDC_CONTAINER)->geometry();
            const QRect rcPayment = Widget(hwnd, IDC_EF_PAYMENT)->geometry();
            EXPECT_GE(pb->width(), pb->sizeHint().width());
            EXPECT_GE(pb->height(), pb->fontMetrics().height() + 2);
            EXPECT_LE(pb->geometry().right(), rcPayment.right())
                << "the button runs past the fields";
            EXPECT_FALSE(pb->geometry().intersects(pLine->geometry()));
            EXPECT_GE(pCosts->width(), pCosts->sizeHint().width());
            EXPECT_LE(pCosts->geometry().right(), rcPayment.right())
                << "the Costs button runs past the fields";
            EXPECT_FALSE(pCosts->geometry().intersects(pb->geometry()));
            EXPECT_FALSE(pCosts->geometry().intersects(pLine->geometry()));
            EXPECT_FALSE(pLine->geometry().intersects(rcTable));
            EXPECT_GE(pLine->height(), pLine->heightForWidth(pLine->width()))
                << "the line of terms is cut: " << pLine->text().toStdString();
            EXPECT_TRUE(pwMain->rect().contains(pLine->geometry()));
        }
    });
}

} // namespace

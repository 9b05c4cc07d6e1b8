// The main dialog and the Compute command, driven as a user drives them: keys typed into the
// real fields, Enter on the default button, function keys, message boxes read and closed.
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "platform/pmqt.h"
#include "platform/pmspl.h"
#include "ui/schedule_view.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cmath>

using namespace tamrix_test;

namespace {

LONG SpinValue(HWND hwnd) {
    LONG l = -1;
    WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_QUERYVALUE, MPFROMP(&l),
                      MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
    return l;
}

SHORT CheckedRadio(HWND hwnd) {
    return static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, IDC_RB_PRINCIPAL, BM_QUERYCHECKINDEX, MPVOID, MPVOID)));
}

// The row at the top of the table's visible area, as the user sees it.
int TopVisibleRow(HWND hwnd) {
    QWidget* w = Widget(hwnd, IDC_CONTAINER);
    QTreeView* view = qobject_cast<QTreeView*>(w);
    if (view == nullptr) {
        view = w->findChild<QTreeView*>();
    }
    if (view == nullptr) {
        return -1;
    }
    return view->indexAt(QPoint(1, 1)).row();
}

void SetMonths(HWND hwnd, int months) {
    TypeInto(hwnd, IDC_SB_MONTHS, QString::number(months));
}

// Types the three given quantities, selects the target with its function key and presses
// Enter in the principal field, which clicks the default Compute button.
void Compute(HWND hwnd, const char* principal, const char* apr, int months, const char* payment,
             Qt::Key targetKey) {
    TypeInto(hwnd, IDC_EF_PRINCIPAL, principal);
    TypeInto(hwnd, IDC_EF_APR, apr);
    SetMonths(hwnd, months);
    TypeInto(hwnd, IDC_EF_PAYMENT, payment);
    Key(hwnd, targetKey);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
    Settle();
    Key(hwnd, Qt::Key_Return);
}

class MainDialog : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

TEST_F(MainDialog, StartsWithPaymentCheckedCommandsGreyAndFocusInPrincipal) {
    fx.Run([&](HWND hwnd) {
        EXPECT_EQ(CheckedRadio(hwnd), 3);
        EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_SAVE)));
        EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_PRINT)));
        EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_COMPUTE)));
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
        EXPECT_EQ(SpinValue(hwnd), 360);
        EXPECT_TRUE(Rows(hwnd).empty());

        // The months hold every count the schedule does, 0 to 65535.
        for (int months : {480, 0, 481, 999, 65535}) {
            SetMonths(hwnd, months);
            Key(hwnd, Qt::Key_Tab);
            EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), QString::number(months));
            EXPECT_EQ(SpinValue(hwnd), months);
        }
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, ComputesThePaymentAndFillsTheTable) {
    fx.ad.ucStartMonth = 12;
    fx.ad.lStartYear = 1998;
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, "100000", "6", 360, "", Qt::Key_F8);
        EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT), "599.55");
        EXPECT_NEAR(fx.ad.dPayment, 599.5505, 1e-4);
        EXPECT_EQ(fx.ad.dPrincipal, 100000.0);
        EXPECT_EQ(fx.ad.dApr, 6.0);
        EXPECT_EQ(fx.ad.dMonths, 360.0);
        std::vector<Row> rows = Rows(hwnd);
        ASSERT_EQ(rows.size(), 360u);
        EXPECT_EQ(rows[0].date, "Jan 1999");
        EXPECT_EQ(rows[0].principal, "99.55");
        EXPECT_EQ(rows[0].interest, "500.00");
        EXPECT_EQ(rows[1].date, "Feb 1999");
        EXPECT_EQ(rows[359].date, "Dec 2028");
        EXPECT_EQ(rows[359].remaining, "0.00");
        EXPECT_EQ(rows[359].total, "115838.19");
        EXPECT_EQ(TopVisibleRow(hwnd), 0);
        EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_SAVE)));
        EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_PRINT)));

        // A second Compute replaces every row.
        Compute(hwnd, "100000", "6", 12, "", Qt::Key_F8);
        rows = Rows(hwnd);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(rows[11].date, "Dec 1999");
        EXPECT_EQ(rows[11].remaining, "0.00");
        Key(hwnd, Qt::Key_Escape);
    });
}

// The additions plan against the loan as the solver returned it and the start it was made
// from; the start date may change later without a Compute, the loan only with one. They hear of
// every successful Compute once, and of no refused one.
TEST_F(MainDialog, TheViewGivesTheSolvedLoanAndItsStartAndTellsOfEachCompute) {
    fx.ad.ucStartMonth = 12;
    fx.ad.lStartYear = 1998;
    MainScheduleView view(&fx.ad);
    QObject receiver;
    int cComputes = 0;
    view.FollowComputes(&receiver, [&cComputes] { ++cComputes; });
    fx.Run([&](HWND hwnd) {
        PLANLOAN loan = {};
        EXPECT_FALSE(view.ComputedLoan(&loan));
        Compute(hwnd, "100000", "", 360, "599.55", Qt::Key_F6);
        EXPECT_EQ(cComputes, 1);
        const LOANRESULT res = SolveLoan(100000, 0, 360, 599.55, LOAN_TARGET_APR);
        ASSERT_TRUE(view.ComputedLoan(&loan));
        EXPECT_EQ(loan.dRate, res.dRate);
        EXPECT_EQ(loan.dApr, res.dApr);
        EXPECT_EQ(loan.dPrincipal, 100000.0);
        EXPECT_EQ(loan.dPayment, 599.55);
        EXPECT_EQ(loan.dMonths, 360.0);
        EXPECT_EQ(loan.ucStartMonth, 12);
        EXPECT_EQ(loan.usStartYear, 1998);
        EXPECT_EQ(loan.pszApr, nullptr);
        EXPECT_EQ(view.RowCount(), 360);

        // As the Date dialog leaves it: the table's next start, not this loan's.
        fx.ad.ucStartMonth = 3;
        fx.ad.lStartYear = 2030;
        ASSERT_TRUE(view.ComputedLoan(&loan));
        EXPECT_EQ(loan.ucStartMonth, 12);
        EXPECT_EQ(loan.usStartYear, 1998);

        // A refused Compute leaves the loan as the last success made it, and tells no one.
        MessageBoxCatcher box;
        Compute(hwnd, "abc", "6", 360, "", Qt::Key_F8);
        Settle(100);
        EXPECT_TRUE(box.seen().has_value());
        EXPECT_EQ(cComputes, 1);
        ASSERT_TRUE(view.ComputedLoan(&loan));
        EXPECT_EQ(loan.dRate, res.dRate);
        EXPECT_EQ(loan.dPrincipal, 100000.0);
        EXPECT_EQ(loan.usStartYear, 1998);

        Compute(hwnd, "100000", "6", 12, "", Qt::Key_F8);
        EXPECT_EQ(cComputes, 2);
        ASSERT_TRUE(view.ComputedLoan(&loan));
        EXPECT_EQ(loan.dRate, 6.0 / 100.0 / 12.0);
        EXPECT_EQ(loan.dMonths, 12.0);
        EXPECT_EQ(loan.ucStartMonth, 3);
        EXPECT_EQ(loan.usStartYear, 2030);
        EXPECT_EQ(view.RowCount(), 12);
        Key(hwnd, Qt::Key_Escape);
    });
}

// What the additions read of the table: its rows as it shows them, the selected one, its
// titles and month names, and the window; a receiver gone hears of no further Compute.
TEST_F(MainDialog, TheViewReadsTheTableAsItShowsIt) {
    MainScheduleView view(&fx.ad);
    int cHeard = 0;
    {
        QObject gone;
        view.FollowComputes(&gone, [&cHeard] { ++cHeard; });
    }
    fx.Run([&](HWND hwnd) {
        EXPECT_EQ(view.Window(), PmWidgetFromHwnd(hwnd));
        SCHEDULEROW row;
        Compute(hwnd, "1000", "12", 2, "", Qt::Key_F8);
        EXPECT_EQ(cHeard, 0);
        std::vector<SCHEDULEROW> aSeen;
        EXPECT_TRUE(view.ForEachRow([&aSeen](const SCHEDULEROW& r) {
            aSeen.push_back(r);
            return true;
        }));
        const std::vector<Row> rows = Rows(hwnd);
        ASSERT_EQ(aSeen.size(), rows.size());
        ASSERT_EQ(aSeen.size(), 2u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(QString::fromLatin1(aSeen[i].szDate), rows[i].date) << i;
            EXPECT_EQ(QString::fromLatin1(aSeen[i].szPrincipal), rows[i].principal) << i;
            EXPECT_EQ(QString::fromLatin1(aSeen[i].szInterest), rows[i].interest) << i;
            EXPECT_EQ(QString::fromLatin1(aSeen[i].szRemaining), rows[i].remaining) << i;
            EXPECT_EQ(QString::fromLatin1(aSeen[i].szTotalInterest), rows[i].total) << i;
        }
        // Stopped after the first row.
        int cCalls = 0;
        EXPECT_FALSE(view.ForEachRow([&cCalls](const SCHEDULEROW&) { return ++cCalls > 1; }));
        EXPECT_EQ(cCalls, 1);

        // Compute makes the first row the current one; the selection follows it.
        if (view.SelectedRow(&row)) {
            EXPECT_STREQ(row.szDate, aSeen[0].szDate);
        }
        QWidget* pwCnr = Widget(hwnd, IDC_CONTAINER);
        QTreeView* pTree = qobject_cast<QTreeView*>(pwCnr);
        if (pTree == nullptr) {
            pTree = pwCnr->findChild<QTreeView*>();
        }
        ASSERT_NE(pTree, nullptr);
        pTree->setCurrentIndex(pTree->model()->index(1, 0));
        ASSERT_TRUE(view.SelectedRow(&row));
        EXPECT_STREQ(row.szDate, aSeen[1].szDate);
        EXPECT_STREQ(row.szTotalInterest, aSeen[1].szTotalInterest);
        pTree->selectionModel()->clearSelection();
        EXPECT_FALSE(view.SelectedRow(&row));

        const QStringList titles = view.ColumnTitles();
        ASSERT_EQ(titles.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(titles[i], QString::fromLatin1(fx.ad.szColTitle[i]));
        }
        EXPECT_EQ(view.MonthNames(), fx.ad.szMonth);
        EXPECT_STREQ(view.MonthNames()[11], "Dec");
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, FunctionKeysSelectTheFourQuantities) {
    fx.Run([&](HWND hwnd) {
        const struct {
            Qt::Key key;
            SHORT index;
        } cases[] = {
            {Qt::Key_F5, 0}, {Qt::Key_F6, 1}, {Qt::Key_F7, 2}, {Qt::Key_F8, 3}, {Qt::Key_F6, 1}};
        for (const auto& c : cases) {
            Key(hwnd, c.key);
            EXPECT_EQ(CheckedRadio(hwnd), c.index) << "key " << c.key;
        }
        // A mouse click on a radio button selects it too.
        Click(hwnd, IDC_RB_MONTHS);
        EXPECT_EQ(CheckedRadio(hwnd), 2);
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, FailuresShowTheirBoxAndChangeNothing) {
    fx.ad.ucStartMonth = 12;
    fx.ad.lStartYear = 1998;
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, "100000", "6", 360, "", Qt::Key_F8);
        const std::vector<Row> before = Rows(hwnd);
        const double dPayment = fx.ad.dPayment;

        const struct {
            const char *principal, *apr;
            int months;
            const char* payment;
            Qt::Key key;
            const char* text;
        } cases[] = {
            {"100000", "6", 360, "500", Qt::Key_F7,
             "Payment is lower than monthly interest.  The debt will never be paid!"},
            // A finite answer whose schedule balance grows until it overflows.
            {"", "65536", 396, "1000", Qt::Key_F5, "These values give no finite result!"},
            // The payments add up to 72000: no rate repays 100000 (once shown as 0.000).
            {"100000", "", 360, "200", Qt::Key_F6,
             "These payments add up to less than the principal, so no rate repays it. Raise "
             "the payment or the number of months, or lower the principal."},
            {"-100000", "6", 360, "", Qt::Key_F8,
             "The principal cannot be below 0. Type 0 or more."},
            {"100000", "-1200", 360, "", Qt::Key_F8,
             "The APR must be above -1200 %. Type a higher rate."},
            // Over 7000 months the payment comes within rounding of the interest.
            {"100000", "6", 7000, "", Qt::Key_F8,
             "The schedule of this result would not end at 0.00: the loan would not be repaid. "
             "Change the payment, the rate or the number of months."},
        };
        for (const auto& c : cases) {
            MessageBoxCatcher box;
            Compute(hwnd, c.principal, c.apr, c.months, c.payment, c.key);
            Settle(100);
            ASSERT_TRUE(box.seen().has_value()) << c.text;
            EXPECT_EQ(box.seen()->text, c.text);
            EXPECT_EQ(box.seen()->caption, "Error!");
            // The fields keep what was typed, APPDATA and the rows keep the last success.
            EXPECT_EQ(Text(hwnd, IDC_EF_PRINCIPAL), c.principal);
            EXPECT_EQ(Text(hwnd, IDC_EF_APR), c.apr);
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT), c.payment);
            EXPECT_EQ(SpinValue(hwnd), c.months);
            EXPECT_EQ(fx.ad.dPayment, dPayment);
            EXPECT_EQ(fx.ad.dPrincipal, 100000.0);
            EXPECT_EQ(fx.ad.dMonths, 360.0);
            const std::vector<Row> after = Rows(hwnd);
            ASSERT_EQ(after.size(), before.size());
            EXPECT_EQ(after[0].principal, before[0].principal);
            EXPECT_EQ(after[359].total, before[359].total);
        }
        Key(hwnd, Qt::Key_Escape);
    });
}

// The text selected in a field, and whether the field has the focus.
QString SelectedText(HWND hwnd, ULONG id) {
    QWidget* w = Widget(hwnd, id);
    QLineEdit* pe = qobject_cast<QLineEdit*>(w);
    if (pe == nullptr) {
        pe = w->findChild<QLineEdit*>();
    }
    return pe != nullptr ? pe->selectedText() : QString();
}

TEST_F(MainDialog, TypedTextThatIsNoNumberIsRefusedNamingItsField) {
    fx.ad.ucStartMonth = 12;
    fx.ad.lStartYear = 1998;
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, "100000", "6", 360, "", Qt::Key_F8);
        const std::vector<Row> before = Rows(hwnd);

        const char* const pszPrincipalMsg =
            "The principal is not a number. Type it with digits and a full stop as the decimal "
            "point, without grouping: 100000 or 99999.91.";
        const char* const pszAprMsg =
            "The APR is not a number. Type it in percent with digits and a full stop as the "
            "decimal point, without a % sign: 6 or 6.5.";
        const char* const pszPaymentMsg =
            "The payment is not a number. Type it with digits and a full stop as the decimal "
            "point, without grouping: 599.55.";
        const struct {
            const char *principal, *apr, *payment;
            Qt::Key key;
            ULONG idField;
            const char* text;
        } cases[] = {
            {"100,000", "6", "", Qt::Key_F8, IDC_EF_PRINCIPAL, pszPrincipalMsg}, // once 100
            {"abc", "6", "", Qt::Key_F8, IDC_EF_PRINCIPAL, pszPrincipalMsg},     // once 0
            {"", "6", "", Qt::Key_F8, IDC_EF_PRINCIPAL, pszPrincipalMsg},
            {"100000", "6,5", "", Qt::Key_F8, IDC_EF_APR, pszAprMsg}, // once 6
            {"100000", "6%", "", Qt::Key_F8, IDC_EF_APR, pszAprMsg},
            {"100000", "6", "5OO", Qt::Key_F7, IDC_EF_PAYMENT, pszPaymentMsg},
            // 32 characters: more than Compute reads of a field.
            {"10000000000000000000000000000000", "6", "", Qt::Key_F8, IDC_EF_PRINCIPAL,
             pszPrincipalMsg},
        };
        for (const auto& c : cases) {
            MessageBoxCatcher box;
            Compute(hwnd, c.principal, c.apr, 360, c.payment, c.key);
            Settle(100);
            ASSERT_TRUE(box.seen().has_value()) << c.text;
            EXPECT_EQ(box.seen()->text, c.text);
            EXPECT_EQ(box.seen()->caption, "Error!");
            // The focus is in the field, its whole text selected to be typed over.
            EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(hwnd, c.idField)) << c.text;
            EXPECT_EQ(SelectedText(hwnd, c.idField), Text(hwnd, c.idField));
            // Nothing changed.
            EXPECT_EQ(Text(hwnd, IDC_EF_PRINCIPAL), c.principal);
            EXPECT_EQ(fx.ad.dPrincipal, 100000.0);
            EXPECT_EQ(fx.ad.dApr, 6.0);
            const std::vector<Row> after = Rows(hwnd);
            ASSERT_EQ(after.size(), before.size());
            EXPECT_EQ(after[359].total, before[359].total);
        }

        // The target's own field is never read: whatever it holds plays no part.
        MessageBoxCatcher box;
        Compute(hwnd, " 100000 ", "+6", 360, "abc", Qt::Key_F8);
        Settle(100);
        EXPECT_FALSE(box.seen().has_value());
        EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT), "599.55");
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, MonthsFieldKeepsWhatIsTypedAndStopsAtItsEnds) {
    fx.Run([&](HWND hwnd) {
        // 1000 typed months give 1000 rows.
        Compute(hwnd, "100000", "6", 1000, "", Qt::Key_F8);
        EXPECT_EQ(Rows(hwnd).size(), 1000u);
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), "1000");

        // A computed count is one the field steps from: 926 goes up to 927, not round to 0.
        Compute(hwnd, "100000", "0.5", 0, "130.25", Qt::Key_F7);
        ASSERT_EQ(SpinValue(hwnd), 926);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_SB_MONTHS));
        Key(hwnd, Qt::Key_Up);
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), "927");

        // Down at 0 stays at 0, up at 65535 stays at 65535.
        SetMonths(hwnd, 0);
        Key(hwnd, Qt::Key_Down);
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), "0");
        SetMonths(hwnd, 65535);
        Key(hwnd, Qt::Key_Up);
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), "65535");

        // A count the schedule cannot hold stays as typed and is refused at Compute.
        const std::vector<Row> before = Rows(hwnd);
        SetMonths(hwnd, 70000);
        Key(hwnd, Qt::Key_Tab);
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), "70000");
        MessageBoxCatcher box;
        Key(hwnd, Qt::Key_F8);
        Click(hwnd, IDC_PB_COMPUTE);
        Settle(100);
        ASSERT_TRUE(box.seen().has_value());
        EXPECT_EQ(box.seen()->text, "The number of months is not a whole number from 0 to 65535. "
                                    "Type it with digits only: 360.");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(hwnd, IDC_SB_MONTHS));
        EXPECT_EQ(SelectedText(hwnd, IDC_SB_MONTHS), "70000");
        EXPECT_EQ(Rows(hwnd).size(), before.size());

        // With the months as the target the field is not read at all.
        MessageBoxCatcher box2;
        Compute(hwnd, "100000", "6", 70000, "599.55", Qt::Key_F7);
        Settle(100);
        EXPECT_FALSE(box2.seen().has_value());
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS), "361");
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, ZeroMonthsAndComputedMonthsAboveTheSpinLimit) {
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, "", "6", 0, "599.55", Qt::Key_F5);
        EXPECT_EQ(Text(hwnd, IDC_EF_PRINCIPAL), "0.00");
        EXPECT_TRUE(Rows(hwnd).empty());

        Compute(hwnd, "100000", "6", 360, "599.55", Qt::Key_F7);
        EXPECT_EQ(SpinValue(hwnd), 361);
        EXPECT_EQ(fx.ad.dMonths, 361.0);
        const std::vector<Row> rows = Rows(hwnd);
        ASSERT_EQ(rows.size(), 361u);
        EXPECT_EQ(rows[360].principal, "0.53");
        EXPECT_EQ(rows[360].remaining, "0.00");
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, SaveAndPrintKeysActOnlyAfterACompute) {
    fx.Run([&](HWND hwnd) {
        // Before any Compute, F2 opens no file dialog.
        bool fDialogSeen = false;
        auto watch = [&fDialogSeen]() {
            if (auto dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                fDialogSeen = true;
                dlg->reject();
            }
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, watch);
        poll.start(10);
        Key(hwnd, Qt::Key_F2);
        Settle(100);
        EXPECT_FALSE(fDialogSeen);

        // A Compute that fails still enables Save and Print; F2 then opens the file dialog.
        {
            MessageBoxCatcher box;
            Compute(hwnd, "1000", "", 1, "999", Qt::Key_F6);
            Settle(100);
            EXPECT_TRUE(box.seen().has_value());
        }
        EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_SAVE)));
        EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_PRINT)));
        Key(hwnd, Qt::Key_F2);
        Settle(100);
        EXPECT_TRUE(fDialogSeen);
        poll.stop();
        Key(hwnd, Qt::Key_Escape);
    });
}

// The printer dialog stands open over the main dialog.
bool PrinterDialogOpen() {
    QWidget* w = QApplication::activeModalWidget();
    HWND hwnd = w != nullptr ? PmHwndFromWidget(w) : nullptr;
    return hwnd != nullptr && WinQueryWindowUShort(hwnd, QWS_ID) == IDD_PRINT;
}

TEST_F(MainDialog, ShiftPrintScreenOpensThePrinterDialogOnlyAfterACompute) {
    ULONG cReturned = 0, cTotal = 0, cbNeeded = 0;
    BYTE ab[4];
    SplEnumQueue(nullptr, 3, ab, sizeof ab, &cReturned, &cTotal, &cbNeeded, nullptr);
    if (cTotal == 0) {
        GTEST_SKIP() << "no print queue here (scripts/cups-session.sh provides some): the "
                        "printer dialog closes before it is shown";
    }
    fx.Run([&](HWND hwnd) {
        bool fSeen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&fSeen]() {
            if (PrinterDialogOpen()) {
                fSeen = true;
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            }
        });
        poll.start(10);
        Key(hwnd, Qt::Key_Print, Qt::ShiftModifier);
        Settle(100);
        EXPECT_FALSE(fSeen);

        {
            MessageBoxCatcher box;
            Compute(hwnd, "1000", "", 1, "999", Qt::Key_F6);
            Settle(100);
            EXPECT_TRUE(box.seen().has_value());
        }
        Key(hwnd, Qt::Key_Print, Qt::ShiftModifier);
        Settle(200);
        EXPECT_TRUE(fSeen);
        poll.stop();
        Key(hwnd, Qt::Key_Escape);
    });
}

TEST_F(MainDialog, EscEndsWithoutRecordingTheGeometry) {
    const LONG xLeft = fx.ad.xLeft;
    fx.Run([&](HWND hwnd) {
        WinSetWindowPos(hwnd, HWND_TOP, 10, 20, 500, 400, SWP_MOVE | SWP_SIZE);
        Settle();
        Key(hwnd, Qt::Key_Escape);
    });
    EXPECT_EQ(fx.ad.xLeft, xLeft);
    EXPECT_EQ(fx.ad.flFlags, 0u);
}

class MainDialogClose : public ::testing::TestWithParam<const char*> {
  protected:
    MainDialogFixture fx;
};

// Exit, F3 and the title bar's Close all record where the window stood, as 16.16 fractions
// of the desktop.
TEST_P(MainDialogClose, RecordsTheGeometry) {
    const std::string how = GetParam();
    SWP swpDesk = {};
    LONG x = 0, y = 0, cx = 0, cy = 0;
    fx.Run([&](HWND hwnd) {
        WinQueryWindowPos(HWND_DESKTOP, &swpDesk);
        // Above the window's minimum size, which would enlarge a smaller one.
        x = swpDesk.cx / 16;
        y = swpDesk.cy / 16;
        cx = swpDesk.cx * 3 / 4;
        cy = swpDesk.cy * 3 / 4;
        WinSetWindowPos(hwnd, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
        Settle();
        if (how == "exit") {
            Click(hwnd, DID_OK);
        } else if (how == "f3") {
            Key(hwnd, Qt::Key_F3);
        } else {
            PmWidgetFromHwnd(hwnd)->close();
            Settle();
        }
    });
    ASSERT_GT(swpDesk.cx, 0);
    EXPECT_EQ(fx.ad.xLeft, x * 65536 / swpDesk.cx);
    EXPECT_EQ(fx.ad.yBottom, y * 65536 / swpDesk.cy);
    EXPECT_EQ(fx.ad.xRight, (x + cx) * 65536 / swpDesk.cx);
    EXPECT_EQ(fx.ad.yTop, (y + cy) * 65536 / swpDesk.cy);
    EXPECT_EQ(fx.ad.flFlags & (SWP_MAXIMIZE | SWP_MINIMIZE), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainDialogClose, ::testing::Values("exit", "f3", "close"));

} // namespace

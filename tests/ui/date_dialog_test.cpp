// The start date dialog, opened from the real main dialog with F4 and driven by keys and
// clicks: what it shows, what OK stores, that every other way out stores nothing, and where
// it stands.
#include "main_harness.h"
#include "modal_watch.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace tamrix_test;

namespace {

QComboBox* MonthList(HWND hwndDate) {
    QWidget* w = Widget(hwndDate, IDC_CB_MONTH);
    auto* combo = qobject_cast<QComboBox*>(w);
    return combo != nullptr ? combo : w->findChild<QComboBox*>();
}

// Opens the date dialog with F4 and runs `inside` in it; returns whether it opened.
bool WithDateDialog(HWND hwndMain, const std::function<void(HWND)>& inside) {
    bool fOpened = false;
    OnModal<QWidget> dialog([&](QWidget* w) {
        HWND hwnd = PmHwndFromWidget(w);
        if (hwnd == NULLHANDLE || WinQueryWindowUShort(hwnd, QWS_ID) != IDD_DATE) {
            return;
        }
        fOpened = true;
        Settle();
        inside(hwnd);
    });
    Key(hwndMain, Qt::Key_F4);
    Settle();
    return fOpened;
}

// Changes both values as a user would, without leaving the dialog: the month one further
// down the list, the year typed anew.
void ChangeBoth(HWND hwndDate) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDate, IDC_CB_MONTH));
    Settle();
    Key(hwndDate, Qt::Key_Down);
    TypeInto(hwndDate, IDC_SB_YEAR, "1999");
}

class DateDialog : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

TEST_F(DateDialog, ShowsTheMonthsAndTheValuesAndOkStoresThemUnchanged) {
    fx.ad.ucStartMonth = 5;
    fx.ad.lStartYear = 2001;
    QStringList items;
    QString shownMonth, shownYear;
    fx.Run([&](HWND hwnd) {
        EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
            QComboBox* combo = MonthList(hwndDate);
            for (int i = 0; i < combo->count(); ++i) {
                items << combo->itemText(i);
            }
            shownMonth = combo->currentText();
            shownYear = Text(hwndDate, IDC_SB_YEAR);
            Key(hwndDate, Qt::Key_Return); // OK is the default button
        }));
    });
    EXPECT_EQ(items, QStringList({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
                                  "Oct", "Nov", "Dec"}));
    EXPECT_EQ(shownMonth, "May");
    EXPECT_EQ(shownYear, "2001");
    EXPECT_EQ(fx.ad.ucStartMonth, 5);
    EXPECT_EQ(fx.ad.lStartYear, 2001);
}

// Cancel, Esc and the frame's Close, each after both values were changed: nothing stored.
class DateDialogWayOut : public ::testing::TestWithParam<std::string> {
  protected:
    MainDialogFixture fx;
};

TEST_P(DateDialogWayOut, StoresNothing) {
    const std::string how = GetParam();
    fx.ad.ucStartMonth = 3;
    fx.ad.lStartYear = 2010;
    bool fChanged = false;
    fx.Run([&](HWND hwnd) {
        EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
            ChangeBoth(hwndDate);
            fChanged = MonthList(hwndDate)->currentText() == "Apr" &&
                       Text(hwndDate, IDC_SB_YEAR) == "1999";
            if (how == "cancel") {
                Click(hwndDate, DID_CANCEL);
            } else if (how == "esc") {
                Key(hwndDate, Qt::Key_Escape);
            } else {
                PmWidgetFromHwnd(hwndDate)->close();
                Settle();
            }
        }));
    });
    EXPECT_TRUE(fChanged); // the values really were changed before leaving
    EXPECT_EQ(fx.ad.ucStartMonth, 3);
    EXPECT_EQ(fx.ad.lStartYear, 2010);
}

INSTANTIATE_TEST_SUITE_P(Ways, DateDialogWayOut, ::testing::Values("cancel", "esc", "close"));

// The selected item for a start month, and what OK stores without a choice being made.
struct MonthCase {
    UCHAR ucStart;
    int shownIndex; // -1: nothing selected
    UCHAR ucStored;
};

class DateDialogMonth : public ::testing::TestWithParam<MonthCase> {
  protected:
    MainDialogFixture fx;
};

TEST_P(DateDialogMonth, SelectsTheMonthAndOkStoresItsIndexPlusOne) {
    const MonthCase c = GetParam();
    fx.ad.ucStartMonth = c.ucStart;
    fx.ad.lStartYear = 1998;
    int shown = -2;
    fx.Run([&](HWND hwnd) {
        EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
            shown = MonthList(hwndDate)->currentIndex();
            Click(hwndDate, DID_OK);
        }));
    });
    EXPECT_EQ(shown, c.shownIndex);
    EXPECT_EQ(fx.ad.ucStartMonth, c.ucStored);
    EXPECT_EQ(fx.ad.lStartYear, 1998);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateDialogMonth,
                         ::testing::Values(MonthCase{1, 0, 1}, MonthCase{12, 11, 12},
                                           // No month matched at start: nothing is selected,
                                           // and OK stores 0 (no selection plus one).
                                           MonthCase{13, -1, 0}));

// OK with a new month and year: the next Compute's first row is the month after it.
TEST_F(DateDialog, NextComputeStartsTheMonthAfterTheChosenOne) {
    fx.ad.ucStartMonth = 11;
    fx.ad.lStartYear = 2004;
    std::vector<Row> rows;
    fx.Run([&](HWND hwnd) {
        EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
            ChangeBoth(hwndDate); // December
            TypeInto(hwndDate, IDC_SB_YEAR, "2005");
            Key(hwndDate, Qt::Key_Return);
        }));
        TypeInto(hwnd, IDC_EF_PRINCIPAL, "1000");
        TypeInto(hwnd, IDC_EF_APR, "12");
        TypeInto(hwnd, IDC_SB_MONTHS, "3");
        Key(hwnd, Qt::Key_F8);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
        Settle();
        Key(hwnd, Qt::Key_Return);
        rows = Rows(hwnd);
    });
    EXPECT_EQ(fx.ad.ucStartMonth, 12);
    EXPECT_EQ(fx.ad.lStartYear, 2005);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].date, "Jan 2006");
    EXPECT_EQ(rows[2].date, "Mar 2006");
}

// Centred over the main dialog wherever that stands, maximized too, and shown at its own size.
TEST_F(DateDialog, IsCentredOverTheMainDialog) {
    for (bool fMaximize : {false, true}) {
        SWP swpOwner = {}, swpDate = {}, swpDateBefore = {};
        fx.Run([&](HWND hwnd) {
            if (fMaximize) {
                WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
            } else {
                WinSetWindowPos(hwnd, HWND_TOP, 37, 51, 700, 500, SWP_MOVE | SWP_SIZE);
            }
            Settle(50);
            WinQueryWindowPos(hwnd, &swpOwner);
            EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
                WinQueryWindowPos(hwndDate, &swpDate);
                EXPECT_TRUE(WinIsWindowVisible(hwndDate));
                Key(hwndDate, Qt::Key_Escape);
            }));
            EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
                WinQueryWindowPos(hwndDate, &swpDateBefore);
                Key(hwndDate, Qt::Key_Escape);
            }));
        });
        SCOPED_TRACE(fMaximize ? "maximized" : "normal");
        EXPECT_GT(swpDate.cx, 0);
        EXPECT_EQ(swpDate.x, swpOwner.x + (swpOwner.cx - swpDate.cx) / 2);
        EXPECT_EQ(swpDate.y, swpOwner.y + (swpOwner.cy - swpDate.cy) / 2);
        EXPECT_EQ(swpDateBefore.cx, swpDate.cx); // the same size each time it opens
        EXPECT_EQ(swpDateBefore.cy, swpDate.cy);
    }
}

// The day: asked only while payments are not monthly (rows dated by day), and then stored by
// OK; monthly terms show the dialog as ever and leave the day alone.
TEST(DateDialogDay, AskedOnlyForPaymentsDatedByDay) {
    const struct {
        uint16_t usPerYear;
        bool fShown;
        int wantDay;
    } cases[] = {{12, false, 9}, {26, true, 23}, {24, true, 23}, {52, true, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usPerYear);
        MainDialogFixture fx;
        fx.ad.terms.usPaymentsPerYear = c.usPerYear;
        fx.ad.ucStartDay = 9;
        bool fShown = false;
        QString shownDay;
        fx.Run([&](HWND hwnd) {
            EXPECT_TRUE(WithDateDialog(hwnd, [&](HWND hwndDate) {
                fShown = Widget(hwndDate, IDC_SB_DAY)->isVisible();
                shownDay = Text(hwndDate, IDC_SB_DAY);
                if (fShown) {
                    TypeInto(hwndDate, IDC_SB_DAY, "23");
                }
                WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDate, IDC_CB_MONTH));
                Settle();
                Key(hwndDate, Qt::Key_Return);
            }));
        });
        EXPECT_EQ(fShown, c.fShown);
        EXPECT_EQ(shownDay, "9");
        EXPECT_EQ(fx.ad.ucStartDay, c.wantDay);
    }
}

} // namespace

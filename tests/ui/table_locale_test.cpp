// The schedule table shows its records as the user's desktop writes numbers and in the
// user's language, while the records keep the C-form English texts that Save and Print read.
#include "main_harness.h"
#include "ui_language.h"

#include "base/TamrixRC.h"
#include "calc/locale_number.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tamrix_test;

namespace {

// The table's view.
QTreeView* TableView(HWND hwnd) {
    QWidget* w = Widget(hwnd, IDC_CONTAINER);
    QTreeView* view = qobject_cast<QTreeView*>(w);
    if (view == nullptr) {
        view = w->findChild<QTreeView*>();
    }
    return view;
}

// The text the table shows in a cell, as the view's model gives it to the screen.
QString Shown(HWND hwnd, int iRow, int iCol) {
    QTreeView* view = TableView(hwnd);
    if (view == nullptr) {
        return QStringLiteral("<no view>");
    }
    QAbstractItemModel* model = view->model();
    return model->data(model->index(iRow, iCol), Qt::DisplayRole).toString();
}

struct SHOWNCASE {
    const char* pszLanguage;
    int iRow;
    int iCol;
    const char* pszShown;
};

// 100000 at 6 % over 360 months from December 1998: row 0 is "Jan 1999", principal 99.55,
// interest 500.00, remaining 99900.45; row 359 has 115838.19 of total interest.
const SHOWNCASE aCases[] = {
    {"de_DE", 0, 1, "99,55"},        {"de_DE", 0, 2, "500,00"},    {"de_DE", 0, 3, "99.900,45"},
    {"de_DE", 359, 4, "115.838,19"}, {"de_DE", 0, 0, "Jan 1999"},  {"de_DE", 2, 0, "Mär 1999"},
    {"de_DE", 4, 0, "Mai 1999"},     {"de_DE", 9, 0, "Okt 1999"},  {"de_DE", 11, 0, "Dez 1999"},
    {"de_DE", 359, 3, "0,00"},       {"en_US", 0, 3, "99,900.45"}, {"en_US", 359, 4, "115,838.19"},
    {"en_US", 2, 0, "Mar 1999"},     {"en_US", 0, 1, "99.55"},     {"C", 0, 3, "99900.45"},
    {"C", 359, 4, "115838.19"},      {"C", 2, 0, "Mar 1999"},      {"C", 11, 0, "Dec 1999"},
};

class TableLocale : public ::testing::TestWithParam<const char*> {
  protected:
    MainDialogFixture fx;
};

TEST_P(TableLocale, ShowsTheLocalesNumbersAndMonthsAndKeepsTheRecordsInTheCForm) {
    const char* pszLanguage = GetParam();
    UiLanguage language(pszLanguage);
    fx.ad.ucStartMonth = 12;
    fx.ad.lStartYear = 1998;
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        const std::vector<Row> rows = Rows(hwnd);
        ASSERT_EQ(rows.size(), 360u);
        for (const SHOWNCASE& c : aCases) {
            if (std::string(c.pszLanguage) == pszLanguage) {
                EXPECT_EQ(Shown(hwnd, c.iRow, c.iCol), QString::fromUtf8(c.pszShown))
                    << "row " << c.iRow << " column " << c.iCol;
            }
        }
        // The records keep what Save and Print read back.
        EXPECT_EQ(rows[2].date, "Mar 1999");
        EXPECT_EQ(rows[0].remaining, "99900.45");
        EXPECT_EQ(rows[359].total, "115838.19");
        Key(hwnd, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, TableLocale, ::testing::Values("de_DE", "en_US", "C"));

// Every cell of a large loan's table shows its text whole: the column holds the widest shown
// text (grouped, with the desktop's separators, months in the user's language) with the cell's
// margins and the air of an average character before the next column, measured with the view's
// own font. The widest texts stand in the first rows (the remaining balance) and the last (the
// total interest), the sample the view sizes its columns from.
class TableColumns : public ::testing::TestWithParam<const char*> {
  protected:
    MainDialogFixture fx;
};

TEST_P(TableColumns, EveryShownCellFitsItsColumnWithAir) {
    UiLanguage language(GetParam());
    fx.ad.ucStartMonth = 5; // "Mai" is the German row's widest month
    fx.ad.lStartYear = 2027;
    fx.Run([&](HWND hwnd) {
        // Typed as the fields read it (the desktop's format, read at start).
        Compute(hwnd, IDC_RB_PAYMENT,
                QString::fromStdString(FormatLocaleAmount(99999999.99, fx.ad.nf, false)), "6", 360,
                "");
        QTreeView* view = TableView(hwnd);
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        ASSERT_EQ(model->rowCount(), 360);
        const QFontMetrics fm = view->fontMetrics();
        const int cxMargins =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int cxAir = fm.averageCharWidth();
        for (int iCol = 0; iCol < model->columnCount(); ++iCol) {
            const int cxColumn = view->columnWidth(iCol);
            for (int iRow = 0; iRow < model->rowCount(); ++iRow) {
                const QString text = model->data(model->index(iRow, iCol)).toString();
                const int cx = fm.horizontalAdvance(text) + cxMargins + cxAir;
                if (cx > cxColumn) {
                    ADD_FAILURE() << "column " << iCol << " is " << cxColumn << " wide; row "
                                  << iRow << " shows \"" << text.toStdString() << "\" in " << cx;
                    break; // one cell says it for the column
                }
            }
        }
        Key(hwnd, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, TableColumns,
                         ::testing::Values("de_DE", "fr_FR", "en_US", "C"));

} // namespace

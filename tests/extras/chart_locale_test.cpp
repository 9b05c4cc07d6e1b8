// The charts as the user reads them: the Loan Chart and the What If plans' chart, opened for a
// loan computed in the main window, show their axes' labels and their totals as the desktop
// writes numbers and in the user's language. ctest runs these under LC_ALL=de_DE.UTF-8 with
// the windows in German (tests/CMakeLists.txt); the discovered run under C.UTF-8 is the C
// form, where every text reads exactly as it always has.
#include "extras/chart_window.h"
#include "extras/plan_chart.h"
#include "extras/plan_row_model.h"
#include "extras/schedule_chart.h"
#include "extras/what_if_window.h"
#include "ui/schedule_view.h"

#include "base/TamrixRC.h"
#include "main_harness.h"
#include "ui_language.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QAbstractSeries>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace tamrix_test;

namespace {

// The desktop the test runs on, from the LC_ALL ctest gives it.
std::string DesktopLocale() {
    const char* psz = std::getenv("LC_ALL");
    const std::string str = psz != nullptr ? psz : "C";
    const std::string::size_type iDot = str.find('.');
    return iDot == std::string::npos ? str : str.substr(0, iDot);
}

// What each desktop's charts show for the loan of 100000 at 6 % over 360 months from December
// 1998 (599.55 a month): the amounts' grouping, the axes' titles, the totals line.
struct CHARTFORM {
    const char* pszLocale;
    const char* pszLanguage; // the windows' language ("C": English, no catalogue)
    const char* pszGroup;    // between groups of three digits of an axis label; "" for none
    const char* pszYear;
    const char* pszAmount;
    const char* pszTotals;
};

const CHARTFORM kaForm[] = {
    {"C", "C", "", "Year", "Amount",
     "Total of payments: 215838.19   Total interest: 115838.19   Last payment: Dec 2028"},
    {"de_DE", "de", ".", "Jahr", "Betrag",
     "Summe der Raten: 215.838,19   Zinsen gesamt: 115.838,19   Letzte Rate: Dez 2028"},
};

const CHARTFORM* FormOfDesktop() {
    const std::string strLocale = DesktopLocale();
    for (const CHARTFORM& f : kaForm) {
        if (strLocale == f.pszLocale) {
            return &f;
        }
    }
    return nullptr;
}

// A whole number written with pszGroup between its groups of three digits.
QString Grouped(long long ll, const char* pszGroup) {
    QString str = QString::number(ll);
    const QString strGroup = QString::fromUtf8(pszGroup);
    for (qsizetype i = str.size() - 3; i > 0 && !strGroup.isEmpty(); i -= 3) {
        str.insert(i, strGroup);
    }
    return str;
}

// The texts the chart's scene draws: the labels under the plot area, left to right, the
// labels left of it, bottom to top (neither with the axes' titles), and every text.
struct CHARTTEXTS {
    QStringList astrBottom;
    QStringList astrLeft;
    QStringList astrAll;
};

CHARTTEXTS ChartTexts(QChart* pChart) {
    struct PLACED {
        QRectF rc;
        QString str;
    };
    std::vector<PLACED> aBottom, aLeft;
    CHARTTEXTS texts;
    const QRectF rcPlot = pChart->mapRectToScene(pChart->plotArea());
    QStringList astrTitles;
    for (QAbstractAxis* pAxis : pChart->axes()) {
        astrTitles << pAxis->titleText();
    }
    for (QGraphicsItem* pItem : pChart->scene()->items()) {
        auto* pText = qgraphicsitem_cast<QGraphicsTextItem*>(pItem);
        if (pText == nullptr || !pText->isVisible() || pText->toPlainText().isEmpty()) {
            continue;
        }
        const QString str = pText->toPlainText();
        const QRectF rc = pText->sceneBoundingRect();
        texts.astrAll << str;
        if (astrTitles.contains(str)) {
            continue;
        }
        if (rc.top() >= rcPlot.bottom() - 1 && rc.top() < rcPlot.bottom() + rc.height() &&
            rc.center().x() >= rcPlot.left() - 1 && rc.center().x() <= rcPlot.right() + 1) {
            aBottom.push_back({rc, str});
        } else if (rc.right() <= rcPlot.left() + 1 && rc.center().y() >= rcPlot.top() - 1 &&
                   rc.center().y() <= rcPlot.bottom() + 1) {
            aLeft.push_back({rc, str});
        }
    }
    std::sort(aBottom.begin(), aBottom.end(), [](const PLACED& a, const PLACED& b) {
        return a.rc.center().x() < b.rc.center().x();
    });
    std::sort(aLeft.begin(), aLeft.end(), [](const PLACED& a, const PLACED& b) {
        return a.rc.center().y() > b.rc.center().y();
    });
    for (const PLACED& p : aBottom) {
        texts.astrBottom << p.str;
    }
    for (const PLACED& p : aLeft) {
        texts.astrLeft << p.str;
    }
    return texts;
}

// The axes of a chart under the desktop's form: a year at every tick of the years' axis, in
// even steps of 1, 2, 5, 10, 20 ... years on multiples of the step, the first at or before the
// first year, the last at or after the last one and neither a step further; at every tick of
// the amounts' axis its amount grouped as the desktop groups it; the titles in the windows'
// language.
void ExpectAxesInTheDesktopsForm(QChart* pChart, const CHARTFORM& form, int iFirstYear,
                                 int iLastYear) {
    auto* pAxisY = qobject_cast<QValueAxis*>(pChart->axes(Qt::Vertical).value(0));
    auto* pAxisX = qobject_cast<QDateTimeAxis*>(pChart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(pAxisY, nullptr);
    ASSERT_NE(pAxisX, nullptr);
    EXPECT_EQ(pAxisX->titleText().toStdString(), form.pszYear);
    EXPECT_EQ(pAxisY->titleText().toStdString(), form.pszAmount);

    const CHARTTEXTS texts = ChartTexts(pChart);
    EXPECT_TRUE(texts.astrAll.contains(QString::fromUtf8(form.pszYear)));
    EXPECT_TRUE(texts.astrAll.contains(QString::fromUtf8(form.pszAmount)));

    // Amounts: the ticks' values, 0 at the bottom, each label the desktop's whole number.
    QStringList astrWant;
    const int cTicks = pAxisY->tickCount();
    ASSERT_GE(cTicks, 2);
    for (int i = 0; i < cTicks; ++i) {
        const double d = pAxisY->min() + i * (pAxisY->max() - pAxisY->min()) / (cTicks - 1);
        astrWant << Grouped(std::llround(d), form.pszGroup);
    }
    EXPECT_EQ(texts.astrLeft, astrWant) << "the amounts' axis";
    EXPECT_GE(pAxisY->max(), 100000.0);

    // Years: four digits each, evenly spaced, around the first year and the last.
    const std::string strYears = texts.astrBottom.join('|').toStdString();
    ASSERT_EQ(texts.astrBottom.size(), pAxisX->tickCount()) << strYears;
    ASSERT_GE(texts.astrBottom.size(), 2) << strYears;
    const QRegularExpression reYear(QStringLiteral("^[0-9]{4}$"));
    for (const QString& str : texts.astrBottom) {
        EXPECT_TRUE(reYear.match(str).hasMatch()) << str.toStdString();
    }
    const int iFirstTick = texts.astrBottom.first().toInt();
    const int iLastTick = texts.astrBottom.last().toInt();
    const int iStep = texts.astrBottom.value(1).toInt() - iFirstTick;
    const std::vector<int> aiSteps = {1, 2, 5, 10, 20, 50, 100};
    EXPECT_NE(std::find(aiSteps.begin(), aiSteps.end(), iStep), aiSteps.end()) << strYears;
    for (qsizetype i = 1; i < texts.astrBottom.size(); ++i) {
        EXPECT_EQ(texts.astrBottom[i].toInt() - texts.astrBottom[i - 1].toInt(), iStep) << strYears;
    }
    EXPECT_EQ(iFirstTick % std::max(iStep, 1), 0) << strYears;
    EXPECT_LE(iFirstTick, iFirstYear) << strYears;
    EXPECT_GT(iFirstTick + iStep, iFirstYear) << strYears;
    EXPECT_GE(iLastTick, iLastYear) << strYears;
    EXPECT_LE(iLastTick - iStep, iLastYear) << strYears;
}

// The column titles of a table view's header, left to right: the first cColumns.
QStringList HeaderTitles(const QAbstractItemView* pView, int cColumns) {
    QStringList titles;
    for (int i = 0; i < cColumns; ++i) {
        titles << pView->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return titles;
}

// The main window's table: the tree view that shows the container.
const QTreeView* MainTable(HWND hwnd) {
    QWidget* pwCnr = Widget(hwnd, IDC_CONTAINER);
    auto* pTree = qobject_cast<QTreeView*>(pwCnr);
    return pTree != nullptr ? pTree : pwCnr->findChild<QTreeView*>();
}

// The What If window's table of the selected plan's rows.
const QTableView* PlanTable(const WhatIfWindow* pWindow) {
    for (const QTableView* pTable : pWindow->findChildren<QTableView*>()) {
        if (dynamic_cast<const PlanRowModel*>(pTable->model()) != nullptr) {
            return pTable;
        }
    }
    return nullptr;
}

// Brings the What If window's chart to the front of its tabs (the rows' tabs and the chart's).
void ShowPlanChart(WhatIfWindow* pWindow) {
    for (QTabWidget* pTabs : pWindow->findChildren<QTabWidget*>()) {
        for (int i = 0; i < pTabs->count(); ++i) {
            if (pTabs->widget(i) == pWindow->Chart() ||
                pTabs->widget(i)->isAncestorOf(pWindow->Chart())) {
                pTabs->setCurrentIndex(i);
            }
        }
    }
}

// The Loan Chart and the What If plans' chart of a loan computed in the main window.
TEST(ChartLocale, AxesAndTotalsInTheDesktopsForm) {
    // A time zone the system does not have would leave UTC in force and test nothing.
    if (const char* pszZone = std::getenv("TZ"); pszZone != nullptr && *pszZone != '\0') {
        ASSERT_NE(QDateTime::currentDateTime().offsetFromUtc(), 0)
            << pszZone << " is not installed (scripts/setup.sh test installs tzdata)";
    }
    const CHARTFORM* pForm = FormOfDesktop();
    if (pForm == nullptr) {
        GTEST_SKIP() << "no chart form for the desktop " << DesktopLocale();
    }
    MainDialogFixture fx;
    fx.ad.ucStartMonth = 12;
    fx.ad.lStartYear = 1998;
    std::unique_ptr<UiLanguage> pLanguage;
    if (std::string(pForm->pszLanguage) != "C") {
        pLanguage = std::make_unique<UiLanguage>(pForm->pszLanguage);
        ASSERT_TRUE(pLanguage->fCatalogue);
    }
    const MainScheduleView view(&fx.ad);
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        ASSERT_EQ(RowCount(hwnd), 360);
        Settle(100);
        {
            SCOPED_TRACE("Loan Chart");
            ChartWindow* pWindow = ChartWindow::ShowFor(view);
            ASSERT_NE(pWindow, nullptr);
            pWindow->resize(800, 600);
            Settle(200);
            ScheduleChart* pChart = pWindow->Chart();
            EXPECT_EQ(pChart->TotalsText().toStdString(), pForm->pszTotals);
            QChart* pQChart = pChart->findChild<QChartView*>()->chart();
            ExpectAxesInTheDesktopsForm(pQChart, *pForm, 1999, 2028);
            pWindow->close();
            Settle();
        }
        {
            SCOPED_TRACE("What If");
            WhatIfWindow* pWindow = WhatIfWindow::ShowFor(view, &fx.ad);
            ASSERT_NE(pWindow, nullptr);
            pWindow->resize(1000, 700);
            ShowPlanChart(pWindow);
            Settle(200);
            ASSERT_TRUE(pWindow->Chart()->isVisible());
            // The plan's line begins a month before the first payment.
            ExpectAxesInTheDesktopsForm(pWindow->Chart()->Chart(), *pForm, 1998, 2028);
            // The plan's rows are titled as the main window's table titles its columns, in
            // the windows' language, and the two columns of its own after them.
            const QTableView* pPlanTable = PlanTable(pWindow);
            ASSERT_NE(pPlanTable, nullptr);
            const QTreeView* pMainTable = MainTable(hwnd);
            ASSERT_NE(pMainTable, nullptr);
            const QStringList titlesMain = HeaderTitles(pMainTable, 5);
            EXPECT_EQ(HeaderTitles(pPlanTable, 5), titlesMain);
            EXPECT_EQ(view.ColumnTitles(), titlesMain);
            if (pLanguage != nullptr) {
                EXPECT_NE(titlesMain.first(), QString::fromLatin1(fx.ad.szColTitle[0]))
                    << "the main table's titles are not translated";
            }
            pWindow->close();
            Settle();
        }
    });
}

// The texts of the chart's scene that are cut short (the chart ends them with "...") or
// stand outside the chart.
QStringList CutChartTexts(QChart* pChart) {
    QStringList astr;
    const QRectF rcChart = pChart->mapRectToScene(pChart->rect()).adjusted(-1, -1, 1, 1);
    for (QGraphicsItem* pItem : pChart->scene()->items()) {
        auto* pText = qgraphicsitem_cast<QGraphicsTextItem*>(pItem);
        if (pText == nullptr || !pText->isVisible() || pText->toPlainText().isEmpty()) {
            continue;
        }
        const QString str = pText->toPlainText();
        if (str.endsWith(QStringLiteral("...")) || str.endsWith(QChar(0x2026)) ||
            !rcChart.contains(pText->sceneBoundingRect())) {
            astr << str;
        }
    }
    return astr;
}

// The Loan Chart at its smallest, with the windows' font from 8 to 20 points, in English and
// in German: the totals line whole, every text of the chart (legend, axes' titles and labels)
// whole and inside it.
TEST(ChartWindowFit, MinimumSizeShowsEveryGermanTextWholeAtEveryFontSize) {
    const QFont fontBefore = QApplication::font();
    for (const char* pszLanguage : {"C", "de"}) {
        SCOPED_TRACE(pszLanguage);
        MainDialogFixture fx;
        fx.ad.ucStartMonth = 12;
        fx.ad.lStartYear = 1998;
        UiLanguage language(pszLanguage);
        ASSERT_EQ(language.fCatalogue, std::string(pszLanguage) != "C");
        const MainScheduleView view(&fx.ad);
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
            ASSERT_EQ(RowCount(hwnd), 360);
            {
                // In the windows' own font the window opens at the size it always had.
                ChartWindow* pWindow = ChartWindow::ShowFor(view);
                ASSERT_NE(pWindow, nullptr);
                Settle(100);
                EXPECT_EQ(pWindow->size(), QSize(720, 480));
                pWindow->close();
                Settle();
            }
            for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
                SCOPED_TRACE(std::to_string(pt) + " points");
                QFont font = fontBefore;
                font.setPointSize(pt);
                QApplication::setFont(font);
                ChartWindow* pWindow = ChartWindow::ShowFor(view);
                ASSERT_NE(pWindow, nullptr);
                Settle(100);
                pWindow->resize(1, 1);
                Settle(200);
                EXPECT_EQ(pWindow->size(), pWindow->minimumSize());
                ScheduleChart* pChart = pWindow->Chart();
                const QString strTotals = pChart->TotalsText();
                EXPECT_EQ(strTotals.startsWith(QStringLiteral("Summe der Raten: ")),
                          std::string(pszLanguage) == "de")
                    << strTotals.toStdString();
                for (QLabel* pLabel : pChart->findChildren<QLabel*>()) {
                    if (!pLabel->isVisible() || pLabel->text().isEmpty()) {
                        continue;
                    }
                    EXPECT_GE(pLabel->contentsRect().width(),
                              pLabel->fontMetrics().horizontalAdvance(pLabel->text()))
                        << pLabel->text().toStdString();
                    EXPECT_GE(pLabel->height(), pLabel->sizeHint().height())
                        << pLabel->text().toStdString();
                    EXPECT_TRUE(pWindow->rect().contains(
                        QRect(pLabel->mapTo(pWindow, QPoint(0, 0)), pLabel->size())))
                        << pLabel->text().toStdString();
                }
                QChart* pQChart = pChart->findChild<QChartView*>()->chart();
                const QStringList astrCut = CutChartTexts(pQChart);
                EXPECT_TRUE(astrCut.isEmpty()) << astrCut.join(" | ").toStdString();
                const QStringList astrAll = ChartTexts(pQChart).astrAll;
                for (QAbstractSeries* pSeries : pQChart->series()) {
                    EXPECT_TRUE(astrAll.contains(pSeries->name())) << pSeries->name().toStdString();
                }
                pWindow->close();
                Settle();
            }
            QApplication::setFont(fontBefore);
        });
    }
}

// The What If window at its smallest, with the windows' font from 8 to 20 points, in English
// and in German, with the loan and a plan: every text of its chart (the lines' names in the
// legend, the axes' titles and labels) whole and inside it.
TEST(ChartWindowFit, WhatIfChartShowsEveryGermanTextWholeAtEveryFontSize) {
    const QFont fontBefore = QApplication::font();
    for (const char* pszLanguage : {"C", "de"}) {
        SCOPED_TRACE(pszLanguage);
        MainDialogFixture fx;
        fx.ad.ucStartMonth = 12;
        fx.ad.lStartYear = 1998;
        UiLanguage language(pszLanguage);
        ASSERT_EQ(language.fCatalogue, std::string(pszLanguage) != "C");
        const MainScheduleView view(&fx.ad);
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
            ASSERT_EQ(RowCount(hwnd), 360);
            for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
                SCOPED_TRACE(std::to_string(pt) + " points");
                QFont font = fontBefore;
                font.setPointSize(pt);
                QApplication::setFont(font);
                WhatIfWindow* pWindow = WhatIfWindow::ShowFor(view, &fx.ad);
                ASSERT_NE(pWindow, nullptr);
                pWindow->NewPlan();
                ShowPlanChart(pWindow);
                Settle(100);
                pWindow->resize(1, 1);
                Settle(200);
                ASSERT_TRUE(pWindow->Chart()->isVisible());
                QChart* pChart = pWindow->Chart()->Chart();
                EXPECT_GE(pChart->series().size(), 4);
                const QStringList astrCut = CutChartTexts(pChart);
                EXPECT_TRUE(astrCut.isEmpty()) << astrCut.join(" | ").toStdString();
                const QStringList astrAll = ChartTexts(pChart).astrAll;
                for (QAbstractSeries* pSeries : pChart->series()) {
                    EXPECT_TRUE(astrAll.contains(pSeries->name())) << pSeries->name().toStdString();
                }
                pWindow->close();
                Settle();
            }
            QApplication::setFont(fontBefore);
        });
    }
}

} // namespace

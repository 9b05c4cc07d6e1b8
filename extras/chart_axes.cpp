/* chart_axes.cpp: the axes that the additions' charts share. */
#include "extras/chart_axes.h"

#include "output/shown_text.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QLegend>
#include <QLocale>
#include <QValueAxis>
#include <QAbstractSeries>

#include <algorithm>

void SetUpChartAxes(QChart* pChart, QDateTimeAxis* pAxisX, QValueAxis* pAxisY) {
    pAxisX->setFormat(QStringLiteral("yyyy"));
    pAxisX->setTitleText(QChart::tr("Year"));
    pAxisY->setTitleText(QChart::tr("Amount"));
    pAxisY->setLabelFormat(QStringLiteral("%.0f"));
    /* The amounts on the axis as the desktop writes numbers (its grouping, its decimal
     * separator), as the window's other amounts are; where the desktop writes the C form, the
     * printf form they had: Qt's locale of a C desktop would group them ("50,000"). */
    const NUMBERFORMAT nf = ShownNumberFormat();
    pChart->setLocale(QLocale());
    pChart->setLocalizeNumbers(nf.strDecimal != NUMBERFORMAT_C.strDecimal || !nf.strGroup.empty());
    pChart->addAxis(pAxisX, Qt::AlignBottom);
    pChart->addAxis(pAxisY, Qt::AlignLeft);
    pChart->legend()->setVisible(true);
    pChart->legend()->setAlignment(Qt::AlignBottom);
}

qreal ChartDayX(const QDate& date, int cOffsetSeconds) {
    constexpr qint64 kJulianDay1970 = 2440588;
    constexpr qint64 kmsDay = 86400000;
    return static_cast<qreal>((date.toJulianDay() - kJulianDay1970) * kmsDay + kmsDay / 2 -
                              static_cast<qint64>(cOffsetSeconds) * 1000);
}

int ChartLocalOffset() {
    return QDateTime::currentDateTime().offsetFromUtc();
}

namespace {

/* The axis's ticks stand at even times from its minimum to its maximum, while the years
 * between them differ by their leap days: the ticks sit this far into their years, so that
 * none falls on the last day of the year before and takes its number. */
constexpr qint64 kmsIntoYear = 2 * 86400000LL;

/* The time of a tick of year iYear: kmsIntoYear after its first local midnight. */
QDateTime YearTick(int iYear) {
    return QDate(iYear, 1, 1).startOfDay().addMSecs(kmsIntoYear);
}

/* The first multiple of iStep at or below iYear (years before 1 too). */
int YearFloor(int iYear, int iStep) {
    const int iRest = ((iYear % iStep) + iStep) % iStep;
    return iYear - iRest;
}

} // namespace

void FitChartAxes(QDateTimeAxis* pAxisX, QValueAxis* pAxisY, bool fAny, qreal xFirst, qreal xLast,
                  double dMax) {
    if (!fAny) {
        pAxisX->setRange(YearTick(2000), YearTick(2001));
        pAxisX->setTickCount(2);
        pAxisY->setRange(0, 1);
        return;
    }
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(xFirst));
    const QDateTime last =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::max(xFirst, xLast)));
    /* The step: 1, 2, 5 times a power of ten, the first that spans the points in ten. */
    int iStep = 1;
    int iFrom = 0;
    int cSteps = 0;
    for (int iPower = 1;; iPower *= 10) {
        bool fFits = false;
        for (int iFactor : {1, 2, 5}) {
            iStep = iFactor * iPower;
            iFrom = YearFloor(first.date().year(), iStep);
            if (YearTick(iFrom) > first) {
                iFrom -= iStep;
            }
            int iTo = YearFloor(last.date().year(), iStep);
            if (YearTick(iTo) < last) {
                iTo += iStep;
            }
            cSteps = std::max(1, (iTo - iFrom) / iStep);
            if (cSteps <= 10) {
                fFits = true;
                break;
            }
        }
        if (fFits) {
            break;
        }
    }
    pAxisX->setRange(YearTick(iFrom), YearTick(iFrom + cSteps * iStep));
    pAxisX->setTickCount(cSteps + 1);
    pAxisY->setRange(0, dMax > 0 ? dMax : 1);
    pAxisY->applyNiceNumbers();
}

QSize ChartTextsMinimum(const QChart* pChart, const QDateTimeAxis* pAxisX,
                        const QValueAxis* pAxisY) {
    const QMargins margins = pChart->margins();
    /* Across: the legend's names side by side, each behind its marker; or the amounts' title
     * (turned) and widest label, a year at every tick with room between them, and the half of
     * the last year that stands past the plot area. */
    const QFontMetrics fmLegend(pChart->legend()->font());
    int cxLegend = 0;
    for (const QAbstractSeries* pSeries : pChart->series()) {
        cxLegend += fmLegend.horizontalAdvance(pSeries->name()) + fmLegend.height() +
                    3 * fmLegend.averageCharWidth();
    }
    const QFontMetrics fmYear(pAxisX->labelsFont());
    const int cxYear = fmYear.horizontalAdvance(QStringLiteral("0000"));
    const int cxYears = std::max(2, pAxisX->tickCount()) * (cxYear + 3 * fmYear.averageCharWidth());
    const QFontMetrics fmAmount(pAxisY->labelsFont());
    const QFontMetrics fmTitle(pAxisY->titleFont());
    const double dTop = pAxisY->max();
    const QString strTop = pChart->localizeNumbers() ? pChart->locale().toString(dTop, 'f', 0)
                                                     : QString::number(dTop, 'f', 0);
    const int cxBesidePlot = fmTitle.height() + fmAmount.horizontalAdvance(strTop) + cxYear / 2 +
                             4 * fmAmount.averageCharWidth();
    const int cx = std::max(cxLegend, cxYears + cxBesidePlot) + margins.left() + margins.right();
    /* Up and down: the amounts' title (turned) or their labels beside the plot area, the years
     * and their title under it, the legend below them. */
    const int cyPlot = std::max(fmTitle.horizontalAdvance(pAxisY->titleText()),
                                pAxisY->tickCount() * fmAmount.height()) +
                       2 * fmTitle.height();
    const int cyUnder = fmYear.height() + QFontMetrics(pAxisX->titleFont()).height() +
                        2 * fmLegend.height() + 4 * fmYear.averageCharWidth();
    return QSize(cx, margins.top() + cyPlot + cyUnder + margins.bottom());
}

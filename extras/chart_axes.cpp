/* chart_axes.cpp: the axes that the additions' charts share. */
#include "extras/chart_axes.h"

#include "output/shown_text.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLocale>
#include <QValueAxis>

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

void FitChartAxes(QDateTimeAxis* pAxisX, QValueAxis* pAxisY, bool fAny, qreal xFirst, qreal xLast,
                  double dMax) {
    if (!fAny) {
        pAxisX->setRange(QDateTime(QDate(2000, 1, 1), QTime(), Qt::UTC),
                         QDateTime(QDate(2001, 1, 1), QTime(), Qt::UTC));
        pAxisY->setRange(0, 1);
        return;
    }
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(xFirst), Qt::UTC);
    QDateTime last = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(xLast), Qt::UTC);
    if (last <= first) {
        last = first.addMonths(1);
    }
    pAxisX->setRange(first, last);
    const qint64 cYears = std::max<qint64>(1, first.date().daysTo(last.date()) / 365);
    pAxisX->setTickCount(static_cast<int>(std::min<qint64>(cYears, 10)) + 1);
    pAxisY->setRange(0, dMax > 0 ? dMax : 1);
    pAxisY->applyNiceNumbers();
}

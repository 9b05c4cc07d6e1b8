/* chart_axes.h: the axes that the additions' charts share: years across, amounts up. */
#ifndef TAMRIX_CHARTAXES_H
#define TAMRIX_CHARTAXES_H

#include <QSize>
#include <QtGlobal>

class QChart;
class QDate;
class QDateTimeAxis;
class QValueAxis;

/* Titles and formats pAxisX ("Year", yyyy) and pAxisY ("Amount", whole numbers), adds them to
 * pChart at its bottom and left, and puts the legend below. */
void SetUpChartAxes(QChart* pChart, QDateTimeAxis* pAxisX, QValueAxis* pAxisY);

/* The chart's x of a day: the milliseconds since 1970 of its noon in local time at an
 * offset of cOffsetSeconds from UTC (ChartLocalOffset, taken once for a chart). The years'
 * axis writes its labels in local time, so each point reads as its own day east or west of
 * UTC, and an offset that summer time or an old rule moves by an hour or two keeps noon within
 * the day. Arithmetic only: a long loan's chart has 65535 points, and asking the time zone
 * for each would cost the user a visible wait. */
qreal ChartDayX(const QDate& date, int cOffsetSeconds);

/* The local time's offset from UTC now, in seconds. */
int ChartLocalOffset();

/* The years from xFirst to xLast (ChartDayX of the first and the last point) in even steps: a
 * tick every 1, 2, 5, 10, 20, 50 ... years (the smallest step that needs at most eleven), on
 * years that are multiples of the step, the first at or before xFirst, the last at or after
 * xLast, each labelled with its own year; and the amounts from 0 to dMax in round numbers.
 * Without points (fAny false): one empty year and 0 to 1. */
void FitChartAxes(QDateTimeAxis* pAxisX, QValueAxis* pAxisY, bool fAny, qreal xFirst, qreal xLast,
                  double dMax);

/* The smallest size of pChart (its axes pAxisX and pAxisY set up as above) at which its texts
 * are whole: every line's name side by side in the legend, a year at every tick of pAxisX
 * with room between them, the widest amount and the titles. Follows the chart's fonts. */
QSize ChartTextsMinimum(const QChart* pChart, const QDateTimeAxis* pAxisX,
                        const QValueAxis* pAxisY);

#endif

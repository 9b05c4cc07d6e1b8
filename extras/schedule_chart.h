/* schedule_chart.h: the shape of a loan, drawn from the rows of its schedule.
 *
 * Three lines over the payment dates: the principal still owed, and the principal and the
 * interest paid so far; a legend, a year axis and an amount axis; below them a line of totals
 * (total of payments, total interest, date of the last payment). Every value is read from the
 * rows' texts (the table's, or those calc makes for the same loan), one point per row.
 */
#ifndef TAMRIX_SCHEDULECHART_H
#define TAMRIX_SCHEDULECHART_H

#include "extras/schedule_source.h"

#include <QWidget>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QValueAxis;

class ScheduleChart : public QWidget {
    Q_OBJECT
  public:
    explicit ScheduleChart(QWidget* parent = nullptr);

    /* Redraws the chart from rows; MonthNames are the twelve abbreviations the dates begin
     * with, January first. No rows give an empty chart and an empty totals line. */
    void SetRows(const TitledRows& rows, const QStringList& MonthNames);

    QLineSeries* RemainingSeries() const { return m_pRemaining; }
    QLineSeries* PrincipalPaidSeries() const { return m_pPrincipalPaid; }
    QLineSeries* InterestPaidSeries() const { return m_pInterestPaid; }
    QString TotalsText() const;

    /* The chart and its totals line as a picture, or as a file: PNG or SVG. A file is written
     * whole under a temporary name and then takes the place of any file of its name, so a
     * failed save leaves the old one as it was and no partial picture. */
    QImage ToImage() const;
    bool SavePng(const QString& fileName) const;
    bool SaveSvg(const QString& fileName) const;

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    void ShowSaveMenu(const QPoint& ptGlobal);
    bool WriteSvg(const QString& fileName) const;

    QChart* m_pChart;
    QChartView* m_pView;
    QLineSeries* m_pRemaining;
    QLineSeries* m_pPrincipalPaid;
    QLineSeries* m_pInterestPaid;
    QDateTimeAxis* m_pAxisX;
    QValueAxis* m_pAxisY;
    QLabel* m_pTotals;
};

#endif

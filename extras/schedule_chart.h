/* schedule_chart.h: the shape of a loan, drawn from the rows of its schedule.
 *
 * Three lines over the payment dates: the principal still owed, and the principal and the
 * interest paid so far; a legend, a year axis and an amount axis; below them a line of totals
 * (total of payments, total interest, date of the last payment). The lines are the table's
 * rows, one point per row, on the dates calc gives the rows (calc/loan_dates.h); the totals are
 * calc's summary of the loan (SummarizeLoan of the What If window's plan of the loan itself),
 * which tamrix-calc's summary and the What If window show for the same loan.
 */
#ifndef TAMRIX_SCHEDULECHART_H
#define TAMRIX_SCHEDULECHART_H

#include "calc/what_if.h"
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

    /* Redraws the chart of *ploan from rows, its schedule's rows (the table's: ViewRows), read
     * during the call; aszMonth are the twelve abbreviations the last payment's date is
     * written with, January first. No loan (null), no rows, or a loan calc refuses to walk,
     * gives an empty chart and an empty totals line. */
    void SetLoan(const PLANLOAN* ploan, const TitledRows& rows, const char (*aszMonth)[4]);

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

    /* The smallest size at which every text is whole: the totals line, the legend's names and
     * the years under the chart (at least 480 x 320). */
    QSize minimumSizeHint() const override;

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;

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

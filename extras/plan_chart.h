/* plan_chart.h: the remaining balance and the interest paid so far of several loans, over
 * their payment dates, in one chart: the loan and each of its What If plans.
 *
 * Every loan gives two lines, "<name>: remaining" and "<name>: interest paid", of the numbers
 * of the rows calc made for it (PLANPAYMENT), on the dates calc gave them; each line begins a
 * period before its first row, on the date calc gives that period (calc/loan_dates.h: a week
 * before for weekly payments, a month for monthly ones), at the loan's principal. A loan
 * of many rows is drawn with at most some two thousand points per line, its last row always
 * among them.
 */
#ifndef TAMRIX_PLANCHART_H
#define TAMRIX_PLANCHART_H

#include "calc/what_if.h"

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QDateTimeAxis;
class QValueAxis;

/* One loan's rows and name, for the chart. */
struct CHARTLOAN {
    QString strName;
    const std::vector<PLANPAYMENT>* paRows; /* may be empty: the loan has no line */
};

class PlanChart : public QWidget {
    Q_OBJECT
  public:
    explicit PlanChart(QWidget* pParent = nullptr);

    /* Redraws the chart with these loans' lines, in order: each a plan of *ploan, whose
     * principal and start date open every line. No loan (null): no lines. */
    void SetLoans(const PLANLOAN* ploan, const std::vector<CHARTLOAN>& aLoans);

    QChart* Chart() const { return m_pChart; }

    /* The smallest size at which every text of the chart is whole: the lines' names, the
     * years, the amounts and the titles (at least 320 x 240). */
    QSize minimumSizeHint() const override;

  protected:
    void changeEvent(QEvent* e) override;

  private:
    QChart* m_pChart;
    QChartView* m_pView;
    QDateTimeAxis* m_pAxisX;
    QValueAxis* m_pAxisY;
};

#endif

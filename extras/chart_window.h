/* chart_window.h: the "Loan Chart" window, which follows the schedule table.
 *
 * One window at a time, opened beside the main window: asking again brings it to the front.
 * It draws the loan of the last successful Compute (ScheduleView::ComputedLoan), whose rows
 * calc makes again: the table's rows. Every Compute redraws it. Esc closes it.
 */
#ifndef TAMRIX_CHARTWINDOW_H
#define TAMRIX_CHARTWINDOW_H

#include "extras/schedule_chart.h"
#include "ui/schedule_view.h"

#include <QWidget>

class QTimer;

class ChartWindow : public QWidget {
    Q_OBJECT
  public:
    /* Shows the chart of view's computed loan, creating the window when none is open. */
    static ChartWindow* ShowFor(const ScheduleView& view);

    ScheduleChart* Chart() const { return m_pChart; }

  private:
    ChartWindow(const ScheduleView& view, QWidget* parent);
    void Refresh();

    const ScheduleView& m_view;
    ScheduleChart* m_pChart;
    QTimer* m_pRefresh;
};

#endif

/* chart_window.h: the "Loan Chart" window, which follows the schedule table.
 *
 * One window at a time, opened beside the main window: asking again brings it to the front.
 * It draws the loan of the last Compute (APPDATA::loanComputed), whose rows calc makes again:
 * the table's rows. Every change of the table's rows (each Compute refills it) redraws the
 * chart once the change is complete. Esc closes it.
 */
#ifndef TAMRIX_CHARTWINDOW_H
#define TAMRIX_CHARTWINDOW_H

#include "extras/schedule_chart.h"

#include <QWidget>

class QTimer;

class ChartWindow : public QWidget {
    Q_OBJECT
  public:
    /* Shows the chart of the table of source, creating the window when none is open. */
    static ChartWindow* ShowFor(const TableRows& source);

    ScheduleChart* Chart() const { return m_pChart; }

  private:
    ChartWindow(const TableRows& source, QWidget* parent);
    void Refresh();

    TableRows m_source;
    ScheduleChart* m_pChart;
    QTimer* m_pRefresh;
};

#endif

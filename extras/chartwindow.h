/* chartwindow.h: the "Loan Chart" window, which follows the schedule table.
 *
 * One window at a time: asking again brings it to the front. Every change of the table's rows
 * (each Compute refills it) redraws the chart once the change is complete. Esc closes it.
 */
#ifndef TAMRIX_CHARTWINDOW_H
#define TAMRIX_CHARTWINDOW_H

#include "schedulechart.h"

#include <QWidget>

class QTimer;

class ChartWindow : public QWidget {
    Q_OBJECT
  public:
    /* Shows the chart of the table of source, creating the window when none is open. */
    static ChartWindow* showFor(const ScheduleSource& source);

    ScheduleChart* chart() const { return m_pChart; }

  private:
    ChartWindow(const ScheduleSource& source, QWidget* parent);
    void refresh();

    ScheduleSource m_source;
    ScheduleChart* m_pChart;
    QTimer* m_pRefresh;
};

#endif

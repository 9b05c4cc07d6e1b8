/* loan_cost_window.h: the "Loan Cost" window: what the computed loan costs, as a lender's
 * estimate shows it.
 *
 * One window at a time, owned by the main window and opened beside it; asking again brings it
 * to the front. It shows the page of loan_cost_page.h for the loan and the costs of the last
 * successful Compute, both read from the ScheduleView (ComputedLoan, ComputedCosts) and
 * figured by calc (ComputeLoanCostFigures), and it follows every later Compute. Before a
 * Compute, or when calc refuses the figures, it says so in the loan's line and shows no
 * figure. Its button and its context menu export the page as PDF, asking for the file and
 * reporting a failure as the table's PDF export does. Esc closes it.
 */
#ifndef TAMRIX_LOANCOSTWINDOW_H
#define TAMRIX_LOANCOSTWINDOW_H

#include "extras/loan_cost_page.h"
#include "ui/schedule_view.h"

#include <QWidget>

#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

class LoanCostWindow : public QWidget {
    Q_OBJECT
  public:
    /* Shows the window of view's computed loan, creating it when none is open. pad serves
     * only the export's file dialog and its messages. */
    static LoanCostWindow* ShowFor(const ScheduleView& view, APPDATA* pad);

    /* A window over view, owned by pwMain (null: a window of its own, for the tests); view
     * and pad must outlive it. */
    LoanCostWindow(const ScheduleView& view, APPDATA* pad, QWidget* pwMain);

    /* Reads the loan and its costs again and shows them. */
    void Update();

    /* What the window shows, for the tests and the acceptance scripts' eyes. */
    const LOANCOSTPAGE& Page() const { return m_page; }
    QTableWidget* ProjectedTable() const { return m_pProjected; }

    /* Export PDF...: asks for a file (as the table's export does) and writes the page there. */
    void ExportPdf();
    /* Writes the page as PDF to file, replacing it whole; a failure is told as Save tells it.
     * True when written. */
    bool ExportPdfTo(const std::string& file);

  protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    QGroupBox* BuildLines(const QString& strTitle, QLabel** apLabel, QLabel** apValue, int cLines);
    void ShowPage();
    void FitProjected();

    const ScheduleView& m_view;
    APPDATA* m_pad;
    LOANCOSTPAGE m_page;
    QLabel* m_pLoan;
    QTableWidget* m_pProjected;
    std::array<QLabel*, cClosingLines> m_apClosingLabel;
    std::array<QLabel*, cClosingLines> m_apClosingValue;
    std::array<QLabel*, cComparisonLines> m_apComparisonLabel;
    std::array<QLabel*, cComparisonLines> m_apComparisonValue;
    QPushButton* m_pExport;
    QTimer* m_pUpdate;
};

#endif

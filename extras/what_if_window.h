/* what_if_window.h: the "What If" window: extra payments, lump sums and rate changes planned
 * against the last computed loan, up to three plans side by side.
 *
 * The window starts from the loan of the last successful Compute and follows every later one.
 * It holds WHATIF_MAX_PLANS named plans, each a list of changes the user edits in place and
 * two choices (keep the payment or the end date; the table's cents or the lender's). As the
 * user types it shows, side by side, what the loan and every plan come to; the selected
 * plan's schedule with its Extra and Payment columns; and a chart of every remaining balance
 * and interest paid. Copy, CSV and PDF export work on the selected plan's rows. The plans are
 * kept in the profile (what_if_plan.h). One window at a time; Esc closes it.
 *
 * The figures are WhatIfFigures' (what_if_figures.h); the window shows them and hands it the
 * user's edits. What it learns of the program (the loan, the month names, the column titles)
 * comes in at one place: ShowFor and the constructor.
 */
#ifndef TAMRIX_WHATIFWINDOW_H
#define TAMRIX_WHATIFWINDOW_H

#include "extras/what_if_figures.h"
#include "ui/loan_document.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class PlanChart;
class PlanRowModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class ScheduleView;

class WhatIfWindow : public QWidget {
    Q_OBJECT
  public:
    /* Shows the window for view's loan, creating it when none is open; pad serves the
     * exports as it serves Save. */
    static WhatIfWindow* ShowFor(const ScheduleView& view, APPDATA* pad);

    /* A window over view's loan, owned by pwMain: the loan is read from view at every update,
     * its month names, column titles (as the table shows them) and number format once; the
     * exports ask for their file over view's window and write and report as Save does with
     * pad, which the window reads nothing from. view and pad must outlive the window. */
    WhatIfWindow(const ScheduleView& view, APPDATA* pad, QWidget* pwMain);
    ~WhatIfWindow() override;

    /* The window open now, or null. */
    static WhatIfWindow* Opened();

    /* Reads the loan and every plan again and redraws everything. */
    void Update();

    /* The keeper of the plans that loan files take and give (ui/loan_document.h): the open
     * window's plans, or the profile's when none is open; a file's plans go to the profile and
     * into the open window. */
    static LOANPLANKEEPER PlanKeeper();

    /* Puts aPlans (a loan file's) in place of every plan, the first selected; none gives the
     * one empty plan the window starts with. The caller keeps them in the profile. */
    void ReplacePlans(std::vector<WHATIFPLAN> aPlans);

    /* What the window holds, for the tests and the acceptance scripts' eyes. */
    const WhatIfFigures& Figures() const { return m_fig; }
    const std::vector<WHATIFPLAN>& Plans() const { return m_fig.Plans(); }
    int SelectedPlan() const { return m_fig.SelectedPlan(); }
    QTableWidget* SummaryTable() const { return m_pSummary; }
    QTableWidget* ChangeTable() const { return m_pChanges; }
    /* The chart, brought up to date (the window draws it only while it is seen). */
    PlanChart* Chart();

    /* The commands of the window's buttons. */
    void NewPlan();
    void DeletePlan();
    void SelectPlan(int iPlan);
    void AddChange(PlanChangeKind kind);
    void RemoveChange();
    void CopyTable();
    void ExportCsv();
    void ExportPdf();

    /* The selected plan's rows as the clipboard and the CSV file get them: seven columns, or
     * the loan's five when the plan changes nothing in the table's cents. */
    QString TableText() const;
    std::string CsvBytes() const;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    QWidget* BuildEditor(const char (*aszMonth)[4]);
    QLabel* SetUpSummary();
    QTabWidget* BuildRowPages();
    void ConnectEdits();
    void Refresh(bool fEveryRow);
    void ShowChangeRows();
    void ShowChangeRow(int iRow);
    void UpdateSoon();
    void SaveSoon();
    void FillSummary();
    void UpdateChart();
    void FitRowColumns();

    const ScheduleView& m_view; /* the loan, the main window */
    APPDATA* m_pad;             /* the exports' pages and messages, as Save's */
    WhatIfFigures m_fig;
    bool m_fFilling;    /* the editor is being filled: its signals are not edits */
    bool m_fChartStale; /* the chart does not show the last update yet */

    QLabel* m_pLoan;
    QComboBox* m_pPlanBox;
    QPushButton* m_pNewPlan;
    QPushButton* m_pDeletePlan;
    QLineEdit* m_pName;
    QTableWidget* m_pChanges;
    QComboBox* m_pAddKind;
    QPushButton* m_pAddChange;
    QPushButton* m_pRemoveChange;
    QRadioButton* m_pKeepPayment;
    QRadioButton* m_pKeepEndDate;
    QCheckBox* m_pLenderCents;
    QLabel* m_pProblem;
    QTableWidget* m_pSummary;
    QTableView* m_pRows;
    PlanRowModel* m_pRowModel;
    PlanChart* m_pChart;
    QTimer* m_pUpdate;
    QTimer* m_pSave;
};

#endif

/* register.cpp: the additions' entries in the schedule table's context menu and keys, and
 * the loan terms on the main window. */
#include "extras/register.h"

#include "extras/chart_window.h"
#include "extras/compare_window.h"
#include "extras/loan_cost_window.h"
#include "platform/pmqt.h"
#include "extras/table_export.h"
#include "extras/what_if_window.h"
#include "ui/loan_document.h"
#include "ui/loan_terms_strip.h"

void RegisterScheduleExtras(const ScheduleView& view, APPDATA* pad) {
    const ScheduleView* pView = &view;

    CnrMenuEntry copy;
    copy.strText = QObject::tr("&Copy Table");
    copy.key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    copy.fnTriggered = [pView](HWND, PMINIRECORDCORE) { TableExport::CopyTable(*pView); };
    PmAddCnrMenuEntry(copy);

    /* Ctrl+C copies the selected row, not the one cell the view would copy. */
    CnrMenuEntry CopyRow;
    CopyRow.key = QKeySequence(QKeySequence::Copy);
    CopyRow.fInMenu = false;
    CopyRow.fnTriggered = [pView](HWND, PMINIRECORDCORE) { TableExport::CopyRow(*pView); };
    PmAddCnrMenuEntry(CopyRow);

    CnrMenuEntry csv;
    csv.strText = QObject::tr("Export C&SV...");
    csv.fnTriggered = [pView, pad](HWND, PMINIRECORDCORE) { TableExport::ExportCsv(*pView, pad); };
    PmAddCnrMenuEntry(csv);

    CnrMenuEntry pdf;
    pdf.strText = QObject::tr("Export &PDF...");
    pdf.fnTriggered = [pView, pad](HWND, PMINIRECORDCORE) { TableExport::ExportPdf(*pView, pad); };
    PmAddCnrMenuEntry(pdf);

    PmAddCnrMenuEntry(CnrMenuEntry{}); /* a separator */

    /* The chart of an empty table is an empty chart: open at any time. */
    CnrMenuEntry chart;
    chart.strText = QObject::tr("C&hart...");
    chart.fNeedsRows = false;
    chart.fnTriggered = [pView](HWND, PMINIRECORDCORE) { ChartWindow::ShowFor(*pView); };
    PmAddCnrMenuEntry(chart);

    /* Plans start from the computed loan: open once a Compute has filled the table. */
    CnrMenuEntry whatIf;
    whatIf.strText = QObject::tr("&What If...");
    whatIf.fnTriggered = [pView, pad](HWND, PMINIRECORDCORE) {
        WhatIfWindow::ShowFor(*pView, pad);
    };
    PmAddCnrMenuEntry(whatIf);

    /* What the loan costs beyond principal and interest: open at any time, since it says
     * itself when there is no loan yet. */
    CnrMenuEntry cost;
    cost.strText = QObject::tr("&Loan Cost...");
    cost.fNeedsRows = false;
    cost.fnTriggered = [pView, pad](HWND, PMINIRECORDCORE) {
        LoanCostWindow::ShowFor(*pView, pad);
    };
    PmAddCnrMenuEntry(cost);
    /* Offers beside the computed loan: open at any time, since it says itself when there is
     * no loan yet. */
    CnrMenuEntry compare;
    compare.strText = QObject::tr("Compare &Offers...");
    compare.fNeedsRows = false;
    compare.fnTriggered = [pView, pad](HWND, PMINIRECORDCORE) {
        CompareWindow::ShowFor(*pView, pad);
    };
    PmAddCnrMenuEntry(compare);
    /* The Costs dialog's Loan Cost... button opens the same window. */
    SetLoanCostOpener(
        [](const ScheduleView& viewOf, APPDATA* padOf) { LoanCostWindow::ShowFor(viewOf, padOf); });

    /* The What If plans go into and come out of loan files. */
    SetLoanPlanKeeper(WhatIfWindow::PlanKeeper());

    /* The Loan Terms button and the line of terms on the main window itself. */
    AttachLoanTerms(view, pad);
}

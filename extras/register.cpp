/* register.cpp: the additions' entries in the schedule table's context menu and keys. */
#include "extras.h"

#include "chartwindow.h"
#include "ctl_container_view.h"
#include "tableexport.h"

void RegisterScheduleExtras() {
    CnrMenuEntry copy;
    copy.strText = QObject::tr("&Copy Table");
    copy.key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    copy.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        TableExport::copyTable(ScheduleSource(hwndCnr));
    };
    CnrView::AddMenuEntry(copy);

    /* Ctrl+C copies the selected row, not the one cell the view would copy. */
    CnrMenuEntry copyRow;
    copyRow.key = QKeySequence(QKeySequence::Copy);
    copyRow.fInMenu = false;
    copyRow.fnTriggered = [](HWND, PMINIRECORDCORE precSelected) {
        TableExport::copyRow(precSelected);
    };
    CnrView::AddMenuEntry(copyRow);

    CnrMenuEntry csv;
    csv.strText = QObject::tr("Export C&SV...");
    csv.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        TableExport::exportCsv(ScheduleSource(hwndCnr));
    };
    CnrView::AddMenuEntry(csv);

    CnrMenuEntry pdf;
    pdf.strText = QObject::tr("Export &PDF...");
    pdf.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        TableExport::exportPdf(ScheduleSource(hwndCnr));
    };
    CnrView::AddMenuEntry(pdf);

    CnrView::AddMenuEntry(CnrMenuEntry{}); /* a separator */

    /* The chart of an empty table is an empty chart: open at any time. */
    CnrMenuEntry chart;
    chart.strText = QObject::tr("C&hart...");
    chart.fNeedsRows = false;
    chart.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        ChartWindow::showFor(ScheduleSource(hwndCnr));
    };
    CnrView::AddMenuEntry(chart);
}

/* register.cpp: the additions' entries in the schedule table's context menu and keys. */
#include "extras/register.h"

#include "extras/chart_window.h"
#include "platform/pmqt.h"
#include "extras/table_export.h"
#include "extras/what_if_window.h"

void RegisterScheduleExtras() {
    CnrMenuEntry copy;
    copy.strText = QObject::tr("&Copy Table");
    copy.key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    copy.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        TableExport::CopyTable(TableRows(hwndCnr));
    };
    PmAddCnrMenuEntry(copy);

    /* Ctrl+C copies the selected row, not the one cell the view would copy. */
    CnrMenuEntry CopyRow;
    CopyRow.key = QKeySequence(QKeySequence::Copy);
    CopyRow.fInMenu = false;
    CopyRow.fnTriggered = [](HWND, PMINIRECORDCORE precSelected) {
        TableExport::CopyRow(precSelected);
    };
    PmAddCnrMenuEntry(CopyRow);

    CnrMenuEntry csv;
    csv.strText = QObject::tr("Export C&SV...");
    csv.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        TableExport::ExportCsv(TableRows(hwndCnr));
    };
    PmAddCnrMenuEntry(csv);

    CnrMenuEntry pdf;
    pdf.strText = QObject::tr("Export &PDF...");
    pdf.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        TableExport::ExportPdf(TableRows(hwndCnr));
    };
    PmAddCnrMenuEntry(pdf);

    PmAddCnrMenuEntry(CnrMenuEntry{}); /* a separator */

    /* The chart of an empty table is an empty chart: open at any time. */
    CnrMenuEntry chart;
    chart.strText = QObject::tr("C&hart...");
    chart.fNeedsRows = false;
    chart.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        ChartWindow::ShowFor(TableRows(hwndCnr));
    };
    PmAddCnrMenuEntry(chart);

    /* Plans start from the computed loan: open once a Compute has filled the table. */
    CnrMenuEntry whatIf;
    whatIf.strText = QObject::tr("&What If...");
    whatIf.fnTriggered = [](HWND hwndCnr, PMINIRECORDCORE) {
        WhatIfWindow::ShowFor(TableRows(hwndCnr));
    };
    PmAddCnrMenuEntry(whatIf);
}

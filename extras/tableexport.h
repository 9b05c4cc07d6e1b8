/* tableexport.h: the schedule table copied to the clipboard or exported as CSV or PDF.
 *
 * The texts are the table's own, read row by row; the CSV bytes come from the same writer as
 * tamrix-calc's --format csv, the PDF pages from the same page composition as Print, and the
 * files are written like Save's: the same file dialog, an atomic replace, the same messages.
 */
#ifndef TAMRIX_TABLEEXPORT_H
#define TAMRIX_TABLEEXPORT_H

#include "schedulesource.h"

#include <QString>

#include <string>

class TableExport {
  public:
    /* Tab-separated text, every line ended by LF: the titles first, then every row. Pasted
     * into a spreadsheet it fills five columns. */
    static QString tableText(const ScheduleRows& rows);
    /* One row's line, as in tableText. */
    static QString rowText(const ScheduleRowTexts& row);
    /* The CSV file's bytes: what tamrix-calc --format csv writes for the same rows. */
    static std::string csvBytes(const ScheduleRows& rows);

    /* The commands of the table's context menu and keys. */
    static void copyTable(const ScheduleSource& source);
    static void copyRow(PMINIRECORDCORE precSelected);
    static void exportCsv(const ScheduleSource& source);
    static void exportPdf(const ScheduleSource& source);
};

#endif

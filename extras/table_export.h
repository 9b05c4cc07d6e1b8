/* table_export.h: the schedule table copied to the clipboard or exported as CSV or PDF.
 *
 * The texts are the table's own, read row by row; the CSV bytes come from the same writer as
 * tamrix-calc's --format csv, the PDF pages from the same page composition as Print, and the
 * files are written like Save's: the same file dialog, an atomic replace, the same messages.
 */
#ifndef TAMRIX_TABLEEXPORT_H
#define TAMRIX_TABLEEXPORT_H

#include "extras/schedule_source.h"
#include "output/pdf_schedule.h"
#include "output/print_page.h"

#include <QString>

#include <functional>
#include <string>

/* Rows of any number of columns with their titles: the table's five, or a What If plan's
 * seven. */
class ColumnRows {
  public:
    virtual ~ColumnRows() = default;
    /* The titles, one per column. */
    virtual QStringList Titles() const = 0;
    /* Calls fn with every row's texts, one per column, in order until it returns false;
     * false when it stopped early. */
    virtual bool ForEachRow(const std::function<bool(const char* const* apszText)>& fn) const = 0;
};

class TableExport {
  public:
    /* The same for rows of any width: tab-separated, titles first. */
    static QString TableText(const ColumnRows& rows);
    /* The CSV of five columns as the schedule's; of seven as a What If plan's (what_if_export.h),
     * as tamrix-calc writes them: titled with the records' own titles, whatever language rows'
     * titles are shown in, as every field of the file is in the C form. */
    static std::string CsvBytes(const ColumnRows& rows);

    /* Tab-separated text, every line ended by LF: the titles first, then every row. Pasted
     * into a spreadsheet it fills five columns. */
    static QString TableText(const TitledRows& rows);
    /* One row's line, as in TableText. */
    static QString RowText(const RowTexts& row);
    /* The CSV file's bytes: what tamrix-calc --format csv writes for the same rows. */
    static std::string CsvBytes(const TitledRows& rows);

    /* The commands of the table's context menu and keys, on the table of view; the exports
     * ask over view's window and report as Save does with pad. */
    static void CopyTable(const ScheduleView& view);
    static void CopyRow(const ScheduleView& view);
    static void ExportCsv(const ScheduleView& view, APPDATA* pad);
    static void ExportPdf(const ScheduleView& view, APPDATA* pad);

    /* Asks for a file to write in the same dialog as Save, owned by pwOwner (a window of the
     * platform's, the main one; null: the desktop), starting with pszSuggested. Empty when the
     * user left it without a name. */
    static std::string AskFileName(QWidget* pwOwner, const QString& title,
                                   const char* pszSuggested);
    /* Asks for a file (over pwMain, the main window) and writes the cRows rows of pfnNext into
     * it as Print's pages, with a progress dialog over pwOwner; a failure is told as Save tells
     * it. */
    static void ExportRowsPdf(APPDATA* pad, QWidget* pwMain, QWidget* pwOwner, int cRows,
                              PFNNEXTPRINTROW pfnNext, PVOID pSource);
    /* The same with cMore columns after the table's five, titled apszMoreTitle (a What If
     * plan's Extra and Payment): pfnNext then gives 5 + cMore texts a row. */
    static void ExportRowsPdf(APPDATA* pad, QWidget* pwMain, QWidget* pwOwner, int cRows,
                              PFNNEXTPRINTROW pfnNext, PVOID pSource, const PCSZ* apszMoreTitle,
                              int cMore);
};

#endif

/* pdf_schedule.h: the printed pages of the schedule, written to a PDF file.
 *
 * The pages are those that Print puts on paper: the same page geometry, header line and page
 * label, summary line, column titles, rule and rows, drawn by the same page composition
 * (print_page.h) in the main window's font, on the paper of the user's locale (A4, or Letter
 * where the locale uses it) with the usual printer margins. No print queue is needed.
 */
#ifndef TAMRIX_PDFSCHEDULE_H
#define TAMRIX_PDFSCHEDULE_H

#include "app/app_data.h"
#include "output/print_page.h"

/* How WriteSchedulePdf ended. */
#define PDF_WRITTEN 0 /* the file holds every page */
#define PDF_STOPPED 1 /* the progress procedure asked to stop: no file was made or changed */
#define PDF_NOOPEN 2  /* the file could not be created: nothing was made or changed */
#define PDF_FAILED 3  /* writing the file failed: nothing was made or changed */

/* Told of the progress: before the first row (0 rows, page 0) and after every row, with the
 * rows drawn so far and the page they are on. Returns FALSE to stop. */
typedef BOOL (*PFNPDFPROGRESS)(ULONG cRowsDone, ULONG ulPage, PVOID pUser);

/* Draws every row of the main dialog's table (read with CM_QUERYRECORD, in item order) into
 * the PDF file pszFile, an absolute name, replacing a file of that name only once the whole
 * document is complete. Runs on the thread that owns the main dialog. pfnProgress may be
 * NULL. Returns PDF_WRITTEN, PDF_STOPPED, PDF_NOOPEN or PDF_FAILED. */
ULONG WriteSchedulePdf(const APPDATA* pad, PCSZ pszFile, PFNPDFPROGRESS pfnProgress, PVOID pUser);

/* The same pages with the rows that pfnNext gives from pSource (five texts each, in the
 * table's columns) instead of the table's: for rows the program makes elsewhere. */
ULONG WriteRowsPdf(const APPDATA* pad, PCSZ pszFile, PFNNEXTPRINTROW pfnNext, PVOID pSource,
                   PFNPDFPROGRESS pfnProgress, PVOID pUser);

/* The same with cMore columns after the table's five (PrintAddColumns), titled apszMoreTitle:
 * pfnNext then gives 5 + cMore texts a row. A What If plan's pages, with its Extra and
 * Payment. */
ULONG WriteColumnsPdf(const APPDATA* pad, PCSZ pszFile, const PCSZ* apszMoreTitle, int cMore,
                      PFNNEXTPRINTROW pfnNext, PVOID pSource, PFNPDFPROGRESS pfnProgress,
                      PVOID pUser);

#endif

/* table_export.cpp: copy, CSV and PDF export of the schedule table. */
#include "extras/table_export.h"

#include "output/pdf_schedule.h"
#include "output/save_schedule.h"
#include "output/shown_text.h"
#include "platform/pmqt.h"
#include "platform/pmstddlg.h"
#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "calc/schedule_csv.h"
#include "calc/what_if_export.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

/* A row for the user's spreadsheet: tab-separated, each number with the desktop's decimal
 * separator and no grouping (a spreadsheet reads "1580,17" as a number in German, and would
 * take a grouped "1.580,17" only where its own grouping matches), the dates' months in the
 * user's language as the table shows them. Under the C locale and English the records' bytes. */
void AppendLine(QString& text, const char* const* apszText, qsizetype cColumns,
                const NUMBERFORMAT& nf) {
    for (qsizetype i = 0; i < cColumns; ++i) {
        if (i != 0) {
            text += QLatin1Char('\t');
        }
        text += QString::fromStdString(ShownDate(ShownNumber(apszText[i], nf, false).c_str()));
    }
    text += QLatin1Char('\n');
}

/* The table's rows seen as rows of five columns. */
class FiveColumns : public ColumnRows {
  public:
    explicit FiveColumns(const TitledRows& rows) : m_rows(rows) {}
    QStringList Titles() const override { return m_rows.Titles(); }
    bool ForEachRow(const std::function<bool(const char* const* apszText)>& fn) const override {
        return m_rows.ForEachRow([&fn](const RowTexts& row) { return fn(row.data()); });
    }

  private:
    const TitledRows& m_rows;
};

/* The rows of a snapshot of the table, for the page walk of the PDF: the export lets the
 * window run while it writes, and a Compute then must not change the rows under it. */
struct SNAPSHOTCURSOR {
    const std::vector<SCHEDULEROW>* paRows;
    std::size_t iNext;
};

BOOL NextSnapshotRow(PVOID pCursor, PCSZ apszText[PRINT_MAX_COLUMNS]) {
    auto* pcur = static_cast<SNAPSHOTCURSOR*>(pCursor);
    if (pcur->iNext >= pcur->paRows->size()) {
        return FALSE;
    }
    const RowTexts texts = TextsOf((*pcur->paRows)[pcur->iNext++]);
    std::copy(texts.begin(), texts.end(), apszText);
    return TRUE;
}

/* Shows the progress of a PDF export and tells it to stop when the user cancels. */
struct PDFPROGRESS {
    QProgressDialog* pDialog;
    QElapsedTimer sinceUpdate;
};

BOOL ReportPdfProgress(ULONG cRowsDone, ULONG ulPage, PVOID pUser) {
    auto* pProgress = static_cast<PDFPROGRESS*>(pUser);
    /* Enough to keep the window live and the bar moving, not so often that the updates cost
     * more than the pages. */
    if (cRowsDone == 0 || pProgress->sinceUpdate.elapsed() >= 40) {
        pProgress->pDialog->setLabelText(
            QProgressDialog::tr("Page %1").arg(static_cast<qulonglong>(ulPage)));
        pProgress->pDialog->setValue(static_cast<int>(cRowsDone));
        QApplication::processEvents();
        pProgress->sinceUpdate.restart();
    }
    return pProgress->pDialog->wasCanceled() ? FALSE : TRUE;
}

} // namespace

/* Asks for the file in the same dialog as Save, starting with pszSuggested. Empty when the
 * user left it without a name. */
std::string TableExport::AskFileName(QWidget* pwOwner, const QString& title,
                                     const char* pszSuggested) {
    FILEDLG fild;
    std::memset(&fild, 0, sizeof fild);
    fild.cbSize = sizeof fild;
    fild.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    QByteArray titleBytes = title.toLocal8Bit();
    fild.pszTitle = titleBytes.data();
    std::strcpy(fild.szFullFile, pszSuggested);
    WinFileDlg(HWND_DESKTOP, pwOwner ? PmHwndFromWidget(pwOwner) : NULLHANDLE, &fild);
    return fild.lReturn == DID_OK ? std::string(fild.szFullFile) : std::string();
}

QString TableExport::RowText(const RowTexts& row) {
    QString text;
    AppendLine(text, row.data(), static_cast<qsizetype>(row.size()), ShownNumberFormat());
    return text;
}

QString TableExport::TableText(const TitledRows& rows) {
    return TableText(FiveColumns(rows));
}

QString TableExport::TableText(const ColumnRows& rows) {
    QString text;
    const QStringList titles = rows.Titles();
    const qsizetype cColumns = titles.size();
    text += titles.join(QLatin1Char('\t'));
    text += QLatin1Char('\n');
    const NUMBERFORMAT nf = ShownNumberFormat();
    rows.ForEachRow([&text, cColumns, &nf](const char* const* apszText) {
        AppendLine(text, apszText, cColumns, nf);
        return true;
    });
    return text;
}

std::string TableExport::CsvBytes(const TitledRows& rows) {
    return CsvBytes(FiveColumns(rows));
}

std::string TableExport::CsvBytes(const ColumnRows& rows) {
    std::string out;
    /* The records' titles, as tamrix-calc's: the rows' titles may be shown translated. */
    const char* apszTitle[5];
    for (unsigned i = 0; i < 5; ++i) {
        apszTitle[i] = TamrixStringText(IDS_COLTITLE_FIRST + i);
    }
    /* The columns after the table's five are a plan's, titled as tamrix-calc titles them. */
    const qsizetype cColumns = std::max<qsizetype>(rows.Titles().size(), 5);
    if (cColumns > 5) {
        AppendPlanCsvTitles(out, apszTitle);
    } else {
        AppendCsvTitles(out, apszTitle);
    }
    rows.ForEachRow([&out, cColumns](const char* const* apszText) {
        AppendCsvRow(out, apszText[0], apszText[1], apszText[2], apszText[3], apszText[4]);
        for (qsizetype i = 5; i < cColumns; ++i) {
            out.back() = ','; /* the LF: the next column goes before it */
            AppendCsvField(out, apszText[i]);
            out += '\n';
        }
        return true;
    });
    return out;
}

void TableExport::CopyTable(const ScheduleView& view) {
    QGuiApplication::clipboard()->setText(TableText(ViewRows(view)));
}

void TableExport::CopyRow(const ScheduleView& view) {
    SCHEDULEROW row;
    if (view.SelectedRow(&row)) {
        QGuiApplication::clipboard()->setText(RowText(TextsOf(row)));
    }
}

void TableExport::ExportCsv(const ScheduleView& view, APPDATA* pad) {
    const std::string file =
        AskFileName(view.Window(), QApplication::tr("Export CSV"), "schedule.csv");
    if (file.empty()) {
        return;
    }
    const std::string bytes = CsvBytes(ViewRows(view));
    ReportSaveOutcome(pad, WriteFileReplacing(file.c_str(), bytes.data(), bytes.size()));
}

void TableExport::ExportPdf(const ScheduleView& view, APPDATA* pad) {
    /* The table's rows as the view gives them, taken before the file is asked for. */
    std::vector<SCHEDULEROW> aRows;
    aRows.reserve(static_cast<std::size_t>(std::max(0, view.RowCount())));
    view.ForEachRow([&aRows](const SCHEDULEROW& row) {
        aRows.push_back(row);
        return true;
    });
    SNAPSHOTCURSOR cur = {&aRows, 0};
    ExportRowsPdf(pad, view.Window(), view.Window(), static_cast<int>(aRows.size()),
                  NextSnapshotRow, &cur);
}

void TableExport::ExportRowsPdf(APPDATA* pad, QWidget* pwMain, QWidget* pwOwner, int cRows,
                                PFNNEXTPRINTROW pfnNext, PVOID pSource) {
    ExportRowsPdf(pad, pwMain, pwOwner, cRows, pfnNext, pSource, nullptr, 0);
}

void TableExport::ExportRowsPdf(APPDATA* pad, QWidget* pwMain, QWidget* pwOwner, int cRows,
                                PFNNEXTPRINTROW pfnNext, PVOID pSource, const PCSZ* apszMoreTitle,
                                int cMore) {
    const std::string file = AskFileName(pwMain, QApplication::tr("Export PDF"), "schedule.pdf");
    if (file.empty()) {
        return;
    }
    QProgressDialog dialog(QApplication::tr("Page 0"), QApplication::tr("Cancel"), 0,
                           cRows > 0 ? cRows : 1, pwOwner);
    dialog.setWindowTitle(QApplication::tr("Exporting PDF"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(200);
    dialog.setAutoReset(false);
    PDFPROGRESS progress{&dialog, {}};
    progress.sinceUpdate.start();
    const ULONG ulResult = WriteColumnsPdf(pad, file.c_str(), apszMoreTitle, cMore, pfnNext,
                                           pSource, ReportPdfProgress, &progress);
    dialog.close();
    switch (ulResult) {
    case PDF_NOOPEN:
        ReportSaveOutcome(pad, SAVE_NOOPEN);
        break;
    case PDF_FAILED:
        ReportSaveOutcome(pad, SAVE_NOWRITE);
        break;
    default:
        break;
    }
}

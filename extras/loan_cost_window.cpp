/* loan_cost_window.cpp: the "Loan Cost" window, a display of the loan's cost page. */
#include "extras/loan_cost_window.h"

#include "extras/table_export.h"
#include "extras/window_place.h"
#include "output/save_schedule.h"
#include "output/shown_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<LoanCostWindow>& OpenWindow() {
    static QPointer<LoanCostWindow> p;
    return p;
}

} // namespace

LoanCostWindow* LoanCostWindow::ShowFor(const ScheduleView& view, APPDATA* pad) {
    QPointer<LoanCostWindow>& p = OpenWindow();
    const bool fNew = !p;
    if (fNew) {
        p = new LoanCostWindow(view, pad, view.Window());
    }
    ShowBesideWindow(p, view.Window(), fNew);
    return p;
}

LoanCostWindow::LoanCostWindow(const ScheduleView& view, APPDATA* pad, QWidget* pwMain)
    : QWidget(pwMain, Qt::Window), m_view(view), m_pad(pad),
      m_page(LoanCostPage::Compose(nullptr, nullptr, NUMBERFORMAT_C)), m_pLoan(new QLabel(this)),
      m_pProjected(new QTableWidget(0, LOANCOST_COLUMNS, this)), m_apClosingLabel(),
      m_apClosingValue(), m_apComparisonLabel(), m_apComparisonValue(),
      m_pExport(new QPushButton(tr("Export PD&F..."), this)), m_pUpdate(new QTimer(this)) {
    setWindowTitle(LoanCostPage::Title());
    setAttribute(Qt::WA_DeleteOnClose);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    m_pLoan->setWordWrap(true);
    m_pLoan->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pLoan->setAccessibleName(tr("Loan"));

    /* The projected payments: one line a span, read by a screen reader with its titles. */
    auto* pProjectedBox = new QGroupBox(LoanCostPage::ProjectedTitle(), this);
    m_pProjected->setAccessibleName(tr("Projected payments"));
    m_pProjected->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pProjected->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pProjected->verticalHeader()->hide();
    m_pProjected->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pProjected->horizontalHeader()->setStretchLastSection(true);
    m_pProjected->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* pProjectedLayout = new QVBoxLayout(pProjectedBox);
    pProjectedLayout->addWidget(m_pProjected);

    /* The costs at closing beside the comparisons. */
    auto* pParts = new QHBoxLayout;
    pParts->addWidget(BuildLines(LoanCostPage::ClosingTitle(), m_apClosingLabel.data(),
                                 m_apClosingValue.data(), cClosingLines),
                      0, Qt::AlignTop);
    pParts->addWidget(BuildLines(LoanCostPage::ComparisonsTitle(), m_apComparisonLabel.data(),
                                 m_apComparisonValue.data(), cComparisonLines),
                      0, Qt::AlignTop);

    connect(m_pExport, &QPushButton::clicked, this, &LoanCostWindow::ExportPdf);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(m_pExport);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pLoan);
    pLayout->addWidget(pProjectedBox);
    pLayout->addLayout(pParts);
    pLayout->addStretch(1);
    pLayout->addLayout(pButtons);

    /* Updated once the Compute has returned, so that the dialog answers first. */
    m_pUpdate->setSingleShot(true);
    m_pUpdate->setInterval(0);
    connect(m_pUpdate, &QTimer::timeout, this, &LoanCostWindow::Update);
    m_view.FollowComputes(this, [this] { m_pUpdate->start(); });
    Update();
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

/* A part of the page: a titled box of names and their values, the value named for a screen
 * reader by its name. */
QGroupBox* LoanCostWindow::BuildLines(const QString& strTitle, QLabel** apLabel, QLabel** apValue,
                                      int cLines) {
    auto* pBox = new QGroupBox(strTitle, this);
    auto* pGrid = new QGridLayout(pBox);
    pGrid->setHorizontalSpacing(2 * fontMetrics().averageCharWidth());
    for (int i = 0; i < cLines; ++i) {
        apLabel[i] = new QLabel(pBox);
        apValue[i] = new QLabel(pBox);
        apValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        apValue[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pGrid->addWidget(apLabel[i], i, 0);
        pGrid->addWidget(apValue[i], i, 1);
    }
    pGrid->setColumnStretch(1, 1);
    return pBox;
}

void LoanCostWindow::Update() {
    m_pUpdate->stop();
    PLANLOAN loan = {};
    LOANCOSTS costs;
    double dBase = 0.0;
    const bool fLoan = m_view.ComputedLoan(&loan) && m_view.ComputedCosts(&costs, &dBase);
    LOANCOSTFIGURES fig = {};
    if (fLoan) {
        fig = ComputeLoanCostFigures(loan, costs, dBase);
    }
    m_page =
        LoanCostPage::Compose(fLoan ? &loan : nullptr, fLoan ? &fig : nullptr, ShownNumberFormat());
    ShowPage();
}

void LoanCostWindow::ShowPage() {
    m_pLoan->setText(m_page.strLoan);
    const auto show = [](const LOANCOSTLINE& line, QLabel* pLabel, QLabel* pValue) {
        pLabel->setText(line.strLabel);
        pValue->setText(line.strValue);
        /* Read as "Cash to close, 50000.00": the value is what the name describes. */
        pValue->setAccessibleName(line.strLabel);
        pValue->setAccessibleDescription(line.strValue);
    };
    for (int i = 0; i < cClosingLines; ++i) {
        show(m_page.aClosing[i], m_apClosingLabel[i], m_apClosingValue[i]);
    }
    for (int i = 0; i < cComparisonLines; ++i) {
        show(m_page.aComparisons[i], m_apComparisonLabel[i], m_apComparisonValue[i]);
    }

    m_pProjected->setHorizontalHeaderLabels(m_page.astrProjectedTitles);
    m_pProjected->setRowCount(static_cast<int>(m_page.aProjected.size()));
    for (int iRow = 0; iRow < m_pProjected->rowCount(); ++iRow) {
        const auto& astr = m_page.aProjected[static_cast<std::size_t>(iRow)];
        for (int iCol = 0; iCol < LOANCOST_COLUMNS; ++iCol) {
            auto* pItem = new QTableWidgetItem(astr[static_cast<std::size_t>(iCol)]);
            pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            pItem->setTextAlignment((iCol == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                                    Qt::AlignVCenter);
            m_pProjected->setItem(iRow, iCol, pItem);
        }
    }
    FitProjected();
    m_pExport->setEnabled(m_page.fFigures);
}

/* The projected payments whole, with no scroll bar: they are a few lines, and the table is as
 * tall as they are (the room left goes below the figures). Its size follows the texts in the
 * window's font, so the window's minimum holds them at any font size. */
void LoanCostWindow::FitProjected() {
    /* Each column as wide as its title and its widest text with the air of two average
     * characters, measured here: the view's own measure reads only the lines it shows. */
    m_pProjected->ensurePolished();
    QHeaderView* pHeader = m_pProjected->horizontalHeader();
    pHeader->ensurePolished();
    const QFontMetrics fm = m_pProjected->fontMetrics();
    const int cFrame = 2 * m_pProjected->frameWidth();
    int cx = cFrame;
    for (int iCol = 0; iCol < m_pProjected->columnCount(); ++iCol) {
        int cxColumn = pHeader->sectionSizeHint(iCol);
        for (int iRow = 0; iRow < m_pProjected->rowCount(); ++iRow) {
            const QTableWidgetItem* pItem = m_pProjected->item(iRow, iCol);
            if (pItem != nullptr) {
                cxColumn = std::max(cxColumn, fm.horizontalAdvance(pItem->text()) +
                                                  2 * fm.averageCharWidth());
            }
        }
        m_pProjected->setColumnWidth(iCol, cxColumn);
        cx += cxColumn;
    }
    m_pProjected->resizeRowsToContents();
    /* Without a loan, room for the usual loan's two lines, so that the first Compute seldom
     * moves the window's parts. */
    int cyRows = 0;
    for (int iRow = 0; iRow < m_pProjected->rowCount(); ++iRow) {
        cyRows += m_pProjected->rowHeight(iRow);
    }
    if (m_pProjected->rowCount() == 0) {
        cyRows = 2 * m_pProjected->verticalHeader()->defaultSectionSize();
    }
    const int cy = cFrame + m_pProjected->horizontalHeader()->sizeHint().height() + cyRows;
    m_pProjected->setMinimumWidth(cx);
    m_pProjected->setFixedHeight(cy);
}

void LoanCostWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* pPdf = menu.addAction(tr("Export &PDF..."));
    pPdf->setEnabled(m_page.fFigures);
    if (menu.exec(e->globalPos()) == pPdf) {
        ExportPdf();
    }
}

void LoanCostWindow::ExportPdf() {
    if (!m_page.fFigures) {
        return;
    }
    const std::string file =
        TableExport::AskFileName(m_view.Window(), QApplication::tr("Export PDF"), "loancost.pdf");
    if (!file.empty()) {
        ExportPdfTo(file);
    }
}

bool LoanCostWindow::ExportPdfTo(const std::string& file) {
    const QByteArray bytes = LoanCostPage::PdfBytes(m_page);
    if (bytes.isEmpty()) {
        return ReportSaveOutcome(m_pad, SAVE_NOWRITE) != 0;
    }
    return ReportSaveOutcome(m_pad, WriteFileReplacing(file.c_str(), bytes.constData(),
                                                       static_cast<std::size_t>(bytes.size()))) !=
           0;
}

/* chart_window.cpp: the "Loan Chart" window. */
#include "extras/chart_window.h"

#include "extras/what_if_plan.h"
#include "extras/window_place.h"

#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<ChartWindow>& OpenWindow() {
    static QPointer<ChartWindow> p;
    return p;
}

/* Rows calc made, under the table's titles. */
class MadeRows : public TitledRows {
  public:
    MadeRows(const std::vector<PLANROW>& aRows, QStringList titles)
        : m_aRows(aRows), m_titles(std::move(titles)) {}
    QStringList Titles() const override { return m_titles; }
    bool ForEachRow(const std::function<bool(const RowTexts&)>& fn) const override {
        for (const PLANROW& row : m_aRows) {
            if (!fn({row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                     row.szTotalInterest})) {
                return false;
            }
        }
        return true;
    }

  private:
    const std::vector<PLANROW>& m_aRows;
    QStringList m_titles;
};

} // namespace

ChartWindow::ChartWindow(const TableRows& source, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(source), m_pChart(new ScheduleChart(this)),
      m_pRefresh(new QTimer(this)) {
    setWindowTitle(tr("Loan Chart"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pChart);
    resize(720, 480);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    /* A Compute removes every row and inserts the new ones: redraw once, after both. */
    m_pRefresh->setSingleShot(true);
    m_pRefresh->setInterval(0);
    connect(m_pRefresh, &QTimer::timeout, this, &ChartWindow::Refresh);
    m_source.FollowRows(this, [this] { m_pRefresh->start(); });
    Refresh();
}

void ChartWindow::Refresh() {
    /* The loan of the last Compute, made again by calc: the same rows as the table's. */
    std::vector<PLANROW> aRows;
    if (const APPDATA* pad = m_source.AppData(); pad && pad->loanComputed.fValid) {
        PlanRows(PlanForLoan(pad->loanComputed, WHATIFPLAN{}), pad->szMonth, &aRows);
    }
    m_pChart->SetRows(MadeRows(aRows, m_source.Titles()), m_source.MonthNames());
}

ChartWindow* ChartWindow::ShowFor(const TableRows& source) {
    QPointer<ChartWindow>& p = OpenWindow();
    const bool fNew = !p;
    if (fNew) {
        p = new ChartWindow(source, source.Window());
    }
    ShowBesideWindow(p, source.Window(), fNew);
    return p;
}

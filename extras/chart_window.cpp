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

ChartWindow::ChartWindow(const ScheduleView& view, QWidget* parent)
    : QWidget(parent, Qt::Window), m_view(view), m_pChart(new ScheduleChart(this)),
      m_pRefresh(new QTimer(this)) {
    setWindowTitle(tr("Loan Chart"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pChart);
    resize(720, 480);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    /* Redrawn once the Compute has returned, so that the dialog answers first. */
    m_pRefresh->setSingleShot(true);
    m_pRefresh->setInterval(0);
    connect(m_pRefresh, &QTimer::timeout, this, &ChartWindow::Refresh);
    m_view.FollowComputes(this, [this] { m_pRefresh->start(); });
    Refresh();
}

void ChartWindow::Refresh() {
    /* The loan of the last Compute, made again by calc: the same rows as the table's. */
    std::vector<PLANROW> aRows;
    PLANLOAN loan;
    if (m_view.ComputedLoan(&loan)) {
        PlanRows(PlanForLoan(loan, WHATIFPLAN{}), m_view.MonthNames(), &aRows);
    }
    QStringList months;
    for (int i = 0; i < 12; ++i) {
        months << QString::fromLatin1(m_view.MonthNames()[i]);
    }
    m_pChart->SetRows(MadeRows(aRows, m_view.ColumnTitles()), months);
}

ChartWindow* ChartWindow::ShowFor(const ScheduleView& view) {
    QPointer<ChartWindow>& p = OpenWindow();
    const bool fNew = !p;
    if (fNew) {
        p = new ChartWindow(view, view.Window());
    }
    ShowBesideWindow(p, view.Window(), fNew);
    return p;
}

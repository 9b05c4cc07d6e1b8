/* chart_window.cpp: the "Loan Chart" window. */
#include "extras/chart_window.h"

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
    /* The loan of the last Compute and the table's rows of it. */
    PLANLOAN loan;
    const bool fLoan = m_view.ComputedLoan(&loan);
    m_pChart->SetLoan(fLoan ? &loan : nullptr, ViewRows(m_view), m_view.MonthNames());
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

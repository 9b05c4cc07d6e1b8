/* chart_window.cpp: the "Loan Chart" window. */
#include "extras/chart_window.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<ChartWindow>& openWindow() {
    static QPointer<ChartWindow> p;
    return p;
}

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
    connect(m_pRefresh, &QTimer::timeout, this, &ChartWindow::refresh);
    if (QAbstractItemModel* pModel = m_source.model()) {
        const auto later = [this] { m_pRefresh->start(); };
        connect(pModel, &QAbstractItemModel::rowsInserted, this, later);
        connect(pModel, &QAbstractItemModel::rowsRemoved, this, later);
        connect(pModel, &QAbstractItemModel::modelReset, this, later);
    }
    refresh();
}

void ChartWindow::refresh() {
    m_pChart->setRows(m_source, m_source.monthNames());
}

ChartWindow* ChartWindow::showFor(const TableRows& source) {
    QPointer<ChartWindow>& p = openWindow();
    if (!p)
        p = new ChartWindow(source, source.window());
    p->show();
    p->raise();
    p->activateWindow();
    return p;
}

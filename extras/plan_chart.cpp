/* plan_chart.cpp: the balance and interest lines of a loan and its plans. */
#include "extras/plan_chart.h"

#include "extras/chart_axes.h"
#include "calc/loan_dates.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

/* One colour per loan, the same for its two lines; the interest line is dashed. */
const QColor aclrLoan[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                           QColor(0x2c, 0xa0, 0x2c), QColor(0x94, 0x67, 0xbd)};

/* Enough points for any screen's width; more only cost drawing time. */
const std::size_t cMaxPoints = 2000;

/* A row's date as the chart's x (ChartDayX): the first of its month for monthly terms, the
 * row's own day for rows dated by day. */
qreal RowX(const PLANPAYMENT& pay, int cOffsetSeconds) {
    return ChartDayX(QDate(pay.usYear, static_cast<int>(pay.uMonth), pay.ucDay), cOffsetSeconds);
}

/* The date a period before loan's first row, by calc's dates of its rows, as the chart's x. */
qreal OpeningX(const PLANLOAN& loan, int cOffsetSeconds) {
    const LOANDATE date =
        LoanRowDate(loan.ucStartMonth, loan.usStartYear, loan.ucStartDay, 0, loan.terms);
    return ChartDayX(QDate(date.usYear, date.ucMonth, date.ucDay), cOffsetSeconds);
}

} // namespace

PlanChart::PlanChart(QWidget* pParent)
    : QWidget(pParent), m_pChart(new QChart), m_pView(new QChartView(m_pChart, this)),
      m_pAxisX(new QDateTimeAxis(m_pChart)), m_pAxisY(new QValueAxis(m_pChart)) {
    SetUpChartAxes(m_pChart, m_pAxisX, m_pAxisY);
    m_pView->setRenderHint(QPainter::Antialiasing);
    m_pView->setAccessibleName(tr("Chart of the loan and its plans"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pView);
}

QSize PlanChart::minimumSizeHint() const {
    const int cFrame = 2 * m_pView->frameWidth();
    return (ChartTextsMinimum(m_pChart, m_pAxisX, m_pAxisY) + QSize(cFrame, cFrame))
        .expandedTo(QSize(320, 240));
}

void PlanChart::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LanguageChange) {
        updateGeometry();
    }
}

void PlanChart::SetLoans(const PLANLOAN* ploan, const std::vector<CHARTLOAN>& aLoans) {
    m_pChart->removeAllSeries();
    QStringList lines;
    qreal xFirst = 0;
    qreal xLast = 0;
    double dMax = 0;
    bool fAny = false;
    const int cOffsetSeconds = ChartLocalOffset();
    for (std::size_t iLoan = 0; iLoan < aLoans.size(); ++iLoan) {
        const CHARTLOAN& loan = aLoans[iLoan];
        const std::vector<PLANPAYMENT>& aRows = *loan.paRows;
        if (ploan == nullptr || aRows.empty()) {
            continue;
        }
        auto* pRemaining = new QLineSeries(m_pChart);
        auto* pInterest = new QLineSeries(m_pChart);
        const QColor& clr = aclrLoan[iLoan % std::size(aclrLoan)];
        pRemaining->setPen(QPen(clr, 2));
        pInterest->setPen(QPen(clr, 2, Qt::DashLine));
        pRemaining->setName(tr("%1: remaining").arg(loan.strName));
        pInterest->setName(tr("%1: interest paid").arg(loan.strName));
        QList<QPointF> aptRemaining;
        QList<QPointF> aptInterest;
        const std::size_t cStep = (aRows.size() + cMaxPoints - 1) / cMaxPoints;
        for (std::size_t i = 0; i < aRows.size(); i += cStep) {
            /* The last row always, so that every line ends where its loan does. */
            const std::size_t iRow = i + cStep >= aRows.size() ? aRows.size() - 1 : i;
            const qreal x = RowX(aRows[iRow], cOffsetSeconds);
            const double dRemaining = aRows[iRow].dRemaining;
            const double dInterest = aRows[iRow].dTotalInterest;
            aptRemaining.append(QPointF(x, dRemaining));
            aptInterest.append(QPointF(x, dInterest));
            dMax = std::max({dMax, dRemaining, dInterest});
            if (!fAny || x < xFirst) {
                xFirst = x;
            }
            xLast = fAny ? std::max(xLast, x) : x;
            fAny = true;
        }
        /* The balance before the first payment: the principal, a period before it. */
        const double dFirstBalance = ploan->dPrincipal;
        const qreal xStart = OpeningX(*ploan, cOffsetSeconds);
        aptRemaining.prepend(QPointF(xStart, dFirstBalance));
        aptInterest.prepend(QPointF(xStart, 0));
        xFirst = std::min(xFirst, xStart);
        dMax = std::max(dMax, dFirstBalance);
        pRemaining->replace(aptRemaining);
        pInterest->replace(aptInterest);
        for (QLineSeries* pSeries : {pRemaining, pInterest}) {
            lines << pSeries->name();
            m_pChart->addSeries(pSeries);
            pSeries->attachAxis(m_pAxisX);
            pSeries->attachAxis(m_pAxisY);
        }
    }
    /* A screen reader cannot see the lines: it hears which there are. */
    m_pView->setAccessibleDescription(lines.join(QStringLiteral("; ")));
    FitChartAxes(m_pAxisX, m_pAxisY, fAny, xFirst, xLast, dMax);
    updateGeometry(); /* the lines' names and the years' ticks may have changed */
}

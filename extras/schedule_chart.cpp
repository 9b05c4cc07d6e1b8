/* schedule_chart.cpp: the shape of a loan, drawn from the rows of its schedule. */
#include "extras/schedule_chart.h"

#include "base/saved_file.h"
#include "calc/loan_dates.h"
#include "calc/locale_number.h"
#include "output/shown_text.h"
#include "extras/chart_axes.h"
#include "extras/what_if_plan.h"

#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QDateTimeAxis>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

/* The date calc gives row ulRow of loan (its month's first day for monthly terms), as the
 * chart's x (ChartDayX). */
qreal RowX(const PLANLOAN& loan, uint32_t ulRow, int cOffsetSeconds) {
    // Rows count from 1 here: calc takes row 0 as the date a period before the first payment,
    // where PlanChart opens its lines.
    const LOANDATE date =
        LoanRowDate(loan.ucStartMonth, loan.usStartYear, loan.ucStartDay, ulRow, loan.terms);
    return ChartDayX(QDate(date.usYear, date.ucMonth, date.ucDay), cOffsetSeconds);
}

/* A row's amount: the C form the table's records hold ("1234.56", "1.234568e+30"). */
double AmountOf(const char* pszText) {
    // strtod takes the plain and the exponent form alike, and gives 0 for a text that does not
    // begin with a number.
    return std::strtod(pszText, nullptr);
}

/* An amount as the window shows it: the desktop's separators and grouping. */
QString AmountText(double dAmount) {
    return QString::fromStdString(FormatLocaleAmount(dAmount, ShownNumberFormat(), true));
}

} // namespace

// The three series and both axes are made once and stay for the chart's life; SetLoan only
// replaces their points and refits the axes.
ScheduleChart::ScheduleChart(QWidget* parent)
    : QWidget(parent), m_pChart(new QChart), m_pView(new QChartView(m_pChart, this)),
      m_pRemaining(new QLineSeries(m_pChart)), m_pPrincipalPaid(new QLineSeries(m_pChart)),
      m_pInterestPaid(new QLineSeries(m_pChart)), m_pAxisX(new QDateTimeAxis(m_pChart)),
      m_pAxisY(new QValueAxis(m_pChart)), m_pTotals(new QLabel(this)) {
    m_pRemaining->setName(tr("Remaining principal"));
    m_pPrincipalPaid->setName(tr("Principal paid"));
    m_pInterestPaid->setName(tr("Interest paid"));
    for (QLineSeries* pSeries : {m_pRemaining, m_pPrincipalPaid, m_pInterestPaid}) {
        m_pChart->addSeries(pSeries);
    }

    SetUpChartAxes(m_pChart, m_pAxisX, m_pAxisY);
    // A series can be attached only to an axis of its own chart, so this waits until the series
    // are added and the axes set up.
    for (QLineSeries* pSeries : {m_pRemaining, m_pPrincipalPaid, m_pInterestPaid}) {
        pSeries->attachAxis(m_pAxisX);
        pSeries->attachAxis(m_pAxisY);
    }
    m_pView->setRenderHint(QPainter::Antialiasing);
    /* The chart's scene would take the right click for itself. */
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pt) { ShowSaveMenu(m_pView->mapToGlobal(pt)); });

    m_pTotals->setAlignment(Qt::AlignCenter);
    m_pTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* pLayout = new QVBoxLayout(this);
    // The stretch of 1 gives the chart all spare height; the totals line keeps its own.
    pLayout->addWidget(m_pView, 1);
    pLayout->addWidget(m_pTotals);
}

// Takes, for width and height apart, the largest of the layout's minimum, 480 x 320 and what the
// chart's texts need. If the texts need 500, the frame 2 and the margins 18 across, the width is
// 520, not 480.
QSize ScheduleChart::minimumSizeHint() const {
    /* The layout's minimum holds the totals line whole. */
    QSize size = QWidget::minimumSizeHint().expandedTo(QSize(480, 320));
    /* The chart's own texts, in the view's frame, above the totals line. */
    const QSize sizeChart = ChartTextsMinimum(m_pChart, m_pAxisX, m_pAxisY);
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    const int cFrame = 2 * m_pView->frameWidth();
    size.setWidth(
        std::max(size.width(), sizeChart.width() + cFrame + margins.left() + margins.right()));
    // The totals line is stacked under the chart, so it adds to the height but not to the width.
    const int cyTotals = m_pTotals->sizeHint().height() + layout()->spacing();
    size.setHeight(std::max(size.height(), sizeChart.height() + cFrame + cyTotals + margins.top() +
                                               margins.bottom()));
    return size;
}

void ScheduleChart::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LanguageChange) {
        // Layouts keep the size hints they have read; without this the old minimum would stay in
        // force after the texts change size.
        updateGeometry();
    }
}

// Replaces whatever was shown before. A null ploan, or a loan calc does not sum up as ok, leaves
// the three lists empty, which clears the lines and the totals. rows must be the schedule of
// *ploan, since the dates are figured from the loan and only the amounts are read from the rows.
void ScheduleChart::SetLoan(const PLANLOAN* ploan, const TitledRows& rows,
                            const char (*aszMonth)[4]) {
    QList<QPointF> aRemaining;
    QList<QPointF> aPrincipalPaid;
    QList<QPointF> aInterestPaid;
    PLANSUMMARY sum = {};
    double dMax = 0;
    if (ploan) {
        // An empty plan changes nothing, so these are the totals of the loan as computed.
        sum = SummarizeLoan(PlanForLoan(*ploan, WHATIFPLAN{}));
    }
    // The null test has to come first: without a loan sum is merely zeroed and its outcome tells
    // nothing.
    if (ploan && sum.outcome == PlanOutcome::ok) {
        const int cOffsetSeconds = ChartLocalOffset();
        uint32_t ulRow = 0;
        rows.ForEachRow([&](const RowTexts& texts) {
            const qreal x = RowX(*ploan, ++ulRow, cOffsetSeconds);
            const double dRemaining = AmountOf(texts[3]);
            const double dTotalInterest = AmountOf(texts[4]);
            /* What the rows have repaid of the principal: all of it less what is owed. */
            const double dPrincipalPaid = ploan->dPrincipal - dRemaining;
            // With a principal of 200000 and 150000 still owed, the point for principal paid is
            // 50000.
            aRemaining.append(QPointF(x, dRemaining));
            aPrincipalPaid.append(QPointF(x, dPrincipalPaid));
            aInterestPaid.append(QPointF(x, dTotalInterest));
            dMax = std::max({dMax, dRemaining, dPrincipalPaid, dTotalInterest});
            return true;
        });
    }
    // Done for empty lists too, so that an earlier loan's lines go away. One replace per series
    // also redraws once, not for each point.
    m_pRemaining->replace(aRemaining);
    m_pPrincipalPaid->replace(aPrincipalPaid);
    m_pInterestPaid->replace(aInterestPaid);

    // Rows come in date order, so the first and last points bound the x axis.
    const bool fAny = !aRemaining.isEmpty();
    FitChartAxes(m_pAxisX, m_pAxisY, fAny, fAny ? aRemaining.first().x() : 0,
                 fAny ? aRemaining.last().x() : 0, dMax);
    updateGeometry(); /* the years' ticks may have changed */
    // Past this return there is at least one point, which means that ploan is not null and sum is
    // valid; the code below relies on both.
    if (!fAny) {
        m_pTotals->clear();
        return;
    }
    char szLastDate[12];
    FormatLoanDate({sum.usLastYear, static_cast<uint8_t>(sum.uLastMonth), sum.ucLastDay}, aszMonth,
                   ploan->terms, szLastDate);
    m_pTotals->setText(tr("Total of payments: %1   Total interest: %2   Last payment: %3")
                           .arg(AmountText(sum.dTotalPaid), AmountText(sum.dTotalInterest),
                                QString::fromStdString(ShownDate(szLastDate))));
}

QString ScheduleChart::TotalsText() const {
    return m_pTotals->text();
}

QImage ScheduleChart::ToImage() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    // QWidget::render is not const, hence the cast.
    const_cast<ScheduleChart*>(this)->render(&painter);
    return image;
}

namespace {

/* Writes fileName as a whole or not at all: write makes the picture under a temporary name in
 * the same folder, which then replaces fileName in one step. */
bool SaveReplacing(const QString& fileName, const std::function<bool(const QString&)>& write) {
    SavedFile file;
    if (!file.Create(QFile::encodeName(fileName).constData(), REPLACE_BY_NAME)) {
        return false;
    }
    // The picture goes to the temporary path; on failure it is discarded and a file already at
    // fileName stays as it was.
    if (!write(QFile::decodeName(QByteArray::fromStdString(file.WritePath())))) {
        file.Discard();
        return false;
    }
    return file.Commit();
}

} // namespace

bool ScheduleChart::SavePng(const QString& fileName) const {
    // The format is named because QImage would otherwise guess it from the suffix of the temporary
    // name.
    return SaveReplacing(
        fileName, [this](const QString& tempName) { return ToImage().save(tempName, "PNG"); });
}

bool ScheduleChart::SaveSvg(const QString& fileName) const {
    return SaveReplacing(fileName, [this](const QString& tempName) { return WriteSvg(tempName); });
}

bool ScheduleChart::WriteSvg(const QString& fileName) const {
    QSvgGenerator generator;
    generator.setFileName(fileName);
    // Size and view box are equal, so one SVG unit is one pixel of the widget. Both must be set
    // before painting begins.
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    generator.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    const_cast<ScheduleChart*>(this)->render(&painter);
    // The generator completes its file when painting ends, so end is called here, before
    // SaveReplacing commits the file.
    return painter.end();
}

// Right clicks that no child takes arrive here; those on the chart come through the view's signal.
void ScheduleChart::contextMenuEvent(QContextMenuEvent* e) {
    ShowSaveMenu(e->globalPos());
}

void ScheduleChart::ShowSaveMenu(const QPoint& ptGlobal) {
    QMenu menu(this);
    QAction* pPng = menu.addAction(tr("Save as P&NG..."));
    menu.addAction(tr("Save as S&VG..."));
    QAction* pChosen = menu.exec(ptGlobal);
    if (!pChosen) {
        return;
    }
    // Any choice but the PNG entry counts as SVG, so a third entry would need its own test here.
    const bool fPng = pChosen == pPng;
    const QString fileName = QFileDialog::getSaveFileName(
        this, fPng ? tr("Save Chart as PNG") : tr("Save Chart as SVG"),
        fPng ? QStringLiteral("chart.png") : QStringLiteral("chart.svg"),
        fPng ? tr("PNG images (*.png)") : tr("SVG images (*.svg)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    // The name is empty when the user cancels. The dialog itself asks before an existing file is
    // accepted.
    if (fileName.isEmpty()) {
        return;
    }
    if (!(fPng ? SavePng(fileName) : SaveSvg(fileName))) {
        QMessageBox::warning(this, tr("Error!"), tr("The chart could not be saved."));
    }
}

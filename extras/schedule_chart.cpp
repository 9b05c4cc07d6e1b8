/* schedule_chart.cpp: the shape of a loan, drawn from the rows of its schedule. */
#include "extras/schedule_chart.h"

#include "base/saved_file.h"
#include "extras/chart_axes.h"

#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QDateTimeAxis>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

/* The first of the row's month: the date text is a month abbreviation, a blank and the year.
 * A text that is not such a date gives an invalid date. */
QDate ParseRowDate(const char* pszDate, const QStringList& MonthNames) {
    const QString text = QString::fromLatin1(pszDate);
    const int iBlank = text.indexOf(QLatin1Char(' '));
    if (iBlank <= 0) {
        return {};
    }
    const int iMonth = MonthNames.indexOf(text.left(iBlank));
    bool fOk = false;
    const int iYear = text.mid(iBlank + 1).trimmed().toInt(&fOk);
    if (iMonth < 0 || !fOk) {
        return {};
    }
    return QDate(iYear, iMonth + 1, 1);
}

/* An amount text of the table ("%.2f"), read without the locale. */
double ParseAmount(const char* psz) {
    bool fOk = false;
    const double d = QByteArray(psz).toDouble(&fOk);
    return fOk ? d : 0.0;
}

/* Whole cents of an amount text, so that sums of many rows stay exact. */
long double AmountCents(const char* psz) {
    return std::round(static_cast<long double>(ParseAmount(psz)) * 100.0L);
}

QString FormatCents(long double ldCents) {
    return QString::number(static_cast<double>(ldCents / 100.0L), 'f', 2);
}

} // namespace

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
    pLayout->addWidget(m_pView, 1);
    pLayout->addWidget(m_pTotals);
    setMinimumSize(480, 320);
}

void ScheduleChart::SetRows(const TitledRows& rows, const QStringList& MonthNames) {
    QList<QPointF> aRemaining;
    QList<QPointF> aPrincipalPaid;
    QList<QPointF> aInterestPaid;
    long double ldPrincipalCents = 0;
    long double ldInterestCents = 0;
    double dMax = 0;
    QDate date;
    QString strLastDate;
    rows.ForEachRow([&](const RowTexts& row) {
        /* A date that cannot be read stands a month after the row before it. */
        const QDate dateRow = ParseRowDate(row[0], MonthNames);
        date =
            dateRow.isValid() ? dateRow : (date.isValid() ? date.addMonths(1) : QDate(1970, 1, 1));
        const qreal x = static_cast<qreal>(date.startOfDay(Qt::UTC).toMSecsSinceEpoch());
        ldPrincipalCents += AmountCents(row[1]);
        ldInterestCents = AmountCents(row[4]);
        const double dRemaining = ParseAmount(row[3]);
        const double dPrincipalPaid = static_cast<double>(ldPrincipalCents / 100.0L);
        const double dInterestPaid = static_cast<double>(ldInterestCents / 100.0L);
        aRemaining.append(QPointF(x, dRemaining));
        aPrincipalPaid.append(QPointF(x, dPrincipalPaid));
        aInterestPaid.append(QPointF(x, dInterestPaid));
        dMax = std::max({dMax, dRemaining, dPrincipalPaid, dInterestPaid});
        strLastDate = QString::fromLatin1(row[0]);
        return true;
    });
    m_pRemaining->replace(aRemaining);
    m_pPrincipalPaid->replace(aPrincipalPaid);
    m_pInterestPaid->replace(aInterestPaid);

    const bool fAny = !aRemaining.isEmpty();
    FitChartAxes(m_pAxisX, m_pAxisY, fAny, fAny ? aRemaining.first().x() : 0,
                 fAny ? aRemaining.last().x() : 0, dMax);
    if (!fAny) {
        m_pTotals->clear();
        return;
    }
    m_pTotals->setText(tr("Total of payments: %1   Total interest: %2   Last payment: %3")
                           .arg(FormatCents(ldPrincipalCents + ldInterestCents),
                                FormatCents(ldInterestCents), strLastDate));
}

QString ScheduleChart::TotalsText() const {
    return m_pTotals->text();
}

QImage ScheduleChart::ToImage() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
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
    if (!write(QFile::decodeName(QByteArray::fromStdString(file.WritePath())))) {
        file.Discard();
        return false;
    }
    return file.Commit();
}

} // namespace

bool ScheduleChart::SavePng(const QString& fileName) const {
    return SaveReplacing(
        fileName, [this](const QString& tempName) { return ToImage().save(tempName, "PNG"); });
}

bool ScheduleChart::SaveSvg(const QString& fileName) const {
    return SaveReplacing(fileName, [this](const QString& tempName) { return WriteSvg(tempName); });
}

bool ScheduleChart::WriteSvg(const QString& fileName) const {
    QSvgGenerator generator;
    generator.setFileName(fileName);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    generator.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    const_cast<ScheduleChart*>(this)->render(&painter);
    return painter.end();
}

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
    const bool fPng = pChosen == pPng;
    const QString fileName = QFileDialog::getSaveFileName(
        this, fPng ? tr("Save Chart as PNG") : tr("Save Chart as SVG"),
        fPng ? QStringLiteral("chart.png") : QStringLiteral("chart.svg"),
        fPng ? tr("PNG images (*.png)") : tr("SVG images (*.svg)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (fileName.isEmpty()) {
        return;
    }
    if (!(fPng ? SavePng(fileName) : SaveSvg(fileName))) {
        QMessageBox::warning(this, tr("Error!"), tr("The chart could not be saved."));
    }
}

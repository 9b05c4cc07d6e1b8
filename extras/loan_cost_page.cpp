/* loan_cost_page.cpp: the page of a loan's costs, its texts and its PDF. */
#include "extras/loan_cost_page.h"

#include "calc/locale_number.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cinttypes>
#include <cstdio>

// Turns a loan's computed figures into display texts, and those texts into HTML and a PDF. Compose
// fills a LOANCOSTPAGE with finished strings; PdfBytes later takes such a page through PageHtml
// and a QTextDocument, and formats no figure again. No state is kept between calls. The closing
// and comparison rows are reached by enum index, so the label lists in Compose must keep the order
// of LoanCostClosingLine and LoanCostComparisonLine.
QString LoanCostCentsText(int64_t llCents, const NUMBERFORMAT& nf) {
    /* The C form first, from the whole cents (no double on the way), then the desktop's. */
    const uint64_t ullAbs =
        llCents < 0 ? 0 - static_cast<uint64_t>(llCents) : static_cast<uint64_t>(llCents);
    // The longest text is a sign, 17 digits, the point, two digits and the terminator, 22 bytes in
    // all. The absolute value is taken in unsigned arithmetic because the lowest int64_t has no
    // positive counterpart.
    char sz[32];
    // The sign is written apart from the digits, since a quotient of 0 would lose it: -5 gives 0
    // and 5, written "-0.05".
    std::snprintf(sz, sizeof sz, "%s%" PRIu64 ".%02" PRIu64, llCents < 0 ? "-" : "", ullAbs / 100,
                  ullAbs % 100);
    return QString::fromStdString(LocaleNumberText(sz, nf, true));
}

QString LoanCostPercentText(double dPercent, const NUMBERFORMAT& nf) {
    // QByteArray::number writes a decimal point whatever the desktop's locale, the same C form
    // that the cents are handed over in; 6.4336 becomes "6.434".
    const QByteArray c = QByteArray::number(dPercent, 'f', 3);
    return LoanCostPage::tr("%1 %").arg(
        QString::fromStdString(LocaleNumberText(c.constData(), nf, false)));
}

QString LoanCostPage::Title() {
    return tr("Loan Cost");
}

QString LoanCostPage::ProjectedTitle() {
    return tr("Projected Payments");
}

QString LoanCostPage::ClosingTitle() {
    return tr("Costs at Closing");
}

QString LoanCostPage::ComparisonsTitle() {
    return tr("Comparisons");
}

// The labels are set before the early returns, so a page without figures still has every title and
// row name, with empty values.
LOANCOSTPAGE LoanCostPage::Compose(const PLANLOAN* ploan, const LOANCOSTFIGURES* pfig,
                                   const NUMBERFORMAT& nf) {
    LOANCOSTPAGE page;
    page.astrProjectedTitles = {tr("Payments"), tr("Principal and interest"),
                                tr("Mortgage insurance"), tr("Escrow"), tr("Total payment")};
    // Points of exactly 0 keep the name "Points". The value keeps its sign under either name, so
    // -125000 cents reads "Lender credit" and "-1,250.00" in English.
    const bool fCredit = pfig != nullptr && pfig->fOk && pfig->llPoints < 0;
    page.aClosing = {{{fCredit ? tr("Lender credit") : tr("Points"), {}},
                      {tr("Lender's fees"), {}},
                      {tr("Other costs"), {}},
                      {tr("Prepaid interest"), {}},
                      {tr("Up-front premium financed"), {}},
                      {tr("Closing costs"), {}},
                      {tr("Down payment"), {}},
                      {tr("Cash to close"), {}}}};
    page.aComparisons = {{{tr("Paid in 5 years"), {}},
                          {tr("Principal repaid in 5 years"), {}},
                          {tr("Annual percentage rate (US APR)"), {}},
                          {tr("APRC (EU annual percentage rate of charge)"), {}},
                          {tr("Total interest percentage"), {}},
                          {tr("Finance charge"), {}},
                          {tr("Amount financed"), {}},
                          {tr("Total of payments"), {}}}};
    // Set before any return because the struct gives it no initial value; the window enables its
    // PDF export by it.
    page.fFigures = ploan != nullptr && pfig != nullptr && pfig->fOk;
    // Must come before the test of fOk, which reads through pfig.
    if (ploan == nullptr || pfig == nullptr) {
        page.strLoan = tr("No loan yet: compute one in the main window.");
        return page;
    }
    if (!pfig->fOk) {
        page.strLoan = tr("This loan has no cost figures: in whole cents its payments do not "
                          "repay it, or no rate makes them equal the amount financed.");
        return page;
    }
    const auto money = [&nf](int64_t ll) { return LoanCostCentsText(ll, nf); };
    // Each arg call fills the lowest marker left, so the calls follow the numbers while a
    // translation may move the markers. The bare percent sign after %2 is plain text, and the rate
    // is inserted without one.
    page.strLoan = tr("Loan of %1 at %2 %: %3 payments of %4 (principal and interest).")
                       .arg(money(pfig->llPrincipal))
                       .arg(QString::fromStdString(FormatLocaleRate(ploan->dApr, nf)))
                       .arg(static_cast<qulonglong>(pfig->ulPayments))
                       .arg(QString::fromStdString(FormatLocaleAmount(ploan->dPayment, nf, true)));

    // A span of one payment shows just its number, "360", and a longer one its two ends, "1 to
    // 84". The cells follow the order of astrProjectedTitles.
    for (const LOANCOSTSPAN& span : pfig->aProjected) {
        const QString strFrom = QString::number(span.ulFrom);
        page.aProjected.push_back(
            {span.ulFrom == span.ulTo ? strFrom
                                      : tr("%1 to %2").arg(strFrom).arg(QString::number(span.ulTo)),
             money(span.llPrincipalInterest), money(span.llMortgageInsurance), money(span.llEscrow),
             money(span.llTotal)});
    }

    // Only the values are written from here on; the labels set above stay.
    page.aClosing[clPoints].strValue = money(pfig->llPoints);
    page.aClosing[clLenderFees].strValue = money(pfig->llLenderFees);
    page.aClosing[clOtherCosts].strValue = money(pfig->llOtherCosts);
    page.aClosing[clPrepaidInterest].strValue = money(pfig->llPrepaidInterest);
    page.aClosing[clUpfrontPremium].strValue = money(pfig->llUpfrontPremium);
    page.aClosing[clClosingCosts].strValue = money(pfig->llClosingCosts);
    page.aClosing[clDownPayment].strValue = money(pfig->llDownPayment);
    page.aClosing[clCashToClose].strValue = money(pfig->llCashToClose);

    page.aComparisons[cmInFiveYears].strValue = money(pfig->llInFiveYears);
    page.aComparisons[cmInFiveYearsPrincipal].strValue = money(pfig->llInFiveYearsPrincipal);
    page.aComparisons[cmApr].strValue = LoanCostPercentText(pfig->dDisclosedApr, nf);
    page.aComparisons[cmAprc].strValue = LoanCostPercentText(pfig->dAprc, nf);
    page.aComparisons[cmTotalInterestPercentage].strValue =
        LoanCostPercentText(pfig->dTotalInterestPercentage, nf);
    page.aComparisons[cmFinanceCharge].strValue = money(pfig->llFinanceCharge);
    page.aComparisons[cmAmountFinanced].strValue = money(pfig->llAmountFinanced);
    page.aComparisons[cmTotalOfPayments].strValue = money(pfig->llTotalOfPayments);
    return page;
}

namespace {

/* A part of the page: its title and a table of label and value. */
template <std::size_t N>
QString LinesHtml(const QString& strTitle, const std::array<LOANCOSTLINE, N>& aLines) {
    QString html =
        QStringLiteral("<h2>%1</h2><table cellpadding=\"3\">").arg(strTitle.toHtmlEscaped());
    for (const LOANCOSTLINE& line : aLines) {
        // Both texts go into one arg call, so a marker such as "%2" inside a label is not replaced
        // by the value. Escaping for HTML leaves percent signs alone.
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                    .arg(line.strLabel.toHtmlEscaped(), line.strValue.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

QString PageHtml(const LOANCOSTPAGE& page) {
    QString html = QStringLiteral("<h1>%1</h1><p>%2</p>")
                       .arg(LoanCostPage::Title().toHtmlEscaped(), page.strLoan.toHtmlEscaped());
    html +=
        QStringLiteral("<h2>%1</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>")
            .arg(LoanCostPage::ProjectedTitle().toHtmlEscaped());
    for (const QString& strTitle : page.astrProjectedTitles) {
        html += QStringLiteral("<th>%1</th>").arg(strTitle.toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    // With no spans the table is its title row alone.
    for (const auto& astr : page.aProjected) {
        html += QStringLiteral("<tr>");
        for (std::size_t i = 0; i < astr.size(); ++i) {
            // The first column holds the payment numbers and is set left; the amounts are set
            // right, as in the window's table.
            html += QStringLiteral("<td align=\"%1\">%2</td>")
                        .arg(i == 0 ? QStringLiteral("left") : QStringLiteral("right"),
                             astr[i].toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += LinesHtml(LoanCostPage::ClosingTitle(), page.aClosing);
    html += LinesHtml(LoanCostPage::ComparisonsTitle(), page.aComparisons);
    return html;
}

} // namespace

// Prints whatever page it is given, even one without figures; ExportPdf in the window tests
// fFigures first.
QByteArray LoanCostPage::PdfBytes(const LOANCOSTPAGE& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        // ExportPdfTo takes an empty result as a failed write.
        return {};
    }
    {
        // The writer holds a pointer to the buffer, so its block ends before the buffer is closed
        // and the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(Title());
        writer.setCreator(QStringLiteral("Tamrix"));
        // Only the US system gets Letter; the UK's imperial system is a separate value in QLocale
        // and gets A4.
        writer.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                         ? QPageSize::Letter
                                         : QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        QTextDocument doc;
        doc.setHtml(PageHtml(page));
        // Page size and margins are set before this call, because printing lays the text out on
        // the writer's page.
        doc.print(&writer);
    }
    buffer.close();
    return bytes;
}

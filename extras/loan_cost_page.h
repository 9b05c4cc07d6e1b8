/* loan_cost_page.h: the page of a loan's costs, as the Loan Cost window shows it and its PDF
 * prints it.
 *
 * What a lender's estimate puts on its first page, in the user's language and with the
 * desktop's numbers: the projected payments (one line for each span of payments whose parts
 * stay the same), the costs at closing with the cash to close, and the comparisons (what the
 * first five years cost, the US disclosed APR, the EU APRC, the total interest percentage,
 * the finance charge, the amount financed and the total of payments). The figures are
 * calc's (ComputeLoanCostFigures); this only writes them. The window and the PDF take the
 * same texts from here, so what is printed is what is shown.
 */
#ifndef TAMRIX_LOANCOSTPAGE_H
#define TAMRIX_LOANCOSTPAGE_H

#include "base/number_format.h"
#include "calc/loan_costs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

/* The columns of the projected payments. */
enum { LOANCOST_COLUMNS = 5 };

/* A figure and its name ("Cash to close", "6,434.00"). The value is empty when there is no
 * figure to show. */
struct LOANCOSTLINE {
    QString strLabel;
    QString strValue;
};

/* The lines of the costs at closing and of the comparisons, in the order shown. */
enum LoanCostClosingLine {
    clPoints, /* "Lender credit" when the points are below 0 */
    clLenderFees,
    clOtherCosts,
    clPrepaidInterest,
    clUpfrontPremium,
    clClosingCosts,
    clDownPayment,
    clCashToClose,
    cClosingLines
};
enum LoanCostComparisonLine {
    cmInFiveYears,
    cmInFiveYearsPrincipal,
    cmApr,
    cmAprc,
    cmTotalInterestPercentage,
    cmFinanceCharge,
    cmAmountFinanced,
    cmTotalOfPayments,
    cComparisonLines
};

struct LOANCOSTPAGE {
    bool fFigures;   /* false: before a Compute, or figures refused; strLoan says which */
    QString strLoan; /* the loan in one sentence, or why there are no figures */
    QStringList astrProjectedTitles; /* LOANCOST_COLUMNS titles */
    std::vector<std::array<QString, LOANCOST_COLUMNS>> aProjected;
    std::array<LOANCOSTLINE, cClosingLines> aClosing;
    std::array<LOANCOSTLINE, cComparisonLines> aComparisons;
};

class LoanCostPage {
    Q_DECLARE_TR_FUNCTIONS(LoanCostPage)
  public:
    /* The page of a loan: pfig the figures of ploan (either may be null: no loan computed
     * yet, or none given), numbers written as nf writes them. With pfig->fOk false the page
     * says that the figures were refused. Labels and titles are there in every case. */
    static LOANCOSTPAGE Compose(const PLANLOAN* ploan, const LOANCOSTFIGURES* pfig,
                                const NUMBERFORMAT& nf);

    /* The window's and the PDF's title. */
    static QString Title();
    /* The titles of the page's three parts. */
    static QString ProjectedTitle();
    static QString ClosingTitle();
    static QString ComparisonsTitle();

    /* The page as one PDF document (its own page size: Letter where the desktop measures in
     * US units, A4 elsewhere). Empty when Qt could not write it. */
    static QByteArray PdfBytes(const LOANCOSTPAGE& page);
};

/* Cents as nf writes an amount, grouped: -125000 gives "-1,250.00" in English. */
QString LoanCostCentsText(int64_t llCents, const NUMBERFORMAT& nf);

/* A percent with three decimals as nf writes it, with its sign: "6.434 %". */
QString LoanCostPercentText(double dPercent, const NUMBERFORMAT& nf);

#endif

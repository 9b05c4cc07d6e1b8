/* loan_costs_export.cpp: a home loan's costs and figures in the outputs (see
 * loan_costs_export.h).
 *
 * The schedule's one-row writers make the first five columns, so those bytes are the
 * schedule's by construction; the two columns of the costs are added behind them. */
#include "calc/loan_costs_export.h"

#include "calc/schedule_csv.h"
#include "calc/schedule_export.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

/* A CSV row of about 60 bytes, a JSON row of about 170: blocks of some 60 and 85 KB. */
constexpr std::size_t cCsvRowsPerBlock = 1024;
constexpr std::size_t cJsonRowsPerBlock = 512;

/* A percentage at full precision, as the loan's quantities are written, or null. */
void AppendJsonPercent(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    char achBuf[32];
    const std::to_chars_result res =
        std::to_chars(achBuf, achBuf + sizeof achBuf, d, std::chars_format::general, 17);
    out.append(achBuf, res.ptr);
}

void AppendJsonCents(std::string& out, const char* pszKeyText, int64_t llCents) {
    out.append(pszKeyText);
    AppendCentsText(out, llCents);
}

/* Takes source's rows cBlockRows at a time, appends each row with pfnAppend (which gets the
 * row's payment number, from 1) into one block text and hands each block to sink. fSeparate:
 * every row but the first has ",\n    " before it, and the first "\n    ". Returns whether any
 * row was handed on in *pfAnyRow. */
bool StreamCostBlocks(const FileSink& sink, const ScheduleRowSource& source, std::size_t cBlockRows,
                      const LOANCOSTFIGURES& figures,
                      void (*pfnAppend)(std::string&, const SCHEDULEROW&, int64_t, int64_t),
                      bool fSeparate, bool* pfAnyRow) {
    std::string strBlock;
    const SCHEDULEROW* aRows = nullptr;
    uint32_t ulRow = 0;
    *pfAnyRow = false;
    for (std::size_t cRows; (cRows = source(&aRows, cBlockRows)) != 0;) {
        strBlock.clear();
        for (std::size_t i = 0; i < cRows; ++i) {
            if (fSeparate) {
                strBlock.append(*pfAnyRow ? ",\n    " : "\n    ");
            }
            *pfAnyRow = true;
            int64_t llMi = 0;
            int64_t llEscrow = 0;
            LoanCostRowCharges(figures, ++ulRow, &llMi, &llEscrow);
            pfnAppend(strBlock, aRows[i], llMi, llEscrow);
        }
        if (!sink(strBlock.data(), strBlock.size())) {
            return false;
        }
    }
    return true;
}

void AppendCostCsvRow(std::string& out, const SCHEDULEROW& row, int64_t llMi, int64_t llEscrow) {
    AppendCsvRow(out, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                 row.szTotalInterest);
    out.back() = ','; /* the LF: the two columns go before it */
    AppendCentsText(out, llMi);
    out += ',';
    AppendCentsText(out, llEscrow);
    out += '\n';
}

void AppendCostJsonRow(std::string& out, const SCHEDULEROW& row, int64_t llMi, int64_t llEscrow) {
    AppendJsonRow(out, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                  row.szTotalInterest);
    out.pop_back(); /* the closing brace: the two members go before it */
    AppendJsonCents(out, ", \"mortgageInsurance\": ", llMi);
    AppendJsonCents(out, ", \"escrow\": ", llEscrow);
    out += '}';
}

void AppendSummaryLine(std::string& out, const char* pszLabel, const char* pszValue) {
    char sz[128];
    std::snprintf(sz, sizeof sz, "%-22s %15s\n", pszLabel, pszValue);
    out += sz;
}

void AppendSummaryCents(std::string& out, const char* pszLabel, int64_t llCents) {
    std::string str;
    AppendCentsText(str, llCents);
    AppendSummaryLine(out, pszLabel, str.c_str());
}

/* A percentage to four decimals, as the lenders' forms round an APR to three or less. */
void AppendSummaryPercent(std::string& out, const char* pszLabel, double d) {
    char sz[48];
    if (std::isfinite(d)) {
        std::snprintf(sz, sizeof sz, "%.4f", d);
    } else {
        std::snprintf(sz, sizeof sz, "-");
    }
    AppendSummaryLine(out, pszLabel, sz);
}

} // namespace

void AppendCentsText(std::string& out, int64_t llCents) {
    /* The magnitude as unsigned, so that the most negative cents have one too. */
    const uint64_t ullMagnitude =
        llCents < 0 ? 0 - static_cast<uint64_t>(llCents) : static_cast<uint64_t>(llCents);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%s%llu.%02llu", llCents < 0 ? "-" : "",
                  static_cast<unsigned long long>(ullMagnitude / 100),
                  static_cast<unsigned long long>(ullMagnitude % 100));
    out += sz;
}

void AppendJsonCosts(std::string& out, const LOANCOSTFIGURES& figures) {
    AppendJsonCents(out, "\"cost\": {\n    \"amountFinanced\": ", figures.llAmountFinanced);
    AppendJsonCents(out, ",\n    \"financeCharge\": ", figures.llFinanceCharge);
    AppendJsonCents(out, ",\n    \"totalOfPayments\": ", figures.llTotalOfPayments);
    out.append(",\n    \"totalInterestPercentage\": ");
    AppendJsonPercent(out, figures.dTotalInterestPercentage);
    out.append(",\n    \"disclosedApr\": ");
    AppendJsonPercent(out, figures.dDisclosedApr);
    out.append(",\n    \"aprc\": ");
    AppendJsonPercent(out, figures.dAprc);
    AppendJsonCents(out, ",\n    \"inFiveYears\": {\"total\": ", figures.llInFiveYears);
    AppendJsonCents(out, ", \"principal\": ", figures.llInFiveYearsPrincipal);
    out.append("},\n    \"miPayments\": ");
    out.append(std::to_string(figures.ulMiPayments));
    AppendJsonCents(out, ",\n    \"miTotal\": ", figures.llMiTotal);
    AppendJsonCents(out, ",\n    \"closingCosts\": ", figures.llClosingCosts);
    AppendJsonCents(out, ",\n    \"cashToClose\": ", figures.llCashToClose);
    out.append(",\n    \"projected\": [");
    bool fFirst = true;
    for (const LOANCOSTSPAN& span : figures.aProjected) {
        out.append(fFirst ? "\n      {\"from\": " : ",\n      {\"from\": ");
        fFirst = false;
        out.append(std::to_string(span.ulFrom));
        out.append(", \"to\": ");
        out.append(std::to_string(span.ulTo));
        AppendJsonCents(out, ", \"principalInterest\": ", span.llPrincipalInterest);
        AppendJsonCents(out, ", \"mortgageInsurance\": ", span.llMortgageInsurance);
        AppendJsonCents(out, ", \"escrow\": ", span.llEscrow);
        AppendJsonCents(out, ", \"total\": ", span.llTotal);
        out += '}';
    }
    out.append(fFirst ? "]\n  }" : "\n    ]\n  }");
}

void AppendCostSummary(std::string& out, const LOANCOSTFIGURES& figures) {
    AppendSummaryCents(out, "Amount financed", figures.llAmountFinanced);
    AppendSummaryCents(out, "Finance charge", figures.llFinanceCharge);
    AppendSummaryCents(out, "Total of payments", figures.llTotalOfPayments);
    AppendSummaryPercent(out, "Total interest %", figures.dTotalInterestPercentage);
    AppendSummaryPercent(out, "Disclosed APR %", figures.dDisclosedApr);
    AppendSummaryPercent(out, "APRC %", figures.dAprc);
    AppendSummaryCents(out, "In five years", figures.llInFiveYears);
    AppendSummaryCents(out, "Principal in 5 years", figures.llInFiveYearsPrincipal);
    AppendSummaryLine(out, "MI payments", std::to_string(figures.ulMiPayments).c_str());
    AppendSummaryCents(out, "MI total", figures.llMiTotal);
    AppendSummaryCents(out, "Closing costs", figures.llClosingCosts);
    AppendSummaryCents(out, "Cash to close", figures.llCashToClose);
    for (const LOANCOSTSPAN& span : figures.aProjected) {
        const std::string strLabel =
            "Payments " + std::to_string(span.ulFrom) + "-" + std::to_string(span.ulTo);
        AppendSummaryCents(out, strLabel.c_str(), span.llTotal);
    }
}

bool StreamCostScheduleCsv(const FileSink& sink, const char* const apszTitle[5],
                           const ScheduleRowSource& source, const LOANCOSTFIGURES& figures) {
    std::string strHead;
    AppendCsvTitles(strHead, apszTitle);
    strHead.pop_back(); /* the LF: the two columns go before it */
    strHead.append(",Mortgage Insurance,Escrow\n");
    bool fAnyRow = false;
    return sink(strHead.data(), strHead.size()) &&
           StreamCostBlocks(sink, source, cCsvRowsPerBlock, figures, AppendCostCsvRow, false,
                            &fAnyRow);
}

bool StreamCostScheduleJson(const FileSink& sink, double dPrincipal, double dApr, double dMonths,
                            double dPayment, const ScheduleRowSource& source,
                            const LOANTERMS& terms, double dRate, const LOANCOSTFIGURES& figures) {
    std::string strHead;
    AppendJsonHeadMembers(strHead, dPrincipal, dApr, dMonths, dPayment, terms, dRate);
    strHead.append(",\n  ");
    AppendJsonCosts(strHead, figures);
    strHead.append(",\n  \"rows\": [");
    bool fAnyRow = false;
    if (!sink(strHead.data(), strHead.size()) ||
        !StreamCostBlocks(sink, source, cJsonRowsPerBlock, figures, AppendCostJsonRow, true,
                          &fAnyRow)) {
        return false;
    }
    static const char szEmptyEnd[] = "]\n}\n";
    static const char szEnd[] = "\n  ]\n}\n";
    return fAnyRow ? sink(szEnd, sizeof szEnd - 1) : sink(szEmptyEnd, sizeof szEmptyEnd - 1);
}

/* what_if_export.cpp: a What If plan's rows as CSV and as JSON (see what_if_export.h).
 *
 * The schedule's one-row writers make the first five columns, so those bytes are the
 * schedule's by construction; the two columns of the plan are added behind them. */
#include "calc/what_if_export.h"

#include "calc/schedule_csv.h"
#include "calc/schedule_export.h"

#include <algorithm>

namespace {

/* A CSV row of about 60 bytes, a JSON row of about 160: blocks of some 60 and 80 KB. */
constexpr std::size_t cCsvRowsPerBlock = 1024;
constexpr std::size_t cJsonRowsPerBlock = 512;

void AppendJsonAmount(std::string& out, const char* pszKeyText, const char* pszAmount) {
    out.append(pszKeyText);
    AppendJsonAmountText(out, pszAmount);
}

/* Takes source's rows cBlockRows at a time, appends each row with pfnAppend into one block
 * text and hands each block to sink. fSeparate: every row but the first has ",\n    " before
 * it, and the first "\n    ". Returns whether any row was handed on in *pfAnyRow. */
bool StreamPlanBlocks(const FileSink& sink, const PlanRowSource& source, std::size_t cBlockRows,
                      void (*pfnAppend)(std::string&, const PLANROW&), bool fSeparate,
                      bool* pfAnyRow) {
    std::string strBlock;
    const PLANROW* aRows = nullptr;
    *pfAnyRow = false;
    for (std::size_t cRows; (cRows = source(&aRows, cBlockRows)) != 0;) {
        strBlock.clear();
        for (std::size_t i = 0; i < cRows; ++i) {
            if (fSeparate) {
                strBlock.append(*pfAnyRow ? ",\n    " : "\n    ");
            }
            *pfAnyRow = true;
            pfnAppend(strBlock, aRows[i]);
        }
        if (!sink(strBlock.data(), strBlock.size())) {
            return false;
        }
    }
    return true;
}

} // namespace

PlanRowSource PlanRowsOfWalk(const PLANWALK& walk) {
    return [walkOwn = walk, buf = std::vector<PLANROW>()](const PLANROW** paRows,
                                                          std::size_t cMax) mutable {
        const std::size_t cWant = std::min(cMax, walkOwn.cRowsLeft);
        if (buf.size() < cWant) {
            buf.resize(cWant);
        }
        *paRows = buf.data();
        return NextPlanRows(&walkOwn, buf.data(), cWant);
    };
}

void AppendPlanCsvTitles(std::string& out, const char* const apszTitle[5]) {
    AppendCsvTitles(out, apszTitle);
    out.pop_back(); /* the LF: the two columns go before it */
    out.append(",extra,payment\n");
}

void AppendPlanCsvRow(std::string& out, const PLANROW& row) {
    AppendCsvRow(out, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                 row.szTotalInterest);
    out.back() = ','; /* the LF: the two columns go before it */
    AppendCsvField(out, row.szExtra);
    out += ',';
    AppendCsvField(out, row.szPayment);
    out += '\n';
}

void AppendPlanJsonRow(std::string& out, const PLANROW& row) {
    AppendJsonRow(out, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                  row.szTotalInterest);
    out.pop_back(); /* the closing brace: the two fields go before it */
    AppendJsonAmount(out, ", \"extra\": ", row.szExtra);
    AppendJsonAmount(out, ", \"payment\": ", row.szPayment);
    out += '}';
}

bool StreamPlanCsv(const FileSink& sink, const char* const apszTitle[5],
                   const PlanRowSource& source) {
    std::string strHead;
    AppendPlanCsvTitles(strHead, apszTitle);
    bool fAnyRow;
    return sink(strHead.data(), strHead.size()) &&
           StreamPlanBlocks(sink, source, cCsvRowsPerBlock, AppendPlanCsvRow, false, &fAnyRow);
}

bool StreamPlanJson(const FileSink& sink, double dPrincipal, double dApr, double dMonths,
                    double dPayment, const PlanRowSource& source) {
    std::string strHead;
    AppendJsonHead(strHead, dPrincipal, dApr, dMonths, dPayment);
    bool fAnyRow = false;
    if (!sink(strHead.data(), strHead.size()) ||
        !StreamPlanBlocks(sink, source, cJsonRowsPerBlock, AppendPlanJsonRow, true, &fAnyRow)) {
        return false;
    }
    static const char szEmptyEnd[] = "]\n}\n";
    static const char szEnd[] = "\n  ]\n}\n";
    return fAnyRow ? sink(szEnd, sizeof szEnd - 1) : sink(szEmptyEnd, sizeof szEmptyEnd - 1);
}

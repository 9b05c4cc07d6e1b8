/* schedule_file.cpp: the bytes of a saved schedule file (see schedule_file.h). */
#include "calc/schedule_file.h"

#include "calc/loan_dates.h"
#include "calc/locale_number.h"
#include "calc/loan_terms_text.h"
#include "calc/row_blocks.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

/* Enough for "%.2f" of the largest double: a sign, 309 digits, the point and 3 decimals. */
constexpr std::size_t cbNumber = 400;

void AppendFixed(std::string& out, double dValue, int cDecimals) {
    char achBuf[cbNumber];
    const std::to_chars_result res =
        std::to_chars(achBuf, achBuf + sizeof achBuf, dValue, std::chars_format::fixed, cDecimals);
    out.append(achBuf, res.ptr);
}

void AppendLabel(std::string& out, const char* pszLabel) {
    out.append(pszLabel);
    out.append(": ", 2);
}

/* Writes pszText right-aligned in a field of cchField characters at pch; returns the end. */
char* PutRight(char* pch, const char* pszText, std::size_t cchText, std::size_t cchField) {
    if (cchText < cchField) {
        std::memset(pch, ' ', cchField - cchText);
        pch += cchField - cchText;
    }
    std::memcpy(pch, pszText, cchText);
    return pch + cchText;
}

std::size_t FieldWidth(std::size_t cchText, std::size_t cchField) {
    return cchText < cchField ? cchField : cchText;
}

/* Writes a 32-byte row field right-aligned in cchField (< 32) characters at pch with two
 * fixed 32-byte moves, and returns the end of what it wrote. Writes up to 32 + cchField
 * bytes from pch. */
char* PutField(char* pch, const char (&sz)[32], std::size_t cchField) {
    const std::size_t cch = FieldLength(sz);
    if (cch >= cchField) {
        std::memcpy(pch, sz, 32);
        return pch + cch;
    }
    std::memset(pch, ' ', 32);
    std::memcpy(pch + (cchField - cch), sz, 32);
    return pch + cchField;
}

} // namespace

void AppendFileTitle(std::string& out, const char* pszFileHeader) {
    out.append(pszFileHeader);
}

int MonthsAsInt(double dMonths) {
    if (std::isnan(dMonths)) {
        return 0;
    }
    if (dMonths >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (dMonths <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(dMonths);
}

void AppendSummaryLine(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment, const NUMBERFORMAT& nf) {
    /* The C-form line's numbers, each put into nf's form where it stands. */
    const auto appendShown = [&out, &nf](const std::string& strC, bool fGroup) {
        out.append(LocaleNumberText(strC.c_str(), nf, fGroup));
    };
    std::string strC;
    AppendLabel(out, apszLabel[0]);
    AppendFixed(strC, dPrincipal, 2);
    appendShown(strC, true);
    out.append("   ", 3);
    AppendLabel(out, apszLabel[1]);
    strC.clear();
    AppendFixed(strC, dApr, 3);
    appendShown(strC, false);
    out.append("%   ", 4);
    AppendLabel(out, apszLabel[2]);
    appendShown(std::to_string(MonthsAsInt(dMonths)), false);
    out.append("   ", 3);
    AppendLabel(out, apszLabel[3]);
    strC.clear();
    AppendFixed(strC, dPayment, 2);
    appendShown(strC, true);
}

void AppendSummaryLine(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment) {
    AppendSummaryLine(out, apszLabel, dPrincipal, dApr, dMonths, dPayment, NUMBERFORMAT_C);
}

void AppendFileSummary(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment) {
    AppendSummaryLine(out, apszLabel, dPrincipal, dApr, dMonths, dPayment);
    out.append("\r\n\r\n", 4);
}

void AppendFileSummary(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment, const LOANTERMS& terms) {
    AppendSummaryLine(out, apszLabel, dPrincipal, dApr, dMonths, dPayment);
    out.append("\r\n", 2);
    const std::string strTerms = LoanTermsLine(terms);
    if (!strTerms.empty()) {
        out.append(strTerms);
        out.append("\r\n", 2);
    }
    out.append("\r\n", 2);
}

void AppendFileTableHeader(std::string& out, const char* pszTableHeader) {
    out.append(pszTableHeader);
}

void AppendFileTableHeader(std::string& out, const char* pszTableHeader, const LOANTERMS& terms) {
    if (!LoanDatesShowDay(terms)) {
        out.append(pszTableHeader);
        return;
    }
    /* Line by line, each with its end (a bare CR, an LF or CR LF): the first line's blanks go
     * after its first title, every further line is lengthened by its first character. */
    bool fFirst = true;
    for (const char* pch = pszTableHeader; *pch != '\0';) {
        const std::size_t cchLine = std::strcspn(pch, "\r\n");
        const char* const pchEnd = pch + cchLine;
        if (fFirst) {
            const char* pchTitleEnd = pch + std::strspn(pch, " ");
            while (pchTitleEnd != pchEnd && *pchTitleEnd != ' ') {
                ++pchTitleEnd;
            }
            out.append(pch, pchTitleEnd);
            out.append(cchFileDayWidening, ' ');
            out.append(pchTitleEnd, pchEnd);
            fFirst = false;
        } else {
            if (cchLine != 0) {
                out.append(cchFileDayWidening, *pch);
            }
            out.append(pch, pchEnd);
        }
        const std::size_t cchEnd = std::strncmp(pchEnd, "\r\n", 2) == 0 ? 2
                                   : *pchEnd != '\0'                    ? 1
                                                                        : 0;
        out.append(pchEnd, cchEnd);
        pch = pchEnd + cchEnd;
    }
}

void AppendFileRow(std::string& out, const char* pszDate, const char* pszPrincipal,
                   const char* pszInterest, const char* pszRemaining,
                   const char* pszTotalInterest) {
    const std::size_t cchDate = std::strlen(pszDate);
    const std::size_t cchPrincipal = std::strlen(pszPrincipal);
    const std::size_t cchInterest = std::strlen(pszInterest);
    const std::size_t cchRemaining = std::strlen(pszRemaining);
    const std::size_t cchTotal = std::strlen(pszTotalInterest);
    const std::size_t cchLine = cchDate + 2 + FieldWidth(cchPrincipal, 12) +
                                FieldWidth(cchInterest, 12) + FieldWidth(cchRemaining, 20) +
                                FieldWidth(cchTotal, 16) + 2;

    /* One resize and direct stores: this runs once per row for up to 65535 rows. */
    const std::size_t cchOld = out.size();
    out.resize(cchOld + cchLine);
    char* pch = out.data() + cchOld;
    std::memcpy(pch, pszDate, cchDate);
    pch += cchDate;
    *pch++ = ' ';
    *pch++ = ' ';
    pch = PutRight(pch, pszPrincipal, cchPrincipal, 12);
    pch = PutRight(pch, pszInterest, cchInterest, 12);
    pch = PutRight(pch, pszRemaining, cchRemaining, 20);
    pch = PutRight(pch, pszTotalInterest, cchTotal, 16);
    *pch++ = '\r';
    *pch = '\n';
}

namespace {

/* The most bytes one row's line takes (every field full). */
constexpr std::size_t cbMaxLine = (sizeof(SCHEDULEROW::szDate) - 1) + 2 + 4 * 31 + 2;
constexpr std::size_t cbSpill = cbRowSpill;

/* Rows per block: the string appender grows its string once per block, and the streaming
 * writer hands on one block per call. 1024 rows take about 72 KB of text, in room of at most
 * 143 KB: little enough to stay in the processor's cache and to cost few fresh pages, much
 * enough that a call of the sink is cheap beside the block's text. */
constexpr std::size_t cRowsPerBlock = 1024;

/* Writes the lines of cRows rows at pch, each field with fixed-size moves of its whole
 * array, so that no text is measured twice and nothing is copied byte by byte. Needs room
 * for cRows * cbMaxLine + cbSpill bytes; returns the end of the last line (the bytes after
 * it are scratch). */
char* PutRows(char* pch, const SCHEDULEROW* prow, std::size_t cRows) {
    for (const SCHEDULEROW* const prowEnd = prow + cRows; prow != prowEnd; ++prow) {
        std::memcpy(pch, prow->szDate, sizeof prow->szDate);
        pch += FieldLength(prow->szDate);
        pch[0] = ' ';
        pch[1] = ' ';
        pch = PutField(pch + 2, prow->szPrincipal, 12);
        pch = PutField(pch, prow->szInterest, 12);
        pch = PutField(pch, prow->szRemaining, 20);
        pch = PutField(pch, prow->szTotalInterest, 16);
        pch[0] = '\r';
        pch[1] = '\n';
        pch += 2;
    }
    return pch;
}

} // namespace

void AppendFileRows(std::string& out, const std::vector<SCHEDULEROW>& rows) {
    /* The string is grown once per block instead of once per row; the spill of a block is
     * overwritten by the next block or cut by the final resize. */
    std::size_t cbUsed = out.size();
    for (std::size_t iFirst = 0; iFirst < rows.size(); iFirst += cRowsPerBlock) {
        const std::size_t cRows = std::min(cRowsPerBlock, rows.size() - iFirst);
        if (iFirst == 0) {
            /* The usual row takes 72 bytes: room for all of them at once, so the string
             * rarely has to move. */
            out.reserve(cbUsed + rows.size() * 72 + cbMaxLine * cRowsPerBlock + cbSpill);
        }
        out.resize(cbUsed + cRows * cbMaxLine + cbSpill);
        char* const pchStart = out.data() + cbUsed;
        cbUsed +=
            static_cast<std::size_t>(PutRows(pchStart, rows.data() + iFirst, cRows) - pchStart);
    }
    out.resize(cbUsed);
}

namespace {

/* Everything above the rows: title, summary and column header. */
void AppendFileHead(std::string& out, const char* pszFileHeader, const char* const apszLabel[4],
                    const char* pszTableHeader, double dPrincipal, double dApr, double dMonths,
                    double dPayment, const LOANTERMS& terms) {
    AppendFileTitle(out, pszFileHeader);
    AppendFileSummary(out, apszLabel, dPrincipal, dApr, dMonths, dPayment, terms);
    AppendFileTableHeader(out, pszTableHeader, terms);
}

} // namespace

void AppendScheduleFile(std::string& out, const char* pszFileHeader, const char* const apszLabel[4],
                        const char* pszTableHeader, double dPrincipal, double dApr, double dMonths,
                        double dPayment, const std::vector<SCHEDULEROW>& rows,
                        const LOANTERMS& terms) {
    AppendFileHead(out, pszFileHeader, apszLabel, pszTableHeader, dPrincipal, dApr, dMonths,
                   dPayment, terms);
    AppendFileRows(out, rows);
}

bool StreamScheduleFile(const FileSink& sink, const char* pszFileHeader,
                        const char* const apszLabel[4], const char* pszTableHeader,
                        double dPrincipal, double dApr, double dMonths, double dPayment,
                        const ScheduleRowSource& source, const LOANTERMS& terms) {
    std::string strHead;
    AppendFileHead(strHead, pszFileHeader, apszLabel, pszTableHeader, dPrincipal, dApr, dMonths,
                   dPayment, terms);
    return sink(strHead.data(), strHead.size()) &&
           StreamRowBlocks(sink, source, cRowsPerBlock, cbMaxLine, PutRows);
}

bool StreamScheduleFile(const FileSink& sink, const char* pszFileHeader,
                        const char* const apszLabel[4], const char* pszTableHeader,
                        double dPrincipal, double dApr, double dMonths, double dPayment,
                        const std::vector<SCHEDULEROW>& rows, const LOANTERMS& terms) {
    return StreamScheduleFile(sink, pszFileHeader, apszLabel, pszTableHeader, dPrincipal, dApr,
                              dMonths, dPayment, ScheduleRowsOf(rows), terms);
}

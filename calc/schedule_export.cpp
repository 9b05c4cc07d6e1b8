/* schedule_export.cpp: the schedule as CSV and as JSON (see schedule_export.h). */
#include "calc/schedule_export.h"

#include "calc/loan_terms_text.h"
#include "calc/row_blocks.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

/* ---- CSV ------------------------------------------------------------------------------- */

bool CsvNeedsQuotes(const char* pch, std::size_t cch) {
    for (std::size_t i = 0; i < cch; ++i) {
        const char ch = pch[i];
        if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') {
            return true;
        }
    }
    return false;
}

/* Writes a field in quotes, its quotes doubled; returns the end. At most 2 + 2 * cch bytes. */
char* PutCsvQuoted(char* pch, const char* pchText, std::size_t cch) {
    *pch++ = '"';
    for (std::size_t i = 0; i < cch; ++i) {
        if (pchText[i] == '"') {
            *pch++ = '"';
        }
        *pch++ = pchText[i];
    }
    *pch++ = '"';
    return pch;
}

/* Writes a row field as a CSV field; returns the end. The usual field goes with one fixed
 * move of the whole array, whose bytes past the text the next write covers. */
template <std::size_t cb> char* PutCsvField(char* pch, const char (&sz)[cb]) {
    const std::size_t cch = FieldLength(sz);
    if (CsvNeedsQuotes(sz, cch)) {
        return PutCsvQuoted(pch, sz, cch);
    }
    std::memcpy(pch, sz, cb);
    return pch + cch;
}

/* The most one CSV row takes: every field full and quoted with every character a quote. */
constexpr std::size_t cbMaxCsvRow =
    (2 + 2 * (sizeof(SCHEDULEROW::szDate) - 1)) + 4 * (2 + 2 * 31) + 4 + 1;

char* PutCsvRows(char* pch, const SCHEDULEROW* prow, std::size_t cRows) {
    for (const SCHEDULEROW* const prowEnd = prow + cRows; prow != prowEnd; ++prow) {
        pch = PutCsvField(pch, prow->szDate);
        *pch++ = ',';
        pch = PutCsvField(pch, prow->szPrincipal);
        *pch++ = ',';
        pch = PutCsvField(pch, prow->szInterest);
        *pch++ = ',';
        pch = PutCsvField(pch, prow->szRemaining);
        *pch++ = ',';
        pch = PutCsvField(pch, prow->szTotalInterest);
        *pch++ = '\n';
    }
    return pch;
}

/* A CSV row of about 45 bytes: 1024 of them make a block of some 46 KB. */
constexpr std::size_t cCsvRowsPerBlock = 1024;

/* ---- JSON ------------------------------------------------------------------------------ */

/* Whether cch characters at pch are a number by JSON's grammar:
 * -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)? */
bool IsJsonNumber(const char* pch, std::size_t cch) {
    const char* const pchEnd = pch + cch;
    auto IsDigit = [&](const char* p) { return p < pchEnd && *p >= '0' && *p <= '9'; };
    if (pch < pchEnd && *pch == '-') {
        ++pch;
    }
    if (!IsDigit(pch)) {
        return false;
    }
    if (*pch++ != '0') {
        while (IsDigit(pch)) {
            ++pch;
        }
    }
    if (pch < pchEnd && *pch == '.') {
        if (!IsDigit(++pch)) {
            return false;
        }
        while (IsDigit(pch)) {
            ++pch;
        }
    }
    if (pch < pchEnd && (*pch == 'e' || *pch == 'E')) {
        ++pch;
        if (pch < pchEnd && (*pch == '+' || *pch == '-')) {
            ++pch;
        }
        if (!IsDigit(pch)) {
            return false;
        }
        while (IsDigit(pch)) {
            ++pch;
        }
    }
    return pch == pchEnd;
}

/* Writes cch characters at pchText as a JSON string, quotes included; returns the end. At
 * most 2 + 6 * cch bytes. */
char* PutJsonString(char* pch, const char* pchText, std::size_t cch) {
    static const char achHex[] = "0123456789abcdef";
    *pch++ = '"';
    for (std::size_t i = 0; i < cch; ++i) {
        const unsigned char ch = static_cast<unsigned char>(pchText[i]);
        if (ch == '"' || ch == '\\') {
            *pch++ = '\\';
            *pch++ = static_cast<char>(ch);
        } else if (ch < 0x20) {
            std::memcpy(pch, "\\u00", 4);
            pch[4] = achHex[ch >> 4];
            pch[5] = achHex[ch & 0xF];
            pch += 6;
        } else {
            *pch++ = static_cast<char>(ch);
        }
    }
    *pch++ = '"';
    return pch;
}

/* Writes an amount's text as a JSON number, or null; returns the end. At most 31 bytes
 * written with a fixed move of 32. */
char* PutJsonAmount(char* pch, const char (&sz)[32]) {
    const std::size_t cch = FieldLength(sz);
    if (!IsJsonNumber(sz, cch)) {
        std::memcpy(pch, "null", 4);
        return pch + 4;
    }
    std::memcpy(pch, sz, sizeof sz);
    return pch + cch;
}

template <std::size_t cch> char* PutLiteral(char* pch, const char (&sz)[cch]) {
    std::memcpy(pch, sz, cch - 1);
    return pch + cch - 1;
}

/* One row's object, without the separator before it. */
char* PutJsonRow(char* pch, const SCHEDULEROW& row) {
    pch = PutLiteral(pch, "{\"date\": ");
    pch = PutJsonString(pch, row.szDate, FieldLength(row.szDate));
    pch = PutLiteral(pch, ", \"principal\": ");
    pch = PutJsonAmount(pch, row.szPrincipal);
    pch = PutLiteral(pch, ", \"interest\": ");
    pch = PutJsonAmount(pch, row.szInterest);
    pch = PutLiteral(pch, ", \"remaining\": ");
    pch = PutJsonAmount(pch, row.szRemaining);
    pch = PutLiteral(pch, ", \"totalInterest\": ");
    pch = PutJsonAmount(pch, row.szTotalInterest);
    *pch++ = '}';
    return pch;
}

/* Every row, the first one included, goes with the separator ",\n    " before it; the
 * stream drops the very first comma. */
char* PutJsonRows(char* pch, const SCHEDULEROW* prow, std::size_t cRows) {
    for (const SCHEDULEROW* const prowEnd = prow + cRows; prow != prowEnd; ++prow) {
        pch = PutLiteral(pch, ",\n    ");
        pch = PutJsonRow(pch, *prow);
    }
    return pch;
}

constexpr std::size_t cbMaxJsonRow = sizeof(",\n    ") - 1 + sizeof("{\"date\": ") - 1 +
                                     (2 + 6 * (sizeof(SCHEDULEROW::szDate) - 1)) +
                                     sizeof(", \"principal\": ") - 1 + sizeof(", \"interest\": ") -
                                     1 + sizeof(", \"remaining\": ") - 1 +
                                     sizeof(", \"totalInterest\": ") - 1 + 4 * 31 + 1;

/* A JSON row of about 125 bytes: 512 of them make a block of some 64 KB, no more than a
 * block of the saved file's text. */
constexpr std::size_t cJsonRowsPerBlock = 512;

/* One of the four quantities after its key: printf's "%.17g", which reads back to the same
 * double. */
void AppendJsonQuantity(std::string& out, const char* pszKeyText, double d) {
    out.append(pszKeyText);
    char achBuf[32];
    const std::to_chars_result res =
        std::to_chars(achBuf, achBuf + sizeof achBuf, d, std::chars_format::general, 17);
    out.append(achBuf, res.ptr);
}

/* Appends a text of any length as a JSON string. */
void AppendJsonString(std::string& out, const char* psz) {
    const std::size_t cch = std::strlen(psz);
    const std::size_t cbOld = out.size();
    out.resize(cbOld + 2 + 6 * cch);
    char* const pchEnd = PutJsonString(out.data() + cbOld, psz, cch);
    out.resize(static_cast<std::size_t>(pchEnd - out.data()));
}

} // namespace

bool StreamScheduleCsv(const FileSink& sink, const char* const apszTitle[5],
                       const ScheduleRowSource& source) {
    std::string strHead;
    AppendCsvTitles(strHead, apszTitle);
    return sink(strHead.data(), strHead.size()) &&
           StreamRowBlocks(sink, source, cCsvRowsPerBlock, cbMaxCsvRow, PutCsvRows);
}

void AppendJsonAmountText(std::string& out, const char* psz) {
    const std::size_t cch = std::strlen(psz);
    if (IsJsonNumber(psz, cch)) {
        out.append(psz, cch);
    } else {
        out.append("null", 4);
    }
}

void AppendJsonRow(std::string& out, const char* pszDate, const char* pszPrincipal,
                   const char* pszInterest, const char* pszRemaining,
                   const char* pszTotalInterest) {
    out.append("{\"date\": ");
    AppendJsonString(out, pszDate);
    out.append(", \"principal\": ");
    AppendJsonAmountText(out, pszPrincipal);
    out.append(", \"interest\": ");
    AppendJsonAmountText(out, pszInterest);
    out.append(", \"remaining\": ");
    AppendJsonAmountText(out, pszRemaining);
    out.append(", \"totalInterest\": ");
    AppendJsonAmountText(out, pszTotalInterest);
    out += '}';
}

void AppendJsonHeadMembers(std::string& out, double dPrincipal, double dApr, double dMonths,
                           double dPayment, const LOANTERMS& terms, double dRate) {
    AppendJsonQuantity(out, "{\n  \"principal\": ", dPrincipal);
    AppendJsonQuantity(out, ",\n  \"apr\": ", dApr);
    AppendJsonQuantity(out, ",\n  \"months\": ", dMonths);
    AppendJsonQuantity(out, ",\n  \"payment\": ", dPayment);
    if (!LoanTermsAreDefault(terms)) {
        out.append(",\n  \"paymentsPerYear\": ");
        out.append(std::to_string(terms.usPaymentsPerYear));
        out.append(",\n  \"compounding\": ");
        const char* const pszCompounding = CompoundingWord(terms.usCompounding);
        if (pszCompounding != nullptr) {
            AppendJsonString(out, pszCompounding);
        } else {
            out.append("null");
        }
        out.append(terms.fAtStart ? ",\n  \"timing\": \"begin\"" : ",\n  \"timing\": \"end\"");
        AppendJsonQuantity(out, ",\n  \"balloon\": ", terms.dBalloon);
        out.append(",\n  \"interestOnly\": ");
        out.append(std::to_string(terms.ulInterestOnly));
        out.append(terms.fAccelerated ? ",\n  \"accelerated\": true"
                                      : ",\n  \"accelerated\": false");
        AppendJsonQuantity(out, ",\n  \"payments\": ", dMonths);
        AppendJsonQuantity(out,
                           ",\n  \"effectiveAnnualRate\": ", EffectiveAnnualRate(dRate, terms));
    }
}

void AppendJsonHead(std::string& out, double dPrincipal, double dApr, double dMonths,
                    double dPayment, const LOANTERMS& terms, double dRate) {
    AppendJsonHeadMembers(out, dPrincipal, dApr, dMonths, dPayment, terms, dRate);
    out.append(",\n  \"rows\": [");
}

bool StreamScheduleJson(const FileSink& sink, double dPrincipal, double dApr, double dMonths,
                        double dPayment, const ScheduleRowSource& source, const LOANTERMS& terms,
                        double dRate) {
    std::string strHead;
    AppendJsonHead(strHead, dPrincipal, dApr, dMonths, dPayment, terms, dRate);
    if (!sink(strHead.data(), strHead.size())) {
        return false;
    }
    bool fFirst = true;
    const FileSink sinkRows = [&](const char* pch, std::size_t cb) {
        if (fFirst) {
            fFirst = false;
            return sink(pch + 1, cb - 1); /* no comma before the first row */
        }
        return sink(pch, cb);
    };
    if (!StreamRowBlocks(sinkRows, source, cJsonRowsPerBlock, cbMaxJsonRow, PutJsonRows)) {
        return false;
    }
    static const char szEmptyEnd[] = "]\n}\n";
    static const char szEnd[] = "\n  ]\n}\n";
    return fFirst ? sink(szEmptyEnd, sizeof szEmptyEnd - 1) : sink(szEnd, sizeof szEnd - 1);
}

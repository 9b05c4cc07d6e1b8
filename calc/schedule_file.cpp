/* schedule_file.cpp: the bytes of a saved schedule file (see schedule_file.h). */
#include "schedule_file.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

/* Enough for "%.2f" of the largest double: a sign, 309 digits, the point and 3 decimals. */
constexpr std::size_t cbNumber = 400;

void AppendFixed(std::string& out, double dValue, int cDecimals) {
    char achBuf[cbNumber];
    const std::to_chars_result res =
        std::to_chars(achBuf, achBuf + sizeof achBuf, dValue, std::chars_format::fixed, cDecimals);
    out.append(achBuf, res.ptr);
}

/* printf's "%i" of the months converted to int: truncation toward zero, bounded so that no
 * value makes the conversion undefined. */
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

} // namespace

void AppendFileTitle(std::string& out, const char* pszFileHeader) {
    out.append(pszFileHeader);
}

void AppendFileSummary(std::string& out, const char* const apszLabel[4], double dPrincipal,
                       double dApr, double dMonths, double dPayment) {
    AppendLabel(out, apszLabel[0]);
    AppendFixed(out, dPrincipal, 2);
    out.append("   ", 3);
    AppendLabel(out, apszLabel[1]);
    AppendFixed(out, dApr, 3);
    out.append("%   ", 4);
    AppendLabel(out, apszLabel[2]);
    char achMonths[16];
    const std::to_chars_result res =
        std::to_chars(achMonths, achMonths + sizeof achMonths, MonthsAsInt(dMonths));
    out.append(achMonths, res.ptr);
    out.append("   ", 3);
    AppendLabel(out, apszLabel[3]);
    AppendFixed(out, dPayment, 2);
    out.append("\r\n\r\n", 4);
}

void AppendFileTableHeader(std::string& out, const char* pszTableHeader) {
    out.append(pszTableHeader);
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

void AppendFileRows(std::string& out, const std::vector<SCHEDULEROW>& rows) {
    /* A row with the usual texts takes 72 bytes; wider texts only grow the string again. */
    out.reserve(out.size() + rows.size() * 72);
    for (const SCHEDULEROW& row : rows) {
        AppendFileRow(out, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                      row.szTotalInterest);
    }
}

void AppendScheduleFile(std::string& out, const char* pszFileHeader, const char* const apszLabel[4],
                        const char* pszTableHeader, double dPrincipal, double dApr, double dMonths,
                        double dPayment, const std::vector<SCHEDULEROW>& rows) {
    AppendFileTitle(out, pszFileHeader);
    AppendFileSummary(out, apszLabel, dPrincipal, dApr, dMonths, dPayment);
    AppendFileTableHeader(out, pszTableHeader);
    AppendFileRows(out, rows);
}

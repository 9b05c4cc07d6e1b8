/* schedule_csv.cpp: the schedule as comma-separated values (see schedule_csv.h). */
#include "calc/schedule_csv.h"

#include <cstring>

// Builds CSV text by appending to the caller's string: titles and rows both pass through one
// five-field line writer, which quotes each field only when its characters require it.
void AppendCsvField(std::string& out, const char* psz) {
    if (std::strpbrk(psz, ",\"\r\n") == nullptr) {
        out += psz;
        return;
    }
    out += '"';
    for (; *psz != '\0'; ++psz) {
        // A quote inside the field is written twice so it cannot end the field early: a"b becomes
        // "a""b".
        if (*psz == '"') {
            out += '"';
        }
        out += *psz;
    }
    out += '"';
}

namespace {

void AppendCsvLine(std::string& out, const char* const apszField[5]) {
    for (int i = 0; i < 5; ++i) {
        // The comma goes before every field but the first, so an empty last field still leaves its
        // comma.
        if (i != 0) {
            out += ',';
        }
        AppendCsvField(out, apszField[i]);
    }
    out += '\n';
}

} // namespace

void AppendCsvTitles(std::string& out, const char* const apszTitle[5]) {
    AppendCsvLine(out, apszTitle);
}

void AppendCsvRow(std::string& out, const char* pszDate, const char* pszPrincipal,
                  const char* pszInterest, const char* pszRemaining, const char* pszTotalInterest) {
    const char* const apszField[5] = {pszDate, pszPrincipal, pszInterest, pszRemaining,
                                      pszTotalInterest};
    AppendCsvLine(out, apszField);
}

/* start_date.cpp: the start date from the clock (see start_date.h). */
#include "calc/start_date.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

/* Case-insensitive comparison of at most cch characters, ASCII only, as strnicmp: it stops
 * after the first pair that differs or after a terminator common to both. */
int CompareNoCase(const char* psz1, const char* psz2, int cch) {
    for (int i = 0; i < cch; ++i) {
        int ch1 = static_cast<unsigned char>(psz1[i]);
        int ch2 = static_cast<unsigned char>(psz2[i]);
        if (ch1 >= 'A' && ch1 <= 'Z') {
            ch1 += 'a' - 'A';
        }
        if (ch2 >= 'A' && ch2 <= 'Z') {
            ch2 += 'a' - 'A';
        }
        if (ch1 != ch2) {
            return ch1 - ch2;
        }
        if (ch1 == 0) {
            break;
        }
    }
    return 0;
}

/* atoi's reading: leading white space, an optional sign, decimal digits. Stops before a
 * value could overflow. */
int32_t ReadInt(const char* psz) {
    while (*psz == ' ' || (*psz >= '\t' && *psz <= '\r')) {
        ++psz;
    }
    bool fNegative = false;
    if (*psz == '+' || *psz == '-') {
        fNegative = *psz == '-';
        ++psz;
    }
    int64_t llValue = 0;
    while (*psz >= '0' && *psz <= '9' && llValue < 100000000) {
        llValue = llValue * 10 + (*psz++ - '0');
    }
    return static_cast<int32_t>(fNegative ? -llValue : llValue);
}

} // namespace

STARTDATE StartDateFromTime(std::time_t tNow, const char (*aszMonth)[4]) {
    static const char aszWeekday[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char aszEnglishMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    STARTDATE sd = {13, 0, 1};
    std::tm tmLocal;
    if (localtime_r(&tNow, &tmLocal) == nullptr || tmLocal.tm_wday < 0 || tmLocal.tm_wday > 6 ||
        tmLocal.tm_mon < 0 || tmLocal.tm_mon > 11) {
        return sd;
    }

    /* asctime's text, built here with bounded writes: asctime itself overflows its buffer for
     * years outside 1000 to 9999 and uses static storage. */
    char szClock[64];
    std::snprintf(szClock, sizeof szClock, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n",
                  aszWeekday[tmLocal.tm_wday], aszEnglishMonth[tmLocal.tm_mon], tmLocal.tm_mday,
                  tmLocal.tm_hour, tmLocal.tm_min, tmLocal.tm_sec, 1900LL + tmLocal.tm_year);
    /* "%26s" into 32 bytes: right-aligned in 26 characters, cut to what the buffer holds. */
    char szBuf[32];
    const std::size_t cchClock = std::strlen(szClock);
    const std::size_t cchPad = cchClock < 26 ? 26 - cchClock : 0;
    const std::size_t cchCopy = std::min(cchClock, sizeof szBuf - 1 - cchPad);
    std::memset(szBuf, ' ', cchPad);
    std::memcpy(szBuf + cchPad, szClock, cchCopy);
    szBuf[cchPad + cchCopy] = '\0';

    sd.lStartYear = ReadInt(szBuf + 20);
    /* The day, "%3d" after the month name: white space then one or two digits. */
    const int iDay = ReadInt(szBuf + 8);
    sd.ucStartDay = static_cast<uint8_t>(iDay >= 1 && iDay <= 31 ? iDay : 1);
    int iMonth = 0;
    while (iMonth < 12 && CompareNoCase(szBuf + 5, aszMonth[iMonth], 3) != 0) {
        ++iMonth;
    }
    sd.ucStartMonth = static_cast<uint8_t>(iMonth + 1);
    return sd;
}

// StartDateFromTime: the year and the month matched by abbreviation from the clock's text,
// and the day.
#include "calc/start_date.h"

#include <gtest/gtest.h>

#include <ostream>

#include <ctime>

namespace {

const char kEnglish[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A moment in the middle of the given local day: mktime and localtime agree on it in any
// time zone, so the tests need not change TZ.
std::time_t LocalNoon(int iYear, int iMonth, int iDay) {
    std::tm tm = {};
    tm.tm_year = iYear - 1900;
    tm.tm_mon = iMonth - 1;
    tm.tm_mday = iDay;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

struct DateCase {
    int iYear, iMonth, iDay;
    int iWantMonth;
    int32_t lWantYear;
};

void PrintTo(const DateCase& c, std::ostream* pos) {
    *pos << c.iYear << "-" << c.iMonth << "-" << c.iDay;
}

class StartDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(StartDateTest, YearAndMonthFromTheClockText) {
    const DateCase& c = GetParam();
    const STARTDATE sd = StartDateFromTime(LocalNoon(c.iYear, c.iMonth, c.iDay), kEnglish);
    EXPECT_EQ(sd.ucStartMonth, c.iWantMonth);
    EXPECT_EQ(sd.lStartYear, c.lWantYear);
    // The day stands right-aligned after the month: one digit or two, never shifting.
    EXPECT_EQ(sd.ucStartDay, c.iDay);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, StartDateTest,
    testing::Values(DateCase{1998, 1, 5, 1, 1998}, DateCase{2001, 12, 31, 12, 2001},
                    // Single-digit days are padded: the offsets do not move.
                    DateCase{2024, 2, 1, 2, 2024}, DateCase{2024, 2, 29, 2, 2024},
                    DateCase{1999, 3, 9, 3, 1999}, DateCase{2000, 4, 10, 4, 2000},
                    DateCase{2010, 5, 15, 5, 2010}, DateCase{2020, 6, 30, 6, 2020},
                    DateCase{1970, 7, 4, 7, 1970}, DateCase{2038, 8, 20, 8, 2038},
                    DateCase{2100, 9, 1, 9, 2100}, DateCase{1066, 10, 14, 10, 1066},
                    DateCase{9999, 11, 11, 11, 9999}, DateCase{1901, 12, 13, 12, 1901},
                    // A five-digit year makes the text 26 characters long, so nothing is
                    // right-aligned any more: the month is read one place too far (no
                    // match) while the year still reads whole. Bounded, never overflowing.
                    DateCase{10000, 1, 5, 13, 10000}));

TEST(StartDate, MatchesAbbreviationsWithoutRegardToCase) {
    const char aszMixed[12][4] = {"JAN", "feb", "mAR", "Apr", "MAY", "jun",
                                  "Jul", "AUG", "sep", "Oct", "nov", "DEC"};
    for (int iMonth = 1; iMonth <= 12; ++iMonth) {
        const STARTDATE sd = StartDateFromTime(LocalNoon(2005, iMonth, 15), aszMixed);
        EXPECT_EQ(sd.ucStartMonth, iMonth);
        EXPECT_EQ(sd.lStartYear, 2005);
    }
}

TEST(StartDate, TranslatedTableMatchesOnlyTheEqualAbbreviations) {
    // German: Jan, Apr, Jun, Jul, Aug, Sep and Nov are spelt as in English; Mär (two bytes
    // for ä), Mai, Okt and Dez are not; "Feb" stands in January's place, so February's text
    // "Feb" finds it there, at index 0.
    const char aszGerman[12][4] = {"Feb", "Jan", "M\xC3\xA4", "Apr", "Mai", "Jun",
                                   "Jul", "Aug", "Sep",       "Okt", "Nov", "Dez"};
    const int aiWant[12] = {2, 1, 13, 4, 13, 6, 7, 8, 9, 13, 11, 13};
    for (int iMonth = 1; iMonth <= 12; ++iMonth) {
        const STARTDATE sd = StartDateFromTime(LocalNoon(2003, iMonth, 7), aszGerman);
        EXPECT_EQ(sd.ucStartMonth, aiWant[iMonth - 1]) << "month " << iMonth;
        EXPECT_EQ(sd.lStartYear, 2003);
    }
}

TEST(StartDate, ShortAbbreviationsDoNotMatchLongerNames) {
    // strnicmp over 3 characters stops at the table's terminator: "Ja" differs from "Jan".
    const char aszShort[12][4] = {"Ja", "", "", "", "", "", "", "", "", "", "", ""};
    EXPECT_EQ(StartDateFromTime(LocalNoon(2003, 1, 7), aszShort).ucStartMonth, 13);
}

} // namespace

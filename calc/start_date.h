/* start_date.h: the start month, year and day that a run begins with, derived from the clock.
 *
 * The month is found by matching the program's own month abbreviations against the English
 * month name in the clock's standard text, not by the month number: with a translated string
 * table whose abbreviations differ from the English ones, those months find no match.
 */
#ifndef TAMRIX_STARTDATE_H
#define TAMRIX_STARTDATE_H

#include <cstdint>
#include <ctime>

struct STARTDATE {
    uint8_t ucStartMonth; /* 1 to 12 for a matched abbreviation, 13 when none matched */
    int32_t lStartYear;
    uint8_t ucStartDay; /* 1 to 31: the day of the month, for rows dated by day */
};

/* Derives the start date from the calendar time tNow, read in the local time zone:
 *   1. the local time rendered as the standard asctime text
 *      ("Www Mmm dd hh:mm:ss yyyy\n", English names, 25 characters for years 1000 to 9999);
 *   2. that text right-aligned in 26 characters in a 32-byte buffer (as "%26s" does), so the
 *      month name stands at offsets 5 to 7 and the year from offset 21;
 *   3. lStartYear: the number read from offset 20 as atoi reads it (white space skipped);
 *   4. ucStartMonth: index + 1 of the first of aszMonth[0..11] that equals the three
 *      characters at offset 5, compared without regard to ASCII case over at most 3
 *      characters; 13 when none does;
 *   5. ucStartDay: the number read from offset 8 as atoi reads it (the day, "%3d" after the
 *      month name), 1 when it is not 1 to 31.
 * Independent of the locale. A time that the C library cannot convert to a local time
 * gives { 13, 0, 1 }. Never fails otherwise. */
STARTDATE StartDateFromTime(std::time_t tNow, const char (*aszMonth)[4]);

#endif

/* number_format.h: NUMBERFORMAT, how the desktop writes a number's separators.
 *
 * The window reads and shows its numbers in the desktop's locale; the saved file, CSV, JSON,
 * the profile and tamrix-calc keep the C form whatever the locale. The record lives here,
 * below both, because the platform fills it from the desktop (WinQueryNumberFormat) and calc
 * reads and writes numbers with it (calc/locale_number.h) while neither sees the other.
 * Qt-free.
 */
#ifndef TAMRIX_NUMBERFORMAT_H
#define TAMRIX_NUMBERFORMAT_H

#include <string>
#include <vector>

/* A locale's number separators, each a UTF-8 string (the French group separator is the three
 * bytes of U+202F, a narrow no-break space). Digits are always ASCII. */
struct NUMBERFORMAT {
    std::string strDecimal;              /* the decimal separator: "." or "," */
    std::string strGroup;                /* written between groups of digits; "" for none */
    std::vector<std::string> aGroupAlso; /* read as strGroup too: what a user types for it (a
                                          * blank or a no-break space for U+202F, an
                                          * apostrophe for U+2019) */
    int cGroupDigits;                    /* digits in a group: 3 */
    std::string strMinus;                /* written for a negative sign ("-", U+2212 in
                                          * Swedish); "-" is read as well */
};

/* The C form: a full stop and no grouping. Reading and writing with it are byte for byte
 * what the program did before it knew locales, and what the documented formats keep. */
inline const NUMBERFORMAT NUMBERFORMAT_C = {".", "", {}, 3, "-"};

/* Whether nf can be read without ambiguity:
 *  - the decimal separator is not empty;
 *  - no separator (decimal, group, minus) holds a NUL, a tab, an ASCII digit, '+', 'e' or 'E';
 *    none but the minus holds '-'; the decimal separator and the minus hold no blank;
 *  - a group separator is not empty, and neither it nor the minus is a prefix of the decimal
 *    separator or has it as a prefix;
 *  - cGroupDigits is 1 to 9 when strGroup is not empty (without strGroup, aGroupAlso is
 *    ignored).
 * An empty strMinus stands for "-". Readers and writers take a format that fails this as
 * NUMBERFORMAT_C. Pure. */
bool NumberFormatIsValid(const NUMBERFORMAT& nf);

#endif

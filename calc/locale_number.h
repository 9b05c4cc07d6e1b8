/* locale_number.h: numbers as the desktop writes them, read and written with the locale's
 * separators (base/number_format.h) as parameters.
 *
 * Every field of every window reads its number through ReadLocaleNumber (or the count and
 * decimal-text readers beside it) and shows one through the formatters here, so all fields
 * take and show the same texts. The locale only changes the separators: a text is turned
 * into the C form (digits, "." and "-") and that goes through typed_number.h's reader, so a
 * number reads to the very double its C form reads to. The documented formats (the saved
 * file, CSV, JSON, the profile, tamrix-calc) never come here: they stay in the C form.
 *
 * The grammar of a text in format nf, the whole text being the number:
 *
 *   blanks (spaces or tabs, as ParseTypedNumber has them), an optional sign ('+', '-' or
 *   nf.strMinus), decimal digits, optionally nf.strDecimal and more digits (at least one
 *   digit in all), an optional exponent (e or E, an optional sign, at least one digit), blanks
 *
 * Only nf.strDecimal is a decimal separator: on a German desktop "6.5" is refused, never
 * read as 65 or 6.5. Digit grouping is taken only in an amount (fAmount: a principal, a
 * payment, a What If amount), never in an APR or a count, and only in valid positions: left
 * of the decimal separator, a first group of 1 to nf.cGroupDigits digits and then groups of
 * exactly nf.cGroupDigits digits, each after nf.strGroup or one of nf.aGroupAlso (German
 * "1.580,17" and "1580,17" are 1580.17; "25.00" and "1.5800" are refused). With
 * NUMBERFORMAT_C the grammar, the results and the refusals are exactly ParseTypedNumber's.
 * A format that NumberFormatIsValid refuses is taken as NUMBERFORMAT_C.
 *
 * Pure: no platform, no locale of the C library.
 */
#ifndef TAMRIX_LOCALE_NUMBER_H
#define TAMRIX_LOCALE_NUMBER_H

#include "base/number_format.h"

#include <string>

/* The C form of psz read in nf, as ParseTypedNumber's grammar has it: the sign as '-' (a
 * '+' kept), the digits without their grouping, '.' for the decimal separator, the exponent
 * as typed, and no blanks ("-1.580,17" in German gives "-1580.17"). Returns false, leaving
 * *pstrC alone, when psz does not follow the grammar above (or is NULL); a text that does
 * may still be no finite number ("1e400"), which the readers below refuse. Throws only
 * std::bad_alloc. */
bool LocaleTextToC(const char* psz, const NUMBERFORMAT& nf, bool fAmount, std::string* pstrC);

/* Reads psz in nf as one number (grouping only when fAmount) and stores it in *pd: the value
 * ParseTypedNumber gives for its C form, so finite, and +0 for any zero. Returns false,
 * leaving *pd alone, on refusal. */
bool ReadLocaleNumber(const char* psz, const NUMBERFORMAT& nf, bool fAmount, double* pd);

/* The same for a count, never grouped: ParseTypedWholeNumber of the C form. */
bool ReadLocaleWholeNumber(const char* psz, const NUMBERFORMAT& nf, double* pd);

/* The same for a count within limits, never grouped: ParseTypedCount of the C form. Returns
 * false, leaving *pul alone, on refusal. */
bool ReadLocaleCount(const char* psz, const NUMBERFORMAT& nf, unsigned long ulMin,
                     unsigned long ulMax, unsigned long* pul);

/* An APR's decimal text as the lender's cents read it (TypedDecimalText) from a text typed
 * in nf, never grouped: German "+6,50 " gives "6.50"; empty where TypedDecimalText would
 * give empty, or when psz is no number in nf. Throws only std::bad_alloc. */
std::string LocaleDecimalText(const char* psz, const NUMBERFORMAT& nf);

/* A C-form number text as nf writes it: '-' at the start becomes nf.strMinus, the decimal
 * point becomes nf.strDecimal, and when fGroup (and nf has a group separator) nf.strGroup goes
 * between every nf.cGroupDigits digits left of the decimal separator ("-1580.17" gives
 * German "-1.580,17"). The rest (fraction digits, an exponent, "inf", "nan") is kept as it
 * is, so a text that is no number comes back unchanged. For the table, whose records keep
 * C-form texts that Save and Print read back: the view shows them through this. Grouping
 * makes the text longer by the separator's bytes (three for U+202F) for every group. Throws
 * only std::bad_alloc. */
std::string LocaleNumberText(const char* pszC, const NUMBERFORMAT& nf, bool fGroup);

/* An amount as the window shows it: FormatAmount's text (in a buffer of the table field's
 * 32 bytes, as the window writes it today) through LocaleNumberText. With NUMBERFORMAT_C it
 * is FormatAmount's bytes. */
std::string FormatLocaleAmount(double dAmount, const NUMBERFORMAT& nf, bool fGroup);

/* An APR as the window shows it: FormatRate's text (32-byte buffer) through LocaleNumberText,
 * never grouped, since an APR field takes no grouping. */
std::string FormatLocaleRate(double dRate, const NUMBERFORMAT& nf);

/* A count ("360") as nf writes it, grouped when fGroup. */
std::string FormatLocaleCount(unsigned long ulCount, const NUMBERFORMAT& nf, bool fGroup);

/* An example of a number typed in nf, for the message that refuses a field: an amount
 * 1580.17 grouped ("1.580,17", "1,580.17", "1580.17" in the C form) when fAmount, an APR
 * 6.5 otherwise ("6,5", "6.5"). Throws only std::bad_alloc. */
std::string LocaleNumberExample(const NUMBERFORMAT& nf, bool fAmount);

#endif

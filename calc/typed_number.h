/* typed_number.h: ParseTypedNumber, how a number typed by the user is read.
 *
 * The window's entry fields and tamrix-calc's options read their numbers here, so both take
 * and refuse the same texts.
 */
#ifndef TAMRIX_TYPED_NUMBER_H
#define TAMRIX_TYPED_NUMBER_H

#include <string>

/* Reads psz as one decimal number and stores it in *pd. The whole text must be the number:
 *
 *   blanks (spaces or tabs), an optional sign (+ or -), decimal digits with an optional
 *   full stop as the decimal point (at least one digit on either side of it), an optional
 *   exponent (e or E, an optional sign, at least one digit), blanks
 *
 * and its value must be finite. "1e-400" reads as 0 (too small for a double, still a number);
 * "1e400" is refused (too large). Hexadecimal, "inf", "nan", digit grouping, a decimal comma,
 * a percent sign or any other character are refused, and so is a text with no digit (an
 * empty or blank text). Independent of the locale. Returns false, leaving *pd alone, on
 * refusal. A value of zero is stored as +0, whatever its sign ("-0"). Pure. */
bool ParseTypedNumber(const char* psz, double* pd);

/* The same grammar for a count: the value must in addition be a whole number ("360",
 * "3.6e2"), stored in *pd as that whole number. */
bool ParseTypedWholeNumber(const char* psz, double* pd);

/* The same grammar for a count within limits: a whole number from ulMin to ulMax (at most
 * 2^53, which a double holds exactly), stored in *pul. "5", "05", " 5 ", "+5", "5.0" and
 * "5e0" are all 5; "-0" is 0. Returns false, leaving *pul alone, on refusal. Pure. */
bool ParseTypedCount(const char* psz, unsigned long ulMin, unsigned long ulMax, unsigned long* pul);

/* The decimal text of a number that ParseTypedNumber takes, in the form the lender's cents
 * read an APR, "[-]digits[.digits]": psz without its blanks and plus sign, when what is left
 * is of that form ("+6.50 " gives "6.50", "-0" gives "-0"). Otherwise (an exponent, a point
 * without a digit on one side, a text ParseTypedNumber refuses) the empty string: the value's
 * own shortest text is then to stand for it. Throws only std::bad_alloc. */
std::string TypedDecimalText(const char* psz);

#endif

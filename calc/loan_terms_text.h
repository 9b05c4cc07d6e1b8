/* loan_terms_text.h: loan terms in words, for the saved file, the printed pages, the window's
 * line of terms and tamrix-calc.
 *
 * The words are English and the amounts in the C form: the saved file and tamrix-calc's
 * outputs are documented formats read by scripts. Pure: no platform, no locale.
 */
#ifndef TAMRIX_LOANTERMSTEXT_H
#define TAMRIX_LOANTERMSTEXT_H

#include "calc/loan_arithmetic.h"

#include <cstddef>
#include <string>
#include <vector>

/* The terms that differ from the defaults, in words, comma-separated, in this order:
 *     "26 payments a year", "compounded semi-annually" (annually, semi-annually, quarterly,
 *     monthly, daily, continuously), "paid at the start", "balloon 150000.00" (FormatAmount),
 *     "12 interest-only", "accelerated".
 * Empty for the default terms. */
std::string LoanTermsWords(const LOANTERMS& terms);

/* One term of LoanTermsWords, for the printed pages, which show it in the user's language:
 * its English words, marked for the catalogues (context "Tamrix"), with "%1" where a number
 * stands, and that number's C-form text (empty when the words have none). fAmount when the
 * number is an amount (the balloon, FormatAmount's text), which the pages group; the others
 * are counts. LoanTermsWords is these in this order, each %1 replaced, joined by ", ". */
struct LOANTERMPHRASE {
    const char* pszWords;
    std::string strNumber;
    bool fAmount;
};
std::vector<LOANTERMPHRASE> LoanTermsPhrases(const LOANTERMS& terms);

/* pszWords with its first "%1" replaced by strNumber. */
std::string TermsPhraseText(const char* pszWords, const std::string& strNumber);

/* "Terms: %1", marked for the catalogues: the line of terms around LoanTermsWords. */
extern const char szTermsLineFormat[];

/* The line the saved file and the printed pages add after the summary: "Terms: " and
 * LoanTermsWords; empty for the default terms, which add no line. */
std::string LoanTermsLine(const LOANTERMS& terms);

/* tamrix-calc's word for a payment frequency and back: monthly, semimonthly, biweekly,
 * weekly, quarterly, semiannual, annual for 12, 24, 26, 52, 4, 2, 1. The word of a frequency
 * that is none of these is null; a word that names none gives false. */
const char* FrequencyWord(uint16_t usPaymentsPerYear);
bool FrequencyOfWord(const char* pszWord, uint16_t* pusPaymentsPerYear);

/* Likewise for the compounding: payment, annual, semiannual, quarterly, monthly, daily,
 * continuous. */
const char* CompoundingWord(uint16_t usCompounding);
bool CompoundingOfWord(const char* pszWord, uint16_t* pusCompounding);

#endif

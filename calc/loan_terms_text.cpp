/* loan_terms_text.cpp: loan terms in words (see loan_terms_text.h for the contract). */
#include "calc/loan_terms_text.h"

#include "calc/build_schedule.h"

#include <cstring>

namespace {

struct TERMWORD {
    uint16_t usValue;
    const char* pszWord;   /* tamrix-calc's */
    const char* pszAdverb; /* the line of terms' ("compounded ...") */
};

const TERMWORD kaFrequency[] = {
    {12, "monthly", nullptr}, {24, "semimonthly", nullptr}, {26, "biweekly", nullptr},
    {52, "weekly", nullptr},  {4, "quarterly", nullptr},    {2, "semiannual", nullptr},
    {1, "annual", nullptr},
};

const TERMWORD kaCompounding[] = {
    {LOAN_COMPOUND_PAYMENT, "payment", nullptr},
    {LOAN_COMPOUND_ANNUAL, "annual", "annually"},
    {LOAN_COMPOUND_SEMIANNUAL, "semiannual", "semi-annually"},
    {LOAN_COMPOUND_QUARTERLY, "quarterly", "quarterly"},
    {LOAN_COMPOUND_MONTHLY, "monthly", "monthly"},
    {LOAN_COMPOUND_DAILY, "daily", "daily"},
    {LOAN_COMPOUND_CONTINUOUS, "continuous", "continuously"},
};

template <std::size_t N> const TERMWORD* WordOf(const TERMWORD (&aWords)[N], uint16_t usValue) {
    for (const TERMWORD& word : aWords) {
        if (word.usValue == usValue) {
            return &word;
        }
    }
    return nullptr;
}

template <std::size_t N>
bool ValueOf(const TERMWORD (&aWords)[N], const char* pszWord, uint16_t* pusValue) {
    for (const TERMWORD& word : aWords) {
        if (std::strcmp(word.pszWord, pszWord) == 0) {
            *pusValue = word.usValue;
            return true;
        }
    }
    return false;
}

void AddWords(std::string* pstr, const std::string& strWords) {
    if (!pstr->empty()) {
        *pstr += ", ";
    }
    *pstr += strWords;
}

} // namespace

std::string LoanTermsWords(const LOANTERMS& terms) {
    std::string str;
    if (terms.usPaymentsPerYear != 12) {
        AddWords(&str, std::to_string(terms.usPaymentsPerYear) + " payments a year");
    }
    if (terms.usCompounding != LOAN_COMPOUND_PAYMENT) {
        const TERMWORD* pword = WordOf(kaCompounding, terms.usCompounding);
        AddWords(&str,
                 std::string("compounded ") +
                     (pword != nullptr ? pword->pszAdverb
                                       : std::to_string(terms.usCompounding) + " times a year")
                         .c_str());
    }
    if (terms.fAtStart) {
        AddWords(&str, "paid at the start");
    }
    if (terms.dBalloon != 0.0) {
        char szAmount[32];
        FormatAmount(terms.dBalloon, szAmount, sizeof szAmount);
        AddWords(&str, std::string("balloon ") + szAmount);
    }
    if (terms.ulInterestOnly != 0) {
        AddWords(&str, std::to_string(terms.ulInterestOnly) + " interest-only");
    }
    if (terms.fAccelerated) {
        AddWords(&str, "accelerated");
    }
    return str;
}

std::string LoanTermsLine(const LOANTERMS& terms) {
    const std::string strWords = LoanTermsWords(terms);
    return strWords.empty() ? strWords : "Terms: " + strWords;
}

const char* FrequencyWord(uint16_t usPaymentsPerYear) {
    const TERMWORD* pword = WordOf(kaFrequency, usPaymentsPerYear);
    return pword != nullptr ? pword->pszWord : nullptr;
}

bool FrequencyOfWord(const char* pszWord, uint16_t* pusPaymentsPerYear) {
    return ValueOf(kaFrequency, pszWord, pusPaymentsPerYear);
}

const char* CompoundingWord(uint16_t usCompounding) {
    const TERMWORD* pword = WordOf(kaCompounding, usCompounding);
    return pword != nullptr ? pword->pszWord : nullptr;
}

bool CompoundingOfWord(const char* pszWord, uint16_t* pusCompounding) {
    return ValueOf(kaCompounding, pszWord, pusCompounding);
}

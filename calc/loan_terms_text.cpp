/* loan_terms_text.cpp: loan terms in words (see loan_terms_text.h for the contract). */
#include "calc/loan_terms_text.h"

#include "base/tr_mark.h"
#include "calc/build_schedule.h"

#include <cstring>

namespace {

struct TERMWORD {
    uint16_t usValue;
    const char* pszWord;   /* tamrix-calc's */
    const char* pszPhrase; /* the line of terms' ("compounded ...") */
};

const TERMWORD kaFrequency[] = {
    {12, "monthly", nullptr}, {24, "semimonthly", nullptr}, {26, "biweekly", nullptr},
    {52, "weekly", nullptr},  {4, "quarterly", nullptr},    {2, "semiannual", nullptr},
    {1, "annual", nullptr},
};

const TERMWORD kaCompounding[] = {
    {LOAN_COMPOUND_PAYMENT, "payment", nullptr},
    {LOAN_COMPOUND_ANNUAL, "annual", QT_TRANSLATE_NOOP("Tamrix", "compounded annually")},
    {LOAN_COMPOUND_SEMIANNUAL, "semiannual",
     QT_TRANSLATE_NOOP("Tamrix", "compounded semi-annually")},
    {LOAN_COMPOUND_QUARTERLY, "quarterly", QT_TRANSLATE_NOOP("Tamrix", "compounded quarterly")},
    {LOAN_COMPOUND_MONTHLY, "monthly", QT_TRANSLATE_NOOP("Tamrix", "compounded monthly")},
    {LOAN_COMPOUND_DAILY, "daily", QT_TRANSLATE_NOOP("Tamrix", "compounded daily")},
    {LOAN_COMPOUND_CONTINUOUS, "continuous",
     QT_TRANSLATE_NOOP("Tamrix", "compounded continuously")},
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

} // namespace

const char szTermsLineFormat[] = QT_TRANSLATE_NOOP("Tamrix", "Terms: %1");

std::vector<LOANTERMPHRASE> LoanTermsPhrases(const LOANTERMS& terms) {
    std::vector<LOANTERMPHRASE> aPhrases;
    if (terms.usPaymentsPerYear != 12) {
        aPhrases.push_back({QT_TRANSLATE_NOOP("Tamrix", "%1 payments a year"),
                            std::to_string(terms.usPaymentsPerYear), false});
    }
    if (terms.usCompounding != LOAN_COMPOUND_PAYMENT) {
        const TERMWORD* pword = WordOf(kaCompounding, terms.usCompounding);
        if (pword != nullptr) {
            aPhrases.push_back({pword->pszPhrase, std::string(), false});
        } else {
            aPhrases.push_back({QT_TRANSLATE_NOOP("Tamrix", "compounded %1 times a year"),
                                std::to_string(terms.usCompounding), false});
        }
    }
    if (terms.fAtStart) {
        aPhrases.push_back(
            {QT_TRANSLATE_NOOP("Tamrix", "paid at the start"), std::string(), false});
    }
    if (terms.dBalloon != 0.0) {
        char szAmount[32];
        FormatAmount(terms.dBalloon, szAmount, sizeof szAmount);
        aPhrases.push_back({QT_TRANSLATE_NOOP("Tamrix", "balloon %1"), szAmount, true});
    }
    if (terms.ulInterestOnly != 0) {
        aPhrases.push_back({QT_TRANSLATE_NOOP("Tamrix", "%1 interest-only"),
                            std::to_string(terms.ulInterestOnly), false});
    }
    if (terms.fAccelerated) {
        aPhrases.push_back({QT_TRANSLATE_NOOP("Tamrix", "accelerated"), std::string(), false});
    }
    return aPhrases;
}

std::string TermsPhraseText(const char* pszWords, const std::string& strNumber) {
    std::string str(pszWords);
    const std::size_t i = str.find("%1");
    if (i != std::string::npos) {
        str.replace(i, 2, strNumber);
    }
    return str;
}

std::string LoanTermsWords(const LOANTERMS& terms) {
    std::string str;
    for (const LOANTERMPHRASE& phrase : LoanTermsPhrases(terms)) {
        if (!str.empty()) {
            str += ", ";
        }
        str += TermsPhraseText(phrase.pszWords, phrase.strNumber);
    }
    return str;
}

std::string LoanTermsLine(const LOANTERMS& terms) {
    const std::string strWords = LoanTermsWords(terms);
    return strWords.empty() ? strWords : TermsPhraseText(szTermsLineFormat, strWords);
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

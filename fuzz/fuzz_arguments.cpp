// Fuzzes tamrix-calc's argument parser: the input is split at NUL bytes into the arguments.
//
// Checks, each a hard failure: a request the parser accepts is complete and sound (the
// solved quantity named, the three others given and finite, months a whole number (their
// range is the solver's to judge), a start month of 1 to 12, an output name that is not empty and
// is one of the arguments; every What If change well formed: a finite amount, payment numbers
// from 1 and a last one not before the first, a month of 1 to 12, a rate's text the APR as
// typed when that is plain decimal digits (else empty), its option and value among the
// arguments; a plan never as text, --json-summary only
// with the summary; a start day within its month; terms that are terms, with a finite
// balloon, accelerated only biweekly or weekly solving the payment, no more interest-only
// payments than given); costs that CheckLoanCosts takes, never beside a plan, a down payment
// standing for the principal (neither given nor solved) and an up-front premium never beside
// a solved principal;
// a refusal says why; and the same arguments always give the same answer.
#include "tools/tamrix-calc/arguments.h"

#include "calc/loan_dates.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool f, const char* pszWhat) {
    if (!f) {
        std::fprintf(stderr, "fuzz_arguments: %s\n", pszWhat);
        std::abort();
    }
}

bool InArgs(const std::vector<char*>& argv, const char* psz) {
    for (char* pszArg : argv) {
        if (pszArg != nullptr && psz >= pszArg && psz <= pszArg + std::strlen(pszArg)) {
            return true;
        }
    }
    return false;
}

/* "[-]digits[.digits]". */
bool IsPlainDecimal(const std::string& str) {
    std::size_t i = !str.empty() && str[0] == '-' ? 1 : 0;
    std::size_t cDigits = 0;
    bool fPoint = false;
    for (; i < str.size(); ++i) {
        if (str[i] == '.' && !fPoint && cDigits > 0 && i + 1 < str.size()) {
            fPoint = true;
        } else if (str[i] >= '0' && str[i] <= '9') {
            ++cDigits;
        } else {
            return false;
        }
    }
    return cDigits > 0;
}

/* The APR's text the lender's cents are to read, as the parser is to keep it from the text
 * typed (typed_number.h's TypedDecimalText): without the blanks around it and its plus sign
 * when what is left is plain decimal, otherwise empty. */
std::string AprTextOf(const std::string& strTyped) {
    const std::size_t ichFirst = strTyped.find_first_not_of(" \t");
    if (ichFirst == std::string::npos) {
        return "";
    }
    std::string str = strTyped.substr(ichFirst, strTyped.find_last_not_of(" \t") + 1 - ichFirst);
    if (str[0] == '+') {
        str.erase(0, 1);
    }
    return IsPlainDecimal(str) ? str : "";
}

/* Whether one of the texts that may be --apr's value (the argument after a "--apr", or the
 * rest of a "--apr=...") gives strApr. Another option's value may look like "--apr", so every
 * candidate is tried. */
bool IsAprTextOfAnArgument(const std::vector<char*>& argv, const std::string& strApr) {
    for (std::size_t i = 1; i < argv.size() && argv[i] != nullptr; ++i) {
        if (std::strcmp(argv[i], "--apr") == 0 && argv[i + 1] != nullptr &&
            AprTextOf(argv[i + 1]) == strApr) {
            return true;
        }
        if (std::strncmp(argv[i], "--apr=", 6) == 0 && AprTextOf(argv[i] + 6) == strApr) {
            return true;
        }
    }
    return false;
}

void CheckChange(const CHANGEOPTION& chg, const std::vector<char*>& argv) {
    const PLANCHANGE& c = chg.change;
    Check(std::isfinite(c.dAmount), "a change's amount is not finite");
    /* A loan file's change (--loan) has its value as text instead. */
    const bool fFromFile = chg.pszValue == nullptr;
    Check(chg.pszOption != nullptr &&
              (fFromFile ? !chg.strValue.empty() : InArgs(argv, chg.pszValue)),
          "a change's value outside the arguments");
    switch (c.kind) {
    case PlanChangeKind::monthlyExtra:
        Check(std::strcmp(chg.pszOption, "--extra") == 0, "--extra named otherwise");
        Check(c.ulFirst >= 1 && (c.ulLast == 0 || c.ulLast >= c.ulFirst),
              "an extra's payments out of order");
        break;
    case PlanChangeKind::yearlyExtra:
        Check(std::strcmp(chg.pszOption, "--yearly") == 0, "--yearly named otherwise");
        Check(c.ucMonth >= 1 && c.ucMonth <= 12, "a yearly extra's month outside 1 to 12");
        Check(c.fFromYear || c.usFromYear == 0, "a yearly extra's year without its flag");
        break;
    case PlanChangeKind::lumpSum:
        Check(std::strcmp(chg.pszOption, "--lump") == 0, "--lump named otherwise");
        Check(c.ulFirst >= 1, "a lump sum's payment 0");
        break;
    case PlanChangeKind::newRate:
        Check(std::strcmp(chg.pszOption, "--rate") == 0, "--rate named otherwise");
        Check(c.ulFirst >= 1, "a rate's payment 0");
        Check(fFromFile ||
                  chg.strApr == AprTextOf(std::string(chg.pszValue, std::strcspn(chg.pszValue, "@"))),
              "a rate's text is not the APR as typed");
        Check(chg.strApr.empty() || std::strtod(chg.strApr.c_str(), nullptr) == c.dAmount,
              "a rate's text is not its value");
        break;
    }
    Check(c.pszApr == nullptr, "a change points to a text before main hands it on");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    std::vector<std::string> args{"tamrix-calc"};
    std::string strArg;
    for (size_t i = 0; i < cb && args.size() < 64; ++i) {
        if (pb[i] == '\0') {
            args.push_back(strArg);
            strArg.clear();
        } else {
            strArg += static_cast<char>(pb[i]);
        }
    }
    if (!strArg.empty() && args.size() < 64) {
        args.push_back(strArg);
    }
    std::vector<char*> argv;
    for (std::string& str : args) {
        argv.push_back(str.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());

    OPTIONS opt;
    std::string strError;
    const ParseResult result = ParseArguments(argc, argv.data(), &opt, &strError);

    OPTIONS optAgain;
    std::string strErrorAgain;
    Check(ParseArguments(argc, argv.data(), &optAgain, &strErrorAgain) == result &&
              strErrorAgain == strError,
          "the same arguments gave another answer");

    switch (result) {
    case ParseResult::help:
    case ParseResult::version:
        break;
    case ParseResult::usage:
        Check(!strError.empty(), "a usage error without a reason");
        break;
    case ParseResult::loanFile:
        Check(strError.rfind("Cannot open the loan file \"", 0) == 0,
              "a refused loan file's message that does not name it");
        break;
    case ParseResult::ok:
        Check(opt.fTargetGiven && opt.sTarget >= 0 && opt.sTarget <= 3, "no solved quantity");
        for (int q = 0; q < 4; ++q) {
            Check(q == opt.sTarget || opt.afGiven[q] || (q == 0 && opt.costs.fDown),
                  "a needed quantity is missing");
            Check(!opt.afGiven[q] || std::isfinite(opt.adValue[q]), "a value is not finite");
        }
        if (opt.afGiven[2]) {
            Check(std::trunc(opt.adValue[2]) == opt.adValue[2], "months not a whole number");
        }
        Check(!opt.fStartGiven || (opt.ucStartMonth >= 1 && opt.ucStartMonth <= 12),
              "start month outside 1 to 12");
        Check(opt.ucStartDay >= 1 &&
                  (opt.fStartGiven
                       ? opt.ucStartDay <= DaysInMonth(opt.ucStartMonth, opt.usStartYear)
                       : opt.ucStartDay == 1),
              "start day outside its month");
        Check(LoanTermsAreValid(opt.terms) && std::isfinite(opt.terms.dBalloon),
              "terms that are none");
        Check(!opt.terms.fAccelerated ||
                  ((opt.terms.usPaymentsPerYear == 26 || opt.terms.usPaymentsPerYear == 52) &&
                   opt.sTarget == LOAN_TARGET_PAYMENT),
              "accelerated payments that do not fit");
        Check(opt.sTarget == LOAN_TARGET_MONTHS || opt.adValue[2] < 0 ||
                  opt.terms.ulInterestOnly <= opt.adValue[2],
              "more interest-only payments than payments");
        if (opt.pszOutput != nullptr) {
            Check(opt.pszOutput[0] != '\0', "empty output name");
            Check(InArgs(argv, opt.pszOutput), "output name outside the arguments");
        }
        for (const CHANGEOPTION& chg : opt.changes) {
            CheckChange(chg, argv);
        }
        Check(opt.strApr.empty() ? !opt.afGiven[1] || IsAprTextOfAnArgument(argv, "")
                                 : opt.afGiven[1] && IsAprTextOfAnArgument(argv, opt.strApr),
              "the APR's text is not the APR as typed");
        Check(!opt.afGiven[1] || opt.strApr.empty() ||
                  std::strtod(opt.strApr.c_str(), nullptr) == opt.adValue[1],
              "the APR's text is not its value");
        Check(!IsPlan(opt) || opt.format != Format::text, "a plan written as text");
        Check(!opt.fJsonSummary || opt.format == Format::summary,
              "--json-summary without the summary");
        Check(opt.fCosts || LoanCostsAreNone(opt.costs), "costs without a cost option");
        Check(!opt.fCosts ||
                  (!IsPlan(opt) && CheckLoanCosts(opt.costs).fault == LoanCostsFault::none),
              "costs that do not fit");
        Check(!opt.costs.fDown || (!opt.afGiven[0] && opt.sTarget != LOAN_TARGET_PRINCIPAL),
              "a down payment beside a principal");
        Check(opt.costs.dMiUpfront == 0.0 || opt.sTarget != LOAN_TARGET_PRINCIPAL,
              "an up-front premium on a solved principal");
        break;
    }
    return 0;
}

/* loan_file_write.cpp: a loan's file text and its write by Save's rules (see loan_file.h). */
#include "files/loan_file.h"

#include "base/TamrixRC.h"
#include "base/file_replace.h"
#include "base/saved_file.h"
#include "calc/loan_terms_text.h"
#include "files/loan_file_keys.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace {

using ordered_json = nlohmann::ordered_json;

/* The longest text written without an exponent; past it the shortest text of all. */
const std::size_t cchPlainNumber = 24;

// The value goes in as a JSON string holding LoanFileNumberText's digits, not as a JSON number, so
// the library's own number formatting never applies: 1500.0 becomes "1500" in quotes.
void AddNumber(ordered_json& obj, const char* pszKey, double d) {
    obj[pszKey] = LoanFileNumberText(d);
}

// A term gets a key only where it differs from the default, so a loan on default terms gives an
// empty object, which LoanFileText then leaves out.
ordered_json TermsObject(const LOANTERMS& terms) {
    ordered_json obj = ordered_json::object();
    const LOANTERMS def{};
    if (terms.usPaymentsPerYear != def.usPaymentsPerYear) {
        const char* const pszWord = FrequencyWord(terms.usPaymentsPerYear);
        // A null word is turned into an empty one, since a JSON string cannot be built from a null
        // pointer.
        obj["frequency"] = pszWord != nullptr ? pszWord : "";
    }
    if (terms.usCompounding != def.usCompounding) {
        const char* const pszWord = CompoundingWord(terms.usCompounding);
        obj["compounding"] = pszWord != nullptr ? pszWord : "";
    }
    if (terms.fAtStart) {
        obj["timing"] = "begin";
    }
    if (terms.dBalloon != 0.0) {
        AddNumber(obj, "balloon", terms.dBalloon);
    }
    if (terms.ulInterestOnly != 0) {
        obj["interestOnly"] = terms.ulInterestOnly;
    }
    if (terms.fAccelerated) {
        obj["accelerated"] = true;
    }
    return obj;
}

// Keys come out in the order of apszLoanFileCost, because ordered_json keeps insertion order. The
// null entry in that table marks the place of miEnd, which is an enum and has no amount to fetch.
ordered_json CostsObject(const LOANCOSTS& costs) {
    ordered_json obj = ordered_json::object();
    // LoanFileCostField is handed a modifiable record, which costs is not; the copy is only read.
    LOANCOSTS copy = costs;
    for (int k = 0; k < 14; ++k) {
        if (apszLoanFileCost[k] == nullptr) {
            if (costs.miEnd != LoanMiEnd::automatic) {
                obj["miEnd"] = apszLoanFileMiEnd[static_cast<int>(costs.miEnd)];
            }
            continue;
        }
        const double d = *LoanFileCostField(&copy, k);
        const bool fDownField = static_cast<LoanCostField>(k) == LoanCostField::down;
        // A down payment is written by its flag, so one of 0 is kept as "0"; any other cost of 0
        // is left out.
        if (fDownField ? costs.fDown : d != 0.0) {
            AddNumber(obj, apszLoanFileCost[k], d);
        }
    }
    return obj;
}

ordered_json ChangeObject(const LOANFILECHANGE& fchg) {
    const PLANCHANGE& chg = fchg.change;
    ordered_json obj = ordered_json::object();
    obj["kind"] = apszLoanFileChangeKind[static_cast<int>(chg.kind)];
    switch (chg.kind) {
    case PlanChangeKind::monthlyExtra:
        AddNumber(obj, "amount", chg.dAmount);
        // A first payment of 1 and a last of 0 (no last payment) are expressed by leaving the key
        // out.
        if (chg.ulFirst != 1) {
            obj["first"] = chg.ulFirst;
        }
        if (chg.ulLast != 0) {
            obj["last"] = chg.ulLast;
        }
        break;
    case PlanChangeKind::yearlyExtra:
        AddNumber(obj, "amount", chg.dAmount);
        obj["month"] = unsigned{chg.ucMonth};
        if (chg.fFromYear) {
            obj["fromYear"] = unsigned{chg.usFromYear};
        }
        break;
    case PlanChangeKind::lumpSum:
        AddNumber(obj, "amount", chg.dAmount);
        obj["payment"] = chg.ulFirst;
        break;
    case PlanChangeKind::newRate:
        // The rate's own text wins over its value, so "6.50" stays "6.50" instead of becoming
        // "6.5".
        obj["apr"] = fchg.strApr.empty() ? LoanFileNumberText(chg.dAmount) : fchg.strApr;
        obj["payment"] = chg.ulFirst;
        break;
    }
    return obj;
}

ordered_json PlanObject(const LOANFILEPLAN& plan) {
    ordered_json obj = ordered_json::object();
    if (!plan.strName.empty()) {
        obj["name"] = plan.strName;
    }
    // Only endDate and lender are spelled out; a missing key stands for the other choice.
    if (plan.keep == PlanKeep::endDate) {
        obj["keep"] = "endDate";
    }
    if (plan.cents == PlanCents::lender) {
        obj["cents"] = "lender";
    }
    if (!plan.aChanges.empty()) {
        ordered_json changes = ordered_json::array();
        for (const LOANFILECHANGE& chg : plan.aChanges) {
            changes.push_back(ChangeObject(chg));
        }
        obj["changes"] = std::move(changes);
    }
    return obj;
}

} // namespace

// Without a precision, to_chars gives the shortest digits that read back to the same double, and
// it ignores the locale.
std::string LoanFileNumberText(double d) {
    // Fixed notation of a very large or very small double runs to over 300 characters, which still
    // fits here.
    char sz[400];
    std::to_chars_result res = std::to_chars(sz, sz + sizeof sz, d, std::chars_format::fixed);
    // 1e22 takes 23 characters and stays plain; 1e30 would take 31, so it is redone as "1e+30".
    if (res.ec != std::errc() || static_cast<std::size_t>(res.ptr - sz) > cchPlainNumber) {
        res = std::to_chars(sz, sz + sizeof sz, d);
    }
    // to_chars writes no terminating NUL, so the end comes from res.ptr.
    return std::string(sz, res.ptr);
}

std::string LoanFileText(const LOANFILE& loan) {
    ordered_json obj = ordered_json::object();
    obj["format"] = LOANFILE_FORMAT;
    obj["version"] = LOANFILE_VERSION;
    if (!loan.strName.empty()) {
        obj["name"] = loan.strName;
    }
    // sTarget indexes the table unchecked, so the caller must have set it to a valid quantity.
    obj["target"] = apszLoanFileQuantity[loan.sTarget];
    for (int q = 0; q < 4; ++q) {
        if (!loan.astrQuantity[q].empty()) {
            // The quantity's text is stored as it stands, with no conversion to a number.
            obj[apszLoanFileQuantity[q]] = loan.astrQuantity[q];
        }
    }
    if (loan.fStart) {
        char sz[32];
        std::snprintf(sz, sizeof sz, "%04u-%02u-%02u", unsigned{loan.usStartYear},
                      unsigned{loan.ucStartMonth}, unsigned{loan.ucStartDay});
        obj["start"] = sz;
    }
    ordered_json terms = TermsObject(loan.terms);
    if (!terms.empty()) {
        obj["terms"] = std::move(terms);
    }
    ordered_json costs = CostsObject(loan.costs);
    if (!costs.empty()) {
        obj["costs"] = std::move(costs);
    }
    if (!loan.aPlans.empty()) {
        ordered_json plans = ordered_json::array();
        for (const LOANFILEPLAN& plan : loan.aPlans) {
            plans.push_back(PlanObject(plan));
        }
        obj["plans"] = std::move(plans);
    }
    // Indents by two and leaves non-ASCII characters unescaped. The replace handler puts U+FFFD in
    // place of invalid UTF-8, where the default handler would throw.
    std::string str = obj.dump(2, ' ', false, ordered_json::error_handler_t::replace);
    str += '\n';
    return str;
}

// The text is complete before any file is created. Success is reported only once Commit succeeds;
// a failed Commit counts as noWrite, like a failed write.
LoanFileWrite WriteLoanFile(const char* pszPath, const LOANFILE& loan) {
    const std::string str = LoanFileText(loan);
    // Declared before file, so it is destroyed after it and covers the whole of file's life.
    const IgnoreFileSizeSignal guard;
    SavedFile file;
    if (!file.Create(pszPath, REPLACE_BY_FD)) {
        return LoanFileWrite::noOpen;
    }
    if (!WriteAll(file.Fd(), str.data(), str.size())) {
        file.Discard(); /* keeps the write's errno */
        return LoanFileWrite::noWrite;
    }
    return file.Commit() ? LoanFileWrite::written : LoanFileWrite::noWrite;
}

// Gives the string resource for a failure, or 0 when the file was written and there is nothing to
// report.
unsigned LoanFileWriteMessage(LoanFileWrite result) {
    switch (result) {
    case LoanFileWrite::noOpen:
        return IDS_MSG_NOFILE;
    case LoanFileWrite::noWrite:
        return IDS_MSG_WRITEERR;
    case LoanFileWrite::written:
        break;
    }
    return 0;
}

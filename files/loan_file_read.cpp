/* loan_file_read.cpp: the loan file's reader (see loan_file.h). */
#include "files/loan_file.h"

#include "calc/loan_dates.h"
#include "calc/loan_terms_text.h"
#include "calc/typed_number.h"
#include "files/loan_file_keys.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using json = nlohmann::json;

/* Carries what is wrong with a file out of the reader's helpers to ParseLoanFile. */
struct FILEFAULT {
    // Only the clause about the fault, such as "it gives no \"version\""; MessageOf puts the
    // file's name before it and the full stop after it.
    std::string strWhat;
};

// Ends the reading at the first fault. Callers count on it not returning: RequiredText, for one,
// dereferences its pointer right after the check.
[[noreturn]] void Refuse(std::string strWhat) {
    throw FILEFAULT{std::move(strWhat)};
}

/* A text of the file in quotes for a message, cut after some 40 bytes (at a character's
 * start) so that a long one cannot swamp it. */
std::string Quoted(const std::string& str) {
    const std::size_t cbMost = 40;
    std::size_t cb = str.size();
    if (cb > cbMost) {
        cb = cbMost;
        // Bytes of the form 10xxxxxx continue a character. If a two-byte character fills bytes 39
        // and 40, str[40] is such a byte, so cb steps back to 39 and the whole character is left
        // out.
        while (cb > 0 && (static_cast<unsigned char>(str[cb]) & 0xC0) == 0x80) {
            --cb;
        }
    }
    /* Appended piece by piece: GCC 12's -Wrestrict misreads "\"" + str when optimizing. */
    std::string out;
    // Room for the text, two quotes and the three dots.
    out.reserve(cb + 5);
    out += '"';
    out.append(str, 0, cb);
    if (cb < str.size()) {
        out += "...";
    }
    out += '"';
    return out;
}

/* What a JSON value is, in words, for "must be a text, not a number". */
const char* KindOf(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "a list";
    case json::value_t::string:
        return "a text";
    case json::value_t::boolean:
        return "true or false";
    default:
        break;
    }
    // The test goes by how the number is written: the parser holds 1.0 as a floating-point number
    // too, so it counts as one with a fraction.
    return j.is_number_float() ? "a number with a fraction" : "a number";
}

/* A key of an object being read, and where that object stands in the file, for the messages:
 * "\"amount\" of change 2 of plan 1". */
struct OBJECT {
    // A reference into the parsed tree, so the tree must outlive this object and the pointers that
    // Find, Text and Nested return.
    const json& j;
    std::string strWhere; /* empty at the top, otherwise " of ..." */

    // Null means that the key is absent. A key whose value is JSON null is found, and the typed
    // readers below then refuse it as a wrong type instead of taking the default.
    const json* Find(const char* pszKey) const {
        const auto it = j.find(pszKey);
        return it == j.end() ? nullptr : &*it;
    }
    std::string Name(const char* pszKey) const { return Quoted(pszKey) + strWhere; }
    // Builds messages such as "\"amount\" of change 2 of plan 1 must be a text, not a number".
    [[noreturn]] void WrongType(const char* pszKey, const json& v, const char* pszWant) const {
        Refuse(Name(pszKey) + " must be " + pszWant + ", not " + KindOf(v));
    }
    /* A text, or null when the key is missing. */
    const std::string* Text(const char* pszKey) const {
        const json* const pv = Find(pszKey);
        if (pv == nullptr) {
            return nullptr;
        }
        if (!pv->is_string()) {
            WrongType(pszKey, *pv, "a text");
        }
        // Points at the string inside the tree; nothing is copied.
        return pv->get_ptr<const std::string*>();
    }
    const std::string& RequiredText(const char* pszKey) const {
        const std::string* const pstr = Text(pszKey);
        if (pstr == nullptr) {
            Refuse(Name(pszKey) + " is missing");
        }
        return *pstr;
    }
    /* A number as text, read as the fields read one; false when the key is missing. */
    bool Number(const char* pszKey, double* pd) const {
        // A JSON number is refused here by Text: the file must say "6.5", not 6.5. When the key is
        // missing *pd is left alone, so a default already in it stands.
        const std::string* const pstr = Text(pszKey);
        if (pstr == nullptr) {
            return false;
        }
        if (!ParseTypedNumber(pstr->c_str(), pd)) {
            Refuse(Name(pszKey) + " holds " + Quoted(*pstr) + ", which is no number");
        }
        return true;
    }
    double RequiredNumber(const char* pszKey) const {
        double d = 0.0;
        if (!Number(pszKey, &d)) {
            Refuse(Name(pszKey) + " is missing");
        }
        return d;
    }
    /* A whole JSON number from ulMin to ulMax; false when the key is missing. */
    bool Count(const char* pszKey, unsigned long ulMin, unsigned long ulMax,
               unsigned long* pul) const {
        const json* const pv = Find(pszKey);
        if (pv == nullptr) {
            return false;
        }
        // True for signed and unsigned values alike, but not for 5.0 or 5e0, which the parser
        // holds as floating-point numbers.
        const bool fWhole = pv->is_number_integer();
        // The parser stores plain digits as unsigned and a number with a minus sign as signed. The
        // signed branch tests for 0 or more before its cast, since -1 cast to uint64_t would
        // become a huge number.
        const bool fInRange =
            fWhole &&
            (pv->is_number_unsigned()
                 ? pv->get<uint64_t>() >= ulMin && pv->get<uint64_t>() <= ulMax
                 : pv->get<int64_t>() >= 0 && static_cast<uint64_t>(pv->get<int64_t>()) >= ulMin &&
                       static_cast<uint64_t>(pv->get<int64_t>()) <= ulMax);
        if (!fInRange) {
            // A whole number out of range is shown with its digits, for example "not 13" for a
            // month; another value is only named by its kind.
            Refuse(Name(pszKey) + " must be a whole number from " + std::to_string(ulMin) + " to " +
                   std::to_string(ulMax) +
                   (fWhole ? ", not " + pv->dump() : ", not " + std::string(KindOf(*pv))));
        }
        *pul = static_cast<unsigned long>(pv->get<uint64_t>());
        return true;
    }
    unsigned long RequiredCount(const char* pszKey, unsigned long ulMin,
                                unsigned long ulMax) const {
        unsigned long ul = 0;
        if (!Count(pszKey, ulMin, ulMax, &ul)) {
            Refuse(Name(pszKey) + " is missing");
        }
        return ul;
    }
    /* One of the words, as its index; false when the key is missing. */
    bool Word(const char* pszKey, const char* const* apszWord, int cWords, int* pi) const {
        // The match is exact, case included. The index found is what callers cast to an
        // enumeration, so a word list must stand in the order of its enumerators.
        const std::string* const pstr = Text(pszKey);
        if (pstr == nullptr) {
            return false;
        }
        for (int k = 0; k < cWords; ++k) {
            if (*pstr == apszWord[k]) {
                *pi = k;
                return true;
            }
        }
        std::string strWords;
        for (int k = 0; k < cWords; ++k) {
            // Joins the words as a sentence would: "principal, apr, months or payment".
            strWords += k == 0 ? "" : k + 1 == cWords ? " or " : ", ";
            strWords += apszWord[k];
        }
        Refuse(Name(pszKey) + " must be " + strWords + ", not " + Quoted(*pstr));
    }
    /* An object or a list under the key, or null when it is missing. */
    const json* Nested(const char* pszKey, bool fList) const {
        const json* const pv = Find(pszKey);
        // The type is checked here, so callers may go through the result as a list or an object at
        // once.
        if (pv != nullptr && (fList ? !pv->is_array() : !pv->is_object())) {
            WrongType(pszKey, *pv, fList ? "a list" : "an object");
        }
        return pv;
    }
};

/* The number of UTF-16 units of valid UTF-8, as the window's fields count characters. */
std::size_t Utf16Length(const std::string& str) {
    // Relies on valid UTF-8, which holds for strings out of the parser, as it refuses other bytes.
    std::size_t c = 0;
    for (const char ch : str) {
        const auto uch = static_cast<unsigned char>(ch);
        // Continuation bytes add nothing, a lead byte from 0xF0 starts a four-byte character that
        // takes a surrogate pair, and other bytes count one: a two-byte letter gives 1, an emoji
        // of four bytes 2.
        c += (uch & 0xC0) == 0x80 ? 0 : uch >= 0xF0 ? 2 : 1;
    }
    return c;
}

void ReadQuantities(const OBJECT& top, LOANFILE* ploan) {
    int iTarget = 0;
    // The target's words are the quantities' keys themselves, so the index serves both as
    // LoanTarget and as the place in astrQuantity.
    if (!top.Word("target", apszLoanFileQuantity, 4, &iTarget)) {
        Refuse(top.Name("target") + " is missing: the file names no quantity to compute");
    }
    ploan->sTarget = static_cast<LoanTarget>(iTarget);
    for (int q = 0; q < 4; ++q) {
        const char* const pszKey = apszLoanFileQuantity[q];
        const std::string* const pstr = top.Text(pszKey);
        // A missing key leaves the text empty, which stands for an empty field.
        if (pstr == nullptr) {
            continue;
        }
        // Both results are thrown away: parsing only proves that the field would take the text,
        // and the text itself is kept, so "6.50" stays "6.50".
        double d = 0.0;
        unsigned long ul = 0;
        // The length is tested first, so a text that is too long is never parsed; the message
        // below tells the two cases apart by the same test.
        const bool fOk =
            pstr->size() <= LOANFILE_MAX_FIELD &&
            (q == LOAN_TARGET_MONTHS ? ParseTypedCount(pstr->c_str(), 0, LOAN_MAX_MONTHS, &ul)
                                     : ParseTypedNumber(pstr->c_str(), &d));
        if (!fOk) {
            Refuse(top.Name(pszKey) + " holds " + Quoted(*pstr) + ", which " +
                   (pstr->size() > LOANFILE_MAX_FIELD
                        ? "is longer than its field takes (" + std::to_string(LOANFILE_MAX_FIELD) +
                              " characters)"
                    : q == LOAN_TARGET_MONTHS ? std::string("is no whole number from 0 to 65535")
                                              : std::string("is no number")));
        }
        ploan->astrQuantity[q] = *pstr;
    }
}

/* "YYYY-MM-DD": a year of 4 or 5 digits up to 65535, a month and a day of two. */
void ReadStart(const OBJECT& top, LOANFILE* ploan) {
    const std::string* const pstr = top.Text("start");
    if (pstr == nullptr) {
        return;
    }
    const std::string& str = *pstr;
    // Six characters follow the year, as in "-01-15". For a text shorter than that the subtraction
    // wraps to a huge index, which is why the length is tested before str[cchYear] is touched.
    const std::size_t cchYear = str.size() - 6;
    // Ten characters put the dashes at 4 and 7, eleven at 5 and 8 for a year of five digits.
    bool fOk =
        (str.size() == 10 || str.size() == 11) && str[cchYear] == '-' && str[cchYear + 3] == '-';
    // Year, month and day, built up digit by digit: "2026-01-15" gives 2026, 1 and 15.
    unsigned long aul[3] = {};
    for (std::size_t i = 0; fOk && i < str.size(); ++i) {
        if (i == cchYear || i == cchYear + 3) {
            continue;
        }
        // A character that is no digit ends the loop through its condition. What this last pass
        // still adds to aul does not matter, since the values are used only while fOk holds.
        fOk = str[i] >= '0' && str[i] <= '9';
        aul[i < cchYear       ? 0
            : i < cchYear + 3 ? 1
                              : 2] = aul[i < cchYear       ? 0
                                         : i < cchYear + 3 ? 1
                                                           : 2] *
                                         10 +
                                     static_cast<unsigned long>(str[i] - '0');
    }
    // The order matters: year and month are in range before they are cast for DaysInMonth, so
    // neither is cut, and the day is then held to that month of that year.
    fOk = fOk && aul[0] <= 65535 && aul[1] >= 1 && aul[1] <= 12 && aul[2] >= 1 &&
          aul[2] <= DaysInMonth(static_cast<uint8_t>(aul[1]), static_cast<uint16_t>(aul[0]));
    if (!fOk) {
        Refuse(top.Name("start") + " holds " + Quoted(str) +
               ", which is no date YYYY-MM-DD (a year from 0 to 65535)");
    }
    ploan->fStart = true;
    ploan->usStartYear = static_cast<uint16_t>(aul[0]);
    ploan->ucStartMonth = static_cast<uint8_t>(aul[1]);
    ploan->ucStartDay = static_cast<uint8_t>(aul[2]);
}

void ReadTerms(const OBJECT& top, LOANFILE* ploan) {
    const json* const pj = top.Nested("terms", false);
    if (pj == nullptr) {
        return;
    }
    const OBJECT obj{*pj, " of \"terms\""};
    LOANTERMS& terms = ploan->terms;
    // A missing key skips the lookup and keeps the default already in terms; a known word is
    // stored through the pointer by the lookup itself.
    if (const std::string* pstr = obj.Text("frequency");
        pstr != nullptr && !FrequencyOfWord(pstr->c_str(), &terms.usPaymentsPerYear)) {
        Refuse(obj.Name("frequency") +
               " must be monthly, semimonthly, biweekly, weekly, "
               "quarterly, semiannual or annual, not " +
               Quoted(*pstr));
    }
    if (const std::string* pstr = obj.Text("compounding");
        pstr != nullptr && !CompoundingOfWord(pstr->c_str(), &terms.usCompounding)) {
        Refuse(obj.Name("compounding") +
               " must be payment, annual, semiannual, quarterly, "
               "monthly, daily or continuous, not " +
               Quoted(*pstr));
    }
    // "end" is the default and need not be written, but it is accepted.
    static const char* const apszTiming[2] = {"end", "begin"};
    int iTiming = 0;
    if (obj.Word("timing", apszTiming, 2, &iTiming)) {
        terms.fAtStart = iTiming == 1;
    }
    // Number has already stored the value when the sign is tested; that does no harm, because a
    // refusal drops the whole loan.
    if (obj.Number("balloon", &terms.dBalloon) && terms.dBalloon < 0) {
        Refuse(obj.Name("balloon") + " must be 0 or more");
    }
    unsigned long ul = 0;
    if (obj.Count("interestOnly", 0, LOAN_MAX_MONTHS, &ul)) {
        terms.ulInterestOnly = static_cast<uint32_t>(ul);
    }
    if (const json* pv = obj.Find("accelerated"); pv != nullptr) {
        if (!pv->is_boolean()) {
            obj.WrongType("accelerated", *pv, "true or false");
        }
        terms.fAccelerated = pv->get<bool>();
    }
    // Must follow the reading of the frequency, in whatever order the file has the keys. 26 and 52
    // payments a year are biweekly and weekly.
    if (terms.fAccelerated && terms.usPaymentsPerYear != 26 && terms.usPaymentsPerYear != 52) {
        Refuse("its accelerated payments are neither biweekly nor weekly");
    }
    // A last test of the terms as a whole, after the single keys have had their more telling
    // messages.
    if (!LoanTermsAreValid(terms)) {
        Refuse("its terms are not valid");
    }
}

void ReadCosts(const OBJECT& top, LOANFILE* ploan) {
    const json* const pj = top.Nested("costs", false);
    if (pj == nullptr) {
        return;
    }
    const OBJECT obj{*pj, " of \"costs\""};
    LOANCOSTS& costs = ploan->costs;
    // k runs through LoanCostField's order, which the key table, LoanFileCostField and the casts
    // below share; a new cost has to go into both tables at the same place.
    for (int k = 0; k < 14; ++k) {
        // The null entry is the place of miEnd, a word and not a number. LoanFileCostField gives
        // null there too, so it must not reach Number.
        if (apszLoanFileCost[k] == nullptr) {
            int iEnd = 0;
            if (obj.Word("miEnd", apszLoanFileMiEnd, 5, &iEnd)) {
                costs.miEnd = static_cast<LoanMiEnd>(iEnd);
            }
            continue;
        }
        // The presence of "down" is what counts, not its value: "0" sets fDown as well, which
        // keeps a down payment of nothing apart from none given.
        if (obj.Number(apszLoanFileCost[k], LoanFileCostField(&costs, k)) &&
            static_cast<LoanCostField>(k) == LoanCostField::down) {
            costs.fDown = true;
        }
    }
    // Checked once all keys are in, so that the check sees the costs together and not half read.
    const LOANCOSTSCHECK check = CheckLoanCosts(costs);
    if (check.fault != LoanCostsFault::none) {
        const char* const pszMessage = LoanCostsFaultMessage(check);
        const int k = static_cast<int>(check.field);
        // Turns the field at fault back into its key for the message; the null entry again stands
        // for "miEnd".
        const std::string strKey =
            apszLoanFileCost[k] != nullptr ? apszLoanFileCost[k] : std::string("miEnd");
        Refuse(obj.Name(strKey.c_str()) +
               " does not fit: " + (pszMessage != nullptr ? pszMessage : "a cost is out of range"));
    }
}

LOANFILECHANGE ReadChange(const OBJECT& obj) {
    LOANFILECHANGE fchg{};
    PLANCHANGE& chg = fchg.change;
    int iKind = 0;
    // The kind comes first, as it decides which other keys are required; keys that belong to
    // another kind are not looked at.
    if (!obj.Word("kind", apszLoanFileChangeKind, 4, &iKind)) {
        Refuse(obj.Name("kind") + " is missing");
    }
    chg.kind = static_cast<PlanChangeKind>(iKind);
    unsigned long ul = 0;
    switch (chg.kind) {
    case PlanChangeKind::monthlyExtra:
        chg.dAmount = obj.RequiredNumber("amount");
        // Set before the key is looked up, since Count says only that a key is missing and leaves
        // ul as it was.
        chg.ulFirst = 1;
        if (obj.Count("first", 1, PLAN_MAX_ROWS, &ul)) {
            chg.ulFirst = static_cast<uint32_t>(ul);
        }
        // The range starts at 0 here, not at 1, because 0 means to the end.
        if (obj.Count("last", 0, PLAN_MAX_ROWS, &ul)) {
            chg.ulLast = static_cast<uint32_t>(ul);
        }
        // 0 is left out of the comparison: first 5 with last 0 is accepted, first 5 with last 3 is
        // refused.
        if (chg.ulLast != 0 && chg.ulLast < chg.ulFirst) {
            Refuse(obj.Name("last") + " comes before its \"first\"");
        }
        break;
    case PlanChangeKind::yearlyExtra:
        chg.dAmount = obj.RequiredNumber("amount");
        chg.ucMonth = static_cast<uint8_t>(obj.RequiredCount("month", 1, 12));
        if (obj.Count("fromYear", 0, 65535, &ul)) {
            // The flag keeps a given year 0 apart from no year at all.
            chg.fFromYear = true;
            chg.usFromYear = static_cast<uint16_t>(ul);
        }
        break;
    case PlanChangeKind::lumpSum:
        chg.dAmount = obj.RequiredNumber("amount");
        chg.ulFirst = static_cast<uint32_t>(obj.RequiredCount("payment", 1, PLAN_MAX_ROWS));
        break;
    case PlanChangeKind::newRate: {
        chg.dAmount = obj.RequiredNumber("apr");
        // The digits are kept beside the double, which cannot tell "6.50" from "6.5".
        // RequiredNumber has already refused a missing or unreadable "apr".
        fchg.strApr = TypedDecimalText(obj.RequiredText("apr").c_str());
        chg.ulFirst = static_cast<uint32_t>(obj.RequiredCount("payment", 1, PLAN_MAX_ROWS));
        break;
    }
    }
    return fchg;
}

void ReadPlans(const OBJECT& top, LOANFILE* ploan) {
    const json* const pj = top.Nested("plans", true);
    if (pj == nullptr) {
        return;
    }
    // Counts are checked before any entry is read, so a long list is refused without building it.
    if (pj->size() > LOANFILE_MAX_PLANS) {
        Refuse("it holds " + std::to_string(pj->size()) + " What If plans, more than the " +
               std::to_string(LOANFILE_MAX_PLANS) + " the What If window holds");
    }
    for (std::size_t i = 0; i < pj->size(); ++i) {
        // Messages count plans and changes from 1, while the indexes run from 0.
        const std::string strPlan = " of plan " + std::to_string(i + 1);
        const json& jPlan = (*pj)[i];
        if (!jPlan.is_object()) {
            Refuse("plan " + std::to_string(i + 1) + " must be an object, not " + KindOf(jPlan));
        }
        const OBJECT obj{jPlan, strPlan};
        LOANFILEPLAN plan;
        if (const std::string* pstr = obj.Text("name"); pstr != nullptr) {
            // Counted in UTF-16 units, not bytes: 40 two-byte letters are 80 bytes and still fit.
            if (Utf16Length(*pstr) > LOANFILE_MAX_PLAN_NAME) {
                Refuse(obj.Name("name") + " is longer than the " +
                       std::to_string(LOANFILE_MAX_PLAN_NAME) + " characters a plan's name takes");
            }
            plan.strName = *pstr;
        }
        // These two lists are cast straight to PlanKeep and PlanCents, so their order must stay
        // that of the enumerators.
        static const char* const apszKeep[2] = {"payment", "endDate"};
        static const char* const apszCents[2] = {"table", "lender"};
        // Shared by both lookups, and read only after Word has returned true and set it.
        int k = 0;
        if (obj.Word("keep", apszKeep, 2, &k)) {
            plan.keep = static_cast<PlanKeep>(k);
        }
        if (obj.Word("cents", apszCents, 2, &k)) {
            plan.cents = static_cast<PlanCents>(k);
        }
        if (const json* pjChanges = obj.Nested("changes", true); pjChanges != nullptr) {
            if (pjChanges->size() > LOANFILE_MAX_CHANGES) {
                Refuse("plan " + std::to_string(i + 1) + " holds " +
                       std::to_string(pjChanges->size()) + " changes, more than the " +
                       std::to_string(LOANFILE_MAX_CHANGES) + " a What If plan holds");
            }
            for (std::size_t c = 0; c < pjChanges->size(); ++c) {
                const json& jChange = (*pjChanges)[c];
                // Put before the plan's own place, this gives " of change 2 of plan 1".
                const std::string strChange = " of change " + std::to_string(c + 1) + strPlan;
                if (!jChange.is_object()) {
                    Refuse("change " + std::to_string(c + 1) + strPlan +
                           " must be an object, not " + KindOf(jChange));
                }
                // The temporary OBJECT and the references in it last until the call is over, and
                // ReadChange returns a value of its own.
                plan.aChanges.push_back(ReadChange(OBJECT{jChange, strChange}));
            }
        }
        ploan->aPlans.push_back(std::move(plan));
    }
}

/* The line and column (both from 1, the column in bytes) of byte offset ib of text. */
std::string LineColumn(const std::string& text, std::size_t ib) {
    // Keeps the offset within the text, so that a fault at its end is placed just after the last
    // byte.
    ib = std::min(ib, text.size());
    std::size_t cLines = 1;
    std::size_t ibLine = 0;
    for (std::size_t i = 0; i < ib; ++i) {
        if (text[i] == '\n') {
            ++cLines;
            ibLine = i + 1;
        }
    }
    return "line " + std::to_string(cLines) + ", column " + std::to_string(ib - ibLine + 1);
}

/* The parser's own words for a syntax error, without its prefix and its count of lines. */
std::string ParseErrorWords(const json::parse_error& e) {
    const std::string str = e.what();
    // The library's text starts with a tag in brackets that spells parse_error with an underscore,
    // so this search passes over it and finds the words after it. The next ": " ends the library's
    // own line and column.
    const std::size_t iError = str.find("parse error");
    const std::size_t iColon = iError == std::string::npos ? iError : str.find(": ", iError);
    // If the text has another form it is used whole, so the message is never left without a
    // reason.
    std::string strWords = iColon == std::string::npos ? str : str.substr(iColon + 2);
    /* What it read last may be any bytes, not text to show: the line and column tell where. */
    const std::size_t iLastRead = strWords.find("; last read: ");
    if (iLastRead != std::string::npos) {
        strWords.erase(iLastRead);
    }
    return strWords;
}

void ReadLoan(const std::string& text, LOANFILE* ploan) {
    // ReadLoanFile relies on this test: it stops reading beyond the limit and passes the text on.
    // It also covers text that comes to ParseLoanFile directly.
    if (text.size() > LOANFILE_MAX_BYTES) {
        Refuse("it is larger than 1 MiB, more than a loan file holds");
    }
    json top;
    // parse_error derives from json::exception, so its handler must stand first, or the line and
    // column would be lost.
    try {
        top = json::parse(text);
    } catch (const json::parse_error& e) {
        /* e.byte counts the bytes read, the one at fault the last of them. */
        const std::size_t ib = e.byte > 0 ? static_cast<std::size_t>(e.byte - 1) : 0;
        Refuse("it is not JSON: " + LineColumn(text, ib) + ": " + ParseErrorWords(e));
    } catch (const json::exception& e) {
        /* A number beyond a double ("1e999"): the parser gives no place for it. */
        const std::string str = e.what();
        // Cuts the library's bracketed tag off the front of the message.
        const std::size_t iWords = str.find("] ");
        Refuse("it is not JSON this program reads: " +
               (iWords == std::string::npos ? str : str.substr(iWords + 2)));
    }
    if (!top.is_object()) {
        Refuse("it is not a Tamrix loan file: it holds " + std::string(KindOf(top)) +
               ", not an object");
    }
    // top lives until the end of this function, and so outlasts the references and pointers taken
    // from it.
    const OBJECT obj{top, ""};
    // Looked up without Text, so that a missing format, one of the wrong type and a foreign one
    // all get the same answer: not a Tamrix loan file.
    const json* const pjFormat = obj.Find("format");
    if (pjFormat == nullptr || !pjFormat->is_string() ||
        pjFormat->get_ref<const std::string&>() != LOANFILE_FORMAT) {
        Refuse("it is not a Tamrix loan file (its \"format\" is not \"" LOANFILE_FORMAT "\")");
    }
    const json* const pjVersion = obj.Find("version");
    if (pjVersion == nullptr) {
        Refuse("it gives no \"version\"");
    }
    if (!pjVersion->is_number_integer()) {
        obj.WrongType("version", *pjVersion, "a whole number");
    }
    // Tested as unsigned before the signed read below, where a value beyond int64_t would wrap and
    // lose its meaning as a newer version.
    if (pjVersion->is_number_unsigned() && pjVersion->get<uint64_t>() > LOANFILE_VERSION) {
        Refuse("it was written by a newer Tamrix (version " + pjVersion->dump() + ")");
    }
    // What is left to refuse here is 0 and the negative numbers.
    if (pjVersion->get<int64_t>() != LOANFILE_VERSION) {
        Refuse("its \"version\" " + pjVersion->dump() + " is none that Tamrix writes");
    }
    if (const std::string* pstr = obj.Text("name"); pstr != nullptr) {
        ploan->strName = *pstr;
    }
    // From here on each reader adds its part to *ploan, or throws. A file with several faults is
    // reported by the first in this order, not by the first in the file.
    ReadQuantities(obj, ploan);
    ReadStart(obj, ploan);
    ReadTerms(obj, ploan);
    ReadCosts(obj, ploan);
    ReadPlans(obj, ploan);
}

std::string MessageOf(const char* pszName, const std::string& strWhat) {
    // Some reasons come as whole sentences from elsewhere, so a full stop already there is not
    // doubled.
    const bool fStop = !strWhat.empty() && strWhat.back() == '.';
    return "Cannot open the loan file \"" + std::string(pszName) + "\": " + strWhat +
           (fStop ? "" : ".");
}

} // namespace

bool ParseLoanFile(const std::string& text, const char* pszName, LOANFILE* ploan,
                   std::string* pstrError) {
    // Read into a local loan and moved out only after success: a fault halfway, in the third plan
    // say, leaves the caller's loan as it was.
    LOANFILE loan;
    try {
        // Only FILEFAULT is caught around this call, so std::bad_alloc passes on to the caller.
        ReadLoan(text, &loan);
    } catch (FILEFAULT& fault) {
        *pstrError = MessageOf(pszName, fault.strWhat);
        return false;
    }
    *ploan = std::move(loan);
    return true;
}

bool ReadLoanFile(const char* pszPath, LOANFILE* ploan, std::string* pstrError) {
    // O_NOCTTY keeps a terminal device given as the path from becoming the controlling terminal,
    // and O_CLOEXEC keeps the descriptor from programs started meanwhile.
    const int fd = ::open(pszPath, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    // Opening a directory for reading succeeds, so it is caught here. When open failed, the test
    // of fd comes first and skips fstat, which leaves errno as open set it for the message below.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        // Nothing has failed yet, so errno is set by hand to get the system's words for a
        // directory.
        errno = EISDIR;
        *pstrError = MessageOf(pszPath, std::strerror(errno));
        return false;
    }
    if (fd < 0) {
        *pstrError = MessageOf(pszPath, std::strerror(errno));
        return false;
    }
    /* One byte more than the most a file may hold tells a file too large, whatever it is. */
    std::string text;
    char ach[65536];
    bool fOk = true;
    // The size on disk is not asked, since a pipe has none. The loop ends at the end of input or
    // once the limit is passed, so even an endless source stops after at most one buffer too many.
    while (text.size() <= LOANFILE_MAX_BYTES) {
        const ssize_t cb = ::read(fd, ach, sizeof ach);
        // A signal came before any byte was read; the read is simply tried again.
        if (cb < 0 && errno == EINTR) {
            continue;
        }
        if (cb <= 0) {
            // 0 is the end of the file, a negative count an error; an empty file is thus read
            // without fault and refused later as not being JSON.
            fOk = cb == 0;
            break;
        }
        text.append(ach, static_cast<std::size_t>(cb));
    }
    // Saved before close, which may set errno itself.
    const int err = errno;
    ::close(fd);
    if (!fOk) {
        *pstrError = MessageOf(pszPath, std::strerror(err));
        return false;
    }
    return ParseLoanFile(text, pszPath, ploan, pstrError);
}

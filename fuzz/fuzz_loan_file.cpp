// Fuzzes the loan file's reader: the input is the whole file.
//
// Checks, each a hard failure: a refusal names the file, says what is wrong in one sentence
// and leaves the record it was given as it was; a file read holds only what the window takes
// (terms that are terms, costs CheckLoanCosts accepts, quantity texts the fields read, at most
// three plans of at most a hundred changes, payment numbers and months in range); what was
// read, written and read again is the same record, written as the same bytes; and the same
// input always gives the same answer.
#include "files/loan_file.h"

#include "calc/typed_number.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool f, const char* pszWhat) {
    if (!f) {
        std::fprintf(stderr, "fuzz_loan_file: %s\n", pszWhat);
        std::abort();
    }
}

const char kszPrefix[] = "Cannot open the loan file \"fuzz.tamrix\": ";

/* A record unlike any file's, to see that a refusal leaves it alone. */
LOANFILE Sentinel() {
    LOANFILE loan;
    loan.strName = "sentinel";
    loan.astrQuantity[0] = "1";
    loan.terms.ulInterestOnly = 7;
    loan.aPlans.resize(1);
    return loan;
}

void CheckRead(const LOANFILE& loan) {
    Check(LoanTermsAreValid(loan.terms), "terms that are no terms");
    Check(!loan.terms.fAccelerated || loan.terms.usPaymentsPerYear == 26 ||
              loan.terms.usPaymentsPerYear == 52,
          "accelerated payments neither biweekly nor weekly");
    Check(loan.terms.dBalloon >= 0, "a balloon below 0");
    Check(CheckLoanCosts(loan.costs).fault == LoanCostsFault::none, "costs that do not fit");
    for (int q = 0; q < 4; ++q) {
        const std::string& str = loan.astrQuantity[q];
        double d = 0;
        unsigned long ul = 0;
        Check(str.empty() || (str.size() <= LOANFILE_MAX_FIELD &&
                              (q == LOAN_TARGET_MONTHS ? ParseTypedCount(str.c_str(), 0, 65535, &ul)
                                                       : ParseTypedNumber(str.c_str(), &d))),
              "a quantity the fields refuse");
    }
    Check(!loan.fStart || (loan.ucStartMonth >= 1 && loan.ucStartMonth <= 12 &&
                           loan.ucStartDay >= 1 && loan.ucStartDay <= 31),
          "a start date that is none");
    Check(loan.aPlans.size() <= LOANFILE_MAX_PLANS, "more plans than the window holds");
    for (const LOANFILEPLAN& plan : loan.aPlans) {
        Check(plan.aChanges.size() <= LOANFILE_MAX_CHANGES, "more changes than a plan holds");
        for (const LOANFILECHANGE& fchg : plan.aChanges) {
            const PLANCHANGE& chg = fchg.change;
            Check(chg.pszApr == nullptr, "a change pointing to a text");
            switch (chg.kind) {
            case PlanChangeKind::monthlyExtra:
                Check(chg.ulFirst >= 1 && chg.ulFirst <= PLAN_MAX_ROWS &&
                          (chg.ulLast == 0 ||
                           (chg.ulLast >= chg.ulFirst && chg.ulLast <= PLAN_MAX_ROWS)),
                      "an extra's payments out of range");
                break;
            case PlanChangeKind::yearlyExtra:
                Check(chg.ucMonth >= 1 && chg.ucMonth <= 12, "a yearly extra's month");
                Check(chg.fFromYear || chg.usFromYear == 0, "a year without its flag");
                break;
            case PlanChangeKind::lumpSum:
            case PlanChangeKind::newRate:
                Check(chg.ulFirst >= 1 && chg.ulFirst <= PLAN_MAX_ROWS, "a payment out of range");
                break;
            default:
                Check(false, "a change of no kind");
            }
            double d = 0;
            Check(fchg.strApr.empty() ||
                      (chg.kind == PlanChangeKind::newRate &&
                       ParseTypedNumber(fchg.strApr.c_str(), &d) && d == chg.dAmount),
                  "an APR's text that is not its value");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    const std::string text(reinterpret_cast<const char*>(pb), cb);
    LOANFILE loan = Sentinel();
    const std::string strSentinel = LoanFileText(loan);
    std::string strError;
    const bool fRead = ParseLoanFile(text, "fuzz.tamrix", &loan, &strError);

    LOANFILE again = Sentinel();
    std::string strErrorAgain;
    Check(ParseLoanFile(text, "fuzz.tamrix", &again, &strErrorAgain) == fRead &&
              strErrorAgain == strError,
          "the same file read twice, two answers");
    if (!fRead) {
        Check(strError.rfind(kszPrefix, 0) == 0 && strError.size() > sizeof kszPrefix &&
                  strError.back() == '.',
              "a refusal that does not name the file and the fault");
        Check(LoanFileText(loan) == strSentinel, "a refused file changed the record");
        return 0;
    }
    CheckRead(loan);
    const std::string strWritten = LoanFileText(loan);
    LOANFILE back;
    Check(ParseLoanFile(strWritten, "fuzz.tamrix", &back, &strError),
          "what was written is refused");
    Check(LoanFileText(back) == strWritten, "written again, other bytes");
    return 0;
}

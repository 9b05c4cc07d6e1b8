// Fuzzes SolveLoan, BuildSchedule, the saved file's text and ParseTypedNumber.
//
// Every input is solved for each of the five target indexes (principal, rate, months,
// payment, and -1, no button), and the loan of the target it selects is carried on into the
// schedule and the file. Checks, each a hard failure:
//   - a computed result is finite, its number of months a whole number from 0 to 65535, the
//     quantities it was given are handed back unchanged, its schedule holds no amount that is
//     not finite and ends at 0.00, and a computed rate satisfies the loan's equation to
//     within 1e-9 of the principal;
//   - a refusal hands back the four inputs bit for bit; only the rate target can fail its
//     iteration or find the loan never repaid, only the months target can meet a payment
//     that is too low, and a loan refused as none names a quantity that is out of bounds;
//   - the input's bytes as a text are accepted by ParseTypedNumber exactly when they follow
//     its grammar (checked here by a regular expression) and strtod reads them as a finite
//     number, and the four doubles written with printf's formats read back;
//   - the schedule (up to 1000 rows) has ScheduleRowCount rows, every text ends within its field,
//   and each
//     amount is printf's "%.2f" of some value, or its "%.6e" when that does not fit;
//   - the file made whole, the file streamed in pieces and the file built with printf from
//     the row texts are byte-identical.
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "calc/build_schedule.h"
#include "calc/schedule_file.h"
#include "base/string_table.h"
#include "calc/typed_number.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

/* Longer schedules are left to the solver checks above them: a 65535-row file takes a
 * tenth of a second to make three ways under the sanitizers, and the fuzzer does more
 * good with a thousand short inputs in that time. The window's schedules have at most 480
 * rows; the unit tests and the benchmarks make the full 65535-row file. */
const std::size_t MAX_FILE_ROWS = 1000;

void Fail(const char* pszWhat) {
    std::fprintf(stderr, "fuzz_solve: %s\n", pszWhat);
    std::abort();
}

void Check(bool f, const char* pszWhat) {
    if (!f) {
        Fail(pszWhat);
    }
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Printf(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

std::string Printf(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    va_list argsCopy;
    va_copy(argsCopy, args);
    const int cch = std::vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    std::string str(static_cast<std::size_t>(cch), '\0');
    std::vsnprintf(str.data(), str.size() + 1, pszFormat, argsCopy);
    va_end(argsCopy);
    return str;
}

/* A text within a field of cb bytes: terminated inside it. */
void CheckField(const char* psz, std::size_t cb) {
    Check(std::memchr(psz, '\0', cb) != nullptr, "row text runs past its field");
}

/* An amount text is "%.2f" of the value it reads back as, or "%.6e" when that is too wide. */
void CheckAmount(const char* psz) {
    const double d = std::strtod(psz, nullptr);
    Check(std::isfinite(d), "row amount is not finite");
    const std::string strFixed = Printf("%.2f", d);
    if (strFixed.size() <= 31) {
        Check(strFixed == psz, "row amount is not printf's %.2f");
    } else {
        Check(Printf("%.6e", d) == psz, "wide row amount is not printf's %.6e");
    }
}

void CheckLoan(const LOANRESULT& res, double dP, double dA, double dN, double dM, int16_t sTarget,
               uint8_t ucMonth, uint16_t usYear) {
    if (res.outcome != LoanOutcome::computed) {
        Check(SameBits(res.dPrincipal, dP) && SameBits(res.dApr, dA) && SameBits(res.dMonths, dN) &&
                  SameBits(res.dPayment, dM),
              "a refusal changed an input");
        Check(res.outcome != LoanOutcome::rateIterationFailed || sTarget == LOAN_TARGET_APR,
              "rate iteration failed for another target");
        Check(res.outcome != LoanOutcome::paymentTooLow || sTarget == LOAN_TARGET_MONTHS,
              "payment too low for another target");
        Check(res.outcome != LoanOutcome::neverRepaid || sTarget == LOAN_TARGET_APR,
              "never repaid for another target");
        if (res.outcome == LoanOutcome::notALoan) {
            const double ad[4] = {dP, dA, dN, dM};
            Check(res.iQuantity >= 0 && res.iQuantity <= 3, "no loan, but no quantity named");
            const double d = ad[res.iQuantity];
            const bool fOut = res.iQuantity == LOAN_TARGET_APR      ? d <= LOAN_MIN_APR
                              : res.iQuantity == LOAN_TARGET_MONTHS ? !(d >= 0 && d <= 65535)
                                                                    : d < 0;
            Check(fOut, "the quantity named as no loan is within bounds");
            Check(res.iQuantity != sTarget &&
                      (res.iQuantity != LOAN_TARGET_PAYMENT || (sTarget >= 0 && sTarget <= 2)),
                  "the target's own quantity was judged");
        }
        return;
    }
    Check(std::isfinite(res.dPrincipal) && std::isfinite(res.dApr) && std::isfinite(res.dMonths) &&
              std::isfinite(res.dPayment) && std::isfinite(res.dRate),
          "a computed result is not finite");
    Check(res.dMonths >= 0 && res.dMonths <= LOAN_MAX_MONTHS, "months outside 0 to 65535");
    Check(sTarget != LOAN_TARGET_MONTHS || std::trunc(res.dMonths) == res.dMonths,
          "computed months not a whole number");
    Check(sTarget == LOAN_TARGET_PRINCIPAL || SameBits(res.dPrincipal, dP), "principal changed");
    Check(sTarget == LOAN_TARGET_APR || SameBits(res.dApr, dA), "rate changed");
    Check(sTarget == LOAN_TARGET_MONTHS || SameBits(res.dMonths, dN), "months changed");
    Check((sTarget != LOAN_TARGET_PRINCIPAL && sTarget != LOAN_TARGET_APR &&
           sTarget != LOAN_TARGET_MONTHS) ||
              SameBits(res.dPayment, dM),
          "payment changed");
    const SCHEDULEEND end = ScheduleEnd(res.dPrincipal, res.dRate, res.dPayment, res.dMonths);
    Check(end.fFinite, "a computed loan has a schedule that is not finite");
    Check(AmountShowsAsZero(end.dRemaining), "a computed loan's schedule does not end at 0.00");
    if (sTarget == LOAN_TARGET_APR) {
        Check(std::fabs(LoanBalanceGap(dP, res.dRate, dN, dM)) <= 1e-9L * dP,
              "a computed rate does not satisfy the loan's equation");
    }
    if (ScheduleRowCount(res.dMonths) > MAX_FILE_ROWS) {
        return;
    }

    static const char aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, ucMonth, usYear, aszMonth,
                  rows);
    Check(rows.size() == ScheduleRowCount(res.dMonths), "wrong row count");
    Check(rows.size() == (res.dMonths >= 1 ? static_cast<std::size_t>(res.dMonths) : 0u),
          "rows differ from the months");
    for (const SCHEDULEROW& row : rows) {
        CheckField(row.szDate, sizeof row.szDate);
        CheckField(row.szPrincipal, sizeof row.szPrincipal);
        CheckField(row.szInterest, sizeof row.szInterest);
        CheckField(row.szRemaining, sizeof row.szRemaining);
        CheckField(row.szTotalInterest, sizeof row.szTotalInterest);
        Check(std::strlen(row.szDate) == 8 || std::strlen(row.szDate) == 9,
              "date is not 8 or 9 characters");
    }
    /* Reading amounts back costs more than making them: a sample of rows. */
    for (std::size_t i = 0; i < rows.size(); i += 1 + rows.size() / 16) {
        CheckAmount(rows[i].szPrincipal);
        CheckAmount(rows[i].szInterest);
        CheckAmount(rows[i].szRemaining);
        CheckAmount(rows[i].szTotalInterest);
    }

    const char* const pszTitle = TamrixStringText(IDS_FILEHEADER);
    const char* const pszHeader = TamrixStringText(IDS_TABLEHEADER);
    const char* const apszLabel[4] = {
        TamrixStringText(IDS_SUMLABEL_FIRST), TamrixStringText(IDS_SUMLABEL_FIRST + 1),
        TamrixStringText(IDS_SUMLABEL_FIRST + 2), TamrixStringText(IDS_SUMLABEL_FIRST + 3)};
    std::string strWhole;
    AppendScheduleFile(strWhole, pszTitle, apszLabel, pszHeader, res.dPrincipal, res.dApr,
                       res.dMonths, res.dPayment, rows);
    std::string strStreamed;
    StreamScheduleFile(
        [&](const char* pch, std::size_t cb) {
            strStreamed.append(pch, cb);
            return true;
        },
        pszTitle, apszLabel, pszHeader, res.dPrincipal, res.dApr, res.dMonths, res.dPayment, rows);
    std::string strPrintf = pszTitle;
    strPrintf += Printf("%s: %.2f   %s: %.3f%%   %s: %i   %s: %.2f\r\n\r\n", apszLabel[0],
                        res.dPrincipal, apszLabel[1], res.dApr, apszLabel[2],
                        static_cast<int>(res.dMonths), apszLabel[3], res.dPayment);
    strPrintf += pszHeader;
    for (const SCHEDULEROW& row : rows) {
        strPrintf += Printf("%s  %12s%12s%20s%16s\r\n", row.szDate, row.szPrincipal, row.szInterest,
                            row.szRemaining, row.szTotalInterest);
    }
    Check(strWhole == strStreamed, "streamed file differs from the whole file");
    Check(strWhole == strPrintf, "file differs from the printf-built file");
}

/* The grammar of typed_number.h, written independently as a regular expression. */
bool FollowsGrammar(const std::string& str) {
    static const std::regex re("[ \t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*");
    return std::regex_match(str, re);
}

void CheckParser(const uint8_t* pb, size_t cb, const double ad[4]) {
    const std::string str(reinterpret_cast<const char*>(pb), cb);
    if (str.find('\0') == std::string::npos) {
        double d = 0;
        const bool fAccepted = ParseTypedNumber(str.c_str(), &d);
        const bool fExpected =
            FollowsGrammar(str) && std::isfinite(std::strtod(str.c_str(), nullptr));
        Check(fAccepted == fExpected, "the parser departs from its grammar");
        Check(!fAccepted || d == std::strtod(str.c_str(), nullptr), "the parser misread a number");
    }
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(ad[i])) {
            continue;
        }
        for (const char* pszFormat : {"%.17g", "%.17e", "%+.17E", " %.17g\t"}) {
            double d = 0;
            Check(ParseTypedNumber(Printf(pszFormat, ad[i]).c_str(), &d) && d == ad[i],
                  "printf's exact text does not read back");
        }
        /* The fixed forms of huge values are hundreds of digits, slow to make and read: the
         * unit test's random round trip covers those, the fuzzer the amounts loans have. */
        const bool fFixed = std::fabs(ad[i]) < 1e20;
        for (const char* pszFormat : {"%.2f", "%.3f", "%g", "%e"}) {
            if (!fFixed && pszFormat[1] == '.') {
                continue;
            }
            const std::string strText = Printf(pszFormat, ad[i]);
            double d = 0;
            Check(ParseTypedNumber(strText.c_str(), &d) &&
                      d == std::strtod(strText.c_str(), nullptr),
                  "printf's rounded text does not read back");
        }
    }
}

} // namespace

/* The input: the principal, the rate, the months and the payment as four little-endian
 * doubles, then the target index of the loan carried on into the schedule (a signed byte),
 * the start month (a byte) and the start year (two bytes, least significant first). A short
 * input reads as if padded with zero bytes. The seeds in corpus/solve are such records. */
struct FUZZLOAN {
    double ad[4];
    int8_t sbTarget;
    uint8_t ucMonth;
    uint16_t usYear;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    FUZZLOAN in = {};
    std::memcpy(&in, pb, cb < sizeof in ? cb : sizeof in);
    const double dP = in.ad[0];
    const double dA = in.ad[1];
    const double dN = in.ad[2];
    const double dM = in.ad[3];
    const int16_t sChosen = in.sbTarget;
    CheckParser(pb, cb, in.ad);

    for (const int16_t sTarget : {int16_t{-1}, int16_t{0}, int16_t{1}, int16_t{2}, int16_t{3}}) {
        const LOANRESULT res = SolveLoan(dP, dA, dN, dM, sTarget);
        if (sTarget == sChosen || res.outcome != LoanOutcome::computed) {
            CheckLoan(res, dP, dA, dN, dM, sTarget, in.ucMonth, in.usYear);
        } else {
            Check(std::isfinite(res.dPrincipal) && std::isfinite(res.dApr) &&
                      std::isfinite(res.dMonths) && std::isfinite(res.dPayment) &&
                      std::isfinite(res.dRate) && res.dMonths >= 0 &&
                      res.dMonths <= LOAN_MAX_MONTHS,
                  "a computed result is not finite or its months out of range");
        }
    }
    return 0;
}

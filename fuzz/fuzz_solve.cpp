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
//     the row texts are byte-identical;
//   - the same four quantities under terms made from the bytes after the loan record (or
//     the generator below): every frequency, compounding, timing, interest-only count and
//     balloon, valid or not, accelerated or not. A refusal hands back the inputs bit for bit
//     and has a cause the terms or the target allow (termsInvalid only for terms that are
//     none, acceleratedDoesNotFit only when accelerated, interestOnlyThroughout only with
//     interest-only payments, balloonUnreachable only with a balloon, a quantity named as no
//     loan out of the terms' bounds); a computed result is finite, changes only its target,
//     and its schedule under its terms (LoanRowCount rows, ScheduleEnd and BuildSchedule's
//     last row alike) is finite and ends at 0.00;
//   - a What If plan, made from the input's bytes after the loan (or, once they run out, from
//     a generator seeded with the whole input) over the chosen target's computed loan or a
//     loan of its own, with changes of every kind, amounts from 0 to huge and payment
//     numbers in and out of range, in either choice and either cents: ValidatePlan,
//     StartPlanWalk and SummarizePlan agree on the outcome; a refused plan has no rows; an
//     accepted one has 1 to PLAN_MAX_ROWS rows, as many as the summary counts, ends dated as
//     the summary says with 0.00 remaining and shows 0.00 remaining on no earlier row; its
//     remaining balance grows from row to row only where the payment does not cover the
//     interest and otherwise falls under an extra; in lender's
//     cents every row pays its principal part and interest, the total interest is the running
//     sum of the interest, and the principal parts and extras add up to the principal, all
//     in exact integer cents.
#include "base/TamrixRC.h"
#include "calc/solve_loan.h"
#include "calc/loan_arithmetic.h"
#include "calc/build_schedule.h"
#include "calc/schedule_file.h"
#include "base/string_table.h"
#include "calc/typed_number.h"
#include "calc/what_if.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

const char aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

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

void CheckLoan(const LOANRESULT& res, double dP, double dA, double dN, double dM,
               LoanTarget sTarget, uint8_t ucMonth, uint16_t usYear) {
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
        const PAYMENTRUN aRuns[] = {{dM, 1, dN}};
        Check(std::fabs(StreamPresentValue(aRuns, 1, res.dRate) - dP) <= 1e-9L * dP,
              "a computed rate does not satisfy the loan's equation");
    }
    if (ScheduleRowCount(res.dMonths) > MAX_FILE_ROWS) {
        return;
    }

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

/* The bytes that make a plan: the input's bytes after the loan record, then, once those run
 * out, a generator (splitmix64) seeded with every byte of the input, so that a loan record
 * alone still makes a plan and the fuzzer can steer one byte at a time. */
class PlanBytes {
  public:
    PlanBytes(const uint8_t* pbAll, std::size_t cbAll, std::size_t cbSkip)
        : pb_(pbAll + (cbSkip < cbAll ? cbSkip : cbAll)), cb_(cbSkip < cbAll ? cbAll - cbSkip : 0) {
        uint64_t ull = 14695981039346656037ull; /* FNV-1a */
        for (std::size_t i = 0; i < cbAll; ++i) {
            ull = (ull ^ pbAll[i]) * 1099511628211ull;
        }
        state_ = ull;
    }

    uint8_t Byte() {
        if (cb_ > 0) {
            --cb_;
            return *pb_++;
        }
        state_ += 0x9e3779b97f4a7c15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint8_t>((z ^ (z >> 31)) >> 56);
    }

    /* A byte that chooses among cases. The bytes a fuzzer writes most, 0 and 255, choose
     * ordinary cases this way, not the rare ones that refuse a plan. */
    uint8_t Choice() { return Byte() ^ 0x55; }

    /* Least significant byte first. */
    uint16_t U16() {
        const unsigned uLow = Byte();
        return static_cast<uint16_t>(uLow | static_cast<unsigned>(Byte()) << 8);
    }

    uint32_t U32() {
        const uint32_t ulLow = U16();
        return ulLow | static_cast<uint32_t>(U16()) << 16;
    }

    uint64_t U64() {
        const uint64_t ullLow = U32();
        return ullLow | static_cast<uint64_t>(U32()) << 32;
    }

    double Raw() {
        const uint64_t ull = U64();
        double d;
        std::memcpy(&d, &ull, sizeof d);
        return d;
    }

  private:
    const uint8_t* pb_;
    std::size_t cb_;
    uint64_t state_;
};

/* APR texts: ordinary ones, and some that are not decimal texts the lender's cents accept. */
const char* const apszAprText[] = {"0",    "0.001", "0.5", "3",    "4.25", "6",   "6.125",
                                   "9.99", "12",    "18",  "24.5", "99",   "-1.5"};
const char* const apszBadAprText[] = {"1e-3", "1.", ".5", "1.2.3", "-", "", "12345678901234567890"};

/* An APR as text, kept alive in *pstr when made up: one of the lists or digits of its own.
 * A plan with a text the lender's cents refuse is refused whole, so such texts are rare. */
const char* AprText(PlanBytes& in, std::string* pstr) {
    const uint8_t b = in.Choice();
    if (b < 8) {
        return apszBadAprText[b % std::size(apszBadAprText)];
    }
    if (b < 192) {
        return apszAprText[b % std::size(apszAprText)];
    }
    *pstr = Printf("%u.%0*u", in.Byte() % 40u, 1 + in.Byte() % 6, in.U32() % 1000000u);
    return pstr->c_str();
}

/* An amount: mostly 0, cents, ordinary ones or about the principal; now and then huge,
 * negative, or any bits at all (which refuse the whole plan, so they are rare). */
double Amount(PlanBytes& in, double dPrincipal) {
    switch (in.Choice() % 32) {
    case 0:
    case 1:
    case 2:
        return 0;
    case 3:
        return 1e15 * (1 + in.Byte());
    case 4:
        return in.Byte() == 0 ? -0.0 : -(in.U16() / 100.0);
    case 5:
        return in.Raw();
    case 6:
    case 7:
    case 8:
    case 9:
        return dPrincipal * (in.Byte() / 64.0);
    case 10:
    case 11:
    case 12:
    case 13:
        return (in.U32() % 1000000000) / 100.0;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        return (in.U32() % 1000000) / 100.0;
    default:
        return (in.U16() % 10000) / 100.0;
    }
}

/* A payment number for a loan of cMonths: mostly within it, the first or the last; now and
 * then 0, one past the last or anything (which refuse the plan). */
uint32_t Payment(PlanBytes& in, uint32_t cMonths) {
    switch (in.Choice() % 32) {
    case 0:
        return 0;
    case 1:
        return cMonths + 1;
    case 2:
        return in.U32();
    case 3:
    case 4:
        return 1;
    case 5:
    case 6:
        return cMonths;
    default:
        return 1 + in.U32() % cMonths;
    }
}

/* A text of the lender's cents, "[-]units.cc", read as exact cents; anything else fails. */
int64_t LenderCents(const char* psz) {
    const bool fMinus = *psz == '-';
    psz += fMinus ? 1 : 0;
    const std::size_t cch = std::strlen(psz);
    Check(cch >= 4 && psz[cch - 3] == '.', "a lender's amount is not units.cc");
    __int128 llCents = 0;
    for (std::size_t i = 0; i < cch; ++i) {
        if (i == cch - 3) {
            continue;
        }
        Check(psz[i] >= '0' && psz[i] <= '9', "a lender's amount has a character not a digit");
        llCents = llCents * 10 + (psz[i] - '0');
        Check(llCents <= std::numeric_limits<int64_t>::max(),
              "a lender's amount leaves 64-bit cents");
    }
    Check(cch == 4 || psz[0] != '0', "a lender's amount has a leading zero");
    return static_cast<int64_t>(fMinus ? -llCents : llCents);
}

/* Walks plan every way there is and checks the rows against the rules of what_if.h. */
void CheckPlanRows(const PLAN& plan) {
    const PlanOutcome outcome = ValidatePlan(plan);
    const PLANSUMMARY sum = SummarizePlan(plan);
    Check(sum.outcome == outcome, "SummarizePlan's outcome differs from ValidatePlan's");
    PLANWALK walk;
    Check(StartPlanWalk(&walk, &plan, aszMonth) == outcome,
          "StartPlanWalk's outcome differs from ValidatePlan's");
    std::vector<PLANROW> rows(512);
    if (outcome != PlanOutcome::ok) {
        Check(NextPlanRows(&walk, rows.data(), rows.size()) == 0, "a refused plan has rows");
        return;
    }
    const bool fLender = plan.cents == PlanCents::lender;
    int64_t llPrincipal = 0; /* the principal in cents, half away from zero */
    if (fLender) {
        const long double x = static_cast<long double>(plan.loan.dPrincipal) * 100.0L;
        Check(x < 0x1p63L, "an accepted plan's principal leaves 64-bit cents");
        llPrincipal = std::llroundl(x);
    }
    char szPrincipal[32];
    FormatAmount(plan.loan.dPrincipal, szPrincipal, sizeof szPrincipal);
    double dPrev = std::strtod(szPrincipal, nullptr);
    int64_t llPrev = llPrincipal;
    __int128 llSumPrincipal = 0;
    __int128 llSumExtra = 0;
    __int128 llSumInterest = 0;
    const std::size_t cSample = 1 + sum.ulPayments / 16;
    std::size_t cRows = 0;
    bool fZeroSeen = false;
    PLANROW rowLast = {};
    for (std::size_t c; (c = NextPlanRows(&walk, rows.data(), rows.size())) != 0;) {
        Check(c <= rows.size(), "NextPlanRows wrote more rows than asked for");
        for (std::size_t i = 0; i < c; ++i, ++cRows) {
            const PLANROW& row = rows[i];
            Check(cRows < PLAN_MAX_ROWS, "a plan runs past PLAN_MAX_ROWS rows");
            Check(!fZeroSeen, "a row follows one that shows 0.00 remaining");
            CheckField(row.szDate, sizeof row.szDate);
            CheckField(row.szPrincipal, sizeof row.szPrincipal);
            CheckField(row.szInterest, sizeof row.szInterest);
            CheckField(row.szRemaining, sizeof row.szRemaining);
            CheckField(row.szTotalInterest, sizeof row.szTotalInterest);
            CheckField(row.szExtra, sizeof row.szExtra);
            CheckField(row.szPayment, sizeof row.szPayment);
            fZeroSeen = std::strcmp(row.szRemaining, "0.00") == 0;
            if (fLender) {
                const int64_t llPart = LenderCents(row.szPrincipal);
                const int64_t llInterest = LenderCents(row.szInterest);
                const int64_t llRemaining = LenderCents(row.szRemaining);
                const int64_t llExtra = LenderCents(row.szExtra);
                const int64_t llPaid = LenderCents(row.szPayment);
                llSumPrincipal += llPart;
                llSumExtra += llExtra;
                llSumInterest += llInterest;
                Check(LenderCents(row.szTotalInterest) == llSumInterest,
                      "lender's total interest is not the sum of the interest");
                Check(static_cast<__int128>(llPart) + llInterest == llPaid,
                      "a lender's row does not pay its principal part and interest");
                Check(llExtra >= 0, "a lender's row pays a negative extra");
                Check(llRemaining >= 0, "a lender's balance is below 0");
                /* The balance grows only on a row whose payment does not cover its interest
                 * (a rate rise the payment cannot carry, while a later change may repay it). */
                Check(static_cast<__int128>(llPrev) - llPart - llExtra == llRemaining,
                      "a lender's balance is not the last less the principal part and extra");
                Check(llRemaining <= llPrev || llPart < 0,
                      "a lender's balance grows though the payment covers the interest");
                Check(llExtra == 0 || llPart < 0 || llRemaining < llPrev,
                      "a lender's balance does not fall under an extra");
                llPrev = llRemaining;
            } else {
                if (cRows % cSample == 0) {
                    CheckAmount(row.szPrincipal);
                    CheckAmount(row.szInterest);
                    CheckAmount(row.szRemaining);
                    CheckAmount(row.szTotalInterest);
                    CheckAmount(row.szExtra);
                    CheckAmount(row.szPayment);
                }
                const double dRemaining = std::strtod(row.szRemaining, nullptr);
                const double dExtra = std::strtod(row.szExtra, nullptr);
                /* The payment covers the interest with a cent to spare, on a balance whose
                 * doubles still hold fractions of a cent (a payment exactly the interest can
                 * leave the balance a rounding higher). */
                const bool fCovered = std::strtod(row.szPrincipal, nullptr) > 0 && dPrev < 1e12;
                Check(dExtra >= 0, "a row pays a negative extra");
                /* The balance grows only on a row whose payment does not cover its interest
                 * (a rate rise the payment cannot carry, while a later change may repay it). */
                Check(dRemaining <= dPrev || !fCovered,
                      "the balance grows though the payment covers the interest");
                /* An extra of at least 0.02 as text is at least 0.015 paid, which with the
                 * principal part above 0 moves the balance's text, while a double still has
                 * cents to spare. */
                Check(dExtra < 0.02 || !fCovered || dRemaining < dPrev,
                      "the balance does not fall under an extra");
                dPrev = dRemaining;
            }
            rowLast = row;
        }
    }
    Check(cRows >= 1, "an accepted plan has no rows");
    Check(cRows == sum.ulPayments, "the walk's rows differ from the summary's count");
    Check(std::strcmp(rowLast.szRemaining, "0.00") == 0, "an accepted plan does not end at 0.00");
    Check(sum.uLastMonth >= 1 && sum.uLastMonth <= 12, "the summary's last month is not a month");
    Check(Printf("%s %4u", aszMonth[sum.uLastMonth - 1], static_cast<unsigned>(sum.usLastYear)) ==
              rowLast.szDate,
          "the summary's last date is not the last row's");
    if (fLender) {
        Check(llSumPrincipal + llSumExtra == llPrincipal,
              "lender's principal parts and extras do not add up to the principal");
    }
}

/* Terms from in: mostly valid values, now and then any bits. */
LOANTERMS TermsFrom(PlanBytes& in, double dPrincipal) {
    static const uint16_t ausPerYear[] = {12, 24, 26, 52, 4, 2, 1};
    static const uint16_t ausCompounding[] = {LOAN_COMPOUND_PAYMENT,    LOAN_COMPOUND_ANNUAL,
                                              LOAN_COMPOUND_SEMIANNUAL, LOAN_COMPOUND_QUARTERLY,
                                              LOAN_COMPOUND_MONTHLY,    LOAN_COMPOUND_DAILY,
                                              LOAN_COMPOUND_CONTINUOUS};
    LOANTERMS terms;
    const uint8_t bPerYear = in.Choice();
    terms.usPaymentsPerYear = bPerYear < 4 ? in.U16() : ausPerYear[bPerYear % 7];
    const uint8_t bCompounding = in.Choice();
    terms.usCompounding = bCompounding < 4 ? in.U16() : ausCompounding[bCompounding % 7];
    const uint8_t bFlags = in.Byte();
    terms.fAtStart = (bFlags & 1) != 0;
    terms.fAccelerated = (bFlags & 6) == 6;
    switch (in.Choice() % 8) {
    case 0:
    case 1:
        terms.ulInterestOnly = 1 + in.U16() % 120;
        break;
    case 2:
        terms.ulInterestOnly = in.U32();
        break;
    default:
        break;
    }
    switch (in.Choice() % 16) {
    case 0:
    case 1:
    case 2:
        terms.dBalloon = std::fabs(dPrincipal) * (in.Byte() / 200.0);
        break;
    case 3:
        terms.dBalloon = (in.U32() % 10000000) / 100.0;
        break;
    case 4:
        terms.dBalloon = in.Raw();
        break;
    default:
        break;
    }
    return terms;
}

/* Checks a loan solved under terms other than the defaults. */
void CheckTermsLoan(const LOANRESULT& res, double dP, double dA, double dN, double dM,
                    LoanTarget sTarget, const LOANTERMS& terms, uint8_t ucMonth, uint16_t usYear,
                    uint8_t ucDay) {
    const bool fValid =
        LoanTermsAreValid(terms) && terms.dBalloon >= 0 && std::isfinite(terms.dBalloon);
    if (res.outcome != LoanOutcome::computed) {
        Check(SameBits(res.dPrincipal, dP) && SameBits(res.dApr, dA) && SameBits(res.dMonths, dN) &&
                  SameBits(res.dPayment, dM),
              "terms: a refusal changed an input");
        Check(res.outcome != LoanOutcome::termsInvalid || !fValid, "terms: valid terms refused");
        Check(res.outcome != LoanOutcome::acceleratedDoesNotFit || terms.fAccelerated,
              "terms: not accelerated, yet accelerated does not fit");
        Check(res.outcome != LoanOutcome::interestOnlyThroughout || terms.ulInterestOnly > 0,
              "terms: interest-only throughout without interest-only payments");
        Check(res.outcome != LoanOutcome::balloonUnreachable || terms.dBalloon > 0,
              "terms: balloon unreachable without a balloon");
        Check(res.outcome != LoanOutcome::paymentTooLow || sTarget == LOAN_TARGET_MONTHS,
              "terms: payment too low for another target");
        Check((res.outcome != LoanOutcome::neverRepaid &&
               res.outcome != LoanOutcome::rateIterationFailed) ||
                  sTarget == LOAN_TARGET_APR,
              "terms: a rate refusal for another target");
        if (res.outcome == LoanOutcome::notALoan) {
            Check(res.iQuantity >= 0 && res.iQuantity <= 3 && res.iQuantity != sTarget,
                  "terms: no loan, but no quantity or the target named");
            const double dMost = terms.fAtStart && terms.dBalloon != 0 ? 65534 : 65535;
            bool fOut;
            switch (res.iQuantity) {
            case LOAN_TARGET_PRINCIPAL:
                fOut = dP < 0;
                break;
            case LOAN_TARGET_APR:
                fOut = fValid
                           ? dA <= LoanMinApr(terms) || !(RateOfApr(dA, terms) > -1) ||
                                 (terms.fAccelerated && !(AcceleratedMonthlyRate(dA, terms) > -1))
                           : dA <= LOAN_MIN_APR || dA <= LoanMinApr(terms);
                break;
            case LOAN_TARGET_MONTHS:
                fOut = !(dN >= 0 && dN <= dMost);
                break;
            default:
                fOut = dM < 0;
                break;
            }
            Check(fOut, "terms: the quantity named as no loan is within bounds");
        }
        return;
    }
    Check(fValid, "terms: invalid terms computed");
    Check(std::isfinite(res.dPrincipal) && std::isfinite(res.dApr) && std::isfinite(res.dMonths) &&
              std::isfinite(res.dPayment) && std::isfinite(res.dRate),
          "terms: a computed result is not finite");
    Check(res.dMonths >= 0 && res.dMonths <= LOAN_MAX_MONTHS, "terms: months outside 0 to 65535");
    Check(sTarget != LOAN_TARGET_MONTHS || std::trunc(res.dMonths) == res.dMonths,
          "terms: computed months not a whole number");
    Check(sTarget == LOAN_TARGET_PRINCIPAL || SameBits(res.dPrincipal, dP),
          "terms: principal changed");
    Check(sTarget == LOAN_TARGET_APR || SameBits(res.dApr, dA), "terms: rate changed");
    Check(sTarget == LOAN_TARGET_MONTHS || SameBits(res.dMonths, dN), "terms: months changed");
    Check(!terms.fAccelerated || sTarget == LOAN_TARGET_PAYMENT,
          "terms: accelerated computed for another target");
    const SCHEDULEEND end =
        ScheduleEnd(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, terms);
    Check(end.fFinite, "terms: a computed loan has a schedule that is not finite");
    Check(AmountShowsAsZero(end.dRemaining),
          "terms: a computed loan's schedule does not end at 0.00");
    const std::size_t cRows =
        LoanRowCount(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, terms);
    Check(cRows <= LOAN_MAX_MONTHS, "terms: more rows than the table holds");
    if (cRows > MAX_FILE_ROWS) {
        return;
    }
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, ucMonth, usYear, aszMonth,
                  rows, terms, ucDay);
    Check(rows.size() == cRows, "terms: rows differ from LoanRowCount");
    for (const SCHEDULEROW& row : rows) {
        CheckField(row.szDate, sizeof row.szDate);
        CheckField(row.szPrincipal, sizeof row.szPrincipal);
        CheckField(row.szInterest, sizeof row.szInterest);
        CheckField(row.szRemaining, sizeof row.szRemaining);
        CheckField(row.szTotalInterest, sizeof row.szTotalInterest);
    }
    for (std::size_t i = 0; i < rows.size(); i += 1 + rows.size() / 16) {
        CheckAmount(rows[i].szPrincipal);
        CheckAmount(rows[i].szInterest);
        CheckAmount(rows[i].szRemaining);
        CheckAmount(rows[i].szTotalInterest);
    }
    /* "-0.00" too: a principal of -0 stays -0 through interest-only rows, as ScheduleEnd's
     * rule (AmountShowsAsZero) allows. */
    Check(rows.empty() || std::strcmp(rows.back().szRemaining, "0.00") == 0 ||
              std::strcmp(rows.back().szRemaining, "-0.00") == 0,
          "terms: the last row does not show 0.00 remaining");
}

/* Solves the input's loan for every target under terms made from in, and checks each. */
void FuzzTerms(PlanBytes& in, double dP, double dA, double dN, double dM, uint8_t ucMonth,
               uint16_t usYear) {
    const LOANTERMS terms = TermsFrom(in, dP);
    const uint8_t ucDay = in.Byte();
    for (const auto sTarget :
         {LOAN_TARGET_PRINCIPAL, LOAN_TARGET_APR, LOAN_TARGET_MONTHS, LOAN_TARGET_PAYMENT}) {
        const LOANRESULT res = SolveLoan(dP, dA, dN, dM, sTarget, terms);
        CheckTermsLoan(res, dP, dA, dN, dM, sTarget, terms, ucMonth, usYear, ucDay);
    }
}

/* Makes a plan from in over res, the chosen target's loan when it was computed (null
 * otherwise), or over a loan of its own, and checks it. */
void FuzzPlan(PlanBytes& in, const LOANRESULT* pres, uint8_t ucMonth, uint16_t usYear) {
    const uint8_t bLoan = in.Byte();
    std::string strLoanApr;
    PLANLOAN loan;
    if (pres != nullptr && (bLoan & 1) != 0) {
        loan = {pres->dPrincipal, pres->dApr, pres->dRate, pres->dPayment,     pres->dMonths,
                ucMonth,          usYear,     nullptr,     LOAN_TERMS_MONTHLY, 1};
    } else {
        double dPrincipal = 0;
        switch (in.Byte() % 6) {
        case 0:
            dPrincipal = 0;
            break;
        case 1:
        case 2:
            dPrincipal = (in.U32() % 100000000) / 100.0;
            break;
        case 3:
            dPrincipal = static_cast<double>(in.U64() % 1000000000000ull) / 100.0;
            break;
        case 4:
            dPrincipal = 1e15 * (1 + in.Byte() % 200);
            break;
        default:
            dPrincipal = (in.U16() % 10000) / 100.0;
            break;
        }
        const char* const pszApr = AprText(in, &strLoanApr);
        const double dApr = std::strtod(pszApr, nullptr);
        double dMonths = 0;
        switch (in.Byte() % 8) {
        case 0:
            dMonths = 65535;
            break;
        case 1:
            dMonths = 1 + in.U16() % 65535;
            break;
        case 2:
        case 3:
            dMonths = 1 + in.U16() % 12;
            break;
        default:
            dMonths = 1 + in.U16() % 480;
            break;
        }
        const LOANRESULT res = SolveLoan(dPrincipal, dApr, dMonths, 0, LOAN_TARGET_PAYMENT);
        if (res.outcome != LoanOutcome::computed) {
            return;
        }
        loan = {res.dPrincipal,
                res.dApr,
                res.dRate,
                res.dPayment,
                res.dMonths,
                static_cast<uint8_t>(in.Byte() % 14),
                in.Choice() < 8 ? in.U16() : static_cast<uint16_t>(1900 + in.Byte() % 200),
                (bLoan & 2) != 0 ? nullptr : pszApr,
                LOAN_TERMS_MONTHLY,
                1};
    }
    /* Now and then a loan the plan must judge for itself. */
    switch (in.Choice() % 32) {
    case 0:
        loan.dPayment *= 0.5;
        break;
    case 1:
        loan.dPayment = 0;
        break;
    case 2:
        loan.dPayment *= 1.001;
        break;
    case 3:
        loan.dMonths = in.Byte() % 2 == 0 ? 0 : 65536;
        break;
    case 4:
        loan.dPrincipal = in.Raw();
        break;
    case 5:
        loan.dMonths = std::trunc(loan.dMonths) + 0.5;
        break;
    default:
        break;
    }
    const uint32_t cMonths = loan.dMonths >= 1 && loan.dMonths <= PLAN_MAX_ROWS
                                 ? static_cast<uint32_t>(loan.dMonths)
                                 : 1;

    const std::size_t cChanges = in.Byte() % 25;
    std::vector<PLANCHANGE> changes(cChanges);
    std::vector<std::string> strAprs(cChanges);
    for (std::size_t i = 0; i < cChanges; ++i) {
        PLANCHANGE& chg = changes[i];
        chg = {};
        const uint8_t bKind = in.Choice();
        chg.kind = static_cast<PlanChangeKind>(bKind >= 250 ? 4 + bKind % 4 : bKind % 4);
        switch (chg.kind) {
        case PlanChangeKind::monthlyExtra:
            chg.dAmount = Amount(in, loan.dPrincipal);
            chg.ulFirst = Payment(in, cMonths);
            switch (in.Choice() % 16) {
            case 0:
            case 1:
            case 2:
            case 3:
                chg.ulLast = 0;
                break;
            case 4:
                chg.ulLast = chg.ulFirst - 1;
                break;
            case 5:
                chg.ulLast = Payment(in, cMonths);
                break;
            default:
                chg.ulLast = chg.ulFirst < cMonths
                                 ? chg.ulFirst + in.U16() % (cMonths - chg.ulFirst + 1)
                                 : chg.ulFirst;
                break;
            }
            break;
        case PlanChangeKind::yearlyExtra:
            chg.dAmount = Amount(in, loan.dPrincipal);
            chg.ucMonth = static_cast<uint8_t>(in.Choice() < 8 ? in.Byte() : 1 + in.Byte() % 12);
            chg.fFromYear = (in.Byte() & 1) != 0;
            chg.usFromYear =
                in.Choice() < 240
                    ? static_cast<uint16_t>(loan.usStartYear + in.U16() % (cMonths / 12 + 2))
                    : in.U16();
            break;
        case PlanChangeKind::lumpSum:
            chg.dAmount = Amount(in, loan.dPrincipal);
            chg.ulFirst = Payment(in, cMonths);
            break;
        case PlanChangeKind::newRate: {
            const uint8_t bRate = in.Choice();
            if (bRate < 16) {
                chg.dAmount = in.Raw();
                chg.pszApr = nullptr;
            } else {
                chg.pszApr = AprText(in, &strAprs[i]);
                chg.dAmount = std::strtod(chg.pszApr, nullptr);
                if ((bRate & 1) != 0) {
                    chg.pszApr = nullptr;
                }
            }
            chg.ulFirst = Payment(in, cMonths);
            break;
        }
        default:
            chg.ulFirst = Payment(in, cMonths);
            break;
        }
    }
    const uint8_t bChoice = in.Byte();
    const PLAN plan = {loan, changes.data(), changes.size(),
                       (bChoice & 1) != 0 ? PlanKeep::endDate : PlanKeep::payment,
                       (bChoice & 2) != 0 ? PlanCents::lender : PlanCents::table};
    CheckPlanRows(plan);
}

} // namespace

/* The input: the principal, the rate, the months and the payment as four little-endian
 * doubles, then the target index of the loan carried on into the schedule (a signed byte),
 * the start month (a byte) and the start year (two bytes, least significant first). A short
 * input reads as if padded with zero bytes. The seeds in corpus/solve are such records. The
 * bytes after the record make the What If plan (see PlanBytes). */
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

    LOANRESULT resChosen = {};
    bool fChosen = false;
    // -1 stands for a value outside the four, which asks for the payment.
    for (const auto sTarget : {static_cast<LoanTarget>(-1), LOAN_TARGET_PRINCIPAL, LOAN_TARGET_APR,
                               LOAN_TARGET_MONTHS, LOAN_TARGET_PAYMENT}) {
        const LOANRESULT res = SolveLoan(dP, dA, dN, dM, sTarget);
        if (sTarget == sChosen && res.outcome == LoanOutcome::computed) {
            resChosen = res;
            fChosen = true;
        }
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

    PlanBytes planIn(pb, cb, sizeof in);
    FuzzPlan(planIn, fChosen ? &resChosen : nullptr, in.ucMonth, in.usYear);

    /* The terms read the same bytes the plan began with: a reader of their own. */
    PlanBytes termsIn(pb, cb, sizeof in);
    FuzzTerms(termsIn, dP, dA, dN, dM, in.ucMonth, in.usYear);
    return 0;
}

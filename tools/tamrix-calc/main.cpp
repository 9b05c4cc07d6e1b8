/* tamrix-calc: the mortgage calculator's command-line companion.
 *
 * Solves one loan quantity from the other three with the program's own solver and writes the
 * amortization schedule: as the windowed program's saved file (byte for byte), as CSV or as
 * JSON. The messages are the program's string table, so both speak with the same words.
 *
 * With costs (--price, --points, --mi, --tax and the others) the loan's principal is the one
 * they give, and the outputs other than the saved file's text carry what the loan costs beyond
 * principal and interest and the figures a lender discloses (loan_costs_export.h).
 *
 * With What If changes (or the lender's cents) the rows are a plan's (whatif.h): the loan as
 * solved, with extra payments and new rates, written as CSV or JSON with two more columns, or
 * as a summary of the plan beside the loan. A plan is checked whole before anything is
 * written, so a refused plan writes nothing.
 *
 * Every format is made and written a block of rows at a time, the rows themselves made as
 * they are written (see StreamScheduleFile, StreamScheduleCsv, StreamScheduleJson), so the
 * memory a run takes does not grow with the number of payments. With -o the output goes where
 * output_file.h says: a regular file is replaced whole in one rename, so a failed run never
 * leaves a half-written file.
 */
#include "base/TamrixRC.h"
#include "base/file_replace.h"
#include "tools/tamrix-calc/arguments.h"
#include "tools/tamrix-calc/compare_options.h"
#include "tools/tamrix-calc/loan_options.h"
#include "calc/solve_loan.h"
#include "tools/tamrix-calc/output_file.h"
#include "calc/build_schedule.h"
#include "calc/loan_costs.h"
#include "calc/loan_costs_export.h"
#include "calc/loan_dates.h"
#include "calc/loan_refusal.h"
#include "calc/loan_terms_text.h"
#include "calc/schedule_export.h"
#include "calc/schedule_file.h"
#include "calc/start_date.h"
#include "base/string_table.h"
#include "calc/what_if.h"
#include "calc/what_if_export.h"
#include "calc/what_if_refusal.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/* Exit codes, as --help lists them; those of a refused loan (3 to 7) are loan_refusal.h's. */
enum {
    EXIT_OK = 0,
    EXIT_WRITE_FAILED = 1,
    EXIT_USAGE = 2,
    EXIT_PLAN_REFUSED = 8,
    EXIT_COSTS_REFUSED = 9,
};

void LoadMonthNames(char aszMonth[12][4]) {
    for (unsigned i = 0; i < 12; ++i) {
        TamrixLoadString(IDS_MONTH_FIRST + i, 4, aszMonth[i]);
    }
}

/* The table's five column titles, which head the CSV. */
void LoadColumnTitles(const char* apszTitle[5]) {
    for (unsigned i = 0; i < 5; ++i) {
        apszTitle[i] = TamrixStringText(IDS_COLTITLE_FIRST + i);
    }
}

/* Prints why the loan was refused, in the window's words, and returns the exit status. */
int ReportOutcome(const LOANRESULT& res) {
    const LOANREFUSAL refusal = LoanRefusalOf(res);
    if (refusal.idMessage != 0) {
        std::fprintf(stderr, "%s\n",
                     RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr).c_str());
    }
    return refusal.iExit;
}

/* ---- What If plans ------------------------------------------------------------------------ */

/* The solved loan res as a plan takes it; its APR's text points into opt. */
PLANLOAN PlanLoanOf(const LOANRESULT& res, const OPTIONS& opt) {
    /* The APR as typed, unless it was solved: a solved APR's own shortest text is the plan's. */
    const char* const pszApr =
        opt.sTarget != LOAN_TARGET_APR && !opt.strApr.empty() ? opt.strApr.c_str() : nullptr;
    /* The terms the loan was solved under, and the start day its rows are dated from. */
    const LOANTERMS& terms = opt.terms;
    const uint8_t ucStartDay = opt.ucStartDay;
    return {res.dPrincipal,   res.dApr,        res.dRate, res.dPayment, res.dMonths,
            opt.ucStartMonth, opt.usStartYear, pszApr,    terms,        ucStartDay};
}

/* The plan of the solved loan res with the changes opt names. aChanges: the changes, each
 * rate's text pointing into opt, which must outlive the plan. */
PLAN PlanOf(const LOANRESULT& res, const OPTIONS& opt, const std::vector<PLANCHANGE>& aChanges) {
    return {PlanLoanOf(res, opt), aChanges.data(), aChanges.size(), opt.keep, opt.cents};
}

/* ---- Costs -------------------------------------------------------------------------------- */

/* The figures of the solved loan res under opt's costs; dBase is the base loan. When they
 * cannot be computed, prints why and returns false with *piExit the exit status. */
bool CostFiguresOf(const LOANRESULT& res, const OPTIONS& opt, double dBase,
                   LOANCOSTFIGURES* pfigures, int* piExit) {
    const PLANLOAN loan = PlanLoanOf(res, opt);
    *pfigures = ComputeLoanCostFigures(loan, opt.costs, dBase);
    if (pfigures->fOk) {
        return true;
    }
    /* The figures are computed on the lender's-cents schedule: its refusal, in the plan's
     * words, or no rate at which the payments are worth the amount financed. */
    const PLANREFUSAL refusal = CheckPlan({loan, nullptr, 0, PlanKeep::payment, PlanCents::lender});
    if (refusal.outcome != PlanOutcome::ok) {
        std::fprintf(stderr,
                     "%s\ntamrix-calc: the costs' figures cannot be computed: they are taken "
                     "from the loan's schedule in the lender's cents, which is refused\n",
                     RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr).c_str());
    } else {
        std::fprintf(stderr, "tamrix-calc: the costs' figures cannot be computed for this loan: "
                             "no rate makes its payments worth the amount financed, or an "
                             "amount is too large\n");
    }
    *piExit = EXIT_COSTS_REFUSED;
    return false;
}

std::vector<PLANCHANGE> PlanChangesOf(const OPTIONS& opt) {
    std::vector<PLANCHANGE> aChanges;
    for (const CHANGEOPTION& chg : opt.changes) {
        aChanges.push_back(chg.change);
        aChanges.back().pszApr = chg.strApr.empty() ? nullptr : chg.strApr.c_str();
    }
    return aChanges;
}

void PrintChangeAtFault(const CHANGEOPTION& chg) {
    std::fprintf(stderr, "tamrix-calc: the change at fault: %s %s%s\n", chg.pszOption,
                 chg.pszValue != nullptr ? chg.pszValue : chg.strValue.c_str(),
                 chg.pszValue != nullptr ? "" : " (from the loan file)");
}

/* Prints why plan was refused, and the change at fault, and returns the exit status. */
int ReportPlanRefusal(const PLANREFUSAL& refusal, const OPTIONS& opt) {
    std::fprintf(stderr, "%s\n",
                 RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr).c_str());
    if (refusal.iChange > 0) {
        PrintChangeAtFault(opt.changes[refusal.iChange - 1]);
    }
    return EXIT_PLAN_REFUSED;
}

/* The date of a summary's last row, as the rows under terms write it. */
std::string LastRowDate(const PLANSUMMARY& sum, const char (*aszMonth)[4], const LOANTERMS& terms) {
    char szDate[12];
    FormatLoanDate({sum.usLastYear, static_cast<uint8_t>(sum.uLastMonth), sum.ucLastDay}, aszMonth,
                   terms, szDate);
    return szDate;
}

std::string AmountText(double d) {
    char sz[32];
    FormatAmount(d, sz, sizeof sz);
    return sz;
}

/* An amount as a JSON number with the table's digits, or null when it is no finite number,
 * as the plan's JSON rows write it. */
std::string JsonAmount(double d) {
    std::string str;
    AppendJsonAmountText(str, AmountText(d).c_str());
    return str;
}

/* The figures of one column of the summary: the loan's (the plan without its changes) or the
 * plan's. */
struct SUMMARYCOLUMN {
    bool fKnown; /* the walk was not refused */
    std::string strPayments;
    std::string strLastDate;
    std::string strLastPayment;
    std::string strTotalPaid;
    std::string strTotalInterest;
};

SUMMARYCOLUMN ColumnOf(const PLANSUMMARY& sum, const char (*aszMonth)[4], const LOANTERMS& terms) {
    if (sum.outcome != PlanOutcome::ok) {
        return {false, "-", "-", "-", "-", "-"};
    }
    return {true,
            std::to_string(sum.ulPayments),
            LastRowDate(sum, aszMonth, terms),
            AmountText(sum.dLastPayment),
            AmountText(sum.dTotalPaid),
            AmountText(sum.dTotalInterest)};
}

/* The summary as text lines, label, loan and plan side by side, or as one JSON object; the
 * costs' figures after them when pfigures is not null. */
std::string SummaryText(const PLAN& plan, const OPTIONS& opt, const char (*aszMonth)[4],
                        const LOANCOSTFIGURES* pfigures) {
    const PLANSUMMARY sumLoan = SummarizeLoan(plan);
    const PLANSUMMARY sum = WalkPlan(plan, &sumLoan, nullptr);
    const SUMMARYCOLUMN colLoan = ColumnOf(sumLoan, aszMonth, plan.loan.terms);
    const SUMMARYCOLUMN colPlan = ColumnOf(sum, aszMonth, plan.loan.terms);
    const bool fCompared = sum.baselineOutcome == PlanOutcome::ok;
    const bool fKeepEnd = plan.keep == PlanKeep::endDate;
    const std::string strInterestSaved = fCompared ? AmountText(sum.dInterestSaved) : "-";
    const std::string strPaymentsSaved = fCompared ? std::to_string(sum.lPaymentsSaved) : "-";
    const std::string strFirstChanged =
        sum.ulFirstChanged != 0 ? std::to_string(sum.ulFirstChanged) : "none";
    const std::string strPaymentChange = AmountText(sum.dPaymentChange);

    std::string str;
    if (opt.fJsonSummary) {
        auto Column = [](const SUMMARYCOLUMN& col) {
            if (!col.fKnown) {
                return std::string("null");
            }
            return "{\"payments\": " + col.strPayments + ", \"lastDate\": \"" + col.strLastDate +
                   "\", \"lastPayment\": " + col.strLastPayment +
                   ", \"totalPaid\": " + col.strTotalPaid +
                   ", \"totalInterest\": " + col.strTotalInterest + "}";
        };
        str = "{\n  \"cents\": \"";
        str += plan.cents == PlanCents::lender ? "lender" : "table";
        str += "\",\n  \"keepTerm\": ";
        str += fKeepEnd ? "true" : "false";
        str += ",\n  \"loan\": " + Column(colLoan);
        str += ",\n  \"plan\": " + Column(colPlan);
        str += ",\n  \"interestSaved\": " +
               (fCompared ? JsonAmount(sum.dInterestSaved) : std::string("null"));
        if (fKeepEnd) {
            str += ",\n  \"firstChangedPayment\": " +
                   (sum.ulFirstChanged != 0 ? strFirstChanged : std::string("null"));
            str += ",\n  \"paymentChange\": " + JsonAmount(sum.dPaymentChange);
        } else {
            str +=
                ",\n  \"paymentsSaved\": " + (fCompared ? strPaymentsSaved : std::string("null"));
        }
        if (pfigures != nullptr) {
            str += ",\n  ";
            AppendJsonCosts(str, *pfigures);
        }
        str += "\n}\n";
        return str;
    }
    auto Line = [&str](const char* pszLabel, const std::string& strLoan,
                       const std::string& strPlan) {
        char sz[128];
        std::snprintf(sz, sizeof sz, "%-22s %15s %15s\n", pszLabel, strLoan.c_str(),
                      strPlan.c_str());
        str += sz;
    };
    if (!LoanTermsAreDefault(plan.loan.terms)) {
        str += "Terms: " + LoanTermsWords(plan.loan.terms) + "\n";
    }
    Line("", "Loan", "Plan");
    Line("Payments", colLoan.strPayments, colPlan.strPayments);
    Line("Last payment date", colLoan.strLastDate, colPlan.strLastDate);
    Line("Last payment", colLoan.strLastPayment, colPlan.strLastPayment);
    Line("Total paid", colLoan.strTotalPaid, colPlan.strTotalPaid);
    Line("Total interest", colLoan.strTotalInterest, colPlan.strTotalInterest);
    Line("Interest saved", "", strInterestSaved);
    if (fKeepEnd) {
        Line("First changed payment", "", strFirstChanged);
        Line("Payment change", "", strPaymentChange);
    } else {
        Line("Payments saved", "", strPaymentsSaved);
    }
    if (pfigures != nullptr) {
        AppendCostSummary(str, *pfigures);
    }
    return str;
}

/* Writes the output to -o or standard output; returns the exit status. */
int Emit(const OPTIONS& opt, const OutputWriter& write) {
    if (opt.pszOutput != nullptr) {
        return WriteOutputFile(opt.pszOutput, write);
    }
    if (!write(STDOUT_FILENO)) {
        return ReportWriteError("write", "standard output");
    }
    return EXIT_OK;
}

/* The What If plan of the solved loan res, as opt asks: checked whole, then written as CSV,
 * JSON or the summary (with the costs' figures when pfigures is not null). */
int WritePlan(const LOANRESULT& res, const OPTIONS& opt, const char (*aszMonth)[4],
              const LOANCOSTFIGURES* pfigures) {
    const std::vector<PLANCHANGE> aChanges = PlanChangesOf(opt);
    const PLAN plan = PlanOf(res, opt, aChanges);
    const PLANREFUSAL refusal = CheckPlan(plan);
    if (refusal.outcome != PlanOutcome::ok) {
        return ReportPlanRefusal(refusal, opt);
    }
    PLANWALK walk;
    StartPlanWalk(&walk, &plan, aszMonth);
    const OutputWriter write = [&](int fd) {
        const FileSink sink = [fd](const char* pch, std::size_t cb) {
            return WriteAll(fd, pch, cb);
        };
        switch (opt.format) {
        case Format::csv: {
            const char* apszTitle[5];
            LoadColumnTitles(apszTitle);
            return StreamPlanCsv(sink, apszTitle, PlanRowsOfWalk(walk));
        }
        case Format::json:
            return StreamPlanJson(sink, res.dPrincipal, res.dApr, res.dMonths, res.dPayment,
                                  PlanRowsOfWalk(walk));
        case Format::summary:
        case Format::text: /* refused by the parser */
            break;
        }
        const std::string str = SummaryText(plan, opt, aszMonth, pfigures);
        return sink(str.data(), str.size());
    };
    return Emit(opt, write);
}

/* --write-loan: once the loan computes and its plan is accepted, the loan given is written to
 * its file by -o's rules, before any output. Returns the exit status. */
int WriteLoan(const LOANRESULT& res, const OPTIONS& opt, const LOANFILE& loan) {
    if (IsPlan(opt) || opt.format == Format::summary) {
        const std::vector<PLANCHANGE> aChanges = PlanChangesOf(opt);
        const PLANREFUSAL refusal = CheckPlan(PlanOf(res, opt, aChanges));
        if (refusal.outcome != PlanOutcome::ok) {
            return ReportPlanRefusal(refusal, opt);
        }
    }
    const std::string strLoan = LoanFileText(loan);
    return WriteOutputFile(opt.pszWriteLoan, [&strLoan](int fd) {
        return WriteAll(fd, strLoan.data(), strLoan.size());
    });
}

} // namespace

int main(int argc, char** argv) {
    /* Offers side by side and refinance take their own few options. */
    if (IsCompareRequest(argc, argv)) {
        return RunCompare(argc, argv);
    }
    OPTIONS opt;
    std::string strUsage;
    switch (ParseArguments(argc, argv, &opt, &strUsage)) {
    case ParseResult::ok:
        break;
    case ParseResult::help:
        std::fputs(szTamrixCalcHelp, stdout);
        std::fputs(szCompareHelp, stdout);
        return std::fflush(stdout) == 0 ? EXIT_OK : EXIT_WRITE_FAILED;
    case ParseResult::version:
        std::fputs("tamrix-calc " TAMRIX_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? EXIT_OK : EXIT_WRITE_FAILED;
    case ParseResult::usage:
        std::fprintf(stderr, "tamrix-calc: %s\nTry 'tamrix-calc --help'.\n", strUsage.c_str());
        return EXIT_USAGE;
    case ParseResult::loanFile:
        std::fprintf(stderr, "tamrix-calc: %s\n", strUsage.c_str());
        return EXIT_USAGE;
    }

    char aszMonth[12][4];
    LoadMonthNames(aszMonth);
    if (!opt.fStartGiven) {
        const STARTDATE sd = StartDateFromTime(std::time(nullptr), aszMonth);
        opt.ucStartMonth = sd.ucStartMonth;
        opt.usStartYear = static_cast<uint16_t>(sd.lStartYear);
    }

    /* The loan as given, for --write-loan: its principal the one typed, not the financed one. */
    const LOANFILE loanGiven = opt.pszWriteLoan != nullptr ? LoanFileOfOptions(opt) : LOANFILE{};

    /* With costs the loan computed is the base loan (the principal typed, or price - down)
     * and its financed premium; a solved principal is the base loan itself. */
    double dBase = 0.0;
    if (opt.fCosts && opt.sTarget != LOAN_TARGET_PRINCIPAL) {
        dBase = LoanBaseAmount(opt.adValue[LOAN_TARGET_PRINCIPAL], opt.costs);
        opt.adValue[LOAN_TARGET_PRINCIPAL] = LoanFinancedPrincipal(dBase, opt.costs);
    }
    const LOANRESULT res = SolveLoan(opt.adValue[0], opt.adValue[1], opt.adValue[2], opt.adValue[3],
                                     opt.sTarget, opt.terms);
    if (res.outcome != LoanOutcome::computed) {
        return ReportOutcome(res);
    }
    /* The saved file's text has no place for the figures: it is the loan's alone. */
    const bool fFigures = opt.fCosts && opt.format != Format::text;
    LOANCOSTFIGURES figures{};
    if (fFigures) {
        if (opt.sTarget == LOAN_TARGET_PRINCIPAL) {
            dBase = res.dPrincipal;
        }
        int iExit = EXIT_OK;
        if (!CostFiguresOf(res, opt, dBase, &figures, &iExit)) {
            return iExit;
        }
    }
    const LOANCOSTFIGURES* const pfigures = fFigures ? &figures : nullptr;

    if (opt.pszWriteLoan != nullptr) {
        const int iExit = WriteLoan(res, opt, loanGiven);
        if (iExit != EXIT_OK) {
            return iExit;
        }
    }

    if (IsPlan(opt) || opt.format == Format::summary) {
        return WritePlan(res, opt, aszMonth, pfigures);
    }

    /* Every format is written as it is made, a block of rows at a time, straight from the
     * schedule's walk: no copy of the whole schedule or of the output is ever held. */
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, opt.ucStartMonth,
                      opt.usStartYear, aszMonth, opt.terms, opt.ucStartDay);
    const OutputWriter write = [&](int fd) {
        const FileSink sink = [fd](const char* pch, std::size_t cb) {
            return WriteAll(fd, pch, cb);
        };
        switch (opt.format) {
        case Format::csv: {
            const char* apszTitle[5];
            LoadColumnTitles(apszTitle);
            if (pfigures != nullptr) {
                return StreamCostScheduleCsv(sink, apszTitle, ScheduleRowsOfWalk(walk), *pfigures);
            }
            return StreamScheduleCsv(sink, apszTitle, ScheduleRowsOfWalk(walk));
        }
        case Format::json:
            if (pfigures != nullptr) {
                return StreamCostScheduleJson(sink, res.dPrincipal, res.dApr, res.dMonths,
                                              res.dPayment, ScheduleRowsOfWalk(walk), opt.terms,
                                              res.dRate, *pfigures);
            }
            return StreamScheduleJson(sink, res.dPrincipal, res.dApr, res.dMonths, res.dPayment,
                                      ScheduleRowsOfWalk(walk), opt.terms, res.dRate);
        case Format::text:
        case Format::summary: /* written as a plan */
            break;
        }
        const char* const apszLabel[4] = {
            TamrixStringText(IDS_SUMLABEL_FIRST), TamrixStringText(IDS_SUMLABEL_FIRST + 1),
            TamrixStringText(IDS_SUMLABEL_FIRST + 2), TamrixStringText(IDS_SUMLABEL_FIRST + 3)};
        return StreamScheduleFile(sink, TamrixStringText(IDS_FILEHEADER), apszLabel,
                                  TamrixStringText(IDS_TABLEHEADER), res.dPrincipal, res.dApr,
                                  res.dMonths, res.dPayment, ScheduleRowsOfWalk(walk), opt.terms);
    };

    return Emit(opt, write);
}

/* arguments.h: tamrix-calc's command line.
 *
 * The parser only reads its arguments and reports what they ask for; printing the help or a
 * usage error and choosing the exit status is main's, so the parser can be run on any
 * argument list in-process.
 */
#ifndef TAMRIX_CALC_ARGUMENTS_H
#define TAMRIX_CALC_ARGUMENTS_H

#include "calc/loan_arithmetic.h"
#include "calc/loan_costs.h"
#include "calc/solve_loan.h"
#include "calc/what_if.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Format { text, csv, json, summary };

/* One What If change as given on the command line. */
struct CHANGEOPTION {
    /* The change, every field but pszApr set (a rate's text lives in strApr, which main hands
     * on once the list no longer moves). */
    PLANCHANGE change;
    /* --rate: the APR's decimal text as typed (TypedDecimalText): without the blanks and plus
     * sign the number may carry; empty when it is not plain decimal digits (an exponent), so
     * that the plan takes the shortest text of the value instead. */
    std::string strApr;
    const char* pszOption; /* "--extra", "--yearly", "--lump" or "--rate" */
    const char* pszValue;  /* the value as given; points into argv; null for a loan file's */
    std::string strValue;  /* a loan file's change: the value its option would take */
};

struct OPTIONS {
    bool afGiven[4]; /* principal, apr, months (or payments), payment */
    double adValue[4];
    LoanTarget sTarget;
    bool fTargetGiven;
    bool fStartGiven;
    uint8_t ucStartMonth;
    uint16_t usStartYear;
    uint8_t ucStartDay; /* 1 to the month's last day; 1 for MM/YYYY and for no --start */
    /* The loan's terms: --frequency, --compounding, --timing, --balloon, --interest-only and
     * --accelerated; the defaults when none is given. */
    LOANTERMS terms;
    Format format;
    const char* pszOutput; /* points into argv */
    bool fHelp;
    bool fVersion;
    /* The What If plan. */
    std::vector<CHANGEOPTION> changes; /* in the order given */
    PlanKeep keep;                     /* --keep-term: PlanKeep::endDate */
    PlanCents cents;                   /* --cents */
    bool fJsonSummary;                 /* --json-summary */
    /* --apr as typed, for the lender's cents, as CHANGEOPTION::strApr. */
    std::string strApr;
    /* What the loan costs beyond principal and interest (--price, --down, --points, ...):
     * fCosts when any cost option was given, which alone makes the outputs carry them. */
    LOANCOSTS costs;
    bool fCosts;
    /* Loan files (loan_options.h): --loan, --plan (1 to 3, 0 for none; 1 unless given) and
     * --write-loan, points into argv; the names of the loan and of the plan taken from
     * --loan's file, which --write-loan keeps. */
    const char* pszLoan;
    int iPlan;
    bool fPlanGiven;
    const char* pszWriteLoan;
    std::string strLoanName;
    std::string strPlanName;
};

/* Whether the options ask for a What If plan rather than the schedule: a change was given, or
 * the lender's cents. */
bool IsPlan(const OPTIONS& opt);

enum class ParseResult {
    ok,       /* *popt holds a complete request */
    help,     /* -h or --help was given: show szTamrixCalcHelp and stop */
    version,  /* --version was given: show the name and version and stop */
    usage,    /* the arguments are not a valid request; *pstrError says why */
    loanFile, /* the file of --loan is refused; *pstrError is the reader's message */
};

/* The text of --help. */
extern const char szTamrixCalcHelp[];

/* Parses argv[1] to argv[argc - 1] into *popt. Every number, the parts of a value split at its
 * separators ('@', '-', '/') included, is read with calc's reader (typed_number.h), as the
 * window reads its fields. On ParseResult::ok, the solved quantity was
 * given, so were the three others, every value is finite (ParseTypedNumber), months are a
 * whole number (their range is the solver's to check), the start month is 1 to 12, its day
 * one of the month's, and an output name is not empty.
 * The number of payments is --payments, or --months for a monthly loan (both name quantity
 * LOAN_TARGET_MONTHS, as --solve payments and --solve months do); --months and --solve months
 * beside another frequency, and --months with --payments, are usage errors. So are terms that
 * cannot fit whatever the loan: --accelerated with a frequency other than biweekly or weekly
 * or with a target other than the payment, --interest-only for more payments than --payments
 * gives, and a What If plan (or --format summary) under terms other than the defaults, which
 * the plan does not take. Whether the terms fit the loan otherwise is the solver's to check
 * (a balloon below 0, or beside accelerated payments).  Every change's amount is finite and its
 * payment numbers start at 1 (a monthly extra's last payment, when given, no earlier than its
 * first), a yearly extra's month is 1 to 12; whether a change fits the loan is the plan's to check,
 * as a negative amount is. A plan is never written as text, and --json-summary comes only with
 * --format summary. Costs (cost_options.h) fit CheckLoanCosts and the rest of the request:
 * --down stands for --principal (then neither --principal nor --solve principal is given),
 * --mi-upfront is not beside --solve principal, and no cost is beside a What If plan.
 * With --loan the file is read (ReadLoanFile) and its loan taken where the other options give
 * nothing (loan_options.h) before any of the checks above; a file the reader refuses is
 * ParseResult::loanFile. --plan needs --loan, and --write-loan takes a plan of at most
 * LOANFILE_MAX_CHANGES changes.
 * On ParseResult::usage, *pstrError names the fault, quoting the argument as it was given
 * (for example "--apr needs a finite number, not 'x'"), and *popt is not to be used.
 * Never exits and never writes to a stream. Throws only std::bad_alloc. */
ParseResult ParseArguments(int argc, char** argv, OPTIONS* popt, std::string* pstrError);

#endif

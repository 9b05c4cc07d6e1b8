/* loan_options.h: tamrix-calc's loan files (files/loan_file.h): --loan FILE, --plan N and
 * --write-loan FILE.
 *
 * --loan FILE takes the file's loan (its name, target, quantities, start, terms and costs) and
 * one of its What If plans (the first, or --plan's); every other option given overrides the
 * file's value of the same field, wherever it stands, so the file is a loan's defaults and the
 * command line its edits. --write-loan FILE writes the loan the run computes, with its changes
 * as the file's one plan. Reads only; the parser (arguments.cpp) matches the options.
 */
#ifndef TAMRIX_CALC_LOAN_OPTIONS_H
#define TAMRIX_CALC_LOAN_OPTIONS_H

#include "files/loan_file.h"
#include "tools/tamrix-calc/arguments.h"

#include <string>

/* What the command line itself gave, which the file's values do not replace. */
struct LOANFILEGIVEN {
    const bool* afTerm; /* --frequency, --compounding, --timing, --balloon, --interest-only,
                         * --accelerated */
    bool* afCost;       /* the cost options (cost_options.h): on return also those the file
                         * gives, so that the costs are checked as if they were given */
    bool fCents;        /* --cents */
};

/* Takes loan into *popt where the command line gave nothing (see above), with its plan
 * iPlan (1 to LOANFILE_MAX_PLANS; 0: none); fPlanGiven when --plan asked for it, which the
 * file must then hold. The plan's changes come before those of the command line, each with
 * strValue its option's value. Returns the usage error, or an empty string. Throws only
 * std::bad_alloc. */
std::string TakeLoanFile(const LOANFILE& loan, const char* pszFile, int iPlan, bool fPlanGiven,
                         LOANFILEGIVEN given, OPTIONS* popt);

/* The loan file of what opt asks, as the parser left it (the principal typed, not yet the
 * financed one), with its start date resolved: the quantities given as their shortest texts
 * (the APR as typed where it is plain decimal), the terms, the costs, and one plan when there
 * are changes or a choice other than the default. */
LOANFILE LoanFileOfOptions(const OPTIONS& opt);

#endif

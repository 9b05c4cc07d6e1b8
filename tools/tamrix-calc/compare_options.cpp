/* compare_options.cpp: tamrix-calc's offers side by side and refinance (see
 * compare_options.h). */
#include "tools/tamrix-calc/compare_options.h"

#include "base/TamrixRC.h"
#include "base/file_replace.h"
#include "base/string_table.h"
#include "calc/loan_costs_export.h"
#include "calc/loan_refusal.h"
#include "calc/offer_compare.h"
#include "calc/start_date.h"
#include "calc/typed_number.h"
#include "files/loan_file.h"
#include "tools/tamrix-calc/output_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

// Answers requests that compare two to four loan files or refinance one loan with another.
// RunCompare parses the arguments into one request, loads each named file into an OFFER, passes
// the offers to CompareOffers or ComputeRefinance, and turns the result into text or JSON. Parsing
// comes first, then loading, then computing. The output is built as one string and written last,
// so a request refused at an earlier step writes no result. Messages for refusals go to standard
// error, and the functions that print them also return the exit status.
const char szCompareHelp[] =
    "\n"
    "Offers side by side and refinance, over loan files (see --loan):\n"
    "       tamrix-calc --compare FILE --compare FILE [--compare FILE [--compare FILE]]\n"
    "                   [--horizon MONTHS] [--format text|json] [-o FILE]\n"
    "       tamrix-calc --loan FILE --refinance FILE --at K [--format text|json] [-o FILE]\n"
    "Each file is a whole loan (its What If plans play no part); no other loan option is\n"
    "taken beside these. Every figure is on the lender's-cents schedule, in cents; a\n"
    "payment here is principal, interest and mortgage insurance (escrow left out), and\n"
    "offers of other frequencies are set side by side payment by payment.\n"
    "  --compare FILE    an offer, two to four times; the first is the one the others are\n"
    "                    measured against. For each: its name (the file's name key, or its\n"
    "                    file name), principal, APR, points and fees, closing costs\n"
    "                    (points + lender's fees + other costs + prepaid interest), the\n"
    "                    payment, the first total monthly payment (with mortgage insurance\n"
    "                    and escrow), the disclosed APR and APRC, in five years, the cost to\n"
    "                    the horizon H: C(H), C(m) = closing costs + down payment + payments\n"
    "                    1 to m + the balance owed after m; and the month from which it is\n"
    "                    cheaper: the first m from which its C(m) stays below the first\n"
    "                    offer's through H (none when it is not below at H).\n"
    "  --horizon MONTHS  H, a number of payments from 1 to 65536 (default: the shortest\n"
    "                    term among the offers)\n"
    "  --refinance FILE  the offer that refinances the --loan FILE after its payment K: its\n"
    "                    principal replaced by the balance then (a down payment of the\n"
    "                    offer dropped), its payment solved from its APR and payments\n"
    "                    whatever its target, its closing costs paid in cash. Gives the\n"
    "                    balance, the old payment (the loan's payment K + 1) and the new\n"
    "                    (the new loan's first), the monthly saving (old - new), the simple\n"
    "                    break-even (closing costs / saving, rounded up; none without a\n"
    "                    saving), the full break-even (the first month m from which closing\n"
    "                    costs + the new loan's payments 1 to m + its balance stay below the\n"
    "                    old loan's payments K + 1 to K + m + its balance, through the\n"
    "                    shorter remaining term; none when never) and the interest each\n"
    "                    has still to pay.\n"
    "  --at K            the payment after which the loan is refinanced, 0 (before the\n"
    "                    first) to one before its last; required with --refinance\n"
    "JSON: {\"horizon\": H, \"offers\": [{\"name\", \"principal\", \"apr\", \"pointsAndFees\",\n"
    "\"closingCosts\", \"payment\", \"totalMonthly\", \"disclosedApr\", \"aprc\",\n"
    "\"inFiveYears\", \"costToHorizon\", \"cheaperFrom\" (a month or null)}, ...]} and\n"
    "{\"refinance\": {\"at\", \"balance\", \"oldPayment\", \"newPayment\", \"monthlySaving\",\n"
    "\"closingCosts\", \"breakEvenSimple\", \"breakEvenFull\" (months or null),\n"
    "\"interestLeftOld\", \"interestLeftNew\"}}; text: a table. A file refused exits\n"
    "with status 2 and the reader's message; a loan refused with its status above,\n"
    "led by the file's name.\n";

namespace {

// LoadOffer and Usage lead to 2. ReportOffer also returns 2 when an offer's costs are refused, and
// 9 only when its figures cannot be computed. A refused loan brings its own status from
// LoanRefusalOf, so these three are not the full set of exit codes.
enum { EXIT_OK = 0, EXIT_USAGE = 2, EXIT_COSTS_REFUSED = 9 };

/* What the command line asks. */
struct COMPAREREQUEST {
    // In command-line order. RunCompare uses the same index for this list, for the offers and for
    // their figures, so a refusal is reported under the right file. These pointers and the ones
    // below point into argv, which must outlive the request.
    std::vector<const char*> apszCompare;
    const char* pszLoan = nullptr;
    const char* pszRefinance = nullptr;
    // A separate flag is needed because 0 is a valid --at (refinance before the first payment), so
    // ulAt alone cannot show whether the option was given.
    bool fAt = false;
    uint32_t ulAt = 0;
    uint32_t ulHorizon = 0; /* 0: the shortest term */
    bool fJson = false;
    // Null means standard output. An empty name is refused in ParseCompare, so Emit needs to test
    // only for null.
    const char* pszOutput = nullptr;
};

/* argv[*pi] as "--name VALUE" or "--name=VALUE" of one of the names: the value, or null when
 * the argument is none of them; *pfMissing when it is one but no value follows. */
const char* OptionValue(int argc, char** argv, int* pi, const char* pszLong, const char* pszShort,
                        bool* pfMissing) {
    // Works on the argument at *pi and moves *pi only when the value is a separate argument. In
    // that case the caller's loop then steps past the value. With "--at 12" at index 3, *pi
    // becomes 4 and "12" is returned; with "--at=12" it stays 3.
    const char* const pszArg = argv[*pi];
    const std::size_t cchLong = std::strlen(pszLong);
    // The '=' must come right after the name, so a longer option that merely starts with the same
    // letters does not match. "--at=" returns a pointer to an empty string, not null, which is why
    // callers check file names for emptiness themselves. The short name has no '=' form.
    if (std::strncmp(pszArg, pszLong, cchLong) == 0 && pszArg[cchLong] == '=') {
        return pszArg + cchLong + 1;
    }
    if (std::strcmp(pszArg, pszLong) != 0 &&
        (pszShort == nullptr || std::strcmp(pszArg, pszShort) != 0)) {
        return nullptr;
    }
    // *pi stays on the option here, so ParseCompare can still quote its name in the "needs a
    // value" message.
    if (*pi + 1 >= argc) {
        *pfMissing = true;
        return nullptr;
    }
    // The next argument is taken whatever it looks like, even when it starts with a dash.
    return argv[++*pi];
}

// Returns the exit status so that a caller can print the message and leave in one statement.
int Usage(const std::string& strMessage) {
    std::fprintf(stderr, "tamrix-calc: %s\nTry 'tamrix-calc --help'.\n", strMessage.c_str());
    return EXIT_USAGE;
}

/* Parses argv into *preq; returns an empty string or the usage error. */
std::string ParseCompare(int argc, char** argv, COMPAREREQUEST* preq) {
    // Local flags for duplicates: the request itself cannot show that --format text was given,
    // since fJson is false by default as well.
    bool fHorizon = false;
    bool fFormat = false;
    // Each argument is tried against one option after another, and the first fault ends the parse.
    // Rules between options wait until after the loop, so the order on the command line does not
    // matter.
    for (int i = 1; i < argc; ++i) {
        // Reset for each argument but shared by the whole chain below. When an option lacks its
        // value, OptionValue returns null, the later names do not match either, and control falls
        // through to the fMissing branch near the end.
        bool fMissing = false;
        const char* pszValue = nullptr;
        if ((pszValue = OptionValue(argc, argv, &i, "--compare", nullptr, &fMissing)) != nullptr) {
            if (*pszValue == '\0') {
                return "--compare needs a file name";
            }
            // Unlike the other options, --compare may repeat. The number of files is checked after
            // the loop, when all of them are known.
            preq->apszCompare.push_back(pszValue);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--loan", nullptr, &fMissing)) !=
                   nullptr) {
            // One condition covers both faults, and the message is then chosen with the duplicate
            // first. The branches below follow the same pattern.
            if (preq->pszLoan != nullptr || *pszValue == '\0') {
                return preq->pszLoan != nullptr ? "--loan is given twice"
                                                : "--loan needs a file name";
            }
            preq->pszLoan = pszValue;
        } else if ((pszValue = OptionValue(argc, argv, &i, "--refinance", nullptr, &fMissing)) !=
                   nullptr) {
            if (preq->pszRefinance != nullptr || *pszValue == '\0') {
                return preq->pszRefinance != nullptr ? "--refinance is given twice"
                                                     : "--refinance needs a file name";
            }
            preq->pszRefinance = pszValue;
        } else if ((pszValue = OptionValue(argc, argv, &i, "--at", nullptr, &fMissing)) !=
                   nullptr) {
            unsigned long ul = 0;
            // The repeat test comes first, so a second --at is reported as a duplicate whether or
            // not its number is valid. The limit here is only the general one; whether the loan
            // has that many payments is known once its schedule is computed, and RunCompare
            // reports that case.
            if (preq->fAt || !ParseTypedCount(pszValue, 0, LOAN_MAX_MONTHS, &ul)) {
                return preq->fAt ? std::string("--at is given twice")
                                 : "--at needs a payment number from 0 to 65535, not '" +
                                       std::string(pszValue) + "'";
            }
            preq->fAt = true;
            preq->ulAt = static_cast<uint32_t>(ul);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--horizon", nullptr, &fMissing)) !=
                   nullptr) {
            unsigned long ul = 0;
            // The lower limit of 1 keeps 0 free to mean "the shortest term" in ulHorizon. The
            // message spells out the upper limit, so it has to change together with
            // LOAN_MAX_MONTHS.
            if (fHorizon || !ParseTypedCount(pszValue, 1, LOAN_MAX_MONTHS + 1, &ul)) {
                return fHorizon ? std::string("--horizon is given twice")
                                : "--horizon needs a number of payments from 1 to 65536, not '" +
                                      std::string(pszValue) + "'";
            }
            fHorizon = true;
            preq->ulHorizon = static_cast<uint32_t>(ul);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--format", nullptr, &fMissing)) !=
                   nullptr) {
            // Only text and json are accepted here; the csv and summary formats of the ordinary
            // command line are refused.
            const bool fText = std::strcmp(pszValue, "text") == 0;
            if (fFormat || (!fText && std::strcmp(pszValue, "json") != 0)) {
                return fFormat ? std::string("--format is given twice")
                               : "--format with --compare or --refinance needs text or json, "
                                 "not '" +
                                     std::string(pszValue) + "'";
            }
            fFormat = true;
            preq->fJson = !fText;
        } else if ((pszValue = OptionValue(argc, argv, &i, "--output", "-o", &fMissing)) !=
                   nullptr) {
            if (preq->pszOutput != nullptr || *pszValue == '\0') {
                return preq->pszOutput != nullptr ? "-o is given twice" : "-o needs a file name";
            }
            preq->pszOutput = pszValue;
        } else if (fMissing) {
            // Must be tested before the last branch, which would otherwise report a known option
            // as one that cannot be given.
            return std::string(argv[i]) + " needs a value";
        } else {
            return std::string(argv[i]) + " cannot be given with --compare or --refinance";
        }
    }
    // A non-empty list selects the comparison, and RunCompare makes the same test. The options
    // --format and -o serve both kinds of request, while --horizon belongs to the comparison and
    // --loan, --refinance and --at to the refinance.
    const bool fCompare = !preq->apszCompare.empty();
    if (fCompare && (preq->pszLoan != nullptr || preq->pszRefinance != nullptr || preq->fAt)) {
        return "--compare cannot be given with --loan, --refinance or --at";
    }
    if (fCompare && (preq->apszCompare.size() < 2 || preq->apszCompare.size() > OFFER_MAX)) {
        return "--compare needs two to four loan files, not " +
               std::to_string(preq->apszCompare.size());
    }
    if (!fCompare && fHorizon) {
        return "--horizon needs --compare";
    }
    if (!fCompare && (preq->pszLoan == nullptr || !preq->fAt)) {
        return "--refinance needs --loan FILE and --at K";
    }
    return "";
}

// Relies on the twelve month strings having consecutive ids from IDS_MONTH_FIRST. Each row has
// room for three characters and the terminating null.
void LoadMonthNames(char aszMonth[12][4]) {
    for (unsigned i = 0; i < 12; ++i) {
        TamrixLoadString(IDS_MONTH_FIRST + i, 4, aszMonth[i]);
    }
}

/* The file's name without its folder. */
std::string BaseName(const char* pszPath) {
    // "offers/first.loan" gives "first.loan"; a path without a slash is returned whole.
    const char* const pchSlash = std::strrchr(pszPath, '/');
    return pchSlash == nullptr ? pszPath : pchSlash + 1;
}

// Indexed by the LOAN_TARGET_ values, as are astrQuantity and adValue, so the order must stay the
// same in all three.
const char* const apszQuantityName[4] = {"principal", "APR", "number of payments", "payment"};

/* Reads the loan file pszPath into *poffer; false after printing why not, with *piExit 2. */
bool LoadOffer(const char* pszPath, OFFER* poffer, int* piExit) {
    // The offer may be partly filled when this function returns false, so callers must drop it.
    // The status is set to 2 before any check and stays so on success, which means it has meaning
    // only after a false return.
    LOANFILE loan;
    std::string strError;
    *piExit = EXIT_USAGE;
    if (!ReadLoanFile(pszPath, &loan, &strError)) {
        // The reader's message is printed as it stands, without the program's name in front,
        // unlike the messages below.
        std::fprintf(stderr, "%s\n", strError.c_str());
        return false;
    }
    OFFER& offer = *poffer;
    // An unnamed loan goes by its file name, so each column or JSON entry can be told from the
    // others.
    offer.strName = loan.strName.empty() ? BaseName(pszPath) : loan.strName;
    offer.target = loan.sTarget;
    offer.terms = loan.terms;
    offer.costs = loan.costs;
    // Three of the four quantities are normally required, the fourth being the target. A down
    // payment makes the principal optional too. For a loan that solves its payment and gives a
    // down payment, only the APR and the number of payments are read, and the other two stay 0.
    for (int q = 0; q < 4; ++q) {
        offer.adValue[q] = 0.0;
        /* The target's own field plays no part, nor the principal's beside a down payment. */
        if (q == loan.sTarget || (q == LOAN_TARGET_PRINCIPAL && loan.costs.fDown)) {
            continue;
        }
        const std::string& str = loan.astrQuantity[q];
        if (str.empty()) {
            std::fprintf(stderr, "tamrix-calc: the loan file '%s' gives no %s\n", pszPath,
                         apszQuantityName[q]);
            return false;
        }
        /* The reader took the text as the fields do. */
        const bool fRead = q == LOAN_TARGET_MONTHS
                               ? ParseTypedWholeNumber(str.c_str(), &offer.adValue[q])
                               : ParseTypedNumber(str.c_str(), &offer.adValue[q]);
        if (!fRead) {
            std::fprintf(stderr, "tamrix-calc: the loan file '%s' holds '%s', which is no number\n",
                         pszPath, str.c_str());
            return false;
        }
    }
    // Keeps the rate's decimal text beside its double value. " +6.25" becomes "6.25", and a rate
    // typed with an exponent gives an empty text. A loan that solves its APR has no typed rate to
    // keep.
    offer.strApr = loan.sTarget != LOAN_TARGET_APR
                       ? TypedDecimalText(loan.astrQuantity[LOAN_TARGET_APR].c_str())
                       : std::string();
    // A file without a start date takes the current month and year, from day 1, so its result can
    // depend on when the program runs.
    if (loan.fStart) {
        offer.ucStartMonth = loan.ucStartMonth;
        offer.usStartYear = loan.usStartYear;
        offer.ucStartDay = loan.ucStartDay;
    } else {
        char aszMonth[12][4];
        LoadMonthNames(aszMonth);
        const STARTDATE sd = StartDateFromTime(std::time(nullptr), aszMonth);
        offer.ucStartMonth = sd.ucStartMonth;
        offer.usStartYear = static_cast<uint16_t>(sd.lStartYear);
        offer.ucStartDay = 1;
    }
    return true;
}

/* Prints why the offer of pszPath was not computed; returns the exit status. */
int ReportOffer(const OFFERFIGURES& fig, const char* pszPath) {
    // Each case prints its own message and returns, except figuresFailed, which breaks out to the
    // message and status 9 below the switch.
    switch (fig.outcome) {
    case OfferOutcome::ok:
        return EXIT_OK;
    case OfferOutcome::costsRefused:
        std::fprintf(stderr, "tamrix-calc: %s: %s\n", pszPath, LoanCostsFaultMessage(fig.check));
        return EXIT_USAGE;
    case OfferOutcome::principalTarget:
        std::fprintf(stderr,
                     "tamrix-calc: %s: a down payment or an up-front premium gives the "
                     "principal, which cannot then be its target\n",
                     pszPath);
        return EXIT_USAGE;
    case OfferOutcome::loanRefused: {
        // The calculator's result is mapped to a message id and an exit status. An id of 0 means
        // there is no message, so only the file name is printed.
        const LOANREFUSAL refusal = LoanRefusalOf(fig.res);
        std::fprintf(stderr, "tamrix-calc: %s: %s\n", pszPath,
                     refusal.idMessage != 0 ? TamrixStringText(refusal.idMessage) : "");
        return refusal.iExit;
    }
    case OfferOutcome::figuresFailed:
        break;
    }
    std::fprintf(stderr,
                 "tamrix-calc: %s: the costs' figures cannot be computed for this loan: the "
                 "schedule in the lender's cents is refused, or no rate makes the payments "
                 "worth the amount financed\n",
                 pszPath);
    return EXIT_COSTS_REFUSED;
}

/* ---- the outputs ------------------------------------------------------------------------ */

std::string CentsText(int64_t llCents) {
    // The JSON builders insert this text without quotes, so it must remain a plain JSON number; a
    // currency sign or digit grouping would break that output.
    std::string str;
    AppendCentsText(str, llCents);
    return str;
}

// pszFormat must consume exactly one double. "%.3f %%" turns 6.5 into "6.500 %".
std::string PercentText(double d, const char* pszFormat) {
    char sz[64];
    std::snprintf(sz, sizeof sz, pszFormat, d);
    return sz;
}

/* A percent as a JSON number at full precision, null when not finite. */
std::string JsonPercent(double d) {
    // JSON has no notation for infinity or NaN, hence null. Seventeen significant digits let a
    // reader recover the same double, at the price of texts such as 6.0999999999999996 for 6.1.
    return std::isfinite(d) ? PercentText(d, "%.17g") : "null";
}

std::string JsonMonth(uint32_t ulMonth) {
    // OFFER_NO_MONTH is a marker and must not be printed as a number; TextMonth writes "none" for
    // it.
    return ulMonth == OFFER_NO_MONTH ? "null" : std::to_string(ulMonth);
}

std::string TextMonth(uint32_t ulMonth) {
    return ulMonth == OFFER_NO_MONTH ? "none" : std::to_string(ulMonth);
}

/* text as a JSON string: quotes, backslashes and control characters escaped, UTF-8 kept. */
std::string JsonString(const std::string& str) {
    std::string strOut = "\"";
    for (const char ch : str) {
        const unsigned char uch = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            strOut += '\\';
            strOut += ch;
        } else if (uch < 0x20) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\u%04x", uch);
            strOut += sz;
        } else {
            strOut += ch;
        }
    }
    return strOut + "\"";
}

std::string ComparisonJson(const OFFERCOMPARISON& cmp) {
    std::string str = "{\n  \"horizon\": " + std::to_string(cmp.ulHorizon) + ",\n  \"offers\": [";
    for (std::size_t i = 0; i < cmp.aOffers.size(); ++i) {
        const OFFERFIGURES& f = cmp.aOffers[i];
        // The separator goes before each entry, so the last one has no trailing comma, which JSON
        // forbids.
        str += i == 0 ? "\n" : ",\n";
        str += "    {\"name\": " + JsonString(f.strName) +
               ", \"principal\": " + CentsText(f.llPrincipal) +
               ", \"apr\": " + JsonPercent(f.dApr) +
               ", \"pointsAndFees\": " + CentsText(f.llPointsAndFees) +
               ", \"closingCosts\": " + CentsText(f.llClosingCosts) +
               ", \"payment\": " + CentsText(f.llPayment) +
               ", \"totalMonthly\": " + CentsText(f.llFirstTotal) +
               ", \"disclosedApr\": " + JsonPercent(f.dDisclosedApr) +
               ", \"aprc\": " + JsonPercent(f.dAprc) +
               ", \"inFiveYears\": " + CentsText(f.llInFiveYears) +
               ", \"costToHorizon\": " + CentsText(f.llCostToHorizon) +
               ", \"cheaperFrom\": " + JsonMonth(f.ulCheaperFrom) + "}";
    }
    return str + "\n  ]\n}\n";
}

std::string ComparisonText(const OFFERCOMPARISON& cmp) {
    std::string str;
    // Writes one row: the label padded to 22 characters, then for each offer a space and a
    // right-aligned cell of 15. Two offers make rows of 54 characters. The widths are minimums, so
    // a longer name pushes the rest of its row to the right. The string returned by fnCell lives
    // until snprintf has finished, which keeps c_str() valid.
    auto Line = [&](const char* pszLabel, auto fnCell) {
        char sz[64];
        std::snprintf(sz, sizeof sz, "%-22s", pszLabel);
        str += sz;
        for (const OFFERFIGURES& f : cmp.aOffers) {
            std::snprintf(sz, sizeof sz, " %15s", fnCell(f).c_str());
            str += sz;
        }
        str += "\n";
    };
    Line("", [](const OFFERFIGURES& f) { return f.strName; });
    Line("Principal", [](const OFFERFIGURES& f) { return CentsText(f.llPrincipal); });
    Line("APR", [](const OFFERFIGURES& f) { return PercentText(f.dApr, "%.3f %%"); });
    Line("Points and fees", [](const OFFERFIGURES& f) { return CentsText(f.llPointsAndFees); });
    Line("Closing costs", [](const OFFERFIGURES& f) { return CentsText(f.llClosingCosts); });
    Line("Payment", [](const OFFERFIGURES& f) { return CentsText(f.llPayment); });
    Line("First total monthly", [](const OFFERFIGURES& f) { return CentsText(f.llFirstTotal); });
    Line("Disclosed APR",
         [](const OFFERFIGURES& f) { return PercentText(f.dDisclosedApr, "%.3f %%"); });
    Line("APRC", [](const OFFERFIGURES& f) { return PercentText(f.dAprc, "%.3f %%"); });
    Line("In five years", [](const OFFERFIGURES& f) { return CentsText(f.llInFiveYears); });
    // The horizon comes from the result, not from the request, where 0 may stand for the default.
    // Even "Cost to payment 65536" has 21 characters and fits the label column.
    const std::string strCost = "Cost to payment " + std::to_string(cmp.ulHorizon);
    Line(strCost.c_str(), [](const OFFERFIGURES& f) { return CentsText(f.llCostToHorizon); });
    // The first offer is the one the others are measured against, so its cell is "-". The flag is
    // captured by reference and relies on Line visiting the offers in order, once each.
    bool fFirst = true;
    Line("Cheaper from payment", [&fFirst](const OFFERFIGURES& f) {
        const std::string strCell = fFirst ? std::string("-") : TextMonth(f.ulCheaperFrom);
        fFirst = false;
        return strCell;
    });
    return str;
}

std::string RefinanceJson(const REFINANCE& r) {
    // Amounts and months are inserted unquoted; a break-even that is never reached becomes null
    // through JsonMonth.
    return "{\n  \"refinance\": {\n    \"at\": " + std::to_string(r.ulAt) +
           ",\n    \"balance\": " + CentsText(r.llBalance) +
           ",\n    \"oldPayment\": " + CentsText(r.llOldPayment) +
           ",\n    \"newPayment\": " + CentsText(r.llNewPayment) +
           ",\n    \"monthlySaving\": " + CentsText(r.llMonthlySaving) +
           ",\n    \"closingCosts\": " + CentsText(r.llClosingCosts) +
           ",\n    \"breakEvenSimple\": " + JsonMonth(r.ulBreakEvenSimple) +
           ",\n    \"breakEvenFull\": " + JsonMonth(r.ulBreakEvenFull) +
           ",\n    \"interestLeftOld\": " + CentsText(r.llInterestLeftOld) +
           ",\n    \"interestLeftNew\": " + CentsText(r.llInterestLeftNew) + "\n  }\n}\n";
}

std::string RefinanceText(const REFINANCE& r) {
    std::string str;
    auto Line = [&str](const std::string& strLabel, const std::string& strValue) {
        char sz[128];
        std::snprintf(sz, sizeof sz, "%-32s %15s\n", strLabel.c_str(), strValue.c_str());
        str += sz;
    };
    // The unit is added only to a real count, so a missing break-even reads "none" and not "none
    // months".
    auto Months = [](uint32_t ul) {
        return ul == OFFER_NO_MONTH ? std::string("none") : std::to_string(ul) + " months";
    };
    Line("Balance after payment " + std::to_string(r.ulAt), CentsText(r.llBalance));
    Line("Old payment", CentsText(r.llOldPayment));
    Line("New payment", CentsText(r.llNewPayment));
    Line("Monthly saving", CentsText(r.llMonthlySaving));
    Line("Closing costs", CentsText(r.llClosingCosts));
    Line("Simple break-even", Months(r.ulBreakEvenSimple));
    Line("Full break-even", Months(r.ulBreakEvenFull));
    Line("Interest left, current loan", CentsText(r.llInterestLeftOld));
    Line("Interest left, new loan", CentsText(r.llInterestLeftNew));
    return str;
}

int Emit(const COMPAREREQUEST& req, const std::string& strOut) {
    // One writer serves both destinations, so a file and standard output receive the same bytes.
    // It holds strOut by reference and is used only within this call.
    const OutputWriter write = [&strOut](int fd) {
        return WriteAll(fd, strOut.data(), strOut.size());
    };
    if (req.pszOutput != nullptr) {
        return WriteOutputFile(req.pszOutput, write);
    }
    if (!write(STDOUT_FILENO)) {
        return ReportWriteError("write", "standard output");
    }
    return EXIT_OK;
}

} // namespace

bool IsCompareRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* psz : {"--compare", "--refinance"}) {
            const std::size_t cch = std::strlen(psz);
            // The name must end the argument or be followed by '=', the same two long forms that
            // OptionValue accepts. A longer name with the same beginning does not count.
            if (std::strncmp(argv[i], psz, cch) == 0 &&
                (argv[i][cch] == '\0' || argv[i][cch] == '=')) {
                return true;
            }
        }
    }
    return false;
}

int RunCompare(int argc, char** argv) {
    COMPAREREQUEST req;
    // An empty string means success, so every usage error must have some text.
    const std::string strUsage = ParseCompare(argc, argv, &req);
    if (!strUsage.empty()) {
        return Usage(strUsage);
    }
    int iExit = EXIT_OK;
    if (!req.apszCompare.empty()) {
        std::vector<OFFER> aOffers(req.apszCompare.size());
        // All files are loaded before anything is computed, so an unreadable last file is reported
        // ahead of a loan that the calculation would refuse.
        for (std::size_t i = 0; i < aOffers.size(); ++i) {
            if (!LoadOffer(req.apszCompare[i], &aOffers[i], &iExit)) {
                return iExit;
            }
        }
        const OFFERCOMPARISON cmp = CompareOffers(aOffers.data(), aOffers.size(), req.ulHorizon);
        // The figures are usable only when every outcome is ok. If several offers are refused,
        // only the first in command-line order is reported, and its status becomes the exit
        // status.
        for (std::size_t i = 0; i < cmp.aOffers.size(); ++i) {
            if (cmp.aOffers[i].outcome != OfferOutcome::ok) {
                return ReportOffer(cmp.aOffers[i], req.apszCompare[i]);
            }
        }
        return Emit(req, req.fJson ? ComparisonJson(cmp) : ComparisonText(cmp));
    }

    OFFER current;
    OFFER offer;
    // The current loan is loaded first, and if that fails the offer's file is not read, so one
    // message is printed.
    if (!LoadOffer(req.pszLoan, &current, &iExit) || !LoadOffer(req.pszRefinance, &offer, &iExit)) {
        return iExit;
    }
    const REFINANCE refi = ComputeRefinance(current, req.ulAt, offer);
    // Every outcome other than ok returns here, before the output functions can read figures that
    // were not computed.
    switch (refi.outcome) {
    case RefinanceOutcome::ok:
        break;
    case RefinanceOutcome::currentRefused:
        return ReportOffer(refi.current, req.pszLoan);
    case RefinanceOutcome::offerRefused:
        return ReportOffer(refi.offer, req.pszRefinance);
    case RefinanceOutcome::nothingOwed:
        // For a loan of 360 payments the message names 0 to 359: after the last payment there is
        // no balance left to refinance. It ends with the usage status, because --at is what has to
        // change.
        return Usage("--at " + std::to_string(req.ulAt) + ": the loan of '" + req.pszLoan +
                     "' has " + std::to_string(refi.current.ulRows) +
                     " payments; it is refinanced after one from 0 to " +
                     std::to_string(refi.current.ulRows - 1));
    case RefinanceOutcome::newLoanRefused:
        // The new loan combines the offer with the remaining balance and has no file of its own,
        // so its refusal is reported under the --refinance file.
        return ReportOffer(refi.refinanced, req.pszRefinance);
    }
    return Emit(req, req.fJson ? RefinanceJson(refi) : RefinanceText(refi));
}

/* loan_file.h: the loan file (.tamrix), a loan kept as a document and opened again whole.
 *
 * A loan file is UTF-8 JSON, one object:
 *     "format": "tamrix-loan"   required: what the file is
 *     "version": 1              required: the version of its keys; a newer one is refused
 *     "name": "Offer A"         the loan's name (default: none)
 *     "target": "payment"       required: the quantity computed, principal, apr, months or
 *                               payment ("months" counts the payments of any frequency)
 *     "principal", "apr", "months", "payment"
 *                               the four quantities as the fields hold them, C-form texts
 *                               ("100000", "6.5", "360"); a field left empty has no key
 *     "start": "2026-01-15"     the start date, YYYY-MM-DD (default: none, the caller's today)
 *     "terms": {...}            the loan terms, each key only where it differs from the default:
 *                               "frequency" (monthly, semimonthly, biweekly, weekly, quarterly,
 *                               semiannual, annual), "compounding" (payment, annual, semiannual,
 *                               quarterly, monthly, daily, continuous), "timing" ("begin"),
 *                               "balloon" (a text), "interestOnly" (a count), "accelerated" (true)
 *     "costs": {...}            the loan's costs (loan_costs.h), each key only where it is not 0:
 *                               "price", "down", "points", "lenderFees", "otherCosts",
 *                               "prepaidInterest", "mi", "miRate", "miUpfront", "tax",
 *                               "taxRate", "insurance", "hoa" (texts), "miEnd" (78, 80,
 *                               midpoint or never: texts); "down" is written whenever a down
 *                               payment is given, "0" included
 *     "plans": [...]            the What If plans, up to LOANFILE_MAX_PLANS, each an object:
 *                               "name", "keep" ("endDate"; default "payment"), "cents"
 *                               ("lender"; default "table") and "changes", up to
 *                               LOANFILE_MAX_CHANGES objects with "kind" and its keys:
 *                                 extra   "amount", "first" (default 1), "last" (0: to the end)
 *                                 yearly  "amount", "month" (1 to 12), "fromYear" (default none)
 *                                 lump    "amount", "payment"
 *                                 rate    "apr", "payment"
 *                               amounts and APRs texts, the rest whole numbers.
 * Every key is written only where it differs from its default; a reader takes a missing key
 * as its default. Numbers the user types are texts, so that a file keeps the very digits of a
 * field ("6.50" is not "6.5" to a lender's cents) and is read by the window's own reader
 * (typed_number.h).
 *
 * Reading refuses the whole file, and changes nothing, with a message that names the file and
 * what is wrong: it cannot be read, is larger than LOANFILE_MAX_BYTES, is not JSON (with the
 * line and column of the fault), is not an object, is of another format or a newer version,
 * or a key holds a value of the wrong type or one the window would refuse: a target that is
 * none of the four, a quantity text the fields refuse (ParseTypedNumber, the months a whole
 * number from 0 to 65535, no text of more than LOANFILE_MAX_FIELD characters), a date that is
 * none, terms out of range (an unknown word, more than 65535 interest-only payments,
 * accelerated payments neither biweekly nor weekly, a balloon below 0), costs that
 * CheckLoanCosts refuses, more plans or changes than the What If window holds, a plan's name
 * longer than it takes, or a change that its editor refuses (a payment number outside 1 to
 * PLAN_MAX_ROWS, a last payment before the first, a month outside 1 to 12). Keys this version
 * does not know are ignored. Whether the loan computes and the plans fit it is the solver's and
 * the plan's to say, as for a loan typed in.
 *
 * Qt-free and locale-free: the window and tamrix-calc read and write the same bytes.
 */
#ifndef TAMRIX_LOANFILE_H
#define TAMRIX_LOANFILE_H

#include "calc/loan_arithmetic.h"
#include "calc/loan_costs.h"
#include "calc/solve_loan.h"
#include "calc/what_if.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/* The value of "format" and the version this program writes and reads. */
#define LOANFILE_FORMAT "tamrix-loan"
#define LOANFILE_VERSION 1
/* The largest file read: a loan with three full plans takes some 30 KiB. */
#define LOANFILE_MAX_BYTES (1024 * 1024)
/* What the What If window holds: plans side by side, changes in one plan, characters (UTF-16
 * units, as its name field counts them) of a plan's name. */
#define LOANFILE_MAX_PLANS 3
#define LOANFILE_MAX_CHANGES 100
#define LOANFILE_MAX_PLAN_NAME 40
/* The longest text a quantity's field takes. */
#define LOANFILE_MAX_FIELD 31

/* One What If change: the plan's record, its pszApr always null (it would point into this
 * record), and for a new rate the APR's decimal text, which the lender's cents read. */
struct LOANFILECHANGE {
    PLANCHANGE change;
    /* newRate: the APR as TypedDecimalText gives it ("6.50"); empty for the shortest text of
     * change.dAmount (an APR written with an exponent, or one the window keeps as a double). */
    std::string strApr;
};

struct LOANFILEPLAN {
    std::string strName; /* UTF-8; may be empty */
    std::vector<LOANFILECHANGE> aChanges;
    PlanKeep keep = PlanKeep::payment;
    PlanCents cents = PlanCents::table;
};

/* A loan as the file holds it. The quantities stay texts, as typed: the caller reads them as
 * its fields do (the reader has checked that they would). */
struct LOANFILE {
    std::string strName; /* UTF-8; empty: none */
    LoanTarget sTarget = LOAN_TARGET_PAYMENT;
    /* The four quantities in LoanTarget's order, C-form texts; empty: the field is empty. */
    std::string astrQuantity[4];
    bool fStart = false;      /* a start date is given */
    uint8_t ucStartMonth = 1; /* 1 to 12: the file has no month 13 of the clock's (start_date.h) */
    uint16_t usStartYear = 0;
    uint8_t ucStartDay = 1; /* 1 to the month's last day */
    LOANTERMS terms;
    LOANCOSTS costs;
    std::vector<LOANFILEPLAN> aPlans; /* at most LOANFILE_MAX_PLANS */
};

/* The file's bytes for loan: the object above with two blanks of indent a level, keys in the
 * order above, non-ASCII characters as themselves, ended by a line feed. Doubles (the terms'
 * balloon, the costs, the changes' amounts) are written as the shortest text that reads back
 * to them, without an exponent where that text is short. Writing what ReadLoanFile read gives
 * the same bytes it read from a file this function wrote. Text that is not valid UTF-8 (a name)
 * is written with U+FFFD in place of its faulty bytes. Throws only std::bad_alloc. */
std::string LoanFileText(const LOANFILE& loan);

/* The shortest C-form text of d that reads back to it (ParseTypedNumber), as the file writes
 * its doubles: "100000", "6.125", "1e+300". */
std::string LoanFileNumberText(double d);

/* Reads the loan in text, the bytes of the file named pszName (for the message), into *ploan.
 * True when it is a loan file this version reads; otherwise false, *ploan untouched and
 * *pstrError the message (see above), for example
 *     Cannot open the loan file "a.tamrix": it was written by a newer Tamrix (version 2).
 *     Cannot open the loan file "a.tamrix": it is not JSON: line 3, column 14: ...
 * Throws only std::bad_alloc. */
bool ParseLoanFile(const std::string& text, const char* pszName, LOANFILE* ploan,
                   std::string* pstrError);

/* Reads the file pszPath (a link followed, a pipe read to its end) and ParseLoanFile's it. A
 * file that cannot be opened or read, or holds more than LOANFILE_MAX_BYTES, is refused with
 * its message. Throws only std::bad_alloc. */
bool ReadLoanFile(const char* pszPath, LOANFILE* ploan, std::string* pstrError);

/* How WriteLoanFile ended; errno tells why it failed. */
enum class LoanFileWrite {
    written, /* the file holds exactly LoanFileText */
    noOpen,  /* it could not be created or opened: nothing on disk changed */
    noWrite, /* writing, syncing or the rename failed: nothing on disk changed */
};

/* Writes LoanFileText(loan) to pszPath by Save's rules (saved_file.h): a link followed, a
 * file replaced whole in one rename keeping its mode, one the user may not write refused. A
 * file size limit is a failed write, never a signal. */
LoanFileWrite WriteLoanFile(const char* pszPath, const LOANFILE& loan);

/* The string table's message of a failed write, Save's own (IDS_MSG_NOFILE for noOpen,
 * IDS_MSG_WRITEERR for noWrite); 0 for written. */
unsigned LoanFileWriteMessage(LoanFileWrite result);

#endif

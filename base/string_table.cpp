/*
 * Holds the program's texts in one constant table keyed by number and gives two ways to read it.
 * TamrixStringText finds a row and hands out the table's own text; TamrixLoadString goes through
 * it and copies the result into a caller's buffer, cut to fit and always terminated when there is
 * a buffer to write. No translation or filling in happens on this path: a caller gets the text as
 * the row spells it, with a %1 or a carriage return still in it. The table is never changed, so
 * calls may come in any order.
 */
#include "base/string_table.h"

#include "base/TamrixRC.h"
#include "base/tr_mark.h"

#include <cstring>

// 1027 and 1028 use bare carriage returns as their only line breaks: the saved file and the
// printed header depend on those bytes exactly. Every text a window or a printed page shows is
// marked for the catalogues (base/tr_mark.h); 1028 is the saved file's alone and stays unmarked.
const TamrixString aTamrixStrings[] = {
    {IDS_TITLE, QT_TRANSLATE_NOOP("Tamrix", "Mortgage Calculator")},
    {IDS_SAVETITLE, QT_TRANSLATE_NOOP("Tamrix", "Save Mortgage File")},
    {1004, QT_TRANSLATE_NOOP3("Tamrix", "Date", "column title")},
    {1005, QT_TRANSLATE_NOOP3("Tamrix", "Principal", "column title")},
    {1006, QT_TRANSLATE_NOOP3("Tamrix", "Interest", "column title")},
    {1007, QT_TRANSLATE_NOOP3("Tamrix", "Rem. Principal", "column title")},
    {1008, QT_TRANSLATE_NOOP3("Tamrix", "Total Interest", "column title")},
    {IDS_MSG_ITER, QT_TRANSLATE_NOOP("Tamrix", "Iterative computation failed!")},
    {IDS_ERRTITLE1, QT_TRANSLATE_NOOP("Tamrix", "Error!")},
    {IDS_MSG_PAYLOW,
     QT_TRANSLATE_NOOP("Tamrix",
                       "Payment is lower than monthly interest.  The debt will never be paid!")},
    {IDS_ERRTITLE2, QT_TRANSLATE_NOOP("Tamrix", "Error!")},
    {IDS_MSG_NOFILE, QT_TRANSLATE_NOOP("Tamrix", "Can't open file for saving!")},
    {IDS_ERRTITLE3, QT_TRANSLATE_NOOP("Tamrix", "Error!")},
    {1015, QT_TRANSLATE_NOOP("Tamrix", "Jan")},
    {1016, QT_TRANSLATE_NOOP("Tamrix", "Feb")},
    {1017, QT_TRANSLATE_NOOP("Tamrix", "Mar")},
    {1018, QT_TRANSLATE_NOOP("Tamrix", "Apr")},
    {1019, QT_TRANSLATE_NOOP("Tamrix", "May")},
    {1020, QT_TRANSLATE_NOOP("Tamrix", "Jun")},
    {1021, QT_TRANSLATE_NOOP("Tamrix", "Jul")},
    {1022, QT_TRANSLATE_NOOP("Tamrix", "Aug")},
    {1023, QT_TRANSLATE_NOOP("Tamrix", "Sep")},
    {1024, QT_TRANSLATE_NOOP("Tamrix", "Oct")},
    {1025, QT_TRANSLATE_NOOP("Tamrix", "Nov")},
    {1026, QT_TRANSLATE_NOOP("Tamrix", "Dec")},
    {IDS_FILEHEADER, QT_TRANSLATE_NOOP("Tamrix", "OS/2 Mortgage Calculator v1.10\r\r")},
    {IDS_TABLEHEADER,
     "Date          Principal    Interest    Remaining Principal   Total Interest\r"
     "---------------------------------------------------------------------------\r"},
    {1029, QT_TRANSLATE_NOOP("Tamrix", "Principal")},
    {1030, QT_TRANSLATE_NOOP("Tamrix", "APR")},
    {1031, QT_TRANSLATE_NOOP("Tamrix", "# of months")},
    {1032, QT_TRANSLATE_NOOP("Tamrix", "Payment")},
    {IDS_PAGE, QT_TRANSLATE_NOOP("Tamrix", "Page")},
    {IDS_MSG_NORESULT, QT_TRANSLATE_NOOP("Tamrix", "These values give no finite result!")},
    {IDS_MSG_MONTHSRANGE,
     QT_TRANSLATE_NOOP("Tamrix", "The number of months would lie outside 0 to 65535!")},
    {IDS_MSG_WRITEERR, QT_TRANSLATE_NOOP("Tamrix", "Error writing the file! Nothing was saved.")},
    {IDS_MSG_NOQUEUE,
     QT_TRANSLATE_NOOP("Tamrix", "Can't open the printer queue! Nothing was printed.")},
    {IDS_MSG_NOJOB,
     QT_TRANSLATE_NOOP("Tamrix", "The print job could not be sent to the printer queue!")},
    {IDS_MSG_NOSPOOLER, QT_TRANSLATE_NOOP("Tamrix", "The print spooler cannot be reached!")},
    {IDS_ERRTITLE_PRINT, QT_TRANSLATE_NOOP("Tamrix", "Error!")},
    {1044, QT_TRANSLATE_NOOP(
               "Tamrix",
               "The principal is not a number. Type it with digits and a full stop as the decimal "
               "point, without grouping: 100000 or 99999.91.")},
    {1045,
     QT_TRANSLATE_NOOP(
         "Tamrix", "The APR is not a number. Type it in percent with digits and a full stop as the "
                   "decimal point, without a % sign: 6 or 6.5.")},
    {1046, QT_TRANSLATE_NOOP(
               "Tamrix",
               "The number of months is not a whole number from 0 to 65535. Type it with digits "
               "only: 360.")},
    {1047, QT_TRANSLATE_NOOP(
               "Tamrix",
               "The payment is not a number. Type it with digits and a full stop as the decimal "
               "point, without grouping: 599.55.")},
    {1048, QT_TRANSLATE_NOOP("Tamrix", "The principal cannot be below 0. Type 0 or more.")},
    {1049, QT_TRANSLATE_NOOP("Tamrix", "The APR must be above -1200 %. Type a higher rate.")},
    {1050,
     QT_TRANSLATE_NOOP(
         "Tamrix", "The number of months must lie from 0 to 65535. Type a number in that range.")},
    {1051, QT_TRANSLATE_NOOP("Tamrix", "The payment cannot be below 0. Type 0 or more.")},
    {IDS_MSG_NEVERREPAID,
     QT_TRANSLATE_NOOP("Tamrix",
                       "These payments add up to less than the principal, so no rate repays "
                       "it. Raise the payment or the number of months, or lower the "
                       "principal.")},
    {IDS_MSG_NOTREPAID,
     QT_TRANSLATE_NOOP("Tamrix",
                       "The schedule of this result would not end at 0.00: the loan would not "
                       "be repaid. Change the payment, the rate or the number of months.")},
    {IDS_MSG_PLAN_NOPAYMENTS,
     QT_TRANSLATE_NOOP("Tamrix",
                       "This loan has no payments, so there is nothing a plan can change.")},
    {IDS_MSG_PLAN_APRDIGITS,
     QT_TRANSLATE_NOOP("Tamrix",
                       "For the lender's cents an APR must be a decimal number of at most 18 "
                       "digits, such as 6.125. Type it with fewer digits.")},
    {IDS_MSG_PLAN_NEGATIVE,
     QT_TRANSLATE_NOOP("Tamrix",
                       "An extra payment or a lump sum cannot be below 0. Type 0 or more.")},
    {IDS_MSG_PLAN_AFTEREND,
     QT_TRANSLATE_NOOP("Tamrix", "A change falls after the loan's last payment. Choose a payment, "
                                 "or a month and year, within the loan's term.")},
    {IDS_MSG_PLAN_TWORATES,
     QT_TRANSLATE_NOOP("Tamrix", "Two new rates start with the same payment. Keep one of them.")},
    {IDS_MSG_PLAN_PAYLOW,
     QT_TRANSLATE_NOOP("Tamrix",
                       "A payment of this plan does not cover the month's interest, so the "
                       "debt would never be paid. Keep the end date, so that the payment "
                       "follows the rate, or choose a lower rate.")},
    {IDS_MSG_PLAN_TOOMANYROWS,
     QT_TRANSLATE_NOOP("Tamrix", "This plan would not repay the loan within 65535 payments. "
                                 "Choose a lower rate or pay more.")},
    {IDS_MSG_PLAN_NOTFINITE,
     QT_TRANSLATE_NOOP("Tamrix", "This plan gives no finite result: an amount is too large to "
                                 "compute. Choose smaller amounts.")},
    {IDS_MSG_PLAN_RATELOW,
     QT_TRANSLATE_NOOP("Tamrix", "A new APR must be above -1200 %. Type a higher rate.")},
    {IDS_MSG_APR_FLOOR,
     QT_TRANSLATE_NOOP("Tamrix", "The APR must be above %1 %. Type a higher rate.")},
    {IDS_MSG_PLAN_RATEFLOOR,
     QT_TRANSLATE_NOOP("Tamrix", "A new APR must be above %1 %. Type a higher rate.")},
    {IDS_MSG_TERMS_INVALID,
     QT_TRANSLATE_NOOP("Tamrix",
                       "These loan terms are not valid: the balloon must be 0 or more. Open "
                       "Loan Terms and correct them.")},
    {IDS_MSG_TERMS_ACCELERATED,
     QT_TRANSLATE_NOOP("Tamrix", "Accelerated payments are biweekly or weekly, without a balloon, "
                                 "and only the payment can be computed for them. Change the loan "
                                 "terms or compute the payment.")},
    {IDS_MSG_TERMS_INTONLY,
     QT_TRANSLATE_NOOP("Tamrix",
                       "Every payment of this loan would be interest-only, so none would "
                       "repay it. Lower the interest-only payments or raise the number of "
                       "payments.")},
    {IDS_MSG_TERMS_BALLOON,
     QT_TRANSLATE_NOOP("Tamrix", "The payments cannot bring the loan to this balloon. Lower the "
                                 "balloon, or change the payment or the number of payments.")},
    {1067, QT_TRANSLATE_NOOP("Tamrix", "The principal is not a number. Type it as your desktop "
                                       "writes numbers, for example %1.")},
    {1068, QT_TRANSLATE_NOOP("Tamrix", "The APR is not a number. Type it in percent as your "
                                       "desktop writes numbers, without grouping or a % sign, "
                                       "for example %1.")},
    {1069, QT_TRANSLATE_NOOP("Tamrix", "The number of months is not a whole number from 0 to "
                                       "65535. Type it with digits only, for example %1.")},
    {1070, QT_TRANSLATE_NOOP("Tamrix", "The payment is not a number. Type it as your desktop "
                                       "writes numbers, for example %1.")},
};

// The array's size divided by the size of one row, so a row added to the table is searched with no
// count to update by hand. sizeof needs the complete array, which is why this stands after the
// definition and not beside a declaration that leaves the bound open.
const std::size_t cTamrixStrings = sizeof(aTamrixStrings) / sizeof(aTamrixStrings[0]);

// Walks the table from the top and compares ids, so rows may stand in any order and the numbers
// may have gaps; the index of a row says nothing about its id. If two rows had the same id, the
// first would win and the second would never be found. The pointer returned leads into the table
// itself: it stays valid for the life of the program, and the caller must neither free it nor
// write through it.
const char* TamrixStringText(unsigned id) {
    for (std::size_t i = 0; i < cTamrixStrings; ++i) {
        if (aTamrixStrings[i].id == id) {
            return aTamrixStrings[i].text;
        }
    }
    // An unknown id gives null, not an empty string, so a caller has to test the result before
    // using it as text. TamrixLoadString does so and turns it into an empty buffer.
    return nullptr;
}

// Returns the number of bytes copied, without the terminating NUL. 0 therefore stands for an
// unknown id as well as for arguments that leave nowhere to write; a caller that must tell these
// apart can ask TamrixStringText, which returns null only for an id without a row.
unsigned TamrixLoadString(unsigned id, unsigned cchMax, char* pszBuf) {
    // Has to come before everything else: with cchMax at 0 there is no room even for the NUL, and
    // cchMax - 1 below, being unsigned, would wrap to the largest value and lift the limit on the
    // copy. The buffer is left untouched in this case.
    if (cchMax == 0 || pszBuf == nullptr) {
        return 0;
    }
    const char* text = TamrixStringText(id);
    if (text == nullptr) {
        // Terminates the buffer even on failure, so a caller that ignores the return value reads
        // an empty string and not whatever the buffer held before. The check above guarantees room
        // for this one byte.
        pszBuf[0] = '\0';
        return 0;
    }
    std::size_t n = std::strlen(text);
    // One byte of cchMax is kept for the NUL. "Mortgage Calculator" has 19 bytes: with cchMax 20
    // it fits whole, since 19 is not above 19; with cchMax 9 it is cut to 8 and the buffer
    // receives "Mortgage". The cut is not reported: a return of cchMax - 1 can mean an exact fit
    // or a shortened text. Cutting by bytes splits no character while the table's texts are plain
    // ASCII; a text with multibyte characters could be cut inside one.
    if (n > cchMax - 1) {
        n = cchMax - 1;
    }
    // Copies exactly n bytes, which leaves out the source's NUL, so the next line must add it.
    // Bytes of the buffer beyond that NUL keep their old content.
    std::memcpy(pszBuf, text, n);
    pszBuf[n] = '\0';
    // The cast loses nothing: n is at most cchMax - 1, which is itself an unsigned value.
    return static_cast<unsigned>(n);
}

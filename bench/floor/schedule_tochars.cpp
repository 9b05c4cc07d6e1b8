// schedule_tochars: the floor that tamrix-calc's output is measured against. The same
// schedule (100000 at 0.001 %, payment solved, 65535 months from December 1998) in tamrix-calc's
// text or CSV bytes, made the plainest fast way: one walk that formats every number with
// std::to_chars straight into one buffer sized for the whole output, then one fwrite.
//
//   schedule_tochars text|csv > FILE
//
// Nothing is shared with tamrix-calc's writers except the solver, so a fault or a cost in
// them does not hide in the floor; calc_output_bench checks that both give the same bytes.
#include "calc/solve_loan.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

char* PutFixed(char* pch, double d, int cDecimals) {
    return std::to_chars(pch, pch + 400, d, std::chars_format::fixed, cDecimals).ptr;
}

// An amount right-aligned in cchField characters (never cut).
char* PutRight(char* pch, double d, std::size_t cchField) {
    char achNum[400];
    const std::size_t cch = static_cast<std::size_t>(PutFixed(achNum, d, 2) - achNum);
    for (std::size_t i = cch; i < cchField; ++i) {
        *pch++ = ' ';
    }
    std::memcpy(pch, achNum, cch);
    return pch + cch;
}

char* PutDate(char* pch, unsigned uMonth, unsigned uYear) {
    std::memcpy(pch, kMonths[uMonth - 1], 3);
    pch[3] = ' ';
    char achYear[8];
    const std::size_t cch =
        static_cast<std::size_t>(std::to_chars(achYear, achYear + 8, uYear).ptr - achYear);
    pch += 4;
    for (std::size_t i = cch; i < 4; ++i) {
        *pch++ = ' ';
    }
    std::memcpy(pch, achYear, cch);
    return pch + cch;
}

} // namespace

int main(int argc, char** argv) {
    const bool fCsv = argc > 1 && std::strcmp(argv[1], "csv") == 0;
    const LOANRESULT res = SolveLoan(100000, 0.001, 65535, 0, LOAN_TARGET_PAYMENT);
    const std::size_t cRows = 65535;

    // Room for every row at its widest for this loan, left uninitialised: each page is first
    // touched by the bytes written into it.
    const std::unique_ptr<char[]> pchOut(new char[400 + cRows * 80]);
    char* pch = pchOut.get();
    if (fCsv) {
        static const char szHead[] = "Date,Principal,Interest,Rem. Principal,Total Interest\n";
        std::memcpy(pch, szHead, sizeof szHead - 1);
        pch += sizeof szHead - 1;
    } else {
        static const char szTitle[] = "OS/2 Mortgage Calculator v1.10\r\rPrincipal: ";
        std::memcpy(pch, szTitle, sizeof szTitle - 1);
        pch = PutFixed(pch + sizeof szTitle - 1, res.dPrincipal, 2);
        std::memcpy(pch, "   APR: ", 8);
        pch = PutFixed(pch + 8, res.dApr, 3);
        std::memcpy(pch, "%   # of months: ", 17);
        pch = std::to_chars(pch + 17, pch + 40, static_cast<int>(res.dMonths)).ptr;
        std::memcpy(pch, "   Payment: ", 12);
        pch = PutFixed(pch + 12, res.dPayment, 2);
        std::memcpy(pch, "\r\n\r\n", 4);
        pch += 4;
        static const char szHeader[] =
            "Date          Principal    Interest    Remaining Principal   Total Interest\r"
            "---------------------------------------------------------------------------\r";
        std::memcpy(pch, szHeader, sizeof szHeader - 1);
        pch += sizeof szHeader - 1;
    }

    unsigned uMonth = 1;
    unsigned uYear = 1999;
    double dBalance = res.dPrincipal;
    double dTotal = 0.0;
    for (std::size_t i = 0; i < cRows; ++i) {
        pch = PutDate(pch, uMonth, uYear);
        if (++uMonth > 12) {
            uMonth = 1;
            ++uYear;
        }
        const double dInterest =
            static_cast<double>(static_cast<long double>(dBalance) * res.dRate);
        const double dOwed = static_cast<double>(static_cast<long double>(dInterest) + dBalance);
        dTotal = static_cast<double>(static_cast<long double>(dInterest) + dTotal);
        const double dPart =
            dOwed < res.dPayment
                ? static_cast<double>(static_cast<long double>(dOwed) - dInterest)
                : static_cast<double>(static_cast<long double>(res.dPayment) - dInterest);
        dBalance = static_cast<double>(static_cast<long double>(dOwed) - res.dPayment);
        if (dBalance < 0.0) {
            dBalance = 0.0;
        }
        if (fCsv) {
            *pch++ = ',';
            pch = PutFixed(pch, dPart, 2);
            *pch++ = ',';
            pch = PutFixed(pch, dInterest, 2);
            *pch++ = ',';
            pch = PutFixed(pch, dBalance, 2);
            *pch++ = ',';
            pch = PutFixed(pch, dTotal, 2);
            *pch++ = '\n';
        } else {
            *pch++ = ' ';
            *pch++ = ' ';
            pch = PutRight(pch, dPart, 12);
            pch = PutRight(pch, dInterest, 12);
            pch = PutRight(pch, dBalance, 20);
            pch = PutRight(pch, dTotal, 16);
            *pch++ = '\r';
            *pch++ = '\n';
        }
    }
    const std::size_t cb = static_cast<std::size_t>(pch - pchOut.get());
    return std::fwrite(pchOut.get(), 1, cb, stdout) == cb && std::fflush(stdout) == 0 ? 0 : 1;
}

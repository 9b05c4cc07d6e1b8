/* tamrix-calc: the mortgage calculator's command-line companion.
 *
 * Solves one loan quantity from the other three with the program's own solver and writes the
 * amortization schedule: as the windowed program's saved file (byte for byte), as CSV or as
 * JSON. The messages are the program's string table, so both speak with the same words.
 *
 * Every format is made and written a block of rows at a time, the rows themselves made as
 * they are written (see StreamScheduleFile, StreamScheduleCsv, StreamScheduleJson), so the
 * memory a run takes does not grow with the number of payments. With -o the output goes where
 * output_file.h says: a regular file is replaced whole in one rename, so a failed run never
 * leaves a half-written file.
 */
#include "base/TamrixRC.h"
#include "tools/tamrix-calc/arguments.h"
#include "calc/solve_loan.h"
#include "tools/tamrix-calc/output_file.h"
#include "calc/build_schedule.h"
#include "calc/schedule_export.h"
#include "calc/schedule_file.h"
#include "calc/start_date.h"
#include "base/string_table.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/* Exit codes, as --help lists them. */
enum {
    EXIT_OK = 0,
    EXIT_WRITE_FAILED = 1,
    EXIT_USAGE = 2,
    EXIT_ITERATION_FAILED = 3,
    EXIT_PAYMENT_TOO_LOW = 4,
    EXIT_NO_FINITE_RESULT = 5,
    EXIT_NOT_A_LOAN = 6, /* also: never repaid, months out of range */
    EXIT_NOT_REPAID = 7,
};

void LoadMonthNames(char aszMonth[12][4]) {
    for (unsigned i = 0; i < 12; ++i) {
        TamrixLoadString(IDS_MONTH_FIRST + i, 4, aszMonth[i]);
    }
}

int ReportOutcome(LoanOutcome outcome, int iQuantity) {
    unsigned idMessage = 0;
    int iExit = EXIT_OK;
    switch (outcome) {
    case LoanOutcome::computed:
        return EXIT_OK;
    case LoanOutcome::notALoan:
        idMessage = IDS_MSG_NOTLOAN_FIRST + static_cast<unsigned>(iQuantity);
        iExit = EXIT_NOT_A_LOAN;
        break;
    case LoanOutcome::neverRepaid:
        idMessage = IDS_MSG_NEVERREPAID;
        iExit = EXIT_NOT_A_LOAN;
        break;
    case LoanOutcome::notRepaid:
        idMessage = IDS_MSG_NOTREPAID;
        iExit = EXIT_NOT_REPAID;
        break;
    case LoanOutcome::rateIterationFailed:
        idMessage = IDS_MSG_ITER;
        iExit = EXIT_ITERATION_FAILED;
        break;
    case LoanOutcome::paymentTooLow:
        idMessage = IDS_MSG_PAYLOW;
        iExit = EXIT_PAYMENT_TOO_LOW;
        break;
    case LoanOutcome::noFiniteResult:
        idMessage = IDS_MSG_NORESULT;
        iExit = EXIT_NO_FINITE_RESULT;
        break;
    case LoanOutcome::monthsOutOfRange:
        idMessage = IDS_MSG_MONTHSRANGE;
        iExit = EXIT_NOT_A_LOAN;
        break;
    }
    std::fprintf(stderr, "%s\n", TamrixStringText(idMessage));
    return iExit;
}

} // namespace

int main(int argc, char** argv) {
    OPTIONS opt;
    std::string strUsage;
    switch (ParseArguments(argc, argv, &opt, &strUsage)) {
    case ParseResult::ok:
        break;
    case ParseResult::help:
        std::fputs(szTamrixCalcHelp, stdout);
        return std::fflush(stdout) == 0 ? EXIT_OK : EXIT_WRITE_FAILED;
    case ParseResult::version:
        std::fputs("tamrix-calc " TAMRIX_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? EXIT_OK : EXIT_WRITE_FAILED;
    case ParseResult::usage:
        std::fprintf(stderr, "tamrix-calc: %s\nTry 'tamrix-calc --help'.\n", strUsage.c_str());
        return EXIT_USAGE;
    }

    char aszMonth[12][4];
    LoadMonthNames(aszMonth);
    if (!opt.fStartGiven) {
        const STARTDATE sd = StartDateFromTime(std::time(nullptr), aszMonth);
        opt.ucStartMonth = sd.ucStartMonth;
        opt.usStartYear = static_cast<uint16_t>(sd.lStartYear);
    }

    const LOANRESULT res =
        SolveLoan(opt.adValue[0], opt.adValue[1], opt.adValue[2], opt.adValue[3], opt.sTarget);
    if (res.outcome != LoanOutcome::computed) {
        return ReportOutcome(res.outcome, res.iQuantity);
    }

    /* Every format is written as it is made, a block of rows at a time, straight from the
     * schedule's walk: no copy of the whole schedule or of the output is ever held. */
    SCHEDULEWALK walk;
    StartScheduleWalk(&walk, res.dPrincipal, res.dRate, res.dPayment, res.dMonths, opt.ucStartMonth,
                      opt.usStartYear, aszMonth);
    const OutputWriter write = [&](int fd) {
        const FileSink sink = [fd](const char* pch, std::size_t cb) {
            return WriteAll(fd, pch, cb);
        };
        switch (opt.format) {
        case Format::csv: {
            const char* const apszTitle[5] = {
                TamrixStringText(IDS_COLTITLE_FIRST), TamrixStringText(IDS_COLTITLE_FIRST + 1),
                TamrixStringText(IDS_COLTITLE_FIRST + 2), TamrixStringText(IDS_COLTITLE_FIRST + 3),
                TamrixStringText(IDS_COLTITLE_FIRST + 4)};
            return StreamScheduleCsv(sink, apszTitle, ScheduleRowsOfWalk(walk));
        }
        case Format::json:
            return StreamScheduleJson(sink, res.dPrincipal, res.dApr, res.dMonths, res.dPayment,
                                      ScheduleRowsOfWalk(walk));
        case Format::text:
            break;
        }
        const char* const apszLabel[4] = {
            TamrixStringText(IDS_SUMLABEL_FIRST), TamrixStringText(IDS_SUMLABEL_FIRST + 1),
            TamrixStringText(IDS_SUMLABEL_FIRST + 2), TamrixStringText(IDS_SUMLABEL_FIRST + 3)};
        return StreamScheduleFile(sink, TamrixStringText(IDS_FILEHEADER), apszLabel,
                                  TamrixStringText(IDS_TABLEHEADER), res.dPrincipal, res.dApr,
                                  res.dMonths, res.dPayment, ScheduleRowsOfWalk(walk));
    };

    if (opt.pszOutput != nullptr) {
        return WriteOutputFile(opt.pszOutput, write);
    }
    if (!write(STDOUT_FILENO)) {
        return ReportWriteError("write", "standard output");
    }
    return EXIT_OK;
}

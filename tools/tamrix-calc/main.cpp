/* tamrix-calc: the mortgage calculator's command-line companion.
 *
 * Solves one loan quantity from the other three with the program's own solver and writes the
 * amortization schedule: as the windowed program's saved file (byte for byte), as CSV or as
 * JSON. The messages are the program's string table, so both speak with the same words.
 *
 * Every format is made and written a block of rows at a time, the rows themselves made as
 * they are written (see StreamScheduleFile, StreamScheduleCsv, StreamScheduleJson), so the
 * memory a run takes does not grow with the number of payments. With -o the output goes to a
 * temporary file beside the target, which then replaces the target in one rename, so a failed run
 * never leaves a half-written file.
 */
#include "TamrixRC.h"
#include "loan.h"
#include "schedule.h"
#include "schedule_export.h"
#include "schedule_file.h"
#include "startdate.h"
#include "stringtable.h"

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
    EXIT_MONTHS_OUT_OF_RANGE = 6,
};

const char szHelp[] =
    "Usage: tamrix-calc --solve principal|apr|months|payment\n"
    "                   [--principal P] [--apr A] [--months N] [--payment M]\n"
    "                   [--start MM/YYYY] [--format text|csv|json] [-o FILE]\n"
    "\n"
    "Solves one quantity of a loan with monthly payments from the other three and writes\n"
    "its amortization schedule.\n"
    "\n"
    "  --solve Q         the quantity to compute: principal, apr, months or payment\n"
    "  --principal P     the principal, in currency units\n"
    "  --apr A           the annual percentage rate in percent (6 means 6 %)\n"
    "  --months N        the number of monthly payments, a whole number from 0 to 65535\n"
    "  --payment M       the monthly payment, in currency units\n"
    "                    The three quantities other than the solved one are required; a\n"
    "                    value given for the solved one is ignored. P, A and M are decimal\n"
    "                    numbers with a full stop as the decimal point and an optional\n"
    "                    exponent (1e5); the whole argument must be the number, and\n"
    "                    infinities and not-a-number are refused.\n"
    "  --start MM/YYYY   the start month (1 to 12) and year (0 to 65535); the first\n"
    "                    payment falls in the month after it. Default: the current month.\n"
    "  --format F        text (default): the schedule file the windowed program saves, byte\n"
    "                    for byte (title, summary, column header and one line per payment,\n"
    "                    lines ended by CR LF, bare CRs inside the title and the header);\n"
    "                    csv: a header line and one line per payment (date, principal,\n"
    "                    interest, remaining principal, total interest; amounts as in the\n"
    "                    table, two decimals), lines ended by LF;\n"
    "                    json: an object with principal, apr, months and payment at full\n"
    "                    precision (17 significant digits) and rows, an array of objects\n"
    "                    with date (a string), principal, interest, remaining and\n"
    "                    totalInterest. The amounts are JSON numbers with the table's\n"
    "                    digits (497.51, or 1.234568e+30 for an amount too wide for the\n"
    "                    table); earlier versions wrote them as strings (\"497.51\"). An\n"
    "                    amount that is not a finite number is written as null.\n"
    "                    Every format is written as it is made, so memory does not grow\n"
    "                    with the number of payments.\n"
    "  -o, --output FILE write to FILE instead of standard output; FILE is replaced only\n"
    "                    once the whole output has been written.\n"
    "  -h, --help        show this help and exit.\n"
    "\n"
    "Options take their value as the next argument or after '=' (--apr=6).\n"
    "Amounts too wide for the table's 31 characters (about 1e28 and more) are written in\n"
    "exponent form, such as 1.234568e+30.\n"
    "\n"
    "Exit status:\n"
    "  0  the schedule was written\n"
    "  1  the output could not be written\n"
    "  2  usage error (unknown option, missing or malformed value)\n"
    "  3  the rate iteration did not converge (\"Iterative computation failed!\")\n"
    "  4  the payment does not cover the first month's interest\n"
    "  5  the values give no finite result (for example a principal of 0 when solving\n"
    "     the rate, or 0 months when solving the payment)\n"
    "  6  the number of months would lie outside 0 to 65535\n";

enum class Format { text, csv, json };

struct OPTIONS {
    bool afGiven[4]; /* principal, apr, months, payment */
    double adValue[4];
    int16_t sTarget;
    bool fTargetGiven;
    bool fStartGiven;
    uint8_t ucStartMonth;
    uint16_t usStartYear;
    Format format;
    const char* pszOutput;
};

const char* const apszQuantity[4] = {"principal", "apr", "months", "payment"};

[[noreturn]] void UsageError(const char* pszFormat, const char* pszArg) {
    std::fputs("tamrix-calc: ", stderr);
    std::fprintf(stderr, pszFormat, pszArg);
    std::fputs("\nTry 'tamrix-calc --help'.\n", stderr);
    std::exit(EXIT_USAGE);
}

/* A decimal number that is the whole argument, finite, read without the locale. */
bool ParseNumber(const char* psz, double* pd) {
    const char* pchEnd = psz + std::strlen(psz);
    double d = 0.0;
    const std::from_chars_result res = std::from_chars(psz, pchEnd, d);
    if (res.ec != std::errc() || res.ptr != pchEnd || !std::isfinite(d)) {
        return false;
    }
    *pd = d;
    return true;
}

/* Decimal digits only, the whole argument, at most ulMax. */
bool ParseWhole(const char* pszBegin, const char* pszEnd, unsigned long ulMax, unsigned long* pul) {
    unsigned long ul = 0;
    const std::from_chars_result res = std::from_chars(pszBegin, pszEnd, ul);
    if (pszBegin == pszEnd || res.ec != std::errc() || res.ptr != pszEnd || ul > ulMax) {
        return false;
    }
    *pul = ul;
    return true;
}

void ParseStart(const char* psz, OPTIONS* popt) {
    const char* pchSlash = std::strchr(psz, '/');
    unsigned long ulMonth = 0;
    unsigned long ulYear = 0;
    if (pchSlash == nullptr || !ParseWhole(psz, pchSlash, 12, &ulMonth) || ulMonth < 1 ||
        !ParseWhole(pchSlash + 1, psz + std::strlen(psz), 65535, &ulYear)) {
        UsageError("--start needs MM/YYYY with a month from 1 to 12 and a year from 0 to "
                   "65535, not '%s'",
                   psz);
    }
    popt->fStartGiven = true;
    popt->ucStartMonth = static_cast<uint8_t>(ulMonth);
    popt->usStartYear = static_cast<uint16_t>(ulYear);
}

/* Matches argv[*pi] against an option that takes a value: "--name VALUE" or "--name=VALUE".
 * Returns the value, or nullptr when the argument is another option. */
const char* OptionValue(int argc, char** argv, int* pi, const char* pszLong, const char* pszShort) {
    const char* pszArg = argv[*pi];
    const std::size_t cchLong = std::strlen(pszLong);
    if (std::strncmp(pszArg, pszLong, cchLong) == 0 && pszArg[cchLong] == '=') {
        return pszArg + cchLong + 1;
    }
    if (std::strcmp(pszArg, pszLong) != 0 &&
        (pszShort == nullptr || std::strcmp(pszArg, pszShort) != 0)) {
        return nullptr;
    }
    if (*pi + 1 >= argc) {
        UsageError("%s needs a value", pszArg);
    }
    return argv[++*pi];
}

void ParseArguments(int argc, char** argv, OPTIONS* popt) {
    *popt = OPTIONS{};
    popt->format = Format::text;
    bool fFormatGiven = false;

    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (std::strcmp(pszArg, "-h") == 0 || std::strcmp(pszArg, "--help") == 0) {
            std::fputs(szHelp, stdout);
            std::exit(std::fflush(stdout) == 0 ? EXIT_OK : EXIT_WRITE_FAILED);
        }
        const char* pszValue = nullptr;
        bool fMatched = false;
        for (int q = 0; q < 4 && !fMatched; ++q) {
            const std::string strOption = std::string("--") + apszQuantity[q];
            if ((pszValue = OptionValue(argc, argv, &i, strOption.c_str(), nullptr))) {
                fMatched = true;
                if (popt->afGiven[q]) {
                    UsageError("%s is given twice", strOption.c_str());
                }
                popt->afGiven[q] = true;
                if (q == LOAN_TARGET_MONTHS) {
                    unsigned long ulMonths = 0;
                    if (!ParseWhole(pszValue, pszValue + std::strlen(pszValue), LOAN_MAX_MONTHS,
                                    &ulMonths)) {
                        UsageError("--months needs a whole number from 0 to 65535, not '%s'",
                                   pszValue);
                    }
                    popt->adValue[q] = static_cast<double>(ulMonths);
                } else if (!ParseNumber(pszValue, &popt->adValue[q])) {
                    const std::string strMessage = strOption + " needs a finite number, not '%s'";
                    UsageError(strMessage.c_str(), pszValue);
                }
            }
        }
        if (fMatched) {
            continue;
        }
        if ((pszValue = OptionValue(argc, argv, &i, "--solve", nullptr))) {
            if (popt->fTargetGiven) {
                UsageError("%s is given twice", "--solve");
            }
            int q = 0;
            while (q < 4 && std::strcmp(pszValue, apszQuantity[q]) != 0) {
                ++q;
            }
            if (q == 4) {
                UsageError("--solve needs principal, apr, months or payment, not '%s'", pszValue);
            }
            popt->fTargetGiven = true;
            popt->sTarget = static_cast<int16_t>(q);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--start", nullptr))) {
            if (popt->fStartGiven) {
                UsageError("%s is given twice", "--start");
            }
            ParseStart(pszValue, popt);
        } else if ((pszValue = OptionValue(argc, argv, &i, "--format", nullptr))) {
            if (fFormatGiven) {
                UsageError("%s is given twice", "--format");
            }
            fFormatGiven = true;
            if (std::strcmp(pszValue, "text") == 0) {
                popt->format = Format::text;
            } else if (std::strcmp(pszValue, "csv") == 0) {
                popt->format = Format::csv;
            } else if (std::strcmp(pszValue, "json") == 0) {
                popt->format = Format::json;
            } else {
                UsageError("--format needs text, csv or json, not '%s'", pszValue);
            }
        } else if ((pszValue = OptionValue(argc, argv, &i, "--output", "-o"))) {
            if (popt->pszOutput != nullptr) {
                UsageError("%s is given twice", "--output");
            }
            if (*pszValue == '\0') {
                UsageError("%s needs a file name", "--output");
            }
            popt->pszOutput = pszValue;
        } else {
            UsageError("unknown argument '%s'", pszArg);
        }
    }

    if (!popt->fTargetGiven) {
        UsageError("%s is required", "--solve");
    }
    for (int q = 0; q < 4; ++q) {
        if (q != popt->sTarget && !popt->afGiven[q]) {
            const std::string strOption = std::string("--") + apszQuantity[q];
            UsageError("%s is required", strOption.c_str());
        }
    }
}

void LoadMonthNames(char aszMonth[12][4]) {
    for (unsigned i = 0; i < 12; ++i) {
        TamrixLoadString(IDS_MONTH_FIRST + i, 4, aszMonth[i]);
    }
}

/* Writes all of cb bytes to fd, resuming after interruptions and partial writes. */
bool WriteAll(int fd, const char* pch, std::size_t cb) {
    while (cb > 0) {
        const ssize_t cbDone = ::write(fd, pch, cb);
        if (cbDone < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        pch += cbDone;
        cb -= static_cast<std::size_t>(cbDone);
    }
    return true;
}

int ReportWriteError(const char* pszWhat, const char* pszName) {
    std::fprintf(stderr, "tamrix-calc: cannot %s %s: %s\n", pszWhat, pszName, std::strerror(errno));
    return EXIT_WRITE_FAILED;
}

/* Writes the output to fd; false with errno set when a write failed. */
using OutputWriter = std::function<bool(int fd)>;

/* Replaces pszPath with what write puts into it: a temporary file in the same folder, synced,
 * then renamed over the target. A new file gets the usual mode (0666 less the umask), an
 * existing one keeps its mode. */
int WriteFileAtomically(const char* pszPath, const OutputWriter& write) {
    std::string strTemp = std::string(pszPath) + ".XXXXXX";
    const int fd = ::mkstemp(strTemp.data());
    if (fd < 0) {
        return ReportWriteError("create a temporary file for", pszPath);
    }
    struct stat st;
    mode_t mode = 0;
    if (::stat(pszPath, &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t umaskOld = ::umask(0);
        ::umask(umaskOld);
        mode = 0666 & ~umaskOld;
    }
    bool fOk = ::fchmod(fd, mode) == 0 && write(fd) && ::fsync(fd) == 0;
    const int errWrite = errno;
    fOk = (::close(fd) == 0) && fOk;
    if (fOk && ::rename(strTemp.c_str(), pszPath) == 0) {
        return EXIT_OK;
    }
    const int errFail = fOk ? errno : errWrite;
    ::unlink(strTemp.c_str());
    errno = errFail;
    return ReportWriteError("write", pszPath);
}

int ReportOutcome(LoanOutcome outcome) {
    unsigned idMessage = 0;
    int iExit = EXIT_OK;
    switch (outcome) {
    case LoanOutcome::computed:
        return EXIT_OK;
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
        iExit = EXIT_MONTHS_OUT_OF_RANGE;
        break;
    }
    std::fprintf(stderr, "%s\n", TamrixStringText(idMessage));
    return iExit;
}

} // namespace

int main(int argc, char** argv) {
    OPTIONS opt;
    ParseArguments(argc, argv, &opt);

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
        return ReportOutcome(res.outcome);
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
        return WriteFileAtomically(opt.pszOutput, write);
    }
    if (!write(STDOUT_FILENO)) {
        return ReportWriteError("write", "standard output");
    }
    return EXIT_OK;
}

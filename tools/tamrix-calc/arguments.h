/* arguments.h: tamrix-calc's command line.
 *
 * The parser only reads its arguments and reports what they ask for; printing the help or a
 * usage error and choosing the exit status is main's, so the parser can be run on any
 * argument list in-process.
 */
#ifndef TAMRIX_CALC_ARGUMENTS_H
#define TAMRIX_CALC_ARGUMENTS_H

#include <cstdint>
#include <string>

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
    const char* pszOutput; /* points into argv */
    bool fHelp;
    bool fVersion;
};

enum class ParseResult {
    ok,      /* *popt holds a complete request */
    help,    /* -h or --help was given: show szTamrixCalcHelp and stop */
    version, /* --version was given: show the name and version and stop */
    usage,   /* the arguments are not a valid request; *pstrError says why */
};

/* The text of --help. */
extern const char szTamrixCalcHelp[];

/* Parses argv[1] to argv[argc - 1] into *popt. On ParseResult::ok, the solved quantity was
 * given, so were the three others, every value is finite (ParseTypedNumber), months are a
 * whole number (their range is the solver's to check), the start month is 1 to 12 and an output
 * name is not empty. On ParseResult::usage, *pstrError names the fault, quoting the argument as it
 * was given (for example "--apr needs a finite number, not 'x'"), and *popt is not to be used.
 * Never exits and never writes to a stream. Throws only std::bad_alloc. */
ParseResult ParseArguments(int argc, char** argv, OPTIONS* popt, std::string* pstrError);

#endif

// Fuzzes tamrix-calc's argument parser: the input is split at NUL bytes into the arguments.
//
// Checks, each a hard failure: a request the parser accepts is complete and sound (the
// solved quantity named, the three others given and finite, months a whole number (their
// range is the solver's to judge), a start month of 1 to 12, an output name that is not empty and
// is one of the arguments); a refusal says why; and the same arguments always give the same answer.
#include "tools/tamrix-calc/arguments.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool f, const char* pszWhat) {
    if (!f) {
        std::fprintf(stderr, "fuzz_arguments: %s\n", pszWhat);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pb, size_t cb) {
    std::vector<std::string> args{"tamrix-calc"};
    std::string strArg;
    for (size_t i = 0; i < cb && args.size() < 64; ++i) {
        if (pb[i] == '\0') {
            args.push_back(strArg);
            strArg.clear();
        } else {
            strArg += static_cast<char>(pb[i]);
        }
    }
    if (!strArg.empty() && args.size() < 64) {
        args.push_back(strArg);
    }
    std::vector<char*> argv;
    for (std::string& str : args) {
        argv.push_back(str.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());

    OPTIONS opt;
    std::string strError;
    const ParseResult result = ParseArguments(argc, argv.data(), &opt, &strError);

    OPTIONS optAgain;
    std::string strErrorAgain;
    Check(ParseArguments(argc, argv.data(), &optAgain, &strErrorAgain) == result &&
              strErrorAgain == strError,
          "the same arguments gave another answer");

    switch (result) {
    case ParseResult::help:
    case ParseResult::version:
        break;
    case ParseResult::usage:
        Check(!strError.empty(), "a usage error without a reason");
        break;
    case ParseResult::ok:
        Check(opt.fTargetGiven && opt.sTarget >= 0 && opt.sTarget <= 3, "no solved quantity");
        for (int q = 0; q < 4; ++q) {
            Check(q == opt.sTarget || opt.afGiven[q], "a needed quantity is missing");
            Check(!opt.afGiven[q] || std::isfinite(opt.adValue[q]), "a value is not finite");
        }
        if (opt.afGiven[2]) {
            Check(std::trunc(opt.adValue[2]) == opt.adValue[2], "months not a whole number");
        }
        Check(!opt.fStartGiven || (opt.ucStartMonth >= 1 && opt.ucStartMonth <= 12),
              "start month outside 1 to 12");
        if (opt.pszOutput != nullptr) {
            Check(opt.pszOutput[0] != '\0', "empty output name");
            bool fInArgs = false;
            for (char* psz : argv) {
                if (psz != nullptr && opt.pszOutput >= psz &&
                    opt.pszOutput <= psz + std::strlen(psz)) {
                    fInArgs = true;
                }
            }
            Check(fInArgs, "output name outside the arguments");
        }
        break;
    }
    return 0;
}

// NumberFormatIsValid: the formats a number can be read in without ambiguity.
#include "base/number_format.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormatIsValid, TakesUnambiguousFormatsOnly) {
    const struct {
        NUMBERFORMAT nf;
        bool fValid;
    } acase[] = {
        {NUMBERFORMAT_C, true},
        {{",", ".", {}, 3, "-"}, true},
        {{".", ",", {}, 3, "-"}, true},
        {{",", "\xE2\x80\xAF", {" ", "\xC2\xA0"}, 3, "-"}, true},
        {{",", "\xC2\xA0", {}, 3, "\xE2\x88\x92"}, true}, // a minus of its own
        {{".", "", {}, 0, ""}, true},                     // no group: its size does not count
        {{"", "", {}, 3, "-"}, false},                    // no decimal separator
        {{",", ",", {}, 3, "-"}, false},                  // group = decimal
        {{",", ",,", {}, 3, "-"}, false},                 // one a prefix of the other
        {{".", ",", {"."}, 3, "-"}, false},
        {{".", ",", {""}, 3, "-"}, false},
        {{".", ",", {}, 0, "-"}, false},
        {{".", ",", {}, 10, "-"}, false},
        {{"1", "", {}, 3, "-"}, false},
        {{"e", "", {}, 3, "-"}, false},
        {{".", "+", {}, 3, "-"}, false},
        {{".", "-", {}, 3, "-"}, false},
        {{".", "\t", {}, 3, "-"}, false},
        {{" ", "", {}, 3, "-"}, false},
        {{".", "", {}, 3, "."}, false},  // the minus is the decimal separator
        {{".", "", {}, 3, "- "}, false}, // a blank in the minus
        {{".", ",", {}, 3, ","}, false},
        {{std::string(1, '\0'), "", {}, 3, "-"}, false},
    };
    for (const auto& c : acase) {
        EXPECT_EQ(NumberFormatIsValid(c.nf), c.fValid)
            << '"' << c.nf.strDecimal << "\" \"" << c.nf.strGroup << "\" " << c.nf.cGroupDigits
            << " \"" << c.nf.strMinus << '"';
    }
}

} // namespace

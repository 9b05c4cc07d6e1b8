// The formatted lines of the printed page: exact texts, and lines longer than the 128-character
// line buffer printed whole without overflowing it.
#include "output/print_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

void SetLabels(APPDATA* pad) {
    std::strcpy(pad->szSumLabel[0], "Principal");
    std::strcpy(pad->szSumLabel[1], "APR");
    std::strcpy(pad->szSumLabel[2], "# of months");
    std::strcpy(pad->szSumLabel[3], "Payment");
}

std::string Summary(double dPrincipal, double dApr, double dMonths, double dPayment) {
    APPDATA ad{};
    SetLabels(&ad);
    ad.dPrincipal = dPrincipal;
    ad.dApr = dApr;
    ad.dMonths = dMonths;
    ad.dPayment = dPayment;
    LINEBUF lb = {};
    EXPECT_TRUE(FormatSummaryLine(&lb, &ad));
    std::string str(lb.psz, static_cast<size_t>(lb.cch));
    EXPECT_EQ(std::strlen(lb.psz), static_cast<size_t>(lb.cch));
    LineFree(&lb);
    return str;
}

TEST(SummaryLine, ShowsTheFourQuantitiesWithThreeBlanksBetween) {
    EXPECT_EQ(Summary(100000, 6, 360, 599.5505251),
              "Principal: 100000.00   APR: 6.000%   # of months: 360   Payment: 599.55");
    // The months are truncated, never rounded.
    EXPECT_EQ(Summary(1000, 7.125, 11.99, 86.6), "Principal: 1000.00   APR: 7.125%   "
                                                 "# of months: 11   Payment: 86.60");
}

TEST(SummaryLine, AbsurdAmountsArePrintedWholeBeyondTheLineBuffer) {
    const std::string str = Summary(1e300, 6, 360, 2e299);
    ASSERT_GT(str.size(), static_cast<size_t>(PRINT_LINE_CCH));
    EXPECT_EQ(str.rfind("Principal: 1000000000000000052504760255204420248704468581108159154915854"
                        "1",
                        0),
              0u);
    EXPECT_NE(str.find(".00   APR: 6.000%   # of months: 360   Payment: 2"), std::string::npos);
    EXPECT_EQ(str.substr(str.size() - 3), ".00");
}

TEST(SummaryLine, MonthsBeyondIntAreHeldInRange) {
    EXPECT_NE(Summary(1, 1, 1e300, 1).find("# of months: 2147483647 "), std::string::npos);
    EXPECT_NE(Summary(1, 1, -1e300, 1).find("# of months: -2147483648 "), std::string::npos);
    EXPECT_NE(Summary(1, 1, std::nan(""), 1).find("# of months: 0 "), std::string::npos);
}

TEST(LineBuffer, GrowsForALongLineAndServesShortOnesAfterIt) {
    LINEBUF lb = {};
    ASSERT_TRUE(LineFormat(&lb, "%s %i", "Page", 12));
    EXPECT_STREQ(lb.psz, "Page 12");
    EXPECT_EQ(lb.psz, lb.szLine);
    const std::string strLong(300, 'x');
    ASSERT_TRUE(LineFormat(&lb, "<%s>", strLong.c_str()));
    EXPECT_EQ(lb.cch, 302);
    EXPECT_EQ(std::string(lb.psz), "<" + strLong + ">");
    ASSERT_TRUE(LineFormat(&lb, "%s", std::string(127, 'y').c_str())); // exactly fits
    EXPECT_EQ(lb.psz, lb.szLine);
    EXPECT_EQ(lb.cch, 127);
    LineFree(&lb);
    EXPECT_EQ(lb.pszHeap, nullptr);
}

} // namespace

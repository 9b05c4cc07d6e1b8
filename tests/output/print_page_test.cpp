// The formatted lines of the printed page: exact texts, and lines longer than the 128-character
// line buffer printed whole without overflowing it.
#include "output/print_page.h"
#include "calc/loan_terms_text.h"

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

std::string Summary(double dPrincipal, double dApr, double dMonths, double dPayment,
                    const NUMBERFORMAT& nf = NUMBERFORMAT_C) {
    APPDATA ad{};
    SetLabels(&ad);
    ad.dPrincipal = dPrincipal;
    ad.dApr = dApr;
    ad.dMonths = dMonths;
    ad.dPayment = dPayment;
    LINEBUF lb = {};
    EXPECT_TRUE(FormatSummaryLine(&lb, &ad, nf));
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

// The page's summary shows the desktop's separators: amounts grouped, the APR and the months
// not; the C form is the saved file's line.
TEST(SummaryLine, NumbersTakeTheDesktopsSeparators) {
    const NUMBERFORMAT nfGerman = {",", ".", {}, 3, "-"};
    const NUMBERFORMAT nfFrench = {",", "\u202f", {}, 3, "-"};
    struct {
        const NUMBERFORMAT* pnf;
        const char* pszLine;
    } aCases[] = {
        {&NUMBERFORMAT_C, "Principal: 1234567.89   APR: 6.125%   # of months: 12000   Payment: "
                          "-1580.17"},
        {&nfGerman, "Principal: 1.234.567,89   APR: 6,125%   # of months: 12000   Payment: "
                    "-1.580,17"},
        {&nfFrench, "Principal: 1\u202f234\u202f567,89   APR: 6,125%   # of months: 12000   "
                    "Payment: -1\u202f580,17"},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(Summary(1234567.89, 6.125, 12000, -1580.17, *c.pnf), c.pszLine);
    }
}

// The line of terms on a page: the saved file's bytes in English and the C form, the balloon
// grouped with the desktop's separators otherwise; nothing for the default terms.
TEST(PageTermsLine, IsTheFilesLineWithTheDesktopsSeparators) {
    const NUMBERFORMAT nfGerman = {",", ".", {}, 3, "-"};
    LOANTERMS terms = LOAN_TERMS_MONTHLY;
    EXPECT_EQ(PageTermsLine(terms, nfGerman), "");
    terms.usPaymentsPerYear = 26;
    terms.usCompounding = LOAN_COMPOUND_SEMIANNUAL;
    terms.fAtStart = true;
    terms.dBalloon = 1150000;
    terms.ulInterestOnly = 1200;
    EXPECT_EQ(PageTermsLine(terms, NUMBERFORMAT_C), LoanTermsLine(terms));
    EXPECT_EQ(PageTermsLine(terms, nfGerman),
              "Terms: 26 payments a year, compounded semi-annually, paid at the start, balloon "
              "1.150.000,00, 1200 interest-only");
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

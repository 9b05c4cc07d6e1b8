// Page geometry and pagination of the printed schedule: literal forms and fonts, exact twips.
#include "output/page_geom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

RECTL Clip(LONG l, LONG b, LONG r, LONG t) {
    return RECTL{l, b, r, t};
}

// Every baseline of every page for cRows rows, walked the way the print thread walks them.
struct Walk {
    std::vector<ULONG> rowsPerPage;
    std::vector<LONG> lastBaseline; // per page
    LONG nextBaseline = 0;          // after the last row
};

Walk WalkRows(const PAGEGEOM& geom, ULONG cRows, const PAGEHEADERPOS& hdr) {
    Walk w;
    PAGECURSOR cur = {0, 0};
    for (ULONG i = 0; i < cRows; ++i) {
        if (PlaceRow(&geom, &hdr, &cur)) {
            w.rowsPerPage.push_back(0);
            w.lastBaseline.push_back(0);
        }
        ++w.rowsPerPage.back();
        w.lastBaseline.back() = cur.y;
        AdvanceRow(&geom, &cur);
    }
    w.nextBaseline = cur.y;
    return w;
}

Walk WalkRows(const PAGEGEOM& geom, ULONG cRows) {
    return WalkRows(geom, cRows, PageHeaderPos(&geom));
}

TEST(PageGeometry, A4LikeFormGivesEveryPositionOfThePage) {
    const RECTL clip = Clip(6, 12, 204, 291);
    const PAGEGEOM geom = PageGeometry(&clip, 200, 0, 100);
    EXPECT_EQ(geom.xLeft, 340);
    EXPECT_NEAR(geom.xRight, 11565.354, 0.001);
    EXPECT_EQ(geom.yTop, 16497);
    EXPECT_NEAR(geom.yBottom, 680.31, 0.01);
    EXPECT_DOUBLE_EQ(geom.dLine, 240.0);

    const PAGEHEADERPOS hdr = PageHeaderPos(&geom);
    EXPECT_EQ(hdr.yHeader, 16017);
    EXPECT_EQ(hdr.ySummary, 15777);
    EXPECT_EQ(hdr.yTitles, 15297);
    EXPECT_EQ(hdr.rclRule.xLeft, 340);
    EXPECT_EQ(hdr.rclRule.yBottom, 15057);
    EXPECT_EQ(hdr.rclRule.xRight, 11565);
    EXPECT_EQ(hdr.rclRule.yTop, 15157);
    EXPECT_EQ(hdr.yFirstRow, 14817);
    EXPECT_EQ(PageLabelX(&geom, 6), 10765); // "Page 1"

    const Walk w = WalkRows(geom, 120);
    ASSERT_EQ(w.rowsPerPage.size(), 3u);
    EXPECT_EQ(w.rowsPerPage[0], 59u);
    EXPECT_EQ(w.lastBaseline[0], 897);
    EXPECT_EQ(LineDown(&geom, 897), 657); // below 680.31: the 60th row opens page 2
    EXPECT_EQ(w.rowsPerPage[1], 59u);
    EXPECT_EQ(w.rowsPerPage[2], 2u);
}

TEST(PageGeometry, EachLineStepIsTruncatedOnItsOwn) {
    // L = 27 + 1.2 x 173 = 234.6; one truncated double step would give 15793 at the summary.
    const RECTL clip = Clip(6, 12, 204, 291);
    const PAGEGEOM geom = PageGeometry(&clip, 173, 27, 100);
    EXPECT_NEAR(geom.dLine, 234.6, 1e-9);
    EXPECT_EQ(LineDown(&geom, 16497), 16262);
    EXPECT_EQ(LineDown(&geom, 16262), 16027);
    const PAGEHEADERPOS hdr = PageHeaderPos(&geom);
    EXPECT_EQ(hdr.yHeader, 16027);
    EXPECT_EQ(hdr.ySummary, 15792);
    EXPECT_EQ(hdr.rclRule.yTop - hdr.rclRule.yBottom, 86); // 173 / 2 in integers
}

struct BottomCase {
    LONG lBottomMm;
    ULONG cRowsPerPage;
};

class PageBreakAtBottom : public ::testing::TestWithParam<BottomCase> {};

// Clip bottom 127 mm is exactly 7200 twips; with L = 300 the 18th row's baseline is 7200.
TEST_P(PageBreakAtBottom, BaselineOnTheBottomLimitBreaksThePage) {
    const RECTL clip = Clip(0, GetParam().lBottomMm, 200, 254);
    const PAGEGEOM geom = PageGeometry(&clip, 250, 0, 100);
    ASSERT_EQ(PageHeaderPos(&geom).yFirstRow, 12300);
    const Walk w = WalkRows(geom, 40);
    EXPECT_EQ(w.rowsPerPage[0], GetParam().cRowsPerPage);
}

INSTANTIATE_TEST_SUITE_P(Forms, PageBreakAtBottom,
                         ::testing::Values(BottomCase{127, 17}, // 7200 == yB: break
                                           BottomCase{126, 18}, // yB 7143.3: 7200 fits
                                           BottomCase{128, 17}));

TEST(PageGeometry, BreakTestCountsEquality) {
    PAGEGEOM geom{};
    geom.yBottom = 700.0;
    EXPECT_TRUE(PageBreakBefore(&geom, 700));
    EXPECT_TRUE(PageBreakBefore(&geom, 699));
    EXPECT_FALSE(PageBreakBefore(&geom, 701));
}

TEST(PageGeometry, FormSmallerThanTheHeaderGivesOneRowPerPageAndEnds) {
    // 10 mm high: the header alone reaches far below the bottom limit.
    const RECTL clip = Clip(0, 0, 10, 10);
    const PAGEGEOM geom = PageGeometry(&clip, 200, 0, 100);
    ASSERT_LT(PageHeaderPos(&geom).yFirstRow, geom.yBottom);
    const Walk w = WalkRows(geom, 25);
    ASSERT_EQ(w.rowsPerPage.size(), 25u);
    for (ULONG c : w.rowsPerPage) {
        EXPECT_EQ(c, 1u);
    }
    EXPECT_EQ(WalkRows(geom, 25).rowsPerPage.size(), 25u);
}

TEST(PageGeometry, PageLabelMovesOneCharacterLeftFromPageTen) {
    const RECTL clip = Clip(6, 12, 204, 291);
    const PAGEGEOM geom = PageGeometry(&clip, 200, 0, 100);
    // "Page 9" has 6 characters, "Page 10" 7, "Page 100" 8.
    EXPECT_EQ(PageLabelX(&geom, 6), 10765);
    EXPECT_EQ(PageLabelX(&geom, 7), 10665);
    EXPECT_EQ(PageLabelX(&geom, 8), 10565);
}

TEST(PageGeometry, PageCountsFollowRowsPerPage) {
    const RECTL clip = Clip(6, 12, 204, 291);
    const PAGEGEOM geom = PageGeometry(&clip, 200, 0, 100);
    const struct {
        ULONG cRows;
        ULONG cPages;
    } cases[] = {{0, 0}, {1, 1}, {59, 1}, {60, 2}, {118, 2}, {119, 3}, {360, 7}, {6000, 102}};
    for (const auto& c : cases) {
        EXPECT_EQ(WalkRows(geom, c.cRows).rowsPerPage.size(), c.cPages) << c.cRows << " rows";
    }
}

TEST(PageGeometry, ColumnsEndWhereTheirTitlesEnd) {
    const LONG acxTitle[5] = {0, 1000, 900, 1600, 1500};
    LONG alLeft[5];
    LONG alRight[5];
    ColumnEdges(340, 1500, acxTitle, 480, alLeft, alRight);
    const LONG expLeft[5] = {340, 1840, 3320, 4700, 6780};
    const LONG expRight[5] = {1840, 2840, 4220, 6300, 8280};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(alLeft[i], expLeft[i]) << "left " << i;
        EXPECT_EQ(alRight[i], expRight[i]) << "right " << i;
    }
}

TEST(PageGeometry, AbsurdFormsAndMetricsStayInRange) {
    EXPECT_EQ(TruncTwips(-2.9), -2);
    EXPECT_EQ(TruncTwips(2.9), 2);
    EXPECT_EQ(TruncTwips(std::nan("")), 0);
    EXPECT_EQ(TruncTwips(1e300), std::numeric_limits<LONG>::max());
    EXPECT_EQ(TruncTwips(-1e300), std::numeric_limits<LONG>::min());

    const LONG big = std::numeric_limits<LONG>::max();
    const RECTL clip = Clip(-big, -big, big, big);
    const PAGEGEOM geom = PageGeometry(&clip, big, big, big);
    const PAGEHEADERPOS hdr = PageHeaderPos(&geom);
    EXPECT_EQ(hdr.rclRule.xRight, big);
    EXPECT_EQ(LineDown(&geom, std::numeric_limits<LONG>::min()), std::numeric_limits<LONG>::min());
    EXPECT_EQ(PageLabelX(&geom, 1000), std::numeric_limits<LONG>::min());
    // Every baseline clamps above the far-away bottom limit: one page, and the walk ends.
    EXPECT_EQ(WalkRows(geom, 3).rowsPerPage.size(), 1u);
}

TEST(ProgressArm, ReachesTheShaftEndAtTheLastRowAndNeverPassesIt) {
    const struct {
        ULONG ulRow;
        USHORT usShaft;
        double dMonths;
        USHORT usArm;
    } cases[] = {
        {360, 280, 360.0, 280},   // last row of a full table: the whole shaft
        {180, 280, 360.0, 140},   // halfway
        {1, 280, 360.0, 0},       // 0.78 truncates to 0
        {359, 280, 360.0, 279},   // 279.2
        {12, 65535, 12.0, 65535}, // the integer product does not overflow
        {400, 280, 360.0, 280},   // more rows than months: held at the end
        {5, 280, 0.0, 280},       // no months recorded
        {5, 280, -3.0, 280},      {5, 280, std::nan(""), 280},
        {0, 280, 0.0, 0}, // before the first row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressArm(c.ulRow, c.usShaft, c.dMonths), c.usArm)
            << c.ulRow << " of " << c.dMonths << " on " << c.usShaft;
    }
}

// A page with the line of the loan's terms: the line one line under the summary, the titles,
// the rule and the rows one line lower, and so one row less on a page; without it, the
// positions of PageHeaderPos.
TEST(PageGeometry, TermsLinePushesTheTitlesAndRowsOneLineDown) {
    const RECTL clip = Clip(6, 12, 204, 291);
    const PAGEGEOM geom = PageGeometry(&clip, 200, 0, 100);
    const PAGEHEADERPOS plain = PageHeaderPos(&geom);
    const PAGEHEADERPOS none = PageHeaderPosTerms(&geom, 0);
    EXPECT_EQ(plain.yTerms, plain.ySummary);
    EXPECT_EQ(none.yTerms, plain.ySummary);
    EXPECT_EQ(none.yTitles, plain.yTitles);
    EXPECT_EQ(none.yFirstRow, plain.yFirstRow);

    const PAGEHEADERPOS hdr = PageHeaderPosTerms(&geom, 1);
    EXPECT_EQ(hdr.yHeader, 16017);
    EXPECT_EQ(hdr.ySummary, 15777);
    EXPECT_EQ(hdr.yTerms, 15537);
    EXPECT_EQ(hdr.yTitles, 15057);
    EXPECT_EQ(hdr.rclRule.yBottom, 14817);
    EXPECT_EQ(hdr.rclRule.yTop, 14917);
    EXPECT_EQ(hdr.rclRule.xLeft, plain.rclRule.xLeft);
    EXPECT_EQ(hdr.rclRule.xRight, plain.rclRule.xRight);
    EXPECT_EQ(hdr.yFirstRow, 14577);

    const Walk wPlain = WalkRows(geom, 120, plain);
    const Walk wTerms = WalkRows(geom, 120, hdr);
    ASSERT_GE(wPlain.rowsPerPage.size(), 2u);
    EXPECT_EQ(wTerms.rowsPerPage[0], wPlain.rowsPerPage[0] - 1);
    ULONG cRows = 0;
    for (const ULONG c : wTerms.rowsPerPage) {
        cRows += c;
    }
    EXPECT_EQ(cRows, 120u);
    // The last row of a full page stays above the bottom limit.
    EXPECT_GT(static_cast<double>(wTerms.lastBaseline[0]), geom.yBottom);

    // A line of terms wrapped in two: the first line where a single one goes, all below two
    // lines lower, one row less again.
    const PAGEHEADERPOS two = PageHeaderPosTerms(&geom, 2);
    EXPECT_EQ(two.yTerms, 15537);
    EXPECT_EQ(two.yTitles, 14817);
    EXPECT_EQ(two.yFirstRow, 14337);
    EXPECT_EQ(WalkRows(geom, 120, two).rowsPerPage[0], wPlain.rowsPerPage[0] - 2);
}

} // namespace

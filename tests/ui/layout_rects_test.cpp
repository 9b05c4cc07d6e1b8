// The fifteen rectangles of the main dialog's proportional layout.
#include "ui/layout.h"

#include "base/TamrixRC.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum {
    TABLE = 0,
    RADIO = 1, // 1..4
    ENTRY = 5, // 5..8
    EXIT = 9,
    SAVE = 10,
    COMPUTE = 11,
    ABOUT = 12,
    DATE = 13,
    PRINT = 14,
};

bool Same(const LAYOUTRECT& a, const LAYOUTRECT& b) {
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

std::string Show(const LAYOUTRECT& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.cx) + "x" +
           std::to_string(r.cy);
}

TEST(LayoutRects, OrderOfControls) {
    const USHORT expected[LAYOUT_CONTROLS] = {
        IDC_CONTAINER,    IDC_RB_PRINCIPAL, IDC_RB_APR,    IDC_RB_MONTHS,  IDC_RB_PAYMENT,
        IDC_EF_PRINCIPAL, IDC_EF_APR,       IDC_SB_MONTHS, IDC_EF_PAYMENT, DID_OK,
        IDC_PB_SAVE,      IDC_PB_COMPUTE,   IDC_PB_ABOUT,  IDC_PB_DATE,    IDC_PB_PRINT};
    for (int i = 0; i < LAYOUT_CONTROLS; ++i) {
        EXPECT_EQ(ausLayoutIds[i], expected[i]) << i;
    }
}

// A frame of 800 x 600 whose system menu stands at 4, 574 with height 22: borders of 4, a
// client area of 792 x 570.
TEST(LayoutRects, FramedExample800x600) {
    LAYOUTRECT a[LAYOUT_CONTROLS];
    ASSERT_TRUE(ComputeLayoutRects(800, 600, 4, 574, 22, a));
    const LAYOUTRECT expected[LAYOUT_CONTROLS] = {
        {4, 4, 792, 490},                                              // table
        {11, 534, 142, 39},  {170, 534, 142, 39}, {328, 534, 142, 39}, // radios
        {487, 534, 142, 39},                                           //
        {11, 510, 142, 26},  {170, 510, 142, 26}, {328, 510, 142, 26}, // entries
        {487, 510, 142, 26},                                           //
        {637, 494, 79, 26},  {637, 520, 79, 26},  {637, 547, 79, 26},  // Exit Save Compute
        {716, 494, 79, 26},  {716, 520, 79, 26},  {716, 547, 79, 26},  // About Date Print
    };
    for (int i = 0; i < LAYOUT_CONTROLS; ++i) {
        EXPECT_TRUE(Same(a[i], expected[i]))
            << "control " << i << ": " << Show(a[i]) << " expected " << Show(expected[i]);
    }
}

// Extended precision: the double just under 0.86 times 50 stays just under 43. Plain double
// arithmetic rounds these products up to whole numbers and gives 43 and 430.
struct HeightCase {
    LONG H;
    LONG tableHeight;
};

class LayoutHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(LayoutHeights, TableHeightTruncatesTheExtendedProduct) {
    const HeightCase c = GetParam();
    LAYOUTRECT a[LAYOUT_CONTROLS];
    // The platform's dialog: the window is the client area, the system menu reports x 0,
    // y = cy and height 0.
    ASSERT_TRUE(ComputeLayoutRects(400, c.H, 0, c.H, 0, a));
    EXPECT_EQ(a[TABLE].cy, c.tableHeight);
    EXPECT_EQ(a[EXIT].y, c.tableHeight); // the bottom button row starts right above the table
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutHeights,
                         ::testing::Values(HeightCase{50, 42}, HeightCase{500, 429},
                                           HeightCase{570, 490}, HeightCase{100, 85},
                                           HeightCase{1000, 859}));

// For every size from tiny to large, with and without borders: the table fills the width and
// meets the bottom button row; the four columns and the two button columns keep their gaps;
// the button rows stack without overlap and the top one ends inside the client area; the
// radios end at the top of the client area; every size is non-negative.
TEST(LayoutRects, NothingOverlapsWronglyAtAnySize) {
    const LONG aBorder[][3] = {{0, 0, 0}, {4, 4, 22}, {8, 6, 30}}; // bx, by, title height
    for (const auto& b : aBorder) {
        const LONG bx = b[0], by = b[1], cyTitle = b[2];
        for (LONG W = 1; W <= 2000; W += 7) {
            for (LONG H = 1; H <= 1500; H += 11) {
                const LONG cxFrame = W + 2 * bx;
                const LONG cyFrame = H + 2 * by + cyTitle;
                LAYOUTRECT a[LAYOUT_CONTROLS];
                ASSERT_TRUE(
                    ComputeLayoutRects(cxFrame, cyFrame, bx, cyFrame - by - cyTitle, cyTitle, a));
                SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
                for (const LAYOUTRECT& r : a) {
                    ASSERT_GE(r.cx, 0);
                    ASSERT_GE(r.cy, 0);
                    ASSERT_GE(r.x, bx);
                    ASSERT_GE(r.y, by);
                    ASSERT_LE(r.x + r.cx, bx + W);
                    ASSERT_LE(r.y + r.cy, by + H);
                }
                ASSERT_TRUE(Same(a[TABLE], LAYOUTRECT{bx, by, W, a[TABLE].cy}));
                ASSERT_EQ(a[EXIT].y, a[TABLE].y + a[TABLE].cy);
                for (int col = 0; col < 3; ++col) {
                    ASSERT_LE(a[RADIO + col].x + a[RADIO + col].cx, a[RADIO + col + 1].x);
                    ASSERT_EQ(a[ENTRY + col].x, a[RADIO + col].x);
                }
                ASSERT_LE(a[RADIO + 3].x + a[RADIO + 3].cx, a[EXIT].x);
                ASSERT_LE(a[EXIT].x + a[EXIT].cx, a[ABOUT].x);
                for (int row = 0; row < 2; ++row) {
                    ASSERT_LE(a[EXIT + row].y + a[EXIT + row].cy, a[EXIT + row + 1].y);
                    ASSERT_EQ(a[ABOUT + row].y, a[EXIT + row].y);
                }
                ASSERT_GE(a[ENTRY].y, a[TABLE].y + a[TABLE].cy);
            }
        }
    }
}

// A frame smaller than its borders and title bar (or a minimized window's token size) has
// no client area: nothing is computed and the caller's rectangles stay as they were.
TEST(LayoutRects, EmptyClientAreaLaysOutNothing) {
    struct Case {
        LONG cxFrame, cyFrame, xMenu, yMenu, cyMenu;
    } cases[] = {
        {0, 0, 0, 0, 0},      // zero size
        {8, 600, 4, 574, 22}, // width taken by the borders
        {800, 30, 4, 4, 22},  // height taken by borders and title bar
        {800, 20, 4, -6, 22}, // negative height
        {-5, 100, 0, 100, 0}, // negative width
        {400, 0, 0, 0, 0},    // the platform's dialog with no height
    };
    for (const Case& c : cases) {
        LAYOUTRECT a[LAYOUT_CONTROLS];
        for (LAYOUTRECT& r : a) {
            r = {-7, -7, -7, -7};
        }
        EXPECT_FALSE(ComputeLayoutRects(c.cxFrame, c.cyFrame, c.xMenu, c.yMenu, c.cyMenu, a))
            << c.cxFrame << "x" << c.cyFrame;
        for (const LAYOUTRECT& r : a) {
            EXPECT_TRUE(Same(r, LAYOUTRECT{-7, -7, -7, -7}));
        }
    }
}

} // namespace

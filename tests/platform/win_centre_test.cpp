// A secondary dialog centred over its owner: the position's arithmetic, and the call that moves
// and shows the dialog there.
#include "win_test_util.h"

#include <string>

namespace {

struct CentredCase {
    const char* pszName;
    LONG xOwner, yOwner, cxOwner, cyOwner;
    LONG cx, cy;
    LONG x, y;
};

class Centred : public ::testing::TestWithParam<CentredCase> {};

TEST_P(Centred, HalvesTheDifferenceTowardZero) {
    const CentredCase& c = GetParam();
    SWP swpOwner = {};
    swpOwner.x = c.xOwner;
    swpOwner.y = c.yOwner;
    swpOwner.cx = c.cxOwner;
    swpOwner.cy = c.cyOwner;
    const POINTL ptl = CentredPosition(&swpOwner, c.cx, c.cy);
    EXPECT_EQ(ptl.x, c.x);
    EXPECT_EQ(ptl.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Centred,
    ::testing::Values(CentredCase{"EvenDifference", 100, 50, 800, 600, 200, 100, 400, 300},
                      // An odd difference loses its half pixel: 101 / 2 is 50.
                      CentredCase{"OddDifference", 0, 0, 301, 201, 200, 100, 50, 50},
                      CentredCase{"SameSize", 10, 20, 300, 200, 300, 200, 10, 20},
                      // Larger than the owner: left of and below its corner, the half truncated
                      // toward zero (-201 / 2 is -100, not -101).
                      CentredCase{"LargerThanTheOwner", 100, 100, 200, 100, 401, 301, 0, 0},
                      CentredCase{"OneLarger", 0, 0, 100, 100, 101, 101, 0, 0},
                      // An owner partly off the screen: nothing holds the dialog on it.
                      CentredCase{"OwnerOffTheLeft", -300, -200, 400, 300, 100, 100, -150, -100}),
    [](const auto& p) { return std::string(p.param.pszName); });

// The dialog keeps its size, lands at the centre of its owner and is shown.
TEST(CentreDialogOverOwner, MovesTheDialogOverItsOwnerAndShowsIt) {
    TestDialog owner(TestTemplate({}));
    ASSERT_TRUE(WinSetWindowPos(owner.hwnd, HWND_TOP, 100, 80, 500, 400, SWP_MOVE | SWP_SIZE));
    TestDialog dlg(TestTemplate({}), KeepOpenDlgProc, owner.hwnd);
    ASSERT_TRUE(WinSetWindowPos(dlg.hwnd, HWND_TOP, 0, 0, 201, 100, SWP_SIZE));
    ASSERT_FALSE(WinIsWindowVisible(dlg.hwnd));

    CentreDialogOverOwner(dlg.hwnd);
    Pump();

    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(dlg.hwnd, &swp));
    EXPECT_EQ(swp.x, 100 + (500 - 201) / 2);
    EXPECT_EQ(swp.y, 80 + (400 - 100) / 2);
    EXPECT_EQ(swp.cx, 201);
    EXPECT_EQ(swp.cy, 100);
    EXPECT_TRUE(WinIsWindowVisible(dlg.hwnd));
}

// A dialog without an owner is centred over the desktop.
TEST(CentreDialogOverOwner, WithoutAnOwnerCentresOverTheDesktop) {
    TestDialog dlg(TestTemplate({}), KeepOpenDlgProc, nullptr);
    ASSERT_EQ(WinQueryWindow(dlg.hwnd, QW_OWNER), nullptr);
    ASSERT_TRUE(WinSetWindowPos(dlg.hwnd, HWND_TOP, 0, 0, 240, 160, SWP_SIZE));

    CentreDialogOverOwner(dlg.hwnd);
    Pump();

    SWP swpDesktop;
    ASSERT_TRUE(WinQueryWindowPos(HWND_DESKTOP, &swpDesktop));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(dlg.hwnd, &swp));
    EXPECT_EQ(swp.x, (swpDesktop.cx - 240) / 2);
    EXPECT_EQ(swp.y, (swpDesktop.cy - 160) / 2);
    EXPECT_TRUE(WinIsWindowVisible(dlg.hwnd));
}

} // namespace

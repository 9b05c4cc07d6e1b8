// The main window's geometry as 16.16 fractions of the desktop: capture at close, restore at
// start, and what a run of the program hands to the next one.
#include "app/geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Fractions {
    LONG xLeft, yBottom, xRight, yTop;
};

void SetFractions(APPDATA& ad, Fractions f, ULONG fl = 0) {
    ad.xLeft = f.xLeft;
    ad.yBottom = f.yBottom;
    ad.xRight = f.xRight;
    ad.yTop = f.yTop;
    ad.flFlags = fl;
}

SWP Window(LONG x, LONG y, LONG cx, LONG cy, ULONG fl = 0) {
    SWP swp = {};
    swp.x = x;
    swp.y = y;
    swp.cx = cx;
    swp.cy = cy;
    swp.fl = fl;
    return swp;
}

// ---- Restore -------------------------------------------------------------------------------

struct RestoreCase {
    const char* name;
    Fractions f;
    ULONG flFlags;
    LONG cxDesktop, cyDesktop;
    LONG x, y, cx, cy;
    ULONG fl;
};

class Restore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(Restore, OpensWhereTheFractionsSay) {
    const RestoreCase& c = GetParam();
    APPDATA ad{};
    SetFractions(ad, c.f, c.flFlags);
    const SWP swp = RestoredGeometry(&ad, c.cxDesktop, c.cyDesktop);
    EXPECT_EQ(swp.x, c.x);
    EXPECT_EQ(swp.y, c.y);
    EXPECT_EQ(swp.cx, c.cx);
    EXPECT_EQ(swp.cy, c.cy);
    EXPECT_EQ(swp.fl, c.fl);
}

const ULONG kPlace = SWP_SIZE | SWP_MOVE;
const Fractions kDefaults = {6554, 6554, 58982, 58982};
const Fractions kStored = {6400, 4266, 57600, 55466};

INSTANTIATE_TEST_SUITE_P(
    Cases, Restore,
    ::testing::Values(
        RestoreCase{"Defaults1024x768", kDefaults, 0, 1024, 768, 102, 76, 819, 614, kPlace},
        RestoreCase{"Defaults800x600", kDefaults, 0, 800, 600, 80, 60, 639, 479, kPlace},
        RestoreCase{"Defaults1280x1024", kDefaults, 0, 1280, 1024, 128, 102, 1023, 819, kPlace},
        // Truncation loses a pixel of y on the desktop it was saved on.
        RestoreCase{"StoredSameDesktop", kStored, 0, 1024, 768, 100, 49, 800, 600, kPlace},
        RestoreCase{"StoredLargerDesktop", kStored, 0, 1280, 1024, 125, 66, 1000, 800, kPlace},
        // Toward zero, not toward minus infinity.
        RestoreCase{
            "LeftOfDesktop", {-1280, 0, 65536, 65536}, 0, 1024, 768, -20, 0, 1044, 768, kPlace},
        RestoreCase{
            "NegativeOddFraction", {-1, -3, 65536, 65536}, 0, 1024, 768, 0, 0, 1024, 768, kPlace},
        RestoreCase{"WholeDesktop", {0, 0, 65536, 65536}, 0, 1024, 768, 0, 0, 1024, 768, kPlace},
        RestoreCase{"MaximizedFlagActedOn", kDefaults, SWP_MAXIMIZE | SWP_SIZE | SWP_MOVE, 1024,
                    768, 102, 76, 819, 614, kPlace | SWP_MAXIMIZE},
        // Of the stored flags only SWP_MAXIMIZE counts: a minimized close opens normal.
        RestoreCase{"MinimizedFlagIgnored", kDefaults,
                    SWP_MINIMIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER, 1024, 768, 102, 76, 819,
                    614, kPlace},
        // Out of order fractions are passed on as computed, not corrected.
        RestoreCase{"OutOfOrderGivesNegativeSize",
                    {58982, 58982, 6554, 6554},
                    0,
                    1024,
                    768,
                    921,
                    691,
                    -819,
                    -614,
                    kPlace},
        // Hand-made extremes stay defined: no overflow, the size clamps to the LONG range.
        RestoreCase{"ExtremeFractions",
                    {INT32_MIN, 0, INT32_MAX, 65536},
                    0,
                    65536,
                    768,
                    INT32_MIN,
                    0,
                    INT32_MAX,
                    768,
                    kPlace}),
    [](const ::testing::TestParamInfo<RestoreCase>& row) { return std::string(row.param.name); });

// ---- Held to the work area ----------------------------------------------------------------

struct FitCase {
    const char* name;
    SWP window;
    RECTL work;
    LONG x, y, cx, cy;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, KeepsTheWholeWindowOnTheWorkArea) {
    const FitCase& c = GetParam();
    SWP swp = c.window;
    swp.fl = SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE;
    FitToWorkArea(&swp, &c.work);
    EXPECT_EQ(swp.x, c.x);
    EXPECT_EQ(swp.y, c.y);
    EXPECT_EQ(swp.cx, c.cx);
    EXPECT_EQ(swp.cy, c.cy);
    EXPECT_EQ(swp.fl, SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE);
}

const RECTL kScreen = {0, 0, 1024, 768};
// A panel of 40 pixels along the bottom, one of 30 along the left.
const RECTL kPanels = {30, 40, 1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Cases, Fit,
    ::testing::Values(
        // Windows on the work area stay exactly where they are.
        FitCase{"DefaultsUnchanged", Window(102, 76, 819, 614), kScreen, 102, 76, 819, 614},
        FitCase{"WholeScreenUnchanged", Window(0, 0, 1024, 768), kScreen, 0, 0, 1024, 768},
        FitCase{"MinimumUnchanged", Window(784, 588, 240, 180), kScreen, 784, 588, 240, 180},
        // Partly off an edge: moved back, size kept.
        FitCase{"PastTheLeftEdge", Window(-20, 0, 1044, 768), kScreen, 0, 0, 1024, 768},
        FitCase{"PastTheRightEdge", Window(900, 700, 300, 200), kScreen, 724, 568, 300, 200},
        FitCase{"UnderTheBottomPanel", Window(100, 0, 400, 300), kPanels, 100, 40, 400, 300},
        FitCase{"UnderTheLeftPanel", Window(0, 100, 400, 300), kPanels, 30, 100, 400, 300},
        // Wholly off the screen: brought to the nearest edge.
        FitCase{"FarAboveAndRight", Window(5000, 5000, 400, 300), kScreen, 624, 468, 400, 300},
        FitCase{"FarBelowAndLeft", Window(-5000, -5000, 400, 300), kScreen, 0, 0, 400, 300},
        // Sizes: at least the minimum, at most the work area.
        FitCase{"ZeroSize", Window(100, 100, 0, 0), kScreen, 100, 100, 240, 180},
        FitCase{"NegativeSize", Window(921, 691, -819, -614), kScreen, 784, 588, 240, 180},
        FitCase{"LargerThanWorkArea", Window(0, 0, 2048, 1536), kPanels, 30, 40, 994, 728},
        FitCase{
            "WorkAreaBelowTheMinimum", Window(5, 5, 100, 100), {0, 0, 200, 100}, 0, 0, 200, 100},
        // The damaged profile of the report: edges at the LONG limits on a 1024 x 768 desktop.
        FitCase{"LongLimits", Window(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), kScreen, 0, 0,
                1024, 768},
        FitCase{"LongLimitsReversed", Window(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN), kScreen,
                784, 588, 240, 180},
        // No work area to fit into: left as it was.
        FitCase{"EmptyWorkArea", Window(-5, -5, 3, 3), {10, 10, 10, 20}, -5, -5, 3, 3}),
    [](const ::testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

// What the profile of the report restores to, through both steps.
TEST(Fit, DamagedProfileOpensOnTheWholeScreen) {
    APPDATA ad{};
    SetFractions(ad, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    SWP swp = RestoredGeometry(&ad, 1024, 768);
    FitToWorkArea(&swp, &kScreen);
    EXPECT_EQ(swp.x, 0);
    EXPECT_EQ(swp.y, 0);
    EXPECT_EQ(swp.cx, 1024);
    EXPECT_EQ(swp.cy, 768);
}

// A window the program captured on the screen restores exactly as the fractions alone say.
TEST(Fit, CapturedWindowsOnTheScreenRestoreUnchanged) {
    const SWP windows[] = {Window(100, 50, 800, 600), Window(0, 0, 1024, 768),
                           Window(1, 1, 241, 181), Window(783, 587, 241, 181),
                           Window(333, 222, 555, 444)};
    for (const LONG cxDesktop : {1024, 1366, 1920}) {
        const LONG cyDesktop = cxDesktop * 3 / 4;
        const RECTL work = {0, 0, cxDesktop, cyDesktop};
        for (const SWP& window : windows) {
            APPDATA ad{};
            SetFractions(ad, {-1, -1, -1, -1});
            CaptureGeometry(&ad, &window, 1024, 768);
            const SWP swpPlain = RestoredGeometry(&ad, cxDesktop, cyDesktop);
            SWP swpFit = swpPlain;
            FitToWorkArea(&swpFit, &work);
            EXPECT_EQ(swpFit.x, swpPlain.x) << window.x << " on " << cxDesktop;
            EXPECT_EQ(swpFit.y, swpPlain.y) << window.y << " on " << cxDesktop;
            EXPECT_EQ(swpFit.cx, swpPlain.cx) << window.cx << " on " << cxDesktop;
            EXPECT_EQ(swpFit.cy, swpPlain.cy) << window.cy << " on " << cxDesktop;
        }
    }
}

// ---- Capture -------------------------------------------------------------------------------

struct CaptureCase {
    const char* name;
    SWP window;
    LONG cxDesktop, cyDesktop;
    Fractions expected;
};

class Capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, StoresTheWindowAsFractions) {
    const CaptureCase& c = GetParam();
    APPDATA ad{};
    SetFractions(ad, {1, 2, 3, 4}, 0xdead);
    CaptureGeometry(&ad, &c.window, c.cxDesktop, c.cyDesktop);
    EXPECT_EQ(ad.xLeft, c.expected.xLeft);
    EXPECT_EQ(ad.yBottom, c.expected.yBottom);
    EXPECT_EQ(ad.xRight, c.expected.xRight);
    EXPECT_EQ(ad.yTop, c.expected.yTop);
    EXPECT_EQ(ad.flFlags, c.window.fl);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Capture,
    ::testing::Values(
        CaptureCase{"Normal800x600",
                    Window(100, 50, 800, 600, SWP_SIZE | SWP_MOVE),
                    1024,
                    768,
                    {6400, 4266, 57600, 55466}},
        CaptureCase{
            "LeftEdgeNegative", Window(-20, 0, 400, 300), 1024, 768, {-1280, 0, 24320, 25600}},
        CaptureCase{
            "NegativeTruncatesTowardZero", Window(-1, -1, 2, 2), 1024, 768, {-64, -85, 64, 85}},
        CaptureCase{"WholeDesktop", Window(0, 0, 1024, 768), 1024, 768, {0, 0, 65536, 65536}},
        CaptureCase{"PastTheRightEdge",
                    Window(900, 700, 300, 200),
                    1024,
                    768,
                    {57600, 59733, 76800, 76800}},
        // A window beyond 32767 pixels: 64-bit products, no wrap-around.
        CaptureCase{
            "FarOutside", Window(40000, 0, 100, 768), 1024, 768, {2560000, 0, 2566400, 65536}}),
    [](const ::testing::TestParamInfo<CaptureCase>& row) { return std::string(row.param.name); });

TEST(CaptureState, MaximizedOrMinimizedKeepsTheFractionsButRecordsTheFlags) {
    for (ULONG fl : {SWP_MAXIMIZE, SWP_MINIMIZE, SWP_MAXIMIZE | SWP_SIZE | SWP_MOVE}) {
        APPDATA ad{};
        SetFractions(ad, kStored, 0);
        const SWP swp = Window(0, 0, 1024, 768, fl);
        CaptureGeometry(&ad, &swp, 1024, 768);
        EXPECT_EQ(ad.xLeft, kStored.xLeft) << fl;
        EXPECT_EQ(ad.yBottom, kStored.yBottom) << fl;
        EXPECT_EQ(ad.xRight, kStored.xRight) << fl;
        EXPECT_EQ(ad.yTop, kStored.yTop) << fl;
        EXPECT_EQ(ad.flFlags, fl);
    }
}

TEST(CaptureState, EmptyDesktopLeavesFractionsAndDoesNotDivideByZero) {
    APPDATA ad{};
    SetFractions(ad, kStored, 0);
    const SWP swp = Window(10, 10, 100, 100, SWP_SIZE);
    CaptureGeometry(&ad, &swp, 0, 768);
    EXPECT_EQ(ad.xLeft, kStored.xLeft);
    EXPECT_EQ(ad.yTop, kStored.yTop);
    EXPECT_EQ(ad.flFlags, static_cast<ULONG>(SWP_SIZE));
}

// ---- From one run to the next --------------------------------------------------------------

// A window closed normal and reopened on the same desktop comes back within a pixel, never
// larger; after that, runs in which nobody moves it open it at exactly the same place and size:
// it does not creep across the screen a pixel per start.
TEST(RoundTrip, UnmovedWindowStaysPutRunAfterRun) {
    const LONG aDesktop[][2] = {{1024, 768}, {800, 600}, {1280, 1024}, {1920, 1080}};
    for (const auto& d : aDesktop) {
        for (LONG x = -50; x < d[0]; x += 37) {
            for (LONG y = -30; y < d[1]; y += 41) {
                APPDATA ad{};
                SetFractions(ad, kDefaults);
                const SWP moved = Window(x, y, 640, 480);
                CaptureGeometry(&ad, &moved, d[0], d[1]);
                const SWP reopened = RestoredGeometry(&ad, d[0], d[1]);
                ASSERT_LE(std::abs(reopened.x - x), 1) << d[0] << " " << x;
                ASSERT_LE(std::abs(reopened.y - y), 1) << d[1] << " " << y;
                ASSERT_LE(std::abs(reopened.cx - 640), 1);
                ASSERT_LE(std::abs(reopened.cy - 480), 1);
                for (int run = 0; run < 5; ++run) {
                    SWP closed = RestoredGeometry(&ad, d[0], d[1]);
                    closed.fl = 0;
                    CaptureGeometry(&ad, &closed, d[0], d[1]);
                    const SWP next = RestoredGeometry(&ad, d[0], d[1]);
                    ASSERT_EQ(next.x, reopened.x) << d[0] << "x" << d[1] << " run " << run;
                    ASSERT_EQ(next.y, reopened.y) << d[0] << "x" << d[1] << " run " << run;
                    ASSERT_EQ(next.cx, reopened.cx);
                    ASSERT_EQ(next.cy, reopened.cy);
                }
            }
        }
    }
}

// The two windows of the example: the one restored from the stored fractions keeps them.
TEST(RoundTrip, RestoredExampleWindowKeepsItsFractions) {
    APPDATA ad{};
    SetFractions(ad, kStored);
    SWP swp = RestoredGeometry(&ad, 1024, 768);
    ASSERT_EQ(swp.y, 49);
    swp.fl = SWP_SIZE | SWP_MOVE;
    CaptureGeometry(&ad, &swp, 1024, 768);
    EXPECT_EQ(ad.yBottom, 4266); // not 4181, which would open at 48 next time
    EXPECT_EQ(ad.yTop, 55466);
}

} // namespace

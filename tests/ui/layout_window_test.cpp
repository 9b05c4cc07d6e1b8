// The proportional layout on the real main dialog: every size change, whoever makes it,
// re-lays all fifteen controls; a pure move lays out nothing.
#include "ui/layout.h"
#include "laid_out.h"
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

using namespace tamrix_test;

namespace {

// Checks every control against the rectangles computed for the dialog's present size. The
// layout runs from a posted message after the size change, and a window state change may
// reach the window only after some event loop turns (slowly under the sanitizers), so this
// waits up to two seconds for it; if it does not come, each control that is out of place is
// reported.
void ExpectLaidOut(HWND hwnd, const std::string& when) {
    SCOPED_TRACE(when);
    if (QTest::qWaitFor([hwnd] { return LaidOut(hwnd); }, 2000)) {
        return;
    }
    const SWP dlg = Pos(hwnd);
    const SWP menu = Pos(WinWindowFromID(hwnd, FID_SYSMENU));
    LAYOUTRECT a[LAYOUT_CONTROLS];
    ASSERT_TRUE(ComputeLayoutRects(dlg.cx, dlg.cy, menu.x, menu.y, menu.cy, a));
    const int cyClient = PmWidgetFromHwnd(hwnd)->height();
    for (int i = 0; i < LAYOUT_CONTROLS; ++i) {
        HWND hwndCtl = WinWindowFromID(hwnd, ausLayoutIds[i]);
        const SWP swp = Pos(hwndCtl);
        EXPECT_EQ(swp.x, a[i].x) << "control " << ausLayoutIds[i];
        EXPECT_EQ(swp.y, a[i].y) << "control " << ausLayoutIds[i];
        EXPECT_EQ(swp.cx, a[i].cx) << "control " << ausLayoutIds[i];
        EXPECT_EQ(swp.cy, a[i].cy) << "control " << ausLayoutIds[i];
        const QRect rc = PmWidgetFromHwnd(hwndCtl)->geometry();
        EXPECT_EQ(rc, QRect(a[i].x, cyClient - a[i].y - a[i].cy, a[i].cx, a[i].cy))
            << "widget of control " << ausLayoutIds[i];
    }
}

class LayoutWindow : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

TEST_F(LayoutWindow, EverySizeChangeReLaysAllControls) {
    fx.Run([&](HWND hwnd) {
        ExpectLaidOut(hwnd, "at start");
        const LONG sizes[][2] = {{800, 600}, {353, 251}, {1000, 700}, {420, 120}, {640, 480}};
        for (const auto& s : sizes) {
            WinSetWindowPos(hwnd, HWND_TOP, 30, 40, s[0], s[1], SWP_SIZE | SWP_MOVE);
            Settle();
            ExpectLaidOut(hwnd,
                          "WinSetWindowPos " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
        }
        // The way a window manager or the user's drag sizes it: on the widget itself.
        PmWidgetFromHwnd(hwnd)->resize(713, 517);
        Settle();
        ExpectLaidOut(hwnd, "widget resized");
    });
}

TEST_F(LayoutWindow, MaximizeAndRestoreReLay) {
    fx.Run([&](HWND hwnd) {
        // A restored size above the window's minimum, which would enlarge a smaller one.
        WinSetWindowPos(hwnd, HWND_TOP, 50, 50, 700, 450, SWP_SIZE | SWP_MOVE);
        Settle();
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
        Settle();
        const SWP max = Pos(hwnd);
        EXPECT_TRUE(max.fl & SWP_MAXIMIZE);
        EXPECT_GT(max.cx, 700);
        ExpectLaidOut(hwnd, "maximized");
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
        Settle();
        EXPECT_EQ(Pos(hwnd).cx, 700);
        ExpectLaidOut(hwnd, "restored");
        PmWidgetFromHwnd(hwnd)->showMaximized();
        Settle();
        ExpectLaidOut(hwnd, "maximized by the window");
        PmWidgetFromHwnd(hwnd)->showNormal();
        Settle();
        ExpectLaidOut(hwnd, "restored by the window");
    });
}

// A control put aside by hand stays aside through a pure move of the dialog; the next size
// change lays it out again.
TEST_F(LayoutWindow, PureMoveLaysOutNothing) {
    fx.Run([&](HWND hwnd) {
        HWND hwndTable = WinWindowFromID(hwnd, IDC_CONTAINER);
        WinSetWindowPos(hwndTable, HWND_TOP, 3, 5, 60, 40, SWP_SIZE | SWP_MOVE);
        WinSetWindowPos(hwnd, HWND_TOP, 111, 99, 0, 0, SWP_MOVE);
        Settle();
        EXPECT_EQ(Pos(hwnd).x, 111);
        const SWP table = Pos(hwndTable);
        EXPECT_EQ(table.x, 3);
        EXPECT_EQ(table.y, 5);
        EXPECT_EQ(table.cx, 60);
        EXPECT_EQ(table.cy, 40);
        PmWidgetFromHwnd(hwnd)->move(20, 30);
        Settle();
        EXPECT_EQ(Pos(hwndTable).cx, 60);
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 600, 450, SWP_SIZE);
        Settle();
        ExpectLaidOut(hwnd, "after the size change");
    });
}

// Several changes before the posted layout runs: a size change followed at once by a pure
// move still lays out, for the latest size.
TEST_F(LayoutWindow, SizeThenMoveBeforeTheLayoutRuns) {
    fx.Run([&](HWND hwnd) {
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 777, 555, SWP_SIZE);
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 640, 470, SWP_SIZE);
        WinSetWindowPos(hwnd, HWND_TOP, 77, 66, 0, 0, SWP_MOVE);
        Settle();
        EXPECT_EQ(Pos(hwnd).cx, 640);
        ExpectLaidOut(hwnd, "size, size, move");
    });
}

// The layout handles only its own dialog, and only size changes.
TEST_F(LayoutWindow, RequestsForOtherWindowsOrWithoutSizeAreIgnored) {
    fx.Run([&](HWND hwnd) {
        SWP swp = Pos(hwnd);
        swp.fl = SWP_MOVE;
        EXPECT_EQ(LayoutControls(hwnd, &swp), 0);
        swp.fl = SWP_SIZE;
        swp.hwnd = WinWindowFromID(hwnd, IDC_CONTAINER);
        EXPECT_EQ(LayoutControls(hwnd, &swp), 0);
        swp.hwnd = hwnd;
        swp.cx = 0; // nothing to lay out in an empty client area
        EXPECT_EQ(LayoutControls(hwnd, &swp), 0);
        swp = Pos(hwnd);
        swp.fl = SWP_SIZE;
        EXPECT_EQ(LayoutControls(hwnd, &swp), 1);
    });
}

} // namespace

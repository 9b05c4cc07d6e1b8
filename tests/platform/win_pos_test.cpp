// Positions: bottom-left coordinates, client-area geometry, WM_ADJUSTFRAMEPOS on every move
// and size, the system menu's report, controls kept at their distance from the bottom.
#include "win_test_util.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

TestTemplate ResizableTemplate() {
    return TestTemplate({Item(TestCtlClass(), 10, 0, 4, 4, 40, 12)}, FS_SIZEBORDER,
                        FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON);
}

TEST(WinPos, DesktopIsThePrimaryScreen) {
    TestHab();
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(HWND_DESKTOP, &swp));
    const QRect rc = PmDesktopRect();
    EXPECT_EQ(swp.x, 0);
    EXPECT_EQ(swp.y, 0);
    EXPECT_EQ(swp.cx, rc.width());
    EXPECT_EQ(swp.cy, rc.height());
}

struct SetPosCase {
    const char* pszName;
    ULONG fl;
    LONG x, y, cx, cy;
};

class WinSetPos : public ::testing::TestWithParam<SetPosCase> {};

// The dialog's procedure chain hears of the change first, with the flags asked for and the
// new geometry; a query afterwards gives exactly what was set, and the Qt geometry is the
// same rectangle seen from the top left.
TEST_P(WinSetPos, AnnouncesTheChangeAndQueryGivesWhatWasSet) {
    const SetPosCase c = GetParam();
    TestDialog dlg(ResizableTemplate());
    ASSERT_TRUE(WinSetWindowPos(dlg.hwnd, HWND_TOP, 50, 60, 300, 200, SWP_MOVE | SWP_SIZE));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    ASSERT_TRUE(WinSetWindowPos(dlg.hwnd, HWND_TOP, c.x, c.y, c.cx, c.cy, c.fl));
    Pump();

    SWP want = {};
    want.x = (c.fl & SWP_MOVE) ? c.x : 50;
    want.y = (c.fl & SWP_MOVE) ? c.y : 60;
    want.cx = (c.fl & SWP_SIZE) ? c.cx : 300;
    want.cy = (c.fl & SWP_SIZE) ? c.cy : 200;
    ASSERT_TRUE(rec.Matches({{dlg.hwnd, WM_ADJUSTFRAMEPOS}}));
    const SWP swpSeen = rec.Only(WM_ADJUSTFRAMEPOS)[0].swp;
    EXPECT_EQ(swpSeen.fl & (SWP_MOVE | SWP_SIZE), c.fl);
    EXPECT_EQ(swpSeen.hwnd, dlg.hwnd);
    EXPECT_EQ(swpSeen.x, want.x);
    EXPECT_EQ(swpSeen.y, want.y);
    EXPECT_EQ(swpSeen.cx, want.cx);
    EXPECT_EQ(swpSeen.cy, want.cy);

    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(dlg.hwnd, &swp));
    EXPECT_EQ(swp.hwnd, dlg.hwnd);
    EXPECT_EQ(swp.x, want.x);
    EXPECT_EQ(swp.y, want.y);
    EXPECT_EQ(swp.cx, want.cx);
    EXPECT_EQ(swp.cy, want.cy);
    const QRect rcDesk = PmDesktopRect();
    EXPECT_EQ(dlg.Widget()->geometry(),
              QRect(want.x, rcDesk.height() - want.y - want.cy, want.cx, want.cy));
}

INSTANTIATE_TEST_SUITE_P(Cases, WinSetPos,
                         ::testing::Values(SetPosCase{"MoveAndSize", SWP_MOVE | SWP_SIZE, 10, 20,
                                                      400, 250},
                                           SetPosCase{"MoveOnly", SWP_MOVE, 70, 5, 1, 1},
                                           SetPosCase{"SizeOnly", SWP_SIZE, 0, 0, 220, 150}),
                         [](const auto& p) { return std::string(p.param.pszName); });

TEST(WinPos, ShownDialogRoundTripsAndSetsNoDuplicateAnnouncement) {
    TestDialog dlg(ResizableTemplate());
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    ASSERT_TRUE(WinSetWindowPos(dlg.hwnd, HWND_TOP, 33, 44, 321, 234, SWP_MOVE | SWP_SIZE));
    Pump(20);
    EXPECT_EQ(rec.Only(WM_ADJUSTFRAMEPOS).size(), 1u);
    SWP swp;
    WinQueryWindowPos(dlg.hwnd, &swp);
    // set what was read: nothing moves by a frame's width
    WinSetWindowPos(dlg.hwnd, HWND_TOP, swp.x, swp.y, swp.cx, swp.cy, SWP_MOVE | SWP_SIZE);
    Pump(20);
    SWP swp2;
    WinQueryWindowPos(dlg.hwnd, &swp2);
    EXPECT_EQ(swp2.x, 33);
    EXPECT_EQ(swp2.y, 44);
    EXPECT_EQ(swp2.cx, 321);
    EXPECT_EQ(swp2.cy, 234);
}

// A top-level window is held to a size whose image Qt can make: at 32767 x 32767 (4 GiB of
// pixels) the offscreen platform got no image, and the focused entry field's cursor
// crashed the program when it painted.
TEST(WinPos, HugeDialogIsHeldToAPaintableSize) {
    TestDialog dlg(
        TestTemplate({Item(WC_ENTRYFIELD, 20, ES_MARGIN | WS_TABSTOP, 4, 4, 60, 10, "0")},
                     FS_SIZEBORDER, FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON));
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg.hwnd, 20));
    ASSERT_TRUE(
        WinSetWindowPos(dlg.hwnd, HWND_TOP, -1994, -2339, 32767, 32767, SWP_MOVE | SWP_SIZE));
    Pump(50);
    QWidget* pw = PmWidgetFromHwnd(dlg.hwnd);
    ASSERT_NE(pw, nullptr);
    pw->repaint();
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(dlg.hwnd, &swp));
    EXPECT_EQ(swp.cx, 16384);
    EXPECT_EQ(swp.cy, 16384);
}

// The work area is the primary screen's available part, in desktop coordinates.
TEST(WinPos, WorkAreaIsTheAvailablePartOfTheDesktop) {
    TestHab();
    RECTL rcl = {};
    ASSERT_TRUE(WinQueryDesktopWorkArea(HWND_DESKTOP, &rcl));
    const QRect rcDesk = PmDesktopRect();
    const QRect rcAvail = QGuiApplication::primaryScreen()->availableGeometry() & rcDesk;
    EXPECT_EQ(rcl.xLeft, rcAvail.x() - rcDesk.x());
    EXPECT_EQ(rcl.xRight - rcl.xLeft, rcAvail.width());
    EXPECT_EQ(rcl.yTop - rcl.yBottom, rcAvail.height());
    EXPECT_EQ(rcl.yBottom, rcDesk.bottom() - rcAvail.bottom());
    EXPECT_FALSE(WinQueryDesktopWorkArea(nullptr, &rcl));
}

// Changes made by the user or the window manager (not through WinSetWindowPos) are
// announced too, after the fact.
// The window system may not give exactly what was asked (here the whole desktop, whose
// frame would stand off the screen): whatever it gives is announced, and the last
// announcement is what a query then reports.
TEST(WinPos, LastAnnouncementIsWhereTheWindowStands) {
    TestDialog dlg(ResizableTemplate());
    SWP swpDesk;
    WinQueryWindowPos(HWND_DESKTOP, &swpDesk);
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    WinSetWindowPos(dlg.hwnd, HWND_TOP, 0, 0, swpDesk.cx, swpDesk.cy, SWP_MOVE | SWP_SIZE);
    Pump(20);
    SWP swp;
    WinQueryWindowPos(dlg.hwnd, &swp);
    const std::vector<RECORDEDMSG> v = rec.Only(WM_ADJUSTFRAMEPOS);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().swp.x, swp.x);
    EXPECT_EQ(v.back().swp.y, swp.y);
    EXPECT_EQ(v.back().swp.cx, swp.cx);
    EXPECT_EQ(v.back().swp.cy, swp.cy);
    EXPECT_EQ(swp.cx, swpDesk.cx);
    EXPECT_EQ(swp.cy, swpDesk.cy);
}

TEST(WinPos, ChangesFromOutsideAreAnnounced) {
    TestDialog dlg(ResizableTemplate());
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    QWidget* pw = dlg.Widget();
    const QRect rcDesk = PmDesktopRect();
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);

    pw->setGeometry(QRect(100, 80, pw->width() + 30, pw->height() + 20));
    Pump(20);
    std::vector<RECORDEDMSG> v = rec.Only(WM_ADJUSTFRAMEPOS);
    ASSERT_FALSE(v.empty());
    const SWP& swp = v.back().swp;
    EXPECT_TRUE(swp.fl & SWP_SIZE);
    EXPECT_EQ(swp.x, 100);
    EXPECT_EQ(swp.cx, pw->width());
    EXPECT_EQ(swp.cy, pw->height());
    EXPECT_EQ(swp.y, rcDesk.height() - 80 - pw->height());

    rec.Clear();
    pw->move(pw->pos()); // no change: nothing to announce
    Pump(20);
    EXPECT_TRUE(rec.Only(WM_ADJUSTFRAMEPOS).empty());
}

TEST(WinPos, MaximizeAndRestoreAreAnnouncedWithTheirState) {
    TestDialog dlg(ResizableTemplate());
    WinSetWindowPos(dlg.hwnd, HWND_TOP, 40, 40, 300, 200, SWP_MOVE | SWP_SIZE);
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);

    WinSetWindowPos(dlg.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
    Pump(50);
    std::vector<RECORDEDMSG> v = rec.Only(WM_ADJUSTFRAMEPOS);
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(v.front().swp.fl & SWP_MAXIMIZE);
    EXPECT_TRUE(v.front().swp.fl & SWP_SIZE);
    SWP swp;
    WinQueryWindowPos(dlg.hwnd, &swp);
    EXPECT_TRUE(swp.fl & SWP_MAXIMIZE);
    EXPECT_EQ(v.back().swp.cx, swp.cx); // the last announcement is the size it got
    EXPECT_EQ(v.back().swp.cy, swp.cy);

    rec.Clear();
    WinSetWindowPos(dlg.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
    Pump(50);
    v = rec.Only(WM_ADJUSTFRAMEPOS);
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(v.front().swp.fl & SWP_RESTORE);
    WinQueryWindowPos(dlg.hwnd, &swp);
    EXPECT_FALSE(swp.fl & (SWP_MAXIMIZE | SWP_MINIMIZE));
    EXPECT_EQ(swp.cx, 300);
    EXPECT_EQ(swp.cy, 200);
    EXPECT_EQ(v.back().swp.cx, 300);
}

// A dialog maximized while still hidden (the saved state at start) opens maximized, and its
// normal geometry is the one given with SWP_MAXIMIZE.
TEST(WinPos, MaximizedBeforeShowingOpensMaximized) {
    TestDialog dlg(ResizableTemplate());
    WinSetWindowPos(dlg.hwnd, HWND_TOP, 30, 30, 250, 180, SWP_MOVE | SWP_SIZE | SWP_MAXIMIZE);
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    Pump(20);
    EXPECT_TRUE(dlg.Widget()->isMaximized());
    WinSetWindowPos(dlg.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
    Pump(50);
    SWP swp;
    WinQueryWindowPos(dlg.hwnd, &swp);
    EXPECT_EQ(swp.cx, 250);
    EXPECT_EQ(swp.cy, 180);
}

// The dialog window is all client: its system menu stands at its top edge with no height,
// so a layout sees no border and no title bar, before and after a size change.
TEST(WinPos, SystemMenuReportsNoBordersAndFollowsTheSize) {
    TestDialog dlg(ResizableTemplate());
    HWND hwndMenu = WinWindowFromID(dlg.hwnd, FID_SYSMENU);
    ASSERT_NE(hwndMenu, nullptr);
    for (LONG cy : {200L, 333L}) {
        WinSetWindowPos(dlg.hwnd, HWND_TOP, 10, 10, 300, cy, SWP_MOVE | SWP_SIZE);
        SWP swp;
        ASSERT_TRUE(WinQueryWindowPos(hwndMenu, &swp));
        EXPECT_EQ(swp.x, 0);
        EXPECT_EQ(swp.y, cy);
        EXPECT_EQ(swp.cy, 0);
    }
    TestDialog plain(TestTemplate({}, FS_DLGBORDER, FCF_TITLEBAR));
    EXPECT_EQ(WinWindowFromID(plain.hwnd, FID_SYSMENU), nullptr);
}

TEST(WinPos, ControlsKeepTheirPlaceFromTheBottomLeftWhenTheDialogChanges) {
    TestDialog dlg(ResizableTemplate());
    HWND hwndCtl = dlg.Item(10);
    WinSetWindowPos(dlg.hwnd, HWND_TOP, 10, 10, 300, 200, SWP_MOVE | SWP_SIZE);
    ASSERT_TRUE(WinSetWindowPos(hwndCtl, HWND_TOP, 12, 15, 80, 20, SWP_MOVE | SWP_SIZE));
    SWP swp;
    WinQueryWindowPos(hwndCtl, &swp);
    EXPECT_EQ(swp.x, 12);
    EXPECT_EQ(swp.y, 15);
    EXPECT_EQ(PmWidgetFromHwnd(hwndCtl)->geometry(), QRect(12, 200 - 15 - 20, 80, 20));

    WinSetWindowPos(dlg.hwnd, HWND_TOP, 10, 10, 300, 260, SWP_SIZE); // taller, shown or not
    WinQueryWindowPos(hwndCtl, &swp);
    EXPECT_EQ(swp.x, 12);
    EXPECT_EQ(swp.y, 15);

    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    dlg.Widget()->resize(300, 150); // the user makes it lower
    Pump(20);
    WinQueryWindowPos(hwndCtl, &swp);
    EXPECT_EQ(swp.y, 15);
    EXPECT_EQ(swp.cy, 20);
}

TEST(WinPos, MultWindowPosPlacesEveryWindowOfTheBatch) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 4, 4, 40, 12),
                                 Item(TestCtlClass(), 20, 0, 4, 30, 40, 12),
                                 Item(TestCtlClass(), 30, 0, 4, 60, 40, 12)}));
    SWP aswp[3] = {};
    for (int i = 0; i < 3; ++i) {
        aswp[i].fl = SWP_SIZE | SWP_MOVE | SWP_SHOW;
        aswp[i].x = 10 * i;
        aswp[i].y = 20 * i + 1;
        aswp[i].cx = 30 + i;
        aswp[i].cy = 11;
        aswp[i].hwndInsertBehind = HWND_TOP;
        aswp[i].hwnd = dlg.Item(10 * (i + 1));
    }
    EXPECT_TRUE(WinSetMultWindowPos(TestHab(), aswp, 3));
    for (int i = 0; i < 3; ++i) {
        SWP swp;
        WinQueryWindowPos(aswp[i].hwnd, &swp);
        EXPECT_EQ(swp.x, aswp[i].x);
        EXPECT_EQ(swp.y, aswp[i].y);
        EXPECT_EQ(swp.cx, aswp[i].cx);
        EXPECT_EQ(swp.cy, aswp[i].cy);
    }
    EXPECT_TRUE(dlg.Widget()->updatesEnabled());
}

} // namespace

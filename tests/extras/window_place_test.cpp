// Where the additions' windows open: beside the main window, never off the screen.
#include "extras/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlace, BesideTheMainWindowAndAlwaysOnTheScreen) {
    const QRect rcArea = QGuiApplication::primaryScreen()->availableGeometry();
    const int cx = rcArea.width();
    const int cy = rcArea.height();
    const struct {
        const char* pszName;
        QRect rcMain;
        QSize sizeWindow;
        QRect rcExpected;
    } cases[] = {
        {"RightOfIt", {0, 0, cx / 2, cy / 2}, {cx / 4, cy / 4}, {cx / 2, 0, cx / 4, cy / 4}},
        {"LeftOfItAtTheRightEdge",
         {cx / 2, 10, cx / 2, cy / 2},
         {cx / 4, cy / 4},
         {cx / 4, 10, cx / 4, cy / 4}},
        // Room on neither side: at the screen's right edge, over the main window.
        {"OverItWhenNoSideHasRoom",
         {cx / 4, 0, cx / 2, cy / 2},
         {cx / 2, cy / 2},
         {cx / 2, 0, cx / 2, cy / 2}},
        // Larger than the screen: cut to it.
        {"CutToTheScreen", {0, 0, cx / 2, cy / 2}, {2 * cx, 2 * cy}, {0, 0, cx, cy}},
        // A main window low on the screen: the window rises to stay whole.
        {"RaisedToStayWhole",
         {0, cy - 50, cx / 4, 40},
         {cx / 4, cy / 2},
         {cx / 4, cy / 2, cx / 4, cy / 2}},
    };
    for (const auto& c : cases) {
        QWidget main;
        main.setGeometry(c.rcMain.translated(rcArea.topLeft()));
        QWidget window;
        window.resize(c.sizeWindow);
        PlaceBesideWindow(&window, &main);
        EXPECT_EQ(window.geometry(), c.rcExpected.translated(rcArea.topLeft())) << c.pszName;
        EXPECT_TRUE(rcArea.contains(window.geometry())) << c.pszName;
    }
}

} // namespace

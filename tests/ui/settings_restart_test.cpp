// What one run of the main dialog leaves in the profile, and how the next run starts from it:
// the table's font on the table and the whole dialog, the window's place and size, and the
// maximized state.
#include "app/load_settings.h"
#include "app/settings.h"
#include "laid_out.h"
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace tamrix_test;

namespace {

// One run after another, as main runs them: each run loads the profile the run before saved.
class Restart : public ::testing::Test {
  protected:
    // Starts a new run on the profile of the previous one and runs the main dialog.
    void NextRun(const std::function<void(HWND)>& steps) {
        auto fx = std::make_unique<MainDialogFixture>(); // loads its own, empty, profile
        if (!profile.isEmpty()) {
            QDir().mkpath(fx->configDir.path() + "/tamrix");
            QFile f(fx->configDir.path() + "/tamrix/Tamrix.INI");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(profile);
            f.close();
            LoadSettings(&fx->ad); // as main: after the previous run's SaveSettings
        }
        fx->Run(steps);
        SaveSettings(&fx->ad);
        QFile f(fx->configDir.path() + "/tamrix/Tamrix.INI");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        profile = f.readAll();
        last = std::move(fx);
    }

    QByteArray profile;
    std::unique_ptr<MainDialogFixture> last;
};

TEST_F(Restart, TableFontComesBackOnTheTableAndTheDialog) {
    NextRun([](HWND hwnd) {
        // What the table's font menu does once the user has chosen a font.
        static char szFont[] = "14.Courier";
        WinSetPresParam(WinWindowFromID(hwnd, IDC_CONTAINER), PP_FONTNAMESIZE, sizeof(szFont),
                        szFont);
        Settle();
        Key(hwnd, Qt::Key_F3);
    });
    EXPECT_STREQ(last->ad.szFont, "14.Courier");

    QFont tableFont, buttonFont;
    NextRun([&](HWND hwnd) {
        tableFont = Widget(hwnd, IDC_CONTAINER)->font();
        buttonFont = Widget(hwnd, IDC_PB_COMPUTE)->font();
        Key(hwnd, Qt::Key_F3);
    });
    for (const QFont& f : {tableFont, buttonFont}) {
        const QFontInfo info(f);
        EXPECT_EQ(info.pointSize(), 14);
        EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    }
    EXPECT_STREQ(last->ad.szFont, "14.Courier");
}

// Moved and sized in one run, the window opens there in the next (truncation may take one
// pixel once), and from then on at exactly the same place and size, run after run.
TEST_F(Restart, WindowOpensWhereItWasClosed) {
    NextRun([](HWND hwnd) {
        WinSetWindowPos(hwnd, HWND_TOP, 100, 50, 700, 500, SWP_SIZE | SWP_MOVE);
        Settle();
        Key(hwnd, Qt::Key_F3);
    });
    SWP second = {}, third = {};
    NextRun([&](HWND hwnd) {
        second = Pos(hwnd);
        Key(hwnd, Qt::Key_F3);
    });
    NextRun([&](HWND hwnd) {
        third = Pos(hwnd);
        Key(hwnd, Qt::Key_F3);
    });
    EXPECT_LE(std::abs(second.x - 100), 1);
    EXPECT_LE(std::abs(second.y - 50), 1);
    EXPECT_LE(std::abs(second.cx - 700), 1);
    EXPECT_LE(std::abs(second.cy - 500), 1);
    EXPECT_EQ(third.x, second.x);
    EXPECT_EQ(third.y, second.y);
    EXPECT_EQ(third.cx, second.cx);
    EXPECT_EQ(third.cy, second.cy);
}

// Closed maximized: the next run opens maximized, over the normal geometry of before. Closed
// minimized: the next run opens normal.
TEST_F(Restart, MaximizedAndMinimizedCloses) {
    NextRun([](HWND hwnd) {
        WinSetWindowPos(hwnd, HWND_TOP, 90, 60, 600, 420, SWP_SIZE | SWP_MOVE);
        Settle();
        Key(hwnd, Qt::Key_F3);
    });
    const LONG xLeft = last->ad.xLeft;
    NextRun([](HWND hwnd) {
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
        Settle();
        Key(hwnd, Qt::Key_F3);
    });
    EXPECT_TRUE(last->ad.flFlags & SWP_MAXIMIZE);
    EXPECT_EQ(last->ad.xLeft, xLeft);
    SWP opened = {};
    NextRun([&](HWND hwnd) {
        Settle();
        opened = Pos(hwnd);
        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
        Settle();
        WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
    });
    EXPECT_TRUE(opened.fl & SWP_MAXIMIZE);
    EXPECT_TRUE(last->ad.flFlags & SWP_MINIMIZE);
    EXPECT_EQ(last->ad.xLeft, xLeft);
    NextRun([&](HWND hwnd) {
        opened = Pos(hwnd);
        Key(hwnd, Qt::Key_F3);
    });
    EXPECT_FALSE(opened.fl & (SWP_MAXIMIZE | SWP_MINIMIZE));
    EXPECT_LE(std::abs(opened.x - 90), 1);
    EXPECT_LE(std::abs(opened.cx - 600), 1);
}

// A profile of random bytes: the program starts with the defaults.
TEST_F(Restart, RandomBytesProfileStartsWithTheDefaults) {
    profile.resize(3000);
    for (int i = 0; i < profile.size(); ++i) {
        profile[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    SWP opened = {}, desktop = {};
    NextRun([&](HWND hwnd) {
        opened = Pos(hwnd);
        desktop = Pos(HWND_DESKTOP);
        Key(hwnd, Qt::Key_F3);
    });
    EXPECT_EQ(opened.x, 6554 * desktop.cx / 65536);
    EXPECT_EQ(opened.y, 6554 * desktop.cy / 65536);
    EXPECT_EQ(opened.cx, static_cast<LONG>(desktop.cx * 52428.0 / 65536));
    EXPECT_EQ(opened.cy, static_cast<LONG>(desktop.cy * 52428.0 / 65536));
    EXPECT_STREQ(last->ad.szFont, "");
}

} // namespace

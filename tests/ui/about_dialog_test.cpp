// The About box, opened from the real main dialog with F1: centred, its texts and fonts, closed
// by each way a user has, and without effect on anything else.
#include "main_harness.h"
#include "modal_watch.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace tamrix_test;

namespace {

// Opens the About box with F1 and runs `inside` in it; returns whether it opened.
bool WithAboutBox(HWND hwndMain, const std::function<void(HWND)>& inside) {
    bool fOpened = false;
    OnModal<QWidget> box([&](QWidget* w) {
        HWND hwnd = PmHwndFromWidget(w);
        if (hwnd == NULLHANDLE || WinQueryWindowUShort(hwnd, QWS_ID) != IDD_ABOUT) {
            return;
        }
        fOpened = true;
        Settle();
        inside(hwnd);
    });
    Key(hwndMain, Qt::Key_F1);
    Settle();
    return fOpened;
}

QLabel* LabelWithText(HWND hwndAbout, const QString& text) {
    for (QLabel* label : PmWidgetFromHwnd(hwndAbout)->findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

class AboutBox : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

TEST_F(AboutBox, CentredWithTitleTextsAndFonts) {
    SWP swpOwner = {}, swpBox = {};
    QString title;
    bool fVisible = false;
    QFontInfo* pTitleFont = nullptr;
    QFontInfo* pVersionFont = nullptr;
    QStringList texts;
    fx.Run([&](HWND hwnd) {
        WinSetWindowPos(hwnd, HWND_TOP, 120, 80, 640, 480, SWP_MOVE | SWP_SIZE);
        Settle(50);
        WinQueryWindowPos(hwnd, &swpOwner);
        EXPECT_TRUE(WithAboutBox(hwnd, [&](HWND hwndAbout) {
            WinQueryWindowPos(hwndAbout, &swpBox);
            fVisible = WinIsWindowVisible(hwndAbout);
            title = PmWidgetFromHwnd(hwndAbout)->windowTitle();
            for (QLabel* label : PmWidgetFromHwnd(hwndAbout)->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            if (QLabel* l = LabelWithText(hwndAbout, "Mortgage Calculator")) {
                pTitleFont = new QFontInfo(l->font());
            }
            if (QLabel* l = LabelWithText(hwndAbout, "Version 1.10")) {
                pVersionFont = new QFontInfo(l->font());
            }
            Click(hwndAbout, DID_OK);
        }));
    });
    EXPECT_TRUE(fVisible);
    EXPECT_EQ(title, "About Mortgage Calculator");
    EXPECT_EQ(swpBox.x, swpOwner.x + (swpOwner.cx - swpBox.cx) / 2);
    EXPECT_EQ(swpBox.y, swpOwner.y + (swpOwner.cy - swpBox.cy) / 2);
    for (const char* t : {"Mortgage Calculator", "for OS/2 PM", "Version 1.10"}) {
        EXPECT_TRUE(texts.contains(t)) << t;
    }
    // The maker's notice and the contact line name the Tamrix project and its README.
    EXPECT_TRUE(texts.filter("Tamrix project").size() == 1) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.filter("README").size() == 1) << texts.join("|").toStdString();
    // "18.Tms Rmn" and "12.Tms Rmn" become a real serif face at those sizes.
    ASSERT_NE(pTitleFont, nullptr);
    ASSERT_NE(pVersionFont, nullptr);
    EXPECT_EQ(pTitleFont->pointSize(), 18);
    EXPECT_EQ(pVersionFont->pointSize(), 12);
    EXPECT_EQ(pTitleFont->styleHint(), QFont::Serif);
    EXPECT_TRUE(pTitleFont->family().contains("Serif")) << pTitleFont->family().toStdString();
    delete pTitleFont;
    delete pVersionFont;
}

// OK, Enter, Esc and the frame's Close each close the box; nothing of APPDATA and nothing of
// the main dialog's place changes.
class AboutBoxWayOut : public ::testing::TestWithParam<std::string> {
  protected:
    MainDialogFixture fx;
};

TEST_P(AboutBoxWayOut, ClosesAndChangesNothing) {
    const std::string how = GetParam();
    std::string before, after;
    SWP swpBefore = {}, swpAfter = {};
    bool fStillOpen = true;
    fx.Run([&](HWND hwnd) {
        WinQueryWindowPos(hwnd, &swpBefore);
        before.assign(reinterpret_cast<const char*>(&fx.ad), sizeof(fx.ad));
        EXPECT_TRUE(WithAboutBox(hwnd, [&](HWND hwndAbout) {
            if (how == "ok") {
                Click(hwndAbout, DID_OK);
            } else if (how == "enter") {
                Key(hwndAbout, Qt::Key_Return);
            } else if (how == "esc") {
                Key(hwndAbout, Qt::Key_Escape);
            } else {
                PmWidgetFromHwnd(hwndAbout)->close();
                Settle();
            }
        }));
        // WithAboutBox returns only once the box's modal loop has ended.
        fStillOpen = QApplication::activeModalWidget() != nullptr &&
                     PmHwndFromWidget(QApplication::activeModalWidget()) != hwnd;
        after.assign(reinterpret_cast<const char*>(&fx.ad), sizeof(fx.ad));
        WinQueryWindowPos(hwnd, &swpAfter);
    });
    EXPECT_FALSE(fStillOpen);
    EXPECT_TRUE(before == after);
    EXPECT_EQ(swpAfter.x, swpBefore.x);
    EXPECT_EQ(swpAfter.y, swpBefore.y);
    EXPECT_EQ(swpAfter.cx, swpBefore.cx);
    EXPECT_EQ(swpAfter.cy, swpBefore.cy);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxWayOut, ::testing::Values("ok", "enter", "esc", "close"));

} // namespace

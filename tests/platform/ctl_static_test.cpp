// Static texts and icons.
#include "ctl_dialog_fixture.h"

#include <QLabel>

#include <cstdlib>

namespace {

// Checks what static controls show: alignment and wrapping of texts, pictures taken from icon
// resources, shrinking of a text that is too wide, and page numbers written from another thread.
// One dialog carries a control for each case, and the icon table is registered for the whole suite
// before any dialog is built. The tests then compare the Qt label, its pixels or its repaints with
// the text that the window calls return.
enum : USHORT { ID_ICON = 61, ID_BADICON, ID_LABEL, ID_PAGENO, ID_WRAP, ID_LONG };

// A 4x4 two-colour icon, registered as the module's icon 201.
const char* const aXpm[] = {"4 4 2 1", "a c #ff0000", "b c #0000ff", "abab",
                            "baba",    "abab",        "baba"};
const ICONRES icon = {aXpm, 2, 2};
const PMRESOURCE aRes[] = {{RT_POINTER, 201, &icon}};

class StaticTest : public ::testing::Test {
  protected:
    // Runs once before the first fixture is constructed, so the table is in place when the dialog
    // items name "#201". The table holds no 999, which makes "#999" the unknown icon.
    static void SetUpTestSuite() { WinSetModuleResources(aRes, 1); }
    StaticTest()
        : dlg((std::vector<DLGITEM>{
              CtlItem(WC_STATIC, ID_ICON, "#201", SS_ICON | WS_GROUP, 144, 95, 18, 15),
              CtlItem(WC_STATIC, ID_BADICON, "#999", SS_ICON, 120, 95, 18, 15),
              CtlItem(WC_STATIC, ID_LABEL, "Page ", SS_TEXT | DT_RIGHT | DT_VCENTER, 6, 5, 77, 14),
              CtlItem(WC_STATIC, ID_PAGENO, "", SS_TEXT | DT_LEFT | DT_VCENTER, 84, 5, 29, 14),
              CtlItem(WC_STATIC, ID_WRAP, "centred words", SS_TEXT | DT_CENTER | DT_WORDBREAK, 8,
                      40, 120, 16),
              CtlItem(WC_STATIC, ID_LONG, "Mortgage Calculator", SS_TEXT | DT_CENTER | DT_VCENTER,
                      8, 20, 64, 12),
          })) {}
    void SetUp() override { ASSERT_NE(dlg.hwnd, nullptr); }

    CtlDialog dlg;
};

TEST_F(StaticTest, TextAlignmentFollowsDrawTextStyles) {
    struct Case {
        USHORT id;
        Qt::Alignment align;
        bool fWrap;
    };
    for (Case c : {Case{ID_LABEL, Qt::AlignRight | Qt::AlignVCenter, false},
                   Case{ID_PAGENO, Qt::AlignLeft | Qt::AlignVCenter, false},
                   Case{ID_WRAP, Qt::AlignHCenter | Qt::AlignTop, true}}) {
        QLabel* pl = dlg.WidgetAs<QLabel>(c.id);
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->alignment(), c.align) << c.id;
        EXPECT_EQ(pl->wordWrap(), c.fWrap) << c.id;
        EXPECT_EQ(pl->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(dlg.WidgetAs<QLabel>(ID_LABEL)->text(), "Page ");
}

TEST_F(StaticTest, PageNumberAsThePrintThreadWritesIt) {
    EXPECT_TRUE(WinSetDlgItemShort(dlg.hwnd, ID_PAGENO, 12, FALSE));
    EXPECT_EQ(dlg.WidgetAs<QLabel>(ID_PAGENO)->text(), "12");
    char sz[8];
    WinQueryDlgItemText(dlg.hwnd, ID_PAGENO, sizeof sz, sz);
    EXPECT_STREQ(sz, "12");
}

// Page numbers set from the print thread faster than a screen shows frames: each is read back
// at once, the control is repainted at most once a frame of the screen, and the last number is the
// one left painted.
TEST_F(StaticTest, PageNumbersFromAnotherThreadAreReadAtOnceAndShownOnceAFrame) {
    ASSERT_TRUE(dlg.Activate());
    QTest::qWait(50);
    QLabel* pl = dlg.WidgetAs<QLabel>(ID_PAGENO);
    ASSERT_NE(pl, nullptr);
    CtlPaintLog<QString> log(pl, [pl] { return pl->text(); });
    constexpr USHORT kPages = 2000;
    int cWrong = 0;
    const qint64 ms = CtlRunOnOtherThread([&] {
        for (USHORT us = 1; us <= kPages; ++us) {
            WinSetDlgItemShort(dlg.hwnd, ID_PAGENO, us, FALSE);
            // Emptied on each round: if the query wrote nothing, atoi would give 0, which no page
            // number equals as they start at 1, and the round would count as wrong.
            char sz[8] = "";
            WinQueryDlgItemText(dlg.hwnd, ID_PAGENO, sizeof sz, sz);
            cWrong += std::atoi(sz) != us;
        }
    });
    QTest::qWait(100); /* the last frame */
    EXPECT_EQ(cWrong, 0) << "a number set was not the text read back";
    ASSERT_FALSE(log.painted.empty());
    EXPECT_EQ(log.painted.back(), QString::number(kPages));
    const qint64 msFrame = CtlFrameMs(pl);
    // Allows one repaint for each whole frame that passed, plus three for the edges of the
    // measurement. With 100 ms and frames of 16 ms that is 100 / 16 + 3 = 9 repaints for 2000
    // numbers.
    EXPECT_LE(static_cast<qint64>(log.painted.size()), ms / msFrame + 3)
        << log.painted.size() << " repaints in " << ms << " ms, frames of " << msFrame << " ms";
}

TEST_F(StaticTest, IconComesFromTheModulesIconResource) {
    QLabel* pl = dlg.WidgetAs<QLabel>(ID_ICON);
    ASSERT_NE(pl, nullptr);
    QPixmap pm = pl->pixmap();
    ASSERT_FALSE(pm.isNull());
    QImage img = pm.toImage();
    EXPECT_EQ(img.size(), QSize(4, 4)) << "small icons are not enlarged";
    // The icon's first row is "abab", with a red and b blue, so the first two pixels prove both
    // the colours and their order.
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(dlg.WidgetAs<QLabel>(ID_BADICON)->pixmap().isNull()) << "unknown id: empty";
}

TEST_F(StaticTest, TextWiderThanItsControlIsShrunkNotCut) {
    QWidget* pw = dlg.Widget(ID_LONG);
    pw->show();
    QImage img = pw->grab().toImage();
    const QRgb rgbBack = pw->palette().color(QPalette::Window).rgb();
    // True when column x has at least one pixel that differs from the window background; the
    // softened edges of letters count as ink too.
    auto inked = [&](int x) {
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != rgbBack)
                return true;
        return false;
    };
    int cInked = 0;
    for (int x = 0; x < img.width(); ++x)
        cInked += inked(x) ? 1 : 0;
    // Without this check an empty control would pass the two edge checks below.
    EXPECT_GT(cInked, img.width() / 2) << "the text is drawn";
    EXPECT_FALSE(inked(0)) << "not cut at the left";
    EXPECT_FALSE(inked(img.width() - 1)) << "not cut at the right";
    char sz[64];
    WinQueryDlgItemText(dlg.hwnd, ID_LONG, sizeof sz, sz);
    // Shrinking may only affect the drawing, so the query must still return all 19 characters.
    EXPECT_STREQ(sz, "Mortgage Calculator") << "the text itself is whole";
}

} // namespace

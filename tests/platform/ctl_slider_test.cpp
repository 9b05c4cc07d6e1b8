// The slider as a read-only progress ribbon: shaft length, arm position, what is drawn.
#include "ctl_dialog_fixture.h"

#include <QImage>

namespace {

enum : USHORT { ID_SL = 51 };

const SLDCDATA sldcd = {sizeof(SLDCDATA), 10, 0, 100, 0};

class SliderTest : public ::testing::Test {
  protected:
    SliderTest()
        : dlg({CtlItem(WC_SLIDER, ID_SL, nullptr,
                       SLS_HORIZONTAL | SLS_HOMELEFT | SLS_PRIMARYSCALE1 | SLS_READONLY |
                           SLS_RIBBONSTRIP | WS_GROUP | WS_TABSTOP,
                       4, 19, 140, 16, &sldcd)},
              152, 60) {}
    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        ASSERT_TRUE(dlg.Activate());
    }
    // As the print thread reads it: the low word of SMA_SHAFTDIMENSIONS.
    USHORT ShaftLength() {
        return SHORT1FROMMR(
            dlg.Send(ID_SL, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SHAFTDIMENSIONS, 0)));
    }
    void SetArm(LONG px) {
        dlg.Send(ID_SL, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE),
                 MPFROMLONG(px));
    }
    USHORT Arm() {
        return SHORT1FROMMR(dlg.Send(ID_SL, SLM_QUERYSLIDERINFO,
                                     MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE)));
    }
    // How many pixels of the widget's middle row look like the filled ribbon (its colour
    // differs from the empty shaft's at the right end, which is empty unless the arm is
    // at the end).
    int FilledPixels(QRgb rgbEmpty) {
        QImage img = dlg.Widget(ID_SL)->grab().toImage();
        const int y = img.height() / 2;
        int c = 0;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != rgbEmpty)
                ++c;
        return c;
    }

    CtlDialog dlg;
};

TEST_F(SliderTest, ShaftLengthIsTheWidgetsInnerWidth) {
    const USHORT cx = ShaftLength();
    const int cxWidget = dlg.Widget(ID_SL)->width();
    EXPECT_GT(cx, cxWidget * 3 / 4);
    EXPECT_LE(cx, cxWidget);
    EXPECT_EQ(SHORT2FROMMP(dlg.Send(ID_SL, SLM_QUERYSLIDERINFO,
                                    MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE))),
              cx)
        << "the arm's range is the shaft";
}

TEST_F(SliderTest, ArmPositionsAreHeldWithinTheShaft) {
    const USHORT cx = ShaftLength();
    struct Case {
        LONG lSet;
        LONG lExpected;
    };
    for (Case c : {Case{0, 0}, Case{37, 37}, Case{cx, cx}, Case{cx + 50, cx}, Case{-3, 0}}) {
        SetArm(c.lSet);
        EXPECT_EQ(Arm(), c.lExpected) << c.lSet;
    }
    // Increments of scale 1 (10 of them: 0 is the left end, 9 the right end).
    dlg.Send(ID_SL, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
             MPFROMLONG(9));
    EXPECT_EQ(Arm(), cx);
    EXPECT_EQ(SHORT1FROMMR(dlg.Send(ID_SL, SLM_QUERYSLIDERINFO,
                                    MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE))),
              9);
}

TEST_F(SliderTest, RibbonGrowsWithTheArm) {
    // The print thread's arithmetic: row × shaft ÷ rows, here for rows 0, 90, 180, 360 of 360.
    const USHORT cx = ShaftLength();
    SetArm(0);
    QImage img = dlg.Widget(ID_SL)->grab().toImage();
    const QRgb rgbEmpty = img.pixel(img.width() / 2, img.height() / 2);
    const int cFrame = FilledPixels(rgbEmpty); // frame and border pixels only
    int cPrev = cFrame;
    for (int iRow : {90, 180, 360}) {
        SetArm(iRow * cx / 360);
        const int c = FilledPixels(rgbEmpty);
        EXPECT_GT(c, cPrev) << iRow;
        EXPECT_NEAR(c - cFrame, iRow * cx / 360, 3) << iRow;
        cPrev = c;
    }
}

// The print thread moves the arm once a row, thousands of times a second. Every position is
// taken at once, but the ribbon is repainted at most once a frame of the screen, and the last
// position is the one left painted.
TEST_F(SliderTest, ArmMovedFromAnotherThreadIsRepaintedOnceAFrameEndingAtTheLastPosition) {
    const USHORT cx = ShaftLength();
    ASSERT_GT(cx, 50);
    SetArm(0);
    QTest::qWait(50);
    CtlPaintLog<USHORT> log(dlg.Widget(ID_SL), [this] { return Arm(); });
    constexpr int kMoves = 3000;
    int cWrong = 0;
    const qint64 ms = CtlRunOnOtherThread([&] {
        for (int i = 1; i <= kMoves; ++i) {
            const LONG lArm = static_cast<LONG>(i) * cx / kMoves;
            WinSendDlgItemMsg(dlg.hwnd, ID_SL, SLM_SETSLIDERINFO,
                              MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE),
                              MPFROMLONG(lArm));
            const USHORT usArm = SHORT1FROMMR(
                WinSendDlgItemMsg(dlg.hwnd, ID_SL, SLM_QUERYSLIDERINFO,
                                  MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE), MPVOID));
            cWrong += usArm != lArm;
        }
    });
    QTest::qWait(100); /* the last frame */
    EXPECT_EQ(cWrong, 0) << "a position set was not the position read back";
    ASSERT_FALSE(log.painted.empty());
    EXPECT_EQ(log.painted.back(), cx) << "the ribbon was left short of its end";
    const qint64 msFrame = CtlFrameMs(dlg.Widget(ID_SL));
    EXPECT_LE(static_cast<qint64>(log.painted.size()), ms / msFrame + 3)
        << log.painted.size() << " repaints in " << ms << " ms, frames of " << msFrame << " ms";
}

TEST_F(SliderTest, ReadOnlyRibbonTakesNoFocusOrInput) {
    EXPECT_EQ(dlg.Widget(ID_SL)->focusPolicy(), Qt::NoFocus);
    SetArm(20);
    QTest::mouseClick(dlg.Widget(ID_SL), Qt::LeftButton, {}, QPoint(100, 8));
    EXPECT_EQ(Arm(), 20);
}

} // namespace

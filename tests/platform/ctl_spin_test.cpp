// Numeric spin buttons: limits, values set by the program, typed values taken over by
// SPBM_QUERYVALUE, the arrows and their wrapping; the months field's own styles, which stop
// the arrows at the limits and keep a typed text.
#include "ctl_dialog_fixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

#include <string>

namespace {

enum : USHORT { ID_SB = 31, ID_EF };

class SpinTest : public ::testing::Test {
  protected:
    SpinTest()
        : dlg({
              CtlItem(WC_SPINBUTTON, ID_SB, "",
                      SPBS_MASTER | SPBS_NUMERICONLY | SPBS_FASTSPIN | WS_TABSTOP, 4, 100, 61, 12),
              CtlItem(WC_ENTRYFIELD, ID_EF, "", ES_MARGIN | WS_TABSTOP, 4, 60, 60, 8),
          }) {}
    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        ASSERT_TRUE(dlg.Activate());
        // As the main dialog sets up its number of months.
        ASSERT_EQ(LONGFROMMR(dlg.Send(ID_SB, SPBM_SETLIMITS, MPFROMLONG(480), MPFROMLONG(0))),
                  TRUE);
        dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(360));
    }
    // SPBM_QUERYVALUE as the program sends it; returns the value, fValid the message result.
    LONG Query(USHORT usMode = SPBQ_UPDATEIFVALID, BOOL* pfValid = nullptr) {
        LONG l = -12345;
        BOOL f = LONGFROMMR(dlg.Send(ID_SB, SPBM_QUERYVALUE, MPFROMP(&l), MPFROM2SHORT(0, usMode)));
        if (pfValid)
            *pfValid = f;
        return l;
    }
    std::string Text() {
        char sz[32];
        WinQueryDlgItemText(dlg.hwnd, ID_SB, sizeof sz, sz);
        return sz;
    }
    QLineEdit* Edit() { return dlg.WidgetAs<QLineEdit>(ID_SB); }
    void Retype(const char* psz) {
        dlg.Widget(ID_SB)->setFocus();
        Edit()->selectAll();
        QTest::keyClick(Edit(), Qt::Key_Delete);
        QTest::keyClicks(Edit(), psz);
    }
    void Key(Qt::Key key) {
        dlg.Widget(ID_SB)->setFocus();
        QTest::keyClick(dlg.Widget(ID_SB), key);
    }

    CtlDialog dlg;
};

TEST_F(SpinTest, ShowsTheValueSetAndReportsIt) {
    EXPECT_EQ(Text(), "360");
    EXPECT_EQ(Query(), 360);
    dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(361));
    EXPECT_EQ(Text(), "361");
    EXPECT_EQ(Query(), 361);
    LONG lUpper = 0, lLower = -1;
    dlg.Send(ID_SB, SPBM_QUERYLIMITS, MPFROMP(&lUpper), MPFROMP(&lLower));
    EXPECT_EQ(lUpper, 480);
    EXPECT_EQ(lLower, 0);
}

TEST_F(SpinTest, TypedValuesAreTakenOverOnlyWhenValid) {
    struct Case {
        const char* pszTyped;
        USHORT usMode;
        LONG lExpected;
        BOOL fValid;
        const char* pszTextAfter;
    };
    const Case cases[] = {
        {"120", SPBQ_UPDATEIFVALID, 120, TRUE, "120"},
        {"480", SPBQ_UPDATEIFVALID, 480, TRUE, "480"},
        {"0", SPBQ_UPDATEIFVALID, 0, TRUE, "0"},
        {"481", SPBQ_UPDATEIFVALID, 360, FALSE, "481"}, // above the limit: value kept
        {"", SPBQ_UPDATEIFVALID, 360, FALSE, ""},       // empty: value kept
        {"481", SPBQ_ALWAYSUPDATE, 360, FALSE, "360"},  // ... and shown again
        {"99", SPBQ_DONOTUPDATE, 360, TRUE, "99"},      // valid, but not taken over
        {"2a5", SPBQ_UPDATEIFVALID, 25, TRUE, "25"},    // letters cannot be typed
        {"-5", SPBQ_UPDATEIFVALID, 5, TRUE, "5"},       // nor a sign with a lower limit of 0
    };
    for (const Case& c : cases) {
        dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(360));
        Retype(c.pszTyped);
        BOOL fValid = -1;
        EXPECT_EQ(Query(c.usMode, &fValid), c.lExpected) << "typed " << c.pszTyped;
        EXPECT_EQ(fValid, c.fValid) << "typed " << c.pszTyped;
        EXPECT_EQ(Text(), c.pszTextAfter) << "typed " << c.pszTyped;
    }
}

TEST_F(SpinTest, LeavingTheFieldOrEnterSettlesTheTypedText) {
    Retype("9999");
    dlg.Widget(ID_EF)->setFocus();
    EXPECT_EQ(Text(), "360");
    EXPECT_EQ(Query(), 360);
    Retype("42");
    dlg.Widget(ID_EF)->setFocus();
    EXPECT_EQ(Text(), "42");
    EXPECT_EQ(Query(SPBQ_DONOTUPDATE), 42) << "taken over on leaving";
    Retype("250");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Query(SPBQ_DONOTUPDATE), 250) << "taken over on Enter";
    Retype("481");
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Text(), "250") << "an invalid text is shown as the value again on Enter";
}

TEST_F(SpinTest, ArrowsStepAndWrapAtTheLimits) {
    struct Case {
        LONG lFrom;
        Qt::Key key;
        LONG lTo;
    };
    const Case cases[] = {
        {359, Qt::Key_Up, 360},   {360, Qt::Key_Down, 359},
        {480, Qt::Key_Up, 0},     {0, Qt::Key_Down, 480}, // wrapping both ways
        {600, Qt::Key_Down, 480}, {600, Qt::Key_Up, 0},   // from above the limit back into it
    };
    for (const Case& c : cases) {
        dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(c.lFrom));
        Key(c.key);
        EXPECT_EQ(Query(SPBQ_DONOTUPDATE), c.lTo) << c.lFrom;
        EXPECT_EQ(Text(), std::to_string(c.lTo)) << c.lFrom;
    }
    Retype("100"); // the arrow starts from a valid typed number
    Key(Qt::Key_Up);
    EXPECT_EQ(Query(), 101);
}

TEST_F(SpinTest, ValueAboveTheUpperLimitIsShownAndKept) {
    // A computed number of months above 480 is shown as computed, not cut to the limit.
    dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(600));
    EXPECT_EQ(Text(), "600");
    BOOL fValid = -1;
    EXPECT_EQ(Query(SPBQ_UPDATEIFVALID, &fValid), 600);
    EXPECT_EQ(fValid, FALSE) << "outside the limits, as a typed 600 would be";
    dlg.Widget(ID_EF)->setFocus();
    EXPECT_EQ(Text(), "600");
}

TEST_F(SpinTest, LimitsAreCheckedAndBoundTypedValuesOnly) {
    EXPECT_EQ(LONGFROMMR(dlg.Send(ID_SB, SPBM_SETLIMITS, MPFROMLONG(0), MPFROMLONG(10))), FALSE);
    LONG lUpper = 0, lLower = 0;
    dlg.Send(ID_SB, SPBM_QUERYLIMITS, MPFROMP(&lUpper), MPFROMP(&lLower));
    EXPECT_EQ(lUpper, 480) << "refused limits change nothing";
    // Years 0 to 9999, as the start date dialog sets them.
    dlg.Send(ID_SB, SPBM_SETLIMITS, MPFROMLONG(9999), MPFROMLONG(0));
    dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(2024));
    Retype("9999");
    EXPECT_EQ(Query(), 9999);
    Retype("10000");
    EXPECT_EQ(Query(), 9999);
    // A negative lower limit lets a sign be typed.
    dlg.Send(ID_SB, SPBM_SETLIMITS, MPFROMLONG(10), MPFROMLONG(-10));
    Retype("-7");
    EXPECT_EQ(Query(), -7);
}

// The main dialog's months field: 0 to 65535, the arrows stop at both ends, and a text that is
// no valid value stays as typed for Compute to refuse.
class BoundedSpinTest : public ::testing::Test {
  protected:
    BoundedSpinTest()
        : dlg({
              CtlItem(WC_SPINBUTTON, ID_SB, "",
                      SPBS_MASTER | SPBS_NUMERICONLY | SPBS_NOWRAP | SPBS_KEEPTYPED | WS_TABSTOP, 4,
                      100, 61, 12),
              CtlItem(WC_ENTRYFIELD, ID_EF, "", ES_MARGIN | WS_TABSTOP, 4, 60, 60, 8),
          }) {}
    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        ASSERT_TRUE(dlg.Activate());
        dlg.Send(ID_SB, SPBM_SETLIMITS, MPFROMLONG(65535), MPFROMLONG(0));
        dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(360));
    }
    std::string Text() {
        char sz[32];
        WinQueryDlgItemText(dlg.hwnd, ID_SB, sizeof sz, sz);
        return sz;
    }
    QLineEdit* Edit() { return dlg.WidgetAs<QLineEdit>(ID_SB); }
    CtlDialog dlg;
};

TEST_F(BoundedSpinTest, ArrowsStopAtTheLimits) {
    const struct {
        LONG lFrom;
        Qt::Key key;
        const char* pszTo;
    } cases[] = {
        {0, Qt::Key_Down, "0"},     {65535, Qt::Key_Up, "65535"},     {926, Qt::Key_Up, "927"},
        {1, Qt::Key_PageDown, "0"}, {65530, Qt::Key_PageUp, "65535"},
    };
    for (const auto& c : cases) {
        dlg.Send(ID_SB, SPBM_SETCURRENTVALUE, MPFROMLONG(c.lFrom));
        dlg.Widget(ID_SB)->setFocus();
        QTest::keyClick(dlg.Widget(ID_SB), c.key);
        EXPECT_EQ(Text(), c.pszTo) << c.lFrom;
    }
}

TEST_F(BoundedSpinTest, InvalidTypedTextStaysAndIsReportedInvalid) {
    dlg.Widget(ID_SB)->setFocus();
    Edit()->selectAll();
    QTest::keyClicks(Edit(), "70000");
    dlg.Widget(ID_EF)->setFocus(); // the focus leaves: the text stays as typed
    EXPECT_EQ(Text(), "70000");
    LONG l = -1;
    EXPECT_EQ(LONGFROMMR(dlg.Send(ID_SB, SPBM_QUERYVALUE, MPFROMP(&l),
                                  MPFROM2SHORT(0, SPBQ_UPDATEIFVALID))),
              FALSE);
    EXPECT_EQ(l, 360);
    // EM_SETSEL selects it, as Compute does when it refuses it.
    dlg.Send(ID_SB, EM_SETSEL, MPFROM2SHORT(0, 5));
    EXPECT_EQ(Edit()->selectedText(), "70000");
}

} // namespace

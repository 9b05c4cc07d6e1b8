// Entry fields: the text limit, typed and set texts, alignment and read-only style.
#include "ctl_dialog_fixture.h"

#include <QLineEdit>

#include <string>

namespace {

// Checks entry fields from both sides: window calls and messages set or query a field, while
// simulated keys and the Qt line edit show what the user would get. The fixture builds one dialog
// with three differently styled fields, and SetUp stops a test unless that dialog exists and could
// be activated. Type focuses a field and sends it keys; Text reads the result back as window text.
enum : USHORT { ID_EF = 21, ID_EF_RIGHT, ID_EF_RO };

class EntryFieldTest : public ::testing::Test {
  protected:
    EntryFieldTest()
        : dlg({
              CtlItem(WC_ENTRYFIELD, ID_EF, "", ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP, 4, 100, 200,
                      10),
              CtlItem(WC_ENTRYFIELD, ID_EF_RIGHT, "12.5", ES_RIGHT | WS_TABSTOP, 4, 80, 100, 10),
              CtlItem(WC_ENTRYFIELD, ID_EF_RO, "fixed", ES_MARGIN | ES_READONLY | WS_TABSTOP, 4, 60,
                      100, 10),
          }) {}
    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        ASSERT_TRUE(dlg.Activate());
    }
    std::string Text(USHORT id) {
        char sz[256];
        WinQueryDlgItemText(dlg.hwnd, id, sizeof sz, sz);
        return sz;
    }
    void Type(USHORT id, const char* psz) {
        dlg.Widget(id)->setFocus();
        QTest::keyClicks(dlg.Widget(id), psz);
    }

    CtlDialog dlg;
};

// Forty digits, so the text exceeds the first limit of 32 and exactly fills the later one of 40.
// Cut to 32 characters it ends in "...9012".
const char k40[] = "1234567890123456789012345678901234567890";

TEST_F(EntryFieldTest, HoldsThirtyTwoCharactersUntilTheLimitChanges) {
    Type(ID_EF, k40);
    EXPECT_EQ(Text(ID_EF), std::string(k40, 32)) << "typing stops at the limit";
    WinSetDlgItemText(dlg.hwnd, ID_EF, k40);
    EXPECT_EQ(Text(ID_EF), std::string(k40, 32)) << "a set text is cut to it";

    EXPECT_EQ(LONGFROMMR(dlg.Send(ID_EF, EM_SETTEXTLIMIT, MPFROMSHORT(40))), TRUE);
    WinSetDlgItemText(dlg.hwnd, ID_EF, k40);
    EXPECT_EQ(Text(ID_EF), k40);

    EXPECT_EQ(LONGFROMMR(dlg.Send(ID_EF, EM_SETTEXTLIMIT, MPFROMSHORT(5))), TRUE);
    EXPECT_EQ(Text(ID_EF), "12345") << "a lower limit cuts the text";
    // The field already holds five characters at a limit of five, so none of the three keys may
    // add to it.
    Type(ID_EF, "678");
    EXPECT_EQ(Text(ID_EF), "12345");

    EXPECT_EQ(LONGFROMMR(dlg.Send(ID_EF, EM_SETTEXTLIMIT, MPFROMSHORT(0))), FALSE);
    // The 5 comes from the call before, so this check depends on the order of the limit changes
    // above.
    EXPECT_EQ(dlg.WidgetAs<QLineEdit>(ID_EF)->maxLength(), 5) << "refused limit changes nothing";
}

TEST_F(EntryFieldTest, TypedTextIsTheWindowText) {
    Type(ID_EF, "100,000");
    EXPECT_EQ(Text(ID_EF), "100,000");
    QTest::keyClick(dlg.Widget(ID_EF), Qt::Key_Backspace);
    EXPECT_EQ(Text(ID_EF), "100,00");
}

TEST_F(EntryFieldTest, StylesSetAlignmentFrameAndReadOnly) {
    auto* pe = dlg.WidgetAs<QLineEdit>(ID_EF);
    auto* peRight = dlg.WidgetAs<QLineEdit>(ID_EF_RIGHT);
    EXPECT_TRUE(pe->hasFrame());
    EXPECT_TRUE(pe->alignment() & Qt::AlignLeft);
    EXPECT_FALSE(peRight->hasFrame()) << "no ES_MARGIN";
    EXPECT_TRUE(peRight->alignment() & Qt::AlignRight);
    EXPECT_EQ(Text(ID_EF_RIGHT), "12.5") << "template text";
    Type(ID_EF_RO, "xyz");
    EXPECT_EQ(Text(ID_EF_RO), "fixed");
}

} // namespace

// Push buttons and radio groups, driven by the mouse, the keyboard and messages.
#include "ctl_dialog_fixture.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// The values follow the order of the items in the dialog, but the groups come from WS_GROUP alone:
// each such item opens a group that runs up to the next one. ID_PB_GO and ID_PB_OTHER therefore
// also lie in the stretch that ID_A opens, without counting as radio buttons.
enum : USHORT {
    ID_A = 11, // radio, starts group 1
    ID_B,      // radio
    ID_EF,     // entry field inside group 1
    ID_C,      // radio
    ID_PB_GO,  // push button, default
    ID_PB_OTHER,
    ID_D, // radio, starts group 2
    ID_E, // radio
    ID_PB_OFF,
    ID_SB, // spin button, group 3
    ID_CB, // drop-down list
};

// GoogleTest builds a new fixture for each test, so every test starts with no radio button checked
// and with ID_PB_GO as the default. The order of the items is part of the test data, since moving
// one across a WS_GROUP item changes its group.
class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest()
        : dlg({
              CtlItem(WC_BUTTON, ID_A, "A", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 4, 140, 40,
                      10),
              CtlItem(WC_BUTTON, ID_B, "B", BS_AUTORADIOBUTTON | WS_TABSTOP, 50, 140, 40, 10),
              CtlItem(WC_ENTRYFIELD, ID_EF, "", ES_MARGIN | WS_TABSTOP, 4, 120, 60, 8),
              CtlItem(WC_BUTTON, ID_C, "C", BS_AUTORADIOBUTTON | WS_TABSTOP, 100, 140, 40, 10),
              CtlItem(WC_BUTTON, ID_PB_GO, "~Go", BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP, 4, 90,
                      40, 12),
              CtlItem(WC_BUTTON, ID_PB_OTHER, "Other", BS_PUSHBUTTON | WS_TABSTOP, 50, 90, 40, 12),
              CtlItem(WC_BUTTON, ID_D, "D", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 4, 60, 40,
                      10),
              CtlItem(WC_BUTTON, ID_E, "E", BS_AUTORADIOBUTTON | WS_TABSTOP, 50, 60, 40, 10),
              CtlItem(WC_BUTTON, ID_PB_OFF, "Off",
                      BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED | WS_GROUP, 100, 90, 40, 12),
              CtlItem(WC_SPINBUTTON, ID_SB, "", SPBS_NUMERICONLY | WS_TABSTOP | WS_GROUP, 4, 30, 50,
                      12),
              CtlItem(WC_COMBOBOX, ID_CB, "", CBS_DROPDOWNLIST | WS_TABSTOP, 80, 10, 50, 40),
          }) {}

    // A failed ASSERT here keeps the test body from running on a missing dialog. Activation
    // matters because a Qt widget reports hasFocus() only while its window is active.
    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        ASSERT_TRUE(dlg.Activate());
    }
    // The index counts the radio buttons of the group that id belongs to, from zero. SHORT1FROMMR
    // yields an unsigned word, so the cast is what turns 0xFFFF into the -1 that means none is
    // checked.
    SHORT CheckIndex(USHORT id) {
        return static_cast<SHORT>(SHORT1FROMMR(dlg.Send(id, BM_QUERYCHECKINDEX)));
    }
    // This is the state of the one button, 0 or 1, where CheckIndex speaks for its whole group.
    USHORT Checked(USHORT id) { return SHORT1FROMMR(dlg.Send(id, BM_QUERYCHECK)); }
    // With no position given, QTest clicks the centre of the widget.
    void Click(USHORT id) { QTest::mouseClick(dlg.Widget(id), Qt::LeftButton); }

    CtlDialog dlg;
};

// Builds the message a push button is expected to post: the id as first parameter, then the source
// in the low word and the pointer flag in the high word of the second.
CTLMSG Command(USHORT id, USHORT usSource, BOOL fPointer) {
    return {WM_COMMAND, id, LONGFROMMP(MPFROM2SHORT(usSource, fPointer))};
}

TEST_F(ButtonTest, PushButtonPostsCommandFromMouseSpaceAndBmClick) {
    Click(ID_PB_OTHER);
    // Taking the messages also empties the record, so the next comparison sees only what came
    // after this one.
    EXPECT_EQ(CtlTakeRecorded(),
              (std::vector<CTLMSG>{Command(ID_PB_OTHER, CMDSRC_PUSHBUTTON, TRUE)}));

    dlg.Widget(ID_PB_GO)->setFocus();
    QTest::keyClick(dlg.Widget(ID_PB_GO), Qt::Key_Space);
    // BM_CLICK involves no pointer, so its command carries FALSE like the one from the space bar,
    // while the mouse click above gave TRUE.
    dlg.Send(ID_PB_OTHER, BM_CLICK);
    EXPECT_EQ(CtlTakeRecorded(),
              (std::vector<CTLMSG>{Command(ID_PB_GO, CMDSRC_PUSHBUTTON, FALSE),
                                   Command(ID_PB_OTHER, CMDSRC_PUSHBUTTON, FALSE)}));

    Click(ID_PB_OFF); // disabled: nothing
    EXPECT_TRUE(CtlTakeRecorded().empty());
}

TEST_F(ButtonTest, EnterPressesFocusedPushButtonElseTheDefaultOnce) {
    struct Case {
        USHORT idFocus;
        USHORT idExpected;
    };
    // A focused push button takes Enter for itself; from any other control here it goes to
    // ID_PB_GO. With the focus on ID_PB_GO both rules name the same button, and it must still post
    // once.
    for (Case c : {Case{ID_EF, ID_PB_GO}, Case{ID_PB_OTHER, ID_PB_OTHER}, Case{ID_PB_GO, ID_PB_GO},
                   Case{ID_B, ID_PB_GO}, Case{ID_SB, ID_PB_GO}, Case{ID_CB, ID_PB_GO}}) {
        dlg.Widget(c.idFocus)->setFocus();
        // The key goes to whichever widget holds the focus, as real input would, because a control
        // may pass its focus to a widget inside it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        std::vector<CTLMSG> a = CtlTakeRecorded();
        // This has to be an ASSERT, since a[0] is read next.
        ASSERT_EQ(a.size(), 1u) << "focus on " << c.idFocus;
        EXPECT_EQ(a[0].msg, static_cast<ULONG>(WM_COMMAND));
        EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(a[0].ul1)), c.idExpected) << "focus on " << c.idFocus;
    }
}

TEST_F(ButtonTest, SetDefaultMovesTheDefaultStyle) {
    EXPECT_EQ(PmQueryDefaultButton(dlg.hwnd), dlg.Item(ID_PB_GO));
    // BM_SETDEFAULT acts on one button at a time, so the old default is cleared before the new one
    // is set. The query and Qt's own isDefault() must then agree.
    dlg.Send(ID_PB_GO, BM_SETDEFAULT, MPFROMSHORT(FALSE));
    dlg.Send(ID_PB_OTHER, BM_SETDEFAULT, MPFROMSHORT(TRUE));
    EXPECT_EQ(PmQueryDefaultButton(dlg.hwnd), dlg.Item(ID_PB_OTHER));
    EXPECT_TRUE(dlg.WidgetAs<QPushButton>(ID_PB_OTHER)->isDefault());
    EXPECT_FALSE(dlg.WidgetAs<QPushButton>(ID_PB_GO)->isDefault());
    EXPECT_EQ(LONGFROMMR(dlg.Send(ID_A, BM_SETDEFAULT, MPFROMSHORT(TRUE))), FALSE)
        << "a radio button is never the default";
}

TEST_F(ButtonTest, MouseClicksKeepOneCheckedPerGroupAndPostNoCommand) {
    EXPECT_EQ(CheckIndex(ID_A), -1);
    EXPECT_EQ(CheckIndex(ID_D), -1);
    Click(ID_B);
    EXPECT_EQ(CheckIndex(ID_A), 1);
    EXPECT_EQ(CheckIndex(ID_C), 1) << "any member answers for the group";
    Click(ID_C);
    EXPECT_EQ(CheckIndex(ID_A), 2) << "the entry field between is not counted";
    EXPECT_EQ(Checked(ID_B), 0);
    Click(ID_C);
    EXPECT_EQ(Checked(ID_C), 1) << "clicking the checked one keeps it checked";
    Click(ID_E);
    EXPECT_EQ(CheckIndex(ID_D), 1);
    EXPECT_EQ(CheckIndex(ID_A), 2) << "the other group is untouched";
    // Other notifications may be recorded for radio clicks; only WM_COMMAND is ruled out.
    for (const CTLMSG& m : CtlTakeRecorded())
        EXPECT_NE(m.msg, static_cast<ULONG>(WM_COMMAND)) << m;
}

TEST_F(ButtonTest, KeyboardMovesAndChecksWithinTheGroup) {
    struct Case {
        USHORT idFrom;
        Qt::Key key;
        USHORT idTo;
        SHORT iIndex;
    };
    // Each case starts where the one before ended, so the checked button and the focus move
    // together. Right from ID_B must pass over the entry field to reach ID_C, index 2.
    const Case cases[] = {
        {ID_A, Qt::Key_Down, ID_B, 1}, {ID_B, Qt::Key_Right, ID_C, 2},
        {ID_C, Qt::Key_Down, ID_A, 0}, // wraps within the group, not into D
        {ID_A, Qt::Key_Up, ID_C, 2},   // and backwards
        {ID_C, Qt::Key_Left, ID_B, 1},
    };
    for (const Case& c : cases) {
        dlg.Widget(c.idFrom)->setFocus();
        QTest::keyClick(dlg.Widget(c.idFrom), c.key);
        EXPECT_TRUE(dlg.Widget(c.idTo)->hasFocus()) << c.idFrom << " -> " << c.idTo;
        EXPECT_EQ(CheckIndex(ID_A), c.iIndex) << c.idFrom << " -> " << c.idTo;
    }
    // The wrap from ID_C to ID_A must have left the second group alone.
    EXPECT_EQ(CheckIndex(ID_D), -1);
    dlg.Widget(ID_E)->setFocus();
    QTest::keyClick(dlg.Widget(ID_E), Qt::Key_Space);
    EXPECT_EQ(CheckIndex(ID_D), 1);
}

TEST_F(ButtonTest, SetCheckMakesTheOnlyCheckedRadioOfItsGroup) {
    Click(ID_C);
    Click(ID_D);
    EXPECT_EQ(SHORT1FROMMR(dlg.Send(ID_A, BM_SETCHECK, MPFROMSHORT(1))), 0) << "state before";
    EXPECT_EQ(CheckIndex(ID_A), 0);
    EXPECT_EQ(Checked(ID_C), 0);
    EXPECT_EQ(Checked(ID_D), 1) << "other group";
    // The reply is the state before the message, now 1 because the first BM_SETCHECK checked it.
    EXPECT_EQ(SHORT1FROMMR(dlg.Send(ID_A, BM_SETCHECK, MPFROMSHORT(1))), 1);
    // A message can leave the group with nothing checked, which a click on the checked button
    // cannot.
    dlg.Send(ID_A, BM_SETCHECK, MPFROMSHORT(0));
    EXPECT_EQ(CheckIndex(ID_A), -1);
    // The record also covers the two clicks at the start, so those must have left nothing in it
    // either.
    EXPECT_TRUE(CtlTakeRecorded().empty()) << "BM_SETCHECK notifies nobody";
}

TEST_F(ButtonTest, TextsKeepTheirMnemonicMarks) {
    char sz[32];
    WinQueryWindowText(dlg.Item(ID_PB_GO), sizeof sz, sz);
    EXPECT_STREQ(sz, "~Go");
    EXPECT_EQ(dlg.WidgetAs<QPushButton>(ID_PB_GO)->text(), "&Go");
    // The window text marks a mnemonic with a tilde and Qt with an ampersand. A literal ampersand
    // has to be doubled for Qt, and reading the text back must undo both changes.
    WinSetWindowText(dlg.Item(ID_B), "Fish & ~Chips");
    EXPECT_EQ(dlg.WidgetAs<QRadioButton>(ID_B)->text(), "Fish && &Chips");
    WinQueryWindowText(dlg.Item(ID_B), sizeof sz, sz);
    EXPECT_STREQ(sz, "Fish & ~Chips");
}

} // namespace

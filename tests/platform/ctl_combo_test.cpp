// Drop-down list combo boxes: items, selection by message and by key, LIT_NONE.
#include "ctl_dialog_fixture.h"

#include <QComboBox>

#include <string>

namespace {

// ID_CB is filled with the months in SetUp, while ID_CB2 stays empty to show how a list without
// items answers.
enum : USHORT { ID_CB = 41, ID_CB2 };

// Indexes start at zero, so month m is item m - 1 and a month 13 asks for item 12, one past the
// last.
const char* const aMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

class ComboTest : public ::testing::Test {
  protected:
    ComboTest()
        : dlg({
              // As the start date dialog's month list: its height includes the list.
              CtlItem(WC_COMBOBOX, ID_CB, "", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP, 8, 3, 58,
                      47),
              CtlItem(WC_COMBOBOX, ID_CB2, "", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP, 80, 3, 58,
                      47),
          }) {}
    // Each insertion at LIT_END must reply with the index the item received, which proves the
    // order as the list grows: "Jan" gives 0 and "Dec" gives 11.
    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        ASSERT_TRUE(dlg.Activate());
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(static_cast<SHORT>(SHORT1FROMMR(dlg.Send(
                          ID_CB, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(aMonth[i])))),
                      i);
    }
    // The cast back to SHORT is needed because LIT_NONE is negative and would not match the
    // unsigned word taken from the reply.
    SHORT Selection(USHORT id = ID_CB) {
        return static_cast<SHORT>(
            SHORT1FROMMR(dlg.Send(id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST))));
    }

    CtlDialog dlg;
};

TEST_F(ComboTest, ItemsInOrderAndNothingSelectedUntilAsked) {
    EXPECT_EQ(SHORT1FROMMR(dlg.Send(ID_CB, LM_QUERYITEMCOUNT)), 12);
    EXPECT_EQ(Selection(), LIT_NONE) << "inserting selects nothing";
    // The buffer size travels in the high word beside the item index. The reply is the length
    // copied without the terminator, so "Dec" gives 3.
    char sz[8];
    EXPECT_EQ(
        SHORT1FROMMR(dlg.Send(ID_CB, LM_QUERYITEMTEXT, MPFROM2SHORT(11, sizeof sz), MPFROMP(sz))),
        3);
    EXPECT_STREQ(sz, "Dec");
    // A buffer of 3 leaves room for two characters and the terminator: "Apr" becomes "Ap" and the
    // reply is 2.
    EXPECT_EQ(dlg.Send(ID_CB, LM_QUERYITEMTEXT, MPFROM2SHORT(3, 3), MPFROMP(sz)), MRFROMSHORT(2));
    EXPECT_STREQ(sz, "Ap") << "cut to the buffer, terminated";
    // An item put in front moves the others on.
    EXPECT_EQ(SHORT1FROMMR(dlg.Send(ID_CB, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("Pre"))), 0);
    EXPECT_EQ(dlg.WidgetAs<QComboBox>(ID_CB)->itemText(1), "Jan");
}

TEST_F(ComboTest, SelectItemAndQuerySelection) {
    struct Case {
        SHORT iSelect;
        BOOL fResult;
        SHORT iAfter;
    };
    // The order matters: the two refused cases expect 0 because the second case left item 0
    // selected.
    const Case cases[] = {
        {11, TRUE, 11},
        {0, TRUE, 0},
        {12, FALSE, 0}, // no such item: refused, selection unchanged
        {-5, FALSE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            LONGFROMMR(dlg.Send(ID_CB, LM_SELECTITEM, MPFROMSHORT(c.iSelect), MPFROMSHORT(TRUE))),
            c.fResult)
            << c.iSelect;
        EXPECT_EQ(Selection(), c.iAfter) << c.iSelect;
    }
    char sz[8];
    dlg.Send(ID_CB, LM_SELECTITEM, MPFROMSHORT(11), MPFROMSHORT(TRUE));
    // The window text of a drop-down list is the text of its selected item.
    WinQueryDlgItemText(dlg.hwnd, ID_CB, sizeof sz, sz);
    EXPECT_STREQ(sz, "Dec");
    // Selecting LIT_NONE clears the selection, even with the select flag at FALSE.
    dlg.Send(ID_CB, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
    EXPECT_EQ(Selection(), LIT_NONE);
}

TEST_F(ComboTest, MonthThirteenSelectsNothingAndTheUserCanStillChoose) {
    // A start month outside 1..12 gives an index that is no item.
    dlg.Send(ID_CB, LM_SELECTITEM, MPFROMSHORT(12), MPFROMSHORT(TRUE));
    EXPECT_EQ(Selection(), LIT_NONE);
    QComboBox* pcb = dlg.WidgetAs<QComboBox>(ID_CB);
    pcb->setFocus();
    QTest::keyClick(pcb, Qt::Key_Down);
    EXPECT_EQ(Selection(), 0) << "Down from no selection picks the first item";
    QTest::keyClick(pcb, Qt::Key_Down);
    EXPECT_EQ(Selection(), 1);
}

TEST_F(ComboTest, DeleteAllEmptiesTheList) {
    // An item is selected first so that LM_DELETEALL has a selection to drop as well as items.
    dlg.Send(ID_CB, LM_SELECTITEM, MPFROMSHORT(3), MPFROMSHORT(TRUE));
    dlg.Send(ID_CB, LM_DELETEALL);
    EXPECT_EQ(SHORT1FROMMR(dlg.Send(ID_CB, LM_QUERYITEMCOUNT)), 0);
    EXPECT_EQ(Selection(), LIT_NONE);
    EXPECT_EQ(Selection(ID_CB2), LIT_NONE) << "an empty list";
}

TEST_F(ComboTest, FieldTakesTheTopOfTheWindowAtItsNaturalHeight) {
    // These are two widgets: the item's window, as tall as the dialog template says, and the
    // QComboBox inside it. The field keeps its own height, and the rest of the window is the room
    // the template reserved for the list.
    QWidget* pw = dlg.Widget(ID_CB);
    QComboBox* pcb = dlg.WidgetAs<QComboBox>(ID_CB);
    ASSERT_NE(pcb, pw) << "the window is taller than the field";
    EXPECT_EQ(pcb->geometry().top(), 0);
    EXPECT_EQ(pcb->width(), pw->width());
    EXPECT_LT(pcb->height(), pw->height());
    // Looking up the inner field must lead to the item's handle, or events arriving at the
    // QComboBox could not be traced to the control.
    EXPECT_EQ(PmHwndFromWidget(pcb), dlg.Item(ID_CB));
}

} // namespace

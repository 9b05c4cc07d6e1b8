// Dialogs: WM_INITDLG before showing, the modal loop and its results, the dialog manager's
// keys and the title bar's Close, dialog units, tab order, texts and window relations.
#include "win_test_util.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>

#include <cstring>

namespace {

// Drives dialogs through the window calls and through simulated Qt key presses, then checks
// results, messages, focus and geometry. Dialog procedures have no argument for test data, so some
// cases pass it through globals, which must be set before the dialog is created because WM_INITDLG
// arrives during creation. Tests that need to look inside the modal loop queue a zero-delay timer
// first, since WinProcessDlg does not return until the dialog is dismissed. Where messages matter,
// a recorder is attached after the setup, so that it holds only what the tested action caused.
struct InitSeen {
    bool fSeen = false;
    bool fVisible = true;
    PVOID pCreate = nullptr;
    HWND hwndFocusOffered = nullptr;
};
InitSeen g_init;

MRESULT InitRecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        g_init.fSeen = true;
        g_init.fVisible = PmWidgetFromHwnd(hwnd)->isVisible();
        g_init.pCreate = PVOIDFROMMP(mp2);
        g_init.hwndFocusOffered = HWNDFROMMP(mp1);
        // FALSE leaves the initial focus to the dialog manager.
        return MRFROMLONG(FALSE);
    }
    return KeepOpenDlgProc(hwnd, msg, mp1, mp2);
}

// The parameter is the visibility flag added to the template's style, either 0 or WS_VISIBLE.
class WinDialogShow : public ::testing::TestWithParam<ULONG> {};

// WM_INITDLG comes while the dialog is still hidden, whatever the template says, with the
// creation parameters; a WS_VISIBLE template is shown by WinLoadDlg, another by WinProcessDlg.
TEST_P(WinDialogShow, InitDlgComesBeforeTheDialogIsShown) {
    const ULONG flVisible = GetParam();
    int iParams = 5;
    // The record is shared by both parameter runs, so it is cleared before the dialog is built.
    // Its fVisible starts out true, so the hidden check cannot pass unless the message really
    // came.
    g_init = InitSeen();
    TestDialog dlg(TestTemplate({Item(WC_STATIC, 9, SS_TEXT, 5, 60, 50, 10, "label"),
                                 Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 5, 40, 50, 10)},
                                FS_DLGBORDER | flVisible),
                   InitRecordingDlgProc, HWND_DESKTOP, &iParams);
    ASSERT_NE(dlg.hwnd, nullptr);
    EXPECT_TRUE(g_init.fSeen);
    EXPECT_FALSE(g_init.fVisible);
    EXPECT_EQ(g_init.pCreate, &iParams);
    EXPECT_EQ(g_init.hwndFocusOffered, dlg.Item(10)); // the first tab stop
    // Loading alone shows the dialog only for the WS_VISIBLE template; the other stays hidden
    // until the modal loop starts.
    EXPECT_EQ(dlg.Widget()->isVisible(), flVisible != 0);

    bool fVisibleInLoop = false;
    // Queued now but run only inside the loop below. It dismisses the dialog with 33, which must
    // come back as the result of WinProcessDlg.
    QTimer::singleShot(0, [&] {
        fVisibleInLoop = dlg.Widget()->isVisible();
        WinDismissDlg(dlg.hwnd, 33);
    });
    EXPECT_EQ(WinProcessDlg(dlg.hwnd), 33u);
    EXPECT_TRUE(fVisibleInLoop);
    EXPECT_FALSE(dlg.Widget()->isVisible()); // dismissed: hidden, not destroyed
    EXPECT_TRUE(WinIsWindow(TestHab(), dlg.hwnd));
}

INSTANTIATE_TEST_SUITE_P(Templates, WinDialogShow, ::testing::Values(0u, WS_VISIBLE));

// ---- WinDlgBox and WinDefDlgProc ---------------------------------------------------------

const DLGITEM g_aDlgBoxItems[] = {
    {WC_BUTTON, DID_OK, "OK", BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE, 10, 10, 40, 14,
     nullptr, nullptr},
};
const DLGTEMPLATE g_dlgBox = {
    701, "Box", FCF_TITLEBAR | FCF_SYSMENU, FS_DLGBORDER, 30, 30, 100, 60, nullptr, g_aDlgBoxItems,
    1};
const PMRESOURCE g_aRes[] = {{RT_DIALOG, 701, &g_dlgBox}, {RT_STRING, 5001, "Mortgage"}};

// One message to post to a fresh dialog, with its first parameter and the result WinDlgBox should
// then return.
struct DefCase {
    const char* pszName;
    ULONG msg;
    ULONG ulMp1;
    ULONG ulExpected;
};

DefCase g_defCase;

MRESULT PostAtInitDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        // Posted rather than sent, so the message is not handled in the middle of initialisation
        // but later, when the dialog's loop fetches it.
        WinPostMsg(hwnd, g_defCase.msg, MPFROMLONG(g_defCase.ulMp1), MPVOID);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class WinDefDlg : public ::testing::TestWithParam<DefCase> {};

// WinDefDlgProc ends the dialog: a command with its id, WM_CLOSE with DID_CANCEL.
TEST_P(WinDefDlg, EndsTheDialogWithTheRightResult) {
    TestHab();
    WinSetModuleResources(g_aRes, 2);
    // Must be set before WinDlgBox, whose WM_INITDLG reads it in PostAtInitDlgProc.
    g_defCase = GetParam();
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, PostAtInitDlgProc, NULLHANDLE, 701, nullptr),
              g_defCase.ulExpected);
    // Takes the table away again so that later tests do not find its dialog and string.
    WinSetModuleResources(nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WinDefDlg,
                         ::testing::Values(DefCase{"command", WM_COMMAND, 77, 77},
                                           DefCase{"ok", WM_COMMAND, DID_OK, DID_OK},
                                           DefCase{"close", WM_CLOSE, 0, DID_CANCEL}),
                         [](const auto& p) { return std::string(p.param.pszName); });

TEST(WinDlgBoxErrors, MissingTemplateOrClassGivesAnError) {
    TestHab();
    WinSetModuleResources(g_aRes, 2);
    // The table holds dialog 701 only, so 702 cannot be found and the call returns DID_ERROR
    // instead of running a dialog.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, 702, nullptr),
              static_cast<ULONG>(DID_ERROR));
    WinSetModuleResources(nullptr, 0);
    // An item whose window class is unknown makes the whole load fail, not just that one control.
    TestTemplate t({Item("NoSuchClass", 5, 0, 1, 1, 10, 10)});
    EXPECT_EQ(PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, &t.tmpl, nullptr),
              nullptr);
}

// ---- Keys and the title bar ---------------------------------------------------------------

enum Focus { FOCUS_ENTRY, FOCUS_BUTTON2 };
struct KeyCase {
    const char* pszName;
    bool fDefaultButton; // the dialog has a BS_DEFAULT push button (id 1)
    Focus focus;
    Qt::Key key;
    LONG lCommand; // the WM_COMMAND id expected, -1 for none
};

class WinDialogKeys : public ::testing::TestWithParam<KeyCase> {};

// Enter on a focused push button gives that button's own id, here 2000, even when another button
// is the default. Enter in the entry field gives the default button's id, or no command if there
// is none. Esc gives DID_CANCEL although the template has no button with that id.
TEST_P(WinDialogKeys, EnterAndEscBecomeCommands) {
    const KeyCase c = GetParam();
    TestDialog dlg(TestTemplate({
        Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 5, 60, 60, 10),
        Item(WC_BUTTON, DID_OK, BS_PUSHBUTTON | WS_TABSTOP | (c.fDefaultButton ? BS_DEFAULT : 0), 5,
             5, 40, 14, "OK"),
        Item(WC_BUTTON, 2000, BS_PUSHBUTTON | WS_TABSTOP, 50, 5, 40, 14, "Other"),
    }));
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    WinSetFocus(HWND_DESKTOP, dlg.Item(c.focus == FOCUS_ENTRY ? 10 : 2000));
    MsgRecorder rec;
    // Watching starts only after activation and the focus change, so their messages are not in the
    // record.
    rec.Watch(dlg.hwnd);
    // The key goes to the focused control, not to the dialog, so this also covers the way from the
    // control to the dialog's key handling.
    QTest::keyClick(QApplication::focusWidget(), c.key);
    Pump();
    if (c.lCommand < 0) {
        EXPECT_TRUE(rec.Only(WM_COMMAND).empty());
    } else {
        EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_COMMAND, static_cast<ULONG>(c.lCommand)}}));
    }
    EXPECT_TRUE(rec.Only(WM_CLOSE).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinDialogKeys,
    ::testing::Values(KeyCase{"EnterInFieldDefault", true, FOCUS_ENTRY, Qt::Key_Return, DID_OK},
                      KeyCase{"KeypadEnterInField", true, FOCUS_ENTRY, Qt::Key_Enter, DID_OK},
                      KeyCase{"EnterOnFocusedButton", true, FOCUS_BUTTON2, Qt::Key_Return, 2000},
                      KeyCase{"EnterNoDefault", false, FOCUS_ENTRY, Qt::Key_Return, -1},
                      KeyCase{"EscInField", true, FOCUS_ENTRY, Qt::Key_Escape, DID_CANCEL},
                      KeyCase{"EscOnButton", false, FOCUS_BUTTON2, Qt::Key_Escape, DID_CANCEL}),
    [](const auto& p) { return std::string(p.param.pszName); });

TEST(WinDialogKeys2, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    TestDialog dlg(TestTemplate({
        Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 5, 60, 60, 10),
        Item(WC_BUTTON, 111, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP, 5, 5, 40, 14, "Go"),
    }));
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    WinSetFocus(HWND_DESKTOP, dlg.Item(10));
    WinEnableWindow(dlg.Item(111), FALSE);
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_TRUE(rec.Only(WM_COMMAND).empty());
    // The same key is pressed again with the button enabled. This shows that the silence before
    // came from the disabled state and not from a key that went astray.
    WinEnableWindow(dlg.Item(111), TRUE);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_COMMAND, 111}}));
}

class WinDialogClose : public ::testing::TestWithParam<bool> {};

// The title bar's Close: Cancel where there is a Cancel button, else WM_CLOSE; the window is
// not closed by it.
TEST_P(WinDialogClose, TitleBarCloseIsCancelOrClose) {
    const bool fCancelButton = GetParam();
    std::vector<DLGITEM> items = {Item(WC_BUTTON, DID_OK, BS_PUSHBUTTON, 5, 5, 40, 14, "OK")};
    if (fCancelButton) {
        items.push_back(Item(WC_BUTTON, DID_CANCEL, BS_PUSHBUTTON, 50, 5, 40, 14, "Cancel"));
    }
    TestDialog dlg{TestTemplate(items)};
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    // In Qt, close() returns false when the widget refuses the close event, so false here means
    // that the request was turned into a message and the window stayed.
    EXPECT_FALSE(dlg.Widget()->close()); // as the window manager's Close does
    Pump();
    if (fCancelButton) {
        EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_COMMAND, DID_CANCEL}}));
        EXPECT_TRUE(rec.Only(WM_CLOSE).empty());
    } else {
        EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_CLOSE}}));
        EXPECT_TRUE(rec.Only(WM_COMMAND).empty());
    }
    EXPECT_TRUE(dlg.Widget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCancel, WinDialogClose, ::testing::Bool());

// ---- Layout of the template: dialog units, tab order, initial focus -----------------------

TEST(WinDialogTemplate, PositionsAreDialogUnitsOfTheDialogFont) {
    // Runs with the default font and two named ones of different size, so that a fixed scale could
    // not satisfy all three.
    for (PCSZ pszFont : {static_cast<PCSZ>(nullptr), static_cast<PCSZ>("12.Tms Rmn"),
                         static_cast<PCSZ>("18.Helv")}) {
        TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 8, 16, 40, 24)}, FS_DLGBORDER,
                                    FCF_TITLEBAR | FCF_SYSMENU, pszFont));
        ASSERT_NE(dlg.hwnd, nullptr);
        QFontMetrics fm(dlg.Widget()->font());
        const LONG cxChar = fm.averageCharWidth();
        const LONG cyChar = fm.height();
        SWP swpDlg, swpCtl;
        ASSERT_TRUE(WinQueryWindowPos(dlg.hwnd, &swpDlg));
        ASSERT_TRUE(WinQueryWindowPos(dlg.Item(10), &swpCtl));
        // A horizontal unit is a quarter of the font's average character width and a vertical one
        // an eighth of its height, in whole-number division. With a width of 7, x is 20 * 7 / 4 =
        // 35; with a height of 15, y is 20 * 15 / 8 = 37, the half being dropped. Multiplying
        // before dividing matters, as 7 / 4 alone would already be cut to 1.
        EXPECT_EQ(swpDlg.x, 20 * cxChar / 4) << (pszFont ? pszFont : "default");
        EXPECT_EQ(swpDlg.y, 20 * cyChar / 8);
        EXPECT_EQ(swpDlg.cx, 160 * cxChar / 4);
        EXPECT_EQ(swpDlg.cy, 100 * cyChar / 8);
        EXPECT_EQ(swpCtl.x, 8 * cxChar / 4);
        EXPECT_EQ(swpCtl.y, 16 * cyChar / 8);
        EXPECT_EQ(swpCtl.cx, 40 * cxChar / 4);
        EXPECT_EQ(swpCtl.cy, 24 * cyChar / 8);
    }
}

TEST(WinDialogTemplate, TabOrderIsTemplateOrderAndFocusStartsAtTheFirstTabStop) {
    // Placed against the template order on purpose: position must not decide the order.
    TestDialog dlg(TestTemplate({
        Item(WC_STATIC, 9, SS_TEXT, 5, 80, 60, 10, "not a tab stop"),
        Item(WC_ENTRYFIELD, 30, WS_TABSTOP, 5, 10, 60, 10),
        Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 5, 60, 60, 10),
        Item(WC_ENTRYFIELD, 20, WS_TABSTOP, 5, 35, 60, 10),
    }));
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    // The static text comes first in the template but is no tab stop, so the focus starts at field
    // 30.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), dlg.Item(30));
    std::vector<HWND> order;
    // Three Tabs from field 30 visit 10 and 20 and then wrap round to 30, so the loop checks the
    // wrap as well as the order.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(WinQueryFocus(HWND_DESKTOP));
    }
    EXPECT_EQ(order, (std::vector<HWND>{dlg.Item(10), dlg.Item(20), dlg.Item(30)}));
}

MRESULT FocusSettingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        // Picks the second field on purpose: the first tab stop is 10, so finding the focus on 20
        // afterwards proves that the default choice did not override it.
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 20));
        return MRFROMLONG(TRUE); // the procedure set the focus itself
    }
    return KeepOpenDlgProc(hwnd, msg, mp1, mp2);
}

TEST(WinDialogTemplate, InitDlgReturningTrueKeepsTheFocusItSet) {
    TestDialog dlg(TestTemplate({Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 5, 60, 60, 10),
                                 Item(WC_ENTRYFIELD, 20, WS_TABSTOP, 5, 35, 60, 10)}),
                   FocusSettingDlgProc);
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), dlg.Item(20));
}

// ---- Modal ownership ----------------------------------------------------------------------

TEST(WinDialogModal, OwnerTakesNoInputWhileTheOwnedDialogRuns) {
    TestDialog owner(TestTemplate({Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 5, 60, 60, 10)}));
    ASSERT_TRUE(ActivateDialog(owner.hwnd));
    TestTemplate t(
        {Item(WC_BUTTON, DID_OK, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP, 5, 5, 40, 14, "OK")});
    HWND hwnd = PmLoadDlgTemplate(HWND_DESKTOP, owner.hwnd, WinDefDlgProc, &t.tmpl, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(WinQueryWindow(hwnd, QW_OWNER), owner.hwnd);
    EXPECT_EQ(WinQueryWindow(hwnd, QW_PARENT), HWND_DESKTOP);
    // Both records start with the value that fails the checks, so the test cannot pass if the
    // timer never runs.
    BOOL fOwnerEnabledInLoop = TRUE;
    QWidget* pwModal = nullptr;
    // The outer call records the state inside the loop, and the inner one, queued from it, then
    // presses Enter on a later turn. The default button turns that key into DID_OK, which ends the
    // loop.
    QTimer::singleShot(0, [&] {
        fOwnerEnabledInLoop = WinIsWindowEnabled(owner.hwnd);
        pwModal = QApplication::activeModalWidget();
        QTimer::singleShot(0, [&] {
            // a key for the owner goes nowhere while the dialog runs; Enter ends the dialog
            QTest::keyClick(PmWidgetFromHwnd(hwnd), Qt::Key_Return);
        });
    });
    EXPECT_EQ(WinProcessDlg(hwnd), static_cast<ULONG>(DID_OK));
    EXPECT_FALSE(fOwnerEnabledInLoop);
    EXPECT_EQ(pwModal, PmWidgetFromHwnd(hwnd));
    EXPECT_TRUE(WinIsWindowEnabled(owner.hwnd));
    // Ending the loop only hides the dialog. It was loaded directly here, so the test has to
    // destroy it itself.
    WinDestroyWindow(hwnd);
    EXPECT_TRUE(QTest::qWaitForWindowActive(owner.Widget()));
}

// ---- Texts, relations, window words -------------------------------------------------------

TEST(WinTexts, QueryCopiesAtMostTheBufferLessOneAndTerminates) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 5, 5, 40, 12, "initial")}));
    char sz[24];
    EXPECT_EQ(WinQueryDlgItemText(dlg.hwnd, 10, sizeof sz, sz), 7u);
    EXPECT_STREQ(sz, "initial");
    ASSERT_TRUE(WinSetDlgItemText(dlg.hwnd, 10, "Principal"));
    // The length given counts the terminating zero. "Principal" has 9 letters, so 10 is the
    // smallest length that holds it all, 9 cuts it to 8 letters, and 1 leaves room for the zero
    // alone.
    struct {
        LONG cch;
        LONG lExpected;
        const char* pszExpected;
    } const cases[] = {
        {16, 9, "Principal"}, {10, 9, "Principal"}, {9, 8, "Principa"}, {4, 3, "Pri"}, {1, 0, ""}};
    for (const auto& c : cases) {
        // Filling with 'x' makes a stray write visible: the byte just after the stated length must
        // still be 'x'. The largest length tried is 16, so that byte lies within the array of 24.
        memset(sz, 'x', sizeof sz);
        EXPECT_EQ(WinQueryWindowText(dlg.Item(10), c.cch, sz), c.lExpected) << c.cch;
        EXPECT_STREQ(sz, c.pszExpected) << c.cch;
        EXPECT_EQ(sz[c.cch], 'x') << "wrote past the buffer of " << c.cch;
    }
    memset(sz, 'x', sizeof sz);
    // With a length of 0 not even the terminator may be written.
    EXPECT_EQ(WinQueryWindowText(dlg.Item(10), 0, sz), 0);
    EXPECT_EQ(sz[0], 'x');
}

TEST(WinTexts, DialogTextIsTheWindowTitleAndSubclassesSeeTheTextMessages) {
    TestDialog dlg(TestTemplate({}));
    EXPECT_EQ(dlg.Widget()->windowTitle(), QStringLiteral("Test dialog"));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    ASSERT_TRUE(WinSetWindowText(dlg.hwnd, "Select Start Date"));
    EXPECT_EQ(dlg.Widget()->windowTitle(), QStringLiteral("Select Start Date"));
    char sz[64];
    EXPECT_EQ(WinQueryWindowText(dlg.hwnd, sizeof sz, sz), 17);
    EXPECT_STREQ(sz, "Select Start Date");
    // Setting and querying the text each reach the window as one message, in that order. This is
    // what lets a subclass see or change the text.
    EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_SETWINDOWPARAMS}, {dlg.hwnd, WM_QUERYWINDOWPARAMS}}));
}

// A text to read back as a number, whether a sign is allowed, and the outcome. The value counts
// only where fOk is TRUE.
struct ShortCase {
    const char* pszText;
    BOOL fSigned;
    BOOL fOk;
    SHORT sValue;
};

TEST(WinTexts, DlgItemShortWritesAndReadsWholeNumbers) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 5, 5, 40, 12)}));
    char sz[16];
    WinSetDlgItemShort(dlg.hwnd, 10, 12, FALSE);
    WinQueryDlgItemText(dlg.hwnd, 10, sizeof sz, sz);
    EXPECT_STREQ(sz, "12");
    // The parameter is unsigned, so -5 travels as 65531, and the signed flag makes it read as -5
    // again.
    WinSetDlgItemShort(dlg.hwnd, 10, static_cast<USHORT>(-5), TRUE);
    WinQueryDlgItemText(dlg.hwnd, 10, sizeof sz, sz);
    EXPECT_STREQ(sz, "-5");
    WinSetDlgItemShort(dlg.hwnd, 10, 65535, FALSE);
    WinQueryDlgItemText(dlg.hwnd, 10, sizeof sz, sz);
    EXPECT_STREQ(sz, "65535");

    // The signed range ends at 32767 and the unsigned one at 65535. An unsigned 65535 is accepted
    // but comes back as -1, because the result is stored in a SHORT with the same 16 bits. Blanks
    // around the number are allowed, while an empty text, trailing letters and a minus sign in
    // unsigned mode are refused.
    const ShortCase cases[] = {
        {"42", FALSE, TRUE, 42},         {" 7 ", TRUE, TRUE, 7},     {"-32768", TRUE, TRUE, -32768},
        {"32768", TRUE, FALSE, 0},       {"65535", FALSE, TRUE, -1}, {"65536", FALSE, FALSE, 0},
        {"-1", FALSE, FALSE, 0},         {"", TRUE, FALSE, 0},       {"12a", TRUE, FALSE, 0},
        {"99999999999", TRUE, FALSE, 0},
    };
    for (const ShortCase& c : cases) {
        WinSetDlgItemText(dlg.hwnd, 10, c.pszText);
        // A marker value that must survive a failed read: the caller's variable is written only on
        // success.
        SHORT s = 1234;
        EXPECT_EQ(WinQueryDlgItemShort(dlg.hwnd, 10, &s, c.fSigned), c.fOk) << c.pszText;
        EXPECT_EQ(s, c.fOk ? c.sValue : 1234) << c.pszText;
    }
}

TEST(WinRelations, IdsOwnersSiblingsAndWindowWords) {
    TestDialog dlg(TestTemplate(
        {Item(TestCtlClass(), 10, 0, 5, 5, 40, 12), Item(TestCtlClass(), 20, 0, 5, 25, 40, 12)}));
    HWND h10 = dlg.Item(10);
    HWND h20 = dlg.Item(20);
    EXPECT_EQ(WinQueryWindowUShort(h20, QWS_ID), 20);
    EXPECT_EQ(WinQueryWindow(h10, QW_OWNER), dlg.hwnd);
    EXPECT_EQ(WinQueryWindow(h10, QW_PARENT), dlg.hwnd);
    // Siblings follow the template order, so the first item is on top and the second comes next
    // after it.
    EXPECT_EQ(WinQueryWindow(h10, QW_NEXT), h20);
    EXPECT_EQ(WinQueryWindow(h20, QW_PREV), h10);
    EXPECT_EQ(WinQueryWindow(dlg.hwnd, QW_TOP), h10);
    EXPECT_EQ(WinQueryWindow(dlg.hwnd, QW_OWNER), HWND_DESKTOP);
    // An id that no child has gives a null handle.
    EXPECT_EQ(WinWindowFromID(dlg.hwnd, 30), nullptr);
    int i = 0;
    // The user word starts out null, so a procedure can tell that nothing has been stored yet.
    EXPECT_EQ(WinQueryWindowPtr(dlg.hwnd, QWL_USER), nullptr);
    EXPECT_TRUE(WinSetWindowPtr(dlg.hwnd, QWL_USER, &i));
    EXPECT_EQ(WinQueryWindowPtr(dlg.hwnd, QWL_USER), &i);
    // An index other than QWL_USER, here 4, is refused rather than stored.
    EXPECT_FALSE(WinSetWindowPtr(dlg.hwnd, 4, &i));
}

TEST(WinRelations, EnableAndShowStates) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 5, 5, 40, 12),
                                 Item(TestCtlClass(), 20, WS_DISABLED, 5, 25, 40, 12)}));
    EXPECT_TRUE(WinIsWindowEnabled(dlg.Item(10)));
    EXPECT_FALSE(WinIsWindowEnabled(dlg.Item(20)));
    EXPECT_FALSE(WinIsWindowVisible(dlg.Item(10))); // its dialog is not shown yet
    WinShowWindow(dlg.hwnd, TRUE);
    EXPECT_TRUE(WinIsWindowVisible(dlg.Item(10)));
    // Hides the control alone while its dialog stays shown, so visibility needs both the control's
    // own state and that of its dialog.
    WinShowWindow(dlg.Item(10), FALSE);
    EXPECT_FALSE(WinIsWindowVisible(dlg.Item(10)));
    WinEnableWindow(dlg.Item(20), TRUE);
    EXPECT_TRUE(WinIsWindowEnabled(dlg.Item(20)));
    // The Qt widget must agree with the window call, as the widget is what really takes the input.
    EXPECT_TRUE(PmWidgetFromHwnd(dlg.Item(20))->isEnabled());
}

} // namespace

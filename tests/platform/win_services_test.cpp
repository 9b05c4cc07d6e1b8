// Resources, presentation parameters and fonts, accelerators, icons and the task list,
// message boxes, and the start-up check for a display.
#include "win_test_util.h"

#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// ---- Strings ------------------------------------------------------------------------------

const char* const aXpm[] = {"4 4 2 1", ". c #000000", "# c #ffffff", "#..#",
                            ".##.",    ".##.",        "#..#"};
// The picture is 4 by 4 pixels in two colours; WinIcons asks for a pixmap of exactly that size.
const ICONRES iconTest = {aXpm, 2, 2};
// Each entry holds flags, key and command. The commands are repeated in the value list of
// WinAccel, so a change here needs the same change there.
const ACCEL aAccel[] = {
    {AF_VIRTUALKEY, VK_F1, 114},
    {AF_VIRTUALKEY, VK_F2, 110},
    {AF_VIRTUALKEY, VK_F3, 1},
    {AF_VIRTUALKEY, VK_F4, 113},
    {AF_VIRTUALKEY, VK_F5, 102},
    {AF_VIRTUALKEY, VK_F6, 103},
    {AF_VIRTUALKEY, VK_F7, 104},
    {AF_VIRTUALKEY, VK_F8, 105},
    {AF_VIRTUALKEY | AF_SHIFT, VK_PRINTSCRN, 112},
};
const ACCELTABLE accelTest = {sizeof aAccel / sizeof aAccel[0], 437, aAccel};
// The table holds pointers to iconTest and accelTest, so these must outlive its use. Ids 4242, 198
// and 101 are left out because tests use them as lookups that must fail.
const PMRESOURCE aRes[] = {
    {RT_STRING, 1000, "Mortgage Calculator"},
    {RT_STRING, 1027, "OS/2 Mortgage Calculator v1.10\r\r"},
    {RT_POINTER, 199, &iconTest},
    {RT_ACCELTABLE, 100, &accelTest},
};

// Installs aRes before each test and takes it away afterwards, so that no test sees resources left
// behind by another.
class WithResources : public ::testing::Test {
  protected:
    void SetUp() override {
        TestHab();
        WinSetModuleResources(aRes, sizeof aRes / sizeof aRes[0]);
    }
    void TearDown() override { WinSetModuleResources(nullptr, 0); }
};

// One call of WinLoadString: cchMax counts the terminator, lExpected does not.
struct LoadCase {
    ULONG id;
    LONG cchMax;
    LONG lExpected;
    const char* pszExpected;
};

using WinLoadStringTest = WithResources;

// The text of id 1000 has 19 characters. A buffer of 20 therefore just holds it with its
// terminator, 19 loses the last letter, 4 leaves "Mor" and 1 leaves room for the terminator alone.
TEST_F(WinLoadStringTest, CopiesAtMostTheBufferLessOneAndTerminates) {
    const LoadCase cases[] = {
        {1000, 32, 19, "Mortgage Calculator"},
        {1000, 20, 19, "Mortgage Calculator"},
        {1000, 19, 18, "Mortgage Calculato"},
        {1000, 4, 3, "Mor"},
        {1000, 1, 0, ""},
        {1027, 64, 32, "OS/2 Mortgage Calculator v1.10\r\r"}, // bare carriage returns kept
        {4242, 16, 0, ""},                                    // unknown id: empty text
    };
    for (const LoadCase& c : cases) {
        char sz[80];
        // The filler makes a missing terminator or a write beyond the buffer size visible.
        memset(sz, 'x', sizeof sz);
        EXPECT_EQ(WinLoadString(TestHab(), NULLHANDLE, c.id, c.cchMax, sz), c.lExpected)
            << c.id << "/" << c.cchMax;
        EXPECT_STREQ(sz, c.pszExpected) << c.id << "/" << c.cchMax;
        // This reads index cchMax, so a new case must keep cchMax below the 80 bytes of sz; the
        // largest now is 64.
        EXPECT_EQ(sz[c.cchMax], 'x') << "wrote past " << c.cchMax;
    }
    // With a size of 0 there is no room even for the terminator, so the old text must stay as it
    // was.
    char sz[4] = "abc";
    EXPECT_EQ(WinLoadString(TestHab(), NULLHANDLE, 1000, 0, sz), 0);
    EXPECT_STREQ(sz, "abc");
}

// ---- Presentation parameters --------------------------------------------------------------

struct FontCase {
    // Point size, a dot, then the face name.
    const char* pszText;
    const char* pszFamily; // what fontconfig gives for it
    int cPoints;
};

// The family is read through QFontInfo, which reports the font Qt really found, so the DejaVu
// fonts must be installed. The point size is read from the QFont itself, which is the size that
// was asked for.
TEST(WinFonts, OldFaceNamesMapToFontconfigFamilies) {
    TestHab();
    const FontCase cases[] = {
        {"12.Tms Rmn", "DejaVu Serif", 12},
        {"18.Tms Rmn", "DejaVu Serif", 18},
        {"10.Helv", "DejaVu Sans", 10},
        {"8.Courier", "DejaVu Sans Mono", 8},
        {"11.DejaVu Sans Mono", "DejaVu Sans Mono", 11},
        // sizes from a damaged profile are held to 144 points
        {"144.Helv", "DejaVu Sans", 144},
        {"145.Helv", "DejaVu Sans", 144},
        {"9999.Helv", "DejaVu Sans", 144},
    };
    for (const FontCase& c : cases) {
        const QFont font = PmFontFromNameSize(c.pszText, QFont());
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.pszFamily)) << c.pszText;
        EXPECT_EQ(font.pointSize(), c.cPoints) << c.pszText;
    }
    // The way back joins size and family and keeps the fontconfig name: 9 points of DejaVu Sans
    // does not turn into "9.Helv".
    QFont f("DejaVu Sans");
    f.setPointSize(9);
    EXPECT_EQ(PmNameSizeFromFont(f), "9.DejaVu Sans");
}

// Item 10 has no font of its own and item 20 has one. The test first checks where each gets its
// font, then gives item 10 its own and checks the message, the widget and the stored value.
TEST(WinPresParam, FontChangeReachesASubclassedControlAndIsInheritedOnQuery) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 4, 4, 40, 12),
                                 Item(TestCtlClass(), 20, 0, 4, 30, 40, 12, "", "18.Helv")},
                                FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU, "12.Tms Rmn"));
    HWND h10 = dlg.Item(10);
    // Returned lengths count the terminator: "12.Tms Rmn" has 10 characters, so 11 is expected.
    char sz[36];
    // inherited from the dialog unless asked not to; the template's own font is kept
    EXPECT_EQ(WinQueryPresParam(h10, PP_FONTNAMESIZE, 0, nullptr, sizeof sz, sz, 0), 11u);
    EXPECT_STREQ(sz, "12.Tms Rmn");
    // A length of 0 shows that the font is not stored with the control but found at the dialog.
    EXPECT_EQ(WinQueryPresParam(h10, PP_FONTNAMESIZE, 0, nullptr, sizeof sz, sz, QPF_NOINHERIT),
              0u);
    WinQueryPresParam(dlg.Item(20), PP_FONTNAMESIZE, 0, nullptr, sizeof sz, sz, 0);
    EXPECT_STREQ(sz, "18.Helv");
    // The inherited font must also reach the Qt widget, not just the answer to a query.
    EXPECT_EQ(QFontInfo(PmWidgetFromHwnd(h10)->font()).family(), QStringLiteral("DejaVu Serif"));

    // Both windows are watched, yet the expected list holds just the message to the control, whose
    // font is the one that changes.
    MsgRecorder rec;
    rec.Watch(h10, "control");
    rec.Watch(dlg.hwnd, "dialog");
    static const char szFont[] = "10.Courier";
    // The size passed includes the terminator, 11 bytes for "10.Courier"; the later query returns
    // the same number.
    ASSERT_TRUE(WinSetPresParam(h10, PP_FONTNAMESIZE, sizeof szFont, const_cast<char*>(szFont)));
    EXPECT_TRUE(rec.Matches({{h10, WM_PRESPARAMCHANGED, PP_FONTNAMESIZE}}));
    EXPECT_EQ(QFontInfo(PmWidgetFromHwnd(h10)->font()).family(),
              QStringLiteral("DejaVu Sans Mono"));
    ULONG ulId = 0;
    // The query that gave 0 before now finds a value, since the control has its own. It also
    // reports through ulId which parameter was found.
    EXPECT_EQ(WinQueryPresParam(h10, PP_FONTNAMESIZE, 0, &ulId, sizeof sz, sz, QPF_NOINHERIT),
              sizeof szFont);
    EXPECT_STREQ(sz, "10.Courier");
    EXPECT_EQ(ulId, static_cast<ULONG>(PP_FONTNAMESIZE));
}

// Here the font changes at the dialog. Item 10 must follow it, while item 20 keeps the Courier
// from its template.
TEST(WinPresParam, DialogFontGoesToControlsWithoutAFontOfTheirOwn) {
    TestDialog dlg(TestTemplate({Item(TestCtlClass(), 10, 0, 4, 4, 40, 12),
                                 Item(TestCtlClass(), 20, 0, 4, 30, 40, 12, "", "8.Courier")}));
    static const char szFont[] = "14.Tms Rmn";
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    WinSetPresParam(dlg.hwnd, PP_FONTNAMESIZE, sizeof szFont, const_cast<char*>(szFont));
    EXPECT_TRUE(rec.Matches({{dlg.hwnd, WM_PRESPARAMCHANGED, PP_FONTNAMESIZE}}));
    const QFont f10 = PmWidgetFromHwnd(dlg.Item(10))->font();
    EXPECT_EQ(QFontInfo(f10).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f10.pointSize(), 14);
    EXPECT_EQ(QFontInfo(PmWidgetFromHwnd(dlg.Item(20))->font()).family(),
              QStringLiteral("DejaVu Sans Mono"));
}

// A font text longer than the caller's buffer still comes back as a terminated text.
TEST(WinPresParam, LongFontTextIsCutAndTerminated) {
    TestDialog dlg(TestTemplate({}));
    // This makes 43 characters, 44 bytes with the terminator, against a buffer of 36.
    const std::string str = "12." + std::string(40, 'F');
    WinSetPresParam(dlg.hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(str.size() + 1),
                    const_cast<char*>(str.c_str()));
    char sz[36];
    memset(sz, 'x', sizeof sz);
    // The result is the number of bytes put into the buffer, 35 characters and the terminator, and
    // not the 44 that the full text would need.
    EXPECT_EQ(WinQueryPresParam(dlg.hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof sz, sz, 0), 36u);
    EXPECT_EQ(std::string(sz), str.substr(0, 35));
}

// ---- Accelerators -------------------------------------------------------------------------

struct AccelCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* pszName;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    LONG lCommand; // -1: no command
};

// The same set-up and tear-down as WithResources, on the base class that carries a parameter.
class WinAccel : public ::testing::TestWithParam<AccelCase> {
  protected:
    void SetUp() override {
        TestHab();
        WinSetModuleResources(aRes, sizeof aRes / sizeof aRes[0]);
    }
    void TearDown() override { WinSetModuleResources(nullptr, 0); }
};

// Attaches the loaded table to the dialog, types one key into its entry field and looks at the
// commands that reach the dialog.
TEST_P(WinAccel, KeysBecomeCommandsFromTheAccelerator) {
    const AccelCase c = GetParam();
    TestDialog dlg(TestTemplate({Item(WC_ENTRYFIELD, 10, WS_TABSTOP, 4, 40, 60, 10)}));
    HACCEL haccel = WinLoadAccelTable(TestHab(), NULLHANDLE, 100);
    ASSERT_NE(haccel, NULLHANDLE);
    ASSERT_TRUE(WinSetAccelTable(TestHab(), haccel, dlg.hwnd));
    // The dialog has to be active first: without an active window QApplication::focusWidget() is
    // null and there is nothing to type into.
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    WinSetFocus(HWND_DESKTOP, dlg.Item(10)); // keys typed into a field still reach the table
    // Recording starts only now, so messages from activation and the focus change stay out of it.
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
    // Delivers what the key press has posted before the record is read.
    Pump();
    // F9 has no entry, and Print has one only together with Shift, so neither may give a command.
    if (c.lCommand < 0) {
        EXPECT_TRUE(rec.Only(WM_COMMAND).empty());
        return;
    }
    // This has to be an ASSERT, because the next check reads the first recorded WM_COMMAND without
    // testing that there is one.
    ASSERT_TRUE(rec.Matches({{dlg.hwnd, WM_COMMAND, static_cast<ULONG>(c.lCommand)}}));
    // The low word of mp2 names the source of a command, which tells a key from a button or a
    // menu.
    EXPECT_EQ(SHORT1FROMMP(rec.Only(WM_COMMAND)[0].mp2), CMDSRC_ACCELERATOR);
}

// The first nine cases mirror aAccel entry by entry; the last two are keys that must do nothing.
// The function at the end names the tests, for example "F1" or "ShiftPrint".
INSTANTIATE_TEST_SUITE_P(
    Keys, WinAccel,
    ::testing::Values(AccelCase{"F1", Qt::Key_F1, Qt::NoModifier, 114},
                      AccelCase{"F2", Qt::Key_F2, Qt::NoModifier, 110},
                      AccelCase{"F3", Qt::Key_F3, Qt::NoModifier, 1},
                      AccelCase{"F4", Qt::Key_F4, Qt::NoModifier, 113},
                      AccelCase{"F5", Qt::Key_F5, Qt::NoModifier, 102},
                      AccelCase{"F6", Qt::Key_F6, Qt::NoModifier, 103},
                      AccelCase{"F7", Qt::Key_F7, Qt::NoModifier, 104},
                      AccelCase{"F8", Qt::Key_F8, Qt::NoModifier, 105},
                      AccelCase{"ShiftPrint", Qt::Key_Print, Qt::ShiftModifier, 112},
                      AccelCase{"PrintAlone", Qt::Key_Print, Qt::NoModifier, -1},
                      AccelCase{"F9", Qt::Key_F9, Qt::NoModifier, -1}),
    [](const auto& p) { return std::string(p.param.pszName); });

// Uses no fixture, so it installs and clears the resources itself.
TEST(WinAccelTable, RemovedTableGivesNoCommands) {
    TestHab();
    WinSetModuleResources(aRes, sizeof aRes / sizeof aRes[0]);
    TestDialog dlg(TestTemplate({}));
    WinSetAccelTable(TestHab(), WinLoadAccelTable(TestHab(), NULLHANDLE, 100), dlg.hwnd);
    // Setting NULLHANDLE takes the table off the window again. F1, which aAccel maps to 114, must
    // then give no command.
    WinSetAccelTable(TestHab(), NULLHANDLE, dlg.hwnd);
    ASSERT_TRUE(ActivateDialog(dlg.hwnd));
    MsgRecorder rec;
    rec.Watch(dlg.hwnd);
    QTest::keyClick(dlg.Widget(), Qt::Key_F1);
    Pump();
    EXPECT_TRUE(rec.Only(WM_COMMAND).empty());
    EXPECT_EQ(WinLoadAccelTable(TestHab(), NULLHANDLE, 101), NULLHANDLE);
    WinSetModuleResources(nullptr, 0);
}

// ---- Icons and the task list --------------------------------------------------------------

using WinIcons = WithResources;

// Icons are compared by cacheKey, which copies of one QIcon share, so equal keys mean that the
// window carries this very icon and not one that merely looks like it.
TEST_F(WinIcons, IconOfTheFrameAndOfTheTaskListEntry) {
    HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 199);
    ASSERT_NE(hptr, NULLHANDLE);
    // Loading the same id twice must give the same handle, and an id that is not in the table
    // gives none.
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 199), hptr);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 198), NULLHANDLE);
    EXPECT_EQ(PmIconFromPointer(hptr).pixmap(4, 4).size(), QSize(4, 4));

    TestDialog dlg(TestTemplate({}));
    // Checked beforehand, so that the match after WM_SETICON can only come from that message.
    EXPECT_TRUE(dlg.Widget()->windowIcon().cacheKey() != PmIconFromPointer(hptr).cacheKey());
    WinSendMsg(dlg.hwnd, WM_SETICON, MPFROMP(reinterpret_cast<void*>(hptr)), MPVOID);
    EXPECT_EQ(dlg.Widget()->windowIcon().cacheKey(), PmIconFromPointer(hptr).cacheKey());

    // A second dialog that never got WM_SETICON, so its icon can only come from the task list
    // entry.
    TestDialog dlg2(TestTemplate({}));
    PID pid = 0;
    // Starts at a value other than the expected 1, so the check shows that the call has filled it
    // in.
    TID tid = 99;
    ASSERT_TRUE(WinQueryWindowProcess(dlg2.hwnd, &pid, &tid));
    EXPECT_EQ(pid, static_cast<PID>(getpid()));
    EXPECT_EQ(tid, 1u);
    // Everything not set below stays zero, so the entry brings no title, and the window must keep
    // the one from its template.
    SWCNTRL swctl = {};
    swctl.hwnd = dlg2.hwnd;
    swctl.hwndIcon = reinterpret_cast<HWND>(hptr);
    swctl.idProcess = pid;
    swctl.uchVisibility = SWL_VISIBLE;
    swctl.fbJump = SWL_JUMPABLE;
    EXPECT_NE(WinAddSwitchEntry(&swctl), NULLHANDLE);
    EXPECT_EQ(dlg2.Widget()->windowIcon().cacheKey(), PmIconFromPointer(hptr).cacheKey());
    EXPECT_EQ(dlg2.Widget()->windowTitle(), QStringLiteral("Test dialog")); // its own title
}

// ---- Message boxes ------------------------------------------------------------------------

struct BoxCase {
    const char* pszName;
    ULONG flStyle;
    QMessageBox::Icon icon;
    int cButtons;
    QMessageBox::StandardButton press; // NoButton: close with Esc
    ULONG ulExpected;
};

class WinMsgBox : public ::testing::TestWithParam<BoxCase> {};

// WinMessageBox does not return until the box is closed. The timer is therefore set up before the
// call and fires in the box's own event loop, where it reads the box and then closes it.
TEST_P(WinMsgBox, ShowsAModalBoxWithTheStylesIconAndButtons) {
    const BoxCase c = GetParam();
    TestDialog owner(TestTemplate({}));
    // The owner is active before the box opens, so the last check can tell whether activation
    // comes back to it.
    ASSERT_TRUE(ActivateDialog(owner.hwnd));
    // The timer function fills these by reference. It runs while WinMessageBox is still on the
    // stack, so they are alive, and they keep the values after the box has gone.
    QString strText, strTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int cButtons = 0;
    QWidget* pwParent = nullptr;
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this function, not the test around it.
        ASSERT_NE(pBox, nullptr);
        strText = pBox->text();
        strTitle = pBox->windowTitle();
        icon = pBox->icon();
        cButtons = static_cast<int>(pBox->buttons().size());
        pwParent = pBox->parentWidget();
        // A box with a single button treats Esc as that button, which is why the ErrorEsc case
        // expects MBID_OK.
        if (c.press == QMessageBox::NoButton) {
            QTest::keyClick(pBox, Qt::Key_Escape);
        } else {
            pBox->button(c.press)->click();
        }
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner.hwnd, "Iterative computation failed!", "Error!", 0,
                            c.flStyle | MB_MOVEABLE),
              c.ulExpected);
    EXPECT_EQ(strText, QStringLiteral("Iterative computation failed!"));
    EXPECT_EQ(strTitle, QStringLiteral("Error!"));
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(cButtons, c.cButtons);
    EXPECT_EQ(pwParent, owner.Widget());
    EXPECT_TRUE(QTest::qWaitForWindowActive(owner.Widget())); // input goes back to the owner
}

// MB_ERROR and MB_ICONHAND must both show the critical icon.
INSTANTIATE_TEST_SUITE_P(
    Styles, WinMsgBox,
    ::testing::Values(BoxCase{"ErrorOk", MB_OK | MB_ERROR, QMessageBox::Critical, 1,
                              QMessageBox::Ok, MBID_OK},
                      BoxCase{"ErrorEsc", MB_OK | MB_ICONHAND, QMessageBox::Critical, 1,
                              QMessageBox::NoButton, MBID_OK},
                      BoxCase{"WarningCancel", MB_OKCANCEL | MB_WARNING, QMessageBox::Warning, 2,
                              QMessageBox::Cancel, MBID_CANCEL},
                      BoxCase{"InfoOk", MB_OK | MB_INFORMATION, QMessageBox::Information, 1,
                              QMessageBox::Ok, MBID_OK},
                      BoxCase{"QuestionNo", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, 2,
                              QMessageBox::No, MBID_NO}),
    [](const auto& p) { return std::string(p.param.pszName); });

// ---- Start-up -----------------------------------------------------------------------------

// Sets environment variables for the scope and restores them afterwards.
class EnvGuard {
  public:
    // A null value removes the variable. Each call adds a record, even for a name that was set
    // before.
    void Set(const char* pszName, const char* pszValue) {
        const char* pszOld = getenv(pszName);
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer from getenv.
        m_saved.push_back(
            {pszName, pszOld ? std::string(pszOld) : std::string(), pszOld != nullptr});
        if (pszValue) {
            setenv(pszName, pszValue, 1);
        } else {
            unsetenv(pszName);
        }
    }
    // Goes from the newest record to the oldest, so a name set twice ends at its first value. If
    // DISPLAY was removed and then set, it is first removed again and then given what it had
    // before the guard.
    ~EnvGuard() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->fSet) {
                setenv(it->strName.c_str(), it->strValue.c_str(), 1);
            } else {
                unsetenv(it->strName.c_str());
            }
        }
    }

  private:
    struct Saved {
        std::string strName;
        std::string strValue;
        // Tells a variable that did not exist from one that was empty; strValue is empty for both.
        bool fSet;
    };
    std::vector<Saved> m_saved;
};

// Qt aborts the process when it cannot reach its display, so start-up must know beforehand.
TEST(WinStartup, DisplayIsLookedForBeforeQtIsStarted) {
    // An X display number nobody serves, and one we serve ourselves for the test.
    int nFree = -1;
    // Takes the first number from 240 to 299 that has no socket file; nFree stays -1 if all are
    // taken.
    for (int n = 240; n < 300 && nFree < 0; ++n) {
        std::string strPath = "/tmp/.X11-unix/X" + std::to_string(n);
        if (access(strPath.c_str(), F_OK) != 0) {
            nFree = n;
        }
    }
    ASSERT_GE(nFree, 0);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
    std::string strDead = ":";
    // For number 240 the result is ":240.0", display 240 and its screen 0.
    strDead += std::to_string(nFree);
    strDead += ".0";
    {
        // The guard has its own block, so the environment is restored before the second half sets
        // it anew.
        EnvGuard env;
        env.Set("QT_QPA_PLATFORM", nullptr);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("DISPLAY", nullptr);
        EXPECT_FALSE(PmDisplayAvailable());
        // A display that is named but not served must count as missing.
        env.Set("DISPLAY", strDead.c_str());
        EXPECT_FALSE(PmDisplayAvailable());
        // Naming the xcb platform does not replace the check, as it still needs the X server.
        env.Set("QT_QPA_PLATFORM", "xcb");
        EXPECT_FALSE(PmDisplayAvailable());
        // The offscreen platform needs no display, so the dead DISPLAY no longer matters.
        env.Set("QT_QPA_PLATFORM", "offscreen");
        EXPECT_TRUE(PmDisplayAvailable());
        env.Set("QT_QPA_PLATFORM", "wayland");
        // An absolute path in WAYLAND_DISPLAY is itself the socket's path, and there is nothing at
        // this one.
        env.Set("WAYLAND_DISPLAY", "/nonexistent/wayland-77");
        EXPECT_FALSE(PmDisplayAvailable());
    }
    // A listening socket where the X server of that display would be.
    mkdir("/tmp/.X11-unix", 01777);
    const std::string strPath = "/tmp/.X11-unix/X" + std::to_string(nFree);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // The structure is zeroed and the last byte is left alone, so the path stays terminated.
    strncpy(addr.sun_path, strPath.c_str(), sizeof addr.sun_path - 1);
    // Also covers a directory that could not be made above, since bind then fails. Once listen has
    // succeeded, a client can connect without anyone calling accept.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1) != 0) {
        close(fd);
        GTEST_SKIP() << "cannot serve a display socket here";
    }
    {
        // DISPLAY has the same value that failed above; the listening socket is what makes the
        // difference.
        EnvGuard env;
        env.Set("QT_QPA_PLATFORM", nullptr);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("DISPLAY", strDead.c_str());
        EXPECT_TRUE(PmDisplayAvailable());
    }
    close(fd);
    // Closing the socket leaves its file behind, and the search above would then pass over this
    // number in the next run.
    unlink(strPath.c_str());
}

// The QCoreApplication pointer must be the same before, during and after the anchor block's life:
// WinInitialize makes no second application and WinTerminate does not delete the running one.
TEST(WinStartup, InitializeAdoptsTheRunningApplicationAndQueuesNest) {
    QCoreApplication* pApp = QCoreApplication::instance();
    HAB hab = WinInitialize(0);
    ASSERT_NE(hab, NULLHANDLE);
    EXPECT_EQ(QCoreApplication::instance(), pApp);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, NULLHANDLE);
    // A handle that was not given out is refused, and the queue itself stays intact, as the next
    // call shows.
    EXPECT_FALSE(WinDestroyMsgQueue(hmq + 1));
    EXPECT_TRUE(WinDestroyMsgQueue(hmq));
    EXPECT_TRUE(WinTerminate(hab));
    EXPECT_EQ(QCoreApplication::instance(), pApp);
    // Null handles are refused with a failure result.
    EXPECT_FALSE(WinTerminate(NULLHANDLE));
    EXPECT_EQ(WinCreateMsgQueue(NULLHANDLE, 0), NULLHANDLE);
}

} // namespace

// The container window: the CM_ messages as the schedule table sends them, the Home key, the
// font menu, and a walk of the rows from another thread.
#include "platform/ctl_container_view.h"
#include "ctl_dialog_fixture.h"

#include <QFontDialog>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives a container control in a real dialog through window messages, and checks the replies as
// well as the Qt view behind the handle. The fixture's helpers have an order: SetUpColumns puts in
// the columns, ReplaceRows refills the table and presses Home, and Walk reads the record pointers
// back. Later tests steer the popup menu with timers, query rows from a second thread, and add
// menu entries through static functions of the view class, which are cleared again after each of
// those tests.
enum : USHORT { ID_CNR = 71 };

// A row as the program's schedule has it: texts, and pointers the columns read through.
struct ROWREC {
    // Has to stay the first member, because record pointers from the container are cast straight
    // to ROWREC.
    MINIRECORDCORE core;
    CHAR szDate[12];
    // The date column is given the offset of this pointer, not of szDate, so it must be set to the
    // text in each record.
    PSZ pszDate;
    CHAR szAmount[4][32];
    PSZ apszAmount[4];
};
// CM_ALLOCRECORD takes the bytes wanted beyond MINIRECORDCORE, not the full record size.
constexpr ULONG kExtra = sizeof(ROWREC) - sizeof(MINIRECORDCORE);

char aszTitle[5][16] = {"Date", "Principal", "Interest", "Rem. Principal", "Total Interest"};

class ContainerTest : public ::testing::Test {
  protected:
    ContainerTest()
        : dlg({CtlItem(WC_CONTAINER, ID_CNR, "", CCS_SINGLESEL | CCS_MINIRECORDCORE | WS_TABSTOP, 0,
                       0, 353, 218)},
              353, 251) {}

    void SetUp() override {
        ASSERT_NE(dlg.hwnd, nullptr);
        hwndCnr = dlg.Item(ID_CNR);
        ASSERT_NE(hwndCnr, nullptr);
    }

    CnrView* View() { return dlg.WidgetAs<CnrView>(ID_CNR); }
    MRESULT Send(ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID) {
        return WinSendMsg(hwndCnr, msg, mp1, mp2);
    }

    // The five columns and the details view with titles, the way the main dialog sets them up.
    void SetUpColumns() {
        auto* pfi = static_cast<PFIELDINFO>(
            PVOIDFROMMR(Send(CM_ALLOCDETAILFIELDINFO, MPFROMLONG(5), MPVOID)));
        ASSERT_NE(pfi, nullptr);
        PFIELDINFO p = pfi;
        // The columns come as a linked chain, so after the fifth pass p is null if exactly the
        // requested number was allocated.
        for (int i = 0; i < 5; ++i, p = p->pNextFieldInfo) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->cb, sizeof(FIELDINFO));
            p->flData = CFA_STRING | CFA_HORZSEPARATOR | CFA_FIREADONLY |
                        (i == 0 ? CFA_SEPARATOR : CFA_RIGHT);
            p->flTitle = CFA_FITITLEREADONLY;
            p->pTitleData = aszTitle[i];
            // For i = 3 this is the start of apszAmount plus 2 * sizeof(PSZ), which is the pointer
            // apszAmount[2].
            p->offStruct =
                i == 0 ? offsetof(ROWREC, pszDate)
                       : static_cast<ULONG>(offsetof(ROWREC, apszAmount) + (i - 1) * sizeof(PSZ));
        }
        EXPECT_EQ(p, nullptr) << "exactly five";
        FIELDINFOINSERT fii{};
        fii.cb = sizeof fii;
        fii.pFieldInfoOrder = static_cast<PFIELDINFO>(CMA_ORDER_FIRST);
        fii.fInvalidateFieldInfo = TRUE;
        fii.cFieldInfoInsert = 5;
        EXPECT_EQ(LONGFROMMR(Send(CM_INSERTDETAILFIELDINFO, MPFROMP(pfi), MPFROMP(&fii))), 5u);

        CNRINFO ci{};
        EXPECT_EQ(LONGFROMMR(Send(CM_QUERYCNRINFO, MPFROMP(&ci), MPFROMLONG(sizeof ci))),
                  sizeof ci);
        ci.cb = sizeof ci;
        // Filled in while CMA_PFIELDINFOLAST is absent from the flags sent below, so the container
        // has to ignore it; a later test reads the field back as null.
        ci.pFieldInfoLast = pfi;
        ci.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
        ci.xVertSplitbar = 0;
        Send(CM_SETCNRINFO, MPFROMP(&ci), MPFROMLONG(CMA_PFIELDINFOOBJECT | CMA_FLWINDOWATTR));
    }

    // Removes every row and inserts c new ones, as each successful computation does. Returns
    // the chain as allocated.
    std::vector<PMINIRECORDCORE> ReplaceRows(int c, int iTag = 0) {
        // A count of 0 means the whole table, and CMA_FREE also releases the memory, so pointers
        // from an earlier ReplaceRows must not be dereferenced after this.
        Send(CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
        auto* p = static_cast<PMINIRECORDCORE>(
            PVOIDFROMMR(Send(CM_ALLOCRECORD, MPFROMLONG(kExtra), MPFROMSHORT(c))));
        std::vector<PMINIRECORDCORE> a;
        for (PMINIRECORDCORE q = p; q; q = q->preccNextRecord) {
            auto* r = reinterpret_cast<ROWREC*>(q);
            const int i = static_cast<int>(a.size());
            r->core.cb = sizeof(ROWREC);
            std::snprintf(r->szDate, sizeof r->szDate, "D%d-%d", iTag, i);
            r->pszDate = r->szDate;
            for (int k = 0; k < 4; ++k) {
                // Texts follow from row and column: row 359 with k = 3 gives 359 * 4 and "03",
                // hence the "1436.03" expected in the last column.
                std::snprintf(r->szAmount[k], sizeof r->szAmount[k], "%d.%02d", i * (k + 1), k);
                r->apszAmount[k] = r->szAmount[k];
            }
            a.push_back(q);
        }
        // With c = 0 the allocation gives null, so the table stays empty and neither the insert
        // nor the Home key is sent.
        if (!p)
            return a;
        RECORDINSERT ri{};
        ri.cb = sizeof ri;
        ri.pRecordOrder = static_cast<PMINIRECORDCORE>(CMA_ORDER_FIRST);
        ri.fInvalidateRecord = TRUE;
        ri.zOrder = CMO_TOP;
        ri.cRecordsInsert = static_cast<ULONG>(c);
        Send(CM_INSERTRECORD, MPFROMP(p), MPFROMP(&ri));
        // Home makes the first row current; the menu tests rely on this when they expect a
        // selected record right after a refill.
        Send(WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_LONEKEY), MPFROM2SHORT(0, VK_HOME));
        return a;
    }

    // The rows as Save and Print read them back.
    std::vector<PMINIRECORDCORE> Walk() {
        std::vector<PMINIRECORDCORE> a;
        auto* p = static_cast<PMINIRECORDCORE>(
            PVOIDFROMMR(Send(CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
        // Each reply becomes the argument of the next request until null ends the walk. Since
        // pointers are collected, comparing them with the allocated chain checks both order and
        // identity.
        for (; p; p = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(
                      Send(CM_QUERYRECORD, MPFROMP(p), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER)))))
            a.push_back(p);
        return a;
    }

    // A row that is partly scrolled out counts as not visible, since the whole rectangle of its
    // first cell must lie in the viewport.
    bool RowVisible(int row) {
        QRect r = View()->visualRect(View()->model()->index(row, 0));
        return r.isValid() && View()->viewport()->rect().contains(r);
    }

    CtlDialog dlg;
    HWND hwndCnr = nullptr;
};

TEST_F(ContainerTest, EmptyTableShowsTitlesAndGivesNoRows) {
    SetUpColumns();
    EXPECT_EQ(Send(CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER)), nullptr);
    EXPECT_FALSE(View()->isHeaderHidden());
    EXPECT_EQ(View()->model()->columnCount(), 5);
    EXPECT_EQ(View()->model()->headerData(3, Qt::Horizontal).toString(), "Rem. Principal");
    EXPECT_EQ(Send(CM_ALLOCRECORD, MPFROMLONG(kExtra), MPFROMSHORT(0)), nullptr);
}

TEST_F(ContainerTest, RowsComeBackExactlyAsInsertedAndColumnsReadThroughOffsets) {
    SetUpColumns();
    std::vector<PMINIRECORDCORE> a = ReplaceRows(360);
    ASSERT_EQ(a.size(), 360u);
    for (PMINIRECORDCORE p : a)
        ASSERT_EQ(p->cb, sizeof(ROWREC));
    EXPECT_EQ(Walk(), a);
    EXPECT_EQ(LONGFROMMR(Send(CM_QUERYRECORDCOUNT)), 360u);
    QAbstractItemModel* pm = View()->model();
    EXPECT_EQ(pm->data(pm->index(0, 0)).toString(), "D0-0");
    EXPECT_EQ(pm->data(pm->index(359, 4)).toString(), "1436.03");
    // The role can carry a vertical part too, so the mask leaves just the horizontal one to
    // compare.
    EXPECT_EQ(pm->data(pm->index(5, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(pm->data(pm->index(5, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    CNRINFO ci{};
    Send(CM_QUERYCNRINFO, MPFROMP(&ci), MPFROMLONG(sizeof ci));
    EXPECT_EQ(ci.cRecords, 360u);
    EXPECT_EQ(ci.cFields, 5u);
    EXPECT_EQ(ci.flWindowAttr, CV_DETAIL | CA_DETAILSVIEWTITLES);
    EXPECT_EQ(ci.pFieldInfoLast, nullptr) << "not flagged, so not applied";
}

TEST_F(ContainerTest, ReplacingLeavesOnlyTheNewRows) {
    SetUpColumns();
    ReplaceRows(360, 1);
    // Another tag and a smaller count: a leftover from the first fill would show as a "D1-" text
    // or as a size above 12.
    std::vector<PMINIRECORDCORE> a = ReplaceRows(12, 2);
    std::vector<PMINIRECORDCORE> walked = Walk();
    ASSERT_EQ(walked.size(), 12u);
    EXPECT_EQ(walked, a);
    for (PMINIRECORDCORE p : walked)
        EXPECT_EQ(std::strncmp(reinterpret_cast<ROWREC*>(p)->szDate, "D2-", 3), 0);
    EXPECT_EQ(View()->model()->rowCount(), 12);
    // The old records are gone (freed: AddressSanitizer would report a leak otherwise).
    ReplaceRows(0);
    EXPECT_EQ(Walk().size(), 0u);
}

TEST_F(ContainerTest, QueryCnrInfoCopiesNoMoreThanAsked) {
    SetUpColumns();
    // Eight spare bytes behind the structure, filled with a pattern, reveal a write past the
    // requested length or past the end of CNRINFO.
    unsigned char ab[sizeof(CNRINFO) + 8];
    std::memset(ab, 0xAB, sizeof ab);
    EXPECT_EQ(LONGFROMMR(Send(CM_QUERYCNRINFO, MPFROMP(ab), MPFROMLONG(8))), 8u);
    for (size_t i = 8; i < sizeof ab; ++i)
        ASSERT_EQ(ab[i], 0xAB) << i;
    // Asking for more than the structure holds is cut back to sizeof(CNRINFO), and the first spare
    // byte keeps its pattern.
    EXPECT_EQ(LONGFROMMR(Send(CM_QUERYCNRINFO, MPFROMP(ab), MPFROMLONG(sizeof ab))),
              sizeof(CNRINFO));
    EXPECT_EQ(ab[sizeof(CNRINFO)], 0xAB);
}

TEST_F(ContainerTest, HomeKeyMessageBringsTheFirstRowBack) {
    SetUpColumns();
    ASSERT_TRUE(dlg.Activate());
    ReplaceRows(2000);
    // Scroll position and current row both go to the end, so the checks after Home cannot pass by
    // the starting state.
    View()->scrollToBottom();
    View()->setCurrentIndex(View()->model()->index(1999, 0));
    QCoreApplication::processEvents();
    ASSERT_FALSE(RowVisible(0));

    EXPECT_EQ(LONGFROMMR(
                  Send(WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_LONEKEY), MPFROM2SHORT(0, VK_HOME))),
              TRUE);
    QCoreApplication::processEvents();
    EXPECT_EQ(View()->currentIndex().row(), 0);
    EXPECT_TRUE(RowVisible(0));
    EXPECT_EQ(View()->verticalScrollBar()->value(), 0);
    // A key release or a plain character moves nothing.
    Send(WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_KEYUP), MPFROM2SHORT(0, VK_END));
    Send(WM_CHAR, MPFROMSHORT(KC_CHAR), MPFROM2SHORT('x', 0));
    EXPECT_EQ(View()->currentIndex().row(), 0);
}

TEST_F(ContainerTest, RemovingChosenRecordsWithAndWithoutFree) {
    SetUpColumns();
    std::vector<PMINIRECORDCORE> a = ReplaceRows(5);
    PMINIRECORDCORE apKeep[] = {a[1]};
    // The reply is the number of records left, here 5 - 1 = 4. Without CMA_FREE the memory of a[1]
    // stays valid, and the test holds it until it is inserted again.
    EXPECT_EQ(static_cast<LONG>(LONGFROMMR(
                  Send(CM_REMOVERECORD, MPFROMP(apKeep), MPFROM2SHORT(1, CMA_INVALIDATE)))),
              4);
    PMINIRECORDCORE apFree[] = {a[3], a[0]};
    EXPECT_EQ(static_cast<LONG>(
                  LONGFROMMR(Send(CM_REMOVERECORD, MPFROMP(apFree), MPFROM2SHORT(2, CMA_FREE)))),
              2);
    EXPECT_EQ(Walk(), (std::vector<PMINIRECORDCORE>{a[2], a[4]}));
    // The count of 1 passes just a[3], whose memory is already released. The reply must be -1, and
    // the remaining two rows must stay in place.
    EXPECT_EQ(static_cast<LONG>(
                  LONGFROMMR(Send(CM_REMOVERECORD, MPFROMP(apFree), MPFROM2SHORT(1, CMA_FREE)))),
              -1)
        << "a freed record is refused";
    // The record removed without CMA_FREE can go back in, after a[2].
    RECORDINSERT ri{};
    ri.cb = sizeof ri;
    ri.pRecordOrder = a[2];
    ri.cRecordsInsert = 1;
    // Clears any link left from the first chain, so that the record is a chain of one, as
    // cRecordsInsert says.
    a[1]->preccNextRecord = nullptr;
    EXPECT_EQ(LONGFROMMR(Send(CM_INSERTRECORD, MPFROMP(a[1]), MPFROMP(&ri))), 3u);
    EXPECT_EQ(Walk(), (std::vector<PMINIRECORDCORE>{a[2], a[1], a[4]}));
}

// The font menu: right-click on the table, "Font...", pick a font; the container's font
// presentation parameter changes and its procedure chain hears of it.
std::vector<ULONG> g_aPresParamChanged;
PFNWP g_pfnwpCnr = nullptr;
// Notes which presentation parameter changed, then hands the message to the previous procedure;
// without that call the container would lose its own handling. The state is global because a
// window procedure cannot capture variables.
MRESULT RecordPresParamProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PRESPARAMCHANGED)
        g_aPresParamChanged.push_back(LONGFROMMP(mp1));
    return g_pfnwpCnr(hwnd, msg, mp1, mp2);
}

TEST_F(ContainerTest, FontMenuSetsTheFontPresentationParameter) {
    SetUpColumns();
    ReplaceRows(20);
    ASSERT_TRUE(dlg.Activate());
    g_aPresParamChanged.clear();
    g_pfnwpCnr = WinSubclassWindow(hwndCnr, RecordPresParamProc);
    ASSERT_NE(g_pfnwpCnr, nullptr);

    bool fMenuSeen = false;
    bool fDialogSeen = false;
    QFont fontChosen("DejaVu Serif");
    fontChosen.setPointSize(17);
    // Queued before the menu opens, because the open menu blocks in its own event loop and this
    // callback has to fire inside it. If no menu is up, the flag stays false and the test fails
    // below.
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        fMenuSeen = true;
        ASSERT_FALSE(pMenu->actions().isEmpty());
        EXPECT_EQ(pMenu->actions()[0]->text(), "&Font...");
        // Armed before Return is pressed for the same reason: the entry leads to a modal font
        // dialog, and the callback must already be waiting when its loop starts.
        QTimer::singleShot(0, [&] {
            auto* pDlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!pDlg)
                return;
            fDialogSeen = true;
            pDlg->setCurrentFont(fontChosen);
            pDlg->accept();
        });
        pMenu->setActiveAction(pMenu->actions()[0]);
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    QWidget* pvp = View()->viewport();
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(20, 20),
                         pvp->mapToGlobal(QPoint(20, 20)));
    // Delivered synchronously: the flags can be checked on the next lines because the menu and the
    // dialog have to be finished by the time this returns.
    QApplication::sendEvent(pvp, &ev);
    EXPECT_TRUE(fMenuSeen);
    EXPECT_TRUE(fDialogSeen);

    EXPECT_EQ(g_aPresParamChanged, std::vector<ULONG>{PP_FONTNAMESIZE});
    char sz[64] = "";
    // QPF_NOINHERIT limits the query to the container's own parameter, so a font inherited from an
    // owner cannot satisfy the check. The text is point size, dot, face name.
    WinQueryPresParam(hwndCnr, PP_FONTNAMESIZE, 0, nullptr, sizeof sz, sz, QPF_NOINHERIT);
    EXPECT_STREQ(sz, "17.DejaVu Serif");
    EXPECT_EQ(View()->font().family(), "DejaVu Serif");
    EXPECT_EQ(View()->font().pointSize(), 17);
}

// The print thread's walk: CM_QUERYRECORD sent from another thread, served by this one.
TEST_F(ContainerTest, RowsCanBeWalkedFromAnotherThread) {
    SetUpColumns();
    std::vector<PMINIRECORDCORE> a = ReplaceRows(500);
    std::vector<PMINIRECORDCORE> walked;
    std::atomic<bool> fDone{false};
    std::thread t([&] {
        // The thread gets a message queue of its own before it sends to a window of another
        // thread, and gives it up before reporting that it is done.
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        auto* p = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(hwndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
        for (; p; p = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(WinSendMsg(
                      hwndCnr, CM_QUERYRECORD, MPFROMP(p), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER)))))
            walked.push_back(p);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        // Set before the wake-up: in the other order the waiting thread could wake, still find
        // false, and go on waiting.
        fDone = true;
        PmWakeWaitingThreads();
    });
    // Must come before the join. Joining first would deadlock, with this thread waiting for t and
    // t waiting for replies from this thread. After the join, walked can be read without a lock.
    PmWaitServingSent([&] { return fDone.load(); });
    t.join();
    EXPECT_EQ(walked, a);
}

// Entries added from outside: in their order above "&Font...", the ones that need rows
// disabled while the table is empty, their keys given to the table, each told the container
// and the selected record.
struct EntryCall {
    // The letter given to the entry when it was added, which tells whose callback ran.
    char chEntry;
    HWND hwnd;
    PMINIRECORDCORE prec;
    bool operator==(const EntryCall&) const = default;
};
std::vector<EntryCall> g_aEntryCalls;

class ContainerMenuTest : public ContainerTest {
  protected:
    void SetUp() override {
        ContainerTest::SetUp();
        const auto entry = [](const char* pszText, QKeySequence key, bool fNeedsRows,
                              char chEntry) {
            CnrMenuEntry e;
            e.strText = QString::fromLatin1(pszText);
            e.key = key;
            // An empty text means a key-only entry, kept out of the menu, unless the letter is 0:
            // that marks a separator, which has no text but does belong there.
            e.fInMenu = pszText[0] != '\0' || chEntry == 0;
            e.fNeedsRows = fNeedsRows;
            if (chEntry != 0)
                e.fnTriggered = [chEntry](HWND hwnd, PMINIRECORDCORE prec) {
                    g_aEntryCalls.push_back({chEntry, hwnd, prec});
                };
            return e;
        };
        CnrView::AddMenuEntry(entry("&Alpha", QKeySequence("Ctrl+Shift+A"), true, 'a'));
        CnrView::AddMenuEntry(entry("", QKeySequence(), true, 0)); /* separator */
        CnrView::AddMenuEntry(entry("&Beta", QKeySequence(), false, 'b'));
        CnrView::AddMenuEntry(entry("", QKeySequence(QKeySequence::Copy), true, 'c'));
        g_aEntryCalls.clear();
    }
    // The entries are not tied to one view, so without this they would pile up from test to test.
    void TearDown() override { CnrView::ClearMenuEntries(); }

    // The menu as "text:enabled" items, "-" for separators.
    std::vector<std::string> MenuNow() {
        // Built without a parent, so the menu belongs to the caller and is freed here.
        std::unique_ptr<QMenu> pMenu(View()->BuildContextMenu(nullptr));
        std::vector<std::string> a;
        for (QAction* pAction : pMenu->actions())
            a.push_back(pAction->isSeparator() ? std::string("-")
                                               : pAction->text().toStdString() +
                                                     (pAction->isEnabled() ? ":on" : ":off"));
        return a;
    }
};

TEST_F(ContainerMenuTest, AddedEntriesStandAboveFontAndNeedRows) {
    SetUpColumns();
    // The second "-" is not among the added entries; BuildContextMenu places it above the font
    // entry. The key-only entry 'c' does not appear.
    const std::vector<std::string> aEmpty = {"&Alpha:off", "-", "&Beta:on", "-", "&Font...:on"};
    EXPECT_EQ(MenuNow(), aEmpty);
    ReplaceRows(3);
    const std::vector<std::string> aRows = {"&Alpha:on", "-", "&Beta:on", "-", "&Font...:on"};
    EXPECT_EQ(MenuNow(), aRows);

    // Refilling the table made its first row the selected one.
    const auto precFirst = static_cast<PMINIRECORDCORE>(
        PVOIDFROMMR(Send(CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    std::unique_ptr<QMenu> pMenu(View()->BuildContextMenu(nullptr));
    // Index 2 is "&Beta", after "&Alpha" and the separator. It needs no rows, yet it still
    // receives the selected record.
    pMenu->actions()[2]->trigger();
    EXPECT_EQ(g_aEntryCalls, (std::vector<EntryCall>{{'b', hwndCnr, precFirst}}));
}

TEST_F(ContainerMenuTest, KeysReachTheEntriesWithTheSelectedRecord) {
    SetUpColumns();
    ASSERT_TRUE(dlg.Activate());
    View()->setFocus();
    // An empty table: the keys of entries that need rows do nothing.
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(g_aEntryCalls.empty());

    ReplaceRows(5);
    ASSERT_TRUE(View()->VirtualKey(VK_HOME));
    // Down moves from row 0 to row 1, so a callback that merely got the first record would be
    // noticed.
    ASSERT_TRUE(View()->VirtualKey(VK_DOWN));
    const PMINIRECORDCORE precSecond = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(Send(
        CM_QUERYRECORD,
        MPFROMP(PVOIDFROMMR(Send(CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER)))),
        MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g_aEntryCalls,
              (std::vector<EntryCall>{{'c', hwndCnr, precSecond}, {'a', hwndCnr, precSecond}}));
}

} // namespace

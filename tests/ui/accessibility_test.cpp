// The dialogs as a screen reader finds them through Qt's accessibility interfaces: every
// control's role and name, and the schedule as a table of rows and columns that reads the
// same texts as the view and follows a new Compute.
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"
#include "platform/pmwin.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

using namespace tamrix_test;

namespace {

// A combo box is Qt's combo box inside a frame that stands for the control; the frame passes
// the focus on to it, and a screen reader meets the combo box.
QAccessibleInterface* Iface(HWND hwndDlg, ULONG id) {
    QWidget* w = Widget(hwndDlg, id);
    if (w && w->focusProxy()) {
        w = w->focusProxy();
    }
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

struct ControlCase {
    ULONG id;
    QAccessible::Role role;
    const char* name;
};

// Each control's role and name: the ones a test could get wrong are the fields named by the
// radio buttons before them, the radio buttons themselves, and the table named from the
// dialog's name list.
const ControlCase kMainControls[] = {
    {IDC_RB_PRINCIPAL, QAccessible::RadioButton, "Principal"},
    {IDC_RB_MONTHS, QAccessible::RadioButton, "# of Months"},
    {IDC_EF_PRINCIPAL, QAccessible::EditableText, "Principal"},
    {IDC_EF_APR, QAccessible::EditableText, "APR"},
    {IDC_SB_MONTHS, QAccessible::SpinBox, "# of Months"},
    {IDC_EF_PAYMENT, QAccessible::EditableText, "Payment"},
    {IDC_PB_COMPUTE, QAccessible::Button, "Compute"},
    {IDC_PB_ABOUT, QAccessible::Button, "About"},
    {IDC_CONTAINER, QAccessible::Table, "Amortization schedule"},
};

void ExpectControls(HWND hwndDlg, const ControlCase* aCases, size_t cCases) {
    for (size_t i = 0; i < cCases; ++i) {
        const ControlCase& c = aCases[i];
        SCOPED_TRACE("control " + std::to_string(c.id));
        QAccessibleInterface* p = Iface(hwndDlg, c.id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->role(), c.role);
        EXPECT_EQ(p->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}

class Accessibility : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

TEST_F(Accessibility, MainDialogControlsHaveRolesAndNames) {
    fx.Run([&](HWND hwnd) {
        QAccessibleInterface* pDlg = QAccessible::queryAccessibleInterface(PmWidgetFromHwnd(hwnd));
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->role(), QAccessible::Dialog);
        EXPECT_EQ(pDlg->text(QAccessible::Name), "Mortgage calculator v1.10");
        ExpectControls(hwnd, kMainControls, std::size(kMainControls));
    });
}

// Dialogs whose lists have no label in the template take their names from the dialog's name
// list, whoever loads them.
TEST_F(Accessibility, UnlabelledListsOfTheDateAndPrinterDialogsAreNamed) {
    const ControlCase kDate[] = {
        {IDC_CB_MONTH, QAccessible::ComboBox, "Month"},
        {IDC_SB_YEAR, QAccessible::SpinBox, "Year"},
    };
    const ControlCase kPrint[] = {
        {IDC_CB_QUEUE, QAccessible::ComboBox, "Printer"},
        {IDC_SL_PROGRESS, QAccessible::ProgressBar, "Printing progress"},
    };
    fx.Run([&](HWND hwnd) {
        for (auto [idDlg, aCases, cCases] : {std::tuple{IDD_DATE, kDate, std::size(kDate)},
                                             std::tuple{IDD_PRINT, kPrint, std::size(kPrint)}}) {
            HWND hwndDlg =
                WinLoadDlg(HWND_DESKTOP, hwnd, WinDefDlgProc, NULLHANDLE, idDlg, nullptr);
            ASSERT_NE(hwndDlg, nullptr);
            // A list shows an item, as it does in use: its name must still be its label's.
            for (ULONG id : {IDC_CB_MONTH, IDC_CB_QUEUE}) {
                WinSendDlgItemMsg(hwndDlg, id, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("Dec"));
                WinSendDlgItemMsg(hwndDlg, id, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
            }
            QWidget* w = PmWidgetFromHwnd(hwndDlg);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), QAccessible::Dialog);
            ExpectControls(hwndDlg, aCases, cCases);
            WinDestroyWindow(hwndDlg);
        }
    });
}

// Every control of every dialog, as loaded from its template, has a role that says what it
// is and a name; only a text control that shows nothing yet (the page number before
// printing) has nothing to say.
TEST_F(Accessibility, EveryControlOfEveryDialogHasARoleAndAName) {
    fx.Run([&](HWND hwnd) {
        for (ULONG idDlg : {IDD_MAIN, IDD_ABOUT, IDD_DATE, IDD_PRINT}) {
            HWND hwndDlg =
                WinLoadDlg(HWND_DESKTOP, hwnd, WinDefDlgProc, NULLHANDLE, idDlg, nullptr);
            ASSERT_NE(hwndDlg, nullptr);
            const auto children =
                PmWidgetFromHwnd(hwndDlg)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            EXPECT_GE(children.size(), 4u);
            for (QWidget* w : children) {
                HWND hwndCtl = PmHwndFromWidget(w);
                if (hwndCtl == NULLHANDLE) {
                    continue; /* not a control */
                }
                SCOPED_TRACE("dialog " + std::to_string(idDlg) + ", control " +
                             std::to_string(WinQueryWindowUShort(hwndCtl, QWS_ID)));
                QAccessibleInterface* p =
                    QAccessible::queryAccessibleInterface(w->focusProxy() ? w->focusProxy() : w);
                ASSERT_NE(p, nullptr);
                EXPECT_NE(p->role(), QAccessible::Client);
                EXPECT_NE(p->role(), QAccessible::NoRole);
                char szText[64] = "";
                WinQueryWindowText(hwndCtl, sizeof szText, szText);
                if (p->role() != QAccessible::StaticText || szText[0] != '\0') {
                    EXPECT_FALSE(p->text(QAccessible::Name).isEmpty());
                }
            }
            WinDestroyWindow(hwndDlg);
        }
    });
}

TEST_F(Accessibility, ScheduleIsATableOfTheViewsTextsThatFollowsANewCompute) {
    fx.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        ASSERT_EQ(RowCount(hwnd), 360);
        QAccessibleInterface* pTable = Iface(hwnd, IDC_CONTAINER);
        ASSERT_NE(pTable, nullptr);
        QAccessibleTableInterface* pT = pTable->tableInterface();
        ASSERT_NE(pT, nullptr);
        EXPECT_EQ(pT->rowCount(), 360);
        ASSERT_EQ(pT->columnCount(), 5);
        QStringList titles;
        for (int i = 0; i < 5; ++i) {
            titles << pT->columnDescription(i);
        }
        EXPECT_EQ(titles, QStringList({"Date", "Principal", "Interest", "Rem. Principal",
                                       "Total Interest"}));

        // The first row: 99.55 of principal, 500.00 of interest, 99900.45 left.
        const char* const aFirst[] = {"99.55", "500.00", "99900.45", "500.00"};
        for (int iCol = 1; iCol < 5; ++iCol) {
            QAccessibleInterface* pCell = pT->cellAt(0, iCol);
            ASSERT_NE(pCell, nullptr);
            EXPECT_EQ(pCell->role(), QAccessible::Cell);
            EXPECT_EQ(pCell->text(QAccessible::Name), aFirst[iCol - 1]);
        }
        EXPECT_EQ(pT->cellAt(359, 2)->text(QAccessible::Name), "2.98");
        EXPECT_EQ(pT->cellAt(360, 0), nullptr);
        EXPECT_EQ(pT->cellAt(0, 5), nullptr);

        // Children: the header row, then the rows, as the view numbers them in its events.
        EXPECT_EQ(pTable->childCount(), 361 * 5);
        QAccessibleInterface* pHeader = pTable->child(1);
        ASSERT_NE(pHeader, nullptr);
        EXPECT_EQ(pHeader->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(pHeader->text(QAccessible::Name), "Principal");
        for (int i : {0, 4, 5, 9, 1000, 361 * 5 - 1}) {
            EXPECT_EQ(pTable->indexOfChild(pTable->child(i)), i) << "child " << i;
        }
        QAccessibleTableCellInterface* pCell = pT->cellAt(7, 3)->tableCellInterface();
        ASSERT_NE(pCell, nullptr);
        EXPECT_EQ(pCell->rowIndex(), 7);
        EXPECT_EQ(pCell->columnIndex(), 3);
        ASSERT_EQ(pCell->columnHeaderCells().size(), 1);
        EXPECT_EQ(pCell->columnHeaderCells()[0]->text(QAccessible::Name), "Rem. Principal");

        // Selecting a row through the table selects it in the view.
        EXPECT_TRUE(pT->selectRow(3));
        EXPECT_TRUE(pT->isRowSelected(3));
        EXPECT_EQ(pT->selectedRows(), QList<int>{3});
        EXPECT_TRUE(pT->cellAt(3, 0)->tableCellInterface()->isSelected());

        // A new Compute: a cell met before reads the new rows, never the old texts. (With a
        // screen reader attached the view reports the change, and the table deletes its
        // cells and makes them anew: this test runs without one.)
        ASSERT_FALSE(QAccessible::isActive());
        QAccessibleInterface* pOld = pT->cellAt(200, 1);
        QAccessibleInterface* pKept = pT->cellAt(0, 1);
        Compute(hwnd, IDC_RB_PAYMENT, "1200", "0", 12, "");
        ASSERT_EQ(RowCount(hwnd), 12);
        EXPECT_FALSE(pOld->isValid());
        EXPECT_EQ(pOld->text(QAccessible::Name), "");
        EXPECT_EQ(pKept->text(QAccessible::Name), "100.00");
        EXPECT_EQ(pT->rowCount(), 12);
        EXPECT_EQ(pT->cellAt(200, 1), nullptr);
        EXPECT_EQ(pT->cellAt(0, 1)->text(QAccessible::Name), "100.00");
        EXPECT_EQ(pT->cellAt(11, 2)->text(QAccessible::Name), "0.00");
    });
}

} // namespace

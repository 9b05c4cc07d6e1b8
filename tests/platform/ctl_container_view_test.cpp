// The container's details view on its own: keyboard moves, column sizing, hidden columns.
#include "platform/ctl_container_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <memory>

namespace {

// Tests the details view without a dialog or window messages: fields and records go straight into
// its model, and keys arrive as VirtualKey calls. The fixture allocates two column descriptions
// but leaves them out of the model, so a test can still change their flags before it calls
// InsertFields; rows then follow through InsertRows. The checks cover the current row and scroll
// position, the sample of rows used for measuring, the column widths, and hidden columns and
// titles.
struct ROW {
    // Has to stay first, because InsertRows casts the base record pointer to ROW.
    MINIRECORDCORE core;
    CHAR szText[32];
    PSZ pszText;
    CHAR szAmount[32];
    PSZ pszAmount;
};

class CnrViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view = std::make_unique<CnrView>(CCS_SINGLESEL | CCS_MINIRECORDCORE);
        view->resize(400, 300);
        PFIELDINFO p = view->Model()->Fields().Alloc(2);
        aField[0] = p;
        aField[1] = p->pNextFieldInfo;
        aField[0]->flData = CFA_STRING | CFA_SEPARATOR;
        aField[0]->pTitleData = const_cast<char*>("Text");
        aField[0]->offStruct = offsetof(ROW, pszText);
        aField[1]->flData = CFA_STRING | CFA_RIGHT;
        aField[1]->pTitleData = const_cast<char*>("Amount");
        aField[1]->offStruct = offsetof(ROW, pszAmount);
    }
    void InsertFields() {
        FIELDINFOINSERT fii{};
        fii.cb = sizeof fii;
        fii.pFieldInfoOrder = static_cast<PFIELDINFO>(CMA_ORDER_FIRST);
        fii.cFieldInfoInsert = 2;
        ASSERT_EQ(view->Model()->InsertFields(aField[0], &fii), 2u);
    }
    // Rows "r0".."rN" with amounts; row iWide gets a long amount text.
    void InsertRows(int c, int iWide = -1) {
        // Alloc is given the bytes beyond the base record. With the default iWide of -1 no index
        // matches, so the amounts all stay short.
        PMINIRECORDCORE p = view->Model()->Records().Alloc(sizeof(ROW) - sizeof(MINIRECORDCORE), c);
        int i = 0;
        for (PMINIRECORDCORE q = p; q; q = q->preccNextRecord, ++i) {
            auto* r = reinterpret_cast<ROW*>(q);
            std::snprintf(r->szText, sizeof r->szText, "r%d", i);
            if (i == iWide)
                std::snprintf(r->szAmount, sizeof r->szAmount, "%s", "88888888888888888.88");
            else
                std::snprintf(r->szAmount, sizeof r->szAmount, "%d.00", i);
            r->pszText = r->szText;
            r->pszAmount = r->szAmount;
        }
        RECORDINSERT ri{};
        ri.cb = sizeof ri;
        ri.pRecordOrder = static_cast<PMINIRECORDCORE>(CMA_ORDER_FIRST);
        ri.cRecordsInsert = static_cast<ULONG>(c);
        ASSERT_EQ(view->Model()->InsertRecords(p, &ri), static_cast<ULONG>(c));
    }
    bool RowVisible(int row) {
        QRect r = view->visualRect(view->model()->index(row, 0));
        return r.isValid() && view->viewport()->rect().contains(r);
    }

    std::unique_ptr<CnrView> view;
    PFIELDINFO aField[2] = {};
};

TEST_F(CnrViewTest, HomeMakesFirstRowCurrentAndVisibleAfterScrollingToTheEnd) {
    InsertFields();
    InsertRows(2000);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->scrollToBottom();
    QCoreApplication::processEvents();
    // Guards the test itself: if the first row were still in sight, Home would have nothing to
    // prove.
    ASSERT_FALSE(RowVisible(0));
    ASSERT_TRUE(RowVisible(1999));

    EXPECT_TRUE(view->VirtualKey(VK_HOME));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_TRUE(RowVisible(0));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0, QModelIndex())) << "single selection";

    EXPECT_TRUE(view->VirtualKey(VK_END));
    EXPECT_EQ(view->currentIndex().row(), 1999);
    EXPECT_TRUE(RowVisible(1999));
    EXPECT_TRUE(view->VirtualKey(VK_UP));
    EXPECT_EQ(view->currentIndex().row(), 1998);
    // A key the view does not handle is answered with false.
    EXPECT_FALSE(view->VirtualKey(VK_F1));
}

TEST_F(CnrViewTest, HomeWorksBeforeTheViewIsShownAndFailsWhenEmpty) {
    InsertFields();
    // Without rows there is nothing to make current, so the call reports failure.
    EXPECT_FALSE(view->VirtualKey(VK_HOME));
    InsertRows(30);
    EXPECT_TRUE(view->VirtualKey(VK_HOME));
    EXPECT_EQ(view->currentIndex().row(), 0);
}

TEST(CnrViewSample, SampleCoversEndsAndStaysSmall) {
    struct Case {
        int cRows;
        size_t cExpectedAtMost;
    };
    // 201 is the first size above the cap of 200, and 65535 lies far beyond it. Sorted and without
    // equal neighbours means strictly rising, so no row is sampled twice.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{200, 200}, Case{201, 200}, Case{65535, 200}}) {
        std::vector<int> a = CnrView::SampleRows(c.cRows);
        EXPECT_LE(a.size(), c.cExpectedAtMost) << c.cRows;
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
        EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end());
        if (c.cRows > 0) {
            EXPECT_EQ(a.front(), 0);
            EXPECT_EQ(a.back(), c.cRows - 1);
            for (int i : a)
                ASSERT_LT(i, c.cRows);
        }
    }
    EXPECT_EQ(CnrView::SampleRows(150).size(), 150u) << "small tables are measured whole";
}

TEST_F(CnrViewTest, ColumnsFitTitleAndWidestSampledText) {
    InsertFields();
    const int cxEmpty = view->columnWidth(1);
    EXPECT_GE(cxEmpty, view->header()->fontMetrics().horizontalAdvance("Amount"));
    // At most 200 of the 65535 rows are sampled, so the width check below depends on the sample
    // including the last row, index 65534.
    InsertRows(65535, 65534); // widest text in the last row
    const int cxWide = view->fontMetrics().horizontalAdvance("88888888888888888.88");
    EXPECT_GE(view->columnWidth(1), cxWide);
    // A fixed width wins over the content.
    aField[1]->cxWidth = 40;
    // Writing cxWidth straight into the field does not notify the view, so the sizing is run by
    // hand.
    view->SizeColumns();
    EXPECT_EQ(view->columnWidth(1), 40);
}

TEST_F(CnrViewTest, FontChangeResizesColumns) {
    InsertFields();
    InsertRows(100);
    const int cxBefore = view->columnWidth(1);
    QFont font = view->font();
    font.setPointSize(font.pointSize() * 3);
    // No SizeColumns call follows, so the font change alone must resize the columns. The size
    // triples while the check asks for more than double, which leaves room for parts of the width
    // that do not grow with the text.
    view->setFont(font);
    EXPECT_GT(view->columnWidth(1), cxBefore * 2);
}

TEST_F(CnrViewTest, TitlesOnlyInDetailsViewWithTitlesAndInvisibleColumnsHidden) {
    // Set before the fields are inserted, so the column must be hidden from the start.
    aField[1]->flData |= CFA_INVISIBLE;
    InsertFields();
    EXPECT_TRUE(view->isColumnHidden(1));
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_TRUE(view->isHeaderHidden());
    // The details view alone is not enough; the header appears once CA_DETAILSVIEWTITLES is set
    // with it.
    view->SetWindowAttr(CV_DETAIL);
    EXPECT_TRUE(view->isHeaderHidden());
    view->SetWindowAttr(CV_DETAIL | CA_DETAILSVIEWTITLES);
    EXPECT_FALSE(view->isHeaderHidden());
}

} // namespace

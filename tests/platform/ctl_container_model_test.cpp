// The container's record and column storage and the table model over it, without a window.
#include "platform/ctl_container_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Laid out as a program would do it, with the container's header first so that a record pointer
// can be cast either way. The string columns read the PSZ members, and Fill points those at the
// buffers in the same record.
struct TESTREC {
    MINIRECORDCORE core;
    CHAR szName[12];
    PSZ pszName;
    ULONG ulNumber;
    CHAR szAmount[32];
    PSZ pszAmount;
};
// Alloc takes the bytes wanted beyond the header, not the full record size.
constexpr ULONG kExtra = sizeof(TESTREC) - sizeof(MINIRECORDCORE);

// Follows the links in the records themselves, so it also lists records that are allocated but not
// inserted. A null start gives an empty list, and a chain that loops would never end here.
std::vector<PMINIRECORDCORE> Chain(PMINIRECORDCORE p) {
    std::vector<PMINIRECORDCORE> a;
    for (; p; p = p->preccNextRecord)
        a.push_back(p);
    return a;
}

// Asks the store for its order and does not read the links, which makes it the check on what was
// really inserted.
std::vector<PMINIRECORDCORE> Walk(const CnrRecordStore& store) {
    std::vector<PMINIRECORDCORE> a;
    for (PMINIRECORDCORE p = store.Query(nullptr, CMA_FIRST); p; p = store.Query(p, CMA_NEXT))
        a.push_back(p);
    return a;
}

// pOrder may be a CMA_ORDER_ constant or the record to insert after, which is why it is a PVOID.
// Zeroing the structure leaves pRecordParent null, as a plain row needs.
RECORDINSERT Ri(PVOID pOrder, ULONG c) {
    RECORDINSERT ri{};
    ri.cb = sizeof ri;
    ri.pRecordOrder = static_cast<PMINIRECORDCORE>(pOrder);
    ri.fInvalidateRecord = TRUE;
    ri.zOrder = CMO_TOP;
    ri.cRecordsInsert = c;
    return ri;
}

// The values depend on i so that a cell shows which row it came from: i = 2 gives "Row 2", 14 and
// "200.00". The pointers lead into the record itself, so they stay good for as long as the record
// does.
void Fill(PMINIRECORDCORE p, int i) {
    auto* r = reinterpret_cast<TESTREC*>(p);
    std::snprintf(r->szName, sizeof r->szName, "Row %d", i);
    r->pszName = r->szName;
    r->ulNumber = static_cast<ULONG>(i * 7);
    std::snprintf(r->szAmount, sizeof r->szAmount, "%d.00", i * 100);
    r->pszAmount = r->szAmount;
}

TEST(CnrRecordStore, AllocGivesZeroedChainOfRequestedSize) {
    CnrRecordStore store;
    EXPECT_EQ(store.Alloc(kExtra, 0), nullptr);
    for (ULONG c : {1u, 2u, 360u}) {
        auto a = Chain(store.Alloc(kExtra, c));
        ASSERT_EQ(a.size(), c);
        for (PMINIRECORDCORE p : a) {
            EXPECT_EQ(p->cb, sizeof(TESTREC));
            // The size is kept twice, in the record's own cb and in the store. Only the first can
            // be overwritten by the program.
            EXPECT_EQ(store.SizeOf(p), sizeof(TESTREC));
            EXPECT_EQ(p->flRecordAttr, 0u);
            EXPECT_EQ(p->pszIcon, nullptr);
            const auto* pb = reinterpret_cast<const unsigned char*>(p) + sizeof(MINIRECORDCORE);
            for (ULONG i = 0; i < kExtra; ++i)
                ASSERT_EQ(pb[i], 0) << "byte " << i;
            EXPECT_EQ(store.IndexOf(p), -1) << "allocated is not inserted";
        }
    }
    // Records never inserted are the store's too: its destruction frees them (LSan checks).
}

TEST(CnrRecordStore, InsertKeepsChainOrderAtEachPosition) {
    CnrRecordStore store;
    auto a = Chain(store.Alloc(kExtra, 3));
    auto b = Chain(store.Alloc(kExtra, 2));
    auto c = Chain(store.Alloc(kExtra, 2));
    auto d = Chain(store.Alloc(kExtra, 1));

    // Insertion takes two steps: PrepareInsert checks the chain and replies with the position, or
    // -1 to refuse, and CommitInsert then inserts at that position.
    long iPos = store.PrepareInsert(a[0], 3, CMA_ORDER_FIRST);
    ASSERT_EQ(iPos, 0);
    store.CommitInsert(a[0], 3, 0);
    iPos = store.PrepareInsert(b[0], 2, CMA_ORDER_END); // after a
    ASSERT_EQ(iPos, 3);
    store.CommitInsert(b[0], 2, 3);
    iPos = store.PrepareInsert(c[0], 2, CMA_ORDER_FIRST); // before a
    ASSERT_EQ(iPos, 0);
    store.CommitInsert(c[0], 2, 0);
    iPos = store.PrepareInsert(d[0], 1, a[1]); // after a[1]
    // The store now holds c0 c1 a0 a1 a2 b0 b1. a[1] is at 3, so the record after it goes to 4 and
    // pushes a[2] to 5.
    ASSERT_EQ(iPos, 4);
    store.CommitInsert(d[0], 1, 4);

    // Each chain keeps its own inner order wherever it lands, though d[0] now splits the a chain.
    std::vector<PMINIRECORDCORE> expected{c[0], c[1], a[0], a[1], d[0], a[2], b[0], b[1]};
    EXPECT_EQ(Walk(store), expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(store.IndexOf(expected[i]), static_cast<long>(i));
    EXPECT_EQ(store.Query(nullptr, CMA_LAST), b[1]);
    EXPECT_EQ(store.Query(a[0], CMA_PREV), c[1]);
    EXPECT_EQ(store.Query(c[0], CMA_PREV), nullptr);
    EXPECT_EQ(store.Query(b[1], CMA_NEXT), nullptr);
}

TEST(CnrRecordStore, InsertOfPartOfAChainStopsAtTheCount) {
    CnrRecordStore store;
    auto a = Chain(store.Alloc(kExtra, 5));
    // a[2] still links to a[3], so it is the count and not the end of the chain that stops the
    // insertion.
    ASSERT_EQ(store.PrepareInsert(a[0], 3, CMA_ORDER_END), 0);
    store.CommitInsert(a[0], 3, 0);
    EXPECT_EQ(Walk(store), std::vector<PMINIRECORDCORE>(a.begin(), a.begin() + 3));
    EXPECT_EQ(store.IndexOf(a[3]), -1);
    // The rest of the chain can follow later.
    ASSERT_EQ(store.PrepareInsert(a[3], 2, CMA_ORDER_END), 3);
    store.CommitInsert(a[3], 2, 3);
    EXPECT_EQ(Walk(store), a);
}

TEST(CnrRecordStore, RefusedInsertsChangeNothing) {
    CnrRecordStore store;
    CnrRecordStore other;
    auto a = Chain(store.Alloc(kExtra, 3));
    auto b = Chain(store.Alloc(kExtra, 2));
    auto foreign = Chain(other.Alloc(kExtra, 1));
    ASSERT_EQ(store.PrepareInsert(a[0], 3, CMA_ORDER_FIRST), 0);
    store.CommitInsert(a[0], 3, 0);

    // Serves both as a record to insert and as an order record, since neither may come from
    // outside the store.
    MINIRECORDCORE onStack{};
    struct Case {
        const char* what;
        PMINIRECORDCORE pFirst;
        ULONG c;
        PVOID pOrder;
    };
    // Each case breaks one rule. b stays uninserted throughout, so a refusal cannot be blamed on
    // an earlier case, and in the sixth the order record is itself part of the chain being
    // inserted.
    const Case cases[] = {
        {"record of another container", foreign[0], 1, CMA_ORDER_END},
        {"record not allocated by a container", &onStack, 1, CMA_ORDER_END},
        {"record already inserted", a[1], 1, CMA_ORDER_END},
        {"chain shorter than the count", b[0], 3, CMA_ORDER_END},
        {"count of zero", b[0], 0, CMA_ORDER_END},
        {"order record not inserted", b[0], 2, b[1]},
        {"order record unknown", b[0], 2, &onStack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.PrepareInsert(c.pFirst, c.c, c.pOrder), -1) << c.what;
        EXPECT_EQ(Walk(store), a) << c.what;
    }
    // A chain that runs into itself: b1 -> b0 -> b1.
    b[1]->preccNextRecord = b[0];
    // Following three links finds b0, b1, b0, so the chain is long enough for the count and only a
    // check for repeats can refuse it. Accepting it would put b0 in the list twice.
    EXPECT_EQ(store.PrepareInsert(b[0], 3, CMA_ORDER_END), -1);
    // The refused chain is still free to insert properly.
    b[1]->preccNextRecord = nullptr;
    ASSERT_EQ(store.PrepareInsert(b[0], 2, CMA_ORDER_END), 3);
    store.CommitInsert(b[0], 2, 3);
    EXPECT_EQ(store.Count(), 5u);
}

TEST(CnrRecordStore, QueryOnEmptyOrUnknownIsNull) {
    CnrRecordStore store;
    EXPECT_EQ(store.Query(nullptr, CMA_FIRST), nullptr);
    EXPECT_EQ(store.Query(nullptr, CMA_LAST), nullptr);
    auto a = Chain(store.Alloc(kExtra, 2));
    EXPECT_EQ(store.Query(nullptr, CMA_FIRST), nullptr) << "allocated but not inserted";
    // a[0] alone is inserted though it still links to a[1], so a[1] must answer as unknown in the
    // queries below.
    ASSERT_EQ(store.PrepareInsert(a[0], 1, CMA_ORDER_END), 0);
    store.CommitInsert(a[0], 1, 0);
    EXPECT_EQ(store.Query(a[1], CMA_NEXT), nullptr);
    EXPECT_EQ(store.Query(nullptr, CMA_NEXT), nullptr);
    EXPECT_EQ(store.Query(a[0], 0x4000), nullptr);
}

TEST(CnrRecordStore, RemoveWithoutFreeKeepsRecordsForReinsertion) {
    CnrRecordStore store;
    auto a = Chain(store.Alloc(kExtra, 4));
    ASSERT_EQ(store.PrepareInsert(a[0], 4, CMA_ORDER_END), 0);
    store.CommitInsert(a[0], 4, 0);

    std::vector<size_t> aPos;
    // A repeated record would make the count of rows to remove larger than the rows there are.
    PMINIRECORDCORE twice[] = {a[1], a[1]};
    EXPECT_FALSE(store.PositionsOf(twice, 2, aPos)) << "the same record twice";
    PMINIRECORDCORE pair[] = {a[2], a[0]};
    ASSERT_TRUE(store.PositionsOf(pair, 2, aPos));
    // The positions come back in ascending order, whatever the order asked: a[2], a[0] gives 0, 2.
    EXPECT_EQ(aPos, (std::vector<size_t>{0, 2}));

    // The arguments are the first position, the count and whether to free, so this takes out a[1]
    // and a[2].
    store.RemoveRange(1, 2, FALSE);
    EXPECT_EQ(Walk(store), (std::vector<PMINIRECORDCORE>{a[0], a[3]}));
    EXPECT_EQ(store.IndexOf(a[3]), 1);
    EXPECT_EQ(store.SizeOf(a[1]), sizeof(TESTREC)) << "still allocated";
    // PrepareInsert follows the links, so the chain of two is set up again before it is offered.
    a[1]->preccNextRecord = a[2];
    ASSERT_EQ(store.PrepareInsert(a[1], 2, CMA_ORDER_FIRST), 0);
    store.CommitInsert(a[1], 2, 0);
    EXPECT_EQ(Walk(store), (std::vector<PMINIRECORDCORE>{a[1], a[2], a[0], a[3]}));
}

TEST(CnrRecordStore, RemoveWithFreeForgetsRecords) {
    CnrRecordStore store;
    auto a = Chain(store.Alloc(kExtra, 3));
    ASSERT_EQ(store.PrepareInsert(a[0], 3, CMA_ORDER_END), 0);
    store.CommitInsert(a[0], 3, 0);
    store.RemoveRange(0, 3, TRUE);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Query(nullptr, CMA_FIRST), nullptr);
    // Freed records are unknown now: a stale pointer is refused, not used.
    EXPECT_EQ(store.SizeOf(a[0]), 0u);
    EXPECT_EQ(store.IndexOf(a[0]), -1);
    std::vector<size_t> aPos;
    // The address is only compared here, not followed, which is what lets a stale pointer be asked
    // about.
    EXPECT_FALSE(store.PositionsOf(&a[0], 1, aPos));
}

// Only a record's own address names it: an address inside a record, one past the last
// record of an allocation, or a record freed while others of its allocation live on is
// refused by every query, as an unknown pointer.
TEST(CnrRecordStore, AddressesThatAreNotLiveRecordsAreRefused) {
    CnrRecordStore store;
    auto a = Chain(store.Alloc(kExtra, 4));
    ASSERT_EQ(store.PrepareInsert(a[0], 4, CMA_ORDER_END), 0);
    store.CommitInsert(a[0], 4, 0);
    store.RemoveRange(1, 1, TRUE); // a[1] freed, the rest of its allocation lives on
    ASSERT_EQ(Walk(store), (std::vector<PMINIRECORDCORE>{a[0], a[2], a[3]}));

    // Measured between two live records, two steps apart, because the store may place records
    // further apart than sizeof(TESTREC).
    const size_t cbStride =
        static_cast<size_t>(reinterpret_cast<char*>(a[2]) - reinterpret_cast<char*>(a[0])) / 2;
    // Works in bytes. The results are handed over as bare addresses and are not read through in
    // this test.
    auto Offset = [](PMINIRECORDCORE p, ptrdiff_t cb) {
        return reinterpret_cast<PMINIRECORDCORE>(reinterpret_cast<char*>(p) + cb);
    };
    struct Case {
        const char* what;
        PMINIRECORDCORE p;
    };
    // The second case is the tightest: it lies one byte below a[3], so a lookup that rounds to a
    // record would take it for a live one.
    const Case cases[] = {
        {"inside the first record", Offset(a[0], 8)},
        {"the last byte of a record", Offset(a[2], static_cast<ptrdiff_t>(cbStride) - 1)},
        {"before the allocation", Offset(a[0], -static_cast<ptrdiff_t>(cbStride))},
        {"past the last record", Offset(a[3], static_cast<ptrdiff_t>(cbStride))},
        {"a freed record", a[1]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.IndexOf(c.p), -1) << c.what;
        EXPECT_EQ(store.SizeOf(c.p), 0u) << c.what;
        EXPECT_EQ(store.Query(c.p, CMA_NEXT), nullptr) << c.what;
        std::vector<size_t> aPos;
        EXPECT_FALSE(store.PositionsOf(&c.p, 1, aPos)) << c.what;
    }
    // The records that live on still answer.
    EXPECT_EQ(store.IndexOf(a[2]), 1);
    // The link from a[0] first led to a[1], but the store's order now goes straight to a[2].
    EXPECT_EQ(store.Query(a[0], CMA_NEXT), a[2]);
    EXPECT_EQ(store.SizeOf(a[3]), sizeof(TESTREC));
}

// A schedule's 65535 records are one allocation of 14 MB, which the store maps on its own;
// it must behave as a small one: zeroed, chained, inserted, queried in order, freed whole.
TEST(CnrRecordStore, LargeAllocationBehavesAsASmallOne) {
    // Larger than TESTREC on purpose, so the store holds records of two sizes at once and must
    // find the right size for each address.
    struct BIGREC {
        MINIRECORDCORE core;
        char ach[196];
    };
    constexpr ULONG kBigExtra = sizeof(BIGREC) - sizeof(MINIRECORDCORE);
    CnrRecordStore store;
    auto small = Chain(store.Alloc(kExtra, 2));
    PMINIRECORDCORE pFirst = store.Alloc(kBigExtra, 65535);
    ASSERT_NE(pFirst, nullptr);
    auto big = Chain(pFirst);
    ASSERT_EQ(big.size(), 65535u);
    // Checks the first two, one from the middle and the last, enough to catch a wrong step between
    // records.
    for (size_t i : {size_t{0}, size_t{1}, size_t{32767}, size_t{65534}}) {
        auto* prec = reinterpret_cast<BIGREC*>(big[i]);
        EXPECT_EQ(prec->core.cb, sizeof(BIGREC)) << i;
        EXPECT_EQ(store.SizeOf(big[i]), sizeof(BIGREC)) << i;
        for (char ch : prec->ach)
            ASSERT_EQ(ch, 0) << i;
    }
    ASSERT_EQ(store.PrepareInsert(big[0], 65535, CMA_ORDER_END), 0);
    store.CommitInsert(big[0], 65535, 0);
    // big[100] is at position 100, so the small pair goes to 101 and 102 and big[101] moves to
    // 103.
    ASSERT_EQ(store.PrepareInsert(small[0], 2, big[100]), 101);
    store.CommitInsert(small[0], 2, 101);
    EXPECT_EQ(store.Count(), 65537u);
    EXPECT_EQ(store.Query(big[100], CMA_NEXT), small[0]);
    EXPECT_EQ(store.Query(small[1], CMA_NEXT), big[101]);
    // The two small records push the last one from 65534 to 65536, so positions and counts must
    // not be kept in 16 bits.
    EXPECT_EQ(store.IndexOf(big[65534]), 65536);
    EXPECT_EQ(store.Query(nullptr, CMA_LAST), big[65534]);
    // Every record writable to its last byte.
    for (PMINIRECORDCORE p : big)
        std::memset(reinterpret_cast<BIGREC*>(p)->ach, 'x', sizeof(BIGREC::ach));

    // The range covers both allocations, so the small records have to be freed along with the big
    // ones.
    store.RemoveRange(0, store.Count(), TRUE);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.IndexOf(big[0]), -1);
    EXPECT_EQ(store.SizeOf(small[0]), 0u);
    // And again, as every Compute does: the freed block's memory is not needed.
    pFirst = store.Alloc(kBigExtra, 65535);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Chain(pFirst).size(), 65535u);
}

// ---- The model -------------------------------------------------------------------------------

class CnrModelTest : public ::testing::Test {
  protected:
    // Builds the three columns that the tests read, by the same route a program takes: allocate a
    // chain, fill it in, insert it.
    void SetUp() override {
        // Attached before any column or row exists, so it follows every change the test makes. In
        // Fatal mode an inconsistent model ends the run at once.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        PFIELDINFO p = model.Fields().Alloc(3);
        ASSERT_NE(p, nullptr);
        aField[0] = p;
        aField[1] = p->pNextFieldInfo;
        aField[2] = p->pNextFieldInfo->pNextFieldInfo;
        // The offset names the pointer member, not the buffer: a CFA_STRING column finds a PSZ at
        // offStruct and follows it.
        SetField(aField[0], "Name", CFA_STRING | CFA_SEPARATOR, offsetof(TESTREC, pszName));
        SetField(aField[1], "Number", CFA_ULONG | CFA_RIGHT, offsetof(TESTREC, ulNumber));
        SetField(aField[2], "Amount", CFA_STRING | CFA_RIGHT, offsetof(TESTREC, pszAmount));
        FIELDINFOINSERT fii{};
        fii.cb = sizeof fii;
        fii.pFieldInfoOrder = static_cast<PFIELDINFO>(CMA_ORDER_FIRST);
        fii.fInvalidateFieldInfo = TRUE;
        fii.cFieldInfoInsert = 3;
        // The reply is the number of columns now in the model, not the number just added; a later
        // insertion of one column gives 4.
        ASSERT_EQ(model.InsertFields(p, &fii), 3u);
    }
    // Only the title pointer is stored, so the string must outlive the field; the callers pass
    // literals. The read-only flags go on every column.
    static void SetField(PFIELDINFO p, const char* pszTitle, ULONG flData, size_t off) {
        p->flData = flData | CFA_FIREADONLY;
        p->flTitle = CFA_FITITLEREADONLY;
        p->pTitleData = const_cast<char*>(pszTitle);
        p->offStruct = static_cast<ULONG>(off);
    }
    // Row texts start again from "Row 0" on each call, so rows from two calls can look alike. The
    // records are filled before insertion, as the model reads them in place. EXPECT is used
    // because ASSERT cannot return from a function with a value.
    std::vector<PMINIRECORDCORE> AddRows(int c, PVOID pOrder = CMA_ORDER_END) {
        PMINIRECORDCORE p = model.Records().Alloc(kExtra, static_cast<ULONG>(c));
        auto a = Chain(p);
        for (size_t i = 0; i < a.size(); ++i)
            Fill(a[i], static_cast<int>(i));
        RECORDINSERT ri = Ri(pOrder, static_cast<ULONG>(c));
        EXPECT_NE(model.InsertRecords(p, &ri), 0u);
        return a;
    }
    // An invalid value also converts to an empty string, so "" can mean an empty text or no data
    // at all.
    QString Cell(int row, int col, int role = Qt::DisplayRole) {
        return model.data(model.index(row, col), role).toString();
    }

    // Members are destroyed in reverse order, so the tester goes before the model it watches.
    CnrModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    PFIELDINFO aField[3] = {};
};

TEST_F(CnrModelTest, ColumnsReadThroughOffStructInPlace) {
    auto a = AddRows(3);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(Cell(1, 0), "Row 1");
    EXPECT_EQ(Cell(2, 1), "14");
    EXPECT_EQ(Cell(2, 2), "200.00");
    // No copy: a change in the record is what the next read shows.
    auto* r = reinterpret_cast<TESTREC*>(a[2]);
    std::strcpy(r->szAmount, "999.99");
    EXPECT_EQ(Cell(2, 2), "999.99");
    // The column follows the pointer and not a fixed buffer, so aiming it at the name shows the
    // name. A null pointer must read as an empty cell.
    r->pszAmount = r->szName;
    EXPECT_EQ(Cell(2, 2), "Row 2");
    r->pszAmount = nullptr;
    EXPECT_EQ(Cell(2, 2), "");
}

TEST_F(CnrModelTest, TitlesAndAlignmentFollowFieldInfo) {
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
    AddRows(1);
    auto align = [&](int col) {
        return model.data(model.index(0, col), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // The first column sets no alignment flag, so left is what a column gets by default.
    EXPECT_EQ(align(0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(align(2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(CnrModelTest, OffsetsOutsideTheRecordReadAsEmpty) {
    auto a = AddRows(1);
    aField[0]->offStruct = sizeof(TESTREC) - sizeof(PSZ) + 1; // PSZ would run past the end
    aField[1]->offStruct = 0xfffffff0u;                       // far outside, must not wrap
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(Cell(0, 1), "");
    // The header is part of the record, so an offset into it is allowed and here reads the size
    // that Alloc wrote.
    aField[1]->offStruct = offsetof(MINIRECORDCORE, cb); // inside: the header's cb
    EXPECT_EQ(Cell(0, 1), QString::number(sizeof(TESTREC)));
    // The bound is the allocation, not whatever the program wrote into cb.
    a[0]->cb = 8;
    // The amount lies beyond byte 8, so a bound taken from cb would have emptied this cell.
    EXPECT_EQ(Cell(0, 2), "0.00");
}

TEST_F(CnrModelTest, InsertAndRemoveReportTheRowsTheyTouch) {
    // In the row signals, argument 1 is the first row and argument 2 the last, both inclusive: six
    // rows inserted into an empty model report 0 and 5.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    auto a = AddRows(6);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 5);

    PMINIRECORDCORE some[] = {a[4], a[1], a[2]};
    // The records are given out of order, at 4, 1 and 2. The reply is the number of rows left, 6 -
    // 3 = 3.
    EXPECT_EQ(model.RemoveRecords(some, 3, TRUE), 3);
    ASSERT_EQ(removed.count(), 2); // runs 4..4 and 1..2, the later first
    // Taking the later run first keeps the other positions valid: had rows 1..2 gone first, row 4
    // would have become row 2.
    EXPECT_EQ(removed[0][1].toInt(), 4);
    EXPECT_EQ(removed[1][1].toInt(), 1);
    EXPECT_EQ(removed[1][2].toInt(), 2);
    EXPECT_EQ(Cell(0, 0), "Row 0");
    EXPECT_EQ(Cell(1, 0), "Row 3");
    EXPECT_EQ(Cell(2, 0), "Row 5");

    // a[4] was freed just above. The whole call is refused with -1, which sets it apart from 0,
    // the reply when no rows are left.
    PMINIRECORDCORE stale[] = {a[4]};
    EXPECT_EQ(model.RemoveRecords(stale, 1, TRUE), -1) << "freed already";
    EXPECT_EQ(model.rowCount(), 3);

    // A null array with a count of zero means all records. That is reported as one model reset and
    // not as removed rows.
    EXPECT_EQ(model.RemoveRecords(nullptr, 0, TRUE), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.Records().Query(nullptr, CMA_FIRST), nullptr);
}

TEST_F(CnrModelTest, RemoveAllThenInsertLeavesOnlyTheNewRows) {
    AddRows(360);
    EXPECT_EQ(model.RemoveRecords(nullptr, 0, TRUE), 0);
    auto a = AddRows(12, CMA_ORDER_FIRST);
    EXPECT_EQ(model.rowCount(), 12);
    // Comparing the records themselves, and not just the count, shows that none of the first 360
    // is left.
    EXPECT_EQ(Walk(model.Records()), a);
    EXPECT_EQ(Cell(11, 0), "Row 11");
}

TEST_F(CnrModelTest, RecordWithParentIsRefused) {
    auto a = AddRows(1);
    // The record is good in itself, so the refusal can only come from the parent set below.
    PMINIRECORDCORE p = model.Records().Alloc(kExtra, 1);
    RECORDINSERT ri = Ri(CMA_ORDER_END, 1);
    ri.pRecordParent = a[0];
    EXPECT_EQ(model.InsertRecords(p, &ri), 0u);
    EXPECT_EQ(model.InsertRecords(p, nullptr), 0u);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(CnrModelTest, FieldsInsertAfterAGivenColumnAndRefuseReuse) {
    PFIELDINFO p = model.Fields().Alloc(1);
    SetField(p, "Extra", CFA_STRING, offsetof(TESTREC, pszName));
    FIELDINFOINSERT fii{};
    fii.cb = sizeof fii;
    // Here the order is an inserted column, not a constant, so the new one lands at index 1 and
    // "Number" and "Amount" move on.
    fii.pFieldInfoOrder = aField[0];
    fii.cFieldInfoInsert = 1;
    EXPECT_EQ(model.InsertFields(p, &fii), 4u);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Extra");
    EXPECT_EQ(model.InsertFields(p, &fii), 0u) << "inserted already";
    // As with records, a field must come from the model's own Alloc before it can be inserted.
    FIELDINFO onStack{};
    EXPECT_EQ(model.InsertFields(&onStack, &fii), 0u);
    EXPECT_EQ(model.columnCount(), 4);
}

} // namespace

/* ctl_container_model.h: the container's records, columns and the table model over them.
 *
 * The container owns every record and column description it hands out: CM_ALLOCRECORD and
 * CM_ALLOCDETAILFIELDINFO allocate them here, CM_REMOVERECORD with CMA_FREE and the
 * container's destruction free them. The rows are the program's own records, read in place:
 * the model keeps only pointers, so 65535 rows cost 65535 pointers in item order and one
 * 32-bit state word each beside their records.
 */
#ifndef TAMRIX_CTL_CONTAINER_MODEL_H
#define TAMRIX_CTL_CONTAINER_MODEL_H

#include "platform/pmcnrtext.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

/* The records of one container, in item order. Not thread-safe: the container serves every
 * message on its owning thread. */
class CnrRecordStore {
  public:
    CnrRecordStore() = default;
    CnrRecordStore(const CnrRecordStore&) = delete;
    CnrRecordStore& operator=(const CnrRecordStore&) = delete;
    /* Frees every record allocated here, inserted or not. */
    ~CnrRecordStore();

    /* Allocates cRecords zeroed records of sizeof(MINIRECORDCORE) + cbExtra bytes each, cb
     * set, chained by preccNextRecord in allocation order. Returns the first, or NULL when
     * cRecords is 0 or memory runs out (then nothing stays allocated). */
    PMINIRECORDCORE Alloc(ULONG cbExtra, ULONG cRecords);

    /* Checks that pFirst and the cRecords - 1 records after it by preccNextRecord were
     * allocated here, are not inserted and appear once each, and that pOrder is CMA_FIRST,
     * CMA_END or an inserted record. Returns the position to insert at (after pOrder) with
     * the chain reserved for CommitInsert, or -1 with nothing changed when a check fails. */
    long PrepareInsert(PMINIRECORDCORE pFirst, ULONG cRecords, PVOID pOrder);

    /* Inserts the chain that PrepareInsert reserved at the position it returned. */
    void CommitInsert(PMINIRECORDCORE pFirst, ULONG cRecords, size_t iPos);

    /* The item positions of cRecords records, ascending, in aPos. FALSE when one of them is
     * not inserted here or one appears twice (removing it twice would free it twice). */
    bool PositionsOf(const PMINIRECORDCORE* apRecords, ULONG cRecords,
                     std::vector<size_t>& aPos) const;

    /* Takes cCount records from position iFirst out of the item order; frees them when fFree,
     * otherwise they stay allocated here and may be inserted again. */
    void RemoveRange(size_t iFirst, size_t cCount, BOOL fFree);

    /* The record that CMA_FIRST, CMA_LAST, CMA_NEXT or CMA_PREV of pRecord names in item
     * order; NULL at either end, for an empty container, for a record that is not inserted
     * here and for any other command. Constant time. */
    PMINIRECORDCORE Query(PMINIRECORDCORE pRecord, USHORT usCmd) const;

    /* Item position of an inserted record, -1 for any other pointer. */
    long IndexOf(PMINIRECORDCORE pRecord) const;

    /* The usable size of a record allocated here (0 for any other pointer), so that readers
     * never step outside it whatever its cb field says. */
    ULONG SizeOf(PMINIRECORDCORE pRecord) const;

    size_t Count() const { return m_aInserted.size(); }
    PMINIRECORDCORE At(size_t i) const { return m_aInserted[i]; }

  private:
    /* A record's state word: its item position, or one of these. */
    static constexpr uint32_t kNotInserted = UINT32_MAX;
    static constexpr uint32_t kReserved = UINT32_MAX - 1;
    static constexpr uint32_t kFreed = UINT32_MAX - 2;
    /* One CM_ALLOCRECORD's records share one zeroed allocation, and their state words one
     * array beside it: a schedule of 65535 rows costs two allocations, not one per record,
     * and no memory beyond the records but their 4-byte states. The block is freed when its
     * last record is freed. */
    struct Block {
        Block() = default;
        ~Block();
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        char* pbMem = nullptr;
        size_t cbMem = 0;
        bool fMapped = false; /* a mapping of its own (CNR_AllocBlock), else calloc's */
        size_t cbStride = 0;
        ULONG cb = 0; /* each record's size */
        ULONG cRecords = 0;
        ULONG cLive = 0;
        std::unique_ptr<uint32_t[]> aulState;
    };
    /* The state word of a record allocated here and not freed, or nullptr for any other
     * pointer (also one inside a record, or past a block's end); *ppBlock gets its block. */
    uint32_t* StateOf(PMINIRECORDCORE pRecord, Block** ppBlock = nullptr) const;
    void Renumber(size_t iFrom);
    void FreeRecord(PMINIRECORDCORE pRecord);

    std::vector<PMINIRECORDCORE> m_aInserted;
    /* The blocks by their start address, for finding a record's block. */
    std::map<uintptr_t, std::unique_ptr<Block>> m_mapBlocks;
    /* The block the last lookup found, or nullptr. */
    mutable Block* m_pBlockLast = nullptr;
};

/* The column descriptions of one container, in display order. */
class CnrFieldStore {
  public:
    CnrFieldStore() = default;
    CnrFieldStore(const CnrFieldStore&) = delete;
    CnrFieldStore& operator=(const CnrFieldStore&) = delete;
    ~CnrFieldStore();

    /* Allocates cFields zeroed FIELDINFO, cb set, chained by pNextFieldInfo. NULL for 0. */
    PFIELDINFO Alloc(ULONG cFields);

    /* Position to insert cFields descriptions from pFirst at (after pOrder, or CMA_FIRST /
     * CMA_END), or -1 when a description was not allocated here, is inserted already, or the
     * chain is shorter than cFields. */
    long CheckInsert(PFIELDINFO pFirst, ULONG cFields, PVOID pOrder) const;
    void Insert(PFIELDINFO pFirst, ULONG cFields, size_t iPos);

    size_t Count() const { return m_aInserted.size(); }
    PFIELDINFO At(size_t i) const { return m_aInserted[i]; }
    long IndexOf(PFIELDINFO pField) const;

  private:
    std::vector<PFIELDINFO> m_aInserted;
    std::vector<PFIELDINFO> m_aAllocated;
};

/* The details view's table: one row per inserted record, one column per inserted field. The
 * texts are read from the records at each call, never copied. */
class CnrModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CnrModel(QObject* parent = nullptr);

    CnrRecordStore& Records() { return m_records; }
    CnrFieldStore& Fields() { return m_fields; }

    /* CM_INSERTRECORD: returns the number of records afterwards, 0 when refused. */
    ULONG InsertRecords(PMINIRECORDCORE pFirst, const RECORDINSERT* pri);
    /* CM_REMOVERECORD: returns the number left, -1 when refused. */
    LONG RemoveRecords(const PMINIRECORDCORE* apRecords, ULONG cRecords, BOOL fFree);
    /* CM_INSERTDETAILFIELDINFO: returns the number of columns afterwards, 0 when refused. */
    ULONG InsertFields(PFIELDINFO pFirst, const FIELDINFOINSERT* pfii);

    /* The text that column iCol shows for a record: the PSZ (CFA_STRING) or ULONG
     * (CFA_ULONG) found offStruct bytes into the record; empty when it lies outside it. A
     * string goes through the display transform when one is set. */
    QString CellText(PMINIRECORDCORE pRecord, PFIELDINFO pField) const;
    /* CM_SETDISPLAYTEXT: the transform every shown CFA_STRING cell goes through (NULL for
     * none); the rows on the screen are shown again. */
    void SetDisplayText(PFNCNRTEXT pfn, PVOID pUser);
    /* A column's title from pTitleData (a PSZ), empty for icon titles. */
    static QString TitleText(PFIELDINFO pField);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    CnrRecordStore m_records;
    CnrFieldStore m_fields;
    PFNCNRTEXT m_pfnText = nullptr;
    PVOID m_pTextUser = nullptr;
};

/* Horizontal and vertical alignment from CFA_LEFT/RIGHT/CENTER and CFA_TOP/VCENTER/BOTTOM. */
Qt::Alignment CnrAlignment(ULONG fl);

#endif

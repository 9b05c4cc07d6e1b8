/* ctl_container_model.cpp: record and column storage of the container, and its table model. */
#include "platform/ctl_container_model.h"

#include "platform/pmqt.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

/* Where an insertion lands among cInserted items: first, at the end, or just after the item
 * pOrder, found by fnIndexOf; -1 when pOrder is no inserted item. */
template <typename FnIndexOf>
long InsertPosition(PVOID pOrder, std::size_t cInserted, FnIndexOf fnIndexOf) {
    if (pOrder == CMA_ORDER_FIRST)
        return 0;
    if (pOrder == CMA_ORDER_END)
        return static_cast<long>(cInserted);
    const long i = fnIndexOf(pOrder);
    return i < 0 ? -1 : i + 1;
}

} // namespace

/* Texts in records are the program's single-byte strings; UTF-8 is a superset of the ASCII the
 * program writes, and never fails on other bytes (they show as replacement characters). */
static QString CNR_Text(const char* psz) {
    return psz ? QString::fromUtf8(psz) : QString();
}

/* ---- Records ------------------------------------------------------------------------------ */

/* Blocks from this size on get a mapping of their own whose whole 2 MB ranges the kernel may
 * back with huge pages: filling a schedule's 65535 records (14 MB) then costs a few page
 * faults instead of 3584, and a fault of a fresh page costs tens of microseconds on a virtual
 * machine, which made the first Compute of a long loan several times slower than later ones.
 * Smaller blocks come from calloc as before. */
static constexpr size_t kcbHugePage = 2 * 1024 * 1024;
static constexpr size_t kcbOwnMapping = 4 * kcbHugePage;

/* A zeroed block of cb bytes (cb > 0) and whether it is a mapping of its own; nullptr when
 * memory runs out. */
static char* CNR_AllocBlock(size_t cb, bool* pfMapped) {
    *pfMapped = false;
    if (cb < kcbOwnMapping)
        return static_cast<char*>(std::calloc(1, cb));
    /* Mapped with room to start on a huge-page boundary; the rest is given back at once, so
     * the mapping holds the block's own pages and no more. */
    const size_t cbPage = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t cbMap = (cb + cbPage - 1) / cbPage * cbPage;
    if (cbMap > SIZE_MAX - kcbHugePage)
        return nullptr;
    void* pv = ::mmap(nullptr, cbMap + kcbHugePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pv == MAP_FAILED)
        return nullptr;
    char* const pbRaw = static_cast<char*>(pv);
    const uintptr_t ulRaw = reinterpret_cast<uintptr_t>(pbRaw);
    const size_t cbHead = (kcbHugePage - ulRaw % kcbHugePage) % kcbHugePage;
    if (cbHead > 0)
        ::munmap(pbRaw, cbHead);
    ::munmap(pbRaw + cbHead + cbMap, kcbHugePage - cbHead);
    char* const pb = pbRaw + cbHead;
    /* Only advice: without huge pages the block works the same, a page at a time. */
    ::madvise(pb, cbMap, MADV_HUGEPAGE);
    *pfMapped = true;
    return pb;
}

static void CNR_FreeBlock(char* pb, size_t cb, bool fMapped) {
    if (!fMapped) {
        std::free(pb);
        return;
    }
    const size_t cbPage = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    ::munmap(pb, (cb + cbPage - 1) / cbPage * cbPage);
}

CnrRecordStore::Block::~Block() {
    if (pbMem)
        CNR_FreeBlock(pbMem, cbMem, fMapped);
}

CnrRecordStore::~CnrRecordStore() = default;

uint32_t* CnrRecordStore::StateOf(PMINIRECORDCORE pRecord, Block** ppBlock) const {
    const uintptr_t ulp = reinterpret_cast<uintptr_t>(pRecord);
    /* Records come in runs of one block (a chain, the item order of one insertion): the
     * block of the last lookup is tried before the map. */
    Block* pBlock = m_pBlockLast;
    if (!pBlock || ulp < reinterpret_cast<uintptr_t>(pBlock->pbMem) ||
        ulp - reinterpret_cast<uintptr_t>(pBlock->pbMem) >= pBlock->cbMem) {
        auto it = m_mapBlocks.upper_bound(ulp);
        if (it == m_mapBlocks.begin())
            return nullptr;
        pBlock = std::prev(it)->second.get();
        m_pBlockLast = pBlock;
    }
    const uintptr_t off = ulp - reinterpret_cast<uintptr_t>(pBlock->pbMem);
    if (off % pBlock->cbStride != 0 || off / pBlock->cbStride >= pBlock->cRecords)
        return nullptr;
    uint32_t* pulState = &pBlock->aulState[off / pBlock->cbStride];
    if (*pulState == kFreed)
        return nullptr;
    if (ppBlock)
        *ppBlock = pBlock;
    return pulState;
}

void CnrRecordStore::FreeRecord(PMINIRECORDCORE pRecord) {
    Block* pBlock = nullptr;
    uint32_t* pulState = StateOf(pRecord, &pBlock);
    *pulState = kFreed;
    if (--pBlock->cLive == 0) {
        if (m_pBlockLast == pBlock)
            m_pBlockLast = nullptr;
        m_mapBlocks.erase(reinterpret_cast<uintptr_t>(pBlock->pbMem));
    }
}

PMINIRECORDCORE CnrRecordStore::Alloc(ULONG cbExtra, ULONG cRecords) {
    if (cRecords == 0 || cbExtra > UINT32_MAX - sizeof(MINIRECORDCORE))
        return nullptr;
    /* Each record starts on a pointer boundary, as a record of its own would. */
    const size_t cbAlign = alignof(std::max_align_t);
    const ULONG cb = static_cast<ULONG>(sizeof(MINIRECORDCORE) + cbExtra);
    const size_t cbStride = (static_cast<size_t>(cb) + cbAlign - 1) / cbAlign * cbAlign;
    if (cbStride > SIZE_MAX / cRecords)
        return nullptr;
    /* Fresh zeroed memory costs nothing until a page is first written, so the records' pages
     * are touched once, when they are filled. */
    std::unique_ptr<Block> pBlock(new (std::nothrow) Block);
    if (!pBlock)
        return nullptr;
    pBlock->cbMem = cbStride * cRecords;
    pBlock->pbMem = CNR_AllocBlock(pBlock->cbMem, &pBlock->fMapped);
    if (!pBlock->pbMem)
        return nullptr; /* out of memory: nothing stays allocated */
    char* const pb = pBlock->pbMem;
    try {
        pBlock->aulState.reset(new uint32_t[cRecords]);
        std::fill_n(pBlock->aulState.get(), cRecords, kNotInserted);
        pBlock->cbStride = cbStride;
        pBlock->cb = cb;
        pBlock->cRecords = cRecords;
        pBlock->cLive = cRecords;
        m_mapBlocks.emplace(reinterpret_cast<uintptr_t>(pb), std::move(pBlock));
    } catch (const std::bad_alloc&) {
        return nullptr; /* the block's memory went with its owner */
    }
    PMINIRECORDCORE pFirst = nullptr;
    PMINIRECORDCORE pLast = nullptr;
    for (ULONG i = 0; i < cRecords; ++i) {
        auto* p = reinterpret_cast<PMINIRECORDCORE>(pb + i * cbStride);
        p->cb = cb;
        if (pLast)
            pLast->preccNextRecord = p;
        else
            pFirst = p;
        pLast = p;
    }
    return pFirst;
}

long CnrRecordStore::PrepareInsert(PMINIRECORDCORE pFirst, ULONG cRecords, PVOID pOrder) {
    const long iPos = InsertPosition(pOrder, m_aInserted.size(), [this](PVOID p) {
        return IndexOf(static_cast<PMINIRECORDCORE>(p));
    });
    if (iPos < 0)
        return -1;
    if (cRecords == 0 || m_aInserted.size() + cRecords > kFreed)
        return -1;

    ULONG cMarked = 0;
    bool fOk = true;
    PMINIRECORDCORE p = pFirst;
    for (; cMarked < cRecords; ++cMarked, p = p->preccNextRecord) {
        uint32_t* pulState = p ? StateOf(p) : nullptr;
        /* Unknown pointer, already inserted, or met twice in this chain. */
        if (!pulState || *pulState != kNotInserted) {
            fOk = false;
            break;
        }
        *pulState = kReserved;
    }
    if (fOk)
        return iPos;
    p = pFirst;
    for (ULONG i = 0; i < cMarked; ++i, p = p->preccNextRecord)
        *StateOf(p) = kNotInserted;
    return -1;
}

void CnrRecordStore::CommitInsert(PMINIRECORDCORE pFirst, ULONG cRecords, size_t iPos) {
    /* Room first, then the chain written into it: no copy of the chain on the way. */
    const auto itPos = m_aInserted.begin() + static_cast<std::ptrdiff_t>(iPos);
    m_aInserted.insert(itPos, cRecords, nullptr);
    PMINIRECORDCORE p = pFirst;
    for (ULONG i = 0; i < cRecords; ++i, p = p->preccNextRecord)
        m_aInserted[iPos + i] = p;
    Renumber(iPos);
}

bool CnrRecordStore::PositionsOf(const PMINIRECORDCORE* apRecords, ULONG cRecords,
                                 std::vector<size_t>& aPos) const {
    aPos.clear();
    aPos.reserve(cRecords);
    for (ULONG i = 0; i < cRecords; ++i) {
        long iPos = IndexOf(apRecords[i]);
        if (iPos < 0)
            return false;
        aPos.push_back(static_cast<size_t>(iPos));
    }
    std::sort(aPos.begin(), aPos.end());
    return std::adjacent_find(aPos.begin(), aPos.end()) == aPos.end();
}

void CnrRecordStore::RemoveRange(size_t iFirst, size_t cCount, BOOL fFree) {
    auto itFirst = m_aInserted.begin() + static_cast<std::ptrdiff_t>(iFirst);
    auto itEnd = itFirst + static_cast<std::ptrdiff_t>(cCount);
    for (auto it = itFirst; it != itEnd; ++it) {
        if (fFree)
            FreeRecord(*it);
        else
            *StateOf(*it) = kNotInserted;
    }
    m_aInserted.erase(itFirst, itEnd);
    Renumber(iFirst);
}

PMINIRECORDCORE CnrRecordStore::Query(PMINIRECORDCORE pRecord, USHORT usCmd) const {
    if (m_aInserted.empty())
        return nullptr;
    switch (usCmd) {
    case CMA_FIRST:
        return m_aInserted.front();
    case CMA_LAST:
        return m_aInserted.back();
    case CMA_NEXT: {
        long i = IndexOf(pRecord);
        return i >= 0 && static_cast<size_t>(i) + 1 < m_aInserted.size()
                   ? m_aInserted[static_cast<size_t>(i) + 1]
                   : nullptr;
    }
    case CMA_PREV: {
        long i = IndexOf(pRecord);
        return i > 0 ? m_aInserted[static_cast<size_t>(i) - 1] : nullptr;
    }
    default:
        return nullptr;
    }
}

long CnrRecordStore::IndexOf(PMINIRECORDCORE pRecord) const {
    const uint32_t* pulState = StateOf(pRecord);
    if (!pulState || *pulState >= kFreed)
        return -1;
    return static_cast<long>(*pulState);
}

ULONG CnrRecordStore::SizeOf(PMINIRECORDCORE pRecord) const {
    Block* pBlock = nullptr;
    return StateOf(pRecord, &pBlock) ? pBlock->cb : 0;
}

void CnrRecordStore::Renumber(size_t iFrom) {
    for (size_t i = iFrom; i < m_aInserted.size(); ++i)
        *StateOf(m_aInserted[i]) = static_cast<uint32_t>(i);
}

/* ---- Columns ------------------------------------------------------------------------------ */

CnrFieldStore::~CnrFieldStore() {
    for (PFIELDINFO p : m_aAllocated)
        std::free(p);
}

PFIELDINFO CnrFieldStore::Alloc(ULONG cFields) {
    PFIELDINFO pFirst = nullptr;
    PFIELDINFO pLast = nullptr;
    const size_t cAllocatedBefore = m_aAllocated.size();
    for (ULONG i = 0; i < cFields; ++i) {
        auto* p = static_cast<PFIELDINFO>(std::calloc(1, sizeof(FIELDINFO)));
        if (!p) {
            for (size_t j = cAllocatedBefore; j < m_aAllocated.size(); ++j)
                std::free(m_aAllocated[j]);
            m_aAllocated.resize(cAllocatedBefore);
            return nullptr;
        }
        p->cb = sizeof(FIELDINFO);
        m_aAllocated.push_back(p);
        if (pLast)
            pLast->pNextFieldInfo = p;
        else
            pFirst = p;
        pLast = p;
    }
    return pFirst;
}

long CnrFieldStore::CheckInsert(PFIELDINFO pFirst, ULONG cFields, PVOID pOrder) const {
    const long iPos = InsertPosition(pOrder, m_aInserted.size(), [this](PVOID p) {
        return IndexOf(static_cast<PFIELDINFO>(p));
    });
    if (iPos < 0)
        return -1;
    if (cFields == 0)
        return -1;
    std::vector<PFIELDINFO> aSeen;
    PFIELDINFO p = pFirst;
    for (ULONG i = 0; i < cFields; ++i, p = p->pNextFieldInfo) {
        if (!p || std::find(m_aAllocated.begin(), m_aAllocated.end(), p) == m_aAllocated.end() ||
            IndexOf(p) >= 0 || std::find(aSeen.begin(), aSeen.end(), p) != aSeen.end())
            return -1;
        aSeen.push_back(p);
    }
    return iPos;
}

void CnrFieldStore::Insert(PFIELDINFO pFirst, ULONG cFields, size_t iPos) {
    PFIELDINFO p = pFirst;
    for (ULONG i = 0; i < cFields; ++i, p = p->pNextFieldInfo)
        m_aInserted.insert(m_aInserted.begin() + static_cast<std::ptrdiff_t>(iPos + i), p);
}

long CnrFieldStore::IndexOf(PFIELDINFO pField) const {
    auto it = std::find(m_aInserted.begin(), m_aInserted.end(), pField);
    return it == m_aInserted.end() ? -1 : static_cast<long>(it - m_aInserted.begin());
}

/* ---- The model ---------------------------------------------------------------------------- */

Qt::Alignment CnrAlignment(ULONG fl) {
    Qt::Alignment a = Qt::AlignLeft;
    if (fl & CFA_RIGHT)
        a = Qt::AlignRight;
    else if (fl & CFA_CENTER)
        a = Qt::AlignHCenter;
    if (fl & CFA_TOP)
        a |= Qt::AlignTop;
    else if (fl & CFA_BOTTOM)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignVCenter;
    return a;
}

CnrModel::CnrModel(QObject* parent) : QAbstractTableModel(parent) {}

ULONG CnrModel::InsertRecords(PMINIRECORDCORE pFirst, const RECORDINSERT* pri) {
    /* Details view is flat: a parent record would make a tree, which it cannot show. */
    if (!pFirst || !pri || pri->pRecordParent)
        return 0;
    long iPos = m_records.PrepareInsert(pFirst, pri->cRecordsInsert, pri->pRecordOrder);
    if (iPos < 0)
        return 0;
    beginInsertRows(QModelIndex(), static_cast<int>(iPos),
                    static_cast<int>(iPos + pri->cRecordsInsert - 1));
    m_records.CommitInsert(pFirst, pri->cRecordsInsert, static_cast<size_t>(iPos));
    endInsertRows();
    return static_cast<ULONG>(m_records.Count());
}

LONG CnrModel::RemoveRecords(const PMINIRECORDCORE* apRecords, ULONG cRecords, BOOL fFree) {
    if (cRecords == 0) {
        /* All of them: one reset instead of 65535 row removals. */
        beginResetModel();
        m_records.RemoveRange(0, m_records.Count(), fFree);
        endResetModel();
        return 0;
    }
    std::vector<size_t> aPos;
    if (!apRecords || !m_records.PositionsOf(apRecords, cRecords, aPos))
        return -1;
    /* Contiguous runs from the last to the first, so earlier positions stay valid. */
    size_t iEnd = aPos.size();
    while (iEnd > 0) {
        size_t iStart = iEnd - 1;
        while (iStart > 0 && aPos[iStart - 1] + 1 == aPos[iStart])
            --iStart;
        const size_t iFirstRow = aPos[iStart];
        const size_t cRun = iEnd - iStart;
        beginRemoveRows(QModelIndex(), static_cast<int>(iFirstRow),
                        static_cast<int>(iFirstRow + cRun - 1));
        m_records.RemoveRange(iFirstRow, cRun, fFree);
        endRemoveRows();
        iEnd = iStart;
    }
    return static_cast<LONG>(m_records.Count());
}

ULONG CnrModel::InsertFields(PFIELDINFO pFirst, const FIELDINFOINSERT* pfii) {
    if (!pFirst || !pfii)
        return 0;
    long iPos = m_fields.CheckInsert(pFirst, pfii->cFieldInfoInsert, pfii->pFieldInfoOrder);
    if (iPos < 0)
        return 0;
    beginInsertColumns(QModelIndex(), static_cast<int>(iPos),
                       static_cast<int>(iPos + pfii->cFieldInfoInsert - 1));
    m_fields.Insert(pFirst, pfii->cFieldInfoInsert, static_cast<size_t>(iPos));
    endInsertColumns();
    return static_cast<ULONG>(m_fields.Count());
}

QString CnrModel::CellText(PMINIRECORDCORE pRecord, PFIELDINFO pField) const {
    const uint64_t cbRecord = m_records.SizeOf(pRecord);
    const uint64_t off = pField->offStruct;
    const char* pBase = reinterpret_cast<const char*>(pRecord);
    if (pField->flData & CFA_ULONG) {
        ULONG ul;
        if (off + sizeof ul > cbRecord)
            return QString();
        std::memcpy(&ul, pBase + off, sizeof ul);
        return QString::number(ul);
    }
    if (pField->flData & CFA_STRING) {
        const char* psz;
        if (off + sizeof psz > cbRecord)
            return QString();
        std::memcpy(&psz, pBase + off, sizeof psz);
        if (m_pfnText && psz) {
            /* Room for a record's 32-byte text with every group separator of a locale that
             * writes three bytes for it. */
            char achShown[160];
            if (m_pfnText(m_pTextUser, pField, psz, achShown, sizeof achShown)) {
                achShown[sizeof achShown - 1] = '\0';
                return QString::fromUtf8(achShown);
            }
        }
        return CNR_Text(psz);
    }
    return QString();
}

void CnrModel::SetDisplayText(PFNCNRTEXT pfn, PVOID pUser) {
    m_pfnText = pfn;
    m_pTextUser = pUser;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString CnrModel::TitleText(PFIELDINFO pField) {
    if (pField->flTitle & CFA_BITMAPORICON)
        return QString();
    /* Shown in the user's language, looked up as a column's title. */
    return PmTranslate(CNR_Text(static_cast<const char*>(pField->pTitleData)), "column title");
}

int CnrModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_records.Count());
}

int CnrModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_fields.Count());
}

QVariant CnrModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= m_records.Count() ||
        static_cast<size_t>(index.column()) >= m_fields.Count())
        return QVariant();
    PFIELDINFO pField = m_fields.At(static_cast<size_t>(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        return CellText(m_records.At(static_cast<size_t>(index.row())), pField);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CnrAlignment(pField->flData));
    default:
        return QVariant();
    }
}

QVariant CnrModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<size_t>(section) >= m_fields.Count())
        return QVariant();
    PFIELDINFO pField = m_fields.At(static_cast<size_t>(section));
    switch (role) {
    case Qt::DisplayRole:
        return TitleText(pField);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(CnrAlignment(pField->flTitle));
    default:
        return QVariant();
    }
}

Qt::ItemFlags CnrModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    /* Read-only rows: the program's columns are CFA_FIREADONLY and nothing edits in place. */
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

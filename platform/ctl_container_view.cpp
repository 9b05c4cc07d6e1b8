/* ctl_container_view.cpp: the container's details view. */
#include "platform/ctl_container_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

/* Draws the cell as usual, then the vertical line of a CFA_SEPARATOR column at its right. */
class CnrDelegate : public QStyledItemDelegate {
  public:
    CnrDelegate(CnrModel* pModel, QObject* parent)
        : QStyledItemDelegate(parent), m_pModel(pModel) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const size_t iCol = static_cast<size_t>(index.column());
        // The column is checked against the field store before At, which indexes a vector without
        // a range check of its own.
        if (iCol < m_pModel->Fields().Count() &&
            (m_pModel->Fields().At(iCol)->flData & CFA_SEPARATOR)) {
            // The pen is saved and restored because the view goes on to use the same painter for
            // the cells that follow.
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->restore();
        }
    }

  private:
    // Not owned: the model is a child of the view that is also this delegate's parent.
    CnrModel* m_pModel;
};

// One list shared by every container view in the process. It is built on the first call, so
// entries can be added before any view exists, even during static initialisation. The order of
// adding is the menu's order and decides which entry wins when two have the same key.
std::vector<CnrMenuEntry>& CNR_MenuEntries() {
    static std::vector<CnrMenuEntry> entries;
    return entries;
}

} // namespace

void PmAddCnrMenuEntry(const CnrMenuEntry& entry) {
    CnrView::AddMenuEntry(entry);
}

void CnrView::AddMenuEntry(const CnrMenuEntry& entry) {
    CNR_MenuEntries().push_back(entry);
}

void CnrView::ClearMenuEntries() {
    CNR_MenuEntries().clear();
}

CnrView::CnrView(ULONG flStyle, QWidget* parent) : QTreeView(parent), m_pModel(new CnrModel(this)) {
    setModel(m_pModel);
    // The view does not take ownership of a delegate set this way; the parent argument is what
    // gets it destroyed with the view.
    setItemDelegate(new CnrDelegate(m_pModel, this));
    /* A flat table: no tree decoration, and one row height for all rows, so the view never
     * asks each of 65535 rows for its size. */
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    // CCS_EXTENDSEL wins when both style bits are set, and with neither bit the container selects
    // one row at a time.
    if (flStyle & CCS_EXTENDSEL)
        setSelectionMode(ExtendedSelection);
    else if (flStyle & CCS_MULTIPLESEL)
        setSelectionMode(MultiSelection);
    else
        setSelectionMode(SingleSelection);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);
    m_ci.cb = sizeof(CNRINFO);
    // Zero attributes hide the titles, so the header stays hidden until a later call passes both
    // CV_DETAIL and CA_DETAILSVIEWTITLES.
    SetWindowAttr(0);

    connect(m_pModel, &QAbstractItemModel::rowsInserted, this, &CnrView::SizeColumns);
    connect(m_pModel, &QAbstractItemModel::modelReset, this, &CnrView::SizeColumns);
    // Visibility is set by column position, so all columns are gone through again after an
    // insertion, which can shift those behind it.
    connect(m_pModel, &QAbstractItemModel::columnsInserted, this, [this] {
        ApplyColumnVisibility();
        SizeColumns();
    });
}

void CnrView::SetWindowAttr(ULONG flWindowAttr) {
    m_ci.flWindowAttr = flWindowAttr;
    const bool fTitles = (flWindowAttr & CV_DETAIL) && (flWindowAttr & CA_DETAILSVIEWTITLES);
    setHeaderHidden(!fTitles);
}

void CnrView::ApplyColumnVisibility() {
    CnrFieldStore& fields = m_pModel->Fields();
    for (size_t i = 0; i < fields.Count(); ++i)
        setColumnHidden(static_cast<int>(i), (fields.At(i)->flData & CFA_INVISIBLE) != 0);
}

// Returns ascending row numbers, at most 200 of them however large the table is. Up to 200 rows
// are all taken. With 65535 rows the result is 0 to 49, then 100 rows from 697 (50 + 65435 * 1 /
// 101) to 64837 (50 + 65435 * 100 / 101), then 65485 to 65534.
std::vector<int> CnrView::SampleRows(int cRows) {
    /* The first and last rows hold the extremes of tables that grow or shrink steadily (a
     * schedule's balances and totals); rows spread between catch the rest. */
    constexpr int kEnds = 50;
    constexpr int kSpread = 100;
    std::vector<int> a;
    if (cRows <= 2 * kEnds + kSpread) {
        for (int i = 0; i < cRows; ++i)
            a.push_back(i);
        return a;
    }
    for (int i = 0; i < kEnds; ++i)
        a.push_back(i);
    // The product is formed in long long because a large row count times 100 can exceed an int.
    // Dividing by kSpread + 1 keeps the last spread row below the closing block.
    for (int k = 1; k <= kSpread; ++k)
        a.push_back(kEnds + static_cast<int>(static_cast<long long>(cRows - 2 * kEnds) * k /
                                             (kSpread + 1)));
    for (int i = cRows - kEnds; i < cRows; ++i)
        a.push_back(i);
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// Gives a column its own cxWidth when that is positive, otherwise the widest of its title and the
// sampled cells. Every run sets all widths anew, so a width the user has dragged lasts only until
// the next insertion, model reset or font change.
void CnrView::SizeColumns() {
    CnrFieldStore& fields = m_pModel->Fields();
    const std::vector<int> aRows = SampleRows(m_pModel->rowCount());
    QStyleOptionViewItem opt;
    // Fills in the view's own font and style, which the delegate's size hints depend on.
    initViewItemOption(&opt);
    const int cxMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
    const QFontMetrics fmTitle = header()->fontMetrics();
    for (size_t i = 0; i < fields.Count(); ++i) {
        PFIELDINFO pField = fields.At(i);
        const int iCol = static_cast<int>(i);
        if (pField->cxWidth > 0) {
            setColumnWidth(iCol, static_cast<int>(pField->cxWidth));
            continue;
        }
        // With a title 40 pixels wide and a margin of 4 the column starts at 48; a sampled cell of
        // 60 raises it to 60, and an average character of 7 makes it 67.
        int cx = fmTitle.horizontalAdvance(CnrModel::TitleText(pField)) + 2 * cxMargin;
        for (int iRow : aRows)
            cx = std::max(cx, itemDelegate()->sizeHint(opt, m_pModel->index(iRow, iCol)).width());
        /* A little air between right-aligned amounts and the next column's text. */
        cx += fontMetrics().averageCharWidth();
        setColumnWidth(iCol, cx);
    }
}

// Moves the cursor as the named key would. TRUE means that a target row was found and made
// current; FALSE means another key, an empty container or no valid target.
BOOL CnrView::VirtualKey(USHORT vk) {
    CursorAction action;
    switch (vk) {
    case VK_HOME:
        action = MoveHome;
        break;
    case VK_END:
        action = MoveEnd;
        break;
    case VK_UP:
        action = MoveUp;
        break;
    case VK_DOWN:
        action = MoveDown;
        break;
    case VK_PAGEUP:
        action = MovePageUp;
        break;
    case VK_PAGEDOWN:
        action = MovePageDown;
        break;
    default:
        return FALSE;
    }
    if (m_pModel->rowCount() == 0)
        return FALSE;
    /* Home and End do not depend on where the cursor is, and must work before the view has
     * ever been shown. */
    QModelIndex index;
    if (action == MoveHome)
        index = m_pModel->index(0, 0);
    else if (action == MoveEnd)
        index = m_pModel->index(m_pModel->rowCount() - 1, 0);
    else
        index = moveCursor(action, Qt::NoModifier);
    if (!index.isValid())
        return FALSE;
    // With single selection the selected row follows the cursor. In the other modes only the
    // cursor moves, so rows already selected stay selected.
    const auto cmd = selectionMode() == SingleSelection
                         ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                         : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(index, cmd);
    scrollTo(index);
    return TRUE;
}

void CnrView::changeEvent(QEvent* e) {
    // The base class handles the change first, so that the widths are measured after the view has
    // taken in the new font.
    QTreeView::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        SizeColumns();
}

// With several rows selected this is the first one the selection model lists, which need not be
// the topmost. The pointer still belongs to the record store; nullptr means that no row is
// selected.
PMINIRECORDCORE CnrView::SelectedRecord() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    const size_t iRow = static_cast<size_t>(rows.first().row());
    return iRow < m_pModel->Records().Count() ? m_pModel->Records().At(iRow) : nullptr;
}

void CnrView::keyPressEvent(QKeyEvent* e) {
    /* An added entry's key wins over the view's own use of it (Ctrl+C copies one cell). */
    const QKeySequence seq(e->keyCombination());
    // The first entry with this key and a handler takes it, whether or not it is shown in the
    // menu. When the entry needs rows and there are none, the key is still consumed and does not
    // reach the tree view.
    for (const CnrMenuEntry& entry : CNR_MenuEntries()) {
        if (!entry.key.isEmpty() && entry.key == seq && entry.fnTriggered) {
            if (!entry.fNeedsRows || m_pModel->rowCount() > 0)
                entry.fnTriggered(m_hwnd, SelectedRecord());
            e->accept();
            return;
        }
    }
    QTreeView::keyPressEvent(e);
}

// Builds a new menu at each call, so the enabled states match the current row count. The caller
// deletes it, or leaves that to the parent. A fnFillMenu callback must not add or clear entries,
// since the list is being iterated while it runs.
QMenu* CnrView::BuildContextMenu(QWidget* parent) {
    auto* pMenu = new QMenu(parent);
    const bool fRows = m_pModel->rowCount() > 0;
    for (const CnrMenuEntry& entry : CNR_MenuEntries()) {
        if (!entry.fInMenu)
            continue;
        if (entry.strText.isEmpty()) {
            pMenu->addSeparator();
            continue;
        }
        if (entry.fnFillMenu) {
            QMenu* pSubmenu = pMenu->addMenu(entry.strText);
            entry.fnFillMenu(pSubmenu);
            pSubmenu->setEnabled(!entry.fNeedsRows || fRows);
            continue;
        }
        QAction* pAction = pMenu->addAction(entry.strText);
        pAction->setShortcut(entry.key);
        // The key is shown beside the text but does not fire from the view; keyPressEvent handles
        // it there, so one key press does not run the handler twice.
        pAction->setShortcutContext(Qt::WidgetShortcut);
        pAction->setEnabled(!entry.fNeedsRows || fRows);
        // The handler is copied because the list may change before the action is triggered, which
        // would leave a reference to the entry dangling. The selected record is looked up only at
        // the trigger.
        const auto fn = entry.fnTriggered;
        connect(pAction, &QAction::triggered, this, [this, fn] {
            if (fn)
                fn(m_hwnd, SelectedRecord());
        });
    }
    if (!pMenu->isEmpty())
        pMenu->addSeparator();
    QAction* pFont = pMenu->addAction(QCoreApplication::translate("Tamrix", "&Font..."));
    connect(pFont, &QAction::triggered, this, [this] {
        bool fOk = false;
        QFont font = QFontDialog::getFont(&fOk, this->font(), this,
                                          QCoreApplication::translate("Tamrix", "Font"));
        // Cancelling the dialog leaves fOk false and nothing happens. The chosen font is only
        // passed on to the callback, not set on the view here.
        if (fOk && m_fnFontChosen)
            m_fnFontChosen(font);
    });
    return pMenu;
}

void CnrView::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* pMenu = BuildContextMenu(this);
    // exec returns only once the menu has closed, so it can be deleted here; otherwise each one
    // would live on as a child until the view is destroyed.
    pMenu->exec(e->globalPos());
    delete pMenu;
}

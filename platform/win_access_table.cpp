/* win_access_table.cpp: the container's details view as a screen reader sees it.
 *
 * Qt describes a QTreeView as a tree. The container holds a flat list of rows, so it is
 * described here as a table: rows and columns, a header cell per column carrying its title,
 * and cells that read their texts. Children are numbered as Qt numbers a tree view's items
 * in its own focus and selection events: the header row first, then the rows, each
 * columnCount() children long.
 *
 * A table may hold 65535 rows: a cell's interface is made only when asked for, and all of
 * them are dropped when the rows or columns change (the view reports every such change).
 */
#include "platform/ctl_container_view.h"
#include "platform/win_internal.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include <utility>

namespace {

/* A cell of row iRow and column iCol, or with iRow -1 the column's header. */
class TBL_Cell : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    // Cells hold only a position, not a model index or a text, so what they report is looked up in
    // the view at the moment of the question.
    TBL_Cell(CnrView* pView, int iRow, int iCol) : m_pView(pView), m_iRow(iRow), m_iCol(iCol) {}

    // Only the upper bounds are tested. A header cell has row -1, which is below any row count, so
    // it stays valid in a table with no rows; a data cell turns invalid once its row or column is
    // gone.
    bool isValid() const override {
        return m_pView && m_iCol < m_pView->model()->columnCount() &&
               m_iRow < m_pView->model()->rowCount();
    }
    // With no QObject behind a cell, Qt cannot find its interface by object; it is reached through
    // the id that TBL_Table::Cell() registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_pView ? m_pView->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_pView ? QAccessible::queryAccessibleInterface(m_pView.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        QAbstractItemModel* pModel = m_pView->model();
        if (m_iRow < 0) {
            return pModel->headerData(m_iCol, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        return pModel->data(Index(), Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {} /* the texts are read-only */

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        if (m_iRow < 0) {
            QHeaderView* pHeader = m_pView->header();
            if (pHeader->isHidden()) {
                return {};
            }
            // The section position already takes horizontal scrolling into account and is relative
            // to the header's viewport, hence the mapping through that viewport and not through
            // the header or the view.
            const QRect rc(pHeader->sectionViewportPosition(m_iCol), 0,
                           pHeader->sectionSize(m_iCol), pHeader->height());
            return rc.translated(pHeader->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        const QRect rc = m_pView->visualRect(Index());
        return rc.translated(m_pView->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return m_iRow < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State st;
        // This return must come first, because the lines below use m_pView, which is null once the
        // view has been destroyed.
        if (!isValid()) {
            st.invalid = true;
            return st;
        }
        const QRect rcVisible = m_pView->viewport()->rect();
        if (m_iRow < 0) {
            st.invisible = m_pView->header()->isHidden();
            return st;
        }
        const QModelIndex idx = Index();
        st.selectable = m_pView->selectionMode() != QAbstractItemView::NoSelection;
        st.selected = isSelected();
        st.focusable = true;
        // The current row stays current when the view loses the keyboard, so both conditions are
        // needed for a cell to count as focused.
        st.focused = m_pView->hasFocus() && m_pView->currentIndex() == idx;
        // Both rectangles are in viewport coordinates. A cell that is partly visible still
        // intersects and is not reported as offscreen.
        st.offscreen = !m_pView->visualRect(idx).intersects(rcVisible);
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // A header cell hands out no cell interface, so a client does not get the row index -1
        // from it.
        if (t == QAccessible::TableCellInterface && m_iRow >= 0) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        // isValid() goes first since it also checks that the view still exists; the row test keeps
        // header cells from being looked up in the selection.
        return isValid() && m_iRow >= 0 && m_pView->selectionModel() &&
               m_pView->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* pTable = table();
        // The header row comes first among the table's children, so the child with the number of
        // the column is that column's header.
        QAccessibleInterface* pHeader = pTable ? pTable->child(m_iCol) : nullptr;
        return pHeader ? QList<QAccessibleInterface*>{pHeader} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_iCol; }
    int rowIndex() const override { return m_iRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int Row() const { return m_iRow; }
    int Column() const { return m_iCol; }
    const CnrView* View() const { return m_pView; }

  private:
    // Callers check isValid() first, as the view is used here without a test. For a header cell
    // the result would be an invalid index.
    QModelIndex Index() const { return m_pView->model()->index(m_iRow, m_iCol); }

    // Becomes null by itself when the view is destroyed, which a cell still held in Qt's cache may
    // outlive.
    QPointer<CnrView> m_pView;
    const int m_iRow;
    const int m_iCol;
};

// Counts, texts and selection are read from the view's model on each call. The one thing kept
// between calls is the ids of the cells already made, which must be dropped whenever positions
// shift.
class TBL_Table : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit TBL_Table(CnrView* pView) : QAccessibleWidget(pView, QAccessible::Table) {}
    // The cells sit in Qt's cache and not in this object, so they would stay there if they were
    // not removed here.
    ~TBL_Table() override { DropCells(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    /* The header row, then the rows. */
    int childCount() const override { return (rowCount() + 1) * columnCount(); }

    QAccessibleInterface* child(int i) const override {
        const int cCols = columnCount();
        // The column test also keeps the division below from dividing by zero.
        if (cCols <= 0 || i < 0 || i >= childCount()) {
            return nullptr;
        }
        // With 3 columns, child 7 gives 7 / 3 - 1 = 1 and 7 % 3 = 1, that is row 1, column 1;
        // children 0 to 2 give row -1, the headers.
        return Cell(i / cCols - 1, i % cCols);
    }

    // The inverse of child(): with 3 columns, the cell at row 1, column 1 is (1 + 1) * 3 + 1 = 7.
    // A null pointer, a foreign interface, another view's cell or an outdated cell gives -1.
    int indexOfChild(const QAccessibleInterface* pChild) const override {
        const auto* pCell = dynamic_cast<const TBL_Cell*>(pChild);
        if (!pCell || pCell->View() != View() || !pCell->isValid()) {
            return -1;
        }
        return (pCell->Row() + 1) * columnCount() + pCell->Column();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint pt(x, y);
        QHeaderView* pHeader = View()->header();
        // The point is in screen coordinates. The header is tried first, since it lies outside the
        // viewport that indexAt() works in.
        if (pHeader->isVisible() && pHeader->rect().contains(pHeader->mapFromGlobal(pt))) {
            const int iCol = pHeader->logicalIndexAt(pHeader->viewport()->mapFromGlobal(pt));
            // The index is -1 where the header extends beyond its last column.
            return iCol >= 0 ? Cell(-1, iCol) : nullptr;
        }
        const QModelIndex idx = View()->indexAt(View()->viewport()->mapFromGlobal(pt));
        return idx.isValid() ? Cell(idx.row(), idx.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex idx = View()->currentIndex();
        return View()->hasFocus() && idx.isValid() ? Cell(idx.row(), idx.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    // Rows count from 0 without the header row here, unlike in child(): cellAt(0, 0) is the child
    // numbered columnCount().
    QAccessibleInterface* cellAt(int iRow, int iCol) const override {
        if (iRow < 0 || iRow >= rowCount() || iCol < 0 || iCol >= columnCount()) {
            return nullptr;
        }
        return Cell(iRow, iCol);
    }

    int selectedCellCount() const override { return static_cast<int>(Selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> list;
        for (const QModelIndex& idx : Selected()) {
            list.append(Cell(idx.row(), idx.column()));
        }
        return list;
    }

    QString columnDescription(int iCol) const override {
        return View()->model()->headerData(iCol, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return View()->model()->columnCount(); }
    int rowCount() const override { return View()->model()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> list;
        if (QItemSelectionModel* pSel = View()->selectionModel()) {
            // The selection model lists only rows selected across all their columns, one index for
            // each.
            for (const QModelIndex& idx : pSel->selectedRows()) {
                list.append(idx.row());
            }
        }
        return list;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int iRow) const override {
        QItemSelectionModel* pSel = View()->selectionModel();
        return pSel && pSel->isRowSelected(iRow, QModelIndex());
    }
    /* Selecting a row is what a click on it does: the container reports it as usual. */
    bool selectRow(int iRow) override { return Select(iRow, QItemSelectionModel::ClearAndSelect); }
    bool selectColumn(int) override { return false; }
    // Takes only this row out of the selection, whereas selectRow() replaces the whole selection.
    bool unselectRow(int iRow) override { return Select(iRow, QItemSelectionModel::Deselect); }
    bool unselectColumn(int) override { return false; }

    // The kind of change does not matter: after a row is inserted, a cell kept for row 5 would
    // read the text of a different row, so all are dropped and made anew on demand.
    void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

  private:
    // The cast holds because the constructor accepts nothing but a CnrView.
    CnrView* View() const { return static_cast<CnrView*>(widget()); }

    QModelIndexList Selected() const {
        QItemSelectionModel* pSel = View()->selectionModel();
        return pSel ? pSel->selectedIndexes() : QModelIndexList();
    }

    bool Select(int iRow, QItemSelectionModel::SelectionFlags fl) {
        QItemSelectionModel* pSel = View()->selectionModel();
        if (!pSel || View()->selectionMode() == QAbstractItemView::NoSelection || iRow < 0 ||
            iRow >= rowCount()) {
            return false;
        }
        // The Rows flag widens the index in column 0 to the whole row. The current index is left
        // alone, so the focused cell does not change.
        pSel->select(View()->model()->index(iRow, 0), fl | QItemSelectionModel::Rows);
        return true;
    }

    /* Cells live in Qt's cache of interfaces, which owns them; kept here by id. */
    QAccessibleInterface* Cell(int iRow, int iCol) const {
        // Row + 1 fills the upper 32 bits and the column the lower ones. Headers get 0 in the
        // upper half, so they cannot collide with row 0, whose cells get 1 there.
        const qint64 key = (static_cast<qint64>(iRow + 1) << 32) | static_cast<quint32>(iCol);
        if (auto it = m_cells.constFind(key); it != m_cells.constEnd()) {
            // An id may be left over after Qt has dropped its interface. Then a new cell is made
            // below and its id overwrites the old one under the same key.
            if (QAccessibleInterface* p = QAccessible::accessibleInterface(*it)) {
                return p;
            }
        }
        auto* pCell = new TBL_Cell(View(), iRow, iCol);
        // Registering hands the cell over to Qt's cache, so it must be removed by id, as
        // DropCells() does, and not with delete.
        m_cells.insert(key, QAccessible::registerAccessibleInterface(pCell));
        return pCell;
    }

    // Pointers to cells given out earlier are dead after this call.
    void DropCells() {
        for (QAccessible::Id id : std::as_const(m_cells)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        m_cells.clear();
    }

    // Mutable because const queries such as child() and cellAt() create cells on first use.
    mutable QHash<qint64, QAccessible::Id> m_cells;
};

} // namespace

QAccessibleInterface* PmNewTableAccessible(QWidget* pw) {
    // Any other widget yields null, which ACC_Factory returns as its own answer, so that Qt goes
    // on to its other factories.
    auto* pView = qobject_cast<CnrView*>(pw);
    return pView ? new TBL_Table(pView) : nullptr;
}

/* ctl_container_view.h: the details view of the container, a QTreeView over CnrModel.
 *
 * Built for long tables: rows are never widgets, every row has the same height, and a column
 * that sizes itself to its content measures its title and a fixed sample of rows, never all
 * of them, so 65535 rows insert, show and scroll in constant time per screen.
 */
#ifndef TAMRIX_CTL_CONTAINER_VIEW_H
#define TAMRIX_CTL_CONTAINER_VIEW_H

#include "platform/ctl_container_model.h"
#include "platform/pmqt.h"

#include <QKeySequence>
#include <QString>
#include <QTreeView>

#include <functional>
#include <vector>

class CnrView : public QTreeView {
    Q_OBJECT
  public:
    /* flStyle: the container's CCS_* selection style. */
    CnrView(ULONG flStyle, QWidget* parent = nullptr);

    CnrModel* Model() const { return m_pModel; }

    /* Applies CNRINFO's view attributes: titles shown only with CV_DETAIL and
     * CA_DETAILSVIEWTITLES. */
    void SetWindowAttr(ULONG flWindowAttr);

    /* The container's settings as CM_QUERYCNRINFO reports them (cRecords and cFields are
     * filled in on the way out) and CM_SETCNRINFO changes them. */
    CNRINFO& Info() { return m_ci; }

    /* A key press of the old keyboard interface: VK_HOME, VK_END, VK_UP, VK_DOWN, VK_PAGEUP
     * or VK_PAGEDOWN moves the current row, selects it (single selection) and scrolls it into
     * view. Returns FALSE for any other key or when there is no row to move to. */
    BOOL VirtualKey(USHORT vk);

    /* Adds an entry to the context menu (and its key to the table) of every container
     * created afterwards; for start-up, before the first dialog exists. */
    static void AddMenuEntry(const CnrMenuEntry& entry);
    /* Forgets every added entry (for tests). */
    static void ClearMenuEntries();

    /* The selected record, or NULL. */
    PMINIRECORDCORE SelectedRecord() const;

    /* The window this view belongs to, passed to the added entries. */
    void SetWindow(HWND hwnd) { m_hwnd = hwnd; }

    /* The context menu as it would open now: the added entries, a separator, "&Font...". */
    QMenu* BuildContextMenu(QWidget* parent);

    /* Called with the font the user picked from the context menu's "Font..." entry. */
    void SetFontChosenHandler(std::function<void(const QFont&)> fn) { m_fnFontChosen = fn; }

    /* Sizes every column: cxWidth pixels when set, else the widest of the title and a sample
     * of rows (the first and last rows and rows spread between). Runs after every change of
     * rows, columns or font. */
    void SizeColumns();

    /* The rows measured for a column width out of cRows: at most about 200, ascending. */
    static std::vector<int> SampleRows(int cRows);

  protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    void ApplyColumnVisibility();

    CnrModel* m_pModel;
    CNRINFO m_ci = {};
    HWND m_hwnd = nullptr;
    std::function<void(const QFont&)> m_fnFontChosen;
};

#endif

/* ctl_container_view.h: the details view of the container, a QTreeView over CnrModel.
 *
 * Built for long tables: rows are never widgets, every row has the same height, and a column
 * that sizes itself to its content measures its title and a fixed sample of rows, never all
 * of them, so 65535 rows insert, show and scroll in constant time per screen.
 */
#ifndef TAMRIX_CTL_CONTAINER_VIEW_H
#define TAMRIX_CTL_CONTAINER_VIEW_H

#include "ctl_container_model.h"

#include <QTreeView>

#include <functional>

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
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    void ApplyColumnVisibility();

    CnrModel* m_pModel;
    CNRINFO m_ci = {};
    std::function<void(const QFont&)> m_fnFontChosen;
};

#endif

/* change_editor.h: the editor of a cell of the What If window's list of changes.
 *
 * A list to choose from for the kind and the month, a line for the numbers. Every keystroke
 * is handed to the list at once, so that the figures follow the typing.
 */
#ifndef TAMRIX_CHANGEEDITOR_H
#define TAMRIX_CHANGEEDITOR_H

#include <QStringList>
#include <QStyledItemDelegate>

class ChangeEditor : public QStyledItemDelegate {
  public:
    /* kinds: the names of the kinds of change, months: the twelve month abbreviations, in the
     * order the lists offer them. */
    ChangeEditor(const QStringList& kinds, const QStringList& months, QObject* pParent);

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    /* Replaces the names of the kinds (the loan's frequency names the extra of every payment). */
    void SetKinds(const QStringList& kinds);
    void setEditorData(QWidget* pw, const QModelIndex& index) const override;
    void setModelData(QWidget* pw, QAbstractItemModel* pModel,
                      const QModelIndex& index) const override;

  private:
    QStringList m_kinds;
    QStringList m_months;
};

#endif

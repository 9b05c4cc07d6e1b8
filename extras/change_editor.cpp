/* change_editor.cpp: the editor of a cell of the What If window's list of changes. */
#include "extras/change_editor.h"

#include "extras/what_if_figures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>

// Makes, fills and reads the editors of the list's cells: a combo box in the kind and month
// columns, a line edit in the others. Each choice or keystroke emits commitData, on which the view
// calls setModelData to write the editor's text into the model. The changed cell can then come
// back through setEditorData, which must not disturb the typing.
ChangeEditor::ChangeEditor(const QStringList& kinds, const QStringList& months, QObject* pParent)
    : QStyledItemDelegate(pParent), m_kinds(kinds), m_months(months) {}

void ChangeEditor::SetKinds(const QStringList& kinds) {
    // An editor already open keeps the names it was filled with; the next one created takes these.
    m_kinds = kinds;
}

QWidget* ChangeEditor::createEditor(QWidget* pParent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    static const char* const apszPart[cChangeCols] = {
        QT_TRANSLATE_NOOP("WhatIfWindow", "kind"),
        QT_TRANSLATE_NOOP("WhatIfWindow", "amount"),
        QT_TRANSLATE_NOOP("WhatIfWindow", "from payment"),
        QT_TRANSLATE_NOOP("WhatIfWindow", "to payment"),
        QT_TRANSLATE_NOOP("WhatIfWindow", "month"),
        QT_TRANSLATE_NOOP("WhatIfWindow", "from year")};
    // createEditor is const, while emitting commitData needs a non-const object.
    auto* self = const_cast<ChangeEditor*>(this);
    QWidget* pw = nullptr;
    if (index.column() == colKind || index.column() == colMonth) {
        auto* pBox = new QComboBox(pParent);
        pBox->addItems(index.column() == colKind ? m_kinds : m_months);
        // activated comes from the user's choice alone, so setCurrentIndex in setEditorData
        // commits nothing.
        connect(pBox, &QComboBox::activated, self, [self, pBox] { emit self->commitData(pBox); });
        pw = pBox;
    } else {
        auto* pEdit = new QLineEdit(pParent);
        pEdit->setMaxLength(31);
        // textEdited, unlike textChanged, stays silent on setText, so filling the editor does not
        // write back.
        connect(pEdit, &QLineEdit::textEdited, self,
                [self, pEdit] { emit self->commitData(pEdit); });
        pw = pEdit;
    }
    pw->setAccessibleName(
        QCoreApplication::translate("WhatIfWindow", "Change %1: %2")
            .arg(index.row() + 1)
            .arg(QCoreApplication::translate("WhatIfWindow", apszPart[index.column()])));
    return pw;
}

void ChangeEditor::setEditorData(QWidget* pw, const QModelIndex& index) const {
    const QString text = index.data().toString();
    if (auto* pBox = qobject_cast<QComboBox*>(pw)) {
        // findText gives -1 for a text that is not in the list; the first entry is shown then.
        pBox->setCurrentIndex(std::max(0, static_cast<int>(pBox->findText(text))));
    } else if (auto* pEdit = qobject_cast<QLineEdit*>(pw)) {
        /* The cell follows the editor as it is typed in: the same text leaves the cursor where
         * it is. */
        if (pEdit->text() != text) {
            pEdit->setText(text);
        }
    }
}

void ChangeEditor::setModelData(QWidget* pw, QAbstractItemModel* pModel,
                                const QModelIndex& index) const {
    if (auto* pBox = qobject_cast<QComboBox*>(pw)) {
        pModel->setData(index, pBox->currentText());
    } else if (auto* pEdit = qobject_cast<QLineEdit*>(pw)) {
        pModel->setData(index, pEdit->text());
    }
}

/* plan_row_model.cpp: a What If plan's rows as the window's table shows them. */
#include "extras/plan_row_model.h"

#include "extras/what_if_figures.h"
#include "output/shown_text.h"

void PlanRowModel::SetRows(const std::vector<PLANROW>* paRows, const QStringList& titles) {
    beginResetModel();
    m_paRows = paRows;
    m_titles = titles;
    m_nf = ShownNumberFormat();
    endResetModel();
}

int PlanRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_paRows ? 0 : static_cast<int>(m_paRows->size());
}

int PlanRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : WHATIF_COLUMNS;
}

QVariant PlanRowModel::data(const QModelIndex& index, int role) const {
    if (!m_paRows || !index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const PLANROW& row = (*m_paRows)[static_cast<std::size_t>(index.row())];
    /* The rows keep the C form that the exports write; the table shows the visible ones with
     * the desktop's separators and the month in the user's language. */
    const char* pszText = PlanRowTexts(row)[static_cast<std::size_t>(index.column())];
    return QString::fromStdString(index.column() == 0 ? ShownDate(pszText)
                                                      : ShownNumber(pszText, m_nf, true));
}

QVariant PlanRowModel::headerData(int iSection, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && iSection < m_titles.size()) {
        return m_titles[iSection];
    }
    if (role == Qt::DisplayRole && orientation == Qt::Vertical) {
        return iSection + 1;
    }
    return {};
}

/* plan_row_model.h: a What If plan's rows as the window's table shows them.
 *
 * The rows stay the caller's (WhatIfFigures keeps them); the model reads their seven texts
 * (PlanRowTexts) as the view asks for them, so thousands of rows cost no copies.
 */
#ifndef TAMRIX_PLANROWMODEL_H
#define TAMRIX_PLANROWMODEL_H

#include "base/number_format.h"
#include "calc/what_if.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class PlanRowModel : public QAbstractTableModel {
  public:
    explicit PlanRowModel(QObject* pParent) : QAbstractTableModel(pParent) {}

    /* Shows *paRows (kept by the caller, unchanged until the next call) under titles. */
    void SetRows(const std::vector<PLANROW>* paRows, const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int iSection, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<PLANROW>* m_paRows = nullptr;
    QStringList m_titles;
    NUMBERFORMAT m_nf = NUMBERFORMAT_C; /* the desktop's, read by SetRows */
};

#endif

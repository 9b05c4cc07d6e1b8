/* schedulesource.h: the schedule table as the additions read it.
 *
 * The rows come back from the table's container one by one with CM_QUERYRECORD in item
 * order, as Save and Print read them, and are handed on as the five texts the table shows.
 * The only file of extras/ that speaks to the window system; the rest sees Qt types.
 */
#ifndef TAMRIX_SCHEDULESOURCE_H
#define TAMRIX_SCHEDULESOURCE_H

#include "appdata.h"

#include <QStringList>

#include <array>
#include <functional>

class QAbstractItemModel;
class QWidget;

/* One row's texts: date, principal, interest, remaining principal, total interest. Valid
 * only during the call that receives them. */
using ScheduleRowTexts = std::array<const char*, 5>;

/* Rows in order with their column titles: the table itself, or rows made elsewhere. */
class ScheduleRows {
  public:
    virtual ~ScheduleRows() = default;
    /* The five column titles, as the table shows them. */
    virtual QStringList titles() const = 0;
    /* Calls fn for every row in order until it returns false; false when it stopped early. */
    virtual bool forEachRow(const std::function<bool(const ScheduleRowTexts&)>& fn) const = 0;
};

class ScheduleSource : public ScheduleRows {
  public:
    /* The table whose container window is hwndCnr (a child of the main dialog). */
    explicit ScheduleSource(HWND hwndCnr);

    HWND container() const { return m_hwndCnr; }
    /* The record of the main dialog, which owns the table. */
    APPDATA* appData() const;
    /* The main dialog's widget: the owner of the additions' windows. */
    QWidget* window() const;
    /* The table's model, to hear of every change of rows. */
    QAbstractItemModel* model() const;

    QStringList titles() const override;
    /* The twelve month abbreviations the dates are written with, January first. */
    QStringList monthNames() const;

    bool forEachRow(const std::function<bool(const ScheduleRowTexts&)>& fn) const override;
    /* The number of rows. */
    int rowCount() const;

    /* The texts of one record of this table (for the selected row). */
    static ScheduleRowTexts rowTexts(PMINIRECORDCORE prec);

  private:
    HWND m_hwndCnr;
};

#endif

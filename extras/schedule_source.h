/* schedule_source.h: the schedule table as the additions read it.
 *
 * TitledRows is any run of rows with their column titles; TableRows is the table itself,
 * whose rows come back from the container one by one with CM_QUERYRECORD in item order, as
 * Save and Print read them, handed on as the five texts the table shows. (calc's
 * ScheduleRowSource is another thing: the rows of a schedule being made, a block at a time.)
 * Three files of extras/ speak to the window system, each through the platform's public
 * calls: this one's source (the table and its window), register.cpp (the context menu,
 * pmqt.h) and table_export.cpp (the file dialog, pmstddlg.h).
 */
#ifndef TAMRIX_SCHEDULESOURCE_H
#define TAMRIX_SCHEDULESOURCE_H

#include "app/app_data.h"

#include <QStringList>

#include <array>
#include <functional>

class QAbstractItemModel;
class QObject;
class QWidget;

/* One row's texts: date, principal, interest, remaining principal, total interest. Valid
 * only during the call that receives them. */
using RowTexts = std::array<const char*, 5>;

/* Rows in order with their column titles: the table itself, or rows made elsewhere. */
class TitledRows {
  public:
    virtual ~TitledRows() = default;
    /* The five column titles, as the table shows them. */
    virtual QStringList Titles() const = 0;
    /* Calls fn for every row in order until it returns false; false when it stopped early. */
    virtual bool ForEachRow(const std::function<bool(const RowTexts&)>& fn) const = 0;
};

class TableRows : public TitledRows {
  public:
    /* The table whose container window is hwndCnr (a child of the main dialog). */
    explicit TableRows(HWND hwndCnr);

    /* The record of the main dialog, which owns the table. */
    APPDATA* AppData() const;
    /* The main dialog's widget: the owner of the additions' windows. */
    QWidget* Window() const;
    /* The table's model, to hear of every change of rows. */
    QAbstractItemModel* Model() const;
    /* Calls fn, in pReceiver's lifetime, whenever rows come or go (a Compute removes every row
     * and inserts the new ones: fn hears both, and should act once, later). */
    void FollowRows(QObject* pReceiver, const std::function<void()>& fn) const;

    QStringList Titles() const override;
    /* The twelve month abbreviations the dates are written with, January first. */
    QStringList MonthNames() const;

    bool ForEachRow(const std::function<bool(const RowTexts&)>& fn) const override;
    /* The number of rows. */
    int RowCount() const;

    /* The texts of one record of this table (for the selected row). */
    static RowTexts TextsOf(PMINIRECORDCORE prec);

  private:
    HWND m_hwndCnr;
};

#endif

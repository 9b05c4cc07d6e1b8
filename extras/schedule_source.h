/* schedule_source.h: rows with their column titles, as the additions copy and export them.
 *
 * TitledRows is any run of rows with their column titles; ViewRows is the schedule table's,
 * read through the ScheduleView the additions are handed, as the five texts the table shows.
 * (calc's ScheduleRowSource is another thing: the rows of a schedule being made, a block at
 * a time.)
 */
#ifndef TAMRIX_SCHEDULESOURCE_H
#define TAMRIX_SCHEDULESOURCE_H

#include "ui/schedule_view.h"

#include <QStringList>

#include <array>
#include <functional>

/* One row's texts: date, principal, interest, remaining principal, total interest. Valid
 * only during the call that receives them. */
using RowTexts = std::array<const char*, 5>;

/* The texts of a row of the schedule, valid as long as row. */
RowTexts TextsOf(const SCHEDULEROW& row);

/* Rows in order with their column titles: the table itself, or rows made elsewhere. */
class TitledRows {
  public:
    virtual ~TitledRows() = default;
    /* The five column titles, as the table shows them. */
    virtual QStringList Titles() const = 0;
    /* Calls fn for every row in order until it returns false; false when it stopped early. */
    virtual bool ForEachRow(const std::function<bool(const RowTexts&)>& fn) const = 0;
};

/* The schedule table's rows and titles, as view shows them; view must outlive it. */
class ViewRows : public TitledRows {
  public:
    explicit ViewRows(const ScheduleView& view) : m_view(view) {}
    QStringList Titles() const override { return m_view.ColumnTitles(); }
    bool ForEachRow(const std::function<bool(const RowTexts&)>& fn) const override;

  private:
    const ScheduleView& m_view;
};

#endif

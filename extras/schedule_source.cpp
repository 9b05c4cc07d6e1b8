/* schedule_source.cpp: rows with their column titles, as the additions copy and export them. */
#include "extras/schedule_source.h"

RowTexts TextsOf(const SCHEDULEROW& row) {
    return {row.szDate, row.szPrincipal, row.szInterest, row.szRemaining, row.szTotalInterest};
}

bool ViewRows::ForEachRow(const std::function<bool(const RowTexts&)>& fn) const {
    return m_view.ForEachRow([&fn](const SCHEDULEROW& row) { return fn(TextsOf(row)); });
}

/* schedulesource.cpp: the schedule table as the additions read it. */
#include "schedulesource.h"

#include "TamrixRC.h"
#include "pmqt.h"
#include "schedrecord.h"

#include <QAbstractItemView>

// Reads the schedule table's rows, column titles and month names back from the container window
// and from the record of the dialog that owns it. Only the container's handle is kept: the owner,
// its APPDATA and the model are looked up on each call. The rows are walked from record to record
// and handed to the caller's function as pointers, not copies.
ScheduleSource::ScheduleSource(HWND hwndCnr) : m_hwndCnr(hwndCnr) {}

APPDATA* ScheduleSource::appData() const {
    const HWND hwndMain = WinQueryWindow(m_hwndCnr, QW_OWNER);
    return static_cast<APPDATA*>(WinQueryWindowPtr(hwndMain, QWL_USER));
}

QWidget* ScheduleSource::window() const {
    return PmWidgetFromHwnd(WinQueryWindow(m_hwndCnr, QW_OWNER));
}

QAbstractItemModel* ScheduleSource::model() const {
    auto* pView = qobject_cast<QAbstractItemView*>(PmWidgetFromHwnd(m_hwndCnr));
    return pView ? pView->model() : nullptr;
}

QStringList ScheduleSource::titles() const {
    QStringList list;
    if (const APPDATA* pad = appData()) {
        for (const auto& sz : pad->szColTitle)
            list << QString::fromLatin1(sz);
    }
    return list;
}

QStringList ScheduleSource::monthNames() const {
    QStringList list;
    if (const APPDATA* pad = appData()) {
        for (const auto& sz : pad->szMonth)
            list << QString::fromLatin1(sz);
    }
    return list;
}

ScheduleRowTexts ScheduleSource::rowTexts(PMINIRECORDCORE prec) {
    // The cast holds only for records laid out as SCHEDULERECORD, so prec must come from this
    // table. The five pointers point into the record itself.
    const auto* p = reinterpret_cast<const SCHEDULERECORD*>(prec);
    return {p->szDate, p->szPrincipal, p->szInterest, p->szRemaining, p->szTotalInterest};
}

bool ScheduleSource::forEachRow(const std::function<bool(const ScheduleRowTexts&)>& fn) const {
    PMINIRECORDCORE prec = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(m_hwndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec) {
        if (!fn(rowTexts(prec)))
            return false;
        // The next record is asked for relative to prec, so fn must leave the record it was given
        // in the container.
        prec = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            m_hwndCnr, CM_QUERYRECORD, MPFROMP(prec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return true;
}

int ScheduleSource::rowCount() const {
    return static_cast<int>(LONGFROMMR(WinSendMsg(m_hwndCnr, CM_QUERYRECORDCOUNT, MPVOID, MPVOID)));
}

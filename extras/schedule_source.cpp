/* schedule_source.cpp: the schedule table as the additions read it. */
#include "extras/schedule_source.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"
#include "app/sched_record.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

TableRows::TableRows(HWND hwndCnr) : m_hwndCnr(hwndCnr) {}

APPDATA* TableRows::AppData() const {
    const HWND hwndMain = WinQueryWindow(m_hwndCnr, QW_OWNER);
    return static_cast<APPDATA*>(WinQueryWindowPtr(hwndMain, QWL_USER));
}

QWidget* TableRows::Window() const {
    return PmWidgetFromHwnd(WinQueryWindow(m_hwndCnr, QW_OWNER));
}

QAbstractItemModel* TableRows::Model() const {
    auto* pView = qobject_cast<QAbstractItemView*>(PmWidgetFromHwnd(m_hwndCnr));
    return pView ? pView->model() : nullptr;
}

void TableRows::FollowRows(QObject* pReceiver, const std::function<void()>& fn) const {
    if (QAbstractItemModel* pModel = Model()) {
        QObject::connect(pModel, &QAbstractItemModel::rowsInserted, pReceiver, fn);
        QObject::connect(pModel, &QAbstractItemModel::rowsRemoved, pReceiver, fn);
        QObject::connect(pModel, &QAbstractItemModel::modelReset, pReceiver, fn);
    }
}

QStringList TableRows::Titles() const {
    QStringList list;
    if (const APPDATA* pad = AppData()) {
        for (const auto& sz : pad->szColTitle) {
            list << QString::fromLatin1(sz);
        }
    }
    return list;
}

QStringList TableRows::MonthNames() const {
    QStringList list;
    if (const APPDATA* pad = AppData()) {
        for (const auto& sz : pad->szMonth) {
            list << QString::fromLatin1(sz);
        }
    }
    return list;
}

RowTexts TableRows::TextsOf(PMINIRECORDCORE prec) {
    const auto* p = reinterpret_cast<const SCHEDULERECORD*>(prec);
    return {p->szDate, p->szPrincipal, p->szInterest, p->szRemaining, p->szTotalInterest};
}

bool TableRows::ForEachRow(const std::function<bool(const RowTexts&)>& fn) const {
    PMINIRECORDCORE prec = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(m_hwndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec) {
        if (!fn(TextsOf(prec))) {
            return false;
        }
        prec = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            m_hwndCnr, CM_QUERYRECORD, MPFROMP(prec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return true;
}

int TableRows::RowCount() const {
    return static_cast<int>(LONGFROMMR(WinSendMsg(m_hwndCnr, CM_QUERYRECORDCOUNT, MPVOID, MPVOID)));
}

/* schedule_view.cpp: the main dialog's schedule as the additions see it. */
#include "ui/schedule_view.h"

#include "base/TamrixRC.h"
#include "app/sched_record.h"
#include "platform/pmqt.h"
#include "ui/loan_document.h"
#include "ui/window_loan.h"

#include <cstring>

namespace {

/* The table's record as the row it shows. */
void RowOfRecord(PMINIRECORDCORE prec, SCHEDULEROW* prow) {
    // The cast holds only while each record in the container is a SCHEDULERECORD, so no other kind
    // may be inserted there.
    const auto* p = reinterpret_cast<const SCHEDULERECORD*>(prec);
    // Each memcpy below takes its length from the destination, so a shorter source array would be
    // read past its end. Unequal sizes of the arrays named here stop the build instead.
    static_assert(sizeof p->szDate == sizeof prow->szDate &&
                  sizeof p->szPrincipal == sizeof prow->szPrincipal &&
                  sizeof p->szTotalInterest == sizeof prow->szTotalInterest);
    std::memcpy(prow->szDate, p->szDate, sizeof prow->szDate);
    std::memcpy(prow->szPrincipal, p->szPrincipal, sizeof prow->szPrincipal);
    std::memcpy(prow->szInterest, p->szInterest, sizeof prow->szInterest);
    std::memcpy(prow->szRemaining, p->szRemaining, sizeof prow->szRemaining);
    std::memcpy(prow->szTotalInterest, p->szTotalInterest, sizeof prow->szTotalInterest);
}

} // namespace

bool QueryComputedLoan(const APPDATA* pad, PLANLOAN* ploan) {
    if (!pad->loanComputed.fValid) {
        return false;
    }
    // The four quantities come from pad itself, the rate, start and terms from the loanComputed
    // snapshot, so a pending change of date or terms in pad does not leak into the result.
    ploan->dPrincipal = pad->dPrincipal;
    ploan->dApr = pad->dApr;
    ploan->dRate = pad->loanComputed.dRate;
    ploan->dPayment = pad->dPayment;
    ploan->dMonths = pad->dMonths;
    ploan->ucStartMonth = pad->loanComputed.ucStartMonth;
    ploan->usStartYear = pad->loanComputed.usStartYear;
    ploan->pszApr = nullptr;
    ploan->terms = pad->loanComputed.terms;
    ploan->ucStartDay = pad->loanComputed.ucStartDay;
    return true;
}

// Stores this in pad, so pad must outlive the view, whose destructor writes to it again.
MainScheduleView::MainScheduleView(APPDATA* pad) : m_pad(pad) {
    m_pad->pfnComputed = Computed;
    m_pad->pComputedUser = this;
}

MainScheduleView::~MainScheduleView() {
    // A later view over the same pad has overwritten the hook. Clearing it regardless would cut
    // that view off from the Computes.
    if (m_pad->pComputedUser == this) {
        m_pad->pfnComputed = nullptr;
        m_pad->pComputedUser = nullptr;
    }
}

// Static, so that it fits a plain function pointer; pUser is the this pointer the constructor
// stored beside it.
void MainScheduleView::Computed(PVOID pUser) {
    auto* pView = static_cast<MainScheduleView*>(pUser);
    // A QPointer turns null when its object is destroyed, which is how a follower leaves the list.
    std::erase_if(pView->m_aFollowers, [](const auto& follower) { return !follower.first; });
    /* A follower may add followers (a window opened from it): call those known now. */
    const auto aFollowers = pView->m_aFollowers;
    for (const auto& follower : aFollowers) {
        // Tested again because a follower called earlier in this loop may have destroyed a later
        // receiver; the copied QPointers turn null as well.
        if (follower.first) {
            follower.second();
        }
    }
}

bool MainScheduleView::ComputedLoan(PLANLOAN* ploan) const {
    return QueryComputedLoan(m_pad, ploan);
}

bool MainScheduleView::ComputedCosts(LOANCOSTS* pcosts, double* pdBase) const {
    const COMPUTEDLOAN& computed = m_pad->loanComputed;
    if (!computed.fValid) {
        return false;
    }
    *pcosts = computed.costs;
    *pdBase = computed.dBase;
    return true;
}

// Adds without looking for duplicates: a receiver registered twice is called twice per Compute.
// Computes already done are not reported.
void MainScheduleView::FollowComputes(QObject* pReceiver, std::function<void()> fn) const {
    m_aFollowers.emplace_back(QPointer<QObject>(pReceiver), std::move(fn));
}

bool MainScheduleView::ForEachRow(const std::function<bool(const SCHEDULEROW&)>& fn) const {
    if (m_pad->hwndMain == NULLHANDLE) {
        // No window means no rows, and a walk that fn did not stop counts as complete.
        return true;
    }
    const HWND hwndCnr = WinWindowFromID(m_pad->hwndMain, IDC_CONTAINER);
    // One buffer serves the whole walk, so fn must copy what it wants to keep past its return.
    SCHEDULEROW row;
    auto prec = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(hwndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec) {
        RowOfRecord(prec, &row);
        if (!fn(row)) {
            return false;
        }
        // The next record is found from prec after fn has returned, so fn must not cause the rows
        // to be replaced, as a Compute does: prec would then point to a freed record.
        prec = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            hwndCnr, CM_QUERYRECORD, MPFROMP(prec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return true;
}

int MainScheduleView::RowCount() const {
    if (m_pad->hwndMain == NULLHANDLE) {
        return 0;
    }
    return static_cast<int>(LONGFROMMR(
        WinSendDlgItemMsg(m_pad->hwndMain, IDC_CONTAINER, CM_QUERYRECORDCOUNT, MPVOID, MPVOID)));
}

bool MainScheduleView::SelectedRow(SCHEDULEROW* prow) const {
    if (m_pad->hwndMain == NULLHANDLE) {
        return false;
    }
    const PMINIRECORDCORE prec =
        PmCnrSelectedRecord(WinWindowFromID(m_pad->hwndMain, IDC_CONTAINER));
    if (!prec) {
        return false;
    }
    // Copied out, so the caller keeps a valid row even after the table's records are replaced.
    RowOfRecord(prec, prow);
    return true;
}

QStringList MainScheduleView::ColumnTitles() const {
    QStringList titles;
    for (const auto& sz : m_pad->szColTitle) {
        /* Looked up as the table looks up its headers (the container's column titles). */
        titles << PmTranslate(sz, "column title");
    }
    return titles;
}

// Points into pad's own array, so the names are valid only as long as pad is.
auto MainScheduleView::MonthNames() const -> const char (*)[4] {
    return m_pad->szMonth;
}

NUMBERFORMAT MainScheduleView::NumberFormat() const {
    return m_pad->nf;
}

QWidget* MainScheduleView::Window() const {
    return m_pad->hwndMain == NULLHANDLE ? nullptr : PmWidgetFromHwnd(m_pad->hwndMain);
}

bool MainScheduleView::LoadLoan(const LOANFILE& loan) const {
    /* Through the open document, so that the strip shows the new terms and the changed mark. */
    if (LoanDocument* pDocument = LoanDocument::Current()) {
        return pDocument->Load(loan);
    }
    // With no document open the loan goes straight to the window; 0 is PressCompute's refusal.
    return PutLoanInWindow(m_pad, loan) != 0;
}

/* schedule_view.h: the schedule as the additions (extras/) see it, and the main dialog's view.
 *
 * ScheduleView is all that the additions learn of the program: the loan of the last
 * successful Compute as calc's plan walk takes it, word of every Compute, the table's rows,
 * titles and month names, and the main window. They get one at start-up (RegisterScheduleExtras)
 * and never reach into the dialog's window words, records or texts; the one way they change the
 * main window is LoadLoan.
 *
 * This header and its source are ui's Qt side (as pmqt.h is the platform's): the additions'
 * windows follow the program through QObject lifetimes. The dialog code itself stays Qt-free;
 * Compute tells the view through APPDATA's pfnComputed.
 */
#ifndef TAMRIX_SCHEDULEVIEW_H
#define TAMRIX_SCHEDULEVIEW_H

#include "app/app_data.h"
#include "calc/build_schedule.h"
#include "calc/loan_costs.h"
#include "calc/what_if.h"
#include "files/loan_file.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QObject;
class QWidget;

class ScheduleView {
  public:
    virtual ~ScheduleView() = default;
    /* The loan of the last successful Compute, as calc's plan walk takes it (principal, APR,
     * monthly rate, payment, months, start month and year; pszApr null). False before the
     * first successful Compute. */
    virtual bool ComputedLoan(PLANLOAN* ploan) const = 0;
    /* The costs the loan of the last successful Compute was computed with (all zero when it
     * had none) and its base loan: the typed principal, or price - down payment, before a
     * financed up-front premium (ComputedLoan's principal is base + premium). False before
     * the first successful Compute. */
    virtual bool ComputedCosts(LOANCOSTS* pcosts, double* pdBase) const = 0;
    /* Calls fn once after every Compute that filled the table (and after one that emptied it),
     * for as long as pReceiver lives. */
    virtual void FollowComputes(QObject* pReceiver, std::function<void()> fn) const = 0;
    /* The table's rows in order, as it shows them, until fn returns false; false when
     * stopped. */
    virtual bool ForEachRow(const std::function<bool(const SCHEDULEROW&)>& fn) const = 0;
    virtual int RowCount() const = 0;
    /* The selected row, or false when none is selected. */
    virtual bool SelectedRow(SCHEDULEROW* prow) const = 0;
    /* The five column titles as the table shows them: in the user's language. */
    virtual QStringList ColumnTitles() const = 0;
    /* The twelve month abbreviations (January first) the rows' dates are written with: the
     * records' own, which the table shows in the user's language (output/shown_text.h). */
    virtual const char (*MonthNames() const)[4] = 0;
    /* How the desktop writes numbers, which the main window's fields read and show. */
    virtual NUMBERFORMAT NumberFormat() const = 0;
    /* The main window: owner of the additions' windows. */
    virtual QWidget* Window() const = 0;
    /* Puts loan's marked quantity, fields, start date, terms and costs into the main window
     * and computes it as the Compute button does (window_loan.h: PutLoanInWindow); the What If
     * plans, the open loan file and its name stay as they are. True when it computed; false
     * after Compute's message box. loan must be one ReadLoanFile accepted. */
    virtual bool LoadLoan(const LOANFILE& loan) const = 0;
};

/* The view of the main dialog that runs over *pad: made before the dialog (its window and
 * table exist from the dialog's WM_INITDLG on; before that it has no rows and no window) and
 * kept for the run. It hooks itself into pad's pfnComputed and unhooks when destroyed; one
 * view per record. */
class MainScheduleView : public ScheduleView {
  public:
    explicit MainScheduleView(APPDATA* pad);
    ~MainScheduleView() override;
    MainScheduleView(const MainScheduleView&) = delete;
    MainScheduleView& operator=(const MainScheduleView&) = delete;

    bool ComputedLoan(PLANLOAN* ploan) const override;
    bool ComputedCosts(LOANCOSTS* pcosts, double* pdBase) const override;
    void FollowComputes(QObject* pReceiver, std::function<void()> fn) const override;
    bool ForEachRow(const std::function<bool(const SCHEDULEROW&)>& fn) const override;
    int RowCount() const override;
    bool SelectedRow(SCHEDULEROW* prow) const override;
    QStringList ColumnTitles() const override;
    auto MonthNames() const -> const char (*)[4] override;
    NUMBERFORMAT NumberFormat() const override;
    QWidget* Window() const override;
    bool LoadLoan(const LOANFILE& loan) const override;

  private:
    static void Computed(PVOID pUser);

    APPDATA* m_pad;
    /* Those following the Computes; a receiver gone is dropped at the next Compute. */
    mutable std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_aFollowers;
};

/* The loan of pad's last successful Compute as PLANLOAN: its quantities (dPrincipal, dApr,
 * dMonths, dPayment) with the rate and start of loanComputed. False, *ploan untouched, before
 * the first successful Compute. */
bool QueryComputedLoan(const APPDATA* pad, PLANLOAN* ploan);

#endif

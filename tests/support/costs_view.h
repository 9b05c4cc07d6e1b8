// CostsView: a ScheduleView that gives a loan and its costs as the main window's would after a
// Compute, for the windows that read only those (Loan Cost, Compare Offers). It tells its
// followers of every Compute it is given, and keeps the loans the windows ask it to load.
#ifndef TAMRIX_TEST_COSTS_VIEW_H
#define TAMRIX_TEST_COSTS_VIEW_H

#include "calc/loan_costs.h"
#include "calc/solve_loan.h"
#include "files/loan_file.h"
#include "ui/schedule_view.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tamrix_test {

class CostsView : public ScheduleView {
  public:
    // Loans computed start in ucStartMonth of 2026, on its first.
    explicit CostsView(uint8_t ucStartMonth = 1) : m_ucStartMonth(ucStartMonth) {}

    bool ComputedLoan(PLANLOAN* ploan) const override {
        if (m_fLoan) {
            *ploan = m_loan;
        }
        return m_fLoan;
    }
    bool ComputedCosts(LOANCOSTS* pcosts, double* pdBase) const override {
        if (m_fLoan) {
            *pcosts = m_costs;
            *pdBase = m_dBase;
        }
        return m_fLoan;
    }
    void FollowComputes(QObject* pReceiver, std::function<void()> fn) const override {
        m_aFollowers.emplace_back(QPointer<QObject>(pReceiver), std::move(fn));
    }
    bool ForEachRow(const std::function<bool(const SCHEDULEROW&)>&) const override { return true; }
    int RowCount() const override { return 0; }
    bool SelectedRow(SCHEDULEROW*) const override { return false; }
    QStringList ColumnTitles() const override { return {}; }
    auto MonthNames() const -> const char (*)[4] override { return m_aszMonth; }
    NUMBERFORMAT NumberFormat() const override { return NUMBERFORMAT_C; }
    QWidget* Window() const override { return nullptr; }
    bool LoadLoan(const LOANFILE& loan) const override {
        m_aLoaded.push_back(loan);
        return true;
    }

    // A Compute of dBase (the base loan, before a financed premium) at dApr over cMonths
    // monthly payments, with costs.
    void Compute(double dBase, double dApr, double cMonths, const LOANCOSTS& costs) {
        const LOANRESULT res =
            SolveLoan(LoanFinancedPrincipal(dBase, costs), dApr, cMonths, 0, LOAN_TARGET_PAYMENT);
        ASSERT_EQ(res.outcome, LoanOutcome::computed);
        SetLoan(res, costs, dBase);
    }
    // A Compute that gave res.
    void SetLoan(const LOANRESULT& res, const LOANCOSTS& costs, double dBase) {
        m_loan = {};
        m_loan.dPrincipal = res.dPrincipal;
        m_loan.dApr = res.dApr;
        m_loan.dRate = res.dRate;
        m_loan.dPayment = res.dPayment;
        m_loan.dMonths = res.dMonths;
        m_loan.ucStartMonth = m_ucStartMonth;
        m_loan.usStartYear = 2026;
        m_loan.terms = LOAN_TERMS_MONTHLY;
        m_loan.ucStartDay = 1;
        m_costs = costs;
        m_dBase = dBase;
        m_fLoan = true;
        for (auto& follower : m_aFollowers) {
            if (follower.first) {
                follower.second();
            }
        }
    }
    // The loans LoadLoan was given, in order.
    const std::vector<LOANFILE>& Loaded() const { return m_aLoaded; }

  protected:
    uint8_t m_ucStartMonth;
    bool m_fLoan = false;
    PLANLOAN m_loan = {};
    LOANCOSTS m_costs;
    double m_dBase = 0.0;
    char m_aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    mutable std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_aFollowers;
    mutable std::vector<LOANFILE> m_aLoaded;
};

} // namespace tamrix_test

#endif

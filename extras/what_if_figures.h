/* what_if_figures.h: the What If window's figures, without the window.
 *
 * WhatIfFigures holds the plans (what_if_plan.h) and, for each change of each plan, its cells
 * as the user typed them: the texts, what they read as (through calc's typed-number reader)
 * and which cell is no number. From a loan (calc's PLANLOAN) it works out what the loan and
 * every plan come to: calc's PLANSUMMARY per plan, or the text of why the plan is refused,
 * and the rows of the plans that are shown. The window shows these figures and sends the
 * user's edits here; nothing here knows of a widget, so every figure is testable alone.
 *
 * "THE LOAN" is the same loan with no changes, measured in the cents of the plan it stands
 * beside: each plan's savings are against the loan in its own cents, and the loan's column
 * (LoanSummary) is the loan in the selected plan's cents, as tamrix-calc's summary shows it.
 *
 * WALKS. An update walks calc's plan arithmetic once per plan and once per cents mode the
 * plans use (for the loan), in one place each (WalkLoan, WalkOnePlan); a refused plan is
 * walked again to find the change at fault. WalksOfLastUpdate counts those calls.
 */
#ifndef TAMRIX_WHATIFFIGURES_H
#define TAMRIX_WHATIFFIGURES_H

#include "base/number_format.h"
#include "extras/what_if_plan.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <vector>

/* The cells of a change as the list of changes shows them. */
enum ChangeColumn { colKind, colAmount, colFirst, colLast, colMonth, colFromYear, cChangeCols };

/* A plan's rows, the loan's columns and the plan's two more. */
#define WHATIF_COLUMNS 7

/* A plan's row as its seven texts, in the columns' order (ColumnTitles): the one list of the
 * columns, for the window's table and every export. */
std::array<const char*, WHATIF_COLUMNS> PlanRowTexts(const PLANROW& row);

class WhatIfFigures {
  public:
    /* The kinds of change in the order the lists offer them, and their names. */
    static const std::array<PlanChangeKind, 4> aKinds;
    static QString KindName(PlanChangeKind kind);
    /* The name of kind for the loan set last: an extra with every payment is "every month"
     * for monthly payments and "every payment" for any other frequency. A cell reads either
     * name as that kind. */
    QString KindNameForLoan(PlanChangeKind kind) const;
    /* Whether a change of kind has cell iCol (the kind and the amount always). */
    static bool UsesCell(PlanChangeKind kind, int iCol);

    /* Figures for aPlans (at least one), their changes' texts made from their numbers.
     * aszMonth: the twelve month abbreviations, January first, copied. titles: the table's
     * five column titles. nf: how the desktop writes numbers, which the cells are shown and
     * read in (calc/locale_number.h: amounts grouped, an APR and the counts never). */
    WhatIfFigures(std::vector<WHATIFPLAN> aPlans, const char (*aszMonth)[4],
                  const QStringList& titles, const NUMBERFORMAT& nf = NUMBERFORMAT_C);

    /* The loan the plans apply to; null: none yet (no figures). Copied, pszApr too. */
    void SetLoan(const PLANLOAN* ploan);
    bool HasLoan() const { return m_fLoan; }
    const PLANLOAN& Loan() const { return m_loan; }

    /* THE PLANS. */
    const std::vector<WHATIFPLAN>& Plans() const { return m_aPlans; }
    int SelectedPlan() const { return m_iPlan; }
    /* Selects a plan (clamped), taking every plan's texts afresh from its numbers. */
    void SelectPlan(int iPlan);
    /* Adds a plan named strName (when fewer than WHATIF_MAX_PLANS) and selects it. */
    bool AddPlan(const QString& strName);
    /* Removes the selected plan (when more than one) and selects its neighbour. */
    bool DeleteSelectedPlan();
    void SetName(const QString& strName);
    void SetKeep(PlanKeep keep);
    void SetCents(PlanCents cents);

    /* THE SELECTED PLAN'S CHANGES, as typed. */
    /* Adds a change of kind at the end (its payment 1, its month December, a new APR the
     * loan's), unless the plan holds WHATIF_MAX_CHANGES. Returns its row or -1. */
    int AddChange(PlanChangeKind kind);
    /* Removes change iRow, taking the other changes' texts afresh from their numbers. */
    void RemoveChange(int iRow);
    int ChangeCount() const;
    QString CellText(int iRow, int iCol) const;
    /* Takes text typed into a cell and reads the row again. Another kind keeps the texts of
     * the cells both kinds have, empties the others and fills the new ones from the numbers.
     * A cell that is no number leaves the change's last value; the plan is then refused, the
     * first such cell named (CellProblem). */
    void SetCellText(int iRow, int iCol, const QString& text);
    /* "the amount", "the APR", ...: the first cell of change iRow that is no number, or
     * empty. */
    QString CellProblem(int iRow) const;

    /* THE FIGURES. */
    /* Works out every plan's summary and the loan's, the rows of the selected plan, and with
     * fEveryRow every plan's and the loan's rows too (for the chart). */
    void Update(bool fEveryRow);
    /* What plan iPlan came to; outcome ok when it has figures. */
    const PLANSUMMARY& Summary(int iPlan) const;
    /* Why plan iPlan has no figures; empty when it has, or when there is no loan. */
    const QString& Problem(int iPlan) const { return m_aProblem[Index(iPlan)]; }
    /* Plan iPlan's rows: the selected plan's, every plan's after Update(true). */
    const std::vector<PLANROW>& Rows(int iPlan) const { return m_aRows[Index(iPlan)]; }
    /* The loan in the selected plan's cents; its rows after Update(true). */
    const PLANSUMMARY& LoanSummary() const;
    const std::vector<PLANROW>& LoanRows() const { return m_aLoanRows; }
    /* The same rows as numbers, for the chart. */
    const std::vector<PLANPAYMENT>& Payments(int iPlan) const { return m_aPays[Index(iPlan)]; }
    const std::vector<PLANPAYMENT>& LoanPayments() const { return m_aLoanPays; }
    /* The date of a summary's last payment, as the rows write dates. */
    QString LastDate(const PLANSUMMARY& sum) const;
    /* The loan's first row's date. */
    QString FirstDate() const;
    /* The number of walks of calc's plan arithmetic the last Update made. */
    unsigned WalksOfLastUpdate() const { return m_cWalks; }

    /* THE TABLE. The seven column titles: the table's five, "Extra", "Payment". */
    const QStringList& ColumnTitles() const { return m_titles; }
    /* The selected plan is the loan itself: no changes, the table's cents. Its table is then
     * the loan's five columns, as the main table's. */
    bool SelectedIsPlainLoan() const;
    const char (*MonthNames() const)[4] { return m_aszMonth; }

  private:
    /* A change's cells as typed and what is wrong with them. */
    struct TYPEDCHANGE {
        std::array<QString, cChangeCols> astrCell;
        QString strBad;
        QString strExample; /* the bad cell's number as the desktop writes one */
    };

    std::size_t Index(int iPlan) const { return static_cast<std::size_t>(iPlan); }
    void TypeFromNumbers(std::size_t iPlan);
    TYPEDCHANGE TextsOf(const PLANCHANGE& chg) const;
    void ReadRow(int iRow);
    PLAN PlanOf(const WHATIFPLAN& plan) const;
    /* The two places calc's plan walk is called. */
    PLANSUMMARY WalkLoan(PlanCents cents, std::vector<PLANROW>* pRows);
    PLANSUMMARY WalkOnePlan(const PLAN& plan, const PLANSUMMARY& sumLoan,
                            std::vector<PLANPAYMENT>* pPays, std::vector<PLANROW>* pRows);

    std::vector<WHATIFPLAN> m_aPlans;
    std::vector<std::vector<TYPEDCHANGE>> m_aTyped; /* per plan, per change */
    std::vector<PLANSUMMARY> m_aSum;                /* per plan */
    std::vector<QString> m_aProblem;                /* per plan */
    std::vector<std::vector<PLANROW>> m_aRows;      /* per plan */
    PLANSUMMARY m_asumLoan[2];                      /* per cents: table, lender */
    std::vector<PLANROW> m_aLoanRows;
    std::vector<std::vector<PLANPAYMENT>> m_aPays; /* per plan: its rows as numbers */
    std::vector<PLANPAYMENT> m_aLoanPays;
    int m_iPlan = 0;
    bool m_fLoan = false;
    PLANLOAN m_loan = {};
    QByteArray m_abApr;
    char m_aszMonth[12][4] = {};
    QStringList m_titles;
    NUMBERFORMAT m_nf;
    unsigned m_cWalks = 0;
};

#endif

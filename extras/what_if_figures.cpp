/* what_if_figures.cpp: the What If window's figures, without the window. */
#include "extras/what_if_figures.h"

#include "base/string_table.h"
#include "calc/build_schedule.h"
#include "calc/loan_arithmetic.h"
#include "calc/loan_dates.h"
#include "calc/locale_number.h"
#include "calc/solve_loan.h"
#include "calc/typed_number.h"
#include "calc/loan_refusal.h"
#include "calc/what_if_refusal.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

/* The window's words: the same context as the window's own texts. */
QString Tr(const char* psz) {
    // The context must be the one named in each QT_TRANSLATE_NOOP below: the macro marks the words
    // for the translation files, and this call looks them up at run time.
    return QCoreApplication::translate("WhatIfWindow", psz);
}

/* An amount or APR as the user sees it in the list: the shortest text that reads back, as
 * the desktop writes it (an amount grouped, an APR not). */
QString ChangeAmountText(double d, const NUMBERFORMAT& nf, bool fAmount) {
    // Fifteen significant digits hide the binary tail of a double: 0.1 gives "0.1", where
    // seventeen would give "0.10000000000000001". The text is in the C form first;
    // LocaleNumberText then puts in the desktop's signs.
    const QByteArray ab = QString::number(d, 'g', 15).toLatin1();
    return QString::fromStdString(LocaleNumberText(ab.constData(), nf, fAmount));
}

bool ReadWholeCell(const QString& text, const NUMBERFORMAT& nf, double dMin, double dMax,
                   double* pd) {
    const QByteArray ab = text.toUtf8();
    // Both bounds are allowed values. A whole number out of range has already been stored in *pd
    // when the test fails, so callers may use *pd only after true.
    return ReadLocaleWholeNumber(ab.constData(), nf, pd) && *pd >= dMin && *pd <= dMax;
}

/* Whether nf writes numbers as the C form does: the cells' refusal keeps its old words. */
bool IsCForm(const NUMBERFORMAT& nf) {
    return nf.strDecimal == "." && nf.strGroup.empty() && nf.aGroupAlso.empty() &&
           nf.strMinus == "-";
}

/* A summary of no figures. */
PLANSUMMARY NoFigures() {
    PLANSUMMARY sum = {};
    // The outcome must be something other than ok, because LastDate and Update take ok to mean
    // that the figures are there.
    sum.outcome = PlanOutcome::malformed;
    sum.baselineOutcome = PlanOutcome::malformed;
    return sum;
}

// The place of a kind of cents in m_asumLoan; Update writes and LoanSummary reads through it, so
// the two can't disagree.
std::size_t CentsIndex(PlanCents cents) {
    return cents == PlanCents::lender ? 1 : 0;
}

} // namespace

std::array<const char*, WHATIF_COLUMNS> PlanRowTexts(const PLANROW& row) {
    // The order is that of m_titles: the table's five columns, then Extra and Payment. The
    // pointers point into row and last no longer than it does.
    return {row.szDate,          row.szPrincipal, row.szInterest, row.szRemaining,
            row.szTotalInterest, row.szExtra,     row.szPayment};
}

const std::array<PlanChangeKind, 4> WhatIfFigures::aKinds = {
    PlanChangeKind::monthlyExtra, PlanChangeKind::yearlyExtra, PlanChangeKind::lumpSum,
    PlanChangeKind::newRate};

QString WhatIfFigures::KindName(PlanChangeKind kind) {
    switch (kind) {
    case PlanChangeKind::monthlyExtra:
        return Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Extra every month"));
    case PlanChangeKind::yearlyExtra:
        return Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Extra every year"));
    case PlanChangeKind::lumpSum:
        return Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Lump sum"));
    case PlanChangeKind::newRate:
        // Leaves the switch for the last return, so the function has a text on every path.
        break;
    }
    return Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "New APR"));
}

QString WhatIfFigures::KindNameForLoan(PlanChangeKind kind) const {
    // With 26 payments a year, for example, a "monthly" extra is paid 26 times, so the name says
    // payment. SetCellText has to accept both names for this kind.
    if (kind == PlanChangeKind::monthlyExtra && m_loan.terms.usPaymentsPerYear != 12) {
        return Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Extra every payment"));
    }
    return KindName(kind);
}

// An extra every month uses first and last, a yearly one month and starting year, a lump sum and a
// new APR only first; all have kind and amount. TextsOf leaves the other cells empty, and
// SetCellText decides by this which cells survive a change of kind.
bool WhatIfFigures::UsesCell(PlanChangeKind kind, int iCol) {
    const bool fYearly = kind == PlanChangeKind::yearlyExtra;
    return iCol == colKind || iCol == colAmount || (iCol == colFirst && !fYearly) ||
           (iCol == colLast && kind == PlanChangeKind::monthlyExtra) ||
           ((iCol == colMonth || iCol == colFromYear) && fYearly);
}

// A plan lives in two forms: its numbers in m_aPlans, which the walks use, and its cells as typed
// in m_aTyped, which the list shows. SetCellText carries typed text to the numbers through
// ReadRow; TypeFromNumbers goes the other way. Nothing is calculated here: the figures stay empty
// until SetLoan has given a loan and Update has run.
WhatIfFigures::WhatIfFigures(std::vector<WHATIFPLAN> aPlans, const char (*aszMonth)[4],
                             const QStringList& titles, const NUMBERFORMAT& nf)
    : m_aPlans(std::move(aPlans)), m_titles(titles.mid(0, 5)), m_nf(nf) {
    // There is at least one plan from here on, and DeleteSelectedPlan keeps it so; the selected
    // index would otherwise point at nothing.
    if (m_aPlans.empty()) {
        m_aPlans.push_back(
            WHATIFPLAN{Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Plan %1")).arg(1), {}, {}, {}});
    }
    std::memcpy(m_aszMonth, aszMonth, sizeof m_aszMonth);
    // Missing titles are filled with empty ones so that Extra and Payment are the sixth and
    // seventh, where PlanRowTexts has their texts.
    while (m_titles.size() < 5) {
        m_titles << QString();
    }
    m_titles << Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Extra"))
             << Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Payment"));
    // These vectors run parallel to m_aPlans, one entry per plan at the same index. AddPlan and
    // DeleteSelectedPlan must grow and shrink all of them together.
    const std::size_t cPlans = m_aPlans.size();
    m_aTyped.resize(cPlans);
    m_aSum.assign(cPlans, NoFigures());
    m_aProblem.resize(cPlans);
    m_aRows.resize(cPlans);
    m_aPays.resize(cPlans);
    m_asumLoan[0] = m_asumLoan[1] = NoFigures();
    for (std::size_t i = 0; i < cPlans; ++i) {
        TypeFromNumbers(i);
    }
}

void WhatIfFigures::SetLoan(const PLANLOAN* ploan) {
    m_fLoan = ploan != nullptr;
    m_loan = ploan ? *ploan : PLANLOAN{};
    // The caller's APR text may be gone after the call, so its bytes are copied and m_loan is then
    // pointed at the copy. A null stays null and does not become an empty text. The figures are
    // still those of the earlier loan until Update.
    m_abApr = m_loan.pszApr ? QByteArray(m_loan.pszApr) : QByteArray();
    m_loan.pszApr = m_loan.pszApr ? m_abApr.constData() : nullptr;
}

/* ---- The plans ---- */

void WhatIfFigures::SelectPlan(int iPlan) {
    m_iPlan = std::clamp(iPlan, 0, static_cast<int>(m_aPlans.size()) - 1);
    /* A plan shown again shows its numbers: what was typed and is no number goes. */
    for (std::size_t i = 0; i < m_aPlans.size(); ++i) {
        // The cells are built anew with an empty strBad, so a plan that Update held back for a bad
        // cell is walked again with its last good number.
        TypeFromNumbers(i);
    }
}

bool WhatIfFigures::AddPlan(const QString& strName) {
    if (m_aPlans.size() >= WHATIF_MAX_PLANS) {
        return false;
    }
    m_aPlans.push_back(WHATIFPLAN{strName, {}, {}, {}});
    m_aTyped.emplace_back();
    m_aSum.push_back(NoFigures());
    m_aProblem.emplace_back();
    m_aRows.emplace_back();
    m_aPays.emplace_back();
    // Selecting also rewrites the typed cells of every plan. The new plan has no figures until
    // Update.
    SelectPlan(static_cast<int>(m_aPlans.size()) - 1);
    return true;
}

bool WhatIfFigures::DeleteSelectedPlan() {
    if (m_aPlans.size() <= 1) {
        return false;
    }
    const auto i = static_cast<std::ptrdiff_t>(m_iPlan);
    m_aPlans.erase(m_aPlans.begin() + i);
    m_aTyped.erase(m_aTyped.begin() + i);
    m_aSum.erase(m_aSum.begin() + i);
    m_aProblem.erase(m_aProblem.begin() + i);
    m_aRows.erase(m_aRows.begin() + i);
    m_aPays.erase(m_aPays.begin() + i);
    // After the erase the same index means the plan that followed. Only at the end does it move
    // back: of three plans, deleting index 2 selects min(2, 1) = 1.
    SelectPlan(std::min(m_iPlan, static_cast<int>(m_aPlans.size()) - 1));
    return true;
}

void WhatIfFigures::SetName(const QString& strName) {
    m_aPlans[Index(m_iPlan)].strName = strName;
}

void WhatIfFigures::SetKeep(PlanKeep keep) {
    m_aPlans[Index(m_iPlan)].keep = keep;
}

void WhatIfFigures::SetCents(PlanCents cents) {
    m_aPlans[Index(m_iPlan)].cents = cents;
}

/* ---- The changes as typed ---- */

WhatIfFigures::TYPEDCHANGE WhatIfFigures::TextsOf(const PLANCHANGE& chg) const {
    TYPEDCHANGE typed;
    std::array<QString, cChangeCols>& astr = typed.astrCell;
    astr[colKind] = KindNameForLoan(chg.kind);
    astr[colAmount] = ChangeAmountText(chg.dAmount, m_nf, chg.kind != PlanChangeKind::newRate);
    if (UsesCell(chg.kind, colFirst)) {
        // A first payment of 0 is shown as 1, the least that ReadRow accepts in this cell.
        astr[colFirst] = QString::number(std::max<uint32_t>(chg.ulFirst, 1));
    }
    // An ulLast of 0 means no last payment and is shown as an empty cell, which ReadRow turns back
    // into 0.
    if (UsesCell(chg.kind, colLast) && chg.ulLast != 0) {
        astr[colLast] = QString::number(chg.ulLast);
    }
    if (UsesCell(chg.kind, colMonth)) {
        // The clamp keeps the index within 0 to 11 whatever month the change holds.
        astr[colMonth] =
            QString::fromLatin1(m_aszMonth[std::clamp(static_cast<int>(chg.ucMonth), 1, 12) - 1]);
        if (chg.fFromYear) {
            astr[colFromYear] = QString::number(chg.usFromYear);
        }
    }
    return typed;
}

void WhatIfFigures::TypeFromNumbers(std::size_t iPlan) {
    // Row i of the texts belongs to change i of the plan; the cell methods use one row number for
    // both vectors, so their lengths must stay equal.
    std::vector<TYPEDCHANGE>& aTyped = m_aTyped[iPlan];
    aTyped.clear();
    for (const PLANCHANGE& chg : m_aPlans[iPlan].aChanges) {
        aTyped.push_back(TextsOf(chg));
    }
}

int WhatIfFigures::AddChange(PlanChangeKind kind) {
    WHATIFPLAN& plan = m_aPlans[Index(m_iPlan)];
    if (plan.aChanges.size() >= WHATIF_MAX_CHANGES) {
        return -1;
    }
    PLANCHANGE chg = {};
    chg.kind = kind;
    // Month and first payment are set for every kind, so a later change of kind finds usable
    // values. A new APR starts at the loan's own, an extra at 0.
    chg.ulFirst = 1;
    chg.ucMonth = 12;
    if (kind == PlanChangeKind::newRate) {
        chg.dAmount = m_loan.dApr;
    }
    plan.aChanges.push_back(chg);
    // Only the new row is added, so text typed in the other rows stays, even where it is no
    // number.
    m_aTyped[Index(m_iPlan)].push_back(TextsOf(chg));
    return static_cast<int>(plan.aChanges.size()) - 1;
}

void WhatIfFigures::RemoveChange(int iRow) {
    WHATIFPLAN& plan = m_aPlans[Index(m_iPlan)];
    if (iRow < 0 || iRow >= static_cast<int>(plan.aChanges.size())) {
        return;
    }
    plan.aChanges.erase(plan.aChanges.begin() + iRow);
    // All rows are written anew from their numbers, so unreadable text in the remaining rows gives
    // way to their last good values.
    TypeFromNumbers(Index(m_iPlan));
}

int WhatIfFigures::ChangeCount() const {
    return static_cast<int>(m_aPlans[Index(m_iPlan)].aChanges.size());
}

// The row and column are not checked here, unlike in SetCellText: the caller must keep iRow below
// ChangeCount.
QString WhatIfFigures::CellText(int iRow, int iCol) const {
    return m_aTyped[Index(m_iPlan)][static_cast<std::size_t>(iRow)]
        .astrCell[static_cast<std::size_t>(iCol)];
}

QString WhatIfFigures::CellProblem(int iRow) const {
    return m_aTyped[Index(m_iPlan)][static_cast<std::size_t>(iRow)].strBad;
}

void WhatIfFigures::SetCellText(int iRow, int iCol, const QString& text) {
    if (iRow < 0 || iRow >= ChangeCount() || iCol < 0 || iCol >= cChangeCols) {
        return;
    }
    PLANCHANGE& chg = m_aPlans[Index(m_iPlan)].aChanges[static_cast<std::size_t>(iRow)];
    TYPEDCHANGE& typed = m_aTyped[Index(m_iPlan)][static_cast<std::size_t>(iRow)];
    if (iCol != colKind) {
        typed.astrCell[static_cast<std::size_t>(iCol)] = text;
        // The text is stored before it is read, so the user keeps seeing what was typed even when
        // ReadRow can't take it.
        ReadRow(iRow);
        return;
    }
    const PlanChangeKind kindBefore = chg.kind;
    // A text that matches no name leaves the kind as it was.
    for (PlanChangeKind kind : aKinds) {
        if (text.trimmed() == KindName(kind) ||
            (kind == PlanChangeKind::monthlyExtra &&
             text.trimmed() == Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Extra every payment")))) {
            chg.kind = kind;
        }
    }
    if (chg.kind != kindBefore) {
        /* Another kind has other cells: those both kinds have keep what was typed, the new
         * ones show the change's numbers, the others are emptied. */
        if (chg.ucMonth < 1 || chg.ucMonth > 12) {
            chg.ucMonth = 12;
        }
        // Taken after chg.kind has changed, so it holds the new kind's cells. From monthly to
        // yearly, for example, first and last are emptied, month and year come from the change,
        // and the typed amount stays, to be read again below.
        const TYPEDCHANGE fresh = TextsOf(chg);
        for (int i = 0; i < cChangeCols; ++i) {
            QString& strCell = typed.astrCell[static_cast<std::size_t>(i)];
            if (i == colKind || !UsesCell(chg.kind, i)) {
                strCell = fresh.astrCell[static_cast<std::size_t>(i)];
            } else if (!UsesCell(kindBefore, i)) {
                strCell = fresh.astrCell[static_cast<std::size_t>(i)];
            }
        }
    }
    ReadRow(iRow);
}

void WhatIfFigures::ReadRow(int iRow) {
    PLANCHANGE& chg = m_aPlans[Index(m_iPlan)].aChanges[static_cast<std::size_t>(iRow)];
    TYPEDCHANGE& typed = m_aTyped[Index(m_iPlan)][static_cast<std::size_t>(iRow)];
    const auto text = [&typed](int iCol) {
        return typed.astrCell[static_cast<std::size_t>(iCol)].trimmed();
    };
    /* A cell that holds no number keeps the change's last value; the plan says which cell is
     * wrong until it holds one. */
    QString strBad;
    // The example for a whole-number cell. Only a bad amount replaces it, and since the amount is
    // read first and only the first bad cell is named, the example always suits the cell in
    // strBad.
    QString strExample = QString::fromStdString(FormatLocaleCount(12, m_nf, false));
    double d = 0;
    const bool fAmount = chg.kind != PlanChangeKind::newRate;
    const QByteArray abAmount = text(colAmount).toUtf8();
    if (ReadLocaleNumber(abAmount.constData(), m_nf, fAmount, &d)) {
        chg.dAmount = d;
    } else {
        strBad = fAmount ? Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "the amount"))
                         : Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "the APR"));
        strExample = QString::fromStdString(LocaleNumberExample(m_nf, fAmount));
    }
    if (chg.kind != PlanChangeKind::yearlyExtra) {
        if (ReadWholeCell(text(colFirst), m_nf, 1, PLAN_MAX_ROWS, &d)) {
            chg.ulFirst = static_cast<uint32_t>(d);
        } else if (strBad.isEmpty()) {
            strBad = Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "the payment it starts with"));
        }
    }
    // Zero, no last payment, is what stands when the cell is empty or the kind has none.
    chg.ulLast = 0;
    if (chg.kind == PlanChangeKind::monthlyExtra && !text(colLast).isEmpty()) {
        if (ReadWholeCell(text(colLast), m_nf, 1, PLAN_MAX_ROWS, &d)) {
            chg.ulLast = static_cast<uint32_t>(d);
        } else if (strBad.isEmpty()) {
            strBad = Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "the payment it ends with"));
        }
    }
    if (chg.kind == PlanChangeKind::yearlyExtra) {
        // The month must match an abbreviation exactly; any other text leaves the month as it was
        // and is not reported.
        for (int i = 0; i < 12; ++i) {
            if (text(colMonth) == QString::fromLatin1(m_aszMonth[i])) {
                chg.ucMonth = static_cast<uint8_t>(i + 1);
            }
        }
        chg.ucMonth = chg.ucMonth >= 1 && chg.ucMonth <= 12 ? chg.ucMonth : 12;
        chg.fFromYear = false;
        if (!text(colFromYear).isEmpty()) {
            // 65535 is the largest year that fits usFromYear, so the cast below can't cut it.
            if (ReadWholeCell(text(colFromYear), m_nf, 1, 65535, &d)) {
                chg.fFromYear = true;
                chg.usFromYear = static_cast<uint16_t>(d);
            } else if (strBad.isEmpty()) {
                strBad = Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "the year it starts in"));
            }
        }
    }
    // Written even when empty: that is how a corrected cell stops holding back its plan in Update.
    typed.strBad = strBad;
    typed.strExample = strExample;
}

/* ---- The figures ---- */

PLAN WhatIfFigures::PlanOf(const WHATIFPLAN& plan) const {
    return PlanForLoan(m_loan, plan);
}

PLANSUMMARY WhatIfFigures::WalkLoan(PlanCents cents, std::vector<PLANROW>* pRows) {
    // The default plan has no changes, so only the cents are left to choose.
    PLAN plan = PlanOf(WHATIFPLAN{});
    plan.cents = cents;
    ++m_cWalks;
    const PLANSUMMARY sum = SummarizeLoan(plan);
    // With rows the loan is walked a second time, and m_cWalks rises by two in all: once here and
    // once in WalkOnePlan.
    if (pRows) {
        /* The loan's rows, for the chart: the loan walked as a plan of no changes. */
        WalkOnePlan(plan, sum, &m_aLoanPays, pRows);
    }
    return sum;
}

PLANSUMMARY WhatIfFigures::WalkOnePlan(const PLAN& plan, const PLANSUMMARY& sumLoan,
                                       std::vector<PLANPAYMENT>* pPays,
                                       std::vector<PLANROW>* pRows) {
    ++m_cWalks;
    // The payments are collected only when rows are wanted; otherwise the walk gives just the
    // summary and pPays is left alone. With pRows set, pPays must not be null.
    const PLANSUMMARY sum = WalkPlan(plan, &sumLoan, pRows ? pPays : nullptr);
    if (pRows) {
        pRows->resize(pPays->size());
        for (std::size_t i = 0; i < pPays->size(); ++i) {
            FormatPlanRow((*pPays)[i], plan.cents, m_aszMonth, plan.loan.terms, &(*pRows)[i]);
        }
    }
    return sum;
}

void WhatIfFigures::Update(bool fEveryRow) {
    // Everything is emptied before any walk, so no early way out below can leave figures of an
    // earlier loan or plan standing.
    m_cWalks = 0;
    const std::size_t cPlans = m_aPlans.size();
    m_aSum.assign(cPlans, NoFigures());
    m_aProblem.assign(cPlans, QString());
    for (std::vector<PLANROW>& aRows : m_aRows) {
        aRows.clear();
    }
    for (std::vector<PLANPAYMENT>& aPays : m_aPays) {
        aPays.clear();
    }
    m_aLoanRows.clear();
    m_aLoanPays.clear();
    m_asumLoan[0] = m_asumLoan[1] = NoFigures();
    if (!m_fLoan) {
        return;
    }

    /* The loan, once in each cents a plan uses; its rows in the selected plan's. */
    const PlanCents centsSelected = m_aPlans[Index(m_iPlan)].cents;
    // Each plan is compared with the loan in its own cents, so the loan must be summed before the
    // plans. Four plans all in table cents take one sum of the loan, a mix of both kinds two.
    for (PlanCents cents : {PlanCents::table, PlanCents::lender}) {
        if (std::any_of(m_aPlans.begin(), m_aPlans.end(),
                        [cents](const WHATIFPLAN& p) { return p.cents == cents; })) {
            m_asumLoan[CentsIndex(cents)] =
                WalkLoan(cents, fEveryRow && cents == centsSelected ? &m_aLoanRows : nullptr);
        }
    }

    for (std::size_t i = 0; i < cPlans; ++i) {
        /* A typed cell that is no number: the plan waits for one. */
        const std::vector<TYPEDCHANGE>& aTyped = m_aTyped[i];
        for (std::size_t iRow = 0; iRow < aTyped.size(); ++iRow) {
            // Only the first bad row is told, counted from 1 as the user sees the list.
            if (!aTyped[iRow].strBad.isEmpty()) {
                if (IsCForm(m_nf)) {
                    m_aProblem[i] =
                        Tr(QT_TRANSLATE_NOOP(
                               "WhatIfWindow",
                               "Change %1: %2 is not a number. Type digits, with a point for the "
                               "decimals."))
                            .arg(iRow + 1)
                            .arg(aTyped[iRow].strBad);
                } else {
                    // The last two texts go into one arg call, which fills both places at once, so
                    // a percent sign with a digit in the first could not be taken for a place.
                    m_aProblem[i] = Tr(QT_TRANSLATE_NOOP("WhatIfWindow",
                                                         "Change %1: %2 is not a number. Type it "
                                                         "as your desktop writes numbers, for "
                                                         "example %3."))
                                        .arg(iRow + 1)
                                        .arg(aTyped[iRow].strBad, aTyped[iRow].strExample);
                }
                break;
            }
        }
        if (!m_aProblem[i].isEmpty()) {
            // The plan keeps its empty summary and no rows; the other plans are still worked out.
            continue;
        }
        const PLAN plan = PlanOf(m_aPlans[i]);
        /* A new APR no loan has would be walked at its word: refused before any walk. */
        const bool fRateLow = std::any_of(plan.aChanges, plan.aChanges + plan.cChanges,
                                          [&plan](const PLANCHANGE& chg) {
                                              return chg.kind == PlanChangeKind::newRate &&
                                                     NewAprTooLow(chg.dAmount, plan.loan.terms);
                                          });
        // The selected plan always gets its rows; the others only a summary unless fEveryRow asks
        // for all.
        const bool fRows = fEveryRow || static_cast<int>(i) == m_iPlan;
        PLANSUMMARY sum = NoFigures();
        if (!fRateLow) {
            sum = WalkOnePlan(plan, m_asumLoan[CentsIndex(plan.cents)], &m_aPays[i],
                              fRows ? &m_aRows[i] : nullptr);
        }
        if (fRateLow || sum.outcome != PlanOutcome::ok) {
            /* Which change is at fault takes walks of its own, for a refused plan only. */
            ++m_cWalks;
            const PLANREFUSAL refusal = CheckPlan(plan);
            m_aProblem[i] = QString::fromStdString(
                RefusalText(TamrixStringText(refusal.idMessage), refusal.dMinApr));
            // A positive iChange names the change at fault, counted from 1; otherwise the message
            // stands without a change's number.
            if (refusal.iChange > 0) {
                m_aProblem[i] = Tr(QT_TRANSLATE_NOOP("WhatIfWindow", "Change %1: %2"))
                                    .arg(refusal.iChange)
                                    .arg(m_aProblem[i]);
            }
            // A walk that was refused may have left payments and rows behind; they go, so that
            // rows are never shown beside an empty summary.
            m_aRows[i].clear();
            m_aPays[i].clear();
            continue;
        }
        // Reached only after an ok walk, so a summary whose outcome is ok belongs to a plan
        // without a problem text.
        m_aSum[i] = sum;
    }
}

const PLANSUMMARY& WhatIfFigures::Summary(int iPlan) const {
    return m_aSum[Index(iPlan)];
}

const PLANSUMMARY& WhatIfFigures::LoanSummary() const {
    // The loan in the selected plan's cents, so the two can be compared. After SetCents this may
    // be an empty summary until Update has run.
    return m_asumLoan[CentsIndex(m_aPlans[Index(m_iPlan)].cents)];
}

QString WhatIfFigures::LastDate(const PLANSUMMARY& sum) const {
    if (sum.outcome != PlanOutcome::ok) {
        return QString();
    }
    char sz[12];
    FormatLoanDate({sum.usLastYear, static_cast<uint8_t>(sum.uLastMonth), sum.ucLastDay},
                   m_aszMonth, m_loan.terms, sz);
    return QString::fromLatin1(sz);
}

QString WhatIfFigures::FirstDate() const {
    char sz[12];
    FormatLoanDate(
        LoanRowDate(m_loan.ucStartMonth, m_loan.usStartYear, m_loan.ucStartDay, 1, m_loan.terms),
        m_aszMonth, m_loan.terms, sz);
    return QString::fromLatin1(sz);
}

bool WhatIfFigures::SelectedIsPlainLoan() const {
    const WHATIFPLAN& plan = m_aPlans[Index(m_iPlan)];
    // A plan in lender cents does not count as the plain loan even without changes; its keep
    // setting is not looked at.
    return plan.aChanges.empty() && plan.cents == PlanCents::table;
}

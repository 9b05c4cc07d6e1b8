/* what_if_window.cpp: the "What If" window. */
#include "extras/what_if_window.h"

#include "base/string_table.h"
#include "calc/build_schedule.h"
#include "calc/schedule_csv.h"
#include "calc/typed_number.h"
#include "calc/what_if_export.h"
#include "calc/what_if_refusal.h"
#include "extras/plan_chart.h"
#include "ui/schedule_view.h"
#include "extras/table_export.h"
#include "extras/window_place.h"
#include "output/save_schedule.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

/* The selected plan's rows, seven columns, for the window's table. */
class PlanRowModel : public QAbstractTableModel {
  public:
    PlanRowModel(QObject* pParent) : QAbstractTableModel(pParent) {}

    /* Shows aRows (kept by the caller, unchanged until the next call) under titles. */
    void SetRows(const std::vector<PLANROW>* paRows, const QStringList& titles) {
        beginResetModel();
        m_paRows = paRows;
        m_titles = titles;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_paRows ? 0 : static_cast<int>(m_paRows->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 7;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!m_paRows || !index.isValid()) {
            return {};
        }
        if (role == Qt::TextAlignmentRole) {
            return index.column() == 0 ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        const PLANROW& row = (*m_paRows)[static_cast<std::size_t>(index.row())];
        const char* const apsz[7] = {row.szDate,      row.szPrincipal,     row.szInterest,
                                     row.szRemaining, row.szTotalInterest, row.szExtra,
                                     row.szPayment};
        return QString::fromLatin1(apsz[index.column()]);
    }
    QVariant headerData(int iSection, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal &&
            iSection < m_titles.size()) {
            return m_titles[iSection];
        }
        if (role == Qt::DisplayRole && orientation == Qt::Vertical) {
            return iSection + 1;
        }
        return {};
    }

  private:
    const std::vector<PLANROW>* m_paRows = nullptr;
    QStringList m_titles;
};

namespace {

/* The kinds of change, in the order the lists offer them. */
const PlanChangeKind aKinds[] = {PlanChangeKind::monthlyExtra, PlanChangeKind::yearlyExtra,
                                 PlanChangeKind::lumpSum, PlanChangeKind::newRate};

/* The columns of the list of changes. */
enum ChangeColumn { colKind, colAmount, colFirst, colLast, colMonth, colFromYear, cChangeCols };

/* Edits a cell of the list of changes in place: a list to choose from for the kind and the
 * month, a line for the numbers. Every keystroke is taken at once, so that the figures follow
 * the typing. */
class ChangeDelegate : public QStyledItemDelegate {
  public:
    ChangeDelegate(const QStringList& kinds, const QStringList& months, QObject* pParent)
        : QStyledItemDelegate(pParent), m_kinds(kinds), m_months(months) {}

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        static const char* const apszPart[cChangeCols] = {
            QT_TRANSLATE_NOOP("WhatIfWindow", "kind"),
            QT_TRANSLATE_NOOP("WhatIfWindow", "amount"),
            QT_TRANSLATE_NOOP("WhatIfWindow", "from payment"),
            QT_TRANSLATE_NOOP("WhatIfWindow", "to payment"),
            QT_TRANSLATE_NOOP("WhatIfWindow", "month"),
            QT_TRANSLATE_NOOP("WhatIfWindow", "from year")};
        auto* self = const_cast<ChangeDelegate*>(this);
        QWidget* pw = nullptr;
        if (index.column() == colKind || index.column() == colMonth) {
            auto* pBox = new QComboBox(pParent);
            pBox->addItems(index.column() == colKind ? m_kinds : m_months);
            connect(pBox, &QComboBox::activated, self,
                    [self, pBox] { emit self->commitData(pBox); });
            pw = pBox;
        } else {
            auto* pEdit = new QLineEdit(pParent);
            pEdit->setMaxLength(31);
            connect(pEdit, &QLineEdit::textEdited, self,
                    [self, pEdit] { emit self->commitData(pEdit); });
            pw = pEdit;
        }
        pw->setAccessibleName(WhatIfWindow::tr("Change %1: %2")
                                  .arg(index.row() + 1)
                                  .arg(WhatIfWindow::tr(apszPart[index.column()])));
        return pw;
    }

    void setEditorData(QWidget* pw, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* pBox = qobject_cast<QComboBox*>(pw)) {
            pBox->setCurrentIndex(std::max(0, static_cast<int>(pBox->findText(text))));
        } else if (auto* pEdit = qobject_cast<QLineEdit*>(pw)) {
            /* The cell follows the editor as it is typed in: the same text leaves the cursor
             * where it is. */
            if (pEdit->text() != text) {
                pEdit->setText(text);
            }
        }
    }

    void setModelData(QWidget* pw, QAbstractItemModel* pModel,
                      const QModelIndex& index) const override {
        if (auto* pBox = qobject_cast<QComboBox*>(pw)) {
            pModel->setData(index, pBox->currentText());
        } else if (auto* pEdit = qobject_cast<QLineEdit*>(pw)) {
            pModel->setData(index, pEdit->text());
        }
    }

  private:
    QStringList m_kinds;
    QStringList m_months;
};

/* The summary's lines. */
enum SummaryLine {
    lnPayments,
    lnLastDate,
    lnLastPayment,
    lnTotalPaid,
    lnTotalInterest,
    lnInterestSaved,
    lnPaymentsSaved,
    lnFirstChanged,
    lnPaymentChange,
    cSummaryLines
};

QPointer<WhatIfWindow>& OpenWindow() {
    static QPointer<WhatIfWindow> p;
    return p;
}

QString KindName(PlanChangeKind kind) {
    switch (kind) {
    case PlanChangeKind::monthlyExtra:
        return WhatIfWindow::tr("Extra every month");
    case PlanChangeKind::yearlyExtra:
        return WhatIfWindow::tr("Extra every year");
    case PlanChangeKind::lumpSum:
        return WhatIfWindow::tr("Lump sum");
    case PlanChangeKind::newRate:
        break;
    }
    return WhatIfWindow::tr("New APR");
}

QString AmountText(double d) {
    char sz[64];
    FormatAmount(d, sz, sizeof sz);
    return QString::fromLatin1(sz);
}

/* An amount or APR as the user sees it in the list: the shortest text that reads back. */
QString ChangeAmountText(double d) {
    return QString::number(d, 'g', 15);
}

/* The rows of a plan, five texts each, for the page walk of the PDF. */
struct PLANROWCURSOR {
    const std::vector<PLANROW>* paRows;
    std::size_t iNext;
};

BOOL NextPlanRowTexts(PVOID pCursor, PCSZ apszText[5]) {
    auto* pcur = static_cast<PLANROWCURSOR*>(pCursor);
    if (pcur->iNext >= pcur->paRows->size()) {
        return FALSE;
    }
    const PLANROW& row = (*pcur->paRows)[pcur->iNext++];
    apszText[0] = row.szDate;
    apszText[1] = row.szPrincipal;
    apszText[2] = row.szInterest;
    apszText[3] = row.szRemaining;
    apszText[4] = row.szTotalInterest;
    return TRUE;
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* pItem = new QTableWidgetItem(text);
    pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pItem;
}

} // namespace

WhatIfWindow* WhatIfWindow::ShowFor(const ScheduleView& view, APPDATA* pad) {
    QPointer<WhatIfWindow>& p = OpenWindow();
    const bool fNew = !p;
    if (fNew) {
        p = new WhatIfWindow(pad, view.Window());
        WhatIfWindow* pw = p;
        view.FollowComputes(pw, [pw] { pw->UpdateSoon(); });
    }
    ShowBesideWindow(p, view.Window(), fNew);
    return p;
}

WhatIfWindow::WhatIfWindow(APPDATA* pad, QWidget* pwMain)
    : QWidget(pwMain, Qt::Window), m_pad(pad), m_pwMain(pwMain), m_iPlan(0), m_fFilling(false),
      m_fChartStale(true), m_pLoan(new QLabel(this)), m_pPlanBox(new QComboBox(this)),
      m_pNewPlan(new QPushButton(tr("&New Plan"), this)),
      m_pDeletePlan(new QPushButton(tr("&Delete Plan"), this)), m_pName(new QLineEdit(this)),
      m_pChanges(new QTableWidget(0, cChangeCols, this)), m_pAddKind(new QComboBox(this)),
      m_pAddChange(new QPushButton(tr("&Add Change"), this)),
      m_pRemoveChange(new QPushButton(tr("&Remove Change"), this)),
      m_pKeepPayment(new QRadioButton(tr("Pay off &sooner, keeping the payment"), this)),
      m_pKeepEndDate(new QRadioButton(tr("Keep the &end date, changing the payment"), this)),
      m_pLenderCents(new QCheckBox(tr("&Lender's cents (every amount rounded to the cent)"), this)),
      m_pProblem(new QLabel(this)), m_pSummary(new QTableWidget(cSummaryLines, 1, this)),
      m_pRows(new QTableView(this)), m_pRowModel(new PlanRowModel(this)),
      m_pChart(new PlanChart(this)), m_pUpdate(new QTimer(this)), m_pSave(new QTimer(this)) {
    setWindowTitle(tr("What If"));
    setAttribute(Qt::WA_DeleteOnClose);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    m_aPlans = LoadWhatIfPlans();
    if (m_aPlans.empty()) {
        WHATIFPLAN plan;
        plan.strName = tr("Plan %1").arg(1);
        m_aPlans.push_back(plan);
    }
    m_aState.resize(m_aPlans.size());

    /* The plan being edited. */
    m_pLoan->setWordWrap(true);
    m_pLoan->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pLoan->setAccessibleName(tr("Loan"));
    auto* pPlanLabel = new QLabel(tr("&Plan:"), this);
    pPlanLabel->setBuddy(m_pPlanBox);
    m_pPlanBox->setAccessibleName(tr("Plan"));
    auto* pNameLabel = new QLabel(tr("Na&me:"), this);
    pNameLabel->setBuddy(m_pName);
    m_pName->setAccessibleName(tr("Name"));
    m_pName->setMaxLength(WHATIF_MAX_NAME);
    auto* pPlanRow = new QHBoxLayout;
    pPlanRow->addWidget(pPlanLabel);
    pPlanRow->addWidget(m_pPlanBox, 1);
    pPlanRow->addWidget(m_pNewPlan);
    pPlanRow->addWidget(m_pDeletePlan);
    auto* pNameRow = new QHBoxLayout;
    pNameRow->addWidget(pNameLabel);
    pNameRow->addWidget(m_pName, 1);

    auto* pChangesLabel = new QLabel(tr("Chan&ges:"), this);
    pChangesLabel->setBuddy(m_pChanges);
    m_pChanges->setAccessibleName(tr("Changes"));
    m_pChanges->setHorizontalHeaderLabels({tr("Change"), tr("Amount or APR"), tr("From payment"),
                                           tr("To payment"), tr("Month"), tr("From year")});
    m_pChanges->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pChanges->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pChanges->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pChanges->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pChanges->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    {
        QStringList kinds;
        for (PlanChangeKind kind : aKinds) {
            kinds << KindName(kind);
        }
        QStringList months;
        for (const auto& szMonth : m_pad->szMonth) {
            months << QString::fromLatin1(szMonth);
        }
        m_pChanges->setItemDelegate(new ChangeDelegate(kinds, months, m_pChanges));
    }
    connect(m_pChanges, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* pItem) {
        if (!m_fFilling) {
            ReadChangeRow(pItem->row());
            ChangeEdited();
        }
    });
    for (PlanChangeKind kind : aKinds) {
        m_pAddKind->addItem(KindName(kind), static_cast<int>(kind));
    }
    m_pAddKind->setAccessibleName(tr("Kind of change to add"));
    auto* pChangeButtons = new QHBoxLayout;
    pChangeButtons->addWidget(m_pAddKind);
    pChangeButtons->addWidget(m_pAddChange);
    pChangeButtons->addWidget(m_pRemoveChange);
    pChangeButtons->addStretch(1);

    auto* pKeep = new QButtonGroup(this);
    pKeep->addButton(m_pKeepPayment);
    pKeep->addButton(m_pKeepEndDate);
    m_pProblem->setWordWrap(true);
    m_pProblem->setAccessibleName(tr("Problem"));
    m_pProblem->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* pEditor = new QWidget(this);
    auto* pEditorLayout = new QVBoxLayout(pEditor);
    pEditorLayout->setContentsMargins(0, 0, 0, 0);
    pEditorLayout->addWidget(m_pLoan);
    pEditorLayout->addLayout(pPlanRow);
    pEditorLayout->addLayout(pNameRow);
    pEditorLayout->addWidget(pChangesLabel);
    pEditorLayout->addWidget(m_pChanges, 1);
    pEditorLayout->addLayout(pChangeButtons);
    pEditorLayout->addWidget(m_pKeepPayment);
    pEditorLayout->addWidget(m_pKeepEndDate);
    pEditorLayout->addWidget(m_pLenderCents);
    pEditorLayout->addWidget(m_pProblem);

    /* What the plans come to, side by side. */
    auto* pSummaryLabel = new QLabel(tr("S&ummary:"), this);
    pSummaryLabel->setBuddy(m_pSummary);
    m_pSummary->setAccessibleName(tr("Summary"));
    m_pSummary->setVerticalHeaderLabels({tr("Payments"), tr("Last payment date"),
                                         tr("Last payment"), tr("Total paid"), tr("Total interest"),
                                         tr("Interest saved"), tr("Payments saved"),
                                         tr("First changed payment"), tr("Payment change")});
    m_pSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pSummary->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pSummary->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pSummary->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    /* The selected plan's schedule and the chart. */
    m_pRows->setModel(m_pRowModel);
    m_pRows->setAccessibleName(tr("Schedule of the plan"));
    m_pRows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pRows->verticalHeader()->setDefaultSectionSize(m_pRows->fontMetrics().height() + 6);
    /* Sized from a few rows (FitRowColumns), not by measuring thousands of cells per keystroke. */
    m_pRows->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* pCopy = new QPushButton(tr("&Copy Table"), this);
    auto* pCsv = new QPushButton(tr("Export CS&V..."), this);
    auto* pPdf = new QPushButton(tr("Export PD&F..."), this);
    auto* pExportRow = new QHBoxLayout;
    pExportRow->addWidget(pCopy);
    pExportRow->addWidget(pCsv);
    pExportRow->addWidget(pPdf);
    pExportRow->addStretch(1);
    auto* pTablePage = new QWidget(this);
    auto* pTableLayout = new QVBoxLayout(pTablePage);
    pTableLayout->addWidget(m_pRows, 1);
    pTableLayout->addLayout(pExportRow);
    auto* pTabs = new QTabWidget(this);
    pTabs->addTab(pTablePage, tr("&Table"));
    pTabs->addTab(m_pChart, tr("C&hart"));
    connect(pTabs, &QTabWidget::currentChanged, this, [this] {
        if (m_fChartStale && m_pChart->isVisible()) {
            UpdateChart();
        }
    });

    auto* pSummaryPane = new QWidget(this);
    auto* pSummaryLayout = new QVBoxLayout(pSummaryPane);
    pSummaryLayout->setContentsMargins(0, 0, 0, 0);
    pSummaryLayout->addWidget(pSummaryLabel);
    pSummaryLayout->addWidget(m_pSummary, 1);

    /* The plan and what it comes to above, its rows and the chart below. */
    auto* pTop = new QSplitter(Qt::Horizontal, this);
    pTop->addWidget(pEditor);
    pTop->addWidget(pSummaryPane);
    pTop->setChildrenCollapsible(false);
    auto* pSplitter = new QSplitter(Qt::Vertical, this);
    pSplitter->addWidget(pTop);
    pSplitter->addWidget(pTabs);
    pSplitter->setChildrenCollapsible(false);
    pSplitter->setStretchFactor(1, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pSplitter);

    /* Typing shows its result at once; the profile is written a moment after the last edit. */
    m_pUpdate->setSingleShot(true);
    m_pUpdate->setInterval(0);
    connect(m_pUpdate, &QTimer::timeout, this, &WhatIfWindow::Update);
    m_pSave->setSingleShot(true);
    m_pSave->setInterval(500);
    connect(m_pSave, &QTimer::timeout, this, [this] { SaveWhatIfPlans(m_aPlans); });

    connect(m_pPlanBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_fFilling && i >= 0) {
            SelectPlan(i);
        }
    });
    connect(m_pNewPlan, &QPushButton::clicked, this, &WhatIfWindow::NewPlan);
    connect(m_pDeletePlan, &QPushButton::clicked, this, &WhatIfWindow::DeletePlan);
    connect(m_pName, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_aPlans[static_cast<std::size_t>(m_iPlan)].strName = text;
        m_fFilling = true;
        m_pPlanBox->setItemText(m_iPlan, text);
        m_fFilling = false;
        FillSummary();
        UpdateSoon();
        SaveSoon();
    });
    connect(m_pAddChange, &QPushButton::clicked, this,
            [this] { AddChange(static_cast<PlanChangeKind>(m_pAddKind->currentData().toInt())); });
    connect(m_pRemoveChange, &QPushButton::clicked, this, &WhatIfWindow::RemoveChange);
    connect(m_pKeepEndDate, &QRadioButton::toggled, this, [this](bool fOn) {
        if (!m_fFilling) {
            m_aPlans[static_cast<std::size_t>(m_iPlan)].keep =
                fOn ? PlanKeep::endDate : PlanKeep::payment;
            UpdateSoon();
            SaveSoon();
        }
    });
    connect(m_pLenderCents, &QCheckBox::toggled, this, [this](bool fOn) {
        if (!m_fFilling) {
            m_aPlans[static_cast<std::size_t>(m_iPlan)].cents =
                fOn ? PlanCents::lender : PlanCents::table;
            UpdateSoon();
            SaveSoon();
        }
    });
    connect(pCopy, &QPushButton::clicked, this, &WhatIfWindow::CopyTable);
    connect(pCsv, &QPushButton::clicked, this, &WhatIfWindow::ExportCsv);
    connect(pPdf, &QPushButton::clicked, this, &WhatIfWindow::ExportPdf);

    SelectPlan(0);
    resize(std::max(980, sizeHint().width()), std::max(700, sizeHint().height()));
}

WhatIfWindow::~WhatIfWindow() {
    if (m_pSave->isActive()) {
        SaveWhatIfPlans(m_aPlans);
    }
}

void WhatIfWindow::closeEvent(QCloseEvent* e) {
    m_pSave->stop();
    SaveWhatIfPlans(m_aPlans);
    QWidget::closeEvent(e);
}

void WhatIfWindow::UpdateSoon() {
    m_pUpdate->start();
}

void WhatIfWindow::SaveSoon() {
    m_pSave->start();
}

void WhatIfWindow::SelectPlan(int iPlan) {
    m_iPlan = std::clamp(iPlan, 0, static_cast<int>(m_aPlans.size()) - 1);
    const WHATIFPLAN& plan = m_aPlans[static_cast<std::size_t>(m_iPlan)];
    m_fFilling = true;
    m_pPlanBox->clear();
    for (const WHATIFPLAN& p : m_aPlans) {
        m_pPlanBox->addItem(p.strName);
    }
    m_pPlanBox->setCurrentIndex(m_iPlan);
    m_pName->setText(plan.strName);
    m_pKeepPayment->setChecked(plan.keep == PlanKeep::payment);
    m_pKeepEndDate->setChecked(plan.keep == PlanKeep::endDate);
    m_pLenderCents->setChecked(plan.cents == PlanCents::lender);
    m_fFilling = false;
    m_pNewPlan->setEnabled(m_aPlans.size() < WHATIF_MAX_PLANS);
    m_pDeletePlan->setEnabled(m_aPlans.size() > 1);
    BuildChangeRows();
    Update();
}

void WhatIfWindow::NewPlan() {
    if (m_aPlans.size() >= WHATIF_MAX_PLANS) {
        return;
    }
    WHATIFPLAN plan;
    /* A name no other plan has. */
    for (int n = 1;; ++n) {
        plan.strName = tr("Plan %1").arg(n);
        if (std::none_of(m_aPlans.begin(), m_aPlans.end(),
                         [&](const WHATIFPLAN& p) { return p.strName == plan.strName; })) {
            break;
        }
    }
    m_aPlans.push_back(plan);
    m_aState.resize(m_aPlans.size());
    SelectPlan(static_cast<int>(m_aPlans.size()) - 1);
    SaveSoon();
    m_pName->setFocus();
    m_pName->selectAll();
}

void WhatIfWindow::DeletePlan() {
    if (m_aPlans.size() <= 1) {
        return;
    }
    m_aPlans.erase(m_aPlans.begin() + m_iPlan);
    m_aState.erase(m_aState.begin() + m_iPlan);
    SelectPlan(std::min(m_iPlan, static_cast<int>(m_aPlans.size()) - 1));
    SaveSoon();
}

void WhatIfWindow::AddChange(PlanChangeKind kind) {
    WHATIFPLAN& plan = m_aPlans[static_cast<std::size_t>(m_iPlan)];
    if (plan.aChanges.size() >= WHATIF_MAX_CHANGES) {
        return;
    }
    PLANCHANGE chg = {};
    chg.kind = kind;
    chg.ulFirst = 1;
    chg.ucMonth = 12;
    if (kind == PlanChangeKind::newRate) {
        chg.dAmount = m_pad->dApr;
    }
    plan.aChanges.push_back(chg);
    const int iRow = static_cast<int>(plan.aChanges.size()) - 1;
    m_pChanges->insertRow(iRow);
    AddChangeRow(iRow, chg);
    m_pChanges->selectRow(iRow);
    m_pRemoveChange->setEnabled(true);
    m_pAddChange->setEnabled(plan.aChanges.size() < WHATIF_MAX_CHANGES);
    /* The amount is what the user types next. */
    m_pChanges->setCurrentCell(iRow, colAmount);
    m_pChanges->setFocus();
    m_pChanges->editItem(m_pChanges->item(iRow, colAmount));
    if (auto* pEdit = m_pChanges->viewport()->findChild<QLineEdit*>()) {
        pEdit->selectAll();
    }
    UpdateSoon();
    SaveSoon();
}

void WhatIfWindow::RemoveChange() {
    WHATIFPLAN& plan = m_aPlans[static_cast<std::size_t>(m_iPlan)];
    int iRow = m_pChanges->currentRow();
    if (iRow < 0 || iRow >= static_cast<int>(plan.aChanges.size())) {
        iRow = static_cast<int>(plan.aChanges.size()) - 1;
    }
    if (iRow < 0) {
        return;
    }
    plan.aChanges.erase(plan.aChanges.begin() + iRow);
    BuildChangeRows();
    if (!plan.aChanges.empty()) {
        m_pChanges->selectRow(std::min(iRow, static_cast<int>(plan.aChanges.size()) - 1));
    }
    UpdateSoon();
    SaveSoon();
}

void WhatIfWindow::BuildChangeRows() {
    const WHATIFPLAN& plan = m_aPlans[static_cast<std::size_t>(m_iPlan)];
    m_pChanges->setRowCount(0);
    m_pChanges->setRowCount(static_cast<int>(plan.aChanges.size()));
    for (std::size_t i = 0; i < plan.aChanges.size(); ++i) {
        AddChangeRow(static_cast<int>(i), plan.aChanges[i]);
    }
    m_pRemoveChange->setEnabled(!plan.aChanges.empty());
    m_pAddChange->setEnabled(plan.aChanges.size() < WHATIF_MAX_CHANGES);
}

void WhatIfWindow::AddChangeRow(int iRow, const PLANCHANGE& chg) {
    m_fFilling = true;
    const bool fMonthly = chg.kind == PlanChangeKind::monthlyExtra;
    const bool fYearly = chg.kind == PlanChangeKind::yearlyExtra;
    QString astr[cChangeCols];
    astr[colKind] = KindName(chg.kind);
    astr[colAmount] = ChangeAmountText(chg.dAmount);
    if (!fYearly) {
        astr[colFirst] = QString::number(std::max<uint32_t>(chg.ulFirst, 1));
    }
    if (fMonthly && chg.ulLast != 0) {
        astr[colLast] = QString::number(chg.ulLast);
    }
    if (fYearly) {
        astr[colMonth] = QString::fromLatin1(
            m_pad->szMonth[std::clamp(static_cast<int>(chg.ucMonth), 1, 12) - 1]);
        if (chg.fFromYear) {
            astr[colFromYear] = QString::number(chg.usFromYear);
        }
    }
    for (int iCol = 0; iCol < cChangeCols; ++iCol) {
        /* A row laid out again (another kind) keeps its items: the one being edited may be
         * the one whose change brought us here. */
        QTableWidgetItem* pItem = m_pChanges->item(iRow, iCol);
        if (!pItem) {
            pItem = new QTableWidgetItem;
            m_pChanges->setItem(iRow, iCol, pItem);
        }
        pItem->setText(astr[iCol]);
        const bool fUsed = iCol == colKind || iCol == colAmount || (iCol == colFirst && !fYearly) ||
                           (iCol == colLast && fMonthly) ||
                           ((iCol == colMonth || iCol == colFromYear) && fYearly);
        pItem->setFlags(fUsed ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                              : Qt::ItemIsSelectable);
        if (iCol != colKind && iCol != colMonth) {
            pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    m_fFilling = false;
}

/* A number typed into a cell of the list. */
namespace {

bool ReadWholeCell(const QString& text, double dMin, double dMax, double* pd) {
    const QByteArray ab = text.toLatin1();
    return ParseTypedWholeNumber(ab.constData(), pd) && *pd >= dMin && *pd <= dMax;
}

} // namespace

void WhatIfWindow::ReadChangeRow(int iRow) {
    WHATIFPLAN& plan = m_aPlans[static_cast<std::size_t>(iRow >= 0 ? m_iPlan : 0)];
    if (iRow < 0 || iRow >= static_cast<int>(plan.aChanges.size())) {
        return;
    }
    PLANCHANGE& chg = plan.aChanges[static_cast<std::size_t>(iRow)];
    const auto text = [this, iRow](int iCol) {
        const QTableWidgetItem* pItem = m_pChanges->item(iRow, iCol);
        return pItem ? pItem->text().trimmed() : QString();
    };
    const PlanChangeKind kindBefore = chg.kind;
    for (PlanChangeKind kind : aKinds) {
        if (text(colKind) == KindName(kind)) {
            chg.kind = kind;
        }
    }
    /* A cell that holds no number keeps the change's last value; the plan says which cell is
     * wrong until it holds one. */
    QString strBad;
    double d = 0;
    const QByteArray abAmount = text(colAmount).toLatin1();
    if (ParseTypedNumber(abAmount.constData(), &d)) {
        chg.dAmount = d;
    } else {
        strBad = chg.kind == PlanChangeKind::newRate ? tr("the APR") : tr("the amount");
    }
    if (chg.kind != PlanChangeKind::yearlyExtra) {
        if (ReadWholeCell(text(colFirst), 1, PLAN_MAX_ROWS, &d)) {
            chg.ulFirst = static_cast<uint32_t>(d);
        } else if (strBad.isEmpty()) {
            strBad = tr("the payment it starts with");
        }
    }
    chg.ulLast = 0;
    if (chg.kind == PlanChangeKind::monthlyExtra && !text(colLast).isEmpty()) {
        if (ReadWholeCell(text(colLast), 1, PLAN_MAX_ROWS, &d)) {
            chg.ulLast = static_cast<uint32_t>(d);
        } else if (strBad.isEmpty()) {
            strBad = tr("the payment it ends with");
        }
    }
    if (chg.kind == PlanChangeKind::yearlyExtra) {
        for (int i = 0; i < 12; ++i) {
            if (text(colMonth) == QString::fromLatin1(m_pad->szMonth[i])) {
                chg.ucMonth = static_cast<uint8_t>(i + 1);
            }
        }
        chg.ucMonth = chg.ucMonth >= 1 && chg.ucMonth <= 12 ? chg.ucMonth : 12;
        chg.fFromYear = false;
        if (!text(colFromYear).isEmpty()) {
            if (ReadWholeCell(text(colFromYear), 1, 65535, &d)) {
                chg.fFromYear = true;
                chg.usFromYear = static_cast<uint16_t>(d);
            } else if (strBad.isEmpty()) {
                strBad = tr("the year it starts in");
            }
        }
    }
    /* Another kind has other cells: the row is laid out afresh for it. */
    if (chg.kind != kindBefore) {
        AddChangeRow(iRow, chg);
    }
    m_fFilling = true;
    m_pChanges->item(iRow, colKind)->setData(Qt::UserRole, strBad);
    m_fFilling = false;
}

void WhatIfWindow::ChangeEdited() {
    UpdateSoon();
    SaveSoon();
}

QStringList WhatIfWindow::ColumnTitles() const {
    QStringList titles;
    for (const auto& sz : m_pad->szColTitle) {
        titles << QString::fromLatin1(sz);
    }
    titles << tr("Extra") << tr("Payment");
    return titles;
}

void WhatIfWindow::Update() {
    m_pUpdate->stop();
    PLANLOAN loan = {};
    const bool fLoan = QueryComputedLoan(m_pad, &loan);

    /* The loan itself: the plan of no changes, in the table's cents. Rows are made only where
     * they are shown: the selected plan's here, every loan's when the chart is seen. */
    m_loanState = {};
    if (fLoan) {
        m_loanState.sum = SummarizePlan(PlanForLoan(loan, WHATIFPLAN{}));
        m_loanState.fReady = m_loanState.sum.outcome == PlanOutcome::ok;
    }
    if (!m_loanState.fReady) {
        m_pLoan->setText(tr("No loan yet: compute one in the main window."));
    } else {
        FormatRowDate(m_pad->szMonth, m_loanState.sum.uLastMonth, m_loanState.sum.usLastYear,
                      m_loanState.szLastDate);
        char szFirst[12];
        FormatRowDate(m_pad->szMonth, loan.ucStartMonth % 12 + 1,
                      static_cast<uint16_t>(loan.usStartYear + (loan.ucStartMonth >= 12 ? 1 : 0)),
                      szFirst);
        m_pLoan->setText(tr("Loan: %1 at %2 % over %3 payments of %4, the first in %5.")
                             .arg(AmountText(loan.dPrincipal))
                             .arg(QString::number(loan.dApr, 'f', 3))
                             .arg(static_cast<qulonglong>(m_loanState.sum.ulPayments))
                             .arg(AmountText(loan.dPayment))
                             .arg(QString::fromLatin1(szFirst)));
    }

    for (std::size_t i = 0; i < m_aPlans.size(); ++i) {
        PLANSTATE& state = m_aState[i];
        state = {};
        if (!fLoan) {
            continue;
        }
        /* The selected plan's list says when a typed amount is no number. */
        if (static_cast<int>(i) == m_iPlan) {
            for (int iRow = 0; iRow < m_pChanges->rowCount(); ++iRow) {
                const QTableWidgetItem* pItem = m_pChanges->item(iRow, colKind);
                const QString strBad = pItem ? pItem->data(Qt::UserRole).toString() : QString();
                if (!strBad.isEmpty()) {
                    state.strProblem =
                        tr("Change %1: %2 is not a number. Type digits, with a point for the "
                           "decimals.")
                            .arg(iRow + 1)
                            .arg(strBad);
                    break;
                }
            }
            if (!state.strProblem.isEmpty()) {
                continue;
            }
        }
        const PLAN plan = PlanForLoan(loan, m_aPlans[i]);
        const PLANREFUSAL refusal = CheckPlan(plan);
        if (refusal.outcome != PlanOutcome::ok) {
            state.strProblem = QString::fromLatin1(TamrixStringText(refusal.idMessage));
            if (refusal.iChange > 0) {
                state.strProblem = tr("Change %1: %2").arg(refusal.iChange).arg(state.strProblem);
            }
            continue;
        }
        state.fReady = true;
        state.sum = SummarizePlan(plan);
        FormatRowDate(m_pad->szMonth, state.sum.uLastMonth, state.sum.usLastYear, state.szLastDate);
        if (static_cast<int>(i) == m_iPlan) {
            PlanRows(plan, m_pad->szMonth, &state.aRows);
        }
    }

    const PLANSTATE& selected = m_aState[static_cast<std::size_t>(m_iPlan)];
    m_pProblem->setText(selected.strProblem);
    m_pProblem->setVisible(!selected.strProblem.isEmpty());
    m_pRowModel->SetRows(&selected.aRows, ColumnTitles());
    FitRowColumns();
    FillSummary();

    /* Laying out the chart's lines costs more than all the figures: only when it is seen. */
    m_fChartStale = true;
    if (m_pChart->isVisible()) {
        UpdateChart();
    }
}

void WhatIfWindow::FitRowColumns() {
    /* The widest texts of a column are in its first rows (the balance) or its last (the
     * total interest): a few of each, and the title. */
    const std::vector<PLANROW>& aRows = m_aState[static_cast<std::size_t>(m_iPlan)].aRows;
    const std::size_t cEnds = 16;
    const QFontMetrics fm = m_pRows->fontMetrics();
    const QFontMetrics fmHeader = m_pRows->horizontalHeader()->fontMetrics();
    const QStringList titles = ColumnTitles();
    for (int iCol = 0; iCol < 7; ++iCol) {
        int cx = fmHeader.horizontalAdvance(titles.value(iCol)) + 2 * fmHeader.averageCharWidth();
        for (std::size_t i = 0; i < aRows.size(); ++i) {
            if (i == cEnds && aRows.size() > 2 * cEnds) {
                i = aRows.size() - cEnds;
            }
            const PLANROW& row = aRows[i];
            const char* const apsz[7] = {row.szDate,      row.szPrincipal,     row.szInterest,
                                         row.szRemaining, row.szTotalInterest, row.szExtra,
                                         row.szPayment};
            cx = std::max(cx, fm.horizontalAdvance(QLatin1String(apsz[iCol])) +
                                  2 * fm.averageCharWidth());
        }
        m_pRows->horizontalHeader()->resizeSection(iCol, cx);
    }
}

void WhatIfWindow::UpdateChart() {
    PLANLOAN loan = {};
    QueryComputedLoan(m_pad, &loan);
    /* The numbers of every loan's rows, walked by calc for the lines. */
    std::vector<std::vector<PLANPAYMENT>> aaRows(m_aPlans.size() + 1);
    if (m_loanState.fReady) {
        WalkPlan(PlanForLoan(loan, WHATIFPLAN{}), nullptr, &aaRows[0]);
    }
    for (std::size_t i = 0; i < m_aPlans.size(); ++i) {
        if (m_aState[i].fReady) {
            WalkPlan(PlanForLoan(loan, m_aPlans[i]), nullptr, &aaRows[i + 1]);
        }
    }
    std::vector<CHARTLOAN> aLoans;
    aLoans.push_back({tr("Loan"), &aaRows[0]});
    for (std::size_t i = 0; i < m_aPlans.size(); ++i) {
        aLoans.push_back({m_aPlans[i].strName, &aaRows[i + 1]});
    }
    m_pChart->SetLoans(aLoans);
    m_fChartStale = false;
}

PlanChart* WhatIfWindow::Chart() {
    if (m_fChartStale) {
        UpdateChart();
    }
    return m_pChart;
}

void WhatIfWindow::FillSummary() {
    QStringList headers;
    headers << tr("Loan");
    for (const WHATIFPLAN& plan : m_aPlans) {
        headers << plan.strName;
    }
    m_pSummary->setColumnCount(static_cast<int>(headers.size()));
    m_pSummary->setHorizontalHeaderLabels(headers);
    const auto fill = [this](int iColumn, const PLANSTATE& state, bool fPlan) {
        QString astr[cSummaryLines];
        if (state.fReady) {
            const PLANSUMMARY& sum = state.sum;
            astr[lnPayments] = QString::number(sum.ulPayments);
            astr[lnLastDate] = QString::fromLatin1(state.szLastDate);
            astr[lnLastPayment] = AmountText(sum.dLastPayment);
            astr[lnTotalPaid] = AmountText(sum.dTotalPaid);
            astr[lnTotalInterest] = AmountText(sum.dTotalInterest);
            if (fPlan && sum.baselineOutcome == PlanOutcome::ok) {
                astr[lnInterestSaved] = AmountText(sum.dInterestSaved);
                astr[lnPaymentsSaved] = QString::number(sum.lPaymentsSaved);
                if (sum.ulFirstChanged != 0) {
                    astr[lnFirstChanged] = QString::number(sum.ulFirstChanged);
                    astr[lnPaymentChange] = AmountText(sum.dPaymentChange);
                }
            }
        } else if (fPlan && !state.strProblem.isEmpty()) {
            astr[lnPayments] = tr("refused");
        }
        for (int iLine = 0; iLine < cSummaryLines; ++iLine) {
            m_pSummary->setItem(iLine, iColumn, ReadOnlyItem(astr[iLine]));
        }
        if (m_pSummary->item(lnPayments, iColumn)) {
            m_pSummary->item(lnPayments, iColumn)->setToolTip(state.strProblem);
        }
    };
    fill(0, m_loanState, false);
    for (std::size_t i = 0; i < m_aPlans.size(); ++i) {
        fill(static_cast<int>(i) + 1, m_aState[i], true);
    }
}

bool WhatIfWindow::IsPlainLoan() const {
    const WHATIFPLAN& plan = m_aPlans[static_cast<std::size_t>(m_iPlan)];
    return plan.aChanges.empty() && plan.cents == PlanCents::table;
}

QString WhatIfWindow::TableText() const {
    const std::vector<PLANROW>& aRows = m_aState[static_cast<std::size_t>(m_iPlan)].aRows;
    /* A plan of no changes in the table's cents is the loan: its five columns, as the main
     * table copies them. */
    const int cColumns = IsPlainLoan() ? 5 : 7;
    QString text = ColumnTitles().mid(0, cColumns).join(QLatin1Char('\t'));
    text += QLatin1Char('\n');
    for (const PLANROW& row : aRows) {
        const char* const apsz[7] = {row.szDate,      row.szPrincipal,     row.szInterest,
                                     row.szRemaining, row.szTotalInterest, row.szExtra,
                                     row.szPayment};
        for (int i = 0; i < cColumns; ++i) {
            if (i != 0) {
                text += QLatin1Char('\t');
            }
            text += QLatin1String(apsz[i]);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

std::string WhatIfWindow::CsvBytes() const {
    const std::vector<PLANROW>& aRows = m_aState[static_cast<std::size_t>(m_iPlan)].aRows;
    std::string out;
    const char* apszTitle[5];
    for (int i = 0; i < 5; ++i) {
        apszTitle[i] = m_pad->szColTitle[i];
    }
    /* As tamrix-calc writes them: a plan's seven columns, or the loan's five when the plan
     * changes nothing. */
    if (IsPlainLoan()) {
        AppendCsvTitles(out, apszTitle);
        for (const PLANROW& row : aRows) {
            AppendCsvRow(out, row.szDate, row.szPrincipal, row.szInterest, row.szRemaining,
                         row.szTotalInterest);
        }
        return out;
    }
    AppendPlanCsvTitles(out, apszTitle);
    for (const PLANROW& row : aRows) {
        AppendPlanCsvRow(out, row);
    }
    return out;
}

void WhatIfWindow::CopyTable() {
    if (!m_aState[static_cast<std::size_t>(m_iPlan)].aRows.empty()) {
        QGuiApplication::clipboard()->setText(TableText());
    }
}

void WhatIfWindow::ExportCsv() {
    if (m_aState[static_cast<std::size_t>(m_iPlan)].aRows.empty()) {
        return;
    }
    const std::string file = TableExport::AskFileName(m_pad, tr("Export Plan CSV"), "plan.csv");
    if (file.empty()) {
        return;
    }
    const std::string bytes = CsvBytes();
    ReportSaveOutcome(m_pad, WriteFileReplacing(file.c_str(), bytes.data(), bytes.size()));
}

void WhatIfWindow::ExportPdf() {
    const std::vector<PLANROW>& aRows = m_aState[static_cast<std::size_t>(m_iPlan)].aRows;
    if (aRows.empty()) {
        return;
    }
    PLANROWCURSOR cur = {&aRows, 0};
    TableExport::ExportRowsPdf(m_pad, this, static_cast<int>(aRows.size()), NextPlanRowTexts, &cur);
}

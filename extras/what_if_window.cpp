/* what_if_window.cpp: the "What If" window, a display of WhatIfFigures. */
#include "extras/what_if_window.h"

#include "extras/change_editor.h"
#include "extras/plan_chart.h"
#include "extras/plan_row_model.h"
#include "extras/schedule_source.h"
#include "ui/loan_document.h"
#include "ui/schedule_view.h"
#include "extras/table_export.h"
#include "extras/window_place.h"
#include "output/save_schedule.h"
#include "output/shown_text.h"
#include "calc/locale_number.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QClipboard>

#include <optional>

namespace {

/* The summary's lines. */
enum SummaryLine {
    // The values double as row numbers of the summary table, so their order must match the row
    // labels set in SetUpSummary. A line goes in before cSummaryLines, which sizes both the table
    // and the text array in FillSummary, and its label goes in at the same place.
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

/* The plans a loan file handed over that the profile does not hold yet (PlanKeeper). */
std::optional<std::vector<WHATIFPLAN>>& PendingPlans() {
    // No value means nothing waits to be written. An empty list is something else: a loan file
    // without plans, which still has to replace the profile's.
    static std::optional<std::vector<WHATIFPLAN>> aPlans;
    return aPlans;
}

/* The plans as kept: a loan file's on their way to the profile, or the profile's. */
std::vector<WHATIFPLAN> KeptPlans() {
    // Waiting plans come first because the profile still holds the previous ones until the timer
    // set in PlanKeeper has run. A window opened in between would otherwise start from the old
    // plans.
    return PendingPlans() ? *PendingPlans() : LoadWhatIfPlans();
}

// The pointer turns null by itself when the window is destroyed. As the window deletes itself on
// close, nothing has to clear it, and the next ShowFor sees null and builds a new one.
QPointer<WhatIfWindow>& OpenWindow() {
    static QPointer<WhatIfWindow> p;
    return p;
}

/* An amount as the window shows it: the desktop's separators and grouping. */
QString AmountText(double d) {
    return QString::fromStdString(FormatLocaleAmount(d, ShownNumberFormat(), true));
}

/* A date of the plans ("Mar 2027") with its month in the user's language. */
QString DateText(const QString& strDate) {
    return QString::fromStdString(ShownDate(strDate.toStdString().c_str()));
}

/* The selected plan's rows as the exports take them: its seven columns, or the loan's five
 * when the plan is the loan itself. */
class SelectedPlanRows : public ColumnRows {
  public:
    explicit SelectedPlanRows(const WhatIfFigures& fig) : m_fig(fig) {}
    QStringList Titles() const override {
        // The number of titles tells how many columns count. ForEachRow hands over the same full
        // set of texts in both cases, so for the plain loan the texts from index 5 on have no
        // title.
        return m_fig.ColumnTitles().mid(0, m_fig.SelectedIsPlainLoan() ? 5 : WHATIF_COLUMNS);
    }
    bool ForEachRow(const std::function<bool(const char* const* apszText)>& fn) const override {
        for (const PLANROW& row : m_fig.Rows(m_fig.SelectedPlan())) {
            // The array of text pointers is a temporary that lives until fn returns, so fn must
            // not keep apszText for later. A false from fn ends the walk and is passed on to the
            // caller.
            if (!fn(PlanRowTexts(row).data())) {
                return false;
            }
        }
        return true;
    }

  private:
    // A reference, not a copy: the figures must outlive this object and stay unchanged while its
    // rows are walked. The callers create it on the stack for one export.
    const WhatIfFigures& m_fig;
};

/* The rows of a plan, cColumns texts each (seven, or the loan's five), for the page walk of
 * the PDF. */
struct PLANROWCURSOR {
    const std::vector<PLANROW>* paRows;
    // Index of the row handed out next. It moves forward only, so a second walk over the rows
    // needs a new cursor starting at 0.
    std::size_t iNext;
    int cColumns;
};

// Gives one row per call and FALSE once iNext reaches the number of rows, at once for an empty
// list. Only the first cColumns entries of apszText are written: with 5, the entries from index 5
// on stay as the caller left them.
BOOL NextPlanRowTexts(PVOID pCursor, PCSZ apszText[PRINT_MAX_COLUMNS]) {
    auto* pcur = static_cast<PLANROWCURSOR*>(pCursor);
    if (pcur->iNext >= pcur->paRows->size()) {
        return FALSE;
    }
    // Only the pointers are copied out below; this array itself ends with the call.
    const auto apsz = PlanRowTexts((*pcur->paRows)[pcur->iNext++]);
    for (int i = 0; i < pcur->cColumns; ++i) {
        apszText[i] = apsz[static_cast<std::size_t>(i)];
    }
    return TRUE;
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* pItem = new QTableWidgetItem(text);
    pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return pItem;
}

} // namespace

// Creates the window on the first call and afterwards brings the same one forward. view and pad
// are used only at creation: an open window keeps those it was made with.
WhatIfWindow* WhatIfWindow::ShowFor(const ScheduleView& view, APPDATA* pad) {
    QPointer<WhatIfWindow>& p = OpenWindow();
    const bool fNew = !p;
    if (fNew) {
        p = new WhatIfWindow(view, pad, view.Window());
        WhatIfWindow* pw = p;
        // Subscribed once, when the window is made. Going through UpdateSoon lets a compute and
        // edits that arrive together end in a single recalculation.
        view.FollowComputes(pw, [pw] { pw->UpdateSoon(); });
    }
    ShowBesideWindow(p, view.Window(), fNew);
    return p;
}

// Knows only a window made by ShowFor. One built directly with the constructor is not recorded, so
// PlanKeeper passes it by as well.
WhatIfWindow* WhatIfWindow::Opened() {
    return OpenWindow().data();
}

// Both functions capture nothing and look the window up when they are called. The keeper therefore
// stays usable whether the window is opened or closed after it was handed out.
LOANPLANKEEPER WhatIfWindow::PlanKeeper() {
    LOANPLANKEEPER keeper;
    keeper.fnPlans = [] {
        const WhatIfWindow* pWindow = Opened();
        // The open window comes before the kept plans because its latest edits may still be
        // waiting for the save timer.
        return LoanFilePlansOf(pWindow != nullptr ? pWindow->Plans() : KeptPlans());
    };
    keeper.fnReplace = [](const std::vector<LOANFILEPLAN>& aFilePlans) {
        std::vector<WHATIFPLAN> aPlans;
        for (const LOANFILEPLAN& plan : aFilePlans) {
            aPlans.push_back(WhatIfPlanOf(plan));
        }
        /* Kept in the profile once the file's loan is shown: opening a file waits for no disk. */
        PendingPlans() = aPlans;
        // Runs when control is back in the event loop. If two files are opened before that, the
        // first timer writes the second file's plans and resets the value, and the second timer
        // finds nothing to do.
        QTimer::singleShot(0, qApp, [] {
            if (PendingPlans()) {
                SaveWhatIfPlans(*PendingPlans());
                PendingPlans().reset();
            }
        });
        if (WhatIfWindow* pWindow = Opened()) {
            pWindow->ReplacePlans(std::move(aPlans));
        }
    };
    return keeper;
}

void WhatIfWindow::ReplacePlans(std::vector<WHATIFPLAN> aPlans) {
    // A save still waiting belongs to the plans being replaced. The new ones are already on their
    // way to the profile through the caller.
    m_pSave->stop();
    m_fig = WhatIfFigures(std::move(aPlans), m_view.MonthNames(), m_view.ColumnTitles(),
                          m_view.NumberFormat());
    // The new figures know no loan yet. SelectPlan refills the editor and ends in Update, which
    // hands them the loan and gives the row model and the summary the new rows and totals.
    SelectPlan(0);
}

WhatIfWindow::WhatIfWindow(const ScheduleView& view, APPDATA* pad, QWidget* pwMain)
    : QWidget(pwMain, Qt::Window), m_view(view), m_pad(pad),
      m_fig(KeptPlans(), view.MonthNames(), view.ColumnTitles(), view.NumberFormat()),
      m_fFilling(false), m_fChartStale(true), m_pLoan(new QLabel(this)),
      m_pPlanBox(new QComboBox(this)), m_pNewPlan(new QPushButton(tr("&New Plan"), this)),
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

    // The three builders only arrange and label widgets that the initializer list has already
    // created, so they rely on those members being set. None of them puts plan data into the
    // widgets.
    QWidget* pEditor = BuildEditor(view.MonthNames());
    QLabel* pSummaryLabel = SetUpSummary();
    QTabWidget* pTabs = BuildRowPages();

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

    ConnectEdits();
    // Comes last because it fills every part built above and calculates at once, so the window has
    // its figures before it is first shown.
    SelectPlan(0);
    // 980 by 700 is the least size: a size hint of 1100 by 650 gives 1100 by 700.
    resize(std::max(980, sizeHint().width()), std::max(700, sizeHint().height()));
}

/* The loan's line, the plan's name and choices, the list of changes and the problem. */
QWidget* WhatIfWindow::BuildEditor(const char (*aszMonth)[4]) {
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
        for (PlanChangeKind kind : WhatIfFigures::aKinds) {
            kinds << WhatIfFigures::KindName(kind);
        }
        QStringList months;
        // aszMonth must hold twelve names of at most three characters and a terminating zero. The
        // array's length does not come with the parameter, so nothing here checks it.
        for (int i = 0; i < 12; ++i) {
            months << QString::fromLatin1(aszMonth[i]);
        }
        // A view does not take ownership of its delegate, so the table is made its parent. Refresh
        // later finds it again through itemDelegate to rename the kinds.
        m_pChanges->setItemDelegate(new ChangeEditor(kinds, months, m_pChanges));
    }
    // The signal also comes when ShowChangeRow sets a text, a flag or an alignment, hence the test
    // of m_fFilling. For a real edit the figures take the text first, then the row is shown again
    // from them: the cell ends up with what they hold, and a new kind changes which cells can be
    // edited.
    connect(m_pChanges, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* pItem) {
        if (!m_fFilling) {
            m_fig.SetCellText(pItem->row(), pItem->column(), pItem->text());
            ShowChangeRow(pItem->row());
            UpdateSoon();
            SaveSoon();
        }
    });
    for (PlanChangeKind kind : WhatIfFigures::aKinds) {
        // The kind travels as the item's data, not as its text. Refresh can therefore rename the
        // items to suit the loan without changing what Add Change adds.
        m_pAddKind->addItem(WhatIfFigures::KindName(kind), static_cast<int>(kind));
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
    return pEditor;
}

/* What the plans come to, side by side; returns its label. */
QLabel* WhatIfWindow::SetUpSummary() {
    /* What the plans come to, side by side. */
    auto* pSummaryLabel = new QLabel(tr("S&ummary:"), this);
    pSummaryLabel->setBuddy(m_pSummary);
    m_pSummary->setAccessibleName(tr("Summary"));
    // These labels follow the order of SummaryLine; FillSummary places its texts by those numbers
    // alone.
    m_pSummary->setVerticalHeaderLabels({tr("Payments"), tr("Last payment date"),
                                         tr("Last payment"), tr("Total paid"), tr("Total interest"),
                                         tr("Interest saved"), tr("Payments saved"),
                                         tr("First changed payment"), tr("Payment change")});
    m_pSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pSummary->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pSummary->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pSummary->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return pSummaryLabel;
}

/* The pages of the selected plan's schedule, with its exports, and of the chart. */
QTabWidget* WhatIfWindow::BuildRowPages() {
    /* The selected plan's schedule and the chart. */
    m_pRows->setModel(m_pRowModel);
    m_pRows->setAccessibleName(tr("Schedule of the plan"));
    m_pRows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows, taken from the font: a font 15 pixels high gives rows of 21.
    // With a fixed height the view need not measure the contents of a long schedule.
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
    // While the chart is hidden, updates leave it stale. Turning to its page is the moment to
    // catch up, and Refresh(true) works out every row before it draws. Without this the page would
    // show the curves of an earlier plan.
    connect(pTabs, &QTabWidget::currentChanged, this, [this] {
        if (m_fChartStale && m_pChart->isVisible()) {
            Refresh(true);
        }
    });
    connect(pCopy, &QPushButton::clicked, this, &WhatIfWindow::CopyTable);
    connect(pCsv, &QPushButton::clicked, this, &WhatIfWindow::ExportCsv);
    connect(pPdf, &QPushButton::clicked, this, &WhatIfWindow::ExportPdf);
    return pTabs;
}

/* The edits of the plan and the timers of the update and the save. */
void WhatIfWindow::ConnectEdits() {
    /* Typing shows its result at once; the profile is written a moment after the last edit. */
    m_pUpdate->setSingleShot(true);
    // An interval of 0 fires as soon as the events already waiting are handled. Several calls of
    // UpdateSoon before that restart the same timer and cost one Update.
    m_pUpdate->setInterval(0);
    connect(m_pUpdate, &QTimer::timeout, this, &WhatIfWindow::Update);
    m_pSave->setSingleShot(true);
    // Each edit starts the half second again. Edits at 0, 300 and 600 ms lead to one write at
    // about 1100 ms.
    m_pSave->setInterval(500);
    connect(m_pSave, &QTimer::timeout, this, [this] { SaveWhatIfPlans(m_fig.Plans()); });

    // Refilling the box in SelectPlan also sends this signal, with -1 when the box is cleared.
    // Without the flag SelectPlan would call itself in the middle of filling the list.
    connect(m_pPlanBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_fFilling && i >= 0) {
            SelectPlan(i);
        }
    });
    connect(m_pNewPlan, &QPushButton::clicked, this, &WhatIfWindow::NewPlan);
    connect(m_pDeletePlan, &QPushButton::clicked, this, &WhatIfWindow::DeletePlan);
    // textEdited comes only from the user's typing, not from setText, so SelectPlan can fill the
    // field without being taken for an edit. The flag is needed just for the box, whose item is
    // renamed here. FillSummary puts the new name in the column heading without waiting for the
    // update.
    connect(m_pName, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_fig.SetName(text);
        m_fFilling = true;
        m_pPlanBox->setItemText(m_fig.SelectedPlan(), text);
        m_fFilling = false;
        FillSummary();
        UpdateSoon();
        SaveSoon();
    });
    connect(m_pAddChange, &QPushButton::clicked, this,
            [this] { AddChange(static_cast<PlanChangeKind>(m_pAddKind->currentData().toInt())); });
    connect(m_pRemoveChange, &QPushButton::clicked, this, &WhatIfWindow::RemoveChange);
    // The two radio buttons exclude each other, so listening to one is enough: switched off means
    // that keeping the payment was chosen.
    connect(m_pKeepEndDate, &QRadioButton::toggled, this, [this](bool fOn) {
        if (!m_fFilling) {
            m_fig.SetKeep(fOn ? PlanKeep::endDate : PlanKeep::payment);
            UpdateSoon();
            SaveSoon();
        }
    });
    connect(m_pLenderCents, &QCheckBox::toggled, this, [this](bool fOn) {
        if (!m_fFilling) {
            m_fig.SetCents(fOn ? PlanCents::lender : PlanCents::table);
            UpdateSoon();
            SaveSoon();
        }
    });
}

WhatIfWindow::~WhatIfWindow() {
    /* Hidden while the figures its tables show still live: QWidget's own destructor would hide
     * a window deleted while shown after they are gone, and the tables would read them. */
    hide();
    // Still active only when the window is destroyed without having been closed, for example along
    // with its parent. closeEvent stops the timer after its own turn, so a normal close does not
    // write twice.
    if (m_pSave->isActive()) {
        SaveWhatIfPlans(m_fig.Plans());
    }
}

// Writes the plans at once, whether or not a save was waiting, because the window is deleted after
// closing and its timer goes with it.
void WhatIfWindow::closeEvent(QCloseEvent* e) {
    m_pSave->stop();
    SaveWhatIfPlans(m_fig.Plans());
    QWidget::closeEvent(e);
}

void WhatIfWindow::UpdateSoon() {
    m_pUpdate->start();
}

void WhatIfWindow::SaveSoon() {
    m_pSave->start();
    /* The open loan file's changed mark follows the plans. */
    NoteLoanPlansEdited();
}

// Loads the whole editor from the figures, so it also serves after a plan is added, deleted or
// replaced, when the list itself has changed. From here on the selection is read back from m_fig,
// which has the last word on it.
void WhatIfWindow::SelectPlan(int iPlan) {
    m_fig.SelectPlan(iPlan);
    const WHATIFPLAN& plan = m_fig.Plans()[static_cast<std::size_t>(m_fig.SelectedPlan())];
    m_fFilling = true;
    m_pPlanBox->clear();
    for (const WHATIFPLAN& p : m_fig.Plans()) {
        m_pPlanBox->addItem(p.strName);
    }
    m_pPlanBox->setCurrentIndex(m_fig.SelectedPlan());
    m_pName->setText(plan.strName);
    // The checked button of an exclusive group ignores setChecked(false). Going from keeping the
    // payment to keeping the end date, this call does nothing and the next one switches both
    // buttons.
    m_pKeepPayment->setChecked(plan.keep == PlanKeep::payment);
    m_pKeepEndDate->setChecked(plan.keep == PlanKeep::endDate);
    m_pLenderCents->setChecked(plan.cents == PlanCents::lender);
    // Cleared before ShowChangeRows, which guards its own filling row by row.
    m_fFilling = false;
    m_pNewPlan->setEnabled(m_fig.Plans().size() < WHATIF_MAX_PLANS);
    m_pDeletePlan->setEnabled(m_fig.Plans().size() > 1);
    ShowChangeRows();
    // Calculated directly, not through UpdateSoon, so the figures belong to the selected plan as
    // soon as this returns.
    Update();
}

void WhatIfWindow::NewPlan() {
    // The button is disabled at the limit, but NewPlan is public and can be called without it.
    if (m_fig.Plans().size() >= WHATIF_MAX_PLANS) {
        return;
    }
    /* A name no other plan has. */
    QString strName;
    // Takes the lowest free number: with "Plan 1" and "Plan 3" present it stops at 2. Names the
    // user typed count too, and as the plans are few the search soon ends.
    for (int n = 1;; ++n) {
        strName = tr("Plan %1").arg(n);
        if (std::none_of(m_fig.Plans().begin(), m_fig.Plans().end(),
                         [&](const WHATIFPLAN& p) { return p.strName == strName; })) {
            break;
        }
    }
    m_fig.AddPlan(strName);
    SelectPlan(m_fig.SelectedPlan());
    SaveSoon();
    m_pName->setFocus();
    m_pName->selectAll();
}

void WhatIfWindow::DeletePlan() {
    // When the figures refuse the deletion, the editor stays as it is and no save is started.
    if (m_fig.DeleteSelectedPlan()) {
        SelectPlan(m_fig.SelectedPlan());
        SaveSoon();
    }
}

void WhatIfWindow::AddChange(PlanChangeKind kind) {
    const int iRow = m_fig.AddChange(kind);
    if (iRow < 0) {
        return;
    }
    // Table row and change must have the same index, as ShowChangeRow and the edit handler use one
    // number for both. Inserting a single row leaves the other rows and their items alone.
    m_pChanges->insertRow(iRow);
    ShowChangeRow(iRow);
    m_pChanges->selectRow(iRow);
    m_pRemoveChange->setEnabled(true);
    m_pAddChange->setEnabled(m_fig.ChangeCount() < WHATIF_MAX_CHANGES);
    /* The amount is what the user types next. */
    m_pChanges->setCurrentCell(iRow, colAmount);
    m_pChanges->setFocus();
    m_pChanges->editItem(m_pChanges->item(iRow, colAmount));
    // editItem has just opened the cell's editor as a child of the viewport. Selecting its text
    // lets the first key typed replace the amount already there.
    if (auto* pEdit = m_pChanges->viewport()->findChild<QLineEdit*>()) {
        pEdit->selectAll();
    }
    UpdateSoon();
    SaveSoon();
}

void WhatIfWindow::RemoveChange() {
    int iRow = m_pChanges->currentRow();
    // Without a usable current row the last change is taken: with three changes and row -1, index
    // 2 goes. With no changes the result is -1 and nothing happens.
    if (iRow < 0 || iRow >= m_fig.ChangeCount()) {
        iRow = m_fig.ChangeCount() - 1;
    }
    if (iRow < 0) {
        return;
    }
    m_fig.RemoveChange(iRow);
    ShowChangeRows();
    if (m_fig.ChangeCount() > 0) {
        // Selects the change that moved up into the gap, or the new last one: removing index 2 of
        // three leaves two, and min(2, 1) selects index 1. Repeated clicks can thus go on
        // removing.
        m_pChanges->selectRow(std::min(iRow, m_fig.ChangeCount() - 1));
    }
    UpdateSoon();
    SaveSoon();
}

void WhatIfWindow::ShowChangeRows() {
    // Going through zero rows deletes the old items, so no text or alignment of another plan's
    // changes is left behind.
    m_pChanges->setRowCount(0);
    m_pChanges->setRowCount(m_fig.ChangeCount());
    for (int i = 0; i < m_fig.ChangeCount(); ++i) {
        ShowChangeRow(i);
    }
    m_pRemoveChange->setEnabled(m_fig.ChangeCount() > 0);
    m_pAddChange->setEnabled(m_fig.ChangeCount() < WHATIF_MAX_CHANGES);
}

// iRow must be a valid index into the selected plan's changes; it is not checked here. m_fFilling
// is a plain flag and not a counter: calling this while a caller has it set would clear it too
// early.
void WhatIfWindow::ShowChangeRow(int iRow) {
    m_fFilling = true;
    const PlanChangeKind kind = m_fig.Plans()[static_cast<std::size_t>(m_fig.SelectedPlan())]
                                    .aChanges[static_cast<std::size_t>(iRow)]
                                    .kind;
    for (int iCol = 0; iCol < cChangeCols; ++iCol) {
        /* A row laid out again (another kind) keeps its items: the one being edited may be
         * the one whose change brought us here. */
        QTableWidgetItem* pItem = m_pChanges->item(iRow, iCol);
        if (!pItem) {
            pItem = new QTableWidgetItem;
            m_pChanges->setItem(iRow, iCol, pItem);
        }
        const QString text = m_fig.CellText(iRow, iCol);
        if (pItem->text() != text) {
            pItem->setText(text);
        }
        // A cell the kind does not use loses both its enabled and its editable flag, so it appears
        // greyed and takes no typing.
        pItem->setFlags(WhatIfFigures::UsesCell(kind, iCol)
                            ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsSelectable);
        if (iCol != colKind && iCol != colMonth) {
            pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    m_fFilling = false;
}

void WhatIfWindow::Update() {
    Refresh(m_pChart->isVisible());
}

// The one path by which figures reach the screen: loan, names of the kinds, calculation, then the
// displays. The loan must be set before the kinds are named and the plans calculated, since both
// depend on it. fEveryRow also decides whether the chart is redrawn.
void WhatIfWindow::Refresh(bool fEveryRow) {
    // This run does the work of an update still waiting, which would only repeat it.
    m_pUpdate->stop();
    PLANLOAN loan = {};
    m_fig.SetLoan(m_view.ComputedLoan(&loan) ? &loan : nullptr);
    /* The kinds' names follow the loan's frequency: "every payment" where it is not monthly. */
    QStringList kinds;
    for (PlanChangeKind kind : WhatIfFigures::aKinds) {
        kinds << m_fig.KindNameForLoan(kind);
    }
    // The box was filled in the order of aKinds, so position i is the same kind in both lists.
    for (int i = 0; i < m_pAddKind->count() && i < kinds.size(); ++i) {
        m_pAddKind->setItemText(i, kinds[i]);
    }
    if (auto* pEditor = dynamic_cast<ChangeEditor*>(m_pChanges->itemDelegate())) {
        pEditor->SetKinds(kinds);
    }
    m_fig.Update(fEveryRow);

    /* The loan itself, in the selected plan's cents. */
    const PLANSUMMARY& sumLoan = m_fig.LoanSummary();
    if (!m_fig.HasLoan() || sumLoan.outcome != PlanOutcome::ok) {
        m_pLoan->setText(tr("No loan yet: compute one in the main window."));
    } else {
        // The rate is written with three decimals in the C form and then given the desktop's
        // separators: 6.5 becomes "6.500" first.
        m_pLoan->setText(tr("Loan: %1 at %2 % over %3 payments of %4, the first in %5.")
                             .arg(AmountText(loan.dPrincipal))
                             .arg(QString::fromStdString(LocaleNumberText(
                                 QString::number(loan.dApr, 'f', 3).toLatin1().constData(),
                                 ShownNumberFormat(), false)))
                             .arg(static_cast<qulonglong>(sumLoan.ulPayments))
                             .arg(AmountText(loan.dPayment))
                             .arg(DateText(m_fig.FirstDate())));
    }

    const int iPlan = m_fig.SelectedPlan();
    m_pProblem->setText(m_fig.Problem(iPlan));
    m_pProblem->setVisible(!m_fig.Problem(iPlan).isEmpty());
    // The model gets the address of the selected plan's rows, which belong to m_fig. It is passed
    // again at each refresh because another plan has another list.
    m_pRowModel->SetRows(&m_fig.Rows(iPlan), m_fig.ColumnTitles());
    FitRowColumns();
    FillSummary();

    /* Laying out the chart's lines costs more than all the figures: only when it is seen. */
    m_fChartStale = true;
    if (fEveryRow) {
        UpdateChart();
    }
}

void WhatIfWindow::FitRowColumns() {
    /* The widest texts of a column are in its first rows (the balance) or its last (the
     * total interest): a few of each, and the title. Measured as the table shows them (the
     * desktop's separators and grouping, months in the user's language), not as the plan
     * keeps them; in the C form and English the two are the same. */
    const int cRows = m_pRowModel->rowCount();
    const int cEnds = 16;
    const QFontMetrics fm = m_pRows->fontMetrics();
    const QFontMetrics fmHeader = m_pRows->horizontalHeader()->fontMetrics();
    const QStringList& titles = m_fig.ColumnTitles();
    for (int iCol = 0; iCol < WHATIF_COLUMNS; ++iCol) {
        int cx = fmHeader.horizontalAdvance(titles.value(iCol)) + 2 * fmHeader.averageCharWidth();
        for (int i = 0; i < cRows; ++i) {
            // Jumps over the middle of a long schedule. With 100 rows it measures 0 to 15, then 84
            // to 99. Up to 32 rows all are measured, so the two ends never overlap.
            if (i == cEnds && cRows > 2 * cEnds) {
                i = cRows - cEnds;
            }
            const QString text =
                m_pRowModel->data(m_pRowModel->index(i, iCol), Qt::DisplayRole).toString();
            cx = std::max(cx, fm.horizontalAdvance(text) + 2 * fm.averageCharWidth());
        }
        m_pRows->horizontalHeader()->resizeSection(iCol, cx);
    }
}

// Expects figures calculated with every row, which is why it is reached only from Refresh(true).
// The loan comes first and the plans follow in their order; the chart gets the addresses of
// payment lists held by m_fig. Without a loan it gets a null pointer.
void WhatIfWindow::UpdateChart() {
    std::vector<CHARTLOAN> aLoans;
    aLoans.push_back({tr("Loan"), &m_fig.LoanPayments()});
    for (std::size_t i = 0; i < m_fig.Plans().size(); ++i) {
        aLoans.push_back({m_fig.Plans()[i].strName, &m_fig.Payments(static_cast<int>(i))});
    }
    m_pChart->SetLoans(m_fig.HasLoan() ? &m_fig.Loan() : nullptr, aLoans);
    m_fChartStale = false;
}

// Calculates and redraws first if the chart is behind, even when its page is hidden, so a caller
// does not see old curves.
PlanChart* WhatIfWindow::Chart() {
    if (m_fChartStale) {
        Refresh(true);
    }
    return m_pChart;
}

// Builds the table anew from the last calculated figures and calculates nothing itself. Column 0
// is the loan and plan i stands in column i + 1.
void WhatIfWindow::FillSummary() {
    QStringList headers;
    headers << tr("Loan");
    for (const WHATIFPLAN& plan : m_fig.Plans()) {
        headers << plan.strName;
    }
    m_pSummary->setColumnCount(static_cast<int>(headers.size()));
    m_pSummary->setHorizontalHeaderLabels(headers);
    const auto fill = [this](int iColumn, const PLANSUMMARY& sum, const QString& strProblem,
                             bool fPlan) {
        // All lines start empty, so whatever does not apply shows as a blank cell and not as 0.
        // Every cell is then set again, which also clears results left from an earlier update.
        QString astr[cSummaryLines];
        if (sum.outcome == PlanOutcome::ok) {
            astr[lnPayments] = QString::number(sum.ulPayments);
            astr[lnLastDate] = DateText(m_fig.LastDate(sum));
            astr[lnLastPayment] = AmountText(sum.dLastPayment);
            astr[lnTotalPaid] = AmountText(sum.dTotalPaid);
            astr[lnTotalInterest] = AmountText(sum.dTotalInterest);
            // Savings are differences from a baseline, so they appear only if that was calculated
            // as well. The loan's own column never has them.
            if (fPlan && sum.baselineOutcome == PlanOutcome::ok) {
                astr[lnInterestSaved] = AmountText(sum.dInterestSaved);
                astr[lnPaymentsSaved] = QString::number(sum.lPaymentsSaved);
                if (sum.ulFirstChanged != 0) {
                    astr[lnFirstChanged] = QString::number(sum.ulFirstChanged);
                    astr[lnPaymentChange] = AmountText(sum.dPaymentChange);
                }
            }
        } else if (fPlan && !strProblem.isEmpty()) {
            // Only a plan with a stated problem is marked; the reason itself becomes the cell's
            // tooltip. A plan that merely lacks a result stays blank.
            astr[lnPayments] = tr("refused");
        }
        for (int iLine = 0; iLine < cSummaryLines; ++iLine) {
            m_pSummary->setItem(iLine, iColumn, ReadOnlyItem(astr[iLine]));
        }
        if (m_pSummary->item(lnPayments, iColumn)) {
            m_pSummary->item(lnPayments, iColumn)->setToolTip(strProblem);
        }
    };
    fill(0, m_fig.LoanSummary(), QString(), false);
    for (std::size_t i = 0; i < m_fig.Plans().size(); ++i) {
        const int iPlan = static_cast<int>(i);
        fill(iPlan + 1, m_fig.Summary(iPlan), m_fig.Problem(iPlan), true);
    }
}

QString WhatIfWindow::TableText() const {
    return TableExport::TableText(SelectedPlanRows(m_fig));
}

std::string WhatIfWindow::CsvBytes() const {
    return TableExport::CsvBytes(SelectedPlanRows(m_fig));
}

void WhatIfWindow::CopyTable() {
    // With no rows the clipboard keeps what it held.
    if (!m_fig.Rows(m_fig.SelectedPlan()).empty()) {
        QGuiApplication::clipboard()->setText(TableText());
    }
}

void WhatIfWindow::ExportCsv() {
    if (m_fig.Rows(m_fig.SelectedPlan()).empty()) {
        return;
    }
    const std::string file =
        TableExport::AskFileName(m_view.Window(), tr("Export Plan CSV"), "plan.csv");
    // An empty name ends the export without a file or a message.
    if (file.empty()) {
        return;
    }
    const std::string bytes = CsvBytes();
    ReportSaveOutcome(m_pad, WriteFileReplacing(file.c_str(), bytes.data(), bytes.size()));
}

void WhatIfWindow::ExportPdf() {
    const std::vector<PLANROW>& aRows = m_fig.Rows(m_fig.SelectedPlan());
    if (aRows.empty()) {
        return;
    }
    /* The columns after the table's five, as the window's table titles them. */
    const SelectedPlanRows rows(m_fig);
    const QStringList titles = rows.Titles();
    // These arrays own the bytes that apszMore points to, so they must stay alive until
    // ExportRowsPdf returns.
    QByteArray abMore[WHATIF_COLUMNS];
    PCSZ apszMore[WHATIF_COLUMNS];
    // Seven titles give two more columns; the plain loan's five give none, and the loop below does
    // not run.
    const int cMore = static_cast<int>(titles.size()) - 5;
    for (int i = 0; i < cMore; ++i) {
        abMore[i] = titles[5 + i].toLatin1();
        apszMore[i] = abMore[i].constData();
    }
    // The cursor's column count comes from the same title list as cMore, so NextPlanRowTexts fills
    // exactly the columns that have a title.
    PLANROWCURSOR cur = {&aRows, 0, static_cast<int>(titles.size())};
    TableExport::ExportRowsPdf(m_pad, m_view.Window(), this, static_cast<int>(aRows.size()),
                               NextPlanRowTexts, &cur, apszMore, cMore);
}

/* loan_document.cpp: the main window's open loan file and the commands on it. */
#include "ui/loan_document.h"

#include "app/recent_loans.h"
#include "base/TamrixRC.h"
#include "calc/loan_costs.h"
#include "output/save_schedule.h"
#include "platform/pmqt.h"
#include "ui/compute_loan.h"
#include "ui/costs_refusal.h"
#include "ui/window_loan.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

// Built on the first call, so SetLoanPlanKeeper works however early start-up code calls it. Until
// then both functions are empty. Open tests fnReplace and CurrentPlans tests fnPlans, each on its
// own, so a keeper must set both or neither: otherwise a file's plans would go to one place and be
// saved from another.
LOANPLANKEEPER& PlanKeeper() {
    static LOANPLANKEEPER keeper;
    return keeper;
}

// Holds the command line's path until the constructor takes it and clears it, so a document made
// later does not open the file again.
std::string& FileAtStart() {
    static std::string strPath;
    return strPath;
}

// The QPointer turns null by itself when the document is destroyed with its window, so Current()
// does not hand out a dead pointer.
QPointer<LoanDocument>& CurrentDocument() {
    static QPointer<LoanDocument> pDocument;
    return pDocument;
}

/* The plans of a document without a keeper: those of the file last opened. */
std::vector<LOANFILEPLAN>& UnkeptPlans() {
    static std::vector<LOANFILEPLAN> aPlans;
    return aPlans;
}

// Returns a copy, so a LOANFILE filled from it keeps its plans when they are edited afterwards.
std::vector<LOANFILEPLAN> CurrentPlans() {
    const LOANPLANKEEPER& keeper = PlanKeeper();
    return keeper.fnPlans ? keeper.fnPlans() : UnkeptPlans();
}

/* The first local file a drag carries, or empty. */
QString DraggedFile(const QMimeData* pData) {
    if (pData == nullptr || !pData->hasUrls()) {
        return QString();
    }
    // URLs that are not local files are passed over, not refused: a web link followed by two files
    // yields the first of the two, and the second is ignored.
    for (const QUrl& url : pData->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return QString();
}

// A value this switch does not know falls in with noWrite, so it is reported as a failed save and
// not as a written one.
SAVEOUTCOME SaveOutcomeOf(LoanFileWrite result) {
    switch (result) {
    case LoanFileWrite::written:
        return SAVE_WRITTEN;
    case LoanFileWrite::noOpen:
        return SAVE_NOOPEN;
    case LoanFileWrite::noWrite:
    default:
        return SAVE_NOWRITE;
    }
}

} // namespace

void SetLoanPlanKeeper(LOANPLANKEEPER keeper) {
    PlanKeeper() = std::move(keeper);
}

// Compares at once and not through the timer; without a document there is no mark to keep and
// nothing happens.
void NoteLoanPlansEdited() {
    if (LoanDocument* pDocument = LoanDocument::Current()) {
        pDocument->CheckChanged();
    }
}

void SetLoanFileAtStart(const std::string& strPath) {
    FileAtStart() = strPath;
}

// The mark goes on the name before the terms are added: "loans/house.tamrix", true and "Monthly
// payments" give "house.tamrix (changed): Monthly payments". Name and terms are filled in by one
// arg call, so a "%2" within a file name is not taken for a place to fill.
QString LoanDocumentLineText(const QString& strPath, bool fChanged, const QString& strTerms) {
    if (strPath.isEmpty()) {
        return strTerms;
    }
    QString strName = QFileInfo(strPath).fileName();
    if (fChanged) {
        strName = LoanDocument::tr("%1 (changed)").arg(strName);
    }
    return LoanDocument::tr("%1: %2").arg(strName, strTerms);
}

// The dialog's controls must exist by now, because the fields and radio buttons are looked up here
// once; one that is not found is skipped and its edits no longer start a comparison. Being a child
// of pwMain, the document is destroyed with it.
LoanDocument::LoanDocument(APPDATA* pad, QWidget* pwMain)
    : QObject(pwMain), m_pad(pad), m_pwMain(pwMain) {
    CurrentDocument() = this;
    auto* pOpen = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), pwMain);
    connect(pOpen, &QShortcut::activated, this, [this] { AskOpen(); });
    auto* pSave = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), pwMain);
    connect(pSave, &QShortcut::activated, this, [this] { Save(); });
    pwMain->setAcceptDrops(true);
    /* Drops anywhere in the window, the fields included, which would take a file's name as
     * text. */
    qApp->installEventFilter(this);
    /* The loan changes with a field's text (typed, or a Compute's result), the marked quantity,
     * and the dialogs that give the focus back to the window when they close (terms, costs,
     * the start date). One comparison once the events of the moment are done. */
    m_pCheck = new QTimer(this);
    // Starting a running timer only restarts it, so a load that rewrites four fields in a row
    // leads to one CheckChanged, run when control is back in the event loop.
    m_pCheck->setSingleShot(true);
    m_pCheck->setInterval(0);
    connect(m_pCheck, &QTimer::timeout, this, [this] { CheckChanged(); });
    for (ULONG id : {IDC_EF_PRINCIPAL, IDC_EF_APR, IDC_SB_MONTHS, IDC_EF_PAYMENT}) {
        QWidget* pw = PmWidgetFromHwnd(WinWindowFromID(pad->hwndMain, id));
        auto* pEdit = qobject_cast<QLineEdit*>(pw);
        if (pEdit == nullptr && pw != nullptr) {
            pEdit = pw->findChild<QLineEdit*>(); /* the spin button's */
        }
        if (pEdit != nullptr) {
            // QTimer::start has overloads; the one without arguments is picked here, so the
            // signal's text is dropped and the interval of 0 stays.
            connect(pEdit, &QLineEdit::textChanged, m_pCheck, qOverload<>(&QTimer::start));
        }
    }
    for (ULONG id : {IDC_RB_PRINCIPAL, IDC_RB_APR, IDC_RB_MONTHS, IDC_RB_PAYMENT}) {
        if (auto* pButton = qobject_cast<QAbstractButton*>(
                PmWidgetFromHwnd(WinWindowFromID(pad->hwndMain, id)))) {
            connect(pButton, &QAbstractButton::toggled, m_pCheck, qOverload<>(&QTimer::start));
        }
    }
    // This fires for focus moves in the whole application. They cost little while no file is open,
    // as CheckChanged then returns before reading the window.
    connect(qApp, &QApplication::focusChanged, m_pCheck, qOverload<>(&QTimer::start));
    if (!FileAtStart().empty()) {
        // decodeName is the counterpart of the encodeName used wherever a path leaves Qt, so the
        // bytes of the command line come back unchanged. The path is copied out before the holder
        // is cleared.
        const QString strPath = QFile::decodeName(FileAtStart().c_str());
        FileAtStart().clear();
        /* Once the window that made the document is whole. */
        QMetaObject::invokeMethod(
            this, [this, strPath] { Open(strPath); }, Qt::QueuedConnection);
    }
}

LoanDocument* LoanDocument::Current() {
    return CurrentDocument().data();
}

// The byte array is a named local because the message box works on its buffer until it is closed.
void LoanDocument::ShowMessage(const QString& strText) {
    const QByteArray ab = strText.toUtf8();
    WinMessageBox(HWND_DESKTOP, m_pad->hwndMain, ab.constData(), m_pad->szErrTitle3, 0,
                  MB_OK | MB_ICONEXCLAMATION);
}

// ReadLoanFile fills a local loan, and neither the window nor a member is touched until it has
// succeeded. From then on the order matters: plans, name, window, and last Opened, which takes the
// new state as the unchanged one. Edits not yet saved are replaced without a question.
bool LoanDocument::Open(const QString& strPath) {
    LOANFILE loan;
    std::string strError;
    if (!ReadLoanFile(QFile::encodeName(strPath).constData(), &loan, &strError)) {
        ShowMessage(QString::fromStdString(strError));
        return false;
    }
    /* The plans first, so that What If follows the Compute with the file's. */
    if (PlanKeeper().fnReplace) {
        PlanKeeper().fnReplace(loan.aPlans);
    } else {
        UnkeptPlans() = loan.aPlans;
    }
    // Must be set before WindowLoanText runs below, which writes the name into the text. With the
    // former file's name in it, the next CheckChanged would find a difference nobody made.
    m_strName = loan.strName;
    PutLoanInWindow(m_pad, loan);
    // The text to compare with is read back from the window after the Compute, not taken from the
    // file: whatever the window words differently, or computes anew, does not count as a change.
    // The timer the field edits started fires later and finds both texts equal.
    Opened(strPath, WindowLoanText());
    return true;
}

// Takes over what PutLoanInWindow puts into the window; the plans and the name in loan are not
// used. Path, name and saved text stay, so a loan that differs from the open file shows as
// changed.
bool LoanDocument::Load(const LOANFILE& loan) {
    const bool fComputed = PutLoanInWindow(m_pad, loan) != 0;
    CheckChanged();
    // CheckChanged emits only when the mark flips, but the terms can change while the mark stays,
    // so this goes out regardless. After a flip listeners are told twice.
    emit StateChanged(); /* the terms' line */
    return fComputed;
}

// The common end of Open and SaveTo. The path is made absolute so that a later change of the
// working directory cannot send Save elsewhere. All three members are set before the signal, whose
// listeners read them.
void LoanDocument::Opened(const QString& strPath, const std::string& strText) {
    m_strPath = QFileInfo(strPath).absoluteFilePath();
    m_strSaved = strText;
    m_fChanged = false;
    emit StateChanged();
    /* Kept in the profile once the loan is shown: opening a file waits for no disk. */
    const std::string strRecent = QFile::encodeName(m_strPath).toStdString();
    // The list is read from the profile afresh, so entries stored since are kept. The path is
    // captured by value, because another file may be open by the time this runs.
    QTimer::singleShot(0, this, [strRecent] {
        std::vector<std::string> aRecent = LoadRecentLoans();
        AddRecentLoan(&aRecent, strRecent);
        SaveRecentLoans(aRecent);
    });
}

bool LoanDocument::AskOpen() {
    const QString strPath = QFileDialog::getOpenFileName(
        m_pwMain, tr("Open Loan"), m_strPath.isEmpty() ? QString() : QFileInfo(m_strPath).path(),
        tr("Loan files (*.tamrix);;All files (*)"), nullptr, QFileDialog::DontUseNativeDialog);
    return !strPath.isEmpty() && Open(strPath);
}

// Only a file that does not exist loses its entry; one that exists but cannot be read stays listed
// and is refused by Open. The path is encoded as Opened encoded it, so that it matches the stored
// bytes.
bool LoanDocument::OpenRecent(const QString& strPath) {
    if (!QFileInfo::exists(strPath)) {
        std::vector<std::string> aRecent = LoadRecentLoans();
        DropRecentLoan(&aRecent, QFile::encodeName(strPath).toStdString());
        SaveRecentLoans(aRecent);
        ShowMessage(tr("The loan file \"%1\" is no longer there. It has been removed from Recent "
                       "Loans.")
                        .arg(strPath));
        return false;
    }
    return Open(strPath);
}

bool LoanDocument::Save() {
    return m_strPath.isEmpty() ? SaveAs() : SaveTo(m_strPath);
}

// A name typed without a suffix gets one: "house" is saved as "house.tamrix". The chosen file
// becomes the open one only when SaveTo succeeds; after a failure the former file stays open.
bool LoanDocument::SaveAs() {
    QFileDialog dlg(m_pwMain, tr("Save Loan As"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(tr("Loan files (*.tamrix)"));
    dlg.setDefaultSuffix(QStringLiteral("tamrix"));
    if (!m_strPath.isEmpty()) {
        dlg.selectFile(m_strPath);
    }
    // constFirst below needs a list that is not empty, hence the second test.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveTo(dlg.selectedFiles().constFirst());
}

// The strict counterpart of WindowLoanText: it tells the user what is wrong instead of giving an
// empty text. After false *ploan may be partly filled and is not to be used.
bool LoanDocument::TakeWindowLoan(LOANFILE* ploan) {
    const int iBad = QueryWindowLoan(m_pad, ploan);
    // The result is the index of the refused field, so 0 is a refusal too; only a negative value
    // means that every field was read.
    if (iBad >= 0) {
        RefuseNotNumber(m_pad, iBad);
        return false;
    }
    if (!LoanCostsAreNone(ploan->costs)) {
        const LOANCOSTSCHECK check = CheckLoanCosts(ploan->costs);
        if (check.fault != LoanCostsFault::none) {
            ShowMessage(QString::fromStdString(LoanCostsRefusalText(check)));
            return false;
        }
    }
    ploan->strName = m_strName;
    ploan->aPlans = CurrentPlans();
    return true;
}

bool LoanDocument::SaveTo(const QString& strPath) {
    LOANFILE loan;
    if (!TakeWindowLoan(&loan)) {
        return false;
    }
    const LoanFileWrite result = WriteLoanFile(QFile::encodeName(strPath).constData(), loan);
    // Called for every outcome, success included. On 0 the path, the saved text and the mark stay
    // as they were, so an unsaved loan goes on showing as changed.
    if (ReportSaveOutcome(m_pad, SaveOutcomeOf(result)) == 0) {
        return false;
    }
    // Uses the text of the loan that was written and does not ask the window again, so the mark
    // compares with what is on disk.
    Opened(strPath, LoanFileText(loan));
    return true;
}

// Runs after edits, so it must stay silent about a half-typed field. The empty text it gives then
// differs from a saved loan's text: the mark appears, and goes again once the old value is typed
// back.
std::string LoanDocument::WindowLoanText() {
    LOANFILE loan;
    if (QueryWindowLoan(m_pad, &loan) >= 0) {
        return std::string();
    }
    loan.strName = m_strName;
    loan.aPlans = CurrentPlans();
    return LoanFileText(loan);
}

// With no file open there is nothing to differ from, and without a main window nothing to read.
// The signal goes out only when the mark flips: typing ten digits into an unchanged loan emits it
// once.
void LoanDocument::CheckChanged() {
    if (m_strPath.isEmpty() || m_pad->hwndMain == NULLHANDLE) {
        return;
    }
    const bool fChanged = WindowLoanText() != m_strSaved;
    if (fChanged != m_fChanged) {
        m_fChanged = fChanged;
        emit StateChanged();
    }
}

// Installed on the application, this sees every event of every object, so the type is tested
// before anything else. The drag-enter and drag-move events derive from QDropEvent, which makes
// the one cast below right for all three.
bool LoanDocument::eventFilter(QObject* pObject, QEvent* pEvent) {
    switch (pEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        // A dialog is its own window, so drags over it are left to it, as are drags that carry no
        // local file.
        if (pWidget == nullptr || pWidget->window() != m_pwMain ||
            DraggedFile(pDrop->mimeData()).isEmpty()) {
            break;
        }
        // Qt sends the moves and the drop only after the enter was accepted, so all three are
        // accepted alike.
        pDrop->acceptProposedAction();
        if (pEvent->type() == QEvent::Drop) {
            const QString strPath = DraggedFile(pDrop->mimeData());
            /* Opened once the drop is over, so that the drag's source is not kept waiting for
             * the Compute or a message box. */
            QMetaObject::invokeMethod(
                this, [this, strPath] { Open(strPath); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(pObject, pEvent);
}

// clear() deletes the old actions and their connections with them. The number is the entry's
// access key, as in "&1 house.tamrix"; the full path goes into the tip, since files in different
// folders can share a name.
void LoanDocument::FillRecentMenu(QMenu* pMenu) {
    pMenu->clear();
    const std::vector<std::string> aRecent = LoadRecentLoans();
    int i = 0;
    for (const std::string& str : aRecent) {
        const QString strPath = QFile::decodeName(str.c_str());
        ++i;
        QAction* pAction =
            pMenu->addAction(QStringLiteral("&%1 %2").arg(i).arg(QFileInfo(strPath).fileName()));
        pAction->setToolTip(strPath);
        pAction->setStatusTip(strPath);
        connect(pAction, &QAction::triggered, this, [this, strPath] { OpenRecent(strPath); });
    }
    if (aRecent.empty()) {
        pMenu->addAction(tr("(none)"))->setEnabled(false);
    }
}

void AddLoanFileTableEntries() {
    static bool fAdded = false;
    if (fAdded) {
        return;
    }
    fAdded = true;
    PmAddCnrMenuEntry(CnrMenuEntry{}); /* a separator */
    // Wraps a command for the table's menu. The document is looked up at the click, so entries
    // added before one exists work later, and do nothing once it is gone. The command's result is
    // dropped: the commands show their own messages.
    const auto fnCommand = [](bool (LoanDocument::*pfn)()) {
        return [pfn](HWND, PMINIRECORDCORE) {
            if (LoanDocument* pDocument = LoanDocument::Current()) {
                (pDocument->*pfn)();
            }
        };
    };
    CnrMenuEntry open;
    open.strText = LoanDocument::tr("Ope&n Loan...");
    open.fNeedsRows = false;
    open.fnTriggered = fnCommand(&LoanDocument::AskOpen);
    PmAddCnrMenuEntry(open);
    CnrMenuEntry save;
    save.strText = LoanDocument::tr("Sa&ve Loan");
    save.fNeedsRows = false;
    save.fnTriggered = fnCommand(&LoanDocument::Save);
    PmAddCnrMenuEntry(save);
    CnrMenuEntry saveAs;
    saveAs.strText = LoanDocument::tr("Save Loan &As...");
    saveAs.fNeedsRows = false;
    saveAs.fnTriggered = fnCommand(&LoanDocument::SaveAs);
    PmAddCnrMenuEntry(saveAs);
    CnrMenuEntry recent;
    recent.strText = LoanDocument::tr("&Recent Loans");
    recent.fNeedsRows = false;
    recent.fnFillMenu = [](QMenu* pSubmenu) {
        if (LoanDocument* pDocument = LoanDocument::Current()) {
            pDocument->FillRecentMenu(pSubmenu);
        }
    };
    PmAddCnrMenuEntry(recent);
}

QMenu* LoanDocument::NewMenu(QWidget* pwParent) {
    auto* pMenu = new QMenu(pwParent);
    pMenu->setToolTipsVisible(true);
    QAction* pOpen = pMenu->addAction(tr("&Open Loan..."), this, [this] { AskOpen(); });
    /* The keys are the window's (the constructor's shortcuts): shown here, taken there. */
    pOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // The window's shortcuts already own these keys. With the default window-wide context Qt would
    // find two takers for Ctrl+O, call it ambiguous and trigger neither.
    pOpen->setShortcutContext(Qt::WidgetShortcut);
    pOpen->setToolTip(tr("Open Loan (Ctrl+O)"));
    QAction* pSave = pMenu->addAction(tr("&Save Loan"), this, [this] { Save(); });
    pSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    pSave->setShortcutContext(Qt::WidgetShortcut);
    pSave->setToolTip(tr("Save Loan (Ctrl+S)"));
    pMenu->addAction(tr("Save Loan &As..."), this, [this] { SaveAs(); });
    QMenu* pRecent = pMenu->addMenu(tr("&Recent Loans"));
    // Filled anew at each opening, because every Open and Save can change the list; the call after
    // it gives the submenu its entries before it is first shown.
    connect(pRecent, &QMenu::aboutToShow, this, [this, pRecent] { FillRecentMenu(pRecent); });
    FillRecentMenu(pRecent);
    return pMenu;
}

/* loan_document.h: the loan file the main window has open, and the commands on it.
 *
 * The main window keeps at most one loan file (files/loan_file.h) open. Open Loan (Ctrl+O)
 * asks for a file, reads it and puts its loan into the window (window_loan.h): the fields, the
 * marked quantity, the start date, the loan terms and the costs, and the What If plans through
 * the keeper the additions set; then it computes. A file that cannot be read is refused with a
 * message box naming it and what is wrong, and nothing changes. Save Loan (Ctrl+S) writes the
 * window's loan and the plans to the open file, or asks for one (Save Loan As) when none is
 * open; a field that Compute would refuse, or costs it would refuse, are refused in the same
 * words, and a write that fails is told in Save's words and leaves the file as it was. The last
 * eight files opened or saved are the Recent Loans (app/recent_loans.h); choosing one that is
 * no longer there tells so and drops it from the list.
 *
 * The file is "changed" while the loan the window holds (fields, marked quantity, start date,
 * terms, costs, plans) differs from what the file holds; the strip (loan_terms_strip.h) shows
 * the file's name and the mark. The window's title keeps its text and Exit asks nothing.
 *
 * The commands are reached from the strip's "&Loan File" menu button, from the schedule
 * table's context menu and by their keys anywhere in the main window; a loan file dropped on
 * the main window, or named on the command line (SetLoanFileAtStart), is opened the same way.
 *
 * One of ui's Qt side files (scripts/check_layers.py): it edits the main dialog's loan.
 */
#ifndef TAMRIX_LOANDOCUMENT_H
#define TAMRIX_LOANDOCUMENT_H

#include "app/app_data.h"
#include "files/loan_file.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QTimer;
class QWidget;

/* The What If plans, which the additions keep: what they are now, and how a file's replace
 * them. Set at start-up by the additions (RegisterScheduleExtras); without one a file's plans
 * are kept in the file when it is saved again, and not shown. */
struct LOANPLANKEEPER {
    std::function<std::vector<LOANFILEPLAN>()> fnPlans;
    std::function<void(const std::vector<LOANFILEPLAN>&)> fnReplace;
};
void SetLoanPlanKeeper(LOANPLANKEEPER keeper);

/* Tells the open document that the plans were edited, so that its changed mark is right. */
void NoteLoanPlansEdited();

/* The file the window opens once it is up (the command line's); empty for none. */
void SetLoanFileAtStart(const std::string& strPath);

class LoanDocument : public QObject {
    Q_OBJECT
  public:
    /* The document of the main dialog over *pad, whose window is pwMain (which owns it). Adds
     * the keys to pwMain and takes the files dropped on it. */
    LoanDocument(APPDATA* pad, QWidget* pwMain);

    /* The open document of the main window, or null before one is made. */
    static LoanDocument* Current();

    /* Reads strPath and puts its loan into the window; false (after a message box) when the
     * file is refused, the window unchanged. The file then is the open one, first in Recent
     * Loans. */
    bool Open(const QString& strPath);
    /* Puts loan into the window and computes it (PutLoanInWindow), the open file staying the
     * open one; true when it computed. */
    bool Load(const LOANFILE& loan);
    /* Open with the file dialog; false when left without a file. */
    bool AskOpen();
    /* Saves to the open file, or asks for one when none is open; true when written. */
    bool Save();
    /* Asks for a file (starting at the open one) and saves there; true when written. */
    bool SaveAs();
    /* Writes the window's loan to strPath; true when written, a message box otherwise. */
    bool SaveTo(const QString& strPath);
    /* Opens a Recent Loans entry: a file no longer there is dropped with a message. */
    bool OpenRecent(const QString& strPath);

    /* The open file's absolute name; empty when none is open. */
    QString Path() const { return m_strPath; }
    /* Whether the window's loan differs from the open file's. */
    bool IsChanged() const { return m_fChanged; }
    /* Compares the window's loan with the file's again. */
    void CheckChanged();

    /* The menu of the commands, Recent Loans filled as it opens; owned by the caller. */
    QMenu* NewMenu(QWidget* pwParent);
    /* Fills pMenu (emptied first) with the Recent Loans, newest first. */
    void FillRecentMenu(QMenu* pMenu);

  signals:
    /* The open file or its changed mark is not what it was. */
    void StateChanged();

  protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

  private:
    /* The window's loan with the plans and the open file's name; false (after a message box)
     * when a field or the costs would be refused. */
    bool TakeWindowLoan(LOANFILE* ploan);
    /* The text the changed mark compares: the file's bytes of the window's loan, or empty when
     * it has a field no file can keep. */
    std::string WindowLoanText();
    void Opened(const QString& strPath, const std::string& strText);
    void ShowMessage(const QString& strText);

    APPDATA* m_pad;
    QWidget* m_pwMain;
    QString m_strPath;
    std::string m_strName;  /* the open file's "name" */
    std::string m_strSaved; /* the window's loan as it was when opened or saved */
    bool m_fChanged = false;
    QTimer* m_pCheck; /* compares once the edits of the moment are done */
};

/* Adds the commands to the schedule table's context menu ("Ope&n Loan...", "Sa&ve Loan",
 * "Save Loan &As...", "&Recent Loans"), once however often called; they act on Current().
 * Call before the main dialog is created. */
void AddLoanFileTableEntries();

/* The strip's line: the terms' line, after the open file's name (and "(changed)") when one is
 * open. */
QString LoanDocumentLineText(const QString& strPath, bool fChanged, const QString& strTerms);

#endif

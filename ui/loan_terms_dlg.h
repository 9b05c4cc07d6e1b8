/* loan_terms_dlg.h: the Loan Terms dialog and the words of the main window's line of terms.
 *
 * The dialog edits APPDATA::terms, the terms of the next Compute: payments a year,
 * compounding, payment timing, a balloon, a count of interest-only payments and accelerated
 * payments (biweekly and weekly only). The main window's strip (loan_terms_strip.h) opens it
 * and shows LoanTermsSentence on its line.
 *
 * One of ui's Qt side files (scripts/check_layers.py): it edits the main dialog's loan.
 */
#ifndef TAMRIX_LOANTERMSDLG_H
#define TAMRIX_LOANTERMSDLG_H

#include "app/app_data.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class LoanTermsDialog : public QDialog {
    Q_OBJECT
  public:
    /* A dialog showing terms; the owner is pParent. The balloon is shown and read as nf
     * writes numbers (calc/locale_number.h, an amount: grouping allowed). */
    LoanTermsDialog(const LOANTERMS& terms, QWidget* pParent,
                    const NUMBERFORMAT& nf = NUMBERFORMAT_C);

    /* The terms as the controls hold them; false, with a message naming the field and the
     * desktop's example, when the balloon is no number in nf or below 0. */
    bool ReadTerms(LOANTERMS* pterms);

    /* Runs the dialog over pad->terms: OK with valid terms replaces them, Cancel leaves them.
     * True when the terms were replaced. */
    static bool Edit(APPDATA* pad, QWidget* pParent);

    void accept() override;

  private:
    void FollowFrequency();

    QComboBox* m_pFrequency;
    QComboBox* m_pCompounding;
    QRadioButton* m_pAtEnd;
    QRadioButton* m_pAtStart;
    QLineEdit* m_pBalloon;
    QSpinBox* m_pInterestOnly;
    QCheckBox* m_pAccelerated;
    NUMBERFORMAT m_nf;
};

/* The terms in force in the words of the window's line: "Monthly payments, compounded
 * monthly, paid at the end of each month" for the defaults; the balloon, the interest-only
 * payments and acceleration are added when present. */
QString LoanTermsSentence(const LOANTERMS& terms);

#endif

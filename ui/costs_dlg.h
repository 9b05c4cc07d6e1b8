/* costs_dlg.h: the Costs dialog, which edits the costs of the next Compute.
 *
 * It shows every cost of LOANCOSTS (calc/loan_costs.h) in three groups: at closing (the
 * home's price, a down payment, discount points, lender's fees, other closing costs, prepaid
 * interest), mortgage insurance (an amount a month or a percent of the loan a year, when it
 * ends, an up-front premium) and what each payment carries besides (property tax as an amount
 * a year or a percent of the price, homeowner's insurance a year, association dues a month).
 * An empty field is no cost; an empty down payment is none, while a typed 0 is a down payment
 * of nothing (the principal is then the whole price). Numbers are read and shown as the
 * desktop writes them (calc/locale_number.h): amounts may be grouped, percents never.
 *
 * OK keeps the costs when every field reads and CheckLoanCosts finds them sound; otherwise a
 * message names the field, which takes the focus. "Loan Cost..." does what OK does and then
 * opens the Loan Cost window through the hook its caller hands over.
 *
 * One of ui's Qt side files (scripts/check_layers.py): it edits the main dialog's loan.
 */
#ifndef TAMRIX_COSTSDLG_H
#define TAMRIX_COSTSDLG_H

#include "app/app_data.h"
#include "calc/loan_costs.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class CostsDialog : public QDialog {
    Q_OBJECT
  public:
    /* A dialog showing costs, owned by pParent; numbers in nf. With fLoanCost it has the
     * "Loan Cost..." button. */
    CostsDialog(const LOANCOSTS& costs, QWidget* pParent, const NUMBERFORMAT& nf = NUMBERFORMAT_C,
                bool fLoanCost = false);

    /* The costs as the controls hold them. False, after a message naming the field (which
     * then holds the focus, its text selected), when a field is no number in nf or
     * CheckLoanCosts refuses the costs. */
    bool ReadCosts(LOANCOSTS* pcosts);

    /* Whether the dialog was closed through "Loan Cost...". */
    bool LoanCostAsked() const { return m_fLoanCostAsked; }

    /* Runs the dialog over pad->costs: OK (or Loan Cost...) with sound costs replaces them,
     * Cancel leaves them. After Loan Cost... fnLoanCost is called once the dialog is closed;
     * without fnLoanCost the dialog has no such button. True when the costs were replaced. */
    static bool Edit(APPDATA* pad, QWidget* pParent, const std::function<void()>& fnLoanCost = {});

    void accept() override;

  private:
    bool ReadField(QLineEdit* pEdit, bool fAmount, double* pd);
    void Refuse(QWidget* pw, const QString& strText);
    QWidget* FieldOf(LoanCostField field) const;

    NUMBERFORMAT m_nf;
    QLineEdit* m_pPrice;
    QLineEdit* m_pDown;
    QLineEdit* m_pPoints;
    QLineEdit* m_pLenderFees;
    QLineEdit* m_pOtherCosts;
    QLineEdit* m_pPrepaid;
    QLineEdit* m_pMi;
    QComboBox* m_pMiKind;
    QComboBox* m_pMiEnd;
    QLineEdit* m_pMiUpfront;
    QLineEdit* m_pTax;
    QComboBox* m_pTaxKind;
    QLineEdit* m_pInsurance;
    QLineEdit* m_pHoa;
    QPushButton* m_pLoanCost = nullptr;
    bool m_fLoanCostAsked = false;
};

#endif

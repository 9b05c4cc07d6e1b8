/* compare_window.h: the "Compare Offers" window: the computed loan beside up to three loan
 * files, and whether refinancing the computed loan by one of them pays.
 *
 * One window at a time, owned by the main window and opened beside it; asking again brings it
 * to the front. Its first offer is the loan of the last successful Compute with its costs,
 * read from the ScheduleView (ComputedLoan, ComputedCosts), and it follows every later
 * Compute. Add... reads a loan file (files/loan_file.h) chosen in a file dialog; a file the
 * reader refuses is told in a message box with the reader's message and changes nothing.
 * Remove drops the offer of the table's current column (never the computed loan), and Use in
 * Main Window puts its loan into the main window, which computes it. Each offer is named by
 * its name, or its file's name when it has none.
 *
 * The table has a column for each offer and a line for each figure of calc's comparison
 * (offer_compare.h): principal, rate, points and fees, closing costs, payment, first total
 * monthly payment, disclosed APR, APRC, in five years, the total cost to the horizon and the
 * payment from which the offer is cheaper than the computed loan. The horizon is a spin box
 * of payments, the shortest term until the user sets it.
 *
 * The refinance: the computed loan after payment K (a spin box; by default the payments due
 * by today, OfferPaymentsDueBy) refinanced by one of the added offers (a combo box): the
 * balance, the monthly saving, the simple and the full break-even and the interest still to
 * pay on each loan.
 *
 * Every change (a Compute, a file added or removed, a keystroke in a spin box, another offer
 * chosen) computes the offers again and shows them at once. Numbers are written in the
 * desktop's form; the texts are the user's language. Esc closes the window.
 */
#ifndef TAMRIX_COMPAREWINDOW_H
#define TAMRIX_COMPAREWINDOW_H

#include "app/app_data.h"
#include "calc/offer_compare.h"
#include "files/loan_file.h"
#include "ui/schedule_view.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

/* The lines of the offers' table, in the order shown. */
enum CompareLine {
    coPrincipal,
    coRate,
    coPointsAndFees,
    coClosingCosts,
    coPayment,
    coFirstTotal,
    coDisclosedApr,
    coAprc,
    coInFiveYears,
    coCostToHorizon,
    coCheaperFrom,
    cCompareLines
};

/* The refinance's figures, in the order shown. */
enum RefinanceLine {
    rfBalance,
    rfMonthlySaving,
    rfBreakEvenSimple,
    rfBreakEvenFull,
    rfInterestLeftOld,
    rfInterestLeftNew,
    cRefinanceLines
};

class CompareWindow : public QWidget {
    Q_OBJECT
  public:
    /* Shows the window of view's computed loan, creating it when none is open. */
    static CompareWindow* ShowFor(const ScheduleView& view, APPDATA* pad);

    /* A window over view, owned by pwMain (null: a window of its own, for the tests); view
     * must outlive it. */
    CompareWindow(const ScheduleView& view, QWidget* pwMain);

    /* Reads the computed loan again and computes every offer. */
    void Update();

    /* Add...: asks for loan files and adds them. */
    void AddFiles();
    /* Reads the loan file path and adds it as an offer: false, with a message box of the
     * reader's message (or of the room left), when it is refused or there is no room. */
    bool AddFile(const QString& path);
    /* Drops the added offer iOffer (1 to 3; 0 is the computed loan). */
    void RemoveOffer(int iOffer);
    /* Use in Main Window: puts the loan of the added offer iOffer (1 to 3) into the main
     * window, which computes it (ScheduleView::LoadLoan), so that its table and figures are
     * the program's; the offer then is the computed loan too. False when there is no such
     * offer or the main window refused the loan. */
    bool UseOffer(int iOffer);

    /* What the window computed and shows, for the tests and the acceptance scripts' eyes. */
    const OFFERCOMPARISON& Comparison() const { return m_cmp; }
    const REFINANCE& Refinance() const { return m_refi; }
    bool HasRefinance() const { return m_fRefi; }
    QTableWidget* OffersTable() const { return m_pTable; }
    QSpinBox* HorizonBox() const { return m_pHorizon; }
    QSpinBox* RefinanceAtBox() const { return m_pAt; }
    QComboBox* RefinanceByBox() const { return m_pBy; }
    QLabel* RefinanceValue(int iLine) const { return m_apRefiValue[static_cast<size_t>(iLine)]; }

  private:
    void Recompute();
    void ShowOffers();
    void ShowRefinance();
    void FitTable();
    void KeepOnScreen();

    const ScheduleView& m_view;
    bool m_fLoan;
    OFFER m_current;
    std::vector<OFFER> m_aFiles;
    std::vector<LOANFILE> m_aFileLoans; /* the added offers' files, as read */
    OFFERCOMPARISON m_cmp;
    REFINANCE m_refi;
    bool m_fRefi;
    bool m_fHorizonSet;
    bool m_fAtSet;
    bool m_fShowing;
    QLabel* m_pLoan;
    QTableWidget* m_pTable;
    QPushButton* m_pAdd;
    QPushButton* m_pRemove;
    QPushButton* m_pUse;
    QSpinBox* m_pHorizon;
    QSpinBox* m_pAt;
    QComboBox* m_pBy;
    std::array<QLabel*, cRefinanceLines> m_apRefiLabel;
    std::array<QLabel*, cRefinanceLines> m_apRefiValue;
};

/* The offer of a loan file as the comparison takes it: its quantities read as the fields read
 * them, named by its name or else strFileName, dated by its start or else the first of
 * today's month. False, *pstrError the message, when it gives no quantity the loan needs. */
bool OfferOfLoanFile(const LOANFILE& loan, const std::string& strFileName, OFFER* poffer,
                     QString* pstrError);

#endif

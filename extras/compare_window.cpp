/* compare_window.cpp: the "Compare Offers" window, calc's comparison and refinance shown. */
#include "extras/compare_window.h"

#include "calc/typed_number.h"
#include "extras/loan_cost_page.h"
#include "extras/window_place.h"
#include "output/shown_text.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shows the computed loan beside offers read from loan files, and what refinancing it by one of
// them would bring. Each Compute, added or removed file and changed input ends in Recompute, which
// has calc work out the figures and then refills the table and the refinance lines. Column 0 is
// the computed loan and column i the file at index i - 1, an order that the two file vectors and
// the buttons share. m_fShowing is set while the widgets are filled, so that their signals are not
// taken for the user's input. One window exists at a time, held by a pointer that clears itself
// when the window is deleted.
QPointer<CompareWindow>& OpenWindow() {
    static QPointer<CompareWindow> p;
    return p;
}

/* The most payments a horizon or a refinance's K counts: a loan's most rows. */
constexpr int cMaxPayments = 65535;

// An index without a case of its own gets the last title, so a new line needs a case both here and
// in ShowOffers, or it shows up as "Cheaper from payment".
QString CompareLineName(int iLine) {
    switch (iLine) {
    case coPrincipal:
        return CompareWindow::tr("Principal");
    case coRate:
        return CompareWindow::tr("Rate");
    case coPointsAndFees:
        return CompareWindow::tr("Points and fees");
    case coClosingCosts:
        return CompareWindow::tr("Closing costs");
    case coPayment:
        return CompareWindow::tr("Payment");
    case coFirstTotal:
        return CompareWindow::tr("First total monthly payment");
    case coDisclosedApr:
        return CompareWindow::tr("Disclosed APR");
    case coAprc:
        return CompareWindow::tr("APRC");
    case coInFiveYears:
        return CompareWindow::tr("In five years");
    case coCostToHorizon:
        return CompareWindow::tr("Total cost to the horizon");
    default:
        return CompareWindow::tr("Cheaper from payment");
    }
}

// As in CompareLineName, the default stands for the last line; ShowRefinance has the matching
// switch for the values.
QString RefinanceLineName(int iLine) {
    switch (iLine) {
    case rfBalance:
        return CompareWindow::tr("Balance refinanced");
    case rfMonthlySaving:
        return CompareWindow::tr("Monthly saving");
    case rfBreakEvenSimple:
        return CompareWindow::tr("Simple break-even");
    case rfBreakEvenFull:
        return CompareWindow::tr("Full break-even");
    case rfInterestLeftOld:
        return CompareWindow::tr("Interest left on the current loan");
    default:
        return CompareWindow::tr("Interest on the new loan");
    }
}

// OFFER_NO_MONTH marks a break-even that is not reached and must not be printed as a number.
QString MonthsText(uint32_t ulMonths) {
    return ulMonths == OFFER_NO_MONTH ? CompareWindow::tr("never")
                                      : CompareWindow::tr("%1 months").arg(ulMonths);
}

LOANDATE Today() {
    const QDate today = QDate::currentDate();
    return LOANDATE{static_cast<uint16_t>(today.year()), static_cast<uint8_t>(today.month()),
                    static_cast<uint8_t>(today.day())};
}

/* The computed loan as an offer. The view gives the loan as solved, not which quantity was
 * computed: the payment is solved again from the other three when that gives the loan's own
 * payment, and otherwise (a number of payments computed, whose last payment is smaller) the
 * number of payments is solved from the payment. */
OFFER OfferOfComputedLoan(const PLANLOAN& loan, const LOANCOSTS& costs, double dBase) {
    OFFER offer;
    offer.strName = CompareWindow::tr("Computed loan").toStdString();
    // The principal is the base that came with the costs, not loan.dPrincipal, since the offer
    // carries the costs beside it and is solved with them.
    offer.adValue[LOAN_TARGET_PRINCIPAL] = dBase;
    offer.adValue[LOAN_TARGET_APR] = loan.dApr;
    offer.adValue[LOAN_TARGET_MONTHS] = loan.dMonths;
    offer.adValue[LOAN_TARGET_PAYMENT] = loan.dPayment;
    offer.target = LOAN_TARGET_PAYMENT;
    offer.terms = loan.terms;
    offer.costs = costs;
    offer.ucStartMonth = loan.ucStartMonth;
    offer.usStartYear = loan.usStartYear;
    offer.ucStartDay = loan.ucStartDay;
    double dBaseSolved = 0.0;
    const OFFERFIGURES solved = SolveOffer(offer, &dBaseSolved);
    if (solved.outcome != OfferOutcome::ok ||
        std::fabs(solved.res.dPayment - loan.dPayment) >= 0.005) {
        // Half a cent decides: a loan payment of 507.51 against a solved 507.513 keeps the payment
        // as target, while 507.52 is a cent away and makes the number of payments the target. An
        // offer that cannot be solved for its payment goes the same way.
        offer.target = LOAN_TARGET_MONTHS;
    }
    return offer;
}

} // namespace

// Builds the offer in a local copy and moves it to *poffer only at the end, so a refusal leaves
// the caller's offer untouched and *pstrError naming the file and the quantity. The file name also
// serves as the offer's name when the loan has none.
bool OfferOfLoanFile(const LOANFILE& loan, const std::string& strFileName, OFFER* poffer,
                     QString* pstrError) {
    OFFER offer;
    offer.strName = loan.strName.empty() ? strFileName : loan.strName;
    offer.target = loan.sTarget;
    offer.terms = loan.terms;
    offer.costs = loan.costs;
    const QString astrQuantity[4] = {CompareWindow::tr("principal"), CompareWindow::tr("APR"),
                                     CompareWindow::tr("number of payments"),
                                     CompareWindow::tr("payment")};
    for (int q = 0; q < 4; ++q) {
        offer.adValue[q] = 0.0;
        /* The target's own field plays no part, nor the principal's beside a down payment. */
        if (q == loan.sTarget || (q == LOAN_TARGET_PRINCIPAL && loan.costs.fDown)) {
            continue;
        }
        const std::string& str = loan.astrQuantity[q];
        /* The reader took the text as the fields do: only an empty one is left to refuse. */
        const bool fRead =
            !str.empty() &&
            (q == LOAN_TARGET_MONTHS ? ParseTypedWholeNumber(str.c_str(), &offer.adValue[q])
                                     : ParseTypedNumber(str.c_str(), &offer.adValue[q]));
        if (!fRead) {
            *pstrError = CompareWindow::tr("The loan file \"%1\" gives no %2.")
                             .arg(QString::fromStdString(strFileName), astrQuantity[q]);
            return false;
        }
    }
    // The APR is also passed on as the text that was typed, but only when it was given; as the
    // target it has no typed text, and strApr stays empty.
    offer.strApr = loan.sTarget != LOAN_TARGET_APR
                       ? TypedDecimalText(loan.astrQuantity[LOAN_TARGET_APR].c_str())
                       : std::string();
    if (loan.fStart) {
        offer.ucStartMonth = loan.ucStartMonth;
        offer.usStartYear = loan.usStartYear;
        offer.ucStartDay = loan.ucStartDay;
    } else {
        // A file without a start date begins on the first of the current month: opened on the 17th
        // of May, it starts on the 1st of May.
        const LOANDATE today = Today();
        offer.ucStartMonth = today.ucMonth;
        offer.usStartYear = today.usYear;
        offer.ucStartDay = 1;
    }
    *poffer = std::move(offer);
    return true;
}

// Closing the window deletes it (WA_DeleteOnClose), which sets the QPointer to null, so the next
// call makes a new window without the files added before. While it is open, the same window is
// shown again.
CompareWindow* CompareWindow::ShowFor(const ScheduleView& view, APPDATA*) {
    QPointer<CompareWindow>& p = OpenWindow();
    const bool fNew = !p;
    if (fNew) {
        p = new CompareWindow(view, view.Window());
    }
    ShowBesideWindow(p, view.Window(), fNew);
    return p;
}

CompareWindow::CompareWindow(const ScheduleView& view, QWidget* pwMain)
    : QWidget(pwMain, Qt::Window), m_view(view), m_fLoan(false), m_current(), m_aFiles(), m_cmp(),
      m_refi(), m_fRefi(false), m_fHorizonSet(false), m_fAtSet(false), m_fShowing(false),
      m_pLoan(new QLabel(this)), m_pTable(new QTableWidget(cCompareLines, 1, this)),
      m_pAdd(new QPushButton(tr("&Add..."), this)), m_pRemove(new QPushButton(tr("&Remove"), this)),
      m_pUse(new QPushButton(tr("&Use in Main Window"), this)), m_pHorizon(new QSpinBox(this)),
      m_pAt(new QSpinBox(this)), m_pBy(new QComboBox(this)), m_apRefiLabel(), m_apRefiValue() {
    setWindowTitle(tr("Compare Offers"));
    setAttribute(Qt::WA_DeleteOnClose);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    m_pLoan->setWordWrap(true);

    /* The offers side by side: a column each, a figure a line, read by a screen reader with
     * the offer's name and the figure's. */
    m_pTable->setAccessibleName(tr("Offers"));
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectColumns);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // The bars can stay off because FitTable makes the table large enough for all its cells.
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList astrLines;
    for (int i = 0; i < cCompareLines; ++i) {
        astrLines << CompareLineName(i);
    }
    m_pTable->setVerticalHeaderLabels(astrLines);

    // The range is set before valueChanged is connected: raising the box from 0 to 1 emits the
    // signal, which would otherwise count as a horizon set by the user.
    m_pHorizon->setRange(1, cMaxPayments);
    m_pHorizon->setAccessibleName(tr("Horizon in payments"));
    m_pHorizon->setKeyboardTracking(true);
    auto* pHorizonLabel = new QLabel(tr("&Horizon (payments):"), this);
    pHorizonLabel->setBuddy(m_pHorizon);

    connect(m_pAdd, &QPushButton::clicked, this, &CompareWindow::AddFiles);
    connect(m_pRemove, &QPushButton::clicked, this,
            [this] { RemoveOffer(m_pTable->currentColumn()); });
    // Column 0 is the computed loan, which can be neither removed nor loaded, and the column is -1
    // when no cell is current; both leave the buttons disabled.
    connect(m_pTable, &QTableWidget::currentCellChanged, this, [this](int, int iCol) {
        m_pRemove->setEnabled(iCol >= 1);
        m_pUse->setEnabled(iCol >= 1);
    });
    connect(m_pUse, &QPushButton::clicked, this, [this] { UseOffer(m_pTable->currentColumn()); });
    connect(m_pHorizon, &QSpinBox::valueChanged, this, [this] {
        // ShowOffers writes the default horizon into this box. Without the test that would mark it
        // as the user's own and call Recompute from within itself.
        if (!m_fShowing) {
            m_fHorizonSet = true;
            Recompute();
        }
    });
    auto* pOfferButtons = new QHBoxLayout;
    pOfferButtons->addWidget(m_pAdd);
    pOfferButtons->addWidget(m_pRemove);
    pOfferButtons->addWidget(m_pUse);
    pOfferButtons->addStretch(1);
    pOfferButtons->addWidget(pHorizonLabel);
    pOfferButtons->addWidget(m_pHorizon);

    /* The refinance of the computed loan by an added offer. */
    auto* pRefi = new QGroupBox(tr("Refinance"), this);
    // 0 is allowed here, unlike for the horizon: the loan is then refinanced before its first
    // payment.
    m_pAt->setRange(0, cMaxPayments);
    m_pAt->setAccessibleName(tr("Refinance after payment"));
    m_pBy->setAccessibleName(tr("Refinance by"));
    m_pBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_pAt, &QSpinBox::valueChanged, this, [this] {
        if (!m_fShowing) {
            m_fAtSet = true;
            Recompute();
        }
    });
    connect(m_pBy, &QComboBox::currentIndexChanged, this, [this] {
        // Refilling the box in ShowRefinance changes its index too; only a change made by the user
        // may start a new computation.
        if (!m_fShowing) {
            Recompute();
        }
    });
    auto* pAtLabel = new QLabel(tr("After &payment:"), pRefi);
    pAtLabel->setBuddy(m_pAt);
    auto* pByLabel = new QLabel(tr("Refinanced &by:"), pRefi);
    pByLabel->setBuddy(m_pBy);
    auto* pGrid = new QGridLayout(pRefi);
    pGrid->setHorizontalSpacing(2 * fontMetrics().averageCharWidth());
    pGrid->addWidget(pAtLabel, 0, 0);
    pGrid->addWidget(m_pAt, 0, 1, Qt::AlignLeft);
    pGrid->addWidget(pByLabel, 1, 0);
    pGrid->addWidget(m_pBy, 1, 1, Qt::AlignLeft);
    for (int i = 0; i < cRefinanceLines; ++i) {
        auto* pLabel = new QLabel(RefinanceLineName(i), pRefi);
        auto* pValue = new QLabel(pRefi);
        pValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
        /* Read as "Monthly saving, 125.00": the value is what the name describes. */
        pValue->setAccessibleName(pLabel->text());
        m_apRefiLabel[static_cast<size_t>(i)] = pLabel;
        m_apRefiValue[static_cast<size_t>(i)] = pValue;
        // Rows 0 and 1 of the grid hold the two inputs, so the figures begin at row 2.
        pGrid->addWidget(pLabel, i + 2, 0);
        pGrid->addWidget(pValue, i + 2, 1);
    }
    pGrid->setColumnStretch(1, 1);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pLoan);
    pLayout->addWidget(m_pTable);
    pLayout->addLayout(pOfferButtons);
    pLayout->addWidget(pRefi);
    pLayout->addStretch(1);

    // Later Computes arrive through the callback; the call below it shows a loan that was computed
    // before the window opened. The window is not visible yet, so KeepOnScreen does nothing on
    // this first pass.
    m_view.FollowComputes(this, [this] { Update(); });
    Update();
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

// Takes over the loan of the last Compute. The added files and a horizon set by the user outlast
// it; only the refinance payment goes back to its default. Without a loan m_current keeps its old
// value, which is not read while m_fLoan is false.
void CompareWindow::Update() {
    PLANLOAN loan = {};
    LOANCOSTS costs;
    double dBase = 0.0;
    // The costs are asked for only when there is a loan, and both must be there before anything is
    // compared.
    m_fLoan = m_view.ComputedLoan(&loan) && m_view.ComputedCosts(&costs, &dBase);
    if (m_fLoan) {
        m_current = OfferOfComputedLoan(loan, costs, dBase);
    }
    /* A new loan: its own default payment K, until the user sets it again. */
    m_fAtSet = false;
    Recompute();
}

// Every change of the loan, the files or the inputs comes through here. The figures are computed
// first and shown after, since both Show functions read m_cmp, m_refi and m_fRefi. Without a
// computed loan the list stays empty, even if files were added, because they have nothing to be
// compared with.
void CompareWindow::Recompute() {
    std::vector<OFFER> aOffers;
    if (m_fLoan) {
        aOffers.push_back(m_current);
        aOffers.insert(aOffers.end(), m_aFiles.begin(), m_aFiles.end());
    }
    // A horizon of 0 stands for one the user has not set; the horizon used comes back in
    // m_cmp.ulHorizon, and ShowOffers puts it in the box.
    m_cmp = CompareOffers(aOffers.data(), aOffers.size(),
                          m_fHorizonSet ? static_cast<uint32_t>(m_pHorizon->value()) : 0);
    m_fRefi = m_fLoan && !m_aFiles.empty();
    if (m_fRefi) {
        // The box is refilled only later, in ShowRefinance, so its index can be out of step here.
        // It is -1 when the first file has just been added and becomes 0; with the last of three
        // files selected and one removed, index 2 becomes 1. ShowRefinance clamps alike, so the
        // box names the offer computed.
        const int iBy = std::clamp(m_pBy->currentIndex(), 0, static_cast<int>(m_aFiles.size()) - 1);
        uint32_t ulAt = static_cast<uint32_t>(m_pAt->value());
        // Until the user picks a payment, the default is the number of payments due by today. It
        // needs the row count of the computed loan, so when that offer failed the box's value
        // stands.
        if (!m_fAtSet && m_cmp.aOffers[0].outcome == OfferOutcome::ok) {
            ulAt = OfferPaymentsDueBy(m_current, m_cmp.aOffers[0].ulRows, Today());
        }
        m_refi = ComputeRefinance(m_current, ulAt, m_aFiles[static_cast<size_t>(iBy)]);
    }
    m_fShowing = true;
    ShowOffers();
    ShowRefinance();
    m_fShowing = false;
    // Comes last, because only now do the table's new columns give the window its final minimum
    // width.
    KeepOnScreen();
}

/* An offer added makes the window wider: where it would now reach past the screen's edge, it
 * moves back onto the screen, as it was placed. */
void CompareWindow::KeepOnScreen() {
    // Before it is shown, the window has no settled place on a screen to correct.
    if (!isVisible() || screen() == nullptr) {
        return;
    }
    // Applies the new minimum size at once; otherwise the frame measured below would still have
    // the old width.
    layout()->activate();
    const QRect rcAvail = screen()->availableGeometry();
    const QRect rcFrame = frameGeometry();
    // right() is the last pixel inside, hence the + 1. With a screen from 0 to 1919, a frame 800
    // wide at 1300 moves to 1920 - 800 = 1120. One 2000 wide would get -80, and the outer max
    // holds it at 0, so the left edge stays in view.
    const int x =
        std::max(rcAvail.left(), std::min(rcFrame.left(), rcAvail.right() + 1 - rcFrame.width()));
    const int y =
        std::max(rcAvail.top(), std::min(rcFrame.top(), rcAvail.bottom() + 1 - rcFrame.height()));
    if (x != rcFrame.left() || y != rcFrame.top()) {
        move(x, y);
    }
}

void CompareWindow::ShowOffers() {
    const NUMBERFORMAT nf = ShownNumberFormat();
    m_pLoan->setText(m_fLoan ? tr("The computed loan beside up to three loan files (Add...).")
                             : tr("Compute a loan to compare offers with it."));
    const int cOffers = static_cast<int>(m_cmp.aOffers.size());
    // One column remains even with no offer; it is titled "Computed loan" and filled with dashes.
    m_pTable->setColumnCount(std::max(cOffers, 1));
    QStringList astrNames;
    for (int iCol = 0; iCol < m_pTable->columnCount(); ++iCol) {
        const bool fOffer = iCol < cOffers;
        const OFFERFIGURES* pf = fOffer ? &m_cmp.aOffers[static_cast<size_t>(iCol)] : nullptr;
        astrNames << (fOffer ? QString::fromStdString(pf->strName) : tr("Computed loan"));
        const bool fOk = pf != nullptr && pf->outcome == OfferOutcome::ok;
        for (int iLine = 0; iLine < cCompareLines; ++iLine) {
            QString str;
            if (!fOk) {
                // An offer that failed says so once, on its first line; its other lines, and the
                // column shown without a loan, get a dash.
                str = iLine == 0 && pf != nullptr ? tr("not computed") : QStringLiteral("\u2014");
            } else {
                const auto money = [&nf](int64_t ll) { return LoanCostCentsText(ll, nf); };
                switch (iLine) {
                case coPrincipal:
                    str = money(pf->llPrincipal);
                    break;
                case coRate:
                    str = LoanCostPercentText(pf->dApr, nf);
                    break;
                case coPointsAndFees:
                    str = money(pf->llPointsAndFees);
                    break;
                case coClosingCosts:
                    str = money(pf->llClosingCosts);
                    break;
                case coPayment:
                    str = money(pf->llPayment);
                    break;
                case coFirstTotal:
                    str = money(pf->llFirstTotal);
                    break;
                case coDisclosedApr:
                    str = LoanCostPercentText(pf->dDisclosedApr, nf);
                    break;
                case coAprc:
                    str = LoanCostPercentText(pf->dAprc, nf);
                    break;
                case coInFiveYears:
                    str = money(pf->llInFiveYears);
                    break;
                case coCostToHorizon:
                    str = money(pf->llCostToHorizon);
                    break;
                default:
                    // The other offers are measured against the computed loan, so its own column
                    // has no payment from which it is cheaper.
                    str = iCol == 0 ? QStringLiteral("\u2014")
                          : pf->ulCheaperFrom == OFFER_NO_MONTH
                              ? tr("never")
                              : QString::number(pf->ulCheaperFrom);
                    break;
                }
            }
            // Items are made once per cell and then only given new text. Reducing the column count
            // deletes the items of the dropped columns, so a column added again starts with none.
            QTableWidgetItem* pItem = m_pTable->item(iLine, iCol);
            if (pItem == nullptr) {
                pItem = new QTableWidgetItem;
                pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                pItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_pTable->setItem(iLine, iCol, pItem);
            }
            pItem->setText(str);
        }
    }
    m_pTable->setHorizontalHeaderLabels(astrNames);
    // The title names the horizon in use, so it changes with each computation. It must be set
    // before FitTable, which measures it.
    m_pTable->verticalHeaderItem(coCostToHorizon)
        ->setText(tr("Total cost to payment %1").arg(m_cmp.ulHorizon));
    // Shows the default horizon until the user sets one. A horizon of 0 is left out because the
    // box starts at 1.
    if (!m_fHorizonSet && m_cmp.ulHorizon > 0) {
        m_pHorizon->setValue(static_cast<int>(m_cmp.ulHorizon));
    }
    // cOffers includes the computed loan, as the limit tested in AddFile does.
    m_pAdd->setEnabled(m_fLoan && cOffers < OFFER_MAX);
    // Set again here because a removed offer can change the current column while the table is
    // being filled.
    m_pRemove->setEnabled(m_pTable->currentColumn() >= 1);
    m_pUse->setEnabled(m_pTable->currentColumn() >= 1);
    FitTable();
}

// Expects m_fRefi and m_refi as Recompute left them, and m_fShowing set, since it changes both
// input boxes.
void CompareWindow::ShowRefinance() {
    const NUMBERFORMAT nf = ShownNumberFormat();
    /* The combo box lists the added offers by name. */
    QStringList astrBy;
    for (const OFFER& offer : m_aFiles) {
        astrBy << QString::fromStdString(offer.strName);
    }
    QStringList astrShown;
    for (int i = 0; i < m_pBy->count(); ++i) {
        astrShown << m_pBy->itemText(i);
    }
    // The box is rebuilt only when the names differ, so an ordinary recompute leaves it and its
    // selection alone.
    if (astrShown != astrBy) {
        // Read before clear, which resets the index to -1. Clamping brings it back within the new
        // list, or to the first offer when nothing was selected.
        const int iBy = m_pBy->currentIndex();
        m_pBy->clear();
        m_pBy->addItems(astrBy);
        if (!astrBy.isEmpty()) {
            m_pBy->setCurrentIndex(std::clamp(iBy, 0, static_cast<int>(astrBy.size()) - 1));
        }
    }
    m_pBy->setEnabled(m_fRefi);
    m_pAt->setEnabled(m_fLoan);
    // The default payment goes into the box only while the user has not chosen one, so a number
    // being typed is not overwritten.
    if (m_fRefi && !m_fAtSet) {
        m_pAt->setValue(static_cast<int>(m_refi.ulAt));
    }
    const bool fOk = m_fRefi && m_refi.outcome == RefinanceOutcome::ok;
    for (int i = 0; i < cRefinanceLines; ++i) {
        QString str = QStringLiteral("\u2014");
        if (fOk) {
            switch (i) {
            case rfBalance:
                str = LoanCostCentsText(m_refi.llBalance, nf);
                break;
            case rfMonthlySaving:
                str = LoanCostCentsText(m_refi.llMonthlySaving, nf);
                break;
            case rfBreakEvenSimple:
                str = MonthsText(m_refi.ulBreakEvenSimple);
                break;
            case rfBreakEvenFull:
                str = MonthsText(m_refi.ulBreakEvenFull);
                break;
            case rfInterestLeftOld:
                str = LoanCostCentsText(m_refi.llInterestLeftOld, nf);
                break;
            default:
                str = LoanCostCentsText(m_refi.llInterestLeftNew, nf);
                break;
            }
        } else if (i == 0 && m_fRefi) {
            str = m_refi.outcome == RefinanceOutcome::nothingOwed ? tr("nothing owed")
                                                                  : tr("not computed");
        }
        QLabel* pValue = m_apRefiValue[static_cast<size_t>(i)];
        pValue->setText(str);
        // The accessible name holds the line's title and stays fixed, so the value has to be
        // renewed as the description.
        pValue->setAccessibleDescription(str);
    }
}

/* The table whole, with no scroll bar: each column as wide as its title and its widest text
 * with two average characters of air, measured in the window's font, so that the window's
 * minimum holds it at any font size. */
void CompareWindow::FitTable() {
    // Gives the table its final style and font before they are measured; widths taken earlier
    // could be wrong.
    m_pTable->ensurePolished();
    QHeaderView* pTop = m_pTable->horizontalHeader();
    QHeaderView* pSide = m_pTable->verticalHeader();
    const QFontMetrics fm = m_pTable->fontMetrics();
    const int cxAir = 2 * fm.averageCharWidth();
    int cx = 2 * m_pTable->frameWidth();
    int cxSide = 0;
    for (int iLine = 0; iLine < m_pTable->rowCount(); ++iLine) {
        cxSide = std::max(cxSide, pSide->fontMetrics().horizontalAdvance(
                                      m_pTable->verticalHeaderItem(iLine)->text()) +
                                      cxAir);
    }
    /* The table gives its side header the larger of its minimum and its own measure. */
    pSide->setMinimumWidth(cxSide);
    cx += std::max(cxSide, pSide->sizeHint().width());
    for (int iCol = 0; iCol < m_pTable->columnCount(); ++iCol) {
        int cxColumn = pTop->sectionSizeHint(iCol);
        for (int iLine = 0; iLine < m_pTable->rowCount(); ++iLine) {
            const QTableWidgetItem* pItem = m_pTable->item(iLine, iCol);
            if (pItem != nullptr) {
                // With an average character of 7 pixels the air is 14, so a text 80 wide asks for
                // 94; the column takes the largest such width or its title's, if that is wider.
                cxColumn = std::max(cxColumn, fm.horizontalAdvance(pItem->text()) + cxAir);
            }
        }
        m_pTable->setColumnWidth(iCol, cxColumn);
        cx += cxColumn;
    }
    // The rows must have their final heights before they are added up below.
    m_pTable->resizeRowsToContents();
    int cy = 2 * m_pTable->frameWidth() + pTop->sizeHint().height();
    for (int iLine = 0; iLine < m_pTable->rowCount(); ++iLine) {
        cy += m_pTable->rowHeight(iLine);
    }
    // The width is only a minimum, so the table can grow with the window, while the height is
    // fixed to exactly its rows and title.
    m_pTable->setMinimumWidth(cx);
    m_pTable->setFixedHeight(cy);
}

void CompareWindow::AddFiles() {
    const QStringList astrPaths = QFileDialog::getOpenFileNames(
        this, tr("Add Loan Files"), QString(), tr("Loan files (*.tamrix)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    for (const QString& path : astrPaths) {
        // The first refused file ends the loop, so the user sees one message instead of one per
        // file. Files added before it stay, and a cancelled dialog gives an empty list.
        if (!AddFile(path)) {
            break;
        }
    }
}

// Each refusal only sets strError and falls through to the one warning at the end; success returns
// early, after the window has been recomputed.
bool CompareWindow::AddFile(const QString& path) {
    QString strError;
    if (!m_fLoan) {
        strError = tr("Compute a loan to compare offers with it.");
    } else if (m_aFiles.size() + 1 >= OFFER_MAX) {
        strError = tr("At most %1 offers are compared: remove one first.").arg(OFFER_MAX);
    } else {
        LOANFILE loan;
        std::string strReader;
        OFFER offer;
        if (!ReadLoanFile(QFile::encodeName(path).constData(), &loan, &strReader)) {
            strError = QString::fromStdString(strReader);
        } else if (OfferOfLoanFile(loan, QFileInfo(path).fileName().toStdString(), &offer,
                                   &strError)) {
            // Both vectors grow together: one holds the offer to compare, the other the file's
            // loan for UseOffer. The loan is moved only after the offer has been built from it.
            m_aFiles.push_back(std::move(offer));
            m_aFileLoans.push_back(std::move(loan));
            Recompute();
            return true;
        }
    }
    QMessageBox::warning(this, windowTitle(), strError);
    return false;
}

// iOffer is a table column, so file offers start at 1. The computed loan (0) and no current column
// (-1) are ignored.
void CompareWindow::RemoveOffer(int iOffer) {
    if (iOffer < 1 || iOffer > static_cast<int>(m_aFiles.size())) {
        return;
    }
    m_aFiles.erase(m_aFiles.begin() + (iOffer - 1));
    // The same index goes from both vectors; otherwise UseOffer would load a different loan from
    // the one its column shows.
    m_aFileLoans.erase(m_aFileLoans.begin() + (iOffer - 1));
    Recompute();
}

// Loads the loan of a file's column into the main window and returns what LoadLoan reports, or
// false for a column that is no file's. The file stays in the list.
bool CompareWindow::UseOffer(int iOffer) {
    if (iOffer < 1 || iOffer > static_cast<int>(m_aFileLoans.size())) {
        return false;
    }
    /* A copy: the Compute that follows comes back here before the call returns. */
    const LOANFILE loan = m_aFileLoans[static_cast<size_t>(iOffer - 1)];
    return m_view.LoadLoan(loan);
}

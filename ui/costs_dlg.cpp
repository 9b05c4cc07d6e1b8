/* costs_dlg.cpp: the Costs dialog, and Compute's refusals of costs in the user's language. */
#include "ui/costs_dlg.h"

#include "calc/locale_number.h"
#include "ui/costs_refusal.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <string>

namespace {

/* A field holds what the main window's fields hold: 31 characters. */
constexpr int kcchField = 31;

/* The kinds of the two choices, in the order the lists offer them. */
enum { kMiAMonth, kMiPercentAYear };
// ReadCosts compares the combo box's currentIndex with these values, so they must keep the order
// in which the constructor adds the items; as with the insurance kinds, moving one item alone
// would make an amount read as a percent.
enum { kTaxAYear, kTaxPercentOfPrice };

/* The ends of mortgage insurance, in the order the list offers them. */
const struct {
    // Stored as the list item's data, so ReadCosts gets the chosen end from the item itself and
    // not from its position in this table.
    LoanMiEnd end;
    const char* pszName;
} kaMiEnds[] = {
    {LoanMiEnd::automatic, QT_TRANSLATE_NOOP("CostsDialog", "Automatic")},
    {LoanMiEnd::at78, QT_TRANSLATE_NOOP("CostsDialog", "At 78 % of the price")},
    {LoanMiEnd::at80, QT_TRANSLATE_NOOP("CostsDialog", "At 80 % of the price")},
    {LoanMiEnd::midpoint, QT_TRANSLATE_NOOP("CostsDialog", "At the midpoint")},
    {LoanMiEnd::never, QT_TRANSLATE_NOOP("CostsDialog", "Never")},
};

// The context is named by hand because the free functions here have no tr() of their own; it must
// match the one given to QT_TRANSLATE_NOOP, or the lookup fails and the source text is shown.
QString TrCosts(const char* psz) {
    return QCoreApplication::translate("CostsDialog", psz);
}

/* The shortest text that reads back to d, as nf writes it, never grouped. */
std::string ExactText(double d, const NUMBERFORMAT& nf) {
    char sz[32];
    // to_chars writes no terminator, so one byte is held back for it. The shortest form of a
    // double takes at most 24 characters, which leaves the 32-byte buffer with room to spare.
    const std::to_chars_result r = std::to_chars(sz, sz + sizeof sz - 1, d);
    *r.ptr = '\0';
    return LocaleNumberText(sz, nf, false);
}

/* An amount as the window shows amounts (grouped, two decimals) when that text fits the field
 * and reads back to the very amount; otherwise the shortest text that does. Empty for 0. */
QString AmountText(double d, const NUMBERFORMAT& nf) {
    if (d == 0.0) {
        return QString();
    }
    std::string str = FormatLocaleAmount(d, nf, true);
    double dBack = 0.0;
    // The length is taken from the QString because the field's limit counts characters, while a
    // group separator may take several bytes in UTF-8. The comparison with d is exact on purpose:
    // two decimals cannot hold 0.125, so that amount falls through to its shortest text, and
    // pressing OK on an unedited dialog leaves the cost as it was.
    if (QString::fromStdString(str).size() > kcchField ||
        !ReadLocaleNumber(str.c_str(), nf, true, &dBack) || dBack != d) {
        str = ExactText(d, nf);
    }
    return QString::fromStdString(str);
}

/* A percent as typed: the shortest text that reads back to it. Empty for 0. */
QString PercentText(double d, const NUMBERFORMAT& nf) {
    return d == 0.0 ? QString() : QString::fromStdString(ExactText(d, nf));
}

/* The same value refused: what its field takes, for the message that names it. */
QString TakesText(LoanCostField field) {
    // A text that does not read as a number never reaches CheckLoanCosts, so there is no check
    // result to take a message from. The message for a negative value of the same field is
    // borrowed instead.
    const char* psz = LoanCostsFaultMessage({LoanCostsFault::negative, field});
    return psz ? QCoreApplication::translate("LoanCosts", psz) : QString();
}

} // namespace

std::string LoanCostsRefusalText(const LOANCOSTSCHECK& check) {
    // Null means that check holds no fault, and it has to be caught before the translation.
    const char* psz = LoanCostsFaultMessage(check);
    return psz ? QCoreApplication::translate("LoanCosts", psz).toStdString() : std::string();
}

std::string CostsPrincipalTargetText(const LOANCOSTS& costs) {
    // The down payment is tested first, so with both a down payment and a premium the user hears
    // of the down payment. Everything else gets the premium's text, so call this only when one of
    // the two stands in the way.
    return (costs.fDown
                ? TrCosts(QT_TRANSLATE_NOOP(
                      "CostsDialog",
                      "The principal cannot be computed beside a down payment: it is "
                      "the price less the down payment. Compute another quantity, or "
                      "clear the down payment in Costs."))
                : TrCosts(QT_TRANSLATE_NOOP(
                      "CostsDialog", "The principal cannot be computed beside an up-front premium, "
                                     "which is a percent of it. Compute another quantity, or clear "
                                     "the premium in Costs.")))
        .toStdString();
}

// Creates the controls filled from costs, then sorts them into three groups, adds the buttons and
// lays everything out. The controls are created in the order they are shown, which is also the
// order Tab visits them by default.
CostsDialog::CostsDialog(const LOANCOSTS& costs, QWidget* pParent, const NUMBERFORMAT& nf,
                         bool fLoanCost)
    : QDialog(pParent), m_nf(nf) {
    setWindowTitle(tr("Costs"));
    setAccessibleName(tr("Costs"));

    const QString strNoAmount = QString::fromStdString(FormatLocaleAmount(0, m_nf, false));
    auto NewField = [&](const QString& strText, bool fAmount) {
        auto* pEdit = new QLineEdit(strText, this);
        // setMaxLength cuts a longer text that is already in the field, which would silently
        // change the cost. That is why AmountText checks the length before it settles on the
        // grouped form.
        pEdit->setMaxLength(kcchField);
        pEdit->setPlaceholderText(fAmount ? strNoAmount : QStringLiteral("0"));
        return pEdit;
    };
    m_pPrice = NewField(AmountText(costs.dPrice, m_nf), true);
    /* No down payment is an empty field; a down payment of nothing shows its 0. */
    m_pDown = NewField(!costs.fDown         ? QString()
                       : costs.dDown == 0.0 ? strNoAmount
                                            : AmountText(costs.dDown, m_nf),
                       true);
    // Replaces the zero placeholder from NewField, since an empty field here means no down payment
    // and not one of zero. ReadCosts derives fDown from whether the field is empty, so a stored
    // zero must appear as real text to survive a round trip.
    m_pDown->setPlaceholderText(tr("none"));
    m_pPoints = NewField(PercentText(costs.dPoints, m_nf), false);
    m_pLenderFees = NewField(AmountText(costs.dLenderFees, m_nf), true);
    m_pOtherCosts = NewField(AmountText(costs.dOtherCosts, m_nf), true);
    m_pPrepaid = NewField(AmountText(costs.dPrepaidInterest, m_nf), true);

    // One field serves both the monthly amount and the yearly percent. A rate other than 0 wins,
    // and a monthly amount beside it would not be shown; with both at 0 the field is empty and the
    // kind is an amount a month.
    const bool fMiRate = costs.dMiRate != 0.0;
    m_pMi = NewField(
        fMiRate ? PercentText(costs.dMiRate, m_nf) : AmountText(costs.dMiMonthly, m_nf), !fMiRate);
    m_pMiKind = new QComboBox(this);
    m_pMiKind->addItem(tr("An amount a month"));
    m_pMiKind->addItem(tr("A percent of the loan a year"));
    // Chosen before the signal is connected, so the handler does not run for it; NewField has
    // already given the field the placeholder for this kind.
    m_pMiKind->setCurrentIndex(fMiRate ? kMiPercentAYear : kMiAMonth);
    /* An amount's field shows an empty amount's form, a percent's an empty percent's. */
    connect(m_pMiKind, &QComboBox::currentIndexChanged, this, [this, strNoAmount](int index) {
        // Only the placeholder follows the choice. A typed text stays and is read as the new kind,
        // so 50 a month turns into 50 percent a year. strNoAmount is captured by value because
        // this runs long after the constructor's local is gone.
        m_pMi->setPlaceholderText(index == kMiAMonth ? strNoAmount : QStringLiteral("0"));
    });
    m_pMiEnd = new QComboBox(this);
    for (const auto& e : kaMiEnds) {
        m_pMiEnd->addItem(TrCosts(e.pszName), static_cast<int>(e.end));
        if (e.end == costs.miEnd) {
            // count() - 1 is the item just added. When no entry matches costs.miEnd, the first
            // one, Automatic, stays selected.
            m_pMiEnd->setCurrentIndex(m_pMiEnd->count() - 1);
        }
    }
    m_pMiEnd->setToolTip(tr("Automatic: at 78 % of the price when the price is given, at the "
                            "midpoint of the loan otherwise"));
    m_pMiUpfront = NewField(PercentText(costs.dMiUpfront, m_nf), false);

    // The same rule as for mortgage insurance: a tax rate other than 0 decides for the percent,
    // otherwise the yearly amount is shown.
    const bool fTaxRate = costs.dTaxRate != 0.0;
    m_pTax = NewField(fTaxRate ? PercentText(costs.dTaxRate, m_nf) : AmountText(costs.dTax, m_nf),
                      !fTaxRate);
    m_pTaxKind = new QComboBox(this);
    m_pTaxKind->addItem(tr("An amount a year"));
    m_pTaxKind->addItem(tr("A percent of the price a year"));
    m_pTaxKind->setCurrentIndex(fTaxRate ? kTaxPercentOfPrice : kTaxAYear);
    connect(m_pTaxKind, &QComboBox::currentIndexChanged, this, [this, strNoAmount](int index) {
        m_pTax->setPlaceholderText(index == kTaxAYear ? strNoAmount : QStringLiteral("0"));
    });
    m_pInsurance = NewField(AmountText(costs.dInsurance, m_nf), true);
    m_pHoa = NewField(AmountText(costs.dHoa, m_nf), true);

    /* Each control is named for screen readers by its label, without the mnemonic's mark
     * and the colon, and reached through the label's mnemonic. */
    auto NewGroup = [&](const QString& strTitle,
                        std::initializer_list<std::pair<QString, QWidget*>> rows) {
        auto* pGroup = new QGroupBox(strTitle, this);
        auto* pForm = new QFormLayout(pGroup);
        pForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (const auto& row : rows) {
            auto* pLabel = new QLabel(row.first, pGroup);
            pLabel->setBuddy(row.second);
            QString strName = row.first;
            // For example, "Poi&nts (%):" is announced as "Points (%)". The colon is tested for,
            // since a translated label may end without one.
            strName.remove(QLatin1Char('&'));
            if (strName.endsWith(QLatin1Char(':'))) {
                strName.chop(1);
            }
            row.second->setAccessibleName(strName.trimmed());
            pForm->addRow(pLabel, row.second);
        }
        return pGroup;
    };
    // The letters marked with & differ across all three groups and the buttons. Keep them so when
    // adding a row: a letter used twice becomes ambiguous and no longer leads straight to one
    // control.
    QGroupBox* pClosing = NewGroup(tr("At closing"), {
                                                         {tr("&Price:"), m_pPrice},
                                                         {tr("&Down payment:"), m_pDown},
                                                         {tr("Poi&nts (%):"), m_pPoints},
                                                         {tr("&Lender's fees:"), m_pLenderFees},
                                                         {tr("Ot&her costs:"), m_pOtherCosts},
                                                         {tr("Prepaid &interest:"), m_pPrepaid},
                                                     });
    QGroupBox* pMi =
        NewGroup(tr("Mortgage insurance"), {
                                               {tr("&Mortgage insurance:"), m_pMi},
                                               {tr("Cha&rged as:"), m_pMiKind},
                                               {tr("&Ends:"), m_pMiEnd},
                                               {tr("&Up-front premium (%):"), m_pMiUpfront},
                                           });
    QGroupBox* pEscrow =
        NewGroup(tr("With each payment"), {
                                              {tr("Property &tax:"), m_pTax},
                                              {tr("Ta&x charged as:"), m_pTaxKind},
                                              {tr("Homeowner's insurance a &year:"), m_pInsurance},
                                              {tr("&Association dues a month:"), m_pHoa},
                                          });
    /* The mortgage insurance's kind and the tax's are one choice each: the second list's name
     * says whose it is. */
    m_pMiKind->setAccessibleName(tr("Mortgage insurance charged as"));
    // These names have to be set after NewGroup, which has already named the controls by their
    // labels; by itself "Ends" would not tell what ends.
    m_pMiEnd->setAccessibleName(tr("Mortgage insurance ends"));
    m_pTaxKind->setAccessibleName(tr("Property tax charged as"));

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* pOk = pButtons->button(QDialogButtonBox::Ok);
    QPushButton* pCancel = pButtons->button(QDialogButtonBox::Cancel);
    pOk->setText(tr("&OK"));
    pCancel->setText(tr("&Cancel"));
    pOk->setAccessibleName(tr("OK"));
    pCancel->setAccessibleName(tr("Cancel"));
    pOk->setDefault(true);
    if (fLoanCost) {
        // A button with ActionRole does not make the button box emit accepted, so its own handler
        // below has to check the costs and close the dialog.
        m_pLoanCost = pButtons->addButton(tr("Loan Co&st..."), QDialogButtonBox::ActionRole);
        m_pLoanCost->setAccessibleName(tr("Loan Cost..."));
        m_pLoanCost->setObjectName(QStringLiteral("LoanCostButton"));
        // An auto-default button becomes the default while it has the focus; switching that off
        // leaves Enter to OK.
        m_pLoanCost->setAutoDefault(false);
        connect(m_pLoanCost, &QPushButton::clicked, this, [this] {
            // Taken back below when the costs are refused. Otherwise a later plain OK would still
            // report that the Loan Cost window was asked for.
            m_fLoanCostAsked = true;
            LOANCOSTS read;
            // The values read here only decide whether the dialog may close; Edit reads them again
            // after exec. QDialog::accept is called directly because the override would run the
            // same check a second time.
            if (ReadCosts(&read)) {
                QDialog::accept();
            } else {
                m_fLoanCostAsked = false;
            }
        });
    }
    connect(pButtons, &QDialogButtonBox::accepted, this, &CostsDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CostsDialog::reject);

    /* Two columns keep the dialog within a small screen at large fonts. */
    auto* pRight = new QVBoxLayout;
    pRight->addWidget(pMi);
    pRight->addWidget(pEscrow);
    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(pClosing);
    pLeft->addStretch(1);
    auto* pColumns = new QHBoxLayout;
    pColumns->addLayout(pLeft);
    pColumns->addLayout(pRight);
    auto* pLayout = new QVBoxLayout(this);
    // The user can enlarge the dialog but not shrink it below the layout's minimum, where controls
    // would be cut off.
    pLayout->setSizeConstraint(QLayout::SetMinimumSize);
    pLayout->addLayout(pColumns);
    pLayout->addWidget(pButtons);
}

// The focus moves only after the modal message box is dismissed. A combo box, such as the one for
// the end of mortgage insurance, takes the focus but has no text to select.
void CostsDialog::Refuse(QWidget* pw, const QString& strText) {
    QMessageBox::warning(this, tr("Costs"), strText);
    pw->setFocus();
    if (auto* pEdit = qobject_cast<QLineEdit*>(pw)) {
        pEdit->selectAll();
    }
}

// An empty or blank field succeeds with 0, so the result alone cannot tell an empty down payment
// from a typed 0; ReadCosts looks at the text for that. fAmount goes on to ReadLocaleNumber, as
// amounts may be grouped and percents may not.
bool CostsDialog::ReadField(QLineEdit* pEdit, bool fAmount, double* pd) {
    const QString str = pEdit->text().trimmed();
    if (str.isEmpty()) {
        *pd = 0.0;
        return true;
    }
    // Held in a variable so that the bytes behind constData() live as long as the call.
    const QByteArray ab = str.toUtf8();
    return ReadLocaleNumber(ab.constData(), m_nf, fAmount, pd);
}

// Maps a fault from CheckLoanCosts to the control to focus. Amount and rate share one field for
// the insurance and for the tax. The default takes the association dues and any field without a
// case, so a new LoanCostField needs its own case to get the right focus.
QWidget* CostsDialog::FieldOf(LoanCostField field) const {
    switch (field) {
    case LoanCostField::price:
        return m_pPrice;
    case LoanCostField::down:
        return m_pDown;
    case LoanCostField::points:
        return m_pPoints;
    case LoanCostField::lenderFees:
        return m_pLenderFees;
    case LoanCostField::otherCosts:
        return m_pOtherCosts;
    case LoanCostField::prepaidInterest:
        return m_pPrepaid;
    case LoanCostField::mi:
    case LoanCostField::miRate:
        return m_pMi;
    case LoanCostField::miEnd:
        return m_pMiEnd;
    case LoanCostField::miUpfront:
        return m_pMiUpfront;
    case LoanCostField::tax:
    case LoanCostField::taxRate:
        return m_pTax;
    case LoanCostField::insurance:
        return m_pInsurance;
    default:
        return m_pHoa;
    }
}

// Fills a local record and copies it to pcosts only at the end, so a refusal leaves the caller's
// costs untouched. Every field is read first, then CheckLoanCosts judges the costs as a whole; the
// first failure shows its message and ends the reading.
bool CostsDialog::ReadCosts(LOANCOSTS* pcosts) {
    LOANCOSTS costs;
    const bool fMiRate = m_pMiKind->currentIndex() == kMiPercentAYear;
    const bool fTaxRate = m_pTaxKind->currentIndex() == kTaxPercentOfPrice;
    double dMi = 0.0;
    double dTax = 0.0;
    // The order of the rows is the order in which unreadable fields are reported. The insurance
    // and tax values go through dMi and dTax because their kind decides which member gets them;
    // the other member of the pair keeps its initial value.
    const struct {
        QLineEdit* pEdit;
        LoanCostField field;
        bool fAmount;
        double* pd;
    } aFields[] = {
        {m_pPrice, LoanCostField::price, true, &costs.dPrice},
        {m_pDown, LoanCostField::down, true, &costs.dDown},
        {m_pPoints, LoanCostField::points, false, &costs.dPoints},
        {m_pLenderFees, LoanCostField::lenderFees, true, &costs.dLenderFees},
        {m_pOtherCosts, LoanCostField::otherCosts, true, &costs.dOtherCosts},
        {m_pPrepaid, LoanCostField::prepaidInterest, true, &costs.dPrepaidInterest},
        {m_pMi, fMiRate ? LoanCostField::miRate : LoanCostField::mi, !fMiRate, &dMi},
        {m_pMiUpfront, LoanCostField::miUpfront, false, &costs.dMiUpfront},
        {m_pTax, fTaxRate ? LoanCostField::taxRate : LoanCostField::tax, !fTaxRate, &dTax},
        {m_pInsurance, LoanCostField::insurance, true, &costs.dInsurance},
        {m_pHoa, LoanCostField::hoa, true, &costs.dHoa},
    };
    for (const auto& f : aFields) {
        if (!ReadField(f.pEdit, f.fAmount, f.pd)) {
            /* What the field takes, then how to type it: the C form keeps digits and one
             * decimal point; another desktop's names its own example. */
            const bool fCForm = LocaleNumberExample(m_nf, true) == "1580.17";
            const QString strHow =
                fCForm ? tr("Type it as digits with at most one decimal point, or leave it empty "
                            "for none.")
                       : tr("Type it as your desktop writes numbers, for example %1, or leave it "
                            "empty for none.")
                             .arg(QString::fromStdString(LocaleNumberExample(m_nf, f.fAmount)));
            Refuse(f.pEdit, TakesText(f.field) + QLatin1Char(' ') + strHow);
            return false;
        }
    }
    // A typed 0 gives fDown true with dDown 0, an empty field gives fDown false.
    costs.fDown = !m_pDown->text().trimmed().isEmpty();
    (fMiRate ? costs.dMiRate : costs.dMiMonthly) = dMi;
    (fTaxRate ? costs.dTaxRate : costs.dTax) = dTax;
    costs.miEnd = static_cast<LoanMiEnd>(m_pMiEnd->currentData().toInt());

    // Runs after fDown, the insurance and tax members and miEnd are set, as it sees only what
    // costs holds.
    const LOANCOSTSCHECK check = CheckLoanCosts(costs);
    if (check.fault != LoanCostsFault::none) {
        Refuse(FieldOf(check.field), QString::fromStdString(LoanCostsRefusalText(check)));
        return false;
    }
    *pcosts = costs;
    return true;
}

// Reached from OK. When ReadCosts refuses, the base class is not called and the dialog stays open
// with the faulty field in focus.
void CostsDialog::accept() {
    LOANCOSTS costs;
    if (ReadCosts(&costs)) {
        QDialog::accept();
    }
}

bool CostsDialog::Edit(APPDATA* pad, QWidget* pParent, const std::function<void()>& fnLoanCost) {
    CostsDialog dlg(pad->costs, pParent, pad->nf, static_cast<bool>(fnLoanCost));
    if (pParent != nullptr) {
        dlg.setFont(pParent->font());
    }
    if (dlg.exec() != QDialog::Accepted) {
        return false;
    }
    // The dialog is closed, but its controls live as long as dlg does and still hold the accepted
    // texts. Should the reading fail even so, pad->costs keeps its old value.
    LOANCOSTS costs;
    if (!dlg.ReadCosts(&costs)) {
        return false;
    }
    pad->costs = costs;
    // Called after pad->costs is replaced, so the hook finds the new costs there.
    if (dlg.LoanCostAsked() && fnLoanCost) {
        fnLoanCost();
    }
    return true;
}

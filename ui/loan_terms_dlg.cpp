/* loan_terms_dlg.cpp: the Loan Terms dialog and the words of the main window's line of terms. */
#include "ui/loan_terms_dlg.h"

#include "calc/build_schedule.h"
#include "calc/locale_number.h"
#include "calc/typed_number.h"
#include "output/shown_text.h"

#include <QCheckBox>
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
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

/* The names of kLoanFrequencies, in its order, and the compoundings in the order the list
 * offers them. */
const char* const kapszFrequencyName[] = {
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Monthly"),
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Semi-monthly"),
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Biweekly"),
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Weekly"),
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Quarterly"),
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Half-yearly"),
    QT_TRANSLATE_NOOP("LoanTermsDialog", "Yearly"),
};
// The constructor reads both arrays with one index. This catches a missing or surplus name but not
// a wrong order, so a change to either array has to be made in both at the same place.
static_assert(std::size(kapszFrequencyName) == std::size(kLoanFrequencies));

// The value travels as the list item's data and ReadTerms takes it from there, so rows may be
// moved without changing what is stored. The first row is special: the dialog selects it for a
// compounding it does not find.
const struct {
    uint16_t usCompounding;
    const char* pszName;
} kCompoundings[] = {
    {LOAN_COMPOUND_PAYMENT, QT_TRANSLATE_NOOP("LoanTermsDialog", "With every payment")},
    {LOAN_COMPOUND_ANNUAL, QT_TRANSLATE_NOOP("LoanTermsDialog", "Annually")},
    {LOAN_COMPOUND_SEMIANNUAL, QT_TRANSLATE_NOOP("LoanTermsDialog", "Semi-annually")},
    {LOAN_COMPOUND_QUARTERLY, QT_TRANSLATE_NOOP("LoanTermsDialog", "Quarterly")},
    {LOAN_COMPOUND_MONTHLY, QT_TRANSLATE_NOOP("LoanTermsDialog", "Monthly")},
    {LOAN_COMPOUND_DAILY, QT_TRANSLATE_NOOP("LoanTermsDialog", "Daily")},
    {LOAN_COMPOUND_CONTINUOUS, QT_TRANSLATE_NOOP("LoanTermsDialog", "Continuously")},
};

/* The largest interest-only count the dialog offers: the schedule's longest loan. */
constexpr int kMaxInterestOnly = 65535;

// The tables are only marked for translation and are translated here, when a text is needed, since
// a translator may be installed after static data is set up. The context must be the one given in
// the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and the English text appears.
QString Tr(const char* psz) {
    return QCoreApplication::translate("LoanTermsDialog", psz);
}

/* The phrases of the line of terms, each whole so that a translation can word it as its
 * language does: the payments, when they fall due, how interest is compounded. */
struct TERMSPHRASE {
    // The key LoanTermsSentence matches with LOANTERMS::usPaymentsPerYear.
    uint16_t usPerYear;
    const char* pszPayments;
    const char* pszAtEnd;
    const char* pszAtStart;
};

// Nothing ties this table to kLoanFrequencies: a frequency added there needs a row here too,
// otherwise the line of terms falls back to the first row and calls the payments monthly.
const TERMSPHRASE kaPhrases[] = {
    {12, QT_TRANSLATE_NOOP("LoanTermsDialog", "Monthly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of each month"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of each month")},
    {24, QT_TRANSLATE_NOOP("LoanTermsDialog", "Semi-monthly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of each half-month"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of each half-month")},
    {26, QT_TRANSLATE_NOOP("LoanTermsDialog", "Biweekly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of every two weeks"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of every two weeks")},
    {52, QT_TRANSLATE_NOOP("LoanTermsDialog", "Weekly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of each week"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of each week")},
    {4, QT_TRANSLATE_NOOP("LoanTermsDialog", "Quarterly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of each quarter"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of each quarter")},
    {2, QT_TRANSLATE_NOOP("LoanTermsDialog", "Half-yearly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of each half-year"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of each half-year")},
    {1, QT_TRANSLATE_NOOP("LoanTermsDialog", "Yearly payments"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the end of each year"),
     QT_TRANSLATE_NOOP("LoanTermsDialog", "paid at the start of each year")},
};

// The payment frequency matters only in the default case, which also takes any value not listed
// above: 12 payments a year give "compounded monthly", 26 give "compounded with every payment". A
// compounding chosen by name is worded the same for every frequency.
QString CompoundingPhrase(uint16_t usCompounding, uint16_t usPerYear) {
    switch (usCompounding) {
    case LOAN_COMPOUND_ANNUAL:
        return Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded annually"));
    case LOAN_COMPOUND_SEMIANNUAL:
        return Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded semi-annually"));
    case LOAN_COMPOUND_QUARTERLY:
        return Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded quarterly"));
    case LOAN_COMPOUND_MONTHLY:
        return Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded monthly"));
    case LOAN_COMPOUND_DAILY:
        return Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded daily"));
    case LOAN_COMPOUND_CONTINUOUS:
        return Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded continuously"));
    default:
        /* With every payment: for monthly payments that is monthly. */
        return usPerYear == 12
                   ? Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded monthly"))
                   : Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "compounded with every payment"));
    }
}

} // namespace

// Builds the line from three fixed phrases and then adds only what departs from a plain loan. For
// example, 26 payments a year, compounded with every payment, due at the end, 6 interest-only and
// accelerated gives "Biweekly payments, compounded with every payment, paid at the end of every
// two weeks, the first 6 interest-only, accelerated".
QString LoanTermsSentence(const LOANTERMS& terms) {
    // Starts at the first row so that the pointer is valid even when no row matches.
    const TERMSPHRASE* pphrase = &kaPhrases[0];
    for (const TERMSPHRASE& phrase : kaPhrases) {
        if (phrase.usPerYear == terms.usPaymentsPerYear) {
            pphrase = &phrase;
        }
    }
    QString str = Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", "%1, %2, %3"))
                      .arg(Tr(pphrase->pszPayments),
                           CompoundingPhrase(terms.usCompounding, terms.usPaymentsPerYear),
                           Tr(terms.fAtStart ? pphrase->pszAtStart : pphrase->pszAtEnd));
    // A balloon of 0 means none and adds nothing, and so does an interest-only count of 0 below.
    if (terms.dBalloon > 0) {
        /* The balloon as the window shows amounts: the desktop's separators and grouping. */
        str += Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", ", balloon %1"))
                   .arg(QString::fromStdString(
                       FormatLocaleAmount(terms.dBalloon, ShownNumberFormat(), true)));
    }
    if (terms.ulInterestOnly > 0) {
        str += Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", ", the first %1 interest-only"))
                   .arg(terms.ulInterestOnly);
    }
    if (terms.fAccelerated) {
        str += Tr(QT_TRANSLATE_NOOP("LoanTermsDialog", ", accelerated"));
    }
    return str;
}

// Copies the terms into the controls and keeps no other record of them; ReadTerms collects them
// from there again. The number format nf serves both to write the balloon here and to read it
// there, so the text set here is in a form the dialog reads back.
LoanTermsDialog::LoanTermsDialog(const LOANTERMS& terms, QWidget* pParent, const NUMBERFORMAT& nf)
    : QDialog(pParent), m_nf(nf) {
    setWindowTitle(tr("Loan Terms"));
    setAccessibleName(tr("Loan Terms"));

    m_pFrequency = new QComboBox(this);
    for (std::size_t i = 0; i < std::size(kLoanFrequencies); ++i) {
        m_pFrequency->addItem(Tr(kapszFrequencyName[i]), kLoanFrequencies[i]);
    }
    // findData gives -1 for a frequency the list does not have, and index -1 would leave nothing
    // selected and currentData empty. max turns it into 0: terms with 13 payments a year open as
    // the first entry, and OK then stores that one.
    m_pFrequency->setCurrentIndex(std::max(0, m_pFrequency->findData(terms.usPaymentsPerYear)));
    m_pFrequency->setAccessibleName(tr("Payments a year"));

    m_pCompounding = new QComboBox(this);
    for (const auto& c : kCompoundings) {
        m_pCompounding->addItem(Tr(c.pszName), c.usCompounding);
    }
    // The same guard: an unknown compounding opens as "With every payment".
    m_pCompounding->setCurrentIndex(std::max(0, m_pCompounding->findData(terms.usCompounding)));
    m_pCompounding->setAccessibleName(tr("Compounding"));

    auto* pTiming = new QGroupBox(tr("Payment timing"), this);
    // Both buttons have the group box as parent, which makes them exclude each other; one of them
    // is ticked below, so the pair is never blank.
    m_pAtEnd = new QRadioButton(tr("&End of period"), pTiming);
    m_pAtStart = new QRadioButton(tr("&Start of period"), pTiming);
    m_pAtEnd->setAccessibleName(tr("End of period"));
    m_pAtStart->setAccessibleName(tr("Start of period"));
    (terms.fAtStart ? m_pAtStart : m_pAtEnd)->setChecked(true);
    auto* pTimingLayout = new QVBoxLayout(pTiming);
    pTimingLayout->addWidget(m_pAtEnd);
    pTimingLayout->addWidget(m_pAtStart);

    m_pBalloon = new QLineEdit(this);
    m_pBalloon->setMaxLength(31);
    // A balloon of 0 leaves the field empty, with a formatted zero as its placeholder, and
    // ReadTerms takes the empty field as 0 again.
    if (terms.dBalloon != 0) {
        /* Grouped as the desktop writes it while that fits the field; a balloon whose grouped
         * text would be cut to another amount goes in ungrouped, which the field reads as well. */
        QString strBalloon = QString::fromStdString(FormatLocaleAmount(terms.dBalloon, m_nf, true));
        // An amount of 24 digits with two decimals is 27 characters long and fits the 31; grouped
        // in threes it gains 7 separators, and setText would cut those 34 characters to fit.
        if (strBalloon.size() > m_pBalloon->maxLength()) {
            strBalloon = QString::fromStdString(FormatLocaleAmount(terms.dBalloon, m_nf, false));
        }
        m_pBalloon->setText(strBalloon);
    }
    m_pBalloon->setPlaceholderText(QString::fromStdString(FormatLocaleAmount(0, m_nf, false)));
    m_pBalloon->setAccessibleName(tr("Balloon"));

    m_pInterestOnly = new QSpinBox(this);
    m_pInterestOnly->setRange(0, kMaxInterestOnly);
    // The limit is applied while the count is still unsigned. Cast first, 4294967295 would become
    // -1 and the box would show 0; this way it shows 65535.
    m_pInterestOnly->setValue(static_cast<int>(
        std::min<uint32_t>(terms.ulInterestOnly, static_cast<uint32_t>(kMaxInterestOnly))));
    m_pInterestOnly->setAccessibleName(tr("Interest-only payments"));

    m_pAccelerated = new QCheckBox(tr("&Accelerated"), this);
    m_pAccelerated->setChecked(terms.fAccelerated);
    m_pAccelerated->setAccessibleName(tr("Accelerated"));

    auto* pForm = new QFormLayout;
    pForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The buddy lets the label's access key move the focus to its control. The keys in use are Y,
    // M, E, S, B, I, A, O and C, each once; a new row needs another letter, as a doubled key only
    // moves the focus between its owners.
    auto AddRow = [&](const QString& strLabel, QWidget* pw) {
        auto* pLabel = new QLabel(strLabel, this);
        pLabel->setBuddy(pw);
        pForm->addRow(pLabel, pw);
    };
    AddRow(tr("Payments a &year:"), m_pFrequency);
    AddRow(tr("Co&mpounding:"), m_pCompounding);
    pForm->addRow(pTiming);
    AddRow(tr("&Balloon:"), m_pBalloon);
    AddRow(tr("&Interest-only payments:"), m_pInterestOnly);
    pForm->addRow(m_pAccelerated);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The texts are set here so that they come from this dialog's own translations, and the
    // accessible names repeat them without the access key's mark.
    pButtons->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    pButtons->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    pButtons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("OK"));
    pButtons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    // OK reaches this class's accept, which checks the balloon before the dialog may close; Cancel
    // closes without a check.
    connect(pButtons, &QDialogButtonBox::accepted, this, &LoanTermsDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &LoanTermsDialog::reject);

    auto* pLayout = new QVBoxLayout(this);
    // Keeps the window from being made smaller than its contents need, also after Edit has set
    // another font.
    pLayout->setSizeConstraint(QLayout::SetMinimumSize);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pButtons);

    // Connected only now, because filling the list above already changes its index and
    // FollowFrequency needs the Accelerated box, which is created later. For the same reason the
    // first state is set by the direct call that follows.
    connect(m_pFrequency, &QComboBox::currentIndexChanged, this, &LoanTermsDialog::FollowFrequency);
    FollowFrequency();
}

// Lets Accelerated be ticked only for a frequency LoanCanAccelerate allows. The tick is removed
// and not remembered: going to another frequency and back leaves the box enabled but empty.
void LoanTermsDialog::FollowFrequency() {
    const bool fCan =
        LoanCanAccelerate(static_cast<uint16_t>(m_pFrequency->currentData().toUInt()));
    m_pAccelerated->setEnabled(fCan);
    if (!fCan) {
        m_pAccelerated->setChecked(false);
    }
}

// Gathers the terms in a local and copies them out at the very end, so *pterms is untouched when
// the result is false. Only the balloon can be refused, since the lists, buttons and spin box
// offer nothing but values in range.
bool LoanTermsDialog::ReadTerms(LOANTERMS* pterms) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = static_cast<uint16_t>(m_pFrequency->currentData().toUInt());
    terms.usCompounding = static_cast<uint16_t>(m_pCompounding->currentData().toUInt());
    terms.fAtStart = m_pAtStart->isChecked();
    // A tick counts only while the box is enabled, so accelerated terms never leave here with a
    // frequency that does not allow them.
    terms.fAccelerated = m_pAccelerated->isEnabled() && m_pAccelerated->isChecked();
    terms.ulInterestOnly = static_cast<uint32_t>(m_pInterestOnly->value());
    const QString strBalloon = m_pBalloon->text().trimmed();
    double dBalloon = 0.0;
    // An empty field, or one with only spaces, skips the reading and means no balloon. "0" is
    // accepted and means the same.
    if (!strBalloon.isEmpty()) {
        const QByteArray ab = strBalloon.toUtf8();
        // The test for a finite number is needed beside the one for a negative: a NaN compares
        // false with everything, so dBalloon < 0 alone would let it through.
        if (!ReadLocaleNumber(ab.constData(), m_nf, true, &dBalloon) || !std::isfinite(dBalloon) ||
            dBalloon < 0) {
            /* The C form keeps its message; another desktop's names its own example. */
            const bool fCForm = LocaleNumberExample(m_nf, true) == "1580.17";
            QMessageBox::warning(
                this, tr("Loan Terms"),
                fCForm ? tr("The balloon is not an amount of 0 or more. Type it as "
                            "digits with at most one decimal point, or leave it empty "
                            "for none.")
                       : tr("The balloon is not an amount of 0 or more. Type it as your "
                            "desktop writes numbers, for example %1, or leave it empty for "
                            "none.")
                             .arg(QString::fromStdString(LocaleNumberExample(m_nf, true))));
            // The dialog stays open after the message, with the whole text selected, so that
            // typing replaces the refused amount.
            m_pBalloon->setFocus();
            m_pBalloon->selectAll();
            return false;
        }
    }
    terms.dBalloon = dBalloon;
    *pterms = terms;
    return true;
}

// Reads the terms only to learn whether they are acceptable and drops them; when they are not,
// ReadTerms has shown its message and the dialog stays open.
void LoanTermsDialog::accept() {
    LOANTERMS terms;
    if (ReadTerms(&terms)) {
        QDialog::accept();
    }
}

// Runs the dialog on a copy and replaces pad->terms only after OK, so Cancel leaves the loan as it
// was. Nothing is computed or redrawn here: on true the caller has to follow up on the new terms.
bool LoanTermsDialog::Edit(APPDATA* pad, QWidget* pParent) {
    LoanTermsDialog dlg(pad->terms, pParent, pad->nf);
    if (pParent != nullptr) {
        // A dialog is a window of its own and does not inherit its parent's font, so the font is
        // handed over before the dialog is shown.
        dlg.setFont(pParent->font());
    }
    if (dlg.exec() != QDialog::Accepted) {
        return false;
    }
    LOANTERMS terms;
    // accept kept nothing, so the terms are read once more from the controls, which still hold
    // their values after the dialog has closed.
    if (!dlg.ReadTerms(&terms)) {
        return false;
    }
    pad->terms = terms;
    return true;
}

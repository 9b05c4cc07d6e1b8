/* loan_terms_strip.cpp: the main window's strip of loan terms and costs. */
#include "ui/loan_terms_strip.h"

#include "base/TamrixRC.h"
#include "calc/loan_costs.h"
#include "platform/pmqt.h"
#include "ui/compute_loan.h"
#include "ui/costs_dlg.h"
#include "ui/loan_document.h"
#include "ui/loan_terms_dlg.h"
#include "ui/schedule_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

LOANCOSTOPENER& LoanCostOpener() {
    static LOANCOSTOPENER fnOpen;
    return fnOpen;
}

/* The strip: the two buttons, the line of terms, and the room they take between the entry
 * fields and the table. */
class TermsStrip : public QObject {
    // Its texts are the catalogue's "TermsStrip" ones (QObject's own tr would look them up
    // under "QObject" and find no German).
    Q_DECLARE_TR_FUNCTIONS(TermsStrip)

  public:
    TermsStrip(const ScheduleView& view, APPDATA* pad, QWidget* pwMain)
        : QObject(pwMain), m_view(view), m_pad(pad), m_pwMain(pwMain) {
        HWND hwnd = pad->hwndMain;
        m_pwTable = PmWidgetFromHwnd(WinWindowFromID(hwnd, IDC_CONTAINER));
        m_pwFirst = PmWidgetFromHwnd(WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
        m_pwLast = PmWidgetFromHwnd(WinWindowFromID(hwnd, IDC_EF_PAYMENT));
        CHAR szText[64] = "";
        WinQueryDlgItemText(hwnd, IDC_RB_MONTHS, sizeof(szText), szText);
        m_strMonths = QString::fromUtf8(szText);

        m_pButton = new QPushButton(tr("Loan &Terms..."), pwMain);
        m_pButton->setObjectName(QStringLiteral("LoanTermsButton"));
        m_pButton->setAccessibleName(tr("Loan Terms..."));
        m_pButton->setToolTip(tr("Loan Terms (Ctrl+T)"));
        m_pButton->setAutoDefault(false);
        m_pCosts = new QPushButton(tr("C&osts..."), pwMain);
        m_pCosts->setObjectName(QStringLiteral("CostsButton"));
        m_pCosts->setAccessibleName(tr("Costs..."));
        m_pCosts->setAutoDefault(false);
        m_pDocument = new LoanDocument(pad, pwMain);
        m_pFile = new QPushButton(tr("&Loan File"), pwMain);
        m_pFile->setObjectName(QStringLiteral("LoanFileButton"));
        m_pFile->setAccessibleName(tr("Loan File"));
        m_pFile->setToolTip(tr("Open Loan (Ctrl+O), Save Loan (Ctrl+S)"));
        m_pFile->setAutoDefault(false);
        m_pFile->setMenu(m_pDocument->NewMenu(m_pFile));
        connect(m_pDocument, &LoanDocument::StateChanged, this, [this] { Show(); });
        m_pLine = new QLabel(pwMain);
        m_pLine->setObjectName(QStringLiteral("LoanTermsLine"));
        m_pLine->setWordWrap(true);
        m_pLine->setTextFormat(Qt::PlainText);
        m_pLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* pShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), pwMain);
        connect(pShortcut, &QShortcut::activated, m_pButton, &QPushButton::click);
        connect(m_pButton, &QPushButton::clicked, this, [this] {
            if (LoanTermsDialog::Edit(m_pad, m_pwMain)) {
                Show();
            }
        });
        connect(m_pCosts, &QPushButton::clicked, this, [this] { EditCosts(); });
        for (QWidget* pw : {m_pwTable.data(), m_pwFirst.data(), m_pwLast.data()}) {
            if (pw) {
                pw->installEventFilter(this);
            }
        }
        Show();
        m_pButton->show();
        m_pCosts->show();
        m_pFile->show();
        m_pLine->show();
    }

    /* The terms in force, on the line and on the months radio button. */
    void Show() {
        m_pLine->setText(LoanDocumentLineText(m_pDocument->Path(), m_pDocument->IsChanged(),
                                              LoanTermsLineText(m_pad->terms, m_pad->costs)));
        const QString strMonths =
            m_pad->terms.usPaymentsPerYear == 12 ? m_strMonths : tr("# of Payments");
        const QByteArray ab = strMonths.toUtf8();
        WinSetDlgItemText(m_pad->hwndMain, IDC_RB_MONTHS, ab.constData());
        Place();
    }

  protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        if (!m_fPlacing && (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Move)) {
            if (pObject == m_pwTable) {
                m_rcTable = m_pwTable->geometry();
            }
            Place();
        }
        return QObject::eventFilter(pObject, pEvent);
    }

  private:
    /* The Costs dialog; its Loan Cost... computes the loan the table holds again with the
     * costs just kept, then opens the window over it. */
    void EditCosts() {
        std::function<void()> fnLoanCost;
        if (LoanCostOpener()) {
            fnLoanCost = [this] {
                Show();
                if (m_pad->loanComputed.fValid) {
                    ComputeLoan(m_pad);
                }
                if (const LOANCOSTOPENER& fnOpen = LoanCostOpener()) {
                    fnOpen(m_view, m_pad);
                }
            };
        }
        if (CostsDialog::Edit(m_pad, m_pwMain, fnLoanCost)) {
            Show();
        }
    }

    /* Between the entry fields' bottom and the table's top, from the first field's left to the
     * last one's right: the buttons, then the line. Where the text needs more than that room,
     * the table gives the rest. */
    void Place() {
        if (!m_pwTable || !m_pwFirst || !m_pwLast) {
            return;
        }
        if (!m_rcTable.isValid()) {
            m_rcTable = m_pwTable->geometry();
        }
        m_fPlacing = true;
        const int yTop =
            std::max(m_pwFirst->geometry().bottom(), m_pwLast->geometry().bottom()) + 1;
        const int xLeft = m_pwFirst->geometry().left();
        const int xRight = m_pwLast->geometry().right();
        const QSize sizeButton = m_pButton->sizeHint();
        const QSize sizeCosts = m_pCosts->sizeHint();
        const int cxButton = sizeButton.width();
        const int cxCosts = sizeCosts.width();
        const QSize sizeFile = m_pFile->sizeHint();
        const int xCosts = xLeft + cxButton + 6;
        const int xFile = xCosts + cxCosts + 6;
        const int xLine = xFile + sizeFile.width() + 6;
        const int cxLine = std::max(1, xRight - xLine);
        /* The buttons take what their texts need, up to their full height: a room the window's
         * proportions leave for one line of text keeps the table where it always stood. */
        const int cyRoom = m_rcTable.top() - yTop;
        const int cyButtonText = m_pButton->fontMetrics().height() + 2;
        const int cyButton =
            std::min(std::max({sizeButton.height(), sizeCosts.height(), sizeFile.height()}),
                     std::max(cyRoom, cyButtonText));
        const int cyNeed = std::max(cyButtonText, m_pLine->heightForWidth(cxLine));
        const int cy = std::max(cyRoom, cyNeed);
        QRect rcTable = m_rcTable;
        if (cyNeed > cyRoom) {
            rcTable.setTop(std::min(m_rcTable.bottom(), yTop + cyNeed));
        }
        if (m_pwTable->geometry() != rcTable) {
            m_pwTable->setGeometry(rcTable);
        }
        m_pButton->setGeometry(xLeft, yTop + (cy - cyButton) / 2, cxButton, cyButton);
        m_pCosts->setGeometry(xCosts, yTop + (cy - cyButton) / 2, cxCosts, cyButton);
        m_pFile->setGeometry(xFile, yTop + (cy - cyButton) / 2, sizeFile.width(), cyButton);
        m_pLine->setGeometry(xLine, yTop, cxLine, cy);
        m_fPlacing = false;
    }

    const ScheduleView& m_view;
    APPDATA* m_pad;
    QWidget* m_pwMain;
    QPointer<QWidget> m_pwTable;
    QPointer<QWidget> m_pwFirst;
    QPointer<QWidget> m_pwLast;
    QRect m_rcTable; /* where the layout put the table */
    QString m_strMonths;
    QPushButton* m_pButton;
    QPushButton* m_pCosts;
    LoanDocument* m_pDocument;
    QPushButton* m_pFile;
    QLabel* m_pLine;
    bool m_fPlacing = false;
};

} // namespace

void SetLoanCostOpener(LOANCOSTOPENER fnOpen) {
    LoanCostOpener() = std::move(fnOpen);
}

QString LoanTermsLineText(const LOANTERMS& terms, const LOANCOSTS& costs) {
    const QString str = LoanTermsSentence(terms);
    return LoanCostsAreNone(costs)
               ? str
               : QCoreApplication::translate("TermsStrip", "%1, with costs").arg(str);
}

void AttachLoanTerms(const ScheduleView& view, APPDATA* pad) {
    const ScheduleView* pView = &view;
    AddLoanFileTableEntries();
    /* The main window exists once the dialog runs its loop: look for it from there. */
    auto* pTimer = new QTimer(qApp);
    pTimer->setInterval(0);
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [pTimer, pView, pad] {
        QWidget* pwMain = pView->Window();
        if (pwMain == nullptr || pad->hwndMain == NULLHANDLE) {
            return;
        }
        pTimer->stop();
        pTimer->deleteLater();
        new TermsStrip(*pView, pad, pwMain);
    });
    pTimer->start();
}

/* ctl_spin.cpp: the numeric spin button (WC_SPINBUTTON): a number field with up and down
 * arrows between a lower and an upper limit.
 *
 * The value is what SPBM_QUERYVALUE reports. Typing changes only the text; the typed number
 * becomes the value when it is valid (a whole number within the limits) and is taken over:
 * by a query with SPBQ_UPDATEIFVALID or SPBQ_ALWAYSUPDATE, by an arrow, or when the field
 * loses the focus or Enter is pressed in it. At those last two an invalid text (empty, or
 * outside the limits) is replaced by the value again, so the field never shows a number other
 * than the one a query would give; with SPBS_KEEPTYPED it stays as typed instead, and a query
 * reports it as invalid, so that the program can say what is wrong with it.
 *
 * A value set by the program with SPBM_SETCURRENTVALUE is shown and kept as it is, also when it
 * lies outside the limits: the program's own result (a computed number of months above the
 * upper limit) is shown truthfully instead of being cut to the limit. The arrows then lead
 * back into the limits. Limits only bound what the user can enter.
 *
 * The arrows wrap around: up from the upper limit gives the lower one, and down from the lower
 * limit the upper one; with SPBS_NOWRAP they stop at the limits. SPBS_NUMERICONLY refuses
 * keystrokes other than digits (and a minus sign where the lower limit is negative).
 */
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>

#include <cstdint>
#include <limits>

namespace {

class PmSpinButton : public QAbstractSpinBox {
  public:
    PmSpinButton(ULONG flStyle, QWidget* parent)
        : QAbstractSpinBox(parent), m_fNumericOnly((flStyle & SPBS_NUMERICONLY) != 0),
          m_fWrap((flStyle & SPBS_NOWRAP) == 0), m_fKeepTyped((flStyle & SPBS_KEEPTYPED) != 0) {
        setWrapping(m_fWrap);
        setAccelerated((flStyle & SPBS_FASTSPIN) != 0);
        setButtonSymbols(UpDownArrows);
        /* Read-only fields still spin; only typing is refused. */
        lineEdit()->setReadOnly((flStyle & SPBS_READONLY) != 0);
        lineEdit()->setMaxLength(11); /* "-2147483648" */
        ShowValue();
        connect(this, &QAbstractSpinBox::editingFinished, this, [this] { Commit(!m_fKeepTyped); });
    }

    LONG Value() const { return m_lValue; }
    LONG Lower() const { return m_lLower; }
    LONG Upper() const { return m_lUpper; }

    QString Text() const { return lineEdit()->text(); }
    void SetText(const QString& str) { lineEdit()->setText(str); }

    /* TRUE when the text is a whole number within the limits. */
    bool TextValid() const {
        LONG l;
        return ParseTyped(&l) && l >= m_lLower && l <= m_lUpper;
    }

    void Select(int iFirst, int iPast) { lineEdit()->setSelection(iFirst, iPast - iFirst); }

    void SetValue(LONG l) {
        m_lValue = l;
        ShowValue();
    }

    bool SetLimits(LONG lUpper, LONG lLower) {
        if (lLower > lUpper)
            return false;
        m_lLower = lLower;
        m_lUpper = lUpper;
        m_fLimitsSet = true;
        return true;
    }

    /* The size at which the field shows its widest number whole: the value shown and, once
     * the program has set them, both limits. The frameless line edit inside keeps 2 pixels
     * at each side of its text and 1 for the cursor; the arrows and the frame take the rest
     * of the control. */
    QSize TextSize() const {
        const QFontMetrics fm(font());
        int cxText = fm.horizontalAdvance(lineEdit()->text());
        if (m_fLimitsSet) {
            cxText = std::max(cxText, fm.horizontalAdvance(QString::number(m_lLower)));
            cxText = std::max(cxText, fm.horizontalAdvance(QString::number(m_lUpper)));
        }
        /* The edit field as the style places it at the present size: the line edit itself is
         * placed there only once a resize reaches it, which waits for a hidden field. */
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        const QRect rcEdit =
            style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this);
        return QSize(cxText + 2 * 2 + 1 + width() - rcEdit.width(),
                     fm.height() + height() - rcEdit.height());
    }

    /* Takes a valid typed number over as the value and returns true; otherwise keeps the
     * value, shows it again when fRevert, and returns false. */
    bool Commit(bool fRevert) {
        LONG l;
        if (TextValid() && ParseTyped(&l)) {
            if (l != m_lValue || lineEdit()->text() != QString::number(l))
                SetValue(l);
            return true;
        }
        if (fRevert)
            ShowValue();
        return false;
    }

    void stepBy(int steps) override {
        LONG lBase;
        if (!ParseTyped(&lBase) || lBase < m_lLower || lBase > m_lUpper)
            lBase = m_lValue;
        int64_t l = static_cast<int64_t>(lBase) + steps;
        if (!m_fWrap)
            l = std::clamp<int64_t>(l, m_lLower, m_lUpper);
        else if (lBase > m_lUpper)
            l = steps > 0 ? m_lLower : m_lUpper;
        else if (lBase < m_lLower)
            l = steps < 0 ? m_lUpper : m_lLower;
        else if (l > m_lUpper)
            l = lBase == m_lUpper ? m_lLower : m_lUpper;
        else if (l < m_lLower)
            l = lBase == m_lLower ? m_lUpper : m_lLower;
        SetValue(static_cast<LONG>(l));
        selectAll();
    }

    QValidator::State validate(QString& input, int& pos) const override {
        (void)pos;
        if (input.isEmpty())
            return QValidator::Intermediate;
        if (m_fNumericOnly) {
            for (qsizetype i = 0; i < input.size(); ++i) {
                const QChar ch = input[i];
                const bool fSign = i == 0 && ch == QLatin1Char('-') && m_lLower < 0;
                if (!fSign && (ch < QLatin1Char('0') || ch > QLatin1Char('9')))
                    return QValidator::Invalid;
            }
            if (input == QLatin1String("-"))
                return QValidator::Intermediate;
        }
        bool fOk = false;
        const qlonglong ll = input.toLongLong(&fOk);
        if (!fOk)
            return m_fNumericOnly ? QValidator::Invalid : QValidator::Intermediate;
        return ll >= m_lLower && ll <= m_lUpper ? QValidator::Acceptable : QValidator::Intermediate;
    }

    void fixup(QString& input) const override {
        (void)input; /* an invalid text stays as typed until Commit decides */
    }

  protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    /* The wheel spins the value only while the field has the focus: a pointer that merely
     * passes over it on its way must not change the number. The event goes on to the
     * dialog instead. */
    void wheelEvent(QWheelEvent* e) override {
        if (!hasFocus()) {
            e->ignore();
            return;
        }
        QAbstractSpinBox::wheelEvent(e);
    }

  private:
    void ShowValue() { lineEdit()->setText(QString::number(m_lValue)); }

    bool ParseTyped(LONG* pl) const {
        bool fOk = false;
        const qlonglong ll = lineEdit()->text().trimmed().toLongLong(&fOk);
        if (!fOk || ll < std::numeric_limits<LONG>::min() || ll > std::numeric_limits<LONG>::max())
            return false;
        *pl = static_cast<LONG>(ll);
        return true;
    }

    bool m_fNumericOnly;
    bool m_fWrap;
    bool m_fKeepTyped;
    LONG m_lLower = std::numeric_limits<LONG>::min();
    LONG m_lUpper = std::numeric_limits<LONG>::max();
    LONG m_lValue = 0;
    bool m_fLimitsSet = false;
};

} // namespace

static PmSpinButton* SPB_Widget(HWND hwnd) {
    return dynamic_cast<PmSpinButton*>(hwnd->widget.data());
}

static QWidget* SPB_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    (void)hwnd;
    auto* ps = new PmSpinButton(pItem->flStyle, pwParent);
    ps->setFocusPolicy((pItem->flStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return ps;
}

static MRESULT SPB_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    PmSpinButton* ps = SPB_Widget(hwnd);
    if (!ps)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case SPBM_SETLIMITS:
        /* mp1: upper limit, mp2: lower limit. A lower limit above the upper is refused. */
        return MRFROMLONG(
            ps->SetLimits(static_cast<LONG>(LONGFROMMP(mp1)), static_cast<LONG>(LONGFROMMP(mp2)))
                ? TRUE
                : FALSE);
    case SPBM_QUERYLIMITS:
        if (auto* plUpper = static_cast<LONG*>(PVOIDFROMMP(mp1)))
            *plUpper = ps->Upper();
        if (auto* plLower = static_cast<LONG*>(PVOIDFROMMP(mp2)))
            *plLower = ps->Lower();
        return MRFROMLONG(TRUE);
    case EM_SETSEL:
        ps->Select(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return MRFROMLONG(TRUE);
    case SPBM_SETCURRENTVALUE:
        ps->SetValue(static_cast<LONG>(LONGFROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case SPBM_QUERYVALUE: {
        /* mp1: where the 32-bit value goes (may be null); mp2: (buffer size, SPBQ_*). Returns
         * TRUE when the text held a valid number. */
        BOOL fValid;
        switch (SHORT2FROMMP(mp2)) {
        case SPBQ_ALWAYSUPDATE:
            fValid = ps->Commit(true) ? TRUE : FALSE;
            break;
        case SPBQ_DONOTUPDATE:
            fValid = ps->TextValid() ? TRUE : FALSE;
            break;
        default: /* SPBQ_UPDATEIFVALID */
            fValid = ps->Commit(false) ? TRUE : FALSE;
            break;
        }
        if (auto* pl = static_cast<LONG*>(PVOIDFROMMP(mp1)))
            *pl = ps->Value();
        return MRFROMLONG(fValid);
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

static void SPB_SetText(HWND hwnd, const QString& str) {
    if (PmSpinButton* ps = SPB_Widget(hwnd))
        ps->SetText(str);
}

static QString SPB_QueryText(HWND hwnd) {
    PmSpinButton* ps = SPB_Widget(hwnd);
    return ps ? ps->Text() : QString();
}

static QSize SPB_TextSize(HWND hwnd) {
    PmSpinButton* ps = SPB_Widget(hwnd);
    return ps ? ps->TextSize() : QSize();
}

const PMCONTROLCLASS g_clsSpinButton = {WC_SPINBUTTON, SPB_Create,    SPB_WndProc,
                                        SPB_SetText,   SPB_QueryText, SPB_TextSize};

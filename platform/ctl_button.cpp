/* ctl_button.cpp: the button control (WC_BUTTON): push buttons, radio buttons, check boxes.
 *
 * A push button posts WM_COMMAND (its id, CMDSRC_PUSHBUTTON) to its owner when it is pressed
 * by the mouse, Space or BM_CLICK; BS_DEFAULT marks the dialog's default button, which Enter
 * presses when no other push button has the focus. Radio buttons post no command.
 *
 * Radio groups: a group begins at a window with WS_GROUP and runs up to the next sibling that
 * has WS_GROUP. Checking an auto radio button, by click, arrow key or BM_SETCHECK, unchecks the
 * other auto radio buttons of its group, so a group has at most one checked button;
 * BM_QUERYCHECKINDEX gives that button's position among the group's radio buttons.
 */
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <vector>

static ULONG BTN_Primary(HWND hwnd) {
    return hwnd->flStyle & BS_PRIMARYSTYLES;
}

static bool BTN_IsRadio(HWND hwnd) {
    if (!PmIsClass(hwnd, WC_BUTTON))
        return false;
    const ULONG ul = BTN_Primary(hwnd);
    return ul == BS_RADIOBUTTON || ul == BS_AUTORADIOBUTTON;
}

static QAbstractButton* BTN_Widget(HWND hwnd) {
    return qobject_cast<QAbstractButton*>(hwnd->widget.data());
}

/* The radio buttons of hwnd's group, in sibling order. */
static std::vector<HWND> BTN_RadioGroup(HWND hwnd) {
    std::vector<HWND> aGroup;
    HWND hwndParent = PmValidWindow(hwnd->hwndParent);
    if (!hwndParent) {
        aGroup.push_back(hwnd);
        return aGroup;
    }
    const std::vector<HWND>& a = hwndParent->aChildren;
    size_t i = 0;
    while (i < a.size() && a[i] != hwnd)
        ++i;
    if (i == a.size()) {
        aGroup.push_back(hwnd);
        return aGroup;
    }
    size_t iStart = i;
    while (iStart > 0 && !(a[iStart]->flStyle & WS_GROUP))
        --iStart;
    size_t iEnd = i + 1;
    while (iEnd < a.size() && !(a[iEnd]->flStyle & WS_GROUP))
        ++iEnd;
    for (size_t j = iStart; j < iEnd; ++j)
        if (PmValidWindow(a[j]) && BTN_IsRadio(a[j]))
            aGroup.push_back(a[j]);
    return aGroup;
}

/* Checks hwnd, an auto radio button, and unchecks the other auto radio buttons of its group. */
static void BTN_CheckRadioInGroup(HWND hwnd) {
    for (HWND h : BTN_RadioGroup(hwnd)) {
        QAbstractButton* pb = BTN_Widget(h);
        if (!pb)
            continue;
        if (h == hwnd)
            pb->setChecked(true);
        else if (BTN_Primary(h) == BS_AUTORADIOBUTTON)
            pb->setChecked(false);
    }
}

namespace {

/* A push button that posts its command, telling the owner whether the mouse pressed it. */
class PmPushButton : public QPushButton {
  public:
    PmPushButton(HWND hwnd, QWidget* parent) : QPushButton(parent), m_hwnd(hwnd) {
        /* Enter and the default button are the dialog's business: the button must not act
         * on Enter by itself as a QDialog's auto-default button would. */
        setAutoDefault(false);
        connect(this, &QAbstractButton::clicked, this, [this] {
            PmPostCommand(m_hwnd, CMDSRC_PUSHBUTTON, m_fPointer ? TRUE : FALSE);
            m_fPointer = false;
        });
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        m_fPointer = hitButton(e->position().toPoint());
        QPushButton::mouseReleaseEvent(e);
        m_fPointer = false;
    }

  private:
    HWND m_hwnd;
    bool m_fPointer = false;
};

} // namespace

/* A radio button whose group is its window group, not Qt's: a click always checks it (never
 * unchecks it), and the arrow keys move to and check the next radio button of the group.
 * Its class name tells the accessibility layer (win_access.cpp) that it is a radio button,
 * which Qt, seeing a button that is not auto-exclusive, would announce as a check box. */
class PmRadioButton : public QRadioButton {
    Q_OBJECT
  public:
    PmRadioButton(HWND hwnd, QWidget* parent) : QRadioButton(parent), m_hwnd(hwnd) {
        setAutoExclusive(false);
    }

  protected:
    void nextCheckState() override {
        if (BTN_Primary(m_hwnd) == BS_AUTORADIOBUTTON)
            BTN_CheckRadioInGroup(m_hwnd);
    }

    void keyPressEvent(QKeyEvent* e) override {
        int iStep = 0;
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            iStep = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            iStep = 1;
            break;
        default:
            QRadioButton::keyPressEvent(e);
            return;
        }
        std::vector<HWND> aGroup = BTN_RadioGroup(m_hwnd);
        const long c = static_cast<long>(aGroup.size());
        long i = 0;
        while (i < c && aGroup[static_cast<size_t>(i)] != m_hwnd)
            ++i;
        /* The next enabled, visible radio button, wrapping around within the group. */
        for (long k = 1; k < c; ++k) {
            HWND h = aGroup[static_cast<size_t>(((i + iStep * k) % c + c) % c)];
            QAbstractButton* pb = BTN_Widget(h);
            if (!pb || !pb->isEnabled() || !pb->isVisible())
                continue;
            pb->setFocus(Qt::OtherFocusReason);
            if (BTN_Primary(h) == BS_AUTORADIOBUTTON)
                BTN_CheckRadioInGroup(h);
            break;
        }
        e->accept();
    }

  private:
    HWND m_hwnd;
};

namespace {

/* A check box; the auto kind toggles itself, the plain kind leaves its state to the program. */
class PmCheckBox : public QCheckBox {
  public:
    PmCheckBox(HWND hwnd, QWidget* parent) : QCheckBox(parent), m_hwnd(hwnd) {}

  protected:
    void nextCheckState() override {
        if (BTN_Primary(m_hwnd) == BS_AUTOCHECKBOX)
            QCheckBox::nextCheckState();
    }

  private:
    HWND m_hwnd;
};

} // namespace

/* "~" marks a mnemonic in the old texts, "&" in Qt's. */
static QString BTN_QtText(const QString& str) {
    QString s = str;
    s.replace(QLatin1Char('&'), QLatin1String("&&"));
    s.replace(QLatin1Char('~'), QLatin1Char('&'));
    return s;
}

static QString BTN_PmText(const QString& str) {
    QString s;
    for (qsizetype i = 0; i < str.size(); ++i) {
        if (str[i] != QLatin1Char('&') || i + 1 == str.size())
            s += str[i];
        else if (str[i + 1] == QLatin1Char('&'))
            s += str[++i];
        else
            s += QLatin1Char('~');
    }
    return s;
}

static QWidget* BTN_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    QAbstractButton* pb;
    switch (pItem->flStyle & BS_PRIMARYSTYLES) {
    case BS_PUSHBUTTON: {
        auto* p = new PmPushButton(hwnd, pwParent);
        p->setDefault((pItem->flStyle & BS_DEFAULT) != 0);
        pb = p;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        pb = new PmRadioButton(hwnd, pwParent);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        pb = new PmCheckBox(hwnd, pwParent);
        break;
    default:
        return nullptr;
    }
    pb->setText(BTN_QtText(PmTranslate(pItem->pszText)));
    if (!(pItem->flStyle & WS_TABSTOP))
        pb->setFocusPolicy(Qt::ClickFocus);
    else if (pItem->flStyle & BS_NOPOINTERFOCUS)
        pb->setFocusPolicy(Qt::TabFocus);
    else
        pb->setFocusPolicy(Qt::StrongFocus);
    return pb;
}

static MRESULT BTN_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    QAbstractButton* pb = BTN_Widget(hwnd);
    if (!pb)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case BM_CLICK:
        pb->click();
        return MRFROMLONG(0);
    case BM_QUERYCHECK:
        return MRFROMSHORT(pb->isChecked() ? 1 : 0);
    case BM_SETCHECK: {
        /* Returns the state before. Checking an auto radio button unchecks its group's
         * others: the caller relies on it being the group's one checked button. */
        const USHORT usOld = pb->isChecked() ? 1 : 0;
        const bool fCheck = SHORT1FROMMP(mp1) != 0;
        if (fCheck && BTN_Primary(hwnd) == BS_AUTORADIOBUTTON)
            BTN_CheckRadioInGroup(hwnd);
        else if (pb->isCheckable())
            pb->setChecked(fCheck);
        return MRFROMSHORT(usOld);
    }
    case BM_QUERYCHECKINDEX: {
        /* The checked radio button's position in the group, -1 when none is checked. */
        SHORT i = 0;
        for (HWND h : BTN_RadioGroup(hwnd)) {
            QAbstractButton* p = BTN_Widget(h);
            if (p && p->isChecked())
                return MRFROMSHORT(i);
            ++i;
        }
        return MRFROMSHORT(static_cast<SHORT>(-1));
    }
    case BM_QUERYHILITE:
        return MRFROMLONG(pb->isDown() ? TRUE : FALSE);
    case BM_SETHILITE: {
        const BOOL fOld = pb->isDown() ? TRUE : FALSE;
        pb->setDown(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(fOld);
    }
    case BM_SETDEFAULT:
        if (!PmIsPushButton(hwnd))
            return MRFROMLONG(FALSE);
        if (SHORT1FROMMP(mp1))
            hwnd->flStyle |= BS_DEFAULT;
        else
            hwnd->flStyle &= ~BS_DEFAULT;
        static_cast<QPushButton*>(pb)->setDefault(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

/* The button shows its text in the user's language; the window's text, as the program reads
 * it back, stays the one it was given (the record's strText). */
static void BTN_SetText(HWND hwnd, const QString& str) {
    if (QAbstractButton* pb = BTN_Widget(hwnd))
        pb->setText(BTN_QtText(PmTranslate(str)));
}

static QString BTN_QueryText(HWND hwnd) {
    return BTN_Widget(hwnd) ? QString::fromStdString(hwnd->strText) : QString();
}

/* The size at which the button's whole text fits the area its style draws the text in: the
 * text's extent plus what the style takes around that area at the button's present size. */
static QSize BTN_TextSize(HWND hwnd) {
    QAbstractButton* pb = BTN_Widget(hwnd);
    if (!pb || pb->text().isEmpty())
        return QSize();
    QStyleOptionButton opt;
    opt.initFrom(pb);
    opt.text = pb->text();
    QStyle::SubElement se = QStyle::SE_PushButtonContents;
    int cyInner = 0;
    if (qobject_cast<QRadioButton*>(pb)) {
        se = QStyle::SE_RadioButtonContents;
        cyInner = pb->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opt, pb);
    } else if (qobject_cast<QCheckBox*>(pb)) {
        se = QStyle::SE_CheckBoxContents;
        cyInner = pb->style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, pb);
    }
    const QRect rcText = pb->style()->subElementRect(se, &opt, pb);
    const QFontMetrics fm(pb->font());
    const int cxText = fm.horizontalAdvance(PmStripMnemonic(BTN_PmText(pb->text())));
    return QSize(cxText + pb->width() - rcText.width(),
                 std::max(fm.height() + pb->height() - rcText.height(), cyInner));
}

const PMCONTROLCLASS g_clsButton = {WC_BUTTON,   BTN_Create,    BTN_WndProc,
                                    BTN_SetText, BTN_QueryText, BTN_TextSize};

#include "ctl_button.moc"

/* ctl_combo.cpp: the combo box control (WC_COMBOBOX): a drop-down list (CBS_DROPDOWNLIST) or
 * a drop-down list with an entry field (CBS_DROPDOWN, CBS_SIMPLE).
 *
 * The window's rectangle includes the space of the dropped-down list, as the templates give
 * it; the field itself takes the top of it at its natural height. A list starts with no item
 * selected and stays so until LM_SELECTITEM or the user selects one: inserting items never
 * selects one by itself, so LM_QUERYSELECTION reports LIT_NONE until then.
 *
 * A drop-down list shows its items in the user's language (PmTranslate: the month names of the
 * start date); LM_QUERYITEMTEXT and the window's text read back each item as it was inserted.
 * An entry field's items are what the user may type, and are shown as they are.
 */
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

class PmComboBox : public QWidget {
  public:
    PmComboBox(ULONG flStyle, QWidget* parent) : QWidget(parent), m_pcb(new QComboBox(this)) {
        m_pcb->setEditable((flStyle & (CBS_DROPDOWN | CBS_SIMPLE)) != 0);
        if (m_pcb->isEditable())
            m_pcb->setInsertPolicy(QComboBox::NoInsert);
        setFocusProxy(m_pcb);
    }

    QComboBox* Box() const { return m_pcb; }

    /* Inserts str at iIndex (LIT_END or past the end: at the end) keeping the selection as it
     * was; the item's data holds str, its text what the list shows. Returns the item's index. */
    int Insert(int iIndex, const QString& str) {
        const int iSelBefore = m_pcb->currentIndex();
        if (iIndex < 0 || iIndex > m_pcb->count())
            iIndex = m_pcb->count();
        m_pcb->insertItem(iIndex, m_pcb->isEditable() ? str : PmTranslate(str), str);
        /* Qt selects the first item put into an empty list; the old list did not. */
        if (iSelBefore < 0 && m_pcb->currentIndex() >= 0)
            Deselect();
        return iIndex;
    }

    void Deselect() {
        m_pcb->setCurrentIndex(-1);
        if (m_pcb->isEditable())
            m_pcb->setEditText(QString());
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        PlaceBox();
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            PlaceBox();
    }

  private:
    void PlaceBox() {
        const int cy = std::min(height(), m_pcb->sizeHint().height());
        m_pcb->setGeometry(0, 0, width(), cy);
    }

    QComboBox* m_pcb;
};

} // namespace

static PmComboBox* CB_Widget(HWND hwnd) {
    return dynamic_cast<PmComboBox*>(hwnd->widget.data());
}

static QWidget* CB_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    (void)hwnd;
    auto* pw = new PmComboBox(pItem->flStyle, pwParent);
    pw->Box()->setFocusPolicy((pItem->flStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return pw;
}

static MRESULT CB_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    PmComboBox* pw = CB_Widget(hwnd);
    if (!pw)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    QComboBox* pcb = pw->Box();
    const SHORT sIndex = static_cast<SHORT>(SHORT1FROMMP(mp1));
    switch (msg) {
    case LM_INSERTITEM:
        /* mp1: the index, LIT_END for the end; mp2: the text. Returns the item's index. */
        return MRFROMSHORT(pw->Insert(sIndex, PmQString(static_cast<PCSZ>(PVOIDFROMMP(mp2)))));
    case LM_SELECTITEM: {
        /* mp1: the index (LIT_NONE with FALSE: deselect all); mp2: TRUE to select, FALSE to
         * deselect. An index that is no item is refused and changes nothing. */
        const bool fSelect = LONGFROMMP(mp2) != 0;
        if (!fSelect && sIndex == LIT_NONE) {
            pw->Deselect();
            return MRFROMLONG(TRUE);
        }
        if (sIndex < 0 || sIndex >= pcb->count())
            return MRFROMLONG(FALSE);
        if (fSelect)
            pcb->setCurrentIndex(sIndex);
        else if (pcb->currentIndex() == sIndex)
            pw->Deselect();
        return MRFROMLONG(TRUE);
    }
    case LM_QUERYSELECTION: {
        /* mp1: LIT_FIRST, or the index after which to look. One item at most is selected. */
        const int iSel = pcb->currentIndex();
        if (iSel < 0 || (sIndex != LIT_FIRST && iSel <= sIndex))
            return MRFROMSHORT(LIT_NONE);
        return MRFROMSHORT(iSel);
    }
    case LM_QUERYITEMCOUNT:
        return MRFROMSHORT(pcb->count());
    case LM_QUERYITEMTEXT: {
        /* mp1: (index, buffer size); mp2: the buffer. Returns the length copied. */
        const SHORT cchMax = static_cast<SHORT>(SHORT2FROMMP(mp1));
        if (sIndex < 0 || sIndex >= pcb->count())
            return MRFROMSHORT(0);
        return MRFROMSHORT(PmCopyText(PmUtf8(pcb->itemData(sIndex).toString()), cchMax,
                                      static_cast<char*>(PVOIDFROMMP(mp2))));
    }
    case LM_DELETEALL:
        pcb->clear();
        pw->Deselect();
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

static void CB_SetText(HWND hwnd, const QString& str) {
    PmComboBox* pw = CB_Widget(hwnd);
    if (!pw)
        return;
    if (pw->Box()->isEditable())
        pw->Box()->setEditText(str);
    else if (int i = pw->Box()->findData(str, Qt::UserRole, Qt::MatchExactly); i >= 0)
        pw->Box()->setCurrentIndex(i);
}

static QString CB_QueryText(HWND hwnd) {
    PmComboBox* pw = CB_Widget(hwnd);
    if (!pw)
        return QString();
    if (pw->Box()->isEditable())
        return pw->Box()->currentText();
    return pw->Box()->currentIndex() >= 0 ? pw->Box()->currentData().toString() : QString();
}

const PMCONTROLCLASS g_clsComboBox = {WC_COMBOBOX, CB_Create, CB_WndProc, CB_SetText, CB_QueryText};

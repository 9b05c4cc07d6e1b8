/* win_access.cpp: the windows as assistive technology (a screen reader, through Qt's
 * accessibility bridge, AT-SPI on Linux) sees them.
 *
 * Most controls are Qt's own widgets and come with Qt's descriptions: push buttons named by
 * their text, entry fields and spin buttons as editable texts. What Qt cannot know is
 * supplied here:
 *   - a dialog is a dialog, named by its title;
 *   - a window of its own made of a plain widget (the additions' What If and Loan Chart) is a
 *     frame, named by its title. Qt describes a plain widget as a client area, which AT-SPI
 *     calls a filler, and a screen reader does not say that a filler opened;
 *   - an auto radio button is a radio button, although its group is the window group and not
 *     Qt's auto-exclusive one (Qt would announce it as a check box);
 *   - the slider, drawn as a progress ribbon, is a progress bar with its value;
 *   - a drop-down list is named by its label, not by its item;
 *   - the container, a flat list of rows that Qt would describe as a tree, is a table whose
 *     columns carry their titles (win_access_table.cpp);
 *   - an entry field, spin button, combo box or slider is named after its label. Dialog
 *     templates put a label before the field it describes, as the old dialog editor and
 *     screen readers expect; a row of labels followed by a row of fields pairs them in
 *     order. A control that no label names (a table, a list without a caption) takes its
 *     name from the module's RT_CTLNAMES resource for the dialog.
 */
#include "platform/win_internal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include <deque>

namespace {

/* A dialog (or another window, by its role), named by its window title. */
class ACC_Dialog : public QAccessibleWidget {
  public:
    explicit ACC_Dialog(QWidget* pw, QAccessible::Role role = QAccessible::Dialog)
        : QAccessibleWidget(pw, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

/* A radio button of a window group: checkable, checked when it is the group's choice,
 * pressed by the press or toggle action as a click would. */
class ACC_Radio : public QAccessibleWidget {
  public:
    explicit ACC_Radio(QWidget* pw) : QAccessibleWidget(pw, QAccessible::RadioButton) {}

    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString str = Button()->text();
            return str.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.checkable = true;
        st.checked = Button()->isChecked();
        return st;
    }

    QStringList actionNames() const override {
        if (!widget()->isEnabled()) {
            return QAccessibleWidget::actionNames();
        }
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& strAction) override {
        if (widget()->isEnabled() && (strAction == pressAction() || strAction == toggleAction())) {
            Button()->click();
            return;
        }
        QAccessibleWidget::doAction(strAction);
    }
};

/* The progress ribbon: its value is the arm's position along the shaft, in pixels, out of
 * the shaft's length. Read through the slider's own messages, so it is what the print
 * thread last set. */
class ACC_Progress : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ACC_Progress(QWidget* pw) : QAccessibleWidget(pw, QAccessible::ProgressBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return SHORT1FROMMR(Arm()); }
    void setCurrentValue(const QVariant&) override {} /* read-only */
    QVariant maximumValue() const override { return SHORT2FROMMR(Arm()); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    MRESULT Arm() const {
        HWND hwnd = PmHwndFromWidget(widget());
        if (!hwnd) {
            return MRFROMLONG(0);
        }
        return PmCallClassProc(hwnd, SLM_QUERYSLIDERINFO,
                               MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE), MPVOID);
    }
};

/* A drop-down list: named by its label, as the other fields are, its item being its value.
 * (Qt names a list by its item on this system and leaves the label to a relation that only
 * a QLabel can give.) Without a name of its own it is named by its item, as Qt does. Its one
 * child is the list of items; pressing it or asking for its menu opens or closes the list. */
class ACC_Combo : public QAccessibleWidget {
  public:
    explicit ACC_Combo(QWidget* pw) : QAccessibleWidget(pw, QAccessible::ComboBox) {}

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString str = widget()->accessibleName();
            return str.isEmpty() ? Box()->currentText() : str;
        }
        if (t == QAccessible::Value) {
            return Box()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int i) const override {
        return i == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override {
        return pChild && pChild->object() == Box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.expandable = true;
        st.expanded = Box()->view()->isVisible();
        st.collapsed = !st.expanded;
        return st;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& strAction) override {
        if (strAction == showMenuAction() || strAction == pressAction()) {
            if (Box()->view()->isVisible()) {
                Box()->hidePopup();
            } else {
                Box()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(strAction);
    }
};

/* Qt asks each factory with the class names of the object's classes, most derived first, so
 * our own widget classes are recognised by name before Qt's factory sees their Qt bases. */
QAccessibleInterface* ACC_Factory(const QString& strClass, QObject* pObject) {
    if (!pObject || !pObject->isWidgetType()) {
        return nullptr;
    }
    auto* pw = static_cast<QWidget*>(pObject);
    if (strClass == QLatin1String("PmDialogWidget")) {
        return new ACC_Dialog(pw);
    }
    if (strClass == QLatin1String("QWidget") && pw->windowType() == Qt::Window) {
        return new ACC_Dialog(pw, QAccessible::Window);
    }
    if (strClass == QLatin1String("PmRadioButton")) {
        return new ACC_Radio(pw);
    }
    if (strClass == QLatin1String("PmSlider")) {
        return new ACC_Progress(pw);
    }
    if (strClass == QLatin1String("QComboBox") && !static_cast<QComboBox*>(pw)->isEditable()) {
        return new ACC_Combo(pw);
    }
    if (strClass == QLatin1String("CnrView")) {
        return PmNewTableAccessible(pw);
    }
    return nullptr;
}

bool ACC_IsLabel(HWND hwnd) {
    if (hwnd->strClass == WC_STATIC) {
        return (hwnd->flStyle & 0x00ffu) == SS_TEXT && !hwnd->strText.empty();
    }
    if (hwnd->strClass == WC_BUTTON) {
        const ULONG ul = hwnd->flStyle & BS_PRIMARYSTYLES;
        return ul == BS_RADIOBUTTON || ul == BS_AUTORADIOBUTTON || ul == BS_CHECKBOX ||
               ul == BS_AUTOCHECKBOX;
    }
    return false;
}

bool ACC_IsField(HWND hwnd) {
    return hwnd->strClass == WC_ENTRYFIELD || hwnd->strClass == WC_SPINBUTTON ||
           hwnd->strClass == WC_COMBOBOX || hwnd->strClass == WC_SLIDER;
}

} // namespace

QString PmStripMnemonic(const QString& str) {
    QString s = str;
    return s.remove(QLatin1Char('~'));
}

void PmInstallAccessibility() {
    QAccessible::installFactory(ACC_Factory);
}

namespace {

void ACC_SetName(QWidget* pw, const QString& strName) {
    pw->setAccessibleName(strName);
    if (QWidget* pwInner = pw->focusProxy()) {
        pwInner->setAccessibleName(strName); /* the combo box inside its frame */
    }
}

} // namespace

void PmDlgNameControls(HWND hwndDlg) {
    std::deque<HWND> aLabels; /* labels still waiting for their field, in template order */
    for (HWND hwnd : hwndDlg->aChildren) {
        QWidget* pw = hwnd->widget;
        if (!pw) {
            continue;
        }
        if (ACC_IsLabel(hwnd)) {
            aLabels.push_back(hwnd);
        } else if (ACC_IsField(hwnd)) {
            if (!aLabels.empty()) {
                ACC_SetName(pw, PmStripMnemonic(PmTranslate(aLabels.front()->strText.c_str())));
                aLabels.pop_front();
            }
        } else {
            aLabels.clear(); /* a label does not reach over a button or a table */
        }
    }
    const auto* aNames = static_cast<const CTLNAME*>(PmFindResource(RT_CTLNAMES, hwndDlg->id));
    for (const CTLNAME* pName = aNames; pName && pName->id != 0; ++pName) {
        HWND hwnd = WinWindowFromID(hwndDlg, pName->id);
        if (hwnd && hwnd->widget && pName->pszName) {
            ACC_SetName(hwnd->widget, PmTranslate(pName->pszName));
        }
    }
}

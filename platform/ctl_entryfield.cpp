/* ctl_entryfield.cpp: the entry field control (WC_ENTRYFIELD), a single-line text field.
 *
 * It holds at most its text limit of characters, 32 until EM_SETTEXTLIMIT changes it: typing
 * stops at the limit and a longer text set by the program is cut to it. ES_MARGIN draws the
 * border, ES_LEFT / ES_CENTER / ES_RIGHT align the text, ES_READONLY refuses typing. EM_SETSEL
 * selects a range of the text.
 */
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

/* The text limit a new entry field starts with. */
#define EF_DEFAULT_TEXTLIMIT 32

static QLineEdit* EF_Widget(HWND hwnd) {
    return qobject_cast<QLineEdit*>(hwnd->widget.data());
}

static QWidget* EF_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    (void)hwnd;
    auto* pe = new QLineEdit(pwParent);
    pe->setMaxLength(EF_DEFAULT_TEXTLIMIT);
    pe->setFrame((pItem->flStyle & ES_MARGIN) != 0);
    pe->setReadOnly((pItem->flStyle & ES_READONLY) != 0);
    Qt::Alignment a = Qt::AlignLeft;
    if (pItem->flStyle & ES_RIGHT)
        a = Qt::AlignRight;
    else if (pItem->flStyle & ES_CENTER)
        a = Qt::AlignHCenter;
    pe->setAlignment(a | Qt::AlignVCenter);
    pe->setText(PmQString(pItem->pszText));
    pe->setFocusPolicy((pItem->flStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return pe;
}

static MRESULT EF_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    QLineEdit* pe = EF_Widget(hwnd);
    if (pe && msg == EM_SETSEL) {
        /* mp1: first character and the one past the last; the cursor goes to the end. */
        const int iFirst = SHORT1FROMMP(mp1);
        const int iPast = SHORT2FROMMP(mp1);
        pe->setSelection(iFirst, iPast - iFirst);
        return MRFROMLONG(TRUE);
    }
    if (pe && msg == EM_SETTEXTLIMIT) {
        /* mp1: the new limit in characters. A limit below the current text cuts the text. A
         * limit of 0 or less would make the field useless and is refused. */
        const SHORT sLimit = static_cast<SHORT>(SHORT1FROMMP(mp1));
        if (sLimit <= 0)
            return MRFROMLONG(FALSE);
        pe->setMaxLength(sLimit);
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

static void EF_SetText(HWND hwnd, const QString& str) {
    if (QLineEdit* pe = EF_Widget(hwnd))
        pe->setText(str); /* cut to maxLength by the line edit */
}

static QString EF_QueryText(HWND hwnd) {
    QLineEdit* pe = EF_Widget(hwnd);
    return pe ? pe->text() : QString();
}

/* A line of text in height, inside the area the style leaves within the frame; no bound in
 * width, where the field scrolls its text. */
static QSize EF_TextSize(HWND hwnd) {
    QLineEdit* pe = EF_Widget(hwnd);
    if (!pe)
        return QSize();
    QStyleOptionFrame opt;
    opt.initFrom(pe);
    opt.rect = pe->rect();
    opt.lineWidth =
        pe->hasFrame() ? pe->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, pe) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect rcText = pe->style()->subElementRect(QStyle::SE_LineEditContents, &opt, pe);
    return QSize(0, QFontMetrics(pe->font()).height() + pe->height() - rcText.height());
}

const PMCONTROLCLASS g_clsEntryField = {WC_ENTRYFIELD, EF_Create,    EF_WndProc,
                                        EF_SetText,    EF_QueryText, EF_TextSize};

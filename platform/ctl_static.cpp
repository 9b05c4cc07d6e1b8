/* ctl_static.cpp: the static control (WC_STATIC): a text (SS_TEXT) or an icon (SS_ICON).
 *
 * A text is aligned by its DT_* styles and wraps at word boundaries with DT_WORDBREAK. An icon
 * is named by the item's text, "#id" (or the bare id) of an icon resource of the program's
 * module; it is drawn centred, shrunk to fit the control when larger, never enlarged. Static
 * controls never take the focus.
 *
 * A one-line text wider than its control is drawn in a smaller size of its font that fits, not
 * cut off: the templates' sizes were made for the old system's narrower faces, and a title cut
 * at both ends would be unreadable.
 *
 * A text set faster than a screen shows frames (the page number of a long print job) is shown
 * once a frame: the control's text, as WM_QUERYWINDOWPARAMS reads it, changes at once.
 *
 * The text is shown in the user's language (PmTranslate); WM_QUERYWINDOWPARAMS reads back the
 * text as it was set.
 */
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"
#include "platform/win_frame.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

class PmStatic : public QLabel {
  public:
    PmStatic(ULONG flStyle, QWidget* parent)
        : QLabel(parent), m_flStyle(flStyle),
          m_pPacer(new PmFramePacer(this, [this] { setText(PmTranslate(m_strText)); })) {
        setTextFormat(Qt::PlainText);
        setFocusPolicy(Qt::NoFocus);
    }

    /* The control's text: what it shows (in the user's language), or will show once the
     * current frame ends. */
    const QString& Text() const { return m_strText; }
    void SetText(const QString& str) {
        if (str == m_strText) {
            return;
        }
        m_strText = str;
        m_pPacer->Changed();
    }

    bool IsIcon() const { return (m_flStyle & 0x00ffu) == SS_ICON; }

    void SetIcon(const QPixmap& pixmap) {
        m_pixmap = pixmap;
        setAlignment(Qt::AlignCenter);
        FitIcon();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (IsIcon() || wordWrap()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter painter(this);
        const QRect rc = contentsRect();
        painter.setFont(FittingFont(font(), text(), rc.width()));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(rc, static_cast<int>(alignment()) | Qt::TextSingleLine, text());
    }

    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        if (IsIcon())
            FitIcon();
    }

  private:
    /* font, or a smaller size of it in which str is at most cx pixels wide (6 points at the
     * least). */
    static QFont FittingFont(const QFont& font, const QString& str, int cx) {
        QFont f = font;
        qreal cxText = QFontMetricsF(f).horizontalAdvance(str);
        if (cxText <= cx || cx <= 0 || f.pointSizeF() <= 0)
            return f;
        constexpr qreal kMinPoints = 6.0;
        qreal pt = std::max(kMinPoints, f.pointSizeF() * cx / cxText);
        for (;;) {
            f.setPointSizeF(pt);
            cxText = QFontMetricsF(f).horizontalAdvance(str);
            if (cxText <= cx || pt <= kMinPoints)
                return f;
            pt = std::max(kMinPoints, pt - 0.5);
        }
    }

    void FitIcon() {
        if (m_pixmap.isNull() || size().isEmpty())
            return;
        if (m_pixmap.width() <= width() && m_pixmap.height() <= height())
            setPixmap(m_pixmap);
        else
            setPixmap(m_pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    ULONG m_flStyle;
    QString m_strText;
    PmFramePacer* m_pPacer; /* a child of the widget */
    QPixmap m_pixmap;
};

} // namespace

static PmStatic* ST_Widget(HWND hwnd) {
    return dynamic_cast<PmStatic*>(hwnd->widget.data());
}

/* The icon resource an SS_ICON item names: "#201" or "201". A null pixmap when the text names
 * no icon of the module. */
static QPixmap ST_LoadIcon(PCSZ pszText) {
    QString str = PmQString(pszText).trimmed();
    if (str.startsWith(QLatin1Char('#')))
        str.remove(0, 1);
    bool fOk = false;
    const ULONG id = str.toULong(&fOk);
    if (!fOk)
        return QPixmap();
    const auto* pIcon = static_cast<const ICONRES*>(PmFindResource(RT_POINTER, id));
    if (!pIcon || !pIcon->apszXpm)
        return QPixmap();
    return QPixmap(pIcon->apszXpm);
}

static QWidget* ST_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    (void)hwnd;
    auto* pl = new PmStatic(pItem->flStyle, pwParent);
    if (pl->IsIcon()) {
        pl->SetIcon(ST_LoadIcon(pItem->pszText));
        return pl;
    }
    const ULONG fl = pItem->flStyle;
    Qt::Alignment a = Qt::AlignLeft;
    if (fl & DT_RIGHT)
        a = Qt::AlignRight;
    else if (fl & DT_CENTER)
        a = Qt::AlignHCenter;
    if (fl & DT_VCENTER)
        a |= Qt::AlignVCenter;
    else if (fl & DT_BOTTOM)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    pl->setAlignment(a);
    pl->setWordWrap((fl & DT_WORDBREAK) != 0);
    pl->SetText(PmQString(pItem->pszText));
    return pl;
}

static MRESULT ST_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

static void ST_SetText(HWND hwnd, const QString& str) {
    PmStatic* pl = ST_Widget(hwnd);
    if (pl && !pl->IsIcon())
        pl->SetText(str);
}

static QString ST_QueryText(HWND hwnd) {
    PmStatic* pl = ST_Widget(hwnd);
    return pl && !pl->IsIcon() ? pl->Text() : QString();
}

const PMCONTROLCLASS g_clsStatic = {WC_STATIC, ST_Create, ST_WndProc, ST_SetText, ST_QueryText};

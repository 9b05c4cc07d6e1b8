/* ctl_slider.cpp: the slider control (WC_SLIDER) as the program uses it: a horizontal,
 * read-only shaft whose ribbon, from the left end to the arm, shows progress.
 *
 * Positions are pixels along the shaft, 0 at the left end. SLM_QUERYSLIDERINFO with
 * SMA_SHAFTDIMENSIONS gives the shaft's length (low word) and breadth (high word);
 * SLM_SETSLIDERINFO with SMA_SLIDERARMPOSITION moves the arm to a pixel (SMA_RANGEVALUE) or to
 * an increment of scale 1 (SMA_INCREMENTVALUE, from the control data's SLDCDATA). Positions
 * beyond the shaft are held at its ends. It is drawn as the style's progress bar and takes no
 * input and no focus. The print thread moves the arm once a row, far more often than a screen
 * shows frames: the position changes at once, the ribbon is repainted once a frame.
 */
#include "platform/ctl_classes.h"
#include "platform/pm_window.h"
#include "platform/win_frame.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

#include <algorithm>

/* Its class name tells the accessibility layer (win_access.cpp) to present it as a progress
 * bar with its value. */
class PmSlider : public QWidget {
    Q_OBJECT
  public:
    PmSlider(const SLDCDATA* pData, QWidget* parent)
        : QWidget(parent), m_pPacer(new PmFramePacer(this, [this] { update(); })) {
        if (pData && pData->usScale1Increments > 1)
            m_cIncrements = pData->usScale1Increments;
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    /* The shaft: the inside of the progress bar's frame, in widget pixels (top-left origin). */
    QRect Shaft() const {
        QStyleOptionProgressBar opt;
        InitOption(&opt);
        return style()->subElementRect(QStyle::SE_ProgressBarContents, &opt, this);
    }
    LONG ShaftLength() const { return std::max(0, Shaft().width()); }

    LONG ArmPixels() const { return std::clamp<LONG>(m_lArm, 0, ShaftLength()); }
    LONG ArmIncrement() const {
        const LONG cx = ShaftLength();
        return cx > 0 ? (ArmPixels() * (m_cIncrements - 1) + cx / 2) / cx : 0;
    }

    void SetArmPixels(LONG l) {
        const LONG lArm = std::clamp<LONG>(l, 0, ShaftLength());
        if (lArm != m_lArm) {
            m_lArm = lArm;
            m_pPacer->Changed();
        }
    }
    void SetArmIncrement(LONG i) {
        i = std::clamp<LONG>(i, 0, m_cIncrements - 1);
        SetArmPixels(
            static_cast<LONG>(static_cast<int64_t>(i) * ShaftLength() / (m_cIncrements - 1)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionProgressBar opt;
        InitOption(&opt);
        style()->drawControl(QStyle::CE_ProgressBar, &opt, &painter, this);
    }

  private:
    void InitOption(QStyleOptionProgressBar* pOpt) const {
        pOpt->initFrom(this);
        pOpt->minimum = 0;
        /* One unit per shaft pixel, so the ribbon ends exactly at the arm's pixel. Computed
         * from the contents rectangle of a nominal range first. */
        pOpt->maximum = 1;
        pOpt->progress = 0;
        pOpt->textVisible = false;
        pOpt->state |= QStyle::State_Horizontal;
        const int cx = style()->subElementRect(QStyle::SE_ProgressBarContents, pOpt, this).width();
        pOpt->maximum = std::max(1, cx);
        pOpt->progress = std::clamp<LONG>(m_lArm, 0, std::max(0, cx));
    }

    PmFramePacer* m_pPacer; /* a child of the widget */
    LONG m_lArm = 0;
    LONG m_cIncrements = 2;
};

static PmSlider* SL_Widget(HWND hwnd) {
    return dynamic_cast<PmSlider*>(hwnd->widget.data());
}

static QWidget* SL_Create(HWND hwnd, QWidget* pwParent, const DLGITEM* pItem) {
    (void)hwnd;
    return new PmSlider(static_cast<const SLDCDATA*>(pItem->pCtlData), pwParent);
}

static MRESULT SL_WndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    PmSlider* ps = SL_Widget(hwnd);
    if (!ps)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const USHORT usAttr = SHORT1FROMMP(mp1);
    const USHORT usUnits = SHORT2FROMMP(mp1);
    switch (msg) {
    case SLM_QUERYSLIDERINFO:
        switch (usAttr) {
        case SMA_SHAFTDIMENSIONS: {
            const QRect rc = ps->Shaft();
            return MRFROM2SHORT(std::max(0, rc.width()), std::max(0, rc.height()));
        }
        case SMA_SHAFTPOSITION: {
            /* The shaft's lower left corner, y upward from the control's bottom. */
            const QRect rc = ps->Shaft();
            return MRFROM2SHORT(rc.left(), ps->height() - 1 - rc.bottom());
        }
        case SMA_SLIDERARMPOSITION:
            if (usUnits == SMA_INCREMENTVALUE)
                return MRFROMSHORT(ps->ArmIncrement());
            /* Pixels: the arm's position, and the length of the range it moves in. */
            return MRFROM2SHORT(ps->ArmPixels(), ps->ShaftLength());
        default:
            return MRFROMLONG(0);
        }
    case SLM_SETSLIDERINFO:
        if (usAttr != SMA_SLIDERARMPOSITION)
            return MRFROMLONG(FALSE);
        if (usUnits == SMA_INCREMENTVALUE)
            ps->SetArmIncrement(static_cast<LONG>(LONGFROMMP(mp2)));
        else
            ps->SetArmPixels(static_cast<LONG>(LONGFROMMP(mp2)));
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

const PMCONTROLCLASS g_clsSlider = {WC_SLIDER, SL_Create, SL_WndProc, nullptr, nullptr};

#include "ctl_slider.moc"

/* win_frame.cpp: pacing a control's visible changes to its screen's frames (PmFramePacer). */
#include "platform/win_frame.h"

#include <QScreen>

#include <algorithm>

namespace {

/* One frame of the widget's screen in milliseconds: 16 at 60 Hz, within 4 and 50 whatever the
 * screen reports. */
int FRAME_Milliseconds(const QWidget* pw) {
    const QScreen* pScreen = pw->screen();
    const qreal dHz = pScreen ? pScreen->refreshRate() : 60.0;
    const int ms = dHz > 0 ? static_cast<int>(1000.0 / dHz) : 16;
    return std::clamp(ms, 4, 50);
}

} // namespace

PmFramePacer::PmFramePacer(QWidget* pw, std::function<void()> fnShow)
    : QObject(pw), m_pw(pw), m_fnShow(std::move(fnShow)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { Show(); });
}

void PmFramePacer::Changed() {
    if (m_timer.isActive()) {
        return; /* shown when this frame ends */
    }
    const int msFrame = FRAME_Milliseconds(m_pw);
    const qint64 msSince = m_sinceShown.isValid() ? m_sinceShown.elapsed() : msFrame;
    if (msSince >= msFrame) {
        Show();
        return;
    }
    m_timer.start(static_cast<int>(msFrame - msSince));
}

void PmFramePacer::Show() {
    m_sinceShown.start();
    m_fnShow();
}

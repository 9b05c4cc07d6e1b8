/* win_frame.h: pacing a control's visible changes to its screen's frames, internal to
 * platform/.
 */
#ifndef TAMRIX_WIN_FRAME_H
#define TAMRIX_WIN_FRAME_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

/* Shows a control's changes at most once per frame of its screen. The print thread moves the
 * progress ribbon for every row and sets the page number for every page, thousands of times a
 * second; nobody sees more than one state per frame, and painting each one would cost more than
 * the printing itself. Changed() shows at once when a frame has passed since the last showing,
 * otherwise once the current frame ends, so the latest change is always shown, a frame late at
 * the most. fnShow runs on the widget's thread; the pacer is the widget's child. */
class PmFramePacer : public QObject {
  public:
    PmFramePacer(QWidget* pw, std::function<void()> fnShow);
    void Changed();

  private:
    void Show();
    QWidget* m_pw;
    std::function<void()> m_fnShow;
    QElapsedTimer m_sinceShown;
    QTimer m_timer;
};

#endif

/* window_place.cpp: where the additions' windows open. */
#include "extras/window_place.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void PlaceBesideWindow(QWidget* pw, const QWidget* pwMain) {
    if (!pwMain) {
        return;
    }
    const QScreen* pScreen = pwMain->screen();
    if (!pScreen) {
        return;
    }
    // right() and bottom() of a QRect are its last pixels inside, so the sums below add 1 to get
    // the edge just past it.
    const QRect rcArea = pScreen->availableGeometry();
    const QRect rcMain = pwMain->frameGeometry();
    /* The frame the window manager adds around pw: known once pw was shown, else the main
     * window's. */
    const QRect rcFrame = pw->isVisible() ? pw->frameGeometry() : pwMain->frameGeometry();
    const QRect rcInner = pw->isVisible() ? pw->geometry() : pwMain->geometry();
    // Sizes in Qt leave out the frame, so the outer size is the inner one plus this difference:
    // 816 less 800 gives 16.
    const int cxFrame = rcFrame.width() - rcInner.width();
    const int cyFrame = rcFrame.height() - rcInner.height();
    QSize size = pw->size();
    size.setWidth(std::min(size.width(), rcArea.width() - cxFrame));
    size.setHeight(std::min(size.height(), rcArea.height() - cyFrame));
    pw->resize(size);
    const int cxOuter = size.width() + cxFrame;
    const int cyOuter = size.height() + cyFrame;

    int x = rcMain.right() + 1;
    // With an area of 0 to 1919 and a main window ending at 899, x is 900; an outer width of 1020
    // just fits, 1021 goes left.
    if (x + cxOuter > rcArea.right() + 1) {
        x = rcMain.left() - cxOuter;
    }
    if (x < rcArea.left()) {
        x = rcArea.right() + 1 - cxOuter;
    }
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    x = std::clamp(x, rcArea.left(), std::max(rcArea.left(), rcArea.right() + 1 - cxOuter));
    const int y = std::clamp(rcMain.top(), rcArea.top(),
                             std::max(rcArea.top(), rcArea.bottom() + 1 - cyOuter));
    pw->move(x, y); /* move() places the frame's top left corner */
}

void ShowBesideWindow(QWidget* pw, const QWidget* pwMain, bool fFirst) {
    // Showing comes before placing, so that PlaceBesideWindow finds pw visible and measures its
    // own frame.
    pw->show();
    if (fFirst) {
        PlaceBesideWindow(pw, pwMain);
    }
    pw->raise();
    pw->activateWindow();
}

/* window_place.h: where the additions' windows open. */
#ifndef TAMRIX_WINDOWPLACE_H
#define TAMRIX_WINDOWPLACE_H

class QWidget;

/* Moves the top-level window pw (at its present size, cut to the screen) beside pwMain: to its
 * right where it fits on pwMain's screen, else to its left, else over it; always wholly on the
 * screen's available area, title bar included. */
void PlaceBesideWindow(QWidget* pw, const QWidget* pwMain);

/* Shows pw, placed beside pwMain when fFirst (its first showing), and brings it to the front
 * with the focus. */
void ShowBesideWindow(QWidget* pw, const QWidget* pwMain, bool fFirst);

#endif

/* win_focus.cpp: the keyboard focus.
 *
 * The focus window is the window whose widget (or a part of it, such as the line edit inside
 * a spin button) has Qt's focus. Focus calls are made on the user-interface thread.
 */
#include "platform/win_internal.h"

#include <QApplication>

/* Gives hwndNewFocus the focus, activating its dialog when that is shown; a hidden dialog's
 * control gets it once the dialog is shown. NULLHANDLE takes the focus away. */
BOOL WinSetFocus(HWND, HWND hwndNewFocus) {
    if (!hwndNewFocus) {
        if (QWidget* pw = QApplication::focusWidget()) {
            pw->clearFocus();
        }
        return TRUE;
    }
    return LONGFROMMR(PmRunOnOwner(hwndNewFocus, [hwndNewFocus] {
        QWidget* pw = hwndNewFocus->widget;
        if (!pw || !pw->isEnabled()) {
            return MRFROMLONG(FALSE);
        }
        QWidget* pwWindow = pw->window();
        if (pwWindow->isVisible() && !pwWindow->isActiveWindow()) {
            pwWindow->activateWindow();
        }
        pw->setFocus(Qt::OtherFocusReason);
        return MRFROMLONG(TRUE);
    }));
}

HWND WinQueryFocus(HWND) {
    QWidget* pw = QApplication::focusWidget();
    if (!pw) {
        if (QWidget* pwActive = QApplication::activeWindow()) {
            pw = pwActive->focusWidget();
        }
    }
    return PmHwndFromWidget(pw);
}

/* win_msgbox.cpp: WinMessageBox as a real, modal Qt message box, in the user's language. */
#include "platform/win_internal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

namespace {

ULONG MSGBOX_Run(HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG flStyle) {
    QWidget* pwOwner = PmWidgetFromHwnd(hwndOwner);
    if (!pwOwner) {
        pwOwner = QApplication::activeModalWidget();
    }
    if (!pwOwner) {
        pwOwner = QApplication::activeWindow();
    }
    QMessageBox box(pwOwner ? pwOwner->window() : nullptr);
    /* The program's texts in the user's language; the buttons in Qt's (qtbase catalogue). */
    box.setWindowTitle(PmTranslate(pszCaption));
    box.setText(PmTranslate(pszText));
    switch (flStyle & 0x00f0) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (flStyle & 0x000f) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> pwPrevActive = QApplication::activeWindow();
    box.exec();
    if (pwPrevActive && pwPrevActive->isVisible()) {
        pwPrevActive->activateWindow(); /* input goes back where it was */
    }
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MBID_OK;
    case QMessageBox::Cancel:
        return MBID_CANCEL;
    case QMessageBox::Yes:
        return MBID_YES;
    case QMessageBox::No:
        return MBID_NO;
    default:
        /* closed without a button: the box's Esc answer */
        return (flStyle & 0x000f) == MB_OK      ? MBID_OK
               : (flStyle & 0x000f) == MB_YESNO ? MBID_NO
                                                : MBID_CANCEL;
    }
}

} // namespace

/* Shows the box modally over hwndOwner's window (or the active window) and returns the
 * button pressed. Runs on the owner's thread; from a thread that owns no window and is not
 * the user-interface thread it returns MBID_ERROR. */
ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG, ULONG flStyle) {
    auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!pApp) {
        return MBID_ERROR;
    }
    if (PmValidWindow(hwndOwner)) {
        return LONGFROMMR(PmRunOnOwner(hwndOwner, [=] {
            return MRFROMLONG(MSGBOX_Run(hwndOwner, pszText, pszCaption, flStyle));
        }));
    }
    if (QThread::currentThread() != pApp->thread()) {
        return MBID_ERROR;
    }
    return MSGBOX_Run(nullptr, pszText, pszCaption, flStyle);
}

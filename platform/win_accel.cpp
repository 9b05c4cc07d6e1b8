/* win_accel.cpp: accelerator tables as key bindings of a dialog.
 *
 * Each entry of the table becomes a QShortcut on the dialog's window that fires while the
 * dialog is the active window (not while a modal dialog is over it) and posts WM_COMMAND with
 * the entry's command and CMDSRC_ACCELERATOR, as the old message loop turned the key into a
 * command in the queue.
 */
#include "platform/win_internal.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace {

struct ACCEL_Key {
    USHORT vk;
    Qt::Key key;
};

const ACCEL_Key aAccelKeys[] = {
    {VK_BACKSPACE, Qt::Key_Backspace},
    {VK_TAB, Qt::Key_Tab},
    {VK_NEWLINE, Qt::Key_Return},
    {VK_ESC, Qt::Key_Escape},
    {VK_SPACE, Qt::Key_Space},
    {VK_PAGEUP, Qt::Key_PageUp},
    {VK_PAGEDOWN, Qt::Key_PageDown},
    {VK_END, Qt::Key_End},
    {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},
    {VK_PRINTSCRN, Qt::Key_Print},
    {VK_ENTER, Qt::Key_Enter},
    {VK_F1, Qt::Key_F1},
    {VK_F2, Qt::Key_F2},
    {VK_F3, Qt::Key_F3},
    {VK_F4, Qt::Key_F4},
    {VK_F5, Qt::Key_F5},
    {VK_F6, Qt::Key_F6},
    {VK_F7, Qt::Key_F7},
    {VK_F8, Qt::Key_F8},
    {VK_F9, Qt::Key_F9},
    {VK_F10, Qt::Key_F10},
    {VK_F11, Qt::Key_F11},
    {VK_F12, Qt::Key_F12},
};

/* The key sequence of one entry; empty for what has no key here (scan codes). */
QKeySequence ACCEL_Sequence(const ACCEL& a) {
    int key = 0;
    if (a.fs & AF_VIRTUALKEY) {
        key = PmQtKeyFromVk(a.key);
    } else if (a.fs & AF_SCANCODE) {
        key = 0;
    } else if (a.key != 0) { /* AF_CHAR or a plain character */
        key = QChar(a.key).toUpper().unicode();
    }
    if (key == 0) {
        return QKeySequence();
    }
    Qt::KeyboardModifiers mods;
    if (a.fs & AF_SHIFT) {
        mods |= Qt::ShiftModifier;
    }
    if (a.fs & AF_CONTROL) {
        mods |= Qt::ControlModifier;
    }
    if (a.fs & AF_ALT) {
        mods |= Qt::AltModifier;
    }
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

/* The key's name as a hint shows it: "F2", "Shift+Print Screen". Empty for a key that has
 * no binding here. */
QString ACCEL_KeyName(const ACCEL& a) {
    const QKeySequence seq = ACCEL_Sequence(a);
    if (seq.isEmpty()) {
        return QString();
    }
    QString strKey;
    if ((a.fs & AF_VIRTUALKEY) && a.key == VK_PRINTSCRN) {
        /* the name on the key cap */
        strKey = QCoreApplication::translate("Tamrix", "Print Screen");
    } else {
        strKey = QKeySequence(seq[0].key()).toString(QKeySequence::NativeText);
    }
    QString strMods;
    if (a.fs & AF_CONTROL) {
        strMods += QCoreApplication::translate("Tamrix", "Ctrl+");
    }
    if (a.fs & AF_ALT) {
        strMods += QCoreApplication::translate("Tamrix", "Alt+");
    }
    if (a.fs & AF_SHIFT) {
        strMods += QCoreApplication::translate("Tamrix", "Shift+");
    }
    return strMods + strKey;
}

/* Gives every button of the dialog that an entry of the table commands a tooltip naming its
 * key: "Save (F2)", keys of one command joined by commas. The hint is read from the table,
 * so it always says what the key does. */
void ACCEL_SetKeyHints(HWND hwndDlg, const ACCELTABLE* pTable) {
    for (HWND hwnd : hwndDlg->aChildren) {
        if (hwnd->strClass != WC_BUTTON || !hwnd->widget) {
            continue;
        }
        QStringList aKeys;
        for (USHORT i = 0; i < pTable->cAccel; ++i) {
            const QString strKey = ACCEL_KeyName(pTable->aaccel[i]);
            if (pTable->aaccel[i].cmd == hwnd->id && !strKey.isEmpty()) {
                aKeys << strKey;
            }
        }
        if (aKeys.isEmpty()) {
            continue;
        }
        char szText[256] = "";
        WinQueryWindowText(hwnd, sizeof szText, szText);
        hwnd->widget->setToolTip(PmStripMnemonic(PmTranslate(szText)) + QStringLiteral(" (") +
                                 aKeys.join(QStringLiteral(", ")) + QLatin1Char(')'));
        hwndDlg->pDlg->aAccelHints.push_back(hwnd);
    }
}

} // namespace

int PmQtKeyFromVk(USHORT vk) {
    for (const ACCEL_Key& k : aAccelKeys) {
        if (k.vk == vk) {
            return k.key;
        }
    }
    return 0;
}

void PmRemoveAccelerators(HWND hwndDlg) {
    for (QShortcut* pShortcut : hwndDlg->pDlg->aAccel) {
        delete pShortcut;
    }
    hwndDlg->pDlg->aAccel.clear();
    for (HWND hwnd : hwndDlg->pDlg->aAccelHints) {
        if (PmValidWindow(hwnd) && hwnd->widget) {
            hwnd->widget->setToolTip(QString());
        }
    }
    hwndDlg->pDlg->aAccelHints.clear();
}

/* The table handle is the table's address in the module's resources (they live as long as
 * the program). NULLHANDLE when there is no such table. */
HACCEL WinLoadAccelTable(HAB, HMODULE hmod, ULONG idAccelTable) {
    if (hmod != NULLHANDLE) {
        return NULLHANDLE;
    }
    return reinterpret_cast<HACCEL>(PmFindResource(RT_ACCELTABLE, idAccelTable));
}

/* Makes haccel the dialog's accelerator table, replacing the one it had; NULLHANDLE removes
 * it. Only dialogs take tables. */
BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
    if (!PmIsDialog(hwndFrame)) {
        return FALSE;
    }
    return LONGFROMMR(PmRunOnOwner(hwndFrame, [haccel, hwndFrame] {
        PmRemoveAccelerators(hwndFrame);
        const auto* pTable = reinterpret_cast<const ACCELTABLE*>(haccel);
        if (!pTable || !hwndFrame->widget) {
            return MRFROMLONG(TRUE);
        }
        for (USHORT i = 0; i < pTable->cAccel; ++i) {
            const ACCEL& a = pTable->aaccel[i];
            const QKeySequence seq = ACCEL_Sequence(a);
            if (seq.isEmpty()) {
                continue;
            }
            auto* pShortcut = new QShortcut(seq, hwndFrame->widget);
            pShortcut->setContext(Qt::WindowShortcut);
            const USHORT usCmd = a.cmd;
            QObject::connect(pShortcut, &QShortcut::activated, pShortcut, [hwndFrame, usCmd] {
                WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(usCmd),
                           MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
            });
            hwndFrame->pDlg->aAccel.push_back(pShortcut);
        }
        ACCEL_SetKeyHints(hwndFrame, pTable);
        return MRFROMLONG(TRUE);
    }));
}

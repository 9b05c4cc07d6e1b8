/* pmqt.h: the Qt side of the window layer, for code that is Qt itself.
 *
 * The dialog code never includes this header. The additions in extras/, which are Qt
 * windows of their own, reach the program's windows through it: the widget behind a window
 * (to place a window beside the main one, or to read the table's selection) and entries in
 * the schedule table's context menu. Tests use it to find the real widget behind a window (to
 * click it, type into it, read what it shows) and the window behind a widget.
 */
#ifndef TAMRIX_PMQT_H
#define TAMRIX_PMQT_H

#include "platform/pmwin.h"

#include <QKeySequence>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

/* The widget that shows hwnd: the dialog's top-level widget for a dialog, the control's widget
 * for a control. nullptr for a null, destroyed or pseudo window (FID_SYSMENU) and for
 * HWND_DESKTOP. */
QWidget* PmWidgetFromHwnd(HWND hwnd);

/* The window that pw belongs to: the nearest widget at or above pw that stands for a window
 * (so the line edit inside a spin button gives the spin button). NULLHANDLE when none does. */
HWND PmHwndFromWidget(const QWidget* pw);

/* The selected record of the container hwndCnr, the one the context menu's entries are given;
 * NULL when no row is selected or hwndCnr is no container. */
PMINIRECORDCORE PmCnrSelectedRecord(HWND hwndCnr);

/* ---- The user's language (win_language.cpp) ------------------------------------------------
 * The program's English texts are translated where the window layer shows them: the catalogue
 * of the user's language is looked up in the context PM_TEXT_CONTEXT. Qt code of the program
 * (extras/) marks its own texts in that context, QCoreApplication::translate("Tamrix", "...")
 * or QT_TRANSLATE_NOOP("Tamrix", "..."), so that lupdate collects them into the same
 * catalogue, and shows them through QCoreApplication::translate or PmTranslate. */
#define PM_TEXT_CONTEXT "Tamrix"

/* The text as the user's language shows it: the catalogue's translation of pszText (an
 * English text of the program, UTF-8), looked up first as pszRole's ("column title") when a
 * role is given, then as a plain text; pszText itself when the catalogue holds neither or no
 * catalogue is loaded. Safe from any thread. */
QString PmTranslate(PCSZ pszText, PCSZ pszRole = nullptr);
QString PmTranslate(const QString& str, PCSZ pszRole = nullptr);

/* Loads the catalogues of the default locale's UI languages (QLocale(): the user's, or what
 * QLocale::setDefault chose), replacing those loaded before: the program's tamrix_<lang>.qm
 * from strDir, or when strDir is empty from translations/ beside the program and the installed
 * data; and Qt's qtbase_<lang>.qm for its own dialogs and buttons. None under the C locale (the
 * system's, when its messages locale is C or POSIX, or QLocale::c()). WinInitialize calls it
 * with an empty strDir; tests call it again after QLocale::setDefault. TRUE when the program's
 * catalogue was found. Windows made afterwards show the new language. */
BOOL PmLoadCatalogues(const QString& strDir = QString());

/* Delivers the messages posted so far and runs deferred deletions, without waiting: tests call
 * it after an action whose messages are posted (button clicks, keys, accelerators). */
void PmProcessPostedMessages();

/* An entry that code outside the container adds to the table's context menu, and a key that
 * gives the same command while the table has the focus. Entries appear in the order they
 * were added, above the container's own "&Font...", which stays last. */
struct CnrMenuEntry {
    QString strText;        /* with its mnemonic ("&Copy Table"); empty for a separator */
    QKeySequence key;       /* the key in the table, shown in the menu; may be empty */
    bool fInMenu = true;    /* false: the key only, no menu entry */
    bool fNeedsRows = true; /* disabled while the table holds no rows */
    /* Called with the container's window and its selected record (NULL when none is). */
    std::function<void(HWND hwndCnr, PMINIRECORDCORE precSelected)> fnTriggered;
    /* When set, the entry is a submenu that this fills each time the menu is built. */
    std::function<void(QMenu* pSubmenu)> fnFillMenu;
};

/* Adds entry to the context menu (and its key to the keys) of every schedule table, present
 * and to come. */
void PmAddCnrMenuEntry(const CnrMenuEntry& entry);

#endif

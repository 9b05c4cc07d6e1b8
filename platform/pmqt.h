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
};

/* Adds entry to the context menu (and its key to the keys) of every schedule table, present
 * and to come. */
void PmAddCnrMenuEntry(const CnrMenuEntry& entry);

#endif

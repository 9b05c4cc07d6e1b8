// The printer dialog: the queue list, OK and Cancel, and below them the progress ribbon and the
// number of the page being printed, both written only by the print thread.
#include "base/TamrixRC.h"
#include "base/tr_mark.h"
#include "res/resources.h"

namespace {

// Ten steps on the primary scale, a hundred on the secondary one; the ribbon does not use
// them, but the slider is made with them.
const SLDCDATA sldcProgress = {sizeof(SLDCDATA), 10, 0, 100, 0};

// Template order is tab order. The queue list's height includes its drop-down part.
const DLGITEM aPrintItems[] = {
    {WC_COMBOBOX, IDC_CB_QUEUE, "", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 7, 44,
     81, 58, nullptr, nullptr},
    {WC_BUTTON, DID_OK, QT_TRANSLATE_NOOP("Tamrix", "OK"),
     BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE, 100, 87, 40, 14, nullptr, nullptr},
    {WC_BUTTON, DID_CANCEL, QT_TRANSLATE_NOOP("Tamrix", "Cancel"),
     BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 100, 68, 40, 14, nullptr, nullptr},
    {WC_SLIDER, IDC_SL_PROGRESS, "",
     SLS_HORIZONTAL | SLS_HOMELEFT | SLS_PRIMARYSCALE1 | SLS_READONLY | SLS_RIBBONSTRIP | WS_GROUP |
         WS_TABSTOP | WS_VISIBLE,
     4, 19, 140, 16, nullptr, &sldcProgress},
    {WC_STATIC, static_cast<USHORT>(-1), QT_TRANSLATE_NOOP("Tamrix", "Page "),
     SS_TEXT | DT_RIGHT | DT_VCENTER | WS_GROUP | WS_VISIBLE, 6, 5, 77, 14, nullptr, nullptr},
    {WC_STATIC, IDC_ST_PAGENO, "", SS_TEXT | DT_LEFT | DT_VCENTER | WS_GROUP | WS_VISIBLE, 84, 5,
     29, 14, nullptr, nullptr},
};

} // namespace

// Not visible: the dialog shows itself once WM_INITDLG has centred it over its owner.
const DLGTEMPLATE dlgPrint = {
    IDD_PRINT,
    QT_TRANSLATE_NOOP("Tamrix", "Select Printer"),
    FCF_TITLEBAR | FCF_SYSMENU,
    FS_DLGBORDER | WS_SAVEBITS | WS_CLIPSIBLINGS,
    12,
    17,
    152,
    110,
    "12.Tms Rmn",
    aPrintItems,
    sizeof(aPrintItems) / sizeof(aPrintItems[0]),
};

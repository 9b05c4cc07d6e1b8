// The start date dialog: the start month from a list of the twelve abbreviations, the start
// year in a spin button, the day in another for payments that are not monthly, OK and Cancel.
#include "base/TamrixRC.h"
#include "base/tr_mark.h"
#include "res/resources.h"

namespace {

// Template order is tab order. The month list's height includes its drop-down part.
const DLGITEM aDateItems[] = {
    {WC_COMBOBOX, IDC_CB_MONTH, "", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 8, 3, 58,
     47, nullptr, nullptr},
    {WC_SPINBUTTON, IDC_SB_YEAR, "",
     SPBS_NUMERICONLY | SPBS_MASTER | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 82, 40, 48, 12, nullptr,
     nullptr},
    // The day: hidden while payments are monthly, whose rows carry no day.
    {WC_SPINBUTTON, IDC_SB_DAY, "", SPBS_NUMERICONLY | SPBS_MASTER | WS_GROUP | WS_TABSTOP, 8, 20,
     36, 12, nullptr, nullptr},
    {WC_BUTTON, DID_OK, QT_TRANSLATE_NOOP("Tamrix", "OK"),
     BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE, 88, 20, 40, 14, nullptr, nullptr},
    {WC_BUTTON, DID_CANCEL, QT_TRANSLATE_NOOP("Tamrix", "Cancel"),
     BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 88, 2, 40, 14, nullptr, nullptr},
};

} // namespace

const DLGTEMPLATE dlgDate = {
    IDD_DATE,
    QT_TRANSLATE_NOOP("Tamrix", "Select Start Date"),
    FCF_TITLEBAR | FCF_SYSMENU,
    FS_DLGBORDER | WS_SAVEBITS | WS_CLIPSIBLINGS | WS_VISIBLE,
    12,
    32,
    148,
    58,
    "12.Tms Rmn",
    aDateItems,
    sizeof(aDateItems) / sizeof(aDateItems[0]),
};

// The main dialog: four radio buttons choose the quantity to compute, three entry fields and
// a spin button hold the loan, six push buttons, and the schedule table below them.
#include "base/TamrixRC.h"
#include "base/tr_mark.h"
#include "res/resources.h"

namespace {

// Shared by the principal, APR and payment fields; autoscroll lets a text longer than the narrow
// field be typed. The fields are 8 units high at 226 and the months spin button 12 high at 224, so
// all four are centred on 230: change one height or position and the others must follow.
constexpr ULONG kEntry = ES_MARGIN | ES_AUTOSCROLL | ES_LEFT | WS_TABSTOP | WS_VISIBLE;
// Holds only what all six push buttons share. Compute adds BS_DEFAULT itself, because
// PmQueryDefaultButton stops at the first push button that has it, and Save and Print add
// WS_DISABLED to start greyed.
constexpr ULONG kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// WS_GROUP is left out on purpose: only Principal, the first of the four, adds it, which makes
// them one group. With it in this constant each button would be a group of its own, and checking
// one would no longer uncheck the others.
constexpr ULONG kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;

// Template order is tab order.
const DLGITEM aMainItems[] = {
    {WC_BUTTON, IDC_RB_PRINCIPAL, QT_TRANSLATE_NOOP("Tamrix", "Principal"), kRadio | WS_GROUP, 4,
     239, 61, 10, nullptr, nullptr},
    {WC_BUTTON, IDC_RB_APR, QT_TRANSLATE_NOOP("Tamrix", "APR"), kRadio, 68, 239, 49, 10, nullptr,
     nullptr},
    {WC_BUTTON, IDC_RB_MONTHS, QT_TRANSLATE_NOOP("Tamrix", "# of Months"), kRadio, 127, 239, 56, 10,
     nullptr, nullptr},
    {WC_BUTTON, IDC_RB_PAYMENT, QT_TRANSLATE_NOOP("Tamrix", "Payment"), kRadio, 194, 239, 50, 10,
     nullptr, nullptr},
    {WC_ENTRYFIELD, IDC_EF_PRINCIPAL, "", kEntry, 4, 226, 54, 8, nullptr, nullptr},
    {WC_ENTRYFIELD, IDC_EF_APR, "", kEntry, 67, 226, 48, 8, nullptr, nullptr},
    {WC_SPINBUTTON, IDC_SB_MONTHS, "",
     SPBS_MASTER | SPBS_NUMERICONLY | SPBS_FASTSPIN | SPBS_NOWRAP | SPBS_KEEPTYPED | WS_TABSTOP |
         WS_VISIBLE,
     125, 224, 61, 12, nullptr, nullptr},
    {WC_ENTRYFIELD, IDC_EF_PAYMENT, "", kEntry, 198, 226, 45, 8, nullptr, nullptr},
    {WC_BUTTON, IDC_PB_COMPUTE, QT_TRANSLATE_NOOP("Tamrix", "Compute"),
     kPush | BS_DEFAULT | BS_NOPOINTERFOCUS, 256, 240, 40, 11, nullptr, nullptr},
    {WC_BUTTON, IDC_PB_SAVE, QT_TRANSLATE_NOOP("Tamrix", "Save"), kPush | WS_DISABLED, 256, 229, 40,
     11, nullptr, nullptr},
    {WC_BUTTON, DID_OK, QT_TRANSLATE_NOOP("Tamrix", "Exit"), kPush, 256, 218, 40, 11, nullptr,
     nullptr},
    {WC_BUTTON, IDC_PB_PRINT, QT_TRANSLATE_NOOP("Tamrix", "Print"), kPush | WS_DISABLED, 298, 240,
     40, 11, nullptr, nullptr},
    {WC_BUTTON, IDC_PB_DATE, QT_TRANSLATE_NOOP("Tamrix", "Date"), kPush, 298, 229, 40, 11, nullptr,
     nullptr},
    {WC_CONTAINER, IDC_CONTAINER, "", CCS_SINGLESEL | CCS_MINIRECORDCORE | WS_TABSTOP | WS_VISIBLE,
     0, 0, 353, 218, nullptr, nullptr},
    {WC_BUTTON, IDC_PB_ABOUT, QT_TRANSLATE_NOOP("Tamrix", "About"), kPush, 298, 218, 40, 11,
     nullptr, nullptr},
};

} // namespace

// Not visible: the dialog manager shows it once WM_INITDLG has placed it.
const DLGTEMPLATE dlgMain = {
    IDD_MAIN,
    QT_TRANSLATE_NOOP("Tamrix", "Mortgage calculator v1.10"),
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON,
    FS_SIZEBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS,
    76,
    29,
    353,
    251,
    nullptr,
    aMainItems,
    sizeof(aMainItems) / sizeof(aMainItems[0]),
};

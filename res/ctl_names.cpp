// Names that a screen reader announces for the controls that no label in their dialog's
// template names: the schedule table, the About box's icon, the start date's month and year,
// the print queue list and the print progress bar. The other controls are named by their own text
// or by the text or radio button that comes before them.
#include "base/TamrixRC.h"
#include "res/resources.h"

const CTLNAME aMainNames[] = {
    {IDC_CONTAINER, "Amortization schedule"},
    {0, nullptr},
};

const CTLNAME aAboutNames[] = {
    {IDC_ABOUT_ICON, "Mortgage Calculator icon"},
    {0, nullptr},
};

const CTLNAME aDateNames[] = {
    {IDC_CB_MONTH, "Month"},
    {IDC_SB_YEAR, "Year"},
    {IDC_SB_DAY, "Day"},
    {0, nullptr},
};

const CTLNAME aPrintNames[] = {
    {IDC_CB_QUEUE, "Printer"},
    {IDC_SL_PROGRESS, "Printing progress"},
    {0, nullptr},
};

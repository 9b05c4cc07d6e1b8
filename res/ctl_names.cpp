// Names that a screen reader announces for the controls that no label in their dialog's
// template names: the schedule table, the About box's icon, the start date's month and year,
// the print queue list and the print progress bar. The other controls are named by their own text
// or by the text or radio button that comes before them.
#include "base/TamrixRC.h"
#include "base/tr_mark.h"
#include "res/resources.h"

const CTLNAME aMainNames[] = {
    {IDC_CONTAINER, QT_TRANSLATE_NOOP("Tamrix", "Amortization schedule")},
    {0, nullptr},
};

const CTLNAME aAboutNames[] = {
    {IDC_ABOUT_ICON, QT_TRANSLATE_NOOP("Tamrix", "Mortgage Calculator icon")},
    {0, nullptr},
};

const CTLNAME aDateNames[] = {
    {IDC_CB_MONTH, QT_TRANSLATE_NOOP("Tamrix", "Month")},
    {IDC_SB_YEAR, QT_TRANSLATE_NOOP("Tamrix", "Year")},
    {IDC_SB_DAY, QT_TRANSLATE_NOOP("Tamrix", "Day")},
    {0, nullptr},
};

const CTLNAME aPrintNames[] = {
    {IDC_CB_QUEUE, QT_TRANSLATE_NOOP("Tamrix", "Printer")},
    {IDC_SL_PROGRESS, QT_TRANSLATE_NOOP("Tamrix", "Printing progress")},
    {0, nullptr},
};

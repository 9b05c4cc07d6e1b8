// Function keys of the main dialog. Compute has no key of its own: Enter presses the default
// button.
#include "base/TamrixRC.h"
#include "res/resources.h"

namespace {

const ACCEL aMainAccel[] = {
    {AF_VIRTUALKEY, VK_F1, IDC_PB_ABOUT},
    {AF_VIRTUALKEY, VK_F2, IDC_PB_SAVE},
    {AF_VIRTUALKEY, VK_F3, DID_OK},
    {AF_VIRTUALKEY, VK_F4, IDC_PB_DATE},
    {AF_VIRTUALKEY, VK_F5, IDC_RB_PRINCIPAL},
    {AF_VIRTUALKEY, VK_F6, IDC_RB_APR},
    {AF_VIRTUALKEY, VK_F7, IDC_RB_MONTHS},
    {AF_VIRTUALKEY, VK_F8, IDC_RB_PAYMENT},
    {AF_VIRTUALKEY | AF_SHIFT, VK_PRINTSCRN, IDC_PB_PRINT},
};

} // namespace

const ACCELTABLE accelMain = {sizeof(aMainAccel) / sizeof(aMainAccel[0]), 437, aMainAccel};

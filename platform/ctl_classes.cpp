/* ctl_classes.cpp: the one list of the built-in control classes, as a windowing library
 * registers its own classes at start. A new control class is added here. */
#include "platform/ctl_classes.h"

#include <mutex>

void PmRegisterBuiltInClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        static const PMCONTROLCLASS* const apcls[] = {
            &g_clsButton, &g_clsComboBox,   &g_clsContainer, &g_clsEntryField,
            &g_clsSlider, &g_clsSpinButton, &g_clsStatic,
        };
        for (const PMCONTROLCLASS* pcls : apcls) {
            PmRegisterControlClass(pcls);
        }
    });
}

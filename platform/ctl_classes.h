/* ctl_classes.h: the control classes the window layer has built in, one file each
 * (ctl_<name>.cpp), and the list that registers them. */
#ifndef TAMRIX_CTL_CLASSES_H
#define TAMRIX_CTL_CLASSES_H

#include "platform/pm_window.h"

extern const PMCONTROLCLASS g_clsButton;
extern const PMCONTROLCLASS g_clsComboBox;
extern const PMCONTROLCLASS g_clsContainer;
extern const PMCONTROLCLASS g_clsEntryField;
extern const PMCONTROLCLASS g_clsSlider;
extern const PMCONTROLCLASS g_clsSpinButton;
extern const PMCONTROLCLASS g_clsStatic;

/* Registers every built-in class (PmRegisterControlClass), once; later calls do nothing. The
 * class registry calls it before its first use, so no caller needs to. */
void PmRegisterBuiltInClasses();

#endif

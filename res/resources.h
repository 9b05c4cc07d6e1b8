/* resources.h: the program's resources as data, registered by TamrixRegisterResources. */
#ifndef TAMRIX_TEMPLATES_H
#define TAMRIX_TEMPLATES_H

#include "platform/pmwin.h"

extern const DLGTEMPLATE dlgMain;
extern const DLGTEMPLATE dlgDate;
extern const DLGTEMPLATE dlgAbout;
extern const DLGTEMPLATE dlgPrint;
extern const ACCELTABLE accelMain;
extern const ICONRES iconMain;
/* Names for a screen reader of the controls that no label in their dialog names. */
extern const CTLNAME aMainNames[];
extern const CTLNAME aAboutNames[];
extern const CTLNAME aDateNames[];
extern const CTLNAME aPrintNames[];

/* Makes the dialogs, the controls' names, the accelerator table, the icons and the string table the
 * resources of the program's own module. Called once by main before the windowing system starts. */
void TamrixRegisterResources();

#endif

/* templates.h: the program's resources as data, registered by TamrixRegisterResources. */
#ifndef TAMRIX_TEMPLATES_H
#define TAMRIX_TEMPLATES_H

#include "pmwin.h"

extern const DLGTEMPLATE dlgMain;
extern const DLGTEMPLATE dlgDate;
extern const DLGTEMPLATE dlgAbout;
extern const DLGTEMPLATE dlgPrint;
extern const ACCELTABLE accelMain;
extern const ICONRES iconMain;

/* Makes the dialogs, the accelerator table, the icons and the string table the resources of
 * the program's own module. Called once by main before the windowing system starts. */
void TamrixRegisterResources();

#endif

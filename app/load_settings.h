/* load_settings.h: LoadSettings, how main fills APPDATA at start. */
#ifndef TAMRIX_LOAD_SETTINGS_H
#define TAMRIX_LOAD_SETTINGS_H

#include "app/app_data.h"

/* Fills the record: strings, defaults, profile values and the start month and year.
 * Requires hab. Always TRUE. */
BOOL LoadSettings(APPDATA* pad);

#endif

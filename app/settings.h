/* settings.h: the settings profile, what the program keeps between runs.
 *
 * Profile "Tamrix.INI", application "Tamrix": "Font" (the table's font as a presentation
 * parameter text) and "xLeft", "yBottom", "xRight", "yTop", "Flags" (the main window's
 * geometry fractions and its SWP flags at the last close, each 4 bytes, least significant
 * first). The loan terms' "PaymentsPerYear" (semimonthly, biweekly, weekly, quarterly,
 * semiannual, annual), "Compounding" (payment is the default; annual, semiannual, quarterly,
 * monthly, daily, continuous) and "PaymentTiming" ("start"): strings, each present only while
 * its term is not the default; the balloon and the interest-only count are not kept. LoadSettings
 * (load_settings.h) reads them at start, with everything else.
 */
#ifndef TAMRIX_SETTINGS_H
#define TAMRIX_SETTINGS_H

#include "app/app_data.h"

#define PROFILE_NAME "Tamrix.INI"
#define PROFILE_APP "Tamrix"

/* The profile step of LoadSettings: reads "Font" into szFont and the five binary values into
 * xLeft, yBottom, xRight, yTop and flFlags, over the defaults the caller has set, and the
 * kept loan terms into terms (a word that names no term, or a damaged entry, reads as the
 * default). A missing
 * file or key leaves its field as it was; so does a binary value whose stored size is not
 * 4 bytes, so a damaged entry never yields half a number. A font text longer than szFont
 * holds is cut to 35 bytes (at a character boundary). Requires hab. Cannot fail. */
void LoadProfileSettings(APPDATA* pad);

/* Writes the profile back. Always TRUE. */
BOOL SaveSettings(APPDATA* pad);

#endif

/* shown_text.h: the schedule's texts as the window and the pages show them.
 *
 * The table's records, the saved file, CSV and the profile keep the C form ("1580.17") and the
 * English month abbreviations ("Mar 2027"); what the user sees shows them with the desktop's
 * separators (WinQueryNumberFormat) and in the user's language ("1.580,17", "Mär 2027" in
 * German). Under the C locale and English these give the record's bytes unchanged.
 */
#ifndef TAMRIX_SHOWN_TEXT_H
#define TAMRIX_SHOWN_TEXT_H

#include "base/number_format.h"
#include "platform/pmwin.h"

#include <string>

/* The desktop's number format (NUMBERFORMAT_C when it cannot be read). */
NUMBERFORMAT ShownNumberFormat();

/* A record's C-form number text as nf writes it, grouped when fGroup. */
std::string ShownNumber(PCSZ pszC, const NUMBERFORMAT& nf, bool fGroup);

/* A record's date ("Mar 2027", "05 Mar 2027") with its English month abbreviation in the
 * user's language; any other text comes back as it is. */
std::string ShownDate(PCSZ pszDate);

/* The English month abbreviations the records hold, January first, marked for the catalogue
 * as month abbreviations. */
extern const PCSZ apszMonthAbbreviation[12];

#endif

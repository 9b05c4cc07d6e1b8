/* pmcnrtext.h: how a container shows its cells, an addition of our own to the container.
 *
 * The records keep the program's texts (C-form numbers, English month names), since Save and
 * Print read them back; the window shows them as the user's desktop writes them. The container
 * cannot know how (the platform sees no loan arithmetic), so the program hands it a transform
 * that it calls for each cell it shows.
 */
#ifndef TAMRIX_PMCNRTEXT_H
#define TAMRIX_PMCNRTEXT_H

#include "platform/pmwin.h"

/* mp1 a PFNCNRTEXT (NULL for none), mp2 the pUser handed to it; returns TRUE. The rows shown
 * are shown again. */
#define CM_SETDISPLAYTEXT 0x0361

/* How a container shows a CFA_STRING cell: called with the record's text only when the cell is
 * shown (for the visible rows, never for every row), it writes the text to show instead,
 * terminated, into pchBuffer of cbBuffer bytes and returns TRUE, or returns FALSE to show the
 * record's text as it is. The record keeps its text. */
typedef BOOL (*PFNCNRTEXT)(PVOID pUser, const FIELDINFO* pField, PCSZ pszText, PSZ pchBuffer,
                           ULONG cbBuffer);

#endif

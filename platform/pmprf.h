/* pmprf.h: the profile services, a small store of named values kept between runs.
 *
 * A profile is a file of applications, each a set of keys with a value. A value is either a
 * text or binary data; each query finds only its own kind. The file is an INI file written
 * through QSettings; text goes in as UTF-8, binary data as its bytes. A file name without a
 * directory is looked up in $XDG_CONFIG_HOME/tamrix/ (~/.config/tamrix/ when the variable is
 * unset or empty); a name with a slash is used as given.
 *
 * Guarantees the program relies on: a query for a missing file, application or key leaves
 * the caller's buffer untouched; a damaged file reads as missing keys, never as a crash;
 * the file is written atomically (a temporary file renamed over the old one), so a crash or a
 * full disk leaves the previous profile whole.
 */
#ifndef TAMRIX_PMPRF_H
#define TAMRIX_PMPRF_H

#include "platform/pmdef.h"

/* Opens the profile pszFileName. Nothing is read or created on disk until the first query or
 * the close. Returns NULLHANDLE only for a null or empty name. */
HINI PrfOpenProfile(HAB hab, PCSZ pszFileName);

/* Writes the changes made through hini (if any) and releases the handle. Returns FALSE when
 * the changes could not be written; the file on disk is then the one from before. */
BOOL PrfCloseProfile(HINI hini);

/* Copies the text value of pszApp/pszKey into pBuffer, at most cchBufferMax - 1 bytes (never
 * cutting a UTF-8 character in two) and a terminating NUL. When the key is missing, or holds
 * binary data, pszDefault is copied the same way instead; with a null pszDefault the buffer is
 * left untouched. Returns the number of bytes written including the NUL, 0 when nothing was
 * written. */
ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax);

/* Copies the binary value of pszApp/pszKey into pBuffer, at most *pulBufferLength bytes, and
 * sets *pulBufferLength to the number of bytes copied. Returns TRUE when the whole value fit,
 * FALSE when it was cut to the buffer's size. When the key is missing or holds a text, returns
 * FALSE, sets *pulBufferLength to 0 and leaves the buffer untouched. */
BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer,
                         PULONG pulBufferLength);

/* Sets pszApp/pszKey to the text pszData; a null pszData removes the key. Written at
 * PrfCloseProfile. Returns FALSE for a null handle, application or key. */
BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData);

/* Sets pszApp/pszKey to cchDataLen bytes of binary data from pData; a null pData removes the
 * key. Written at PrfCloseProfile. Returns FALSE for a null handle, application or key. */
BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pData, ULONG cchDataLen);

#endif

/* string_table.h: the program's string table as plain data.
 *
 * The windowed program loads it through WinLoadString; tamrix-calc reads it directly, so both
 * speak with the same words. Texts are stored exactly as they are used, bare carriage returns
 * included.
 */
#ifndef TAMRIX_STRINGTABLE_H
#define TAMRIX_STRINGTABLE_H

#include <cstddef>

struct TamrixString {
    unsigned id;
    const char* text;
};

/* The whole table, in id order, and its length. */
extern const TamrixString aTamrixStrings[];
extern const std::size_t cTamrixStrings;

/* The text of a string id, or nullptr when the table has no such id. */
const char* TamrixStringText(unsigned id);

/* WinLoadString's contract over the table: copies at most cchMax - 1 characters of string id
 * into pszBuf and always terminates it (when cchMax > 0). Returns the number of characters
 * copied, 0 when the id is unknown (pszBuf then holds an empty text). */
unsigned TamrixLoadString(unsigned id, unsigned cchMax, char* pszBuf);

#endif

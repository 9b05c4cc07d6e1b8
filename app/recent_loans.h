/* recent_loans.h: the loan files opened or saved last, kept between runs in the profile.
 *
 * THE PROFILE. Application "RecentLoans" of Tamrix.INI, keys "File1" (the newest) to "File8",
 * each a file's absolute name in the file system's encoding; the program's other keys are
 * never touched. Keys past the list's end are removed when it is kept, so a shorter list
 * leaves none of a longer one behind.
 */
#ifndef TAMRIX_RECENTLOANS_H
#define TAMRIX_RECENTLOANS_H

#include "platform/pmwin.h"

#include <string>
#include <vector>

/* The most files the list keeps. */
#define RECENT_LOANS_MAX 8
#define RECENT_LOANS_APP "RecentLoans"

/* The list in the profile, newest first: empty keys skipped, a name met twice taken once, at
 * most RECENT_LOANS_MAX. A missing profile is an empty list. */
std::vector<std::string> LoadRecentLoans();

/* Keeps the first RECENT_LOANS_MAX names of aPaths in the profile. FALSE when the profile could
 * not be written. */
BOOL SaveRecentLoans(const std::vector<std::string>& aPaths);

/* Puts strPath first in *paPaths, removing it from further down, and drops what falls past
 * RECENT_LOANS_MAX. */
void AddRecentLoan(std::vector<std::string>* paPaths, const std::string& strPath);

/* Removes strPath from *paPaths; true when it was there. */
bool DropRecentLoan(std::vector<std::string>* paPaths, const std::string& strPath);

#endif

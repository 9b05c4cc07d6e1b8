/* pmstddlg.h: the standard file dialog.
 *
 * WinFileDlg shows Qt's own (not the desktop's native) file dialog, driven by a FILEDLG
 * record: open or save-as, a title, a starting name or wildcard, centred over its owner. The
 * program relies on the chosen name (szFullFile) and on lReturn.
 */
#ifndef TAMRIX_PMSTDDLG_H
#define TAMRIX_PMSTDDLG_H

#include "platform/pmwin.h"

/* The longest fully qualified file name, terminator included (the host's PATH_MAX). */
#define CCHMAXPATH 4096

/* fl: what kind of dialog, and how it is placed. */
#define FDS_CENTER 0x00000001u
#define FDS_CUSTOM 0x00000002u
#define FDS_FILTERUNION 0x00000004u
#define FDS_HELPBUTTON 0x00000008u
#define FDS_APPLYBUTTON 0x00000010u
#define FDS_PRELOAD_VOLINFO 0x00000020u
#define FDS_MODELESS 0x00000040u
#define FDS_INCLUDE_EAS 0x00000080u
#define FDS_OPEN_DIALOG 0x00000100u
#define FDS_SAVEAS_DIALOG 0x00000200u
#define FDS_MULTIPLESEL 0x00000400u
#define FDS_ENABLEFILELB 0x00000800u

/* lSRC: why a dialog did not return a name. */
#define FDS_SUCCESSFUL 0
#define FDS_ERR_DEALLOCATE_MEMORY 1
#define FDS_ERR_FILTER_TRUNC 2
#define FDS_ERR_INVALID_DIALOG 3
#define FDS_ERR_INVALID_DRIVE 4
#define FDS_ERR_INVALID_FILTER 5
#define FDS_ERR_INVALID_PATHFILE 6
#define FDS_ERR_OUT_OF_MEMORY 7
#define FDS_ERR_PATH_TOO_LONG 8
#define FDS_ERR_TOO_MANY_FILE_TYPES 9
#define FDS_ERR_INVALID_VERSION 10

typedef PSZ APSZ[1];
typedef APSZ* PAPSZ;

typedef struct _FILEDLG {
    ULONG cbSize;                /* sizeof(FILEDLG) */
    ULONG fl;                    /* FDS_* */
    ULONG ulUser;                /* for a custom dialog procedure; unused here */
    LONG lReturn;                /* out: DID_OK when a file was chosen, DID_CANCEL otherwise */
    LONG lSRC;                   /* out: FDS_SUCCESSFUL or FDS_ERR_* */
    PSZ pszTitle;                /* the dialog's title; null for a default one */
    PSZ pszOKButton;             /* text of the OK button; null for the default */
    PFNWP pfnDlgProc;            /* custom dialog procedure; not supported, must be null */
    PSZ pszIType;                /* initial type filter; unused */
    PAPSZ papszITypeList;        /* type filters; unused */
    PSZ pszIDrive;               /* initial drive; unused on this host */
    PAPSZ papszIDriveList;       /* drives; unused on this host */
    HMODULE hMod;                /* module of a custom template; unused */
    CHAR szFullFile[CCHMAXPATH]; /* in: starting name, folder or wildcard; out: the choice */
    PAPSZ papszFQFilename;       /* multiple selection; unused */
    ULONG ulFQFCount;            /* out: number of names chosen (0 or 1) */
    USHORT usDlgId;              /* custom template id; unused */
    SHORT x;                     /* position when FDS_CENTER is not set, owner coordinates */
    SHORT y;
    SHORT sEAType; /* unused */
} FILEDLG, *PFILEDLG;

/* Shows the file dialog modally, owned by hwndOwner (disabled meanwhile), and returns after
 * the user has closed it. szFullFile on entry: a wildcard ("*" or "*.txt") sets the name
 * filter and leaves the name empty; a name without a folder starts in the current folder
 * with that name; a name with a folder starts in that folder. The save-as dialog asks before
 * an existing file is replaced.
 *
 * On OK: lReturn = DID_OK, lSRC = FDS_SUCCESSFUL, szFullFile = the chosen file's absolute
 * name in the file system's encoding, ulFQFCount = 1. On Cancel, Esc or Close: lReturn =
 * DID_CANCEL and szFullFile unchanged. When the record is not usable (null, wrong cbSize, a
 * custom dialog procedure) or the chosen name does not fit in szFullFile: lReturn = 0 and lSRC
 * tells why, szFullFile unchanged.
 * The x and y fields are not used: the dialog is always centred over its owner.
 *
 * Returns (HWND)TRUE when the dialog was shown (being modal, it no longer exists when the
 * call returns), NULLHANDLE when it could not be shown. */
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);

#endif

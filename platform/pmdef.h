/* pmdef.h: the basic types of the platform layer.
 *
 * Fixed-width integers carry the old 32-bit widths; handles, message parameters and text
 * pointers are pointer-sized on this host. Record sizes are always taken with sizeof of our
 * own records, never as literal numbers.
 */
#ifndef TAMRIX_PMDEF_H
#define TAMRIX_PMDEF_H

#include <cstddef>
#include <cstdint>

typedef uint32_t ULONG;
typedef int32_t LONG;
typedef uint16_t USHORT;
typedef int16_t SHORT;
typedef uint8_t UCHAR;
typedef uint8_t BYTE;
typedef char CHAR;
typedef uint32_t BOOL;
typedef ULONG APIRET;
typedef ULONG TID;
typedef ULONG PID;
typedef LONG FIXED; /* 16.16 fixed point */

typedef char* PSZ;
typedef const char* PCSZ;
typedef char* PCH;
typedef void* PVOID;
typedef ULONG* PULONG;
typedef LONG* PLONG;
typedef USHORT* PUSHORT;
typedef BYTE* PBYTE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

/* Handles: an opaque window record pointer for windows, pointer-sized integers for the rest. */
struct _PMWINDOW;
typedef struct _PMWINDOW* HWND;
typedef uintptr_t LHANDLE;
typedef LHANDLE HAB;
typedef LHANDLE HMQ;
typedef LHANDLE HMODULE;
typedef LHANDLE HACCEL;
typedef LHANDLE HPOINTER;
typedef LHANDLE HSWITCH;
typedef LHANDLE HINI;
typedef LHANDLE HPS;
typedef LHANDLE HDC;
typedef LHANDLE HSPL;
#define NULLHANDLE 0

/* Message parameters and results. */
typedef void* MPARAM;
typedef void* MRESULT;
typedef MRESULT (*PFNWP)(HWND, ULONG, MPARAM, MPARAM);

#define MPVOID ((MPARAM)0)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(h) ((MPARAM)(h))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2)                                                                       \
    ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MPFROMCHAR(c) ((MPARAM)(uintptr_t)(UCHAR)(c))
#define MPFROM2CHAR2SHORT(c1, c2, s)                                                               \
    ((MPARAM)(uintptr_t)(((ULONG)(UCHAR)(c1)) | (((ULONG)(UCHAR)(c2)) << 8) |                      \
                         (((ULONG)(USHORT)(s)) << 16)))
/* WM_CHAR's mp1: the flags word, then the repeat count and the scan code as bytes. */
#define MPFROMSH2CH(s, uc1, uc2)                                                                   \
    ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s)) | (((ULONG)(UCHAR)(uc1)) << 16) |                    \
                         (((ULONG)(UCHAR)(uc2)) << 24)))
#define PVOIDFROMMP(mp) ((void*)(mp))
#define HWNDFROMMP(mp) ((HWND)(mp))
#define LONGFROMMP(mp) ((ULONG)(uintptr_t)(mp))
#define SHORT1FROMMP(mp) ((USHORT)(uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)(((uintptr_t)(mp)) >> 16))
#define CHAR1FROMMP(mp) ((UCHAR)(uintptr_t)(mp))
#define CHAR2FROMMP(mp) ((UCHAR)(((uintptr_t)(mp)) >> 8))

#define MRFROMP(p) ((MRESULT)(p))
#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROM2SHORT(s1, s2) ((MRESULT)MPFROM2SHORT(s1, s2))
#define LONGFROMMR(mr) ((ULONG)(uintptr_t)(mr))
#define SHORT1FROMMR(mr) ((USHORT)(uintptr_t)(mr))
#define SHORT2FROMMR(mr) ((USHORT)(((uintptr_t)(mr)) >> 16))
#define PVOIDFROMMR(mr) ((void*)(mr))

#define MAKEFIXED(intpart, fractpart) ((FIXED)(((LONG)(intpart) << 16) + (USHORT)(fractpart)))

typedef struct _POINTL {
    LONG x;
    LONG y;
} POINTL, *PPOINTL;

typedef struct _RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
} RECTL, *PRECTL;

typedef struct _SIZEL {
    LONG cx;
    LONG cy;
} SIZEL, *PSIZEL;

typedef struct _SIZEF {
    FIXED cx;
    FIXED cy;
} SIZEF, *PSIZEF;

/* A window's position, size and state; coordinates are the parent's, origin bottom left. */
typedef struct _SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
} SWP, *PSWP;

#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ZORDER 0x0004
#define SWP_SHOW 0x0008
#define SWP_HIDE 0x0010
#define SWP_NOREDRAW 0x0020
#define SWP_NOADJUST 0x0040
#define SWP_ACTIVATE 0x0080
#define SWP_DEACTIVATE 0x0100
#define SWP_EXTSTATECHANGE 0x0200
#define SWP_MINIMIZE 0x0400
#define SWP_MAXIMIZE 0x0800
#define SWP_RESTORE 0x1000

#endif

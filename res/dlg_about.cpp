// The About box: the program's icon, its title in a large font, the version, who made it and
// where to turn, and an OK button.
#include "base/TamrixRC.h"
#include "base/tr_mark.h"
#include "res/resources.h"

namespace {

constexpr ULONG kCentredText = SS_TEXT | DT_CENTER | DT_VCENTER | WS_GROUP | WS_VISIBLE;
constexpr USHORT kNoId = 0xFFFF;

// Items without a font take the dialog's "12.Tms Rmn".
const DLGITEM aAboutItems[] = {
    {WC_STATIC, IDC_ABOUT_ICON, "#201", SS_ICON | WS_GROUP | WS_VISIBLE, 144, 95, 18, 15, nullptr,
     nullptr},
    {WC_STATIC, kNoId, QT_TRANSLATE_NOOP("Tamrix", "Mortgage Calculator"), kCentredText, 8, 94, 120,
     16, "18.Tms Rmn", nullptr},
    {WC_STATIC, kNoId, QT_TRANSLATE_NOOP("Tamrix", "for OS/2 PM"), kCentredText, 8, 78, 120, 16,
     "18.Tms Rmn", nullptr},
    {WC_STATIC, IDC_ABOUT_VERSION, QT_TRANSLATE_NOOP("Tamrix", "Version 1.10"), kCentredText, 14,
     55, 141, 13, "12.Tms Rmn", nullptr},
    {WC_STATIC, kNoId, QT_TRANSLATE_NOOP("Tamrix", "Made by the Tamrix project"), kCentredText, 18,
     35, 141, 13, "12.Tms Rmn", nullptr},
    {WC_BUTTON, DID_OK, QT_TRANSLATE_NOOP("Tamrix", "OK"), BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
     69, 5, 40, 14, nullptr, nullptr},
    {WC_STATIC, kNoId, QT_TRANSLATE_NOOP("Tamrix", "Questions and reports: see the Tamrix README"),
     kCentredText, 1, 21, 175, 12, nullptr, nullptr},
};

} // namespace

// Not visible: AboutDlgProc centres the box over its owner and shows it.
const DLGTEMPLATE dlgAbout = {
    IDD_ABOUT,
    QT_TRANSLATE_NOOP("Tamrix", "About Mortgage Calculator"),
    FCF_TITLEBAR | FCF_SYSMENU,
    FS_DLGBORDER | WS_SAVEBITS | WS_CLIPSIBLINGS,
    101,
    51,
    178,
    117,
    "12.Tms Rmn",
    aAboutItems,
    sizeof(aAboutItems) / sizeof(aAboutItems[0]),
};

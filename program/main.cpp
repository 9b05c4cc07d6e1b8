// Tamrix, the mortgage calculator: one modal dialog over an APPDATA record that lives here
// for the whole run.
#include "base/TamrixRC.h"
#include "app/load_settings.h"
#include "app/settings.h"
#include "extras/register.h"
#include "ui/main_dlg_proc.h"
#include "res/resources.h"

#include <cstdio>

int main() {
    APPDATA ad{};
    TamrixRegisterResources();

    ad.hab = WinInitialize(0);
    if (ad.hab == NULLHANDLE) {
        std::fprintf(stderr, "tamrix: the windowing system cannot start (is there a display? "
                             "set DISPLAY)\n");
        return 1;
    }
    /* The desktop entry and icons are installed under this id; task bars match the window to
     * them by it. */
    WinSetDesktopEntry("org.tamrix.Tamrix");
    HMQ hmq = WinCreateMsgQueue(ad.hab, 0);
    if (hmq == NULLHANDLE) {
        WinTerminate(ad.hab);
        return 1;
    }

    LoadSettings(&ad);
    RegisterScheduleExtras();
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
    SaveSettings(&ad);

    WinDestroyMsgQueue(hmq);
    WinTerminate(ad.hab);
    return 0;
}

// Tamrix, the mortgage calculator: one modal dialog over an APPDATA record that lives here
// for the whole run.
#include "base/TamrixRC.h"
#include "app/load_settings.h"
#include "app/settings.h"
#include "extras/register.h"
#include "ui/loan_document.h"
#include "ui/main_dlg_proc.h"
#include "ui/schedule_view.h"
#include "res/resources.h"

#include <cstdio>
#include <cstring>

namespace {

/* The loan file named on the command line ("tamrix [--] [FILE]"), empty for none; false for a
 * command line that is not that. */
bool LoanFileArgument(int argc, char** argv, const char** ppszFile) {
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--") == 0) {
        ++i;
    } else if (i < argc && argv[i][0] == '-' && argv[i][1] != '\0') {
        return false;
    }
    if (argc - i > 1) {
        return false;
    }
    *ppszFile = i < argc ? argv[i] : "";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    static const char szUsage[] =
        "usage: tamrix [FILE]\n"
        "Opens the loan file FILE (.tamrix), if given, and computes it.\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(szUsage, stdout);
        return 0;
    }
    const char* pszFile = "";
    if (!LoanFileArgument(argc, argv, &pszFile)) {
        std::fputs(szUsage, stderr);
        return 2;
    }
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
    {
        /* What the additions see of the dialog, for as long as it runs. */
        MainScheduleView view(&ad);
        RegisterScheduleExtras(view, &ad);
        SetLoanFileAtStart(pszFile);
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
    }
    SaveSettings(&ad);

    WinDestroyMsgQueue(hmq);
    WinTerminate(ad.hab);
    return 0;
}

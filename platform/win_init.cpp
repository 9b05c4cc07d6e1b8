/* win_init.cpp: the anchor block (the Qt application) and the message queues.
 *
 * WinInitialize adopts a QApplication that already exists (the tests make one) or makes one.
 * Qt aborts the process when it cannot reach a display, so the display is looked for first:
 * without one WinInitialize fails and the program ends with its exit code, as it would have
 * when the windowing system could not start.
 */
#include "platform/win_internal.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QThread>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QApplication* g_pAppMade = nullptr; /* the application WinInitialize made, if it made one */
int g_cInitialize = 0;
std::atomic<std::thread::id> g_tidUi;

int g_argc = 1;
char g_szArg0[] = "tamrix";
char* g_argv[] = {g_szArg0, nullptr};

bool INIT_ConnectUnix(const std::string& strPath, bool fAbstract) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    size_t off = fAbstract ? 1 : 0;
    if (strPath.size() + off >= sizeof addr.sun_path) {
        close(fd);
        return false;
    }
    memcpy(addr.sun_path + off, strPath.data(), strPath.size());
    socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + off + strPath.size() +
                                           (fAbstract ? 0 : 1));
    bool fOk = connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0;
    close(fd);
    return fOk;
}

bool INIT_ConnectTcp(const std::string& strHost, int port) {
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pResult = nullptr;
    if (getaddrinfo(strHost.c_str(), std::to_string(port).c_str(), &hints, &pResult) != 0) {
        return false;
    }
    bool fOk = false;
    for (addrinfo* p = pResult; p && !fOk; p = p->ai_next) {
        int fd = socket(p->ai_family, p->ai_socktype | SOCK_CLOEXEC, p->ai_protocol);
        if (fd >= 0) {
            fOk = connect(fd, p->ai_addr, p->ai_addrlen) == 0;
            close(fd);
        }
    }
    freeaddrinfo(pResult);
    return fOk;
}

/* An X server answers at $DISPLAY ([host]:number[.screen]). */
bool INIT_X11Reachable() {
    const char* pszDisplay = getenv("DISPLAY");
    if (!pszDisplay || !*pszDisplay) {
        return false;
    }
    std::string str = pszDisplay;
    size_t colon = str.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string strHost = str.substr(0, colon);
    int number = atoi(str.c_str() + colon + 1);
    if (strHost.empty() || strHost == "unix") {
        std::string strSocket = "/tmp/.X11-unix/X" + std::to_string(number);
        return INIT_ConnectUnix(strSocket, true) || INIT_ConnectUnix(strSocket, false);
    }
    if (strHost.front() == '/') { /* a socket path of its own */
        return INIT_ConnectUnix(strHost, false);
    }
    return INIT_ConnectTcp(strHost, 6000 + number);
}

/* A Wayland compositor answers, and Qt has its platform plugin. */
bool INIT_WaylandReachable() {
    const char* pszDisplay = getenv("WAYLAND_DISPLAY");
    if (!pszDisplay || !*pszDisplay) {
        return false;
    }
    std::string strSocket = pszDisplay;
    if (strSocket.front() != '/') {
        const char* pszRuntime = getenv("XDG_RUNTIME_DIR");
        if (!pszRuntime) {
            return false;
        }
        strSocket = std::string(pszRuntime) + "/" + strSocket;
    }
    if (!INIT_ConnectUnix(strSocket, false)) {
        return false;
    }
    QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !dir.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

} // namespace

bool PmDisplayAvailable() {
    const char* pszPlatform = getenv("QT_QPA_PLATFORM");
    if (pszPlatform && *pszPlatform) {
        std::string str = pszPlatform;
        str = str.substr(0, str.find_first_of(";:"));
        if (str == "xcb") {
            return INIT_X11Reachable();
        }
        if (str.rfind("wayland", 0) == 0) {
            return INIT_WaylandReachable();
        }
        return true; /* offscreen, minimal, vnc ...: nothing to reach */
    }
    return INIT_X11Reachable() || INIT_WaylandReachable();
}

std::thread::id PmUiThreadId() {
    return g_tidUi.load();
}

/* Returns the anchor block, or NULLHANDLE when Qt cannot start a platform (no display, or an
 * application without widgets already exists). */
HAB WinInitialize(ULONG) {
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp) {
        if (!qobject_cast<QApplication*>(pApp)) {
            return NULLHANDLE;
        }
    } else {
        if (!PmDisplayAvailable()) {
            return NULLHANDLE;
        }
        g_pAppMade = new QApplication(g_argc, g_argv);
    }
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        g_tidUi = std::this_thread::get_id(); /* the thread that runs the windows */
    }
    ++g_cInitialize;
    /* QApplication sets the user's locale; numbers are read and written with a full stop. */
    setlocale(LC_NUMERIC, "C");
    /* The program's modal loops end by WM_QUIT or dismissal, never because a window closed. */
    QGuiApplication::setQuitOnLastWindowClosed(false);
    PmInstallAccessibility();
    /* The windows' texts and Qt's own dialogs in the user's language. */
    PmLoadCatalogues();
    return static_cast<HAB>(1);
}

/* Qt hands the id to Wayland compositors as the windows' application id. X11 desktops match
 * a window's WM_CLASS ("tamrix", from argv[0] above) to the entry's StartupWMClass instead.
 * Qt keeps the id in a static, so the call may come before or after the application exists. */
void WinSetDesktopEntry(PCSZ pszAppId) {
    QGuiApplication::setDesktopFileName(pszAppId ? QString::fromUtf8(pszAppId) : QString());
}

/* Ends the anchor block; the last WinTerminate deletes the application WinInitialize made. */
BOOL WinTerminate(HAB hab) {
    if (hab == NULLHANDLE || g_cInitialize == 0) {
        return FALSE;
    }
    if (QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (--g_cInitialize == 0 && g_pAppMade) {
        delete g_pAppMade;
        g_pAppMade = nullptr;
    }
    return TRUE;
}

/* The calling thread's queue; more calls on one thread share it and each needs its
 * WinDestroyMsgQueue. NULLHANDLE before WinInitialize. */
HMQ WinCreateMsgQueue(HAB hab, LONG) {
    if (hab == NULLHANDLE || !QCoreApplication::instance()) {
        return NULLHANDLE;
    }
    std::shared_ptr<PMTHREAD> pThread = PmThisThread();
    if (!PmEnsureDispatcher(pThread.get())) {
        return NULLHANDLE;
    }
    ++pThread->cQueueRefs;
    return reinterpret_cast<HMQ>(pThread.get());
}

/* Destroys the calling thread's queue; with the last one every window the thread still owns
 * is destroyed. FALSE for another thread's queue. */
BOOL WinDestroyMsgQueue(HMQ hmq) {
    std::shared_ptr<PMTHREAD> pThread = PmThisThread();
    if (hmq != reinterpret_cast<HMQ>(pThread.get()) || pThread->cQueueRefs == 0) {
        return FALSE;
    }
    if (--pThread->cQueueRefs == 0) {
        std::vector<HWND> dialogs;
        for (QWidget* pw : QApplication::topLevelWidgets()) {
            HWND hwnd = PmHwndFromWidget(pw);
            if (hwnd && PmIsOwnerThread(hwnd) && PmIsDialog(hwnd)) {
                dialogs.push_back(hwnd);
            }
        }
        for (HWND hwnd : dialogs) {
            WinDestroyWindow(hwnd); /* fails harmlessly for one already gone with its owner */
        }
        if (QCoreApplication::instance()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    return TRUE;
}

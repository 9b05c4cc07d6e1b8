// Runs the real main dialog and drives Print through the real printer dialog with real key
// and mouse events, recording what the printer dialog receives.
#ifndef TAMRIX_TESTS_PRINT_HARNESS_H
#define TAMRIX_TESTS_PRINT_HARNESS_H

#include "app/app_data.h"
#include "main_harness.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QTimer;

namespace printtest {

// The main dialog runner and the user's actions in it are shared with the other tests.
using namespace tamrix_test;

// A WM_COMMAND the printer dialog received, with what it showed at that moment.
struct CommandSeen {
    USHORT id = 0;
    ULONG mp2 = 0; // 0 for the print thread's completion notice
    USHORT usArm = 0;
    USHORT usShaft = 0;
    QString strPage;
    ULONG ulThreadAfter = 0; // DosWaitThread(DCWW_NOWAIT) on the thread once it was handled
};

// What happened to the printer dialog during one Print command.
struct PrintDialogLog {
    bool fShown = false;
    bool fClosed = false;
    TID tid = 0;
    std::vector<CommandSeen> commands;
    std::vector<QString> pages; // page numbers as the dialog showed them
    std::vector<QString> messageBoxes;
};

// Watches for the printer dialog; when it is shown, subclasses it to record its commands and
// runs `user` on it (the test's keys). Message boxes that appear meanwhile are recorded and
// closed with Enter.
class PrinterDialogDriver {
  public:
    explicit PrinterDialogDriver(std::function<void(HWND)> user);
    ~PrinterDialogDriver();
    PrintDialogLog& log() { return *log_; }

  private:
    std::shared_ptr<PrintDialogLog> log_;
    QTimer* timer_;
};

// Presses keys in the printer dialog's queue list until queue pszQueue is selected.
void SelectQueue(HWND hwndPrintDlg, const char* pszQueue);

} // namespace printtest

#endif

// Runs the real main dialog and drives Print through the real printer dialog with real key
// and mouse events, recording what the printer dialog receives.
#ifndef TAMRIX_TESTS_PRINT_HARNESS_H
#define TAMRIX_TESTS_PRINT_HARNESS_H

#include "appdata.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QTimer;

namespace printtest {

// A profile folder of the test's own, the program's resources, the windowing system and
// APPDATA loaded as main loads it.
class MainDialog {
  public:
    MainDialog();
    ~MainDialog();
    // Runs the main dialog; steps run inside its modal loop once it is up and active. The
    // dialog is ended afterwards if the steps leave it open.
    void Run(const std::function<void(HWND)>& steps);

    APPDATA ad{};
    QTemporaryDir configDir;
};

QWidget* Widget(HWND hwndDlg, ULONG id);
void Key(int qtKey, int modifiers = 0); // on the widget with the focus
void TypeInto(HWND hwndDlg, ULONG id, const QString& text);
void Click(HWND hwndDlg, ULONG id);
void Settle(int ms = 20);
// Runs the event loop until fn() is true or ms have passed; returns fn().
bool WaitFor(const std::function<bool()>& fn, int ms = 60000);

// Computes a loan in the main dialog as a user does: marks the quantity to compute with its
// radio button, types the other three, presses Enter.
void Compute(HWND hwndMain, ULONG idRadio, const QString& principal, const QString& apr, int months,
             const QString& payment);
int RowCount(HWND hwndMain);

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

// Runs the real main dialog inside its own modal loop and lets a test act in it as a user
// would: real key and mouse events on the real widgets, message boxes read and closed.
// Shared by every test program that drives the main dialog (ui, print) and by the benchmarks.
#ifndef TAMRIX_TEST_MAIN_HARNESS_H
#define TAMRIX_TEST_MAIN_HARNESS_H

#include "app/app_data.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QTimer;

namespace tamrix_test {

// A profile folder of the test's own (XDG_CONFIG_HOME), the resources registered, the
// windowing system started and APPDATA loaded as main loads it.
class MainDialogFixture {
  public:
    MainDialogFixture();
    ~MainDialogFixture();

    APPDATA ad{};
    QTemporaryDir configDir;

    // Runs the main dialog; `steps` runs inside its modal loop once the dialog is up and
    // active. If the steps leave the dialog open, it is ended with WM_QUIT afterwards.
    // A message box nobody answers within two seconds would wait for a user forever: it
    // fails the test and is closed. Returns WinDlgBox's result.
    ULONG Run(const std::function<void(HWND)>& steps);
};

// The Qt widget behind a control of the dialog.
QWidget* Widget(HWND hwndDlg, ULONG id);

// Real key presses on the widget that has the focus; without one, on the dialog / on the
// active window.
void Key(HWND hwndDlg, int qtKey, int modifiers = 0);
void Key(int qtKey, int modifiers = 0);
void TypeInto(HWND hwndDlg, ULONG id, const QString& text); // clears the field first
void Click(HWND hwndDlg, ULONG id);

// Lets posted messages and events run.
void Settle(int ms = 20);
// Runs the event loop until fn() is true or ms have passed; returns fn().
bool WaitFor(const std::function<bool()>& fn, int ms = 60000);

// Computes a loan in the main dialog as a user does: marks the quantity to compute with its
// radio button, types the other three, presses Enter.
void Compute(HWND hwndMain, ULONG idRadio, const QString& principal, const QString& apr, int months,
             const QString& payment);
int RowCount(HWND hwndMain);

// The text of a control (WinQueryDlgItemText).
QString Text(HWND hwndDlg, ULONG id);

// Rows of the schedule table as CM_QUERYRECORD walks them: date, principal, interest,
// remaining, total interest.
struct Row {
    QString date, principal, interest, remaining, total;
};
std::vector<Row> Rows(HWND hwndDlg);

// What a message box showed.
struct BoxSeen {
    QString text;
    QString caption;
};

// Arms a watcher that waits for the next modal message box, records it and presses Enter
// on it. Call before the action that shows the box; read the result after.
class MessageBoxCatcher {
  public:
    MessageBoxCatcher();
    ~MessageBoxCatcher(); // stops watching
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;
    std::optional<BoxSeen> seen() const { return *seen_; }

  private:
    std::shared_ptr<std::optional<BoxSeen>> seen_;
    QTimer* timer_;
};

} // namespace tamrix_test

#endif

// A recorder of the messages that window procedures receive, for conformance tests.
//
// Watch(hwnd) subclasses a window with a procedure that logs each message and then passes it
// on unchanged. A test performs an action and compares what arrived with a table of expected
// messages in one call:
//
//     MsgRecorder rec;
//     rec.Watch(hwndDlg);
//     ... action ...
//     EXPECT_TRUE(rec.Matches({{hwndDlg, WM_COMMAND, DID_CANCEL}}));
//
// Only the messages whose ids occur in the table are compared (the rest of the traffic is
// not pinned); their order, windows and, where an entry gives one, their mp1 must match.
#ifndef TAMRIX_MSG_RECORDER_H
#define TAMRIX_MSG_RECORDER_H

#include "platform/pmwin.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct RECORDEDMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    SWP swp;            // WM_ADJUSTFRAMEPOS: a copy of the SWP mp1 pointed at
    bool fVisible;      // whether the window was visible when the message arrived
    std::string strTag; // the watch's tag ("" unless given)
};

struct MSGEXPECT {
    HWND hwnd;
    ULONG msg;
    ULONG mp1 = 0;
    bool fCheckMp1 = false;

    MSGEXPECT(HWND h, ULONG m) : hwnd(h), msg(m) {}
    MSGEXPECT(HWND h, ULONG m, ULONG ul1) : hwnd(h), msg(m), mp1(ul1), fCheckMp1(true) {}
};

class MsgRecorder {
  public:
    MsgRecorder();
    ~MsgRecorder(); // stops recording; the subclass procedures stay and pass messages on
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    // Subclasses hwnd with the recording procedure; tag names the entry in the log.
    void Watch(HWND hwnd, const std::string& strTag = "");
    void Clear();
    const std::vector<RECORDEDMSG>& Messages() const { return m_log; }

    // The recorded messages with the given id, in arrival order.
    std::vector<RECORDEDMSG> Only(ULONG msg) const;

    // Compares the recorded messages whose ids occur in aExpected with aExpected.
    ::testing::AssertionResult Matches(std::initializer_list<MSGEXPECT> aExpected) const;

    // Called by the recording procedure.
    void Record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, const std::string& strTag);

  private:
    std::vector<RECORDEDMSG> m_log;
};

// A readable name for a message id ("WM_COMMAND", or the number).
std::string MsgName(ULONG msg);

#endif

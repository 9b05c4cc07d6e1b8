// The Save command of the real main dialog, through the real save dialog: the user computes a
// loan, presses F2, types a file name and presses Enter. The file's bytes are checked exactly.
#include "app/load_settings.h"
#include "app/settings.h"
#include "app/sched_record.h"
#include "calc/build_schedule.h"
#include "calc/solve_loan.h"
#include "output/save_schedule.h"

#include "base/TamrixRC.h"
#include "main_harness.h"
#include "ui/main_dlg_proc.h"
#include "file_dialog_input.h"
#include "file_helpers.h"
#include "file_size_limit.h"
#include "modal_watch.h"
#include "platform/pmqt.h"
#include "res/resources.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using tamrix_test::Exists;
using tamrix_test::FileSizeLimit;
using tamrix_test::Key;
using tamrix_test::OnModal;
using tamrix_test::ReadFile;
using tamrix_test::Settle;
using tamrix_test::TypeInto;
using tamrix_test::TypeNameAndEnter;

namespace {

const std::string kTitle = "OS/2 Mortgage Calculator v1.10\r\r";
const std::string kHeader =
    "Date          Principal    Interest    Remaining Principal   Total Interest\r" +
    std::string(75, '-') + "\r";
const std::string kExample =
    kTitle + "Principal: 1000.00   APR: 12.000%   # of months: 2   Payment: 507.51\r\n\r\n" +
    kHeader + "Feb 1999        497.51       10.00              502.49           10.00\r\n" +
    "Mar 1999        502.49        5.02                0.00           15.02\r\n";

// The real program: resources, windowing system, settings loaded as main loads them, with a
// profile folder of the test's own, and the main dialog run modally.
class SaveCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(files.isValid());
        setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
        TamrixRegisterResources();
        ad.hab = WinInitialize(0);
        LoadSettings(&ad);
        ad.ucStartMonth = 1; // the rows start in February 1999
        ad.lStartYear = 1999;
    }
    void TearDown() override {
        for (const std::string& mnt : mounts) {
            umount2(mnt.c_str(), MNT_DETACH);
        }
        WinTerminate(ad.hab);
    }

    void Run(const std::function<void(HWND)>& steps) {
        APPDATA* pad = &ad;
        QTimer::singleShot(0, [pad, steps]() {
            HWND hwnd = pad->hwndMain;
            QWidget* w = PmWidgetFromHwnd(hwnd);
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            Settle();
            steps(hwnd);
            if (WinIsWindow(pad->hab, hwnd)) {
                WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
            }
        });
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
    }

    std::string File(const char* name) const {
        return QFile::encodeName(files.path()).toStdString() + "/" + name;
    }

    bool Mount(const std::string& path, unsigned long flags, const char* options) {
        mkdir(path.c_str(), 0755);
        if (mount("tamrix-test", path.c_str(), "tmpfs", flags, options) != 0) {
            return false;
        }
        mounts.push_back(path);
        return true;
    }

    APPDATA ad{};
    QTemporaryDir config;
    QTemporaryDir files;
    std::vector<std::string> mounts;
};

// Makes the main dialog the active window again, as the user's click on it would.
void Activate(HWND hwnd) {
    QWidget* w = PmWidgetFromHwnd(hwnd);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    Settle();
}

// Types a loan and presses Enter in the principal field: the default button computes.
void Compute(HWND hwnd, const char* principal, const char* apr, const char* months,
             const char* payment, int targetKey) {
    TypeInto(hwnd, IDC_EF_PRINCIPAL, principal);
    TypeInto(hwnd, IDC_EF_APR, apr);
    TypeInto(hwnd, IDC_SB_MONTHS, months);
    TypeInto(hwnd, IDC_EF_PAYMENT, payment);
    Key(targetKey);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
    Settle();
    Key(Qt::Key_Return);
}

// F2, then the name typed into the file dialog and Enter. Returns whether the dialog came and
// had the right title.
bool SaveAs(const std::string& path) {
    bool titled = false;
    OnModal<QFileDialog> dialog([&](QFileDialog* dlg) {
        titled = dlg->windowTitle() == "Save Mortgage File";
        TypeNameAndEnter(dlg, QFile::decodeName(path.c_str()));
    });
    Key(Qt::Key_F2);
    Settle(50);
    return dialog.seen() && titled;
}

TEST_F(SaveCommand, WorkedExampleByteForByte) {
    const std::string path = File("example.txt");
    Run([&](HWND hwnd) {
        Compute(hwnd, "1000", "12", "2", "", Qt::Key_F8);
        EXPECT_TRUE(SaveAs(path));
    });
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.size(), 400u);
    EXPECT_EQ(bytes, kExample);
}

// A Compute that fails still enables Save; the table is empty and the summary shows the
// quantities' start values. The file ends with the hyphen line's bare CR.
TEST_F(SaveCommand, EmptyTableEndsWithTheHyphenLinesCarriageReturn) {
    const std::string path = File("empty.txt");
    Run([&](HWND hwnd) {
        OnModal<QMessageBox> box([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
        Compute(hwnd, "100000", "12", "360", "10", Qt::Key_F7); // payment below the interest
        EXPECT_TRUE(box.seen());
        EXPECT_TRUE(SaveAs(path));
    });
    EXPECT_EQ(ReadFile(path),
              kTitle + "Principal: 0.00   APR: 0.000%   # of months: 0   Payment: 0.00\r\n\r\n" +
                  kHeader);
}

// The second save to the same name asks before replacing; the user says Yes (Y). Both files
// are the same bytes. Saving a 360-row table twice also checks the rows read back in order.
TEST_F(SaveCommand, SavingTwiceGivesIdenticalFiles) {
    const std::string path = File("twice.txt");
    std::string first;
    Run([&](HWND hwnd) {
        Compute(hwnd, "100000", "6", "360", "", Qt::Key_F8);
        ASSERT_TRUE(SaveAs(path));
        first = ReadFile(path);
        Activate(hwnd);
        OnModal<QMessageBox> confirm([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Y); });
        ASSERT_TRUE(SaveAs(path));
        EXPECT_TRUE(confirm.seen());
    });
    const std::string head =
        kTitle + "Principal: 100000.00   APR: 6.000%   # of months: 360   Payment: 599.55\r\n\r\n" +
        kHeader;
    EXPECT_EQ(first.substr(0, head.size()), head);
    EXPECT_EQ(first.size(), head.size() + 360u * 72u);
    EXPECT_EQ(first.substr(head.size(), 72),
              "Feb 1999         99.55      500.00            99900.45          500.00\r\n");
    EXPECT_EQ(ReadFile(path), first);
}

// Leaving the file dialog with Esc writes nothing and shows nothing.
TEST_F(SaveCommand, CancelWritesNothing) {
    int result = -1;
    Run([&](HWND hwnd) {
        Compute(hwnd, "1000", "12", "2", "", Qt::Key_F8);
        OnModal<QFileDialog> dialog([](QFileDialog* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
        OnModal<QMessageBox> box([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
        result = SaveSchedule(static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER)));
        Settle(50);
        EXPECT_TRUE(dialog.seen());
        EXPECT_FALSE(box.seen());
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Names where no file can be made: the error box "Can't open file for saving!" titled
// "Error!", the result 0, and nothing created. (Tests run as root, for whom a folder's mode
// does not forbid writing: a missing folder, /proc and a file system mounted read-only do.)
TEST_F(SaveCommand, NameThatCannotBeOpenedShowsTheErrorBoxAndCreatesNothing) {
    std::vector<std::string> names = {File("no-such-folder/x.txt"), "/proc/tamrix-x.txt"};
    const std::string ro = File("ro");
    const bool fMounted = Mount(ro, MS_RDONLY, "size=64k");
    if (fMounted) {
        names.push_back(ro + "/x.txt");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        int result = -1;
        QString text, caption;
        Run([&](HWND hwnd) {
            Compute(hwnd, "1000", "12", "2", "", Qt::Key_F8);
            OnModal<QFileDialog> dialog(
                [&](QFileDialog* dlg) { TypeNameAndEnter(dlg, QString::fromStdString(name)); });
            OnModal<QMessageBox> box([&](QMessageBox* b) {
                text = b->text();
                caption = b->windowTitle();
                QTest::keyClick(b, Qt::Key_Return);
            });
            result = SaveSchedule(static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER)));
            EXPECT_TRUE(box.seen());
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(text, "Can't open file for saving!");
        EXPECT_EQ(caption, "Error!");
        EXPECT_FALSE(Exists(name));
    }
    EXPECT_FALSE(Exists(File("no-such-folder")));
    if (fMounted) {
        EXPECT_TRUE(QDir(QString::fromStdString(ro)).entryList(QDir::NoDotAndDotDot).isEmpty());
    }
}

// A save whose writing fails: the box says so, the result is 0, and a file that was there
// before keeps its old content. The failures: the process may write no file larger than 1000
// bytes; where this process may mount, a real file system of 16 KB that fills up; a device
// that is always full.
TEST_F(SaveCommand, WriteFailureIsReportedAndKeepsTheOldFile) {
    struct Target {
        std::string path;
        bool fLimit;
        bool fOldFile;
    };
    std::vector<Target> targets = {{File("kept.txt"), true, true}, {"/dev/full", false, false}};
    const std::string small = File("small");
    if (Mount(small, 0, "size=16k")) {
        targets.push_back({small + "/kept.txt", false, true});
    }
    for (const Target& t : targets) {
        SCOPED_TRACE(t.path);
        if (t.fOldFile) {
            std::ofstream(t.path, std::ios::binary) << "old content\r\n";
        }
        int result = -1;
        QStringList errors;
        Run([&](HWND hwnd) {
            Compute(hwnd, "100000", "6", "360", "", Qt::Key_F8); // about 26 KB of rows
            OnModal<QFileDialog> dialog(
                [&](QFileDialog* dlg) { TypeNameAndEnter(dlg, QString::fromStdString(t.path)); });
            // First the file dialog's question whether to replace (Yes), then the error.
            OnModal<QMessageBox> boxes([&](QMessageBox* b) {
                if (b->windowTitle() == "Error!") {
                    errors << b->text();
                    QTest::keyClick(b, Qt::Key_Return);
                } else {
                    QTest::keyClick(b, Qt::Key_Y);
                }
            });
            std::unique_ptr<FileSizeLimit> limit;
            if (t.fLimit) {
                limit = std::make_unique<FileSizeLimit>(1000);
                ASSERT_TRUE(limit->active());
            }
            result = SaveSchedule(static_cast<APPDATA*>(WinQueryWindowPtr(hwnd, QWL_USER)));
            limit.reset();
            EXPECT_TRUE(dialog.seen());
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(errors, QStringList{"Error writing the file! Nothing was saved."});
        if (t.fOldFile) {
            EXPECT_EQ(ReadFile(t.path), "old content\r\n");
            const QString folder = QFileInfo(QString::fromStdString(t.path)).absolutePath();
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
        }
    }
}

// The file of a loan under terms: the line of terms under the summary when they are not the
// defaults, the date column widened when the rows show the day, and every row read back
// from the table whole. The table and the computed loan are filled as Compute fills them
// under those terms.
struct SaveTermsCase {
    const char* pszName;
    LOANTERMS terms;
    const char* pszTermsLine; /* null for none */
    const char* pszFirstDate; /* the first row's date */
};

void PrintTo(const SaveTermsCase& c, std::ostream* pos) {
    *pos << c.pszName;
}

LOANTERMS SaveTermsOf(uint16_t usPaymentsPerYear, uint16_t usCompounding) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPaymentsPerYear;
    terms.usCompounding = usCompounding;
    return terms;
}

class SaveTermsTest : public SaveCommand, public testing::WithParamInterface<SaveTermsCase> {};

TEST_P(SaveTermsTest, TermsLineAndDateColumn) {
    const SaveTermsCase& c = GetParam();
    const std::string path = File("terms.txt");
    const LOANRESULT res = SolveLoan(1000, 12, 2, 0, LOAN_TARGET_PAYMENT, c.terms);
    ASSERT_EQ(res.outcome, LoanOutcome::computed);
    std::vector<SCHEDULEROW> rows;
    Run([&](HWND hwnd) {
        Compute(hwnd, "1000", "12", "2", "", Qt::Key_F8);
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 1999, ad.szMonth,
                      rows, c.terms, 22);
        ASSERT_EQ(rows.size(), 2u);
        auto* prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
            hwnd, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
        for (const SCHEDULEROW& row : rows) {
            ASSERT_NE(prec, nullptr);
            std::strcpy(prec->szDate, row.szDate);
            std::strcpy(prec->szPrincipal, row.szPrincipal);
            std::strcpy(prec->szInterest, row.szInterest);
            std::strcpy(prec->szRemaining, row.szRemaining);
            std::strcpy(prec->szTotalInterest, row.szTotalInterest);
            prec = static_cast<PSCHEDULERECORD>(
                PVOIDFROMMR(WinSendDlgItemMsg(hwnd, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                              MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
        }
        ad.dPayment = res.dPayment;
        ad.loanComputed.terms = c.terms;
        ad.loanComputed.ucStartDay = 22;
        EXPECT_TRUE(SaveAs(path));
    });
    ASSERT_EQ(rows.size(), 2u);
    const bool fDay = std::strlen(rows[0].szDate) == 11;
    char szSummary[128];
    std::snprintf(szSummary, sizeof szSummary,
                  "Principal: 1000.00   APR: 12.000%%   # of months: 2   Payment: %.2f\r\n",
                  res.dPayment);
    const std::string strHeader =
        fDay ? "Date             Principal    Interest    Remaining Principal   Total Interest\r" +
                   std::string(78, '-') + "\r"
             : kHeader;
    std::string strWant = kTitle + szSummary;
    if (c.pszTermsLine != nullptr) {
        strWant += std::string(c.pszTermsLine) + "\r\n";
    }
    strWant += "\r\n" + strHeader;
    for (const SCHEDULEROW& row : rows) {
        char szRow[192];
        std::snprintf(szRow, sizeof szRow, "%s  %12s%12s%20s%16s\r\n", row.szDate, row.szPrincipal,
                      row.szInterest, row.szRemaining, row.szTotalInterest);
        strWant += szRow;
    }
    EXPECT_STREQ(rows[0].szDate, c.pszFirstDate);
    const std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes, strWant);
    if (c.pszTermsLine == nullptr) {
        EXPECT_EQ(bytes, kExample);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, SaveTermsTest,
    testing::Values(SaveTermsCase{"Default", LOAN_TERMS_MONTHLY, nullptr, "Feb 1999"},
                    SaveTermsCase{"Canadian", SaveTermsOf(12, LOAN_COMPOUND_SEMIANNUAL),
                                  "Terms: compounded semi-annually", "Feb 1999"},
                    SaveTermsCase{"Biweekly", SaveTermsOf(26, LOAN_COMPOUND_PAYMENT),
                                  "Terms: 26 payments a year", "05 Feb 1999"}),
    [](const testing::TestParamInfo<SaveTermsCase>& p) { return std::string(p.param.pszName); });

} // namespace

// The loan file in the main window: Save Loan writes the window's loan and a new window opens
// it whole (fields, marked quantity, date, terms, costs, plans, rows); a file the reader refuses
// changes nothing; the strip names the open file and marks it changed; Recent Loans drops a
// file that is gone; a dropped file and the command line's open and compute; a field Compute
// would refuse is refused by Save Loan too.
#include "file_dialog_input.h"
#include "file_helpers.h"
#include "main_harness.h"
#include "modal_watch.h"

#include "app/recent_loans.h"
#include "base/TamrixRC.h"
#include "files/loan_file.h"
#include "platform/pmqt.h"
#include "ui/loan_document.h"
#include "ui/loan_terms_strip.h"
#include "ui/schedule_view.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace tamrix_test;

namespace {

// The plans as the additions would keep them, here a list of the test's own.
std::vector<LOANFILEPLAN>& KeptPlans() {
    static std::vector<LOANFILEPLAN> aPlans;
    return aPlans;
}

void KeepPlansHere() {
    KeptPlans().clear();
    LOANPLANKEEPER keeper;
    keeper.fnPlans = [] { return KeptPlans(); };
    keeper.fnReplace = [](const std::vector<LOANFILEPLAN>& aPlans) { KeptPlans() = aPlans; };
    SetLoanPlanKeeper(keeper);
}

LOANFILEPLAN Plan(const char* pszName, double dExtra) {
    LOANFILEPLAN plan;
    plan.strName = pszName;
    LOANFILECHANGE change;
    change.change = PLANCHANGE{PlanChangeKind::monthlyExtra, dExtra, 1, 0, 12, false, 0, nullptr};
    plan.aChanges.push_back(change);
    return plan;
}

// The main window with its strip and open document, the plans kept by the test; Run's steps
// get the document the strip made.
struct DocumentWindow {
    MainDialogFixture fx;
    const MainScheduleView view{&fx.ad};
    DocumentWindow() { KeepPlansHere(); }
    void Run(const std::function<void(HWND, LoanDocument*)>& steps) {
        AttachLoanTerms(view, &fx.ad);
        fx.Run([&](HWND hwnd) {
            WaitFor([] { return LoanDocument::Current() != nullptr; }, 5000);
            LoanDocument* pDocument = LoanDocument::Current();
            ASSERT_NE(pDocument, nullptr);
            steps(hwnd, pDocument);
        });
    }
};

QLabel* Line(HWND hwnd) {
    return PmWidgetFromHwnd(hwnd)->findChild<QLabel*>("LoanTermsLine");
}

// What a window shows of its loan, to compare two windows by.
struct Shown {
    QString fields[4];
    std::vector<Row> rows;
    LOANTERMS terms;
    LOANCOSTS costs;
    UCHAR ucStartMonth;
    LONG lStartYear;
    UCHAR ucStartDay;
};

Shown ShownIn(HWND hwnd, const APPDATA& ad) {
    Shown s;
    const ULONG aid[4] = {IDC_EF_PRINCIPAL, IDC_EF_APR, IDC_SB_MONTHS, IDC_EF_PAYMENT};
    for (int i = 0; i < 4; ++i) {
        s.fields[i] = Text(hwnd, aid[i]);
    }
    s.rows = Rows(hwnd);
    s.terms = ad.terms;
    s.costs = ad.costs;
    s.ucStartMonth = ad.ucStartMonth;
    s.lStartYear = ad.lStartYear;
    s.ucStartDay = ad.ucStartDay;
    return s;
}

// The terms and costs as a file writes them: every field, none of the records' padding.
std::string TermsAndCostsText(const Shown& s) {
    LOANFILE loan;
    loan.terms = s.terms;
    loan.costs = s.costs;
    return LoanFileText(loan);
}

void ExpectSameLoan(const Shown& a, const Shown& b) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.fields[i].toStdString(), b.fields[i].toStdString()) << "field " << i;
    }
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const Row& x = a.rows[i];
        const Row& y = b.rows[i];
        ASSERT_TRUE(x.date == y.date && x.principal == y.principal && x.interest == y.interest &&
                    x.remaining == y.remaining && x.total == y.total)
            << "row " << i + 1;
    }
    EXPECT_EQ(TermsAndCostsText(a), TermsAndCostsText(b));
    EXPECT_EQ(a.ucStartMonth, b.ucStartMonth);
    EXPECT_EQ(a.lStartYear, b.lStartYear);
    EXPECT_EQ(a.ucStartDay, b.ucStartDay);
}

LOANTERMS Biweekly() {
    LOANTERMS terms = LOAN_TERMS_MONTHLY;
    terms.usPaymentsPerYear = 26;
    terms.dBalloon = 50000;
    return terms;
}

LOANCOSTS SomeCosts() {
    LOANCOSTS costs;
    costs.dPrice = 400000;
    costs.fDown = true;
    costs.dDown = 80000;
    costs.dPoints = 1;
    costs.dLenderFees = 1200;
    costs.dMiMonthly = 95;
    costs.dTax = 300;
    return costs;
}

} // namespace

// Saved through Ctrl+S (no file open yet: the Save Loan As dialog, which adds .tamrix), then
// opened in a new window: the same fields, date, terms, costs, plans and rows, and a file
// whose bytes are those the window's loan gives.
TEST(LoanDocument, SavedLoanOpensWholeInANewWindow) {
    QTemporaryDir dir;
    const QString path = dir.filePath("house.tamrix");
    const std::vector<LOANFILEPLAN> aPlans = {Plan("Extra 100", 100), Plan("Extra 250", 250),
                                              Plan("Extra 500", 500)};
    Shown first;
    {
        DocumentWindow win;
        KeptPlans() = aPlans;
        win.fx.ad.terms = Biweekly();
        win.fx.ad.costs = SomeCosts();
        win.fx.ad.ucStartMonth = 2;
        win.fx.ad.lStartYear = 2027;
        win.fx.ad.ucStartDay = 31; // the rows take the month's last day: the file keeps 28
        win.Run([&](HWND hwnd, LoanDocument* pDocument) {
            Compute(hwnd, IDC_RB_PAYMENT, "1", "6.50", 650, "");
            ASSERT_GT(RowCount(hwnd), 0);
            {
                OnModal<QFileDialog> save(
                    [&](QFileDialog* pDlg) { TypeNameAndEnter(pDlg, dir.filePath("house")); });
                WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_APR));
                Key(hwnd, Qt::Key_S, Qt::ControlModifier);
                WaitFor([&] { return !pDocument->Path().isEmpty(); }, 10000);
            }
            EXPECT_EQ(pDocument->Path().toStdString(), path.toStdString());
            EXPECT_FALSE(pDocument->IsChanged());
            EXPECT_TRUE(Line(hwnd)->text().startsWith("house.tamrix: Biweekly payments"))
                << Line(hwnd)->text().toStdString();
            first = ShownIn(hwnd, win.fx.ad);
        });
        first.ucStartDay = 28; // the day the rows took
    }
    LOANFILE loan;
    std::string strError;
    ASSERT_TRUE(ReadLoanFile(path.toUtf8().constData(), &loan, &strError)) << strError;
    EXPECT_EQ(ReadFile(path.toStdString()), LoanFileText(loan));
    EXPECT_EQ(loan.sTarget, LOAN_TARGET_PAYMENT);
    EXPECT_EQ(loan.astrQuantity[LOAN_TARGET_APR], "6.50"); // the digits as typed
    EXPECT_TRUE(loan.fStart);
    EXPECT_EQ(loan.ucStartDay, 28);
    EXPECT_EQ(loan.aPlans.size(), 3u);

    DocumentWindow win;
    win.Run([&](HWND hwnd, LoanDocument* pDocument) {
        EXPECT_EQ(RowCount(hwnd), 0);
        ASSERT_TRUE(pDocument->Open(path));
        ExpectSameLoan(first, ShownIn(hwnd, win.fx.ad));
        EXPECT_EQ(
            SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDC_RB_PAYMENT, BM_QUERYCHECK, MPVOID, MPVOID)),
            1);
        ASSERT_EQ(KeptPlans().size(), 3u);
        EXPECT_EQ(LoanFileText(loan), [&] {
            LOANFILE again = loan;
            again.aPlans = KeptPlans();
            return LoanFileText(again);
        }());
        EXPECT_FALSE(pDocument->IsChanged());
        // Saving it again, unchanged, gives the same bytes.
        const std::string before = ReadFile(path.toStdString());
        ASSERT_TRUE(pDocument->Save());
        EXPECT_EQ(ReadFile(path.toStdString()), before);
    });
}

// Files the reader refuses: a message naming the file and the fault, and the window, its
// plans and the open file as they were.
TEST(LoanDocument, RefusedFilesChangeNothing) {
    QTemporaryDir dir;
    const std::string good = "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": "
                             "\"payment\", \"principal\": \"200000\", \"apr\": \"5\", "
                             "\"months\": \"240\"}";
    const struct {
        const char* name;
        std::string bytes;
        const char* said; // part of the message
    } cases[] = {
        {"not JSON", "{\"format\": \"tamrix-loan\",\n  \"version\": 1,,}", "line 2"},
        {"not an object", "[1, 2]", "not.json"},
        {"another format", "{\"format\": \"other\", \"version\": 1, \"target\": \"apr\"}",
         "format"},
        {"a newer version", "{\"format\": \"tamrix-loan\", \"version\": 2, \"target\": \"apr\"}",
         "version 2"},
        {"no target", "{\"format\": \"tamrix-loan\", \"version\": 1}", "target"},
        {"an unknown target", "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"rate\"}",
         "target"},
        {"a number the field refuses",
         "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"payment\", "
         "\"principal\": \"12,5\"}",
         "principal"},
        {"a wrong type",
         "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"payment\", \"apr\": 5}",
         "apr"},
        {"larger than 1 MiB", good + std::string(1024 * 1024, ' '), "MiB"},
    };
    DocumentWindow win;
    KeptPlans() = {Plan("Mine", 10)};
    win.Run([&](HWND hwnd, LoanDocument* pDocument) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        const QString keptPath = dir.filePath("kept.tamrix");
        ASSERT_TRUE(pDocument->SaveTo(keptPath));
        const Shown before = ShownIn(hwnd, win.fx.ad);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QString path =
                dir.filePath(c.name == std::string("not an object") ? QString("not.json")
                                                                    : QString("bad.tamrix"));
            WriteFile(path.toStdString(), c.bytes);
            MessageBoxCatcher box;
            EXPECT_FALSE(pDocument->Open(path));
            ASSERT_TRUE(box.seen().has_value());
            const std::string said = box.seen()->text.toStdString();
            EXPECT_NE(said.find(QFileInfo(path).fileName().toStdString()), std::string::npos)
                << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            ExpectSameLoan(before, ShownIn(hwnd, win.fx.ad));
            EXPECT_EQ(pDocument->Path(), keptPath);
            ASSERT_EQ(KeptPlans().size(), 1u);
            EXPECT_EQ(KeptPlans()[0].strName, "Mine");
        }
        // A file that is not there at all.
        MessageBoxCatcher box;
        EXPECT_FALSE(pDocument->Open(dir.filePath("none.tamrix")));
        EXPECT_TRUE(box.seen().has_value());
        ExpectSameLoan(before, ShownIn(hwnd, win.fx.ad));
    });
}

// The strip's line names the open file; "(changed)" follows an edit of a field, the marked
// quantity, the terms or the plans, and goes with the edit undone or the file saved.
TEST(LoanDocument, StripMarksTheFileChangedAfterAnEdit) {
    QTemporaryDir dir;
    DocumentWindow win;
    win.Run([&](HWND hwnd, LoanDocument* pDocument) {
        const QString strTerms = Line(hwnd)->text();
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        EXPECT_EQ(Line(hwnd)->text(), strTerms); // no file: the line as it always was
        const QString path = dir.filePath("a.tamrix");
        ASSERT_TRUE(pDocument->SaveTo(path));
        const QString strOpen = "a.tamrix: " + strTerms;
        EXPECT_EQ(Line(hwnd)->text(), strOpen);

        TypeInto(hwnd, IDC_EF_PRINCIPAL, "120000");
        Settle(50);
        EXPECT_TRUE(pDocument->IsChanged());
        EXPECT_EQ(Line(hwnd)->text(), "a.tamrix (changed): " + strTerms);
        TypeInto(hwnd, IDC_EF_PRINCIPAL, "100000");
        Settle(50);
        EXPECT_FALSE(pDocument->IsChanged());

        Key(hwnd, Qt::Key_F6); // the APR marked
        Settle(50);
        EXPECT_TRUE(pDocument->IsChanged());
        Key(hwnd, Qt::Key_F8); // the payment again
        Settle(50);
        EXPECT_FALSE(pDocument->IsChanged());

        KeptPlans() = {Plan("More", 50)};
        NoteLoanPlansEdited();
        EXPECT_TRUE(pDocument->IsChanged());
        ASSERT_TRUE(pDocument->Save());
        EXPECT_FALSE(pDocument->IsChanged());
        EXPECT_EQ(Line(hwnd)->text(), strOpen);
        EXPECT_NE(ReadFile(path.toStdString()).find("\"More\""), std::string::npos);

        // The window's title keeps its text.
        EXPECT_EQ(PmWidgetFromHwnd(hwnd)->windowTitle().toStdString().find("a.tamrix"),
                  std::string::npos);
    });
}

// Opening and saving put the file first in Recent Loans, at most eight, newest first; one that
// is gone is dropped with a message when chosen.
TEST(LoanDocument, RecentLoansKeepEightAndDropAFileGone) {
    QTemporaryDir dir;
    DocumentWindow win;
    win.Run([&](HWND hwnd, LoanDocument* pDocument) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        std::vector<std::string> aWritten;
        for (int i = 1; i <= 10; ++i) {
            const QString path = dir.filePath(QString("loan%1.tamrix").arg(i));
            ASSERT_TRUE(pDocument->SaveTo(path));
            aWritten.push_back(path.toStdString());
        }
        ASSERT_TRUE(pDocument->Open(QString::fromStdString(aWritten[4]))); // loan5 first again
        Settle(); // the list is kept once the loan is shown
        const std::vector<std::string> expected = {aWritten[4], aWritten[9], aWritten[8],
                                                   aWritten[7], aWritten[6], aWritten[5],
                                                   aWritten[3], aWritten[2]};
        EXPECT_EQ(LoadRecentLoans(), expected);

        // The strip's menu shows them, newest first.
        auto* pButton = PmWidgetFromHwnd(hwnd)->findChild<QPushButton*>("LoanFileButton");
        ASSERT_NE(pButton, nullptr);
        ASSERT_NE(pButton->menu(), nullptr);
        QMenu recent;
        pDocument->FillRecentMenu(&recent);
        ASSERT_EQ(recent.actions().size(), 8);
        EXPECT_EQ(recent.actions()[0]->text().toStdString(), "&1 loan5.tamrix");

        ASSERT_EQ(std::remove(aWritten[9].c_str()), 0);
        MessageBoxCatcher box;
        EXPECT_FALSE(pDocument->OpenRecent(QString::fromStdString(aWritten[9])));
        ASSERT_TRUE(box.seen().has_value());
        EXPECT_NE(box.seen()->text.toStdString().find("loan10.tamrix"), std::string::npos);
        std::vector<std::string> after = expected;
        after.erase(after.begin() + 1);
        EXPECT_EQ(LoadRecentLoans(), after);
        EXPECT_EQ(pDocument->Path().toStdString(), aWritten[4]);
    });
}

// A file dropped on the window, on a field too, opens and computes (the field does not take
// the file's name as text); so does the file the command line names.
TEST(LoanDocument, DroppedFileAndCommandLineFileOpenAndCompute) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dropped.tamrix");
    WriteFile(path.toStdString(),
              "{\"format\": \"tamrix-loan\", \"version\": 1, \"target\": \"payment\", "
              "\"principal\": \"200000\", \"apr\": \"5\", \"months\": \"240\"}");
    {
        DocumentWindow win;
        win.Run([&](HWND hwnd, LoanDocument* pDocument) {
            QWidget* pField = Widget(hwnd, IDC_EF_APR);
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            data.setText(path);
            const QPoint pt = pField->rect().center();
            QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pField, &enter);
            EXPECT_TRUE(enter.isAccepted());
            QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pField, &drop);
            WaitFor([&] { return RowCount(hwnd) == 240; }, 5000);
            EXPECT_EQ(RowCount(hwnd), 240);
            EXPECT_EQ(Text(hwnd, IDC_EF_APR).toStdString(), "5");
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1319.91");
            EXPECT_EQ(pDocument->Path(), path);
        });
    }
    DocumentWindow win;
    SetLoanFileAtStart(path.toStdString());
    win.Run([&](HWND hwnd, LoanDocument*) {
        WaitFor([&] { return RowCount(hwnd) == 240; }, 5000);
        EXPECT_EQ(RowCount(hwnd), 240);
        EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1319.91");
        ASSERT_NE(LoanDocument::Current(), nullptr);
        EXPECT_EQ(LoanDocument::Current()->Path(), path);
    });
}

// Save Loan refuses what Compute refuses, in its words, and writes nothing; a file it may not
// write is told in Save's words.
TEST(LoanDocument, SaveRefusesAFieldComputeRefusesAndTellsAFailedWrite) {
    QTemporaryDir dir;
    DocumentWindow win;
    win.Run([&](HWND hwnd, LoanDocument* pDocument) {
        TypeInto(hwnd, IDC_EF_PRINCIPAL, "100000");
        TypeInto(hwnd, IDC_EF_APR, "six");
        const QString path = dir.filePath("refused.tamrix");
        {
            MessageBoxCatcher box;
            EXPECT_FALSE(pDocument->SaveTo(path));
            ASSERT_TRUE(box.seen().has_value());
            EXPECT_NE(box.seen()->text.toStdString().find("APR"), std::string::npos);
        }
        EXPECT_FALSE(QFileInfo::exists(path));
        // The target's own field is never read: what it holds does not matter.
        PmWidgetFromHwnd(hwnd)->activateWindow(); // the window the box gave the focus back to
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
        Settle(50);
        Key(hwnd, Qt::Key_F6);
        Settle(50);
        ASSERT_TRUE(pDocument->SaveTo(path));
        LOANFILE loan;
        std::string strError;
        ASSERT_TRUE(ReadLoanFile(path.toUtf8().constData(), &loan, &strError)) << strError;
        EXPECT_EQ(loan.astrQuantity[LOAN_TARGET_APR], "");
        EXPECT_EQ(loan.sTarget, LOAN_TARGET_APR);

        MessageBoxCatcher box;
        EXPECT_FALSE(pDocument->SaveTo(dir.filePath("no/such/folder/x.tamrix")));
        ASSERT_TRUE(box.seen().has_value());
        EXPECT_EQ(box.seen()->text.toStdString(), "Can't open file for saving!");
    });
}

// The additions' one way into the main window: the view's LoadLoan puts a loan's fields, marked
// quantity, terms and costs in and computes; the plans and the open file stay, the strip shows
// the new terms and marks the file changed.
TEST(LoanDocument, ViewLoadsALoanWithoutItsPlansOrFile) {
    QTemporaryDir dir;
    DocumentWindow win;
    KeptPlans() = {Plan("Mine", 10)};
    win.Run([&](HWND hwnd, LoanDocument* pDocument) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        const QString path = dir.filePath("mine.tamrix");
        ASSERT_TRUE(pDocument->SaveTo(path));
        LOANFILE offer;
        offer.sTarget = LOAN_TARGET_MONTHS;
        offer.astrQuantity[LOAN_TARGET_PRINCIPAL] = "200000";
        offer.astrQuantity[LOAN_TARGET_APR] = "5.5";
        offer.astrQuantity[LOAN_TARGET_PAYMENT] = "1500";
        offer.terms = Biweekly();
        offer.terms.dBalloon = 0;
        offer.costs.dPoints = 2;
        offer.aPlans = {Plan("Theirs", 99)};
        EXPECT_TRUE(win.view.LoadLoan(offer));
        EXPECT_EQ(win.fx.ad.terms.usPaymentsPerYear, 26);
        EXPECT_EQ(win.fx.ad.costs.dPoints, 2);
        EXPECT_GT(RowCount(hwnd), 0);
        EXPECT_EQ(win.fx.ad.loanComputed.terms.usPaymentsPerYear, 26);
        EXPECT_EQ(Text(hwnd, IDC_EF_APR).toStdString(), "5.5");
        ASSERT_EQ(KeptPlans().size(), 1u);
        EXPECT_EQ(KeptPlans()[0].strName, "Mine");
        EXPECT_EQ(pDocument->Path(), path);
        EXPECT_TRUE(pDocument->IsChanged());
        EXPECT_TRUE(Line(hwnd)->text().startsWith("mine.tamrix (changed): Biweekly payments"))
            << Line(hwnd)->text().toStdString();
    });
}

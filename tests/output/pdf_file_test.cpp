// The printed pages written to a PDF file: the file context's paper and its all-or-nothing
// file, and the schedule's export stopped, refused or completed.
#include "output/pdf_schedule.h"
#include "calc/build_schedule.h"
#include "calc/solve_loan.h"
#include "app/sched_record.h"
#include "calc/what_if.h"
#include "base/TamrixRC.h"
#include "platform/dev_internal.h"
#include "platform/pmgpi.h"
#include "file_helpers.h"
#include "print_harness.h"
#include "print_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace printtest;

namespace {

struct PaperCase {
    int cxMm, cyMm; // the locale's paper
    const char* pszForm;
    RECTL rclClip; // whole millimetres, the printer margins inside
};

class PaperTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTest, LocalePaperGivesA4OrLetter) {
    const PaperCase& c = GetParam();
    const DEVFORM form = DevPaperForm(c.cxMm, c.cyMm);
    EXPECT_STREQ(form.hci.szFormname, c.pszForm);
    EXPECT_EQ(form.hci.xLeftClip, c.rclClip.xLeft);
    EXPECT_EQ(form.hci.yBottomClip, c.rclClip.yBottom);
    EXPECT_EQ(form.hci.xRightClip, c.rclClip.xRight);
    EXPECT_EQ(form.hci.yTopClip, c.rclClip.yTop);
    EXPECT_TRUE(form.hci.flAttributes & HCAPS_CURRENT);
}

// The A4 clip box is the one the A4 file: queue of the tests reports (its PPD's imageable
// area), so an export and a print on it make the same pages.
INSTANTIATE_TEST_SUITE_P(Locales, PaperTest,
                         ::testing::Values(PaperCase{210, 297, "A4", {7, 13, 203, 284}},
                                           PaperCase{216, 279, "Letter", {7, 13, 209, 266}},
                                           PaperCase{0, 0, "A4", {7, 13, 203, 284}},
                                           PaperCase{216, 356, "A4", {7, 13, 203, 284}}));

// A file context: drawing one box per page.
LONG DrawJob(const std::string& strFile, int cPages, bool fEnd) {
    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = const_cast<PSZ>(strFile.c_str());
    const HDC hdc = DevOpenDC(1, OD_DIRECT, "*", 1, reinterpret_cast<PDEVOPENDATA>(&dop), 0);
    if (hdc == NULLHANDLE)
        return DEVESC_ERROR;
    SIZEL sizl = {0, 0};
    const HPS hps = GpiCreatePS(1, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
    LONG l = DevEscape(hdc, DEVESC_STARTDOC, 4, reinterpret_cast<PBYTE>(const_cast<char*>("Test")),
                       nullptr, nullptr);
    for (int i = 0; i < cPages && l == DEV_OK; ++i) {
        if (i > 0)
            DevEscape(hdc, DEVESC_NEWFRAME, 0, nullptr, nullptr, nullptr);
        POINTL ptl = {1440, 1440};
        GpiMove(hps, &ptl);
        ptl = {2880, 2880};
        GpiBox(hps, DRO_OUTLINEFILL, &ptl, 0, 0);
    }
    if (l == DEV_OK)
        l = DevEscape(hdc, fEnd ? DEVESC_ENDDOC : DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
    GpiAssociate(hps, NULLHANDLE);
    GpiDestroyPS(hps);
    DevCloseDC(hdc);
    return l;
}

QStringList FilesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// The page count pdfinfo reads from a PDF; -1 when it cannot.
int PdfPages(const QString& path) {
    const std::string cmd = "pdfinfo '" + path.toStdString() + "' 2>/dev/null";
    FILE* pf = popen(cmd.c_str(), "r");
    if (!pf)
        return -1;
    int cPages = -1;
    char szLine[512];
    while (std::fgets(szLine, sizeof szLine, pf))
        std::sscanf(szLine, "Pages: %d", &cPages);
    pclose(pf);
    return cPages;
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileContext, WholeFileOrNothing) {
    QTemporaryDir dir;
    const std::string strFile = dir.filePath("out.pdf").toStdString();
    ASSERT_EQ(DrawJob(strFile, 3, true), DEV_OK);
    EXPECT_EQ(FilesIn(dir), QStringList{"out.pdf"});
    const QByteArray first = Contents(dir.filePath("out.pdf"));
    EXPECT_TRUE(first.startsWith("%PDF-"));
    EXPECT_EQ(PdfPages(dir.filePath("out.pdf")), 3);

    // Aborted: the earlier file stays as it was, and nothing else is left.
    ASSERT_EQ(DrawJob(strFile, 2, false), DEV_OK);
    EXPECT_EQ(FilesIn(dir), QStringList{"out.pdf"});
    EXPECT_EQ(Contents(dir.filePath("out.pdf")), first);

    // Aborted before any file existed: none.
    ASSERT_EQ(DrawJob(dir.filePath("new.pdf").toStdString(), 1, false), DEV_OK);
    EXPECT_EQ(FilesIn(dir), QStringList{"out.pdf"});
}

TEST(FileContext, RefusesRelativeNamesAndUnwritableFolders) {
    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = const_cast<PSZ>("relative.pdf");
    EXPECT_EQ(DevOpenDC(1, OD_DIRECT, "*", 1, reinterpret_cast<PDEVOPENDATA>(&dop), 0), NULLHANDLE);
    EXPECT_EQ(DrawJob("/nonexistent-folder/out.pdf", 1, true), DEVESC_ERROR);
}

// The file named is written as Save writes one. A link (into a synced folder, say) stays a
// link, and the file it ends at gets the document and keeps its mode and, where the test may
// give it another owner (as root), its owner.
TEST(FileContext, LinkIsFollowedAndTheFileKeepsItsModeAndOwner) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("synced"));
    const std::string strTarget = dir.filePath("synced/loan.pdf").toStdString();
    const std::string strLink = dir.filePath("loan.pdf").toStdString();
    tamrix_test::WriteFile(strTarget, "old");
    ASSERT_EQ(chmod(strTarget.c_str(), 0640), 0);
    const bool fRoot = geteuid() == 0;
    if (fRoot) {
        ASSERT_EQ(chown(strTarget.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(symlink("synced/loan.pdf", strLink.c_str()), 0);
    ASSERT_EQ(DrawJob(strLink, 2, true), DEV_OK);
    struct stat st = {};
    ASSERT_EQ(lstat(strLink.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(strTarget.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (fRoot) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(PdfPages(QString::fromStdString(strTarget)), 2);
    EXPECT_EQ(tamrix_test::Entries(dir.path().toStdString()),
              (std::vector<std::string>{"loan.pdf", "synced"}));
    EXPECT_EQ(tamrix_test::Entries(dir.filePath("synced").toStdString()),
              std::vector<std::string>{"loan.pdf"});
}

// A file the user may not write is refused at STARTDOC, though its folder would let it be
// replaced, and stays as it was.
TEST(FileContext, RefusesAFileTheUserMayNotWrite) {
    QTemporaryDir dir;
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("mine"));
    const std::string strFolder = dir.filePath("mine").toStdString();
    const std::string strFile = strFolder + "/loan.pdf";
    tamrix_test::WriteFile(strFile, "old");
    LONG lResult = DEV_OK;
    {
        const tamrix_test::UnwritableFile unwritable(strFolder, strFile);
        ASSERT_TRUE(unwritable.active());
        lResult = DrawJob(strFile, 1, true);
    }
    EXPECT_EQ(lResult, DEVESC_ERROR);
    EXPECT_TRUE(tamrix_test::ReadFile(strFile) == "old") << "the file was replaced";
    EXPECT_EQ(tamrix_test::Entries(strFolder), std::vector<std::string>{"loan.pdf"});
}

// The schedule's export on the real main dialog: stopped half-way it leaves nothing; a folder
// that cannot take the file is refused; completed, every row is on its pages.
struct StopAfter {
    ULONG cRows;
    ULONG cCalls = 0;
    ULONG ulLastPage = 0;
};
BOOL StopAfterRows(ULONG cRowsDone, ULONG ulPage, PVOID pUser) {
    auto* p = static_cast<StopAfter*>(pUser);
    ++p->cCalls;
    p->ulLastPage = ulPage;
    return cRowsDone < p->cRows;
}

TEST(SchedulePdf, StoppedRefusedAndCompleted) {
    QTemporaryDir dir;
    const std::string strFile = dir.filePath("schedule.pdf").toStdString();
    MainDialogFixture main;
    ULONG ulStopped = 99, ulRefused = 99, ulWritten = 99;
    StopAfter stop{100};
    StopAfter all{1000000};
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        ASSERT_EQ(RowCount(hwnd), 360);
        ulStopped = WriteSchedulePdf(&main.ad, strFile.c_str(), StopAfterRows, &stop);
        ulRefused =
            WriteSchedulePdf(&main.ad, "/nonexistent-folder/schedule.pdf", nullptr, nullptr);
        ulWritten = WriteSchedulePdf(&main.ad, strFile.c_str(), StopAfterRows, &all);
    });
    EXPECT_EQ(ulStopped, PDF_STOPPED);
    EXPECT_EQ(stop.cCalls, 101u); // before the first row, then after each of 100
    EXPECT_EQ(ulRefused, PDF_NOOPEN);
    EXPECT_EQ(ulWritten, PDF_WRITTEN);
    EXPECT_EQ(all.cCalls, 361u);
    EXPECT_EQ(FilesIn(dir), QStringList{"schedule.pdf"});
    EXPECT_EQ(PdfPages(dir.filePath("schedule.pdf")), static_cast<int>(all.ulLastPage));
    EXPECT_GT(all.ulLastPage, 1u);
}

// Rows made elsewhere (the What If plan's) go onto the same pages through a row source: every
// row it gives is drawn, and no more.
struct VECTORSOURCE {
    const std::vector<SCHEDULEROW>* paRows;
    std::size_t iNext;
};
BOOL NextVectorRow(PVOID pSource, PCSZ apszText[5]) {
    auto* p = static_cast<VECTORSOURCE*>(pSource);
    if (p->iNext >= p->paRows->size()) {
        return FALSE;
    }
    const SCHEDULEROW& row = (*p->paRows)[p->iNext++];
    apszText[0] = row.szDate;
    apszText[1] = row.szPrincipal;
    apszText[2] = row.szInterest;
    apszText[3] = row.szRemaining;
    apszText[4] = row.szTotalInterest;
    return TRUE;
}

TEST(SchedulePdf, RowsFromASourceOfTheirOwn) {
    QTemporaryDir dir;
    const std::string strFile = dir.filePath("plan.pdf").toStdString();
    MainDialogFixture main;
    std::vector<SCHEDULEROW> aRows;
    BuildSchedule(100000, 0.005, 716.43, 240, 12, 2026, main.ad.szMonth, aRows);
    ASSERT_EQ(aRows.size(), 240u);
    StopAfter all{1000000};
    VECTORSOURCE source = {&aRows, 0};
    ULONG ulWritten = 99;
    main.Run([&](HWND hwnd) {
        // The table holds 12 rows; the file gets the source's 240.
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 12, "");
        ulWritten =
            WriteRowsPdf(&main.ad, strFile.c_str(), NextVectorRow, &source, StopAfterRows, &all);
    });
    EXPECT_EQ(ulWritten, PDF_WRITTEN);
    EXPECT_EQ(source.iNext, aRows.size());
    EXPECT_EQ(all.cCalls, 241u);
    EXPECT_EQ(PdfPages(dir.filePath("plan.pdf")), static_cast<int>(all.ulLastPage));
    EXPECT_GT(all.ulLastPage, 1u);
}

// A What If plan's pages have its seven columns: the table's five, then Extra and Payment,
// each title ending where its amounts end, clear of the column before.
struct PLANSOURCE {
    const std::vector<PLANROW>* paRows;
    std::size_t iNext;
};
BOOL NextPlanRow(PVOID pSource, PCSZ apszText[PRINT_MAX_COLUMNS]) {
    auto* p = static_cast<PLANSOURCE*>(pSource);
    if (p->iNext >= p->paRows->size()) {
        return FALSE;
    }
    const PLANROW& row = (*p->paRows)[p->iNext++];
    const PCSZ apsz[7] = {row.szDate,          row.szPrincipal, row.szInterest, row.szRemaining,
                          row.szTotalInterest, row.szExtra,     row.szPayment};
    for (int i = 0; i < 7; ++i) {
        apszText[i] = apsz[i];
    }
    return TRUE;
}

TEST(SchedulePdf, APlansPagesHaveItsSevenColumns) {
    QTemporaryDir dir;
    const std::string strFile = dir.filePath("plan.pdf").toStdString();
    MainDialogFixture main;
    PLANCHANGE lump = {};
    lump.kind = PlanChangeKind::lumpSum;
    lump.dAmount = 25000;
    lump.ulFirst = 1;
    PLAN plan = {};
    plan.loan = {100000, 6, 0.005, 716.431058, 240, 12, 2026, nullptr};
    plan.aChanges = &lump;
    plan.cChanges = 1;
    PLANWALK walk;
    ASSERT_EQ(StartPlanWalk(&walk, &plan, main.ad.szMonth), PlanOutcome::ok);
    std::vector<PLANROW> aRows(PLAN_MAX_ROWS);
    aRows.resize(NextPlanRows(&walk, aRows.data(), aRows.size()));
    ASSERT_GT(aRows.size(), 100u);
    PLANSOURCE source = {&aRows, 0};
    const PCSZ apszMore[2] = {"Extra", "Payment"};
    ULONG ulWritten = 99;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 240, "");
        ulWritten = WriteColumnsPdf(&main.ad, strFile.c_str(), apszMore, 2, NextPlanRow, &source,
                                    nullptr, nullptr);
    });
    ASSERT_EQ(ulWritten, PDF_WRITTEN);
    EXPECT_EQ(source.iNext, aRows.size());
    const std::vector<Page> pages = ReadPdf(strFile);
    ASSERT_FALSE(pages.empty());
    const std::vector<Word>& words = pages[0].words;
    const auto find = [&words](const std::string& str, double yMin) -> const Word* {
        for (const Word& w : words) {
            if (w.str == str && w.yMin >= yMin) {
                return &w;
            }
        }
        return nullptr;
    };
    const Word* pExtra = find("Extra", 0);
    const Word* pPayment = find("Payment", 0);
    ASSERT_TRUE(pExtra && pPayment);
    // The first row, the lump sum's: its seven texts on one line, in the columns' order.
    const Word* pDate = find(std::string(aRows[0].szDate).substr(0, 3), pExtra->yMax);
    ASSERT_TRUE(pDate);
    std::vector<const Word*> line;
    for (const Word& w : words) {
        if (std::abs(w.yMin - pDate->yMin) < 1) {
            line.push_back(&w);
        }
    }
    ASSERT_EQ(line.size(), 8u); // the date is two words
    EXPECT_EQ(line[6]->str, aRows[0].szExtra);
    EXPECT_EQ(line[7]->str, aRows[0].szPayment);
    EXPECT_EQ(line[5]->str, aRows[0].szTotalInterest);
    EXPECT_GT(line[6]->xMin, line[5]->xMax);
    EXPECT_NEAR(line[6]->xMax, pExtra->xMax, 1.0);
    EXPECT_NEAR(line[7]->xMax, pPayment->xMax, 1.0);
    EXPECT_GT(pExtra->xMin, line[5]->xMax);
}

// The pages of a loan under terms: the line of terms under the summary on every page when
// the terms are not the defaults, and the date column widened for rows by day, so that
// "05 Feb 2027" stands whole and clear of the principal's column. The table is filled as
// Compute fills it under those terms: the rows of the loan's schedule, and the terms in the
// computed loan.
struct TermsPdfCase {
    const char* pszName;
    LOANTERMS terms;
    const char* pszTermsLine; /* null for none */
    int cDateWords;           /* 2 for "Feb 2027", 3 for "05 Feb 2027" */
};

void PrintTo(const TermsPdfCase& c, std::ostream* pos) {
    *pos << c.pszName;
}

LOANTERMS PdfTermsOf(uint16_t usPaymentsPerYear, uint16_t usCompounding) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPaymentsPerYear;
    terms.usCompounding = usCompounding;
    return terms;
}

/* Replaces the texts of the main dialog's table with those of rows, in item order. */
void FillTable(HWND hwndMain, const std::vector<SCHEDULEROW>& rows) {
    auto* prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
        hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    for (const SCHEDULEROW& row : rows) {
        ASSERT_NE(prec, nullptr);
        std::strcpy(prec->szDate, row.szDate);
        std::strcpy(prec->szPrincipal, row.szPrincipal);
        std::strcpy(prec->szInterest, row.szInterest);
        std::strcpy(prec->szRemaining, row.szRemaining);
        std::strcpy(prec->szTotalInterest, row.szTotalInterest);
        prec = static_cast<PSCHEDULERECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                          MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    EXPECT_EQ(prec, nullptr);
}

/* The words of the line whose words' tops lie within a point of yMin, left to right. */
std::vector<const Word*> LineAt(const Page& page, double yMin) {
    std::vector<const Word*> line;
    for (const Word& w : page.words) {
        if (std::abs(w.yMin - yMin) < 1) {
            line.push_back(&w);
        }
    }
    std::sort(line.begin(), line.end(),
              [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
    return line;
}

const Word* FindWord(const Page& page, const std::string& str) {
    for (const Word& w : page.words) {
        if (w.str == str) {
            return &w;
        }
    }
    return nullptr;
}

/* The rows on a page: lines below the rule whose first word is a date's. */
int RowsOnPage(const Page& page, double yTitles) {
    std::vector<double> ayLine;
    for (const Word& w : page.words) {
        if (w.yMin > yTitles + 1 && std::none_of(ayLine.begin(), ayLine.end(), [&w](double y) {
                return std::abs(y - w.yMin) < 1;
            })) {
            ayLine.push_back(w.yMin);
        }
    }
    return static_cast<int>(ayLine.size());
}

class TermsPdfTest : public testing::TestWithParam<TermsPdfCase> {};

TEST_P(TermsPdfTest, TermsLineAndWholeDates) {
    const TermsPdfCase& c = GetParam();
    QTemporaryDir dir;
    const std::string strMonthly = dir.filePath("monthly.pdf").toStdString();
    const std::string strTerms = dir.filePath("terms.pdf").toStdString();
    MainDialogFixture main;
    std::vector<SCHEDULEROW> rows;
    ULONG ulMonthly = 99, ulTerms = 99;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        ASSERT_EQ(RowCount(hwnd), 360);
        ulMonthly = WriteSchedulePdf(&main.ad, strMonthly.c_str(), nullptr, nullptr);
        const LOANRESULT res = SolveLoan(100000, 6, 360, 0, LOAN_TARGET_PAYMENT, c.terms);
        ASSERT_EQ(res.outcome, LoanOutcome::computed);
        BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 2027,
                      main.ad.szMonth, rows, c.terms, 22);
        ASSERT_EQ(rows.size(), 360u);
        FillTable(hwnd, rows);
        main.ad.dPayment = res.dPayment;
        main.ad.loanComputed.terms = c.terms;
        main.ad.loanComputed.ucStartDay = 22;
        ulTerms = WriteSchedulePdf(&main.ad, strTerms.c_str(), nullptr, nullptr);
    });
    ASSERT_EQ(ulMonthly, PDF_WRITTEN);
    ASSERT_EQ(ulTerms, PDF_WRITTEN);
    const std::vector<Page> monthly = ReadPdf(strMonthly);
    const std::vector<Page> pages = ReadPdf(strTerms);
    ASSERT_GT(monthly.size(), 1u);
    ASSERT_GT(pages.size(), 1u);

    const Word* pPrincipalMonthly = FindWord(monthly[0], "Principal:");
    ASSERT_TRUE(pPrincipalMonthly);
    for (std::size_t iPage = 0; iPage < pages.size(); ++iPage) {
        SCOPED_TRACE(iPage);
        const Page& page = pages[iPage];
        const Word* pSummary = FindWord(page, "Principal:");
        const Word* pTitle = FindWord(page, "Principal");
        const Word* pTerms = FindWord(page, "Terms:");
        ASSERT_TRUE(pSummary && pTitle);
        if (c.pszTermsLine == nullptr) {
            EXPECT_EQ(pTerms, nullptr);
            continue;
        }
        // The line of terms whole, one line under the summary and above the titles.
        if (pTerms == nullptr) {
            ADD_FAILURE() << "no line of terms";
            continue;
        }
        std::string strLine;
        for (const Word* pw : LineAt(page, pTerms->yMin)) {
            strLine += (strLine.empty() ? "" : " ") + pw->str;
        }
        EXPECT_EQ(strLine, c.pszTermsLine);
        EXPECT_GT(pTerms->yMin, pSummary->yMax);
        EXPECT_LT(pTerms->yMax, pTitle->yMin);
        EXPECT_NEAR(pTerms->xMin, pSummary->xMin, 0.5);
    }

    // Every row whole, clear of the principal's column, each amount ending under its title.
    const Page& first = pages[0];
    const Word* pTitle = FindWord(first, "Principal");
    const Word* pTitleMonthly = FindWord(monthly[0], "Principal");
    ASSERT_TRUE(pTitle && pTitleMonthly);
    std::vector<const Word*> row;
    for (const Word& w : first.words) {
        if (w.yMin > pTitle->yMax + 2) {
            row = LineAt(first, w.yMin);
            break;
        }
    }
    ASSERT_EQ(row.size(), static_cast<std::size_t>(c.cDateWords + 4));
    std::string strDate;
    for (int i = 0; i < c.cDateWords; ++i) {
        strDate += (i == 0 ? "" : " ") + row[static_cast<std::size_t>(i)]->str;
    }
    EXPECT_EQ(strDate, rows[0].szDate);
    const Word* pAmount = row[static_cast<std::size_t>(c.cDateWords)];
    EXPECT_EQ(pAmount->str, rows[0].szPrincipal);
    EXPECT_GT(pAmount->xMin, row[static_cast<std::size_t>(c.cDateWords) - 1]->xMax);
    EXPECT_GT(pTitle->xMin, row[static_cast<std::size_t>(c.cDateWords) - 1]->xMax);
    EXPECT_NEAR(pAmount->xMax, pTitle->xMax, 1.0);
    // The widest amounts still fit the page: the last column ends where the monthly one does,
    // or further right by what the date column grew, inside the paper.
    const Word* pTotal = FindWord(first, "Total");
    ASSERT_TRUE(pTotal);
    EXPECT_LT(row.back()->xMax, first.cx);
    if (c.cDateWords == 2) {
        EXPECT_NEAR(pTitle->xMin, pTitleMonthly->xMin, 0.1);
    } else {
        EXPECT_GT(pTitle->xMin, pTitleMonthly->xMin + 5);
    }

    // A page holds one row less with the line of terms; the pages hold every row.
    const int cRowsMonthly = RowsOnPage(monthly[0], FindWord(monthly[0], "Principal")->yMax);
    const int cRowsTerms = RowsOnPage(first, pTitle->yMax);
    EXPECT_EQ(cRowsTerms, c.pszTermsLine != nullptr ? cRowsMonthly - 1 : cRowsMonthly);
    int cRowsAll = 0;
    for (const Page& page : pages) {
        cRowsAll += RowsOnPage(page, FindWord(page, "Principal")->yMax);
    }
    EXPECT_EQ(cRowsAll, 360);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, TermsPdfTest,
    testing::Values(TermsPdfCase{"Default", LOAN_TERMS_MONTHLY, nullptr, 2},
                    TermsPdfCase{"Canadian", PdfTermsOf(12, LOAN_COMPOUND_SEMIANNUAL),
                                 "Terms: compounded semi-annually", 2},
                    TermsPdfCase{"Biweekly", PdfTermsOf(26, LOAN_COMPOUND_PAYMENT),
                                 "Terms: 26 payments a year", 3},
                    TermsPdfCase{"WeeklyCanadian", PdfTermsOf(52, LOAN_COMPOUND_SEMIANNUAL),
                                 "Terms: 52 payments a year, compounded semi-annually", 3}),
    [](const testing::TestParamInfo<TermsPdfCase>& p) { return std::string(p.param.pszName); });

// Every term at once makes a line of terms wider than the page: it is broken after a comma
// into lines that each stay inside the page, under the summary and above the titles, and
// the page holds a row less for each.
TEST(SchedulePdf, LongLineOfTermsIsWrappedInsideThePage) {
    QTemporaryDir dir;
    const std::string strFile = dir.filePath("terms.pdf").toStdString();
    const std::string strMonthly = dir.filePath("monthly.pdf").toStdString();
    MainDialogFixture main;
    LOANTERMS terms = PdfTermsOf(26, LOAN_COMPOUND_SEMIANNUAL);
    terms.fAtStart = true;
    terms.dBalloon = 150000;
    terms.ulInterestOnly = 12;
    terms.fAccelerated = true;
    ULONG ulWritten = 99;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        WriteSchedulePdf(&main.ad, strMonthly.c_str(), nullptr, nullptr);
        main.ad.loanComputed.terms = terms;
        ulWritten = WriteSchedulePdf(&main.ad, strFile.c_str(), nullptr, nullptr);
    });
    ASSERT_EQ(ulWritten, PDF_WRITTEN);
    const std::vector<Page> pages = ReadPdf(strFile);
    const std::vector<Page> monthly = ReadPdf(strMonthly);
    ASSERT_FALSE(pages.empty());
    ASSERT_FALSE(monthly.empty());
    const Page& page = pages[0];
    const Word* pSummary = FindWord(page, "Principal:");
    const Word* pTitle = FindWord(page, "Principal");
    const Word* pTerms = FindWord(page, "Terms:");
    ASSERT_TRUE(pSummary && pTitle && pTerms);
    // The words between the summary and the titles, line by line, read as the one line.
    std::vector<double> ayLine;
    for (const Word& w : page.words) {
        EXPECT_LE(w.xMax, page.cx - 10) << w.str;
        if (w.yMin > pSummary->yMax && w.yMax < pTitle->yMin &&
            std::none_of(ayLine.begin(), ayLine.end(),
                         [&w](double y) { return std::abs(y - w.yMin) < 1; })) {
            ayLine.push_back(w.yMin);
        }
    }
    std::sort(ayLine.begin(), ayLine.end());
    ASSERT_GE(ayLine.size(), 2u);
    std::string strText;
    for (const double y : ayLine) {
        for (const Word* pw : LineAt(page, y)) {
            strText += (strText.empty() ? "" : " ") + pw->str;
        }
    }
    EXPECT_EQ(strText, "Terms: 26 payments a year, compounded semi-annually, paid at the start, "
                       "balloon 150000.00, 12 interest-only, accelerated");
    EXPECT_EQ(RowsOnPage(page, pTitle->yMax) + static_cast<int>(ayLine.size()),
              RowsOnPage(monthly[0], FindWord(monthly[0], "Principal")->yMax));
}

} // namespace

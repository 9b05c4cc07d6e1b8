// Printing end to end: the real main dialog computes a schedule, Print opens the real printer
// dialog, keys choose the queue and press OK, and the PDF that reaches the queue is read back.
#include "print_harness.h"
#include "print_support.h"

#include "base/TamrixRC.h"
#include "output/page_geom.h"
#include "platform/pmdev.h"
#include "platform/pmdos.h"
#include "platform/pmgpi.h"
#include "platform/pmspl.h"
#include "output/print_page.h"
#include "app/sched_record.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

using namespace printtest;

namespace {

// The number of pages that cRows rows fill, placed as the print thread places them.
ULONG CountPages(const PAGEGEOM* pgeom, ULONG cRows) {
    const PAGEHEADERPOS hdr = PageHeaderPos(pgeom);
    PAGECURSOR cur = {0, 0};
    for (ULONG i = 0; i < cRows; ++i) {
        PlaceRow(pgeom, &hdr, &cur);
        AdvanceRow(pgeom, &cur);
    }
    return cur.ulPage;
}

// What the geometry predicts for a queue: the same calls the print thread makes, from the
// main window's font to the column edges.
struct Prediction {
    PRINTLAYOUT layout;
    FONTMETRICS fm;
    double dPageHeight = 0; // twips
};

Prediction Predict(const APPDATA* pad, const char* pszQueue) {
    Prediction p{};
    FONTMETRICS fmWin = {};
    const HPS hpsWin = WinBeginPaint(pad->hwndMain, NULLHANDLE, nullptr);
    GpiQueryFontMetrics(hpsWin, sizeof fmWin, &fmWin);
    WinEndPaint(hpsWin);

    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = const_cast<PSZ>(pszQueue);
    const HDC hdc = DevOpenDC(1, OD_QUEUED, "*", 9, reinterpret_cast<PDEVOPENDATA>(&dop), 0);
    EXPECT_NE(hdc, NULLHANDLE);
    const LONG cForms = DevQueryHardcopyCaps(hdc, 0, 0, nullptr);
    std::vector<HCINFO> forms(static_cast<size_t>(std::max<LONG>(cForms, 0)));
    DevQueryHardcopyCaps(hdc, 0, cForms, forms.data());
    RECTL rcl = {};
    for (const HCINFO& f : forms) {
        if (f.flAttributes & HCAPS_CURRENT) {
            rcl = {f.xLeftClip, f.yBottomClip, f.xRightClip, f.yTopClip};
            break;
        }
    }
    LONG caps[1] = {};
    DevQueryCaps(hdc, CAPS_HEIGHT, 1, caps);
    p.dPageHeight = caps[0];
    SIZEL sizl = {0, 0};
    const HPS hps = GpiCreatePS(1, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
    SelectPrinterFont(hps, &fmWin); // the font the print thread selects
    GpiQueryFontMetrics(hps, sizeof p.fm, &p.fm);
    PrintSetUpLayout(hps, &rcl, &p.fm, pad, &p.layout);
    GpiSetCharSet(hps, LCID_DEFAULT);
    GpiDeleteSetId(hps, 1);
    GpiAssociate(hps, NULLHANDLE);
    GpiDestroyPS(hps);
    DevCloseDC(hdc);
    return p;
}

// A printed line: the words that share a baseline, left to right.
struct Line {
    double yMax;
    std::vector<Word> words;
    std::string Text() const {
        std::string s;
        for (const Word& w : words) {
            s += (s.empty() ? "" : " ") + w.str;
        }
        return s;
    }
};

std::vector<Line> Lines(const Page& page) {
    std::map<long, Line> byBaseline;
    for (const Word& w : page.words) {
        Line& line = byBaseline[std::lround(w.yMax * 10)];
        line.yMax = w.yMax;
        line.words.push_back(w);
    }
    std::vector<Line> lines;
    for (auto& [key, line] : byBaseline) {
        std::sort(line.words.begin(), line.words.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        lines.push_back(line);
    }
    return lines; // top to bottom
}

std::vector<std::string> TableRows(HWND hwndMain) {
    std::vector<std::string> rows;
    auto prec = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(WinSendDlgItemMsg(
        hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (prec) {
        rows.push_back(std::string(prec->szDate) + " " + prec->szPrincipal + " " +
                       prec->szInterest + " " + prec->szRemaining + " " + prec->szTotalInterest);
        prec = static_cast<PSCHEDULERECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(prec),
                                          MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return rows;
}

// Everything a Print command left behind.
struct PrintRun {
    PrintDialogLog log;
    std::vector<Job> jobsBefore;
    std::vector<Job> jobsAfter;
};

// Presses Print, lets `user` act in the printer dialog, waits until the dialog has closed.
PrintRun PressPrint(HWND hwndMain, const char* pszQueue, std::function<void(HWND)> user) {
    PrintRun run;
    run.jobsBefore = Jobs(pszQueue);
    {
        PrinterDialogDriver driver(user);
        Click(hwndMain, IDC_PB_PRINT);
        WaitFor([&] { return driver.log().fClosed; }, 180000);
        Settle(50);
        run.log = driver.log();
    }
    WaitQueueIdle(pszQueue);
    run.jobsAfter = Jobs(pszQueue);
    return run;
}

std::vector<Job> NewJobs(const PrintRun& run) {
    std::vector<Job> jobs;
    for (const Job& j : run.jobsAfter) {
        bool fOld = false;
        for (const Job& o : run.jobsBefore) {
            fOld = fOld || o.id == j.id;
        }
        if (!fOld) {
            jobs.push_back(j);
        }
    }
    return jobs;
}

class PrintEndToEnd : public ::testing::TestWithParam<const char*> {};

// 100000 at 6 % over 360 months, printed on each queue. The file: queue keeps Qt's PDF as it
// is, so there every text must stand where the geometry puts it, within a twip; cups-pdf
// re-embeds the fonts, so there the content and the pages are checked.
TEST_P(PrintEndToEnd, ScheduleOf360RowsPrintsAsTheGeometryPredicts) {
    TAMRIX_REQUIRE_CUPS();
    const char* pszQueue = GetParam();
    const bool fExact = std::strcmp(pszQueue, kFileQueue) == 0;
    ASSERT_TRUE(WaitQueueIdle(pszQueue));
    if (fExact) {
        std::remove(FileQueueOutput().c_str());
    }
    MainDialogFixture main;
    PrintRun run;
    Prediction pred;
    std::vector<std::string> rows;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        rows = TableRows(hwnd);
        ASSERT_EQ(rows.size(), 360u);
        pred = Predict(&main.ad, pszQueue);
        run = PressPrint(hwnd, pszQueue, [&](HWND hwndDlg) {
            SelectQueue(hwndDlg, pszQueue);
            Key(Qt::Key_Return);
        });
    });
    const ULONG cPages = CountPages(&pred.layout.geom, 360);
    ASSERT_GT(cPages, 1u);

    // The dialog: OK, then the thread's own notice (mp2 0) with the ribbon full and the last
    // page shown; it closed by itself once the thread had ended.
    const PrintDialogLog& log = run.log;
    ASSERT_TRUE(log.fShown);
    ASSERT_TRUE(log.fClosed);
    EXPECT_TRUE(log.messageBoxes.empty());
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[0].id, DID_OK);
    EXPECT_EQ(log.commands[1].id, DID_CANCEL);
    EXPECT_EQ(log.commands[1].mp2, 0u);
    EXPECT_GT(log.commands[1].usShaft, 0);
    EXPECT_EQ(log.commands[1].usArm, log.commands[1].usShaft);
    EXPECT_EQ(log.commands[1].strPage, QString::number(cPages));
    EXPECT_EQ(log.commands[1].ulThreadAfter, static_cast<ULONG>(ERROR_INVALID_THREADID));
    ASSERT_EQ(log.pages.size(), cPages);
    for (ULONG i = 0; i < cPages; ++i) {
        EXPECT_EQ(log.pages[i], QString::number(i + 1));
    }

    // The queue: one job named by the program's title.
    const std::vector<Job> jobs = NewJobs(run);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].strTitle, "Mortgage Calculator");
    EXPECT_EQ(jobs[0].iState, kJobCompleted);
    const std::string strPdf = fExact ? FileQueueOutput() : PdfQueueOutput(jobs[0].id);
    ASSERT_FALSE(strPdf.empty());
    if (!fExact) {
        EXPECT_NE(strPdf.find("Mortgage_Calculator-job_"), std::string::npos) << strPdf;
    }
    EXPECT_EQ(PdfPageCount(strPdf), static_cast<int>(cPages));

    // The pages: header, page label, summary, titles, then the rows in order.
    const std::vector<Page> pages = ReadPdf(strPdf);
    ASSERT_EQ(pages.size(), cPages);
    const std::string strSummary =
        "Principal: 100000.00 APR: 6.000% # of months: 360 Payment: 599.55";
    size_t iRow = 0;
    const PRINTLAYOUT& lay = pred.layout;
    const double dDescent = pred.fm.lMaxDescender;
    auto baseline = [&](const Word& w) { return (pages[0].cy - w.yMax) * 20 + dDescent; };
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<Line> lines = Lines(pages[p]);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0].Text(), "OS/2 Mortgage Calculator v1.10 Page " + std::to_string(p + 1));
        EXPECT_EQ(lines[1].Text(), strSummary);
        EXPECT_EQ(lines[2].Text(), "Date Principal Interest Rem. Principal Total Interest");
        for (size_t l = 3; l < lines.size(); ++l, ++iRow) {
            ASSERT_LT(iRow, rows.size());
            EXPECT_EQ(lines[l].Text(), rows[iRow]);
        }
        if (!fExact) {
            continue;
        }
        // Positions on the file: queue, in twips from the paper's bottom-left corner.
        const std::vector<Word>& head = lines[0].words;
        EXPECT_NEAR(head[0].xMin * 20, lay.geom.xLeft, 1.0);
        EXPECT_NEAR(baseline(head[0]), lay.hdr.yHeader, 1.5);
        const std::string strLabel = "Page " + std::to_string(p + 1);
        EXPECT_NEAR(head[head.size() - 2].xMin * 20,
                    PageLabelX(&lay.geom, static_cast<LONG>(strLabel.size())), 1.0);
        EXPECT_NEAR(lines[1].words[0].xMin * 20, lay.geom.xLeft, 1.0);
        EXPECT_NEAR(baseline(lines[1].words[0]), lay.hdr.ySummary, 1.5);
        const std::vector<Word>& titles = lines[2].words; // Rem. and Total are two words
        EXPECT_NEAR(baseline(titles[0]), lay.hdr.yTitles, 1.5);
        EXPECT_NEAR(titles[0].xMin * 20, lay.geom.xLeft, 1.0);
        EXPECT_NEAR(titles[1].xMin * 20, lay.alLeft[1], 1.0);
        EXPECT_NEAR(titles[1].xMax * 20, lay.alRight[1], 1.0);
        EXPECT_NEAR(titles[2].xMax * 20, lay.alRight[2], 1.0);
        EXPECT_NEAR(titles[4].xMax * 20, lay.alRight[3], 1.0);
        EXPECT_NEAR(titles[6].xMax * 20, lay.alRight[4], 1.0);
        LONG y = lay.hdr.yFirstRow;
        for (size_t l = 3; l < lines.size(); ++l) {
            const std::vector<Word>& w = lines[l].words; // month, year, four amounts
            ASSERT_EQ(w.size(), 6u);
            EXPECT_NEAR(w[0].xMin * 20, lay.geom.xLeft, 1.0);
            EXPECT_NEAR(baseline(w[0]), y, 1.5);
            for (int i = 1; i <= 4; ++i) {
                EXPECT_NEAR(w[static_cast<size_t>(i) + 1].xMax * 20, lay.alRight[i], 1.0)
                    << "amount " << i << " of line " << l;
            }
            y = LineDown(&lay.geom, y);
        }
    }
    EXPECT_EQ(iRow, rows.size());

    // Page 1 as a reader sees it: the header line's ink stands on its baseline, not under it.
    const std::string strDir = MakeTempDir();
    int status = 0;
    Shell("pdftoppm -r 72 -png -f 1 -l 1 -singlefile '" + strPdf + "' '" + strDir + "/p1'",
          &status);
    ASSERT_EQ(status, 0);
    const QImage img(QString::fromStdString(strDir + "/p1.png"));
    Shell("rm -rf '" + strDir + "'");
    ASSERT_FALSE(img.isNull());
    const std::vector<Word> head = Lines(pages[0])[0].words;
    const int yBase = static_cast<int>(std::lround(head[0].yMax - dDescent / 20.0));
    const double dEmPx = pred.fm.lEmHeight / 20.0;
    int cAbove = 0;
    int cBelow = 0;
    // Above: one em; below: the font's descent, where upside-down text would put its bulk.
    const int cyBelow = static_cast<int>(std::ceil(dDescent / 20.0));
    for (int y = yBase - static_cast<int>(dEmPx); y < yBase + cyBelow; ++y) {
        for (int x = static_cast<int>(head.front().xMin); x < static_cast<int>(head.back().xMax);
             ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                (y < yBase ? cAbove : cBelow)++;
            }
        }
    }
    EXPECT_GT(cAbove, 100);
    EXPECT_LT(cBelow * 5, cAbove) << "the header's ink hangs below its baseline: not upright";
}

INSTANTIATE_TEST_SUITE_P(Queues, PrintEndToEnd, ::testing::Values(kFileQueue, kPdfQueue));

// A failed Compute leaves the table empty but enables Print: the job has no pages, and the
// dialog still closes by itself.
TEST(PrintEndToEndCases, EmptyTableGivesAJobWithoutPages) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    std::remove(FileQueueOutput().c_str());
    MainDialogFixture main;
    PrintRun run;
    main.Run([&](HWND hwnd) {
        {
            PrinterDialogDriver boxes([](HWND) {}); // closes the Compute's message box
            Compute(hwnd, IDC_RB_MONTHS, "100000", "6", 0, "100");
            Settle(100);
            EXPECT_EQ(boxes.log().messageBoxes.size(), 1u);
        }
        ASSERT_EQ(RowCount(hwnd), 0);
        ASSERT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwnd, IDC_PB_PRINT)));
        run = PressPrint(hwnd, kFileQueue, [&](HWND hwndDlg) {
            SelectQueue(hwndDlg, kFileQueue);
            Key(Qt::Key_Return);
        });
    });
    ASSERT_TRUE(run.log.fShown);
    ASSERT_TRUE(run.log.fClosed);
    ASSERT_EQ(run.log.commands.size(), 2u);
    EXPECT_EQ(run.log.commands[1].mp2, 0u) << "closed by the thread's notice";
    EXPECT_EQ(run.log.commands[1].usArm, 0);
    EXPECT_EQ(run.log.commands[1].strPage, "");
    EXPECT_TRUE(run.log.pages.empty());
    const std::vector<Job> jobs = NewJobs(run);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].strTitle, "Mortgage Calculator");
    EXPECT_EQ(jobs[0].iState, kJobCompleted);
    EXPECT_TRUE(ReadPdf(FileQueueOutput()).empty());
}

// A schedule of thousands of rows, cancelled with the Cancel button once page 2 is under way: the
// thread stops, nothing reaches the queue, and the dialog is gone only once the thread has ended.
TEST(PrintEndToEndCases, CancelDuringALongJobStopsItAndPrintsNothing) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kPdfQueue));
    MainDialogFixture main;
    PrintRun run;
    int cRows = 0;
    main.Run([&](HWND hwnd) {
        // 100000 at 1 %, paying 83.34 a month: over eleven thousand payments.
        Compute(hwnd, IDC_RB_MONTHS, "100000", "1", 0, "83.34");
        cRows = RowCount(hwnd);
        ASSERT_GT(cRows, 2000);
        run = PressPrint(hwnd, kPdfQueue, [](HWND hwndDlg) {
            SelectQueue(hwndDlg, kPdfQueue);
            Key(Qt::Key_Return);
            WaitFor([hwndDlg] {
                CHAR sz[16] = "";
                WinQueryDlgItemText(hwndDlg, IDC_ST_PAGENO, sizeof sz, sz);
                return std::atoi(sz) >= 2;
            });
            Click(hwndDlg, DID_CANCEL);
        });
    });
    const PrintDialogLog& log = run.log;
    ASSERT_TRUE(log.fClosed);
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[0].id, DID_OK);
    EXPECT_EQ(log.commands[1].id, DID_CANCEL);
    EXPECT_NE(log.commands[1].mp2, 0u) << "closed by the user, not by a notice";
    EXPECT_LT(log.commands[1].usArm, log.commands[1].usShaft / 2);
    EXPECT_LT(log.pages.size(), 20u);
    EXPECT_EQ(log.commands[1].ulThreadAfter, static_cast<ULONG>(ERROR_INVALID_THREADID))
        << "the thread had ended when the dialog closed";
    EXPECT_TRUE(NewJobs(run).empty()) << "an aborted job reached the queue";
}

// Computes the longest schedule a user meets (100000 at 0.001 % paying 1.60, 64187 payments)
// and prints it on the file queue: the queue chosen and OK pressed in the printer dialog, then
// afterOk runs in that dialog.
PrintRun PrintLongestSchedule(const std::function<void(HWND)>& afterOk) {
    MainDialogFixture main;
    PrintRun run;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_MONTHS, "100000", "0.001", 0, "1.60");
        ASSERT_EQ(RowCount(hwnd), 64187);
        run = PressPrint(hwnd, kFileQueue, [&](HWND hwndDlg) {
            SelectQueue(hwndDlg, kFileQueue);
            Key(Qt::Key_Return);
            afterOk(hwndDlg);
        });
    });
    return run;
}

// The longest schedule a user meets: 100000 at 0.001 % paying 1.60, 64187 payments, close to a
// thousand pages. The dialog shows every page's number in turn, the ribbon is at its end and the
// last page's number is shown when the thread's notice closes the dialog, and the job has as
// many pages as the dialog counted.
TEST(PrintEndToEndCases, LongestScheduleShowsEveryPageAndEndsWithTheRibbonFull) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    const PrintRun run = PrintLongestSchedule([](HWND) {});
    const PrintDialogLog& log = run.log;
    ASSERT_TRUE(log.fClosed);
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[1].id, DID_CANCEL);
    EXPECT_EQ(log.commands[1].mp2, 0u) << "closed by the thread's notice";
    EXPECT_GT(log.commands[1].usShaft, 0);
    EXPECT_EQ(log.commands[1].usArm, log.commands[1].usShaft) << "the ribbon is not at its end";
    const std::vector<Job> jobs = NewJobs(run);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].iState, kJobCompleted);
    const int cPages = PdfPageCount(FileQueueOutput());
    ASSERT_GT(cPages, 900);
    EXPECT_EQ(log.commands[1].strPage, QString::number(cPages)) << "the last page is not shown";
    ASSERT_EQ(log.pages.size(), static_cast<size_t>(cPages));
    for (int i = 0; i < cPages; ++i) {
        ASSERT_EQ(log.pages[static_cast<size_t>(i)], QString::number(i + 1)) << "page " << i + 1;
    }
}

// Cancel half a second into the same schedule: the thread stops between two rows, the dialog
// closes only once it has ended, and nothing reaches the queue.
TEST(PrintEndToEndCases, CancelHalfASecondIntoTheLongestScheduleLeavesNothingOnTheQueue) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    const PrintRun run = PrintLongestSchedule([](HWND hwndDlg) {
        Settle(500);
        Click(hwndDlg, DID_CANCEL);
    });
    const PrintDialogLog& log = run.log;
    ASSERT_TRUE(log.fClosed);
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[0].id, DID_OK);
    EXPECT_EQ(log.commands[1].id, DID_CANCEL);
    EXPECT_NE(log.commands[1].mp2, 0u) << "closed by the user, not by a notice";
    EXPECT_FALSE(log.pages.empty()) << "printing had not begun";
    EXPECT_LT(log.commands[1].usArm, log.commands[1].usShaft);
    EXPECT_EQ(log.commands[1].ulThreadAfter, static_cast<ULONG>(ERROR_INVALID_THREADID))
        << "the thread had ended when the dialog closed";
    EXPECT_TRUE(NewJobs(run).empty()) << "a cancelled job reached the queue";
}

// A queue that disappears between the list and OK cannot be opened: the user is told, the
// dialog still closes by itself, and nothing is printed anywhere.
TEST(PrintEndToEndCases, QueueThatCannotBeOpenedIsReported) {
    TAMRIX_REQUIRE_CUPS();
    const char* pszGone = "TamrixGone";
    int status = 0;
    Shell(std::string("lpadmin -p ") + pszGone +
              " -E -v file:///dev/null -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>&1",
          &status);
    ASSERT_EQ(status, 0);
    MainDialogFixture main;
    PrintRun run;
    const size_t cPdfJobs = Jobs(kPdfQueue).size();
    const size_t cFileJobs = Jobs(kFileQueue).size();
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 12, "");
        run = PressPrint(hwnd, kPdfQueue, [&](HWND hwndDlg) {
            SelectQueue(hwndDlg, pszGone);
            Shell(std::string("lpadmin -x ") + pszGone);
            Key(Qt::Key_Return);
        });
    });
    Shell(std::string("lpadmin -x ") + pszGone + " 2>/dev/null");
    ASSERT_TRUE(run.log.fClosed);
    ASSERT_EQ(run.log.messageBoxes.size(), 1u);
    EXPECT_EQ(run.log.messageBoxes[0], "Can't open the printer queue! Nothing was printed.");
    ASSERT_EQ(run.log.commands.size(), 2u);
    EXPECT_EQ(run.log.commands[1].mp2, 0u) << "the notice still reaches the dialog";
    EXPECT_EQ(Jobs(kPdfQueue).size(), cPdfJobs);
    EXPECT_EQ(Jobs(kFileQueue).size(), cFileJobs);
}

// A queue that refuses jobs: the job is rendered but cannot be submitted, and the user is told.
TEST(PrintEndToEndCases, JobThatCannotBeSubmittedIsReported) {
    TAMRIX_REQUIRE_CUPS();
    const char* pszRefusing = "TamrixRefusing";
    int status = 0;
    Shell(std::string("lpadmin -p ") + pszRefusing +
              " -E -v file:///dev/null -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>&1 && "
              "cupsreject " +
              pszRefusing,
          &status);
    ASSERT_EQ(status, 0);
    MainDialogFixture main;
    PrintRun run;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 12, "");
        run = PressPrint(hwnd, pszRefusing, [&](HWND hwndDlg) {
            SelectQueue(hwndDlg, pszRefusing);
            Key(Qt::Key_Return);
        });
    });
    const std::vector<Job> jobs = NewJobs(run);
    Shell(std::string("lpadmin -x ") + pszRefusing);
    ASSERT_TRUE(run.log.fClosed);
    ASSERT_EQ(run.log.messageBoxes.size(), 1u);
    EXPECT_EQ(run.log.messageBoxes[0], "The print job could not be sent to the printer queue!");
    ASSERT_EQ(run.log.commands.size(), 2u);
    EXPECT_EQ(run.log.commands[1].mp2, 0u);
    EXPECT_TRUE(jobs.empty());
}

// A system without queues: Print shows nothing, allocates nothing, prints nothing.
TEST(PrintEndToEndCases, NoQueueAtAllMakesPrintDoNothing) {
    TAMRIX_REQUIRE_CUPS();
    const char* pszEmpty = getenv("TAMRIX_CUPS_EMPTY");
    if (!pszEmpty) {
        const char* pszWhy =
            "no empty scheduler (TAMRIX_CUPS_EMPTY unset): scripts/cups-session.sh "
            "starts one beside the scheduler of the test queues";
        if (InCi()) {
            FAIL() << pszWhy;
        }
        GTEST_SKIP() << pszWhy;
    }
    MainDialogFixture main;
    PrintDialogLog log;
    const std::vector<Job> pdfBefore = Jobs(kPdfQueue);
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 12, "");
        main.ad.pQueues = reinterpret_cast<PRQINFO3*>(&main.ad); // as an earlier showing left it
        cupsSetServer(pszEmpty);
        {
            PrinterDialogDriver driver([](HWND) {});
            Click(hwnd, IDC_PB_PRINT);
            Settle(300);
            log = driver.log();
        }
        cupsSetServer(nullptr);
        EXPECT_TRUE(WinIsWindowEnabled(hwnd)) << "the main dialog is usable again";
    });
    EXPECT_FALSE(log.fShown);
    EXPECT_TRUE(log.messageBoxes.empty());
    EXPECT_EQ(main.ad.pQueues, nullptr) << "no queue array";
    EXPECT_EQ(Jobs(kPdfQueue).size(), pdfBefore.size());
}

// A spooler that cannot be reached is not the same as no queues: the user is told.
TEST(PrintEndToEndCases, UnreachableSpoolerIsReported) {
    MainDialogFixture main;
    PrintDialogLog log;
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 12, "");
        cupsSetServer("/nonexistent/tamrix/cups.sock");
        {
            PrinterDialogDriver driver([](HWND) {});
            Click(hwnd, IDC_PB_PRINT);
            Settle(300);
            log = driver.log();
        }
        cupsSetServer(nullptr);
    });
    EXPECT_FALSE(log.fShown);
    ASSERT_EQ(log.messageBoxes.size(), 1u);
    EXPECT_EQ(log.messageBoxes[0], "The print spooler cannot be reached!");
    EXPECT_EQ(main.ad.pQueues, nullptr);
}

} // namespace

// Rendering speed and memory of the printed schedule.
//
//   GpiSchedule/N   the print thread's rendering: on a queued context of the TamrixFile
//                   queue (opened once, outside the timing), a twips presentation space with
//                   12-point DejaVu Sans as logical font 1, the column edges from the space's text
//                   widths, then every page's header and every row through PrintPageHeader /
//                   PrintRowAt (the functions the thread calls), NEWFRAME between pages; ended with
//                   ABORTDOC, so the PDF is complete on disk but nothing is submitted.
//   OpenQueue       what comes before the first page: the context (the queue's forms asked
//                   from the scheduler), the space and the font.
//   QtDirect/N      the floor: QPdfWriter and QPainter drawing the same texts at the same
//                   places (amounts right-aligned by QFontMetricsF), nothing in between.
//
//   DialogPrint/N   what the user waits for: the real main dialog holds the schedule, Print opens
//                   the real printer dialog, the TamrixFile queue is chosen and OK pressed; timed
//                   from OK until the dialog has closed by itself (the print thread reading the
//                   rows by message, moving the ribbon, showing the page number, submitting the
//                   job). The job is left to finish on the queue between runs, outside the time.
//
// GpiSchedule and QtDirect for N = 360 and 6000 rows of 100000 at 6 % in 12-point DejaVu Sans;
// all three for the longest schedule a user meets, N = 64187 rows of 100000 at 0.001 % paying
// 1.60 (988 pages), in 9-point DejaVu Sans, which DialogPrint gives the main dialog as its font;
// DialogPrint also for 360 rows (12 points). Counters: pages, pages_per_s, rss_kb (the
// resident set once every page is drawn, the job still open) and rss_growth_kb (how far it
// grew over the run). Flat memory means rss_kb does not grow with the page count; compare the
// two sizes each in a process of its own (--benchmark_filter=GpiSchedule/360, then /6000).
// DialogPrint reports first_ms, the first print of each run (with one iteration a run, the
// first run of the process is the cold one: fonts and the queue opened for the first time).
// After the runs the ratios the goals refer to are printed:
//   GpiSchedule / QtDirect    goal <= 1.5
//   DialogPrint / QtDirect    goal <= 1.5
// Needs the private cupsd: scripts/cups-session.sh build-rel/bench/print_bench
#include "app/load_settings.h"
#include "app/settings.h"
#include "base/TamrixRC.h"
#include "app/app_data.h"
#include "calc/solve_loan.h"
#include "ui/main_dlg_proc.h"
#include "output/page_geom.h"
#include "platform/pmdev.h"
#include "platform/pmgpi.h"
#include "platform/pmspl.h"
#include "output/print_page.h"
#include "ratio_reporter.h"
#include "resident_memory.h"
#include "app/sched_record.h"
#include "calc/build_schedule.h"
#include "base/string_table.h"
#include "res/resources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <cups/cups.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kQueue = "TamrixFile";

long ResidentKb() {
    return ResidentPages() * (sysconf(_SC_PAGESIZE) / 1024);
}

// The loans printed: 100000 at 6 % over N months, or for N = kLongRows the longest schedule a
// user meets, 100000 at 0.001 % paying 1.60 a month.
constexpr int kLongRows = 64187;

LOANRESULT LoanOf(int cRows) {
    if (cRows == kLongRows) {
        return SolveLoan(100000, 0.001, 0, 1.60, LOAN_TARGET_MONTHS);
    }
    return SolveLoan(100000, 6, cRows, 0, LOAN_TARGET_PAYMENT);
}

// The character box in twips: 12 points, or for the long schedule the 9 points of the main
// dialog's font as DialogPrint sets it.
LONG BoxTwipsOf(int cRows) {
    return cRows == kLongRows ? 180 : 240;
}

// The APPDATA texts and quantities the page header uses, loaded from the string table.
void LoadRecord(APPDATA* pad, int cRows) {
    TamrixLoadString(IDS_TITLE, sizeof pad->szTitle, pad->szTitle);
    TamrixLoadString(IDS_FILEHEADER, sizeof pad->szFileHeader, pad->szFileHeader);
    TamrixLoadString(IDS_PAGE, sizeof pad->szPage, pad->szPage);
    for (unsigned i = 0; i < 4; ++i) {
        TamrixLoadString(IDS_SUMLABEL_FIRST + i, sizeof pad->szSumLabel[i], pad->szSumLabel[i]);
    }
    for (unsigned i = 0; i < 5; ++i) {
        TamrixLoadString(IDS_COLTITLE_FIRST + i, sizeof pad->szColTitle[i], pad->szColTitle[i]);
    }
    const LOANRESULT res = LoanOf(cRows);
    pad->dPrincipal = res.dPrincipal;
    pad->dApr = res.dApr;
    pad->dMonths = res.dMonths;
    pad->dPayment = res.dPayment;
}

std::vector<SCHEDULERECORD> Records(int cRows) {
    const LOANRESULT res = LoanOf(cRows);
    std::vector<SCHEDULEROW> rows;
    BuildSchedule(res.dPrincipal, res.dRate, res.dPayment, res.dMonths, 1, 2025, kMonths, rows);
    std::vector<SCHEDULERECORD> recs(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCHEDULERECORD& r = recs[i];
        std::memcpy(r.szDate, rows[i].szDate, sizeof r.szDate);
        std::memcpy(r.szPrincipal, rows[i].szPrincipal, sizeof r.szPrincipal);
        std::memcpy(r.szInterest, rows[i].szInterest, sizeof r.szInterest);
        std::memcpy(r.szRemaining, rows[i].szRemaining, sizeof r.szRemaining);
        std::memcpy(r.szTotalInterest, rows[i].szTotalInterest, sizeof r.szTotalInterest);
    }
    return recs;
}

bool CupsReady(benchmark::State& state) {
    const char* psz = getenv("TAMRIX_CUPS");
    if (!psz || std::strcmp(psz, "running") != 0) {
        state.SkipWithError("needs the private cupsd: run under scripts/cups-session.sh");
        return false;
    }
    return true;
}

// A queued context with its space and font, as the print thread sets them up.
struct GpiJob {
    HDC hdc = NULLHANDLE;
    HPS hps = NULLHANDLE;
    RECTL rclClip = {};
    FONTMETRICS fm = {};

    explicit GpiJob(LONG lBoxTwips = 240) {
        DEVOPENSTRUC dop = {};
        dop.pszLogAddress = const_cast<PSZ>(kQueue);
        dop.pszDataType = const_cast<PSZ>("PM_Q_STD");
        hdc = DevOpenDC(1, OD_QUEUED, "*", 9, reinterpret_cast<PDEVOPENDATA>(&dop), NULLHANDLE);
        const LONG cForms = DevQueryHardcopyCaps(hdc, 0, 0, nullptr);
        std::vector<HCINFO> forms(static_cast<size_t>(cForms > 0 ? cForms : 0));
        DevQueryHardcopyCaps(hdc, 0, cForms, forms.data());
        for (const HCINFO& f : forms) {
            if (f.flAttributes & HCAPS_CURRENT) {
                rclClip = {f.xLeftClip, f.yBottomClip, f.xRightClip, f.yTopClip};
            }
        }
        SIZEL sizl = {0, 0};
        hps = GpiCreatePS(1, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
        FATTRS fat = {};
        fat.usRecordLength = sizeof fat;
        std::strcpy(fat.szFacename, "DejaVu Sans");
        fat.fsFontUse = FATTR_FONTUSE_NOMIX | FATTR_FONTUSE_TRANSFORMABLE;
        GpiCreateLogFont(hps, nullptr, 1, &fat);
        GpiSetCharSet(hps, 1);
        SIZEF box = {MAKEFIXED(lBoxTwips, 0), MAKEFIXED(lBoxTwips, 0)};
        GpiSetCharBox(hps, &box);
        GpiSetColor(hps, CLR_BLACK);
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
    }
    ~GpiJob() {
        GpiSetCharSet(hps, LCID_DEFAULT);
        GpiDeleteSetId(hps, 1);
        GpiAssociate(hps, NULLHANDLE);
        GpiDestroyPS(hps);
        DevCloseDC(hdc);
    }
};

void GpiSchedule(benchmark::State& state) {
    if (!CupsReady(state)) {
        return;
    }
    const int cRows = static_cast<int>(state.range(0));
    APPDATA ad{};
    LoadRecord(&ad, cRows);
    const std::vector<SCHEDULERECORD> recs = Records(cRows);
    // The queue is opened once, as the thread opens it once per job: what is timed is the
    // rendering (OpenQueue below times the opening).
    GpiJob job(BoxTwipsOf(cRows));
    if (job.hdc == NULLHANDLE) {
        state.SkipWithError("the TamrixFile queue cannot be opened");
        return;
    }
    const long kbStart = ResidentKb();
    long kbPeak = kbStart;
    ULONG cPages = 0;
    for (auto _ : state) {
        DevEscape(job.hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(ad.szTitle)),
                  reinterpret_cast<PBYTE>(ad.szTitle), nullptr, nullptr);
        PRINTLAYOUT layout;
        PrintSetUpLayout(job.hps, &job.rclClip, &job.fm, &ad, &layout);
        LINEBUF lb = {};
        PAGECURSOR cur = {0, 0};
        for (const SCHEDULERECORD& rec : recs) {
            if (PlaceRow(&layout.geom, &layout.hdr, &cur)) {
                if (cur.ulPage > 1) {
                    DevEscape(job.hdc, DEVESC_NEWFRAME, 0, nullptr, nullptr, nullptr);
                }
                PrintPageHeader(job.hps, &layout, &ad, cur.ulPage, &lb);
            }
            PrintRowAt(job.hps, &layout, &rec, cur.y);
            AdvanceRow(&layout.geom, &cur);
        }
        LineFree(&lb);
        kbPeak = std::max(kbPeak, ResidentKb()); /* every page drawn, the job still open */
        DevEscape(job.hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
        cPages = cur.ulPage;
    }
    state.counters["pages"] = cPages;
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(cPages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["rss_kb"] = static_cast<double>(kbPeak);
    state.counters["rss_growth_kb"] = static_cast<double>(kbPeak - kbStart);
}
BENCHMARK(GpiSchedule)->Arg(360)->Arg(6000)->Arg(kLongRows)->Unit(benchmark::kMillisecond);

// What the thread spends before its first page: the queue's context with its forms (an IPP
// round trip to the scheduler), the space and the font.
void OpenQueue(benchmark::State& state) {
    if (!CupsReady(state)) {
        return;
    }
    for (auto _ : state) {
        GpiJob job;
        benchmark::DoNotOptimize(job.fm);
    }
}
BENCHMARK(OpenQueue)->Unit(benchmark::kMillisecond);

void QtDirect(benchmark::State& state) {
    if (!CupsReady(state)) {
        return;
    }
    const int cRows = static_cast<int>(state.range(0));
    APPDATA ad{};
    LoadRecord(&ad, cRows);
    const std::vector<SCHEDULERECORD> recs = Records(cRows);
    // The same places as the print thread's: the layout comes from the same form and font.
    PRINTLAYOUT layout;
    {
        GpiJob job(BoxTwipsOf(cRows));
        PrintSetUpLayout(job.hps, &job.rclClip, &job.fm, &ad, &layout);
    }
    const std::string strFile = QDir::tempPath().toStdString() + "/tamrix-bench-direct.pdf";
    const QPageSize pageSize(QPageSize::A4);
    const double dHeight = pageSize.sizePoints().height() * 20.0;
    const long kbStart = ResidentKb();
    long kbPeak = kbStart;
    ULONG cPages = 0;
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(strFile));
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(BoxTwipsOf(cRows)));
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(
            static_cast<QFont::StyleStrategy>(QFont::PreferOutline | QFont::PreferNoShaping));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF fm(font, &writer);
        const QString strHeader = QString::fromLatin1("OS/2 Mortgage Calculator v1.10");
        const QString strTitles[5] = {"Date", "Principal", "Interest", "Rem. Principal",
                                      "Total Interest"};
        char szSummary[128];
        std::snprintf(szSummary, sizeof szSummary, "%s: %.2f   %s: %.3f%%   %s: %i   %s: %.2f",
                      ad.szSumLabel[0], ad.dPrincipal, ad.szSumLabel[1], ad.dApr, ad.szSumLabel[2],
                      static_cast<int>(ad.dMonths), ad.szSumLabel[3], ad.dPayment);
        const QString strSummary = QString::fromLatin1(szSummary);
        auto at = [&](double x, double y) { return QPointF(x, dHeight - y); };
        PAGECURSOR cur = {0, 0};
        for (const SCHEDULERECORD& rec : recs) {
            if (PlaceRow(&layout.geom, &layout.hdr, &cur)) {
                if (cur.ulPage > 1) {
                    writer.newPage();
                }
                const PAGEHEADERPOS& hdr = layout.hdr;
                painter.drawText(at(layout.geom.xLeft, hdr.yHeader), strHeader);
                const QString strPage = QStringLiteral("Page %1").arg(cur.ulPage);
                painter.drawText(
                    at(PageLabelX(&layout.geom, static_cast<LONG>(strPage.size())), hdr.yHeader),
                    strPage);
                painter.drawText(at(layout.geom.xLeft, hdr.ySummary), strSummary);
                for (int i = 0; i < 5; ++i) {
                    painter.drawText(at(i == 0 ? layout.geom.xLeft : layout.alLeft[i], hdr.yTitles),
                                     strTitles[i]);
                }
                painter.fillRect(QRectF(at(hdr.rclRule.xLeft, hdr.rclRule.yTop),
                                        at(hdr.rclRule.xRight, hdr.rclRule.yBottom)),
                                 Qt::black);
            }
            painter.drawText(at(layout.geom.xLeft, cur.y), QString::fromLatin1(rec.szDate));
            const char* apsz[5] = {nullptr, rec.szPrincipal, rec.szInterest, rec.szRemaining,
                                   rec.szTotalInterest};
            for (int i = 1; i <= 4; ++i) {
                const QString str = QString::fromLatin1(apsz[i]);
                painter.drawText(at(layout.alRight[i] - fm.horizontalAdvance(str), cur.y), str);
            }
            AdvanceRow(&layout.geom, &cur);
        }
        kbPeak = std::max(kbPeak, ResidentKb()); /* every page drawn, the file still open */
        painter.end();
        cPages = cur.ulPage;
    }
    std::remove(strFile.c_str());
    state.counters["pages"] = cPages;
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(cPages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["rss_kb"] = static_cast<double>(kbPeak);
    state.counters["rss_growth_kb"] = static_cast<double>(kbPeak - kbStart);
}
BENCHMARK(QtDirect)->Arg(360)->Arg(6000)->Arg(kLongRows)->Unit(benchmark::kMillisecond);

// Waits until the queue has no job waiting or printing, so that the scheduler's work on one job
// does not run into the next run's time.
void WaitQueueIdle(const char* pszQueue) {
    for (int i = 0; i < 2400; ++i) {
        cups_job_t* aJobs = nullptr;
        const int cJobs =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &aJobs, pszQueue, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(cJobs, aJobs);
        if (cJobs <= 0) {
            return;
        }
        usleep(50000);
    }
}

void DialogPrint(benchmark::State& state) {
    if (!CupsReady(state)) {
        return;
    }
    const int cRows = static_cast<int>(state.range(0));
    const LOANRESULT loan = LoanOf(cRows);
    QTemporaryDir dirConfig; /* a profile of the run's own */
    setenv("XDG_CONFIG_HOME", dirConfig.path().toLocal8Bit().constData(), 1);
    TamrixRegisterResources();
    APPDATA ad{};
    ad.hab = WinInitialize(0);
    LoadSettings(&ad);
    std::snprintf(ad.szFont, sizeof ad.szFont, "%ld.DejaVu Sans",
                  static_cast<long>(BoxTwipsOf(cRows) / 20));
    double dFirstMs = -1;
    int cTableRows = 0;
    QTimer::singleShot(0, [&] {
        const HWND hwndMain = ad.hwndMain;
        // The loan typed as a user types it, the months marked for the long schedule.
        char sz[32];
        WinSetDlgItemText(hwndMain, IDC_EF_PRINCIPAL, "100000");
        std::snprintf(sz, sizeof sz, "%.3f", loan.dApr);
        WinSetDlgItemText(hwndMain, IDC_EF_APR, sz);
        std::snprintf(sz, sizeof sz, "%.2f", loan.dPayment);
        WinSetDlgItemText(hwndMain, IDC_EF_PAYMENT, sz);
        WinSendDlgItemMsg(hwndMain, IDC_SB_MONTHS, SPBM_SETCURRENTVALUE,
                          MPFROMLONG(cRows == kLongRows ? 360 : cRows), MPVOID);
        WinSendDlgItemMsg(hwndMain, cRows == kLongRows ? IDC_RB_MONTHS : IDC_RB_PAYMENT, BM_CLICK,
                          MPVOID, MPVOID);
        WinSendMsg(hwndMain, WM_COMMAND, MPFROMSHORT(IDC_PB_COMPUTE),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        for (auto p = WinSendDlgItemMsg(hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPVOID,
                                        MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER));
             p; p = WinSendDlgItemMsg(hwndMain, IDC_CONTAINER, CM_QUERYRECORD, MPFROMP(p),
                                      MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))) {
            ++cTableRows;
        }
        if (cTableRows != cRows) {
            state.SkipWithError("the Compute did not give the expected rows");
            WinPostMsg(hwndMain, WM_QUIT, MPVOID, MPVOID);
            return;
        }
        for (auto _ : state) {
            WaitQueueIdle(kQueue);
            std::chrono::steady_clock::time_point tOk;
            // Runs in the printer dialog's loop once it is shown: the queue chosen, OK pressed.
            QTimer::singleShot(0, [&] {
                const HWND hwndDlg = ad.hwndPrintDlg;
                const ULONG cQueues = static_cast<ULONG>(LONGFROMMR(
                    WinSendDlgItemMsg(hwndDlg, IDC_CB_QUEUE, LM_QUERYITEMCOUNT, MPVOID, MPVOID)));
                for (ULONG i = 0; ad.pQueues && i < cQueues; ++i) {
                    if (std::strcmp(ad.pQueues[i].pszName, kQueue) == 0) {
                        WinSendDlgItemMsg(hwndDlg, IDC_CB_QUEUE, LM_SELECTITEM, MPFROMSHORT(i),
                                          MPFROMSHORT(TRUE));
                    }
                }
                tOk = std::chrono::steady_clock::now();
                WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_OK),
                           MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
            });
            WinSendMsg(hwndMain, WM_COMMAND, MPFROMSHORT(IDC_PB_PRINT),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
            const std::chrono::duration<double> d = std::chrono::steady_clock::now() - tOk;
            state.SetIterationTime(d.count());
            if (dFirstMs < 0) {
                dFirstMs = d.count() * 1000.0;
            }
        }
        WaitQueueIdle(kQueue);
        WinPostMsg(hwndMain, WM_QUIT, MPVOID, MPVOID);
    });
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, MainDlgProc, NULLHANDLE, IDD_MAIN, &ad);
    WinTerminate(ad.hab);
    state.counters["rows"] = cTableRows;
    state.counters["first_ms"] = dFirstMs;
}
BENCHMARK(DialogPrint)->Arg(360)->Arg(kLongRows)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("GpiSchedule/360 / QtDirect/360", "GpiSchedule/360", "QtDirect/360", 1.5);
    reporter.PrintRatio("GpiSchedule/6000 / QtDirect/6000", "GpiSchedule/6000", "QtDirect/6000",
                        1.5);
    reporter.PrintRatio("GpiSchedule/64187 / QtDirect/64187", "GpiSchedule/64187", "QtDirect/64187",
                        1.5);
    // The dialog's time is wall-clock time from OK to its closing; its CPU time is the
    // user-interface thread's alone, so only the wall-clock ratio means anything.
    reporter.PrintRatio("DialogPrint/64187 / QtDirect/64187", "DialogPrint/64187/manual_time",
                        "QtDirect/64187", 1.5, false);
    reporter.PrintRatio("DialogPrint/64187 / GpiSchedule/64187", "DialogPrint/64187/manual_time",
                        "GpiSchedule/64187", 1.5, false);
    benchmark::Shutdown();
    return 0;
}

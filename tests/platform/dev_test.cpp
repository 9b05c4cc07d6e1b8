// The spooler, device and graphics calls on the real queues of the private cupsd: what the
// queue receives is read back from the PDFs it writes.
#include "print_support.h"

#include "platform/pmdev.h"
#include "platform/pmgpi.h"
#include "platform/pmspl.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

using namespace printtest;

namespace {

// The level-3 list as the printer dialog gets it: ask for the size, then for the list.
struct QueueList {
    // Holds the PRQINFO3 entries and, behind them, the texts and driver data they point to. The
    // pointers lead into this very block, so the list must outlive their use, and a copy of the
    // list would still point into the original's buffer.
    std::vector<unsigned char> buf;
    ULONG cReturned = 0;
    PRQINFO3* aInfo() { return reinterpret_cast<PRQINFO3*>(buf.data()); }
};

// The first call offers only four bytes and is made for cbNeeded alone; the second fills a buffer
// of exactly that size. Returning the list by value is fine for the inner pointers, because moving
// a vector keeps its memory block.
QueueList EnumQueues() {
    QueueList list;
    ULONG cTotal = 0;
    ULONG cbNeeded = 0;
    ULONG cReturned = 0;
    unsigned char small[4];
    SplEnumQueue(nullptr, 3, small, sizeof small, &cReturned, &cTotal, &cbNeeded, nullptr);
    list.buf.resize(cbNeeded);
    EXPECT_EQ(SplEnumQueue(nullptr, 3, list.buf.data(), cbNeeded, &list.cReturned, &cTotal,
                           &cbNeeded, nullptr),
              static_cast<SPLERR>(NO_ERROR));
    return list;
}

// A job on a queue through the calls the print thread makes: queued context, twips space,
// 12-point DejaVu Sans as logical font 1.
class DeviceJob {
  public:
    explicit DeviceJob(const char* pszQueue) {
        DEVOPENSTRUC dop = {};
        dop.pszLogAddress = const_cast<PSZ>(pszQueue);
        dop.pszDataType = const_cast<PSZ>("PM_Q_STD");
        hdc = DevOpenDC(1, OD_QUEUED, "*", 9, reinterpret_cast<PDEVOPENDATA>(&dop), NULLHANDLE);
        // When the queue cannot be opened both handles stay null and the destructor has nothing to
        // undo, so callers must check hdc before they use the job.
        if (!hdc) {
            return;
        }
        SIZEL sizl = {0, 0};
        hps = GpiCreatePS(1, hdc, &sizl, PU_TWIPS | GPIT_MICRO | GPIA_ASSOC);
        FATTRS fat = {};
        fat.usRecordLength = sizeof fat;
        std::strcpy(fat.szFacename, "DejaVu Sans");
        fat.fsFontUse = FATTR_FONTUSE_NOMIX | FATTR_FONTUSE_TRANSFORMABLE;
        GpiCreateLogFont(hps, nullptr, 1, &fat);
        GpiSetCharSet(hps, 1);
        // The box is in twips, 20 to a point: 240 / 20 = 12 points in both directions.
        SIZEF box = {MAKEFIXED(240, 0), MAKEFIXED(240, 0)};
        GpiSetCharBox(hps, &box);
        GpiSetColor(hps, CLR_BLACK);
    }
    // Undoes the constructor in reverse. The default character set is selected first because a
    // font id cannot be deleted while it is in use, and the presentation space is detached and
    // destroyed before its device context is closed. A document still open at this point is left
    // for DevCloseDC to deal with.
    ~DeviceJob() {
        if (hps) {
            GpiSetCharSet(hps, LCID_DEFAULT);
            GpiDeleteSetId(hps, 1);
            GpiAssociate(hps, NULLHANDLE);
            GpiDestroyPS(hps);
        }
        if (hdc) {
            DevCloseDC(hdc);
        }
    }
    LONG Start(const char* pszName) {
        return DevEscape(hdc, DEVESC_STARTDOC, static_cast<LONG>(std::strlen(pszName)),
                         reinterpret_cast<PBYTE>(const_cast<char*>(pszName)), nullptr, nullptr);
    }
    LONG NewFrame() { return DevEscape(hdc, DEVESC_NEWFRAME, 0, nullptr, nullptr, nullptr); }
    LONG Abort() { return DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr); }
    // Ends the job; the queue's job id, 0 when it failed.
    int End() {
        LONG lJob = 0;
        // Goes in as the size of lJob, telling the escape how much room there is for the job id.
        LONG cb = sizeof lJob;
        const LONG rc =
            DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &cb, reinterpret_cast<PBYTE>(&lJob));
        return rc == DEV_OK ? lJob : 0;
    }
    // The point is the start of the baseline, in twips from the lower left corner of the page.
    void Text(LONG x, LONG y, const char* psz) {
        POINTL ptl = {x, y};
        EXPECT_EQ(
            GpiCharStringAt(hps, &ptl, static_cast<LONG>(std::strlen(psz)), const_cast<PCH>(psz)),
            GPI_OK);
    }
    // Gives the x position just after the last character for a text starting at x. A string of n
    // characters has n + 1 positions, hence the extra element; for "1234.56" the result is the
    // eighth. It is an absolute position, so a width needs the start subtracted.
    LONG EndOf(LONG x, const char* psz) {
        const LONG n = static_cast<LONG>(std::strlen(psz));
        std::vector<POINTL> aptl(static_cast<size_t>(n) + 1);
        POINTL ptl = {x, 0};
        EXPECT_TRUE(
            GpiQueryCharStringPosAt(hps, &ptl, 0, n, const_cast<PCH>(psz), nullptr, aptl.data()));
        return aptl.back().x;
    }
    FONTMETRICS Metrics() {
        FONTMETRICS fm = {};
        EXPECT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
        return fm;
    }

    HDC hdc = NULLHANDLE;
    HPS hps = NULLHANDLE;
};

// Returns the first exact match, or null when the page lacks the word. The pointer leads into
// page.words, so the page must outlive it and stay unchanged.
const Word* FindWord(const Page& page, const std::string& str) {
    for (const Word& w : page.words) {
        if (w.str == str) {
            return &w;
        }
    }
    return nullptr;
}

// Skips names that begin with a dot, which leaves out "." and ".." but hidden files as well. A
// folder that cannot be opened counts as 0.
int CountFiles(const std::string& strDir) {
    int c = 0;
    if (DIR* pd = opendir(strDir.c_str())) {
        while (dirent* pe = readdir(pd)) {
            c += pe->d_name[0] != '.';
        }
        closedir(pd);
    }
    return c;
}

// Jobs go through a private temporary folder, so the test sees every file a job leaves.
class Device : public ::testing::Test {
  protected:
    void SetUp() override {
        strTmp = MakeTempDir();
        ASSERT_FALSE(strTmp.empty());
        const char* psz = getenv("TMPDIR");
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        // fHadTmp is kept apart so that TearDown can tell a variable that was unset from one that
        // was empty.
        strOldTmp = psz ? psz : "";
        fHadTmp = psz != nullptr;
        setenv("TMPDIR", strTmp.c_str(), 1);
    }
    void TearDown() override {
        if (fHadTmp) {
            setenv("TMPDIR", strOldTmp.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        Shell("rm -rf '" + strTmp + "'");
    }
    std::string strTmp;
    std::string strOldTmp;
    bool fHadTmp = false;
};

TEST_F(Device, SpoolerListsTheQueuesWithTheirTextsInsideTheBuffer) {
    TAMRIX_REQUIRE_CUPS();
    ULONG cTotal = 99;
    ULONG cbNeeded = 0;
    // Starts at 99 so that the 0 expected below can only come from the call itself.
    ULONG cReturned = 99;
    unsigned char small[4];
    const SPLERR rc =
        SplEnumQueue(nullptr, 3, small, sizeof small, &cReturned, &cTotal, &cbNeeded, nullptr);
    EXPECT_EQ(rc, static_cast<SPLERR>(ERROR_MORE_DATA));
    EXPECT_EQ(cReturned, 0u);
    ASSERT_GE(cTotal, 2u);
    ASSERT_GT(cbNeeded, cTotal * sizeof(PRQINFO3));

    // A buffer one byte short must be refused like the tiny one, which shows that cbNeeded is the
    // exact limit.
    std::vector<unsigned char> buf(cbNeeded - 1);
    EXPECT_EQ(
        SplEnumQueue(nullptr, 3, buf.data(), cbNeeded - 1, &cReturned, &cTotal, &cbNeeded, nullptr),
        static_cast<SPLERR>(ERROR_MORE_DATA));

    QueueList list = EnumQueues();
    ASSERT_EQ(list.cReturned, cTotal);
    const unsigned char* pBegin = list.buf.data();
    const unsigned char* pEnd = pBegin + list.buf.size();
    // Accepts only addresses behind the entry array and before the end of the buffer. A null
    // pointer, a pointer into the entries or one to memory elsewhere fails.
    auto inside = [&](const void* p) {
        return p >= pBegin + cTotal * sizeof(PRQINFO3) && p < pEnd;
    };
    int cFound = 0;
    for (ULONG i = 0; i < list.cReturned; ++i) {
        const PRQINFO3& q = list.aInfo()[i];
        for (const void* p :
             {static_cast<const void*>(q.pszName), static_cast<const void*>(q.pszComment),
              static_cast<const void*>(q.pszDriverName), static_cast<const void*>(q.pszPrProc),
              static_cast<const void*>(q.pszParms), static_cast<const void*>(q.pDriverData)}) {
            EXPECT_TRUE(inside(p)) << "entry " << i;
        }
        EXPECT_EQ(q.pDriverData->cb, static_cast<LONG>(sizeof(DRIVDATA)));
        // Other queues may be in the list and get only the general checks; the two known ones must
        // each turn up, which the count after the loop confirms.
        if (std::strcmp(q.pszName, kPdfQueue) == 0) {
            EXPECT_STREQ(q.pszComment, "Tamrix PDF");
            EXPECT_STREQ(q.pszDriverName, "CUPS.Generic CUPS-PDF Printer (w/ options)");
            ++cFound;
        } else if (std::strcmp(q.pszName, kFileQueue) == 0) {
            EXPECT_STREQ(q.pszComment, "Tamrix File");
            EXPECT_STREQ(q.pDriverData->szDeviceName, "Generic PDF Printer");
            ++cFound;
        }
    }
    EXPECT_EQ(cFound, 2);
}

TEST_F(Device, SpoolerRefusesOtherLevelsAndComputers) {
    ULONG cReturned = 0;
    ULONG cTotal = 0;
    ULONG cbNeeded = 0;
    EXPECT_EQ(SplEnumQueue(nullptr, 1, nullptr, 0, &cReturned, &cTotal, &cbNeeded, nullptr),
              static_cast<SPLERR>(ERROR_INVALID_LEVEL));
    EXPECT_EQ(SplEnumQueue(const_cast<PSZ>("\\\\SERVER"), 3, nullptr, 0, &cReturned, &cTotal,
                           &cbNeeded, nullptr),
              static_cast<SPLERR>(NERR_InvalidComputer));
}

TEST_F(Device, UnknownQueueFailsInsteadOfPrintingElsewhere) {
    TAMRIX_REQUIRE_CUPS();
    // Both queues are counted before and after, so a job that slipped through to either of them
    // would show.
    const size_t cPdfJobs = Jobs(kPdfQueue).size();
    const size_t cFileJobs = Jobs(kFileQueue).size();
    {
        DeviceJob job("NoSuchQueue");
        EXPECT_EQ(job.hdc, NULLHANDLE);
    }
    DEVOPENSTRUC dop = {};
    dop.pszLogAddress = const_cast<PSZ>(kFileQueue);
    // The queue exists here, so the refusal is due to OD_DIRECT: only the queued type has been
    // seen to open in these tests.
    EXPECT_EQ(DevOpenDC(1, OD_DIRECT, "*", 9, reinterpret_cast<PDEVOPENDATA>(&dop), NULLHANDLE),
              NULLHANDLE);
    EXPECT_EQ(Jobs(kPdfQueue).size(), cPdfJobs);
    EXPECT_EQ(Jobs(kFileQueue).size(), cFileJobs);
}

// A queue and the printable area expected on its current form, in millimetres from the lower left
// corner, in the order left, bottom, right, top.
struct FormCase {
    const char* pszQueue;
    RECTL rclClip;
};

class DeviceForms : public ::testing::TestWithParam<FormCase> {};

// The queues print on A4: the file: queue's driver keeps 1/4 inch at the sides and 1/2 inch
// at top and bottom (whole millimetres inward), the cups-pdf queue prints borderless.
TEST_P(DeviceForms, CurrentFormIsTheQueuesPaperWithItsPrintableArea) {
    TAMRIX_REQUIRE_CUPS();
    DeviceJob job(GetParam().pszQueue);
    ASSERT_NE(job.hdc, NULLHANDLE);
    // Asking for zero forms returns how many there are, which sizes the array for the real query.
    const LONG cForms = DevQueryHardcopyCaps(job.hdc, 0, 0, nullptr);
    ASSERT_GT(cForms, 1);
    std::vector<HCINFO> forms(static_cast<size_t>(cForms));
    ASSERT_EQ(DevQueryHardcopyCaps(job.hdc, 0, cForms, forms.data()), cForms);
    int cCurrent = 0;
    for (const HCINFO& f : forms) {
        EXPECT_LE(0, f.xLeftClip);
        EXPECT_LT(f.xLeftClip, f.xRightClip);
        EXPECT_LE(f.xRightClip, f.cx);
        EXPECT_LT(f.yBottomClip, f.yTopClip);
        EXPECT_LE(f.yTopClip, f.cy);
        if (f.flAttributes & HCAPS_CURRENT) {
            ++cCurrent;
            EXPECT_STREQ(f.szFormname, "A4");
            EXPECT_EQ(f.cx, 210);
            EXPECT_EQ(f.cy, 297);
            const RECTL& r = GetParam().rclClip;
            EXPECT_EQ(f.xLeftClip, r.xLeft);
            EXPECT_EQ(f.yBottomClip, r.yBottom);
            EXPECT_EQ(f.xRightClip, r.xRight);
            EXPECT_EQ(f.yTopClip, r.yTop);
        }
    }
    // Exactly one form may be marked as current. With none marked, the checks inside the loop
    // would have been skipped without a failure.
    EXPECT_EQ(cCurrent, 1);
    // A later start form gives the tail of the list.
    HCINFO last = {};
    // Five forms are asked for but only one is left from the last index, so a single HCINFO is
    // enough room.
    EXPECT_EQ(DevQueryHardcopyCaps(job.hdc, cForms - 1, 5, &last), 1);
    EXPECT_STREQ(last.szFormname, forms.back().szFormname);
    EXPECT_EQ(DevQueryHardcopyCaps(job.hdc, -1, 1, &last), DQHC_ERROR);

    LONG caps[2] = {};
    // Reads two neighbouring capabilities starting at CAPS_HEIGHT: 842 x 20 = 16840 and 595 x 20 =
    // 11900.
    ASSERT_TRUE(DevQueryCaps(job.hdc, CAPS_HEIGHT, 2, caps));
    EXPECT_EQ(caps[0], 842 * 20); // the page is A4 in whole points
    EXPECT_EQ(caps[1], 595 * 20);
}

// For the file: queue 6.35 mm at the sides becomes 7 and 210 - 6.35 = 203.65 becomes 203; 12.7 mm
// at the bottom becomes 13 and 297 - 12.7 = 284.3 becomes 284. The borderless right edge is 209,
// as 595 points are only 209.9 mm.
INSTANTIATE_TEST_SUITE_P(Queues, DeviceForms,
                         ::testing::Values(FormCase{kFileQueue, {7, 13, 203, 284}},
                                           FormCase{kPdfQueue, {0, 0, 209, 297}}));

TEST_F(Device, PrinterFontIsMeasuredInTwips) {
    TAMRIX_REQUIRE_CUPS();
    DeviceJob job(kFileQueue);
    ASSERT_NE(job.hdc, NULLHANDLE);
    const FONTMETRICS fm = job.Metrics();
    EXPECT_STREQ(fm.szFacename, "DejaVu Sans");
    EXPECT_EQ(fm.lEmHeight, 240);
    // In tenths of a point, so 120 stands for the same 12 points as the 240 twips of the em
    // height.
    EXPECT_EQ(fm.sNominalPointSize, 120);
    EXPECT_EQ(fm.lMaxBaselineExt, 279); // 12-point DejaVu Sans: ascent 222.8 + descent 56.6
    EXPECT_EQ(fm.lAveCharWidth, 122);
    EXPECT_EQ(fm.lExternalLeading, 0);
    // Twice the text is twice as wide; a wider box gives a wider text.
    const LONG w = job.EndOf(0, "1234.56");
    EXPECT_NEAR(job.EndOf(100, "1234.561234.56") - 100, 2 * w, 1);
    // Only the width doubles, so the text must get wider while its height stays as it was. The
    // tolerance of 2 covers w, which was rounded before it was doubled.
    SIZEF box = {MAKEFIXED(480, 0), MAKEFIXED(240, 0)};
    GpiSetCharBox(job.hps, &box);
    EXPECT_NEAR(job.EndOf(0, "1234.56"), 2 * w, 2);
}

TEST_F(Device, EscapesOutOfOrderFail) {
    TAMRIX_REQUIRE_CUPS();
    DeviceJob job(kFileQueue);
    ASSERT_NE(job.hdc, NULLHANDLE);
    // No document has been started yet, so a new frame, an abort and an end must each fail.
    EXPECT_EQ(job.NewFrame(), DEVESC_ERROR);
    EXPECT_EQ(job.Abort(), DEVESC_ERROR);
    EXPECT_EQ(job.End(), 0);
    EXPECT_EQ(job.Start("x"), DEV_OK);
    EXPECT_EQ(job.Start("x"), DEVESC_ERROR);
    // The abort succeeds, which shows that the refused second start left the first document open.
    EXPECT_EQ(job.Abort(), DEV_OK);
    // An unknown escape code has its own result, distinct from a known escape that fails.
    EXPECT_EQ(DevEscape(job.hdc, 12345, 0, nullptr, nullptr, nullptr), DEVESC_NOTIMPLEMENTED);
    EXPECT_EQ(DevEscape(NULLHANDLE, DEVESC_STARTDOC, 0, nullptr, nullptr, nullptr), DEVESC_ERROR);
}

// Text lands where the space puts it: x within a twip of the start, and the word's end where
// GpiQueryCharStringPosAt said; pages follow the NEWFRAMEs, the job carries its name.
TEST_F(Device, JobReachesTheQueueWithTextWhereItWasPut) {
    TAMRIX_REQUIRE_CUPS();
    // The queue must be idle before the old output is removed; an earlier job still printing could
    // write the file again, and the test would read the wrong PDF.
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    std::remove(FileQueueOutput().c_str());
    int idJob = 0;
    LONG xEnd = 0;
    FONTMETRICS fm = {};
    {
        DeviceJob job(kFileQueue);
        ASSERT_NE(job.hdc, NULLHANDLE);
        ASSERT_EQ(job.Start("Tamrix device test"), DEV_OK);
        fm = job.Metrics();
        job.Text(1000, 15000, "First");
        // 12345 twips are 617.25 points. A baseline rounded to whole points would land at 12340
        // and miss the tolerance of 1.5 checked below.
        job.Text(3001, 12345, "1234.56");
        xEnd = job.EndOf(3001, "1234.56");
        POINTL ptl = {1000, 10000};
        GpiMove(job.hps, &ptl);
        // GpiBox draws from the current position to this opposite corner, here a bar 4000 twips
        // wide and 100 high.
        ptl = {5000, 10100};
        EXPECT_EQ(GpiBox(job.hps, DRO_OUTLINEFILL, &ptl, 0, 0), GPI_OK);
        ASSERT_EQ(job.NewFrame(), DEV_OK);
        job.Text(2000, 800, "Second");
        ASSERT_EQ(job.NewFrame(), DEV_OK); // nothing after it: no third page
        idJob = job.End();
        ASSERT_GT(idJob, 0);
        EXPECT_EQ(CountFiles(strTmp), 0) << "the job's file is gone once it is submitted";
    }
    ASSERT_EQ(WaitJob(kFileQueue, idJob), kJobCompleted);
    const std::vector<Job> jobs = Jobs(kFileQueue);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().id, idJob);
    EXPECT_EQ(jobs.back().strTitle, "Tamrix device test");

    const std::vector<Page> pages = ReadPdf(FileQueueOutput());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(PdfPageCount(FileQueueOutput()), 2);
    EXPECT_NEAR(pages[0].cx, 595, 0.01);
    EXPECT_NEAR(pages[0].cy, 842, 0.01);
    const Word* pFirst = FindWord(pages[0], "First");
    const Word* pNum = FindWord(pages[0], "1234.56");
    const Word* pSecond = FindWord(pages[1], "Second");
    ASSERT_TRUE(pFirst && pNum && pSecond);
    // The PDF gives points, so times 20 turns them into the twips used for drawing.
    EXPECT_NEAR(pFirst->xMin * 20, 1000, 1.0);
    EXPECT_NEAR(pNum->xMin * 20, 3001, 1.0);
    EXPECT_NEAR(pNum->xMax * 20, xEnd, 1.0);
    EXPECT_NEAR(pSecond->xMin * 20, 2000, 1.0);
    // poppler's box reaches from the baseline down by the font's descent: the baseline in
    // twips from the bottom is (pageHeight - yMax) x 20 + descent.
    const double dDescent = fm.lMaxDescender;
    // For example, a baseline at 15000 twips with a descent of about 57 puts yMax near 94.8: (842
    // - 94.8) x 20 + 57 is about 15001.
    EXPECT_NEAR((842 - pFirst->yMax) * 20 + dDescent, 15000, 1.5);
    EXPECT_NEAR((842 - pNum->yMax) * 20 + dDescent, 12345, 1.5);
    EXPECT_NEAR((842 - pSecond->yMax) * 20 + dDescent, 800, 1.5);
    EXPECT_EQ(FindWord(pages[0], "Second"), nullptr);
}

// Text is drawn upright: on the rendered page the ink of "First" lies above its baseline
// (mirrored or upside-down text puts it below).
TEST_F(Device, TextIsUprightOnTheRenderedPage) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    std::remove(FileQueueOutput().c_str());
    int idJob = 0;
    {
        DeviceJob job(kFileQueue);
        ASSERT_NE(job.hdc, NULLHANDLE);
        ASSERT_EQ(job.Start("Tamrix upright test"), DEV_OK);
        // 960 / 20 = 48 points, set after the constructor's 12-point box and so replacing it for
        // this job.
        SIZEF box = {MAKEFIXED(960, 0), MAKEFIXED(960, 0)}; // 48 points: easy to see
        GpiSetCharBox(job.hps, &box);
        job.Text(1440, 14400, "Ty");
        idJob = job.End();
    }
    ASSERT_GT(idJob, 0);
    ASSERT_EQ(WaitJob(kFileQueue, idJob), kJobCompleted);
    const std::string strPng = strTmp + "/page";
    int status = 0;
    // With -singlefile pdftoppm adds no page number, so the picture is exactly strPng plus ".png".
    // It lies in the temporary folder that TearDown deletes.
    Shell("pdftoppm -r 72 -png -f 1 -l 1 -singlefile '" + FileQueueOutput() + "' '" + strPng + "'",
          &status);
    ASSERT_EQ(status, 0);
    QImage img(QString::fromStdString(strPng + ".png"));
    ASSERT_FALSE(img.isNull());
    // At 72 dpi one pixel is one point: the baseline is 842 - 720 = 122 px from the top. The
    // "T" spans x 72 .. 100; its bar is the topmost ink, 34 px above the baseline.
    const int yBase = 842 - 14400 / 20;
    int cAbove = 0;
    int cBelow = 0;
    for (int y = yBase - 50; y < yBase + 50; ++y) {
        // The columns stop at 100 to look at the "T" alone; the tail of the "y" next to it hangs
        // below the baseline and would count as ink in the wrong place.
        for (int x = 72; x < 100; ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                (y < yBase ? cAbove : cBelow)++;
            }
        }
    }
    EXPECT_GT(cAbove, 100);
    EXPECT_LT(cBelow, cAbove / 20) << "ink below the baseline: the text is not upright";
    // The bar of the T is at the top: the first inked row has ink across the letter.
    int yTop = -1;
    // The break leaves only the inner loop; the test of yTop in the outer condition ends the
    // search at the first inked row.
    for (int y = yBase - 50; y < yBase && yTop < 0; ++y) {
        for (int x = 72; x < 100; ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                yTop = y;
                break;
            }
        }
    }
    ASSERT_GE(yTop, 0);
    int cBar = 0;
    for (int x = 72; x < 100; ++x) {
        // Counts one row below the topmost ink, because the edge row may be only partly dark. The
        // bar fills most of the 28 columns, while the stem alone would stay far below the 15
        // required.
        cBar += qGray(img.pixel(x, yTop + 1)) < 128;
    }
    EXPECT_GT(cBar, 15);
}

TEST_F(Device, AbortedJobNeverReachesTheQueue) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kPdfQueue));
    // Taken once the queue is idle and compared by size at the end, so neither of the two jobs
    // below may add an entry.
    const std::vector<Job> before = Jobs(kPdfQueue);
    {
        DeviceJob job(kPdfQueue);
        ASSERT_NE(job.hdc, NULLHANDLE);
        ASSERT_EQ(job.Start("Tamrix aborted"), DEV_OK);
        job.Text(1000, 1000, "never");
        ASSERT_EQ(job.NewFrame(), DEV_OK);
        job.Text(1000, 1000, "printed");
        EXPECT_EQ(CountFiles(strTmp), 1) << "the job is drawn into a file of its own";
        EXPECT_EQ(job.Abort(), DEV_OK);
        EXPECT_EQ(CountFiles(strTmp), 0);
        // A job left open when the context closes is aborted too.
        ASSERT_EQ(job.Start("Tamrix left open"), DEV_OK);
        job.Text(1000, 1000, "never");
    }
    EXPECT_EQ(CountFiles(strTmp), 0);
    EXPECT_EQ(Jobs(kPdfQueue).size(), before.size());
}

TEST_F(Device, JobWithoutDrawingHasNoPages) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    std::remove(FileQueueOutput().c_str());
    int idJob = 0;
    {
        DeviceJob job(kFileQueue);
        ASSERT_NE(job.hdc, NULLHANDLE);
        ASSERT_EQ(job.Start("Tamrix empty"), DEV_OK);
        // A document with nothing drawn is still submitted: it gets a job id, completes and keeps
        // its title.
        idJob = job.End();
    }
    ASSERT_GT(idJob, 0);
    EXPECT_EQ(WaitJob(kFileQueue, idJob), kJobCompleted);
    EXPECT_EQ(Jobs(kFileQueue).back().strTitle, "Tamrix empty");
    EXPECT_TRUE(ReadPdf(FileQueueOutput()).empty());
}

TEST_F(Device, NewFrameOnAnEmptyPageGivesABlankPage) {
    TAMRIX_REQUIRE_CUPS();
    ASSERT_TRUE(WaitQueueIdle(kFileQueue));
    std::remove(FileQueueOutput().c_str());
    int idJob = 0;
    {
        DeviceJob job(kFileQueue);
        ASSERT_NE(job.hdc, NULLHANDLE);
        ASSERT_EQ(job.Start("Tamrix blank first"), DEV_OK);
        // This frame ends a page that has no drawing, and the page still counts because another
        // follows. A frame at the very end, as in the two-page job above, adds none.
        ASSERT_EQ(job.NewFrame(), DEV_OK);
        job.Text(1000, 1000, "Two");
        idJob = job.End();
    }
    ASSERT_GT(idJob, 0);
    ASSERT_EQ(WaitJob(kFileQueue, idJob), kJobCompleted);
    const std::vector<Page> pages = ReadPdf(FileQueueOutput());
    // Must hold before the pages are indexed. The first has no words and the text sits on the
    // second, so the blank page was neither dropped nor moved to the end.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].words.empty());
    EXPECT_NE(FindWord(pages[1], "Two"), nullptr);
}

} // namespace

// Speed of the container with a whole schedule in it, headless (offscreen platform).
//
//   ReplaceRows/N        what each Compute does to the table: remove and free every row,
//                        allocate N records, fill them, insert them, send Home, and paint the
//                        rows in view (the table shown at the main dialog's size).
//   EndAndHome/N         N rows inserted: the End key message and a paint of the last rows,
//                        then the Home key message and a paint of the first rows.
//   ScrollStep/N         one page down by the scroll bar and a paint, N rows inserted.
//   ScrollStepGerman/N   the same with the table's cells shown through a German desktop's
//                        separators and month names, as the main dialog sets them.
//   WalkRows/N           CM_QUERYRECORD first, then next until NULL, on the window's thread
//                        (what Save does).
//   WalkRowsFromThread/N the same walk sent from another thread, served by the window's
//                        thread (what Print does).
//   SizeColumns/N        the five column widths, measured from the titles and a sample of
//                        rows, as after every insertion.
//   MeasureAllRows/N     for comparison: the delegate asked for the size of every cell, which
//                        is what sizing columns to all of their content would cost.
#include "platform/ctl_container_view.h"
#include "platform/pm_window.h"
#include "platform/pmqt.h"
#include "app/sched_record.h"
#include "output/shown_text.h"
#include "platform/pmcnrtext.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr USHORT ID_CNR = 101;

const DLGITEM aItems[] = {
    {WC_CONTAINER, ID_CNR, "", CCS_SINGLESEL | CCS_MINIRECORDCORE | WS_TABSTOP | WS_VISIBLE, 0, 0,
     353, 218, nullptr, nullptr},
};
const DLGTEMPLATE tmpl = {100,
                          "Container bench",
                          FCF_TITLEBAR | FCF_SYSMENU,
                          FS_SIZEBORDER,
                          76,
                          29,
                          353,
                          251,
                          nullptr,
                          aItems,
                          1};

CHAR aszTitle[5][16] = {"Date", "Principal", "Interest", "Rem. Principal", "Total Interest"};

// The main dialog's table, shown, with its five columns and no rows.
class Table {
  public:
    Table() {
        hwndDlg = PmLoadDlgTemplate(HWND_DESKTOP, HWND_DESKTOP, nullptr, &tmpl, nullptr);
        hwndCnr = WinWindowFromID(hwndDlg, ID_CNR);
        pView = qobject_cast<CnrView*>(PmWidgetFromHwnd(hwndCnr));
        auto* pfi = static_cast<PFIELDINFO>(
            PVOIDFROMMR(WinSendMsg(hwndCnr, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(5), MPVOID)));
        const size_t aoff[5] = {
            offsetof(SCHEDULERECORD, pszDate), offsetof(SCHEDULERECORD, pszPrincipal),
            offsetof(SCHEDULERECORD, pszInterest), offsetof(SCHEDULERECORD, pszRemaining),
            offsetof(SCHEDULERECORD, pszTotalInterest)};
        int i = 0;
        for (PFIELDINFO p = pfi; p; p = p->pNextFieldInfo, ++i) {
            p->flData = CFA_STRING | CFA_HORZSEPARATOR | CFA_FIREADONLY |
                        (i == 0 ? CFA_SEPARATOR : CFA_RIGHT);
            p->flTitle = CFA_FITITLEREADONLY;
            p->pTitleData = aszTitle[i];
            p->offStruct = static_cast<ULONG>(aoff[i]);
        }
        FIELDINFOINSERT fii{sizeof(FIELDINFOINSERT), static_cast<PFIELDINFO>(CMA_ORDER_FIRST), TRUE,
                            5};
        WinSendMsg(hwndCnr, CM_INSERTDETAILFIELDINFO, MPFROMP(pfi), MPFROMP(&fii));
        CNRINFO ci{};
        WinSendMsg(hwndCnr, CM_QUERYCNRINFO, MPFROMP(&ci), MPFROMLONG(sizeof ci));
        ci.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
        WinSendMsg(hwndCnr, CM_SETCNRINFO, MPFROMP(&ci), MPFROMLONG(CMA_FLWINDOWATTR));
        QWidget* pw = PmWidgetFromHwnd(hwndDlg);
        pw->show();
        QCoreApplication::processEvents();
    }
    ~Table() { WinDestroyWindow(hwndDlg); }

    // The table's part of a Compute: every old row removed and freed, c new ones in.
    void ReplaceRows(int c) {
        WinSendMsg(hwndCnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
        auto* p = static_cast<PSCHEDULERECORD>(PVOIDFROMMR(
            WinSendMsg(hwndCnr, CM_ALLOCRECORD, MPFROMLONG(SCHEDULERECORD_EXTRA), MPFROMSHORT(c))));
        if (!p)
            return;
        PSCHEDULERECORD pFirst = p;
        double dRemaining = 100000.0 * c;
        int i = 0;
        for (; p; p = reinterpret_cast<PSCHEDULERECORD>(p->core.preccNextRecord), ++i) {
            p->core.cb = sizeof(SCHEDULERECORD);
            std::snprintf(p->szDate, sizeof p->szDate, "Jan %4i", (2025 + i / 12) % 10000);
            std::snprintf(p->szPrincipal, sizeof p->szPrincipal, "%.2f", 100000.0 + i);
            std::snprintf(p->szInterest, sizeof p->szInterest, "%.2f", 0.005 * dRemaining);
            std::snprintf(p->szRemaining, sizeof p->szRemaining, "%.2f", dRemaining);
            std::snprintf(p->szTotalInterest, sizeof p->szTotalInterest, "%.2f", 7.5 * i);
            dRemaining -= 100000.0;
            p->pszDate = p->szDate;
            p->pszPrincipal = p->szPrincipal;
            p->pszInterest = p->szInterest;
            p->pszRemaining = p->szRemaining;
            p->pszTotalInterest = p->szTotalInterest;
        }
        RECORDINSERT ri{sizeof(RECORDINSERT),
                        static_cast<PMINIRECORDCORE>(CMA_ORDER_FIRST),
                        nullptr,
                        TRUE,
                        CMO_TOP,
                        static_cast<ULONG>(c)};
        WinSendMsg(hwndCnr, CM_INSERTRECORD, MPFROMP(pFirst), MPFROMP(&ri));
        Key(VK_HOME);
    }

    void Key(USHORT vk) {
        WinSendMsg(hwndCnr, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_LONEKEY), MPFROM2SHORT(0, vk));
    }

    // Lays out and paints what is in view, now.
    void Paint() {
        QCoreApplication::processEvents();
        pView->viewport()->repaint();
    }

    HWND hwndDlg = nullptr;
    HWND hwndCnr = nullptr;
    CnrView* pView = nullptr;
};

long Walk(HWND hwndCnr) {
    long c = 0;
    auto* p = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(hwndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    for (; p; p = static_cast<PMINIRECORDCORE>(PVOIDFROMMR(WinSendMsg(
                  hwndCnr, CM_QUERYRECORD, MPFROMP(p), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER)))))
        ++c;
    return c;
}

void ReplaceRows(benchmark::State& state) {
    Table t;
    const int c = static_cast<int>(state.range(0));
    for (auto _ : state) {
        t.ReplaceRows(c);
        t.Paint();
    }
    state.counters["rows"] = t.pView->model()->rowCount();
}
BENCHMARK(ReplaceRows)->Arg(360)->Arg(65535)->Unit(benchmark::kMillisecond);

void EndAndHome(benchmark::State& state) {
    Table t;
    t.ReplaceRows(static_cast<int>(state.range(0)));
    t.Paint();
    for (auto _ : state) {
        t.Key(VK_END);
        t.Paint();
        t.Key(VK_HOME);
        t.Paint();
    }
    state.counters["current"] = t.pView->currentIndex().row();
}
BENCHMARK(EndAndHome)->Arg(65535)->Unit(benchmark::kMillisecond);

void ScrollStep(benchmark::State& state) {
    Table t;
    t.ReplaceRows(static_cast<int>(state.range(0)));
    t.Paint();
    QScrollBar* psb = t.pView->verticalScrollBar();
    for (auto _ : state) {
        if (psb->value() == psb->maximum())
            psb->setValue(0);
        psb->triggerAction(QAbstractSlider::SliderPageStepAdd);
        t.Paint();
    }
}
BENCHMARK(ScrollStep)->Arg(65535)->Unit(benchmark::kMicrosecond);

const NUMBERFORMAT nfGerman = {",", ".", {}, 3, "-"};

BOOL ShowGerman(PVOID, const FIELDINFO* pField, PCSZ pszText, PSZ pchBuffer, ULONG cbBuffer) {
    const std::string str = pField->offStruct == offsetof(SCHEDULERECORD, pszDate)
                                ? ShownDate(pszText)
                                : ShownNumber(pszText, nfGerman, true);
    if (str.size() >= cbBuffer)
        return FALSE;
    std::memcpy(pchBuffer, str.c_str(), str.size() + 1);
    return TRUE;
}

void ScrollStepGerman(benchmark::State& state) {
    Table t;
    WinSendMsg(t.hwndCnr, CM_SETDISPLAYTEXT, MPFROMP(reinterpret_cast<PVOID>(&ShowGerman)), MPVOID);
    t.ReplaceRows(static_cast<int>(state.range(0)));
    t.Paint();
    QScrollBar* psb = t.pView->verticalScrollBar();
    for (auto _ : state) {
        if (psb->value() == psb->maximum())
            psb->setValue(0);
        psb->triggerAction(QAbstractSlider::SliderPageStepAdd);
        t.Paint();
    }
}
BENCHMARK(ScrollStepGerman)->Arg(65535)->Unit(benchmark::kMicrosecond);

void WalkRows(benchmark::State& state) {
    Table t;
    t.ReplaceRows(static_cast<int>(state.range(0)));
    long c = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(c = Walk(t.hwndCnr));
    state.counters["rows"] = static_cast<double>(c);
}
BENCHMARK(WalkRows)->Arg(65535)->Unit(benchmark::kMillisecond);

void WalkRowsFromThread(benchmark::State& state) {
    Table t;
    t.ReplaceRows(static_cast<int>(state.range(0)));
    long c = 0;
    for (auto _ : state) {
        std::atomic<bool> fDone{false};
        std::thread th([&] {
            HAB hab = WinInitialize(0);
            HMQ hmq = WinCreateMsgQueue(hab, 0);
            c = Walk(t.hwndCnr);
            WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
            fDone = true;
            PmWakeWaitingThreads();
        });
        PmWaitServingSent([&] { return fDone.load(); });
        th.join();
    }
    state.counters["rows"] = static_cast<double>(c);
}
BENCHMARK(WalkRowsFromThread)->Arg(65535)->Unit(benchmark::kMillisecond);

void SizeColumns(benchmark::State& state) {
    Table t;
    t.ReplaceRows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        t.pView->SizeColumns();
}
BENCHMARK(SizeColumns)->Arg(65535)->Unit(benchmark::kMicrosecond);

void MeasureAllRows(benchmark::State& state) {
    Table t;
    t.ReplaceRows(static_cast<int>(state.range(0)));
    QAbstractItemModel* pm = t.pView->model();
    QStyleOptionViewItem opt;
    opt.initFrom(t.pView);
    for (auto _ : state) {
        int cx = 0;
        for (int col = 0; col < pm->columnCount(); ++col)
            for (int row = 0; row < pm->rowCount(); ++row)
                cx = std::max(cx,
                              t.pView->itemDelegate()->sizeHint(opt, pm->index(row, col)).width());
        benchmark::DoNotOptimize(cx);
    }
}
BENCHMARK(MeasureAllRows)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The Compare Offers window as a user waits for it, headless: the computed loan (300000 at 7 %
// over 360 months with closing costs) beside three loan files of 360 payments (two points,
// a lender credit, 20 % down with mortgage insurance), the refinance by the first file shown.
//
//   CompareKeystroke  one keystroke (Up or Down in turn) in the horizon's spin box: the window
//                     computes the four offers, their comparison and the refinance again,
//                     fills the table and paints itself; the goal is under 16 ms, a frame
//   OffersOnly        calc's share of it: CompareOffers of the four offers and the refinance,
//                     no window
//
// main prints CompareKeystroke / OffersOnly: what the window adds to the arithmetic.
#include "calc/solve_loan.h"
#include "extras/compare_window.h"
#include "files/loan_file.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

/* The main window's view after the Compute of the loan above. */
class BenchView : public ScheduleView {
  public:
    BenchView() {
        const LOANRESULT res = SolveLoan(300000, 7, 360, 0, LOAN_TARGET_PAYMENT);
        m_loan.dPrincipal = res.dPrincipal;
        m_loan.dApr = res.dApr;
        m_loan.dRate = res.dRate;
        m_loan.dPayment = res.dPayment;
        m_loan.dMonths = res.dMonths;
        m_loan.ucStartMonth = 1;
        m_loan.usStartYear = 2026;
        m_loan.terms = LOAN_TERMS_MONTHLY;
        m_loan.ucStartDay = 1;
        m_costs.dLenderFees = 1500;
        m_costs.dOtherCosts = 3000;
    }
    bool ComputedLoan(PLANLOAN* ploan) const override {
        *ploan = m_loan;
        return true;
    }
    bool ComputedCosts(LOANCOSTS* pcosts, double* pdBase) const override {
        *pcosts = m_costs;
        *pdBase = 300000;
        return true;
    }
    void FollowComputes(QObject*, std::function<void()>) const override {}
    bool ForEachRow(const std::function<bool(const SCHEDULEROW&)>&) const override { return true; }
    int RowCount() const override { return 360; }
    bool SelectedRow(SCHEDULEROW*) const override { return false; }
    QStringList ColumnTitles() const override { return {}; }
    auto MonthNames() const -> const char (*)[4] override { return m_aszMonth; }
    NUMBERFORMAT NumberFormat() const override { return NUMBERFORMAT_C; }
    QWidget* Window() const override { return nullptr; }
    bool LoadLoan(const LOANFILE&) const override { return false; } // the bench only compares

  private:
    PLANLOAN m_loan = {};
    LOANCOSTS m_costs;
    char m_aszMonth[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

LOANFILE Offer(const char* pszName, const char* pszApr, double dPoints) {
    LOANFILE loan;
    loan.strName = pszName;
    loan.astrQuantity[LOAN_TARGET_PRINCIPAL] = "300000";
    loan.astrQuantity[LOAN_TARGET_APR] = pszApr;
    loan.astrQuantity[LOAN_TARGET_MONTHS] = "360";
    loan.fStart = true;
    loan.usStartYear = 2026;
    loan.costs.dPoints = dPoints;
    loan.costs.dLenderFees = 1500;
    loan.costs.dOtherCosts = 3000;
    return loan;
}

std::vector<LOANFILE> ThreeFiles() {
    LOANFILE down = Offer("20 % down", "6.75", 0);
    down.costs.dPrice = 340000;
    down.costs.fDown = true;
    down.costs.dDown = 40000;
    down.costs.dMiRate = 0.5;
    return {Offer("Two points", "6.5", 2), Offer("Lender credit", "7.375", -1), down};
}

void CompareKeystroke(benchmark::State& state) {
    QTemporaryDir dir;
    BenchView view;
    CompareWindow w(view, nullptr);
    int iFile = 0;
    for (const LOANFILE& loan : ThreeFiles()) {
        const QString path = dir.filePath(QString("offer%1.tamrix").arg(++iFile));
        if (WriteLoanFile(QFile::encodeName(path).constData(), loan) != LoanFileWrite::written ||
            !w.AddFile(path)) {
            state.SkipWithError("a loan file was not added");
            return;
        }
    }
    w.show();
    QApplication::processEvents();
    QSpinBox* pHorizon = w.HorizonBox();
    pHorizon->setFocus();
    int i = 0;
    for (auto _ : state) {
        const int key = ++i % 2 ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(pHorizon, &press);
        QApplication::sendEvent(pHorizon, &release);
        w.repaint();
    }
    if (w.Comparison().aOffers.size() != 4 || w.Comparison().ulHorizon < 359 ||
        w.Comparison().aOffers[3].outcome != OfferOutcome::ok || !w.HasRefinance()) {
        state.SkipWithError("the offers did not come out as meant");
    }
}

void OffersOnly(benchmark::State& state) {
    BenchView view;
    PLANLOAN loan;
    view.ComputedLoan(&loan);
    std::vector<OFFER> aOffers(1);
    OFFER& current = aOffers[0];
    current.strName = "Computed loan";
    current.adValue[LOAN_TARGET_PRINCIPAL] = 300000;
    current.adValue[LOAN_TARGET_APR] = 7;
    current.adValue[LOAN_TARGET_MONTHS] = 360;
    current.adValue[LOAN_TARGET_PAYMENT] = 0;
    current.target = LOAN_TARGET_PAYMENT;
    current.terms = LOAN_TERMS_MONTHLY;
    double dBase = 0;
    view.ComputedCosts(&current.costs, &dBase);
    current.ucStartMonth = 1;
    current.usStartYear = 2026;
    current.ucStartDay = 1;
    for (const LOANFILE& file : ThreeFiles()) {
        OFFER offer;
        QString strError;
        if (!OfferOfLoanFile(file, "offer.tamrix", &offer, &strError)) {
            state.SkipWithError("an offer was refused");
            return;
        }
        aOffers.push_back(std::move(offer));
    }
    int i = 0;
    for (auto _ : state) {
        OFFERCOMPARISON cmp = CompareOffers(aOffers.data(), aOffers.size(), ++i % 2 ? 359 : 360);
        REFINANCE refi = ComputeRefinance(aOffers[0], 11, aOffers[1]);
        benchmark::DoNotOptimize(cmp);
        benchmark::DoNotOptimize(refi);
    }
}

} // namespace

BENCHMARK(CompareKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(OffersOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("CompareKeystroke / OffersOnly, four offers of 360 payments",
                        "CompareKeystroke", "OffersOnly", 0);
    benchmark::Shutdown();
    return 0;
}

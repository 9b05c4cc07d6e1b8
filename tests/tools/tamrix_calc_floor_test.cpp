// tamrix-calc names the APR floor of the loan's terms when it refuses an APR or a What If plan's
// new rate below it: exit 6 for the loan, 8 for the plan, as for -1300 % on a monthly loan.
#include "tests/tools/tamrix_calc_process.h"

namespace {

struct FloorRun {
    const char* name;
    std::vector<std::string> args;
    int iExit;
    const char* pszMessage;
};

void PrintTo(const FloorRun& c, std::ostream* pos) {
    *pos << c.name;
}

class TamrixCalcFloorTest : public TamrixCalcTest, public testing::WithParamInterface<FloorRun> {};

TEST_P(TamrixCalcFloorTest, RefusesWithTheTermsFloor) {
    const FloorRun& c = GetParam();
    std::vector<std::string> args = {"--solve", "payment",    "--principal",
                                     "100000",  "--payments", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RUN run = Run(args);
    EXPECT_EQ(run.iExit, c.iExit) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    EXPECT_NE(run.strErr.find(c.pszMessage), std::string::npos) << run.strErr;
}

const FloorRun kFloorRuns[] = {
    {"MonthlyLoan", {"--apr", "-1300"}, 6, "The APR must be above -1200 %. Type a higher rate."},
    {"AnnualCompounding",
     {"--apr", "-150", "--compounding", "annual"},
     6,
     "The APR must be above -100 %. Type a higher rate."},
    {"PlanNewRateMonthly",
     {"--apr", "6", "--rate", "-1300@3", "--format", "summary"},
     8,
     "A new APR must be above -1200 %. Type a higher rate."},
    {"PlanNewRateAnnualCompounding",
     {"--apr", "6", "--compounding", "annual", "--rate", "-150@3", "--format", "summary"},
     8,
     "A new APR must be above -100 %. Type a higher rate."},
};

INSTANTIATE_TEST_SUITE_P(Terms, TamrixCalcFloorTest, testing::ValuesIn(kFloorRuns),
                         [](const testing::TestParamInfo<FloorRun>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

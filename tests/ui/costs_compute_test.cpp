// Compute with the costs of APPDATA::costs: a down payment makes the principal the price less
// it (the field shows it after the Compute), an up-front premium is financed (the table's
// principal is base + premium, the field keeps the base), costs that change neither compute
// the loan as before; faulty costs and a principal that cannot be solved for are refused with
// a message, in the user's language, and change nothing.
#include "main_harness.h"
#include "ui_language.h"

#include "base/TamrixRC.h"
#include "calc/loan_costs.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace tamrix_test;

namespace {

// The loan the table's rows repay: the first row's principal and the balance it leaves.
double TablePrincipal(HWND hwnd) {
    const std::vector<Row> rows = Rows(hwnd);
    if (rows.empty()) {
        return 0.0;
    }
    return std::strtod(rows.front().principal.toUtf8().constData(), nullptr) +
           std::strtod(rows.front().remaining.toUtf8().constData(), nullptr);
}

LOANCOSTS Costs(double dPrice, bool fDown, double dDown, double dMiUpfront, double dTax = 0) {
    LOANCOSTS costs;
    costs.dPrice = dPrice;
    costs.fDown = fDown;
    costs.dDown = dDown;
    costs.dMiUpfront = dMiUpfront;
    costs.dTax = dTax;
    return costs;
}

// The payments are those of the loan without costs of the same principal (250000 at 5 % over
// 360 months: 1342.05; 254375, the base and a 1.75 % premium: 1365.54).
TEST(CostsCompute, DownPaymentAndPremiumMakeTheLoan) {
    const struct {
        const char* name;
        LOANCOSTS costs;
        const char* typed;   // the principal field before Compute
        const char* shown;   // and after
        const char* payment; // computed
        double dBase;        // loanComputed.dBase
        double dPrincipal;   // the table's principal
    } cases[] = {
        {"price less the down payment", Costs(300000, true, 50000, 0), "999", "250000.00",
         "1342.05", 250000, 250000},
        {"a down payment of nothing", Costs(250000, true, 0, 0), "", "250000.00", "1342.05", 250000,
         250000},
        {"premium on the principal typed", Costs(0, false, 0, 1.75), "250000", "250000", "1365.54",
         250000, 254375},
        {"premium on the price less the down payment", Costs(300000, true, 50000, 1.75), "1",
         "250000.00", "1365.54", 250000, 254375},
        {"price and tax alone: the loan as typed", Costs(300000, false, 0, 0, 3000), "250000",
         "250000", "1342.05", 250000, 250000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDialogFixture fx;
        fx.ad.costs = c.costs;
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, c.typed, "5", 360, "");
            EXPECT_EQ(Text(hwnd, IDC_EF_PRINCIPAL).toStdString(), c.shown);
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), c.payment);
            ASSERT_EQ(RowCount(hwnd), 360);
            EXPECT_NEAR(TablePrincipal(hwnd), c.dPrincipal, 0.005);
            EXPECT_EQ(fx.ad.dPrincipal, c.dPrincipal);
            ASSERT_TRUE(fx.ad.loanComputed.fValid);
            EXPECT_EQ(fx.ad.loanComputed.dBase, c.dBase);
            EXPECT_EQ(fx.ad.loanComputed.costs.dMiUpfront, c.costs.dMiUpfront);
            EXPECT_EQ(fx.ad.loanComputed.costs.fDown, c.costs.fDown);
        });
    }
}

// Computes target (marked with its accelerator, F6 or F7) from the other three fields.
void ComputeBy(HWND hwnd, int qtKey, const QString& principal, const QString& apr,
               const QString& months, const QString& payment) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
    Key(hwnd, qtKey);
    Settle();
    TypeInto(hwnd, IDC_EF_PRINCIPAL, principal);
    if (qtKey != Qt::Key_F6) {
        TypeInto(hwnd, IDC_EF_APR, apr);
    }
    if (qtKey != Qt::Key_F7) {
        TypeInto(hwnd, IDC_SB_MONTHS, months);
    }
    TypeInto(hwnd, IDC_EF_PAYMENT, payment);
    Key(Qt::Key_Return);
    Settle(50);
}

// With a premium the other targets solve the financed loan: the months and the APR are those
// the same payment gives a loan of 254375 without costs; the field keeps the base.
TEST(CostsCompute, OtherTargetsSolveTheFinancedLoan) {
    const struct {
        const char* name;
        int qtKey;
        ULONG idResult;
    } cases[] = {
        {"months", Qt::Key_F7, IDC_SB_MONTHS},
        {"APR", Qt::Key_F6, IDC_EF_APR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString want;
        {
            MainDialogFixture fx;
            fx.Run([&](HWND hwnd) {
                ComputeBy(hwnd, c.qtKey, "254375", "5", "360", "1365.55");
                want = Text(hwnd, c.idResult);
            });
        }
        ASSERT_FALSE(want.isEmpty());
        MainDialogFixture fx;
        fx.ad.costs = Costs(300000, true, 50000, 1.75);
        fx.Run([&](HWND hwnd) {
            ComputeBy(hwnd, c.qtKey, "", "5", "360", "1365.55");
            EXPECT_EQ(Text(hwnd, c.idResult), want);
            EXPECT_EQ(Text(hwnd, IDC_EF_PRINCIPAL).toStdString(), "250000.00");
            EXPECT_NEAR(TablePrincipal(hwnd), 254375, 0.005);
            EXPECT_EQ(fx.ad.loanComputed.dBase, 250000);
        });
    }
}

// A refusal leaves every field, the table and the computed loan as the last Compute left
// them. The faults of the costs come first, before any field is read.
TEST(CostsCompute, RefusalsChangeNothing) {
    const struct {
        const char* name;
        LOANCOSTS costs;
        ULONG idTarget;
        const char* want; // the message starts so
    } cases[] = {
        {"a down payment without a price", Costs(0, true, 10, 0), IDC_RB_PAYMENT,
         "A down payment needs the home's price."},
        {"a down payment at the price", Costs(300000, true, 300000, 0), IDC_RB_PAYMENT,
         "The down payment must be below the home's price."},
        {"the principal beside a down payment", Costs(300000, true, 50000, 0), IDC_RB_PRINCIPAL,
         "The principal cannot be computed beside a down payment"},
        {"the principal beside a premium", Costs(0, false, 0, 1.75), IDC_RB_PRINCIPAL,
         "The principal cannot be computed beside an up-front premium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDialogFixture fx;
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, "250000", "5", 360, "");
            ASSERT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1342.05");
            const std::vector<Row> rowsBefore = Rows(hwnd);
            const COMPUTEDLOAN before = fx.ad.loanComputed;
            fx.ad.costs = c.costs;
            MessageBoxCatcher box;
            Compute(hwnd, c.idTarget, "123456", "5", 360, "1342.05");
            Settle(100);
            // As typed (the target's own field is not typed into: it kept the 250000).
            const char* pszPrincipal = c.idTarget == IDC_RB_PRINCIPAL ? "250000" : "123456";
            ASSERT_TRUE(box.seen().has_value());
            EXPECT_TRUE(box.seen()->text.startsWith(QString::fromUtf8(c.want)))
                << box.seen()->text.toStdString();
            EXPECT_EQ(box.seen()->caption.toStdString(), fx.ad.szErrTitle1);
            EXPECT_EQ(Text(hwnd, IDC_EF_PRINCIPAL).toStdString(), pszPrincipal);
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1342.05");
            const std::vector<Row> rowsAfter = Rows(hwnd);
            ASSERT_EQ(rowsAfter.size(), rowsBefore.size());
            EXPECT_EQ(rowsAfter.back().total, rowsBefore.back().total);
            EXPECT_EQ(fx.ad.dPrincipal, 250000);
            EXPECT_EQ(fx.ad.loanComputed.dRate, before.dRate);
            EXPECT_TRUE(LoanCostsAreNone(fx.ad.loanComputed.costs));
        });
    }
}

// Under German the refusals are German: calc's from the catalogue's costs, Compute's own
// from the Costs dialog's.
TEST(CostsCompute, RefusalsInTheUsersLanguage) {
    for (const LOANCOSTS& costs : {Costs(0, true, 10, 0), Costs(0, false, 0, 1.75)}) {
        MainDialogFixture fx;
        fx.ad.costs = costs;
        UiLanguage german("de");
        ASSERT_TRUE(german.fCatalogue);
        fx.Run([&](HWND hwnd) {
            MessageBoxCatcher box;
            Compute(hwnd, IDC_RB_PRINCIPAL, "", "5", 360, "1342.05");
            Settle(100);
            ASSERT_TRUE(box.seen().has_value());
            const QString text = box.seen()->text;
            EXPECT_FALSE(text.startsWith(QStringLiteral("The "))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Anzahlung")) ||
                        text.contains(QStringLiteral("Darlehensbetrag")))
                << text.toStdString();
            EXPECT_EQ(RowCount(hwnd), 0);
        });
    }
}

} // namespace

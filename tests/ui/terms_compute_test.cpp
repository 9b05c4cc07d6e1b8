// Compute under the loan terms of APPDATA::terms: the figures the terms give, rows dated by
// month for monthly payments and by day for the others, the computed loan's record, and the
// terms' refusals with their own messages.
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "base/string_table.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tamrix_test;

namespace {

// Checks the payment computed in the main window under several loan terms, and the refusal of
// terms no loan can have. Both tests walk a table of cases and build a fresh MainDialogFixture for
// each, so nothing carries over from one case to the next. The terms go into fx.ad before Run; the
// callback then types the loan with Compute and reads the window back. Accepted cases are compared
// with the rows and with loanComputed, refused ones with the caught message box.
const QRegularExpression kMonthDate(QStringLiteral("^[A-Z][a-z]{2} \\d{4}$"));
// Both patterns are anchored at each end, so neither accepts the other's form: "Feb 2027" fits
// only the month pattern, "05 Feb 2027" only this one.
const QRegularExpression kDayDate(QStringLiteral("^\\d{2} [A-Z][a-z]{2} \\d{4}$"));

LOANTERMS Terms(uint16_t usPerYear, uint16_t usCompounding) {
    LOANTERMS terms;
    terms.usPaymentsPerYear = usPerYear;
    terms.usCompounding = usCompounding;
    return terms;
}

const struct {
    const char* name;
    LOANTERMS terms;
    int payments;
    const char* payment; // published or independently checked figures
    bool fByDay;
} kCases[] = {
    {"the default terms", LOAN_TERMS_MONTHLY, 360, "599.55", false},
    {"Canadian: compounded semi-annually", Terms(12, LOAN_COMPOUND_SEMIANNUAL), 300, "639.81",
     false},
    {"biweekly", Terms(26, LOAN_COMPOUND_PAYMENT), 650, "297.20", true},
};

TEST(TermsCompute, PaymentAndRowDatesFollowTheTerms) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MainDialogFixture fx;
        fx.ad.terms = c.terms;
        fx.ad.ucStartDay = 17;
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", c.payments, "");
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), c.payment);
            const std::vector<Row> rows = Rows(hwnd);
            // ASSERT rather than EXPECT: it leaves the callback on a wrong count, so front() and
            // back() below are not called on an empty vector.
            ASSERT_EQ(static_cast<int>(rows.size()), c.payments);
            for (const Row& row : {rows.front(), rows.back()}) {
                EXPECT_TRUE((c.fByDay ? kDayDate : kMonthDate).match(row.date).hasMatch())
                    << row.date.toStdString();
            }
            EXPECT_EQ(rows.back().remaining.toStdString(), "0.00");
            EXPECT_TRUE(fx.ad.loanComputed.fValid);
            EXPECT_EQ(fx.ad.loanComputed.terms.usPaymentsPerYear, c.terms.usPaymentsPerYear);
            EXPECT_EQ(fx.ad.loanComputed.terms.usCompounding, c.terms.usCompounding);
            EXPECT_EQ(fx.ad.loanComputed.ucStartDay, 17);
        });
    }
}

// Terms that no loan can have are refused with their own message under the first error
// caption; the table stays empty.
TEST(TermsCompute, TermsRefusalsShowTheirMessages) {
    LOANTERMS negativeBalloon;
    negativeBalloon.dBalloon = -1;
    LOANTERMS acceleratedMonthly;
    acceleratedMonthly.fAccelerated = true;
    LOANTERMS allInterestOnly;
    // 300 is also the number of payments the loop types for each case, so no payment would be left
    // to repay the principal.
    allInterestOnly.ulInterestOnly = 300;
    const struct {
        const char* name;
        LOANTERMS terms;
        unsigned idMessage;
    } cases[] = {
        {"a negative balloon", negativeBalloon, IDS_MSG_TERMS_INVALID},
        {"accelerated monthly payments", acceleratedMonthly, IDS_MSG_TERMS_ACCELERATED},
        {"every payment interest-only", allInterestOnly, IDS_MSG_TERMS_INTONLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDialogFixture fx;
        fx.ad.terms = c.terms;
        fx.Run([&](HWND hwnd) {
            MessageBoxCatcher box;
            Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 300, "");
            Settle(100);
            // Leaves the callback when no box came up, before the next two lines dereference the
            // optional.
            ASSERT_TRUE(box.seen().has_value());
            EXPECT_EQ(box.seen()->text.toStdString(), TamrixStringText(c.idMessage));
            EXPECT_EQ(box.seen()->caption.toStdString(), fx.ad.szErrTitle1);
            EXPECT_EQ(RowCount(hwnd), 0);
            EXPECT_FALSE(fx.ad.loanComputed.fValid);
        });
    }
}

} // namespace

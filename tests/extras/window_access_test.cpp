// The additions' windows as a screen reader meets them: each a window of its own (a frame or a
// dialog, as the main dialog is one), named by its title, and not a filler, which a screen
// reader passes over without saying that a window opened.
#include "extras/chart_window.h"
#include "extras/what_if_window.h"

#include "base/TamrixRC.h"
#include "main_harness.h"
#include "platform/pmwin.h"
#include "ui/schedule_view.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct WINDOWCASE {
    const char* pszTitle;
    /* opens it as the table's menu does */
    QWidget* (*pfnShow)(const ScheduleView& view, APPDATA* pad);
};

QWidget* ShowChart(const ScheduleView& view, APPDATA*) {
    return ChartWindow::ShowFor(view);
}

QWidget* ShowWhatIf(const ScheduleView& view, APPDATA* pad) {
    return WhatIfWindow::ShowFor(view, pad);
}

const WINDOWCASE kWindows[] = {{"Loan Chart", ShowChart}, {"What If", ShowWhatIf}};

TEST(WindowAccess, EachWindowIsAFrameOrDialogNamedByItsTitle) {
    tamrix_test::MainDialogFixture main;
    const MainScheduleView view(&main.ad);
    main.Run([&](HWND hwnd) {
        tamrix_test::Compute(hwnd, IDC_RB_PAYMENT, "100000", "6", 360, "");
        for (const WINDOWCASE& c : kWindows) {
            SCOPED_TRACE(c.pszTitle);
            QWidget* pw = c.pfnShow(view, &main.ad);
            ASSERT_NE(pw, nullptr);
            ASSERT_TRUE(pw->isWindow());
            EXPECT_EQ(pw->windowTitle(), c.pszTitle);
            QAccessibleInterface* pAcc = QAccessible::queryAccessibleInterface(pw);
            ASSERT_NE(pAcc, nullptr);
            const QAccessible::Role role = pAcc->role();
            EXPECT_TRUE(role == QAccessible::Window || role == QAccessible::Dialog)
                << "role 0x" << std::hex << role;
            EXPECT_EQ(pAcc->text(QAccessible::Name).toStdString(), c.pszTitle);
            // A window of the application's own, not a part of the main dialog.
            ASSERT_NE(pAcc->parent(), nullptr);
            EXPECT_EQ(pAcc->parent()->role(), QAccessible::Application);
            pw->close();
        }
    });
}

} // namespace

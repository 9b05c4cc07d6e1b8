// What the main dialog tells the user beyond its texts: each button that a function key
// presses names that key in its tooltip, read from the accelerator table; and the months
// spin button takes the mouse wheel only while it has the focus.
#include "main_harness.h"

#include "base/TamrixRC.h"
#include "platform/pmqt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tamrix_test;

namespace {

// The tooltip the widget shows when the pointer rests on it, as QToolTip has it; empty when
// none shows.
QString ToolTipShown(QWidget* w) {
    QToolTip::hideText(); // hides after a short delay
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) {
        ADD_FAILURE() << "the last tooltip did not go";
    }
    const QPoint pt = w->rect().center();
    QHelpEvent e(QEvent::ToolTip, pt, w->mapToGlobal(pt));
    QApplication::sendEvent(w, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

const struct {
    ULONG id;
    const char* hint;
} kHints[] = {
    {IDC_PB_ABOUT, "About (F1)"},
    {IDC_PB_SAVE, "Save (F2)"},
    {DID_OK, "Exit (F3)"},
    {IDC_PB_DATE, "Date (F4)"},
    {IDC_PB_PRINT, "Print (Shift+Print Screen)"},
    {IDC_RB_PRINCIPAL, "Principal (F5)"},
    {IDC_RB_APR, "APR (F6)"},
    {IDC_RB_MONTHS, "# of Months (F7)"},
    {IDC_RB_PAYMENT, "Payment (F8)"},
    {IDC_PB_COMPUTE, ""}, // Enter presses it as the default button; it has no key of its own
};

class MainHints : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

// Disabled buttons (Save and Print before the first Compute) show their hint too, and the
// hints go with the table they were read from.
TEST_F(MainHints, EveryFunctionKeyButtonNamesItsKey) {
    fx.Run([&](HWND hwnd) {
        for (const auto& h : kHints) {
            EXPECT_EQ(Widget(hwnd, h.id)->toolTip().toStdString(), h.hint) << "control " << h.id;
            EXPECT_EQ(ToolTipShown(Widget(hwnd, h.id)).toStdString(), h.hint) << "control " << h.id;
        }
        WinSetAccelTable(fx.ad.hab, NULLHANDLE, hwnd);
        for (const auto& h : kHints) {
            EXPECT_EQ(ToolTipShown(Widget(hwnd, h.id)).toStdString(), "")
                << "control " << h.id << " after the table was removed";
        }
        QToolTip::hideText();
    });
}

void Wheel(QWidget* w, int steps) {
    const QPointF pt = QRectF(w->rect()).center();
    QWheelEvent e(pt, w->mapToGlobal(pt), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

LONG Months(HWND hwnd) {
    LONG l = -1;
    WinSendDlgItemMsg(hwnd, IDC_SB_MONTHS, SPBM_QUERYVALUE, MPFROMP(&l),
                      MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return l;
}

// A pointer passing over the spin button with the wheel turning leaves the months alone;
// with the focus in the spin button the wheel spins them.
TEST_F(MainHints, WheelSpinsTheMonthsOnlyWithTheFocus) {
    fx.Run([&](HWND hwnd) {
        auto* ps = qobject_cast<QAbstractSpinBox*>(Widget(hwnd, IDC_SB_MONTHS));
        ASSERT_NE(ps, nullptr);
        ASSERT_FALSE(ps->hasFocus());
        Wheel(ps, 3);
        Wheel(ps, -1);
        Settle();
        EXPECT_EQ(Months(hwnd), 360);
        EXPECT_EQ(Text(hwnd, IDC_SB_MONTHS).toStdString(), "360");

        ps->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([ps] { return ps->hasFocus(); }, 1000));
        Wheel(ps, 3);
        Settle();
        EXPECT_EQ(Months(hwnd), 363);
        Wheel(ps, -1);
        Settle();
        EXPECT_EQ(Months(hwnd), 362);
    });
}

} // namespace

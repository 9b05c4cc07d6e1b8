// The main window never clips its texts: it has a minimum size, from its font and its
// layout, at which every control shows its whole text; the user cannot size it smaller, a
// smaller restored geometry is enlarged, and a larger font grows the window.
//
// The texts are measured here the way the style draws them: a button's text inside the
// style's contents rectangle, a radio button's beside its indicator, a number inside the
// spin button's edit field, a line of text inside the entry field's frame.
#include "ui/layout.h"
#include "laid_out.h"
#include "main_harness.h"
#include "modal_watch.h"

#include "base/TamrixRC.h"
#include "platform/pm_window.h"
#include "platform/pmqt.h"
#include "res/resources.h"
#include "ui_language.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>
#include <string>

using namespace tamrix_test;

namespace {

// Lets the posted layouts run until the window stands still and is laid out for its size.
void SettleLayout(HWND hwnd) {
    SWP last = {};
    const bool fSettled = QTest::qWaitFor(
        [&] {
            Settle();
            const SWP now = Pos(hwnd);
            const bool fStill =
                now.cx == last.cx && now.cy == last.cy && now.x == last.x && now.y == last.y;
            last = now;
            return fStill && LaidOut(hwnd);
        },
        3000);
    EXPECT_TRUE(fSettled) << "the window did not settle into a layout for its size";
}

// A control's text against the room its style gives that text, in pixels.
struct Fit {
    ULONG id;
    int cxText, cxRoom; // cxText 0: the width is not bounded by a text
    int cyText, cyRoom;
};

QString Plain(QString s) {
    return s.remove(QLatin1Char('&'));
}

Fit Measure(HWND hwnd, ULONG id) {
    QWidget* w = Widget(hwnd, id);
    const QFontMetrics fm(w->font());
    Fit f = {id, 0, 0, fm.height(), 0};
    if (auto* pb = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(pb);
        opt.text = pb->text();
        const bool fRadio = qobject_cast<QRadioButton*>(pb) != nullptr;
        const QRect rc = pb->style()->subElementRect(
            fRadio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &opt, pb);
        f.cxText = fm.horizontalAdvance(Plain(pb->text()));
        f.cxRoom = rc.width();
        f.cyRoom = rc.height();
        if (fRadio) {
            f.cyText = std::max(
                f.cyText, pb->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opt, pb));
            f.cyRoom = pb->height();
        }
    } else if (auto* ps = qobject_cast<QAbstractSpinBox*>(w)) {
        // The widest number the months can show: the limits 0 and 65535, and the value.
        const QLineEdit* pe = ps->findChild<QLineEdit*>();
        f.cxText = std::max(
            {fm.horizontalAdvance(QStringLiteral("65535")), fm.horizontalAdvance(pe->text())});
        f.cxRoom = pe->width() - 2 * 2 - 1; // the line edit's side margins and its cursor
        f.cyRoom = pe->height();
    } else if (auto* pe = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(pe);
        opt.lineWidth = pe->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, pe);
        f.cyRoom = pe->style()->subElementRect(QStyle::SE_LineEditContents, &opt, pe).height();
    }
    return f;
}

const ULONG kTextControls[] = {
    IDC_RB_PRINCIPAL, IDC_RB_APR,    IDC_RB_MONTHS,  IDC_RB_PAYMENT, IDC_EF_PRINCIPAL,
    IDC_EF_APR,       IDC_SB_MONTHS, IDC_EF_PAYMENT, IDC_PB_COMPUTE, IDC_PB_SAVE,
    DID_OK,           IDC_PB_PRINT,  IDC_PB_DATE,    IDC_PB_ABOUT,
};

// Every text whole; returns the least spare room over the controls, width and height.
QSize ExpectAllTextsWhole(HWND hwnd, const std::string& when) {
    SCOPED_TRACE(when);
    QSize spare(INT_MAX, INT_MAX);
    for (ULONG id : kTextControls) {
        const Fit f = Measure(hwnd, id);
        if (f.cxText > 0) {
            EXPECT_LE(f.cxText, f.cxRoom) << "control " << id << " cut in width";
            spare.setWidth(std::min(spare.width(), f.cxRoom - f.cxText));
        }
        EXPECT_LE(f.cyText, f.cyRoom) << "control " << id << " cut in height";
        spare.setHeight(std::min(spare.height(), f.cyRoom - f.cyText));
    }
    return spare;
}

void SetTableFont(HWND hwnd, const std::string& str) {
    // What the table's font menu does once the user has chosen a font: the dialog takes it.
    std::string s = str;
    WinSetPresParam(WinWindowFromID(hwnd, IDC_CONTAINER), PP_FONTNAMESIZE,
                    static_cast<ULONG>(s.size() + 1), s.data());
}

class WindowFit : public ::testing::Test {
  protected:
    MainDialogFixture fx;
};

// The minimum follows the texts the window shows, so it holds in every language: sized down
// from each font size, the window is as small as its widest text needs and shows it whole.
void ExpectWholeAtMinimumAtEveryFontSize(HWND hwnd) {
    SettleLayout(hwnd);
    ExpectAllTextsWhole(hwnd, "at start");
    QWidget* w = PmWidgetFromHwnd(hwnd);
    for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
        const std::string font = std::to_string(pt) + ".Helv";
        SetTableFont(hwnd, font);
        SettleLayout(hwnd);
        ExpectAllTextsWhole(hwnd, font + ", right after the change");

        WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 1, 1, SWP_SIZE);
        SettleLayout(hwnd);
        const SWP swp = Pos(hwnd);
        EXPECT_EQ(swp.cx, w->minimumWidth()) << font;
        EXPECT_EQ(swp.cy, w->minimumHeight()) << font;
        const QSize spare = ExpectAllTextsWhole(hwnd, font + " at the minimum size");
        EXPECT_LE(spare.width(), 4) << font << ": the minimum is wider than it must be";
        EXPECT_LE(spare.height(), 4) << font << ": the minimum is higher than it must be";
    }
}

// At 20 points the minimum is wider than the default offscreen screen of 800 x 600, and it
// never exceeds the screen's work area. tests/CMakeLists.txt runs these tests on a large
// offscreen screen, at scale factors 1, 1.5 and 2.
bool LargeScreen() {
    const QRect rcWork = QGuiApplication::primaryScreen()->availableGeometry();
    return rcWork.width() >= 1500 && rcWork.height() >= 1000;
}

// For each font size, from small to large: the font change grows the window when it needs
// more room, and the window sized down as far as it goes shows every text whole, with no
// more room than the rounding of the proportional layout leaves (the minimum is not just
// "large").
TEST_F(WindowFit, MinimumSizeShowsEveryTextWholeAtEveryFontSize) {
    if (!LargeScreen()) {
        GTEST_SKIP() << "needs a screen of at least 1500 x 1000 logical pixels";
    }
    fx.Run([&](HWND hwnd) { ExpectWholeAtMinimumAtEveryFontSize(hwnd); });
}

// The same in German, whose texts run longer: the minimum is the German texts' own.
TEST_F(WindowFit, MinimumSizeShowsEveryGermanTextWholeAtEveryFontSize) {
    if (!LargeScreen()) {
        GTEST_SKIP() << "needs a screen of at least 1500 x 1000 logical pixels";
    }
    UiLanguage german("de");
    ASSERT_TRUE(german.fCatalogue);
    fx.Run([&](HWND hwnd) {
        auto* pb = qobject_cast<QAbstractButton*>(Widget(hwnd, IDC_PB_COMPUTE));
        ASSERT_NE(pb, nullptr);
        EXPECT_EQ(Plain(pb->text()), QStringLiteral("Berechnen"));
        ExpectWholeAtMinimumAtEveryFontSize(hwnd);
    });
}

// How far each text of a dialog is cut, in pixels (0: whole), in the order of its children:
// a button's and a radio button's text against the room its style gives it, a label's widest
// line against its width and its lines against its height (a wrapping label's height for its
// width), and any control standing outside the dialog by as much.
struct CUT {
    QString strText;
    int cPixels;
};

std::vector<CUT> DialogCuts(QWidget* pwDlg) {
    std::vector<CUT> cuts;
    for (QWidget* pw : pwDlg->findChildren<QWidget*>()) {
        if (!pw->isVisibleTo(pwDlg) || pw->isWindow()) {
            continue;
        }
        const QFontMetrics fm(pw->font());
        int cPixels = 0;
        QString strText;
        if (auto* pb = qobject_cast<QAbstractButton*>(pw); pb && !pb->text().isEmpty()) {
            QStyleOptionButton opt;
            opt.initFrom(pb);
            opt.text = pb->text();
            const bool fRadio = qobject_cast<QRadioButton*>(pb) != nullptr;
            const QRect rc = pb->style()->subElementRect(
                fRadio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &opt, pb);
            strText = Plain(pb->text());
            cPixels = std::max(
                {0, fm.horizontalAdvance(strText) - rc.width(), fm.height() - pb->height()});
        } else if (auto* pl = qobject_cast<QLabel*>(pw); pl && !pl->text().isEmpty()) {
            const QRect rc = pl->contentsRect();
            strText = pl->text();
            if (pl->wordWrap()) {
                cPixels = std::max(0, pl->heightForWidth(pl->width()) - pl->height());
            } else {
                const QStringList lines = strText.split(QLatin1Char('\n'));
                for (const QString& strLine : lines) {
                    cPixels = std::max(cPixels, fm.horizontalAdvance(Plain(strLine)) - rc.width());
                }
                cPixels =
                    std::max(cPixels, fm.height() * static_cast<int>(lines.size()) - rc.height());
            }
        } else {
            continue;
        }
        const QRect rcInDlg(pw->mapTo(pwDlg, QPoint(0, 0)), pw->size());
        const QRect rcOut = rcInDlg.united(pwDlg->rect());
        cPixels =
            std::max({cPixels, rcOut.width() - pwDlg->width(), rcOut.height() - pwDlg->height()});
        cuts.push_back({strText, cPixels});
    }
    return cuts;
}

// Opens the dialog `idDlg` from the main window with the key `qtKey`, measures it and closes
// it with Esc.
std::vector<CUT> CutsOfDialog(HWND hwndMain, ULONG idDlg, int qtKey) {
    std::vector<CUT> cuts;
    bool fOpened = false;
    {
        OnModal<QWidget> dialog([&](QWidget* w) {
            HWND hwnd = PmHwndFromWidget(w);
            if (hwnd == NULLHANDLE || WinQueryWindowUShort(hwnd, QWS_ID) != idDlg) {
                return;
            }
            fOpened = true;
            Settle();
            cuts = DialogCuts(w);
            Key(Qt::Key_Escape);
        });
        Key(hwndMain, qtKey);
        Settle();
    }
    EXPECT_TRUE(fOpened) << "dialog " << idDlg << " did not open";
    return cuts;
}

// The start date's dialog and the About box under German: every text whole that is whole in
// English, and none cut more than in English (the About box's title and its last line, in
// the template's fonts, already run past their English rooms; that is left as it stands).
// Their fonts are their templates', not the window's: the main window's font size does not
// change them.
TEST(DialogFit, GermanTextsAreCutNoMoreThanEnglish) {
    const struct {
        const char* pszName;
        ULONG idDlg;
        int qtKey;
    } dialogs[] = {{"About", IDD_ABOUT, Qt::Key_F1}, {"Date", IDD_DATE, Qt::Key_F4}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.pszName);
        std::vector<CUT> english, german;
        {
            MainDialogFixture fx;
            fx.Run([&](HWND hwnd) {
                SettleLayout(hwnd);
                english = CutsOfDialog(hwnd, d.idDlg, d.qtKey);
            });
        }
        {
            MainDialogFixture fx;
            UiLanguage language("de");
            ASSERT_TRUE(language.fCatalogue);
            fx.Run([&](HWND hwnd) {
                SettleLayout(hwnd);
                german = CutsOfDialog(hwnd, d.idDlg, d.qtKey);
            });
        }
        ASSERT_FALSE(english.empty());
        ASSERT_EQ(german.size(), english.size());
        bool fTranslated = false;
        for (size_t i = 0; i < german.size(); ++i) {
            fTranslated = fTranslated || german[i].strText != english[i].strText;
            EXPECT_LE(german[i].cPixels, english[i].cPixels)
                << german[i].strText.toStdString() << " (" << english[i].strText.toStdString()
                << ") cut by " << german[i].cPixels << " pixels";
        }
        EXPECT_TRUE(fTranslated) << "the dialog is not in German";
    }
}

// The printer dialog's texts, cut by how many pixels, with its template's font at pt points
// (the template's own is 12): the dialog made from the template as the Print command makes
// it, over the main window, at its size, which is also its smallest (the dialog is of fixed
// size, in units of its font).
std::vector<CUT> PrintDialogCuts(HWND hwndMain, int pt) {
    const std::string strFont = std::to_string(pt) + ".Tms Rmn";
    DLGTEMPLATE dlgt = dlgPrint;
    dlgt.pszFont = strFont.c_str();
    HWND hwndDlg = PmLoadDlgTemplate(HWND_DESKTOP, hwndMain, WinDefDlgProc, &dlgt, nullptr);
    EXPECT_TRUE(hwndDlg != NULLHANDLE) << "the printer dialog could not be made";
    if (hwndDlg == NULLHANDLE) {
        return {};
    }
    QWidget* pw = PmWidgetFromHwnd(hwndDlg);
    pw->show();
    Settle();
    EXPECT_EQ(pw->size(), pw->minimumSize()) << "the dialog is not of its smallest size";
    std::vector<CUT> cuts = DialogCuts(pw);
    WinDestroyWindow(hwndDlg);
    Settle();
    return cuts;
}

// The printer dialog, in English and in German, from 8 to 20 points: every text whole (its
// buttons, the page's label), none standing outside the dialog.
TEST_F(WindowFit, PrintDialogShowsEveryTextWholeAtEveryFontSize) {
    for (const char* pszLanguage : {"C", "de"}) {
        SCOPED_TRACE(pszLanguage);
        UiLanguage language(pszLanguage);
        ASSERT_EQ(language.fCatalogue, std::string(pszLanguage) != "C");
        fx.Run([&](HWND hwnd) {
            for (int pt : {8, 9, 10, 11, 12, 14, 16, 18, 20}) {
                SCOPED_TRACE(std::to_string(pt) + " points");
                const std::vector<CUT> cuts = PrintDialogCuts(hwnd, pt);
                ASSERT_EQ(cuts.size(), 3u); // OK, Cancel and the page's label
                for (const CUT& cut : cuts) {
                    EXPECT_EQ(cut.cPixels, 0)
                        << cut.strText.toStdString() << " cut by " << cut.cPixels << " pixels";
                }
                const bool fGerman = std::any_of(cuts.begin(), cuts.end(), [](const CUT& cut) {
                    return cut.strText == QStringLiteral("Abbruch");
                });
                EXPECT_EQ(fGerman, std::string(pszLanguage) == "de");
            }
        });
    }
}

// The user's sizing (a window manager's resize of the window) stops at the minimum; sizes
// above it are the user's and lay out as ever.
TEST_F(WindowFit, UserCannotSizeItSmaller) {
    fx.Run([&](HWND hwnd) {
        SettleLayout(hwnd);
        QWidget* w = PmWidgetFromHwnd(hwnd);
        const QSize sizeMin = w->minimumSize();
        ASSERT_GT(sizeMin.width(), 150);
        ASSERT_GT(sizeMin.height(), 100);
        const struct {
            int cx, cy;
        } tries[] = {{150, 100}, {480, 320}, {sizeMin.width() - 1, sizeMin.height() + 40}};
        for (const auto& t : tries) {
            w->resize(t.cx, t.cy);
            SettleLayout(hwnd);
            EXPECT_EQ(w->width(), std::max(t.cx, sizeMin.width()));
            EXPECT_EQ(w->height(), std::max(t.cy, sizeMin.height()));
            ExpectAllTextsWhole(hwnd, std::to_string(t.cx) + "x" + std::to_string(t.cy));
        }
        w->resize(sizeMin.width() + 100, sizeMin.height() + 50);
        SettleLayout(hwnd);
        EXPECT_EQ(w->size(), sizeMin + QSize(100, 50));
    });
}

// A restored geometry smaller than the minimum opens enlarged: where it fits, at the same
// position (its bottom-left corner); near the screen's top right corner, moved back onto
// the screen.
TEST(WindowFitRestore, SmallRestoredGeometryIsEnlarged) {
    const struct {
        const char* name;
        LONG xLeft, yBottom, xRight, yTop; // 16.16 fractions of the desktop
    } cases[] = {
        {"a twentieth of the desktop near the origin", 6554, 6554, 9830, 9830},
        {"a thirtieth at the top right", 60000, 60000, 62184, 62184},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDialogFixture run;
        run.ad.xLeft = c.xLeft;
        run.ad.yBottom = c.yBottom;
        run.ad.xRight = c.xRight;
        run.ad.yTop = c.yTop;
        run.ad.flFlags = 0;
        SWP desk = {}, opened = {};
        QSize sizeMin;
        run.Run([&](HWND hwnd) {
            SettleLayout(hwnd);
            WinQueryWindowPos(HWND_DESKTOP, &desk);
            opened = Pos(hwnd);
            sizeMin = PmWidgetFromHwnd(hwnd)->minimumSize();
            ExpectAllTextsWhole(hwnd, "opened");
        });
        EXPECT_EQ(opened.cx, sizeMin.width());
        EXPECT_EQ(opened.cy, sizeMin.height());
        // Where it was restored; moved left and down only as far as the screen requires. The
        // offscreen platform shifts a shown window that is placed again by its frame of 2
        // pixels; the coarse first minimum, from a layout at the tiny restored size, is
        // replaced by the exact one once the window is up.
        const LONG x = static_cast<LONG>(static_cast<int64_t>(c.xLeft) * desk.cx / 65536);
        const LONG y = static_cast<LONG>(static_cast<int64_t>(c.yBottom) * desk.cy / 65536);
        EXPECT_NEAR(opened.x, std::min(x, desk.cx - opened.cx), 2);
        EXPECT_NEAR(opened.y, std::min(y, desk.cy - opened.cy), 2);
        EXPECT_LE(opened.x + opened.cx, desk.cx);
        EXPECT_LE(opened.y + opened.cy, desk.cy);
    }
}

} // namespace

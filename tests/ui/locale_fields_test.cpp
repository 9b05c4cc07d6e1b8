// The main window's fields read and show numbers as the desktop writes them. The program asks
// the desktop's number format once at start (LoadSettings, as main loads it), so these tests
// take it the same way: ctest runs them under LC_ALL of a German, an American and a French
// desktop (tests/CMakeLists.txt), and the discovered run under C.UTF-8 is the C form, where
// every text reads exactly as it always has.
#include "base/TamrixRC.h"
#include "base/string_table.h"
#include "calc/build_schedule.h"
#include "calc/locale_number.h"
#include "file_dialog_input.h"
#include "main_harness.h"
#include "modal_watch.h"
#include "platform/pmqt.h"
#include "ui_language.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tamrix_test;

namespace {

// The desktop the test runs on, from the LC_ALL ctest gives it.
std::string DesktopLocale() {
    const char* psz = std::getenv("LC_ALL");
    const std::string str = psz != nullptr ? psz : "C";
    const std::string::size_type iDot = str.find('.');
    return iDot == std::string::npos ? str : str.substr(0, iDot);
}

enum FIELD { FIELD_PRINCIPAL, FIELD_APR, FIELD_PAYMENT };

// One typed text: the value it reads to, or its refusal, whose message must hold `name` and
// `example` (the C form: the window's old message exactly).
struct TYPEDCASE {
    const char* pszLocale;
    FIELD field;
    const char* pszText; // UTF-8
    bool fRefused;
    double dValue;
};

constexpr double kRefused = 0.0;

const TYPEDCASE kaCase[] = {
    // The C form: exactly today's grammar.
    {"C", FIELD_PRINCIPAL, "100000", false, 100000.0},
    {"C", FIELD_PRINCIPAL, "99999.91", false, 99999.91},
    {"C", FIELD_PRINCIPAL, "100,000", true, kRefused},
    {"C", FIELD_APR, "6.5", false, 6.5},
    {"C", FIELD_APR, "6,5", true, kRefused},
    {"C", FIELD_PAYMENT, "1580.17", false, 1580.17},
    {"C", FIELD_PAYMENT, "1.580,17", true, kRefused},
    // A German desktop: comma decimals, full-stop grouping in amounts only.
    {"de_DE", FIELD_APR, "6,5", false, 6.5},
    {"de_DE", FIELD_PRINCIPAL, "250.000", false, 250000.0},
    {"de_DE", FIELD_PRINCIPAL, "250000", false, 250000.0},
    {"de_DE", FIELD_PAYMENT, "1.580,17", false, 1580.17},
    {"de_DE", FIELD_PAYMENT, "1580,17", false, 1580.17},
    {"de_DE", FIELD_APR, "6.5", true, kRefused},
    {"de_DE", FIELD_APR, "6.500", true, kRefused},
    {"de_DE", FIELD_PRINCIPAL, "25.00", true, kRefused},
    {"de_DE", FIELD_PAYMENT, "1580.17", true, kRefused},
    // An American desktop: comma grouping in amounts, never in the APR.
    {"en_US", FIELD_PRINCIPAL, "100,000", false, 100000.0},
    {"en_US", FIELD_PAYMENT, "1,580.17", false, 1580.17},
    {"en_US", FIELD_APR, "6.5", false, 6.5},
    {"en_US", FIELD_APR, "1,5", true, kRefused},
    {"en_US", FIELD_PRINCIPAL, "1,5", true, kRefused},
    // A French desktop: the narrow no-break space groups, and the blanks users type for it.
    {"fr_FR", FIELD_PRINCIPAL, "250 000", false, 250000.0},
    {"fr_FR", FIELD_PRINCIPAL, "250\u202f000", false, 250000.0},
    {"fr_FR", FIELD_PRINCIPAL, "250\u00a0000", false, 250000.0},
    {"fr_FR", FIELD_APR, "6,5", false, 6.5},
    {"fr_FR", FIELD_PAYMENT, "1\u202f580,17", false, 1580.17},
    {"fr_FR", FIELD_APR, "6.5", true, kRefused},
};

// The refusal's English message for a field under a desktop: the old C-form message, or the
// field named with the desktop's example.
std::string RefusalOf(const std::string& strLocale, FIELD field) {
    const unsigned iQuantity = field == FIELD_PRINCIPAL ? 0 : field == FIELD_APR ? 1 : 3;
    if (strLocale == "C") {
        return TamrixStringText(IDS_MSG_NOTNUMBER_FIRST + iQuantity);
    }
    static const struct {
        const char* pszLocale;
        const char* pszAmount;
        const char* pszApr;
    } kaExample[] = {
        {"de_DE", "1.580,17", "6,5"},
        {"en_US", "1,580.17", "6.5"},
        {"fr_FR", "1\u202f580,17", "6,5"},
    };
    for (const auto& ex : kaExample) {
        if (strLocale == ex.pszLocale) {
            std::string str = TamrixStringText(IDS_MSG_NOTLOCALE_FIRST + iQuantity);
            str.replace(str.find("%1"), 2, field == FIELD_APR ? ex.pszApr : ex.pszAmount);
            return str;
        }
    }
    ADD_FAILURE() << "no examples for " << strLocale;
    return {};
}

// Types a text into one field and computes a quantity that reads it; the others hold a loan
// that every desktop writes alike (whole numbers).
void ComputeWith(HWND hwnd, FIELD field, const QString& text) {
    switch (field) {
    case FIELD_PRINCIPAL:
        Compute(hwnd, IDC_RB_PAYMENT, text, "6", 360, "");
        break;
    case FIELD_APR:
        Compute(hwnd, IDC_RB_PAYMENT, "100000", text, 360, "");
        break;
    default:
        Compute(hwnd, IDC_RB_PRINCIPAL, "", "6", 360, text);
        break;
    }
}

TEST(LocaleFields, TypedTextsReadOrAreRefusedWithTheFieldNamed) {
    const std::string strLocale = DesktopLocale();
    int cRun = 0;
    for (const TYPEDCASE& c : kaCase) {
        if (strLocale != c.pszLocale && !(strLocale == "C" && std::strcmp(c.pszLocale, "C") == 0)) {
            continue;
        }
        ++cRun;
        SCOPED_TRACE(std::string(c.pszLocale) + " field " + std::to_string(c.field) + " \"" +
                     c.pszText + "\"");
        MainDialogFixture fx;
        fx.Run([&](HWND hwnd) {
            MessageBoxCatcher catcher;
            ComputeWith(hwnd, c.field, QString::fromUtf8(c.pszText));
            if (c.fRefused) {
                ASSERT_TRUE(catcher.seen().has_value());
                EXPECT_EQ(catcher.seen()->text.toStdString(), RefusalOf(strLocale, c.field));
                EXPECT_EQ(RowCount(hwnd), 0);
                return;
            }
            EXPECT_FALSE(catcher.seen().has_value())
                << catcher.seen().value_or(BoxSeen{}).text.toStdString();
            const double dRead = c.field == FIELD_PRINCIPAL ? fx.ad.dPrincipal
                                 : c.field == FIELD_APR     ? fx.ad.dApr
                                                            : fx.ad.dPayment;
            EXPECT_EQ(dRead, c.dValue);
        });
    }
    // The desktops ctest runs this under all have cases; one without is a mistake here.
    EXPECT_GT(cRun, 0) << "no cases for " << strLocale;
}

// The computed quantity is shown as the desktop writes it, and reads back to the same loan.
TEST(LocaleFields, ComputedValuesShowInTheDesktopsForm) {
    const std::string strLocale = DesktopLocale();
    const struct {
        const char* pszLocale;
        const char* pszPrincipal;
        const char* pszApr;
        const char* pszPayment;  // shown after computing it
        const char* pszAprShown; // shown after computing the APR from that payment
    } kaShown[] = {
        {"C", "250000", "6.5", "1580.17", "6.500"},
        {"de_DE", "250.000", "6,5", "1.580,17", "6,500"},
        {"en_US", "250,000", "6.5", "1,580.17", "6.500"},
        {"fr_FR", "250\u202f000", "6,5", "1\u202f580,17", "6,500"},
    };
    for (const auto& s : kaShown) {
        if (strLocale != s.pszLocale) {
            continue;
        }
        MainDialogFixture fx;
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, QString::fromUtf8(s.pszPrincipal),
                    QString::fromUtf8(s.pszApr), 360, "");
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), s.pszPayment);
            const double dPayment = fx.ad.dPayment;
            // The payment's text as shown is read back, as a user computing the APR from it.
            Key(Qt::Key_F6); // the APR's radio button
            Settle();
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_PRINCIPAL));
            Key(Qt::Key_Return);
            Settle(50);
            EXPECT_EQ(Text(hwnd, IDC_EF_APR).toStdString(), s.pszAprShown);
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), s.pszPayment);
            EXPECT_NEAR(fx.ad.dApr, 6.5, 1e-4);
            EXPECT_NE(dPayment, 0.0);
        });
    }
}

// A computed amount always goes into its field as a text the next Compute reads back to the
// amount shown: grouped as the desktop writes it while that fits the 31 bytes a field's text
// is read through, ungrouped otherwise (a French group separator, the narrow no-break space,
// is three bytes). Under C the field shows the C form exactly as always.
TEST(LocaleFields, ComputedAmountsTooLongToGroupStillReadBack) {
    const std::string strLocale = DesktopLocale();
    const struct {
        const char* pszLocale;
        const char* pszPayment; // digits every desktop reads
        bool fGrouped;          // the principal's text keeps its grouping
    } kaLong[] = {
        {"C", "100000000000000000", false},
        {"de_DE", "10000000000", true},
        {"de_DE", "100000000000000000", true}, // 20 digits: 29 characters grouped
        {"en_US", "100000000000000000", true},
        {"fr_FR", "10000000000", true},         // 13 digits: 28 bytes grouped
        {"fr_FR", "1000000000000000", false},   // 18 digits: 36 bytes grouped
        {"fr_FR", "100000000000000000", false}, // 20 digits: 29 characters, 41 bytes
    };
    int cRun = 0;
    for (const auto& c : kaLong) {
        if (strLocale != c.pszLocale) {
            continue;
        }
        ++cRun;
        SCOPED_TRACE(std::string(c.pszLocale) + " payment " + c.pszPayment);
        MainDialogFixture fx;
        fx.Run([&](HWND hwnd) {
            MessageBoxCatcher catcher;
            // No interest: the amounts of so large a loan stay exact to the cent.
            Compute(hwnd, IDC_RB_PRINCIPAL, "", "0", 360, c.pszPayment);
            ASSERT_FALSE(catcher.seen().has_value()) << catcher.seen()->text.toStdString();
            // The amount shown, in the C form the records and the saved file keep.
            char szC[32];
            FormatAmount(fx.ad.dPrincipal, szC, sizeof szC);
            const std::string strShown = Text(hwnd, IDC_EF_PRINCIPAL).toStdString();
            EXPECT_LT(strShown.size(), 32u) << strShown;
            EXPECT_EQ(strShown, FormatLocaleAmount(fx.ad.dPrincipal, fx.ad.nf, c.fGrouped));
            double dRead = std::numeric_limits<double>::quiet_NaN();
            EXPECT_TRUE(ReadLocaleNumber(strShown.c_str(), fx.ad.nf, true, &dRead)) << strShown;
            EXPECT_EQ(dRead, std::strtod(szC, nullptr)) << strShown << " shows " << szC;
            // The next Compute reads the field as it was left: the payment from that principal.
            Click(hwnd, IDC_RB_PAYMENT);
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_EF_APR));
            Key(Qt::Key_Return);
            Settle(50);
            EXPECT_FALSE(catcher.seen().has_value())
                << catcher.seen().value_or(BoxSeen{}).text.toStdString();
            EXPECT_EQ(fx.ad.dPrincipal, std::strtod(szC, nullptr));
        });
    }
    EXPECT_GT(cRun, 0) << "no cases for " << strLocale;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// F2 and the name given to the save dialog.
void SaveTo(const std::string& path) {
    OnModal<QFileDialog> dialog(
        [&](QFileDialog* dlg) { TypeNameAndEnter(dlg, QFile::decodeName(path.c_str())); });
    Key(Qt::Key_F2);
    Settle(50);
    EXPECT_TRUE(dialog.seen());
}

// The saved file is the documented C form on every desktop: the loan typed the desktop's way
// saves the very bytes the C form's run saves.
TEST(LocaleFields, SavedFileIsTheCFormsBytes) {
    const std::string strLocale = DesktopLocale();
    if (strLocale != "de_DE") {
        GTEST_SKIP() << "run on a German desktop by ctest";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pathC = QFile::encodeName(dir.path()).toStdString() + "/c.txt";
    const std::string pathDe = QFile::encodeName(dir.path()).toStdString() + "/de.txt";
    {
        MainDialogFixture fx;
        fx.ad.nf = NUMBERFORMAT_C; // the format the program has in the C locale
        fx.ad.ucStartMonth = 1;
        fx.ad.lStartYear = 2027;
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, "250000", "6.5", 360, "");
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1580.17");
            SaveTo(pathC);
        });
    }
    {
        MainDialogFixture fx;
        EXPECT_EQ(fx.ad.nf.strDecimal, ",");
        fx.ad.ucStartMonth = 1;
        fx.ad.lStartYear = 2027;
        fx.Run([&](HWND hwnd) {
            Compute(hwnd, IDC_RB_PAYMENT, "250.000", "6,5", 360, "");
            EXPECT_EQ(Text(hwnd, IDC_EF_PAYMENT).toStdString(), "1.580,17");
            SaveTo(pathDe);
        });
    }
    const std::string bytesC = ReadBytes(pathC);
    EXPECT_NE(bytesC.find("Payment: 1580.17"), std::string::npos);
    EXPECT_EQ(ReadBytes(pathDe), bytesC);
}

// In German the refusal is the catalogue's translation of the template, the example filled in
// after: the filled text is shown as it is, not looked up again as an English text.
TEST(LocaleFields, RefusalInGermanNamesTheFieldWithTheExample) {
    if (DesktopLocale() != "de_DE") {
        GTEST_SKIP() << "run on a German desktop by ctest";
    }
    MainDialogFixture fx;
    UiLanguage language("de_DE");
    ASSERT_TRUE(language.fCatalogue);
    const QString german = PmTranslate(TamrixStringText(IDS_MSG_NOTLOCALE_FIRST + 1));
    ASSERT_NE(german.toStdString(), TamrixStringText(IDS_MSG_NOTLOCALE_FIRST + 1));
    fx.Run([&](HWND hwnd) {
        MessageBoxCatcher catcher;
        Compute(hwnd, IDC_RB_PAYMENT, "100000", "6.5", 360, "");
        ASSERT_TRUE(catcher.seen().has_value());
        EXPECT_EQ(catcher.seen()->text, QString(german).replace("%1", "6,5"));
    });
}

} // namespace

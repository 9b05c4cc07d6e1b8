// The windows in the user's language: a dialog template's texts, a list's items, accessible
// names, a message box's text and Qt's buttons come out of the catalogue under German and as
// the template has them under C, while the program reads back its English texts either way.
#include "ctl_dialog_fixture.h"
#include "modal_watch.h"
#include "ui_language.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <string>

using tamrix_test::OnModal;
using tamrix_test::UiLanguage;

namespace {

constexpr USHORT ID_RADIO = 10;
constexpr USHORT ID_ENTRY = 11;
constexpr USHORT ID_CANCEL = 12;
constexpr USHORT ID_LABEL = 13;
constexpr USHORT ID_NUMBER = 14;
constexpr USHORT ID_LIST = 15;

// What a window shows, once the frame that shows a static text's change has passed.
QString Shown(const QWidget* pw) {
    if (const auto* pb = qobject_cast<const QAbstractButton*>(pw)) {
        return pb->text();
    }
    if (const auto* pl = qobject_cast<const QLabel*>(pw)) {
        return pl->text();
    }
    return pw ? pw->windowTitle() : QString();
}

QString ReadBack(HWND hwnd) {
    char sz[64] = "";
    WinQueryWindowText(hwnd, sizeof sz, sz);
    return QString::fromUtf8(sz);
}

struct LANGCASE {
    const char* pszLocale;
    const char* pszRadio;    // "Principal"
    const char* pszCancel;   // "Cancel"
    const char* pszLabel;    // "Page "
    const char* pszMonth;    // the list's "Mar"
    const char* pszTitle;    // "Select Printer"
    const char* pszBox;      // "The print spooler cannot be reached!"
    const char* pszCaption;  // "Error!"
    const char* pszQtCancel; // Qt's own Cancel button (qtbase catalogue)
};

const LANGCASE aCases[] = {
    {"C", "Principal", "Cancel", "Page ", "Mar", "Select Printer",
     "The print spooler cannot be reached!", "Error!", "Cancel"},
    {"de", "Darlehensbetrag", "Abbruch", "Seite ", "Mär", "Drucker wählen",
     "Der Druckdienst ist nicht erreichbar!", "Fehler!", "Abbrechen"},
};

// Named by its locale in the test's name and messages.
void PrintTo(const LANGCASE& c, std::ostream* os) {
    *os << c.pszLocale;
}

class WinLanguage : public ::testing::TestWithParam<LANGCASE> {};

TEST_P(WinLanguage, TemplateTextsShowInTheLanguageAndReadBackInEnglish) {
    const LANGCASE& c = GetParam();
    UiLanguage language(c.pszLocale);
    EXPECT_EQ(language.fCatalogue, std::string(c.pszLocale) != "C");
    CtlDialog dlg({
        CtlItem(WC_BUTTON, ID_RADIO, "Principal", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4,
                120, 80, 10),
        CtlItem(WC_ENTRYFIELD, ID_ENTRY, "", ES_MARGIN | WS_TABSTOP, 4, 105, 60, 8),
        CtlItem(WC_BUTTON, ID_CANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 100, 100, 60, 14),
        CtlItem(WC_STATIC, ID_LABEL, "Page ", SS_TEXT | DT_RIGHT | WS_GROUP, 6, 5, 77, 14),
        CtlItem(WC_STATIC, ID_NUMBER, "12", SS_TEXT | DT_LEFT | WS_GROUP, 84, 5, 29, 14),
        CtlItem(WC_COMBOBOX, ID_LIST, "", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP, 100, 20, 60,
                50),
    });
    ASSERT_NE(dlg.hwnd, nullptr);
    WinSetWindowText(dlg.hwnd, "Select Printer");
    WinSendDlgItemMsg(dlg.hwnd, ID_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("Mar"));
    WinSendDlgItemMsg(dlg.hwnd, ID_LIST, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    QTest::qWait(60); // a static text shows its change with the next frame

    EXPECT_EQ(Shown(dlg.Widget(ID_RADIO)), QString::fromUtf8(c.pszRadio));
    EXPECT_EQ(Shown(dlg.Widget(ID_CANCEL)), QString::fromUtf8(c.pszCancel));
    EXPECT_EQ(Shown(dlg.Widget(ID_LABEL)), QString::fromUtf8(c.pszLabel));
    EXPECT_EQ(Shown(dlg.Widget(ID_NUMBER)), "12"); // no catalogue text: shown as it is
    EXPECT_EQ(Shown(PmWidgetFromHwnd(dlg.hwnd)), QString::fromUtf8(c.pszTitle));
    auto* pcb = dlg.Widget(ID_LIST)->findChild<QComboBox*>();
    ASSERT_NE(pcb, nullptr);
    EXPECT_EQ(pcb->currentText(), QString::fromUtf8(c.pszMonth));
    // The field after the radio button is named by it for a screen reader.
    EXPECT_EQ(dlg.Widget(ID_ENTRY)->accessibleName(), QString::fromUtf8(c.pszRadio));

    // The program reads back the texts it gave, whatever the screen shows.
    EXPECT_EQ(ReadBack(dlg.Item(ID_RADIO)), "Principal");
    EXPECT_EQ(ReadBack(dlg.Item(ID_CANCEL)), "Cancel");
    EXPECT_EQ(ReadBack(dlg.Item(ID_LABEL)), "Page ");
    EXPECT_EQ(ReadBack(dlg.hwnd), "Select Printer");
    EXPECT_EQ(ReadBack(dlg.Item(ID_LIST)), "Mar");
    char szItem[16] = "";
    WinSendDlgItemMsg(dlg.hwnd, ID_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof szItem),
                      MPFROMP(szItem));
    EXPECT_STREQ(szItem, "Mar");
    // A text set later is shown in the language too, and read back as set.
    WinSetDlgItemText(dlg.hwnd, ID_CANCEL, "Principal");
    EXPECT_EQ(Shown(dlg.Widget(ID_CANCEL)), QString::fromUtf8(c.pszRadio));
    EXPECT_EQ(ReadBack(dlg.Item(ID_CANCEL)), "Principal");
}

TEST_P(WinLanguage, MessageBoxTextAndQtsButtonsAreInTheLanguage) {
    const LANGCASE& c = GetParam();
    UiLanguage language(c.pszLocale);
    QString strText, strCaption, strCancel;
    OnModal<QMessageBox> box([&](QMessageBox* pBox) {
        strText = pBox->text();
        strCaption = pBox->windowTitle();
        if (QAbstractButton* pb = pBox->button(QMessageBox::Cancel)) {
            strCancel = pb->text();
        }
        pBox->reject();
    });
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "The print spooler cannot be reached!", "Error!", 0,
                  MB_OKCANCEL | MB_ERROR);
    ASSERT_TRUE(box.seen());
    EXPECT_EQ(strText, QString::fromUtf8(c.pszBox));
    EXPECT_EQ(strCaption, QString::fromUtf8(c.pszCaption));
    EXPECT_EQ(strCancel.remove(QLatin1Char('&')), QString::fromUtf8(c.pszQtCancel));
}

std::string LanguageName(const ::testing::TestParamInfo<LANGCASE>& param) {
    return std::string(param.param.pszLocale) == "C" ? "C" : "German";
}

INSTANTIATE_TEST_SUITE_P(Languages, WinLanguage, ::testing::ValuesIn(aCases), LanguageName);

// A page's texts: looked up by role first, a text the catalogue lacks given back as it is, and
// the buffer never overrun.
TEST(WinTranslateText, RoleFirstThenPlainThenTheTextItself) {
    struct CASE {
        const char* pszText;
        const char* pszRole;
        const char* pszGerman;
    } aTexts[] = {
        {"Principal", "column title", "Tilgung"},
        {"Principal", nullptr, "Darlehensbetrag"},
        {"APR", "column title", "Zinssatz"}, // no column of that name: the plain text's
        {"599.55", nullptr, "599.55"},
        {"Page", nullptr, "Seite"},
    };
    for (const char* pszLocale : {"C", "de"}) {
        UiLanguage language(pszLocale);
        for (const CASE& t : aTexts) {
            char sz[64];
            const LONG cch = WinTranslateText(t.pszText, t.pszRole, sizeof sz, sz);
            const std::string strWant = std::string(pszLocale) == "C" ? t.pszText : t.pszGerman;
            EXPECT_EQ(std::string(sz), strWant) << pszLocale << " " << t.pszText;
            EXPECT_EQ(cch, static_cast<LONG>(strWant.size()));
        }
    }
    UiLanguage german("de");
    char szSmall[5];
    EXPECT_EQ(WinTranslateText("Principal", nullptr, sizeof szSmall, szSmall), 4);
    EXPECT_STREQ(szSmall, "Darl");
}

} // namespace

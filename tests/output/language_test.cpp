// Printed pages and the saved file under the windows' language: the page's texts (header,
// page word, summary labels, column titles) follow it, the saved file's bytes never do.
#include "output/pdf_schedule.h"
#include "output/save_schedule.h"
#include "base/TamrixRC.h"
#include "file_dialog_input.h"
#include "main_harness.h"
#include "modal_watch.h"
#include "print_support.h"
#include "ui_language.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tamrix_test;
using printtest::Page;
using printtest::ReadPdf;
using printtest::Word;

namespace {

std::string ReadBytes(const std::string& strFile) {
    std::ifstream in(strFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct OUTPUTSEEN {
    std::string strSaved;     // the saved file's bytes
    QString strSaveTitle;     // the file dialog's title
    std::vector<Page> aPages; // the PDF export's pages (Print's page code)
};

// Computes 1000 at 12 % over 2 months (or the loan given), saves the schedule through the Save
// dialog and exports its pages, with the windows in language pszLocale.
OUTPUTSEEN SaveAndPrint(const char* pszLocale, const QTemporaryDir& dir,
                        const char* pszPrincipal = "1000", const char* pszApr = "12",
                        int cMonths = 2, const LOANTERMS& terms = LOAN_TERMS_MONTHLY) {
    OUTPUTSEEN seen;
    MainDialogFixture main;
    main.ad.ucStartMonth = 12;
    main.ad.lStartYear = 1998;
    main.ad.terms = terms;
    UiLanguage language(pszLocale);
    const std::string strSaved = dir.filePath(QString("saved-%1.txt").arg(pszLocale)).toStdString();
    const std::string strPdf = dir.filePath(QString("pages-%1.pdf").arg(pszLocale)).toStdString();
    main.Run([&](HWND hwnd) {
        Compute(hwnd, IDC_RB_PAYMENT, pszPrincipal, pszApr, cMonths, "");
        ASSERT_GE(RowCount(hwnd), cMonths);
        OnModal<QFileDialog> dialog([&](QFileDialog* pDlg) {
            seen.strSaveTitle = pDlg->windowTitle();
            TypeNameAndEnter(pDlg, QFile::decodeName(strSaved.c_str()));
        });
        EXPECT_EQ(SaveSchedule(&main.ad), 1);
        EXPECT_EQ(WriteSchedulePdf(&main.ad, strPdf.c_str(), nullptr, nullptr),
                  static_cast<ULONG>(PDF_WRITTEN));
    });
    seen.strSaved = ReadBytes(strSaved);
    seen.aPages = ReadPdf(strPdf);
    return seen;
}

bool HasWord(const Page& page, const std::string& str) {
    return std::any_of(page.words.begin(), page.words.end(),
                       [&str](const Word& w) { return w.str == str; });
}

TEST(OutputLanguage, PagesFollowTheLanguageTheSavedFileStaysEnglish) {
    QTemporaryDir dir;
    const OUTPUTSEEN english = SaveAndPrint("C", dir);
    const OUTPUTSEEN german = SaveAndPrint("de", dir);

    // The saved file: the same bytes, the English ones, whatever the windows show.
    ASSERT_FALSE(english.strSaved.empty());
    EXPECT_EQ(english.strSaved.rfind("OS/2 Mortgage Calculator v1.10\r\rPrincipal: 1000.00", 0),
              0u);
    EXPECT_EQ(german.strSaved, english.strSaved);
    EXPECT_EQ(english.strSaveTitle, "Save Mortgage File");
    EXPECT_EQ(german.strSaveTitle, QString::fromUtf8("Hypothekendatei speichern"));

    // The pages: each language's words, and none of the other's.
    ASSERT_EQ(english.aPages.size(), 1u);
    ASSERT_EQ(german.aPages.size(), 1u);
    struct WORDS {
        const char* pszEnglish;
        const char* pszGerman;
    } aWords[] = {
        {"Principal", "Tilgung"},               // column title
        {"Interest", "Zinsen"},                 // column title
        {"Rem.", "Restschuld"},                 // column title
        {"Page", "Seite"},                      // page label
        {"Principal:", "Darlehensbetrag:"},     // summary label
        {"APR:", "Zinssatz:"},                  // summary label
        {"Mortgage", "OS/2-Hypothekenrechner"}, // header line
    };
    for (const WORDS& w : aWords) {
        EXPECT_TRUE(HasWord(english.aPages[0], w.pszEnglish)) << w.pszEnglish;
        EXPECT_FALSE(HasWord(english.aPages[0], w.pszGerman)) << w.pszGerman;
        EXPECT_TRUE(HasWord(german.aPages[0], w.pszGerman)) << w.pszGerman;
        EXPECT_FALSE(HasWord(german.aPages[0], w.pszEnglish)) << w.pszEnglish;
    }
    // The summary's amounts take the desktop's separators; the saved file's stay C.
    EXPECT_TRUE(HasWord(english.aPages[0], "507.51"));
    EXPECT_FALSE(HasWord(english.aPages[0], "507,51"));
    EXPECT_TRUE(HasWord(german.aPages[0], "507,51"));
    EXPECT_FALSE(HasWord(german.aPages[0], "507.51"));
    EXPECT_NE(german.strSaved.find("Payment: 507.51"), std::string::npos);
}

bool OnAnyPage(const OUTPUTSEEN& seen, const std::string& str) {
    return std::any_of(seen.aPages.begin(), seen.aPages.end(),
                       [&str](const Page& page) { return HasWord(page, str); });
}

// The rows on the pages show the desktop's separators and grouping and the language's months;
// the saved file keeps the C form and English months.
TEST(OutputLanguage, PagesRowsFollowTheLocaleTheSavedFileStaysInTheCForm) {
    QTemporaryDir dir;
    const OUTPUTSEEN plain = SaveAndPrint("C", dir, "100000", "6", 360);
    const OUTPUTSEEN german = SaveAndPrint("de_DE", dir, "100000", "6", 360);
    const OUTPUTSEEN american = SaveAndPrint("en_US", dir, "100000", "6", 360);
    ASSERT_FALSE(plain.strSaved.empty());
    EXPECT_EQ(german.strSaved, plain.strSaved);
    EXPECT_EQ(american.strSaved, plain.strSaved);
    EXPECT_NE(plain.strSaved.find("Mar 1999"), std::string::npos);
    struct SEEN {
        const OUTPUTSEEN* pSeen;
        const char* pszWord;
        bool fThere;
    } aCases[] = {
        {&plain, "99900.45", true},      {&plain, "115838.19", true},
        {&plain, "Mar", true},           {&german, "99.900,45", true},
        {&german, "115.838,19", true},   {&german, "500,00", true},
        {&german, "Mär", true},          {&german, "Okt", true},
        {&german, "Dez", true},          {&german, "99900.45", false},
        {&german, "Mar", false},         {&american, "99,900.45", true},
        {&american, "115,838.19", true}, {&american, "Mar", true},
    };
    for (const SEEN& c : aCases) {
        EXPECT_EQ(OnAnyPage(*c.pSeen, c.pszWord), c.fThere) << c.pszWord;
    }
}

// The line of terms under the summary: in the window's language and separators on the pages,
// English and the C form in the saved file.
TEST(OutputLanguage, PagesTermsLineFollowsTheLanguageTheSavedFileStaysEnglish) {
    QTemporaryDir dir;
    LOANTERMS terms = LOAN_TERMS_MONTHLY;
    terms.usCompounding = LOAN_COMPOUND_SEMIANNUAL;
    terms.dBalloon = 150000;
    const OUTPUTSEEN plain = SaveAndPrint("C", dir, "200000", "6", 84, terms);
    const OUTPUTSEEN german = SaveAndPrint("de_DE", dir, "200000", "6", 84, terms);
    ASSERT_FALSE(plain.strSaved.empty());
    EXPECT_EQ(german.strSaved, plain.strSaved);
    EXPECT_NE(plain.strSaved.find("\r\nTerms: compounded semi-annually, balloon 150000.00\r\n"),
              std::string::npos);
    struct SEEN {
        const OUTPUTSEEN* pSeen;
        const char* pszWord;
        bool fThere;
    } aCases[] = {
        {&plain, "Terms:", true},        {&plain, "semi-annually,", true},
        {&plain, "150000.00", true},     {&german, "Konditionen:", true},
        {&german, "halbjährlich", true}, {&german, "Schlussrate", true},
        {&german, "150.000,00", true},   {&german, "200.000,00", true},
        {&german, "Terms:", false},      {&german, "150000.00", false},
        {&german, "balloon", false},
    };
    for (const SEEN& c : aCases) {
        EXPECT_EQ(OnAnyPage(*c.pSeen, c.pszWord), c.fThere) << c.pszWord;
    }
}

} // namespace

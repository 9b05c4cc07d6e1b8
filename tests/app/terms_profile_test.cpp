// The loan terms in the settings profile: payments a year, compounding and timing kept as
// words, each key only while its term is not the default; damaged or unknown words read as the
// default; the balloon and the interest-only count never kept.
#include "app/settings.h"
#include "platform/pmprf.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TermsProfile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()).constData(), 1);
        setenv("HOME", QFile::encodeName(dir.path()).constData(), 1);
        ad.hab = 1;
    }

    QString ProfilePath() const { return dir.path() + "/tamrix/Tamrix.INI"; }

    void WriteRaw(const QByteArray& bytes) const {
        QDir().mkpath(dir.path() + "/tamrix");
        QFile f(ProfilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QByteArray ReadRaw() const {
        QFile f(ProfilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    APPDATA ad{};
};

const char* const kTermKeys[] = {"PaymentsPerYear", "Compounding", "PaymentTiming"};

// The default terms write none of the keys; so a default run's profile is what it always was.
TEST_F(TermsProfile, DefaultTermsWriteNoKey) {
    SaveSettings(&ad);
    const QByteArray ab = ReadRaw();
    ASSERT_FALSE(ab.isEmpty());
    for (const char* pszKey : kTermKeys) {
        EXPECT_FALSE(ab.contains(pszKey)) << pszKey << " in\n" << ab.constData();
    }
}

// Each term alone writes its own key only, and reads back; going back to the default removes
// the key again.
TEST_F(TermsProfile, EachTermWrittenOnlyWhenNotDefaultAndReadBack) {
    const struct {
        const char* pszKey;
        const char* pszLine;
        void (*pfnSet)(LOANTERMS*);
    } cases[] = {
        {"PaymentsPerYear", "PaymentsPerYear=biweekly",
         [](LOANTERMS* p) { p->usPaymentsPerYear = 26; }},
        {"Compounding", "Compounding=semiannual",
         [](LOANTERMS* p) { p->usCompounding = LOAN_COMPOUND_SEMIANNUAL; }},
        {"PaymentTiming", "PaymentTiming=start", [](LOANTERMS* p) { p->fAtStart = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszKey);
        APPDATA adSave{};
        adSave.hab = 1;
        c.pfnSet(&adSave.terms);
        adSave.terms.dBalloon = 150000;   // never kept
        adSave.terms.ulInterestOnly = 12; // never kept
        SaveSettings(&adSave);
        const QByteArray ab = ReadRaw();
        EXPECT_TRUE(ab.contains(c.pszLine)) << ab.constData();
        for (const char* pszKey : kTermKeys) {
            if (std::string(pszKey) != c.pszKey) {
                EXPECT_FALSE(ab.contains(pszKey)) << pszKey;
            }
        }
        APPDATA adLoad{};
        adLoad.hab = 1;
        LoadProfileSettings(&adLoad);
        LOANTERMS want = LOAN_TERMS_MONTHLY;
        c.pfnSet(&want);
        EXPECT_EQ(adLoad.terms.usPaymentsPerYear, want.usPaymentsPerYear);
        EXPECT_EQ(adLoad.terms.usCompounding, want.usCompounding);
        EXPECT_EQ(adLoad.terms.fAtStart, want.fAtStart);
        EXPECT_EQ(adLoad.terms.dBalloon, 0.0);
        EXPECT_EQ(adLoad.terms.ulInterestOnly, 0u);

        APPDATA adBack{};
        adBack.hab = 1;
        SaveSettings(&adBack);
        EXPECT_FALSE(ReadRaw().contains(c.pszKey)) << ReadRaw().constData();
    }
}

// Words the program does not know, binary data, empty or overlong texts: the default term.
TEST_F(TermsProfile, DamagedOrUnknownValuesReadAsDefault) {
    const char* const cases[] = {
        "PaymentsPerYear=fortnightly\nCompounding=hourly\nPaymentTiming=begin\n",
        "PaymentsPerYear=@ByteArray(\\x1a\\0\\0\\0)\nCompounding=@ByteArray(\\x2)\n"
        "PaymentTiming=@ByteArray(start)\n",
        "PaymentsPerYear=\nCompounding=\nPaymentTiming=\n",
        "PaymentsPerYear=biweeklybiweeklybiweekly\nCompounding=semiannualsemiannual\n"
        "PaymentTiming=startstartstart\n",
        "PaymentsPerYear=26\nCompounding=2\nPaymentTiming=1\n",
    };
    for (const char* pszBody : cases) {
        SCOPED_TRACE(pszBody);
        WriteRaw(QByteArray("[Tamrix]\n") + pszBody);
        APPDATA adLoad{};
        adLoad.hab = 1;
        adLoad.terms.usPaymentsPerYear = 12;
        LoadProfileSettings(&adLoad);
        EXPECT_TRUE(LoanTermsAreDefault(adLoad.terms));
    }
}

} // namespace

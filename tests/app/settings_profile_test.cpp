// The settings profile: the Prf calls over their INI file, and the profile steps of
// LoadSettings and SaveSettings.
#include "app/load_settings.h"
#include "app/settings.h"
#include "platform/pmprf.h"
#include "app/settings.h"

#include "file_size_limit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Every test gets its own XDG_CONFIG_HOME and HOME.
class Profile : public ::testing::Test {
  protected:
    // Both variables belong to the whole process and are set again before each test, so the
    // unsetenv in one test does not carry over to the next. HOME is redirected as well because the
    // profile falls back on it when XDG_CONFIG_HOME is missing.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()).constData(), 1);
        setenv("HOME", QFile::encodeName(dir.path()).constData(), 1);
    }

    // Holds only while XDG_CONFIG_HOME points at the test's directory, since the tests open the
    // bare name "Tamrix.INI".
    QString ProfilePath() const { return dir.path() + "/tamrix/Tamrix.INI"; }

    // Goes round the Prf calls so that a test can plant contents they would not write. The
    // directory is made first because QFile does not create one. The file is closed when f goes
    // out of scope, so a load that follows sees all the bytes.
    void WriteRaw(const QByteArray& bytes) const {
        QDir().mkpath(dir.path() + "/tamrix");
        QFile f(ProfilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A missing file and an empty one both give an empty array, so tests that compare contents
    // first check that something was there.
    QByteArray ReadRaw() const {
        QFile f(ProfilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // GoogleTest builds a new fixture object for each test, so each gets a new directory, removed
    // with its contents when the object is destroyed.
    QTemporaryDir dir;
};

// Defaults as LoadSettings sets them before the profile step, and recognisable filler.
void Defaults(APPDATA& ad) {
    // Sets only the fields the profile step deals with, and hab. The load leaves a field alone
    // when its key is missing or unusable, so a test recognises "not loaded" by finding these
    // values again.
    ad.hab = 1;
    ad.szFont[0] = '\0';
    ad.xLeft = APPDATA_DEFAULT_LOW;
    ad.yBottom = APPDATA_DEFAULT_LOW;
    ad.xRight = APPDATA_DEFAULT_HIGH;
    ad.yTop = APPDATA_DEFAULT_HIGH;
    ad.flFlags = 0;
}

// ---- The Prf calls ---------------------------------------------------------------------------

TEST_F(Profile, MissingFileLeavesBuffersUntouchedAndCreatesNothing) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    ASSERT_NE(hini, NULLHANDLE);
    char sz[16];
    // With a null default text a missing key must not touch the buffer, and the filler would show
    // even a lone terminator written at its start.
    std::memset(sz, 'x', sizeof(sz));
    EXPECT_EQ(PrfQueryProfileString(hini, "Tamrix", "Font", nullptr, sz, sizeof(sz)), 0u);
    EXPECT_EQ(sz[0], 'x');
    LONG l = 12345;
    ULONG cb = 4;
    EXPECT_FALSE(PrfQueryProfileData(hini, "Tamrix", "xLeft", &l, &cb));
    EXPECT_EQ(l, 12345);
    // The length is both input and output: 4 goes in as the room available, and 0 comes back
    // because nothing was found.
    EXPECT_EQ(cb, 0u);
    EXPECT_TRUE(PrfCloseProfile(hini));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/tamrix"));
}

TEST_F(Profile, DefaultTextWhenMissing) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    char sz[16] = "old";
    // The returned length counts the terminator: four characters of "dflt" and one zero byte make
    // 5.
    EXPECT_EQ(PrfQueryProfileString(hini, "Tamrix", "Nope", "dflt", sz, sizeof(sz)), 5u);
    EXPECT_STREQ(sz, "dflt");
    PrfCloseProfile(hini);
}

TEST_F(Profile, BareNameLivesUnderXdgConfigHomeOrHomeConfig) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "Font", "10.Helv");
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_TRUE(QFileInfo::exists(ProfilePath()));

    // HOME still points at the temporary directory, so the fallback lands in .config below it and
    // not in the real home of whoever runs the tests.
    unsetenv("XDG_CONFIG_HOME");
    hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "Font", "11.Helv");
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/.config/tamrix/Tamrix.INI"));

    const QString given = dir.path() + "/elsewhere.ini";
    hini = PrfOpenProfile(1, QFile::encodeName(given).constData());
    PrfWriteProfileString(hini, "Tamrix", "Font", "12.Helv");
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_TRUE(QFileInfo::exists(given));
}

// "k0", "k1", ...: appended rather than "k" + std::to_string(i), on which GCC 12 warns falsely
// (-Wrestrict) in optimised builds.
static std::string KeyName(size_t i) {
    std::string strKey = "k";
    strKey += std::to_string(i);
    return strKey;
}

// Texts come back byte for byte, whatever INI treats specially.
TEST_F(Profile, TextsRoundTripExactly) {
    const char* texts[] = {"12.Tms Rmn",
                           "10.Helv, Bold",
                           "a=b;c#d",
                           "\"quoted\"",
                           "  spaces around  ",
                           "back\\slash",
                           "@ByteArray(not binary)",
                           "14.DejaVu Sans Mono Ünïcødé",
                           ""};
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    for (size_t i = 0; i < std::size(texts); ++i) {
        PrfWriteProfileString(hini, "Tamrix", KeyName(i).c_str(), texts[i]);
    }
    // Closing writes the file, and the second open reads it back, so the texts compared below have
    // been through the INI format and not just through memory.
    ASSERT_TRUE(PrfCloseProfile(hini));

    hini = PrfOpenProfile(1, "Tamrix.INI");
    for (size_t i = 0; i < std::size(texts); ++i) {
        // The filler matters for the last text, which is empty: a stored empty string must
        // overwrite it and return 1, for the terminator, while a missing key would leave it and
        // return 0.
        char sz[64] = "untouched";
        const ULONG n =
            PrfQueryProfileString(hini, "Tamrix", KeyName(i).c_str(), nullptr, sz, sizeof(sz));
        EXPECT_STREQ(sz, texts[i]);
        EXPECT_EQ(n, std::strlen(texts[i]) + 1);
    }
    PrfCloseProfile(hini);
}

TEST_F(Profile, TextIsCutToTheBufferAtACharacterBoundary) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "a", "12.Tms Rmn");
    PrfWriteProfileString(hini, "Tamrix", "b", "ab\xC3\x9C"); // "abÜ"
    char sz[8];
    // Five bytes hold four characters and the terminator, so "12.Tms Rmn" becomes "12.T" and the
    // result is 5.
    EXPECT_EQ(PrfQueryProfileString(hini, "Tamrix", "a", nullptr, sz, 5), 5u);
    EXPECT_STREQ(sz, "12.T");
    // "abÜ" takes four bytes in UTF-8, and a buffer of 4 has room for three and the terminator.
    // The third would be half of the Ü, so the cut moves back to "ab" and the result is 3, not 4.
    EXPECT_EQ(PrfQueryProfileString(hini, "Tamrix", "b", nullptr, sz, 4), 3u);
    EXPECT_STREQ(sz, "ab");
    PrfCloseProfile(hini);
}

TEST_F(Profile, BinaryDataRoundTripsAndIsCutToTheBuffer) {
    const unsigned char ab[] = {0x00, 0xFB, 0xFF, 0xFF, 0x0D, 0x0A, ')', '\\', 0x80};
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileData(hini, "Tamrix", "bytes", const_cast<unsigned char*>(ab), sizeof(ab));
    ASSERT_TRUE(PrfCloseProfile(hini));

    hini = PrfOpenProfile(1, "Tamrix.INI");
    unsigned char out[16] = {};
    ULONG cb = sizeof(out);
    EXPECT_TRUE(PrfQueryProfileData(hini, "Tamrix", "bytes", out, &cb));
    ASSERT_EQ(cb, sizeof(ab));
    EXPECT_EQ(std::memcmp(out, ab, sizeof(ab)), 0);

    // Too small a buffer gives FALSE but is still filled, with the length set to the 4 bytes
    // copied. That differs from a missing key, where the length becomes 0 and the buffer stays as
    // it was.
    unsigned char small[4] = {};
    cb = sizeof(small);
    EXPECT_FALSE(PrfQueryProfileData(hini, "Tamrix", "bytes", small, &cb));
    EXPECT_EQ(cb, 4u);
    EXPECT_EQ(std::memcmp(small, ab, 4), 0);
    PrfCloseProfile(hini);
}

TEST_F(Profile, TextAndBinaryAreDifferentKinds) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "text", "abc");
    LONG l = 7;
    PrfWriteProfileData(hini, "Tamrix", "data", &l, sizeof(l));
    ASSERT_TRUE(PrfCloseProfile(hini));

    // The kind of a value must survive the file. Asked for as the other kind, a key answers just
    // as a missing one does, with the caller's buffer untouched.
    hini = PrfOpenProfile(1, "Tamrix.INI");
    LONG got = -1;
    ULONG cb = 4;
    EXPECT_FALSE(PrfQueryProfileData(hini, "Tamrix", "text", &got, &cb));
    EXPECT_EQ(got, -1);
    char sz[8] = "keep";
    EXPECT_EQ(PrfQueryProfileString(hini, "Tamrix", "data", nullptr, sz, sizeof(sz)), 0u);
    EXPECT_STREQ(sz, "keep");
    PrfCloseProfile(hini);
}

TEST_F(Profile, NullValueRemovesTheKey) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "Font", "8.Helv");
    LONG l = 3;
    PrfWriteProfileData(hini, "Tamrix", "xLeft", &l, 4);
    ASSERT_TRUE(PrfCloseProfile(hini));
    // Reopened so that the removal works on keys already in the file, not on ones only waiting to
    // be written.
    hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "Font", nullptr);
    PrfWriteProfileData(hini, "Tamrix", "xLeft", nullptr, 0);
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_FALSE(ReadRaw().contains("Font"));
    EXPECT_FALSE(ReadRaw().contains("xLeft"));
}

// Random bytes, or a file that would make QSettings build arbitrary objects, read as no keys
// at all; the damaged file is kept aside and the next write makes a clean profile.
TEST_F(Profile, DamagedFileReadsAsMissingAndIsSetAside) {
    // The fixed seed gives the same junk on every run, so a failure can be repeated.
    QRandomGenerator rng(20240611);
    QList<QByteArray> damaged;
    for (int i = 0; i < 20; ++i) {
        // bounded(4096u) gives 0 to 4095, so the junk is 1 to 4096 bytes long and never empty.
        QByteArray junk(1 + static_cast<int>(rng.bounded(4096u)), '\0');
        for (char& c : junk) {
            c = static_cast<char>(rng.bounded(256u));
        }
        damaged << junk;
    }
    damaged << QByteArray("[Tamrix]\nxLeft=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x2)\n");
    // Added last on purpose or not, this is the file the set-aside copy is compared with below; a
    // new entry after it changes what is compared.
    damaged << QByteArray(100 * 1024, 'A');

    for (const QByteArray& junk : damaged) {
        WriteRaw(junk);
        APPDATA ad{};
        Defaults(ad);
        LoadProfileSettings(&ad);
        EXPECT_STREQ(ad.szFont, "");
        EXPECT_EQ(ad.xLeft, APPDATA_DEFAULT_LOW);
        EXPECT_EQ(ad.yBottom, APPDATA_DEFAULT_LOW);
        EXPECT_EQ(ad.xRight, APPDATA_DEFAULT_HIGH);
        EXPECT_EQ(ad.yTop, APPDATA_DEFAULT_HIGH);
        EXPECT_EQ(ad.flFlags, 0u);
    }
    // The last damaged file was set aside unchanged; saving writes a fresh, readable file.
    QFile aside(ProfilePath() + ".damaged");
    // The loop damages the profile 22 times, and the copy must match the last one, so an earlier
    // copy under the same name must not block a later one.
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged.last());

    APPDATA ad{};
    Defaults(ad);
    ad.xLeft = 111;
    std::strcpy(ad.szFont, "9.Courier");
    SaveSettings(&ad);
    APPDATA back{};
    Defaults(back);
    LoadProfileSettings(&back);
    EXPECT_EQ(back.xLeft, 111);
    EXPECT_STREQ(back.szFont, "9.Courier");
}

// A profile cut short at any byte gives each field either its saved value or its default, and
// the font a beginning of the saved one: never a number made of half a value.
TEST_F(Profile, TruncatedFileGivesSavedValuesOrDefaults) {
    APPDATA saved{};
    Defaults(saved);
    std::strcpy(saved.szFont, "12.Tms Rmn");
    saved.xLeft = -1280;
    saved.yBottom = 4266;
    saved.xRight = 57600;
    saved.yTop = 0x7F3D2921; // bytes that INI escapes or treats specially: ')' '=' ...
    saved.flFlags = SWP_MAXIMIZE | SWP_SIZE;
    SaveSettings(&saved);
    const QByteArray whole = ReadRaw();
    // Guards the loop below, which would pass without checking anything if the save had written no
    // file.
    ASSERT_GT(whole.size(), 50);

    // Starts with an empty file and stops one byte short of the whole one, so every step is a real
    // truncation.
    for (int n = 0; n < whole.size(); ++n) {
        WriteRaw(whole.left(n));
        APPDATA ad{};
        Defaults(ad);
        LoadProfileSettings(&ad);
        SCOPED_TRACE(n);
        EXPECT_TRUE(ad.xLeft == APPDATA_DEFAULT_LOW || ad.xLeft == saved.xLeft);
        EXPECT_TRUE(ad.yBottom == APPDATA_DEFAULT_LOW || ad.yBottom == saved.yBottom);
        EXPECT_TRUE(ad.xRight == APPDATA_DEFAULT_HIGH || ad.xRight == saved.xRight);
        EXPECT_TRUE(ad.yTop == APPDATA_DEFAULT_HIGH || ad.yTop == saved.yTop);
        EXPECT_TRUE(ad.flFlags == 0 || ad.flFlags == saved.flFlags);
        // Compares only as many characters as were loaded, which makes it a test for a beginning:
        // "12.Tm" passes, "12.X" fails, and an empty font passes with nothing to compare.
        EXPECT_EQ(std::strncmp(saved.szFont, ad.szFont, std::strlen(ad.szFont)), 0);
    }
}

// The profile is replaced only by a completely written file: when writing fails (here: the
// process may not write files of more than a few bytes) the old profile stays as it was and
// no temporary file is left behind.
TEST_F(Profile, FailedWriteKeepsTheOldProfile) {
    APPDATA ad{};
    Defaults(ad);
    std::strcpy(ad.szFont, "12.Tms Rmn");
    SaveSettings(&ad);
    const QByteArray before = ReadRaw();
    ASSERT_FALSE(before.isEmpty());

    BOOL closed;
    {
        // The block ends the limit's lifetime before the checks, while the open, both writes and
        // the close all happen within it.
        tamrix_test::FileSizeLimit limit(40);
        ASSERT_TRUE(limit.active());
        HINI hini = PrfOpenProfile(1, "Tamrix.INI");
        // This text alone is 34 characters; with "Font=" and the "[Tamrix]" line it comes to more
        // than 40 bytes, so the new file cannot fit the limit.
        PrfWriteProfileString(hini, "Tamrix", "Font", "24.Some much longer face name here");
        LONG l = 42;
        PrfWriteProfileData(hini, "Tamrix", "xLeft", &l, 4);
        // The close is where the failure has to show, because it writes the collected changes to
        // disk.
        closed = PrfCloseProfile(hini);
    }

    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadRaw(), before);
    // Hidden files are listed too, so a leftover temporary file with a name starting with a dot
    // would also be found.
    const QStringList left = QDir(dir.path() + "/tamrix").entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{"Tamrix.INI"});
}

// ---- LoadSettings' and SaveSettings' profile steps --------------------------------------------

TEST_F(Profile, SettingsRoundTripAsFourByteLittleEndianValues) {
    APPDATA ad{};
    Defaults(ad);
    std::strcpy(ad.szFont, "18.Tms Rmn");
    ad.xLeft = -1280;
    ad.yBottom = 4266;
    // Four different bytes make the order visible: little-endian storage gives 04 03 02 01.
    ad.xRight = 0x01020304;
    ad.yTop = 65536;
    ad.flFlags = SWP_MAXIMIZE | SWP_SIZE | SWP_MOVE;
    EXPECT_TRUE(SaveSettings(&ad));

    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    // Larger than the value on purpose: a length of 4 then proves that four bytes were stored, not
    // that the buffer cut them off.
    unsigned char ab[8];
    ULONG cb = sizeof(ab);
    ASSERT_TRUE(PrfQueryProfileData(hini, "Tamrix", "xRight", ab, &cb));
    ASSERT_EQ(cb, 4u);
    EXPECT_EQ(ab[0], 0x04);
    EXPECT_EQ(ab[1], 0x03);
    EXPECT_EQ(ab[2], 0x02);
    EXPECT_EQ(ab[3], 0x01);
    // The call before left 4 here, so the full room has to be given again.
    cb = sizeof(ab);
    ASSERT_TRUE(PrfQueryProfileData(hini, "Tamrix", "xLeft", ab, &cb));
    ASSERT_EQ(cb, 4u);
    EXPECT_EQ(ab[0], 0x00); // -1280 = 0xFFFFFB00
    EXPECT_EQ(ab[1], 0xFB);
    EXPECT_EQ(ab[2], 0xFF);
    EXPECT_EQ(ab[3], 0xFF);
    PrfCloseProfile(hini);

    APPDATA back{};
    Defaults(back);
    LoadProfileSettings(&back);
    EXPECT_STREQ(back.szFont, "18.Tms Rmn");
    EXPECT_EQ(back.xLeft, -1280);
    EXPECT_EQ(back.yBottom, 4266);
    EXPECT_EQ(back.xRight, 0x01020304);
    EXPECT_EQ(back.yTop, 65536);
    EXPECT_EQ(back.flFlags, static_cast<ULONG>(SWP_MAXIMIZE | SWP_SIZE | SWP_MOVE));
}

TEST_F(Profile, EmptyFontIsNotWrittenSoTheEarlierOneSurvives) {
    APPDATA ad{};
    Defaults(ad);
    std::strcpy(ad.szFont, "10.Courier");
    SaveSettings(&ad);
    // An empty font means no choice to save, not a wish to erase the old one. The changed xLeft
    // shows that the second save did reach the file.
    ad.szFont[0] = '\0';
    ad.xLeft = 99;
    SaveSettings(&ad);

    APPDATA back{};
    Defaults(back);
    LoadProfileSettings(&back);
    EXPECT_STREQ(back.szFont, "10.Courier");
    EXPECT_EQ(back.xLeft, 99);
}

TEST_F(Profile, MissingKeysKeepTheDefaults) {
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    LONG l = 1234;
    PrfWriteProfileData(hini, "Tamrix", "yTop", &l, 4);
    // The same key in another section must not be taken for ours, so xLeft has to stay at its
    // default below.
    PrfWriteProfileData(hini, "Other", "xLeft", &l, 4);
    ASSERT_TRUE(PrfCloseProfile(hini));

    APPDATA ad{};
    Defaults(ad);
    ad.flFlags = 0;
    LoadProfileSettings(&ad);
    EXPECT_EQ(ad.yTop, 1234);
    EXPECT_EQ(ad.xLeft, APPDATA_DEFAULT_LOW);
    EXPECT_EQ(ad.flFlags, 0u); // no "Flags": stays at the caller's 0
    EXPECT_STREQ(ad.szFont, "");
}

// A stored value of any size but 4 leaves its field alone; the other keys still count.
TEST_F(Profile, ValueOfWrongSizeLeavesTheFieldUntouched) {
    const unsigned char ab[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The sizes lie on both sides of 4. The same profile is used again in each pass, and its keys
    // are overwritten with the next size.
    for (ULONG cb : {0u, 1u, 2u, 3u, 5u, 8u}) {
        HINI hini = PrfOpenProfile(1, "Tamrix.INI");
        for (PCSZ key : {"xLeft", "yBottom", "xRight", "Flags"}) {
            PrfWriteProfileData(hini, "Tamrix", key, const_cast<unsigned char*>(ab), cb);
        }
        // Has the right length but the wrong kind: yTop is read as binary data, so a text never
        // fills it.
        PrfWriteProfileString(hini, "Tamrix", "yTop", "1234"); // text of 4 characters
        LONG good = 777;
        PrfWriteProfileData(hini, "Tamrix", "Good", &good, 4);
        ASSERT_TRUE(PrfCloseProfile(hini));

        APPDATA ad{};
        Defaults(ad);
        // Not zero, so that a load which cleared the flags on a bad value would be noticed.
        ad.flFlags = 0x55;
        LoadProfileSettings(&ad);
        EXPECT_EQ(ad.xLeft, APPDATA_DEFAULT_LOW) << cb;
        EXPECT_EQ(ad.yBottom, APPDATA_DEFAULT_LOW) << cb;
        EXPECT_EQ(ad.xRight, APPDATA_DEFAULT_HIGH) << cb;
        EXPECT_EQ(ad.yTop, APPDATA_DEFAULT_HIGH) << cb;
        EXPECT_EQ(ad.flFlags, 0x55u) << cb;
    }
}

TEST_F(Profile, OverlongFontIsCutToTheField) {
    const std::string longFont = "12." + std::string(60, 'F');
    HINI hini = PrfOpenProfile(1, "Tamrix.INI");
    PrfWriteProfileString(hini, "Tamrix", "Font", longFont.c_str());
    ASSERT_TRUE(PrfCloseProfile(hini));

    APPDATA ad{};
    Defaults(ad);
    // Leaves the field without any terminator, so the load has to write one itself. Of the 63
    // characters stored, 35 fit in front of it: "12." and 32 times F.
    std::memset(ad.szFont, 'z', sizeof(ad.szFont));
    ad.dPrincipal = 1.5;
    LoadProfileSettings(&ad);
    EXPECT_EQ(std::string(ad.szFont), longFont.substr(0, 35));
    EXPECT_EQ(ad.dPrincipal, 1.5); // nothing written past the field
}

} // namespace

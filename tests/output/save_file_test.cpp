// How Save puts its bytes on the disk: a complete new file or the old one, never a part, and
// every failure told apart from success.
#include "output/save_schedule.h"

#include "file_helpers.h"
#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using tamrix_test::Entries;
using tamrix_test::Exists;
using tamrix_test::ReadFile;
using tamrix_test::WriteFile;

// Content with bare CRs, CR LF and a NUL-free high byte, as the real file has.
const std::string kNew = std::string("OS/2 Mortgage Calculator v1.10\r\rPrincipal: 1.00\r\n\r\n") +
                         std::string(3000, '-') + "\r\xB0";
const std::string kOld = "the old content\n";

class SaveFile : public tamrix_test::ScratchFolderTest {
  protected:
    SaveFile() : ScratchFolderTest("tamrix-save") {}
};

SAVEOUTCOME Write(const std::string& path, const std::string& bytes = kNew) {
    return WriteFileReplacing(path.c_str(), bytes.data(), bytes.size());
}

TEST_F(SaveFile, NewFileGetsExactlyTheBytesAndTheUsualPermissions) {
    const mode_t old = umask(027);
    const std::string path = dir + "/new.txt";
    EXPECT_EQ(Write(path), SAVE_WRITTEN);
    umask(old);
    EXPECT_EQ(ReadFile(path), kNew);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"new.txt"}); // no temporary left
}

TEST_F(SaveFile, ExistingFileIsReplacedWholeAndKeepsItsPermissions) {
    const std::string path = dir + "/old.txt";
    WriteFile(path, kOld + std::string(10000, 'x')); // longer than the new content
    chmod(path.c_str(), 0604);
    EXPECT_EQ(Write(path), SAVE_WRITTEN);
    EXPECT_EQ(ReadFile(path), kNew);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"old.txt"});
}

TEST_F(SaveFile, RelativeNameIsWrittenInTheCurrentFolder) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const SAVEOUTCOME outcome = Write("plain.txt");
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(outcome, SAVE_WRITTEN);
    EXPECT_EQ(ReadFile(dir + "/plain.txt"), kNew);
}

TEST_F(SaveFile, LinkIsFollowedAndItsTargetReplaced) {
    const std::string target = dir + "/target.txt";
    const std::string link = dir + "/link.txt";
    WriteFile(target, kOld);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(Write(link), SAVE_WRITTEN);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(target), kNew);
}

// A device is written in place, never renamed over: /dev/null stays the device.
TEST_F(SaveFile, DeviceIsWrittenInPlace) {
    EXPECT_EQ(Write("/dev/null"), SAVE_WRITTEN);
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// Names that cannot be created: nothing appears anywhere.
TEST_F(SaveFile, NameThatCannotBeCreatedIsNoOpen) {
    const std::string missing = dir + "/no/such/folder/x.txt";
    EXPECT_EQ(Write(missing), SAVE_NOOPEN);
    EXPECT_FALSE(Exists(dir + "/no"));
    EXPECT_EQ(Write("/proc/tamrix-cannot-be-here.txt"), SAVE_NOOPEN);
    EXPECT_FALSE(Exists("/proc/tamrix-cannot-be-here.txt"));
    EXPECT_EQ(Write("/proc/version"), SAVE_NOOPEN); // a read-only file
    EXPECT_EQ(Write(dir), SAVE_NOOPEN);             // a folder
    EXPECT_EQ(Write(""), SAVE_NOOPEN);
    EXPECT_TRUE(Entries(dir).empty());
}

TEST_F(SaveFile, ReadOnlyFileSystemIsNoOpenAndCreatesNothing) {
    if (!Mount("ro", MS_RDONLY, "size=64k")) {
        GTEST_SKIP() << "this process may not mount a file system: " << std::strerror(errno);
    }
    EXPECT_EQ(Write(dir + "/ro/x.txt"), SAVE_NOOPEN);
    EXPECT_TRUE(Entries(dir + "/ro").empty());
}

// A write that fails (the device is full) is reported; for a device nothing else can be done.
TEST_F(SaveFile, FullDeviceIsNoWrite) {
    EXPECT_EQ(Write("/dev/full"), SAVE_NOWRITE);
}

// The process may write files of 100 bytes at most: the new content cannot be written, the old
// file stays as it was, no temporary file is left and no signal ends the process.
TEST_F(SaveFile, FileSizeLimitKeepsTheOldFile) {
    const std::string path = dir + "/kept.txt";
    WriteFile(path, kOld);
    SAVEOUTCOME outcome;
    {
        tamrix_test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        outcome = Write(path);
    }
    EXPECT_EQ(outcome, SAVE_NOWRITE);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"kept.txt"});
}

// A disk that fills up during the save: the old file survives whole.
TEST_F(SaveFile, FullDiskKeepsTheOldFile) {
    if (!Mount("small", 0, "size=16k")) {
        GTEST_SKIP() << "this process may not mount a file system: " << std::strerror(errno);
    }
    const std::string path = dir + "/small/kept.txt";
    WriteFile(path, kOld);
    const std::string big(64 * 1024, 'y');
    EXPECT_EQ(Write(path, big), SAVE_NOWRITE);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir + "/small"), std::vector<std::string>{"kept.txt"});
    // and there is still room for a save that fits
    EXPECT_EQ(Write(path), SAVE_WRITTEN);
    EXPECT_EQ(ReadFile(path), kNew);
}

} // namespace

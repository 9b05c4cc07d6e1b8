// The file replaced in one rename: what ends up at the name, and what is left when a step
// fails (the old file whole, no temporary beside it).
#include "base/file_replace.h"

#include "support/file_helpers.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tamrix_test::Entries;
using tamrix_test::ReadFile;
using tamrix_test::WriteFile;

mode_t ModeOf(const std::string& path) {
    struct stat st = {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

const std::string kOld = "the old content, longer than the new one: " + std::string(5000, 'o');
const std::string kNew =
    std::string("new\r\ncontent\0with a NUL\xB0", 25) + std::string(70000, 'n');

class FileReplace : public tamrix_test::ScratchFolderTest {
  protected:
    FileReplace() : ScratchFolderTest("tamrix-replace") {}
};

// ---- what a completed write leaves ----------------------------------------------------------

struct WrittenCase {
    const char* name;
    bool fOldFile;        // a file stands at the name before
    REPLACEACCESS access; // through the descriptor, or by a writer that opens the name
    mode_t mode;
    std::string content;
};

void PrintTo(const WrittenCase& c, std::ostream* pos) {
    *pos << c.name;
}

class FileReplaceWritten : public FileReplace, public ::testing::WithParamInterface<WrittenCase> {};

// Writes c.content into file the way its access asks: through the descriptor, or by opening
// the temporary's name as QPdfWriter or QImage::save would.
bool Fill(const ReplacementFile& file, const std::string& content) {
    if (file.Fd() >= 0) {
        return WriteAll(file.Fd(), content.data(), content.size());
    }
    std::ofstream out(file.TempPath(), std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return !out.fail();
}

TEST_P(FileReplaceWritten, NameHoldsExactlyTheNewContentAndNothingElseIsLeft) {
    const WrittenCase& c = GetParam();
    const std::string path = dir + "/target.txt";
    if (c.fOldFile) {
        WriteFile(path, kOld);
        chmod(path.c_str(), 0600);
    }
    ReplacementFile file;
    ASSERT_TRUE(file.Create(path, c.mode, c.access)) << std::strerror(errno);
    if (c.access == REPLACE_BY_NAME) {
        EXPECT_EQ(file.Fd(), -1);
        ASSERT_FALSE(file.TempPath().empty());
        EXPECT_EQ(file.TempPath().rfind(dir + "/.target.txt.", 0), 0u) << file.TempPath();
    }
    ASSERT_TRUE(Fill(file, c.content));
    // Until the commit the name shows the old state, and the temporary is seen only by the
    // name it reports (none while it has none).
    std::vector<std::string> during;
    if (c.fOldFile) {
        during.push_back("target.txt");
    }
    if (!file.TempPath().empty()) {
        during.push_back(file.TempPath().substr(dir.size() + 1));
        std::sort(during.begin(), during.end());
    }
    EXPECT_EQ(Entries(dir), during);
    EXPECT_EQ(ReadFile(path), c.fOldFile ? kOld : "");
    ASSERT_TRUE(file.Commit()) << std::strerror(errno);
    EXPECT_EQ(ReadFile(path), c.content);
    EXPECT_EQ(ModeOf(path) & 07777, c.mode);
    EXPECT_TRUE(S_ISREG(ModeOf(path)));
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileReplaceWritten,
    ::testing::Values(WrittenCase{"NewByFd", false, REPLACE_BY_FD, 0640, kNew},
                      WrittenCase{"NewByName", false, REPLACE_BY_NAME, 0604, kNew},
                      WrittenCase{"ReplacedByFd", true, REPLACE_BY_FD, 0644, kNew},
                      WrittenCase{"ReplacedByName", true, REPLACE_BY_NAME, 0660, kNew},
                      WrittenCase{"ReplacedByNothing", true, REPLACE_BY_FD, 0600, ""}),
    [](const ::testing::TestParamInfo<WrittenCase>& param) {
        return std::string(param.param.name);
    });

TEST_F(FileReplace, BytesAndCallbackFormsWriteAndReplace) {
    const std::string path = dir + "/bytes.bin";
    EXPECT_EQ(ReplaceFileBytes(path, 0644, kNew.data(), kNew.size()), FILEWRITE_DONE);
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(ReplaceFileWith(path, 0644,
                              [](int fd) {
                                  return WriteAll(fd, "a", 1) && WriteAll(fd, "bc", 2) &&
                                         WriteAll(fd, "", 0);
                              }),
              FILEWRITE_DONE);
    EXPECT_EQ(ReadFile(path), "abc");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"bytes.bin"});
}

TEST_F(FileReplace, BareNameIsWrittenInTheCurrentFolder) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const FILEWRITE byFd = ReplaceFileBytes("plain.txt", 0644, kNew.data(), kNew.size());
    ReplacementFile byName;
    const bool fCreated = byName.Create("named.txt", 0644, REPLACE_BY_NAME);
    const std::string strTemp = byName.TempPath();
    const bool fCommitted = fCreated && Fill(byName, "named") && byName.Commit();
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(byFd, FILEWRITE_DONE);
    EXPECT_TRUE(fCommitted);
    EXPECT_EQ(strTemp.rfind(".named.txt.", 0), 0u) << strTemp;
    EXPECT_EQ(ReadFile(dir + "/plain.txt"), kNew);
    EXPECT_EQ(ReadFile(dir + "/named.txt"), "named");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"named.txt", "plain.txt"}));
}

// The writer replaces the name it is given: following a link is the caller's choice.
TEST_F(FileReplace, LinkGivenIsReplacedNotFollowed) {
    const std::string target = dir + "/target.txt";
    const std::string link = dir + "/link.txt";
    WriteFile(target, kOld);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(ReplaceFileBytes(link, 0644, kNew.data(), kNew.size()), FILEWRITE_DONE);
    EXPECT_TRUE(S_ISREG(ModeOf(link)));
    EXPECT_EQ(ReadFile(link), kNew);
    EXPECT_EQ(ReadFile(target), kOld);
}

// ---- failures: the old state stays, no temporary is left -----------------------------------

struct FailCase {
    const char* name;
    // Makes what stands in dir; returns the target's name.
    std::string (*prepare)(const std::string& dir);
    FILEWRITE expected;
    int err;
};

void PrintTo(const FailCase& c, std::ostream* pos) {
    *pos << c.name;
}

class FileReplaceFails : public FileReplace, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FileReplaceFails, OldStateStaysAndNoTemporaryIsLeft) {
    const FailCase& c = GetParam();
    const std::string path = c.prepare(dir);
    const std::vector<std::string> before = Entries(dir);
    const mode_t modeBefore = ModeOf(path);
    errno = 0;
    EXPECT_EQ(ReplaceFileBytes(path, 0644, kNew.data(), kNew.size()), c.expected);
    EXPECT_EQ(errno, c.err) << std::strerror(errno);
    EXPECT_EQ(Entries(dir), before);
    EXPECT_EQ(ModeOf(path), modeBefore);
    if (S_ISREG(modeBefore)) {
        EXPECT_EQ(ReadFile(path), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileReplaceFails,
    ::testing::Values(FailCase{"MissingFolder",
                               [](const std::string& d) { return d + "/no/such/x.txt"; },
                               FILEWRITE_NOOPEN, ENOENT},
                      FailCase{"FolderIsAFile",
                               [](const std::string& d) {
                                   WriteFile(d + "/file", kOld);
                                   return d + "/file/x.txt";
                               },
                               FILEWRITE_NOOPEN, ENOTDIR},
                      FailCase{"NameEndsInSlash", [](const std::string& d) { return d + "/"; },
                               FILEWRITE_NOOPEN, EISDIR},
                      // The temporary is written whole; the rename over a folder then fails, and
                      // the temporary goes again.
                      FailCase{"TargetIsAFolder",
                               [](const std::string& d) {
                                   mkdir((d + "/target").c_str(), 0755);
                                   WriteFile(d + "/target/inside", kOld);
                                   return d + "/target";
                               },
                               FILEWRITE_FAILED, EISDIR}),
    [](const ::testing::TestParamInfo<FailCase>& param) { return std::string(param.param.name); });

// A folder the process may not write into. Root may write anywhere, so it gets a read-only
// file system instead (when it may mount one).
TEST_F(FileReplace, FolderNotWritableIsNoOpenAndChangesNothing) {
    std::string folder = dir + "/locked";
    int errExpected = EACCES;
    if (geteuid() == 0) {
        if (!Mount("locked", MS_RDONLY, "size=64k")) {
            GTEST_SKIP() << "root, and may not mount a file system: " << std::strerror(errno);
        }
        errExpected = EROFS;
    } else {
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        WriteFile(folder + "/target.txt", kOld);
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }
    const std::vector<std::string> before = Entries(folder);
    for (const REPLACEACCESS access : {REPLACE_BY_FD, REPLACE_BY_NAME}) {
        ReplacementFile file;
        errno = 0;
        EXPECT_FALSE(file.Create(folder + "/target.txt", 0644, access));
        EXPECT_EQ(errno, errExpected) << std::strerror(errno);
        EXPECT_EQ(file.Fd(), -1);
        EXPECT_TRUE(file.TempPath().empty());
    }
    EXPECT_EQ(Entries(folder), before);
    chmod(folder.c_str(), 0755);
}

// The write itself fails: its errno is what the caller sees, not one of the clean-up's.
TEST_F(FileReplace, FailedWriteKeepsItsErrnoAndTheOldFile) {
    const std::string path = dir + "/target.txt";
    WriteFile(path, kOld);
    const FILEWRITE result = ReplaceFileWith(path, 0644, [](int fd) {
        WriteAll(fd, "partial", 7);
        errno = EIO;
        return false;
    });
    EXPECT_EQ(result, FILEWRITE_FAILED);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.txt"});
}

// A file size limit fails the write with EFBIG instead of ending the process.
TEST_F(FileReplace, FileSizeLimitIsAFailedWrite) {
    const std::string path = dir + "/target.txt";
    WriteFile(path, kOld);
    FILEWRITE result = FILEWRITE_DONE;
    int err = 0;
    {
        tamrix_test::FileSizeLimit limit(8000);
        ASSERT_TRUE(limit.active());
        result = ReplaceFileBytes(path, 0644, kNew.data(), kNew.size());
        err = errno;
    }
    EXPECT_EQ(result, FILEWRITE_FAILED);
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.txt"});
}

TEST_F(FileReplace, FullDiskKeepsTheOldFile) {
    if (!Mount("small", 0, "size=16k")) {
        GTEST_SKIP() << "this process may not mount a file system: " << std::strerror(errno);
    }
    const std::string path = dir + "/small/target.txt";
    WriteFile(path, "old");
    EXPECT_EQ(ReplaceFileBytes(path, 0644, kNew.data(), kNew.size()), FILEWRITE_FAILED);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Entries(dir + "/small"), std::vector<std::string>{"target.txt"});
}

// Given up, by Discard or by going out of scope, a temporary leaves nothing.
TEST_F(FileReplace, DiscardedTemporaryLeavesTheOldFileAlone) {
    const std::string path = dir + "/target.txt";
    WriteFile(path, kOld);
    for (const REPLACEACCESS access : {REPLACE_BY_FD, REPLACE_BY_NAME}) {
        {
            ReplacementFile file;
            ASSERT_TRUE(file.Create(path, 0644, access));
            ASSERT_TRUE(Fill(file, kNew));
        }
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.txt"});
        ReplacementFile file;
        ASSERT_TRUE(file.Create(path, 0644, access));
        ASSERT_TRUE(Fill(file, kNew));
        file.Discard();
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.txt"});
        EXPECT_EQ(ReadFile(path), kOld);
        // Empty again, it takes another replacement.
        ASSERT_TRUE(file.Create(path, 0644, access));
        EXPECT_FALSE(file.Create(path, 0644, access));
        EXPECT_EQ(errno, EBUSY);
        ASSERT_TRUE(Fill(file, "again"));
        EXPECT_TRUE(file.Commit());
        EXPECT_EQ(ReadFile(path), "again");
        WriteFile(path, kOld);
    }
}

// With the signal clean-up on, a process ended by SIGTERM while a named temporary exists
// removes it first, and still ends by the signal.
TEST_F(FileReplace, SignalRemovesTheNamedTemporary) {
    const std::string path = dir + "/target.txt";
    WriteFile(path, kOld);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        RemoveReplacementsOnSignals();
        ReplacementFile file;
        if (!file.Create(path, 0644, REPLACE_BY_NAME) || access(file.TempPath().c_str(), F_OK)) {
            _exit(3);
        }
        raise(SIGTERM);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.txt"});
    EXPECT_EQ(ReadFile(path), kOld);
}

// ---- written in place -----------------------------------------------------------------------

TEST_F(FileReplace, InPlaceWritesDevicesAndTellsOpenFromWrite) {
    auto write = [](int fd) { return WriteAll(fd, kNew.data(), kNew.size()); };
    EXPECT_EQ(WriteFileInPlace("/dev/null", 0, write), FILEWRITE_DONE);
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    EXPECT_EQ(WriteFileInPlace("/dev/full", 0, write), FILEWRITE_FAILED);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(WriteFileInPlace((dir + "/missing").c_str(), 0, write), FILEWRITE_NOOPEN);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(Entries(dir).empty());
    EXPECT_EQ(WriteFileInPlace((dir + "/made").c_str(), O_CREAT | O_TRUNC, write), FILEWRITE_DONE);
    EXPECT_EQ(ReadFile(dir + "/made"), kNew);
}

// A pipe takes a large write in parts: every byte arrives, in order.
TEST_F(FileReplace, WriteAllResumesAfterPartialWrites) {
    int afd[2];
    ASSERT_EQ(pipe(afd), 0);
    const std::string big(1 << 20, 'x');
    std::string received;
    std::thread reader([&] {
        char ach[4096];
        ssize_t cb = 0;
        while ((cb = read(afd[0], ach, sizeof ach)) > 0) {
            received.append(ach, static_cast<std::size_t>(cb));
        }
    });
    const std::string whole = kNew + big;
    EXPECT_TRUE(WriteAll(afd[1], whole.data(), whole.size()));
    close(afd[1]);
    reader.join();
    close(afd[0]);
    EXPECT_EQ(received, whole);
    EXPECT_FALSE(WriteAll(afd[1], "x", 1));
    EXPECT_EQ(errno, EBADF);
}

TEST_F(FileReplace, NewFileModeIsTheUsualLessTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
        const mode_t old = umask(mask);
        const mode_t mode = NewFileMode();
        const mode_t still = umask(old);
        EXPECT_EQ(mode, 0666 & ~mask);
        EXPECT_EQ(still, mask); // asking does not change it
    }
}

} // namespace

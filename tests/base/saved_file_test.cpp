// A file the user names in the window, written as Save writes it: through a link to the file
// it ends at, keeping that file's mode; in place where there is nothing to replace; refused
// where the user may not write. Each case both through the descriptor and by a writer that
// opens the name itself (as QPdfWriter and QImage::save do).
#include "base/saved_file.h"

#include "support/file_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using tamrix_test::Entries;
using tamrix_test::ReadFile;
using tamrix_test::WriteFile;

// The two texts differ from the first line on, so an exact comparison tells whether a name holds
// the old state, the new one or a mixture.
const std::string kOld = "the old content\n";
const std::string kNew = "the new content, longer than the old one\n";

// Uses lstat, so a link is reported as a link and not as the file it ends at. A missing name gives
// 0, which matches none of the S_IS tests.
mode_t LinkModeOf(const std::string& path) {
    struct stat st = {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Uses stat, so links are followed and the mode is that of the file at the end. 0 when nothing is
// there, as with a dangling link.
mode_t ModeOf(const std::string& path) {
    struct stat st = {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class SavedFileTest : public tamrix_test::ScratchFolderTest {
  protected:
    SavedFileTest() : ScratchFolderTest("tamrix-saved") {}
};

// Writes kNew the way access asks and commits.
bool WriteAndCommit(SavedFile& file, REPLACEACCESS access) {
    // By descriptor the bytes go straight to Fd(), which must be open; by name the stream opens
    // WritePath() itself. A write that fails returns before Commit, so the caller's SavedFile is
    // left uncommitted.
    if (access == REPLACE_BY_FD) {
        if (file.Fd() < 0 || !WriteAll(file.Fd(), kNew.data(), kNew.size())) {
            return false;
        }
    } else {
        std::ofstream out(file.WritePath(), std::ios::binary | std::ios::trunc);
        out << kNew;
        // The stream buffers, so a write error may show only when close flushes it. Closing before
        // the test of fail() also puts every byte in the file before Commit.
        out.close();
        if (out.fail()) {
            return false;
        }
    }
    return file.Commit();
}

// One name to save to and what must stand afterwards. prepare and check run once for each kind of
// access, so prepare has to work from an empty folder each time; check runs after a refusal too.
struct SAVEDCASE {
    const char* pszName;
    std::function<std::string(const std::string& dir)> prepare; // the name to write
    int errRefused;                                             // 0: written
    std::function<void(const std::string& dir)> check;          // what is left
};

void PrintTo(const SAVEDCASE& c, std::ostream* pos) {
    *pos << c.pszName;
}

const SAVEDCASE kCases[] = {
    {"LinkIsFollowedAndTheFileKeepsItsMode",
     [](const std::string& dir) {
         mkdir((dir + "/synced").c_str(), 0755);
         WriteFile(dir + "/synced/loan.txt", kOld);
         // Set by chmod, so the umask has no part in it. With a umask of 022 a new file would get
         // 0644, so finding 0640 afterwards shows that the mode was carried over.
         chmod((dir + "/synced/loan.txt").c_str(), 0640);
         // The link's text is relative and resolves against the folder holding the link, not the
         // process's current folder.
         EXPECT_EQ(symlink("synced/loan.txt", (dir + "/loan.txt").c_str()), 0);
         return dir + "/loan.txt";
     },
     0,
     [](const std::string& dir) {
         EXPECT_TRUE(S_ISLNK(LinkModeOf(dir + "/loan.txt")));
         EXPECT_EQ(ReadFile(dir + "/synced/loan.txt"), kNew);
         EXPECT_EQ(ModeOf(dir + "/synced/loan.txt") & 07777, 0640u);
         // The linked file's own folder is listed, so a temporary left beside that file would show
         // here.
         EXPECT_EQ(Entries(dir + "/synced"), std::vector<std::string>{"loan.txt"});
     }},
    {"NewNameGetsTheUsualMode", [](const std::string& dir) { return dir + "/new.txt"; }, 0,
     [](const std::string& dir) {
         EXPECT_EQ(ReadFile(dir + "/new.txt"), kNew);
         // The expected mode is asked for at run time, so the case holds under whatever umask the
         // tests run with.
         EXPECT_EQ(ModeOf(dir + "/new.txt") & 07777, NewFileMode());
         EXPECT_EQ(Entries(dir), std::vector<std::string>{"new.txt"});
     }},
    {"LinkToAFileNotThereYetCreatesIt",
     [](const std::string& dir) {
         mkdir((dir + "/synced").c_str(), 0755);
         // Only the folder exists, so the link dangles: stat on it fails, yet the save has to end
         // at the name it points to.
         EXPECT_EQ(symlink("synced/loan.txt", (dir + "/loan.txt").c_str()), 0);
         return dir + "/loan.txt";
     },
     0,
     [](const std::string& dir) {
         EXPECT_TRUE(S_ISLNK(LinkModeOf(dir + "/loan.txt")));
         EXPECT_EQ(ReadFile(dir + "/synced/loan.txt"), kNew);
     }},
    {"DeviceIsWrittenInPlace", [](const std::string&) { return std::string("/dev/null"); }, 0,
     [](const std::string&) { EXPECT_TRUE(S_ISCHR(LinkModeOf("/dev/null"))); }},
    {"FolderIsRefused",
     [](const std::string& dir) {
         mkdir((dir + "/folder").c_str(), 0755);
         return dir + "/folder";
     },
     EISDIR,
     [](const std::string& dir) {
         EXPECT_TRUE(S_ISDIR(LinkModeOf(dir + "/folder")));
         EXPECT_EQ(Entries(dir), std::vector<std::string>{"folder"});
     }},
    {"EmptyNameIsRefused", [](const std::string&) { return std::string(); }, ENOENT,
     [](const std::string& dir) { EXPECT_TRUE(Entries(dir).empty()); }},
};

class SavedFileCases : public SavedFileTest, public ::testing::WithParamInterface<SAVEDCASE> {};

TEST_P(SavedFileCases, WrittenOrRefusedAsSaveDoes) {
    const SAVEDCASE& c = GetParam();
    for (const REPLACEACCESS access : {REPLACE_BY_FD, REPLACE_BY_NAME}) {
        SCOPED_TRACE(access == REPLACE_BY_FD ? "by descriptor" : "by name");
        const std::string strPath = c.prepare(dir);
        SavedFile file;
        // Cleared so that a value left by prepare cannot pass for the refusal's own error.
        errno = 0;
        const bool fCreated = file.Create(strPath.c_str(), access);
        if (c.errRefused != 0) {
            EXPECT_FALSE(fCreated);
            EXPECT_EQ(errno, c.errRefused) << std::strerror(errno);
        } else {
            ASSERT_TRUE(fCreated) << std::strerror(errno);
            EXPECT_TRUE(WriteAndCommit(file, access)) << std::strerror(errno);
        }
        c.check(dir);
        // Empties the folder for the second access; otherwise mkdir and symlink in prepare would
        // meet the names of the first. The globs stand outside the quotes so the shell expands
        // them, and the second takes dot names, such as a leftover temporary, without matching "."
        // or "..".
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'/* '" + dir + "'/.[!.]*").c_str()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SavedFileCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SAVEDCASE>& param) {
                             // Becomes part of the test's name, so each pszName must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(param.param.pszName);
                         });

// A file the user may not write, in a folder the user may write: refused with EACCES, though
// a rename would replace it; nothing changes.
TEST_F(SavedFileTest, FileTheUserMayNotWriteIsRefused) {
    // Lets users other than the owner pass through the scratch folder to the path below it.
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    const std::string strFolder = dir + "/mine";
    ASSERT_EQ(mkdir(strFolder.c_str(), 0755), 0);
    const std::string strFile = strFolder + "/loan.txt";
    WriteFile(strFile, kOld);
    for (const REPLACEACCESS access : {REPLACE_BY_FD, REPLACE_BY_NAME}) {
        bool fCreated = true;
        int err = 0;
        {
            const tamrix_test::UnwritableFile unwritable(strFolder, strFile);
            ASSERT_TRUE(unwritable.active());
            SavedFile file;
            fCreated = file.Create(strFile.c_str(), access);
            // Copied at once, since the destructors at the end of the block may change errno. The
            // checks wait until the block has ended and the file's unwritable state with it.
            err = errno;
        }
        EXPECT_FALSE(fCreated);
        EXPECT_EQ(err, EACCES) << std::strerror(err);
        EXPECT_EQ(ReadFile(strFile), kOld);
        EXPECT_EQ(Entries(strFolder), std::vector<std::string>{"loan.txt"});
    }
}

// A file written by name is replaced only at the commit; given up, the old file stays and no
// temporary is left.
TEST_F(SavedFileTest, DiscardedWriteLeavesTheOldFile) {
    const std::string strFile = dir + "/loan.txt";
    WriteFile(strFile, kOld);
    for (const REPLACEACCESS access : {REPLACE_BY_FD, REPLACE_BY_NAME}) {
        {
            SavedFile file;
            ASSERT_TRUE(file.Create(strFile.c_str(), access)) << std::strerror(errno);
            // Discard can keep the old content only if the writes go elsewhere first; written in
            // place, the file would already have lost it.
            EXPECT_FALSE(file.InPlace());
            if (access == REPLACE_BY_NAME) {
                WriteFile(file.WritePath(), kNew);
            } else {
                ASSERT_TRUE(WriteAll(file.Fd(), kNew.data(), kNew.size()));
            }
            // The block ends right after this, so the checks below also cover the destructor
            // running on an object already discarded.
            file.Discard();
        }
        EXPECT_EQ(ReadFile(strFile), kOld);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"loan.txt"});
    }
}

} // namespace

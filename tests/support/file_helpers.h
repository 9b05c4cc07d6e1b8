// Small file helpers for the tests that check what a write left on the disk: whole files read
// and written, a folder's names, and a scratch folder (with its own small file systems where
// the process may mount them) that goes again after the test.
#ifndef TAMRIX_TEST_FILE_HELPERS_H
#define TAMRIX_TEST_FILE_HELPERS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tamrix_test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Whether anything stands at path, a dangling link included.
inline bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") {
                names.push_back(n);
            }
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fixture with a fresh folder under /tmp, removed with all in it (mounts first) afterwards.
class ScratchFolderTest : public ::testing::Test {
  protected:
    explicit ScratchFolderTest(const char* pszPrefix) : prefix_(pszPrefix) {}

    void SetUp() override {
        std::string tmpl = "/tmp/" + prefix_ + "-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        for (const std::string& mnt : mounts_) {
            umount2(mnt.c_str(), MNT_DETACH);
        }
        chmod(dir.c_str(), 0700);
        const std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // A small tmpfs of our own at dir/name, or false where this process may not mount.
    bool Mount(const std::string& name, unsigned long flags, const char* options) {
        const std::string path = dir + "/" + name;
        mkdir(path.c_str(), 0755);
        if (mount("tamrix-test", path.c_str(), "tmpfs", flags, options) != 0) {
            return false;
        }
        mounts_.push_back(path);
        return true;
    }

    std::string dir;

  private:
    std::string prefix_;
    std::vector<std::string> mounts_;
};

// While alive, file (in folder) is a file the process may not write, though it may write the
// folder, so that replacing the file by a rename would work: for an ordinary user the file is
// made read-only (0444); root may write any file, so the process then acts as "nobody"
// (effective ids 65534) and the folder becomes nobody's, the file staying root's (0644). The
// folder's parents must let nobody through. The process is root again afterwards.
class UnwritableFile {
  public:
    UnwritableFile(const std::string& folder, const std::string& file) {
        if (geteuid() != 0) {
            fActive_ = chmod(file.c_str(), 0444) == 0;
            return;
        }
        if (chown(folder.c_str(), 65534, 65534) != 0 || chmod(file.c_str(), 0644) != 0 ||
            setegid(65534) != 0) {
            return;
        }
        if (seteuid(65534) != 0) {
            if (setegid(0) != 0) {
                std::abort();
            }
            return;
        }
        fAsNobody_ = true;
        fActive_ = true;
    }
    ~UnwritableFile() {
        if (fAsNobody_ && (seteuid(0) != 0 || setegid(0) != 0)) {
            std::abort(); // the rest of the tests must not run as nobody
        }
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool active() const { return fActive_; }

  private:
    bool fActive_ = false;
    bool fAsNobody_ = false;
};

} // namespace tamrix_test

#endif

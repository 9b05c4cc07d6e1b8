// Runs the built tamrix-calc as a process for the tests of its outputs, files and exit codes.
#ifndef TAMRIX_TESTS_TAMRIX_CALC_PROCESS_H
#define TAMRIX_TESTS_TAMRIX_CALC_PROCESS_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RUN {
    int iExit;
    std::string strOut;
    std::string strErr;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TamrixCalcTest : public testing::Test {
  protected:
    void SetUp() override {
        char szTemplate[] = "/tmp/tamrix-calc-test.XXXXXX";
        ASSERT_NE(::mkdtemp(szTemplate), nullptr);
        dir_ = szTemplate;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with args; stdout goes to pszStdout when given. uidAs, when not 0,
    // is the user (and group) the program runs as.
    RUN Run(const std::vector<std::string>& args, const char* pszStdout = nullptr,
            uid_t uidAs = 0) {
        const std::string strBinary = std::string(TAMRIX_BINARY_DIR) + "/tamrix-calc";
        const fs::path pathOut = dir_ / "stdout";
        const fs::path pathErr = dir_ / "stderr";
        std::vector<std::string> argStore{strBinary};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& str : argStore) {
            argv.push_back(str.data());
        }
        argv.push_back(nullptr);

        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fdOut =
                ::open(pszStdout ? pszStdout : pathOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int fdErr = ::open(pathErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fdOut < 0 || fdErr < 0 || ::dup2(fdOut, 1) < 0 || ::dup2(fdErr, 2) < 0) {
                ::_exit(126);
            }
            if (uidAs != 0 && (::setgid(uidAs) != 0 || ::setuid(uidAs) != 0)) {
                ::_exit(125);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        RUN run{-1, "", ""};
        int iStatus = 0;
        if (pid > 0 && ::waitpid(pid, &iStatus, 0) == pid && WIFEXITED(iStatus)) {
            run.iExit = WEXITSTATUS(iStatus);
        }
        run.strOut = pszStdout ? "" : ReadFile(pathOut);
        run.strErr = ReadFile(pathErr);
        fs::remove(pathOut);
        fs::remove(pathErr);
        return run;
    }

    fs::path dir_;
};

} // namespace

#endif

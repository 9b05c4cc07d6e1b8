// FileSizeLimit: while alive, this process may write no file beyond a given size, the way a
// full disk or a quota stops a save part way. Writes past the limit fail with EFBIG; the
// SIGXFSZ that would end the process is ignored meanwhile, so that stray output (a log line
// into a redirected stderr) cannot end the test either.
#ifndef TAMRIX_TEST_FILE_SIZE_LIMIT_H
#define TAMRIX_TEST_FILE_SIZE_LIMIT_H

#include <csignal>
#include <sys/resource.h>

namespace tamrix_test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t cbMax) {
        struct sigaction saIgnore = {};
        saIgnore.sa_handler = SIG_IGN;
        sigemptyset(&saIgnore.sa_mask);
        sigaction(SIGXFSZ, &saIgnore, &saOld_);
        getrlimit(RLIMIT_FSIZE, &rlOld_);
        struct rlimit rl = rlOld_;
        rl.rlim_cur = cbMax;
        fActive_ = setrlimit(RLIMIT_FSIZE, &rl) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &rlOld_);
        sigaction(SIGXFSZ, &saOld_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return fActive_; }

  private:
    struct sigaction saOld_ = {};
    struct rlimit rlOld_ = {};
    bool fActive_ = false;
};

} // namespace tamrix_test

#endif

/*
 * Gives the printing tests their view of the print system: whether a scheduler is there, which
 * jobs a queue holds, where a queue's PDF lands and what the PDF contains. Job state comes from
 * the CUPS library by polling, while file lookup and PDF reading run command line tools through
 * Shell and parse their output. A test typically waits for its job with WaitJob, finds the file
 * and then reads it with ReadPdf, PdfText or PdfPageCount.
 */
#include "print_support.h"

#include "platform/pmwin.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace printtest {

// Goes by the environment variable alone and does not contact the scheduler. *pstrWhy is written
// only when the result is false.
bool CupsRunning(std::string* pstrWhy) {
    const char* psz = getenv("TAMRIX_CUPS");
    if (psz && std::strcmp(psz, "running") == 0) {
        return true;
    }
    *pstrWhy = std::string("no private CUPS scheduler for this run (TAMRIX_CUPS=") +
               (psz ? psz : "unset") +
               "): printing tests need the cupsd that scripts/cups-session.sh starts with the "
               "TamrixPDF and TamrixFile queues (root, packages cups, printer-driver-cups-pdf, "
               "poppler-utils); run them through scripts/test.sh or "
               "scripts/cups-session.sh ctest";
    return false;
}

bool InCi() {
    const char* psz = getenv("CI");
    // An empty CI counts as unset; any other value, even "false", counts as set.
    return psz && *psz;
}

// Returns the command's standard output only. The status is the exit code, or -1 if the command
// could not be started or did not exit normally.
std::string Shell(const std::string& strCommand, int* piStatus) {
    std::string out;
    FILE* pf = popen(strCommand.c_str(), "r");
    if (!pf) {
        if (piStatus) {
            *piStatus = -1;
        }
        return out;
    }
    char buf[4096];
    size_t cb;
    while ((cb = fread(buf, 1, sizeof buf, pf)) > 0) {
        out.append(buf, cb);
    }
    const int status = pclose(pf);
    if (piStatus) {
        *piStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}

std::vector<Job> Jobs(const char* pszQueue) {
    std::vector<Job> jobs;
    cups_job_t* pJobs = nullptr;
    // Asks for the jobs of all users, finished ones included, so that a job can still be found
    // after it has printed. An error gives a negative count, and the list stays empty.
    const int c = cupsGetJobs2(CUPS_HTTP_DEFAULT, &pJobs, pszQueue, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < c; ++i) {
        jobs.push_back(
            {pJobs[i].id, pJobs[i].title ? pJobs[i].title : "", static_cast<int>(pJobs[i].state)});
    }
    cupsFreeJobs(c, pJobs);
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return jobs;
}

int WaitJob(const char* pszQueue, int id) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const Job& job : Jobs(pszQueue)) {
            // The IPP states are ordered: canceled, aborted and completed come last, so this
            // catches every way a job can end. The caller must check which one it was; 0, which is
            // no IPP state, means the time ran out.
            if (job.id == id && job.iState >= IPP_JSTATE_CANCELED) {
                return job.iState;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

bool WaitQueueIdle(const char* pszQueue) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        bool fBusy = false;
        for (const Job& job : Jobs(pszQueue)) {
            // Pending, held and processing jobs lie below stopped and count as busy. A stopped job
            // does not, and a queue without jobs is idle at once.
            fBusy = fBusy || job.iState < IPP_JSTATE_STOPPED;
        }
        if (!fBusy) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string FileQueueOutput() {
    const char* psz = getenv("TAMRIX_FILEQ");
    return std::string(psz ? psz : "/tmp/tamrix-fileq") + "/out.pdf";
}

std::string PdfQueueOutput(int id) {
    const char* psz = getenv("TAMRIX_PDF_OUT");
    const std::string strDir = psz ? psz : "/tmp/tamrix-print";
    // Newest first, so the first line wins if several files carry the number. The leading "-job_"
    // and the end anchor keep id 12 from matching job 112 or 120; the "--" stops grep from taking
    // the pattern for options.
    const std::string strList = Shell("ls -t '" + strDir + "' 2>/dev/null | grep -- '-job_" +
                                      std::to_string(id) + "\\.pdf$'");
    if (strList.empty()) {
        return "";
    }
    return strDir + "/" + strList.substr(0, strList.find('\n'));
}

namespace {

double Attr(const std::string& s, const char* pszName) {
    const std::string key = std::string(pszName) + "=\"";
    const size_t pos = s.find(key);
    // strtod stops at the closing quote: width="595.0" gives 595. A missing attribute gives 0.
    return pos == std::string::npos ? 0.0 : std::strtod(s.c_str() + pos + key.size(), nullptr);
}

std::string Unescape(std::string s) {
    const struct {
        const char* from;
        // &amp; must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
        // first would turn it into "<".
        const char* to;
    } map[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& m : map) {
        size_t pos;
        while ((pos = s.find(m.from)) != std::string::npos) {
            s.replace(pos, std::strlen(m.from), m.to);
        }
    }
    return s;
}

} // namespace

std::vector<Page> ReadPdf(const std::string& strFile) {
    std::vector<Page> pages;
    // The path stands in single quotes for the shell, so it may hold spaces but no single quote.
    // If the tool fails there is no output, and the result has no pages.
    const std::string out = Shell("pdftotext -bbox '" + strFile + "' - 2>/dev/null");
    size_t pos = 0;
    while (pos < out.size()) {
        const size_t lineEnd = out.find('\n', pos);
        const std::string line =
            out.substr(pos, lineEnd == std::string::npos ? std::string::npos : lineEnd - pos);
        pos = lineEnd == std::string::npos ? out.size() : lineEnd + 1;
        if (line.find("<page ") != std::string::npos) {
            Page page;
            page.cx = Attr(line, "width");
            page.cy = Attr(line, "height");
            pages.push_back(page);
        } else if (line.find("<word ") != std::string::npos && !pages.empty()) {
            // A ">" in the word itself arrives escaped, so the first one ends the opening tag:
            // <word ...>Loan</word> yields "Loan".
            const size_t open = line.find('>');
            const size_t close = line.rfind("</word>");
            Word w;
            w.str = Unescape(line.substr(open + 1, close - open - 1));
            w.xMin = Attr(line, "xMin");
            w.yMin = Attr(line, "yMin");
            w.xMax = Attr(line, "xMax");
            w.yMax = Attr(line, "yMax");
            pages.back().words.push_back(w);
        }
    }
    return pages;
}

std::string PdfText(const std::string& strFile) {
    return Shell("pdftotext -layout '" + strFile + "' - 2>/dev/null");
}

int PdfPageCount(const std::string& strFile) {
    int status = 0;
    const std::string out = Shell("pdfinfo '" + strFile + "' 2>/dev/null", &status);
    const size_t pos = out.find("Pages:");
    if (status != 0 || pos == std::string::npos) {
        return -1;
    }
    // 6 is the length of "Pages:"; atoi skips the blanks that follow.
    return std::atoi(out.c_str() + pos + 6);
}

std::string MakeTempDir() {
    // mkdtemp writes the chosen name over the X's in place. The result is empty on failure, and
    // removing the folder is left to the caller.
    std::string tmpl = "/tmp/tamrix-printtest-XXXXXX";
    const char* psz = mkdtemp(tmpl.data());
    return psz ? std::string(psz) : std::string();
}

void InitWindowing() {
    // Initialised once per process, on the first call; later calls only check the stored result,
    // so a failure is reported by each of them.
    static const bool fInit = [] {
        const HAB hab = WinInitialize(0);
        return hab != NULLHANDLE && WinCreateMsgQueue(hab, 0) != NULLHANDLE;
    }();
    ASSERT_TRUE(fInit);
}

} // namespace printtest

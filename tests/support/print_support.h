// Helpers of the printing tests: the private CUPS of scripts/cups-session.sh, its jobs, and
// what poppler reads from the PDFs the queues produce.
#ifndef TAMRIX_TESTS_PRINT_SUPPORT_H
#define TAMRIX_TESTS_PRINT_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Tests that print need the private cupsd of scripts/cups-session.sh. Without it they skip
// with the reason, except in CI (CI set), where printing must be tested: there they fail.
#define TAMRIX_REQUIRE_CUPS()                                                                      \
    do {                                                                                           \
        std::string strWhy_;                                                                       \
        if (!::printtest::CupsRunning(&strWhy_)) {                                                 \
            if (::printtest::InCi()) {                                                             \
                FAIL() << strWhy_;                                                                 \
            }                                                                                      \
            GTEST_SKIP() << strWhy_;                                                               \
        }                                                                                          \
    } while (0)

namespace printtest {

inline constexpr const char* kPdfQueue = "TamrixPDF";   // cups-pdf driver chain
inline constexpr const char* kFileQueue = "TamrixFile"; // file: device, Qt's own PDF
inline constexpr int kJobCompleted = 9;                 // IPP job state "completed"

bool CupsRunning(std::string* pstrWhy);
bool InCi();

// Runs a shell command; its standard output, and its exit status in *piStatus.
std::string Shell(const std::string& strCommand, int* piStatus = nullptr);

// One job of a queue as the scheduler lists it.
struct Job {
    int id = 0;
    std::string strTitle;
    int iState = 0; // IPP job state: 9 completed, 8 aborted, 7 canceled
};

// Every job of the queue, finished ones included, oldest first.
std::vector<Job> Jobs(const char* pszQueue);

// Waits (at most 60 s) until job id has finished; returns its final state (0 on time-out).
int WaitJob(const char* pszQueue, int id);

// Waits (at most 60 s) until the queue has no job waiting or printing.
bool WaitQueueIdle(const char* pszQueue);

// The file the file: queue writes each job to (overwritten by the next job).
std::string FileQueueOutput();

// The newest PDF the cups-pdf queue wrote for job id, or "" when there is none.
std::string PdfQueueOutput(int id);

// A word of a PDF page with its box in points (y from the top), as pdftotext -bbox reads it.
struct Word {
    std::string str;
    double xMin, yMin, xMax, yMax;
};
struct Page {
    double cx = 0, cy = 0; // points
    std::vector<Word> words;
};
std::vector<Page> ReadPdf(const std::string& strFile);

// The page's text as pdftotext -layout reads it, pages separated by form feeds.
std::string PdfText(const std::string& strFile);

// pdfinfo's page count, -1 when poppler cannot read the file.
int PdfPageCount(const std::string& strFile);

// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir();

// Ensures the windowing system and the calling thread's message queue exist (once).
void InitWindowing();

} // namespace printtest

#endif

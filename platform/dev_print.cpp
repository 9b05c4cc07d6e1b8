/* dev_print.cpp: queued device contexts and their print jobs.
 *
 * Qt cannot cancel a job (QPrinter::abort still submits what was drawn) and spools the whole
 * document anyway, so a context renders its job into a private PDF file and hands that file to
 * the queue with libcups at DEVESC_ENDDOC; DEVESC_ABORTDOC only deletes the file. The queue is
 * looked up by exact name first: Qt would silently print an unknown name on the default queue.
 *
 * Pages follow the escapes, not Qt's writer: the writer begins a page as soon as painting
 * starts and at every newPage(), so a page is begun only when something is drawn on it, and a
 * job on which nothing was drawn becomes a PDF without pages. A NEWFRAME on a page with
 * nothing on it still gives a blank page, as a printer ejects an empty sheet.
 *
 * A file context (OD_DIRECT) draws the same way but keeps the PDF, written as Save writes a file
 * (base/saved_file.h): its temporary file lies beside the file named (a link's target), and
 * ENDDOC syncs it and renames it over that name, so the name shows nothing or the whole
 * document, never a part, and an aborted or failed job leaves nothing there.
 */
#include "platform/dev_internal.h"

#include "base/saved_file.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

struct DEV_DC {
    DEVQUEUE queue;
    std::string strTarget; /* a file context's file; empty for a queue */
    std::vector<DEVFORM> forms;
    QPageSize pageSize;
    double dPageHeightTwips = 0;
    QBuffer bufMetrics; /* never written: the metrics writer needs a device */
    std::unique_ptr<QPdfWriter> pMetrics;
    HPS hps = 0;

    /* The job, from STARTDOC to ENDDOC or ABORTDOC. */
    bool fInDoc = false;
    std::string strDocName;
    std::string strFile;   /* the PDF being written */
    SavedFile replacement; /* a file context's: strFile, until it becomes strTarget */
    std::unique_ptr<QPdfWriter> pWriter;
    std::unique_ptr<QPainter> pPainter;
    bool fFailed = false;    /* the job's file could not be written */
    int cFramesEnded = 0;    /* NEWFRAMEs so far */
    int cWriterPages = 0;    /* pages the writer has begun */
    bool fPageDrawn = false; /* something was drawn since the last NEWFRAME */
};

std::mutex& DEV_Mutex() {
    static auto* p = new std::mutex;
    return *p;
}
std::set<DEV_DC*>& DEV_Live() {
    static auto* p = new std::set<DEV_DC*>;
    return *p;
}

DEV_DC* DEV_FromHandle(HDC hdc) {
    auto* p = reinterpret_cast<DEV_DC*>(hdc);
    std::lock_guard<std::mutex> lk(DEV_Mutex());
    return DEV_Live().count(p) ? p : nullptr;
}

void DEV_SetUpWriter(QPdfWriter& writer, const QPageSize& pageSize) {
    writer.setResolution(DEV_UNITS_PER_INCH);
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

/* A PDF without pages: what a job on which nothing was drawn submits. */
bool DEV_WriteEmptyPdf(const std::string& strFile, const std::string& strTitle) {
    FILE* pf = fopen(strFile.c_str(), "wb");
    if (!pf) {
        return false;
    }
    std::string strSafe;
    for (char c : strTitle) {
        if (c == '(' || c == ')' || c == '\\') {
            strSafe += '\\';
        }
        strSafe += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    }
    const std::string objs[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [] /Count 0 >>",
        "<< /Title (" + strSafe + ") /Producer (Tamrix) >>",
    };
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < 3; ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 4\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char sz[24];
        snprintf(sz, sizeof sz, "%010zu 00000 n \n", off);
        out += sz;
    }
    out += "trailer\n<< /Size 4 /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    const bool fOk = fwrite(out.data(), 1, out.size(), pf) == out.size();
    return fclose(pf) == 0 && fOk;
}

/* Ends the job's drawing and closes its file; FALSE when the file is not a complete PDF. */
bool DEV_FinishFile(DEV_DC* pdc, int cPages) {
    bool fOk = !pdc->fFailed;
    if (fOk && cPages > 0) {
        if (!pdc->pPainter) {
            fOk = DevPagePainter(reinterpret_cast<HDC>(pdc)) != nullptr; /* blank pages only */
        }
        while (fOk && pdc->cWriterPages < cPages) {
            fOk = pdc->pWriter->newPage();
            ++pdc->cWriterPages;
        }
    }
    if (pdc->pPainter) {
        fOk = pdc->pPainter->end() && fOk;
    }
    pdc->pPainter.reset();
    pdc->pWriter.reset();
    if (fOk && cPages == 0) {
        fOk = DEV_WriteEmptyPdf(pdc->strFile, pdc->strDocName);
    }
    return fOk;
}

void DEV_EndJob(DEV_DC* pdc) {
    pdc->pPainter.reset();
    pdc->pWriter.reset();
    if (!pdc->strTarget.empty()) {
        pdc->replacement.Discard(); /* nothing once it has replaced the target */
    } else if (!pdc->strFile.empty()) {
        unlink(pdc->strFile.c_str());
    }
    pdc->strFile.clear();
    pdc->fInDoc = false;
}

LONG DEV_StartDoc(DEV_DC* pdc, LONG lInCount, PBYTE pbInData) {
    if (pdc->fInDoc) {
        return DEVESC_ERROR;
    }
    pdc->strDocName.clear();
    if (pbInData && lInCount > 0) {
        const char* pch = reinterpret_cast<const char*>(pbInData);
        pdc->strDocName.assign(pch, strnlen(pch, static_cast<size_t>(lInCount)));
    }
    if (!pdc->strTarget.empty()) {
        /* As Save writes a file: a link followed, the old file's mode and owner kept. */
        if (!pdc->replacement.Create(pdc->strTarget.c_str(), REPLACE_BY_NAME)) {
            return DEVESC_ERROR;
        }
        pdc->strFile = pdc->replacement.WritePath();
    } else {
        std::string strTemplate = QDir::tempPath().toStdString() + "/tamrix-job-XXXXXX.pdf";
        const int fd = mkstemps(strTemplate.data(), 4);
        if (fd < 0) {
            return DEVESC_ERROR;
        }
        close(fd);
        pdc->strFile = strTemplate;
    }
    pdc->pWriter = std::make_unique<QPdfWriter>(QString::fromStdString(pdc->strFile));
    DEV_SetUpWriter(*pdc->pWriter, pdc->pageSize);
    pdc->pWriter->setTitle(QString::fromUtf8(pdc->strDocName.c_str()));
    pdc->pWriter->setCreator(QStringLiteral("Tamrix"));
    pdc->fInDoc = true;
    pdc->fFailed = false;
    pdc->cFramesEnded = 0;
    pdc->cWriterPages = 0;
    pdc->fPageDrawn = false;
    return DEV_OK;
}

LONG DEV_EndDoc(DEV_DC* pdc, PLONG plOutCount, PBYTE pbOutData) {
    if (!pdc->fInDoc) {
        return DEVESC_ERROR;
    }
    const int cPages = pdc->cFramesEnded + (pdc->fPageDrawn ? 1 : 0);
    if (!pdc->strTarget.empty()) {
        const bool fOk = DEV_FinishFile(pdc, cPages) && pdc->replacement.Commit();
        DEV_EndJob(pdc);
        return fOk ? DEV_OK : DEVESC_ERROR;
    }
    int idJob = 0;
    if (DEV_FinishFile(pdc, cPages)) {
        // cupsPrintFile2 uploads the file before it returns; the file can go right after.
        idJob = cupsPrintFile2(CUPS_HTTP_DEFAULT, pdc->queue.strName.c_str(), pdc->strFile.c_str(),
                               pdc->strDocName.c_str(), 0, nullptr);
    }
    DEV_EndJob(pdc);
    if (idJob <= 0) {
        return DEVESC_ERROR;
    }
    if (plOutCount && pbOutData && *plOutCount >= static_cast<LONG>(sizeof(LONG))) {
        const LONG lJob = idJob;
        memcpy(pbOutData, &lJob, sizeof lJob);
        *plOutCount = sizeof lJob;
    }
    return DEV_OK;
}

} // namespace

bool DevIsValidDC(HDC hdc) {
    return DEV_FromHandle(hdc) != nullptr;
}

QPaintDevice* DevMetricsDevice(HDC hdc) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    return pdc ? pdc->pMetrics.get() : nullptr;
}

QPainter* DevPagePainter(HDC hdc) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    if (!pdc || !pdc->fInDoc || pdc->fFailed) {
        return nullptr;
    }
    if (!pdc->pPainter) {
        auto pPainter = std::make_unique<QPainter>();
        if (!pPainter->begin(pdc->pWriter.get())) {
            pdc->fFailed = true;
            return nullptr;
        }
        pdc->pPainter = std::move(pPainter);
        pdc->cWriterPages = 1;
    }
    while (pdc->cWriterPages <= pdc->cFramesEnded) {
        if (!pdc->pWriter->newPage()) {
            pdc->fFailed = true;
            return nullptr;
        }
        ++pdc->cWriterPages;
    }
    pdc->fPageDrawn = true;
    return pdc->pPainter.get();
}

double DevPageHeightTwips(HDC hdc) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    return pdc ? pdc->dPageHeightTwips : 0.0;
}

bool DevSetAssociatedPS(HDC hdc, HPS hps) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    if (!pdc || (hps != 0 && pdc->hps != 0 && pdc->hps != hps)) {
        return false;
    }
    pdc->hps = hps;
    return true;
}

HDC DevOpenDC(HAB, LONG lType, PCSZ, LONG lCount, PDEVOPENDATA pdopData, HDC) {
    if ((lType != OD_QUEUED && lType != OD_DIRECT) || lCount < 1 || !pdopData || !pdopData[0] ||
        !*pdopData[0]) {
        return NULLHANDLE;
    }
    auto pdc = std::make_unique<DEV_DC>();
    if (lType == OD_DIRECT) {
        /* A file context takes an absolute name only: a queue's name given by mistake must not
         * become a file in whatever folder the program runs in. */
        if (pdopData[0][0] != '/') {
            return NULLHANDLE;
        }
        pdc->strTarget = pdopData[0];
        pdc->forms.push_back(DevLocalePaperForm());
    } else {
        std::vector<DEVQUEUE> queues;
        DevListQueues(queues);
        const DEVQUEUE* pQueue = nullptr;
        for (const DEVQUEUE& q : queues) {
            if (q.strName == pdopData[0]) {
                pQueue = &q;
                break;
            }
        }
        if (!pQueue) {
            return NULLHANDLE;
        }
        pdc->queue = *pQueue;
        pdc->forms = DevQueryForms(pdc->queue);
    }
    pdc->pageSize = QPageSize(QPageSize::A4);
    for (const DEVFORM& form : pdc->forms) {
        if (form.hci.flAttributes & HCAPS_CURRENT) {
            // The PDF's page is whole points; the origin then falls exactly on its corner.
            const QSize sizePoints(static_cast<int>(std::lround(form.cxHmm * 72.0 / 2540.0)),
                                   static_cast<int>(std::lround(form.cyHmm * 72.0 / 2540.0)));
            pdc->pageSize = QPageSize(sizePoints, QString::fromLatin1(form.hci.szFormname),
                                      QPageSize::FuzzyMatch);
            break;
        }
    }
    pdc->dPageHeightTwips = pdc->pageSize.sizePoints().height() * 20.0;
    pdc->pMetrics = std::make_unique<QPdfWriter>(&pdc->bufMetrics);
    DEV_SetUpWriter(*pdc->pMetrics, pdc->pageSize);
    DEV_DC* p = pdc.release();
    {
        std::lock_guard<std::mutex> lk(DEV_Mutex());
        DEV_Live().insert(p);
    }
    return reinterpret_cast<HDC>(p);
}

LHANDLE DevCloseDC(HDC hdc) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    if (!pdc) {
        return DEV_ERROR;
    }
    {
        std::lock_guard<std::mutex> lk(DEV_Mutex());
        DEV_Live().erase(pdc);
    }
    if (pdc->fInDoc) {
        DEV_EndJob(pdc); /* an unfinished job is aborted: nothing reaches the queue */
    }
    delete pdc;
    return DEV_OK;
}

LONG DevQueryHardcopyCaps(HDC hdc, LONG lStartForm, LONG lForms, PHCINFO phci) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    if (!pdc || lStartForm < 0 || lForms < 0) {
        return DQHC_ERROR;
    }
    const LONG cForms = static_cast<LONG>(pdc->forms.size());
    if (lForms == 0) {
        return cForms;
    }
    if (!phci) {
        return DQHC_ERROR;
    }
    LONG cCopied = 0;
    for (LONG i = lStartForm; i < cForms && cCopied < lForms; ++i) {
        phci[cCopied++] = pdc->forms[static_cast<size_t>(i)].hci;
    }
    return cCopied;
}

BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, PLONG alArray) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    if (!pdc || lStart < 0 || lCount < 0 || (lCount > 0 && !alArray)) {
        return FALSE;
    }
    const QSize sizePoints = pdc->pageSize.sizePoints();
    for (LONG i = 0; i < lCount; ++i) {
        LONG lValue = 0;
        switch (lStart + i) {
        case CAPS_WIDTH:
            lValue = sizePoints.width() * 20;
            break;
        case CAPS_HEIGHT:
            lValue = sizePoints.height() * 20;
            break;
        case CAPS_HORIZONTAL_RESOLUTION:
        case CAPS_VERTICAL_RESOLUTION:
            lValue = static_cast<LONG>(std::lround(DEV_UNITS_PER_INCH / 0.0254));
            break;
        default:
            break;
        }
        alArray[i] = lValue;
    }
    return TRUE;
}

LONG DevEscape(HDC hdc, LONG lCode, LONG lInCount, PBYTE pbInData, PLONG plOutCount,
               PBYTE pbOutData) {
    DEV_DC* pdc = DEV_FromHandle(hdc);
    if (!pdc) {
        return DEVESC_ERROR;
    }
    switch (lCode) {
    case DEVESC_STARTDOC:
        return DEV_StartDoc(pdc, lInCount, pbInData);
    case DEVESC_NEWFRAME:
        if (!pdc->fInDoc) {
            return DEVESC_ERROR;
        }
        ++pdc->cFramesEnded;
        pdc->fPageDrawn = false;
        return DEV_OK;
    case DEVESC_ENDDOC:
        return DEV_EndDoc(pdc, plOutCount, pbOutData);
    case DEVESC_ABORTDOC:
        if (!pdc->fInDoc) {
            return DEVESC_ERROR;
        }
        DEV_EndJob(pdc);
        return DEV_OK;
    default:
        return DEVESC_NOTIMPLEMENTED;
    }
}

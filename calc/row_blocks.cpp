/* row_blocks.cpp: the block loop the schedule's writers share (see row_blocks.h). */
#include "calc/row_blocks.h"

#include <memory>
#include <new>

bool StreamRowBlocks(const FileSink& sink, const ScheduleRowSource& source, std::size_t cBlockRows,
                     std::size_t cbMaxRow, PFNPUTROWS pfnPut) {
    /* One buffer for every block, left uninitialised (new char[]) and allocated at the first
     * row: pfnPut writes every byte that is handed on. */
    std::unique_ptr<char[]> pchBuf;
    const SCHEDULEROW* aRows = nullptr;
    for (std::size_t cRows; (cRows = source(&aRows, cBlockRows)) != 0;) {
        if (!pchBuf) {
            pchBuf.reset(new char[cBlockRows * cbMaxRow + cbRowSpill]);
        }
        const char* const pchEnd = pfnPut(pchBuf.get(), aRows, cRows);
        if (!sink(pchBuf.get(), static_cast<std::size_t>(pchEnd - pchBuf.get()))) {
            return false;
        }
    }
    return true;
}

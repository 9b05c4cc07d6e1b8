/* row_blocks.h: what the schedule's writers (the saved file, CSV, JSON) share to turn rows
 * into bytes fast: the length of a row field, and the loop that writes rows a block at a time
 * into one small buffer and hands each block on. Internal to calc/. */
#ifndef TAMRIX_ROW_BLOCKS_H
#define TAMRIX_ROW_BLOCKS_H

#include "calc/build_schedule.h"
#include "calc/schedule_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

/* How far past the end of the last row a block writer may write: the writers move whole
 * 32-byte fields and let the next row overwrite what lies beyond a text. */
constexpr std::size_t cbRowSpill = 64;

/* Length of the text in a row field; a field without a terminator counts as full. Reads the
 * field eight bytes at a time and finds the first zero byte with the usual word trick: in
 * (v - 0x01..01) & ~v & 0x80..80 the lowest flagged byte is the first zero byte (bytes above
 * it may be flagged falsely, never bytes below it). */
template <std::size_t cb> std::size_t FieldLength(const char (&sz)[cb]) {
    static_assert(std::endian::native == std::endian::little, "byte order of the word trick");
    constexpr uint64_t ullOnes = 0x0101010101010101ull;
    constexpr uint64_t ullHighs = 0x8080808080808080ull;
    std::size_t ib = 0;
    for (; ib + 8 <= cb; ib += 8) {
        uint64_t ull;
        std::memcpy(&ull, sz + ib, 8);
        const uint64_t ullZero = (ull - ullOnes) & ~ull & ullHighs;
        if (ullZero != 0) {
            return ib + static_cast<std::size_t>(std::countr_zero(ullZero)) / 8;
        }
    }
    while (ib < cb - 1 && sz[ib] != '\0') {
        ++ib;
    }
    return std::min(ib, cb - 1);
}

/* Writes the bytes of cRows rows at pch and returns the end of the last one. May write up to
 * cbRowSpill bytes beyond it. */
using PFNPUTROWS = char* (*)(char* pch, const SCHEDULEROW* aRows, std::size_t cRows);

/* Takes the rows of source cBlockRows at a time, has pfnPut write each block into one buffer
 * of cBlockRows * cbMaxRow + cbRowSpill bytes (cbMaxRow: the most one row can take) and hands
 * the block's bytes to sink. Returns false as soon as sink does, true when every row was
 * handed on. Throws std::bad_alloc, and whatever sink or source throws. */
bool StreamRowBlocks(const FileSink& sink, const ScheduleRowSource& source, std::size_t cBlockRows,
                     std::size_t cbMaxRow, PFNPUTROWS pfnPut);

#endif

// resident_memory.h: how much of this process is in memory, for the benchmarks that report
// what a user's action costs in memory beside its time.
#ifndef TAMRIX_BENCH_RESIDENT_MEMORY_H
#define TAMRIX_BENCH_RESIDENT_MEMORY_H

#include <cstdio>

// Resident pages of this process (/proc/self/statm), 0 when unknown.
inline long ResidentPages() {
    long cPages = 0;
    long cResident = 0;
    if (FILE* pf = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pf, "%ld %ld", &cPages, &cResident) != 2) {
            cResident = 0;
        }
        std::fclose(pf);
    }
    return cResident;
}

#endif

#pragma once

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// adwords-demo's allocator setting, made at the start of its main (see there for why), so that the
// benchmarks' figures are the program's. Keep the two alike.
inline void useProgramMemorySettings()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

#pragma once

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Keeps freed memory for reuse rather than handing it back to the kernel. A listing's reply and the
// document parsed from it are freed as the next request is set up; by default the C library gives large
// freed blocks back at once and takes them again page by page, so that a reply of 100,000 campaigns spent
// more time on page faults than on parsing (taking it in: 45 ms against 159 ms, bench_listing_parse). Blocks
// up to the library's largest mmap threshold (32 MiB on 64-bit) come from the heap, and up to 512 MiB of it
// are kept free before any is trimmed, more than the largest reply taken (64 MiB) and its document (about
// twice its body) take. Affects the whole process, hence here; a refused setting only costs speed.
// The benchmarks make the same call, so that their figures are the program's.
inline void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

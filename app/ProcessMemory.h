#pragma once

#include "Form1.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// After each Connect, the memory that the listing freed goes back to the kernel: the reply's bytes and the
// document parsed from them, the rows it replaced, the network's buffers. The C library keeps such memory in
// its heaps, where after a listing of 50,000 campaigns it came to about three times the reply's bytes; kept
// for the next Connect, it bought no time beyond the noise, and handing it back costs none either
// (bench/README.md). The window tells when each Connect is done. The Connect benchmark makes the same
// call, so that its figures are the program's.
inline void handBackFreedMemoryAfterEachListing(Form1& form)
{
#if defined(__GLIBC__)
    QObject::connect(&form, &Form1::listingDone, &form, [] { malloc_trim(0); });
#else
    (void)form;
#endif
}

#include "ReplyMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepReplyMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to the library's largest mmap threshold (32 MiB on 64-bit) come from the heap and are
    // reused without faults; a parsed document takes about four times its body, so 512 MiB of free heap
    // are kept before any is trimmed. A refused setting only costs speed.
    constexpr int mmapThreshold = 32 << 20;
    constexpr int trimThreshold = 512 << 20;
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
#endif
}

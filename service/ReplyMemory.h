#pragma once

// Keeps the memory of large replies for the next one.
//
// A listing's reply body and the document parsed from it take a few hundred bytes a campaign, all freed
// when the next exchange starts. By default the C library hands freed memory above a small threshold back
// to the kernel at once and takes it again page by page, so that a reply of 100,000 campaigns spends more
// time on page faults than on parsing. After this call, freed memory is kept for reuse up to well beyond
// the document of the largest reply taken (HttpsTransport::defaultMaxReplyBytes).
//
// Affects the whole process: call it once, at the start of main. Does nothing where the C library has no
// such settings.
void keepReplyMemoryForReuse();

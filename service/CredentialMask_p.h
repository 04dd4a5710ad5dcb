#pragma once

#include <QString>

// What the trace sink is given instead of an envelope: the same text with the contents of the
// `password` and `token` elements of the SOAP Header replaced by "***". The rest stays as it was sent
// or received. In text that is not well-formed XML, masking covers what could be read up to the fault
// (an element still open there is masked to the end).
QString withMaskedCredentials(const QString& envelope);

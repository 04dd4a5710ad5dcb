#pragma once

#include <QString>

// What the trace sink is given instead of an envelope: the same text with the contents of the
// `password` and `token` elements of the SOAP Header replaced by "***". The rest stays as it was sent
// or received. It reads XML with the reader that checks requests (readXmlElements(), libxml2), so every
// request that prepareRequest() accepts is read to its end and its secrets found, whatever its header
// holds. Text that reader stops in while inside a Header (a broken reply) has that Header masked from
// its content to the end of the text; text it stops in before any Header is left as it stands.
QString withMaskedCredentials(const QString& envelope);

#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// What the exchange records hold instead of what went over the wire: the same text with the contents of
// the `password` and `token` elements of the SOAP Header replaced by "***". The rest stays as it was sent
// or received. It reads XML with the reader that checks requests (readXmlElements(), libxml2), so every
// request that prepareRequest() accepts is read to its end and its secrets found, whatever its header
// holds. Text that reader stops in while inside a Header (a broken or cut reply) has that Header masked
// from its content to the end of the text; text it stops in before any Header is left as it stands.
QString withMaskedCredentials(const QString& envelope);

// The same over UTF-8 text; `secrets`, when given, receives the masked contents as they stood (the
// non-empty ones), so that they can be masked elsewhere too. Text that holds neither name is returned
// as it is, unread.
QByteArray withMaskedCredentials(const QByteArray& envelope, std::vector<QByteArray>* secrets = nullptr);

// `text` with every occurrence of each secret replaced by "***": for the parts of an exchange that are no
// request envelope (headers, a reply that echoes them, a fault's text). With `cutAtEnd` (the text is the
// first part of a longer one), an end that begins a secret is masked too.
QByteArray withSecretsMasked(QByteArray text, const std::vector<QByteArray>& secrets, bool cutAtEnd = false);
QString withSecretsMasked(const QString& text, const std::vector<QByteArray>& secrets);

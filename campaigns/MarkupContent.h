#pragma once

#include <QString>

// Checks that `markup` is well-formed XML element content on its own: its tags balance inside it, and it
// holds no XML declaration or document type. So a typed text that goes into a request as markup stays
// within its element and cannot close it or add siblings. Throws std::runtime_error naming `what` (e.g.
// "Language targeting") and the reason otherwise. The check is the strict one the SOAP client applies to
// markup values, so a lone "&" is refused here too, with the field named.
void requireWellFormedContent(const QString& markup, const QString& what);

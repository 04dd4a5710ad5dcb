/*
 * Turns the checker's verdict into control flow: an empty error text lets the markup pass, any
 * other is thrown behind the field's name.
 */
#include "MarkupContent.h"

#include "XmlMarkup.h"

#include <stdexcept>

void requireWellFormedContent(const QString& markup, const QString& what)
{
    const QString error = xmlContentError(markup);
    if (!error.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("%1 is not well-formed XML content: %2.").arg(what, error).toStdString());
    }
}

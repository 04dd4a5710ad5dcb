#include "MarkupContent.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace {

[[noreturn]] void refuse(const QString& what, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("%1 is not well-formed XML content: %2.").arg(what, reason).toStdString());
}

}  // namespace

void requireWellFormedContent(const QString& markup, const QString& what)
{
    const QByteArray utf8 = markup.toUtf8();
    pugi::xml_document content;
    // Declarations and document types are parsed only so that they can be refused.
    const pugi::xml_parse_result parsed = content.load_buffer(
        utf8.constData(), size_t(utf8.size()),
        pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration | pugi::parse_doctype,
        pugi::encoding_utf8);
    if (!parsed) {
        refuse(what, QString::fromUtf8(parsed.description()));
    }
    for (const pugi::xml_node node : content.children()) {
        if (node.type() == pugi::node_declaration || node.type() == pugi::node_doctype) {
            refuse(what, QStringLiteral("it holds a declaration"));
        }
    }
}

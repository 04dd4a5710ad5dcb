// The request side: header content, namespace, operation and parameters (names, values, text or
// markup) from the input, given to the SOAP client's request half, which builds the envelope that
// prepareRequest() checks and exchange() sends. Whatever it accepts must give a well-formed envelope whose
// Header holds exactly the header content and whose Body holds exactly the operation with its
// parameters in order; anything else is markup injection. Every text it accepts must reach UTF-8
// unchanged, and the envelope as the trace shows it must hold no password or token of the Header.
//
// Input: fields separated by NUL bytes: header, namespace, operation, then a name and a value per
// parameter. A value's first character tells its kind: odd, markup; even, text. It is not part of it.
// Fields are UTF-8, except that the three-byte form of a surrogate (ED A0 80 to ED BF BF) stands for
// that lone UTF-16 unit, as a paste can bring one.
#include "CredentialMask_p.h"
#include "FuzzCheck.h"
#include "RequestEnvelope_p.h"
#include "SoapFault.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Parameter {
    QString name;
    QString value;
    bool markup;
};

struct Request {
    QString header;
    QString ns;
    QString operation;
    std::vector<Parameter> parameters;
};

// `bytes` as UTF-8, with the three-byte forms of surrogates as lone UTF-16 units.
QString fieldText(const std::string& bytes)
{
    QString text;
    std::size_t from = 0;
    for (std::size_t at = bytes.find('\xED'); at != std::string::npos; at = bytes.find('\xED', at + 1)) {
        const auto second = static_cast<unsigned char>(at + 1 < bytes.size() ? bytes[at + 1] : 0);
        const auto third = static_cast<unsigned char>(at + 2 < bytes.size() ? bytes[at + 2] : 0);
        if (second >= 0xA0 && second <= 0xBF && third >= 0x80 && third <= 0xBF) {
            text += QString::fromUtf8(bytes.data() + from, qsizetype(at - from));
            text += QChar(char16_t(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F)));
            from = at + 3;
            at += 2;
        }
    }
    return text + QString::fromUtf8(bytes.data() + from, qsizetype(bytes.size() - from));
}

Request requestFrom(const std::string& bytes)
{
    std::vector<QString> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find('\0', start);
        fields.push_back(fieldText(bytes.substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    Request request{fields[0], fields[1], fields[2], {}};
    for (std::size_t i = 3; i + 1 < fields.size() && request.parameters.size() < 16; i += 2) {
        const QString& value = fields[i + 1];
        const bool markup = !value.isEmpty() && (value.front().unicode() & 1);
        request.parameters.push_back({fields[i], value.mid(1), markup});
    }
    return request;
}

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Strictly parsed: not well-formed (XML 1.0) gives null. Namespace prefixes may be undeclared, as the
// client allows in the content it is given; nothing is loaded. Without a document type (which cannot
// stand inside an element) only the predefined entities can be expanded, and without expanding them
// libxml2 leaves "&" in a namespace name written as "&#38;".
Document parsed(const std::string& text)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    xmlDocPtr document =
        xmlCtxtReadMemory(context, text.data(), int(text.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document && !context->wellFormed) {
        xmlFreeDoc(document);
        document = nullptr;
    }
    xmlFreeParserCtxt(context);
    return Document(document, xmlFreeDoc);
}

std::vector<xmlNodePtr> elementChildren(xmlNodePtr node)
{
    std::vector<xmlNodePtr> elements;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            elements.push_back(child);
        }
    }
    return elements;
}

// The node's content written out again: equal for equal content, however it was first written.
std::string innerText(xmlNodePtr node)
{
    std::string text;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlNodeDump(buffer, node->doc, child, 0, 0);
        text.append(reinterpret_cast<const char*>(xmlBufferContent(buffer)), size_t(xmlBufferLength(buffer)));
        xmlBufferFree(buffer);
    }
    return text;
}

std::string localName(xmlNodePtr element)
{
    const std::string name = reinterpret_cast<const char*>(element->name);
    const std::size_t colon = name.rfind(':');  // an undeclared prefix stays in the name
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// `content` as it reads on its own, inside an element of its own.
std::string contentAlone(const QString& content, const std::string& envelope)
{
    const Document alone = parsed("<c>" + content.toStdString() + "</c>");
    if (!alone) {
        invariantBroken("content accepted for the request is not well-formed on its own", envelope);
    }
    return innerText(xmlDocGetRootElement(alone.get()));
}

void checkEnvelope(const Request& request, const std::string& envelope)
{
    const Document document = parsed(envelope);
    if (!document) {
        invariantBroken("the envelope is not well-formed", envelope);
    }
    const xmlNodePtr root = xmlDocGetRootElement(document.get());
    const std::vector<xmlNodePtr> parts = elementChildren(root);
    if (localName(root) != "Envelope" || parts.size() != 2 || localName(parts[0]) != "Header"
        || localName(parts[1]) != "Body") {
        invariantBroken("the envelope is not Header and Body", envelope);
    }
    if (innerText(parts[0]) != contentAlone(request.header, envelope)) {
        invariantBroken("the Header holds other than the header content", envelope);
    }
    const std::vector<xmlNodePtr> operations = elementChildren(parts[1]);
    if (operations.size() != 1 || localName(operations[0]) != request.operation.toStdString()) {
        invariantBroken("the Body holds other than the operation", envelope);
    }
    const xmlNsPtr ns = operations[0]->ns;
    if (!request.ns.isEmpty()
        && (!ns || reinterpret_cast<const char*>(ns->href) != request.ns.toStdString())) {
        invariantBroken("the operation is not in the namespace given", envelope);
    }
    const std::vector<xmlNodePtr> parameters = elementChildren(operations[0]);
    if (parameters.size() != request.parameters.size()) {
        invariantBroken("the operation holds other than its parameters", envelope);
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& expected = request.parameters[i];
        if (localName(parameters[i]) != expected.name.toStdString()) {
            invariantBroken("a parameter's name or place changed", envelope);
        }
        if (expected.markup) {
            if (innerText(parameters[i]) != contentAlone(expected.value, envelope)) {
                invariantBroken("a markup value changed", envelope);
            }
        } else {
            xmlChar* text = xmlNodeGetContent(parameters[i]);
            const bool same = reinterpret_cast<const char*>(text) == expected.value.toStdString();
            xmlFree(text);
            if (!same || elementChildren(parameters[i]).size() != 0) {
                invariantBroken("a text value changed", envelope);
            }
        }
    }
}

// Whether `text` reaches UTF-8 and comes back as it was: no lone surrogate.
bool survivesUtf8(const QString& text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}

void checkTextsUnchanged(const Request& request, const std::string& envelope)
{
    bool unchanged =
        survivesUtf8(request.header) && survivesUtf8(request.ns) && survivesUtf8(request.operation);
    for (const Parameter& parameter : request.parameters) {
        unchanged = unchanged && survivesUtf8(parameter.name) && survivesUtf8(parameter.value);
    }
    if (!unchanged) {
        invariantBroken("a text that UTF-8 cannot carry was accepted", envelope);
    }
}

bool isSecret(const std::string& name)
{
    return name == "password" || name == "token";
}

// Every password and token in `node` (outermost ones) holds nothing or "***".
void checkSecretsMasked(xmlNodePtr node, const std::string& traced)
{
    for (xmlNodePtr child : elementChildren(node)) {
        if (!isSecret(localName(child))) {
            checkSecretsMasked(child, traced);
            continue;
        }
        const std::string content = innerText(child);
        if (!content.empty() && content != "***") {
            invariantBroken("the trace shows a secret of the Header", traced);
        }
    }
}

void checkTrace(const QString& envelope)
{
    const std::string traced = withMaskedCredentials(envelope).toStdString();
    const Document document = parsed(traced);
    if (!document) {
        invariantBroken("the traced envelope is not well-formed", traced);
    }
    checkSecretsMasked(elementChildren(xmlDocGetRootElement(document.get())).front(), traced);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xmlInitParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Request request = requestFrom(std::string(reinterpret_cast<const char*>(data), size));
    RequestEnvelope built;
    built.setNamespaceUri(request.ns);
    built.setHeaderContent(request.header);
    built.setOperation(request.operation);
    for (const Parameter& parameter : request.parameters) {
        built.setMarkupValues(parameter.markup);
        built.appendParameter(parameter.name, parameter.value);
    }
    QString envelope;
    try {
        envelope = built.envelope();
    } catch (const SoapFault& fault) {
        // The fault text is what the client reports as its last fault.
        if (fault.text().isEmpty()) {
            invariantBroken("a refused request left no fault text");
        }
        return 0;
    }
    checkTextsUnchanged(request, envelope.toStdString());
    checkEnvelope(request, envelope.toStdString());
    checkTrace(envelope);
    return 0;
}

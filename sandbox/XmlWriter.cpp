/*
 * Appends indented XML straight to the caller's string, keeping a stack of the open elements.
 * start() and startWithPrefix() push through openTag(), and end() pops. A start tag stays
 * unfinished until text, a child or end() settles whether it takes the short empty form, so
 * attributes must be written before that.
 */
#include "XmlWriter.h"

#include "XmlEscaping.h"

#include <charconv>

XmlWriter::XmlWriter(std::string& out)
    : m_out(out)
{
}

void XmlWriter::start(std::string_view name)
{
    openTag(name, m_open.empty() ? 0 : m_open.back().prefix);
}

void XmlWriter::startWithPrefix(std::string_view name, std::string_view namespaceUri)
{
    // Numbers are not reused: a second sibling gets ns2 although ns1 is already closed.
    openTag(name, ++m_prefixes);
    m_out += " xmlns:";
    writePrefix(m_out, m_prefixes);
    m_out += "=\"";
    appendXmlEscapedAttribute(m_out, namespaceUri);
    m_out += '"';
}

void XmlWriter::attribute(std::string_view name, std::string_view value)
{
    m_out += ' ';
    m_out += name;
    m_out += "=\"";
    appendXmlEscapedAttribute(m_out, value);
    m_out += '"';
}

void XmlWriter::text(std::string_view text)
{
    closeStartTag();
    appendXmlEscapedText(m_out, text);
}

void XmlWriter::element(std::string_view name, std::string_view text)
{
    start(name);
    // Even an empty text finishes the start tag, so the element then gets a separate end tag, not
    // the short form.
    this->text(text);
    end();
}

void XmlWriter::end()
{
    if (m_open.empty()) {
        return;
    }
    if (m_startTagOpen) {
        m_out += "/>";
        m_startTagOpen = false;
    } else {
        // The element is still on the stack, so one less than the stack's size is the indent its
        // start tag got.
        if (m_open.back().holdsElements) {
            newLine(m_open.size() - 1);
        }
        m_out += "</";
        writeName(m_open.back());
        m_out += '>';
    }
    m_open.pop_back();
}

void XmlWriter::finish()
{
    while (!m_open.empty()) {
        end();
    }
}

void XmlWriter::openTag(std::string_view name, int prefix)
{
    closeStartTag();
    if (!m_open.empty()) {
        m_open.back().holdsElements = true;
    }
    // Taken before the push: the root gets no blanks, its child one.
    newLine(m_open.size());
    m_open.push_back({name, prefix});
    m_out += '<';
    writeName(m_open.back());
    m_startTagOpen = true;
}

void XmlWriter::closeStartTag()
{
    if (m_startTagOpen) {
        m_out += '>';
        m_startTagOpen = false;
    }
}

void XmlWriter::writeName(const Open& element)
{
    if (element.prefix > 0) {
        // Spelt once for the elements that share it, not for every name: a fifth of a big listing's time.
        if (element.prefix != m_spelledPrefix) {
            m_spelledPrefix = element.prefix;
            m_prefixText.clear();
            writePrefix(m_prefixText, element.prefix);
            m_prefixText += ':';
        }
        m_out += m_prefixText;
    }
    m_out += element.name;
}

void XmlWriter::writePrefix(std::string& out, int number)
{
    // Room for the longest int, ten digits and a sign, so to_chars() cannot run out.
    char digits[12];
    out += "ns";
    out.append(digits, std::size_t(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
}

void XmlWriter::newLine(std::size_t depth)
{
    m_out += '\n';
    m_out.append(depth, ' ');
}

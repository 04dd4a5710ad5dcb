#include "XmlWriter.h"

#include "XmlEscaping.h"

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
    openTag(name, ++m_prefixes);
    attribute("xmlns:" + prefixText(m_prefixes), namespaceUri);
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
        m_out += prefixText(element.prefix);
        m_out += ':';
    }
    m_out += element.name;
}

const std::string& XmlWriter::prefixText(int number)
{
    // Spelt once for the elements that share it, not for every name: a fifth of a big listing's time.
    if (number != m_spelledPrefix) {
        m_spelledPrefix = number;
        m_prefixText = "ns" + std::to_string(number);
    }
    return m_prefixText;
}

void XmlWriter::newLine(std::size_t depth)
{
    m_out += '\n';
    m_out.append(depth, ' ');
}

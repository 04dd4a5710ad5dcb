#include "XmlWriter.h"

void XmlWriter::start(std::string_view name)
{
    m_out += '<';
    m_out += name;
    m_out += '>';
    m_open.push_back(name);
}

void XmlWriter::start(std::string_view name, std::string_view attribute, std::string_view value)
{
    m_out += '<';
    m_out += name;
    m_out += ' ';
    m_out += attribute;
    m_out += "=\"";
    escape(value, true);
    m_out += "\">";
    m_open.push_back(name);
}

void XmlWriter::end()
{
    if (m_open.empty()) {
        return;
    }
    m_out += "</";
    m_out += m_open.back();
    m_out += '>';
    m_open.pop_back();
}

void XmlWriter::element(std::string_view name, std::string_view text)
{
    start(name);
    escape(text, false);
    end();
}

void XmlWriter::finish()
{
    while (!m_open.empty()) {
        end();
    }
}

void XmlWriter::escape(std::string_view text, bool inAttribute)
{
    std::size_t plain = 0;  // start of the run of characters that need no escaping
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* replacement = nullptr;
        switch (text[i]) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = inAttribute ? "&quot;" : nullptr;
            break;
        // Kept as characters, not turned into blanks by a reader's normalisation.
        case '\r':
            replacement = "&#13;";
            break;
        case '\n':
            replacement = inAttribute ? "&#10;" : nullptr;
            break;
        case '\t':
            replacement = inAttribute ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (replacement) {
            m_out.append(text.data() + plain, i - plain);
            m_out += replacement;
            plain = i + 1;
        }
    }
    m_out.append(text.data() + plain, text.size() - plain);
}

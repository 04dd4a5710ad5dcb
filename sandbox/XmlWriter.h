#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes XML into a string as it goes, for replies that must be fast however many campaigns they
// hold (building a DOM for a big listing costs several times more). Every text and attribute value
// is escaped; element names are the caller's own constants, written as given and kept by reference
// until their element is closed. Elements are closed innermost first, so the output is always
// well-formed once finished.
class XmlWriter {
public:
    explicit XmlWriter(std::string& out)
        : m_out(out)
    {
    }

    // <name>, or <name attribute="value">.
    void start(std::string_view name);
    void start(std::string_view name, std::string_view attribute, std::string_view value);
    // Closes the innermost open element.
    void end();
    // <name>text</name>.
    void element(std::string_view name, std::string_view text);
    // Closes every open element.
    void finish();

private:
    void escape(std::string_view text, bool inAttribute);

    std::string& m_out;
    std::vector<std::string_view> m_open;
};

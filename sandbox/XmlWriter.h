#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes XML into a string as it goes, laid out as the service laid its replies out: each start tag on
// a line of its own, indented by one blank a level, an element that holds only text on one line. It
// is fast however many campaigns a reply holds (a DOM, or libxml2's writer, costs several times more).
//
//   XmlWriter xml(out);
//   xml.startWithPrefix("getAllAdWordsCampaignsReturn", serviceNamespace);  // <ns1:... xmlns:ns1="...">
//   xml.element("name", "Fish & Chips");   // <ns1:name>Fish &amp; Chips</ns1:name>
//   xml.end();
//
// Texts and attribute values are escaped (XmlEscaping.h); names are the caller's constants, written as
// given and kept by reference until their element is closed. Elements close innermost first, so the
// output is well-formed once finished.
class XmlWriter {
public:
    // Appends to `out`.
    explicit XmlWriter(std::string& out);

    // <name>, with the prefix that the innermost enclosing startWithPrefix() declared, if any.
    void start(std::string_view name);
    // <nsN:name xmlns:nsN="namespaceUri">, N counting from 1 in this writer: the element and the
    // elements inside it carry the prefix.
    void startWithPrefix(std::string_view name, std::string_view namespaceUri);
    // An attribute of the element just started, before anything goes inside it.
    void attribute(std::string_view name, std::string_view value);
    // Text inside the innermost open element, which then holds no elements (it stays on one line).
    void text(std::string_view text);
    // <name>text</name>, prefixed as start() does.
    void element(std::string_view name, std::string_view text);
    // Closes the innermost open element: <name/> when nothing went inside it.
    void end();
    // Closes every open element.
    void finish();

private:
    struct Open {
        std::string_view name;
        int prefix;  // its nsN, 0: none
        bool holdsElements = false;
    };
    void openTag(std::string_view name, int prefix);
    void closeStartTag();
    void writeName(const Open& element);
    static void writePrefix(std::string& out, int number);
    void newLine(std::size_t depth);

    std::string& m_out;
    int m_prefixes = 0;
    int m_spelledPrefix = 0;  // the prefix that m_prefixText spells, with its colon
    std::string m_prefixText;
    bool m_startTagOpen = false;
    std::vector<Open> m_open;
};

/*
 * Checks the XML writer from two sides. The parameterized cases write a text both as an attribute
 * and as an element's content, parse the result with pugixml and expect the same text back. The
 * other test compares the output character by character, for layout and prefixes. In both, the
 * string handed to the writer is examined after finish() has closed what was still open.
 */
#include "XmlWriter.h"
#include "CaseLabel.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// What a reader makes of the texts that were written: every text must come back exactly.
using LabelledText = LabelledValue<const char*>;

class XmlWriterText : public ::testing::TestWithParam<LabelledText> {};

TEST_P(XmlWriterText, ReadsBackUnchanged)
{
    const std::string text = GetParam().value;
    std::string out;
    XmlWriter writer(out);
    writer.start("root");
    writer.attribute("label", text);
    writer.element("value", text);
    // Closes root, which has had no end() of its own; without its end tag the document would not
    // parse.
    writer.finish();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(out.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single)) << out;
    // The parser turns a raw \r\n or \r in text into \n, and a raw tab or line break in an
    // attribute into a blank, so those cases come back unchanged only when they are written as
    // character references.
    EXPECT_EQ(document.child("root").attribute("label").value(), text) << out;
    EXPECT_EQ(document.child("root").child("value").text().get(), text) << out;
    // The text "</value><value>injected" would show up here as a second value element if its
    // markup were written unescaped.
    EXPECT_EQ(document.child("root").child("value").next_sibling(), pugi::xml_node()) << out;
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlWriterText,
                         ::testing::Values(LabelledText{"markupCharacters", "Fish & Chips <Lunch>"},
                                           LabelledText{"quotes", "a\"b'c>d"},
                                           LabelledText{"endTagInjection", "</value><value>injected"},
                                           LabelledText{"references", "&amp; stays &amp;"},
                                           LabelledText{"lineBreaks", "line one\r\nline two\rthree"},
                                           LabelledText{"tab", "tab\there"},
                                           LabelledText{"blanksAround", "  blanks around  "},
                                           LabelledText{"beyondAscii", "Grüße 東京"},
                                           LabelledText{"cdataEnd", "]]>"}, LabelledText{"empty", ""}),
                         caseLabel);

// The service's layout: a start tag a line, one blank a level, text-only elements on one line, and a
// prefix of its own for each element that declares one, carried by what it holds.
TEST(XmlWriter, LaysOutAsTheServiceDidAndNumbersItsPrefixes)
{
    std::string out;
    XmlWriter writer(out);
    writer.start("list");
    writer.attribute("xmlns", "");
    for (const char* name : {"first", "second"}) {
        // The namespace is the same both times, yet the second item gets ns2: the number counts
        // the elements that declare a prefix, not the namespaces. What is started inside an item
        // takes over its prefix, down to the leaf two levels below.
        writer.startWithPrefix("item", "urn:x");
        writer.element("name", name);
        writer.start("none");
        writer.attribute("xsi:nil", "true");
        writer.end();
        writer.start("nested");
        writer.element("leaf", "1");
        writer.end();
        writer.end();
    }
    writer.startWithPrefix("flag", "urn:x");
    writer.text("true");
    // Both flag and list are still open here; this closes them, the inner one first.
    writer.finish();
    writer.end();  // nothing left open: no effect
    EXPECT_EQ(out, "\n<list xmlns=\"\">"
                   "\n <ns1:item xmlns:ns1=\"urn:x\">"
                   "\n  <ns1:name>first</ns1:name>"
                   "\n  <ns1:none xsi:nil=\"true\"/>"
                   "\n  <ns1:nested>"
                   "\n   <ns1:leaf>1</ns1:leaf>"
                   "\n  </ns1:nested>"
                   "\n </ns1:item>"
                   "\n <ns2:item xmlns:ns2=\"urn:x\">"
                   "\n  <ns2:name>second</ns2:name>"
                   "\n  <ns2:none xsi:nil=\"true\"/>"
                   "\n  <ns2:nested>"
                   "\n   <ns2:leaf>1</ns2:leaf>"
                   "\n  </ns2:nested>"
                   "\n </ns2:item>"
                   "\n <ns3:flag xmlns:ns3=\"urn:x\">true</ns3:flag>"
                   "\n</list>");
}

}  // namespace

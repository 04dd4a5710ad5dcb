#include "XmlWriter.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// What a reader makes of the texts that were written: every text must come back exactly.
class XmlWriterText : public ::testing::TestWithParam<const char*> {};

TEST_P(XmlWriterText, ReadsBackUnchanged)
{
    const std::string text = GetParam();
    std::string out;
    XmlWriter writer(out);
    writer.start("root", "label", text);
    writer.element("value", text);
    writer.finish();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(out.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << out;
    EXPECT_EQ(document.child("root").attribute("label").value(), text) << out;
    EXPECT_EQ(document.child("root").child("value").text().get(), text) << out;
    EXPECT_EQ(document.child("root").child("value").next_sibling(), pugi::xml_node()) << out;
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlWriterText,
                         ::testing::Values("Fish & Chips <Lunch>", "a\"b'c>d", "</value><value>injected",
                                           "&amp; stays &amp;", "line one\r\nline two\rthree", "tab\there",
                                           "  blanks around  ", "Grüße 東京", "]]>", ""));

TEST(XmlWriter, ClosesInnermostFirst)
{
    std::string out;
    XmlWriter writer(out);
    writer.start("a");
    writer.start("b");
    writer.element("c", "x");
    writer.end();
    writer.element("d", "");
    writer.finish();
    writer.end();  // nothing left open: no effect
    EXPECT_EQ(out, "<a><b><c>x</c></b><d></d></a>");
}

}  // namespace

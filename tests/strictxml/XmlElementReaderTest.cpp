// What readXmlElements() tells of a document: each element's content as a range of the text's bytes, in
// document order, up to the first problem.
#include "StrictXml.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Each element as "name[content]", in the order its end was read.
class ContentsByElement : public XmlElementVisitor {
public:
    explicit ContentsByElement(const std::string& text)
        : m_text(text)
    {
    }
    void startElement(std::string_view localName, std::size_t contentStart) override
    {
        m_open.push_back({std::string(localName), contentStart});
    }
    void endElement(std::size_t contentEnd, bool emptyTag) override
    {
        const auto [name, start] = m_open.back();
        m_open.pop_back();
        seen.push_back(name + (emptyTag ? "/" : "[" + m_text.substr(start, contentEnd - start) + "]"));
    }
    std::vector<std::string> seen;

private:
    const std::string& m_text;
    std::vector<std::pair<std::string, std::size_t>> m_open;
};

TEST(XmlElementReader, GivesEachElementsContentByLocalName)
{
    // Markup characters in attribute values and CDATA, an end tag with a blank, an empty-element tag, an
    // empty element, a character of two bytes; an encoding declared that the UTF-8 text is read without.
    const std::string inner = "<p:a x='>' y=\"/>\">1<![CDATA[</a>]]>2</p:a ><b/><c>\xC3\xA9<d></d></c>";
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><s:E>" + inner + "</s:E>";
    ContentsByElement contents(text);
    EXPECT_FALSE(readXmlElements(text, contents));
    EXPECT_THAT(contents.seen, testing::ElementsAre("a[1<![CDATA[</a>]]>2]", "b/", "d[]",
                                                    "c[\xC3\xA9<d></d>]", "E[" + inner + "]"));
}

TEST(XmlElementReader, StopsAtTheFirstProblem)
{
    const std::string text = "<E><a>1</a><b>&bad;<c>2</c></b></E>";
    ContentsByElement contents(text);
    const std::optional<XmlProblem> problem = readXmlElements(text, contents);
    ASSERT_TRUE(problem);
    EXPECT_THAT(problem->reason, testing::HasSubstr("bad"));
    EXPECT_THAT(contents.seen, testing::ElementsAre("a[1]"));
}

}  // namespace

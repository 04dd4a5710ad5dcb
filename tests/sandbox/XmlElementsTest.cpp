/*
 * Parses short XML documents with pugixml and checks which text the element readers return or
 * refuse. A table of cases drives elementText(): a case with an expected string must give it back,
 * one with nullptr must raise ServiceFault. A separate test covers localName() and
 * childrenByLocalName(), which go by the name without its prefix.
 */
#include "XmlElements.h"
#include "CaseLabel.h"
#include "ServiceFault.h"
#include "XmlNames.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* label;
    const char* xml;       // a document whose root is read with elementText()
    const char* expected;  // nullptr: refused
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.label;
}

class ElementText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ElementText, TakesOnlyXmlText)
{
    pugi::xml_document document;
    // The parse itself has to succeed for the refused cases too, so the refusal seen below comes
    // from elementText() and not from the parser.
    ASSERT_TRUE(document.load_string(GetParam().xml, requestParseOptions));
    if (GetParam().expected) {
        EXPECT_EQ(elementText(document.document_element()), GetParam().expected);
    } else {
        EXPECT_THROW(elementText(document.document_element()), ServiceFault);
    }
}

// The bad byte sequences each break another rule: C0 AF is "/" in two bytes instead of one, ED A0
// 80 is U+D800, F4 90 80 80 is U+110000, one past the last code point, and EF BF BF is U+FFFF. A
// "z" follows \x02 and \xC3 because a hex escape would swallow a letter from a to f.
INSTANTIATE_TEST_SUITE_P(Texts, ElementText,
                         ::testing::Values(TextCase{"plain", "<n>Spring</n>", "Spring"},
                                           TextCase{"escaped", "<n>a &amp; b &lt;c&gt;</n>", "a & b <c>"},
                                           TextCase{"cdataJoined", "<n>a<![CDATA[<b>]]>c</n>", "a<b>c"},
                                           TextCase{"blanksKept", "<n>  </n>", "  "},
                                           TextCase{"empty", "<n/>", ""},
                                           TextCase{"prefixed", "<p:n xmlns:p='urn:x'>x</p:n>", "x"},
                                           TextCase{"multibyte", "<n>Grüße 東京 \xF0\x9F\x8E\x89</n>",
                                                    "Grüße 東京 \xF0\x9F\x8E\x89"},
                                           TextCase{"elementInside", "<n>a<b>x</b></n>", nullptr},
                                           TextCase{"controlCharacter", "<n>a&#1;b</n>", nullptr},
                                           TextCase{"rawControlCharacter", "<n>a\x02z</n>", nullptr},
                                           TextCase{"brokenUtf8", "<n>a\xC3z</n>", nullptr},
                                           TextCase{"overlongUtf8", "<n>\xC0\xAF</n>", nullptr},
                                           TextCase{"surrogate", "<n>\xED\xA0\x80</n>", nullptr},
                                           TextCase{"beyondUnicode", "<n>\xF4\x90\x80\x80</n>", nullptr},
                                           TextCase{"notACharacter", "<n>\xEF\xBF\xBF</n>", nullptr}),
                         caseLabel);

TEST(LocalName, IgnoresThePrefix)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<s:Envelope xmlns:s='urn:x'><Body/><s:Body/></s:Envelope>"));
    const pugi::xml_node envelope = document.document_element();
    EXPECT_EQ(localName(envelope.name()), "Envelope");
    // Both the bare Body and s:Body count, hence two.
    EXPECT_EQ(childrenByLocalName(envelope, "Body").size(), 2U);
    EXPECT_TRUE(childrenByLocalName(envelope, "Header").empty());
    // A name that is not namespace-well-formed, which the strict check refuses before any reading: the part
    // after its last colon, as the SOAP client reads replies.
    ASSERT_TRUE(document.load_string("<p:q:Envelope/>"));
    EXPECT_EQ(localName(document.document_element().name()), "Envelope");
}

}  // namespace

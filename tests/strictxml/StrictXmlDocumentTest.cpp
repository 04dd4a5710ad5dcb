// Whole documents to the strict rules: the encodings a declaration or byte order mark names, and a
// document type declaration refused as such.
#include "CaseLabel.h"
#include "StrictXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string utf16le(const std::u16string& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

struct DocumentCase {
    const char* label;
    std::string document;
    bool wellFormed;
    bool doctype;
};

void PrintTo(const DocumentCase& c, std::ostream* out)
{
    *out << c.label;
}

class StrictDocument : public testing::TestWithParam<DocumentCase> {};

TEST_P(StrictDocument, IsJudgedWholly)
{
    bool doctype = true;
    const std::optional<XmlProblem> problem = xmlDocumentProblem(GetParam().document, &doctype);
    EXPECT_EQ(!problem, GetParam().wellFormed) << (problem ? problem->reason : std::string());
    EXPECT_EQ(doctype, GetParam().doctype);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrictDocument,
    testing::Values(
        DocumentCase{"utf8", "<?xml version=\"1.0\"?><a>\xC3\xA9</a>", true, false},
        DocumentCase{"utf8WithByteOrderMark", "\xEF\xBB\xBF<a/>", true, false},
        DocumentCase{"utf16WithByteOrderMark", utf16le(u"\uFEFF<a>\u00e9</a>"), true, false},
        DocumentCase{"latin1Declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", true,
                     false},
        DocumentCase{"latin1Undeclared", "<a>\xE9</a>", false, false},
        // An encoding the parser reads by another name: the byte it cannot convert ends the reading, which
        // once let the rest pass unread.
        DocumentCase{"byteOutsideTheEncodingInAnEndTag",
                     "<?xml version=\"1.0\" encoding=\"utf8-\"?><a>x</a\xB7>", false, false},
        DocumentCase{"byteOutsideTheEncodingInText",
                     "<?xml version=\"1.0\" encoding=\"utf8-\"?><a><b>x\xB7</b></a>", false, false},
        DocumentCase{"empty", "", false, false}, DocumentCase{"undeclaredPrefix", "<p:a/>", false, false},
        DocumentCase{"doctype", "<!DOCTYPE a><a/>", false, true},
        DocumentCase{"doctypeWithEntities",
                     "<!DOCTYPE a [<!ENTITY e \"x\"><!ENTITY f \"&e;&e;\">]><a>&f;</a>", false, true},
        DocumentCase{"externalDoctype", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>", false, true}),
    caseLabel);

}  // namespace

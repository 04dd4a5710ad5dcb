/*
 * Runs two checks over tables of labelled strings: xmlContentError(), which gives an empty string
 * for text that may stand inside an XML element and a reason for what may not, and
 * isXmlLocalName(), which gives a bool. Each table row becomes a test named by caseLabel, so a
 * label must be unique within its table and made of letters, digits and underscores. One plain
 * test pins the positions that the error messages end with.
 */
#include "XmlMarkup.h"
#include "CaseLabel.h"

#include <gmock/gmock.h>

namespace {

using LabelledText = LabelledValue<QString>;

class WellFormedContent : public testing::TestWithParam<LabelledText> {};

TEST_P(WellFormedContent, IsAccepted)
{
    // Qt compares a null QString equal to an empty one, so either counts as no error.
    EXPECT_EQ(xmlContentError(GetParam().value), QString());
}

// The strings are judged as content rather than as documents, so nothing at all, bare text and two
// elements side by side all pass. U+1FFFF passes by reference although Unicode calls it a
// noncharacter, since XML 1.0 admits the whole range from U+10000 to U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormedContent,
    testing::Values(
        LabelledText{"empty", QString()}, LabelledText{"plainText", QStringLiteral("plain text")},
        LabelledText{"elements", QStringLiteral("<a/><b>1</b>")},
        LabelledText{"undeclaredPrefix", QStringLiteral("<ns:a ns:x=\"1\">undeclared prefix</ns:a>")},
        LabelledText{"references", QStringLiteral("a &amp; b &#60; &#x41;")},
        LabelledText{"cdata", QStringLiteral("<![CDATA[<&>]]>")},
        LabelledText{"commentAndProcessingInstruction", QStringLiteral("<!-- note --><?pi data?>")},
        LabelledText{"blanksAndLineBreaks", QStringLiteral("\t<a>\r\n</a>  ")},
        LabelledText{"beyondAscii", QStringLiteral("😀 é")},
        // names of the fifth edition, and a character beyond the BMP
        LabelledText{"fifthEditionNames", QStringLiteral("<\u01f7 \u0f00=\"\"/>")},
        LabelledText{"characterBeyondTheBmp", QStringLiteral("&#x1FFFF;")}),
    caseLabel);

// Each breaks the envelope it would go into; the first ones once passed the check.
class MalformedContent : public testing::TestWithParam<LabelledText> {};

TEST_P(MalformedContent, IsRefused)
{
    EXPECT_NE(xmlContentError(GetParam().value), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedContent,
    testing::Values(LabelledText{"controlCharacterInAPiTarget", QStringLiteral("<?\x7f?>")},
                    LabelledText{"letterThatStartsNoName", QStringLiteral("<i \u00aa=\"\"/>")},
                    LabelledText{"braceAsAttributeName", QStringLiteral("<c }=\"\"/>")},
                    LabelledText{"controlCharacterByReference", QStringLiteral("&#1;")},
                    LabelledText{"nonCharacterByReference", QStringLiteral("&#xFFFE;")},
                    LabelledText{"nonCharacter", QStringLiteral("\uFFFF")},
                    LabelledText{"attributeTwice", QStringLiteral("<a b=\"1\" b=\"2\"/>")},
                    LabelledText{"emptyNamespaceForAPrefix", QStringLiteral("<a xmlns:p=\"\"/>")},
                    LabelledText{"undeclaredEntity", QStringLiteral("&nbsp;")},
                    LabelledText{"doctype", QStringLiteral("<!DOCTYPE a>")},
                    LabelledText{"xmlDeclaration", QStringLiteral("<?xml version=\"1.0\"?>")},
                    LabelledText{"endTagOfTheEnvelope", QStringLiteral("</content><a>")},
                    LabelledText{"unclosedElement", QStringLiteral("<a>")},
                    // lone surrogates: high, low, high at the end
                    LabelledText{"loneHighSurrogate",
                                 QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")},
                    LabelledText{"loneLowSurrogate", QString(QChar(0xDFFF))},
                    LabelledText{"loneHighSurrogateAtTheEnd", QStringLiteral("<a/>") + QChar(0xDBFF)}),
    caseLabel);

TEST(MalformedContent, IsLocatedByLineAndColumn)
{
    EXPECT_THAT(xmlContentError(QStringLiteral("<a/>\n<b>x\x02</b>")).toStdString(),
                testing::EndsWith("(line 2, column 5)"));
    EXPECT_THAT(xmlContentError(QStringLiteral("ab & cd")).toStdString(),
                testing::EndsWith("(line 1, column 5)"));
    // Compared whole, unlike the two messages above, of which only the position is fixed.
    EXPECT_EQ(xmlContentError(QStringLiteral("<a/>\n<b>") + QChar(0xDC01) + QStringLiteral("</b>")),
              QStringLiteral("a lone surrogate U+DC01 is no character (line 2, column 4)"));
}

struct NameCase {
    const char* label;
    QString name;
    bool valid;
};

class LocalName : public testing::TestWithParam<NameCase> {};

TEST_P(LocalName, IsAnElementNameWithoutPrefix)
{
    EXPECT_EQ(isXmlLocalName(GetParam().name), GetParam().valid);
}

// U+00AA lies below U+00C0, where the non-ASCII name start characters begin, while U+01F7 falls
// into their range from U+00F8 to U+02FF. U+10000 is held as two QChars, so a surrogate pair has
// to be judged as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalName,
    testing::Values(NameCase{"operationName", QStringLiteral("getAllAdWordsCampaigns"), true},
                    NameCase{"underscoreHyphenDotDigit", QStringLiteral("_a-b.1"), true},
                    NameCase{"nonAsciiLetter", QStringLiteral("kampagne_ä"), true},
                    NameCase{"empty", QString(), false}, NameCase{"digitFirst", QStringLiteral("1st"), false},
                    NameCase{"blank", QStringLiteral("a b"), false},
                    NameCase{"prefixed", QStringLiteral("m:x"), false},
                    NameCase{"markupCharacter", QStringLiteral("a>"), false},
                    NameCase{"hyphenFirst", QStringLiteral("-a"), false},
                    // a letter, but no name start character; a name start character of the fifth edition
                    NameCase{"letterThatStartsNoName", QStringLiteral("\u00aa"), false},
                    NameCase{"fifthEditionNameStart", QStringLiteral("\u01f7"), true},
                    NameCase{"attributeInjection", QStringLiteral("a x=\"1\""), false},
                    NameCase{"elementInjection", QStringLiteral("a/><b"), false},
                    // a lone surrogate, which UTF-8 would turn into a name character
                    NameCase{"loneSurrogate", QStringLiteral("a") + QChar(0xD800), false},
                    NameCase{"beyondTheBmp", QStringLiteral("\U00010000"), true}),
    caseLabel);

}  // namespace

/*
 * Checks two functions that judge text meant to go into XML. xmlContentError() takes the content
 * of an element, not a whole document, and returns an empty string or a message that ends with the
 * place of the error; isXmlLocalName() judges a single name.
 */
#include "XmlContentCheck.h"

#include <gmock/gmock.h>

namespace {

class WellFormedContent : public testing::TestWithParam<QString> {};

TEST_P(WellFormedContent, IsAccepted)
{
    // QString compares a null and an empty string as equal, so either passes as "no error".
    EXPECT_EQ(xmlContentError(GetParam()), QString());
}

// Content may be empty, bare text or several elements side by side, none of which could be a
// document by itself.
INSTANTIATE_TEST_SUITE_P(Cases, WellFormedContent,
                         testing::Values(QString(), QStringLiteral("plain text"),
                                         QStringLiteral("<a/><b>1</b>"),
                                         QStringLiteral("<ns:a ns:x=\"1\">undeclared prefix</ns:a>"),
                                         QStringLiteral("a &amp; b &#60; &#x41;"),
                                         QStringLiteral("<![CDATA[<&>]]>"),
                                         QStringLiteral("<!-- note --><?pi data?>"),
                                         QStringLiteral("\t<a>\r\n</a>  "), QStringLiteral("😀 é")));

TEST(MalformedContent, IsLocatedByLineAndColumn)
{
    EXPECT_THAT(xmlContentError(QStringLiteral("<a/>\n<b>x\x02</b>")).toStdString(),
                testing::EndsWith("(line 2, column 5)"));
    // The ampersand is in column 4; the error is placed at the blank after it, where the name of a
    // reference would have to begin.
    EXPECT_THAT(xmlContentError(QStringLiteral("ab & cd")).toStdString(),
                testing::EndsWith("(line 1, column 5)"));
}

struct NameCase {
    QString name;
    bool valid;
};

class LocalName : public testing::TestWithParam<NameCase> {};

TEST_P(LocalName, IsAnElementNameWithoutPrefix)
{
    EXPECT_EQ(isXmlLocalName(GetParam().name), GetParam().valid);
}

// A digit, hyphen or full stop may follow the first character, as in _a-b.1, but 1st and -a are
// refused for starting with one. A colon is refused because it would make a prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalName,
    testing::Values(NameCase{QStringLiteral("getAllAdWordsCampaigns"), true},
                    NameCase{QStringLiteral("_a-b.1"), true}, NameCase{QStringLiteral("kampagne_ä"), true},
                    NameCase{QString(), false}, NameCase{QStringLiteral("1st"), false},
                    NameCase{QStringLiteral("a b"), false}, NameCase{QStringLiteral("m:x"), false},
                    NameCase{QStringLiteral("a>"), false}, NameCase{QStringLiteral("-a"), false}));

}  // namespace

#include "XmlMarkup.h"

#include <gmock/gmock.h>

namespace {

class WellFormedContent : public testing::TestWithParam<QString> {};

TEST_P(WellFormedContent, IsAccepted)
{
    EXPECT_EQ(xmlContentError(GetParam()), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormedContent,
    testing::Values(QString(), QStringLiteral("plain text"), QStringLiteral("<a/><b>1</b>"),
                    QStringLiteral("<ns:a ns:x=\"1\">undeclared prefix</ns:a>"),
                    QStringLiteral("a &amp; b &#60; &#x41;"), QStringLiteral("<![CDATA[<&>]]>"),
                    QStringLiteral("<!-- note --><?pi data?>"), QStringLiteral("\t<a>\r\n</a>  "),
                    QStringLiteral("😀 é"),
                    // names of the fifth edition, and a character beyond the BMP
                    QStringLiteral("<\u01f7 \u0f00=\"\"/>"), QStringLiteral("&#x1FFFF;")));

// Each breaks the envelope it would go into; the first ones once passed the check.
class MalformedContent : public testing::TestWithParam<QString> {};

TEST_P(MalformedContent, IsRefused)
{
    EXPECT_NE(xmlContentError(GetParam()), QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedContent,
                         testing::Values(QStringLiteral("<?\x7f?>"), QStringLiteral("<i \u00aa=\"\"/>"),
                                         QStringLiteral("<c }=\"\"/>"), QStringLiteral("&#1;"),
                                         QStringLiteral("&#xFFFE;"), QStringLiteral("\uFFFF"),
                                         QStringLiteral("<a b=\"1\" b=\"2\"/>"),
                                         QStringLiteral("<a xmlns:p=\"\"/>"), QStringLiteral("&nbsp;"),
                                         QStringLiteral("<!DOCTYPE a>"),
                                         QStringLiteral("<?xml version=\"1.0\"?>"),
                                         QStringLiteral("</content><a>"), QStringLiteral("<a>"),
                                         // lone surrogates: high, low, high at the end
                                         QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),
                                         QString(QChar(0xDFFF)), QStringLiteral("<a/>") + QChar(0xDBFF)));

TEST(MalformedContent, IsLocatedByLineAndColumn)
{
    EXPECT_THAT(xmlContentError(QStringLiteral("<a/>\n<b>x\x02</b>")).toStdString(),
                testing::EndsWith("(line 2, column 5)"));
    EXPECT_THAT(xmlContentError(QStringLiteral("ab & cd")).toStdString(),
                testing::EndsWith("(line 1, column 5)"));
    EXPECT_EQ(xmlContentError(QStringLiteral("<a/>\n<b>") + QChar(0xDC01) + QStringLiteral("</b>")),
              QStringLiteral("a lone surrogate U+DC01 is no character (line 2, column 4)"));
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

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalName,
    testing::Values(NameCase{QStringLiteral("getAllAdWordsCampaigns"), true},
                    NameCase{QStringLiteral("_a-b.1"), true}, NameCase{QStringLiteral("kampagne_ä"), true},
                    NameCase{QString(), false}, NameCase{QStringLiteral("1st"), false},
                    NameCase{QStringLiteral("a b"), false}, NameCase{QStringLiteral("m:x"), false},
                    NameCase{QStringLiteral("a>"), false}, NameCase{QStringLiteral("-a"), false},
                    // a letter, but no name start character; a name start character of the fifth edition
                    NameCase{QStringLiteral("\u00aa"), false}, NameCase{QStringLiteral("\u01f7"), true},
                    NameCase{QStringLiteral("a x=\"1\""), false}, NameCase{QStringLiteral("a/><b"), false},
                    // a lone surrogate, which UTF-8 would turn into a name character
                    NameCase{QStringLiteral("a") + QChar(0xD800), false},
                    NameCase{QStringLiteral("\U00010000"), true}));

}  // namespace

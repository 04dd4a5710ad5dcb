/*
 * Checks the header of account credentials as text and as part of a request. The first tests call
 * credentialsHeader() alone and compare its whole result, or the refusal it throws. The last one
 * fills a client with leftovers, lets BuildSOAPHeader() start it afresh, sends the request to the
 * test server and looks for header, namespace and parameter in the body that arrived.
 */
#include "BuildSOAPHeader.h"
#include "TlsExchangeFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

TEST(BuildSOAPHeader, EmptyBoxesStillGiveAllFiveElementsInOrder)
{
    EXPECT_EQ(credentialsHeader({}),
              QStringLiteral("<email></email><clientEmail></clientEmail><password></password>"
                             "<useragent>Test Quillon SSL SOAP</useragent><token></token>"));
}

TEST(BuildSOAPHeader, TypedMarkupIsEscapedAndBlanksStay)
{
    const AccountCredentials typed{QStringLiteral(" a<b "), QStringLiteral("&"),
                                   QStringLiteral("</password>"), QStringLiteral("x\ry")};
    // The carriage return is written as &#13; because an XML parser turns a raw one into a line
    // feed, which would change the token.
    EXPECT_EQ(credentialsHeader(typed),
              QStringLiteral("<email> a&lt;b </email><clientEmail>&amp;</clientEmail>"
                             "<password>&lt;/password&gt;</password>"
                             "<useragent>Test Quillon SSL SOAP</useragent><token>x&#13;y</token>"));
}

// A text that cannot stand in XML is named, and never quoted: it may be a secret.
TEST(BuildSOAPHeader, TextThatCannotStandInXmlIsRefusedByName)
{
    // 0xD800 is the first half of a surrogate pair, here without its second. After the two letters
    // of "pw" it is the third character, hence column 3 in the message.
    const QString pasted = QStringLiteral("pw") + QChar(0xD800);
    try {
        credentialsHeader({QStringLiteral("me"), QString(), pasted, QString()});
        ADD_FAILURE() << "a lone surrogate was accepted";
    } catch (const std::invalid_argument& refused) {
        EXPECT_STREQ(
            refused.what(),
            "The password cannot stand in XML: a lone surrogate U+D800 is no character (line 1, column 3)");
    }
    try {
        credentialsHeader({QString(), QString(), QString(), QStringLiteral("t\x01")});
        ADD_FAILURE() << "a character XML forbids was accepted";
    } catch (const std::invalid_argument& refused) {
        EXPECT_THAT(refused.what(), testing::StartsWith("The token cannot stand in XML: "));
        EXPECT_THAT(refused.what(), testing::Not(testing::HasSubstr("t\x01")));
    }
}

// The request as the service receives it.
using BuildSOAPHeaderRequest = TlsExchangeFixture;

TEST_F(BuildSOAPHeaderRequest, StartsAFreshRequestForTheService)
{
    // Leftovers of an earlier request: an operation, a value mode and a parameter, none of which
    // may show in the new envelope.
    client.setOperation(QStringLiteral("leftOver"));
    client.setValueMode(1);
    client.appendParameter(QStringLiteral("old"), QStringLiteral("<x/>"));

    const ServiceBaseUri elsewhere(QStringLiteral("https://example.com/api/adwords/v4"));
    BuildSOAPHeader(client, elsewhere, {QStringLiteral("e"), QString(), QString(), QString()});
    client.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    client.appendParameter(QStringLiteral("dummy"), QStringLiteral("<1>"));
    // Posted to the test server; the namespace stays the one set up.
    client.setServiceUrl(base.endpoint());
    server.setDefaultReply(okReply());
    client.exchange();

    ASSERT_EQ(server.requests().size(), 1u);
    const QString envelope = QString::fromStdString(server.requests().front().body);
    EXPECT_TRUE(envelope.contains(QStringLiteral("<soap:Header>")
                                  + credentialsHeader({QStringLiteral("e"), {}, {}, {}})
                                  + QStringLiteral("</soap:Header>")));
    // The namespace comes from `elsewhere`, though the request was posted to another address.
    EXPECT_TRUE(envelope.contains(QStringLiteral("xmlns:m=\"https://example.com/api/adwords/v4\"")));
    EXPECT_TRUE(envelope.contains(QStringLiteral("<dummy>&lt;1&gt;</dummy>")));
    EXPECT_FALSE(envelope.contains(QStringLiteral("leftOver")));
    EXPECT_FALSE(envelope.contains(QStringLiteral("old")));
}

}  // namespace

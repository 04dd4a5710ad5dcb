/*
 * Checks the credentials header and the request built around it without any network. The first two
 * tests compare the whole result of credentialsHeader(). The last one gives a client leftovers,
 * calls BuildSOAPHeader(), then sets operation and parameter and reads the envelope from
 * requestEnvelope().
 */
#include "BuildSOAPHeader.h"

#include <gtest/gtest.h>

namespace {

TEST(CredentialsHeader, EmptyBoxesStillGiveAllFiveElementsInOrder)
{
    EXPECT_EQ(credentialsHeader({}),
              QStringLiteral("<email></email><clientEmail></clientEmail><password></password>"
                             "<useragent>Test Quillon SSL SOAP</useragent><token></token>"));
}

TEST(CredentialsHeader, TypedMarkupIsEscapedAndBlanksStay)
{
    // Each box holds something that would harm the XML if copied as it is: a "<", an "&", a
    // closing tag and a carriage return.
    const AccountCredentials typed{QStringLiteral(" a<b "), QStringLiteral("&"),
                                   QStringLiteral("</password>"), QStringLiteral("x\ry")};
    EXPECT_EQ(credentialsHeader(typed),
              QStringLiteral("<email> a&lt;b </email><clientEmail>&amp;</clientEmail>"
                             "<password>&lt;/password&gt;</password>"
                             "<useragent>Test Quillon SSL SOAP</useragent><token>x&#13;y</token>"));
}

TEST(BuildSOAPHeader, StartsAFreshRequestForTheService)
{
    SoapClient soap;
    soap.setOperation(QStringLiteral("leftOver"));
    soap.setValueMode(1);
    soap.appendParameter(QStringLiteral("old"), QStringLiteral("<x/>"));

    const ServiceBaseUri base(QStringLiteral("https://example.com/api/adwords/v4"));
    BuildSOAPHeader(soap, base, {QStringLiteral("e"), QString(), QString(), QString()});
    // Operation and parameter are set after BuildSOAPHeader(), which clears those set before it.
    soap.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    soap.appendParameter(QStringLiteral("dummy"), QStringLiteral("<1>"));

    const QString envelope = soap.requestEnvelope();
    EXPECT_TRUE(envelope.contains(QStringLiteral("<soap:Header>")
                                  + credentialsHeader({QStringLiteral("e"), {}, {}, {}})
                                  + QStringLiteral("</soap:Header>")));
    EXPECT_TRUE(envelope.contains(QStringLiteral("xmlns:m=\"https://example.com/api/adwords/v4\"")));
    EXPECT_TRUE(envelope.contains(QStringLiteral("<dummy>&lt;1&gt;</dummy>")));
    EXPECT_FALSE(envelope.contains(QStringLiteral("leftOver")));
    // Searches the whole envelope, so neither the name of the old parameter nor any other text
    // with these letters may occur in it.
    EXPECT_FALSE(envelope.contains(QStringLiteral("old")));
}

}  // namespace

#include "ServiceBaseUri.h"
#include "CaseLabel.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::HasSubstr;

namespace {

TEST(ServiceBaseUri, DefaultsToTheServiceAndItsEndpoint)
{
    const ServiceBaseUri base;
    EXPECT_EQ(base.text(), QStringLiteral("https://adwords.google.com/api/adwords/v4"));
    EXPECT_EQ(base.endpoint(), QStringLiteral("https://adwords.google.com/api/adwords/v4/CampaignService"));
    EXPECT_EQ(base.namespaceUri(), base.text());
}

struct AcceptedCase {
    const char* label;
    QString given;
    QString text;
    friend void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.given.toStdString(); }
};

class AcceptedUri : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedUri, KeepsTheUriWithoutOneTrailingSlash)
{
    const ServiceBaseUri base(GetParam().given);
    EXPECT_EQ(base.text(), GetParam().text);
    EXPECT_EQ(base.endpoint(), GetParam().text + QStringLiteral("/CampaignService"));
    EXPECT_EQ(base.namespaceUri(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedUri,
    testing::Values(AcceptedCase{"serviceUri", QStringLiteral("https://adwords.google.com/api/adwords/v4"),
                                 QStringLiteral("https://adwords.google.com/api/adwords/v4")},
                    AcceptedCase{"trailingSlash",
                                 QStringLiteral("https://adwords.google.com/api/adwords/v4/"),
                                 QStringLiteral("https://adwords.google.com/api/adwords/v4")},
                    AcceptedCase{"loopbackAddressAndPort",
                                 QStringLiteral("https://127.0.0.1:8443/api/adwords/v4"),
                                 QStringLiteral("https://127.0.0.1:8443/api/adwords/v4")},
                    AcceptedCase{"ipv6Loopback", QStringLiteral("https://[::1]:8443/api"),
                                 QStringLiteral("https://[::1]:8443/api")},
                    AcceptedCase{"hostAloneWithSlash", QStringLiteral("https://localhost/"),
                                 QStringLiteral("https://localhost")},
                    AcceptedCase{"upperCaseSchemeAndHost", QStringLiteral("HTTPS://Example.com/v4"),
                                 QStringLiteral("HTTPS://Example.com/v4")}),
    caseLabel);

struct RefusedCase {
    const char* label;
    QString given;
    const char* reason;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.given.toStdString(); }
};

class RefusedUri : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedUri, ThrowsNamingTheUriAndTheReason)
{
    try {
        ServiceBaseUri base(GetParam().given);
        ADD_FAILURE() << "accepted " << base.text().toStdString();
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("'" + GetParam().given.toStdString() + "'"));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().reason));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedUri,
    testing::Values(
        RefusedCase{"plainHttp", QStringLiteral("http://adwords.google.com/api/adwords/v4"), "not https"},
        RefusedCase{"ftp", QStringLiteral("ftp://adwords.google.com/api"), "not https"},
        RefusedCase{"noScheme", QStringLiteral("adwords.google.com/api/adwords/v4"), "not https"},
        RefusedCase{"empty", QString(), "not a valid URI"},
        RefusedCase{"noHost", QStringLiteral("https:///api/adwords/v4"), "no host"},
        RefusedCase{"userAndPassword", QStringLiteral("https://user:secret@example.com/api"),
                    "user name or password"},
        RefusedCase{"query", QStringLiteral("https://example.com/api?x=1"), "query"},
        RefusedCase{"fragment", QStringLiteral("https://example.com/api#part"), "fragment"},
        RefusedCase{"twoTrailingSlashes", QStringLiteral("https://example.com/api//"), "must not end with"},
        RefusedCase{"leadingBlank", QStringLiteral(" https://example.com/api"), "not a valid URI"},
        RefusedCase{"blankInTheHost", QStringLiteral("https://exa mple.com/api"), "not a valid URI"}),
    caseLabel);

// The namespace names the service and is never dialled: any absolute URI that XML can hold, as it stands.
using LabelledText = LabelledValue<QString>;

class AcceptedNamespace : public testing::TestWithParam<LabelledText> {};

TEST_P(AcceptedNamespace, QualifiesRequestsWhileTheEndpointStays)
{
    const ServiceBaseUri base = ServiceBaseUri(QStringLiteral("https://127.0.0.1:8443/api/adwords/v4"))
                                    .withNamespace(GetParam().value);
    EXPECT_EQ(base.namespaceUri(), GetParam().value);
    EXPECT_EQ(base.endpoint(), QStringLiteral("https://127.0.0.1:8443/api/adwords/v4/CampaignService"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedNamespace,
    testing::Values(LabelledText{"serviceUri", QStringLiteral("https://adwords.google.com/api/adwords/v4")},
                    LabelledText{"serviceUriWithTrailingSlash",
                                 QStringLiteral("https://adwords.google.com/api/adwords/v4/")},
                    LabelledText{"queryAndFragment", QStringLiteral("http://example.com/ns?v=4#x")},
                    LabelledText{"urn", QStringLiteral("urn:example:campaigns:v4")}),
    caseLabel);

class RefusedNamespace : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNamespace, ThrowsNamingTheNamespaceAndTheReason)
{
    try {
        const ServiceBaseUri base = ServiceBaseUri().withNamespace(GetParam().given);
        ADD_FAILURE() << "accepted " << base.namespaceUri().toStdString();
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("The service namespace '" + GetParam().given.toStdString() + "'"));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().reason));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedNamespace,
    testing::Values(RefusedCase{"empty", QString(), "not an absolute URI"},
                    RefusedCase{"relativePath", QStringLiteral("api/adwords/v4"), "not an absolute URI"},
                    RefusedCase{"networkPathWithoutScheme", QStringLiteral("//adwords.google.com/api"),
                                "not an absolute URI"},
                    RefusedCase{"leadingBlank", QStringLiteral(" urn:x"), "not an absolute URI"},
                    RefusedCase{"blankInside", QStringLiteral("urn:x y"), "not an absolute URI"},
                    RefusedCase{"nonCharacter", QStringLiteral("urn:x") + QChar(0xFFFE),
                                "cannot stand in XML"}),
    caseLabel);

}  // namespace

#include "ServiceBaseUri.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::HasSubstr;

namespace {

TEST(ServiceBaseUri, DefaultsToTheServiceAndItsEndpoint)
{
    const ServiceBaseUri base;
    EXPECT_EQ(base.text(), QStringLiteral("https://adwords.google.com/api/adwords/v4"));
    EXPECT_EQ(base.endpoint(), QStringLiteral("https://adwords.google.com/api/adwords/v4/CampaignService"));
}

struct AcceptedCase {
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
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedUri,
    testing::Values(
        AcceptedCase{QStringLiteral("https://adwords.google.com/api/adwords/v4"),
                     QStringLiteral("https://adwords.google.com/api/adwords/v4")},
        AcceptedCase{QStringLiteral("https://adwords.google.com/api/adwords/v4/"),
                     QStringLiteral("https://adwords.google.com/api/adwords/v4")},
        AcceptedCase{QStringLiteral("https://127.0.0.1:8443/api/adwords/v4"),
                     QStringLiteral("https://127.0.0.1:8443/api/adwords/v4")},
        AcceptedCase{QStringLiteral("https://[::1]:8443/api"), QStringLiteral("https://[::1]:8443/api")},
        AcceptedCase{QStringLiteral("https://localhost/"), QStringLiteral("https://localhost")},
        AcceptedCase{QStringLiteral("HTTPS://Example.com/v4"), QStringLiteral("HTTPS://Example.com/v4")}));

struct RefusedCase {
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
    testing::Values(RefusedCase{QStringLiteral("http://adwords.google.com/api/adwords/v4"), "not https"},
                    RefusedCase{QStringLiteral("ftp://adwords.google.com/api"), "not https"},
                    RefusedCase{QStringLiteral("adwords.google.com/api/adwords/v4"), "not https"},
                    RefusedCase{QString(), "not a valid URI"},
                    RefusedCase{QStringLiteral("https:///api/adwords/v4"), "no host"},
                    RefusedCase{QStringLiteral("https://user:secret@example.com/api"),
                                "user name or password"},
                    RefusedCase{QStringLiteral("https://example.com/api?x=1"), "query"},
                    RefusedCase{QStringLiteral("https://example.com/api#part"), "fragment"},
                    RefusedCase{QStringLiteral("https://example.com/api//"), "must not end with"},
                    RefusedCase{QStringLiteral(" https://example.com/api"), "not a valid URI"},
                    RefusedCase{QStringLiteral("https://exa mple.com/api"), "not a valid URI"}));

}  // namespace

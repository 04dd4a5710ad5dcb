// The credentials header: all five elements, the account's texts, and faults that name the credential
// without showing it.

#include "CaseLabel.h"
#include "SandboxClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString agent = QStringLiteral("Test Quillon SSL SOAP");

// A credentials header with the test account's texts; `omit` leaves one element out, `wrong` replaces
// one element's text, `repeat` writes one element twice.
struct HeaderChange {
    // The cases fill these fields by position, so their order must stay: {nullptr, nullptr, "",
    // "password"} sets only repeat. A null name means no change of that kind. wrongText must not
    // be null, because the test below builds a std::string from it in every case.
    const char* omit = nullptr;
    const char* wrong = nullptr;
    const char* wrongText = "";
    const char* repeat = nullptr;
};

QString header(const HeaderChange& change)
{
    const AccountCredentials c = SandboxClient::testCredentials();
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    const QList<QPair<QString, QString>> elements = {{"email", c.email},
                                                     {"clientEmail", c.clientEmail},
                                                     {"password", c.password},
                                                     {"useragent", agent},
                                                     {"token", c.token}};
    QString text;
    for (const auto& [name, value] : elements) {
        if (change.omit && name == change.omit) {
            continue;
        }
        const QString content = change.wrong && name == change.wrong ? QString(change.wrongText) : value;
        // The two-argument arg() fills all places in one pass, so a percent sign and digit inside
        // a credential are not taken for a place marker. Escaping keeps a text such as that of
        // passwordWithBlank character data; raw, its ampersand and angle brackets would break the
        // header's XML.
        const QString element = QStringLiteral("<%1>%2</%1>").arg(name, escaped(content));
        text += change.repeat && name == change.repeat ? element + element : element;
    }
    return text;
}

struct CredentialCase {
    const char* label;
    HeaderChange change;
    const char* expected;
};

void PrintTo(const CredentialCase& c, std::ostream* out)
{
    *out << c.label;
}

class SandboxCredentials : public ::testing::TestWithParam<CredentialCase> {
protected:
    // Declared before client, which is built from it, and so also destroyed after it. googletest
    // makes a new fixture for each case, so the cases share no service.
    RunningSandbox sandbox;
    SandboxClient client{sandbox};
};

TEST_P(SandboxCredentials, AreRefusedNamingTheCredentialButNotItsText)
{
    client.headerOverride = header(GetParam().change);
    const QString fault = client.call("getAllAdWordsCampaigns", {{"dummy", "1"}});
    EXPECT_TRUE(fault.startsWith("soapenv:Server.userException: ")) << fault.toStdString();
    EXPECT_TRUE(fault.contains(GetParam().expected)) << fault.toStdString();
    const Account account = RunningSandbox::testAccount();
    // Neither the account's password and token nor the wrong text just sent may come back in the
    // fault. Empty texts are skipped because every string contains the empty one, which would fail
    // the cases that leave wrongText at its default.
    for (const std::string& secret :
         {account.password, account.token, std::string(GetParam().change.wrongText)}) {
        if (!secret.empty()) {
            EXPECT_FALSE(fault.contains(QString::fromStdString(secret))) << fault.toStdString();
        }
    }
}

// Three kinds of refusal are told apart: an element left out is missing, one sent twice is
// repeated even with the right text, and one with another text is wrong. An empty token counts as
// wrong, not missing, since its element is there. The password cases with a trailing blank and
// with a shortened text expect an exact comparison, without trimming.
INSTANTIATE_TEST_SUITE_P(
    Header, SandboxCredentials,
    ::testing::Values(
        CredentialCase{"noEmail", {"email"}, "missing credential: email"},
        CredentialCase{"noClientEmail", {"clientEmail"}, "missing credential: clientEmail"},
        CredentialCase{"noPassword", {"password"}, "missing credential: password"},
        CredentialCase{"noUseragent", {"useragent"}, "missing credential: useragent"},
        CredentialCase{"noToken", {"token"}, "missing credential: token"},
        CredentialCase{"passwordTwice", {nullptr, nullptr, "", "password"}, "repeated credential: password"},
        CredentialCase{"wrongEmail", {nullptr, "email", "someone@example.com"}, "wrong credential: email"},
        CredentialCase{"wrongClientEmail",
                       {nullptr, "clientEmail", "other@example.com"},
                       "wrong credential: clientEmail"},
        CredentialCase{"wrongPassword", {nullptr, "password", "guessed-pw"}, "wrong credential: password"},
        CredentialCase{
            "passwordWithBlank", {nullptr, "password", "s3cret & <pw> "}, "wrong credential: password"},
        CredentialCase{"passwordPrefix", {nullptr, "password", "s3cret"}, "wrong credential: password"},
        CredentialCase{"emptyToken", {nullptr, "token", ""}, "wrong credential: token"},
        CredentialCase{"wrongToken", {nullptr, "token", "dev-token-124"}, "wrong credential: token"}),
    caseLabel);

TEST(SandboxCredentialsAccepted, EmptyHeaderIsRefusedAsMissing)
{
    RunningSandbox sandbox;
    SandboxClient client(sandbox);
    // A null QString still engages the optional, so call() sends an empty header instead of
    // falling back to credentials. Of the five missing elements, email is the one reported.
    client.headerOverride = QString();
    EXPECT_TRUE(
        client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}).contains("missing credential: email"));
}

TEST(SandboxCredentialsAccepted, UseragentMayHoldAnything)
{
    RunningSandbox sandbox;
    SandboxClient client(sandbox);
    // Empties the useragent text but keeps its element, which must still be present: the
    // noUseragent case expects a fault without it.
    client.headerOverride = header({}).replace(agent, "");
    EXPECT_EQ(client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "");
}

TEST(SandboxCredentialsAccepted, HeaderElementsMayBeQualifiedAndInAnyOrder)
{
    RunningSandbox sandbox;
    SandboxClient client(sandbox);
    const AccountCredentials c = SandboxClient::testCredentials();
    // Mixes qualified and unqualified elements in an order unlike that of header(). All five texts
    // go in through one arg() call, so none of them is searched for markers, and %1 serves both
    // namespace declarations.
    client.headerOverride =
        QStringLiteral("<a:token xmlns:a=\"%1\">%2</a:token><a:useragent xmlns:a=\"%1\">x"
                       "</a:useragent><password>%3</password><clientEmail>%4</clientEmail>"
                       "<email>%5</email>")
            .arg(sandbox.baseUri(), c.token, c.password.toHtmlEscaped(), c.clientEmail, c.email);
    EXPECT_EQ(client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "");
}

// clientEmail names a manager account's client: an account without one takes it left out, empty, or
// holding anything.
TEST(SandboxCredentialsAccepted, WithoutAConfiguredClientEmailItMayBeLeftOutOrEmpty)
{
    SandboxConfig config = RunningSandbox::defaultConfig();
    // Only this copy of the config loses its clientEmail; testCredentials() dereferences the one
    // in testAccount(), which must stay set.
    config.account.clientEmail.reset();
    RunningSandbox sandbox(config);
    SandboxClient client(sandbox);
    for (const HeaderChange& change : {HeaderChange{"clientEmail"}, HeaderChange{nullptr, "clientEmail", ""},
                                       HeaderChange{nullptr, "clientEmail", "anyone@example.com"}}) {
        client.headerOverride = header(change);
        EXPECT_EQ(client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}), "")
            << client.headerOverride->toStdString();
    }
    client.headerOverride = header({nullptr, nullptr, "", "clientEmail"});
    EXPECT_TRUE(
        client.call("getAllAdWordsCampaigns", {{"dummy", "1"}}).contains("repeated credential: clientEmail"));
}

TEST(SandboxCredentialsAccepted, EveryOperationChecksThem)
{
    RunningSandbox sandbox;
    SandboxClient client(sandbox);
    client.credentials.token = "wrong";
    const QList<QPair<QString, SandboxClient::Parameters>> requests = {
        {"getOptimizeAdServing", {{"id", "1001"}}},
        {"getCampaignStats",
         {{"campaignIds", "1001"}, {"startDay", "2005-01-31"}, {"endDay", "2005-02-01"}, {"inPST", "False"}}},
        {"updateCampaign", {{"campaign", "<id>1001</id><name>Taken over</name>"}}},
        {"addCampaign", {{"campaign", "<dailyBudget>1</dailyBudget><name>n</name><status>Paused</status>"}}}};
    for (const auto& [operation, parameters] : requests) {
        // The name's ending picks markup mode for updateCampaign and addCampaign;
        // getOptimizeAdServing and getCampaignStats send their values as text.
        EXPECT_TRUE(client.call(operation, parameters, operation.endsWith("Campaign"))
                        .contains("wrong credential: token"))
            << operation.toStdString();
    }
    // The right credentials must be back before the listing: with the wrong token, listing() would
    // return only its failure text, which lacks "Taken over" whatever the update had done.
    client.credentials = SandboxClient::testCredentials();
    EXPECT_FALSE(client.listing().contains("Taken over"));
}

}  // namespace

// What the service receives: the HTTP request and the envelope, as they arrive over TLS.
#include "CaseLabel.h"
#include "TlsExchangeFixture.h"

#include <QTimer>

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;

const char* const soapNs = "http://schemas.xmlsoap.org/soap/envelope/";

// The received envelope; whitespace text is kept so that blanks between elements would show.
class Received {
public:
    explicit Received(const TestHttpsServer::Request& request)
    {
        const auto parsed =
            document.load_string(request.body.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
        EXPECT_TRUE(parsed) << parsed.description() << "\n" << request.body;
    }

    pugi::xml_node envelope() const { return document.document_element(); }
    pugi::xml_node part(const char* name) const { return envelope().child((prefix() + name).c_str()); }
    pugi::xml_node operation() const { return part("Body").first_child(); }

    // The namespace URI that `element`'s prefix is bound to, looked up through its ancestors.
    static std::string namespaceOf(pugi::xml_node element)
    {
        const std::string name = element.name();
        const auto colon = name.find(':');
        const std::string attribute = colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
        for (pugi::xml_node node = element; node; node = node.parent()) {
            if (const pugi::xml_attribute declared = node.attribute(attribute.c_str())) {
                return declared.value();
            }
        }
        return {};
    }

    // Every child node as (name, text); text nodes, too, so that stray blanks would show up.
    static Elements children(pugi::xml_node node)
    {
        Elements out;
        for (const pugi::xml_node child : node.children()) {
            out.emplace_back(child.name(),
                             child.type() == pugi::node_element ? child.child_value() : child.value());
        }
        return out;
    }

    // The envelope's prefix with its ":", or empty.
    std::string prefix() const
    {
        const std::string name = envelope().name();
        return name.substr(0, name.find(':') + 1);
    }

private:
    pugi::xml_document document;
};

using RequestOverTls = TlsExchangeFixture;

TEST_F(RequestOverTls, PostsSoap11EnvelopeToTheEndpointWithEmptyAction)
{
    server.setDefaultReply(okReply());
    setUpListing();
    client.exchange();

    ASSERT_EQ(server.requests().size(), 1u);
    const TestHttpsServer::Request request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/adwords/v4/CampaignService");
    EXPECT_EQ(request.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(request.header("SOAPAction"), "\"\"");

    const Received received(request);
    EXPECT_EQ(Received::namespaceOf(received.envelope()), soapNs);
    EXPECT_STREQ(received.envelope().attribute((received.prefix() + "encodingStyle").c_str()).value(),
                 "http://schemas.xmlsoap.org/soap/encoding/");
    ASSERT_TRUE(received.part("Header"));
    const pugi::xml_node operation = received.operation();
    EXPECT_THAT(operation.name(), testing::EndsWith("getAllAdWordsCampaigns"));
    EXPECT_EQ(Received::namespaceOf(operation), base.text().toStdString());
    EXPECT_THAT(Received::children(operation),
                ElementsAre(std::pair<std::string, std::string>("dummy", "1")));
}

struct CredentialsCase {
    const char* label;
    AccountCredentials typed;
};

class CredentialsOverTls : public TlsExchangeFixture, public testing::WithParamInterface<CredentialsCase> {};

TEST_P(CredentialsOverTls, HeaderHoldsFiveElementsWithTheTextsAsTyped)
{
    server.setDefaultReply(okReply());
    const AccountCredentials& typed = GetParam().typed;
    setUpListing(typed);
    client.exchange();

    ASSERT_EQ(server.requests().size(), 1u);
    const Received received(server.requests().front());
    EXPECT_THAT(Received::children(received.part("Header")),
                ElementsAre(Elements::value_type("email", typed.email.toStdString()),
                            Elements::value_type("clientEmail", typed.clientEmail.toStdString()),
                            Elements::value_type("password", typed.password.toStdString()),
                            Elements::value_type("useragent", "Test Quillon SSL SOAP"),
                            Elements::value_type("token", typed.token.toStdString())));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CredentialsOverTls,
    testing::Values(CredentialsCase{"allEmpty", {}},
                    CredentialsCase{"blanks",
                                    {QStringLiteral("  a@b.c "), QStringLiteral(" "),
                                     QStringLiteral("\tpw  "), QStringLiteral(" tok")}},
                    CredentialsCase{"markupCharacters",
                                    {QStringLiteral("a<b>&c"), QStringLiteral("&amp;"),
                                     QStringLiteral("p<&>\"'"), QStringLiteral("]]>")}},
                    CredentialsCase{"elementInjection",
                                    {QStringLiteral("x</email><token>forged</token><email>"),
                                     QStringLiteral("<!-- c -->"), QStringLiteral("<![CDATA[x]]>"),
                                     QStringLiteral("</token></soap:Header>")}},
                    CredentialsCase{"nonAscii",
                                    {QStringLiteral("jörg@exämple.de"), QStringLiteral("客户"),
                                     QStringLiteral("pässwörd€"), QStringLiteral("tøken")}}),
    caseLabel);

TEST_F(RequestOverTls, ChangedPasswordChangesOnlyThePasswordElement)
{
    server.setDefaultReply(okReply());
    AccountCredentials credentials{QStringLiteral("e"), QStringLiteral("c"), QStringLiteral("first"),
                                   QStringLiteral("t")};
    setUpListing(credentials);
    client.exchange();
    credentials.password = QStringLiteral("second");
    setUpListing(credentials);
    client.exchange();

    ASSERT_EQ(server.requests().size(), 2u);
    Elements first = Received::children(Received(server.requests()[0]).part("Header"));
    const Elements second = Received::children(Received(server.requests()[1]).part("Header"));
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[2], Elements::value_type("password", "first"));
    first[2].second = "second";
    EXPECT_EQ(second, first);
}

TEST_F(RequestOverTls, EveryOperationGoesToTheSameEndpointNamespaceAndAction)
{
    server.setDefaultReply(okReply());
    for (const char* operation : {"getAllAdWordsCampaigns", "getCampaignStats", "updateCampaign"}) {
        BuildSOAPHeader(client, base, {});
        client.setOperation(QString::fromLatin1(operation));
        client.exchange();
    }
    ASSERT_EQ(server.requests().size(), 3u);
    for (const TestHttpsServer::Request& request : server.requests()) {
        EXPECT_EQ(request.path, "/api/adwords/v4/CampaignService");
        EXPECT_EQ(request.header("SOAPAction"), "\"\"");
        EXPECT_EQ(Received::namespaceOf(Received(request).operation()), base.text().toStdString());
    }
}

// A service reached at another address than its namespace: posted to the address, named by the namespace.
TEST_F(RequestOverTls, NamespaceGivenApartFromTheAddressQualifiesTheOperation)
{
    server.setDefaultReply(okReply());
    const QString serviceNamespace = QStringLiteral("https://adwords.google.com/api/adwords/v4");
    BuildSOAPHeader(client, base.withNamespace(serviceNamespace), {});
    client.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    client.exchange();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().path, "/api/adwords/v4/CampaignService");
    EXPECT_EQ(Received::namespaceOf(Received(server.requests().front()).operation()),
              serviceNamespace.toStdString());
}

TEST_F(RequestOverTls, MarkupModeAppliesToLaterValuesUntilReset)
{
    server.setDefaultReply(okReply());
    BuildSOAPHeader(client, base, {});
    client.setOperation(QStringLiteral("updateCampaign"));
    client.appendParameter(QStringLiteral("note"), QStringLiteral("<id>1</id> & more"));
    client.setValueMode(1);
    client.appendParameter(QStringLiteral("campaign"), QStringLiteral("<id>7</id><name>a &amp; b</name>"));
    client.prepareRequest();
    client.exchange();
    BuildSOAPHeader(client, base, {});
    client.setOperation(QStringLiteral("getAllAdWordsCampaigns"));
    client.appendParameter(QStringLiteral("dummy"), QStringLiteral("<x/>"));
    client.exchange();

    ASSERT_EQ(server.requests().size(), 2u);
    const Received first(server.requests()[0]);
    const pugi::xml_node update = first.operation();
    EXPECT_EQ(std::string(update.child("note").child_value()), "<id>1</id> & more");
    EXPECT_THAT(Received::children(update.child("campaign")),
                ElementsAre(Elements::value_type("id", "7"), Elements::value_type("name", "a & b")));
    const Received second(server.requests()[1]);
    const pugi::xml_node listing = second.operation();
    EXPECT_THAT(Received::children(listing), ElementsAre(Elements::value_type("dummy", "<x/>")));
}

struct MalformedCase {
    enum Place { Value, TextValue, Header, Namespace, Operation };
    const char* label;
    Place place;  // where the text goes: a markup or a plain parameter value, or else
    QString markup;
    const char* fault;
};

class MalformedMarkup : public TlsExchangeFixture, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedMarkup, FailsPreparationAndNothingIsSent)
{
    const MalformedCase& c = GetParam();
    setUpListing();
    switch (c.place) {
    case MalformedCase::Value:
        client.setValueMode(1);
        client.appendParameter(QStringLiteral("campaign"), c.markup);
        break;
    case MalformedCase::TextValue:
        client.appendParameter(QStringLiteral("name"), c.markup);
        break;
    case MalformedCase::Header:
        client.setHeaderContent(c.markup);
        break;
    case MalformedCase::Namespace:
        client.setNamespaceUri(c.markup);
        break;
    case MalformedCase::Operation:
        client.setOperation(c.markup);
        break;
    }
    try {
        client.prepareRequest();
        ADD_FAILURE() << "prepareRequest() accepted " << c.markup.toStdString();
    } catch (const SoapFault& fault) {
        EXPECT_THAT(fault.what(), HasSubstr(c.fault));
        EXPECT_EQ(client.lastFault(), fault.text());
    }
    EXPECT_THAT(exchangeFault(), HasSubstr(c.fault));
    EXPECT_TRUE(server.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedMarkup,
    testing::Values(
        MalformedCase{"unclosedElement", MalformedCase::Value, QStringLiteral("<id>7</id><name>x"),
                      "parameter \"campaign\""},
        MalformedCase{"bareAmpersand", MalformedCase::Value, QStringLiteral("<name>a & b</name>"),
                      "not well-formed"},
        MalformedCase{"mismatchedTags", MalformedCase::Value, QStringLiteral("<a></b>"), "mismatch"},
        MalformedCase{"undeclaredEntity", MalformedCase::Value, QStringLiteral("<a>&nbsp;</a>"), "nbsp"},
        MalformedCase{"doctype", MalformedCase::Value, QStringLiteral("<!DOCTYPE a><a/>"),
                      "(line 1, column 1)"},
        MalformedCase{"controlCharacter", MalformedCase::Value, QStringLiteral("<a>\x01</a>"),
                      "invalid Char value 1"},
        MalformedCase{"closesTheParameter", MalformedCase::Value, QStringLiteral("</campaign><x>"),
                      "not well-formed"},
        MalformedCase{"headerUnclosed", MalformedCase::Header, QStringLiteral("<email>a"), "SOAP header"},
        MalformedCase{"headerEscapesEnvelope", MalformedCase::Header,
                      QStringLiteral("</soap:Header><soap:Body>"), "SOAP header"},
        MalformedCase{"piTargetIsNoName", MalformedCase::Header, QStringLiteral("<?\x7f?>"), "SOAP header"},
        MalformedCase{"attributeNameIsNoName", MalformedCase::Value, QStringLiteral("<i \u00aa=\"\"/>"),
                      "parameter \"campaign\""},
        MalformedCase{"controlCharacterInNamespace", MalformedCase::Namespace, QStringLiteral("urn:\x08x"),
                      "namespace URI"},
        MalformedCase{"letterThatStartsNoName", MalformedCase::Operation, QStringLiteral("\u00aa"),
                      "not an XML name"},
        // A lone surrogate, as a paste can bring, once went out as "?" or U+FFFD.
        MalformedCase{
            "loneSurrogateInTheHeader", MalformedCase::Header,
            QStringLiteral("<password>a") + QChar(0xD800) + QStringLiteral("</password>"),
            "The SOAP header is not well-formed XML: a lone surrogate U+D800 is no character (line 1, "
            "column 12)"},
        MalformedCase{"loneSurrogateInMarkup", MalformedCase::Value,
                      QStringLiteral("<name>") + QChar(0xDC00) + QStringLiteral("</name>"),
                      "parameter \"campaign\" is not well-formed XML: a lone surrogate U+DC00"},
        MalformedCase{"loneSurrogateInText", MalformedCase::TextValue, QStringLiteral("ab") + QChar(0xDBFF),
                      "parameter \"name\" cannot stand in XML: a lone surrogate U+DBFF"},
        MalformedCase{"forbiddenCharacterInText", MalformedCase::TextValue, QStringLiteral("a\x01"),
                      "parameter \"name\" cannot stand in XML: "},
        MalformedCase{"loneSurrogateInNamespace", MalformedCase::Namespace,
                      QStringLiteral("urn:") + QChar(0xD800), "namespace URI"},
        // A lone surrogate would become U+FFFD, which a name may hold.
        MalformedCase{"loneSurrogateAsOperation", MalformedCase::Operation, QString(QChar(0xD800)),
                      "not an XML name"}),
    caseLabel);

TEST_F(RequestOverTls, RecordMasksPasswordAndTokenOnly)
{
    server.setDefaultReply(okReply());
    std::vector<QString> traced;
    QObject::connect(&client, &SoapClient::exchangeStarted, [&traced](const SoapExchange& exchange) {
        traced.push_back(QString::fromUtf8(exchange.request.kept));
    });
    QObject::connect(&client, &SoapClient::exchangeFinished, [&traced](const SoapExchange& exchange) {
        traced.push_back(QString::fromUtf8(exchange.reply.kept));
    });
    setUpListing({QStringLiteral("me@example.com"), QStringLiteral("client@example.com"),
                  QStringLiteral("s3cret&pw"), QStringLiteral("T0KEN")});
    client.exchange();

    ASSERT_EQ(traced.size(), 2u);
    const std::string request = traced[0].toStdString();
    EXPECT_THAT(request, HasSubstr("<email>me@example.com</email>"));
    EXPECT_THAT(request, HasSubstr("<password>***</password>"));
    EXPECT_THAT(request, HasSubstr("<token>***</token>"));
    EXPECT_THAT(request, Not(HasSubstr("s3cret")));
    EXPECT_THAT(request, Not(HasSubstr("T0KEN")));
    EXPECT_THAT(request, HasSubstr("<dummy>1</dummy>"));
    EXPECT_EQ(traced[1].toStdString(), okReply().body);
}

// Headers that prepareRequest() accepts and another XML reader would have stopped in before the token.
using LabelledText = LabelledValue<QString>;

class TracedHeader : public TlsExchangeFixture, public testing::WithParamInterface<LabelledText> {};

TEST_P(TracedHeader, ShowsNoSecretWhateverItHolds)
{
    server.setDefaultReply(okReply());
    std::vector<QString> traced;
    QObject::connect(&client, &SoapClient::exchangeStarted, [&traced](const SoapExchange& exchange) {
        traced.push_back(QString::fromUtf8(exchange.request.kept));
    });
    setUpListing();
    client.setHeaderContent(GetParam().value
                            + QStringLiteral("<password>s3cret</password><token>T0KEN</token>"));
    client.exchange();
    ASSERT_FALSE(traced.empty());
    EXPECT_THAT(traced[0].toStdString(), HasSubstr("<password>***</password><token>***</token>"));
    EXPECT_THAT(server.requests().at(0).body, HasSubstr("<token>T0KEN</token>"));
}

INSTANTIATE_TEST_SUITE_P(NamesOfTheFifthEdition, TracedHeader,
                         testing::Values(LabelledText{"replacementCharacterAsAName",
                                                      QStringLiteral("<\uFFFD/>")},
                                         LabelledText{"fifthEditionName", QStringLiteral("<\u01F7/>")},
                                         LabelledText{"nameBeyondTheBmp", QStringLiteral("<\U00010000/>")},
                                         LabelledText{"fifthEditionAttributeAndPrefix",
                                                      QStringLiteral("<a \u0F00=\">\"/><p:b/>")}),
                         caseLabel);

}  // namespace

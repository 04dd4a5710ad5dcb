// The service over plain HTTP requests: its description, the paths and methods it refuses, and
// request bodies that are no usable SOAP envelope.

#include "CaseLabel.h"
#include "SandboxWire.h"
#include "ServiceDescription.h"
#include "TlsIdentity.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>

namespace {

const std::string servicePath = SandboxWire::servicePath;

// Gives each test its own sandbox connection and a reader for fault replies. The status and
// envelope suites below derive from it.
class SandboxHttp : public ::testing::Test {
protected:
    // The faultstring of a SOAP Fault reply; fails the test when the reply is none.
    static std::string faultstring(const httplib::Result& result)
    {
        // result is dereferenced here, so callers must first assert that a reply came. The checks
        // do not stop the function: in a reply without a Fault the lookups give null nodes, and
        // the returned text is empty.
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(result->body.c_str())) << result->body;
        const pugi::xml_node fault =
            document.child("soapenv:Envelope").child("soapenv:Body").child("soapenv:Fault");
        EXPECT_EQ(std::string(fault.child("faultcode").text().get()), "soapenv:Server.userException")
            << result->body;
        return fault.child("faultstring").text().get();
    }

    SandboxWire wire;
    // A reference into wire, which therefore has to be declared before it.
    httplib::SSLClient& http = wire.http;
};

// Collects one attribute of the selected nodes. Repeats fall together in the set, and a node
// without the attribute adds an empty string, which makes a comparison with the expected names
// fail.
std::set<std::string> names(const pugi::xpath_node_set& nodes, const char* attribute = "name")
{
    std::set<std::string> found;
    for (const auto& node : nodes) {
        found.insert(node.node().attribute(attribute).value());
    }
    return found;
}

// The description holds what the window sends: header elements and parameters in no namespace, so
// that a stack that makes a service of it binds them; and what the service answers, faults too.
TEST_F(SandboxHttp, DescriptionNamesTheFiveOperationsTheHeadersAndTheEndpoint)
{
    const auto result = http.Get(servicePath + "?wsdl");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/xml; charset=utf-8");

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(result->body.c_str()));
    // pugixml does not resolve namespaces: names are compared with their prefixes as written. The
    // description must therefore use exactly wsdl, wsdlsoap and xsd, or these paths find nothing.
    const pugi::xml_node definitions = document.child("wsdl:definitions");
    // Not the base URI, which holds the port: code generated from one run's description works in the next.
    const std::string ns = serviceNamespace;
    // The definitions' own names (messages, port type, binding) are in no namespace, like the schema of
    // the header and response elements: kdwsdl2cpp files that schema under the definitions' target
    // namespace. An unprefixed QName such as element="email" or message="credentials" is in no namespace.
    EXPECT_FALSE(definitions.attribute("targetNamespace"));
    EXPECT_FALSE(definitions.attribute("xmlns"));
    EXPECT_EQ(std::string(definitions.select_node("wsdl:service/wsdl:port/wsdlsoap:address")
                              .node()
                              .attribute("location")
                              .value()),
              wire.sandbox.endpoint().toStdString());

    // The description has two schemas: this one without a target namespace, for the header and
    // response elements, and the one below in the service namespace, for the request elements.
    const pugi::xml_node unqualified =
        definitions.select_node("wsdl:types/xsd:schema[not(@targetNamespace)]").node();
    const pugi::xml_node service =
        definitions.select_node(("wsdl:types/xsd:schema[@targetNamespace='" + ns + "']").c_str()).node();
    // Stops here when either schema is absent, since the lookups below would then fail one by one
    // without showing the cause.
    ASSERT_TRUE(unqualified && service);
    const std::set<std::string> credentials{"email", "clientEmail", "password", "useragent", "token"};
    // Checks both sides: a header element declared in the service namespace as well would no
    // longer be the unqualified one that the window sends.
    for (const std::string& element : credentials) {
        EXPECT_TRUE(unqualified.find_child_by_attribute("xsd:element", "name", element.c_str())) << element;
        EXPECT_FALSE(service.find_child_by_attribute("xsd:element", "name", element.c_str())) << element;
    }
    // XML Schema lets a schema refer to components in no namespace just when it has an import
    // without a namespace attribute.
    EXPECT_TRUE(service.select_node("xsd:import[not(@namespace)]"));
    EXPECT_EQ(names(definitions.select_nodes("wsdl:message[@name='credentials']/wsdl:part"), "element"),
              credentials);
    EXPECT_EQ(std::string(service.select_node("xsd:element[@name='getOptimizeAdServing']//xsd:element")
                              .node()
                              .attribute("name")
                              .value()),
              "id");
    // Each type once: wsdl2h and node-soap take a type of one schema for its namesake in the other.
    std::multiset<std::string> typeNames;
    // Takes the named definitions directly under both schemas, leaving out elements, which may
    // share a name with a type. A multiset keeps repeats, so a type present in both schemas counts
    // 2 and fails below.
    for (const auto& type :
         definitions.select_nodes("wsdl:types/xsd:schema/*[@name][local-name()!='element']")) {
        typeNames.insert(type.node().attribute("name").value());
    }
    for (const std::string& name : typeNames) {
        EXPECT_EQ(typeNames.count(name), 1u) << name;
    }

    const std::set<std::string> operations{"getAllAdWordsCampaigns", "getOptimizeAdServing",
                                           "getCampaignStats", "updateCampaign", "addCampaign"};
    // Comparing whole sets catches an operation too many as well as a missing one.
    EXPECT_EQ(names(definitions.select_nodes("wsdl:portType/wsdl:operation")), operations);
    for (const std::string& operation : operations) {
        EXPECT_TRUE(service.find_child_by_attribute("xsd:element", "name", operation.c_str())) << operation;
        EXPECT_TRUE(
            unqualified.find_child_by_attribute("xsd:element", "name", (operation + "Response").c_str()))
            << operation;
        // Common start of the two paths below, which check that the operation binds all five
        // credentials as input headers and declares the ApiException fault.
        const std::string binding = "wsdl:binding/wsdl:operation[@name='" + operation + "']/";
        EXPECT_EQ(names(definitions.select_nodes((binding + "wsdl:input/wsdlsoap:header").c_str()), "part"),
                  credentials)
            << operation;
        EXPECT_TRUE(definitions.select_node((binding + "wsdl:fault[@name='ApiException']").c_str()))
            << operation;
    }
}

struct StatusCase {
    const char* label;
    const char* method;
    std::string path;
    // Length of the body, which is filled with the letter x: enough to test size limits, and never
    // well-formed XML.
    std::size_t bodyBytes;
    int status;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.label;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SandboxHttp.
class SandboxHttpStatus : public SandboxHttp, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SandboxHttpStatus, IsTheExpectedOne)
{
    const StatusCase& c = GetParam();
    // A hand-built request lets one test send any method, PATCH and DELETE included, by its name.
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.body = std::string(c.bodyBytes, 'x');
    request.set_header("Content-Type", "text/xml");
    const auto result = http.send(request);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, c.status);
    // HTTP requires a 405 reply to name the methods that the resource does allow.
    if (c.status == 405) {
        EXPECT_EQ(result->get_header_value("Allow"), "GET, POST");
    }
}

// The last two cases fix the limit to the byte: a body of maxRequestBytes is read and then refused
// as a SOAP request with 500, while one byte more gives 413. A wrong path gives 404 for GET and
// POST alike, and so does the right path without its wsdl query.
INSTANTIATE_TEST_SUITE_P(
    Requests, SandboxHttpStatus,
    ::testing::Values(StatusCase{"getWithoutWsdl", "GET", servicePath, 0, 404},
                      StatusCase{"otherPath", "GET", "/api/adwords/v4/OtherService?wsdl", 0, 404},
                      StatusCase{"postElsewhere", "POST", "/api/adwords/v4/OtherService", 10, 404},
                      StatusCase{"root", "GET", "/", 0, 404}, StatusCase{"put", "PUT", servicePath, 10, 405},
                      StatusCase{"delete", "DELETE", servicePath, 0, 405},
                      StatusCase{"patch", "PATCH", servicePath, 10, 405},
                      StatusCase{"bodyOverLimit", "POST", servicePath, SandboxServer::maxRequestBytes + 1,
                                 413},
                      StatusCase{"bodyAtLimit", "POST", servicePath, SandboxServer::maxRequestBytes, 500}),
    caseLabel);

struct EnvelopeCase {
    const char* label;
    std::string body;
    const char* expected;  // a part of the faultstring
};

void PrintTo(const EnvelopeCase& c, std::ostream* out)
{
    *out << c.label;
}

class SandboxMalformed : public SandboxHttp, public ::testing::WithParamInterface<EnvelopeCase> {};

// SOAP 1.1 over HTTP sends faults with status 500, so the faultstring has to tell one refusal from
// another.
TEST_P(SandboxMalformed, IsAClientFault)
{
    const auto result = wire.post(GetParam().body);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 500);
    const std::string text = faultstring(result);
    EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
}

// The s prefix is bound by envelope(), so this text is well-formed just inside its result.
const std::string goodHeader = "<s:Header>" + SandboxWire::testHeader() + "</s:Header>";

std::string envelope(const std::string& content)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">" + content + "</s:Envelope>";
}

// The unclosed case is cut at 60 characters, inside the Envelope start tag, which alone takes 64.
// In brokenUtf8InName the byte E2 opens a three-byte sequence, but z stands where its third byte
// belongs. In controlCharacterInName the input is plain ASCII and the reference &#7; names a
// character that XML 1.0 forbids. The entity case has otherwise complete credentials and a valid
// operation, so the refusal must come from the declaration.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SandboxMalformed,
    ::testing::Values(
        EnvelopeCase{"empty", "", "not well-formed XML"},
        EnvelopeCase{"notXml", "dummy=1", "not well-formed XML"},
        EnvelopeCase{"unclosed", envelope("<s:Body><getAllAdWordsCampaigns>").substr(0, 60),
                     "not well-formed XML"},
        EnvelopeCase{"notAnEnvelope", "<Body><getAllAdWordsCampaigns/></Body>", "not a SOAP Envelope"},
        EnvelopeCase{"noBody", envelope(goodHeader), "exactly one Body"},
        EnvelopeCase{"twoBodies", envelope(goodHeader + "<s:Body/><s:Body/>"), "exactly one Body"},
        EnvelopeCase{"emptyBody", envelope(goodHeader + "<s:Body> </s:Body>"), "holds no operation"},
        EnvelopeCase{"twoOperations",
                     envelope(goodHeader
                              + "<s:Body><getAllAdWordsCampaigns><dummy>1</dummy></getAllAdWordsCampaigns>"
                                "<addCampaign/></s:Body>"),
                     "more than one operation"},
        EnvelopeCase{"controlCharacterInName",
                     envelope(goodHeader
                              + "<s:Body><updateCampaign><campaign><id>1001</id><name>a&#7;b</name>"
                                "</campaign></updateCampaign></s:Body>"),
                     "invalid xmlChar value 7"},
        EnvelopeCase{"brokenUtf8InName",
                     envelope(goodHeader
                              + "<s:Body><updateCampaign><campaign><id>1001</id><name>a\xE2\x82z</name>"
                                "</campaign></updateCampaign></s:Body>"),
                     "not proper UTF-8"},
        EnvelopeCase{
            "declaredEntityIsRefused",
            "<!DOCTYPE s:Envelope [<!ENTITY pw \"s3cret &#38; &#60;pw>\">]>"
                + envelope("<s:Header><email>tester@example.com</email><clientEmail>client@example.com"
                           "</clientEmail><password>&pw;</password><useragent>u</useragent>"
                           "<token>dev-token-123</token></s:Header><s:Body><getAllAdWordsCampaigns>"
                           "<dummy>1</dummy></getAllAdWordsCampaigns></s:Body>"),
            "must not hold a document type declaration"}),
    caseLabel);

// Here the operation and its parameter carry a prefix bound to the base URI, and an XML
// declaration comes first. The service has to accept this form as well as the unprefixed one.
TEST_F(SandboxHttp, ListingFromAnotherToolkitsEnvelope)
{
    const std::string body = "<?xml version=\"1.0\"?>"
                             + envelope(goodHeader + "<s:Body><x:getAllAdWordsCampaigns xmlns:x=\""
                                        + wire.sandbox.baseUri().toStdString()
                                        + "\"><x:dummy>1</x:dummy></x:getAllAdWordsCampaigns></s:Body>");
    const auto result = wire.post(body);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200) << result->body;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(result->body.c_str()));
    const pugi::xml_node response =
        document.child("soapenv:Envelope").child("soapenv:Body").child("getAllAdWordsCampaignsResponse");
    // Counts the children of the response element. If that element were missing, the null node
    // would have no children and the count would be 0.
    EXPECT_EQ(std::distance(response.children().begin(), response.children().end()), 6);
}

TEST(SandboxTls, ACertificateWithAnotherKeyIsRefusedAtStart)
{
    SandboxConfig config = RunningSandbox::defaultConfig();
    // Each call has to make a new key: the certificate of the first is then paired with the
    // private key of the second, and the two do not match.
    config.identity = makeLoopbackTlsIdentity();
    config.identity.keyPem = makeLoopbackTlsIdentity().keyPem;
    // The braces matter: SandboxServer(config) as a statement would declare a new variable named
    // config instead of constructing a server from this one.
    EXPECT_THROW(SandboxServer{config}, std::runtime_error);
}

}  // namespace

// Selecting elements of a reply by path, and what selectedText() gives for them.
#include "CaseLabel.h"
#include "SoapClient_p.h"

#include <gmock/gmock.h>

#include <optional>

using ::testing::HasSubstr;

namespace {

// A listing reply with prefixes, campaigns under different names, blank-only and escaped texts,
// targeting elements with children, a CDATA section, mixed content, and names and texts beyond ASCII.
const char* const listing = R"(<?xml version="1.0" encoding="utf-8"?>
<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/">
  <soapenv:Header/>
  <soapenv:Body>
    <ns1:getAllAdWordsCampaignsResponse xmlns:ns1="https://adwords.google.com/api/adwords/v4">
      <ns1:getAllAdWordsCampaignsReturn>
        <ns1:id>7</ns1:id>
        <ns1:name>  Spring &amp; &lt;Sale&gt; &#65;  </ns1:name>
        <ns1:status>Active</ns1:status>
        <ns1:blank>   </ns1:blank>
        <ns1:empty/>
        <ns1:languageTargeting xmlns:x="urn:x">
          <ns1:languages>en</ns1:languages>
          <x:languages x:kind="left out" kind="a&amp;b&quot;">fr</x:languages>
        </ns1:languageTargeting>
        <ns1:geoTargeting><ns1:countries>US</ns1:countries><ns1:regions/><ns1:cities><ns1:city>A &lt; B</ns1:city></ns1:cities><ns1:note>near <ns1:b>the</ns1:b> sea</ns1:note></ns1:geoTargeting>
      </ns1:getAllAdWordsCampaignsReturn>
      <other><id>8</id><mixed>one <b>two</b> three</mixed><aNameLongerThanSixtyFourCharactersWhichIsStillAPlainAsciiName>long</aNameLongerThanSixtyFourCharactersWhichIsStillAPlainAsciiName></other>
      <ns1:getAllAdWordsCampaignsReturn><id>9</id><code><![CDATA[a<b&c]]></code><größe>Zürich</größe><orte><ort>Köln &amp; Bonn</ort></orte></ns1:getAllAdWordsCampaignsReturn>
    </ns1:getAllAdWordsCampaignsResponse>
  </soapenv:Body>
</soapenv:Envelope>)";

// Steps are written without prefixes because they are matched against local names; the first step
// names the root element itself.
const QString response = QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse");

struct PathCase {
    const char* label;
    QString path;
    std::optional<QString> text;  // what selectedText() gives, where the case is about it
    // Counts child elements alone: the texts between them add nothing, so <mixed>, with a text on
    // each side of <b>, has 1.
    int childCount;
    // GoogleTest finds this friend through the type of its argument and prints the path for a
    // failing case, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path.toStdString(); }
};

class ReplyPath : public testing::TestWithParam<PathCase> {
protected:
    // GoogleTest builds the fixture anew for each case, so each path is looked up in a client that
    // has made no selection yet.
    ReplyPath() { takeReply(client, QByteArray(listing)); }
    SoapClient client;
};

TEST_P(ReplyPath, SelectsTheElement)
{
    client.selectPath(GetParam().path);
    // The text is compared only where the case gives one. For the empty element, QString()
    // compares equal to an empty string, null or not.
    if (GetParam().text) {
        EXPECT_EQ(client.selectedText(), *GetParam().text);
    }
    EXPECT_EQ(client.selectedChildCount(), GetParam().childCount);
    EXPECT_TRUE(client.lastFault().isEmpty());
}

// A child number counts child elements from 1, whatever their names, so "/[2]" of the response is
// <other>, between the two return elements. "/[1]/[2]/[1]/[3]/[1]" goes to Envelope, to Body after
// Header, to the response, to its third child and to the first child of that, the <id> holding 9.
// A name step takes the first child of that name, hence 7 for "getAllAdWordsCampaignsReturn/id".
// An element without child elements gives its text unescaped; one with children gives markup,
// escaped and with prefixes dropped.
INSTANTIATE_TEST_SUITE_P(
    Found, ReplyPath,
    testing::Values(
        PathCase{"firstCampaignsId", response + QStringLiteral("/[1]/id"), QStringLiteral("7"), 0},
        PathCase{"secondCampaignsId", response + QStringLiteral("/[2]/id"), QStringLiteral("8"), 0},
        PathCase{"thirdCampaignsId", response + QStringLiteral("/[3]/id"), QStringLiteral("9"), 0},
        PathCase{"escapedTextWithBlanks", response + QStringLiteral("/[1]/name"),
                 QStringLiteral("  Spring & <Sale> A  "), 0},
        PathCase{"blankOnlyText", response + QStringLiteral("/[1]/blank"), QStringLiteral("   "), 0},
        PathCase{"emptyElement", response + QStringLiteral("/[1]/empty"), QString(), 0},
        PathCase{"escapedCharacters", response + QStringLiteral("/[3]/code"), QStringLiteral("a<b&c"), 0},
        PathCase{"nonAsciiName", response + QStringLiteral("/[3]/gr\u00f6\u00dfe"),
                 QStringLiteral("Z\u00fcrich"), 0},
        PathCase{"childElementsAsMarkup", response + QStringLiteral("/[3]/orte"),
                 QStringLiteral("<ort>K\u00f6ln &amp; Bonn</ort>"), 1},
        PathCase{"attributesEscapedInMarkup", response + QStringLiteral("/[1]/languageTargeting"),
                 QStringLiteral("<languages>en</languages><languages kind=\"a&amp;b&quot;\">fr</languages>"),
                 2},
        PathCase{"trailingSlashSelectsTheElement", response + QStringLiteral("/[1]/geoTargeting/"),
                 QStringLiteral("<countries>US</countries><regions/><cities><city>A &lt; B</city></cities>"
                                "<note>near <b>the</b> sea</note>"),
                 4},
        PathCase{"mixedContent", response + QStringLiteral("/[2]/mixed"),
                 QStringLiteral("one <b>two</b> three"), 1},
        PathCase{"childNumberAfterChildNumber", response + QStringLiteral("/[1]/[2]"),
                 QStringLiteral("  Spring & <Sale> A  "), 0},
        PathCase{"childNumbersAlone", QStringLiteral("/[1]/[2]/[1]/[3]/[1]"), QStringLiteral("9"), 0},
        PathCase{"returnElementByName", response + QStringLiteral("/getAllAdWordsCampaignsReturn/id"),
                 QStringLiteral("7"), 0}),
    caseLabel);

// Both spellings must reach the response element, whose children are two return elements and
// <other>, so 3. The text is left unchecked, as it would be the markup of the whole listing.
INSTANTIATE_TEST_SUITE_P(ResponseElement, ReplyPath,
                         testing::Values(PathCase{"withTrailingSlash", response + QStringLiteral("/"),
                                                  std::nullopt, 3},
                                         PathCase{"withoutTrailingSlash", response, std::nullopt, 3}),
                         caseLabel);

struct MissingCase {
    const char* label;
    QString path;
    // A fragment of the expected message: "no element" for a valid path that leads nowhere, the
    // others for a path that breaks the syntax.
    const char* fault;
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.path.toStdString(); }
};

class MissingPath : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingPath, FailsNamingThePathAndClearsTheSelection)
{
    SoapClient client;
    takeReply(client, QByteArray(listing));
    // A selection that succeeds comes first, so that the empty text and the count of 0 at the end
    // show that it was cleared and not just never made.
    client.selectPath(response + QStringLiteral("/[1]/name"));
    try {
        client.selectPath(GetParam().path);
        ADD_FAILURE() << "selected " << GetParam().path.toStdString();
    } catch (const SoapFault& fault) {
        EXPECT_THAT(fault.what(), HasSubstr("\"" + GetParam().path.toStdString() + "\""));
        EXPECT_THAT(fault.what(), HasSubstr(GetParam().fault));
        EXPECT_EQ(client.lastFault(), fault.text());
    }
    EXPECT_EQ(client.selectedText(), QString());
    EXPECT_EQ(client.selectedChildCount(), 0);
}

// The response has three children, so "/[4]" finds nothing, and the third has no geoTargeting.
// "/Body" fails because the first step must name the root, Envelope. "/[1]/ns1:id" fails since a
// step is compared with a local name. Numbers start at 1, so 0 is refused as a child number just
// like "x" or nothing between the brackets. A slash may follow the last step, but "/" alone has no
// step at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingPath,
    testing::Values(
        MissingCase{"fourthCampaign", response + QStringLiteral("/[4]/id"), "no element"},
        MissingCase{"elementThatCampaignLacks", response + QStringLiteral("/[3]/geoTargeting"), "no element"},
        MissingCase{"otherResponse", QStringLiteral("/Envelope/Body/getCampaignStatsResponse/"),
                    "no element"},
        MissingCase{"bodyAtTheRoot", QStringLiteral("/Body"), "no element"},
        MissingCase{"childOfAText", response + QStringLiteral("/[1]/id/x"), "no element"},
        MissingCase{"prefixedStep", response + QStringLiteral("/[1]/ns1:id"), "no element"},
        // The UTF-8 bytes of "größe" taken one unit each: the same length, not the name.
        MissingCase{"nameInMisreadUtf8", response + QStringLiteral("/[3]/gr\u00c3\u00b6\u00c3\u009fe"),
                    "no element"},
        MissingCase{"childNumberZero", response + QStringLiteral("/[0]/id"), "child number"},
        MissingCase{"childNumberNotANumber", response + QStringLiteral("/[x]/id"), "child number"},
        MissingCase{"childNumberEmpty", response + QStringLiteral("/[]/id"), "child number"},
        MissingCase{"noLeadingSlash", QStringLiteral("Envelope/Body"), "start with"},
        MissingCase{"emptyStep", QStringLiteral("/Envelope//Body"), "empty step"},
        MissingCase{"rootAlone", QStringLiteral("/"), "names no element"},
        MissingCase{"empty", QString(), "start with"}),
    caseLabel);

// A selection after another one: what the two paths share must lead to the same element, and what
// differs must be looked up afresh.
struct FollowingCase {
    const char* label;
    // Selected first, and its text is not read: it only leaves the client in a state that the
    // second lookup may build on.
    QString before;
    QString path;
    QString text;
    friend void PrintTo(const FollowingCase& c, std::ostream* os)
    {
        *os << c.before.toStdString() << " then " << c.path.toStdString();
    }
};

class FollowingPath : public testing::TestWithParam<FollowingCase> {};

TEST_P(FollowingPath, SelectsAsIfAlone)
{
    SoapClient client;
    takeReply(client, QByteArray(listing));
    // Both selections go to one client and one reply; a fresh client in between would not show
    // what is carried over.
    client.selectPath(GetParam().before);
    client.selectPath(GetParam().path);
    EXPECT_EQ(client.selectedText(), GetParam().text);
}

// Each pair shares a beginning and then parts. After "languageTargeting/languages", which is the
// first of that name with "en", the step "[2]" must give "fr" and not stay on the element already
// found. After "/[1]/name", the same return element is reached by its name instead of its number
// and must still give the id 7. Other pairs go from a longer path to a shorter one, add or drop
// the trailing slash, or change to a name that is very long or not ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowingPath,
    testing::Values(
        FollowingCase{"otherLastStep", response + QStringLiteral("/[1]/status"),
                      response + QStringLiteral("/[1]/id"), QStringLiteral("7")},
        FollowingCase{"otherChildNumberBeforeTheLastStep", response + QStringLiteral("/[1]/id"),
                      response + QStringLiteral("/[3]/id"), QStringLiteral("9")},
        FollowingCase{"childNumberAfterName", response + QStringLiteral("/[1]/languageTargeting/languages"),
                      response + QStringLiteral("/[1]/languageTargeting/[2]"), QStringLiteral("fr")},
        FollowingCase{"shorterPathAfterLonger", response + QStringLiteral("/[1]/geoTargeting/cities/city"),
                      response + QStringLiteral("/[1]/geoTargeting/countries"), QStringLiteral("US")},
        FollowingCase{"trailingSlashAfterALongerPath", response + QStringLiteral("/[2]/mixed/b"),
                      response + QStringLiteral("/[2]/id/"), QStringLiteral("8")},
        FollowingCase{"nameAfterChildNumber", response + QStringLiteral("/[1]/name"),
                      response + QStringLiteral("/getAllAdWordsCampaignsReturn/id"), QStringLiteral("7")},
        FollowingCase{
            "nameLongerThanSixtyFourCharacters", response + QStringLiteral("/[2]/id"),
            response + QStringLiteral("/[2]/aNameLongerThanSixtyFourCharactersWhichIsStillAPlainAsciiName"),
            QStringLiteral("long")},
        FollowingCase{"nonAsciiNameAfterAsciiName", response + QStringLiteral("/[3]/id"),
                      response + QStringLiteral("/[3]/gr\u00f6\u00dfe"), QStringLiteral("Z\u00fcrich")},
        FollowingCase{"childNumberAfterNameInTheSameCampaign", response + QStringLiteral("/[1]/id"),
                      response + QStringLiteral("/[1]/[2]"), QStringLiteral("  Spring & <Sale> A  ")},
        FollowingCase{
            "parentWithTrailingSlashAfterItsChild",
            response + QStringLiteral("/[1]/languageTargeting/languages"),
            response + QStringLiteral("/[1]/languageTargeting/"),
            QStringLiteral("<languages>en</languages><languages kind=\"a&amp;b&quot;\">fr</languages>")},
        FollowingCase{"responseThenCampaign", response + QStringLiteral("/"),
                      response + QStringLiteral("/[2]/id"), QStringLiteral("8")},
        FollowingCase{"childNumberAfterTrailingSlashInTheSameElement",
                      response + QStringLiteral("/[1]/languageTargeting/"),
                      response + QStringLiteral("/[1]/languageTargeting/[2]"), QStringLiteral("fr")}),
    caseLabel);

TEST(ReplyHandling, AStepLongerThanTheOneBeforeIsLookedUpAfresh)
{
    SoapClient client;
    takeReply(client, QByteArray(listing));
    client.selectPath(response + QStringLiteral("/[1]/id"));
    // "idx" starts with the "id" just found, so a comparison over the length of the earlier step
    // alone would take it for the same element.
    EXPECT_THROW(client.selectPath(response + QStringLiteral("/[1]/idx")), SoapFault);
    EXPECT_THROW(client.selectPath(response + QStringLiteral("/[1]/n\u00e4me")), SoapFault);
    // The fault must be that of the second path, not one left over from "idx".
    EXPECT_THAT(client.lastFault().toStdString(), HasSubstr("n\u00e4me"));
}

// Names hold no NUL: a step with one never matches a name that it starts with, whichever way the path
// is looked up.
TEST(ReplyHandling, AStepWithANulSelectsNothing)
{
    SoapClient client;
    takeReply(client, QByteArray(listing));
    // The first path lies in the same return element as the one looked up next, the second in
    // another child of the response, so the lookup runs once with the parent shared and once
    // without.
    for (const QString& before :
         {response + QStringLiteral("/[1]/name"), response + QStringLiteral("/[2]/id")}) {
        client.selectPath(before);
        // The step is "id" plus a NUL; a comparison that stops at the NUL would see "id" and
        // select the element with 7.
        EXPECT_THROW(client.selectPath(response + QStringLiteral("/[1]/id") + QChar(u'\0')), SoapFault);
        // The added "ä" makes the step non-ASCII, with the NUL now inside it rather than at its
        // end.
        EXPECT_THROW(
            client.selectPath(response + QStringLiteral("/[1]/id") + QChar(u'\0') + QStringLiteral("\u00e4")),
            SoapFault);
        EXPECT_EQ(client.selectedText(), QString());
    }
}

struct FaultCase {
    const char* label;
    std::string faultElements;  // the contents of the Fault element
    const char* text;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.faultElements; }
};

class FaultReply : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultReply, FailsWithCodeAndString)
{
    SoapClient client;
    const std::string body =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
        + GetParam().faultElements + "</s:Fault></s:Body></s:Envelope>";
    try {
        // A Fault is recognised when the reply is taken, before a path is selected, so takeReply()
        // itself must throw.
        takeReply(client, QByteArray::fromStdString(body));
        ADD_FAILURE() << "a fault was taken as a reply";
    } catch (const SoapFault& fault) {
        EXPECT_STREQ(fault.what(), GetParam().text);
        EXPECT_EQ(client.lastFault(), fault.text());
    }
}

// The message is "faultcode: faultstring", or the one that is there, followed in parentheses by
// what the detail tells. The code stands first there, even if the reply gives the message before
// it. A message equal to the faultstring is not repeated: "Bad budget" appears once, with code 12
// and trigger "abc", while "Refused" gets its differing message added. A <code> deeper down,
// inside <other>, is found too, and a stackTrace is passed over. With neither faultcode nor
// faultstring a fixed sentence takes their place, and a trigger can still follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultReply,
    testing::Values(
        FaultCase{"codeAndString",
                  "<faultcode>soap:Client</faultcode><faultstring>Unknown campaign id 7</faultstring>",
                  "soap:Client: Unknown campaign id 7"},
        FaultCase{"escapedString",
                  "<faultcode>s:Server</faultcode><faultstring>a &amp; b &lt;c&gt;</faultstring><detail/>",
                  "s:Server: a & b <c>"},
        FaultCase{"stringAlone", "<faultstring>only the string</faultstring>", "only the string"},
        // An exception in the detail, as the service sends it: its message repeats the faultstring.
        FaultCase{"detailWithPrefixes",
                  "<faultcode>s:Server</faultcode><faultstring>Bad budget</faultstring><detail>\n  <p:fault "
                  "xmlns:p=\"urn:p\">\n    <p:code>12</p:code>\n    <p:message>Bad budget</p:message>\n    "
                  "<p:trigger>abc</p:trigger>\n  </p:fault>\n</detail>",
                  "s:Server: Bad budget (code 12, trigger \"abc\")"},
        FaultCase{"detailWithoutPrefixesInAnyOrder",
                  "<faultcode>s:Client</faultcode><faultstring>Refused</faultstring><detail><message>The "
                  "status &quot;X&quot; is unknown</message><code>4</code></detail>",
                  "s:Client: Refused (code 4, message \"The status \"X\" is unknown\")"},
        FaultCase{
            "codeDeeperInTheDetail",
            "<faultstring>Failed</faultstring><detail><stackTrace>at x</stackTrace><other><code>1</code>"
            "</other></detail>",
            "Failed (code 1)"},
        FaultCase{"detailWithoutCodeMessageOrTrigger",
                  "<faultcode>s:Server</faultcode><faultstring>Failed</faultstring><detail><stackTrace>at x"
                  "</stackTrace></detail>",
                  "s:Server: Failed"},
        FaultCase{"triggerAlone", "<detail><trigger>x</trigger></detail>",
                  "The service answered with a SOAP Fault that gives no reason (trigger \"x\")"},
        FaultCase{"codeAlone", "<faultcode>s:Client</faultcode>", "s:Client"},
        FaultCase{"empty", "", "The service answered with a SOAP Fault that gives no reason"}),
    caseLabel);

struct MarkupCase {
    const char* label;
    const char* content;  // of the selected element <t>, as the reply holds it
    // Where it is refused: not at all, so that it can be sent back; or as the reply's markup, since it would
    // not be well-formed once sent back.
    enum { Sendable, RefusedWhenRead } outcome;
    friend void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.label; }
};

class SelectedMarkup : public testing::TestWithParam<MarkupCase> {};

// The reply's reader lets through names and characters that XML refuses; what selectedText() gives as
// markup can always go back as a markup value.
TEST_P(SelectedMarkup, CanBeSentBackOrIsRefused)
{
    SoapClient client;
    const QByteArray reply =
        QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><t>")
        + GetParam().content + "</t></s:Body></s:Envelope>";
    // Taking the reply and selecting <t> must work also for the cases that are refused later: the
    // markup is checked when it is read, in selectedText().
    takeReply(client, reply);
    client.selectPath(QStringLiteral("/Envelope/Body/t"));
    if (GetParam().outcome == MarkupCase::RefusedWhenRead) {
        EXPECT_THROW(client.selectedText(), SoapFault);
        EXPECT_THAT(client.lastFault().toStdString(), HasSubstr("not well-formed XML"));
        return;
    }
    const QString markup = client.selectedText();
    client.setOperation(QStringLiteral("updateCampaign"));
    client.setValueMode(1);
    client.appendParameter(QStringLiteral("campaign"), markup);
    // No server is involved: a value that cannot be sent as markup must show up while the request
    // is prepared, and the markup is then printed.
    EXPECT_NO_THROW(client.prepareRequest()) << markup.toStdString();
}

// Names are judged without their prefix, since the markup is written without it. "p:q:a" becomes
// "a" and can be sent, while "p:1" becomes "1", which cannot begin a name, and "p:" leaves
// nothing. "&#1;" and "&#xFFFE;" stand for characters that XML 1.0 does not allow even as
// references, so escaping could not carry them. An undeclared prefix does no harm, because it is
// dropped like a declared one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectedMarkup,
    testing::Values(MarkupCase{"fifthEditionName", "<\u01f7 \u0f00=\"1\">x</\u01f7>", MarkupCase::Sendable},
                    MarkupCase{"prefixedNames", "<p:a xmlns:p=\"urn:p\" p:b=\"1\">x</p:a>",
                               MarkupCase::Sendable},
                    MarkupCase{"undeclaredPrefix", "<p:a p:b=\"1\">x</p:a>", MarkupCase::Sendable},
                    // not namespace-well-formed: the part after the last colon is the local name
                    MarkupCase{"twoColonsInAName", "<p:q:a>x</p:q:a>", MarkupCase::Sendable},
                    MarkupCase{"localNameIsNoName", "<p:1 xmlns:p=\"urn:p\"/>", MarkupCase::RefusedWhenRead},
                    MarkupCase{"emptyLocalName", "<p: xmlns:p=\"urn:p\"/>", MarkupCase::RefusedWhenRead},
                    MarkupCase{"controlCharacterByReference", "<a>&#1;</a>", MarkupCase::RefusedWhenRead},
                    MarkupCase{"nonCharacterByReference", "<a>&#xFFFE;</a>", MarkupCase::RefusedWhenRead},
                    MarkupCase{"attributeNameIsNoName", "<a \u00aa=\"1\"/>", MarkupCase::RefusedWhenRead}),
    caseLabel);

// Wherever a reply breaks off within its document, it is told as one that ended early, never as one that is
// not XML: also inside a character, a tag, a reference, a comment or a CDATA section.
TEST(ReplyHandling, ACutReplyEndsEarlyWhereverItIsCut)
{
    const std::string whole = listing;
    // One past the last ">", the end of the root element; a cut there would leave a complete
    // document.
    const size_t rootEnd = whole.rfind('>') + 1;
    // Length 0 is left out, as nothing of a document has begun there. The last length is one byte
    // short of rootEnd, where only the final ">" is missing.
    for (size_t length = 1; length < rootEnd; ++length) {
        // A new client for each length keeps the reply and the fault of one cut from influencing
        // the next.
        SoapClient client;
        try {
            takeReply(client, QByteArray::fromStdString(whole.substr(0, length)));
            ADD_FAILURE() << "a reply cut after " << length << " bytes was taken";
        } catch (const SoapFault& fault) {
            // The count is in bytes even inside a character: a cut between the two bytes of the
            // "ö" in "größe" is told with exactly that length.
            EXPECT_EQ(fault.text().toStdString(),
                      "The service's reply ended early: its XML document stops after "
                          + std::to_string(length) + " bytes")
                << "cut after " << length << " bytes: ..." << whole.substr(length > 40 ? length - 40 : 0, 40);
        }
    }
}

struct AttributeCase {
    const char* label;
    const char* content;  // of the selected element <t>, whose prefixes x, s and p are declared
    const char* markup;   // what selectedText() gives
    friend void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.label; }
};

class MarkupAttribute : public testing::TestWithParam<AttributeCase> {};

// Markup without namespaces cannot carry an attribute's: such an attribute is left out rather than
// written as another one, and no well-formed reply is refused for it.
TEST_P(MarkupAttribute, KeepsItsMeaningOrIsLeftOut)
{
    SoapClient client;
    // The prefixes are declared on the root, outside <t>, so the attributes are valid in the reply
    // while the markup inside <t> does not bring these declarations along.
    takeReply(client, QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:x=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:p=\"urn:p\">"
                                 "<s:Body><t>")
                          + GetParam().content + "</t></s:Body></s:Envelope>");
    client.selectPath(QStringLiteral("/Envelope/Body/t"));
    EXPECT_EQ(client.selectedText(), QString::fromUtf8(GetParam().markup));
}

// An attribute with a prefix is dropped, not stripped of it: p:code="1" beside code="2" would
// otherwise give code twice, which is not well-formed. The order of the two makes no difference.
// Declarations are dropped as well. xml:lang and xml:space stay, because the xml prefix needs no
// declaration. Element names do lose their prefix, so <p:a> becomes <a>. The tab stays written as
// "&#9;", since a plain tab in an attribute value is read back as a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupAttribute,
    testing::Values(
        AttributeCase{"schemaInstanceType", "<languages x:type=\"xsd:string\">en</languages>",
                      "<languages>en</languages>"},
        AttributeCase{"schemaInstanceNil", "<a x:nil=\"true\"/><b>1</b>", "<a/><b>1</b>"},
        AttributeCase{"localNameXmlns", "<a s:xmlns=\"v\"/>", "<a/>"},
        // Written as a declaration this binding is refused by XML itself.
        AttributeCase{"localNameXmlnsBindingTheXmlnsNamespace",
                      "<a s:xmlns=\"http://www.w3.org/2000/xmlns/\"/>", "<a/>"},
        AttributeCase{"declarations", "<a xmlns=\"urn:d\" xmlns:q=\"urn:q\" code=\"1\"/>", "<a code=\"1\"/>"},
        AttributeCase{"otherPrefixBeforeTheSameLocalName", "<a p:code=\"1\" code=\"2\"/>", "<a code=\"2\"/>"},
        AttributeCase{"otherPrefixAfterTheSameLocalName", "<a code=\"1\" p:code=\"2\"/>", "<a code=\"1\"/>"},
        AttributeCase{"xmlPrefixKept", "<a xml:lang=\"en\" xml:space=\"preserve\"> x </a>",
                      "<a xml:lang=\"en\" xml:space=\"preserve\"> x </a>"},
        AttributeCase{"valuesEscaped", "<p:a b=\"&lt;&amp;&quot;&#9;\"/>", "<a b=\"&lt;&amp;&quot;&#9;\"/>"}),
    caseLabel);

TEST(ReplyHandling, ANewFailedReplyReplacesTheLastOne)
{
    SoapClient client;
    takeReply(client, QByteArray(listing));
    EXPECT_THROW(takeReply(client, QByteArray("not xml")), SoapFault);
    // The listing held this path, so finding it now would mean that the old reply outlived the
    // failed one.
    EXPECT_THROW(client.selectPath(response), SoapFault);
    EXPECT_THAT(client.lastFault().toStdString(), HasSubstr("no element"));
}

TEST(ReplyHandling, ResetLeavesNoReply)
{
    SoapClient client;
    takeReply(client, QByteArray(listing));
    client.selectPath(response);
    client.resetClient();
    // Read before the next selectPath(), which clears the selection itself when it fails and would
    // hide one that the reset had left.
    EXPECT_EQ(client.selectedChildCount(), 0);
    EXPECT_THROW(client.selectPath(response), SoapFault);
}

}  // namespace

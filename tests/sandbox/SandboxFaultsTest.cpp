// Every request the service refuses: a SOAP Fault that says what is wrong, with the fault code and the
// trigger in its ApiException detail, and nothing changed.

#include "CaseLabel.h"
#include "SandboxClient.h"
#include "ServiceFault.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// code is a reference, so it must name an object that outlives the parameters, as the Faults
// constants do. It also makes a case copyable but not assignable.
struct FaultCase {
    const char* label;
    const char* operation;
    SandboxClient::Parameters parameters;
    const char* expected;  // a part of the faultstring
    const FaultCode& code;
    // The exact trigger expected in the detail, outer blanks included; empty when the refused
    // value was itself empty.
    const char* trigger;
};

// The fault's ApiException detail, as the wire brought it: code, message and trigger.
struct Detail {
    std::string code, message, trigger;
};

// Parses the reply envelope and picks the three texts out of its ApiException element. A reply
// that does not parse or has no such element gives null pugixml nodes, which read as empty text,
// so the test fails on its code comparison instead of crashing here.
Detail apiException(const QString& reply)
{
    pugi::xml_document document;
    document.load_string(reply.toStdString().c_str());
    // Matching on local-name() makes the search independent of the prefix the service chooses for
    // ApiException. The detail element itself is matched by its plain, unprefixed name.
    const pugi::xml_node exception = document.select_node("//detail/*[local-name()='ApiException']").node();
    // Builds a path relative to the exception: "code" gives *[local-name()='code'], which looks at
    // direct children and not deeper.
    const auto text = [&exception](const char* name) {
        return std::string(exception.select_node((std::string("*[local-name()='") + name + "']").c_str())
                               .node()
                               .text()
                               .get());
    };
    return {text("code"), text("message"), text("trigger")};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.label;
}

// Campaign fragments go in as markup, as the window sends them.
bool takesMarkup(std::string_view operation)
{
    // The answer goes to call() as its markup flag. An operation that takes a campaign fragment
    // must be named here, or its elements would go in as text and the service would not see them
    // as elements.
    return operation == "updateCampaign" || operation == "addCampaign";
}

// GoogleTest builds a new fixture for each case, so the cases do not share a store and can run in
// any order.
class SandboxFault : public ::testing::TestWithParam<FaultCase> {
protected:
    // Declared before client, which is constructed from it; members are destroyed in reverse
    // order, so the sandbox also outlives the client.
    RunningSandbox sandbox;
    SandboxClient client{sandbox};
};

// Looks at one refusal from two sides: the text that call() returns, and the detail in the raw
// envelope. Two listings around the call show that the refused request left the campaigns as they
// were.
TEST_P(SandboxFault, IsAClientFaultSayingWhatIsWrongAndChangesNothing)
{
    const FaultCase& c = GetParam();
    // Has to be taken before the refused call, as the reference for the comparison at the end.
    const QString before = client.listing();
    const QString fault = client.call(c.operation, c.parameters, takesMarkup(c.operation));
    // As the window shows it: faultcode, faultstring, then the detail's code and trigger.
    EXPECT_TRUE(fault.startsWith("soapenv:Server.userException: ")) << fault.toStdString();
    EXPECT_TRUE(fault.contains(c.expected)) << fault.toStdString();
    // The fault text shows the trigger without its outer blanks, while the detail keeps them. For
    // updateBudgetBlank the trigger is " 100": the text must end with trigger "100", and the
    // detail must still hold " 100".
    const QString trigger = QString::fromUtf8(c.trigger).trimmed();
    // An empty trigger is left out of the text altogether: updateStatusEmpty must end right after
    // the code number, with no empty pair of quotes. endsWith also makes sure that nothing follows
    // the closing bracket.
    EXPECT_TRUE(fault.endsWith(
        trigger.isEmpty() ? QStringLiteral(" (code %1)").arg(c.code.number)
                          : QStringLiteral(" (code %1, trigger \"%2\")").arg(c.code.number).arg(trigger)))
        << fault.toStdString();
    // Must run before the second listing(), whose own reply replaces lastReply.
    const Detail detail = apiException(client.lastReply);
    EXPECT_EQ(detail.code, std::to_string(c.code.number)) << client.lastReply.toStdString();
    EXPECT_EQ(detail.trigger, c.trigger);
    // Ties the two forms together: the message in the detail has to appear in the text the window
    // shows.
    EXPECT_TRUE(fault.contains(QString::fromStdString(detail.message))) << detail.message;
    // Compares the whole listing, so a changed campaign shows up as well as an added or a lost
    // one.
    EXPECT_EQ(client.listing(), before);
}

// Parameters of a getCampaignStats request for one campaign. Its callers pass values that are
// valid but for the one under test; the flag defaults to a valid "False", so that just the flag
// case has to give it.
SandboxClient::Parameters stats(const char* id, const char* start, const char* end,
                                const char* inPst = "False")
{
    return {{"campaignIds", id}, {"startDay", start}, {"endDay", end}, {"inPST", inPst}};
}

// Sends a fragment exactly as written, for cases that windowUpdate() cannot express: an element
// left out, repeated or unknown, or no elements at all.
SandboxClient::Parameters campaign(const char* fragment)
{
    return {{"campaign", fragment}};
}

// The update the window sends for sample 1001, with one element's content replaced.
SandboxClient::Parameters windowUpdate(const QString& element, const QString& content)
{
    // A list and not a map, so the elements keep this order in the request. The name passed as
    // element must be one of these; any other name would replace nothing and send a valid update.
    const QList<QPair<QString, QString>> elements = {{"id", "1001"},
                                                     {"name", "Spring Sale"},
                                                     {"status", "Active"},
                                                     {"startDay", "2005-01-01"},
                                                     {"endDay", "2005-06-30"},
                                                     {"dailyBudget", "5000000"},
                                                     {"languageTargeting", "<languages>en</languages>"},
                                                     {"geoTargeting", "<countries>US</countries>"}};
    QString fragment;
    for (const auto& [name, value] : elements) {
        // Content goes in unescaped, so replacing name with "a<b>c</b>" puts a real element inside
        // it. The two-argument arg() fills both places in one pass, so a "%1" inside the content
        // would stay as it is.
        fragment += QStringLiteral("<%1>%2</%1>").arg(name, name == element ? content : value);
    }
    return {{"campaign", fragment}};
}

// Some triggers are worked out, not copied from the request. For statsRangeTooLong, 15 years of
// 365 days make 5475, the leap days of 1992, 1996, 2000 and 2004 bring 5479, and counting both end
// days gives 5480. updateEndBeforeKeptStart sends no startDay, so its end day can clash just with
// the stored one. 2005-02-30 has the right form but is no day of the calendar, and the
// twenty-digit budget is beyond a 64-bit integer. A new case needs its own label, since caseLabel
// names the tests and GoogleTest wants those names unique.
INSTANTIATE_TEST_SUITE_P(
    Operations, SandboxFault,
    ::testing::Values(
        FaultCase{"unknownOperation",
                  "deleteCampaign",
                  {{"id", "1001"}},
                  "unknown operation deleteCampaign",
                  Faults::UnknownOperation,
                  "deleteCampaign"},
        FaultCase{"listingWithoutDummy",
                  "getAllAdWordsCampaigns",
                  {},
                  "missing parameter dummy",
                  Faults::MissingParameter,
                  "dummy"},
        FaultCase{"flagUnknownId",
                  "getOptimizeAdServing",
                  {{"id", "4242"}},
                  "no campaign with id 4242",
                  Faults::UnknownCampaign,
                  "4242"},
        FaultCase{"flagIdNotANumber",
                  "getOptimizeAdServing",
                  {{"id", "10a"}},
                  "id must be a whole number",
                  Faults::NotWholeNumber,
                  "10a"},
        FaultCase{"flagWithoutId",
                  "getOptimizeAdServing",
                  {},
                  "missing parameter id",
                  Faults::MissingParameter,
                  "id"},
        FaultCase{"flagIdTwice",
                  "getOptimizeAdServing",
                  {{"id", "1001"}, {"id", "1002"}},
                  "more than once",
                  Faults::RepeatedParameter,
                  "id"},
        FaultCase{"statsUnknownId", "getCampaignStats", stats("4242", "2005-01-31", "2005-02-01"),
                  "no campaign with id 4242", Faults::UnknownCampaign, "4242"},
        FaultCase{"statsDayForm", "getCampaignStats", stats("1001", "31.01.2005", "2005-02-01"),
                  "startDay must be a day written YYYY-MM-DD", Faults::NotDay, "31.01.2005"},
        FaultCase{"statsNoSuchDay", "getCampaignStats", stats("1001", "2005-01-31", "2005-02-30"),
                  "endDay must be a day written YYYY-MM-DD", Faults::NotDay, "2005-02-30"},
        FaultCase{"statsEndBeforeStart", "getCampaignStats", stats("1001", "2005-02-01", "2005-01-31"),
                  "endDay is before startDay", Faults::EndBeforeStart, "2005-01-31"},
        FaultCase{"statsRangeTooLong", "getCampaignStats", stats("1001", "1990-01-01", "2005-01-01"),
                  "at most 3660 days", Faults::TooManyDays, "5480"},
        FaultCase{"statsInpstNotAFlag", "getCampaignStats",
                  stats("1001", "2005-01-31", "2005-02-01", "maybe"), "inPST must be true or false",
                  Faults::NotFlag, "maybe"},
        FaultCase{"statsWithoutEndDay",
                  "getCampaignStats",
                  {{"campaignIds", "1001"}, {"startDay", "2005-01-31"}, {"inPST", "False"}},
                  "missing parameter endDay",
                  Faults::MissingParameter,
                  "endDay"},
        FaultCase{"updateWithoutCampaign",
                  "updateCampaign",
                  {},
                  "missing parameter campaign",
                  Faults::MissingParameter,
                  "campaign"},
        FaultCase{"updateUnknownId", "updateCampaign", windowUpdate("id", "4242"), "no campaign with id 4242",
                  Faults::UnknownCampaign, "4242"},
        FaultCase{"updateWithoutId", "updateCampaign", campaign("<name>x</name>"), "has no id",
                  Faults::MissingId, "id"},
        FaultCase{"updateStatusUnknown", "updateCampaign", windowUpdate("status", "Running"),
                  "status must be one of", Faults::NotStatus, "Running"},
        FaultCase{"updateStatusEmpty", "updateCampaign", windowUpdate("status", ""), "status must be one of",
                  Faults::NotStatus, ""},
        FaultCase{"updateStatusCase", "updateCampaign", windowUpdate("status", "active"),
                  "status must be one of", Faults::NotStatus, "active"},
        FaultCase{"updateBudgetDecimal", "updateCampaign", windowUpdate("dailyBudget", "12.5"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "12.5"},
        FaultCase{"updateBudgetNegative", "updateCampaign", windowUpdate("dailyBudget", "-5"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "-5"},
        FaultCase{"updateBudgetEmpty", "updateCampaign", windowUpdate("dailyBudget", ""),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, ""},
        FaultCase{"updateBudgetBlank", "updateCampaign", windowUpdate("dailyBudget", " 100"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, " 100"},
        FaultCase{"updateBudgetTooBig", "updateCampaign", windowUpdate("dailyBudget", "99999999999999999999"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "99999999999999999999"},
        FaultCase{"updateDayForm", "updateCampaign", windowUpdate("startDay", "2005-1-31"),
                  "startDay must be a day written YYYY-MM-DD", Faults::NotDay, "2005-1-31"},
        FaultCase{"updateTimestamp", "updateCampaign", windowUpdate("endDay", "2005-06-30T00:00"),
                  "endDay must be a day written YYYY-MM-DD", Faults::NotDay, "2005-06-30T00:00"},
        FaultCase{"updateEndBeforeStart", "updateCampaign", windowUpdate("endDay", "2004-12-31"),
                  "endDay 2004-12-31 is before startDay 2005-01-01", Faults::EndBeforeStart, "2004-12-31"},
        FaultCase{"updateEndBeforeKeptStart", "updateCampaign",
                  campaign("<id>1001</id><endDay>2004-06-30</endDay>"), "is before startDay",
                  Faults::EndBeforeStart, "2004-06-30"},
        FaultCase{"updateEmptyName", "updateCampaign", windowUpdate("name", ""), "name must not be empty",
                  Faults::EmptyName, "name"},
        FaultCase{"updateUnknownElement", "updateCampaign", campaign("<id>1001</id><colour>red</colour>"),
                  "has no element \"colour\"", Faults::UnknownElement, "colour"},
        FaultCase{"updateElementTwice", "updateCampaign",
                  campaign("<id>1001</id><name>a</name><name>b</name>"), "holds name more than once",
                  Faults::RepeatedElement, "name"},
        FaultCase{"updateBareText", "updateCampaign", campaign("1001"), "not bare text", Faults::BareText,
                  "1001"},
        FaultCase{"updateTargetingText", "updateCampaign", windowUpdate("languageTargeting", "en"),
                  "languageTargeting must hold entries", Faults::BareText, "en"},
        FaultCase{"updateTargetingKind", "updateCampaign",
                  windowUpdate("geoTargeting", "<planets>Mars</planets>"),
                  "geoTargeting takes no entry \"planets\"", Faults::UnknownElement, "planets"},
        FaultCase{"updateTargetingEmptyEntry", "updateCampaign",
                  windowUpdate("languageTargeting", "<languages></languages>"), "must not be empty",
                  Faults::EmptyEntry, "languages"},
        FaultCase{"updateNameWithElement", "updateCampaign", windowUpdate("name", "a<b>c</b>"),
                  "name must hold text only", Faults::NotText, "name"},
        FaultCase{"addWithId", "addCampaign",
                  campaign("<id>7</id><name>n</name><status>Paused</status><dailyBudget>1</dailyBudget>"),
                  "must not have one", Faults::UnwantedId, "7"},
        FaultCase{"addWithoutName", "addCampaign",
                  campaign("<dailyBudget>1000000</dailyBudget><status>Paused</status>"), "has no name",
                  Faults::MissingElement, "name"},
        FaultCase{"addWithoutBudget", "addCampaign", campaign("<name>n</name><status>Paused</status>"),
                  "has no dailyBudget", Faults::MissingElement, "dailyBudget"},
        FaultCase{"addBudgetNotANumber", "addCampaign",
                  campaign("<dailyBudget>lots</dailyBudget><name>APITestAdd</name><status>Paused</status>"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "lots"}),
    caseLabel);

}  // namespace

// Every request the service refuses: a SOAP Fault that says what is wrong, with the fault code and the
// trigger in its ApiException detail, and nothing changed.

#include "SandboxClient.h"
#include "ServiceFault.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

struct FaultCase {
    const char* label;
    const char* operation;
    SandboxClient::Parameters parameters;
    const char* expected;  // a part of the faultstring
    const FaultCode& code;
    const char* trigger;
};

// The fault's ApiException detail, as the wire brought it: code, message and trigger.
struct Detail {
    std::string code, message, trigger;
};

Detail apiException(const QString& reply)
{
    pugi::xml_document document;
    document.load_string(reply.toStdString().c_str());
    const pugi::xml_node exception = document.select_node("//detail/*[local-name()='ApiException']").node();
    const auto text = [&exception](const char* name) {
        return std::string(exception.select_node((std::string("*[local-name()='") + name + "']").c_str())
                               .node()
                               .text()
                               .get());
    };
    return {text("code"), text("message"), text("trigger")};
}

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.label;
}

// Campaign fragments go in as markup, as the window sends them.
bool takesMarkup(std::string_view operation)
{
    return operation == "updateCampaign" || operation == "addCampaign";
}

class SandboxFault : public ::testing::TestWithParam<FaultCase> {
protected:
    RunningSandbox sandbox;
    SandboxClient client{sandbox};
};

TEST_P(SandboxFault, IsAClientFaultSayingWhatIsWrongAndChangesNothing)
{
    const FaultCase& c = GetParam();
    const QString before = client.listing();
    const QString fault = client.call(c.operation, c.parameters, takesMarkup(c.operation));
    // As the window shows it: faultcode, faultstring, then the detail's code and trigger.
    EXPECT_TRUE(fault.startsWith("soapenv:Server.userException: ")) << fault.toStdString();
    EXPECT_TRUE(fault.contains(c.expected)) << fault.toStdString();
    const QString trigger = QString::fromUtf8(c.trigger).trimmed();
    EXPECT_TRUE(fault.endsWith(
        trigger.isEmpty() ? QStringLiteral(" (code %1)").arg(c.code.number)
                          : QStringLiteral(" (code %1, trigger \"%2\")").arg(c.code.number).arg(trigger)))
        << fault.toStdString();
    const Detail detail = apiException(client.lastReply);
    EXPECT_EQ(detail.code, std::to_string(c.code.number)) << client.lastReply.toStdString();
    EXPECT_EQ(detail.trigger, c.trigger);
    EXPECT_TRUE(fault.contains(QString::fromStdString(detail.message))) << detail.message;
    EXPECT_EQ(client.listing(), before);
}

SandboxClient::Parameters stats(const char* id, const char* start, const char* end,
                                const char* inPst = "False")
{
    return {{"campaignIds", id}, {"startDay", start}, {"endDay", end}, {"inPST", inPst}};
}

SandboxClient::Parameters campaign(const char* fragment)
{
    return {{"campaign", fragment}};
}

// The update the window sends for sample 1001, with one element's content replaced.
SandboxClient::Parameters windowUpdate(const QString& element, const QString& content)
{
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
        fragment += QStringLiteral("<%1>%2</%1>").arg(name, name == element ? content : value);
    }
    return {{"campaign", fragment}};
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SandboxFault,
    ::testing::Values(
        FaultCase{"unknown_operation",
                  "deleteCampaign",
                  {{"id", "1001"}},
                  "unknown operation deleteCampaign",
                  Faults::UnknownOperation,
                  "deleteCampaign"},
        FaultCase{"listing_without_dummy",
                  "getAllAdWordsCampaigns",
                  {},
                  "missing parameter dummy",
                  Faults::MissingParameter,
                  "dummy"},
        FaultCase{"flag_unknown_id",
                  "getOptimizeAdServing",
                  {{"id", "4242"}},
                  "no campaign with id 4242",
                  Faults::UnknownCampaign,
                  "4242"},
        FaultCase{"flag_id_not_a_number",
                  "getOptimizeAdServing",
                  {{"id", "10a"}},
                  "campaignId must be a whole number",
                  Faults::NotWholeNumber,
                  "10a"},
        FaultCase{"flag_without_id",
                  "getOptimizeAdServing",
                  {},
                  "missing parameter campaignId",
                  Faults::MissingParameter,
                  "campaignId"},
        FaultCase{"flag_id_twice",
                  "getOptimizeAdServing",
                  {{"id", "1001"}, {"id", "1002"}},
                  "more than once",
                  Faults::RepeatedParameter,
                  "campaignId"},
        FaultCase{"stats_unknown_id", "getCampaignStats", stats("4242", "2005-01-31", "2005-02-01"),
                  "no campaign with id 4242", Faults::UnknownCampaign, "4242"},
        FaultCase{"stats_day_form", "getCampaignStats", stats("1001", "31.01.2005", "2005-02-01"),
                  "startDay must be a day written YYYY-MM-DD", Faults::NotDay, "31.01.2005"},
        FaultCase{"stats_no_such_day", "getCampaignStats", stats("1001", "2005-01-31", "2005-02-30"),
                  "endDay must be a day written YYYY-MM-DD", Faults::NotDay, "2005-02-30"},
        FaultCase{"stats_end_before_start", "getCampaignStats", stats("1001", "2005-02-01", "2005-01-31"),
                  "endDay is before startDay", Faults::EndBeforeStart, "2005-01-31"},
        FaultCase{"stats_range_too_long", "getCampaignStats", stats("1001", "1990-01-01", "2005-01-01"),
                  "at most 3660 days", Faults::TooManyDays, "5480"},
        FaultCase{"stats_inpst_not_a_flag", "getCampaignStats",
                  stats("1001", "2005-01-31", "2005-02-01", "maybe"), "inPST must be true or false",
                  Faults::NotFlag, "maybe"},
        FaultCase{"stats_without_end_day",
                  "getCampaignStats",
                  {{"campaignIds", "1001"}, {"startDay", "2005-01-31"}, {"inPST", "False"}},
                  "missing parameter endDay",
                  Faults::MissingParameter,
                  "endDay"},
        FaultCase{"update_without_campaign",
                  "updateCampaign",
                  {},
                  "missing parameter campaign",
                  Faults::MissingParameter,
                  "campaign"},
        FaultCase{"update_unknown_id", "updateCampaign", windowUpdate("id", "4242"),
                  "no campaign with id 4242", Faults::UnknownCampaign, "4242"},
        FaultCase{"update_without_id", "updateCampaign", campaign("<name>x</name>"), "has no id",
                  Faults::MissingId, "id"},
        FaultCase{"update_status_unknown", "updateCampaign", windowUpdate("status", "Running"),
                  "status must be one of", Faults::NotStatus, "Running"},
        FaultCase{"update_status_empty", "updateCampaign", windowUpdate("status", ""),
                  "status must be one of", Faults::NotStatus, ""},
        FaultCase{"update_status_case", "updateCampaign", windowUpdate("status", "active"),
                  "status must be one of", Faults::NotStatus, "active"},
        FaultCase{"update_budget_decimal", "updateCampaign", windowUpdate("dailyBudget", "12.5"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "12.5"},
        FaultCase{"update_budget_negative", "updateCampaign", windowUpdate("dailyBudget", "-5"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "-5"},
        FaultCase{"update_budget_empty", "updateCampaign", windowUpdate("dailyBudget", ""),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, ""},
        FaultCase{"update_budget_blank", "updateCampaign", windowUpdate("dailyBudget", " 100"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, " 100"},
        FaultCase{"update_budget_too_big", "updateCampaign",
                  windowUpdate("dailyBudget", "99999999999999999999"), "dailyBudget must be a whole number",
                  Faults::NotWholeNumber, "99999999999999999999"},
        FaultCase{"update_day_form", "updateCampaign", windowUpdate("startDay", "2005-1-31"),
                  "startDay must be a day written YYYY-MM-DD", Faults::NotDay, "2005-1-31"},
        FaultCase{"update_timestamp", "updateCampaign", windowUpdate("endDay", "2005-06-30T00:00"),
                  "endDay must be a day written YYYY-MM-DD", Faults::NotDay, "2005-06-30T00:00"},
        FaultCase{"update_end_before_start", "updateCampaign", windowUpdate("endDay", "2004-12-31"),
                  "endDay 2004-12-31 is before startDay 2005-01-01", Faults::EndBeforeStart, "2004-12-31"},
        FaultCase{"update_end_before_kept_start", "updateCampaign",
                  campaign("<id>1001</id><endDay>2004-06-30</endDay>"), "is before startDay",
                  Faults::EndBeforeStart, "2004-06-30"},
        FaultCase{"update_empty_name", "updateCampaign", windowUpdate("name", ""), "name must not be empty",
                  Faults::EmptyName, "name"},
        FaultCase{"update_unknown_element", "updateCampaign", campaign("<id>1001</id><colour>red</colour>"),
                  "has no element \"colour\"", Faults::UnknownElement, "colour"},
        FaultCase{"update_element_twice", "updateCampaign",
                  campaign("<id>1001</id><name>a</name><name>b</name>"), "holds name more than once",
                  Faults::RepeatedElement, "name"},
        FaultCase{"update_bare_text", "updateCampaign", campaign("1001"), "not bare text", Faults::BareText,
                  "1001"},
        FaultCase{"update_targeting_text", "updateCampaign", windowUpdate("languageTargeting", "en"),
                  "languageTargeting must hold entries", Faults::BareText, "en"},
        FaultCase{"update_targeting_kind", "updateCampaign",
                  windowUpdate("geoTargeting", "<planets>Mars</planets>"),
                  "geoTargeting takes no entry \"planets\"", Faults::UnknownElement, "planets"},
        FaultCase{"update_targeting_empty_entry", "updateCampaign",
                  windowUpdate("languageTargeting", "<languages></languages>"), "must not be empty",
                  Faults::EmptyEntry, "languages"},
        FaultCase{"update_name_with_element", "updateCampaign", windowUpdate("name", "a<b>c</b>"),
                  "name must hold text only", Faults::NotText, "name"},
        FaultCase{"add_with_id", "addCampaign",
                  campaign("<id>7</id><name>n</name><status>Paused</status><dailyBudget>1</dailyBudget>"),
                  "must not have one", Faults::UnwantedId, "7"},
        FaultCase{"add_without_name", "addCampaign",
                  campaign("<dailyBudget>1000000</dailyBudget><status>Paused</status>"), "has no name",
                  Faults::MissingElement, "name"},
        FaultCase{"add_without_budget", "addCampaign", campaign("<name>n</name><status>Paused</status>"),
                  "has no dailyBudget", Faults::MissingElement, "dailyBudget"},
        FaultCase{"add_budget_not_a_number", "addCampaign",
                  campaign("<dailyBudget>lots</dailyBudget><name>APITestAdd</name><status>Paused</status>"),
                  "dailyBudget must be a whole number", Faults::NotWholeNumber, "lots"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// Every request the service refuses: a SOAP Fault that says what is wrong, and nothing changed.

#include "SandboxClient.h"

#include <gtest/gtest.h>

namespace {

struct FaultCase {
    const char* label;
    const char* operation;
    SandboxClient::Parameters parameters;
    const char* expected;  // a part of the faultstring
};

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
    EXPECT_TRUE(fault.startsWith("soap:Client: ")) << fault.toStdString();
    EXPECT_TRUE(fault.contains(c.expected)) << fault.toStdString();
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
        FaultCase{
            "unknown_operation", "deleteCampaign", {{"id", "1001"}}, "unknown operation deleteCampaign"},
        FaultCase{"listing_without_dummy", "getAllAdWordsCampaigns", {}, "missing parameter dummy"},
        FaultCase{"flag_unknown_id", "getOptimizeAdServing", {{"id", "4242"}}, "no campaign with id 4242"},
        FaultCase{
            "flag_id_not_a_number", "getOptimizeAdServing", {{"id", "10a"}}, "id must be a whole number"},
        FaultCase{"flag_without_id", "getOptimizeAdServing", {}, "missing parameter id"},
        FaultCase{
            "flag_id_twice", "getOptimizeAdServing", {{"id", "1001"}, {"id", "1002"}}, "more than once"},
        FaultCase{"stats_unknown_id", "getCampaignStats", stats("4242", "2005-01-31", "2005-02-01"),
                  "no campaign with id 4242"},
        FaultCase{"stats_day_form", "getCampaignStats", stats("1001", "31.01.2005", "2005-02-01"),
                  "startDay must be a day written YYYY-MM-DD"},
        FaultCase{"stats_no_such_day", "getCampaignStats", stats("1001", "2005-01-31", "2005-02-30"),
                  "endDay must be a day written YYYY-MM-DD"},
        FaultCase{"stats_end_before_start", "getCampaignStats", stats("1001", "2005-02-01", "2005-01-31"),
                  "endDay is before startDay"},
        FaultCase{"stats_range_too_long", "getCampaignStats", stats("1001", "1990-01-01", "2005-01-01"),
                  "at most 3660 days"},
        FaultCase{"stats_inpst_not_a_flag", "getCampaignStats",
                  stats("1001", "2005-01-31", "2005-02-01", "maybe"), "inPST must be true or false"},
        FaultCase{"stats_without_end_day",
                  "getCampaignStats",
                  {{"campaignIds", "1001"}, {"startDay", "2005-01-31"}, {"inPST", "False"}},
                  "missing parameter endDay"},
        FaultCase{"update_without_campaign", "updateCampaign", {}, "missing parameter campaign"},
        FaultCase{"update_unknown_id", "updateCampaign", windowUpdate("id", "4242"),
                  "no campaign with id 4242"},
        FaultCase{"update_without_id", "updateCampaign", campaign("<name>x</name>"), "has no id"},
        FaultCase{"update_status_unknown", "updateCampaign", windowUpdate("status", "Running"),
                  "status must be one of"},
        FaultCase{"update_status_empty", "updateCampaign", windowUpdate("status", ""),
                  "status must be one of"},
        FaultCase{"update_status_case", "updateCampaign", windowUpdate("status", "active"),
                  "status must be one of"},
        FaultCase{"update_budget_decimal", "updateCampaign", windowUpdate("dailyBudget", "12.5"),
                  "dailyBudget must be a whole number"},
        FaultCase{"update_budget_negative", "updateCampaign", windowUpdate("dailyBudget", "-5"),
                  "dailyBudget must be a whole number"},
        FaultCase{"update_budget_empty", "updateCampaign", windowUpdate("dailyBudget", ""),
                  "dailyBudget must be a whole number"},
        FaultCase{"update_budget_blank", "updateCampaign", windowUpdate("dailyBudget", " 100"),
                  "dailyBudget must be a whole number"},
        FaultCase{"update_budget_too_big", "updateCampaign",
                  windowUpdate("dailyBudget", "99999999999999999999"), "dailyBudget must be a whole number"},
        FaultCase{"update_day_form", "updateCampaign", windowUpdate("startDay", "2005-1-31"),
                  "startDay must be a day written YYYY-MM-DD"},
        FaultCase{"update_timestamp", "updateCampaign", windowUpdate("endDay", "2005-06-30T00:00"),
                  "endDay must be a day written YYYY-MM-DD"},
        FaultCase{"update_end_before_start", "updateCampaign", windowUpdate("endDay", "2004-12-31"),
                  "endDay 2004-12-31 is before startDay 2005-01-01"},
        FaultCase{"update_end_before_kept_start", "updateCampaign",
                  campaign("<id>1001</id><endDay>2004-06-30</endDay>"), "is before startDay"},
        FaultCase{"update_empty_name", "updateCampaign", windowUpdate("name", ""), "name must not be empty"},
        FaultCase{"update_unknown_element", "updateCampaign", campaign("<id>1001</id><colour>red</colour>"),
                  "has no element \"colour\""},
        FaultCase{"update_element_twice", "updateCampaign",
                  campaign("<id>1001</id><name>a</name><name>b</name>"), "holds name more than once"},
        FaultCase{"update_bare_text", "updateCampaign", campaign("1001"), "not bare text"},
        FaultCase{"update_targeting_text", "updateCampaign", windowUpdate("languageTargeting", "en"),
                  "languageTargeting must hold entries"},
        FaultCase{"update_targeting_kind", "updateCampaign",
                  windowUpdate("geoTargeting", "<planets>Mars</planets>"),
                  "geoTargeting takes no entry \"planets\""},
        FaultCase{"update_targeting_empty_entry", "updateCampaign",
                  windowUpdate("languageTargeting", "<languages></languages>"), "must not be empty"},
        FaultCase{"update_name_with_element", "updateCampaign", windowUpdate("name", "a<b>c</b>"),
                  "name must hold text only"},
        FaultCase{"add_with_id", "addCampaign",
                  campaign("<id>7</id><name>n</name><status>Paused</status><dailyBudget>1</dailyBudget>"),
                  "must not have one"},
        FaultCase{"add_without_name", "addCampaign",
                  campaign("<dailyBudget>1000000</dailyBudget><status>Paused</status>"), "has no name"},
        FaultCase{"add_without_budget", "addCampaign", campaign("<name>n</name><status>Paused</status>"),
                  "has no dailyBudget"},
        FaultCase{"add_budget_not_a_number", "addCampaign",
                  campaign("<dailyBudget>lots</dailyBudget><name>APITestAdd</name><status>Paused</status>"),
                  "dailyBudget must be a whole number"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// The sandbox's request log: one line per request, whatever became of it, that names what was asked
// and never holds a credential.

#include "CaseLabel.h"
#include "SandboxWire.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <utility>
#include <vector>

namespace {

const std::string servicePath = SandboxWire::servicePath;

std::string listingEnvelope(const std::string& password)
{
    return SandboxWire::envelope(
        "<email>tester@example.com</email><clientEmail>client@example.com</clientEmail><password>" + password
            + "</password><useragent>u</useragent><token>dev-token-123</token>",
        "<getAllAdWordsCampaigns><dummy>1</dummy></getAllAdWordsCampaigns>");
}

// The log's lines as the serving threads give them.
class LogLines {
public:
    RequestLogSink sink()
    {
        return [this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
            m_added.notify_all();
        };
    }

    // The next line; empty when none comes within five seconds. A line comes once its reply has
    // gone, so possibly after the client has it.
    std::string next()
    {
        std::unique_lock lock(m_mutex);
        if (!m_added.wait_for(lock, std::chrono::seconds(5), [this] { return m_taken < m_lines.size(); })) {
            return {};
        }
        return m_lines[m_taken++];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_added;
    std::vector<std::string> m_lines;
    std::size_t m_taken = 0;
};

struct LogCase {
    const char* label;
    const char* method;
    std::string path;
    std::string body;
    const char* fields;  // method, what was asked and status, as a regular expression
};

void PrintTo(const LogCase& c, std::ostream* out)
{
    *out << c.label;
}

class SandboxRequestLog : public ::testing::TestWithParam<LogCase> {
protected:
    static SandboxConfig loggingConfig(LogLines& log)
    {
        SandboxConfig config = RunningSandbox::defaultConfig();
        config.requestLog = log.sink();
        return config;
    }

    LogLines log;
    SandboxWire wire{loggingConfig(log)};
    httplib::SSLClient& http = wire.http;
};

TEST_P(SandboxRequestLog, WritesOneLineThatNamesTheRequestAndNoCredential)
{
    const LogCase& c = GetParam();
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.body = c.body;
    request.set_header("Content-Type", "text/xml; charset=utf-8");
    const auto before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(http.send(request));

    const std::string line = log.next();
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(
        line, parts, std::regex("(\\S+) 127\\.0\\.0\\.1:\\d+ " + std::string(c.fields) + " \\d+\\.\\d ms")))
        << line;
    const QDateTime time = QDateTime::fromString(QString::fromStdString(parts[1]), Qt::ISODateWithMs);
    EXPECT_EQ(time.timeSpec(), Qt::UTC) << line;
    EXPECT_TRUE(time >= before && time <= QDateTime::currentDateTimeUtc()) << line;
    for (const char* secret :
         {"tester@example.com", "client@example.com", "s3cret", "dev-token-123", "hunter2"}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
    // The next line is the next request's: one line for one request.
    ASSERT_TRUE(http.Get(servicePath + "?wsdl"));
    EXPECT_NE(log.next().find(" GET /api/adwords/v4/CampaignService?wsdl 200 "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SandboxRequestLog,
    ::testing::Values(LogCase{"listing", "POST", servicePath, listingEnvelope("s3cret &amp; &lt;pw&gt;"),
                              "POST getAllAdWordsCampaigns 200"},
                      LogCase{"wrongPassword", "POST", servicePath, listingEnvelope("hunter2"),
                              "POST getAllAdWordsCampaigns 500"},
                      LogCase{"notAnEnvelope", "POST", servicePath, "dummy=1", "POST - 500"},
                      LogCase{"bodyOverLimit", "POST", servicePath,
                              std::string(SandboxServer::maxRequestBytes + 1, 'x'), "POST - 413"},
                      LogCase{"description", "GET", servicePath + "?wsdl", "",
                              "GET /api/adwords/v4/CampaignService\\?wsdl 200"},
                      LogCase{"lineBreakAndSpaceInPath", "GET", "/a%0D%0Ab%20c", "", "GET /a\\?\\?b\\?c 404"},
                      LogCase{"refusedMethod", "DELETE", servicePath, "",
                              "DELETE /api/adwords/v4/CampaignService 405"}),
    caseLabel);

// One keep-alive connection is served by one thread: a request whose operation could not be read is
// logged with "-", not with the name of the request before it.
TEST(SandboxRequestLogOnOneConnection, NamesNoEarlierRequestsOperation)
{
    LogLines log;
    SandboxConfig config = RunningSandbox::defaultConfig();
    config.requestLog = log.sink();
    SandboxWire wire(std::move(config));
    wire.http.set_keep_alive(true);
    const std::string listing = listingEnvelope("s3cret &amp; &lt;pw&gt;");
    const std::pair<std::string, const char*> requests[] = {
        {listing, " POST getAllAdWordsCampaigns 200 "},
        {"dummy=1", " POST - 500 "},
        {listing, " POST getAllAdWordsCampaigns 200 "},
        {std::string(SandboxServer::maxRequestBytes + 1, 'x'), " POST - 413 "}};
    for (const auto& [body, fields] : requests) {
        wire.post(body);
        const std::string line = log.next();
        EXPECT_NE(line.find(fields), std::string::npos) << line;
    }
}

}  // namespace

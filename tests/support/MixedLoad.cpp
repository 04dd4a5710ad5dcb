/*
 * Puts a sandbox under load from several threads, each with its own HTTPS connection and its own
 * result record. runMixedLoad() writes the CA file, starts the threads and joins them; each thread
 * builds SOAP requests from their running number, posts them one after another and notes times and
 * failures. After the first request the clients wait for one another, so that the rest of the load
 * runs with all of them taking part. The records need no lock, as each thread writes to its own
 * and they are read after the join.
 */
#include "MixedLoad.h"

#include "XmlWriter.h"

#include <QTemporaryDir>
#include <QUrl>

#include <httplib.h>
#include <pugixml.hpp>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

const std::string servicePath = "/api/adwords/v4/CampaignService";

// Lets every client go on once all have arrived.
class StartLine {
public:
    explicit StartLine(int clients)
        : m_waiting(clients)
    {
    }
    void arriveAndWait()
    {
        std::unique_lock lock(m_mutex);
        if (--m_waiting == 0) {
            m_allArrived.notify_all();
        }
        // The condition is tested before sleeping, so the last to arrive passes straight through,
        // and a spurious wake-up goes back to waiting.
        m_allArrived.wait(lock, [this] { return m_waiting == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_allArrived;
    int m_waiting;
};

// One client's connection and the requests it writes.
class LoadClient {
public:
    LoadClient(const RunningSandbox& sandbox, const std::string& caFile, const MixedLoad& load, int index)
        : m_http("127.0.0.1", QUrl(sandbox.baseUri()).port())
        , m_namespace(sandbox.baseUri().toStdString())
        , m_index(index)
        , m_ownId(std::to_string(index + 1))
    {
        m_http.set_ca_cert_path(caFile);
        m_http.enable_server_certificate_verification(true);
        m_http.set_keep_alive(true);
        // The request goes in two writes; without this the second waits for the server's delayed ACK.
        m_http.set_tcp_nodelay(true);
        m_http.set_connection_timeout(load.connectTimeout);
        m_http.set_read_timeout(load.replyTimeout);
        m_http.set_write_timeout(load.replyTimeout);
    }

    // Request k of the mix: mostly listings, every fifth an update of its own campaign, the flag and
    // the statistics of it, and every fiftieth an addition.
    void send(int k, LoadClientRun& run)
    {
        std::string envelope;
        XmlWriter xml(envelope);
        const Account account = RunningSandbox::testAccount();
        xml.start("soap:Envelope");
        xml.attribute("xmlns:soap", "http://schemas.xmlsoap.org/soap/envelope/");
        xml.start("soap:Header");
        xml.element("email", account.email);
        xml.element("clientEmail", account.clientEmail.value_or(""));
        xml.element("password", account.password);
        xml.element("useragent", "mixed load");
        xml.element("token", account.token);
        xml.end();
        xml.start("soap:Body");
        const std::string name = "client " + std::to_string(m_index) + " request " + std::to_string(k);
        // Of requests 0 to 49, ten each are updates, flag reads and statistics, one is an addition
        // and 19 are listings. The addition, at 1, 51 and so on, takes the place of a listing, as
        // these numbers leave 1 when divided by 5.
        const std::string_view operation = k % 50 == 1  ? "addCampaign"
                                           : k % 5 == 0 ? "updateCampaign"
                                           : k % 5 == 2 ? "getOptimizeAdServing"
                                           : k % 5 == 4 ? "getCampaignStats"
                                                        : "getAllAdWordsCampaigns";
        xml.start(operation);
        xml.attribute("xmlns", m_namespace);
        if (operation == "addCampaign") {
            xml.start("campaign");
            xml.element("dailyBudget", "1000000");
            xml.element("name", loadAddedName(m_index));
            xml.element("status", "Paused");
            xml.end();
        } else if (operation == "updateCampaign") {
            xml.start("campaign");
            xml.element("id", m_ownId);
            xml.element("name", name);
            xml.end();
        } else if (operation == "getOptimizeAdServing") {
            xml.element("id", m_ownId);
        } else if (operation == "getCampaignStats") {
            xml.element("campaignIds", m_ownId);
            xml.element("startDay", "2005-01-01");
            xml.element("endDay", "2005-01-31");
            xml.element("inPST", "false");
        } else {
            xml.element("dummy", "1");
        }
        // The operation, Body and Envelope elements have had no end() of their own up to here, so
        // the envelope is not to be posted before this call.
        xml.finish();

        const Clock::time_point start = Clock::now();
        const httplib::Result result = m_http.Post(servicePath, envelope, "text/xml; charset=utf-8");
        // Noted before the outcome is looked at, so failed requests have a time too. Building the
        // envelope is left out, but the first request includes connecting and the TLS handshake.
        run.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        std::string failure;
        // Tested first, because without a response there is no status or body to read.
        if (!result) {
            failure = httplib::to_string(result.error());
        } else if (result->status != 200) {
            failure = "HTTP status " + std::to_string(result->status) + ": " + result->body;
        } else if (operation == "addCampaign") {
            pugi::xml_document reply;
            reply.load_buffer(result->body.data(), result->body.size());
            // pugixml compares prefixes as plain text, so the reply must use exactly soapenv and
            // ns1. A path that finds nothing, or a body that does not parse, gives an empty id and
            // thereby a failure.
            const std::string id =
                reply
                    .select_node(
                        "/soapenv:Envelope/soapenv:Body/addCampaignResponse/ns1:addCampaignReturn/ns1:id")
                    .node()
                    .text()
                    .get();
            if (id.empty()) {
                failure = "addCampaign gave no id: " + result->body;
            } else {
                run.addedIds.push_back(id);
            }
        } else if (operation == "updateCampaign") {
            // Set only after a success, so it holds the last name the server accepted for this
            // client's campaign.
            run.lastName = name;
        }
        // The counter is raised only for a failure, and the old value is compared, so the text
        // kept is that of the first one.
        if (!failure.empty() && run.failures++ == 0) {
            run.firstFailure = std::string(operation) + " (request " + std::to_string(k) + "): " + failure;
        }
    }

private:
    httplib::SSLClient m_http;
    std::string m_namespace;
    int m_index;
    std::string m_ownId;
};

}  // namespace

std::string loadAddedName(int client)
{
    // The name does not depend on the request, so a client that adds at 1 and at 51 leaves two
    // campaigns with the same name; their ids tell them apart.
    return "added by client " + std::to_string(client);
}

LoadRun runMixedLoad(const RunningSandbox& sandbox, const MixedLoad& load)
{
    QTemporaryDir directory;
    const std::string caFile = directory.filePath("ca.pem").toStdString();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a client reads it. The directory outlives the joins below and is removed on return.
    std::ofstream(caFile) << sandbox.caPem();

    LoadRun run;
    // Sized before the threads start and not changed again, so the references they hold into it
    // stay valid.
    run.clients.resize(std::size_t(load.clients));
    StartLine allConnected(load.clients);
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < load.clients; ++i) {
        threads.emplace_back([&, i] {
            LoadClient client(sandbox, caFile, load, i);
            LoadClientRun& mine = run.clients[std::size_t(i)];
            for (int k = 0; k < load.requestsPerClient; ++k) {
                client.send(k, mine);
                if (k == 0) {
                    // A failed first request is recorded rather than thrown, so that client still
                    // arrives and the others are not left waiting.
                    allConnected.arriveAndWait();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Covers the whole run, including the first requests and the wait for one another.
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

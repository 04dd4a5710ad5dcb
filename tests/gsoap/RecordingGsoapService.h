#pragma once

#include "Campaign.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CampaignServiceSoapBindingService;

// The campaign service as gSOAP's soapcpp2 makes it from the sandbox's description, unchanged, served
// over TLS on 127.0.0.1 and a free port from a thread of its own, one request a connection. It answers
// from the campaigns it is given (statistics as the sandbox makes them up) and records every request
// as gSOAP read it, so that a test sees what a service made from the description gets.
//
//   RecordingGsoapService service(sampleCampaigns());
//   ... the window's Connect against https://127.0.0.1:<service.port()>/api/adwords/v4 ...
//   service.calls().front().fields;   // {{"dummy", "1"}}
class RecordingGsoapService {
public:
    // One request: its operation, its five header elements, and each field of its parameters that
    // gSOAP read, in the order of the description's types, named by their path ("campaign/name",
    // "campaign/geoTargeting/countries"). A field that the request left out is not there; an empty
    // one is there with an empty text.
    struct Call {
        std::string operation;
        std::vector<std::pair<std::string, std::string>> header;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    // Throws std::runtime_error when it cannot serve.
    explicit RecordingGsoapService(std::vector<Campaign> campaigns);
    ~RecordingGsoapService();
    RecordingGsoapService(const RecordingGsoapService&) = delete;
    RecordingGsoapService& operator=(const RecordingGsoapService&) = delete;

    int port() const { return m_port; }
    // The PEM certificate of the CA that signed the service's certificate.
    const std::string& caPem() const { return m_caPem; }
    // Every request so far, oldest first.
    std::vector<Call> calls() const;

private:
    // The generated service's operations, on the service's thread, answer from these and record.
    friend class CampaignServiceSoapBindingService;
    void record(Call call);
    const std::vector<Campaign>& campaigns() const { return m_campaigns; }
    void serve();

    struct Context;
    std::unique_ptr<Context> m_context;
    std::vector<Campaign> m_campaigns;
    std::string m_caPem;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::thread m_thread;
};

#pragma once

#include "RunningSandbox.h"

#include <chrono>
#include <string>
#include <vector>

// Many clients at once against a RunningSandbox, the way a parallel test run uses it: each client is
// a thread with one keep-alive HTTPS connection that sends a fixed mix of SOAP requests, each with the
// test account's credentials: listings, the flag and the statistics of its own campaign, updates of
// its name, and now and then an addition. Client i owns the campaign with id i + 1, so the sandbox
// must hold at least `clients` campaigns.
//
// Every client sends its first request, then waits until all have had their first reply: the mix
// runs with all connections open at once, whatever order they were taken up in.
//
//     MixedLoad load;
//     load.clients = 64;
//     const LoadRun run = runMixedLoad(sandbox, load);
struct MixedLoad {
    int clients = 8;
    int requestsPerClient = 300;
    // A request fails when the connection it needs is not set up (TLS handshake included) within
    // connectTimeout, or its reply stalls for replyTimeout.
    std::chrono::milliseconds connectTimeout{5'000};
    std::chrono::milliseconds replyTimeout{20'000};
};

// What one client did and saw.
struct LoadClientRun {
    int failures = 0;
    std::string firstFailure;
    std::string lastName;               // the last name that it gave its own campaign; empty if none
    std::vector<std::string> addedIds;  // of the campaigns it added, in order
    // Each request's time to its whole reply, in the order sent, failures included; a request that
    // had to open the connection counts the set-up too.
    std::vector<double> latencyMs;
};

struct LoadRun {
    std::vector<LoadClientRun> clients;
    double seconds = 0;  // from the first request to the last reply
};

LoadRun runMixedLoad(const RunningSandbox& sandbox, const MixedLoad& load);

// The name of every campaign that client `client` adds.
std::string loadAddedName(int client);

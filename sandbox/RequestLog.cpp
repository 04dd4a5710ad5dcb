/*
 * Writes one line per request from two hooks on the server. The first notes the time and clears
 * the operation before routing, the service's handler may then name the operation through
 * noteOperation(), and the logger puts the line together after the reply. The three share
 * thread-local variables, so they must run on the same thread for a given request.
 */
#include "RequestLog.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// When the request now served on this thread was read, and the operation it named; each connection is
// served on one thread, one request after the other.
thread_local std::optional<Clock::time_point> requestRead;
thread_local std::string requestOperation;

// `text` with every character outside printable ASCII, the space included, as "?", cut at 100
// characters; "-" when empty.
std::string field(const std::string& text)
{
    constexpr std::size_t longest = 100;
    if (text.empty()) {
        return "-";
    }
    std::string out = text.substr(0, longest);
    for (char& c : out) {
        // Bytes above ASCII are caught either way: as negative values where char is signed, as
        // values above '~' where it is not.
        if (c <= ' ' || c > '~') {
            c = '?';
        }
    }
    // The dots come on top of the cut, so a shortened field has 103 characters.
    return text.size() > longest ? out + "..." : out;
}

std::string utcNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // The reentrant form fills a local struct, since several threads may write lines at once.
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Continues over the terminating zero of strftime: 19 characters of date and time, then 5 such
    // as ".123Z", fit the 32.
    std::snprintf(text + length, sizeof text - length, ".%03dZ", int(millis));
    return text;
}

std::string client(const httplib::Request& request)
{
    if (request.remote_addr.empty()) {
        return "-";
    }
    const std::string address = field(request.remote_addr);
    const std::string port = std::to_string(request.remote_port);
    // An IPv6 address has colons of its own, so brackets set off the port: ::1 and 8080 become
    // [::1]:8080.
    return address.find(':') != std::string::npos ? "[" + address + "]:" + port : address + ":" + port;
}

std::string asked(const httplib::Request& request, const std::string& soapPath)
{
    if (request.method == "POST" && request.path == soapPath) {
        return field(std::exchange(requestOperation, {}));  // taken: it names no later request
    }
    // Other query parameters are left out of the line.
    return field(request.path + (request.has_param("wsdl") ? "?wsdl" : ""));
}

std::string elapsed()
{
    if (!requestRead) {
        return "-";  // refused before it was read whole
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f",
                  std::chrono::duration<double, std::milli>(Clock::now() - *requestRead).count());
    // Cleared so that a later request on this thread, refused before it was read, does not count
    // from this one's start.
    requestRead.reset();
    return text;
}

}  // namespace

void noteOperation(std::string operation)
{
    requestOperation = std::move(operation);
}

void logRequests(httplib::Server& server, const std::string& soapPath, RequestLogSink sink)
{
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestRead = Clock::now();
        // Drops a name left by an earlier request on this thread whose line did not take it.
        requestOperation.clear();
        // Unhandled lets the server go on to its normal routing.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([soapPath, sink = std::move(sink)](const httplib::Request& request,
                                                         const httplib::Response& response) {
        sink(utcNow() + ' ' + client(request) + ' ' + field(request.method) + ' ' + asked(request, soapPath)
             + ' ' + std::to_string(response.status) + ' ' + elapsed() + " ms");
    });
}

#pragma once

#include <stdexcept>
#include <string>

// Why the service refuses a request. It becomes a SOAP 1.1 Fault: faultcode soap:Client when the
// request is at fault, soap:Server when the service is; the text is the faultstring. The text never
// holds a credential.
class ServiceFault : public std::runtime_error {
public:
    enum class Code { Client, Server };

    static ServiceFault client(const std::string& text) { return ServiceFault(Code::Client, text); }
    static ServiceFault server(const std::string& text) { return ServiceFault(Code::Server, text); }

    Code code() const { return m_code; }

private:
    ServiceFault(Code code, const std::string& text)
        : std::runtime_error(text)
        , m_code(code)
    {
    }
    Code m_code;
};

#pragma once

#include <QString>

#include <stdexcept>

// The one failure that SoapClient raises: its text is what lastFault() reports afterwards, written for
// the user; for a SOAP Fault of the service it holds the faultstring and the faultcode. Its kind says
// what a caller may want to add words of its own to.
//
//   try { soap.exchange(); } catch (const SoapFault& fault) { report(fault.text()); }
class SoapFault : public std::runtime_error {
public:
    enum class Kind {
        Other,
        // Some or all of the request was written and no whole reply came back, or a reply of success that
        // cannot be read (cut, garbled, not a SOAP envelope): the service may or may not have acted on it.
        OutcomeUnknown,
        // The service's certificate is not signed by a trusted CA; nothing was sent.
        UntrustedCertificate,
    };

    // what() holds `text` in UTF-8.
    explicit SoapFault(const QString& text, Kind kind = Kind::Other)
        : std::runtime_error(text.toStdString())
        , m_kind(kind)
    {
    }
    // The text as given.
    QString text() const { return QString::fromUtf8(what()); }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

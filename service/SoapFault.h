#pragma once

#include <QString>

#include <stdexcept>

// The one failure that SoapClient raises: its text is what lastFault() reports afterwards, written for
// the user; for a SOAP Fault of the service it holds the faultstring and the faultcode.
//
//   try { soap.exchange(); } catch (const SoapFault& fault) { report(fault.text()); }
class SoapFault : public std::runtime_error {
public:
    // what() holds `text` in UTF-8.
    explicit SoapFault(const QString& text)
        : std::runtime_error(text.toStdString())
    {
    }
    // The text as given.
    QString text() const { return QString::fromUtf8(what()); }
};

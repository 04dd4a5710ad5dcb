#pragma once

#include <QString>

#include <stdexcept>

// The one failure that SoapClient raises: its text is what lastFault() reports afterwards.
class SoapFault : public std::runtime_error {
public:
    explicit SoapFault(const QString& text)
        : std::runtime_error(text.toStdString())
    {
    }
    QString text() const { return QString::fromUtf8(what()); }
};

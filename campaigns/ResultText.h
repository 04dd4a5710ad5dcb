#pragma once

#include <QString>

#include <functional>

class SoapClient;

// The result texts of the commands, which the command frame puts into the status line.

// A command that failed: "Error: " followed by why.
QString errorText(const QString& reason);

// A campaign procedure's result: `successText` when `exchangePart` (the exchange and what is read from its
// reply) ends normally, the error text of the fault that `soap` then reports when it raises SoapFault. Any
// other failure passes on to the caller. When the fault leaves the request's outcome unknown (some of it
// was written, no whole reply came back), `unknownOutcome`, if given, follows the fault's text after "; ".
QString resultText(const SoapClient& soap, const QString& successText,
                   const std::function<void()>& exchangePart, const QString& unknownOutcome = QString());

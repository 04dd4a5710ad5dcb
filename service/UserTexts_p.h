#pragma once

#include "SoapExchange.h"

#include <QString>
#include <QStringView>

// Every text of the component that a user reads, in one place: the texts of its faults (SoapFault, and
// the std::invalid_argument of ServiceBaseUri, loadCaFile() and credentialsHeader()), the pieces they are
// made of, and the exchange record's labels. The code that fails decides what went wrong; this file words
// it.
//
//   throw SoapFault(UserTexts::connectionRefused(peer));  // "The connection to 127.0.0.1:8443 was refused"
//
// Style. A fault text is a sentence that starts with a capital letter (or with the quoted value it is
// about) and ends without a full stop, since callers go on after it: "Error: " before it, "; " and words of
// their own after it, and the command line its own style (lower-case, no full stop: the program's
// message-style helper). The pieces that follow a ": " inside a text (reasons, details) start lower-case.
// The record's labels are lower-case words. None of these texts ends with a full stop; the program's
// result texts in campaigns/ ("Ok.", "Campaign updated.") do.
namespace UserTexts {

// --- pieces ---
// "20 s", or "1500 ms" when not whole seconds.
QString duration(int ms);
// "64 MiB", or "1000 bytes" when not whole mebibytes.
QString byteSize(qint64 bytes);
// "HTTP 500 Internal Server Error"; trimmed, so without a reason phrase "HTTP 500".
QString statusLine(int status, const QString& reasonPhrase);
// "reason (line 2, column 5)".
QString located(const QString& reason, long line, long column);
// A UTF-16 unit without its other half, given in upper-case hex.
QString loneSurrogate(const QString& unitHex);
// zlib's failures to decode, where zlib gives no words of its own.
QString zlibCannotStart();
QString dataAfterCompressedEnd();
QString zlibError(int result);

// --- the request ---
QString operationNotXmlName(const QString& operation);
QString namespaceCannotStandInXml(const QString& uri, const QString& error);
QString headerNotWellFormed(const QString& error);
QString parameterNameNotXmlName(const QString& name);
QString parameterValueRefused(const QString& name, bool markup, const QString& error);
// The credential named, never its text (it may be a secret).
enum class Credential { Email, ClientEmail, Password, Token };
QString credentialCannotStandInXml(Credential credential, const QString& error);

// --- the command line's settings (texts for std::invalid_argument) ---
enum class BaseUriProblem { NotValid, NotHttps, NoHost, UserInfo, QueryOrFragment, TrailingSlash };
QString baseUriRefused(const QString& uri, BaseUriProblem problem);
QString serviceNamespaceNotAbsolute(const QString& uri);
QString serviceNamespaceCannotStandInXml(const QString& uri, const QString& error);
QString caFileUnreadable(const QString& path, const QString& error);
QString caFileWithoutCertificate(const QString& path);

// --- the exchange ---
QString exchangeAlreadyRunning();
QString notHttpsUrl(const QString& url);
QString soapActionNotInHeader(const QString& action);
QString exchangeCancelled();
QString exchangeCancelledByClosing();
// The time-out text; and what follows "ended after the request was sent ..." for it (`what` may be empty).
QString timedOut(const QString& peer, const QString& what);
QString timedOutAfterSending(const QString& what);
QString noDataFor(int ms);
QString noCompleteReplyWithin(int ms);
QString replyTooLarge(qint64 limit);
enum class CertificateProblem { Untrusted, HostNameMismatch, NotValidNow, Refused };
// `hint`, when not empty, follows an untrusted certificate's text after "; ".
QString certificateFailure(const QString& peer, CertificateProblem problem, const QString& errorString,
                           const QString& hint);
// A handshake that failed without a certificate error, named for what OpenSSL says (`errorString` is Qt's).
QString handshakeFailure(const QString& peer, const QString& errorString);
QString connectionRefused(const QString& peer);
QString hostNotFound(const QString& host);
QString exchangeTimedOut(const QString& peer);
QString exchangeFailed(const QString& peer, const QString& errorString);
QString closedDuringHandshake(const QString& peer);
QString closedBeforeReplying(const QString& peer);
// `arrived`: arrivedBytes()'s text.
QString endedInReply(const QString& peer, const QString& arrived);
// "12 of 40 bytes", or "12 bytes" when the reply announced no length (announced < 0).
QString arrivedBytes(qint64 received, qint64 announced);
// What follows "ended after the request was sent ..." when some of the reply's body had come.
QString replyBodyHadArrived(const QString& arrived);
// `how`, when not empty, follows after ": ".
QString endedAfterSending(const QString& peer, const QString& how);
QString redirectWithoutTarget(const QString& peer, const QString& statusLine);
QString redirectNotFollowed(const QString& peer, const QString& target, const QString& statusLine);
QString unknownContentEncoding(const QString& encoding);
QString decodedTooLarge(const QString& encoding, qint64 limit);
QString encodedReplyEndedEarly(const QString& encoding, qint64 bytes);
QString replyNotDecodable(const QString& encoding, const QString& detail);

// --- the reply ---
QString emptyReply();
QString xmlReplyEndedEarly(qint64 bytes);
QString replyNotXml(const QString& description, qint64 offset);
QString replyWithDoctype();
QString notSoapEnvelope(const QString& rootName);
// "faultcode: faultstring" (either alone when the other is empty) followed by `detail`.
QString soapFault(const QString& code, const QString& text, const QString& detail);
// What a fault's detail says, e.g. " (code 12, trigger \"abc\")"; empty when all three are.
QString faultDetail(const QString& code, const QString& message, const QString& trigger);
QString markupNotWellFormed(const QString& reason, long line, long column);
enum class PathProblem { NoLeadingSlash, NoElement, EmptyStep, BadChildNumber };
QString notAReplyPath(const QString& path, PathProblem problem);
QString noElementAt(const QString& path, QStringView step);

// --- the exchange record ---
// SoapExchange::outcomeName(): "running", "reply", "fault", "failed before sending", "outcome unknown".
QString outcomeName(SoapExchange::Outcome outcome);

}  // namespace UserTexts

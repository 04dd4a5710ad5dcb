/*
 * Words the messages a user reads about a request, its settings, the exchange and the reply. The
 * functions take facts the caller has already established and return a new QString; no state is
 * shared, so they can be called in any order. Small pieces feed larger texts: duration() and
 * byteSize() are called here, while callers pass on others, such as arrivedBytes() into
 * endedInReply(). Where an enum selects the words, a switch or an array indexed by the
 * enumerator's value does it, so those arrays must keep the order of the enums in the header.
 */
#include "UserTexts_p.h"

#include <QStringList>

namespace UserTexts {

namespace {

QString sayingOpenSsl(const QString& errorString)
{
    // OpenSSL's own words in a failure text of Qt's: from its error code on, or the whole text.
    const qsizetype code = errorString.indexOf(QLatin1String("error:"));
    // The search is case-sensitive, so a leading "Error during SSL handshake: " is passed over and
    // the result starts at the lower-case "error:" after it.
    return code < 0 ? errorString : errorString.mid(code);
}

// "The service base URI 'x' is not https: ...", "The service namespace 'x' ...".
QString settingRefused(const char* what, const QString& uri, const QString& why)
{
    // One arg() call with all three texts fills the markers in a single pass. A URI may hold
    // percent escapes such as "%20", which a chain of arg() calls could take for a marker.
    return QStringLiteral("The service %1 '%2' %3").arg(QLatin1String(what), uri, why);
}

}  // namespace

QString duration(int ms)
{
    // 20000 gives "20 s" and 1500 gives "1500 ms", so no fraction is ever rounded away. Zero
    // counts as whole seconds: "0 s".
    return ms % 1000 == 0 ? QStringLiteral("%1 s").arg(ms / 1000) : QStringLiteral("%1 ms").arg(ms);
}

QString byteSize(qint64 bytes)
{
    constexpr qint64 mebibyte = qint64(1) << 20;
    // 67108864 is 64 times 1048576 and gives "64 MiB"; one byte more gives "67108865 bytes", so a
    // limit is shown exactly. Zero gives "0 MiB".
    return bytes % mebibyte == 0 ? QStringLiteral("%1 MiB").arg(bytes / mebibyte)
                                 : QStringLiteral("%1 bytes").arg(bytes);
}

QString statusLine(int status, const QString& reasonPhrase)
{
    // The status goes in first: its digits cannot form a marker, so the reason phrase is inserted
    // last and not scanned again. trimmed() removes the space that an empty phrase leaves at the
    // end.
    return QStringLiteral("HTTP %1 %2").arg(status).arg(reasonPhrase).trimmed();
}

QString located(const QString& reason, long line, long column)
{
    return QStringLiteral("%1 (line %2, column %3)").arg(reason).arg(line).arg(column);
}

QString loneSurrogate(const QString& unitHex)
{
    // The hex is used as given, without padding: surrogates lie in D800 to DFFF and so always have
    // four digits.
    return QStringLiteral("a lone surrogate U+%1 is no character").arg(unitHex);
}

QString zlibCannotStart()
{
    return QStringLiteral("zlib cannot start");
}

QString dataAfterCompressedEnd()
{
    return QStringLiteral("data follows the end of the compressed data");
}

QString zlibError(int result)
{
    return QStringLiteral("zlib error %1").arg(result);
}

QString operationNotXmlName(const QString& operation)
{
    return QStringLiteral("The operation name \"%1\" is not an XML name").arg(operation);
}

QString namespaceCannotStandInXml(const QString& uri, const QString& error)
{
    return QStringLiteral("The namespace URI \"%1\" cannot stand in XML: %2").arg(uri, error);
}

QString headerNotWellFormed(const QString& error)
{
    return QStringLiteral("The SOAP header is not well-formed XML: %1").arg(error);
}

QString parameterNameNotXmlName(const QString& name)
{
    return QStringLiteral("The parameter name \"%1\" is not an XML name").arg(name);
}

QString parameterValueRefused(const QString& name, bool markup, const QString& error)
{
    // `markup` only chooses the wording: a value meant as XML markup is called not well-formed,
    // while plain text is said to be unable to stand in XML. `error` gives the reason in both
    // cases.
    return QStringLiteral("The value of parameter \"%1\" %2: %3")
        .arg(name, markup ? QStringLiteral("is not well-formed XML") : QStringLiteral("cannot stand in XML"),
             error);
}

QString credentialCannotStandInXml(Credential credential, const QString& error)
{
    // Indexed by the value of Credential, so the order must match the enum: Token is 3 and gives
    // "token". An enumerator added there needs its name here, or the index runs past the array.
    const char* const names[] = {"email", "client email", "password", "token"};
    return QStringLiteral("The %1 cannot stand in XML: %2").arg(QLatin1String(names[int(credential)]), error);
}

QString baseUriRefused(const QString& uri, BaseUriProblem problem)
{
    // There is no default: TrailingSlash leaves the switch for the return below it, which also
    // gives the function a result on every path. A new enumerator without its own case would get
    // the trailing-slash text.
    switch (problem) {
    case BaseUriProblem::NotValid:
        return settingRefused("base URI", uri, QStringLiteral("is not a valid URI"));
    case BaseUriProblem::NotHttps:
        return settingRefused("base URI", uri,
                              QStringLiteral("is not https: the credentials must never travel in the clear"));
    case BaseUriProblem::NoHost:
        return settingRefused("base URI", uri, QStringLiteral("names no host"));
    case BaseUriProblem::UserInfo:
        return settingRefused("base URI", uri, QStringLiteral("must not hold a user name or password"));
    case BaseUriProblem::QueryOrFragment:
        return settingRefused("base URI", uri, QStringLiteral("must not have a query or a fragment"));
    case BaseUriProblem::TrailingSlash:
        break;
    }
    return settingRefused("base URI", uri, QStringLiteral("must not end with '/'"));
}

QString serviceNamespaceNotAbsolute(const QString& uri)
{
    return settingRefused("namespace", uri, QStringLiteral("is not an absolute URI"));
}

QString serviceNamespaceCannotStandInXml(const QString& uri, const QString& error)
{
    // The reason is completed with `error` first and then goes into the outer text as one
    // argument, whose contents are not scanned for markers again.
    return settingRefused("namespace", uri, QStringLiteral("cannot stand in XML: %1").arg(error));
}

QString caFileUnreadable(const QString& path, const QString& error)
{
    return QStringLiteral("Cannot read the CA file '%1': %2").arg(path, error);
}

QString caFileWithoutCertificate(const QString& path)
{
    return QStringLiteral("The CA file '%1' holds no PEM certificate").arg(path);
}

QString exchangeAlreadyRunning()
{
    return QStringLiteral("An exchange is already running");
}

QString notHttpsUrl(const QString& url)
{
    return QStringLiteral("The service URL \"%1\" is not an https URL; nothing was sent").arg(url);
}

QString soapActionNotInHeader(const QString& action)
{
    return QStringLiteral("The SOAP action \"%1\" cannot be sent in an HTTP header").arg(action);
}

QString exchangeCancelled()
{
    return QStringLiteral("The exchange was cancelled");
}

QString exchangeCancelledByClosing()
{
    return QStringLiteral("The exchange was cancelled: the program is closing");
}

QString timedOut(const QString& peer, const QString& what)
{
    return QStringLiteral("The exchange with %1 timed out: %2").arg(peer, what);
}

QString timedOutAfterSending(const QString& what)
{
    // Starts in lower case because it is a piece that can follow the ": " of endedAfterSending().
    // Within this body the local name hides the function timedOut().
    const QString timedOut = QStringLiteral("the exchange timed out");
    // With noDataFor(20000) as `what` this gives "the exchange timed out, no data from the service
    // for 20 s"; an empty `what` leaves no dangling comma.
    return what.isEmpty() ? timedOut : timedOut + QLatin1String(", ") + what;
}

QString noDataFor(int ms)
{
    return QStringLiteral("no data from the service for %1").arg(duration(ms));
}

QString noCompleteReplyWithin(int ms)
{
    return QStringLiteral("no complete reply within %1").arg(duration(ms));
}

QString replyTooLarge(qint64 limit)
{
    // byteSize() adds the unit, so the text must not name one itself.
    return QStringLiteral("The service's reply is larger than the limit of %1").arg(byteSize(limit));
}

QString certificateFailure(const QString& peer, CertificateProblem problem, const QString& errorString,
                           const QString& hint)
{
    // A pattern shared by all the cases: it keeps its three markers until a branch fills them in
    // one call with the peer, the verdict and Qt's error text.
    const QString failure = QStringLiteral("The certificate of the service at %1 %2: %3");
    switch (problem) {
    case CertificateProblem::Untrusted: {
        const QString text = failure.arg(peer, QStringLiteral("is not trusted"), errorString);
        // Only an untrusted certificate takes the hint; the other cases ignore it, even when the
        // caller passes one.
        return hint.isEmpty() ? text : text + QLatin1String("; ") + hint;
    }
    case CertificateProblem::HostNameMismatch:
        return failure.arg(peer, QStringLiteral("does not match its host name"), errorString);
    case CertificateProblem::NotValidNow:
        return failure.arg(peer, QStringLiteral("is not valid at this time"), errorString);
    case CertificateProblem::Refused:
        break;
    }
    // Refused ends up here, as the general wording for a certificate problem that the other cases
    // do not describe.
    return failure.arg(peer, QStringLiteral("was refused"), errorString);
}

QString handshakeFailure(const QString& peer, const QString& errorString)
{
    // The cut text is used both for the tests below and for the quotation in the messages. When it
    // has no "error:", the tests run on the whole of Qt's text.
    const QString openSsl = sayingOpenSsl(errorString);
    // The service answered the client's hello, which offers TLS 1.2 and later only, by refusing those
    // versions or by choosing an older one.
    if (openSsl.contains(QLatin1String("alert protocol version"))
        || openSsl.contains(QLatin1String("unsupported protocol"))) {
        return QStringLiteral(
                   "The service at %1 offers only TLS versions older than 1.2; TLS 1.2 or later is "
                   "required (OpenSSL: %2)")
            .arg(peer, openSsl);
    }
    // What came back is no TLS record at all, as when the port serves plain HTTP.
    if (openSsl.contains(QLatin1String("wrong version number"))
        || openSsl.contains(QLatin1String("packet length too long"))) {
        return QStringLiteral("The service at %1 does not answer in TLS: is it plain HTTP on that port? "
                              "(OpenSSL: %2)")
            .arg(peer, openSsl);
    }
    // No known phrase matched, so Qt's full text is given rather than the cut one, keeping
    // whatever stands before OpenSSL's part.
    return QStringLiteral("The secure connection to %1 failed: %2").arg(peer, errorString);
}

QString connectionRefused(const QString& peer)
{
    return QStringLiteral("The connection to %1 was refused").arg(peer);
}

QString hostNotFound(const QString& host)
{
    return QStringLiteral("The service host %1 was not found").arg(host);
}

QString exchangeTimedOut(const QString& peer)
{
    // The form without a cause; timedOut() is the one that adds what was being waited for.
    return QStringLiteral("The exchange with %1 timed out").arg(peer);
}

QString exchangeFailed(const QString& peer, const QString& errorString)
{
    return QStringLiteral("The exchange with %1 failed: %2").arg(peer, errorString);
}

QString closedDuringHandshake(const QString& peer)
{
    return QStringLiteral("The service at %1 closed the connection during the TLS handshake").arg(peer);
}

QString closedBeforeReplying(const QString& peer)
{
    return QStringLiteral("The service at %1 closed the connection before replying").arg(peer);
}

QString endedInReply(const QString& peer, const QString& arrived)
{
    // With 12 and 40 passed through arrivedBytes(), the end reads "12 of 40 bytes of its body had
    // arrived". The unit comes with `arrived`.
    return QStringLiteral("The connection to %1 ended in the middle of the service's reply: %2 of its body "
                          "had arrived")
        .arg(peer, arrived);
}

QString arrivedBytes(qint64 received, qint64 announced)
{
    // An announced length of 0 is a real length and gives "0 of 0 bytes"; only a negative value
    // means that none was announced.
    return announced >= 0 ? QStringLiteral("%1 of %2 bytes").arg(received).arg(announced)
                          : QStringLiteral("%1 bytes").arg(received);
}

QString replyBodyHadArrived(const QString& arrived)
{
    // A lower-case piece that fits `how` of endedAfterSending(), for example "12 of 40 bytes of
    // the reply's body had arrived".
    return arrived + QStringLiteral(" of the reply's body had arrived");
}

QString endedAfterSending(const QString& peer, const QString& how)
{
    const QString ended =
        QStringLiteral("The connection to %1 ended after the request was sent and before the reply was "
                       "complete")
            .arg(peer);
    // `how` is appended rather than passed to arg(), so percent signs in it stay as they are.
    return how.isEmpty() ? ended : ended + QLatin1String(": ") + how;
}

QString redirectWithoutTarget(const QString& peer, const QString& statusLine)
{
    // `statusLine` is the finished text, such as "HTTP 302 Found", and hides the function of that
    // name here.
    return QStringLiteral("The service at %1 answered with a redirect (%2) that names no target; redirects "
                          "are not followed")
        .arg(peer, statusLine);
}

QString redirectNotFollowed(const QString& peer, const QString& target, const QString& statusLine)
{
    // The target is a URL and may hold percent escapes, so all three texts go in with one arg()
    // call, which leaves them untouched.
    return QStringLiteral("The service at %1 redirects to %2 (%3); redirects are not followed, so the "
                          "request was not sent there")
        .arg(peer, target, statusLine);
}

QString unknownContentEncoding(const QString& encoding)
{
    return QStringLiteral("The service's reply is in the content encoding \"%1\", which this client cannot "
                          "decode")
        .arg(encoding);
}

QString decodedTooLarge(const QString& encoding, qint64 limit)
{
    // Names the encoding because the limit was passed by the decoded size; the reply as it arrived
    // may have been far smaller. replyTooLarge() words the case without decoding.
    return QStringLiteral("The service's reply, decoded from %1, is larger than the limit of %2")
        .arg(encoding, byteSize(limit));
}

QString encodedReplyEndedEarly(const QString& encoding, qint64 bytes)
{
    return QStringLiteral("The service's reply ended early: its %1 data stops after %2 bytes")
        .arg(encoding)
        .arg(bytes);
}

QString replyNotDecodable(const QString& encoding, const QString& detail)
{
    return QStringLiteral("The service's %1 reply cannot be decoded: %2").arg(encoding, detail);
}

QString emptyReply()
{
    return QStringLiteral("The service sent an empty reply");
}

QString xmlReplyEndedEarly(qint64 bytes)
{
    return QStringLiteral("The service's reply ended early: its XML document stops after %1 bytes")
        .arg(bytes);
}

QString replyNotXml(const QString& description, qint64 offset)
{
    return QStringLiteral("The service's reply is not XML: %1 at byte %2").arg(description).arg(offset);
}

QString replyWithDoctype()
{
    return QStringLiteral("The service's reply holds a DOCTYPE, which is refused");
}

QString notSoapEnvelope(const QString& rootName)
{
    return QStringLiteral("The service's reply is not a SOAP envelope (its root element is <%1>)")
        .arg(rootName);
}

QString soapFault(const QString& code, const QString& text, const QString& detail)
{
    // Only when both are empty is there no reason to show. `detail` is still added, since it may
    // be all that the fault says.
    if (code.isEmpty() && text.isEmpty()) {
        return QStringLiteral("The service answered with a SOAP Fault that gives no reason") + detail;
    }
    // When one of the two is empty, code + text is simply the other, without a stray ": ".
    // `detail` must bring its own leading space, as faultDetail() does: "Server", "Bad id" and "
    // (code 12)" give "Server: Bad id (code 12)".
    return (code.isEmpty() || text.isEmpty() ? code + text : code + QLatin1String(": ") + text) + detail;
}

QString faultDetail(const QString& code, const QString& message, const QString& trigger)
{
    // Collecting the parts that are present lets join() put commas only between them, whichever of
    // the three are missing.
    QStringList parts;
    if (!code.isEmpty()) {
        parts << QStringLiteral("code ") + code;
    }
    if (!message.isEmpty()) {
        parts << QStringLiteral("message \"%1\"").arg(message);
    }
    if (!trigger.isEmpty()) {
        parts << QStringLiteral("trigger \"%1\"").arg(trigger);
    }
    // The leading space belongs to the piece, so soapFault() can append it directly, and an empty
    // result leaves no trace. Code "12" and trigger "abc" give " (code 12, trigger "abc")".
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QLatin1String(", ")));
}

QString markupNotWellFormed(const QString& reason, long line, long column)
{
    return QStringLiteral("The markup of the selected element is not well-formed XML: %1 (line %2, column %3 "
                          "of that markup)")
        .arg(reason)
        .arg(line)
        .arg(column);
}

QString notAReplyPath(const QString& path, PathProblem problem)
{
    // Indexed by the value of PathProblem, in the order of that enum: BadChildNumber is 3, the
    // last entry. Both lists must change together.
    const char* const reasons[] = {
        "it does not start with \"/\"",
        "it names no element",
        "it has an empty step",
        "a child number must be \"[n]\" with n from 1",
    };
    return QStringLiteral("\"%1\" is not a reply path: %2").arg(path, QLatin1String(reasons[int(problem)]));
}

QString noElementAt(const QString& path, QStringView step)
{
    // The characters `step` refers to are copied into the result, so the string behind the view
    // need only live until this returns.
    return QStringLiteral("The reply has no element at \"%1\" (nothing at \"%2\")").arg(path, step);
}

QString outcomeName(SoapExchange::Outcome outcome)
{
    switch (outcome) {
    case SoapExchange::Outcome::Running:
        return QStringLiteral("running");
    case SoapExchange::Outcome::Reply:
        return QStringLiteral("reply");
    case SoapExchange::Outcome::Fault:
        return QStringLiteral("fault");
    case SoapExchange::Outcome::NotSent:
        return QStringLiteral("failed before sending");
    case SoapExchange::Outcome::Unknown:
        break;
    }
    // Reached by Unknown, and by a value without a case of its own, so a new outcome would carry
    // this label until it is given one.
    return QStringLiteral("outcome unknown");
}

}  // namespace UserTexts

// The style of the component's texts: a fault text is a sentence that starts with a capital (or with the
// value it quotes) and ends without a full stop, since callers go on after it; the pieces that follow a
// ": " inside one, and the record's labels, start lower-case. None of them ends with a full stop: only the
// program's result texts ("Ok.", "Campaign updated.") do.
#include "UserTexts_p.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace UserTexts;

// Digits lead this value, so a fault text that began with it unquoted would fail the
// capital-or-quote check below.
const QString peer = QStringLiteral("127.0.0.1:8443");
// Lower-case first and without a full stop, like the pieces checked below, so that a text ending
// in it can pass.
const QString error = QStringLiteral("no element found (line 1, column 4)");

bool endsWithFullStop(const QString& text)
{
    return text.endsWith(QLatin1Char('.'));
}

// Builds the fault texts with sample values and checks each against the same rules. Nothing
// enumerates the functions of UserTexts, so a new fault text is covered only once a call to it is
// added to the list.
TEST(UserTexts, FaultTextsAreSentencesWithoutAFullStop)
{
    // A function whose wording may depend on a flag, an enum or an empty argument appears several
    // times, such as parameterValueRefused() with true and with false. The size limit is widened
    // to qint64 before the shift: 64 << 20 is 67108864 bytes.
    const std::vector<QString> sentences = {
        operationNotXmlName(QStringLiteral("1op")),
        namespaceCannotStandInXml(QStringLiteral("urn:x"), error),
        headerNotWellFormed(error),
        parameterNameNotXmlName(QStringLiteral("1p")),
        parameterValueRefused(QStringLiteral("p"), true, error),
        parameterValueRefused(QStringLiteral("p"), false, error),
        credentialCannotStandInXml(Credential::ClientEmail, error),
        baseUriRefused(QStringLiteral("http://h"), BaseUriProblem::NotHttps),
        baseUriRefused(QStringLiteral("https://h/"), BaseUriProblem::TrailingSlash),
        serviceNamespaceNotAbsolute(QStringLiteral("x")),
        serviceNamespaceCannotStandInXml(QStringLiteral("urn:x"), error),
        caFileUnreadable(QStringLiteral("/tmp/ca.pem"), QStringLiteral("No such file or directory")),
        caFileWithoutCertificate(QStringLiteral("/tmp/ca.pem")),
        exchangeAlreadyRunning(),
        notHttpsUrl(QStringLiteral("http://h")),
        soapActionNotInHeader(QStringLiteral("\"")),
        exchangeCancelled(),
        exchangeCancelledByClosing(),
        timedOut(peer, noDataFor(20'000)),
        replyTooLarge(qint64(64) << 20),
        certificateFailure(peer, CertificateProblem::Untrusted, QStringLiteral("self-signed"), QString()),
        certificateFailure(peer, CertificateProblem::Refused, QStringLiteral("revoked"), QString()),
        handshakeFailure(peer, QStringLiteral("error:0A00010B:SSL routines::wrong version number")),
        handshakeFailure(peer, QStringLiteral("error:0A000102:SSL routines::unsupported protocol")),
        handshakeFailure(peer, QStringLiteral("The TLS/SSL connection has been closed")),
        connectionRefused(peer),
        hostNotFound(QStringLiteral("nowhere.invalid")),
        exchangeTimedOut(peer),
        exchangeFailed(peer, QStringLiteral("Network unreachable")),
        closedDuringHandshake(peer),
        closedBeforeReplying(peer),
        endedInReply(peer, arrivedBytes(12, 40)),
        endedAfterSending(peer, QString()),
        endedAfterSending(peer, replyBodyHadArrived(arrivedBytes(12, -1))),
        endedAfterSending(peer, timedOutAfterSending(QString())),
        redirectWithoutTarget(peer, statusLine(302, QStringLiteral("Found"))),
        redirectNotFollowed(peer, QStringLiteral("https://other/"), statusLine(307, QString())),
        unknownContentEncoding(QStringLiteral("br")),
        decodedTooLarge(QStringLiteral("gzip"), 1000),
        encodedReplyEndedEarly(QStringLiteral("gzip"), 10),
        replyNotDecodable(QStringLiteral("gzip"), dataAfterCompressedEnd()),
        emptyReply(),
        xmlReplyEndedEarly(100),
        replyNotXml(QStringLiteral("Error parsing start element tag"), 7),
        replyWithDoctype(),
        notSoapEnvelope(QStringLiteral("html")),
        // A SOAP Fault with a reason is the service's words ("soap:Server: ..."), not the component's.
        soapFault(QString(), QString(), faultDetail(QStringLiteral("12"), QString(), QStringLiteral("abc"))),
        markupNotWellFormed(QStringLiteral("invalid element name"), 1, 2),
        notAReplyPath(QStringLiteral("Envelope"), PathProblem::NoLeadingSlash),
        noElementAt(QStringLiteral("/Envelope/Body/x"), u"x"),
    };
    for (const QString& text : sentences) {
        // All texts go through the same lines, so a failure needs the text itself to tell which
        // one broke the rule.
        SCOPED_TRACE(text.toStdString());
        // An assertion that ends the test, since text[0] below needs a first character.
        ASSERT_FALSE(text.isEmpty());
        // The quotation mark admits a sentence that opens with the value it quotes; a digit or a
        // lower-case letter in front fails.
        EXPECT_TRUE(text[0].isUpper() || text[0] == u'"');
        // Expectations rather than assertions, so that one wrong text does not hide those after
        // it.
        EXPECT_FALSE(endsWithFullStop(text));
    }
}

// The counterpart for fragments that stand inside a sentence or a record: the rule for the first
// character is reversed, the one for the full stop is the same.
TEST(UserTexts, PiecesAndLabelsStartLowerCaseWithoutAFullStop)
{
    // Not const, unlike the list above, because the loop below appends the outcome names.
    std::vector<QString> pieces = {
        located(QStringLiteral("no element found"), 1, 4),
        loneSurrogate(QStringLiteral("D800")),
        zlibCannotStart(),
        dataAfterCompressedEnd(),
        zlibError(-3),
        timedOutAfterSending(noCompleteReplyWithin(1500)),
        replyBodyHadArrived(arrivedBytes(12, 40)),
    };
    // The outcomes are listed by hand, so a new enumerator has to be added here for its name to be
    // checked.
    for (const auto outcome :
         {SoapExchange::Outcome::Running, SoapExchange::Outcome::Reply, SoapExchange::Outcome::Fault,
          SoapExchange::Outcome::NotSent, SoapExchange::Outcome::Unknown}) {
        pieces.push_back(outcomeName(outcome));
    }
    for (const QString& text : pieces) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_FALSE(text.isEmpty());
        // A digit is allowed because a piece may open with a figure. A quotation mark is not,
        // unlike in the sentences above.
        EXPECT_TRUE(text[0].isLower() || text[0].isDigit());
        EXPECT_FALSE(endsWithFullStop(text));
    }
}

}  // namespace

// Replies that break off, break HTTP's framing or come compressed, and TLS the client refuses, each from
// a real server that misbehaves so: the exchange fails with a text that says what happened, and the next
// exchange of the same client works.
#include "CaseLabel.h"
#include "MisbehavingHttpsServer.h"
#include "TlsExchangeFixture.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ostream>

using ::testing::StartsWith;

namespace {

using Server = MisbehavingHttpsServer;
using Ending = Server::Ending;
using Compression = Server::Compression;

// The 500 letters keep the cuts at 100, 256 and 300 bytes inside the document. Constants further
// down are computed from this one while the program starts, in order of definition, so it has to
// stay above them.
const std::string listing =
    TestHttpsServer::envelope("<getAllAdWordsCampaignsResponse xmlns=\"urn:x\"><c><id>5</id><name>"
                              + std::string(500, 'n') + "</name></c></getAllAdWordsCampaignsResponse>");

// The length is passed in rather than measured, so a reply can announce more than it sends. Each
// line ends in CRLF, which lets a caller append further headers.
std::string typeAndLength(size_t length)
{
    return "Content-Type: text/xml\r\nContent-Length: " + std::to_string(length) + "\r\n";
}

std::string hex(size_t number)
{
    // A 64-bit size takes at most 16 hex digits and the terminator, so 20 is enough.
    char digits[20];
    std::snprintf(digits, sizeof digits, "%zx", number);
    return digits;
}

// The listing announced in full, of which only the head and `bodyBytes` bytes go out.
Server::Reply cutListing(size_t bodyBytes, Ending ending)
{
    const std::string headers = typeAndLength(listing.size());
    // The cut counts from the first byte of the response, so the head's own size, measured on a
    // response with an empty body, is added to `bodyBytes`.
    return {Server::response(headers, listing), Server::response(headers, "").size() + bodyBytes, ending};
}

// `chunks` is sent as given: the caller writes the hex sizes, the CRLFs and the last chunk, or
// leaves them out to break the framing.
Server::Reply chunkedListing(const std::string& chunks, Ending ending)
{
    return {Server::response("Content-Type: text/xml\r\nTransfer-Encoding: chunked\r\n", chunks),
            std::string::npos, ending};
}

Server::Reply encodedReply(const std::string& encoding, const std::string& body)
{
    // Content-Length is that of the encoded body, as HTTP counts it, not of the text it decodes
    // to.
    return {Server::response(typeAndLength(body.size()) + "Content-Encoding: " + encoding + "\r\n", body)};
}

std::string gzipped(const std::string& text)
{
    return Server::compressed(text, Compression::Gzip);
}

// A listing of more than 64 MiB of blanks, which gzip makes a few tens of KiB.
std::string gzipBomb()
{
    // One blank more than 64 MiB, before any tag is counted, so only the decoded size can pass the
    // limit; the encoded body stays far below it.
    return gzipped(TestHttpsServer::envelope("<r>" + std::string((size_t(64) << 20) + 1, ' ') + "</r>"));
}

class BrokenReplyExchange : public TlsExchangeWith<MisbehavingHttpsServer> {
protected:
    // `fault` with each "%1" standing for the host and port of `url`.
    static std::string withPeer(std::string fault, const QString& url)
    {
        const std::string peer = url.mid(int(std::strlen("https://"))).toStdString();
        // The search goes on behind the inserted peer, so replaced text is not scanned again. A
        // redirect on the same host has two marks to fill.
        for (size_t at = fault.find("%1"); at != std::string::npos; at = fault.find("%1", at + peer.size())) {
            fault.replace(at, 2, peer);
        }
        return fault;
    }

    // Sends the listing request to `url` instead; the fault text.
    std::string exchangeFaultWith(const QString& url)
    {
        setUpListing();
        // Set after setUpListing() so that this address is the one in force. The next
        // setUpListing() has to aim the client at the fixture's own server again, since
        // expectTheNextExchangeWorks() queues its reply there.
        client.setServiceUrl(url + QStringLiteral("/api/adwords/v4/CampaignService"));
        return exchangeFault();
    }

    // Uses the same client that has just failed, so anything a broken exchange left behind in it
    // would show here.
    void expectTheNextExchangeWorks()
    {
        server.queueReply({Server::response(typeAndLength(listing.size()), listing)});
        expectTheListingIsTaken();
    }

    // Queues nothing itself: a reply must already be waiting at the server. The step [1] takes the
    // first child of the response element, the `c` whose id is 5.
    void expectTheListingIsTaken()
    {
        setUpListing();
        client.exchange();
        client.selectPath(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/[1]/id"));
        EXPECT_EQ(client.selectedText(), QStringLiteral("5"));
    }
};

struct BrokenCase {
    const char* label;
    Server::Reply reply;
    std::string fault;  // the whole text, "%1" standing for the server's host and port
};

void PrintTo(const BrokenCase& brokenCase, std::ostream* out)
{
    *out << brokenCase.label;
}

class BrokenReply : public BrokenReplyExchange, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenReply, FailsWithWhatHappenedAndTheNextExchangeWorks)
{
    server.queueReply(GetParam().reply);
    setUpListing();
    const std::string fault = exchangeFault();
    RecordProperty("fault", fault);
    EXPECT_EQ(fault, withPeer(GetParam().fault, server.baseUrl()));
    // Nothing of the broken reply may stay selectable after the fault.
    EXPECT_EQ(client.selectedChildCount(), 0);
    expectTheNextExchangeWorks();
}

// Must be defined after `listing`, whose size it takes during start-up.
const size_t listingSize = listing.size();

// The text of a reply cut after `arrived` bytes of its body.
std::string cutText(const std::string& arrived)
{
    // `arrived` reads "100 of N bytes" where a length was announced and just "300 bytes" for
    // chunks, which give no total. The "%1" is left for withPeer().
    return "The connection to %1 ended in the middle of the service's reply: " + arrived
           + " of its body had arrived";
}

// What gives the cut away differs by case: a missing head, a Content-Length not reached, a chunk
// not filled, or only the XML. In brokenChunkSize the first size, 100, is hexadecimal, so 256
// bytes are read before "zz" ends the body; the connection stays open there, so the close plays no
// part.
INSTANTIATE_TEST_SUITE_P(
    CutOff, BrokenReply,
    testing::Values(
        BrokenCase{"nothingThenClose",
                   {"", 0, Ending::Close},
                   "The service at %1 closed the connection before replying"},
        BrokenCase{"nothingThenReset",
                   {"", 0, Ending::Reset},
                   "The service at %1 closed the connection before replying"},
        BrokenCase{"headThenClose", cutListing(0, Ending::Close),
                   cutText("0 of " + std::to_string(listingSize) + " bytes")},
        BrokenCase{"partOfTheBodyThenReset", cutListing(100, Ending::Reset),
                   cutText("100 of " + std::to_string(listingSize) + " bytes")},
        BrokenCase{
            "longerLengthThanSentThenClose", cutListing(listingSize - 1, Ending::Close),
            cutText(std::to_string(listingSize - 1) + " of " + std::to_string(listingSize) + " bytes")},
        BrokenCase{"chunkCutThenClose",
                   chunkedListing(hex(listingSize) + "\r\n" + listing.substr(0, 300), Ending::Close),
                   cutText("300 bytes")},
        // Without a length or chunks, the close is the end of the reply: only the XML shows it is cut.
        BrokenCase{
            "closeEndsAReplyWithoutLength",
            {Server::response("Content-Type: text/xml\r\nConnection: close\r\n", listing.substr(0, 300)),
             std::string::npos, Ending::Close},
            "The service's reply ended early: its XML document stops after 300 bytes"},
        // Qt reads a chunk size it cannot read as 0, the last chunk.
        BrokenCase{"brokenChunkSize",
                   chunkedListing("100\r\n" + listing.substr(0, 256) + "\r\nzz\r\n" + listing.substr(256)
                                      + "\r\n0\r\n\r\n",
                                  Ending::KeepOpen),
                   "The service's reply ended early: its XML document stops after 256 bytes"}),
    caseLabel);

// gzipDamaged overwrites 8 bytes from offset 10, right behind the fixed gzip header. The first,
// "g", is 0x67, whose low three bits are 111: a last block of type 3, which deflate reserves,
// hence "invalid block type". The body sent as "br" is the plain listing, so the refusal rests on
// the header alone. Two encodings are refused even though each one alone could be decoded.
INSTANTIATE_TEST_SUITE_P(
    Encoded, BrokenReply,
    testing::Values(
        BrokenCase{"gzipBomb", encodedReply("gzip", gzipBomb()),
                   "The service's reply, decoded from gzip, is larger than the limit of 64 MiB"},
        BrokenCase{"gzipCut", encodedReply("gzip", gzipped(listing).substr(0, 40)),
                   "The service's reply ended early: its gzip data stops after 40 bytes"},
        BrokenCase{"gzipDamaged", encodedReply("gzip", gzipped(listing).replace(10, 8, "garbage!")),
                   "The service's gzip reply cannot be decoded: invalid block type"},
        BrokenCase{
            "deflateWithTrailingData",
            encodedReply("deflate", Server::compressed(listing, Compression::Zlib) + "more"),
            "The service's deflate reply cannot be decoded: data follows the end of the compressed data"},
        BrokenCase{"unknownEncoding", encodedReply("br", listing),
                   "The service's reply is in the content encoding \"br\", which this client cannot decode"},
        BrokenCase{"severalEncodings", encodedReply("gzip, gzip", gzipped(gzipped(listing))),
                   "The service's reply is in the content encoding \"gzip, gzip\", which this client cannot "
                   "decode"}),
    caseLabel);

struct EncodedCase {
    const char* label;
    // Sent as the value of Content-Encoding, in the letter case given here.
    const char* encoding;
    std::string body;
};

void PrintTo(const EncodedCase& encodedCase, std::ostream* out)
{
    *out << encodedCase.label;
}

class EncodedReply : public BrokenReplyExchange, public testing::WithParamInterface<EncodedCase> {};

TEST_P(EncodedReply, IsDecodedThoughIdentityWasAskedFor)
{
    server.queueReply(encodedReply(GetParam().encoding, GetParam().body));
    expectTheListingIsTaken();
    // Asserted, not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(server.requestHeads().size(), 1u);
    // The line breaks on both sides make this match a whole header line, so a longer list of
    // encodings would not pass.
    EXPECT_THAT(server.requestHeads().front(), testing::HasSubstr("\r\nAccept-Encoding: identity\r\n"));
}

// X-GZIP checks that the name is matched without regard to case and that the old alias counts as
// gzip. In gzipInTwoMembers the first member ends after 200 bytes of text, and the decoder has to
// go on with the second. "deflate" comes both with the zlib wrapper and bare, as servers send
// either under that name.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedReply,
    testing::Values(
        EncodedCase{"gzip", "gzip", gzipped(listing)}, EncodedCase{"xGzip", "X-GZIP", gzipped(listing)},
        EncodedCase{"gzipInTwoMembers", "gzip",
                    gzipped(listing.substr(0, 200)) + gzipped(listing.substr(200))},
        EncodedCase{"deflateInTheZlibFormat", "deflate", Server::compressed(listing, Compression::Zlib)},
        EncodedCase{"bareDeflate", "deflate", Server::compressed(listing, Compression::RawDeflate)},
        EncodedCase{"identity", "identity", listing}),
    caseLabel);

// A whole redirect: its status line and, unless empty, its Location.
Server::Reply redirect(const std::string& statusLine, const std::string& location)
{
    // The zero length ends the reply at the blank line, so the client need not wait for a close.
    const std::string head = "HTTP/1.1 " + statusLine + "\r\nContent-Length: 0\r\n"
                             + (location.empty() ? "" : "Location: " + location + "\r\n") + "\r\n";
    return {head};
}

// Shared by the cases that name a target; a redirect without one has its own ending.
const std::string notFollowed = "; redirects are not followed, so the request was not sent there";

// The Location of movedOnTheSameHost is only a path. The fault shows it resolved against the
// service's address, which is why "%1" stands twice in that text.
INSTANTIATE_TEST_SUITE_P(
    Redirect, BrokenReply,
    testing::Values(
        BrokenCase{"foundElsewhere", redirect("302 Found", "https://elsewhere.example/api/CampaignService"),
                   "The service at %1 redirects to https://elsewhere.example/api/CampaignService (HTTP 302 "
                   "Found)"
                       + notFollowed},
        BrokenCase{"movedOnTheSameHost", redirect("301 Moved Permanently", "/api/adwords/v5/CampaignService"),
                   "The service at %1 redirects to https://%1/api/adwords/v5/CampaignService (HTTP 301 Moved "
                   "Permanently)"
                       + notFollowed},
        BrokenCase{"temporaryWhichQtRewindsFor",
                   redirect("307 Temporary Redirect", "https://mirror.example/"),
                   "The service at %1 redirects to https://mirror.example/ (HTTP 307 Temporary Redirect)"
                       + notFollowed},
        BrokenCase{"withoutTarget", redirect("303 See Other", ""),
                   "The service at %1 answered with a redirect (HTTP 303 See Other) that names no target; "
                   "redirects are not followed"}),
    caseLabel);

// A request that goes out at most once: Qt rewinds it after a 307 all the same, which it is refused; the
// redirect is reported as it came, and nothing was sent again.
TEST_F(BrokenReplyExchange, RedirectOfARequestSentAtMostOnceIsReportedAsItCame)
{
    server.queueReply(redirect("307 Temporary Redirect", "https://mirror.example/"));
    setUpListing();
    client.setRepeatable(false);
    EXPECT_EQ(exchangeFault(), withPeer("The service at %1 redirects to https://mirror.example/ (HTTP 307 "
                                        "Temporary Redirect)"
                                            + notFollowed,
                                        server.baseUrl()));
    // Counted before the next exchange, which adds a request of its own to the same server.
    EXPECT_EQ(server.requestHeads().size(), 1u);
    expectTheNextExchangeWorks();
}

// A reply body of exactly `bytes` bytes.
std::string envelopeOfSize(size_t bytes)
{
    // `bytes` must be at least the size of the empty envelope: the subtraction is unsigned, and a
    // smaller number would wrap to a huge fill length.
    const std::string empty = TestHttpsServer::envelope("<p></p>");
    return TestHttpsServer::envelope("<p>" + std::string(bytes - empty.size(), 'x') + "</p>");
}

// The client keeps its connection from one exchange to the next; there, too, a cut is named as one.
TEST_F(BrokenReplyExchange, ReplyCutOnAKeptConnectionSaysHowMuchCame)
{
    // This first exchange opens the connection that the cut reply then arrives on.
    expectTheNextExchangeWorks();
    server.queueReply(cutListing(10, Ending::Close));
    setUpListing();
    EXPECT_EQ(exchangeFault(),
              withPeer(cutText("10 of " + std::to_string(listingSize) + " bytes"), server.baseUrl()));
    // One request for each of the two exchanges: the cut one was not quietly sent again.
    EXPECT_EQ(server.requestHeads().size(), 2u);
    expectTheNextExchangeWorks();
}

// A reply that comes in many pieces, cut inside tags, characters and the gzip header, as a slow network
// hands them on, reads as one that comes at once: the same texts, the same fault, the same text for a reply
// cut short, and the limit holds at the same byte.
const std::string listingBeyondAscii = TestHttpsServer::envelope(
    "<getAllAdWordsCampaignsResponse xmlns=\"urn:x\"><c><id>5</id><name>K\xC3\xB6ln " + std::string(300, 'n')
    + "</name></c></getAllAdWordsCampaignsResponse>");

struct PiecesReply {
    const char* label;
    std::string headers;
    std::string body;
    // The client's limit for this reply; it applies to the body after decoding.
    qint64 maxBytes;
    std::string fault;  // empty: the listing is taken
};

void PrintTo(const PiecesReply& reply, std::ostream* out)
{
    *out << reply.label;
}

struct PiecesSplit {
    const char* label;
    // Gives the offsets at which one piece ends and the next begins, counted over the whole
    // response, head included. The end of the response is not among them.
    std::vector<size_t> (*pieceEnds)(const std::string& bytes);
};

void PrintTo(const PiecesSplit& split, std::ostream* out)
{
    *out << split.label;
}

// The step is a template argument so that each instance is a plain function, which the pointer in
// PiecesSplit can hold.
template <size_t bytes> std::vector<size_t> every(const std::string& all)
{
    std::vector<size_t> ends;
    // For 20 bytes, every<7> gives 7 and 14. A response no longer than the step gives no offsets
    // and so goes out in one piece.
    for (size_t at = bytes; at < all.size(); at += bytes) {
        ends.push_back(at);
    }
    return ends;
}

// Before each "<" and after each ">".
std::vector<size_t> atEachTag(const std::string& all)
{
    std::vector<size_t> ends;
    // Starts at 1 because the loop looks back one byte. In "<a><b>" only offset 3 qualifies, and
    // it is added once although both conditions hold there. In gzip data the same byte values are
    // cut at too, wherever they happen to occur.
    for (size_t at = 1; at < all.size(); ++at) {
        if (all[at] == '<' || all[at - 1] == '>') {
            ends.push_back(at);
        }
    }
    return ends;
}

const std::string gzippedListing = gzipped(listingBeyondAscii);
const std::string faultEnvelope = TestHttpsServer::faultEnvelope("soap:Client", "Unknown campaign id 7");
// Cuts between the two bytes of "ö", C3 and B6, so the last byte sent begins a character that
// never ends.
const std::string listingCutInACharacter = listingBeyondAscii.substr(0, listingBeyondAscii.find("\xB6"));

// None of these faults names the peer, so the test compares them without withPeer().
// oneByteOverTheLimit announces no length, so the client can notice the excess only while the
// bytes come in. overTheLimitOnceDecoded announces a small gzip body that grows to one byte more
// than is allowed.
const PiecesReply piecesReplies[] = {
    {"listing", typeAndLength(listingBeyondAscii.size()), listingBeyondAscii, qint64(64) << 20, ""},
    {"gzipListing", typeAndLength(gzippedListing.size()) + "Content-Encoding: gzip\r\n", gzippedListing,
     qint64(64) << 20, ""},
    {"fault", typeAndLength(faultEnvelope.size()), faultEnvelope, qint64(64) << 20,
     "soap:Client: Unknown campaign id 7"},
    {"cutInACharacter", "Content-Type: text/xml\r\nConnection: close\r\n", listingCutInACharacter,
     qint64(64) << 20,
     "The service's reply ended early: its XML document stops after "
         + std::to_string(listingCutInACharacter.size()) + " bytes"},
    {"oneByteOverTheLimit", "Content-Type: text/xml\r\nConnection: close\r\n", listingBeyondAscii,
     qint64(listingBeyondAscii.size()) - 1,
     "The service's reply is larger than the limit of " + std::to_string(listingBeyondAscii.size() - 1)
         + " bytes"},
    {"overTheLimitOnceDecoded", typeAndLength(gzippedListing.size()) + "Content-Encoding: gzip\r\n",
     gzippedListing, qint64(listingBeyondAscii.size()) - 1,
     "The service's reply, decoded from gzip, is larger than the limit of "
         + std::to_string(listingBeyondAscii.size() - 1) + " bytes"},
};

const PiecesSplit piecesSplits[] = {
    {"everyByte", every<1>},
    {"everySevenBytes", every<7>},
    {"every4096Bytes", every<4096>},
    {"atEachTag", atEachTag},
};

class ReplyInPieces : public BrokenReplyExchange,
                      public testing::WithParamInterface<std::tuple<PiecesReply, PiecesSplit>> {};

TEST_P(ReplyInPieces, ReadsAsAWholeOne)
{
    const auto& [reply, split] = GetParam();
    Server::Reply pieces{Server::response(reply.headers, reply.body)};
    // The offsets are taken from the finished response, so the status line and headers are split
    // as well as the body.
    pieces.pieceEnds = split.pieceEnds(pieces.bytes);
    // The replies without a Content-Length end only with the close.
    pieces.ending = Ending::Close;
    client.setMaxReplyBytes(reply.maxBytes);
    server.queueReply(pieces);
    setUpListing();
    if (!reply.fault.empty()) {
        EXPECT_EQ(exchangeFault(), reply.fault);
        return;
    }
    client.exchange();
    client.selectPath(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/[1]/name"));
    // The two bytes of "ö" may come in separate pieces and must still read as one character.
    EXPECT_EQ(client.selectedText(), QStringLiteral("K\u00f6ln ") + QString(300, u'n'));
}

// Six replies by four splits make 24 tests.
INSTANTIATE_TEST_SUITE_P(Cases, ReplyInPieces,
                         testing::Combine(testing::ValuesIn(piecesReplies), testing::ValuesIn(piecesSplits)),
                         [](const testing::TestParamInfo<std::tuple<PiecesReply, PiecesSplit>>& info) {
                             // One lowerCamelCase label: the reply's, then the split's with a capital.
                             const std::string split = std::get<1>(info.param).label;
                             // "listing" and "everyByte" become "listingEveryByte". The names must
                             // differ from one another, as GoogleTest requires.
                             return std::get<0>(info.param).label
                                    + std::string(1, char(std::toupper(split[0]))) + split.substr(1);
                         });

TEST_F(BrokenReplyExchange, DecodedReplyUpToTheLimitIsTakenAndOneByteMoreIsRefused)
{
    // Set once for both exchanges. The limit is inclusive: 2000 decoded bytes pass, 2001 do not.
    // The server gives its replies in the order they were queued.
    client.setMaxReplyBytes(2'000);
    server.queueReply(encodedReply("gzip", gzipped(envelopeOfSize(2'000))));
    server.queueReply(encodedReply("gzip", gzipped(envelopeOfSize(2'001))));
    setUpListing();
    client.exchange();
    setUpListing();
    EXPECT_EQ(exchangeFault(),
              "The service's reply, decoded from gzip, is larger than the limit of 2000 bytes");
}

TEST_F(BrokenReplyExchange, CompleteButMalformedXmlKeepsTheParsersWords)
{
    // The announced length matches the body, so the reply is whole and its fault must not read as
    // an early end.
    const std::string mismatched = TestHttpsServer::envelope("<a></b>");
    server.queueReply({Server::response(typeAndLength(mismatched.size()), mismatched)});
    setUpListing();
    // The offset counts from the start of the envelope, so it moves when the text that
    // TestHttpsServer::envelope() puts before the body changes.
    EXPECT_EQ(exchangeFault(), "The service's reply is not XML: Start-end tags mismatch at byte 133");
    expectTheNextExchangeWorks();
}

TEST_F(BrokenReplyExchange, ServiceOfferingOnlyTls10IsRefusedNamingTheVersionsRequired)
{
    Server oldService(Server::Protocols::OnlyTls10);
    // The client is made to trust this second server, so that the TLS version is the reason for
    // the refusal and not the certificate.
    client.addCaCertificates(oldService.caCertificates());
    const std::string fault = exchangeFaultWith(oldService.baseUrl());
    RecordProperty("fault", fault);
    // Only the start is compared, because the rest is OpenSSL's own wording.
    EXPECT_THAT(fault,
                StartsWith(withPeer("The service at %1 offers only TLS versions older than 1.2; TLS 1.2 or "
                                    "later is required (OpenSSL: error:",
                                    oldService.baseUrl())));
    // The handshake failed, so no HTTP request may have reached the service.
    EXPECT_TRUE(oldService.requestHeads().empty());
    expectTheNextExchangeWorks();
}

// Services on a port that does not speak TLS: a plain TCP server that sends what a case says and closes.
struct NotTlsCase {
    const char* label;
    // Written up to its terminating null; an empty string closes the connection without a byte
    // sent.
    const char* sends;
    const char* fault;  // the text's start, "%1" standing for the server's host and port
};

void PrintTo(const NotTlsCase& notTlsCase, std::ostream* out)
{
    *out << notTlsCase.label;
}

class NotTlsService : public BrokenReplyExchange, public testing::WithParamInterface<NotTlsCase> {};

TEST_P(NotTlsService, FailsNamingWhatTheServiceDid)
{
    QTcpServer plain;
    // Without a port given, the system picks a free one, which serverPort() can tell only after
    // listen().
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    // The server lives in the test's own thread, so this runs from the event loop that turns while
    // the exchange waits.
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        QTcpSocket* connection = plain.nextPendingConnection();
        connection->write(GetParam().sends);
        // Closes only once the pending bytes are written, so the plain HTTP answer still goes out
        // whole.
        connection->disconnectFromHost();
    });
    const QString url = QStringLiteral("https://127.0.0.1:%1").arg(plain.serverPort());
    const std::string fault = exchangeFaultWith(url);
    RecordProperty("fault", fault);
    EXPECT_THAT(fault, StartsWith(withPeer(GetParam().fault, url)));
    expectTheNextExchangeWorks();
}

// The two cases differ in whether any byte comes back: silence and a close is reported as a closed
// handshake, while bytes that are no TLS record lead to the question about plain HTTP, followed by
// OpenSSL's error.
INSTANTIATE_TEST_SUITE_P(
    Handshake, NotTlsService,
    testing::Values(
        NotTlsCase{"closesAtOnce", "", "The service at %1 closed the connection during the TLS handshake"},
        NotTlsCase{"answersPlainHttp", "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n",
                   "The service at %1 does not answer in TLS: is it plain HTTP on that port? (OpenSSL: "
                   "error:"}),
    caseLabel);

}  // namespace

// A reply is read as its pieces arrive: whatever the split, even inside a character, a tag or a compressed
// stream's header, the listing reads the same, a fault and a cut reply fail with the same text, and the
// size limit holds at the same byte.
#include "MisbehavingHttpsServer.h"
#include "ReplyDocument_p.h"
#include "ReplyReader_p.h"
#include "SoapFault.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Compression = MisbehavingHttpsServer::Compression;

// Gathers what a reader can stumble over: characters of two and four bytes, entities, CDATA, a
// comment, empty elements, blanks around a number, and one campaign with prefixes next to one
// without.
const std::string listing = R"(<?xml version="1.0" encoding="utf-8"?>
<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/">
 <soapenv:Body>
  <getAllAdWordsCampaignsResponse xmlns="">
   <ns1:getAllAdWordsCampaignsReturn xmlns:ns1="urn:v4">
    <ns1:id>7</ns1:id><ns1:name>Köln &amp; Zürich 😀</ns1:name><ns1:status>Active</ns1:status>
    <ns1:startDay>2005-01-01</ns1:startDay><ns1:endDay/><ns1:dailyBudget>  5000 </ns1:dailyBudget>
    <ns1:languageTargeting>
     <ns1:languages>en</ns1:languages>
     <ns1:languages kind="a&lt;b">fr</ns1:languages>
    </ns1:languageTargeting>
    <ns1:geoTargeting><ns1:countries><![CDATA[U<S]]></ns1:countries><!-- none --></ns1:geoTargeting>
   </ns1:getAllAdWordsCampaignsReturn>
   <c><id>8</id><name>Ü</name><status>Paused</status><startDay>x</startDay><endDay>y</endDay>
    <dailyBudget>1</dailyBudget><languageTargeting/><geoTargeting>&#x41;</geoTargeting></c>
  </getAllAdWordsCampaignsResponse>
 </soapenv:Body>
</soapenv:Envelope>
)";

// The order of these names is the order of the texts in `listed`, eight for each campaign.
const char* const fields[] = {"id", "name", "status", "startDay", "endDay", "dailyBudget", "languageTargeting",
                              "geoTargeting"};

// The texts of both campaigns, 16 in all. Simple fields keep their blanks, as "  5000 " shows.
// Fields with child elements give them as markup without prefixes or the blanks between them, and
// CDATA comes back escaped: "U<S" as "U&lt;S". &#x41; reads as "A".
const QStringList listed{
    "7", "Köln & Zürich 😀", "Active", "2005-01-01", "", "  5000 ",
    "<languages>en</languages><languages kind=\"a&lt;b\">fr</languages>", "<countries>U&lt;S</countries>",
    "8", "Ü", "Paused", "x", "y", "1", "", "A"};

const std::string fault = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                          "<faultcode>s:Client</faultcode><faultstring>Bad token ü</faultstring>"
                          "</s:Fault></s:Body></s:Envelope>";

// What reading a reply came to: the refusal that ended the taking in, or the fault of the document, or the
// texts of the listing's fields.
struct Outcome {
    // Set when the reader itself refuses the bytes, at the start, in a piece or at the end;
    // `fault` and `texts` then stay empty.
    QString refusal;
    QString fault;
    QStringList texts;
    friend bool operator==(const Outcome& a, const Outcome& b)
    {
        return a.refusal == b.refusal && a.fault == b.fault && a.texts == b.texts;
    }
    friend void PrintTo(const Outcome& o, std::ostream* out)
    {
        *out << "refusal \"" << o.refusal.toStdString() << "\", fault \"" << o.fault.toStdString() << "\", "
             << o.texts.size() << " texts: " << o.texts.join(u'|').toStdString();
    }
};

// Selects the response element to count its children, then each field by its path. Positions in a
// path count from 1, so two campaigns are [1] and [2].
QStringList listingTexts(ReplyDocument& document)
{
    document.select(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/"));
    QStringList texts;
    const int campaigns = document.selectedChildCount();
    for (int i = 1; i <= campaigns; ++i) {
        for (const char* field : fields) {
            document.select(QStringLiteral("/Envelope/Body/getAllAdWordsCampaignsResponse/[%1]/%2").arg(i).arg(field));
            texts << document.selectedText();
        }
    }
    return texts;
}

// The body read in the pieces that `cuts` (offsets, ascending) make of it, as the transport hands them on.
Outcome readInPieces(const std::string& body, const std::vector<size_t>& cuts, const QByteArray& encoding,
                     qint64 maxBytes)
{
    ReplyReader reader(maxBytes, false);
    Outcome outcome;
    outcome.refusal = reader.begin(encoding, -1);
    size_t from = 0;
    // The cuts make one piece more than their number, the last running to the end of the body: 20
    // bytes cut at 7 and 14 are read as 0 to 7, 7 to 14 and 14 to 20. The first refusal ends the
    // loop.
    for (size_t i = 0; i <= cuts.size() && outcome.refusal.isEmpty(); ++i) {
        const size_t to = i < cuts.size() ? cuts[i] : body.size();
        outcome.refusal = reader.take(QByteArrayView(body.data() + from, qsizetype(to - from)));
        from = to;
    }
    if (outcome.refusal.isEmpty()) {
        // A compressed stream that stops too soon shows here, once no more bytes can come.
        outcome.refusal = reader.end();
    }
    if (!outcome.refusal.isEmpty()) {
        return outcome;
    }
    ReplyDocument document;
    try {
        // Throws SoapFault both for a fault sent by the service and for a document that is cut
        // short, so both land in `fault`.
        document.take(reader, 200, QStringLiteral("OK"));
        outcome.texts = listingTexts(document);
    } catch (const SoapFault& failed) {
        outcome.fault = failed.text();
    }
    return outcome;
}

// Cuts every `size` bytes.
std::vector<size_t> everyBytes(const std::string& body, size_t size)
{
    std::vector<size_t> cuts;
    // A cut at the end of the body is left out, as it would add an empty piece: 14 bytes in sevens
    // are cut at 7 alone.
    for (size_t at = size; at < body.size(); at += size) {
        cuts.push_back(at);
    }
    return cuts;
}

// Cuts before each "<" and after each ">".
std::vector<size_t> atMarkup(const std::string& body)
{
    std::vector<size_t> cuts;
    // Starts at 1 because the byte before is looked at too. In compressed bytes the same test cuts
    // wherever these two values happen to occur.
    for (size_t at = 1; at < body.size(); ++at) {
        if (body[at] == '<' || body[at - 1] == '>') {
            cuts.push_back(at);
        }
    }
    return cuts;
}

struct ReplyCase {
    const char* label;
    std::string body;
    QByteArray encoding;
    qint64 maxBytes;
    // One expectation for all the splits of the body, which is what shows that the split makes no
    // difference.
    Outcome expected;
};

void PrintTo(const ReplyCase& replyCase, std::ostream* out)
{
    *out << replyCase.label;
}

struct Split {
    const char* label;
    std::vector<size_t> (*cuts)(const std::string& body);
};

void PrintTo(const Split& split, std::ostream* out)
{
    *out << split.label;
}

// 64 MiB, far more than the bodies here, so cases that use it do not fail on their size.
constexpr qint64 noLimit = qint64(64) << 20;

const std::string gzippedListing = MisbehavingHttpsServer::compressed(listing, Compression::Gzip);

// "ö" has two bytes, so one byte past its start cuts it in half. GzipCut drops 9 bytes: the 8 of
// the gzip trailer and the last one of the deflate data. A cut document is told as a fault, a cut
// gzip stream as a refusal by the reader. The limits are one byte less than the decoded listing.
const ReplyCase replyCases[] = {
    {"Listing", listing, {}, noLimit, {{}, {}, listed}},
    {"GzipListing", gzippedListing, "gzip", noLimit, {{}, {}, listed}},
    {"BareDeflateListing", MisbehavingHttpsServer::compressed(listing, Compression::RawDeflate), "deflate", noLimit,
     {{}, {}, listed}},
    {"Fault", fault, {}, noLimit, {{}, "s:Client: Bad token ü", {}}},
    {"CutInACharacter", listing.substr(0, listing.find("ö") + 1), {}, noLimit,
     {{},
      QStringLiteral("The service's reply ended early: its XML document stops after %1 bytes")
          .arg(listing.find("ö") + 1),
      {}}},
    {"OneByteOverTheLimit", listing, {}, qint64(listing.size()) - 1,
     {QStringLiteral("The service's reply is larger than the limit of %1 bytes").arg(listing.size() - 1), {}, {}}},
    {"OverTheLimitOnceDecoded", gzippedListing, "gzip", qint64(listing.size()) - 1,
     {QStringLiteral("The service's reply, decoded from gzip, is larger than the limit of %1 bytes")
          .arg(listing.size() - 1),
      {},
      {}}},
    {"GzipCut", gzippedListing.substr(0, gzippedListing.size() - 9), "gzip", noLimit,
     {QStringLiteral("The service's reply ended early: its gzip data stops after %1 bytes")
          .arg(gzippedListing.size() - 9),
      {},
      {}}},
};

// The lambdas capture nothing, so they convert to the plain function pointer in Split. "Whole"
// gives no cuts and is the reading that the others must match.
const Split splits[] = {
    {"Whole", [](const std::string&) { return std::vector<size_t>(); }},
    {"EveryByte", [](const std::string& body) { return everyBytes(body, 1); }},
    {"EverySevenBytes", [](const std::string& body) { return everyBytes(body, 7); }},
    {"Every4096Bytes", [](const std::string& body) { return everyBytes(body, 4096); }},
    {"AtEachTag", atMarkup},
};

class ReplyInParts : public testing::TestWithParam<std::tuple<ReplyCase, Split>> {};

TEST_P(ReplyInParts, ReadsAsAWholeReplyDoes)
{
    const auto& [replyCase, split] = GetParam();
    EXPECT_EQ(readInPieces(replyCase.body, split.cuts(replyCase.body), replyCase.encoding, replyCase.maxBytes),
              replyCase.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplyInParts, testing::Combine(testing::ValuesIn(replyCases), testing::ValuesIn(splits)),
                         [](const testing::TestParamInfo<std::tuple<ReplyCase, Split>>& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

// Wherever the connection breaks off within the document, what came is told as a reply that ended early,
// never as one that is not XML, also where the last piece ends inside a character or a tag.
TEST(ReplyCutShort, EndsEarlyWhereverItIsCut)
{
    // The offset just behind the last ">". The line end after it is not part of the root element,
    // so a cut from here on would leave a complete document.
    const size_t rootEnd = listing.rfind('>') + 1;
    // One byte is the first "<" alone; 40 bytes are the XML declaration of 38, its line end and
    // the "<" of the root; the third cut falls right before the "ö", and the last one takes away
    // just the final ">".
    for (const size_t length : {size_t(1), size_t(40), listing.find("\xC3"), rootEnd - 1}) {
        SCOPED_TRACE(length);
        const std::string cut = listing.substr(0, length);
        for (const Split& split : splits) {
            // Compares `fault`, not `refusal`: the reader took all the bytes, and the document is
            // what turns out to be incomplete.
            EXPECT_EQ(readInPieces(cut, split.cuts(cut), {}, noLimit).fault.toStdString(),
                      QStringLiteral("The service's reply ended early: its XML document stops after %1 bytes")
                          .arg(length)
                          .toStdString());
        }
    }
    // Every length short of the full root element, each read in one piece; combining them with the
    // splits as well is left to the few lengths above.
    for (size_t length = 1; length < rootEnd; ++length) {
        EXPECT_EQ(readInPieces(listing.substr(0, length), {}, {}, noLimit).fault.toStdString(),
                  QStringLiteral("The service's reply ended early: its XML document stops after %1 bytes")
                      .arg(length)
                      .toStdString())
            << "cut after " << length << " bytes: " << listing.substr(0, length);
    }
}

}  // namespace

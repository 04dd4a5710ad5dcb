/*
 * Turns one exchange record into plain text, in parts that exchangeText joins with blank lines
 * between them. Request and reply pass through bodyText, which decides whether a body appears as
 * indented XML or as its own text, and whether a note about missing bytes follows. Nothing is kept
 * between calls, so each text reflects the record as it is at that moment, running or finished.
 */
#include "ExchangeText.h"

#include "XmlNames.h"

#include <QStringList>

#include <pugixml.hpp>

#include <optional>
#include <sstream>

namespace {

// One parse answers both questions bodyText has: how the XML looks indented, and whether its root
// makes it exempt from the text limit.
struct ShownBody {
    QString text;
    bool envelope = false;
};

// Whole XML indented, or nothing when the text is no XML document.
std::optional<ShownBody> indentedXml(const QByteArray& xml)
{
    pugi::xml_document document;
    // parse_default drops the XML declaration and comments; the two extra flags keep them in the
    // shown text.
    constexpr unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;
    if (!document.load_buffer(xml.constData(), std::size_t(xml.size()), options, pugi::encoding_utf8)) {
        return std::nullopt;
    }
    std::ostringstream indented;
    document.save(indented, "  ", pugi::format_indent, pugi::encoding_utf8);
    const bool envelope = localName(document.document_element().name()) == "Envelope";
    // Trimming removes the line end that save writes last, which would otherwise add to the blank
    // line after the body.
    return ShownBody{QString::fromStdString(indented.str()).trimmed(), envelope};
}

QString headerLines(const QList<SoapExchange::Header>& headers)
{
    QStringList lines;
    for (const auto& [name, value] : headers) {
        // Latin-1 maps every byte to one character, so no header byte is lost to a decoding error.
        lines << QString::fromLatin1(name + ": " + value);
    }
    return lines.join(QLatin1Char('\n'));
}

// A negative textLimit means no limit. With a limit, an envelope is still shown indented and
// whole, while other XML stays unindented even when it is short enough.
QString bodyText(const SoapExchange::Body& body, qint64 textLimit)
{
    if (body.size == 0) {
        return QString();
    }
    // Counts bytes of the body as recorded, never of the indented text, so it can be compared with
    // body.size below.
    qint64 shownBytes = body.keptSize;
    QString text;
    const std::optional<ShownBody> xml = body.isCut() ? std::nullopt : indentedXml(body.kept);
    if (xml && (xml->envelope || textLimit < 0)) {
        text = xml->text;
    } else if (textLimit >= 0 && body.kept.size() > textLimit) {
        shownBytes = textLimit;
        // A character cut in two shows as a replacement character: the text is for reading.
        text = QString::fromUtf8(body.kept.first(qsizetype(textLimit)));
    } else {
        text = QString::fromUtf8(body.kept);
    }
    // Holds after either kind of cut, in the record or by textLimit: a body of 5000 bytes with a
    // limit of 1000 ends with "[the first 1 kB of 5 kB]".
    if (shownBytes < body.size) {
        text += QStringLiteral("\n[the first %1 of %2]").arg(byteSize(shownBytes), byteSize(body.size));
    }
    return text;
}

QString withBody(const QString& head, const QString& body)
{
    return body.isEmpty() ? head : head + QStringLiteral("\n\n") + body;
}

}  // namespace

QString byteSize(qint64 bytes)
{
    if (bytes < 1000) {
        return QStringLiteral("%1 bytes").arg(bytes);
    }
    const bool mega = bytes >= 1'000'000;
    // With 'g' the 3 counts significant digits, not decimals: 7712345 bytes give "7.71 MB".
    return QStringLiteral("%1 %2").arg(QString::number(double(bytes) / (mega ? 1e6 : 1e3), 'g', 3),
                                       mega ? QStringLiteral("MB") : QStringLiteral("kB"));
}

QString startTime(const SoapExchange& exchange)
{
    return exchange.startedAt.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString exchangeOpening(const SoapExchange& exchange)
{
    // The four texts go into one arg call, so a percent sequence in the endpoint is not taken for
    // a place marker.
    return QStringLiteral("%1 %2 %3 SOAPAction \"%4\"")
        .arg(startTime(exchange), exchange.operation, exchange.endpoint, exchange.soapAction);
}

QString requestText(const SoapExchange& exchange)
{
    const QString head = exchange.method + QLatin1Char(' ') + exchange.endpoint + QLatin1Char('\n')
                         + headerLines(exchange.requestHeaders);
    return withBody(head, bodyText(exchange.request, -1));
}

QString replyText(const SoapExchange& exchange, qint64 textLimit)
{
    // Tested before the status, so that a status of 0 below means an exchange that ended without
    // one.
    if (exchange.outcome == SoapExchange::Outcome::Running) {
        return QStringLiteral("(waiting for the reply)");
    }
    if (exchange.status == 0) {
        return withBody(QStringLiteral("(no reply: %1)").arg(exchange.failure),
                        bodyText(exchange.reply, textLimit));
    }
    QString head = exchange.statusLine();
    if (!exchange.replyHeaders.isEmpty()) {
        head += QLatin1Char('\n') + headerLines(exchange.replyHeaders);
    }
    return withBody(head, bodyText(exchange.reply, textLimit));
}

QString exchangeClosing(const SoapExchange& exchange)
{
    if (exchange.outcome == SoapExchange::Outcome::Running) {
        return QString();
    }
    QString how = exchange.statusLine();
    if (exchange.outcome != SoapExchange::Outcome::Reply) {
        const QString outcome =
            SoapExchange::outcomeName(exchange.outcome) + QStringLiteral(": ") + exchange.failure;
        how = how.isEmpty() ? outcome : how + QStringLiteral(", ") + outcome;
    }
    return QStringLiteral("%1, %2 ms, request %3 bytes, reply %4 bytes")
        .arg(how)
        .arg(exchange.durationMs)
        .arg(exchange.request.size)
        .arg(exchange.reply.size);
}

QString exchangeText(const SoapExchange& exchange)
{
    QStringList parts{exchangeOpening(exchange), requestText(exchange), replyText(exchange)};
    const QString closing = exchangeClosing(exchange);
    // A running exchange has no closing; adding the empty string would leave stray blank lines at
    // the end.
    if (!closing.isEmpty()) {
        parts << closing;
    }
    return parts.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

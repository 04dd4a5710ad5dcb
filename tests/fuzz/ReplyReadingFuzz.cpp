// Reply reading: arbitrary bytes taken in as a reply, then selections by paths made from the input,
// and the texts and child counts of what they select. Any markup that selectedText() gives must be
// fit to be sent back: well-formed to the strict rules, and without an attribute whose namespace it
// cannot carry: only unprefixed ones other than xmlns, and xml: ones, each written in the reply under that
// very name (not a prefixed one that lost its prefix). A reply that is well-formed XML (ASCII, so that no
// encoding is in question) never has its markup refused.
#include "FuzzCheck.h"
#include "SoapClient_p.h"
#include "StrictXml.h"

#include <QCoreApplication>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int maxSelections = 64;

// The element names in the bytes (what follows each "<"), as path steps: selections then reach
// into the reply's own elements.
std::vector<std::string> namesIn(const std::string& bytes)
{
    std::vector<std::string> names;
    for (std::size_t at = bytes.find('<'); at != std::string::npos && names.size() < 32;
         at = bytes.find('<', at + 1)) {
        const std::size_t end = bytes.find_first_of(" \t\r\n/>=<\"'", at + 1);
        const std::string name = bytes.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        const std::size_t colon = name.rfind(':');
        names.push_back(colon == std::string::npos ? name : name.substr(colon + 1));
    }
    return names;
}

// Whether `reply` writes an attribute named `name` as it stands: after a blank or a quote, and before "=".
bool writesAttribute(const std::string& reply, const std::string& name)
{
    for (std::size_t at = reply.find(name); at != std::string::npos; at = reply.find(name, at + 1)) {
        const std::size_t after = reply.find_first_not_of(" \t\r\n", at + name.size());
        if (at > 0 && std::strchr(" \t\r\n\"'", reply[at - 1]) && after != std::string::npos
            && reply[after] == '=') {
            return true;
        }
    }
    return false;
}

// Whether every attribute in `markup` keeps its meaning without namespaces.
bool attributesKeepTheirMeaning(const std::string& markup, const std::string& reply)
{
    pugi::xml_document document;
    if (!document.load_string(("<m>" + markup + "</m>").c_str())) {
        return true;  // xmlContentProblem() has the say on well-formedness
    }
    for (const pugi::xpath_node element : document.select_nodes("//*")) {
        for (const pugi::xml_attribute attribute : element.node().attributes()) {
            const std::string name = attribute.name();
            if (name == "xmlns" || (name.find(':') != std::string::npos && name.rfind("xml:", 0) != 0)
                || !writesAttribute(reply, name)) {
                return false;
            }
        }
    }
    return true;
}

// Every selection: its text, its child count, and the promises about markup.
void readSelection(SoapClient& client, const std::string& reply, bool wellFormedReply)
{
    const int children = client.selectedChildCount();
    QString text;
    try {
        text = client.selectedText();
    } catch (const SoapFault&) {
        if (children == 0 || client.lastFault().isEmpty()) {
            invariantBroken("selectedText() failed on a text, or without a fault text");
        }
        if (wellFormedReply) {
            invariantBroken("selectedText() refused the markup of a well-formed reply",
                            client.lastFault().toStdString());
        }
        return;
    }
    if (children > 0) {
        const std::string markup = text.toStdString();
        if (const auto problem = xmlContentProblem(markup)) {
            invariantBroken("selectedText() gave markup that is not well-formed",
                            problem->reason + "\n" + markup);
        }
        if (!attributesKeepTheirMeaning(markup, reply)) {
            invariantBroken("selectedText() gave an attribute whose namespace it cannot carry", markup);
        }
    }
}

void select(SoapClient& client, const QString& path, const std::string& reply, bool wellFormedReply)
{
    try {
        client.selectPath(path);
    } catch (const SoapFault&) {
        if (client.lastFault().isEmpty() || client.selectedChildCount() != 0) {
            invariantBroken("a failed selection left a fault text out, or a selection in place");
        }
        return;
    }
    readSelection(client, reply, wellFormedReply);
}

bool isAscii(const std::string& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) > 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);  // for SoapClient's QObjects
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SoapClient client;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        takeReply(client, QByteArray(bytes.data(), qsizetype(bytes.size())));
    } catch (const SoapFault&) {
        if (client.lastFault().isEmpty()) {
            invariantBroken("a refused reply left no fault text");
        }
        return 0;
    }

    const bool wellFormedReply = isAscii(bytes) && !xmlDocumentProblem(bytes);

    // Walks the tree by child numbers from the Body, breadth first, as far as the budget goes.
    int selections = 0;
    std::vector<QString> paths{QStringLiteral("/Envelope/Body")};
    for (std::size_t next = 0; next < paths.size() && selections < maxSelections; ++next, ++selections) {
        select(client, paths[next], bytes, wellFormedReply);
        const int children = client.selectedChildCount();
        for (int child = 1; child <= children && paths.size() < maxSelections; ++child) {
            paths.push_back(paths[next] + QStringLiteral("/[%1]").arg(child));
        }
    }
    // Paths by name, steps picked by the input's bytes: names the reply holds, child numbers, and the
    // odd forms a path may take.
    const std::vector<std::string> names = namesIn(bytes);
    static const char* const others[] = {"[1]", "[2]", "[0]", "[x]", "", "*", "[99999999999]"};
    for (std::size_t at = 0; at + 4 <= size && selections < 2 * maxSelections; at += 4, ++selections) {
        QString path;
        for (std::size_t step = 0; step < std::size_t(1 + data[at] % 6); ++step) {
            const unsigned pick = data[(at + 1 + step) % size];
            path += QLatin1Char('/');
            path += pick % 4 != 0 && !names.empty() ? QString::fromStdString(names[pick % names.size()])
                                                    : QString::fromLatin1(others[pick % std::size(others)]);
        }
        if (data[at + 3] % 5 == 0) {
            path += QLatin1Char('/');
        }
        select(client, path, bytes, wellFormedReply);
    }
    return 0;
}

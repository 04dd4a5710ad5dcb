#include "CampaignElements.h"

#include "CampaignDay.h"
#include "ServiceFault.h"
#include "Utf8Text.h"
#include "XmlElements.h"
#include "XmlNames.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

namespace {

// The kinds of entry each targeting setting takes, in the order they are written.
constexpr std::string_view languageEntries[] = {"languages"};
// This list does two jobs: readTargeting() accepts just these kinds, and writeTargeting() takes
// its output order from it. A new kind has to go in at its alphabetical place.
constexpr std::string_view geoEntries[] = {"cities", "countries", "metros", "regions"};

// Echoes of what a request sent, cut short so that a fault stays readable.
std::string shown(std::string_view text)
{
    return shownText(text, 40);
}

std::string quoted(std::string_view text)
{
    return "\"" + shown(text) + "\"";
}

// Written with to_chars, whatever the process's locale: std::to_string() builds a string of its own,
// which a big listing notices. `format`: for a double, std::chars_format::fixed and its decimals.
template <typename Number, typename... Format>
void writeNumber(XmlWriter& writer, std::string_view name, Number value, Format... format)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format...).ptr;
    // to_chars() adds no terminating zero, so the length is passed along with the buffer.
    writer.element(name, {buffer, std::size_t(end - buffer)});
}

void writeNil(XmlWriter& writer, std::string_view name)
{
    // Nothing here declares the xsi prefix, so the element relies on a declaration around it. The
    // attribute has to come while the start tag is still the current one.
    writer.start(name);
    writer.attribute("xsi:nil", "true");
    writer.end();
}

void writeDay(XmlWriter& writer, std::string_view name, const std::string& day)
{
    if (day.empty()) {
        writeNil(writer, name);
        return;
    }
    // Exactly full: ten characters of day and six of offset, as in "2005-01-31-08:00", with no
    // terminating zero. A longer accountZoneOffset would need a larger buffer.
    char buffer[16];
    const std::size_t size = day.copy(buffer, 10);
    writer.element(name, {buffer, size + accountZoneOffset.copy(buffer + size, accountZoneOffset.size())});
}

template <std::size_t N>
void writeTargeting(XmlWriter& writer, std::string_view name, const Targeting& targeting,
                    const std::string_view (&kinds)[N])
{
    if (targeting.empty()) {
        writeNil(writer, name);
        return;
    }
    writer.start(name);
    // One pass over the entries for each kind groups them and keeps the given order within a kind:
    // regions A, cities B, cities C come out as cities B, cities C, regions A. An entry of a kind
    // outside the list would be left out without a word, so readTargeting() must refuse those.
    for (const std::string_view kind : kinds) {
        for (const TargetingEntry& entry : targeting) {
            if (entry.element == kind) {
                writer.element(kind, entry.value);
            }
        }
    }
    writer.end();
}

std::int64_t readWholeNumber(std::string_view text, std::string_view what)
{
    std::int64_t value = 0;
    // Tested before the conversion because from_chars() takes a leading minus and stops quietly at
    // the first character that is no digit: "12x" would read as 12.
    const bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // With digits assured, the error left for from_chars() to report is overflow:
    // 9223372036854775808, one above the largest value, is refused with the same message. Leading
    // zeros are accepted, so "007" gives 7.
    if (!digitsOnly || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
        throw ServiceFault(Faults::NotWholeNumber,
                           std::string(what) + " must be a whole number, not " + quoted(text), shown(text));
    }
    return value;
}

std::string readDay(const pugi::xml_node& element)
{
    const std::string day = elementText(element);
    if (!day.empty() && !dayNumber(day)) {
        throw ServiceFault(
            Faults::NotDay,
            std::string(localName(element.name()))
                + " must be a day written YYYY-MM-DD (an offset such as -08:00 may follow), not "
                + quoted(day),
            shown(day));
    }
    return day.substr(0, 10);
}

// Whether `node` is an element. Text beside the elements is refused with `message`, unless it is
// blanks, which are layout.
bool isElement(const pugi::xml_node& node, const std::string& message)
{
    const std::string_view text = node.value();
    if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        && text.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        throw ServiceFault(Faults::BareText, message, shown(text));
    }
    // Blank text and comments give false without a fault, so the callers simply step over them.
    return node.type() == pugi::node_element;
}

template <std::size_t N>
Targeting readTargeting(const pugi::xml_node& element, const std::string_view (&kinds)[N])
{
    const std::string setting(localName(element.name()));
    const std::string example(kinds[0]);
    const std::string bareText =
        setting + " must hold entries such as <" + example + ">...</" + example + ">, not bare text";
    Targeting targeting;
    for (const pugi::xml_node child : element.children()) {
        if (!isElement(child, bareText)) {
            continue;
        }
        const std::string kind(localName(child.name()));
        if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds)) {
            throw ServiceFault(Faults::UnknownElement, setting + " takes no entry " + quoted(kind),
                               shown(kind));
        }
        std::string value = elementText(child);
        if (value.empty()) {
            throw ServiceFault(Faults::EmptyEntry, setting + ": an entry " + kind + " must not be empty",
                               kind);
        }
        targeting.push_back({kind, std::move(value)});
    }
    return targeting;
}

}  // namespace

void writeCampaign(XmlWriter& writer, std::string_view elementName, std::string_view namespaceUri,
                   const Campaign& campaign)
{
    writer.startWithPrefix(elementName, namespaceUri);
    writeNumber(writer, "dailyBudget", campaign.dailyBudget);
    writer.element("enableSeparateContentBids", "false");
    writeDay(writer, "endDay", campaign.endDay);
    writeTargeting(writer, "geoTargeting", campaign.geoTargeting, geoEntries);
    writeNumber(writer, "id", campaign.id);
    writeTargeting(writer, "languageTargeting", campaign.languageTargeting, languageEntries);
    writer.element("name", campaign.name);
    writeNil(writer, "networkTargeting");
    writeDay(writer, "startDay", campaign.startDay);
    writer.element("status", campaign.status);
    writer.end();
}

// The two fractions have fixed decimals: an averagePosition of 1.5 is written 1.50 and a
// conversionRate of 0.05 is written 0.0500.
void writeStats(XmlWriter& writer, std::string_view elementName, std::string_view namespaceUri,
                const CampaignStats& stats)
{
    writer.startWithPrefix(elementName, namespaceUri);
    writeNumber(writer, "averagePosition", stats.averagePosition, std::chars_format::fixed, 2);
    writeNumber(writer, "clicks", stats.clicks);
    writeNumber(writer, "conversionRate", stats.conversionRate, std::chars_format::fixed, 4);
    writeNumber(writer, "conversions", stats.conversions);
    writeNumber(writer, "cost", stats.cost);
    writeNumber(writer, "id", stats.id);
    writeNumber(writer, "impressions", stats.impressions);
    writer.end();
}

std::int64_t readCampaignId(std::string_view text, std::string_view what)
{
    const std::int64_t id = readWholeNumber(text, what);
    // Only zero gets this far to be refused: a text with a minus sign has already failed in
    // readWholeNumber().
    if (id <= 0) {
        throw ServiceFault(Faults::NotWholeNumber,
                           std::string(what) + " must be a positive whole number, not " + quoted(text),
                           shown(text));
    }
    return id;
}

CampaignChanges readCampaignChanges(const pugi::xml_node& campaign)
{
    CampaignChanges changes;
    std::set<std::string_view> seen;
    for (const pugi::xml_node element : campaign.children()) {
        if (!isElement(element, "the campaign must hold elements such as <name>...</name>, not bare text")) {
            continue;
        }
        const std::string_view name = localName(element.name());
        if (!seen.insert(name).second) {
            throw ServiceFault(Faults::RepeatedElement,
                               "the campaign holds " + std::string(name) + " more than once",
                               std::string(name));
        }
        if (name == "id") {
            changes.id = readCampaignId(elementText(element), "the campaign id");
        } else if (name == "name") {
            changes.name = elementText(element);
        } else if (name == "status") {
            const std::string status = elementText(element);
            if (std::find(campaignStatuses.begin(), campaignStatuses.end(), status)
                == campaignStatuses.end()) {
                throw ServiceFault(
                    Faults::NotStatus,
                    "status must be one of Active, Pending, Ended, Paused, Deleted, Suspended, not "
                        + quoted(status),
                    shown(status));
            }
            changes.status = status;
        } else if (name == "startDay") {
            changes.startDay = readDay(element);
        } else if (name == "endDay") {
            changes.endDay = readDay(element);
        } else if (name == "dailyBudget") {
            changes.dailyBudget = readWholeNumber(elementText(element), "dailyBudget");
        } else if (name == "languageTargeting") {
            changes.languageTargeting = readTargeting(element, languageEntries);
        } else if (name == "geoTargeting") {
            changes.geoTargeting = readTargeting(element, geoEntries);
        } else {
            throw ServiceFault(Faults::UnknownElement, "the campaign has no element " + quoted(name),
                               shown(name));
        }
    }
    return changes;
}

#include "CampaignElements.h"

#include "CampaignDay.h"
#include "ServiceFault.h"
#include "Utf8Text.h"
#include "XmlElements.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

namespace {

// The kinds of entry each targeting setting takes.
constexpr std::string_view languageEntries[] = {"languages"};
constexpr std::string_view geoEntries[] = {"countries", "regions", "cities"};

// Echoes of what a request sent, cut short so that a fault stays readable.
std::string quoted(std::string_view text)
{
    return "\"" + shownText(text, 40) + "\"";
}

std::string_view number(char (&buffer)[24], std::int64_t value)
{
    return {buffer, std::size_t(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer)};
}

void writeNumber(XmlWriter& writer, const char* name, std::int64_t value)
{
    char buffer[24];
    writer.element(name, number(buffer, value));
}

// Fixed-point, whatever the process's locale.
void writeDecimal(XmlWriter& writer, const char* name, double value, int decimals)
{
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    writer.element(name, std::string_view(buffer, std::size_t(end - buffer)));
}

void writeTargeting(XmlWriter& writer, const char* name, const Targeting& targeting)
{
    writer.start(name);
    for (const TargetingEntry& entry : targeting) {
        writer.element(entry.element, entry.value);
    }
    writer.end();
}

std::int64_t readWholeNumber(std::string_view text, std::string_view what)
{
    std::int64_t value = 0;
    const bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digitsOnly || error != std::errc() || end != text.data() + text.size()) {
        throw ServiceFault::client(std::string(what) + " must be a whole number, not " + quoted(text));
    }
    return value;
}

std::string readDay(const pugi::xml_node& element)
{
    std::string day = elementText(element);
    if (!day.empty() && !isDay(day)) {
        throw ServiceFault::client(std::string(localName(element)) + " must be a day written YYYY-MM-DD, not "
                                   + quoted(day));
    }
    return day;
}

// Text between elements; blanks there are layout.
bool isBareText(const pugi::xml_node& node)
{
    if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) {
        return false;
    }
    const std::string_view text = node.value();
    return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

template <std::size_t N>
Targeting readTargeting(const pugi::xml_node& element, const std::string_view (&kinds)[N])
{
    const std::string setting(localName(element));
    Targeting targeting;
    for (const pugi::xml_node child : element.children()) {
        if (isBareText(child)) {
            throw ServiceFault::client(setting + " must hold entries such as <" + std::string(kinds[0])
                                       + ">...</" + std::string(kinds[0]) + ">, not bare text");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = localName(child);
        if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds)) {
            throw ServiceFault::client(setting + " takes no entry " + quoted(kind));
        }
        std::string value = elementText(child);
        if (value.empty()) {
            throw ServiceFault::client(setting + ": an entry " + std::string(kind) + " must not be empty");
        }
        targeting.push_back({std::string(kind), std::move(value)});
    }
    return targeting;
}

bool readFlag(const pugi::xml_node& element)
{
    const std::string text = elementText(element);
    if (text != "true" && text != "false" && text != "1" && text != "0") {
        throw ServiceFault::client(std::string(localName(element)) + " must be true or false, not "
                                   + quoted(text));
    }
    return text == "true" || text == "1";
}

}  // namespace

void writeCampaign(XmlWriter& writer, const char* elementName, const Campaign& campaign)
{
    writer.start(elementName);
    writeNumber(writer, "id", campaign.id);
    writer.element("name", campaign.name);
    writer.element("status", campaign.status);
    writer.element("startDay", campaign.startDay);
    writer.element("endDay", campaign.endDay);
    writeNumber(writer, "dailyBudget", campaign.dailyBudget);
    writeTargeting(writer, "languageTargeting", campaign.languageTargeting);
    writeTargeting(writer, "geoTargeting", campaign.geoTargeting);
    writer.element("optimizeAdServing", campaign.optimizeAdServing ? "true" : "false");
    writer.end();
}

void writeStats(XmlWriter& writer, const char* elementName, const CampaignStats& stats)
{
    writer.start(elementName);
    writeNumber(writer, "id", stats.id);
    writeDecimal(writer, "averagePosition", stats.averagePosition, 2);
    writeNumber(writer, "impressions", stats.impressions);
    writeNumber(writer, "clicks", stats.clicks);
    writeNumber(writer, "conversions", stats.conversions);
    writeDecimal(writer, "conversionRate", stats.conversionRate, 4);
    writeNumber(writer, "cost", stats.cost);
    writer.end();
}

std::int64_t readCampaignId(std::string_view text, std::string_view what)
{
    const std::int64_t id = readWholeNumber(text, what);
    if (id <= 0) {
        throw ServiceFault::client(std::string(what) + " must be a positive whole number, not "
                                   + quoted(text));
    }
    return id;
}

CampaignChanges readCampaignChanges(const pugi::xml_node& campaign)
{
    CampaignChanges changes;
    std::set<std::string_view> seen;
    for (const pugi::xml_node element : campaign.children()) {
        if (isBareText(element)) {
            throw ServiceFault::client(
                "the campaign must hold elements such as <name>...</name>, not bare text");
        }
        if (element.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = localName(element);
        if (!seen.insert(name).second) {
            throw ServiceFault::client("the campaign holds " + std::string(name) + " more than once");
        }
        if (name == "id") {
            changes.id = readCampaignId(elementText(element), "the campaign id");
        } else if (name == "name") {
            changes.name = elementText(element);
        } else if (name == "status") {
            const std::string status = elementText(element);
            if (!isCampaignStatus(status)) {
                throw ServiceFault::client("status must be one of Active, Pending, Ended, Paused, Deleted, "
                                           "Suspended, not "
                                           + quoted(status));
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
        } else if (name == "optimizeAdServing") {
            changes.optimizeAdServing = readFlag(element);
        } else {
            throw ServiceFault::client("the campaign has no element " + quoted(name));
        }
    }
    return changes;
}

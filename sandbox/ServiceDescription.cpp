#include "ServiceDescription.h"

#include "XmlEscaping.h"

#include <string_view>

namespace {

// The whole description, CampaignService.wsdl as a raw string literal; only the address, @LOCATION@,
// varies from run to run.
constexpr std::string_view descriptionTemplate =
#include "CampaignService.wsdl.inc"
    ;

constexpr std::string_view locationMark = "@LOCATION@";

}  // namespace

std::string serviceDescription(const std::string& baseUri)
{
    const std::size_t mark = descriptionTemplate.find(locationMark);
    std::string description(descriptionTemplate.substr(0, mark));
    appendXmlEscapedAttribute(description, baseUri + "/CampaignService");
    description += descriptionTemplate.substr(mark + locationMark.size());
    return description;
}

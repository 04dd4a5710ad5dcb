#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

// A SOAP 1.1 request as the service reads it: an Envelope with an optional Header and a Body that holds
// one operation element, whose child elements are the parameters. Elements are matched by local name,
// whatever prefixes and namespaces the sender used. Parameters are matched by name, and then by
// position: a parameter that no element names takes the element at its place in the operation's list
// (see declareParameters()), unless that element names another parameter; every element of that
// element's name then counts as the parameter. So getOptimizeAdServing(id) answers
// <getOptimizeAdServing><campaignId>1001</campaignId></getOptimizeAdServing> too. Other elements are
// ignored.
class SoapRequest {
public:
    // Throws ServiceFault saying what is wrong when `body` is not well-formed XML (see StrictXml.h),
    // holds a document type declaration, or is not such an envelope.
    explicit SoapRequest(std::string_view body);
    SoapRequest(const SoapRequest&) = delete;
    SoapRequest& operator=(const SoapRequest&) = delete;

    // The Header element; an empty node when the envelope has none.
    pugi::xml_node header() const { return m_header; }
    std::string_view operationName() const;

    // The operation's parameters in the order of the service's description, for matching by position.
    void declareParameters(std::vector<std::string_view> names) { m_declared = std::move(names); }

    // The one element of parameter `name`. Throws ServiceFault when there is none, or more than one.
    pugi::xml_node parameter(std::string_view name) const;
    // The text of that parameter, which must hold text only.
    std::string parameterText(std::string_view name) const;
    // Every element of a parameter that may be repeated; throws when there is none.
    std::vector<pugi::xml_node> parameters(std::string_view name) const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_header;
    pugi::xml_node m_operation;
    std::vector<std::string_view> m_declared;
};

#include "ServiceDescription.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

namespace {

// The namespace, its prefix "tns" and the address are added by serviceDescription().
constexpr const char* descriptionTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<wsdl:definitions name="CampaignService"
    xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"
    xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <wsdl:documentation>
    The campaign service. Every request carries the credentials header: email, clientEmail,
    password, useragent and token, each once. The service matches elements by local name, so the
    header elements are also accepted without a namespace, parameters with one, and the elements of
    a campaign in any order. In a campaign given to updateCampaign, elements left out keep their
    values; an empty startDay or endDay means no day, an empty targeting element no restriction.
    addCampaign needs name, status and dailyBudget, and no id. getCampaignStats counts startDay and
    endDay both. Refused requests get a SOAP Fault saying why.
  </wsdl:documentation>
  <wsdl:types>
    <xsd:schema elementFormDefault="unqualified">
      <xsd:simpleType name="CampaignStatus">
        <xsd:restriction base="xsd:string">
          <xsd:enumeration value="Active"/>
          <xsd:enumeration value="Pending"/>
          <xsd:enumeration value="Ended"/>
          <xsd:enumeration value="Paused"/>
          <xsd:enumeration value="Deleted"/>
          <xsd:enumeration value="Suspended"/>
        </xsd:restriction>
      </xsd:simpleType>
      <xsd:simpleType name="DayOrNone">
        <xsd:restriction base="xsd:string">
          <xsd:pattern value="([0-9]{4}-[0-9]{2}-[0-9]{2})?"/>
        </xsd:restriction>
      </xsd:simpleType>
      <xsd:simpleType name="Micros">
        <xsd:restriction base="xsd:long">
          <xsd:minInclusive value="0"/>
        </xsd:restriction>
      </xsd:simpleType>
      <xsd:complexType name="LanguageTarget">
        <xsd:sequence>
          <xsd:element name="languages" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>
        </xsd:sequence>
      </xsd:complexType>
      <xsd:complexType name="GeoTarget">
        <xsd:choice minOccurs="0" maxOccurs="unbounded">
          <xsd:element name="countries" type="xsd:string"/>
          <xsd:element name="regions" type="xsd:string"/>
          <xsd:element name="cities" type="xsd:string"/>
        </xsd:choice>
      </xsd:complexType>
      <xsd:complexType name="Campaign">
        <xsd:all>
          <xsd:element name="id" type="xsd:long" minOccurs="0"/>
          <xsd:element name="name" type="xsd:string" minOccurs="0"/>
          <xsd:element name="status" type="tns:CampaignStatus" minOccurs="0"/>
          <xsd:element name="startDay" type="tns:DayOrNone" minOccurs="0"/>
          <xsd:element name="endDay" type="tns:DayOrNone" minOccurs="0"/>
          <xsd:element name="dailyBudget" type="tns:Micros" minOccurs="0"/>
          <xsd:element name="languageTargeting" type="tns:LanguageTarget" minOccurs="0"/>
          <xsd:element name="geoTargeting" type="tns:GeoTarget" minOccurs="0"/>
          <xsd:element name="optimizeAdServing" type="xsd:boolean" minOccurs="0"/>
        </xsd:all>
      </xsd:complexType>
      <xsd:complexType name="StatsRecord">
        <xsd:sequence>
          <xsd:element name="id" type="xsd:long"/>
          <xsd:element name="averagePosition" type="xsd:double"/>
          <xsd:element name="impressions" type="xsd:long"/>
          <xsd:element name="clicks" type="xsd:long"/>
          <xsd:element name="conversions" type="xsd:long"/>
          <xsd:element name="conversionRate" type="xsd:double"/>
          <xsd:element name="cost" type="tns:Micros"/>
        </xsd:sequence>
      </xsd:complexType>

      <xsd:element name="email" type="xsd:string"/>
      <xsd:element name="clientEmail" type="xsd:string"/>
      <xsd:element name="password" type="xsd:string"/>
      <xsd:element name="useragent" type="xsd:string"/>
      <xsd:element name="token" type="xsd:string"/>

      <xsd:element name="getAllAdWordsCampaigns">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="dummy" type="xsd:int"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getAllAdWordsCampaignsResponse">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="getAllAdWordsCampaignsReturn" type="tns:Campaign" minOccurs="0" maxOccurs="unbounded"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getOptimizeAdServing">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="id" type="xsd:long"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getOptimizeAdServingResponse">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="getOptimizeAdServingReturn" type="xsd:boolean"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getCampaignStats">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="campaignIds" type="xsd:long" maxOccurs="unbounded"/>
          <xsd:element name="startDay" type="xsd:date"/>
          <xsd:element name="endDay" type="xsd:date"/>
          <xsd:element name="inPST" type="xsd:boolean"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getCampaignStatsResponse">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="getCampaignStatsReturn" type="tns:StatsRecord" maxOccurs="unbounded"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="updateCampaign">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="campaign" type="tns:Campaign"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="updateCampaignResponse">
        <xsd:complexType><xsd:sequence/></xsd:complexType>
      </xsd:element>
      <xsd:element name="addCampaign">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="campaign" type="tns:Campaign"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="addCampaignResponse">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="addCampaignReturn" type="tns:Campaign"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
    </xsd:schema>
  </wsdl:types>

  <wsdl:message name="credentials">
    <wsdl:part name="email" element="tns:email"/>
    <wsdl:part name="clientEmail" element="tns:clientEmail"/>
    <wsdl:part name="password" element="tns:password"/>
    <wsdl:part name="useragent" element="tns:useragent"/>
    <wsdl:part name="token" element="tns:token"/>
  </wsdl:message>
</wsdl:definitions>
)";

constexpr const char* operations[] = {"getAllAdWordsCampaigns", "getOptimizeAdServing", "getCampaignStats",
                                      "updateCampaign", "addCampaign"};
constexpr const char* credentials[] = {"email", "clientEmail", "password", "useragent", "token"};

pugi::xml_node appendNamed(pugi::xml_node parent, const char* element, const std::string& name)
{
    pugi::xml_node child = parent.append_child(element);
    child.append_attribute("name") = name.c_str();
    return child;
}

void appendMessages(pugi::xml_node definitions)
{
    for (const std::string operation : operations) {
        for (const std::string& message : {operation, operation + "Response"}) {
            pugi::xml_node part =
                appendNamed(appendNamed(definitions, "wsdl:message", message), "wsdl:part", "parameters");
            part.append_attribute("element") = ("tns:" + message).c_str();
        }
    }
}

void appendPortType(pugi::xml_node definitions)
{
    pugi::xml_node portType = appendNamed(definitions, "wsdl:portType", "CampaignServiceInterface");
    for (const std::string operation : operations) {
        pugi::xml_node element = appendNamed(portType, "wsdl:operation", operation);
        element.append_child("wsdl:input").append_attribute("message") = ("tns:" + operation).c_str();
        element.append_child("wsdl:output").append_attribute("message") =
            ("tns:" + operation + "Response").c_str();
    }
}

void appendBinding(pugi::xml_node definitions)
{
    pugi::xml_node binding = appendNamed(definitions, "wsdl:binding", "CampaignServiceSoapBinding");
    binding.append_attribute("type") = "tns:CampaignServiceInterface";
    pugi::xml_node soapBinding = binding.append_child("soap:binding");
    soapBinding.append_attribute("style") = "document";
    soapBinding.append_attribute("transport") = "http://schemas.xmlsoap.org/soap/http";
    for (const std::string operation : operations) {
        pugi::xml_node element = appendNamed(binding, "wsdl:operation", operation);
        element.append_child("soap:operation").append_attribute("soapAction") = "";
        pugi::xml_node input = element.append_child("wsdl:input");
        input.append_child("soap:body").append_attribute("use") = "literal";
        for (const char* credential : credentials) {
            pugi::xml_node header = input.append_child("soap:header");
            header.append_attribute("message") = "tns:credentials";
            header.append_attribute("part") = credential;
            header.append_attribute("use") = "literal";
        }
        element.append_child("wsdl:output").append_child("soap:body").append_attribute("use") = "literal";
    }
}

void appendService(pugi::xml_node definitions, const std::string& baseUri)
{
    pugi::xml_node port = appendNamed(appendNamed(definitions, "wsdl:service", "CampaignService"),
                                      "wsdl:port", "CampaignService");
    port.append_attribute("binding") = "tns:CampaignServiceSoapBinding";
    port.append_child("soap:address").append_attribute("location") = (baseUri + "/CampaignService").c_str();
}

}  // namespace

std::string serviceDescription(const std::string& baseUri)
{
    pugi::xml_document document;
    if (!document.load_string(descriptionTemplate, pugi::parse_default | pugi::parse_declaration)) {
        throw std::logic_error("service description: the template is not well-formed");
    }
    pugi::xml_node definitions = document.document_element();
    definitions.append_attribute("xmlns:tns") = serviceNamespace;
    definitions.append_attribute("targetNamespace") = serviceNamespace;
    definitions.child("wsdl:types").child("xsd:schema").append_attribute("targetNamespace") =
        serviceNamespace;
    appendMessages(definitions);
    appendPortType(definitions);
    appendBinding(definitions);
    appendService(definitions, baseUri);

    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

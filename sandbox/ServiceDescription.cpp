#include "ServiceDescription.h"

#include "XmlEscaping.h"

#include <string_view>

namespace {

// The whole description; only the address, @LOCATION@, varies from run to run. The header elements
// and the parameters are in no namespace, as the window sends them: global elements of the schema
// without a target namespace, and local elements left unqualified. So a campaign's type is written
// twice, once with unqualified elements for requests and once with qualified ones for replies.
constexpr std::string_view descriptionTemplate = R"wsdl(<?xml version="1.0" encoding="utf-8"?>
<wsdl:definitions name="CampaignService"
    targetNamespace="https://adwords.google.com/api/adwords/v4"
    xmlns:tns="https://adwords.google.com/api/adwords/v4"
    xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/"
    xmlns:wsdlsoap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <wsdl:documentation>
    The campaign service. Header elements, parameters and a request's campaign elements are in no
    namespace, as the window sends them; the service matches every element by local name, and
    parameters by name, then by position. Days are the account's, at UTC-08:00. A refused request
    gets a SOAP Fault whose detail is an ApiException.
  </wsdl:documentation>
  <wsdl:types>
    <xsd:schema elementFormDefault="unqualified">
      <xsd:import namespace="https://adwords.google.com/api/adwords/v4"/>
      <xsd:element name="email" type="xsd:string"/>
      <xsd:element name="clientEmail" type="xsd:string"/>
      <xsd:element name="password" type="xsd:string"/>
      <xsd:element name="useragent" type="xsd:string"/>
      <xsd:element name="token" type="xsd:string"/>
      <xsd:complexType name="Campaign">
        <xsd:all>
          <xsd:element name="dailyBudget" type="xsd:long" minOccurs="0"/>
          <xsd:element name="endDay" type="tns:DayOrNone" minOccurs="0"/>
          <xsd:element name="geoTargeting" type="GeoTarget" minOccurs="0"/>
          <xsd:element name="id" type="xsd:long" minOccurs="0"/>
          <xsd:element name="languageTargeting" type="LanguageTarget" minOccurs="0"/>
          <xsd:element name="name" type="xsd:string" minOccurs="0"/>
          <xsd:element name="startDay" type="tns:DayOrNone" minOccurs="0"/>
          <xsd:element name="status" type="tns:CampaignStatus" minOccurs="0"/>
        </xsd:all>
      </xsd:complexType>
      <xsd:complexType name="GeoTarget">
        <xsd:choice minOccurs="0" maxOccurs="unbounded">
          <xsd:element name="cities" type="xsd:string"/>
          <xsd:element name="countries" type="xsd:string"/>
          <xsd:element name="metros" type="xsd:string"/>
          <xsd:element name="regions" type="xsd:string"/>
        </xsd:choice>
      </xsd:complexType>
      <xsd:complexType name="LanguageTarget">
        <xsd:sequence><xsd:element name="languages" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/></xsd:sequence>
      </xsd:complexType>
      <xsd:element name="getAllAdWordsCampaignsResponse">
        <xsd:complexType><xsd:sequence><xsd:element ref="tns:getAllAdWordsCampaignsReturn" minOccurs="0" maxOccurs="unbounded"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getOptimizeAdServingResponse">
        <xsd:complexType><xsd:sequence><xsd:element ref="tns:getOptimizeAdServingReturn"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getCampaignStatsResponse">
        <xsd:complexType><xsd:sequence><xsd:element ref="tns:getCampaignStatsReturn" minOccurs="0" maxOccurs="unbounded"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="updateCampaignResponse">
        <xsd:complexType><xsd:sequence/></xsd:complexType>
      </xsd:element>
      <xsd:element name="addCampaignResponse">
        <xsd:complexType><xsd:sequence><xsd:element ref="tns:addCampaignReturn"/></xsd:sequence></xsd:complexType>
      </xsd:element>
    </xsd:schema>
    <xsd:schema targetNamespace="https://adwords.google.com/api/adwords/v4" elementFormDefault="qualified">
      <xsd:import/>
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
      <xsd:simpleType name="NetworkType">
        <xsd:restriction base="xsd:string">
          <xsd:enumeration value="GoogleSearch"/>
          <xsd:enumeration value="SearchNetwork"/>
          <xsd:enumeration value="ContentNetwork"/>
        </xsd:restriction>
      </xsd:simpleType>
      <xsd:simpleType name="DayOrNone">
        <xsd:restriction base="xsd:string">
          <xsd:pattern value="([0-9]{4}-[0-9]{2}-[0-9]{2}(Z|[+\-][0-9]{2}:[0-9]{2})?)?"/>
        </xsd:restriction>
      </xsd:simpleType>
      <xsd:complexType name="Campaign">
        <xsd:sequence>
          <xsd:element name="dailyBudget" type="xsd:long"/>
          <xsd:element name="enableSeparateContentBids" type="xsd:boolean"/>
          <xsd:element name="endDay" type="xsd:date" nillable="true"/>
          <xsd:element name="geoTargeting" type="tns:GeoTarget" nillable="true"/>
          <xsd:element name="id" type="xsd:long"/>
          <xsd:element name="languageTargeting" type="tns:LanguageTarget" nillable="true"/>
          <xsd:element name="name" type="xsd:string"/>
          <xsd:element name="networkTargeting" type="tns:NetworkTarget" nillable="true"/>
          <xsd:element name="startDay" type="xsd:date" nillable="true"/>
          <xsd:element name="status" type="tns:CampaignStatus"/>
        </xsd:sequence>
      </xsd:complexType>
      <xsd:complexType name="GeoTarget">
        <xsd:sequence>
          <xsd:element name="cities" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>
          <xsd:element name="countries" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>
          <xsd:element name="metros" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>
          <xsd:element name="regions" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>
        </xsd:sequence>
      </xsd:complexType>
      <xsd:complexType name="LanguageTarget">
        <xsd:sequence><xsd:element name="languages" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/></xsd:sequence>
      </xsd:complexType>
      <xsd:complexType name="NetworkTarget">
        <xsd:sequence><xsd:element name="networkTypes" type="tns:NetworkType" minOccurs="0" maxOccurs="unbounded"/></xsd:sequence>
      </xsd:complexType>
      <xsd:complexType name="StatsRecord">
        <xsd:sequence>
          <xsd:element name="averagePosition" type="xsd:double"/>
          <xsd:element name="clicks" type="xsd:long"/>
          <xsd:element name="conversionRate" type="xsd:double"/>
          <xsd:element name="conversions" type="xsd:long"/>
          <xsd:element name="cost" type="xsd:long"/>
          <xsd:element name="id" type="xsd:long"/>
          <xsd:element name="impressions" type="xsd:long"/>
        </xsd:sequence>
      </xsd:complexType>
      <xsd:complexType name="ApiException">
        <xsd:sequence>
          <xsd:element name="code" type="xsd:int"/>
          <xsd:element name="message" type="xsd:string"/>
          <xsd:element name="trigger" type="xsd:string"/>
        </xsd:sequence>
      </xsd:complexType>
      <xsd:element name="ApiException" type="tns:ApiException"/>
      <xsd:element name="getAllAdWordsCampaigns">
        <xsd:complexType><xsd:sequence><xsd:element name="dummy" type="xsd:int" form="unqualified"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getOptimizeAdServing">
        <xsd:complexType><xsd:sequence><xsd:element name="campaignId" type="xsd:long" form="unqualified"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getCampaignStats">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="campaignIds" type="xsd:long" maxOccurs="unbounded" form="unqualified"/>
          <xsd:element name="startDay" type="xsd:date" form="unqualified"/>
          <xsd:element name="endDay" type="xsd:date" form="unqualified"/>
          <xsd:element name="inPST" type="xsd:boolean" form="unqualified"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="updateCampaign">
        <xsd:complexType><xsd:sequence><xsd:element name="campaign" type="Campaign" form="unqualified"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="addCampaign">
        <xsd:complexType><xsd:sequence><xsd:element name="campaign" type="Campaign" form="unqualified"/></xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="getAllAdWordsCampaignsReturn" type="tns:Campaign"/>
      <xsd:element name="getOptimizeAdServingReturn" type="xsd:boolean"/>
      <xsd:element name="getCampaignStatsReturn" type="tns:StatsRecord"/>
      <xsd:element name="addCampaignReturn" type="tns:Campaign"/>
    </xsd:schema>
  </wsdl:types>

  <wsdl:message name="credentials">
    <wsdl:part name="email" element="email"/>
    <wsdl:part name="clientEmail" element="clientEmail"/>
    <wsdl:part name="password" element="password"/>
    <wsdl:part name="useragent" element="useragent"/>
    <wsdl:part name="token" element="token"/>
  </wsdl:message>
  <wsdl:message name="ApiException"><wsdl:part name="fault" element="tns:ApiException"/></wsdl:message>
  <wsdl:message name="getAllAdWordsCampaignsRequest"><wsdl:part name="parameters" element="tns:getAllAdWordsCampaigns"/></wsdl:message>
  <wsdl:message name="getAllAdWordsCampaignsResponse"><wsdl:part name="parameters" element="getAllAdWordsCampaignsResponse"/></wsdl:message>
  <wsdl:message name="getOptimizeAdServingRequest"><wsdl:part name="parameters" element="tns:getOptimizeAdServing"/></wsdl:message>
  <wsdl:message name="getOptimizeAdServingResponse"><wsdl:part name="parameters" element="getOptimizeAdServingResponse"/></wsdl:message>
  <wsdl:message name="getCampaignStatsRequest"><wsdl:part name="parameters" element="tns:getCampaignStats"/></wsdl:message>
  <wsdl:message name="getCampaignStatsResponse"><wsdl:part name="parameters" element="getCampaignStatsResponse"/></wsdl:message>
  <wsdl:message name="updateCampaignRequest"><wsdl:part name="parameters" element="tns:updateCampaign"/></wsdl:message>
  <wsdl:message name="updateCampaignResponse"><wsdl:part name="parameters" element="updateCampaignResponse"/></wsdl:message>
  <wsdl:message name="addCampaignRequest"><wsdl:part name="parameters" element="tns:addCampaign"/></wsdl:message>
  <wsdl:message name="addCampaignResponse"><wsdl:part name="parameters" element="addCampaignResponse"/></wsdl:message>

  <wsdl:portType name="CampaignInterface">
    <wsdl:operation name="getAllAdWordsCampaigns">
      <wsdl:input message="tns:getAllAdWordsCampaignsRequest"/>
      <wsdl:output message="tns:getAllAdWordsCampaignsResponse"/>
      <wsdl:fault name="ApiException" message="tns:ApiException"/>
    </wsdl:operation>
    <wsdl:operation name="getOptimizeAdServing">
      <wsdl:input message="tns:getOptimizeAdServingRequest"/>
      <wsdl:output message="tns:getOptimizeAdServingResponse"/>
      <wsdl:fault name="ApiException" message="tns:ApiException"/>
    </wsdl:operation>
    <wsdl:operation name="getCampaignStats">
      <wsdl:input message="tns:getCampaignStatsRequest"/>
      <wsdl:output message="tns:getCampaignStatsResponse"/>
      <wsdl:fault name="ApiException" message="tns:ApiException"/>
    </wsdl:operation>
    <wsdl:operation name="updateCampaign">
      <wsdl:input message="tns:updateCampaignRequest"/>
      <wsdl:output message="tns:updateCampaignResponse"/>
      <wsdl:fault name="ApiException" message="tns:ApiException"/>
    </wsdl:operation>
    <wsdl:operation name="addCampaign">
      <wsdl:input message="tns:addCampaignRequest"/>
      <wsdl:output message="tns:addCampaignResponse"/>
      <wsdl:fault name="ApiException" message="tns:ApiException"/>
    </wsdl:operation>
  </wsdl:portType>

  <wsdl:binding name="CampaignServiceSoapBinding" type="tns:CampaignInterface">
    <wsdlsoap:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
    <wsdl:operation name="getAllAdWordsCampaigns">
      <wsdlsoap:operation soapAction=""/>
      <wsdl:input>
        <wsdlsoap:header message="tns:credentials" part="email" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="clientEmail" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="password" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="useragent" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="token" use="literal"/>
        <wsdlsoap:body use="literal"/>
      </wsdl:input>
      <wsdl:output><wsdlsoap:body use="literal"/></wsdl:output>
      <wsdl:fault name="ApiException"><wsdlsoap:fault name="ApiException" use="literal"/></wsdl:fault>
    </wsdl:operation>
    <wsdl:operation name="getOptimizeAdServing">
      <wsdlsoap:operation soapAction=""/>
      <wsdl:input>
        <wsdlsoap:header message="tns:credentials" part="email" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="clientEmail" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="password" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="useragent" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="token" use="literal"/>
        <wsdlsoap:body use="literal"/>
      </wsdl:input>
      <wsdl:output><wsdlsoap:body use="literal"/></wsdl:output>
      <wsdl:fault name="ApiException"><wsdlsoap:fault name="ApiException" use="literal"/></wsdl:fault>
    </wsdl:operation>
    <wsdl:operation name="getCampaignStats">
      <wsdlsoap:operation soapAction=""/>
      <wsdl:input>
        <wsdlsoap:header message="tns:credentials" part="email" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="clientEmail" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="password" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="useragent" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="token" use="literal"/>
        <wsdlsoap:body use="literal"/>
      </wsdl:input>
      <wsdl:output><wsdlsoap:body use="literal"/></wsdl:output>
      <wsdl:fault name="ApiException"><wsdlsoap:fault name="ApiException" use="literal"/></wsdl:fault>
    </wsdl:operation>
    <wsdl:operation name="updateCampaign">
      <wsdlsoap:operation soapAction=""/>
      <wsdl:input>
        <wsdlsoap:header message="tns:credentials" part="email" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="clientEmail" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="password" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="useragent" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="token" use="literal"/>
        <wsdlsoap:body use="literal"/>
      </wsdl:input>
      <wsdl:output><wsdlsoap:body use="literal"/></wsdl:output>
      <wsdl:fault name="ApiException"><wsdlsoap:fault name="ApiException" use="literal"/></wsdl:fault>
    </wsdl:operation>
    <wsdl:operation name="addCampaign">
      <wsdlsoap:operation soapAction=""/>
      <wsdl:input>
        <wsdlsoap:header message="tns:credentials" part="email" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="clientEmail" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="password" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="useragent" use="literal"/>
        <wsdlsoap:header message="tns:credentials" part="token" use="literal"/>
        <wsdlsoap:body use="literal"/>
      </wsdl:input>
      <wsdl:output><wsdlsoap:body use="literal"/></wsdl:output>
      <wsdl:fault name="ApiException"><wsdlsoap:fault name="ApiException" use="literal"/></wsdl:fault>
    </wsdl:operation>
  </wsdl:binding>

  <wsdl:service name="CampaignService">
    <wsdl:port name="CampaignService" binding="tns:CampaignServiceSoapBinding">
      <wsdlsoap:address location="@LOCATION@"/>
    </wsdl:port>
  </wsdl:service>
</wsdl:definitions>
)wsdl";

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

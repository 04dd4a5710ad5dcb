/*
 * Gathers the settings of one request and turns them into envelope text only when it is asked for.
 * The setters that call changed() drop the text built so far, and envelope() then runs check()
 * before build(), so build() can join the pieces without testing them. Both take a parameter's
 * text from content(), so what was checked is what goes in.
 */
#include "RequestEnvelope_p.h"

#include "SoapFault.h"
#include "UserTexts_p.h"
#include "XmlMarkup.h"

void RequestEnvelope::setNamespaceUri(const QString& uri)
{
    m_namespace = uri;
    changed();
}

void RequestEnvelope::setSoapAction(const QString& action)
{
    m_action = action;
    changed();
}

void RequestEnvelope::setServiceUrl(const QString& url)
{
    m_url = url;
    changed();
}

void RequestEnvelope::setHeaderContent(const QString& xmlFragment)
{
    m_header = xmlFragment;
    changed();
}

void RequestEnvelope::setOperation(const QString& name)
{
    m_operation = name;
    changed();
}

void RequestEnvelope::setMarkupValues(bool markup)
{
    // No changed() here: appendParameter() copies the mode into each parameter, so those already
    // added, and an envelope built from them, stay as they are.
    m_markup = markup;
}

void RequestEnvelope::appendParameter(const QString& name, const QString& value)
{
    m_parameters.push_back({name, value, m_markup});
    changed();
}

const QString& RequestEnvelope::envelope()
{
    // A throw from check() leaves m_envelope empty, so the next call checks again. The returned
    // reference holds only until a setter drops the text.
    if (!m_envelope) {
        check();
        m_envelope = build();
    }
    return *m_envelope;
}

QString RequestEnvelope::content(const Parameter& parameter)
{
    return parameter.markup ? parameter.value : xmlEscapedText(parameter.value);
}

void RequestEnvelope::check() const
{
    if (!isXmlLocalName(m_operation)) {
        throw SoapFault(UserTexts::operationNotXmlName(m_operation));
    }
    // Checked in its escaped form, as build() writes it into the xmlns:m attribute, so a character
    // that escaping takes care of is no error.
    if (const QString error = xmlContentError(xmlEscapedAttribute(m_namespace)); !error.isEmpty()) {
        throw SoapFault(UserTexts::namespaceCannotStandInXml(m_namespace, error));
    }
    if (const QString error = xmlContentError(m_header); !error.isEmpty()) {
        throw SoapFault(UserTexts::headerNotWellFormed(error));
    }
    for (const Parameter& parameter : m_parameters) {
        if (!isXmlLocalName(parameter.name)) {
            throw SoapFault(UserTexts::parameterNameNotXmlName(parameter.name));
        }
        if (const QString error = xmlContentError(content(parameter)); !error.isEmpty()) {
            throw SoapFault(UserTexts::parameterValueRefused(parameter.name, parameter.markup, error));
        }
    }
}

QString RequestEnvelope::build() const
{
    QString parameters;
    for (const Parameter& parameter : m_parameters) {
        parameters += xmlElement(parameter.name, content(parameter));
    }
    // An empty namespace cannot be bound to a prefix; the operation element then stays unqualified.
    const QString operation = m_namespace.isEmpty()
                                  ? xmlElement(m_operation, parameters)
                                  : QLatin1String("<m:") + m_operation + QLatin1String(" xmlns:m=\"")
                                        + xmlEscapedAttribute(m_namespace) + QLatin1String("\">") + parameters
                                        + QLatin1String("</m:") + m_operation + QLatin1Char('>');
    // The header goes in unescaped, so it depends on check() having accepted it as XML content.
    return QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                         " soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                         "<soap:Header>")
           + m_header + QLatin1String("</soap:Header><soap:Body>") + operation
           + QLatin1String("</soap:Body></soap:Envelope>");
}

#pragma once

#include <QString>

#include <optional>
#include <vector>

// The request half of SoapClient: the settings of one SOAP 1.1 request and the envelope made of them.
//
// The envelope declares the SOAP 1.1 encoding style, holds the header fragment in its Header as it
// stands, and in its Body the operation element, qualified by the namespace URI, with one child
// element per parameter in the order added. A plain value is escaped text; a markup value goes in as
// it stands. Each setting change drops the envelope built so far.
class RequestEnvelope {
public:
    void setNamespaceUri(const QString& uri);
    void setSoapAction(const QString& action);
    void setServiceUrl(const QString& url);
    void setHeaderContent(const QString& xmlFragment);
    void setOperation(const QString& name);
    // Whether later parameter values are XML markup (true) or plain text (false, the start).
    void setMarkupValues(bool markup);
    void appendParameter(const QString& name, const QString& value);
    // Whether the request may go out once more when its connection ends before the reply begins; false
    // at the start. It does not change the envelope.
    void setRepeatable(bool repeatable) { m_repeatable = repeatable; }

    bool repeatable() const { return m_repeatable; }
    const QString& soapAction() const { return m_action; }
    const QString& serviceUrl() const { return m_url; }
    const QString& operation() const { return m_operation; }

    // The envelope; throws SoapFault when the namespace URI, the header, a value, the operation or a
    // parameter name cannot stand in XML as given. Built once until a setting changes.
    const QString& envelope();

private:
    struct Parameter {
        QString name;
        QString value;
        bool markup;
    };

    static QString content(const Parameter& parameter);  // what goes between its tags
    QString build() const;
    void check() const;
    void changed() { m_envelope.reset(); }

    QString m_namespace;
    QString m_action;
    QString m_url;
    QString m_header;
    QString m_operation;
    bool m_markup = false;
    bool m_repeatable = false;
    std::vector<Parameter> m_parameters;
    std::optional<QString> m_envelope;
};

#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <string>

// A SOAP request body as the server received it: the operation element inside Body and its parameters.
// Parameter contents are given as markup, parsed and printed again, so that escaped text ("&amp;") and
// child elements stay apart and can be compared with canonicalMarkup() of what was meant to arrive.
class ReceivedCall {
public:
    // Throws std::runtime_error when the body is no SOAP envelope with an operation element.
    explicit ReceivedCall(const std::string& body);

    QString operation() const;           // local name of the Body's element
    QStringList parameterNames() const;  // local names of the operation's child elements, in order
    // Content of the first parameter named `name` as markup; throws when there is none.
    QString parameter(const QString& name) const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_operation;
};

// `fragment` (XML content) printed the way ReceivedCall::parameter() prints what it received.
QString canonicalMarkup(const QString& fragment);

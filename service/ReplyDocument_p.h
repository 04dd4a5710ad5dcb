#pragma once

#include "InnerMarkupWriter_p.h"
#include "ReplyPathWalker_p.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// The reply half of SoapClient: one reply envelope, parsed, and the element selected in it by path
// (see ReplyPathWalker for paths).
//
// take() accepts only a SOAP envelope without a DOCTYPE; entities other than the five predefined ones
// and character references are never expanded, and nothing external is ever loaded. A text made only
// of blanks is kept, so that texts come out untrimmed.
class ReplyDocument {
public:
    // Takes in a reply body with the HTTP status it came with. Throws SoapFault, leaving no reply, for
    // a SOAP Fault (faultcode and faultstring, then its detail's code, message and trigger), an HTTP error
    // status, an empty body, a body that is not XML, a DOCTYPE and XML that is not a SOAP envelope.
    void take(QByteArray body, int httpStatus, const QString& reasonPhrase);
    void clear();

    // Throws SoapFault naming the path when it is malformed or selects nothing; the selection is then
    // empty.
    void select(const QString& path);
    int selectedChildCount();
    // Text-only element: its text. Element with child elements: its inner markup with local names;
    // throws SoapFault when that markup is not well-formed XML content.
    QString selectedText();

private:
    QString load(QByteArray body);  // the reason the body is no SOAP envelope, or empty
    QString faultText() const;      // of a SOAP Fault in the body, or empty

    QByteArray m_body;  // the parsed document points into it
    pugi::xml_document m_document;
    ReplyPathWalker m_walker;          // what it learnt holds for this document only: reset with it
    pugi::xml_node m_selection;        // null without a reply and after a failed selection
    InnerMarkupWriter m_markupWriter;  // its buffer serves selection after selection
};

#pragma once

#include "InnerMarkupWriter_p.h"
#include "ReplyPathWalker_p.h"
#include "ReplyTree_p.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

// The reply half of SoapClient: one reply envelope, kept as a ReplyTree, and the element selected in it by
// path (see ReplyPathWalker for paths).
//
// take() accepts only a SOAP envelope without a DOCTYPE; entities other than the five predefined ones
// and character references are never expanded, and nothing external is ever loaded. A text made only of
// blanks is kept when it is an element's only content, so that texts come out untrimmed. The reply is
// parsed once it is in, and what is read of it copied into the tree: the parsed document and the reply's
// bytes go when take() ends.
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
    // The reason `body` is no SOAP envelope, or empty: `document` then holds it, parsed in place.
    static QString load(QByteArray& body, pugi::xml_document& document);
    // Of a SOAP Fault in `document`, or empty.
    static QString faultText(const pugi::xml_document& document);

    ReplyTree m_tree;
    ReplyPathWalker m_walker;                       // what it indexed holds for this tree only: reset with it
    ReplyTree::Node m_selection = ReplyTree::none;  // none without a reply and after a failed selection
    InnerMarkupWriter m_markupWriter;               // its buffers serve selection after selection
};

#pragma once

#include "InnerMarkupWriter_p.h"
#include "ReplyPathWalker_p.h"
#include "ReplyTree_p.h"

#include <QString>

class ReplyReader;

// The reply half of SoapClient: one reply envelope, as a ReplyReader read it, and the element selected in it
// by path (see ReplyPathWalker for paths).
class ReplyDocument {
public:
    // Takes in what `reader` read, with the HTTP status it came with. Throws SoapFault, leaving no reply, for
    // a SOAP Fault (faultcode and faultstring), an HTTP error status, and a body that is empty, not XML,
    // cut short, holds a DOCTYPE or is not a SOAP envelope; in that order, the first that holds.
    void take(ReplyReader& reader, int httpStatus, const QString& reasonPhrase);
    void clear();

    // Throws SoapFault naming the path when it is malformed or selects nothing; the selection is then
    // empty.
    void select(const QString& path);
    int selectedChildCount();
    // Text-only element: its text. Element with child elements: its inner markup with local names;
    // throws SoapFault when that markup is not well-formed XML content.
    QString selectedText();

private:
    QString envelopeProblem() const;  // why the tree is no SOAP envelope, or empty

    ReplyTree m_tree;
    ReplyPathWalker m_walker;  // what it indexed holds for this tree only: reset with it
    ReplyTree::Node m_selection = ReplyTree::none;  // none without a reply and after a failed selection
    InnerMarkupWriter m_markupWriter;  // its buffers serve selection after selection
};

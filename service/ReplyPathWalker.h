#pragma once

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Finds elements of one parsed reply by path.
//
// A path is "/" followed by steps separated by "/": a local name (prefixes ignored), taking the first
// child element of that name, or "[n]", the n-th child element counted from 1 whatever its name. A
// trailing "/" changes nothing.
//
// Cost: the steps a path shares with the path found before are not walked again (the paths are
// compared as they are, in UTF-16, so only the changed tail is looked at); the element children of a
// node that a "[n]" step enters are indexed once, so that step is O(1) from then on; and the local
// names of the children of the node last entered by a name step are kept in an array. So reading field after
// field of one entry of a long listing costs a short scan, whatever the listing's length, and allocates
// nothing once warm.
class ReplyPathWalker {
public:
    // Forgets all that was learnt of the document: call whenever it changes.
    void reset();

    // The element at `path` in the document `root`. Throws SoapFault naming the path when it is
    // malformed or leads nowhere.
    pugi::xml_node find(pugi::xml_node root, const QString& path);

    // The number of child elements of `node`.
    int elementChildCount(pugi::xml_node node) const { return int(elementChildren(node).size()); }

private:
    struct WalkedStep {
        qsizetype end;  // where the step ends in the path: at a "/" or at the path's end
        pugi::xml_node node;
    };
    struct NamedChild {
        std::string_view localName;
        pugi::xml_node node;
    };

    size_t sharedSteps(QStringView path) const;
    pugi::xml_node step(pugi::xml_node from, QStringView text, const QString& path);
    pugi::xml_node childNamed(pugi::xml_node parent, QStringView local);
    const std::vector<pugi::xml_node>& elementChildren(pugi::xml_node node) const;

    mutable std::unordered_map<pugi::xml_node_struct*, std::vector<pugi::xml_node>> m_children;
    pugi::xml_node m_namedParent;
    std::vector<NamedChild> m_named;  // m_namedParent's child elements
    std::string m_localUtf8;          // the name step being looked for, in UTF-8
    // The last path and the node reached after each of its steps, as far as it went.
    std::u16string m_walkedPath;
    std::vector<WalkedStep> m_walked;
};

#pragma once

#include <QString>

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
// compared as they are, in UTF-16, so only the changed tail is looked at; a path that renames only the
// last step, as reading field after field does, is told by one comparison); the element children of a
// node that a "[n]" step enters are indexed once, so that step is O(1) from then on; and the local
// names of the children of the node last entered by a name step are kept in an array, learnt only as far
// as a lookup has needed. So reading field after field of one entry of a long listing costs a short
// scan, whatever the listing's length, and allocates nothing once warm.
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
        // Built in place: copying a two-field temporary would make the store of one field and the load
        // of both wait for each other.
        WalkedStep(size_t stepEnd, pugi::xml_node reached)
            : end(qsizetype(stepEnd))
            , node(reached)
        {
        }
        qsizetype end;  // where the step ends in the path: at a "/" or at the path's end
        pugi::xml_node node;
    };
    struct NamedChild {
        // Built in place, like WalkedStep.
        NamedChild(std::string_view name, pugi::xml_node element)
            : localName(name)
            , node(element)
        {
        }
        std::string_view localName;
        pugi::xml_node node;
    };

    pugi::xml_node renamedLastStep(std::u16string_view path, const QString& pathText);
    size_t sharedSteps(std::u16string_view path) const;
    pugi::xml_node step(pugi::xml_node from, std::u16string_view text, const QString& path);
    pugi::xml_node childNamed(pugi::xml_node parent, std::u16string_view local);
    pugi::xml_node learntChild(std::string_view wanted);
    const std::vector<pugi::xml_node>& elementChildren(pugi::xml_node node) const;

    mutable std::unordered_map<pugi::xml_node_struct*, std::vector<pugi::xml_node>> m_children;
    mutable pugi::xml_node m_lastIndexedNode;
    mutable const std::vector<pugi::xml_node>* m_lastIndexed = nullptr;  // its entry in m_children
    pugi::xml_node m_namedParent;
    std::vector<NamedChild> m_named;  // m_namedParent's first child elements, as far as learnt
    pugi::xml_node m_namedNext;       // the child after the last one learnt, or null when all are
    // The last path and the node reached after each of its steps, as far as it went. When only the
    // last step was looked up anew, the path is kept up to that step's start.
    std::u16string m_walkedPath;
    std::vector<WalkedStep> m_walked;
};

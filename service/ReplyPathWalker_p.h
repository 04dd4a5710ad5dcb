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
// Each selection costs O(path length) whatever the reply's size, and allocates nothing once warm. What is
// kept for that, and what each buys for the listing's eight selections a campaign (bench_listing_parse,
// listingOnly/Select/10000: 5.4 ms, against the same code without it):
// - the last path and the node each of its steps reached: the steps a path shares with the one before
//   are not walked again (7.2 ms without);
// - a path that renames only the last step, as reading field after field does, is told by one
//   comparison and looked up among the same parent's children at once (7.2 ms without);
// - the element children of each node a "[n]" step enters, indexed once: that step is O(1) rather than
//   O(n) (390 ms without, growing with the square of the entries);
// - the local names of the last parent's children, learnt only as far as a lookup has needed, and ASCII
//   steps compared with them as bytes (9.4 ms without the names, 8.2 ms converting every step to UTF-8).
class ReplyPathWalker {
public:
    // Forgets all that was learnt of the document: call whenever it changes.
    void reset();

    // The element at `path` in the document `root`. Throws SoapFault naming the path when it is
    // malformed or leads nowhere.
    pugi::xml_node find(pugi::xml_node root, const QString& path);

    // The number of child elements of `node`. Indexes them, as a "[n]" step into `node` would: a listing
    // counts its entries and then enters them by number, and one walk over them serves both.
    int elementChildCount(pugi::xml_node node) { return int(elementChildren(node).size()); }

private:
    struct WalkedStep {
        size_t end;           // where the step ends in the path: at a "/" or at the path's end
        pugi::xml_node node;  // the element it reached
    };
    struct NamedChild {
        std::string_view localName;
        pugi::xml_node node;
    };

    pugi::xml_node renamedLastStep(std::u16string_view path, const QString& pathText);
    size_t sharedSteps(std::u16string_view path) const;
    pugi::xml_node step(pugi::xml_node from, std::u16string_view text, const QString& path);
    pugi::xml_node childNamed(pugi::xml_node parent, std::u16string_view local);
    pugi::xml_node namedChild(std::string_view utf8LocalName);
    const std::vector<pugi::xml_node>& elementChildren(pugi::xml_node node);

    // The last path, and the node reached after each of its steps as far as it went. When only the last
    // step was looked up anew, the path is kept up to that step's start.
    std::u16string m_walkedPath;
    std::vector<WalkedStep> m_walked;
    // The element children of each node entered by a "[n]" step.
    std::unordered_map<pugi::xml_node_struct*, std::vector<pugi::xml_node>> m_elementChildren;
    // The parent of the last name step, its first child elements as far as learnt, and the child after
    // the last one learnt (null once all are).
    pugi::xml_node m_namedParent;
    std::vector<NamedChild> m_namedChildren;
    pugi::xml_node m_nextUnnamed;
};

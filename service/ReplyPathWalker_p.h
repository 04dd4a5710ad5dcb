#pragma once

#include "ReplyTree_p.h"

#include <QString>

#include <unordered_map>
#include <vector>

// Finds elements of one reply by path.
//
// A path is "/" followed by steps separated by "/": a local name (prefixes ignored), taking the first
// child element of that name, or "[n]", the n-th child element counted from 1 whatever its name. A
// trailing "/" changes nothing.
//
// Each selection costs O(path length) and a look among the children of each element on the way, whatever
// the reply's size: the child elements of each element a "[n]" step enters are indexed once, so that the
// step is O(1) rather than O(n). A path that differs from the one before in its last step only, as paths do
// when the fields of one entry are read one after the other, goes on from where that step starts.
class ReplyPathWalker {
public:
    // Forgets the indexes: call whenever the tree changes.
    void reset();

    // The element at `path` in `tree`. Throws SoapFault naming the path when it is malformed or leads
    // nowhere.
    ReplyTree::Node find(const ReplyTree& tree, const QString& path);

    // The number of child elements of `element`. Indexes them, as a "[n]" step into `element` would: a
    // listing counts its entries and then enters them by number, and one walk over them serves both.
    int elementChildCount(const ReplyTree& tree, ReplyTree::Node element)
    {
        return int(elementChildren(tree, element).size());
    }

private:
    ReplyTree::Node step(const ReplyTree& tree, ReplyTree::Node from, QStringView text, const QString& path);
    const std::vector<ReplyTree::Node>& elementChildren(const ReplyTree& tree, ReplyTree::Node element);

    std::unordered_map<ReplyTree::Node, std::vector<ReplyTree::Node>> m_elementChildren;
    // The last path found, up to and with the "/" before its last step, and the element it leads to.
    QString m_parentPath;
    ReplyTree::Node m_parent = ReplyTree::none;
};

#include "ReplyPathWalker_p.h"

#include "SoapFault.h"
#include "UserTexts_p.h"

#include <algorithm>
#include <cstring>

namespace {

// "[n]" with n of one to nine digits, or 0 when `step` is no child number.
int childNumber(QStringView step)
{
    if (step.size() < 3 || step.size() > 11 || step.front() != u'[' || step.back() != u']') {
        return 0;
    }
    int number = 0;
    for (const QChar c : step.mid(1, step.size() - 2)) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

SoapFault invalidPath(const QString& path, UserTexts::PathProblem problem)
{
    return SoapFault(UserTexts::notAReplyPath(path, problem));
}

SoapFault noElement(const QString& path, QStringView step)
{
    return SoapFault(UserTexts::noElementAt(path, step));
}

}  // namespace

void ReplyPathWalker::reset()
{
    m_elementChildren.clear();
    m_parent = ReplyTree::none;
}

ReplyTree::Node ReplyPathWalker::find(const ReplyTree& tree, const QString& path)
{
    if (!path.startsWith(u'/')) {
        throw invalidPath(path, UserTexts::PathProblem::NoLeadingSlash);
    }
    const QStringView units(path);
    // A path that shares all but its last step with the one before goes on from that step's parent: a
    // listing reads eight fields of each entry so (bench_listing_parse, listingOnly/Select/OneLine/10000:
    // 3.8 ms against 12.8 ms walking each path from the root; bench/README.md). Compared as plain units,
    // without a call to Qt's own comparison, which heeds more than is asked here.
    if (m_parent != ReplyTree::none && units.size() >= m_parentPath.size()
        && std::memcmp(units.data(), m_parentPath.constData(), std::size_t(m_parentPath.size()) * 2) == 0) {
        const QStringView last = units.sliced(m_parentPath.size());
        if (last.isEmpty()) {
            return m_parent;  // a trailing "/"
        }
        if (std::find(last.begin(), last.end(), u'/') == last.end()) {
            return step(tree, m_parent, last, path);
        }
    }
    ReplyTree::Node parent = ReplyTree::document;
    ReplyTree::Node node = ReplyTree::document;
    qsizetype lastStep = 1;
    for (qsizetype at = 1; at < units.size();) {
        qsizetype slash = at;  // steps are short: a plain loop beats a call that looks for the "/"
        while (slash < units.size() && units[slash] != u'/') {
            ++slash;
        }
        parent = node;
        lastStep = at;
        node = step(tree, node, units.sliced(at, slash - at), path);
        at = slash + 1;
    }
    if (node == ReplyTree::document) {
        throw invalidPath(path, UserTexts::PathProblem::NoElement);
    }
    // A trailing "/" ends a path that leads to the element named before it.
    const bool trailingSlash = units.endsWith(u'/');
    m_parentPath.resize(0);  // keeps its buffer: each entry of a listing comes here once
    m_parentPath += trailingSlash ? units : units.first(lastStep);
    m_parent = trailingSlash ? node : parent;
    return node;
}

ReplyTree::Node ReplyPathWalker::step(const ReplyTree& tree, ReplyTree::Node from, QStringView text,
                                      const QString& path)
{
    if (text.isEmpty()) {
        throw invalidPath(path, UserTexts::PathProblem::EmptyStep);
    }
    ReplyTree::Node found = ReplyTree::none;
    if (text.front() == u'[') {
        const int number = childNumber(text);
        if (number == 0) {
            throw invalidPath(path, UserTexts::PathProblem::BadChildNumber);
        }
        const std::vector<ReplyTree::Node>& children = elementChildren(tree, from);
        found = std::size_t(number) <= children.size() ? children[std::size_t(number) - 1] : ReplyTree::none;
    } else {
        // Local names hold no ":", so a step with one (a prefix) finds nothing.
        found = tree.childNamed(from, text);
    }
    if (found == ReplyTree::none) {
        throw noElement(path, text);
    }
    return found;
}

const std::vector<ReplyTree::Node>& ReplyPathWalker::elementChildren(const ReplyTree& tree,
                                                                     ReplyTree::Node element)
{
    const auto [entry, added] = m_elementChildren.try_emplace(element);
    if (added) {
        for (ReplyTree::Node child = tree.firstChildElement(element); child != ReplyTree::none;
             child = tree.nextChildElement(element, child)) {
            entry->second.push_back(child);
        }
    }
    return entry->second;
}

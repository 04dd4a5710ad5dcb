#include "ReplyPathWalker_p.h"

#include "SoapFault.h"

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

SoapFault invalidPath(const QString& path, const char* reason)
{
    return SoapFault(QStringLiteral("\"%1\" is not a reply path: %2").arg(path, QLatin1String(reason)));
}

SoapFault noElement(const QString& path, QStringView step)
{
    return SoapFault(QStringLiteral("The reply has no element at \"%1\" (nothing at \"%2\")").arg(path, step));
}

}  // namespace

void ReplyPathWalker::reset()
{
    m_elementChildren.clear();
}

ReplyTree::Node ReplyPathWalker::find(const ReplyTree& tree, const QString& path)
{
    if (!path.startsWith(u'/')) {
        throw invalidPath(path, "it does not start with \"/\"");
    }
    ReplyTree::Node node = ReplyTree::document;
    for (qsizetype at = 1; at < path.size();) {
        qsizetype slash = path.indexOf(u'/', at);
        if (slash < 0) {
            slash = path.size();
        }
        const QStringView step = QStringView(path).mid(at, slash - at);
        if (step.isEmpty()) {
            throw invalidPath(path, "it has an empty step");
        }
        if (step.front() == u'[') {
            const int number = childNumber(step);
            if (number == 0) {
                throw invalidPath(path, "a child number must be \"[n]\" with n from 1");
            }
            const std::vector<ReplyTree::Node>& children = elementChildren(tree, node);
            node = std::size_t(number) <= children.size() ? children[std::size_t(number) - 1] : ReplyTree::none;
        } else {
            // Local names hold no ":", so a step with one (a prefix) finds nothing.
            node = tree.childNamed(node, step);
        }
        if (node == ReplyTree::none) {
            throw noElement(path, step);
        }
        at = slash + 1;
    }
    if (node == ReplyTree::document) {
        throw invalidPath(path, "it names no element");
    }
    return node;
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

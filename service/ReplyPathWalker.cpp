#include "ReplyPathWalker_p.h"

#include "ReplyElements_p.h"
#include "SoapFault.h"

#include <cstddef>
#include <cstring>

namespace {

std::u16string_view utf16(const QString& text)
{
    return {QStringView(text).utf16(), size_t(text.size())};
}

bool samePrefix(std::u16string_view a, std::u16string_view b, size_t length)
{
    return std::memcmp(a.data(), b.data(), length * sizeof(char16_t)) == 0;
}

bool endsStep(std::u16string_view path, size_t at)
{
    return at == path.size() || (at < path.size() && path[at] == u'/');
}

// Copies the ASCII `text` into `out` as bytes; false, with `out` garbage, when `text` is not ASCII.
bool narrowAscii(std::u16string_view text, char* out)
{
    unsigned allUnits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        allUnits |= text[i];
        out[i] = char(text[i]);
    }
    return allUnits < 0x80;
}

// "[n]" with n of one to nine digits, or 0 when `step` is no child number.
int childNumber(std::u16string_view step)
{
    if (step.size() < 3 || step.size() > 11 || step.front() != u'[' || step.back() != u']') {
        return 0;
    }
    int number = 0;
    for (const char16_t c : step.substr(1, step.size() - 2)) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
        number = number * 10 + (c - u'0');
    }
    return number;
}

SoapFault invalidPath(const QString& path, const char* reason)
{
    return SoapFault(QStringLiteral("\"%1\" is not a reply path: %2").arg(path, QLatin1String(reason)));
}

SoapFault noElement(const QString& path, std::u16string_view step)
{
    return SoapFault(QStringLiteral("The reply has no element at \"%1\" (nothing at \"%2\")")
                         .arg(path, QStringView(step.data(), qsizetype(step.size()))));
}

}  // namespace

void ReplyPathWalker::reset()
{
    m_walkedPath.clear();
    m_walked.clear();
    m_elementChildren.clear();
    m_namedParent = {};
    m_namedChildren.clear();
    m_nextUnnamed = {};
}

pugi::xml_node ReplyPathWalker::find(pugi::xml_node root, const QString& path)
{
    const std::u16string_view next = utf16(path);
    if (next.empty() || next.front() != u'/') {
        throw invalidPath(path, "it does not start with \"/\"");
    }
    if (const pugi::xml_node sibling = renamedLastStep(next, path)) {
        return sibling;
    }
    m_walked.erase(m_walked.begin() + std::ptrdiff_t(sharedSteps(next)), m_walked.end());
    const size_t walkedUpTo = m_walked.empty() ? 0 : m_walked.back().end;
    // The shared steps are the same text in both paths: only the rest is copied.
    m_walkedPath.replace(walkedUpTo, std::u16string::npos, next.substr(walkedUpTo));
    pugi::xml_node node = m_walked.empty() ? root : m_walked.back().node;
    for (size_t at = walkedUpTo + 1; at < next.size();) {
        const size_t slash = next.find(u'/', at);
        const size_t stepEnd = slash == std::u16string_view::npos ? next.size() : slash;
        node = step(node, next.substr(at, stepEnd - at), path);
        m_walked.push_back({stepEnd, node});
        at = stepEnd + 1;
    }
    if (m_walked.empty()) {
        throw invalidPath(path, "it names no element");
    }
    return node;
}

// Reading field after field of one entry, a path differs from the one before in its last step only, a
// name: that name is then looked up among the same parent's children straight away. A null node when
// `path` is not such a path.
pugi::xml_node ReplyPathWalker::renamedLastStep(std::u16string_view path, const QString& pathText)
{
    const size_t walked = m_walked.size();
    if (walked < 2) {
        return {};
    }
    const WalkedStep& parent = m_walked[walked - 2];
    const size_t nameStart = parent.end + 1;
    if (path.size() <= nameStart || !samePrefix(path, m_walkedPath, nameStart)) {
        return {};
    }
    const std::u16string_view name = path.substr(nameStart);
    if (name.front() == u'[') {
        return {};  // a child number: the general way
    }
    // No element name holds a "/": whether further steps follow only matters when nothing is found.
    const pugi::xml_node found = childNamed(parent.node, name);
    if (!found && name.find(u'/') != std::u16string_view::npos) {
        return {};
    }
    // The kept path ends before the name: the name is not copied, and a later path that is no such
    // path looks the last step up afresh (see sharedSteps()).
    m_walkedPath.resize(nameStart);
    if (!found) {
        m_walked.pop_back();
        throw noElement(pathText, name);
    }
    WalkedStep& last = m_walked.back();
    last.end = path.size();
    last.node = found;
    return found;
}

// How many of the steps walked last lead the same way in `path`: from the first on, those that end where a
// step of `path` ends, with the same text. Only the shared part of the paths is compared, once.
size_t ReplyPathWalker::sharedSteps(std::u16string_view path) const
{
    size_t shared = 0;
    for (size_t from = 0; shared < m_walked.size(); ++shared) {
        const size_t end = m_walked[shared].end;
        if (!endsStep(path, end) || !endsStep(m_walkedPath, end)
            || !samePrefix(path.substr(from), std::u16string_view(m_walkedPath).substr(from), end - from)) {
            break;
        }
        from = end;
    }
    return shared;
}

pugi::xml_node ReplyPathWalker::step(pugi::xml_node from, std::u16string_view text, const QString& path)
{
    if (text.empty()) {
        throw invalidPath(path, "it has an empty step");
    }
    pugi::xml_node found;
    if (text.front() == u'[') {
        const int number = childNumber(text);
        if (number == 0) {
            throw invalidPath(path, "a child number must be \"[n]\" with n from 1");
        }
        const std::vector<pugi::xml_node>& children = elementChildren(from);
        if (size_t(number) <= children.size()) {
            found = children[size_t(number) - 1];
        }
    } else {
        // Local names hold no ":", so a step with one (a prefix) finds nothing.
        found = childNamed(from, text);
    }
    if (!found) {
        throw noElement(path, text);
    }
    return found;
}

// The children's local names are learnt in document order, only as far as a lookup needs: reading
// the first fields of an entry never looks at the rest.
pugi::xml_node ReplyPathWalker::childNamed(pugi::xml_node parent, std::u16string_view local)
{
    if (parent != m_namedParent) {
        m_namedParent = parent;
        m_namedChildren.clear();
        m_nextUnnamed = parent.first_child();
    }
    // Names are UTF-8. Steps are nearly always short and ASCII: those are narrowed into a buffer and
    // compared byte for byte; any other is converted.
    char narrowed[64];
    if (local.size() <= sizeof narrowed && narrowAscii(local, narrowed)) {
        return namedChild({narrowed, local.size()});
    }
    const QByteArray utf8 = QStringView(local.data(), qsizetype(local.size())).toUtf8();
    return namedChild({utf8.constData(), size_t(utf8.size())});
}

// The first of m_namedParent's child elements with that local name, learning further children as
// needed, or a null node.
pugi::xml_node ReplyPathWalker::namedChild(std::string_view utf8LocalName)
{
    for (const NamedChild& child : m_namedChildren) {
        if (child.localName == utf8LocalName) {
            return child.node;
        }
    }
    while (const pugi::xml_node child = m_nextUnnamed) {
        m_nextUnnamed = child.next_sibling();
        if (child.type() == pugi::node_element) {
            m_namedChildren.push_back({localName(child.name()), child});
            if (m_namedChildren.back().localName == utf8LocalName) {
                return child;
            }
        }
    }
    return {};
}

const std::vector<pugi::xml_node>& ReplyPathWalker::elementChildren(pugi::xml_node node)
{
    const auto [entry, added] = m_elementChildren.try_emplace(node.internal_object());
    if (added) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                entry->second.push_back(child);
            }
        }
    }
    return entry->second;
}

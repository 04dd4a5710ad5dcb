#include "ReplyPathWalker.h"

#include "LocalNames.h"
#include "SoapFault.h"

#include <algorithm>
#include <cstring>

namespace {

// `text` as UTF-8 into `out`, reusing its storage; paths are ASCII but need not be.
void assignUtf8(std::string& out, const QString& text)
{
    const qsizetype length = text.size();
    out.resize(size_t(length));
    char* to = out.data();
    const QChar* from = text.constData();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = from[i].unicode();
        if (unit >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            out.assign(utf8.constData(), size_t(utf8.size()));
            return;
        }
        to[i] = char(unit);
    }
}

size_t commonPrefixLength(const std::string& a, const std::string& b)
{
    const size_t length = std::min(a.size(), b.size());
    size_t common = 0;
    while (common + 8 <= length && std::memcmp(a.data() + common, b.data() + common, 8) == 0) {
        common += 8;
    }
    while (common < length && a[common] == b[common]) {
        ++common;
    }
    return common;
}

// "[n]" with n of one to nine digits, or 0 when `step` is no child number.
int childNumber(std::string_view step)
{
    if (step.size() < 3 || step.size() > 11 || step.front() != '[' || step.back() != ']') {
        return 0;
    }
    int number = 0;
    for (const char c : step.substr(1, step.size() - 2)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

SoapFault invalidPath(const QString& path, const char* reason)
{
    return SoapFault(QStringLiteral("\"%1\" is not a reply path: %2").arg(path, QLatin1String(reason)));
}

}  // namespace

void ReplyPathWalker::reset()
{
    m_children.clear();
    m_namedParent = {};
    m_named.clear();
    m_walked.clear();
    m_walkedPath.clear();
}

pugi::xml_node ReplyPathWalker::find(pugi::xml_node root, const QString& path)
{
    assignUtf8(m_nextPath, path);
    if (m_nextPath.empty() || m_nextPath.front() != '/') {
        throw invalidPath(path, "it does not start with \"/\"");
    }
    m_walked.resize(sharedSteps(m_nextPath));
    m_walkedPath.swap(m_nextPath);
    const std::string_view text(m_walkedPath);
    pugi::xml_node node = m_walked.empty() ? root : m_walked.back().node;
    size_t at = (m_walked.empty() ? 0 : m_walked.back().end) + 1;
    while (at < text.size()) {
        const size_t stepEnd = std::min(text.find('/', at), text.size());
        node = step(node, text.substr(at, stepEnd - at), path);
        m_walked.push_back({stepEnd, node});
        at = stepEnd + 1;
    }
    if (node == root) {
        throw invalidPath(path, "it names no element");
    }
    return node;
}

// How many of the steps walked last lead the same way in `path`: those that end where a step of
// `path` ends, with everything before them the same.
size_t ReplyPathWalker::sharedSteps(const std::string& path) const
{
    const size_t common = commonPrefixLength(path, m_walkedPath);
    const auto endsStep = [](const std::string& text, size_t at) {
        return at == text.size() || text[at] == '/';
    };
    size_t shared = m_walked.size();
    while (shared > 0) {
        const size_t stepEnd = m_walked[shared - 1].end;
        if (stepEnd <= common && endsStep(path, stepEnd) && endsStep(m_walkedPath, stepEnd)) {
            break;
        }
        --shared;
    }
    return shared;
}

pugi::xml_node ReplyPathWalker::step(pugi::xml_node from, std::string_view text, const QString& path)
{
    if (text.empty()) {
        throw invalidPath(path, "it has an empty step");
    }
    pugi::xml_node found;
    if (text.front() == '[') {
        const int number = childNumber(text);
        if (number == 0) {
            throw invalidPath(path, "a child number must be \"[n]\" with n from 1");
        }
        const std::vector<pugi::xml_node>& children = elementChildren(from);
        if (size_t(number) <= children.size()) {
            found = children[size_t(number) - 1];
        }
    } else if (text.find(':') == std::string_view::npos) {
        found = childNamed(from, text);
    }
    if (!found) {
        throw SoapFault(QStringLiteral("The reply has no element at \"%1\" (nothing at \"%2\")")
                            .arg(path, QString::fromUtf8(text.data(), qsizetype(text.size()))));
    }
    return found;
}

pugi::xml_node ReplyPathWalker::childNamed(pugi::xml_node parent, std::string_view local)
{
    if (parent != m_namedParent) {
        m_namedParent = parent;
        m_named.clear();
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                m_named.push_back({localName(child.name()), child});
            }
        }
    }
    const auto match = std::find_if(m_named.begin(), m_named.end(),
                                    [local](const NamedChild& child) { return child.localName == local; });
    return match == m_named.end() ? pugi::xml_node() : match->node;
}

const std::vector<pugi::xml_node>& ReplyPathWalker::elementChildren(pugi::xml_node node) const
{
    const auto [entry, added] = m_children.try_emplace(node.internal_object());
    if (added) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                entry->second.push_back(child);
            }
        }
    }
    return entry->second;
}

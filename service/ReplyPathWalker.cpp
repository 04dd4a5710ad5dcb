#include "ReplyPathWalker.h"

#include "LocalNames.h"
#include "SoapFault.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::u16string_view units(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
}

size_t commonPrefixLength(std::u16string_view a, std::u16string_view b)
{
    const size_t length = std::min(a.size(), b.size());
    size_t common = 0;
    // Four units at a time while they agree, then one at a time.
    const auto fourUnits = [](const char16_t* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    while (common + 4 <= length && fourUnits(a.data() + common) == fourUnits(b.data() + common)) {
        common += 4;
    }
    while (common < length && a[common] == b[common]) {
        ++common;
    }
    return common;
}

// `text` as UTF-8 into `out`, reusing its storage; steps are ASCII but need not be.
void assignUtf8(std::string& out, QStringView text)
{
    out.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            out.assign(utf8.constData(), size_t(utf8.size()));
            return;
        }
        out[size_t(i)] = char(unit);
    }
}

// "[n]" with n of one to nine digits, or 0 when `step` is no child number.
int childNumber(QStringView step)
{
    if (step.size() < 3 || step.size() > 11 || step.front() != u'[' || step.back() != u']') {
        return 0;
    }
    int number = 0;
    for (const QChar c : step.sliced(1, step.size() - 2)) {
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
    if (!path.startsWith(u'/')) {
        throw invalidPath(path, "it does not start with \"/\"");
    }
    m_walked.resize(sharedSteps(path));
    m_walkedPath.assign(units(path));
    pugi::xml_node node = m_walked.empty() ? root : m_walked.back().node;
    qsizetype at = (m_walked.empty() ? 0 : m_walked.back().end) + 1;
    while (at < path.size()) {
        qsizetype stepEnd = path.indexOf(u'/', at);
        if (stepEnd < 0) {
            stepEnd = path.size();
        }
        node = step(node, QStringView(path).sliced(at, stepEnd - at), path);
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
size_t ReplyPathWalker::sharedSteps(QStringView path) const
{
    const std::u16string_view next = units(path);
    const size_t common = commonPrefixLength(next, m_walkedPath);
    const auto endsStep = [](std::u16string_view text, size_t at) {
        return at == text.size() || text[at] == u'/';
    };
    size_t shared = m_walked.size();
    while (shared > 0) {
        const size_t stepEnd = size_t(m_walked[shared - 1].end);
        if (stepEnd <= common && endsStep(next, stepEnd) && endsStep(m_walkedPath, stepEnd)) {
            break;
        }
        --shared;
    }
    return shared;
}

pugi::xml_node ReplyPathWalker::step(pugi::xml_node from, QStringView text, const QString& path)
{
    if (text.isEmpty()) {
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
    } else if (!text.contains(u':')) {
        found = childNamed(from, text);
    }
    if (!found) {
        throw SoapFault(QStringLiteral("The reply has no element at \"%1\" (nothing at \"%2\")")
                            .arg(path, text.toString()));
    }
    return found;
}

pugi::xml_node ReplyPathWalker::childNamed(pugi::xml_node parent, QStringView local)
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
    assignUtf8(m_localUtf8, local);
    const std::string_view wanted(m_localUtf8);
    const auto match = std::find_if(m_named.begin(), m_named.end(),
                                    [wanted](const NamedChild& child) { return child.localName == wanted; });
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

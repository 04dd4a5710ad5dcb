#include "XmlMarkup.h"

#include "StrictXml.h"
#include "UserTexts_p.h"
#include "XmlEscaping.h"

namespace {

// The first UTF-16 unit of `text` that is half of a surrogate pair without its other half, or -1. It
// stands for no character: UTF-8 cannot carry it, and a conversion puts another character in its place.
qsizetype loneSurrogate(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            ++at;
        } else if (c.isSurrogate()) {
            return at;
        }
    }
    return -1;
}

QString escaped(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    XmlEscaping::appendEscaped(out, text.constData(), text.constData() + text.size(), attribute);
    return out;
}

}  // namespace

QString xmlEscapedText(const QString& text)
{
    return escaped(text, false);
}

QString xmlEscapedAttribute(const QString& value)
{
    return escaped(value, true);
}

QString xmlElement(const QString& name, const QString& content)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name
           + QLatin1Char('>');
}

QString xmlContentError(const QString& content)
{
    // Checked before the text becomes UTF-8, which would hide it.
    if (const qsizetype at = loneSurrogate(content); at >= 0) {
        const qsizetype lineStart = content.lastIndexOf(u'\n', at) + 1;
        const QString unit = QString::number(content.at(at).unicode(), 16).toUpper();
        return UserTexts::located(UserTexts::loneSurrogate(unit), long(content.left(at).count(u'\n')) + 1,
                                  long(at - lineStart) + 1);
    }
    const std::optional<XmlProblem> problem = xmlContentProblem(content.toStdString());
    return problem
               ? UserTexts::located(QString::fromStdString(problem->reason), problem->line, problem->column)
               : QString();
}

bool isXmlLocalName(const QString& name)
{
    return loneSurrogate(name) < 0 && isXmlNcName(name.toStdString());
}

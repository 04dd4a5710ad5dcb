#include "XmlMarkup.h"

#include "StrictXml.h"
#include "XmlEscaping.h"

namespace {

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
    const std::optional<XmlProblem> problem = xmlContentProblem(content.toStdString());
    if (!problem) {
        return {};
    }
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(QString::fromStdString(problem->reason))
        .arg(problem->line)
        .arg(problem->column);
}

bool isXmlLocalName(const QString& name)
{
    return isXmlNcName(name.toStdString());
}

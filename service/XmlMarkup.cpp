#include "XmlMarkup.h"

#include "StrictXml.h"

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

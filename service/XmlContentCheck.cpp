/*
 * Checks text meant to go into XML as markup and words the first problem found with its line and
 * column. xmlContentError() scans the characters, then parses the content with QXmlStreamReader
 * inside a wrapper element; an empty result means that neither pass found anything.
 * isXmlLocalName() uses no parser and tests a name unit by unit.
 */
#include "XmlContentCheck.h"

#include <QXmlStreamReader>

namespace {

// The content is read inside this element, so that text and several elements are allowed.
const QLatin1String wrapperStart("<c>");
const QLatin1String wrapperEnd("</c>");

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.' || c.category() == QChar::Mark_NonSpacing
           || c.category() == QChar::Mark_SpacingCombining;
}

// The gap between U+D7FF and U+E000 refuses a surrogate left without its other half.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

QString located(const QString& reason, qint64 line, qint64 column)
{
    return QStringLiteral("%1 (line %2, column %3)").arg(reason).arg(line).arg(column);
}

// The reader's own message for such characters is unhelpful, so they are looked for first.
QString forbiddenCharacterError(const QString& content)
{
    qint64 line = 1;
    qint64 column = 1;
    for (qsizetype i = 0; i < content.size(); ++i, ++column) {
        char32_t c = content[i].unicode();
        // A pair counts as one character and one column; a lone half keeps its own value and fails
        // isXmlChar().
        if (QChar::isHighSurrogate(c) && i + 1 < content.size() && content[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(content[i], content[i + 1]);
            ++i;
        }
        if (!isXmlChar(c)) {
            const QString code = QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
            return located(QStringLiteral("character U+%1 cannot stand in XML").arg(code), line, column);
        }
        if (c == '\n') {
            ++line;
            column = 0;
        }
    }
    return {};
}

}  // namespace

QString xmlContentError(const QString& content)
{
    if (QString error = forbiddenCharacterError(content); !error.isEmpty()) {
        return error;
    }
    QXmlStreamReader reader(wrapperStart + content + wrapperEnd);
    // With namespace processing on, a prefix declared only outside the content, as in p:a, would
    // be an error.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::DTD) {
    }
    const qint64 line = reader.lineNumber();
    // The wrapper shifts only the first line, by three columns: column 8 there becomes 5.
    const qint64 column = line == 1 ? reader.columnNumber() - wrapperStart.size() : reader.columnNumber();
    if (reader.tokenType() == QXmlStreamReader::DTD) {
        return located(QStringLiteral("a DOCTYPE is not allowed here"), line, column);
    }
    if (reader.hasError()) {
        QString reason = reader.errorString();
        if (reason.endsWith(u'.')) {
            reason.chop(1);
        }
        return located(reason, line, qMax<qint64>(column, 1));
    }
    return {};
}

bool isXmlLocalName(const QString& name)
{
    if (name.isEmpty() || !isNameStart(name.front())) {
        return false;
    }
    // A colon fails here, so a prefixed name such as p:a is refused.
    for (const QChar c : name) {
        if (!isNameChar(c)) {
            return false;
        }
    }
    return true;
}

#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours the XML of an exchange's text: tags, attribute names, attribute values and comments, line by
// line (a comment over several lines is coloured on its first). Lines that are no XML (the status line,
// headers, a page of text) keep the plain text colour. The colours come from the palette given, so that
// they read on the system's light or dark base.
//
//   auto* highlighter = new XmlHighlighter(textEdit->document(), textEdit->palette());
class XmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    XmlHighlighter(QTextDocument* document, const QPalette& palette);

protected:
    void highlightBlock(const QString& text) override;

private:
    void colour(const QString& text, const QRegularExpression& pattern, const QTextCharFormat& format,
                int group = 0);

    QTextCharFormat m_tag;
    QTextCharFormat m_attribute;
    QTextCharFormat m_value;
    QTextCharFormat m_comment;
};

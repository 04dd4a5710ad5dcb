#include "TextBox.h"

#include "WholeTextToolTip.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <limits>

namespace {

// QLineEdit keeps this many pixels between its contents' edges and its text.
constexpr int lineEditTextMargin = 2;

}  // namespace

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
    // A box that cut a text from the listing (many thousands of characters of targeting) would send the
    // cut text back.
    setMaxLength(std::numeric_limits<int>::max());
}

// As QLineEdit lays out its text: it scrolls it once the text and the cursor do not fit its contents.
bool TextBox::showsWholeText() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const int needed = qRound(QFontMetricsF(font()).horizontalAdvance(displayText())) + 1 + cursorWidth;
    return needed <= contents.width() - 2 * lineEditTextMargin;
}

bool TextBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && echoMode() == QLineEdit::Normal && !showsWholeText()) {
        showWholeTextToolTip(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLineEdit::event(event);
}

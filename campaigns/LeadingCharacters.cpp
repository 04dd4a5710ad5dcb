#include "LeadingCharacters.h"

QString leadingCharacters(const QString& text, int count)
{
    // Counted in characters (code points): a surrogate pair is one character and is never cut in two.
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

#include "LeadingCharacters.h"

QString leadingCharacters(const QString& text, int count)
{
    if (count <= 0) {
        return {};
    }
    if (count >= text.size()) {
        return text;
    }
    const bool splitsPair = text.at(count - 1).isHighSurrogate() && text.at(count).isLowSurrogate();
    return text.left(splitsPair ? count - 1 : count);
}

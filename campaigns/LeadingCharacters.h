#pragma once

#include <QString>

// The first `count` characters of `text`, all of it when it is shorter. A character made of two UTF-16
// units (a surrogate pair) is never cut in two: when the cut would fall inside one, it is left out.
QString leadingCharacters(const QString& text, int count);

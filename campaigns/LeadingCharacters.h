#pragma once

#include <QString>

// The first `count` characters of `text`, all of it when it is shorter. Characters are code points: one
// made of two UTF-16 units (a surrogate pair) counts once and is never cut in two.
QString leadingCharacters(const QString& text, int count);

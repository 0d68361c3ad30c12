#pragma once
// Texts stored in capitals (order lines): upper-cased character by character,
// one character for one, so that a text within a box's limit stays within it.
#include <QString>

namespace ward::shell {

// Each character becomes its capital where that is one character (QChar's
// simple mapping); a character whose capital is longer ("ß", whose capital is
// "SS") stays as it is. A character outside the basic plane counts as one.
QString Capitals(const QString& text);

} // namespace ward::shell

#pragma once
// Numbers as the windows read and write them: the number value of a text is
// its leading number (blanks ignored, 0 when there is none); a number is written
// as plain decimal text (no leading blank or zeros, a point, a minus sign).
#include <QString>
#include <QVariant>

namespace ward::shell {

double Val(const QString& text);
// The number value of a text as a whole key (its fraction dropped): exact for
// every 64-bit key, also beyond the 53 bits a double holds.
qint64 KeyVal(const QString& text);
// Whole numbers are written with every digit they have (1e15 as
// "1000000000000000", 1e300 as 1 and 300 zeros); other numbers with the 15
// significant digits a double holds (0.1 + 0.2 as "0.3"), never in exponent form.
QString NumText(double value);
// A database value as number text: empty for NULL; whole numbers stored as
// such keep every digit.
QString NumText(const QVariant& value);

} // namespace ward::shell

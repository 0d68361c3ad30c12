#pragma once
// Numbers as the windows read and write them: the number value of a text is
// its leading number (blanks ignored, 0 when there is none); a number is written
// as plain decimal text (no leading blank or zeros, a point, a minus sign).
#include <QString>
#include <QVariant>

namespace ward::shell {

double Val(const QString& text);
QString NumText(double value);
// A database value as number text: empty for NULL.
QString NumText(const QVariant& value);

} // namespace ward::shell

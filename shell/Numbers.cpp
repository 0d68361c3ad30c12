#include "shell/Numbers.h"
#include <algorithm>
#include <cmath>

namespace ward::shell {

double Val(const QString& text)
{
    // Leading number: optional sign, digits, optional point and digits,
    // optional exponent; blanks anywhere are ignored.
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            t.append(c);
    int i = 0;
    const int n = int(t.size());
    QString num;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        num.append(t[i++]);
    bool digits = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        num.append(t[i++]);
        digits = true;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        num.append(t[i++]);
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            num.append(t[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+')))
            exp.append(t[j++]);
        bool expDigits = false;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            exp.append(t[j++]);
            expDigits = true;
        }
        if (expDigits)
            num.append(exp);
    }
    bool ok = false;
    double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString NumText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(qlonglong(value));
    // At most 10 decimals, and no digit beyond the 15 significant ones a
    // double holds (1234567.89 stays 1234567.89, not 1234567.8899999999).
    const int wholeDigits = std::fabs(value) < 1 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    QString s = QString::number(value, 'f', std::clamp(15 - wholeDigits, 0, 10));
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString NumText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    bool ok = false;
    double d = value.toDouble(&ok);
    return ok ? NumText(d) : value.toString();
}

} // namespace ward::shell

#include "shell/Numbers.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include <QLocale>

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

qint64 KeyVal(const QString& text)
{
    const double v = Val(text);
    constexpr double kExactDoubleLimit = 9007199254740992.0; // 2^53
    if (std::fabs(v) < kExactDoubleLimit)
        return qint64(v);
    // Beyond a double's whole numbers: the leading digits read as a whole
    // number of their own (out of range: the nearest end of the range).
    QString digits;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        const bool sign = digits.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'));
        if (!sign && !(c.isDigit() && c.unicode() < 128))
            break;
        digits.append(c);
    }
    bool ok = false;
    const qlonglong whole = digits.toLongLong(&ok);
    if (ok)
        return whole;
    return v < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

namespace {

// Decimal digits d1 d2 ... dn and an exponent e standing for d1.d2...dn x 10^e,
// written out as plain decimal text (no exponent; zeros filled in).
QString plainDecimal(QString digits, int exponent, bool negative)
{
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString s;
    const qsizetype whole = qsizetype(exponent) + 1; // digits before the point
    if (whole <= 0)
        s = QStringLiteral("0.") + QString(-whole, QLatin1Char('0')) + digits;
    else if (whole >= digits.size())
        s = digits + QString(whole - digits.size(), QLatin1Char('0'));
    else
        s = digits.left(whole) + QLatin1Char('.') + digits.mid(whole);
    return negative ? QStringLiteral("-") + s : s;
}

// The digits and exponent of a number in exponent form ("1.25e+03").
QString plainFromExponentForm(const QString& e, bool negative)
{
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(at);
    digits.remove(QLatin1Char('.'));
    return plainDecimal(digits, e.mid(at + 1).toInt(), negative);
}

} // namespace

QString NumText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (std::floor(value) == value) {
        // Whole numbers keep every digit: exactly, as far as 64-bit numbers go;
        // beyond, the shortest digits that read back as the same number.
        if (magnitude < 9.2e18)
            return QString::number(qlonglong(value));
        return plainFromExponentForm(QString::number(magnitude, 'e', QLocale::FloatingPointShortest), value < 0);
    }
    // No digit beyond the 15 significant ones a double holds (1234567.89 stays
    // 1234567.89, not 1234567.8899999999; a sum's 0.30000000000000004 is 0.3).
    return plainFromExponentForm(QString::number(magnitude, 'e', 14), value < 0);
}

QString NumText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return QString::number(value.toULongLong());
    default:
        break;
    }
    bool ok = false;
    double d = value.toDouble(&ok);
    return ok ? NumText(d) : value.toString();
}

} // namespace ward::shell

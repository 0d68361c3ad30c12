#include "shell/Numbers.h"
#include <algorithm>
#include <cmath>
#include <limits>

#include <QLocale>

namespace ward::shell {

namespace {

// The leading number of the text: optional sign, digits, optional point and
// digits, optional exponent; blanks anywhere are ignored. Empty when it holds
// no digit.
QString leadingNumber(const QString& text)
{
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
        return {};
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
    return num;
}

} // namespace

double Val(const QString& text)
{
    const QString num = leadingNumber(text);
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

qint64 KeyVal(const QString& text)
{
    // A whole number keeps every digit, beyond a double's whole numbers too;
    // any other (a fraction, an exponent, out of range) goes by its value,
    // out of range to the nearest end of the range.
    const QString num = leadingNumber(text);
    bool ok = false;
    const qlonglong whole = num.toLongLong(&ok);
    if (ok)
        return whole;
    const double v = num.toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0;
    constexpr double kRangeEnd = 9223372036854775808.0; // 2^63
    if (v >= kRangeEnd)
        return std::numeric_limits<qint64>::max();
    if (v < -kRangeEnd)
        return std::numeric_limits<qint64>::min();
    return qint64(v);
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

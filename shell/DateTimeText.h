#pragma once
// Date-and-time texts in the C locale from a fixed pattern, for lists that
// format a date in every row. Gives letter for letter what
// QLocale::c().toString(dateTime, pattern) gives, without that call's pattern
// parsing per value: the pattern is read once. Patterns with fields other than
// d dd M MM MMM yy yyyy h hh H HH m mm s ss AP ap (or with quoted text) are
// handed to QLocale unchanged.
#include <QDateTime>
#include <QString>
#include <vector>

namespace ward::shell {

class DateTimeText {
public:
    explicit DateTimeText(const QString& pattern);
    // Empty for an invalid value.
    QString operator()(const QDateTime& value) const;

private:
    enum class Field {
        Literal,
        Day,
        Day2,
        Month,
        Month2,
        MonthName,
        Year2,
        Year4,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
        AmPmUpper,
        AmPmLower
    };
    struct Part {
        Field field;
        QString literal;
        bool clock24;
    };
    QString pattern_;
    std::vector<Part> parts_;
    bool twelveHour_ = false;
    bool byLocale_ = false;
};

} // namespace ward::shell

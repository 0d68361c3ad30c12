/*
 * Formats date-and-time values by reading a pattern once into a list of parts (fixed text runs and
 * numeric or name fields), then building each value's text from those parts. A pattern with any
 * field the parser does not take sets byLocale_, and every value is then handed to QLocale with
 * the original pattern. The constructor must finish before operator() is used; parts_, twelveHour_
 * and byLocale_ are not changed afterwards.
 */
#include "shell/DateTimeText.h"

#include <QLocale>

namespace ward::shell {

namespace {

// Width 2 pads one zero below 10; width 4 pads to four digits; width 1 adds none. For example, 7
// at width 4 adds a zero at limits 1000, 100 and 10, giving "0007".
void appendNumber(QString& out, int value, int width)
{
    if (width == 2 && value < 10)
        out += QLatin1Char('0');
    else if (width == 4) {
        for (int limit = 1000; limit > 1 && value < limit; limit /= 10)
            out += QLatin1Char('0');
    }
    out += QString::number(value);
}

} // namespace

DateTimeText::DateTimeText(const QString& pattern)
    : pattern_(pattern)
{
    const qsizetype n = pattern.size();
    // Walks the pattern one run of equal characters at a time and stops at the first run that
    // sends the pattern to QLocale; parts gathered up to then are not used.
    for (qsizetype i = 0; i < n && !byLocale_;) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < n && pattern.at(i + run) == c)
            ++run;
        auto add = [this](Field f) { parts_.push_back({f, {}, false}); };
        const char ch = c.toLatin1();
        // Only a single A directly followed by P (or a by p), with no letter after it, is taken.
        // "AAP" or a lone "A" goes to QLocale, as does "APX".
        if (ch == 'A' || ch == 'a') {
            // "AP" / "ap"; a lone A or a, or anything longer, is left to QLocale.
            if (run == 1 && i + 1 < n && pattern.at(i + 1) == QLatin1Char(ch == 'A' ? 'P' : 'p')
                && (i + 2 >= n || !pattern.at(i + 2).isLetter())) {
                add(ch == 'A' ? Field::AmPmUpper : Field::AmPmLower);
                // Any AP in the pattern switches every h field to the 12-hour clock, wherever it
                // stands.
                twelveHour_ = true;
                i += 2;
                continue;
            }
            byLocale_ = true;
            break;
        }
        switch (ch) {
        case 'd':
            run == 1 ? add(Field::Day) : run == 2 ? add(Field::Day2) : void(byLocale_ = true);
            break;
        case 'M':
            run == 1   ? add(Field::Month)
            : run == 2 ? add(Field::Month2)
            : run == 3 ? add(Field::MonthName)
                       : void(byLocale_ = true);
            break;
        case 'y':
            run == 2 ? add(Field::Year2) : run == 4 ? add(Field::Year4) : void(byLocale_ = true);
            break;
        case 'h':
        case 'H':
            if (run > 2) {
                byLocale_ = true;
                break;
            }
            add(run == 1 ? Field::Hour : Field::Hour2);
            // H is the 24-hour clock whatever else the pattern holds.
            parts_.back().clock24 = ch == 'H';
            break;
        case 'm':
            run == 1 ? add(Field::Minute) : run == 2 ? add(Field::Minute2) : void(byLocale_ = true);
            break;
        case 's':
            run == 1 ? add(Field::Second) : run == 2 ? add(Field::Second2) : void(byLocale_ = true);
            break;
        default:
            // Quoted text and unknown letters go to QLocale. Other characters are kept as they
            // stand, and neighbouring runs join one Literal part, so "/ " is a single part.
            if (c.isLetter() || ch == '\'') {
                byLocale_ = true;
                break;
            }
            if (parts_.empty() || parts_.back().field != Field::Literal)
                parts_.push_back({Field::Literal, {}, false});
            parts_.back().literal += pattern.mid(i, run);
            break;
        }
        i += run;
    }
}

QString DateTimeText::operator()(const QDateTime& value) const
{
    if (!value.isValid())
        return {};
    if (byLocale_)
        return QLocale::c().toString(value, pattern_);
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = value.date();
    const QTime time = value.time();
    // Years outside 0 to 9999 go to QLocale, so Year4 padding and Year2's year % 100 only ever see
    // values in that range.
    if (date.year() < 0 || date.year() > 9999)
        return QLocale::c().toString(value, pattern_);
    // Hour 0 and hour 12 both show as 12 on the 12-hour clock, so 00:30 with "h:mm AP" gives
    // "12:30 AM".
    int hour12 = time.hour() % 12;
    if (hour12 == 0)
        hour12 = 12;
    QString out;
    out.reserve(pattern_.size() + 8);
    for (const Part& p : parts_) {
        switch (p.field) {
        case Field::Literal:
            out += p.literal;
            break;
        case Field::Day:
        case Field::Day2:
            appendNumber(out, date.day(), p.field == Field::Day2 ? 2 : 1);
            break;
        case Field::Month:
        case Field::Month2:
            appendNumber(out, date.month(), p.field == Field::Month2 ? 2 : 1);
            break;
        case Field::MonthName:
            out += QLatin1String(kMonths[date.month() - 1]);
            break;
        case Field::Year2:
            appendNumber(out, date.year() % 100, 2);
            break;
        case Field::Year4:
            appendNumber(out, date.year(), 4);
            break;
        case Field::Hour:
        case Field::Hour2: {
            // An H field keeps the 24-hour clock even next to AP, so 13:05 with "H:mm AP" gives
            // "13:05 PM".
            const bool clock24 = p.clock24 || !twelveHour_;
            appendNumber(out, clock24 ? time.hour() : hour12, p.field == Field::Hour2 ? 2 : 1);
            break;
        }
        case Field::Minute:
        case Field::Minute2:
            appendNumber(out, time.minute(), p.field == Field::Minute2 ? 2 : 1);
            break;
        case Field::Second:
        case Field::Second2:
            appendNumber(out, time.second(), p.field == Field::Second2 ? 2 : 1);
            break;
        case Field::AmPmUpper:
            out += time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
            break;
        case Field::AmPmLower:
            out += time.hour() < 12 ? QLatin1String("am") : QLatin1String("pm");
            break;
        }
    }
    return out;
}

} // namespace ward::shell
